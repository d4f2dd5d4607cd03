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

    void ObliczClick();
    void NOKClick();

    QFrame *Bevel1 = nullptr;
    QFrame *Bevel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;  // factor
    QLabel *Label9 = nullptr;  // full cost
    QLabel *Label11 = nullptr; // reduced cost
    QLabel *Label12 = nullptr; // combinations
    QLabel *Label13 = nullptr; // bets
    QLabel *Label14 = nullptr; // tickets
    GradientButton *Oblicz = nullptr;
    GradientButton *NOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CurrentSystem &m_system;
    PatternSource m_pattern;
    PriceSource m_price;
    bool m_placed = false;
};
