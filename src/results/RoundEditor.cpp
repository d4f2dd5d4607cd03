#include "results/RoundEditor.h"

#include "core/Dates.h"
#include "core/Texts.h"
#include "results/ResultsHistory.h"
#include "results/ResultsTexts.h"
#include "ui/Help.h"

#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>

namespace {

QFont plainFont(int pixelSize, bool bold = false)
{
    return Look::font(Look::Face::Sans, pixelSize, bold);
}

constexpr int Matches = Round::Matches;

} // namespace

RoundEditor::RoundEditor(ResultsHistory &history, QWidget *parent) : TexturedDialog(parent), m_history(history)
{
    setObjectName(QStringLiteral("Edycja"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(plainFont(15, true));
    Label2->setGeometry(26, 14, 444, 22);

    Data = new QDateEdit(this);
    Data->setObjectName(QStringLiteral("Data"));
    Data->setDisplayFormat(QString::fromUtf16(Dates::ShortFormat));
    Data->setCalendarPopup(true);
    Data->setFont(plainFont(19));
    Data->setGeometry(26, 40, 190, 34);
    // Before any round was edited in this run, the field shows today.
    Data->setDate(QDate::currentDate());
    Label2->setBuddy(Data);

    const int gridLeft = (ClientWidth - (Matches * CellWidth + 2)) / 2;
    for (int m = 0; m < Matches; ++m) {
        auto *label = new QLabel(QString::number(m + 1), this);
        label->setObjectName(QStringLiteral("Label%1").arg(m + 10));
        label->setFont(plainFont(12, true));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(gridLeft + 1 + m * CellWidth, 92, CellWidth, 16);
    }

    grid1 = new QTableWidget(1, Matches, this);
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setFont(plainFont(13, true));
    grid1->horizontalHeader()->hide();
    grid1->verticalHeader()->hide();
    grid1->horizontalHeader()->setDefaultSectionSize(CellWidth);
    grid1->horizontalHeader()->setMinimumSectionSize(CellWidth);
    grid1->verticalHeader()->setDefaultSectionSize(CellHeight);
    grid1->verticalHeader()->setMinimumSectionSize(CellHeight);
    grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid1->setTabKeyNavigation(false);
    for (int m = 0; m < Matches; ++m) {
        auto *item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid1->setItem(0, m, item);
    }
    grid1->setGeometry(gridLeft, 108, Matches * CellWidth + 2, CellHeight + 2);
    grid1->installEventFilter(this);

    // The three result buttons in their raised frame, centred under the cells.
    const int bevelWidth = 3 * 34 + 4 * 12;
    const int bevelLeft = (ClientWidth - bevelWidth) / 2;
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(bevelLeft, 146, bevelWidth, 54);
    const auto resultButton = [this, bevelLeft](const char *name, const char *caption, int place, int tag,
                                                int hint) {
        auto *b = new GradientButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(bevelLeft + 12 + place * (34 + 12), 156, 34, 34);
        b->setFont(Look::boldFont(16));
        b->setProperty("tag", tag);
        b->setToolTip(Texts::at(hint));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, tag] { GradBtn4Click(tag); });
        return b;
    };
    GradBtn4 = resultButton("GradBtn4", "1", 0, Tag1, Texts::Enter1Hint);
    GradBtn5 = resultButton("GradBtn5", "0", 1, Tag0, Texts::Enter0Hint);
    GradBtn6 = resultButton("GradBtn6", "2", 2, Tag2, Texts::Enter2Hint);

    nAnuluj = new GradientButton(QString(), this);
    nAnuluj->setObjectName(QStringLiteral("nAnuluj"));
    nAnuluj->setGeometry(16, ClientHeight - 16 - 30, 82, 30);
    bOK = new GradientButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setGeometry(ClientWidth - 16 - 82, ClientHeight - 16 - 30, 82, 30);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &RoundEditor::bOKClick);
    connect(nAnuluj, &QPushButton::clicked, this, &RoundEditor::nAnulujClick);
    setTabOrder(grid1, Data);
    setTabOrder(Data, bOK);
    setTabOrder(bOK, nAnuluj);

    // FormCreate
    setWindowTitle(Texts::at(Texts::EditorTitle));
    Label2->setText(Texts::at(Texts::EditorDateLabel));
    bOK->setToolTip(Texts::at(Texts::OkHint));
    nAnuluj->setText(Texts::at(Texts::Cancel));
    nAnuluj->setToolTip(Texts::at(Texts::CancelHint));
    StyleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::Konfig));
    // A window of the results history: F1 opens its page.
    setHelpContext(this, HelpContext::ResultsHistory);
    setCursorCell(0);
}

namespace {

// Each cell keeps the result it holds beside its text, so that a result from a file that is none
// of the three comes back from the editor as it went in.
constexpr int ResultRole = Qt::UserRole;

} // namespace

std::array<char, Round::Matches> RoundEditor::cells() const
{
    std::array<char, Matches> results{};
    for (int m = 0; m < Matches; ++m)
        results[std::size_t(m)] = static_cast<char>(grid1->item(0, m)->data(ResultRole).toInt());
    return results;
}

void RoundEditor::setCell(int cell, char result)
{
    QTableWidgetItem *item = grid1->item(0, cell);
    item->setText(resultText(result));
    item->setData(ResultRole, int(static_cast<unsigned char>(result)));
}

void RoundEditor::setCells(const std::array<char, Round::Matches> &results)
{
    for (int m = 0; m < Matches; ++m)
        setCell(m, results[std::size_t(m)]);
}

void RoundEditor::clearCells()
{
    setCells({});
}

int RoundEditor::cursorCell() const
{
    return std::max(0, grid1->currentColumn());
}

void RoundEditor::setCursorCell(int cell)
{
    grid1->setCurrentCell(0, ((cell % Matches) + Matches) % Matches);
}

void RoundEditor::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void RoundEditor::FormActivate()
{
    grid1->setFocus(Qt::OtherFocusReason);
}

void RoundEditor::step(int by)
{
    setCursorCell(cursorCell() + by);
}

void RoundEditor::enterResult(char result)
{
    setCell(cursorCell(), result);
    step(1);
}

void RoundEditor::GradBtn4Click(int tag)
{
    switch (tag) {
    case Tag1:
        enterResult('1');
        break;
    case Tag2:
        enterResult('2');
        break;
    case Tag0:
        enterResult('0');
        break;
    default:
        break;
    }
}

bool RoundEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != grid1 || event->type() != QEvent::KeyPress)
        return TexturedDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab moves the cursor among the cells; Ctrl+Tab leaves them for the date and the buttons.
    if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return TexturedDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_1:
        enterResult('1');
        return true;
    case Qt::Key_0:
    case Qt::Key_X:
        enterResult('0');
        return true;
    case Qt::Key_2:
        enterResult('2');
        return true;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        step(1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        step(-1);
        return true;
    case Qt::Key_Home:
        setCursorCell(0);
        return true;
    case Qt::Key_End:
        setCursorCell(Matches - 1);
        return true;
    default:
        return TexturedDialog::eventFilter(watched, event);
    }
}

void RoundEditor::bOKClick()
{
    Round round;
    round.results = cells();
    round.date = Dates::toText(Data->date());
    m_history.setRound(m_history.current(), std::move(round));
    accept();
}

void RoundEditor::nAnulujClick()
{
    m_history.dropEmptyLastRow();
    reject();
}
