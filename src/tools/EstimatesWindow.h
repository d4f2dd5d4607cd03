#pragma once

#include "tools/Chances.h"
#include "tools/Estimates.h"
#include "ui/Look.h"

#include <array>
#include <functional>

class CurrentSystem;
class QLabel;
class QLineEdit;
class QRadioButton;

// The estimates window "Odhady" (Nástroje → Odhady…): the player's own view of the 13 matches,
// as percentages or as a bookmaker's decimal odds, and what the current system is worth under it:
// the chance that its best selected column wins 13, at least 12, 11 or 10, the expected number of
// winning columns in each class and, with the prizes the player expects, the expected winnings
// against the cost. A tool window on top of the main window; the figures change only when
// "Vypočti" is pressed, as in the cost dialog.
//
// The estimates last applied (by "Vypočti" or by opening a file) are kept in VANTOR.INI for the
// next start, and give each column's chance in the tooltip of its header cell in the system table.
class EstimatesWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int Left = 160;
    static constexpr int Top = 60;

    // The file of estimates to open or to save to; an empty name is a cancelled dialog.
    enum class Dialog { Open, Save };
    using Chooser = std::function<QString(Dialog)>;
    // The price of one single combination in Kč; the settings' bet price unless a test says else.
    using PriceSource = std::function<double()>;

    explicit EstimatesWindow(CurrentSystem &system, QWidget *parent = nullptr);

    void setChooser(Chooser chooser) { m_choose = std::move(chooser); }
    void setPriceSource(PriceSource price) { m_price = std::move(price); }

    // Shows the window without blocking the main window.
    void showTool();

    // The estimates in force (an even round until the player has given any).
    const Estimates &estimates() const { return m_estimates; }
    // Their probabilities once the player has given estimates (here or at an earlier start); nothing
    // before, so that the filters that rank by the estimates know there are none.
    std::optional<Estimates::Probabilities> estimatesInForce() const;
    // The text of the header tooltip of system column c.
    QString columnToolTip(int c) const;

    // Puts estimates into the fields (as a file gives them) without applying them.
    void showEstimates(const Estimates &estimates);

    void computeFromFields();
    void openEstimates();
    void saveEstimates();
    void closeWindow();

    QLineEdit *field(int match, int tip) const
    {
        return m_fields[static_cast<std::size_t>(match - 1)][static_cast<std::size_t>(tip)];
    }
    QLabel *probabilitiesLabel(int match) const { return m_shares[static_cast<std::size_t>(match - 1)]; }
    QLineEdit *prizeField(int k) const { return m_prizes[static_cast<std::size_t>(k)]; }
    QLabel *chanceLabel(int k) const { return m_chances[static_cast<std::size_t>(k)]; }
    QLabel *expectedLabel(int k) const { return m_expected[static_cast<std::size_t>(k)]; }

    QRadioButton *m_percentButton = nullptr;
    QRadioButton *m_oddsButton = nullptr;
    QLabel *m_winningsLabel = nullptr;
    QLabel *m_costLabel = nullptr;
    QLabel *m_balanceLabel = nullptr;
    QLabel *m_basisLabel = nullptr;
    GradientButton *m_computeButton = nullptr;
    GradientButton *m_openButton = nullptr;
    GradientButton *m_saveButton = nullptr;
    GradientButton *m_helpButton = nullptr;
    GradientButton *m_closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Estimates::Form form() const;
    // The fields as estimates; the first field that is no number or a match that cannot be used
    // is named in the failure, and `badField` points at it.
    Result<Estimates> readFields(QLineEdit **badField) const;
    Result<std::array<double, Chances::Classes>> readPrizes(QLineEdit **badField) const;
    // The probabilities and margin beside a match, as its fields stand now.
    void updateShares(int match);
    void updateAllShares();
    // The notation buttons changed: the fields are converted and renamed.
    void changeForm();
    void nameFields();
    // Takes the estimates into use: the tooltips follow and VANTOR.INI keeps them.
    void apply(const Estimates &estimates, const std::array<double, Chances::Classes> &prizes);
    void compute();
    void reportError(const QString &text, QLineEdit *focus = nullptr);

    CurrentSystem &m_system;
    Chooser m_choose;
    PriceSource m_price;
    Estimates m_estimates;
    Estimates::Probabilities m_probabilities{};
    std::array<double, Chances::Classes> m_prizeValues{};
    std::array<std::array<QLineEdit *, Estimates::Tips>, Estimates::Matches> m_fields{};
    std::array<QLabel *, Estimates::Matches> m_shares{};
    std::array<QLabel *, Estimates::Matches> m_margins{};
    std::array<QLineEdit *, Chances::Classes> m_prizes{};
    std::array<QLabel *, Chances::Classes> m_chances{};
    std::array<QLabel *, Chances::Classes> m_expected{};
    bool m_given = false;
    // The notation the fields are written in, so a change of the buttons converts them.
    Estimates::Form m_shownForm = Estimates::Form::Percent;
    bool m_placed = false;
};
