#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"
#include "tools/FilterRules.h"
#include "tools/Filters.h"
#include "ui/Look.h"

#include <array>
#include <functional>
#include <optional>

class CurrentSystem;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTimer;

// The filters window: the conditions on series, changes, groups, base columns and the estimates,
// how many selected columns meet each of them and all of them, and the two passes "Odstraň
// nevyhovující" and "Přidej vyhovující". A tool window over the main window that leaves it usable,
// like the remove/add dialog; the rules can be opened from and saved to a rules file, and the last
// set is kept in the settings.
class FiltersWindow : public TexturedDialog
{
    Q_OBJECT

public:
    using EstimatesSource = std::function<std::optional<Filters::Probabilities>()>;
    using PatternSource = std::function<TipPattern()>;
    // The file the user chose for opening (save = false) or saving; empty when cancelled.
    using Chooser = std::function<QString(bool save)>;

    FiltersWindow(CurrentSystem &system, PatternSource pattern, EstimatesSource estimates, QWidget *parent = nullptr);

    void showTool();

    // The rules as the controls set them, or the first control's fault ("Skupina 2: …").
    Result<Filters::Rules> rules() const;
    void setRules(const Filters::Rules &rules);

    // Counts the selected columns again and writes the count labels.
    void recount();
    // The passes; they do nothing but say why when the controls hold a fault.
    void removeFailing();
    void addPassing();
    // Opening and saving a rules file through the chooser (the standard dialogs when none is set).
    void openRules();
    void saveRules();
    void setChooser(Chooser chooser) { m_choose = std::move(chooser); }

    // "Omezit výsledky": while it is ticked, Start, the economical reduction and the proof of the
    // guarantee work on the results the filters allow. Empty when it is not ticked; a fault of the
    // controls when it is ticked and they hold one.
    bool restricts() const;
    Result<ColumnRule> restriction() const;

    // The count line written by the last pass.
    const QString &countLine() const { return m_countLine; }

    static constexpr int Groups = Filters::MaxGroups;
    static constexpr int Bases = Filters::MaxBases;

    struct RangeBoxes
    {
        QSpinBox *lowest = nullptr;
        QSpinBox *highest = nullptr;
    };
    struct GroupRow
    {
        QCheckBox *on = nullptr;
        QLineEdit *matches = nullptr;
        std::array<QCheckBox *, Filters::Tips> tips{};
        RangeBoxes count;
    };
    struct BaseRow
    {
        QCheckBox *on = nullptr;
        QLineEdit *column = nullptr;
        RangeBoxes hits;
    };

    QCheckBox *m_seriesBox = nullptr;
    QComboBox *m_seriesTip = nullptr;
    RangeBoxes m_series;
    QCheckBox *m_changesBox = nullptr;
    RangeBoxes m_changes;
    std::array<GroupRow, Groups> m_groups{};
    QSpinBox *m_tolerance = nullptr;
    std::array<BaseRow, Bases> m_bases{};
    QCheckBox *m_shareBox = nullptr;
    QDoubleSpinBox *m_lowestShare = nullptr;
    QDoubleSpinBox *m_highestShare = nullptr;
    std::array<QCheckBox *, Filters::Tips> m_rankBoxes{};
    std::array<RangeBoxes, Filters::Tips> m_ranks{};
    // Per condition: "N z S".
    std::array<QLabel *, Filters::ConditionCount> m_countLabels{};
    QCheckBox *m_restrictBox = nullptr;
    QLabel *m_allLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_estimatesLabel = nullptr;
    GradientButton *m_removeButton = nullptr;
    GradientButton *m_addButton = nullptr;
    GradientButton *m_openButton = nullptr;
    GradientButton *m_saveButton = nullptr;
    GradientButton *m_helpButton = nullptr;
    GradientButton *m_closeButton = nullptr;

signals:
    // After every pass: the line the main window shows under the system table.
    void countLineWritten(const QString &text);
    // The tick of "Omezit výsledky" changed (also when the window is made).
    void restrictionChanged(bool on);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build();
    void fitToScreen();
    void setKeyboardOrder();
    void changed();
    void runPass(Filters::Mode mode);
    std::optional<Filters::Filter> filter(QString &fault) const;
    void showFault(const QString &text);
    void keepInSettings() const;

    CurrentSystem &m_system;
    PatternSource m_pattern;
    EstimatesSource m_estimates;
    Chooser m_choose;
    QTimer *m_recount = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_conditions = nullptr;
    QString m_countLine;
    bool m_placed = false;
    bool m_filling = false;
};
