#pragma once

#include "systems/Generation.h"

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QSlider;

// The range block of the main window: for each tip ("1", "0", "2") a track bar for the least and
// one for the most times it may appear in a column, each with the edit that shows its value and
// that a Start reads. Moving a track bar past its partner drags the partner along; a value typed
// into an edit moves its own track bar.
class RangePanel : public QFrame
{
    Q_OBJECT

public:
    // What a control of the panel is, so the window can put it into its control groups: the track
    // bars and edits are switched off during a run, the "<= 1 <=" labels follow the table, the
    // heading never changes.
    enum class Part { Input, Label, Heading };
    using Register = std::function<void(QObject *control, Part part)>;

    // Calls `addToGroup` once for every control, in the order they are made.
    explicit RangePanel(const Register &addToGroup, QWidget *parent = nullptr);

    // The edits as whole numbers; false (and `ranges` untouched) when an edit is empty or out of
    // 0..13.
    bool readRanges(TipRanges *ranges) const;
    // The track bar positions, as a system file header records them.
    TipRanges trackBarRanges() const;
    // Moves the track bars to `ranges` as they stand (a minimum above its maximum stays so), then
    // shows the positions in the edits.
    void showRanges(const TipRanges &ranges);

    // Keep each minimum at or below its maximum and show both in the edits.
    void onesMinMoved();
    void drawsMinMoved();
    void twosMinMoved();
    void onesMaxMoved();
    void drawsMaxMoved();
    void twosMaxMoved();

    QSlider *min1Bar() const { return m_min1Bar; }
    QSlider *min0Bar() const { return m_min0Bar; }
    QSlider *min2Bar() const { return m_min2Bar; }
    QSlider *max1Bar() const { return m_max1Bar; }
    QSlider *max0Bar() const { return m_max0Bar; }
    QSlider *max2Bar() const { return m_max2Bar; }
    QLineEdit *min1Edit() const { return m_min1Edit; }
    QLineEdit *min0Edit() const { return m_min0Edit; }
    QLineEdit *min2Edit() const { return m_min2Edit; }
    QLineEdit *max1Edit() const { return m_max1Edit; }
    QLineEdit *max0Edit() const { return m_max0Edit; }
    QLineEdit *max2Edit() const { return m_max2Edit; }

private:
    QSlider *makeTrackBar(const char *name, const QString &hint, const Register &addToGroup);
    QLineEdit *makeEdit(const char *name, const Register &addToGroup);
    void trackBarChanged(QSlider *moved, QSlider *partner, bool movedIsMin, QLineEdit *minEdit,
                         QLineEdit *maxEdit);

    QLabel *m_heading = nullptr;
    QSlider *m_min1Bar = nullptr, *m_min0Bar = nullptr, *m_min2Bar = nullptr;
    QSlider *m_max1Bar = nullptr, *m_max0Bar = nullptr, *m_max2Bar = nullptr;
    QLineEdit *m_min1Edit = nullptr, *m_min0Edit = nullptr, *m_min2Edit = nullptr;
    QLineEdit *m_max1Edit = nullptr, *m_max0Edit = nullptr, *m_max2Edit = nullptr;
    QLabel *m_label1 = nullptr, *m_label0 = nullptr, *m_label2 = nullptr;
};
