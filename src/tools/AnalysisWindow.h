#pragma once

#include "ui/Look.h"
#include "systems/TipPattern.h"
#include "tools/Analysis.h"

#include <functional>

class CurrentSystem;
class QFrame;
class QLabel;
class QTableWidget;

// The analysis dialog: how the tips are spread over the selected columns, per match and tip with
// its share, and the fewest and most of each tip in one column over the mixed matches and over
// all. It only shows; nothing in the system changes.
class AnalysisWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 553;
    static constexpr int ClientHeight = 430;
    static constexpr int Left = 231;
    static constexpr int Top = 94;

    // The tip pattern as the main window's panel holds it at the moment of the analysis.
    using PatternSource = std::function<TipPattern()>;

    AnalysisWindow(CurrentSystem &system, PatternSource pattern, QWidget *parent = nullptr);

    // The main window's Analýza button: an empty system gets the message and no dialog; otherwise
    // the grids are filled and the dialog is shown modally.
    void showAnalysis();
    // The check and the filling without showing; false (after the message) for an empty system.
    bool analyze();
    // Writes an analysis into the three grids.
    void showResult(const Analysis::Result &result);

    void showHelp();

    QFrame *m_countsFrame = nullptr;
    QFrame *m_rangesFrame = nullptr;
    QLabel *m_countsHeading = nullptr;
    QTableWidget *m_countsGrid = nullptr;
    QLabel *m_rangesHeading = nullptr;
    QLabel *m_mixedHeading = nullptr;
    QTableWidget *m_mixedGrid = nullptr;
    QLabel *m_allHeading = nullptr;
    QTableWidget *m_allGrid = nullptr;
    GradientButton *m_helpButton = nullptr;
    GradientButton *m_closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    CurrentSystem &m_system;
    PatternSource m_pattern;
};
