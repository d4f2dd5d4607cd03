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

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(m_model);
    std::vector<int> widths = {70};
    widths.insert(widths.end(), Round::Matches, 20);
    widths.insert(widths.end(), {36, 30, 33});
    setUpTable(grid, widths);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The frame, the heading and a whole number of rows, so no row is cut at the top or bottom.
    grid->setGeometry(Left, 8, InnerWidth, 2 + RowHeight + 2 + 16 * RowHeight);

    SumGrid = new QTableView(this);
    SumGrid->setObjectName(QStringLiteral("SumGrid"));
    SumGrid->setModel(m_sums);
    std::vector<int> sumWidths = {69};
    sumWidths.insert(sumWidths.end(), Round::Matches, 20);
    sumWidths.insert(sumWidths.end(), {36, 31, 34});
    setUpTable(SumGrid, sumWidths);
    SumGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SumGrid->setFocusPolicy(Qt::NoFocus);
    SumGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SumGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SumGrid->setGeometry(Left, 297, InnerWidth, RowHeight + 2 + 3 * RowHeight + 2);

    // Three rows of buttons, each centred in its raised frame.
    Bevel1 = bevel(QStringLiteral("Bevel1"), 371, this);
    Bevel2 = bevel(QStringLiteral("Bevel2"), 419, this);
    Bevel3 = bevel(QStringLiteral("Bevel3"), 467, this);
    const auto button = [this](const char *name, QFrame *row, int place, int inRow) {
        auto *b = new GradientButton(QString(), this);
        b->setObjectName(QString::fromLatin1(name));
        const int rowWidth = inRow * ButtonWidth + (inRow - 1) * ButtonGap;
        b->setGeometry(Left + (InnerWidth - rowWidth) / 2 + place * (ButtonWidth + ButtonGap), row->y() + 7,
                       ButtonWidth, ButtonHeight);
        return b;
    };
    GradBtn4 = button("GradBtn4", Bevel1, 0, 3);
    bUsun = button("bUsun", Bevel1, 1, 3);
    bWstaw = button("bWstaw", Bevel1, 2, 3);
    bEdycja = button("bEdycja", Bevel2, 0, 3);
    bNowa = button("bNowa", Bevel2, 1, 3);
    GradBtn2 = button("GradBtn2", Bevel2, 2, 3);
    GradBtn11 = button("GradBtn11", Bevel3, 0, 4);
    GradBtn8 = button("GradBtn8", Bevel3, 1, 4);
    GradBtn9 = button("GradBtn9", Bevel3, 2, 4);
    GradBtn3 = button("GradBtn3", Bevel3, 3, 4);

    connect(GradBtn4, &QPushButton::clicked, this, &ResultsWindow::GradBtn4Click);
    connect(bUsun, &QPushButton::clicked, this, &ResultsWindow::bUsunClick);
    connect(bWstaw, &QPushButton::clicked, this, &ResultsWindow::bWstawClick);
    connect(bEdycja, &QPushButton::clicked, this, &ResultsWindow::bEdycjaClick);
    connect(bNowa, &QPushButton::clicked, this, &ResultsWindow::bNowaClick);
    connect(GradBtn2, &QPushButton::clicked, this, &ResultsWindow::GradBtn2Click);
    connect(GradBtn11, &QPushButton::clicked, this, &ResultsWindow::GradBtn11Click);
    connect(GradBtn8, &QPushButton::clicked, this, &ResultsWindow::bWczytajClick);
    connect(GradBtn9, &QPushButton::clicked, this, &ResultsWindow::Button2Click);
    connect(GradBtn3, &QPushButton::clicked, this, &ResultsWindow::GradBtn3Click);

    // The selected cell's row is the row the buttons act on, and the history says which it is.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    m_history.setCurrent(index.row());
            });
    connect(&m_history, &ResultsHistory::currentChanged, this, &ResultsWindow::showCurrent);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showCurrent(m_history.current()); });
    showCurrent(0);

    setTabOrder(grid, GradBtn4);
    const QList<GradientButton *> order = {GradBtn4, bUsun, bWstaw, bEdycja, bNowa, GradBtn2, GradBtn11, GradBtn8, GradBtn9, GradBtn3};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // FormCreate
    setWindowTitle(Texts::at(Texts::HistoryTitle));
    const std::pair<GradientButton *, std::pair<int, int>> captions[] = {
        {GradBtn4, {Texts::Clear, Texts::ClearHint}},
        {bUsun, {Texts::Delete, Texts::DeleteHint}},
        {bWstaw, {Texts::Insert, Texts::InsertHint}},
        {bEdycja, {Texts::Edit, Texts::EditHint}},
        {bNowa, {Texts::New, Texts::NewHint}},
        {GradBtn2, {Texts::Statistics, Texts::StatisticsHint}},
        {GradBtn11, {Texts::HelpButton, Texts::ShowHelp}},
        {GradBtn8, {Texts::Open, Texts::OpenResultsHint}},
        {GradBtn9, {Texts::Save, Texts::SaveResultsHint}},
        {GradBtn3, {Texts::Close, Texts::CloseHint}},
    };
    for (const auto &[b, texts] : captions) {
        b->setText(Texts::at(texts.first));
        b->setToolTip(Texts::at(texts.second));
    }
    StyleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::MessageBox));
    setHelpContext(this, HelpContext::ResultsHistory);
}

ResultsWindow::~ResultsWindow()
{
    // The views and models read the history, which goes before the window's children do.
    delete grid;
    delete SumGrid;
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
    const QModelIndex now = grid->currentIndex();
    const int column = now.isValid() ? now.column() : 0;
    const QModelIndex index = m_model->index(row, column);
    if (index != now)
        grid->setCurrentIndex(index);
    grid->scrollTo(index);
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

void ResultsWindow::GradBtn4Click()
{
    m_history.clear();
}

void ResultsWindow::bUsunClick()
{
    m_history.deleteRow();
}

void ResultsWindow::bWstawClick()
{
    m_history.insertRow();
}

void ResultsWindow::bEdycjaClick()
{
    RoundEditor *e = editor();
    const Round &round = m_history.round(m_history.current());
    const QDate date = Dates::fromText(round.date);
    if (date.isValid())
        e->Data->setDate(date);
    e->setCursorCell(0);
    e->setCells(round.results);
    e->exec();
    m_history.recountCurrent();
}

void ResultsWindow::bNowaClick()
{
    RoundEditor *e = editor();
    e->clearCells();
    e->setCursorCell(0);
    m_history.prepareNewRow();
    e->exec();
    m_history.recountCurrent();
}

void ResultsWindow::GradBtn2Click()
{
    statisticsWindow()->exec();
}

void ResultsWindow::GradBtn11Click()
{
    ShowHelp(HelpContext::ResultsHistory);
}

void ResultsWindow::bWczytajClick()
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

void ResultsWindow::Button2Click()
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

void ResultsWindow::GradBtn3Click()
{
    accept();
}

void ResultsWindow::resizeEvent(QResizeEvent *event)
{
    TexturedDialog::resizeEvent(event);
    if (height() != m_height)
        FormResize();
}

void ResultsWindow::FormResize()
{
    m_height = followHeight(*this, m_height, MinHeight, [this](const QWidget *child) { return child == grid; });
}
