/*
 * Lets the player type three numbers per match, shows beside each match what they mean as
 * probabilities, and works out what the current system is worth under them. Data goes from the
 * fields through readFields and readPrizes into apply, which sets the members in force and saves
 * them; compute then reads those members, not the fields, so apply has to run first. Typing or
 * switching notation changes just the fields and the labels beside them, while the figures on the
 * right wait for a compute. Matches are numbered from 1 in texts and method arguments but from 0
 * in the arrays; tips and prize classes count from 0.
 */
#include "tools/EstimatesWindow.h"

#include "core/Settings.h"
#include "core/Texts.h"
#include "systems/CurrentSystem.h"
#include "systems/TipPattern.h"
#include "tools/Cost.h"
#include "tools/ToolWindow.h"
#include "ui/Help.h"
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int Matches = Estimates::Matches;
constexpr int Tips = Estimates::Tips;
constexpr int Classes = Chances::Classes;
// The order is that of the three columns, so a tip index is not the tip's own sign: index 1 is "0"
// and index 2 is "2". Estimates and field arrays share this order.
const std::array<const char *, Tips> kTipNames = {"1", "0", "2"};

QString tipCaption(int tip)
{
    return QLatin1String(kTipNames[static_cast<std::size_t>(tip)]);
}

// Class k stands for 13 - k hits, so k = 0 gives "13 tref" and k = 3 gives "alespoň 10 tref". The
// top class needs no "at least", as nothing lies above it.
QString chanceCaption(int k)
{
    return k == 0 ? QStringLiteral("13 tref") : QStringLiteral("alespoň %1 tref").arg(13 - k);
}

QString amountText(double value)
{
    return Cost::formatAmount(value, ToolWindow::decimalPoint()) + QStringLiteral(" Kč");
}

QString fileFilter()
{
    return QStringLiteral("Odhady (*.txt)");
}

// The standard file dialogs.
QString chooseFile(QWidget *parent, EstimatesWindow::Dialog dialog)
{
    // The dialog lives on the stack and is gone when the function returns; the chosen name leaves
    // as a copy. The default suffix is added by Qt when the typed name has none, so "kolo" becomes
    // "kolo.txt".
    QFileDialog box(parent);
    box.setDefaultSuffix(QStringLiteral("txt"));
    box.setNameFilters({fileFilter(), QStringLiteral("Všechny soubory (*)")});
    if (dialog == EstimatesWindow::Dialog::Save) {
        box.setWindowTitle(QStringLiteral("Zapiš odhady"));
        box.selectFile(QStringLiteral("odhady"));
        box.setAcceptMode(QFileDialog::AcceptSave);
        // A file to be written need not exist yet, whereas ExistingFile below keeps the open
        // dialog from accepting a name with no file behind it.
        box.setFileMode(QFileDialog::AnyFile);
    } else {
        box.setWindowTitle(QStringLiteral("Otevři odhady"));
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog ends as an empty name, which openEstimates and saveEstimates take as the
    // sign to do nothing.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return QString();
    return box.selectedFiles().constFirst();
}

QLabel *caption(const QString &text, QWidget *parent, bool bold = false, int pixelSize = 12)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ToolWindow::labelFont(pixelSize, bold));
    return label;
}

QLabel *value(const char *name, QWidget *parent)
{
    // The dash stands until the first successful compute writes a figure over it.
    auto *label = new QLabel(QStringLiteral("—"), parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(ToolWindow::labelFont(12));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(150);
    // The figures can be copied into a note or a mail.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFrame *bevel(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

} // namespace

// Both default sources are lambdas called when needed, so the bet price is read from the settings
// at each compute and a change made there counts from the next one. The order inside matters:
// widgets are created, then connected, and the stored estimates are filled in last, since filling
// needs all the fields and labels to exist.
EstimatesWindow::EstimatesWindow(CurrentSystem &system, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_choose([this](Dialog d) { return chooseFile(this, d); }),
      m_price([] { return settings().KosztZakladu; })
{
    setObjectName(QStringLiteral("Odhady"));
    // CustomizeWindowHint switches off the default title bar set, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setWindowTitle(QStringLiteral("Odhady"));

    // Left: the estimates, one row per match.
    QFrame *left = bevel("Bevel1", this);
    auto *grid = new QGridLayout(left);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    m_percentButton = new QRadioButton(QStringLiteral("Procenta"), left);
    m_percentButton->setObjectName(QStringLiteral("rbProcenta"));
    m_percentButton->setToolTip(
        QStringLiteral("Tři čísla zápasu jsou procenta; když nedávají 100, poměr se zachová"));
    m_oddsButton = new QRadioButton(QStringLiteral("Kurzy"), left);
    m_oddsButton->setObjectName(QStringLiteral("rbKurzy"));
    m_oddsButton->setToolTip(QStringLiteral("Tři čísla zápasu jsou desetinné kurzy sázkové kanceláře; "
                                            "její marže se odečte poměrně"));
    for (QRadioButton *b : {m_percentButton, m_oddsButton})
        b->setFont(ToolWindow::labelFont(12, true));
    auto *formGroup = new QButtonGroup(this);
    formGroup->addButton(m_percentButton);
    formGroup->addButton(m_oddsButton);
    auto *formRow = new QHBoxLayout;
    formRow->addWidget(m_percentButton);
    formRow->addWidget(m_oddsButton);
    formRow->addStretch();
    grid->addLayout(formRow, 0, 0, 1, 6);

    grid->addWidget(caption(QStringLiteral("Zápas"), left, true), 1, 0);
    for (int t = 0; t < Tips; ++t) {
        QLabel *head = caption(tipCaption(t), left, true);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 1, 1 + t);
    }
    QLabel *sharesHead = caption(QStringLiteral("Pravděpodobnost 1 · 0 · 2"), left, true);
    grid->addWidget(sharesHead, 1, 4);
    grid->addWidget(caption(QStringLiteral("Marže"), left, true), 1, 5);
    const QFont fieldFont = ToolWindow::labelFont(12, false);
    for (int m = 1; m <= Matches; ++m) {
        QLabel *number = caption(QString::number(m), left, true);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Row 0 holds the notation buttons and row 1 the headings, so match 1 lands in row 2.
        grid->addWidget(number, 1 + m, 0);
        for (int t = 0; t < Tips; ++t) {
            auto *edit = new QLineEdit(left);
            // The name carries the tip's sign, not its index: the middle field of match 3 is
            // "eOdhad3_0".
            edit->setObjectName(QStringLiteral("eOdhad%1_%2").arg(m).arg(tipCaption(t)));
            edit->setFont(fieldFont);
            edit->setFixedWidth(58);
            edit->setAlignment(Qt::AlignRight);
            edit->setMaxLength(12);
            edit->setToolTip(QStringLiteral("Zápas %1, tip „%2“").arg(m).arg(tipCaption(t)));
            // textEdited is sent for the player's typing but not for setText. Code that fills the
            // fields therefore has to refresh the labels itself, as showEstimates and changeForm
            // do through updateAllShares.
            connect(edit, &QLineEdit::textEdited, this, [this, m] { updateShares(m); });
            grid->addWidget(edit, 1 + m, 1 + t);
            m_fields[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(t)] = edit;
        }
        QLabel *shares = caption(QString(), left);
        shares->setObjectName(QStringLiteral("lPst%1").arg(m));
        shares->setMinimumWidth(170);
        grid->addWidget(shares, 1 + m, 4);
        m_shares[static_cast<std::size_t>(m - 1)] = shares;
        QLabel *margin = caption(QString(), left);
        margin->setObjectName(QStringLiteral("lMarze%1").arg(m));
        margin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        margin->setMinimumWidth(56);
        grid->addWidget(margin, 1 + m, 5);
        m_margins[static_cast<std::size_t>(m - 1)] = margin;
    }

    // Right: what the system is worth under them.
    QFrame *right = bevel("Bevel2", this);
    auto *results = new QGridLayout(right);
    results->setContentsMargins(10, 8, 10, 8);
    results->setHorizontalSpacing(8);
    results->setVerticalSpacing(4);
    // Running grid row of the right side. Where several cells share a row, the increment sits in
    // the last addWidget of that row; a widget added to the row has to come before it.
    int row = 0;
    results->addWidget(caption(QStringLiteral("Šance, že nejlepší kombinace má"), right, true, 13), row++, 0,
                       1, 3);
    for (int k = 0; k < Classes; ++k) {
        results->addWidget(caption(chanceCaption(k), right), row, 0);
        // The name is left empty here because it depends on the class and is set on the next line,
        // such as "lSance12" for k = 1.
        QLabel *chance = value("", right);
        chance->setObjectName(QStringLiteral("lSance%1").arg(13 - k));
        results->addWidget(chance, row++, 1, 1, 2);
        m_chances[static_cast<std::size_t>(k)] = chance;
    }
    results->setRowMinimumHeight(row++, 10);
    results->addWidget(caption(QStringLiteral("Výherní kombinace"), right, true, 13), row, 0);
    QLabel *expectedHead = caption(QStringLiteral("očekávaný počet"), right, true);
    expectedHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    results->addWidget(expectedHead, row, 1);
    QLabel *prizeHead = caption(QStringLiteral("výhra za kombinaci (Kč)"), right, true);
    prizeHead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    results->addWidget(prizeHead, row++, 2);
    for (int k = 0; k < Classes; ++k) {
        results->addWidget(caption(QStringLiteral("%1 tref").arg(13 - k), right), row, 0);
        QLabel *expected = value("", right);
        expected->setObjectName(QStringLiteral("lPocet%1").arg(13 - k));
        expected->setMinimumWidth(110);
        results->addWidget(expected, row, 1);
        m_expected[static_cast<std::size_t>(k)] = expected;
        auto *prize = new QLineEdit(right);
        prize->setObjectName(QStringLiteral("eVyhra%1").arg(13 - k));
        prize->setAccessibleName(QStringLiteral("Výhra za kombinaci s %1 trefami").arg(13 - k));
        prize->setFont(fieldFont);
        prize->setFixedWidth(110);
        prize->setAlignment(Qt::AlignRight);
        prize->setMaxLength(16);
        prize->setToolTip(QStringLiteral("Odhad výhry za jednu kombinaci s %1 trefami v Kč").arg(13 - k));
        results->addWidget(prize, row++, 2, Qt::AlignRight);
        m_prizes[static_cast<std::size_t>(k)] = prize;
    }
    results->setRowMinimumHeight(row++, 10);
    // Each entry pairs the address of a label member with its object name and caption. The loop
    // creates the label and stores it through that address, so the members are null until it has
    // run.
    const std::array<std::pair<QLabel **, std::pair<const char *, const char16_t *>>, 3> money = {{
        {&m_winningsLabel, {"lVyhra", u"Očekávaná výhra"}},
        {&m_costLabel, {"lVydaje", u"Výdaje na systém"}},
        {&m_balanceLabel, {"lBilance", u"Očekávaná bilance"}},
    }};
    for (const auto &[label, names] : money) {
        results->addWidget(caption(QString::fromUtf16(names.second), right, true), row, 0);
        *label = value(names.first, right);
        results->addWidget(*label, row++, 1, 1, 2);
    }
    results->setRowStretch(row++, 1);
    m_basisLabel = caption(QString(), right, false, 11);
    m_basisLabel->setObjectName(QStringLiteral("lZaklad"));
    m_basisLabel->setWordWrap(true);
    results->addWidget(m_basisLabel, row++, 0, 1, 3);

    m_computeButton = new GradientButton(Texts::at(Texts::Compute), this);
    m_computeButton->setObjectName(QStringLiteral("bVypocti"));
    m_computeButton->setToolTip(QStringLiteral("Vezmi odhady a spočti šance systému"));
    // Enter in a field presses this button. The others give up autoDefault below, because in a
    // dialog a focused push button with it would take over the default role.
    m_computeButton->setDefault(true);
    m_openButton = new GradientButton(QStringLiteral("Otevři…"), this);
    m_openButton->setObjectName(QStringLiteral("bOtevri"));
    m_openButton->setToolTip(QStringLiteral("Načti odhady ze souboru"));
    m_saveButton = new GradientButton(QStringLiteral("Zapiš…"), this);
    m_saveButton->setObjectName(QStringLiteral("bZapis"));
    m_saveButton->setToolTip(QStringLiteral("Zapiš odhady do souboru"));
    m_helpButton = new GradientButton(Texts::at(Texts::HelpButton), this);
    m_helpButton->setObjectName(QStringLiteral("bPomoc"));
    m_helpButton->setToolTip(Texts::at(Texts::ShowHelpHint));
    m_closeButton = new GradientButton(Texts::at(Texts::Close), this);
    m_closeButton->setObjectName(QStringLiteral("bZavri"));
    m_closeButton->setToolTip(Texts::at(Texts::CloseHint));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (GradientButton *b : {m_computeButton, m_openButton, m_saveButton, m_helpButton, m_closeButton}) {
        b->setFont(Look::boldFont(13));
        b->setFixedSize(130, 28);
        if (b != m_computeButton)
            b->setAutoDefault(false);
    }
    buttons->addWidget(m_computeButton);
    buttons->addWidget(m_openButton);
    buttons->addWidget(m_saveButton);
    buttons->addStretch();
    buttons->addWidget(m_helpButton);
    buttons->addWidget(m_closeButton);
    connect(m_computeButton, &QPushButton::clicked, this, &EstimatesWindow::computeFromFields);
    connect(m_openButton, &QPushButton::clicked, this, &EstimatesWindow::openEstimates);
    connect(m_saveButton, &QPushButton::clicked, this, &EstimatesWindow::saveEstimates);
    connect(m_helpButton, &QPushButton::clicked, this, [this] { openHelp(HelpContext::Estimates, this); });
    connect(m_closeButton, &QPushButton::clicked, this, &EstimatesWindow::closeWindow);
    // One connection serves both buttons: they exclude each other, so a switch in either direction
    // toggles this one. By the time the signal comes, the odds button already has its new state,
    // which is what form() reads.
    connect(m_percentButton, &QRadioButton::toggled, this, &EstimatesWindow::changeForm);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *frames = new QHBoxLayout;
    frames->setSpacing(6);
    frames->addWidget(left);
    frames->addWidget(right, 1);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // The window follows the layout's size hint and can't be resized by hand; it grows or shrinks
    // when a label's text needs it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTexture(Look::texture(Look::Tile::Settings));
    styleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setHelpContext(this, HelpContext::Estimates);

    // The estimates of the last time, or an even round.
    const EstimatesSettings::Stored stored = EstimatesSettings::load();
    m_estimates = stored.estimates;
    // Kept beside the estimates so that tooltips and compute need not derive it again. The two
    // have to change together, here and in apply.
    m_probabilities = m_estimates.probabilities();
    m_prizeValues = stored.prizes;
    // Loading gives usable estimates even when none were stored, so whether the player ever gave
    // some has to be asked separately.
    m_given = EstimatesSettings::holdsEstimates();
    // Nothing is computed at start: the fields and their labels are filled, while the results keep
    // their dashes.
    showEstimates(m_estimates);
    for (int k = 0; k < Classes; ++k)
        m_prizes[static_cast<std::size_t>(k)]->setText(
            estimateNumberText(m_prizeValues[static_cast<std::size_t>(k)]));
}

void EstimatesWindow::showTool()
{
    // show() does nothing for a window that is already visible, so the two calls after it are what
    // bring it forward and give it the keyboard.
    show();
    raise();
    activateWindow();
}

void EstimatesWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimized
    // window. Placing once, on the program's own first show, leaves the window where the player
    // has since dragged it.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        ToolWindow::placeOnMainScreen(this, Left, Top);
        // On a narrow screen (a 1024 x 600 netbook) the window is moved left until all of it,
        // frame and all, is in sight.
        if (const QScreen *screen = this->screen()) {
            const QRect room = screen->availableGeometry();
            // The frame's width can still read as 0 when the window has only just been shown,
            // hence the floor of 8 pixels.
            const int sides = std::max(frameGeometry().width() - geometry().width(), 8);
            QPoint at = pos();
            // right() is the last pixel inside, so + 1 gives the edge. With a room of 0 to 1023, a
            // width of 900 and sides of 8, the limit is 1024 - 900 - 8 = 116, and a window at 160
            // moves to 116. At a width of 1100 the limit is -84, and the outer max keeps the left
            // edge at 0 so that the start of the window stays in view.
            at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width() - sides)));
            move(at);
        }
    }
}

Estimates::Form EstimatesWindow::form() const
{
    // With neither button checked, as during construction, the answer is Percent, the same as the
    // initial m_shownForm.
    return m_oddsButton->isChecked() ? Estimates::Form::Odds : Estimates::Form::Percent;
}

void EstimatesWindow::changeForm()
{
    // The comparison tells a switch by the player from one made by showEstimates. The latter sets
    // m_shownForm before it checks the button, so the numbers it is about to write are not
    // converted.
    const Estimates::Form to = form();
    if (to != m_shownForm) {
        // The numbers the player typed are turned into the new notation, match by match; a match
        // whose numbers cannot be read or said in it stays as typed, and its line says why.
        for (int m = 1; m <= Matches; ++m) {
            Estimates::Triple triple{};
            // Parsing stops at the first field that is no number, leaving the rest of the triple
            // at 0; it is then not used.
            bool numbers = true;
            for (int t = 0; t < Tips && numbers; ++t) {
                const auto v = parseEstimateNumber(field(m, t)->text());
                numbers = v.has_value();
                if (numbers)
                    triple[static_cast<std::size_t>(t)] = *v;
            }
            // The source is the text in the fields, not m_estimates, so numbers not yet applied
            // are converted too. The estimates in force stay as they were.
            const std::optional<Estimates::Triple> next =
                numbers ? Estimates::converted(m_shownForm, to, triple) : std::nullopt;
            if (!next)
                continue;
            for (int t = 0; t < Tips; ++t)
                field(m, t)->setText(
                    estimateNumberText((*next)[static_cast<std::size_t>(t)], QLatin1Char(','), shownDecimals(to)));
        }
        // Set after the loop, as each conversion needs the old notation. It also moves on for
        // matches that were skipped: their text is read in the new notation from here on.
        m_shownForm = to;
    }
    nameFields();
    updateAllShares();
}

// Screen readers announce these names. They contain the notation, so they have to be renewed
// whenever it changes.
void EstimatesWindow::nameFields()
{
    const QString what = form() == Estimates::Form::Odds ? QStringLiteral("kurz") : QStringLiteral("procenta");
    for (int m = 1; m <= Matches; ++m)
        for (int t = 0; t < Tips; ++t)
            field(m, t)->setAccessibleName(QStringLiteral("Zápas %1, %2 na %3").arg(m).arg(what, tipCaption(t)));
}

void EstimatesWindow::showEstimates(const Estimates &estimates)
{
    // Numbers read from a file or the settings come in their own notation: nothing to convert.
    m_shownForm = estimates.form;
    (estimates.form == Estimates::Form::Odds ? m_oddsButton : m_percentButton)->setChecked(true);
    // Called directly because the button's signal can't be relied on: checking a button that is
    // already checked sends nothing, and neither does checking the odds button while the percent
    // one was off.
    nameFields();
    for (int m = 0; m < Matches; ++m) {
        for (int t = 0; t < Tips; ++t)
            m_fields[static_cast<std::size_t>(m)][static_cast<std::size_t>(t)]->setText(estimateNumberText(
                estimates.numbers[static_cast<std::size_t>(m)][static_cast<std::size_t>(t)], QLatin1Char(','),
                shownDecimals(estimates.form)));
    }
    // setText does not send textEdited, so the lines beside the matches would otherwise still
    // describe the old numbers.
    updateAllShares();
}

void EstimatesWindow::updateAllShares()
{
    for (int m = 1; m <= Matches; ++m)
        updateShares(m);
}

// Works from the text as it stands and changes labels only, so half-typed numbers never reach the
// estimates in force.
void EstimatesWindow::updateShares(int match)
{
    QLabel *shares = m_shares[static_cast<std::size_t>(match - 1)];
    QLabel *margin = m_margins[static_cast<std::size_t>(match - 1)];
    Estimates::Triple triple{};
    bool numbers = true;
    for (int t = 0; t < Tips && numbers; ++t) {
        const auto v = parseEstimateNumber(field(match, t)->text());
        numbers = v.has_value();
        if (numbers)
            triple[static_cast<std::size_t>(t)] = *v;
    }
    // tripleError is asked only when all three fields parsed; otherwise the triple holds zeros for
    // numbers that were never typed.
    const std::optional<QString> error =
        numbers ? Estimates::tripleError(form(), triple) : QStringLiteral("zadej tři čísla");
    if (error) {
        shares->setText(QStringLiteral("? (%1)").arg(*error));
        shares->setStyleSheet(QStringLiteral("color: rgb(190, 0, 0);"));
        margin->clear();
        // The style is reset and the probabilities worked out only past this point, so a triple
        // that was refused is never turned into probabilities.
        return;
    }
    shares->setStyleSheet(QString());
    const Estimates::Triple p = Estimates::probabilities(form(), triple);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    QStringList pieces;
    // A probability of 0.4567 is shown as "45,7", with the Czech decimal comma whatever the
    // system's language.
    for (const double v : p)
        pieces << czech.toString(v * 100, 'f', 1);
    shares->setText(pieces.join(QStringLiteral(" · ")) + QStringLiteral(" %"));
    // Percentages carry no bookmaker's margin, so the label is emptied, which also removes one
    // left from the odds notation.
    margin->setText(form() == Estimates::Form::Odds
                        ? czech.toString(Estimates::margin(form(), triple) * 100, 'f', 1) +
                              QStringLiteral(" %")
                        : QString());
}

// Goes through the matches in order and stops at the first trouble. `badField` is written only on
// failure, and the pointer passed in must not be null.
Result<Estimates> EstimatesWindow::readFields(QLineEdit **badField) const
{
    Estimates e;
    e.form = form();
    for (int m = 1; m <= Matches; ++m) {
        for (int t = 0; t < Tips; ++t) {
            QLineEdit *edit = field(m, t);
            const auto v = parseEstimateNumber(edit->text());
            if (!v) {
                *badField = edit;
                // The sign and the typed text go in through one arg call, which replaces both in a
                // single pass, so a "%3" typed by the player is not taken for a placeholder.
                return Result<Estimates>::failure(
                    QStringLiteral("Zápas %1, tip „%2“: „%3“ není číslo (desetinná čárka nebo tečka).")
                        .arg(m)
                        .arg(tipCaption(t), edit->text().trimmed()));
            }
            e.numbers[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(t)] = *v;
        }
        const Estimates::Triple &triple = e.numbers[static_cast<std::size_t>(m - 1)];
        if (const auto error = Estimates::tripleError(e.form, triple)) {
            // The number that is wrong by itself, or the match's first when only their sum is.
            *badField = field(m, 0);
            // Running backwards makes the leftmost wrong number win, since each hit overwrites the
            // one before. For percentages -5, 120 and 30, the 120 is picked first and then
            // replaced by the -5. If none is out of range by itself, the match's first field stays
            // chosen.
            for (int t = Tips - 1; t >= 0; --t) {
                const double v = triple[static_cast<std::size_t>(t)];
                if (e.form == Estimates::Form::Odds ? v <= 1 : (v < 0 || v > 100))
                    *badField = field(m, t);
            }
            return Result<Estimates>::failure(QStringLiteral("Zápas %1: %2.").arg(m).arg(*error));
        }
    }
    return e;
}

// An empty field is no error: its prize stays 0 and the class adds no winnings. Text that is not a
// number fails and names the field, as in readFields.
Result<std::array<double, Chances::Classes>> EstimatesWindow::readPrizes(QLineEdit **badField) const
{
    std::array<double, Classes> prizes{};
    for (int k = 0; k < Classes; ++k) {
        QLineEdit *edit = m_prizes[static_cast<std::size_t>(k)];
        if (edit->text().trimmed().isEmpty())
            continue;
        const auto v = parseEstimateNumber(edit->text());
        if (!v) {
            *badField = edit;
            return Result<std::array<double, Classes>>::failure(
                QStringLiteral("Výhra za %1 tref: „%2“ není částka v Kč (desetinná čárka nebo tečka).")
                    .arg(13 - k)
                    .arg(edit->text().trimmed()));
        }
        prizes[static_cast<std::size_t>(k)] = *v;
    }
    return prizes;
}

void EstimatesWindow::reportError(const QString &text, QLineEdit *focus)
{
    showMessage(text, Message::OkOnly);
    // Selecting the whole text lets the player type the right number straight over the wrong one.
    if (focus) {
        focus->setFocus();
        focus->selectAll();
    }
}

// The members are set before saving, so a failed save is reported but the estimates still hold for
// this run. From here on m_given stays true, which is what estimatesInForce answers by.
void EstimatesWindow::apply(const Estimates &estimates, const std::array<double, Chances::Classes> &prizes)
{
    m_estimates = estimates;
    m_probabilities = estimates.probabilities();
    m_prizeValues = prizes;
    m_given = true;
    EstimatesSettings::Stored stored;
    stored.estimates = estimates;
    stored.prizes = prizes;
    if (const Status saved = EstimatesSettings::save(stored); !saved)
        QMessageBox::critical(this, QApplication::applicationName(), saved.error());
}

// Both readers run before anything is applied, so one bad prize leaves estimates, prizes and the
// saved settings untouched. An empty system is checked after apply: the player can enter estimates
// first and build the system later, and they are already kept.
void EstimatesWindow::computeFromFields()
{
    QLineEdit *bad = nullptr;
    const Result<Estimates> estimates = readFields(&bad);
    if (!estimates) {
        reportError(estimates.error(), bad);
        return;
    }
    const Result<std::array<double, Classes>> prizes = readPrizes(&bad);
    if (!prizes) {
        reportError(prizes.error(), bad);
        return;
    }
    apply(estimates.value(), prizes.value());
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }
    compute();
}

// Needs a system that is not empty, which both callers check. If the calculation fails, the labels
// keep their earlier figures.
void EstimatesWindow::compute()
{
    // Override cursors are stacked, so each set needs its restore. It comes before the result is
    // looked at, so the message box of a failure does not appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<Chances::Outcome> outcome = Chances::compute(m_probabilities, m_system.table());
    QApplication::restoreOverrideCursor();
    if (!outcome) {
        showMessage(outcome.error(), Message::OkOnly);
        return;
    }
    for (int k = 0; k < Classes; ++k) {
        // atLeast is cumulative while expected belongs to one class: for k = 1 the first is the
        // chance of 12 or more hits, the second the number of columns with 12.
        const double p = outcome->atLeast[static_cast<std::size_t>(k)];
        m_chances[static_cast<std::size_t>(k)]->setText(
            QStringLiteral("%1   (%2)").arg(Chances::percentText(p), Chances::oneInText(p)));
        m_expected[static_cast<std::size_t>(k)]->setText(
            Chances::significantText(outcome->expected[static_cast<std::size_t>(k)], 4, QLatin1Char(',')));
    }
    // Used here for its count of combinations, which the money calculation takes together with the
    // price. An empty price source counts as a price of 0, since calling an empty std::function
    // would throw.
    const Cost::Figures figures = Cost::compute(TipPattern(), m_system.table(), m_price ? m_price() : 0.0);
    const Chances::Money money =
        Chances::money(outcome.value(), m_prizeValues, figures.combinations, m_price ? m_price() : 0.0);
    m_winningsLabel->setText(amountText(money.winnings));
    m_costLabel->setText(amountText(money.cost));
    m_balanceLabel->setText(amountText(money.balance));
    // A balance of exactly 0 is shown in green.
    m_balanceLabel->setStyleSheet(money.balance < 0 ? QStringLiteral("color: rgb(190, 0, 0);")
                                                    : QStringLiteral("color: rgb(0, 110, 0);"));
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // 1594323 is 3 to the 13th, the number of ways 13 matches with three outcomes each can end.
    m_basisLabel->setText(
        QStringLiteral("Vybraných kombinací: %1; spočteno přes všech %2 výsledků kola, zápasy "
                       "nezávisle na sobě.")
            .arg(czech.toString(static_cast<qint64>(outcome->columns)), czech.toString(1594323)));
}

// Opening a file also applies it, with no press of "Vypočti". A cancelled dialog or a file that
// can't be read returns before the fields are touched.
void EstimatesWindow::openEstimates()
{
    const QString name = m_choose ? m_choose(Dialog::Open) : QString();
    if (name.isEmpty())
        return;
    const Result<Estimates> read = EstimatesFile::read(name);
    if (!read) {
        QMessageBox::critical(this, QApplication::applicationName(),
                              QStringLiteral("Soubor „%1“ nelze otevřít.\n%2")
                                  .arg(QDir::toNativeSeparators(name), read.error()));
        return;
    }
    showEstimates(read.value());
    QLineEdit *bad = nullptr;
    // The file brings estimates but no prizes, so these come from the fields. If one of them is
    // not a number, the prizes in force are kept and no message is shown.
    const Result<std::array<double, Classes>> prizes = readPrizes(&bad);
    apply(read.value(), prizes ? prizes.value() : m_prizeValues);
    // An empty system is passed over without the message that computeFromFields gives; the
    // estimates are in force all the same.
    if (!m_system.isEmpty())
        compute();
}

// Writes what the fields hold now, whether applied or not, and does not apply it. The fields are
// checked before the dialog opens, so the player isn't asked for a name when there is nothing
// valid to write. Prizes are not part of the file.
void EstimatesWindow::saveEstimates()
{
    QLineEdit *bad = nullptr;
    const Result<Estimates> estimates = readFields(&bad);
    if (!estimates) {
        reportError(estimates.error(), bad);
        return;
    }
    const QString name = m_choose ? m_choose(Dialog::Save) : QString();
    if (name.isEmpty())
        return;
    if (const Status written = EstimatesFile::write(name, estimates.value()); !written)
        QMessageBox::critical(this, QApplication::applicationName(),
                              QStringLiteral("Soubor „%1“ nelze zapsat.\n%2")
                                  .arg(QDir::toNativeSeparators(name), written.error()));
}

void EstimatesWindow::closeWindow()
{
    // The window is hidden, not destroyed, so typed numbers and results are still there when it is
    // shown again.
    hide();
}

std::optional<Estimates::Probabilities> EstimatesWindow::estimatesInForce() const
{
    if (!m_given)
        return std::nullopt;
    return m_probabilities;
}

// Columns count from 1, and a number outside the table gives an empty text, for which Qt shows no
// tooltip. m_given is not asked here, so before the player gives any estimates the chance comes
// from the loaded default ones.
QString EstimatesWindow::columnToolTip(int c) const
{
    const SystemTable &table = m_system.table();
    if (c < 1 || c > table.columnCount())
        return QString();
    const double p = Chances::columnProbability(m_probabilities, table.column(c));
    return QStringLiteral("Pravděpodobnost 13 tref podle odhadů: %1 (%2)")
        .arg(Chances::percentText(p), Chances::oneInText(p));
}
