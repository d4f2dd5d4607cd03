#pragma once

#include "ui/Look.h"
#include "tools/RemoveAdd.h"

#include <array>

class CurrentSystem;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;

// The remove/add dialog: switches columns off ("Odstraň") or on again ("Přidej") by a rule on how
// many 1s, 0s and 2s they hold in the chosen matches. A tool window on top of the main window that
// leaves it usable; it is only hidden when closed, so every setting stays for the next showing.
class RemoveAddWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 347;
    static constexpr int ClientHeight = 440;
    static constexpr int Left = 338;
    static constexpr int Top = 76;
    // Where the right side begins, and what a title bar takes besides the title: the window
    // icon, three buttons and the margins.
    static constexpr int RightSide = 104;
    static constexpr int TitleBarRoom = 120;

    // The width at which the whole of `title` fits the title bar, in the application's bold type.
    static int widthForTitle(const QString &title);

    explicit RemoveAddWindow(CurrentSystem &system, QWidget *parent = nullptr);

    // Shows the dialog without blocking the main window (the main window's Odstraň button).
    void showTool();

    // The rule as the controls set it.
    RemoveAdd::Rule rule() const;
    // The count line written by the last pass.
    const QString &countLine() const { return m_countLine; }

    // The pass of either button: the remove button removes, any other sender adds.
    void runPass(const QObject *sender);
    void switchAllMatchesOn();
    void switchAllMatchesOff();
    void showHelp();
    void closeWindow();

    // Toggle m (1 to 13) stands for match m.
    QToolButton *matchToggle(int m) const { return m_toggles[static_cast<std::size_t>(m)]; }

    QLabel *m_rangeHeading = nullptr;
    QGroupBox *m_matchesBox = nullptr;
    GradientButton *m_allOnButton = nullptr;
    GradientButton *m_allOffButton = nullptr;
    QSpinBox *m_lowestOnes = nullptr;
    QSpinBox *m_highestOnes = nullptr;
    QSpinBox *m_lowestDraws = nullptr;
    QSpinBox *m_highestDraws = nullptr;
    QSpinBox *m_lowestTwos = nullptr;
    QSpinBox *m_highestTwos = nullptr;
    QGroupBox *m_tipsBox = nullptr;
    QCheckBox *m_onesBox = nullptr;
    QCheckBox *m_drawsBox = nullptr;
    QCheckBox *m_twosBox = nullptr;
    GradientButton *m_removeButton = nullptr;
    GradientButton *m_addButton = nullptr;
    GradientButton *m_helpButton = nullptr;
    GradientButton *m_closeButton = nullptr;

signals:
    // After every pass: the line the main window shows under the system table.
    void countLineWritten(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    CurrentSystem &m_system;
    std::array<QToolButton *, RemoveAdd::Matches + 1> m_toggles{}; // index 1 to 13
    QString m_countLine;
    bool m_placed = false;
};
