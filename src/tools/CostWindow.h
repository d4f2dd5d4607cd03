#pragma once

#include "ui/Look.h"
#include "systems/TipPattern.h"

#include <functional>

class CurrentSystem;
class QFrame;
class QLabel;

// The cost dialog: what the system costs to play against the full system of the tip pattern,
// how many single combinations, bets and tickets it takes. A tool window on top of the main
// window; the figures change only when "Vypočti" is pressed.
class CostWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 455;
    static constexpr int ClientHeight = 197;
    static constexpr int Left = 113;
    static constexpr int Top = 210;

    using PatternSource = std::function<TipPattern()>;
    // The price of one single combination in Kč; the settings' bet price unless a test says else.
    using PriceSource = std::function<double()>;

    CostWindow(CurrentSystem &system, PatternSource pattern, QWidget *parent = nullptr);

    void setPriceSource(PriceSource price) { m_price = std::move(price); }

    // Shows the dialog without blocking the main window (the main window's Výdaje button).
    void showTool();

    void compute();
    void closeWindow();

    QFrame *m_captionsFrame = nullptr;
    QFrame *m_figuresFrame = nullptr;
    QLabel *m_factorCaption = nullptr;
    QLabel *m_fullCostCaption = nullptr;
    QLabel *m_costCaption = nullptr;
    QLabel *m_combinationsCaption = nullptr;
    QLabel *m_betsCaption = nullptr;
    QLabel *m_ticketsCaption = nullptr;
    QLabel *m_factorLabel = nullptr;
    QLabel *m_fullCostLabel = nullptr;
    QLabel *m_costLabel = nullptr; // the cost of the selected columns
    QLabel *m_combinationsLabel = nullptr;
    QLabel *m_betsLabel = nullptr;
    QLabel *m_ticketsLabel = nullptr;
    GradientButton *m_computeButton = nullptr;
    GradientButton *m_closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CurrentSystem &m_system;
    PatternSource m_pattern;
    PriceSource m_price;
    bool m_placed = false;
};
