#include "app/MainWindow.h"

#include "ui/Help.h"
#include "app/InfoWindows.h"
#include "ui/Look.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "app/SettingsDialog.h"
#include "ui/ProgressWindow.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "print/PrintWindow.h"
#include "results/ResultsFile.h"
#include "results/ResultsWindow.h"
#include "tools/AnalysisWindow.h"
#include "tools/CostWindow.h"
#include "tools/EstimatesWindow.h"
#include "tools/FiltersWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"
#include "systems/ControlsHeader.h"
#include "systems/RangePanel.h"
#include "systems/CurrentSystem.h"
#include "systems/Join.h"
#include "systems/RangePrices.h"
#include "systems/Reduction.h"
#include "systems/RegularFile.h"
#include "systems/RunDriver.h"
#include "systems/Verify.h"
#include "systems/SystemTableModel.h"
#include "systems/TextColumns.h"
#include "systems/TextColumnsActions.h"
#include "systems/TipPatternPanel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's background: the main texture tiled from the top-left corner.
class TexturedArea : public QWidget
{
public:
    explicit TexturedArea(QWidget *parent = nullptr)
        : QWidget(parent), m_texture(Look::texture(Look::Tile::Main))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Look::tile(p, m_texture, width(), height());
    }

private:
    QPixmap m_texture;
};

// Alt pressed and released alone walks into the menu bar, as on the desktop; the style the program
// runs in may leave that out.
class MenuBarStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A menu caption with the character at `index` as its mnemonic (an ampersand is doubled, so it
// stays a character).
QString withMnemonic(QString text, int index)
{
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text.insert(index, QLatin1Char('&'));
}

} // namespace

MainWindow::MainWindow(CurrentSystem &system, QWidget *parent) : QMainWindow(parent), m_system(system)
{
    setObjectName(QStringLiteral("Form1"));
    m_document = new SystemDocument(m_system, Windows::programName(), this);
    m_document->setSaver([this] { return saveSystem(); });
    setSaveQuestion({});
    connect(m_document, &SystemDocument::titleChanged, this, &QWidget::setWindowTitle);
    buildMenu();
    buildControls();
    FormCreate();
    // The count line follows the system, whoever changed it (a click, a run, a tool window).
    connect(&m_system, &CurrentSystem::countLineChanged, this, &MainWindow::setCountLine);
    // What the count panel says of columns outside the ranges belongs to the system a run made.
    connect(&m_system, &CurrentSystem::reset, m_outsideLabel, &QWidget::hide);
}

MainWindow::~MainWindow() = default;

void MainWindow::setGroup(QObject *object, int group)
{
    object->setProperty("Tag", group);
    m_groupMembers.append(object);
}

int MainWindow::groupOf(const QObject *object)
{
    const QVariant tag = object->property("Tag");
    return tag.isValid() ? tag.toInt() : -1;
}

void MainWindow::EnableGroup(int group, bool enabled)
{
    for (const QPointer<QObject> &member : std::as_const(m_groupMembers)) {
        if (!member || groupOf(member) != group)
            continue;
        if (auto *widget = qobject_cast<QWidget *>(member.data()))
            widget->setEnabled(enabled);
        else if (auto *action = qobject_cast<QAction *>(member.data()))
            action->setEnabled(enabled);
    }
}

void MainWindow::buildMenu()
{
    auto makeAction = [this](const char *name, int group) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        setGroup(action, group);
        return action;
    };
    auto makeMenu = [this](const char *name) {
        QMenu *menu = menuBar()->addMenu(QString());
        menu->menuAction()->setObjectName(QLatin1String(name));
        setGroup(menu->menuAction(), GroupAlways);
        return menu;
    };
    auto separator = [this](QMenu *menu) { setGroup(menu->addSeparator(), GroupMain); };

    QMenu *file = makeMenu("hjkhjlk1");
    // The program's own keys first (the menu shows them), then the desktop's standard ones.
    m_openAction = makeAction("hjkl1", GroupInput);
    m_openAction->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(QKeySequence::Open)});
    m_saveAction = makeAction("ZapiszSystem1", GroupMain);
    m_saveAction->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(QKeySequence::Save)});
    m_printAction = makeAction("Drukuj1", GroupMain);
    m_printAction->setShortcut(QKeySequence::Print);
    m_printerAction = makeAction("Drukarka1", GroupMain);
    m_quitAction = makeAction("Wyjcie1", GroupMain);
    m_quitAction->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(QKeySequence::Quit)});
    // Columns as text, for betting online or handing a system to a shop.
    m_exportTextAction = makeAction("ExportKombinaci1", GroupMain);
    m_exportTextAction->setText(withMnemonic(TextColumnsActions::exportCaption(), 0));
    m_importTextAction = makeAction("ImportKombinaci1", GroupInput);
    m_importTextAction->setText(withMnemonic(TextColumnsActions::importCaption(), 0));
    file->addAction(m_openAction);
    file->addAction(m_saveAction);
    separator(file);
    file->addAction(m_exportTextAction);
    file->addAction(m_importTextAction);
    separator(file);
    file->addAction(m_printAction);
    file->addAction(m_printerAction);
    separator(file);
    file->addAction(m_quitAction);

    QMenu *tools = makeMenu("Narzdzia1");
    m_configurationAction = makeAction("Konfiguracja1", GroupMain);
    tools->addAction(m_configurationAction);
    m_verifyAction = makeAction("ProverZaruku1", GroupMain);
    m_verifyAction->setText(withMnemonic(QStringLiteral("Prověř záruku"), 0));
    tools->addAction(m_verifyAction);
    m_estimatesAction = makeAction("Odhady1", GroupMain);
    m_estimatesAction->setText(withMnemonic(QStringLiteral("Odhady…"), 0));
    tools->addAction(m_estimatesAction);
    m_filtersAction = makeAction("Filtry1", GroupMain);
    m_filtersAction->setText(withMnemonic(QStringLiteral("Filtry…"), 0));
    tools->addAction(m_filtersAction);

    QMenu *help = makeMenu("hjklhk1");
    m_helpAction = makeAction("Pomoc1", GroupAlways);
    m_helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    m_helpAction->setShortcutContext(Qt::ApplicationShortcut);
    m_aboutAction = makeAction("Oprogramie1", GroupAlways);
    help->addAction(m_helpAction);
    separator(help);
    help->addAction(m_aboutAction);

    auto *style = new MenuBarStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    // F10 opens the first menu, as on the desktop; from there the arrows walk the menu bar.
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("MenuKey"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] {
        if (QAction *first = menuBar()->actions().value(0))
            menuBar()->setActiveAction(first);
    });

    connect(m_openAction, &QAction::triggered, this, &MainWindow::OtworzClick);
    connect(m_saveAction, &QAction::triggered, this, &MainWindow::ZapiszClick);
    connect(m_printerAction, &QAction::triggered, this, &MainWindow::DrukarkaClick);
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_helpAction, &QAction::triggered, this, &MainWindow::Pomoc1Click);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::Oprogramie1Click);
    connect(m_configurationAction, &QAction::triggered, this, &MainWindow::Konfiguracja1Click);
    connect(m_printAction, &QAction::triggered, this, &MainWindow::DrukujClick);
    connect(m_verifyAction, &QAction::triggered, this, &MainWindow::ProverZarukuClick);
    connect(m_estimatesAction, &QAction::triggered, this, &MainWindow::OdhadyClick);
    connect(m_filtersAction, &QAction::triggered, this, &MainWindow::FiltryClick);
    connect(m_exportTextAction, &QAction::triggered, this,
            [this] { TextColumnsActions::exportColumns(m_system, this, m_chooseText); });
    connect(m_importTextAction, &QAction::triggered, this, [this] {
        if (!m_document->mayReplace())
            return;
        if (TextColumnsActions::importColumns(m_system, this, m_patternPanel, m_chooseText)) {
            m_document->becameUntitled();
            m_grid->scrollToColumn(1);
        }
    });
}

GradientButton *MainWindow::makeButton(const char *name, Texts::Entry text, Texts::Entry hint, int group, QSize size)
{
    auto *button = new GradientButton(Texts::at(text));
    button->setObjectName(QLatin1String(name));
    button->setToolTip(Texts::at(hint));
    button->setFixedSize(size);
    setGroup(button, group);
    return button;
}

void MainWindow::buildControls()
{
    auto *central = new TexturedArea;
    central->setObjectName(QStringLiteral("Background"));
    setCentralWidget(central);

    // Made in the order the keyboard focus walks them.
    QLayout *left = buildPatternColumn(central);
    m_rangePanel = new RangePanel([this](QObject *control, RangePanel::Part part) {
        setGroup(control, part == RangePanel::Part::Input   ? GroupInput
                          : part == RangePanel::Part::Label ? GroupMain
                                                             : GroupHeadings);
    });
    QWidget *tableArea = buildTableArea();
    QLayout *right = buildButtonColumn();
    QWidget *countLine = buildCountLine();

    // The range block above the table, between the pattern and the button column; the count line
    // along the bottom.
    auto *centre = new QVBoxLayout;
    centre->setSpacing(8);
    centre->addWidget(m_rangePanel, 0, Qt::AlignLeft);
    centre->addWidget(tableArea, 1);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addLayout(left);
    columns->addLayout(centre, 1);
    columns->addLayout(right);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(10, 10, 10, 6);
    outer->setSpacing(6);
    outer->addLayout(columns, 1);
    outer->addWidget(countLine);

    // Tab walks the window in the order a player fills it in: the pattern, Spust. and Vypni, the
    // ranges, the guarantee and Start; then the other commands, the table and the help buttons.
    QList<QWidget *> order;
    for (QWidget *piece : std::initializer_list<QWidget *>{
             m_patternPanel, m_pressAllButton, m_releaseAllButton, m_rangePanel, m_guaranteeBox,
             m_economicalCheck, m_outsideRangesCheck, m_stopButton, m_startButton, m_costButton, m_testButton,
             m_estimatesButton, m_analysisButton,
             m_removeAddButton, m_printButton, m_openButton, m_saveButton, m_joinButton, m_calculatorButton,
             m_grid, m_offerButton, m_helpButton}) {
        // A compound control keeps the order of its own pieces.
        for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
            if ((w == piece || piece->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus))
                order.append(w);
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QLayout *MainWindow::buildPatternColumn(QWidget *central)
{
    // Left column: guarantee, pattern, Spust./Vypni.
    m_guaranteeBox = new QGroupBox;
    m_guaranteeBox->setObjectName(QStringLiteral("rgGwar"));
    m_guaranteeBox->setAutoFillBackground(true);
    m_guaranteeBox->setStyleSheet(QStringLiteral(
        "QGroupBox#rgGwar { background: rgb(221, 209, 165); border: 1px solid rgb(140, 128, 96);"
        " border-radius: 3px; margin-top: 14px; font-weight: bold; }"
        "QGroupBox#rgGwar::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QGroupBox#rgGwar:disabled, QGroupBox#rgGwar QRadioButton:disabled { color: rgb(112, 100, 72); }"));
    m_guaranteeButtons = new QButtonGroup(m_guaranteeBox);
    auto *gwarLayout = new QGridLayout(m_guaranteeBox);
    gwarLayout->setContentsMargins(8, 4, 8, 6);
    const char *items[] = {"13", "12", "11", "10"};
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(QLatin1String(items[i]), m_guaranteeBox);
        radio->setObjectName(QStringLiteral("rgGwar_%1").arg(i));
        m_guaranteeButtons->addButton(radio, i);
        // Two columns: 13 and 12 on the left, 11 and 10 on the right.
        gwarLayout->addWidget(radio, i % 2, i / 2);
    }
    m_guaranteeButtons->button(0)->setChecked(true);
    setGroup(m_guaranteeBox, GroupInput);

    m_patternHeading = Look::heading(QString(), central);
    m_patternHeading->setObjectName(QStringLiteral("lVzor"));
    setGroup(m_patternHeading, GroupHeadings);
    m_patternPanel = new TipPatternPanel;
    m_patternPanel->setObjectName(QStringLiteral("VTP"));
    setGroup(m_patternPanel, GroupMain);
    m_pressAllButton = makeButton("GradBtn6", Texts::PressAll, Texts::PressAllHint, GroupInput, QSize(63, 25));
    m_releaseAllButton = makeButton("Kasuj", Texts::ReleaseAll, Texts::ReleaseAllHint, GroupInput, QSize(63, 25));
    m_pressAllButton->setFont(Look::boldFont(11));
    m_releaseAllButton->setFont(Look::boldFont(11));

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(m_guaranteeBox);
    // Beyond the greedy: the same guarantee from far fewer columns, found by a search.
    m_economicalCheck = new QCheckBox(QStringLiteral("Úsporné zkrácení"), central);
    m_economicalCheck->setObjectName(QStringLiteral("cbUsporne"));
    m_economicalCheck->setToolTip(QStringLiteral("Méně kombinací pro stejnou záruku"));
    m_economicalCheck->setFont(Look::boldFont(11));
    Look::keepReadableWhenDisabled(m_economicalCheck);
    setGroup(m_economicalCheck, GroupInput);
    left->addWidget(m_economicalCheck);
    // Off by default: the ranges then say which results the system covers, as Omezit výsledky
    // does for the filters, and the system may hold any column of the pattern.
    m_outsideRangesCheck = new QCheckBox(QStringLiteral("Krýt i sloupci mimo rozsah"), central);
    m_outsideRangesCheck->setObjectName(QStringLiteral("cbMimoRozsah"));
    m_outsideRangesCheck->setToolTip(QStringLiteral("Úsporné zkrácení smí krýt výsledky v rozsahu i sloupci mimo "
                                                    "rozsah: stejná záruka, často s méně kombinacemi"));
    m_outsideRangesCheck->setFont(Look::boldFont(11));
    Look::keepReadableWhenDisabled(m_outsideRangesCheck);
    setGroup(m_outsideRangesCheck, GroupInput);
    left->addWidget(m_outsideRangesCheck);
    // It is a way of the economical reduction: ticking it ticks Úsporné zkrácení, and without the
    // reduction it goes off.
    connect(m_outsideRangesCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_economicalCheck->setChecked(true);
    });
    connect(m_economicalCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_outsideRangesCheck->setChecked(false);
    });
    left->addSpacing(4);
    left->addWidget(m_patternHeading);
    left->addWidget(m_patternPanel, 0, Qt::AlignLeft);
    auto *patternButtons = new QHBoxLayout;
    patternButtons->setSpacing(4);
    patternButtons->addWidget(m_pressAllButton);
    patternButtons->addWidget(m_releaseAllButton);
    patternButtons->addStretch();
    left->addLayout(patternButtons);
    left->addStretch();

    return left;
}

QWidget *MainWindow::buildTableArea()
{
    // Centre: the system table, with the status box of generation lying behind it.
    auto *tableArea = new QWidget;
    tableArea->setObjectName(QStringLiteral("TableArea"));
    auto *stack = new QGridLayout(tableArea);
    stack->setContentsMargins(0, 0, 0, 0);
    m_statusBox = new QFrame(tableArea);
    m_statusBox->setObjectName(QStringLiteral("StatusBox"));
    m_statusBox->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_statusBox->setLineWidth(2);
    m_statusBox->setStyleSheet(QStringLiteral(
        "QFrame#StatusBox { background: rgba(250, 246, 230, 215); border: 2px outset rgb(170, 156, 120); }"));
    setGroup(m_statusBox, GroupHeadings);
    auto *status = new QGridLayout(m_statusBox);
    status->setContentsMargins(24, 18, 24, 18);
    status->setHorizontalSpacing(24);
    status->setVerticalSpacing(10);
    auto statusLabel = [this](const char *name, bool value) {
        auto *label = new QLabel(value ? QStringLiteral("--") : QString());
        label->setObjectName(QLatin1String(name));
        label->setFont(Look::boldFont(value ? 14 : 13));
        if (value)
            label->setStyleSheet(QStringLiteral("color: rgb(150, 20, 30);"));
        setGroup(label, GroupHeadings);
        return label;
    };
    m_elapsedLabel = statusLabel("lCzas", false);
    m_elapsedValue = statusLabel("vCzas", true);
    m_timeLeftLabel = statusLabel("lPozostalo", false);
    m_timeLeftValue = statusLabel("vPozostalo", true);
    m_candidatesLabel = statusLabel("lKombinacje", false);
    m_candidatesValue = statusLabel("vKombinacje", true);
    m_allLabel = statusLabel("lWszystkie", false);
    m_allValue = statusLabel("vWszystkie", true);
    QLabel *pairs[][2] = {
        {m_elapsedLabel, m_elapsedValue}, {m_timeLeftLabel, m_timeLeftValue}, {m_candidatesLabel, m_candidatesValue}, {m_allLabel, m_allValue}};
    for (int i = 0; i < 4; ++i) {
        status->addWidget(pairs[i][0], i, 0);
        status->addWidget(pairs[i][1], i, 1);
    }
    // The box is sized once for the longest values a run can show (a day-long run, every candidate
    // of 13 open matches, a full table), so it does not grow and jump about as the values change.
    const QFontMetrics valueMetrics(m_elapsedValue->font());
    int valueWidth = 0;
    for (const QString &longest :
         {QStringLiteral("99 g. 59 m. 59 s."), QStringLiteral("1594323/400001"), QStringLiteral(" ???")})
        valueWidth = std::max(valueWidth, valueMetrics.horizontalAdvance(longest) + 4);
    for (QLabel *value : {m_elapsedValue, m_timeLeftValue, m_candidatesValue, m_allValue})
        value->setMinimumWidth(valueWidth);
    stack->addWidget(m_statusBox, 0, 0, Qt::AlignCenter);

    m_model = new SystemTableModel(m_system, this);
    m_grid = new SystemGrid(tableArea);
    m_grid->setObjectName(QStringLiteral("gWyniki"));
    m_grid->setModel(m_model);
    setGroup(m_grid, GroupMain);
    stack->addWidget(m_grid, 0, 0);
    connect(m_grid, &SystemGrid::columnPressed, this, &MainWindow::gWynikiMouseDown);
    m_copyTextAction = new QAction(TextColumnsActions::copyCaption(), m_grid);
    m_copyTextAction->setObjectName(QStringLiteral("KopirujKombinace1"));
    m_copyTextAction->setShortcut(QKeySequence::Copy);
    m_copyTextAction->setShortcutContext(Qt::WidgetShortcut);
    m_grid->addAction(m_copyTextAction);
    connect(m_copyTextAction, &QAction::triggered, this, [this] { TextColumnsActions::copySelected(m_system); });
    connect(m_grid, &SystemGrid::contextMenuWanted, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(m_copyTextAction);
        menu.exec(at);
    });

    return tableArea;
}

QLayout *MainWindow::buildButtonColumn()
{
    // Right column: the buttons on two wallpaper panels.
    m_offerButton = makeButton("bOferta", Texts::Offer, Texts::OfferHint, GroupAlways, QSize(82, 46));
    m_helpButton = makeButton("bPomoc", Texts::Help, Texts::HelpHint, GroupAlways, QSize(82, 46));
    m_helpButton->setFont(Look::boldFont(10));
    m_stopButton = makeButton("bStop", Texts::Stop, Texts::StopHint, GroupAlways);
    m_startButton = makeButton("GradBtn11", Texts::Start, Texts::StartHint, GroupMain);
    m_costButton = makeButton("GradBtn2", Texts::Cost, Texts::CostHint, GroupMain);
    m_testButton = makeButton("GradBtn3", Texts::Test, Texts::TestHint, GroupMain);
    // Not a button of the text table: its caption and hint are its own.
    m_estimatesButton = new GradientButton(QStringLiteral("Odhady"));
    m_estimatesButton->setObjectName(QStringLiteral("bOdhady"));
    m_estimatesButton->setToolTip(QStringLiteral("Šance systému podle tvých odhadů"));
    m_estimatesButton->setFixedSize(QSize(82, 30));
    setGroup(m_estimatesButton, GroupMain);
    m_analysisButton = makeButton("GradBtn4", Texts::Analysis, Texts::AnalysisHint, GroupMain);
    m_removeAddButton = makeButton("GradBtn5", Texts::RemoveAdd, Texts::RemoveAddHint, GroupMain);
    m_printButton = makeButton("GradBtn7", Texts::Print, Texts::PrintHint, GroupMain);
    m_openButton = makeButton("GradBtn8", Texts::Open, Texts::OpenHint, GroupInput);
    m_saveButton = makeButton("GradBtn9", Texts::Save, Texts::SaveHint, GroupMain);
    m_joinButton = makeButton("GradBtn10", Texts::Join, Texts::JoinHint, GroupMain);
    m_calculatorButton = makeButton("GradBtn12", Texts::Calculator, Texts::CalculatorHint, GroupMain);
    m_stopButton->hide();

    auto panel = [](const char *name, std::initializer_list<QWidget *> buttons) {
        auto *p = new WallpaperFrame;
        p->setObjectName(QLatin1String(name));
        p->setWallpaper(Look::texture(Look::Tile::Wallpaper));
        auto *layout = new QVBoxLayout(p);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(6);
        for (QWidget *b : buttons)
            layout->addWidget(b, 0, Qt::AlignHCenter);
        return p;
    };
    auto *panel1 = panel("AdvancedPanel1", {m_offerButton, m_helpButton});
    auto *panel2 = panel("AdvancedPanel2", {m_stopButton, m_startButton, m_costButton, m_testButton, m_estimatesButton, m_analysisButton, m_removeAddButton,
                                            m_printButton, m_openButton, m_saveButton, m_joinButton, m_calculatorButton});
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(panel1);
    right->addWidget(panel2);
    right->addStretch();


    connect(m_startButton, &QPushButton::clicked, this, &MainWindow::StartClick);
    connect(m_stopButton, &QPushButton::clicked, this, &MainWindow::bStopClick);
    connect(m_openButton, &QPushButton::clicked, this, &MainWindow::OtworzClick);
    connect(m_saveButton, &QPushButton::clicked, this, &MainWindow::ZapiszClick);
    connect(m_joinButton, &QPushButton::clicked, this, &MainWindow::DolaczClick);
    connect(m_pressAllButton, &QPushButton::clicked, this, &MainWindow::GradBtn6Click);
    connect(m_releaseAllButton, &QPushButton::clicked, this, &MainWindow::KasujClick);
    connect(m_offerButton, &QPushButton::clicked, this, &MainWindow::bOfertaClick);
    connect(m_helpButton, &QPushButton::clicked, this, &MainWindow::bPomocClick);
    connect(m_printButton, &QPushButton::clicked, this, &MainWindow::DrukujClick);
    connect(m_costButton, &QPushButton::clicked, this, &MainWindow::GradBtn2Click);
    connect(m_testButton, &QPushButton::clicked, this, &MainWindow::Button1Click);
    connect(m_estimatesButton, &QPushButton::clicked, this, &MainWindow::OdhadyClick);
    connect(m_analysisButton, &QPushButton::clicked, this, &MainWindow::AnalizaClick);
    connect(m_removeAddButton, &QPushButton::clicked, this, &MainWindow::GradBtn5Click);
    connect(m_calculatorButton, &QPushButton::clicked, this, &MainWindow::GradBtn12Click);
    return right;
}

QWidget *MainWindow::buildCountLine()
{
    // Bottom: the count line; the progress bar covers it during generation.
    m_countPanel = new QFrame;
    m_countPanel->setObjectName(QStringLiteral("pCol"));
    m_countPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_countPanel->setFixedHeight(28);
    m_countPanel->setStyleSheet(QStringLiteral("QFrame#pCol { background: rgb(239, 234, 214); }"));
    setGroup(m_countPanel, GroupMain);
    auto *count = new QGridLayout(m_countPanel);
    count->setContentsMargins(2, 2, 2, 2);
    m_countLabel = new QLabel(m_countPanel);
    m_countLabel->setObjectName(QStringLiteral("pColText"));
    m_countLabel->setAlignment(Qt::AlignCenter);
    QFont countFont = Look::boldFont(14);
    m_countLabel->setFont(countFont);
    m_countLabel->setStyleSheet(QStringLiteral("color: rgb(210, 0, 0);"));
    m_progressBar = new QProgressBar(m_countPanel);
    m_progressBar->setObjectName(QStringLiteral("pBar"));
    m_progressBar->setTextVisible(false);
    // The bar lives in group 0 and is switched off with it for the whole run, which is exactly
    // when it moves: it keeps its active colours, so the run does not look stalled.
    {
        QPalette pal = m_progressBar->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
        }
        m_progressBar->setPalette(pal);
    }
    m_progressBar->hide();
    setGroup(m_progressBar, GroupMain);
    m_restrictLabel = new QLabel(QStringLiteral("Výsledky omezeny filtry"), m_countPanel);
    m_restrictLabel->setObjectName(QStringLiteral("lOmezit"));
    m_restrictLabel->setFont(Look::boldFont(12));
    m_restrictLabel->setToolTip(QStringLiteral("Start, úsporné zkrácení a prověření záruky pracují jen s výsledky, "
                                               "které připouštějí filtry (Nástroje → Filtry…)"));
    m_restrictLabel->setStyleSheet(QStringLiteral("color: rgb(120, 60, 0); padding: 0 6px;"));
    m_restrictLabel->hide();
    m_outsideLabel = new QLabel(m_countPanel);
    m_outsideLabel->setObjectName(QStringLiteral("lMimoRozsah"));
    m_outsideLabel->setFont(Look::boldFont(12));
    m_outsideLabel->setToolTip(QStringLiteral("Systém úsporného zkrácení smí mít i sloupce mimo rozsah; "
                                              "záruka platí pro výsledky v rozsahu"));
    m_outsideLabel->setStyleSheet(QStringLiteral("color: rgb(0, 80, 120); padding: 0 6px;"));
    m_outsideLabel->hide();
    count->addWidget(m_countLabel, 0, 0);
    count->addWidget(m_progressBar, 0, 0);
    count->addWidget(m_restrictLabel, 0, 1);
    count->addWidget(m_outsideLabel, 0, 2);
    count->setColumnStretch(0, 1);

    return m_countPanel;
}

void MainWindow::FormCreate()
{
    LoadSettings();

    // Menu captions, each with its mnemonic: Alt and the letter opens a menu, the letter alone
    // picks an entry in it. No two share a letter in one menu; "Nápověda" takes its v, since the N
    // opens "Nástroje".
    const QList<QAction *> headings = menuBar()->actions();
    headings.value(0)->setText(withMnemonic(Texts::at(Texts::FileMenu), 0));
    headings.value(1)->setText(withMnemonic(Texts::at(Texts::ToolsMenu), 0));
    headings.value(2)->setText(withMnemonic(Texts::at(Texts::HelpMenu), 4));
    m_openAction->setText(withMnemonic(Texts::at(Texts::OpenSystem), 0));
    m_saveAction->setText(withMnemonic(Texts::at(Texts::SaveSystem), 0));
    m_printAction->setText(withMnemonic(Texts::at(Texts::PrintMenu), 0));
    m_printerAction->setText(withMnemonic(Texts::at(Texts::Printer), 5));
    m_quitAction->setText(withMnemonic(Texts::at(Texts::Quit), 1));
    m_configurationAction->setText(withMnemonic(Texts::at(Texts::Configuration), 0));
    m_helpAction->setText(withMnemonic(Texts::at(Texts::HelpMenu), 0));
    m_aboutAction->setText(withMnemonic(Texts::at(Texts::About), 0));

    m_guaranteeBox->setTitle(Texts::at(Texts::Guarantee));
    m_guaranteeBox->setToolTip(Texts::at(Texts::GuaranteeHint));
    m_patternHeading->setText(Texts::at(Texts::PatternHeading));
    m_elapsedLabel->setText(Texts::at(Texts::ElapsedTime));
    m_timeLeftLabel->setText(Texts::at(Texts::TimeLeft));
    m_candidatesLabel->setText(Texts::at(Texts::Candidates));
    m_allLabel->setText(Texts::at(Texts::AllCombinations));

    StyleButtons(this, Qt::white, QColor(160, 160, 155), QColor(221, 209, 165));
    m_patternPanel->ShowRows(13);
    // The window opens with the focus in the pattern, where the work begins.
    m_patternPanel->focusButton()->setFocus(Qt::OtherFocusReason);
    EnableGroup(GroupInput, true);

    setWindowTitle(m_document->title());
    resize(806, 580);
}

const SystemTable &MainWindow::system() const
{
    return m_system.table();
}

QString MainWindow::countLine() const
{
    return m_countLabel->text();
}

void MainWindow::setCountLine(const QString &text)
{
    m_countLabel->setText(text);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        // The winnings are offered at the first activation only: a settings file read again later
        // (the printing window reloads it) must not bring them up in the middle of the work.
        m_activatedOnce = true;
        if (!m_winningsShown && settings().PokazPomoc) {
            // Shown once the activation has been handled, not from inside it.
            QTimer::singleShot(0, this, &MainWindow::FormActivate);
        }
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the program; a run in progress ends with it, without the question.
    if (m_generating) {
        m_closing = true;
        m_stop = true;
    } else if (!m_document->mayReplace()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::FormActivate()
{
    if (m_winningsShown || !settings().PokazPomoc)
        return;
    m_winningsShown = true;
    if (WinningsWindow *w = Windows::winningsWindow())
        w->exec();
}

void MainWindow::gWynikiMouseDown(int column)
{
    m_system.toggleColumn(column);
}

void MainWindow::GradBtn6Click()
{
    for (int m = 1; m <= 13; ++m)
        for (int selector : {0, 1, 2, 3})
            m_patternPanel->SetButton(m, selector, true);
}

void MainWindow::KasujClick()
{
    for (int m = 1; m <= 13; ++m)
        for (int selector : {0, 1, 2, 3})
            m_patternPanel->SetButton(m, selector, false);
}

void MainWindow::DrukarkaClick()
{
    // Set-up only: the printer and its options are chosen here and kept for later printing; nothing
    // is printed, so the dialog's confirming button reads "OK", not "Tisk", and the choices that
    // only make sense for a print job (pages, selection, copies order) are left out.
    QPrintDialog dialog(Windows::printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    dialog.setWindowTitle(Texts::at(Texts::Printer));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
        if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(Texts::at(Texts::Cancel));
    }
    dialog.exec();
}

void MainWindow::bOfertaClick()
{
    ShowHelp(HelpContext::Offer);
}
void MainWindow::bPomocClick()
{
    ShowHelp(HelpContext::Contents);
}
void MainWindow::Pomoc1Click()
{
    ShowHelp(HelpContext::Contents);
}

void MainWindow::Konfiguracja1Click()
{
    if (SettingsDialog *konfig = Windows::settingsDialog())
        konfig->exec();
}

void MainWindow::Oprogramie1Click()
{
    if (AboutWindow *about = Windows::aboutWindow())
        about->exec();
}

void MainWindow::DrukujClick()
{
    if (PrintWindow *druk = Windows::printWindow()) {
        druk->prepareForSystem(QStringLiteral("Drukowanie"));
        druk->exec();
    }
}

void MainWindow::GradBtn2Click()
{
    if (CostWindow *koszt = Windows::costWindow())
        koszt->showTool();
}

void MainWindow::OdhadyClick()
{
    if (EstimatesWindow *odhady = Windows::estimatesWindow())
        odhady->showTool();
}

void MainWindow::Button1Click()
{
    if (RoundTestWindow *test = Windows::roundTestWindow())
        test->openTest();
}

void MainWindow::AnalizaClick()
{
    if (AnalysisWindow *analiza = Windows::analysisWindow())
        analiza->showAnalysis();
}

void MainWindow::GradBtn5Click()
{
    if (RemoveAddWindow *usuwaj = Windows::removeAddWindow())
        usuwaj->showTool();
}

void MainWindow::FiltryClick()
{
    if (FiltersWindow *filtry = Windows::filtersWindow())
        filtry->showTool();
}

void MainWindow::showOutsidePrice(const RangePrices::Input &input, bool outside, bool comparable)
{
    const int columns = m_system.table().columnCount();
    // Only a run that went to its end prices its input.
    if (comparable && !m_stop && columns > 0)
        m_prices.record(input, outside, columns);
    // A run the filters restrict has no price to compare; it still says where its columns lie.
    QString text;
    if (comparable)
        text = m_prices.text(input, outside, columns);
    else if (outside)
        text = RangePrices().text(input, true, columns);
    m_outsideLabel->setText(text);
    m_outsideLabel->setVisible(!text.isEmpty());
}

void MainWindow::showRestriction(bool on)
{
    m_restrictLabel->setVisible(on);
}

void MainWindow::GradBtn12Click()
{
    if (ResultsWindow *kalkulator = Windows::resultsWindow())
        kalkulator->exec();
}

int MainWindow::guaranteeIndex() const
{
    return std::max(0, m_guaranteeButtons->checkedId());
}

void MainWindow::setStatusTexts(const GenerationProgress::Texts &texts)
{
    m_timeLeftValue->setText(texts.timeLeft);
    m_candidatesValue->setText(texts.candidates);
    m_elapsedValue->setText(texts.elapsed);
}

void MainWindow::StartClick()
{
    if (m_generating)
        return;
    if (!m_patternPanel->pattern().hasMixed()) {
        showMessage(Texts::at(Texts::EmptyPattern), Message::OkOnly);
        return;
    }
    TipRanges ranges;
    if (!m_rangePanel->readRanges(&ranges)) {
        // Checked before anything is switched off, so a bad value never leaves the window locked.
        showMessage(QStringLiteral("Rozsah musí být zadán celými čísly od 0 do 13."), Message::OkOnly);
        return;
    }
    // The results the filters allow, while "Omezit výsledky" is ticked.
    ColumnRule restriction;
    if (FiltersWindow *filtry = Windows::filtersWindow()) {
        const Result<ColumnRule> rule = filtry->restriction();
        if (!rule) {
            showMessage(rule.error(), Message::OkOnly);
            return;
        }
        restriction = rule.value();
    }
    // A run replaces the system; asked only once the run can start.
    if (!m_document->mayReplace())
        return;

    EnableGroup(GroupMain, false);
    EnableGroup(GroupInput, false);
    m_generating = true;
    m_stop = false;
    m_closing = false;
    m_stopButton->show();

    // Both ways of building a system run in slices through the same driver; only what "Všechny"
    // counts differs: the candidates of a run, the allowed columns of the economical reduction.
    const auto run = [this](auto &work, std::int64_t all) {
        m_allValue->setText(QString::number(all));
        m_progressBar->setRange(0, static_cast<int>(work.total()));
        m_progressBar->setValue(0);
        m_progressBar->show();
        m_grid->hide();
        QCoreApplication::processEvents();
        runSliced(work, m_progress, m_slice,
                  {[this](const GenerationProgress::Texts &texts, std::int64_t examined) {
                       setStatusTexts(texts);
                       m_timeLeftValue->repaint();
                       m_progressBar->setValue(static_cast<int>(examined));
                       // The only place where window messages get through during a run: Stop is
                       // handled here.
                       QCoreApplication::processEvents();
                   },
                   [this] {
                       if (m_stop && !m_closing)
                           m_stop = showMessage(Texts::at(Texts::AskStop), Message::OkCancel) == Message::Ok;
                       return m_stop;
                   }});
        m_grid->show();
        m_progressBar->hide();
        m_stopButton->hide();
        // A stopped reduction still hands over the best complete system it found.
        const int kept = work.kept();
        m_system.takeGenerated(work.takeColumns(), kept);
    };
    if (m_economicalCheck->isChecked() && guaranteeIndex() > 0) {
        const bool outside = m_outsideRangesCheck->isChecked();
        Reduction reduction(m_patternPanel->pattern(), ranges, guaranteeIndex(), Reduction::DefaultBudget, restriction,
                            outside);
        m_method = SystemFile::MethodEconomical;
        run(reduction, reduction.allowedCount());
        showOutsidePrice({m_patternPanel->pattern(), ranges, guaranteeIndex()}, outside, !restriction);
    } else {
        Generator generator(m_patternPanel->pattern(), ranges, guaranteeIndex(), restriction);
        m_method = SystemFile::MethodGreedy;
        run(generator, generator.total());
    }
    // A new system belongs to no file yet.
    m_document->becameUntitled();
    // A new system is read from its first column, wherever the old one was scrolled to.
    m_grid->scrollToColumn(1);

    setStatusTexts(GenerationProgress::finalTexts());
    m_generating = false;
    EnableGroup(GroupMain, true);
    EnableGroup(GroupInput, true);
    // Start lost the focus when it was switched off; left to itself the focus would land on the
    // first button still enabled (Nabídka), where Space opens the offer page.
    m_startButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ProverZarukuClick()
{
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }
    // Every result the pattern and the ranges allow: the ranges a Start reads (the edits), or the
    // track bars when an edit holds no number.
    SystemFileHeader header = controlsHeader();
    TipRanges typed;
    if (m_rangePanel->readRanges(&typed))
        header.ranges = typed;
    // With "Omezit výsledky", only the results the filters allow.
    ColumnRule restriction;
    if (FiltersWindow *filtry = Windows::filtersWindow()) {
        const Result<ColumnRule> rule = filtry->restriction();
        if (!rule) {
            showMessage(rule.error(), Message::OkOnly);
            return;
        }
        restriction = rule.value();
    }
    const SystemFileData data = SystemFile::fromTable(m_system.table(), header);
    const int guarantee = TipPattern::Matches - header.guaranteeIndex;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<Verify::Outcome> outcome = Verify::check(header.pattern, header.ranges, data.codes, data.flags,
                                                          Verify::DefaultExpansionLimit, restriction);
    QApplication::restoreOverrideCursor();
    if (!outcome) {
        showMessage(outcome.error(), Message::OkOnly);
        return;
    }
    if (outcome->results == 0) {
        showMessage(restriction ? QStringLiteral("Vzor, rozsahy a filtry nepřipouštějí žádný výsledek.")
                             : QStringLiteral("Vzor a rozsahy nepřipouštějí žádný výsledek."),
                 Message::OkOnly);
        return;
    }
    if (outcome->holds(header.guaranteeIndex))
        showMessage(QStringLiteral("Záruka %1 platí: nejhorší z %2 výsledků%3 má %4 zásahů.")
                     .arg(guarantee)
                     .arg(outcome->results)
                     .arg(restriction ? QStringLiteral(", které filtry připouštějí,") : QString())
                     .arg(outcome->worst),
                 Message::OkOnly);
    else
        showMessage(QStringLiteral("Záruka %1 neplatí: výsledek %2 má jen %3 zásahů.")
                     .arg(guarantee)
                     .arg(outcome->worstResultText())
                     .arg(outcome->worst),
                 Message::OkOnly);
}

void MainWindow::bStopClick()
{
    m_stop = true;
}

QString MainWindow::chooseFile(FileDialog dialog)
{
    if (m_chooseFile)
        return m_chooseFile(dialog);
    QFileDialog box(this);
    box.setDefaultSuffix(QStringLiteral("stp"));
    box.selectFile(QStringLiteral("system"));
    if (dialog == FileDialog::Save) {
        box.setWindowTitle(QStringLiteral("Zapis systemu"));
        box.setNameFilter(QStringLiteral("Systém  (*.stp)"));
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        // Saving over an existing file replaces it without asking.
        box.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        box.setWindowTitle(QStringLiteral("Otwórz system"));
        box.setNameFilter(QStringLiteral("Systém (*.stp)"));
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return QString();
    return box.selectedFiles().constFirst();
}

SystemFileHeader MainWindow::controlsHeader() const
{
    SystemFileHeader header;
    header.pattern = m_patternPanel->pattern();
    header.guaranteeIndex = guaranteeIndex();
    header.method = m_method;
    header.ranges = m_rangePanel->trackBarRanges();
    return header;
}

void MainWindow::showHeader(const SystemFileHeader &header)
{
    // The controls show a file's header within their own ranges; a later Zapiš writes back what
    // they show, as losar-cli join does.
    const SystemFileHeader shown = ControlsHeader::shown(header);
    m_method = shown.method;
    m_patternPanel->setPattern(shown.pattern);
    m_guaranteeButtons->button(shown.guaranteeIndex)->setChecked(true);
    m_rangePanel->showRanges(shown.ranges);
}

void MainWindow::reportFileError(const QString &fileName, const QString &reason, bool writing)
{
    const QString name = QDir::toNativeSeparators(fileName);
    const QString text = writing ? QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(name, reason)
                                 : QStringLiteral("Soubor „%1“ nelze otevřít.\n%2").arg(name, reason);
    QMessageBox::critical(this, QApplication::applicationName(), text);
}

namespace {

// Drives the progress window from the file functions' progress reports.
SystemFile::Progress progressWindow(ProgressWindow *window)
{
    return [window](int done, int total) {
        if (!window)
            return;
        if (!window->isVisible())
            window->start(total);
        window->bar()->setMaximum(std::max(1, total));
        window->bar()->setValue(std::min(done, std::max(1, total)));
    };
}

} // namespace

void MainWindow::reportReadError(const QString &fileName, const SystemFile::ReadError &error)
{
    if (error.kind == SystemFile::Error::BadFormat)
        showMessage(Texts::at(Texts::BadFileFormat), Message::OkOnly);
    else
        reportFileError(fileName, error.message, false);
}

void MainWindow::ZapiszClick()
{
    saveSystem();
}

bool MainWindow::saveSystem()
{
    const QString fileName = chooseFile(FileDialog::Save);
    if (fileName.isEmpty())
        return false;
    ProgressWindow *window = Windows::progressWindow();
    const Status saved = m_document->save(fileName, controlsHeader(), progressWindow(window));
    if (window)
        window->finish();
    if (!saved) {
        reportFileError(fileName, saved.error(), true);
        return false;
    }
    return true;
}

void MainWindow::OtworzClick()
{
    if (!m_document->mayReplace())
        return;
    const QString fileName = chooseFile(FileDialog::Open);
    if (!fileName.isEmpty())
        loadSystemFile(fileName);
}

void MainWindow::openSystemFile(const QString &fileName)
{
    if (m_document->mayReplace())
        loadSystemFile(fileName);
}

void MainWindow::loadSystemFile(const QString &fileName)
{
    ProgressWindow *window = Windows::progressWindow();
    const SystemFile::ReadResult<SystemFileHeader> header = m_document->open(fileName, progressWindow(window));
    if (window)
        window->finish();
    if (!header) {
        reportReadError(fileName, header.error());
        return;
    }
    showHeader(header.value());
    m_grid->scrollToColumn(1);
}

void MainWindow::openFromCommandLine(const QString &fileName)
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("wyn"), Qt::CaseInsensitive) == 0)
        openResultsFile(fileName);
    else
        openSystemFile(fileName);
}

void MainWindow::openResultsFile(const QString &fileName)
{
    ResultsWindow *kalkulator = Windows::resultsWindow();
    if (!kalkulator)
        return;
    // Read as the window's Otevři reads it, but never from a FIFO or a device, which would hold
    // the program before its window could be used.
    // The longest history the reader accepts, trailing bytes of a partial record included.
    constexpr qint64 longest = qint64(ResultsFile::MaxRounds) * ResultsFile::RecordSize + ResultsFile::RecordSize - 1;
    const Result<QByteArray> bytes = RegularFile::read(fileName, longest);
    if (!bytes) {
        reportFileError(fileName, bytes.error(), false);
        return;
    }
    ResultsFile::ReadResult read = ResultsFile::parse(bytes.value());
    if (!read) {
        showMessage(ResultsFile::loadFailedText(), Message::OkOnly);
        return;
    }
    kalkulator->history().replace(std::move(read->rounds));
    kalkulator->history().recountAll();
    kalkulator->exec();
}

void MainWindow::setSaveQuestion(SystemDocument::Question question)
{
    if (question)
        m_document->setQuestion(std::move(question));
    else
        m_document->setQuestion([this](const QString &text) { return askToSave(text); });
}

SystemDocument::Answer MainWindow::askToSave(const QString &question)
{
    QMessageBox box(QMessageBox::Question, Texts::at(Texts::MessageTitle), question, QMessageBox::NoButton, this);
    QPushButton *yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(Texts::at(Texts::Cancel), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return SystemDocument::Answer::Save;
    if (box.clickedButton() == no)
        return SystemDocument::Answer::Discard;
    return SystemDocument::Answer::Cancel;
}

void MainWindow::DolaczClick()
{
    const QString fileName = chooseFile(FileDialog::Open);
    if (fileName.isEmpty())
        return;
    ProgressWindow *window = Windows::progressWindow();
    // Dodej adds to the system and replaces nothing, so it asks nothing.
    const SystemFile::ReadResult<Join::Outcome> joined = m_document->join(fileName, progressWindow(window));
    if (window)
        window->finish();
    if (!joined) {
        reportReadError(fileName, joined.error());
        return;
    }
    const Join::Outcome &result = joined.value();
    if (result.status == Join::Status::CapacityExceeded) {
        showMessage(TextColumns::overCapacityMessage(), Message::OkOnly);
        return;
    }
    // The joined columns are what the user wants to see; a join that added none leaves the view.
    if (result.added > 0)
        m_grid->scrollToColumn(result.before + 1);
}
