#include "results/ResultsWindow.h"

#include "results/HeightRule.h"

#include "ui/Help.h"
#include "ui/MessageDialog.h"
#include "core/Dates.h"
#include "core/Texts.h"
#include "results/ResultsFile.h"
#include "results/ResultsModels.h"
#include "results/ResultsTexts.h"
#include "results/RoundEditor.h"
#include "results/StatisticsWindow.h"
#include "systems/RegularFile.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTableView>

namespace {

constexpr int Left = 8;
constexpr int InnerWidth = ResultsWindow::ClientWidth - 2 * Left;
constexpr int ButtonWidth = 82;
constexpr int ButtonHeight = 30;
constexpr int ButtonGap = 30;
constexpr int RowHeight = 16;
// The longest history the reader accepts, trailing bytes of a partial record included.
constexpr qint64 LongestFile = qint64(ResultsFile::MaxRounds) * ResultsFile::RecordSize + ResultsFile::RecordSize - 1;

QFrame *bevel(const QString &name, int top, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(Left, top, InnerWidth, 44);
    return frame;
}

// A table of the window: fixed column widths, bold type, rows 16 pixels high, no row headings.
void setUpTable(QTableView *view, const std::vector<int> &widths)
{
    view->setFont(Look::boldFont(11));
    view->horizontalHeader()->setFont(Look::boldFont(11));
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(RowHeight);
    view->verticalHeader()->setDefaultSectionSize(RowHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->horizontalHeader()->setFixedHeight(RowHeight + 2);
    view->horizontalHeader()->setHighlightSections(false);
    for (std::size_t c = 0; c < widths.size(); ++c)
        view->horizontalHeader()->resizeSection(static_cast<int>(c), widths[c]);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideNone);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

} // namespace

ResultsWindow::ResultsWindow(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("Kalkulator"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    setMinimumWidth(ClientWidth);
    resize(ClientWidth, ClientHeight);

    m_model = new ResultsTableModel(m_history, this);
    m_sums = new SumsTableModel(m_history, this);

    m_roundsTable = new QTableView(this);
    m_roundsTable->setObjectName(QStringLiteral("grid"));
    m_roundsTable->setAccessibleName(QStringLiteral("Historie výsledků"));
    m_roundsTable->setModel(m_model);
    std::vector<int> widths = {70};
    widths.insert(widths.end(), Round::Matches, 20);
    widths.insert(widths.end(), {36, 30, 33});
    setUpTable(m_roundsTable, widths);
    m_roundsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_roundsTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_roundsTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_roundsTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The frame, the heading and a whole number of rows, so no row is cut at the top or bottom.
    m_roundsTable->setGeometry(Left, 8, InnerWidth, 2 + RowHeight + 2 + 16 * RowHeight);

    m_sumsTable = new QTableView(this);
    m_sumsTable->setObjectName(QStringLiteral("SumGrid"));
    m_sumsTable->setModel(m_sums);
    std::vector<int> sumWidths = {69};
    sumWidths.insert(sumWidths.end(), Round::Matches, 20);
    sumWidths.insert(sumWidths.end(), {36, 31, 34});
    setUpTable(m_sumsTable, sumWidths);
    m_sumsTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_sumsTable->setFocusPolicy(Qt::NoFocus);
    m_sumsTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sumsTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sumsTable->setGeometry(Left, 297, InnerWidth, RowHeight + 2 + 3 * RowHeight + 2);

    // Three rows of buttons, each centred in its raised frame.
    m_editRow = bevel(QStringLiteral("Bevel1"), 371, this);
    m_roundRow = bevel(QStringLiteral("Bevel2"), 419, this);
    m_fileRow = bevel(QStringLiteral("Bevel3"), 467, this);
    const auto button = [this](const char *name, QFrame *row, int place, int inRow) {
        auto *b = new GradientButton(QString(), this);
        b->setObjectName(QString::fromLatin1(name));
        const int rowWidth = inRow * ButtonWidth + (inRow - 1) * ButtonGap;
        b->setGeometry(Left + (InnerWidth - rowWidth) / 2 + place * (ButtonWidth + ButtonGap), row->y() + 7,
                       ButtonWidth, ButtonHeight);
        return b;
    };
    m_clearButton = button("GradBtn4", m_editRow, 0, 3);
    m_deleteButton = button("bUsun", m_editRow, 1, 3);
    m_insertButton = button("bWstaw", m_editRow, 2, 3);
    m_editButton = button("bEdycja", m_roundRow, 0, 3);
    m_newButton = button("bNowa", m_roundRow, 1, 3);
    m_statisticsButton = button("GradBtn2", m_roundRow, 2, 3);
    m_helpButton = button("GradBtn11", m_fileRow, 0, 4);
    m_openButton = button("GradBtn8", m_fileRow, 1, 4);
    m_saveButton = button("GradBtn9", m_fileRow, 2, 4);
    m_closeButton = button("GradBtn3", m_fileRow, 3, 4);

    connect(m_clearButton, &QPushButton::clicked, this, &ResultsWindow::clearHistory);
    connect(m_deleteButton, &QPushButton::clicked, this, &ResultsWindow::deleteRound);
    connect(m_insertButton, &QPushButton::clicked, this, &ResultsWindow::insertRound);
    connect(m_editButton, &QPushButton::clicked, this, &ResultsWindow::editRound);
    connect(m_newButton, &QPushButton::clicked, this, &ResultsWindow::newRound);
    connect(m_statisticsButton, &QPushButton::clicked, this, &ResultsWindow::showStatistics);
    connect(m_helpButton, &QPushButton::clicked, this, &ResultsWindow::showHelp);
    connect(m_openButton, &QPushButton::clicked, this, &ResultsWindow::openResults);
    connect(m_saveButton, &QPushButton::clicked, this, &ResultsWindow::saveResults);
    connect(m_closeButton, &QPushButton::clicked, this, &ResultsWindow::closeWindow);

    // The selected cell's row is the row the buttons act on, and the history says which it is.
    connect(m_roundsTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    m_history.setCurrent(index.row());
            });
    connect(&m_history, &ResultsHistory::currentChanged, this, &ResultsWindow::showCurrent);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showCurrent(m_history.current()); });
    showCurrent(0);

    // Tab leaves the table for the buttons (the arrows walk its cells), and the keys of the table
    // open the row editor: Insert for a new round, Return, Enter and F2 for the current one.
    m_roundsTable->setTabKeyNavigation(false);
    m_roundsTable->installEventFilter(this);
    setTabOrder(m_roundsTable, m_clearButton);
    const QList<GradientButton *> order = {m_clearButton, m_deleteButton,     m_insertButton, m_editButton,
                                           m_newButton,   m_statisticsButton, m_helpButton,   m_openButton,
                                           m_saveButton,  m_closeButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The texts and the look.
    setWindowTitle(Texts::at(Texts::HistoryTitle));
    // Each button with its Alt letter, no two alike: the place of the letter in the caption.
    const struct
    {
        GradientButton *button;
        int caption, hint, letter;
    } captions[] = {
        {m_clearButton, Texts::Clear, Texts::ClearHint, 0},               // Vyčisti
        {m_deleteButton, Texts::Delete, Texts::DeleteHint, 1},            // Odstraň
        {m_insertButton, Texts::Insert, Texts::InsertHint, 1},            // Vlož
        {m_editButton, Texts::Edit, Texts::EditHint, 1},                  // Úpravy
        {m_newButton, Texts::New, Texts::NewHint, 0},                     // Nové
        {m_statisticsButton, Texts::Statistics, Texts::StatisticsHint, 0}, // Statist.
        {m_helpButton, Texts::HelpButton, Texts::ShowHelp, 7},            // Nápověda
        {m_openButton, Texts::Open, Texts::OpenResultsHint, 0},           // Otevři
        {m_saveButton, Texts::Save, Texts::SaveResultsHint, 0},           // Zapiš
        {m_closeButton, Texts::Close, Texts::CloseHint, 4},               // Zavři
    };
    for (const auto &c : captions) {
        c.button->setText(Texts::withMnemonic(Texts::at(c.caption), c.letter));
        c.button->setToolTip(Texts::at(c.hint));
    }
    styleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::MessageBox));
    setHelpContext(this, HelpContext::ResultsHistory);
}

ResultsWindow::~ResultsWindow()
{
    // The views and models read the history, which goes before the window's children do.
    delete m_roundsTable;
    delete m_sumsTable;
    delete m_model;
    delete m_sums;
}

RoundEditor *ResultsWindow::editor()
{
    if (!m_editor)
        m_editor = new RoundEditor(m_history, this);
    return m_editor;
}

StatisticsWindow *ResultsWindow::statisticsWindow()
{
    if (!m_statistics)
        m_statistics = new StatisticsWindow(m_history, this);
    return m_statistics;
}

void ResultsWindow::showCurrent(int row)
{
    const QModelIndex now = m_roundsTable->currentIndex();
    const int column = now.isValid() ? now.column() : 0;
    const QModelIndex index = m_model->index(row, column);
    if (index != now)
        m_roundsTable->setCurrentIndex(index);
    m_roundsTable->scrollTo(index);
}

QString ResultsWindow::chooseFile(FileDialog dialog)
{
    if (m_chooseFile)
        return m_chooseFile(dialog);
    QFileDialog box(this);
    box.setDefaultSuffix(QStringLiteral("wyn"));
    box.setNameFilter(QStringLiteral("Ligové výsledky (*.wyn)"));
    if (dialog == FileDialog::Save) {
        box.setWindowTitle(QStringLiteral("Zapis"));
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
    } else {
        box.setWindowTitle(QStringLiteral("Otwórz plik"));
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return QString();
    return box.selectedFiles().constFirst();
}

void ResultsWindow::clearHistory()
{
    m_history.clear();
}

void ResultsWindow::deleteRound()
{
    m_history.deleteRow();
}

void ResultsWindow::insertRound()
{
    m_history.insertRow();
}

void ResultsWindow::editRound()
{
    RoundEditor *e = editor();
    const Round &round = m_history.round(m_history.current());
    const QDate date = Dates::fromText(round.date);
    if (date.isValid())
        e->m_dateEdit->setDate(date);
    e->setCursorCell(0);
    e->setCells(round.results);
    e->exec();
    m_history.recountCurrent();
}

void ResultsWindow::newRound()
{
    RoundEditor *e = editor();
    e->clearCells();
    e->setCursorCell(0);
    m_history.prepareNewRow();
    e->exec();
    m_history.recountCurrent();
}

void ResultsWindow::showStatistics()
{
    statisticsWindow()->exec();
}

void ResultsWindow::showHelp()
{
    openHelp(HelpContext::ResultsHistory);
}

void ResultsWindow::openResults()
{
    const QString fileName = chooseFile(FileDialog::Open);
    if (!fileName.isEmpty())
        openFile(fileName);
    m_history.recountAll();
}

void ResultsWindow::openFile(const QString &fileName)
{
    // Only a regular file is read: a FIFO would hold the window until some other program wrote
    // into it, and a device such as /dev/zero never ends. Such a name is refused at once, named,
    // with the reason; a missing or unreadable file gets the history's own message, as a damaged
    // one does.
    const Result<QByteArray> bytes = RegularFile::read(fileName, LongestFile);
    if (!bytes) {
        if (bytes.error() == RegularFile::notRegularReason())
            showMessage(QStringLiteral("Soubor „%1“ nelze otevřít.\n%2")
                         .arg(QDir::toNativeSeparators(fileName), bytes.error()),
                     Message::OkOnly);
        else
            showMessage(ResultsFile::loadFailedText(), Message::OkOnly);
        return;
    }
    ResultsFile::ReadResult read = ResultsFile::parse(bytes.value());
    // The whole file was read and checked: a bad one leaves the table as it was, with the
    // player's unsaved rows.
    if (!read)
        showMessage(ResultsFile::loadFailedText(), Message::OkOnly);
    else
        m_history.replace(std::move(read->rounds));
}

void ResultsWindow::saveResults()
{
    const QString fileName = chooseFile(FileDialog::Save);
    if (fileName.isEmpty())
        return;
    const ResultsHistory::SavePlan plan = m_history.planSave();
    const Result<QByteArray> bytes = ResultsFile::serialize(plan.rounds);
    if (!bytes) {
        showMessage(bytes.error(), Message::OkOnly);
        return;
    }
    // A FIFO in the file's place would hold the save, and the window with it, until something read
    // from it; /dev/null would take the history and keep nothing. Refused before anything is
    // written, and the table stays as it was.
    Status saved = RegularFile::checkWritable(fileName);
    if (saved)
        saved = ResultsFile::writeBytes(fileName, bytes.value());
    if (!saved) {
        showMessage(ResultsTexts::cannotWrite(QDir::toNativeSeparators(fileName), saved.error()), Message::OkOnly);
        return;
    }
    m_history.applySaved(plan);
    if (plan.undated > 0)
        showMessage(ResultsTexts::undatedRowsNotSaved(plan.undated), Message::OkOnly);
}

void ResultsWindow::closeWindow()
{
    accept();
}

bool ResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_roundsTable || event->type() != QEvent::KeyPress)
        return TexturedDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Tab leaves the table as Tab does, as in the row editor.
    if ((modifiers & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return TexturedDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Insert:
        newRound();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        editRound();
        return true;
    default:
        return TexturedDialog::eventFilter(watched, event);
    }
}

void ResultsWindow::resizeEvent(QResizeEvent *event)
{
    TexturedDialog::resizeEvent(event);
    if (height() != m_height)
        placeForHeight();
}

void ResultsWindow::placeForHeight()
{
    m_height = followHeight(*this, m_height, MinHeight,
                            [this](const QWidget *child) { return child == m_roundsTable; });
}
