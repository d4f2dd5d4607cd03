// The building of the main window's controls: the menu, the pattern column, the table with the
// run's status box, the button column and the count line, with their texts and tab order.

#include "app/MainWindow.h"

#include "core/Settings.h"
#include "core/Texts.h"
#include "systems/CurrentSystem.h"
#include "systems/RangePanel.h"
#include "systems/SystemTableModel.h"
#include "systems/TextColumnsActions.h"
#include "systems/TipPatternPanel.h"
#include "ui/Help.h"
#include "ui/Look.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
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

} // namespace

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
    m_exportTextAction->setText(Texts::withMnemonic(TextColumnsActions::exportCaption(), 0));
    m_importTextAction = makeAction("ImportKombinaci1", GroupInput);
    m_importTextAction->setText(Texts::withMnemonic(TextColumnsActions::importCaption(), 0));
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
    m_verifyAction->setText(Texts::withMnemonic(QStringLiteral("Prověř záruku"), 0));
    tools->addAction(m_verifyAction);
    m_estimatesAction = makeAction("Odhady1", GroupMain);
    m_estimatesAction->setText(Texts::withMnemonic(QStringLiteral("Odhady…"), 0));
    tools->addAction(m_estimatesAction);
    m_filtersAction = makeAction("Filtry1", GroupMain);
    m_filtersAction->setText(Texts::withMnemonic(QStringLiteral("Filtry…"), 0));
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

    connect(m_openAction, &QAction::triggered, this, &MainWindow::openSystem);
    connect(m_saveAction, &QAction::triggered, this, &MainWindow::saveSystem);
    connect(m_printerAction, &QAction::triggered, this, &MainWindow::setUpPrinter);
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_helpAction, &QAction::triggered, this, &MainWindow::showHelpContents);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_configurationAction, &QAction::triggered, this, &MainWindow::showSettings);
    connect(m_printAction, &QAction::triggered, this, &MainWindow::printSystem);
    connect(m_verifyAction, &QAction::triggered, this, &MainWindow::verifyGuarantee);
    connect(m_estimatesAction, &QAction::triggered, this, &MainWindow::showEstimates);
    connect(m_filtersAction, &QAction::triggered, this, &MainWindow::showFilters);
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

GradientButton *MainWindow::makeButton(const char *name, Texts::Entry text, Texts::Entry hint, int group,
                                       QSize size)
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

    // Tab walks the window in the order the screen reads, column by column from the top: the
    // guarantee, the economical reduction, the pattern with Spust. and Vypni; the ranges, row by
    // row, and the table; then the button column from Nabídka down to Kalkul.
    QList<QWidget *> order;
    for (QWidget *piece : std::initializer_list<QWidget *>{
             m_guaranteeBox,     m_economicalCheck, m_outsideRangesCheck, m_patternPanel,   m_pressAllButton,
             m_releaseAllButton, m_rangePanel,      m_grid,               m_offerButton,    m_helpButton,
             m_stopButton,       m_startButton,     m_costButton,         m_testButton,     m_estimatesButton,
             m_analysisButton,   m_removeAddButton, m_printButton,        m_openButton,     m_saveButton,
             m_joinButton,       m_calculatorButton}) {
        // A compound control keeps the order of its own pieces.
        for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
            if ((w == piece || piece->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus))
                order.append(w);
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Return and Enter press the focused button, as Space does (outside a dialog Qt leaves them to
    // the default button, which a main window does not have).
    for (QAbstractButton *button : central->findChildren<QAbstractButton *>())
        if (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))
            button->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (button->isEnabled() && !key->isAutoRepeat())
                button->animateClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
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
        radio->setAccessibleName(QStringLiteral("Záruka ") + QLatin1String(items[i]));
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
    m_pressAllButton =
        makeButton("GradBtn6", Texts::PressAll, Texts::PressAllHint, GroupInput, QSize(63, 25));
    m_releaseAllButton =
        makeButton("Kasuj", Texts::ReleaseAll, Texts::ReleaseAllHint, GroupInput, QSize(63, 25));
    m_pressAllButton->setFont(Look::boldFont(11));
    m_releaseAllButton->setFont(Look::boldFont(11));

    // The gaps between the pieces give way on a small screen, down to nothing; with room they are
    // as designed.
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    const auto gap = [left](int height) {
        left->addItem(new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Preferred));
    };
    left->addWidget(m_guaranteeBox);
    gap(6);
    // Beyond the greedy: the same guarantee from far fewer columns, found by a search.
    m_economicalCheck = new QCheckBox(QStringLiteral("Úsporné zkrácení"), central);
    m_economicalCheck->setObjectName(QStringLiteral("cbUsporne"));
    m_economicalCheck->setToolTip(QStringLiteral("Méně kombinací pro stejnou záruku"));
    m_economicalCheck->setFont(Look::boldFont(11));
    Look::keepReadableWhenDisabled(m_economicalCheck);
    setGroup(m_economicalCheck, GroupInput);
    left->addWidget(m_economicalCheck);
    gap(2);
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
    gap(6 + 4);
    left->addWidget(m_patternHeading);
    gap(6);
    left->addWidget(m_patternPanel, 0, Qt::AlignLeft);
    gap(6);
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
    QLabel *pairs[][2] = {{m_elapsedLabel, m_elapsedValue},
                          {m_timeLeftLabel, m_timeLeftValue},
                          {m_candidatesLabel, m_candidatesValue},
                          {m_allLabel, m_allValue}};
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
    m_grid->setAccessibleName(QStringLiteral("Kombinace systému"));
    m_grid->setModel(m_model);
    setGroup(m_grid, GroupMain);
    stack->addWidget(m_grid, 0, 0);
    connect(m_grid, &SystemGrid::columnPressed, this, &MainWindow::toggleColumn);
    m_copyTextAction = new QAction(TextColumnsActions::copyCaption(), m_grid);
    m_copyTextAction->setObjectName(QStringLiteral("KopirujKombinace1"));
    m_copyTextAction->setShortcut(QKeySequence::Copy);
    m_copyTextAction->setShortcutContext(Qt::WidgetShortcut);
    m_grid->addAction(m_copyTextAction);
    connect(m_copyTextAction, &QAction::triggered, this,
            [this] { TextColumnsActions::copySelected(m_system); });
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
    // On a small screen (1024 x 600 with a title bar) the commands give up a little height each, so
    // that the whole window, its count line included, stays in sight; with room they keep their own.
    for (GradientButton *b : {m_stopButton, m_startButton, m_costButton, m_testButton, m_estimatesButton,
                              m_analysisButton, m_removeAddButton, m_printButton, m_openButton, m_saveButton,
                              m_joinButton, m_calculatorButton}) {
        b->setMinimumSize(82, 24);
        b->setMaximumSize(82, 30);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    }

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
    auto *panel2 =
        panel("AdvancedPanel2", {m_stopButton, m_startButton, m_costButton, m_testButton, m_estimatesButton,
                                 m_analysisButton, m_removeAddButton, m_printButton, m_openButton,
                                 m_saveButton, m_joinButton, m_calculatorButton});
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(panel1);
    right->addWidget(panel2);
    right->addStretch();

    connect(m_startButton, &QPushButton::clicked, this, &MainWindow::start);
    connect(m_stopButton, &QPushButton::clicked, this, &MainWindow::stop);
    connect(m_openButton, &QPushButton::clicked, this, &MainWindow::openSystem);
    connect(m_saveButton, &QPushButton::clicked, this, &MainWindow::saveSystem);
    connect(m_joinButton, &QPushButton::clicked, this, &MainWindow::joinSystem);
    connect(m_pressAllButton, &QPushButton::clicked, this, &MainWindow::selectAllTips);
    connect(m_releaseAllButton, &QPushButton::clicked, this, &MainWindow::clearPattern);
    connect(m_offerButton, &QPushButton::clicked, this, &MainWindow::showOffer);
    connect(m_helpButton, &QPushButton::clicked, this, &MainWindow::showHelpContents);
    connect(m_printButton, &QPushButton::clicked, this, &MainWindow::printSystem);
    connect(m_costButton, &QPushButton::clicked, this, &MainWindow::showCost);
    connect(m_testButton, &QPushButton::clicked, this, &MainWindow::showRoundTest);
    connect(m_estimatesButton, &QPushButton::clicked, this, &MainWindow::showEstimates);
    connect(m_analysisButton, &QPushButton::clicked, this, &MainWindow::showAnalysis);
    connect(m_removeAddButton, &QPushButton::clicked, this, &MainWindow::showRemoveAdd);
    connect(m_calculatorButton, &QPushButton::clicked, this, &MainWindow::showResults);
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
    m_restrictLabel->setToolTip(
        QStringLiteral("Start, úsporné zkrácení a prověření záruky pracují jen s výsledky, "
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

void MainWindow::applyTexts()
{
    LoadSettings();

    // Menu captions, each with its mnemonic: Alt and the letter opens a menu, the letter alone
    // picks an entry in it. No two share a letter in one menu; "Nápověda" takes its v, since the N
    // opens "Nástroje".
    const QList<QAction *> headings = menuBar()->actions();
    headings.value(0)->setText(Texts::withMnemonic(Texts::at(Texts::FileMenu), 0));
    headings.value(1)->setText(Texts::withMnemonic(Texts::at(Texts::ToolsMenu), 0));
    headings.value(2)->setText(Texts::withMnemonic(Texts::at(Texts::HelpMenu), 4));
    m_openAction->setText(Texts::withMnemonic(Texts::at(Texts::OpenSystem), 0));
    m_saveAction->setText(Texts::withMnemonic(Texts::at(Texts::SaveSystem), 0));
    m_printAction->setText(Texts::withMnemonic(Texts::at(Texts::PrintMenu), 0));
    m_printerAction->setText(Texts::withMnemonic(Texts::at(Texts::Printer), 5));
    m_quitAction->setText(Texts::withMnemonic(Texts::at(Texts::Quit), 1));
    m_configurationAction->setText(Texts::withMnemonic(Texts::at(Texts::Configuration), 0));
    m_helpAction->setText(Texts::withMnemonic(Texts::at(Texts::HelpMenu), 0));
    m_aboutAction->setText(Texts::withMnemonic(Texts::at(Texts::About), 0));

    m_guaranteeBox->setTitle(Texts::at(Texts::Guarantee));
    m_guaranteeBox->setToolTip(Texts::at(Texts::GuaranteeHint));
    m_patternHeading->setText(Texts::at(Texts::PatternHeading));
    m_elapsedLabel->setText(Texts::at(Texts::ElapsedTime));
    m_timeLeftLabel->setText(Texts::at(Texts::TimeLeft));
    m_candidatesLabel->setText(Texts::at(Texts::Candidates));
    m_allLabel->setText(Texts::at(Texts::AllCombinations));

    styleButtons(this, Qt::white, QColor(160, 160, 155), QColor(221, 209, 165));
    m_patternPanel->showRows(13);
    // The window opens with the focus in the pattern, where the work begins.
    m_patternPanel->focusButton()->setFocus(Qt::OtherFocusReason);
    enableGroup(GroupInput, true);

    setWindowTitle(m_document->title());
    resize(806, 580);
}
