/*
 * Lets the user tick and fill in conditions on columns of tips and counts the selected columns
 * that meet them. The controls hold the rules: rules() writes them as lines of the rules file and
 * parses those, setRules() goes the other way, and filter() adds the pattern and the estimates as
 * they are at that moment. The filter then serves the counts, the passes over the current system
 * and the rule that restricts results elsewhere. A change of a control or of the system starts a
 * short timer that ends in recount(). Hiding the window stores the rules, and the constructor
 * fills the controls from them.
 */
#include "tools/FiltersWindow.h"

#include "core/Plural.h"
#include "core/Settings.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTable.h"
#include "tools/ToolWindow.h"
#include "core/Texts.h"
#include "ui/Help.h"
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// "vyhovuje" agrees with its count: "vyhovuje 1", "vyhovují 3", "vyhovuje 5".
QString meetsVerb(long long count)
{
    return Plural::czech(count, QStringLiteral("vyhovuje"), QStringLiteral("vyhovují"), QStringLiteral("vyhovuje"));
}

using Filters::Condition;

// The first position, used once by showEvent(); fitToScreen() may then move the window up or left
// from it.
constexpr int Left = 360;
constexpr int Top = 60;

// The save dialog takes this entry as it is; openRules() adds a second one for all files after
// ";;", the separator Qt expects between name filters.
const QString kRulesFilter = QStringLiteral("Pravidla filtrů (*.txt)");

// The tooltip of a condition's count. The switch has no default, so a compiler with switch
// warnings on can point at an enumerator added later; the empty string after it covers values
// outside the enumeration.
QString conditionName(Condition c)
{
    switch (c) {
    case Condition::Series:
        return QStringLiteral("Řada");
    case Condition::Changes:
        return QStringLiteral("Změny tipu");
    case Condition::Groups:
        return QStringLiteral("Skupiny");
    case Condition::Bases:
        return QStringLiteral("Základní sloupce");
    case Condition::Odds:
        return QStringLiteral("Odhady");
    }
    return {};
}

// The range is set before the value, since a spin box clamps a value to the range it has at that
// moment. The object name is how the control can be found from outside.
QSpinBox *spin(const QString &name, int lowest, int highest, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(lowest, highest);
    box->setValue(value);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFont(ToolWindow::labelFont(13, false));
    box->setFixedWidth(52);
    return box;
}

// The Czech locale shows and reads a decimal comma, so rules() has to take value() and not the
// text, which would put a comma into the rules file. With two decimals the box rounds what it is
// given: a bound of 33.333 set by setRules() comes back from rules() as 33.33.
QDoubleSpinBox *percent(const QString &name, double value, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    box->setDecimals(2);
    box->setRange(0, 100);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" %"));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFont(ToolWindow::labelFont(13, false));
    box->setFixedWidth(86);
    return box;
}

QCheckBox *check(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setFont(ToolWindow::labelFont(13));
    return box;
}

// The labels are still empty when alignColumns() measures the grids, so the minimum width is what
// reserves the room for their later texts.
QLabel *countLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(ToolWindow::labelFont(13));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(150);
    return label;
}

// In a dialog push buttons are auto-default unless told otherwise, and Enter in a text field would
// then click one of them. Turning that off keeps Enter in a group or a base column from starting a
// pass over the system.
GradientButton *button(const QString &name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new GradientButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setFont(Look::boldFont(13));
    b->setMinimumHeight(30);
    b->setAutoDefault(false);
    return b;
}

// The names a screen reader gives the two bounds of a condition's range.
void nameBounds(QWidget *lowest, QWidget *highest, const QString &condition)
{
    lowest->setAccessibleName(condition + QStringLiteral(", nejméně"));
    highest->setAccessibleName(condition + QStringLiteral(", nejvíce"));
}

// "MIN – MAX" as a pair of boxes in a row, named after the condition they bound.
QWidget *rangeRow(FiltersWindow::RangeBoxes &boxes, const QString &name, const QString &condition, int lowest,
                  int highest, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    boxes.lowest = spin(name + QStringLiteral("Min"), lowest, highest, lowest, row);
    boxes.highest = spin(name + QStringLiteral("Max"), lowest, highest, highest, row);
    nameBounds(boxes.lowest, boxes.highest, condition);
    auto *dash = new QLabel(QStringLiteral("až"), row);
    dash->setFont(ToolWindow::labelFont(13, false));
    layout->addWidget(boxes.lowest);
    layout->addWidget(dash);
    layout->addWidget(boxes.highest);
    layout->addStretch();
    return row;
}

// The form a range has in a line of the rules file, such as "1-13". Every integer range that
// rules() writes goes through here.
QString rangeText(const FiltersWindow::RangeBoxes &boxes)
{
    return QStringLiteral("%1-%2").arg(boxes.lowest->value()).arg(boxes.highest->value());
}

// Each box clamps to its own limits: a highest of 13 set on the changes row, which ends at 12,
// shows and later returns 12.
void setRange(FiltersWindow::RangeBoxes &boxes, const Filters::Range &range)
{
    boxes.lowest->setValue(range.lowest);
    boxes.highest->setValue(range.highest);
}

QGroupBox *groupBox(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setFont(ToolWindow::labelFont(13));
    return box;
}

// The words that open the rank lines of the rules file, in the order of Rules::ranks. rules() uses
// one index for this table, the tick boxes and the ranges, so the three must stay in the same
// order.
const char *const kRankKeys[Filters::Tips] = {"favourites", "seconds", "outsiders"};

// The columns of the condition rows.
constexpr int TickColumn = 0;
constexpr int TextColumn = 1;
constexpr int TipsColumn = 2;
// Doubles as a column span: a cell that starts at TickColumn and spans RangeColumn (3) columns
// covers columns 0 to 2 and ends just before the ranges. The tolerance caption and the share tick
// are laid out so. Inserting a column means checking those calls too.
constexpr int RangeColumn = 3;
// Used as a span as well: the note on the estimates starts at TickColumn and covers columns 0 to
// 3, up to the counts.
constexpr int CountColumn = 4;

// Gives each column but the text one the width of its widest cell in any of the grids.
void alignColumns(const QList<QGridLayout *> &grids)
{
    for (int column : {TickColumn, TipsColumn, RangeColumn, CountColumn}) {
        int width = 0;
        for (QGridLayout *grid : grids) {
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, col = 0, rows = 0, cols = 0;
                grid->getItemPosition(i, &row, &col, &rows, &cols);
                // Cells that span several columns are left out, because their width belongs to no
                // single column: the long caption of the share would otherwise push the ticks of
                // every box apart.
                if (col == column && cols == 1)
                    width = std::max(width, grid->itemAt(i)->sizeHint().width());
            }
        }
        for (QGridLayout *grid : grids)
            grid->setColumnMinimumWidth(column, width);
    }
}

} // namespace

// The order matters: build() makes the controls, the timer follows, and then setRules() fills the
// controls from the settings. The filling starts no count, since changed() ignores a window that
// is not visible yet; showTool() makes the first one. The two sources are kept as callables and
// asked again for each filter, so the pattern and the estimates are not frozen here.
FiltersWindow::FiltersWindow(CurrentSystem &system, PatternSource pattern, EstimatesSource estimates, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_pattern(std::move(pattern)), m_estimates(std::move(estimates))
{
    setObjectName(QStringLiteral("Filtry"));
    // CustomizeWindowHint switches off the default title bar hints, so the title and the close
    // button have to be named one by one.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setWindowTitle(QStringLiteral("Filtry"));
    build();

    m_recount = new QTimer(this);
    // Single shot, and started anew by each change: typing "1,2,5-7" leads to one count 150 ms
    // after the last key instead of one per key.
    m_recount->setSingleShot(true);
    m_recount->setInterval(150);
    connect(m_recount, &QTimer::timeout, this, &FiltersWindow::recount);
    // The counts follow the system while the window is open.
    connect(&m_system, &CurrentSystem::reset, this, &FiltersWindow::changed);
    connect(&m_system, &CurrentSystem::flagsChanged, this, &FiltersWindow::changed);

    styleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setTexture(Look::texture(Look::Tile::Settings));

    // The last set of filters, as it was left.
    const auto kept = FilterRules::parse(settings().Filtry.join(QLatin1Char('\n')).toUtf8());
    // Stored lines that do not parse leave the controls as build() made them, with no message.
    if (kept)
        setRules(kept.value());
    // Restoring the tick is no choice by the user. With the signals blocked, neither
    // restrictionChanged goes out nor does keepInSettings() run from inside the constructor;
    // whoever needs the restored state asks restricts().
    const QSignalBlocker quiet(m_restrictBox);
    m_restrictBox->setChecked(settings().FiltryOmezit);
}

// Builds the conditions box by box, then the controls below them, and connects the change signals
// last, so that the starting values set on the way do not reach changed(). The group boxes are
// made with the window as parent, but adding them to the layout of m_conditions moves them under
// that widget.
void FiltersWindow::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(6);
    // The conditions scroll where the screen is too low for all of them (a 1024 x 600 netbook);
    // the counts of all, the passes and the buttons stay in sight below.
    m_conditions = new QWidget;
    auto *list = new QVBoxLayout(m_conditions);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sbConditions"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The window's texture shows through the scrolled area too.
    m_conditions->setObjectName(QStringLiteral("wConditions"));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#sbConditions, QWidget#qt_scrollarea_viewport, "
                                           "QWidget#wConditions { background: transparent; }"));

    // Every box lays its rows out in the same columns, and the columns but the text are made as
    // wide in every box, so the ticks, the ranges and the counts stand one under the other.
    QList<QGridLayout *> grids;
    // Series and changes.
    {
        auto *box = groupBox(QStringLiteral("Řada a změny"), this);
        auto *grid = new QGridLayout(box);
        m_seriesBox = check(QStringLiteral("cbSeries"), QStringLiteral("Nejdelší řada"), box);
        m_seriesTip = new QComboBox(box);
        m_seriesTip->setObjectName(QStringLiteral("cbSeriesTip"));
        m_seriesTip->setAccessibleName(QStringLiteral("Nejdelší řada, tip"));
        m_seriesTip->setFont(ToolWindow::labelFont(13, false));
        // The entry number is the tip digit plus one: entry 0 is any tip (-1), entries 1 to 3 are
        // the digits 0, 1 and 2, shown as "1", "0" and "2". rules() subtracts the one and
        // setRules() adds it, so the entries cannot be reordered alone.
        m_seriesTip->addItems({QStringLiteral("stejného tipu"), QStringLiteral("tipu 1"),
                               QStringLiteral("tipu 0"), QStringLiteral("tipu 2")});
        m_seriesTip->setToolTip(QStringLiteral("Počítat řadu jakéhokoli tipu, nebo jen jednoho"));
        m_seriesTip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->addWidget(m_seriesBox, 0, TickColumn);
        grid->addWidget(m_seriesTip, 0, TextColumn, Qt::AlignLeft);
        grid->addWidget(rangeRow(m_series, QStringLiteral("eSeries"), QStringLiteral("Nejdelší řada"), 0, Filters::Matches, box), 0, RangeColumn);
        // The places in m_countLabels follow the enumerators of Filters::Condition (series 0,
        // changes 1, groups 2, bases 3, odds 4); recount() fills them by that number.
        m_countLabels[0] = countLabel(QStringLiteral("lSeries"), box);
        grid->addWidget(m_countLabels[0], 0, CountColumn);
        // rangeRow() starts the lower bound at 0, while a run of any tip over 13 matches is at
        // least 1, the default in Rules::Series. The box still allows 0, which is the length for a
        // chosen tip that does not occur.
        m_series.lowest->setValue(1);
        m_changesBox = check(QStringLiteral("cbChanges"), QStringLiteral("Změn tipu"), box);
        m_changesBox->setToolTip(QStringLiteral("Kolikrát se tip změní mezi sousedními zápasy (0 až 12)"));
        grid->addWidget(m_changesBox, 1, TickColumn);
        grid->addWidget(rangeRow(m_changes, QStringLiteral("eChanges"), QStringLiteral("Změn tipu"), 0, Filters::Matches - 1, box), 1, RangeColumn);
        m_countLabels[1] = countLabel(QStringLiteral("lChanges"), box);
        grid->addWidget(m_countLabels[1], 1, CountColumn);
        grid->setColumnStretch(TextColumn, 1);
        list->addWidget(box);
        grids << grid;
    }

    // Groups.
    {
        auto *box = groupBox(QStringLiteral("Skupiny zápasů"), this);
        auto *grid = new QGridLayout(box);
        for (int g = 0; g < Groups; ++g) {
            GroupRow &row = m_groups[static_cast<std::size_t>(g)];
            const QString n = QString::number(g + 1);
            row.on = check(QStringLiteral("cbGroup") + n, QStringLiteral("Skupina ") + n, box);
            row.matches = new QLineEdit(box);
            row.matches->setObjectName(QStringLiteral("eGroup%1Matches").arg(n));
            row.matches->setAccessibleName(QStringLiteral("Skupina %1, zápasy").arg(n));
            row.matches->setPlaceholderText(QStringLiteral("zápasy, např. 1,2,5-7"));
            row.matches->setFont(ToolWindow::labelFont(13, false));
            auto *tips = new QWidget(box);
            auto *tipsLayout = new QHBoxLayout(tips);
            tipsLayout->setContentsMargins(0, 0, 0, 0);
            for (int d = 0; d < Filters::Tips; ++d) {
                // The object name carries the tip digit and the caption the tip itself, and the
                // two differ: "102"[1] is '0', so cbGroup1Tip1 is the box captioned "0". The digit
                // is also the index in row.tips and in Rules::Group::tips.
                auto *tip = check(QStringLiteral("cbGroup%1Tip%2").arg(n).arg(d), QString(QLatin1Char("102"[d])), tips);
                tip->setAccessibleName(QStringLiteral("Skupina %1, tip %2").arg(n).arg(QLatin1Char("102"[d])));
                row.tips[static_cast<std::size_t>(d)] = tip;
                tipsLayout->addWidget(tip);
            }
            grid->addWidget(row.on, g, TickColumn);
            grid->addWidget(row.matches, g, TextColumn);
            grid->addWidget(tips, g, TipsColumn);
            grid->addWidget(rangeRow(row.count, QStringLiteral("eGroup%1").arg(n), QStringLiteral("Skupina ") + n, 0, Filters::Matches, box), g,
                            RangeColumn);
        }
        auto *tolerance = new QLabel(QStringLiteral("Nevyhovět smí skupin:"), box);
        tolerance->setFont(ToolWindow::labelFont(13));
        // The upper limit is the number of group rows, not of those ticked. rules() leaves the
        // value out when no group is ticked.
        m_tolerance = spin(QStringLiteral("eTolerance"), 0, Groups, 0, box);
        m_tolerance->setAccessibleName(QStringLiteral("Nevyhovět smí skupin"));
        m_countLabels[2] = countLabel(QStringLiteral("lGroups"), box);
        // The tolerance under the lowest counts of the groups.
        grid->addWidget(tolerance, Groups, TickColumn, 1, RangeColumn, Qt::AlignRight);
        grid->addWidget(m_tolerance, Groups, RangeColumn, Qt::AlignLeft);
        grid->addWidget(m_countLabels[2], Groups, CountColumn);
        grid->setColumnStretch(TextColumn, 1);
        list->addWidget(box);
        grids << grid;
    }

    // Base columns.
    {
        auto *box = groupBox(QStringLiteral("Základní sloupce (zásahů)"), this);
        auto *grid = new QGridLayout(box);
        for (int b = 0; b < Bases; ++b) {
            BaseRow &row = m_bases[static_cast<std::size_t>(b)];
            const QString n = QString::number(b + 1);
            row.on = check(QStringLiteral("cbBase") + n, QStringLiteral("Sloupec ") + n, box);
            row.column = new QLineEdit(box);
            row.column->setObjectName(QStringLiteral("eBase%1").arg(n));
            row.column->setAccessibleName(QStringLiteral("Sloupec %1, tipy").arg(n));
            row.column->setPlaceholderText(QStringLiteral("13 tipů: 1 0 2 … nebo 1 X 2 …"));
            row.column->setFont(ToolWindow::labelFont(13, false));
            grid->addWidget(row.on, b, TickColumn);
            // Spans the text and the tips column, since a base row has no tip boxes and thirteen
            // tips need the room.
            grid->addWidget(row.column, b, TextColumn, 1, 2);
            grid->addWidget(rangeRow(row.hits, QStringLiteral("eBase%1").arg(n), QStringLiteral("Sloupec ") + n, 0, Filters::Matches, box), b,
                            RangeColumn);
        }
        // The count of all base columns beside the last one, as the groups' beside their tolerance.
        m_countLabels[3] = countLabel(QStringLiteral("lBases"), box);
        grid->addWidget(m_countLabels[3], Bases - 1, CountColumn);
        grid->setColumnStretch(TextColumn, 1);
        list->addWidget(box);
        grids << grid;
    }

    // The estimates.
    {
        auto *box = groupBox(QStringLiteral("Podle odhadů"), this);
        auto *grid = new QGridLayout(box);
        m_shareBox = check(QStringLiteral("cbShare"),
                           QStringLiteral("Pravděpodobnost (v % nejpravděpodobnějšího sloupce)"), box);
        // Built by hand because rangeRow() makes whole-number boxes and the share needs
        // percentages with decimals.
        auto *shareRow = new QWidget(box);
        auto *shareLayout = new QHBoxLayout(shareRow);
        shareLayout->setContentsMargins(0, 0, 0, 0);
        m_lowestShare = percent(QStringLiteral("eShareMin"), 0, shareRow);
        m_highestShare = percent(QStringLiteral("eShareMax"), 100, shareRow);
        nameBounds(m_lowestShare, m_highestShare, QStringLiteral("Pravděpodobnost"));
        auto *dash = new QLabel(QStringLiteral("až"), shareRow);
        dash->setFont(ToolWindow::labelFont(13, false));
        shareLayout->addWidget(m_lowestShare);
        shareLayout->addWidget(dash);
        shareLayout->addWidget(m_highestShare);
        shareLayout->addStretch();
        grid->addWidget(m_shareBox, 0, TickColumn, 1, RangeColumn);
        grid->addWidget(shareRow, 0, RangeColumn);
        const std::array<QString, Filters::Tips> captions = {QStringLiteral("Favoritů"), QStringLiteral("Druhých voleb"),
                                                             QStringLiteral("Outsiderů")};
        const std::array<QString, Filters::Tips> hints = {
            QStringLiteral("Zápasů, v nichž sloupec má nejpravděpodobnější tip"),
            QStringLiteral("Zápasů, v nichž sloupec má druhý nejpravděpodobnější tip"),
            QStringLiteral("Zápasů, v nichž sloupec má nejméně pravděpodobný tip")};
        for (int r = 0; r < Filters::Tips; ++r) {
            const auto i = static_cast<std::size_t>(r);
            // The caption is also the name rules() puts before a fault of this row, so a change of
            // it changes that message as well.
            m_rankBoxes[i] = check(QStringLiteral("cbRank%1").arg(r + 1), captions[i], box);
            m_rankBoxes[i]->setToolTip(hints[i] +
                                       QStringLiteral(" (stejně pravděpodobné tipy mají lepší pořadí)"));
            grid->addWidget(m_rankBoxes[i], 1 + r, TickColumn);
            grid->addWidget(rangeRow(m_ranks[i], QStringLiteral("eRank%1").arg(r + 1), captions[i], 0, Filters::Matches, box), 1 + r,
                            RangeColumn);
        }
        // recount() hides this note once estimates are there. It shares its row with the count of
        // the estimates condition.
        m_estimatesLabel = new QLabel(
            QStringLiteral("Bez odhadů v okně Odhady nevyhoví těmto podmínkám žádná kombinace."), box);
        m_estimatesLabel->setObjectName(QStringLiteral("lEstimates"));
        m_estimatesLabel->setFont(ToolWindow::labelFont(12, false));
        m_estimatesLabel->setWordWrap(true);
        grid->addWidget(m_estimatesLabel, 4, TickColumn, 1, CountColumn);
        m_countLabels[4] = countLabel(QStringLiteral("lOdds"), box);
        grid->addWidget(m_countLabels[4], 4, CountColumn);
        grid->setColumnStretch(TextColumn, 1);
        list->addWidget(box);
        grids << grid;
    }
    alignColumns(grids);

    m_restrictBox = check(QStringLiteral("cbOmezit"), QStringLiteral("O&mezit výsledky"), this);
    m_restrictBox->setToolTip(
        QStringLiteral("Start, úsporné zkrácení a prověření záruky pracují jen s výsledky, "
                       "které filtry připouštějí; záruka pak platí pro ně"));
    // The scroll area takes ownership of m_conditions, which had no parent until now. This has to
    // come before the findChildren() loops at the end: they start from the window and reach the
    // controls of the conditions only through this link.
    m_scroll->setWidget(m_conditions);
    outer->addWidget(m_scroll, 1);
    outer->addWidget(m_restrictBox, 0, Qt::AlignCenter);
    // The new state goes out first and is stored at once, not just when the window is hidden. As
    // this is a tick box among the others, the loop below connects it to changed() too, although
    // the counts do not depend on it.
    connect(m_restrictBox, &QCheckBox::toggled, this, [this](bool on) {
        emit restrictionChanged(on);
        keepInSettings();
    });

    m_allLabel = new QLabel(this);
    m_allLabel->setObjectName(QStringLiteral("lAll"));
    m_allLabel->setFont(ToolWindow::labelFont(15));
    m_allLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_allLabel);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("lStatus"));
    m_statusLabel->setFont(ToolWindow::labelFont(13));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    outer->addWidget(m_statusLabel);

    auto *buttons = new QGridLayout;
    // Each button and "Omezit výsledky" has a letter of its own for Alt: O, P, T, U, N, Z and M.
    m_removeButton =
        button(QStringLiteral("bRemove"), QStringLiteral("&Odstraň nevyhovující"),
               QStringLiteral("Zruší výběr vybraných kombinací, které podmínkám nevyhovují"), this);
    m_addButton = button(QStringLiteral("bAdd"), QStringLiteral("&Přidej vyhovující"),
                         QStringLiteral("Vybere nevybrané kombinace, které podmínkám vyhovují"), this);
    m_openButton = button(QStringLiteral("bOpen"), QStringLiteral("O&tevři…"),
                          QStringLiteral("Načte pravidla ze souboru"), this);
    m_saveButton = button(QStringLiteral("bSave"), QStringLiteral("&Ulož…"),
                          QStringLiteral("Uloží pravidla do souboru"), this);
    m_helpButton = button(QStringLiteral("bPomoc"), QStringLiteral("&") + Texts::at(Texts::HelpButton),
                          Texts::at(Texts::ShowHelpHint), this);
    m_closeButton = button(QStringLiteral("bClose"), QStringLiteral("&") + Texts::at(Texts::Close),
                           Texts::at(Texts::CloseHint), this);
    buttons->addWidget(m_removeButton, 0, 0, 1, 2);
    buttons->addWidget(m_addButton, 0, 2, 1, 2);
    buttons->addWidget(m_openButton, 1, 0);
    buttons->addWidget(m_saveButton, 1, 1);
    buttons->addWidget(m_helpButton, 1, 2);
    buttons->addWidget(m_closeButton, 1, 3);
    outer->addLayout(buttons);

    connect(m_removeButton, &QPushButton::clicked, this, &FiltersWindow::removeFailing);
    connect(m_addButton, &QPushButton::clicked, this, &FiltersWindow::addPassing);
    connect(m_openButton, &QPushButton::clicked, this, &FiltersWindow::openRules);
    connect(m_saveButton, &QPushButton::clicked, this, &FiltersWindow::saveRules);
    connect(m_helpButton, &QPushButton::clicked, this, [this] { openHelp(HelpContext::Filters, this); });
    // The window is hidden and not destroyed, so its controls keep what was typed; hideEvent()
    // then stores the rules.
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::hide);
    setHelpContext(this, HelpContext::Filters);
    setKeyboardOrder();

    // Every control recounts, shortly after the last change.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::toggled, this, &FiltersWindow::changed);
    // QSpinBox and QDoubleSpinBox are siblings in Qt, neither derived from the other, so each
    // needs a loop of its own.
    for (QSpinBox *box : findChildren<QSpinBox *>())
        connect(box, &QSpinBox::valueChanged, this, &FiltersWindow::changed);
    for (QDoubleSpinBox *box : findChildren<QDoubleSpinBox *>())
        connect(box, &QDoubleSpinBox::valueChanged, this, &FiltersWindow::changed);
    // This also finds the line edits inside the spin boxes, so typing a number there may call
    // changed() twice. Both calls restart the same timer, and one count follows.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &FiltersWindow::changed);
    connect(m_seriesTip, &QComboBox::currentIndexChanged, this, &FiltersWindow::changed);
}

void FiltersWindow::setKeyboardOrder()
{
    // The conditions widget joined the scroll area after the controls below it were made, so the
    // made order would send Tab from the buttons into the conditions. Tab runs top to bottom
    // instead, row by row: the tick, the text, the tips, the range; the scroll area follows the
    // focus and is no stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Whichever way the focus comes into the conditions (Tab, Shift+Tab from below, a click), the
    // control it lands on is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The signal comes for the whole application: `now` is null when the focus leaves it, and
        // it may be a widget of another window. Only widgets inside the conditions can be scrolled
        // to.
        if (now && m_conditions->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now);
    });
    QList<QWidget *> order = {m_seriesBox,  m_seriesTip,    m_series.lowest,  m_series.highest,
                              m_changesBox, m_changes.lowest, m_changes.highest};
    for (const GroupRow &row : m_groups)
        order << row.on << row.matches << row.tips[0] << row.tips[1] << row.tips[2] << row.count.lowest
              << row.count.highest;
    order << m_tolerance;
    for (const BaseRow &row : m_bases)
        order << row.on << row.column << row.hits.lowest << row.hits.highest;
    order << m_shareBox << m_lowestShare << m_highestShare;
    for (int r = 0; r < Filters::Tips; ++r)
        order << m_rankBoxes[static_cast<std::size_t>(r)] << m_ranks[static_cast<std::size_t>(r)].lowest
              << m_ranks[static_cast<std::size_t>(r)].highest;
    order << m_restrictBox << m_removeButton << m_addButton << m_openButton << m_saveButton << m_helpButton
          << m_closeButton;
    // Each call places one widget right after another in the chain, so the pairs are linked from
    // first to last; linking them in another order would break up links already made. A new
    // control has to be added to `order`, or Tab reaches it at a place that depends on when it was
    // made.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Counts at once and without the timer: changed() ignores everything that happens while the window
// is hidden, so the labels may show an older state of the system.
void FiltersWindow::showTool()
{
    show();
    raise();
    activateWindow();
    recount();
}

// Placed once, at the first show the program asks for. Spontaneous events come from the window
// system, such as a restore after minimizing, and later shows keep the place the user gave the
// window. Placing comes before fitting, because fitToScreen() works from the screen and the
// position the window has by then.
void FiltersWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        ToolWindow::placeOnMainScreen(this, Left, Top);
        fitToScreen();
    }
}

// Gives the conditions as much of the screen as is left beside the fixed controls and then pulls
// the window inside the available area. With 560 pixels of height available, 200 for the other
// controls and 38 for the frame, 322 are left; conditions that need 704 then get 322 and a scroll
// bar, while conditions that need 300 get all of it.
void FiltersWindow::fitToScreen()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // What the window needs besides the conditions, and the frame the window manager adds (a title
    // bar's height while it is not known yet).
    const int frameTop = std::max(geometry().top() - frameGeometry().top(), 30);
    const int frame = frameTop + 8;
    const int besides = layout()->sizeHint().height() - m_scroll->sizeHint().height();
    // A few pixels to spare, so that neither scroll bar appears where everything fits.
    const int conditions = m_conditions->sizeHint().height() + 4;
    // The 120 is a floor for very low screens: some conditions stay in sight even if the window
    // then does not fit.
    m_scroll->setMinimumHeight(std::max(120, std::min(conditions, room.height() - besides - frame)));
    // A vertical scroll bar takes its width from the conditions, so the width is added where they
    // will scroll. Without it a horizontal bar would appear as well.
    const int bar = conditions > m_scroll->minimumHeight() ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int sides = std::max(frameGeometry().width() - geometry().width(), 8);
    const int besidesWidth = layout()->contentsMargins().left() + layout()->contentsMargins().right() + sides;
    m_scroll->setMinimumWidth(std::min(m_conditions->sizeHint().width() + bar + 4, room.width() - besidesWidth));
    // Has to come after both minimums and before the moves below, which use the final width() and
    // height().
    adjustSize();
    // Kept on the screen, frame and all: moved up and left as far as it must. Before the window
    // manager has framed the window, its position is taken as that of its inside.
    const bool framed = frameGeometry() != geometry();
    QPoint at = pos();
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 1024 wide, a window of
    // 700 with 8 for the sides may start at 316 at most, so 360 becomes 316. The outer max comes
    // last, so a window wider than the screen keeps its left edge in sight.
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width() - sides)));
    if (framed)
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - height() - frame)));
    else
        at.setY(std::max(room.top() + frameTop, std::min(at.y(), room.bottom() - height() - 8)));
    move(at);
}

// Stores the rules when the program or the user closes the window. A spontaneous hide, such as
// minimizing, is passed over.
void FiltersWindow::hideEvent(QHideEvent *event)
{
    TexturedDialog::hideEvent(event);
    if (!event->spontaneous())
        keepInSettings();
}

// Returns the rules the controls describe, or the text of the first fault from top to bottom.
// Conditions that are not ticked are skipped unchecked, so a half-typed group does no harm while
// it is off. They leave no line either: ticked groups 1 and 3 become the first and second group,
// and setRules() later puts them in rows 1 and 2.
Result<Filters::Rules> FiltersWindow::rules() const
{
    using R = Result<Filters::Rules>;
    // Each condition becomes its line of the rules file and is checked alone, so that a fault is
    // named by its control; then the lines are read together.
    QStringList lines;
    // Returns nothing when the line parses and has been added, or the fault with the control's
    // name before it. A line that fails is not kept.
    const auto add = [&lines](const QString &where, const QString &line) -> std::optional<QString> {
        const auto parsed = FilterRules::parse(line.toUtf8());
        if (!parsed)
            return where + QStringLiteral(": ") + parsed.error().reason + QLatin1Char('.');
        lines += line;
        return std::nullopt;
    };
    std::optional<QString> fault;
    if (m_seriesBox->isChecked()) {
        // Entry 0 gives -1, a run of any tip, and the line names no tip. Entry 2 gives digit 1,
        // and "102"[1] makes the line "series 0 1-13" for the full range.
        const int tip = m_seriesTip->currentIndex() - 1;
        const QString range = rangeText(m_series);
        fault = add(QStringLiteral("Řada"), tip >= 0 ? QStringLiteral("series %1 %2").arg(QLatin1Char("102"[tip])).arg(range)
                                                       : QStringLiteral("series ") + range);
        if (fault)
            return R::failure(*fault);
    }
    // The assignment inside the condition is meant: add() runs only for a ticked box, and the
    // optional it returns is true when it holds a fault. The groups, the bases, the share and the
    // ranks use the same form.
    if (m_changesBox->isChecked() &&
        (fault = add(QStringLiteral("Změny tipu"), QStringLiteral("changes ") + rangeText(m_changes))))
        return R::failure(*fault);
    bool anyGroup = false;
    for (int g = 0; g < Groups; ++g) {
        const GroupRow &row = m_groups[static_cast<std::size_t>(g)];
        if (!row.on->isChecked())
            continue;
        anyGroup = true;
        std::array<bool, Filters::Tips> tips{};
        for (int d = 0; d < Filters::Tips; ++d)
            tips[static_cast<std::size_t>(d)] = row.tips[static_cast<std::size_t>(d)]->isChecked();
        const QString where = QStringLiteral("Skupina %1").arg(g + 1);
        // Tested before the line is put together: an empty field would leave the line a word
        // short, and here the message can say what to fill in.
        if (row.matches->text().trimmed().isEmpty())
            return R::failure(where + QStringLiteral(": zapište zápasy skupiny, např. 1,2,5-7."));
        if (FilterRules::tipsText(tips).isEmpty())
            return R::failure(where + QStringLiteral(": zaškrtněte tipy, které se počítají."));
        // All spaces are taken out of the matches, so "1, 2, 5-7" stays one word of the line. The
        // three texts go into one arg() call, which replaces them in a single pass; with chained
        // calls a "%2" typed by the user would be taken for a placeholder.
        if ((fault = add(where, QStringLiteral("group %1 tips %2 count %3")
                                    .arg(row.matches->text().simplified().remove(QLatin1Char(' ')),
                                         FilterRules::tipsText(tips), rangeText(row.count)))))
            return R::failure(*fault);
    }
    // Goes in without a check of its own, because it means something only together with the
    // groups; the parse of all lines judges it. A tolerance set while no group is ticked is
    // dropped, and it returns as 0 once the rules are set again.
    if (anyGroup && m_tolerance->value() > 0)
        lines += QStringLiteral("tolerance %1").arg(m_tolerance->value());
    for (int b = 0; b < Bases; ++b) {
        const BaseRow &row = m_bases[static_cast<std::size_t>(b)];
        if (!row.on->isChecked())
            continue;
        // simplified() trims the text and reduces runs of spaces to one but keeps the spaces
        // between tips, unlike the matches of a group.
        if ((fault = add(QStringLiteral("Sloupec %1").arg(b + 1),
                         QStringLiteral("base %1 hits %2").arg(row.column->text().simplified(), rangeText(row.hits)))))
            return R::failure(*fault);
    }
    if (m_shareBox->isChecked()) {
        // Written from the numbers and with a decimal point, whatever the box shows: 0.5 and 100
        // give "odds 0.5-100". The smallest step of the boxes is 0.01, so 'g' does not turn to an
        // exponent.
        const QString line = QStringLiteral("odds %1-%2")
                                 .arg(QString::number(m_lowestShare->value(), 'g', 12),
                                      QString::number(m_highestShare->value(), 'g', 12));
        if ((fault = add(QStringLiteral("Pravděpodobnost"), line)))
            return R::failure(*fault);
    }
    for (int r = 0; r < Filters::Tips; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (m_rankBoxes[i]->isChecked() &&
            (fault = add(m_rankBoxes[i]->text(),
                         QLatin1String(kRankKeys[r]) + QLatin1Char(' ') + rangeText(m_ranks[i]))))
            return R::failure(*fault);
    }
    // Each line has passed alone, apart from the tolerance, so a fault here concerns that one or
    // the lines together. No single control can be named, and the text comes from the parse error.
    const auto all = FilterRules::parse(lines.join(QLatin1Char('\n')).toUtf8());
    if (!all)
        return R::failure(FilterRules::describe(all.error()));
    return all.value();
}

// Fills the controls from a set of rules, which replaces what was ticked before. Setting a control
// sends its change signal, so m_filling keeps changed() quiet until all are set and the window is
// not counted half filled. The tick for restricting results is not part of the rules and stays as
// it is.
void FiltersWindow::setRules(const Filters::Rules &r)
{
    m_filling = true;
    m_seriesBox->setChecked(r.series.on);
    m_seriesTip->setCurrentIndex(r.series.tip + 1);
    setRange(m_series, r.series.range);
    m_changesBox->setChecked(r.changes.on);
    setRange(m_changes, r.changes.range);
    for (int g = 0; g < Groups; ++g) {
        GroupRow &row = m_groups[static_cast<std::size_t>(g)];
        const bool on = g < static_cast<int>(r.groups.size());
        row.on->setChecked(on);
        // A row without a group is just unticked; its old text, tips and range stay in the
        // controls but have no effect. The base columns below behave the same way.
        if (!on)
            continue;
        const Filters::Rules::Group &group = r.groups[static_cast<std::size_t>(g)];
        row.matches->setText(FilterRules::matchesText(group.matches));
        for (int d = 0; d < Filters::Tips; ++d)
            row.tips[static_cast<std::size_t>(d)]->setChecked(group.tips[static_cast<std::size_t>(d)]);
        setRange(row.count, group.count);
    }
    m_tolerance->setValue(r.tolerance);
    for (int b = 0; b < Bases; ++b) {
        BaseRow &row = m_bases[static_cast<std::size_t>(b)];
        const bool on = b < static_cast<int>(r.bases.size());
        row.on->setChecked(on);
        if (!on)
            continue;
        row.column->setText(FilterRules::columnText(r.bases[static_cast<std::size_t>(b)].tips));
        setRange(row.hits, r.bases[static_cast<std::size_t>(b)].hits);
    }
    m_shareBox->setChecked(r.share.on);
    m_lowestShare->setValue(r.share.lowest);
    m_highestShare->setValue(r.share.highest);
    for (int k = 0; k < Filters::Tips; ++k) {
        const auto i = static_cast<std::size_t>(k);
        m_rankBoxes[i]->setChecked(r.ranks[i].on);
        setRange(m_ranks[i], r.ranks[i].range);
    }
    // Cleared before the call, since changed() would return at once otherwise. One count follows
    // for the whole filling.
    m_filling = false;
    changed();
}

// start() on a running timer begins the interval again, which puts the count off until the changes
// pause. While the window is hidden nothing is started; showTool() catches up.
void FiltersWindow::changed()
{
    if (!m_filling && isVisible())
        m_recount->start();
}

// Looks at the tick alone. It may be true while the rules have a fault, which restriction() then
// reports.
bool FiltersWindow::restricts() const
{
    return m_restrictBox->isChecked();
}

// Three outcomes: a default-made ColumnRule when the box is not ticked, a failure with the fault
// on its second line when the rules cannot be read, or a rule that judges a column of cell codes.
// The rules, the pattern and the estimates are taken at the call, so later changes in the window
// do not reach a rule already handed out.
Result<ColumnRule> FiltersWindow::restriction() const
{
    if (!restricts())
        return ColumnRule();
    QString fault;
    std::optional<Filters::Filter> f = filter(fault);
    if (!f)
        return Result<ColumnRule>::failure(QStringLiteral("Výsledky omezují filtry, ale ty nejsou v pořádku.\n") + fault);
    // The rule outlives the call and may be judged from several threads at once: it owns its filter,
    // which it only reads.
    auto shared = std::make_shared<const Filters::Filter>(std::move(*f));
    // The lambda holds the shared pointer by value: copies of the rule use one filter, and it is
    // freed with the last of them.
    return ColumnRule([shared](const std::uint8_t *cells) { return shared->columnPasses(cells); });
}

// The common way from the controls to a filter, used for the counts, the passes and the
// restriction. `fault` is written only on failure, so callers pass an empty string; recount()
// relies on that to clear an old message. Without a source, the pattern is a default one and the
// estimates are absent.
std::optional<Filters::Filter> FiltersWindow::filter(QString &fault) const
{
    const Result<Filters::Rules> r = rules();
    if (!r) {
        fault = r.error();
        return std::nullopt;
    }
    const TipPattern pattern = m_pattern ? m_pattern() : TipPattern();
    return Filters::Filter(r.value(), m_estimates ? m_estimates() : std::nullopt, Filters::allowedTips(pattern));
}

void FiltersWindow::showFault(const QString &text)
{
    m_statusLabel->setText(text);
}

// Brings every label in line with the controls and the system. It stops the timer first, so a
// direct call also takes care of a count that was waiting.
void FiltersWindow::recount()
{
    m_recount->stop();
    // Settled before the filter is made, so the note on missing estimates is right even when the
    // rules have a fault.
    const bool haveEstimates = m_estimates && m_estimates().has_value();
    m_estimatesLabel->setVisible(!haveEstimates);
    QString fault;
    const std::optional<Filters::Filter> f = filter(fault);
    // Called on success too: the empty text then removes the message of an earlier fault.
    showFault(fault);
    // With a fault there is nothing to count, and the old numbers would seem to belong to the
    // present controls, so they are cleared.
    if (!f) {
        for (QLabel *label : m_countLabels)
            label->clear();
        m_allLabel->clear();
        return;
    }
    const Filters::Counts counts = Filters::count(m_system.table(), *f);
    const Filters::Rules &r = f->rules();
    // In the order of Filters::Condition, as the labels are. The groups and the bases have no
    // switch in the rules and are on when there is at least one; the share and the three ranks
    // make up the last condition together.
    const std::array<bool, Filters::ConditionCount> on = {r.series.on, r.changes.on, !r.groups.empty(), !r.bases.empty(),
                                                          r.needsEstimates()};
    for (int k = 0; k < Filters::ConditionCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // A condition that is off is met by every column, so its number would just repeat the
        // selected count; the label says it is off instead. Otherwise the verb agrees with the
        // columns that meet it: "vyhovují 3 z 120", but "vyhovuje 5 z 120".
        m_countLabels[i]->setText(
            on[i] ? QStringLiteral("%1 %2 z %3")
                        .arg(meetsVerb(counts.meeting[i]))
                        .arg(counts.meeting[i])
                        .arg(counts.selected)
                  : QStringLiteral("vypnuto"));
        m_countLabels[i]->setToolTip(conditionName(static_cast<Condition>(k)));
    }
    // Two different counts steer the grammar: the verb goes with the passing columns, the noun at
    // the end with the selected ones.
    m_allLabel->setText(QStringLiteral("Všem podmínkám %1 %2 z %3 %4")
                            .arg(meetsVerb(counts.passing))
                            .arg(counts.passing)
                            .arg(counts.selected)
                            .arg(Plural::czechOf(counts.selected, QStringLiteral("vybrané kombinace"),
                                                 QStringLiteral("vybraných kombinací"))));
}

// Makes a new filter from the controls as they stand, so a change the timer has not counted yet is
// already in force. With a fault the system is left alone, and the text appears both in the window
// and in a message. The recount at the end runs at once and stops any timer that signals of the
// system started during the pass.
void FiltersWindow::runPass(Filters::Mode mode)
{
    QString fault;
    const std::optional<Filters::Filter> f = filter(fault);
    if (!f) {
        showFault(fault);
        showMessage(fault, Message::OkOnly);
        return;
    }
    m_countLine = Filters::pass(m_system, *f, mode);
    emit countLineWritten(m_countLine);
    recount();
}

void FiltersWindow::removeFailing()
{
    runPass(Filters::Mode::RemoveFailing);
}

void FiltersWindow::addPassing()
{
    runPass(Filters::Mode::AddPassing);
}

// Reads and checks the whole file before it touches a control, so a file that cannot be read
// leaves the conditions as they were.
void FiltersWindow::openRules()
{
    QString name;
    // When m_choose is set, it stands in for the file dialog; its argument is false for opening
    // and true for saving. An empty name from either means that nothing was chosen.
    if (m_choose)
        name = m_choose(false);
    else
        name = QFileDialog::getOpenFileName(this, QStringLiteral("Otevři pravidla filtrů"), QString(),
                                            kRulesFilter + QStringLiteral(";;Všechny soubory (*)"));
    if (name.isEmpty())
        return;
    const auto read = FilterRules::readFile(name);
    if (!read) {
        // An error tied to a line of the file is given through describe(); one without a line,
        // where the number is not above 0, shows its reason alone.
        const QString where = read.error().line > 0 ? QStringLiteral("\n") + FilterRules::describe(read.error())
                                                    : QStringLiteral("\n") + read.error().reason;
        showMessage(QStringLiteral("Pravidla „%1“ nelze načíst.").arg(QDir::toNativeSeparators(name)) + where, Message::OkOnly);
        return;
    }
    setRules(read.value());
    // setRules() has only started the timer; counting here shows the result without the delay and
    // stops that timer.
    recount();
}

// The rules are checked before a name is asked for, so the user does not pick a file for rules
// that cannot be written. What goes into the file is the set read at that point.
void FiltersWindow::saveRules()
{
    const Result<Filters::Rules> r = rules();
    if (!r) {
        showFault(r.error());
        showMessage(r.error(), Message::OkOnly);
        return;
    }
    QString name;
    if (m_choose)
        name = m_choose(true);
    else
        name = QFileDialog::getSaveFileName(this, QStringLiteral("Ulož pravidla filtrů"), QStringLiteral("filtry.txt"),
                                            kRulesFilter);
    if (name.isEmpty())
        return;
    const QFileInfo info(name);
    // Catches a name that exists but is a directory or something else than a regular file. A name
    // that does not exist yet passes and is created by the write.
    if (info.exists() && !info.isFile()) {
        showMessage(QStringLiteral("Soubor „%1“ nelze zapsat.\nNení to obyčejný soubor.").arg(QDir::toNativeSeparators(name)),
                 Message::OkOnly);
        return;
    }
    const Status saved = FilterRules::writeFile(name, r.value());
    if (!saved)
        showMessage(QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(QDir::toNativeSeparators(name), saved.error()),
                 Message::OkOnly);
}

// Stores the rules and the tick for restricting results, called when the window is hidden and when
// that tick changes.
void FiltersWindow::keepInSettings() const
{
    const Result<Filters::Rules> r = rules();
    // While the controls have a fault, the lines stored before are kept in place of the broken
    // ones. The tick is still compared and stored on its own.
    const QStringList lines = r ? FilterRules::lines(r.value()) : settings().Filtry;
    // Nothing is written when both values are as stored, so opening and closing the window does
    // not save the settings each time.
    if (lines == settings().Filtry && m_restrictBox->isChecked() == settings().FiltryOmezit)
        return;
    settings().Filtry = lines;
    settings().FiltryOmezit = m_restrictBox->isChecked();
    const Status saved = SaveSettings();
    if (!saved)
        showMessage(QStringLiteral("Nastavení nelze uložit.\n%1").arg(saved.error()), Message::OkOnly);
}
