/*
 * Builds the main window and runs its commands: generating a system from a pattern, tip ranges and
 * a guarantee, checking that guarantee, and opening, saving and joining system files. The
 * constructor makes the menu, then the controls, then fills in captions and settings, and each
 * later step relies on objects made by the earlier one. Nearly all controls and actions carry a
 * group number, which lets a run switch whole sets of them off and on. A run works in slices on
 * the GUI thread and lets window events through in between, so the flags m_generating, m_stop and
 * m_closing carry clicks and closing into the running loop. Results go into the shared
 * CurrentSystem, whose signal updates the count line, while the file commands combine its table
 * with a header read from the controls.
 */
#include "app/VT_MainForm.h"

#include "app/Help.h"
#include "app/InfoWindows.h"
#include "app/Look.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "app/VT_Konfig.h"
#include "app/VT_Postep.h"
#include "app/Windows.h"
#include "app/uTMbox.h"
#include "print/Druk1.h"
#include "results/VT_Kalkulator.h"
#include "tools/VT_AnalizaDlg.h"
#include "tools/VT_Koszt.h"
#include "tools/VT_UsuwajForm.h"
#include "tools/testow.h"
#include "systems/ControlsHeader.h"
#include "systems/RangePanel.h"
#include "systems/CurrentSystem.h"
#include "systems/Join.h"
#include "systems/Reduction.h"
#include "systems/RunDriver.h"
#include "systems/Verify.h"
#include "systems/SystemTableModel.h"
#include "systems/TextColumnsActions.h"
#include "systems/VantorPanelcz.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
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
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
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
    // The whole area is tiled on each paint, whatever part was exposed, so the pattern stays
    // anchored to the top-left corner when the window is resized.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Look::tile(p, m_texture, width(), height());
    }

private:
    QPixmap m_texture;
};

} // namespace

// The window keeps a reference to the system, so the system has to outlive it. The order of the
// calls matters: FormCreate sets texts on actions and widgets that buildMenu and buildControls
// have just created.
TForm1::TForm1(CurrentSystem &system, QWidget *parent) : QMainWindow(parent), m_system(system)
{
    setObjectName(QStringLiteral("Form1"));
    buildMenu();
    buildControls();
    FormCreate();
    // The count line follows the system, whoever changed it (a click, a run, a tool window).
    connect(&m_system, &CurrentSystem::countLineChanged, this, &TForm1::setCountLine);
}

TForm1::~TForm1() = default;

// The group is stored on the object as the dynamic property "Tag", and the object joins the list
// that EnableGroup walks. An object that never passes through here is not reached by EnableGroup
// directly. Calling it again for the same object overwrites its group.
void TForm1::setGroup(QObject *object, int group)
{
    object->setProperty("Tag", group);
    m_groupMembers.append(object);
}

int TForm1::groupOf(const QObject *object)
{
    // An object without the property gives -1. Converting the missing value directly would give 0,
    // which is a real group, and the object would then be switched with the main controls.
    const QVariant tag = object->property("Tag");
    return tag.isValid() ? tag.toInt() : -1;
}

// Walks all registered objects and switches those whose tag equals the group. The list holds
// guarded pointers, so an object deleted in the meantime reads as null and is skipped. Widgets and
// actions need separate casts because QWidget and QAction share only QObject as a base. Disabling
// a container such as rgGwar also disables its children, which is why the radio buttons are not
// registered one by one.
void TForm1::EnableGroup(int group, bool enabled)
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

// Most actions are created without a caption; FormCreate sets those from the text table. The
// export, import and verify actions get their captions here. Each action is both connected and
// given a group, and the group decides whether it can be used during a run.
void TForm1::buildMenu()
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
    // Separators are actions too, so they are registered like the rest and change state together
    // with the main group.
    auto separator = [this](QMenu *menu) { setGroup(menu->addSeparator(), GroupMain); };

    QMenu *file = makeMenu("hjkhjlk1");
    hjkl1 = makeAction("hjkl1", GroupInput);
    hjkl1->setShortcut(QKeySequence(Qt::Key_F3));
    ZapiszSystem1 = makeAction("ZapiszSystem1", GroupMain);
    ZapiszSystem1->setShortcut(QKeySequence(Qt::Key_F2));
    Drukuj1 = makeAction("Drukuj1", GroupMain);
    Drukarka1 = makeAction("Drukarka1", GroupMain);
    Wyjcie1 = makeAction("Wyjcie1", GroupMain);
    Wyjcie1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    // Columns as text, for betting online or handing a system to a shop.
    exportTextAction = makeAction("ExportKombinaci1", GroupMain);
    exportTextAction->setText(TextColumnsActions::exportCaption());
    importTextAction = makeAction("ImportKombinaci1", GroupInput);
    importTextAction->setText(TextColumnsActions::importCaption());
    file->addAction(hjkl1);
    file->addAction(ZapiszSystem1);
    separator(file);
    file->addAction(exportTextAction);
    file->addAction(importTextAction);
    separator(file);
    file->addAction(Drukuj1);
    file->addAction(Drukarka1);
    separator(file);
    file->addAction(Wyjcie1);

    QMenu *tools = makeMenu("Narzdzia1");
    Konfiguracja1 = makeAction("Konfiguracja1", GroupMain);
    tools->addAction(Konfiguracja1);
    verifyAction = makeAction("ProverZaruku1", GroupMain);
    verifyAction->setText(QStringLiteral("Prověř záruku"));
    tools->addAction(verifyAction);

    QMenu *help = makeMenu("hjklhk1");
    Pomoc1 = makeAction("Pomoc1", GroupAlways);
    Pomoc1->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut's scope is the whole application rather than this window, so F1 does not depend
    // on the main window being the active one.
    Pomoc1->setShortcutContext(Qt::ApplicationShortcut);
    Oprogramie1 = makeAction("Oprogramie1", GroupAlways);
    help->addAction(Pomoc1);
    separator(help);
    help->addAction(Oprogramie1);

    connect(hjkl1, &QAction::triggered, this, &TForm1::OtworzClick);
    connect(ZapiszSystem1, &QAction::triggered, this, &TForm1::ZapiszClick);
    connect(Drukarka1, &QAction::triggered, this, &TForm1::DrukarkaClick);
    connect(Wyjcie1, &QAction::triggered, this, &QWidget::close);
    connect(Pomoc1, &QAction::triggered, this, &TForm1::Pomoc1Click);
    connect(Oprogramie1, &QAction::triggered, this, &TForm1::Oprogramie1Click);
    connect(Konfiguracja1, &QAction::triggered, this, &TForm1::Konfiguracja1Click);
    connect(Drukuj1, &QAction::triggered, this, &TForm1::DrukujClick);
    connect(verifyAction, &QAction::triggered, this, &TForm1::ProverZarukuClick);
    connect(exportTextAction, &QAction::triggered, this,
            [this] { TextColumnsActions::exportColumns(m_system, this, m_chooseText); });
    connect(importTextAction, &QAction::triggered, this, [this] {
        // The table goes back to its first column only when the import reports true; otherwise the
        // user's scroll position is left alone.
        if (TextColumnsActions::importColumns(m_system, this, VTP, m_chooseText))
            gWyniki->scrollToColumn(1);
    });
}

// Both indexes point into the text table, the first for the caption and the second for the tool
// tip. The button is made without a parent and receives one when the layout holding it is
// installed on a widget, so every button made here has to be placed in a layout.
TGradBtn *TForm1::makeButton(const char *name, int textIndex, int hintIndex, int group, QSize size)
{
    auto *button = new TGradBtn(Texts::at(textIndex));
    button->setObjectName(QLatin1String(name));
    button->setToolTip(Texts::at(hintIndex));
    button->setFixedSize(size);
    setGroup(button, group);
    return button;
}

void TForm1::buildControls()
{
    auto *central = new TexturedArea;
    central->setObjectName(QStringLiteral("Background"));
    setCentralWidget(central);

    // Made in the order the keyboard focus walks them.
    QLayout *left = buildPatternColumn(central);
    // The range panel creates its own controls and passes each to this callback with its role, so
    // the window can assign groups without knowing the panel's insides. Inputs are locked with the
    // other inputs, labels follow the main group, and anything else counts as a heading.
    m_rangePanel = new TRangePanel([this](QObject *control, TRangePanel::Part part) {
        setGroup(control, part == TRangePanel::Part::Input   ? GroupInput
                          : part == TRangePanel::Part::Label ? GroupMain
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
}

QLayout *TForm1::buildPatternColumn(QWidget *central)
{
    // Left column: guarantee, pattern, Spust./Vypni.
    rgGwar = new QGroupBox;
    rgGwar->setObjectName(QStringLiteral("rgGwar"));
    rgGwar->setAutoFillBackground(true);
    rgGwar->setStyleSheet(QStringLiteral(
        "QGroupBox#rgGwar { background: rgb(221, 209, 165); border: 1px solid rgb(140, 128, 96);"
        " border-radius: 3px; margin-top: 14px; font-weight: bold; }"
        "QGroupBox#rgGwar::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QGroupBox#rgGwar:disabled, QGroupBox#rgGwar QRadioButton:disabled { color: rgb(112, 100, 72); }"));
    rgGwarButtons = new QButtonGroup(rgGwar);
    auto *gwarLayout = new QGridLayout(rgGwar);
    gwarLayout->setContentsMargins(8, 4, 8, 6);
    const char *items[] = {"13", "12", "11", "10"};
    // The loop index doubles as the button's id, and that id is the guarantee index used
    // throughout: 0 stands for 13, 1 for 12, 2 for 11 and 3 for 10. The grid position follows from
    // it too, so i = 2 gives row 0, column 1. Reordering the items would change the meaning of the
    // index in saved headers.
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(QLatin1String(items[i]), rgGwar);
        radio->setObjectName(QStringLiteral("rgGwar_%1").arg(i));
        rgGwarButtons->addButton(radio, i);
        // Two columns: 13 and 12 on the left, 11 and 10 on the right.
        gwarLayout->addWidget(radio, i % 2, i / 2);
    }
    // One button is checked from the start. The button group is exclusive, so from then on a click
    // can only move the choice, not clear it.
    rgGwarButtons->button(0)->setChecked(true);
    setGroup(rgGwar, GroupInput);

    lVzor = Look::heading(QString(), central);
    lVzor->setObjectName(QStringLiteral("lVzor"));
    setGroup(lVzor, GroupHeadings);
    VTP = new TVantorPanelcz;
    VTP->setObjectName(QStringLiteral("VTP"));
    setGroup(VTP, GroupMain);
    GradBtn6 = makeButton("GradBtn6", 14, 15, GroupInput, QSize(63, 25));
    Kasuj = makeButton("Kasuj", 16, 17, GroupInput, QSize(63, 25));
    GradBtn6->setFont(verdanaBold(11));
    Kasuj->setFont(verdanaBold(11));

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(rgGwar);
    // Beyond the greedy: the same guarantee from far fewer columns, found by a search.
    cbUsporne = new QCheckBox(QStringLiteral("Úsporné zkrácení"), central);
    cbUsporne->setObjectName(QStringLiteral("cbUsporne"));
    cbUsporne->setToolTip(QStringLiteral("Méně kombinací pro stejnou záruku"));
    cbUsporne->setFont(verdanaBold(11));
    Look::keepReadableWhenDisabled(cbUsporne);
    setGroup(cbUsporne, GroupInput);
    left->addWidget(cbUsporne);
    left->addSpacing(4);
    left->addWidget(lVzor);
    left->addWidget(VTP, 0, Qt::AlignLeft);
    auto *patternButtons = new QHBoxLayout;
    patternButtons->setSpacing(4);
    patternButtons->addWidget(GradBtn6);
    patternButtons->addWidget(Kasuj);
    patternButtons->addStretch();
    left->addLayout(patternButtons);
    left->addStretch();

    return left;
}

QWidget *TForm1::buildTableArea()
{
    // Centre: the system table, with the status box of generation lying behind it.
    auto *tableArea = new QWidget;
    tableArea->setObjectName(QStringLiteral("TableArea"));
    auto *stack = new QGridLayout(tableArea);
    stack->setContentsMargins(0, 0, 0, 0);
    StatusBox = new QFrame(tableArea);
    StatusBox->setObjectName(QStringLiteral("StatusBox"));
    StatusBox->setFrameStyle(QFrame::Panel | QFrame::Raised);
    StatusBox->setLineWidth(2);
    StatusBox->setStyleSheet(QStringLiteral(
        "QFrame#StatusBox { background: rgba(250, 246, 230, 215); border: 2px outset rgb(170, 156, 120); }"));
    setGroup(StatusBox, GroupHeadings);
    auto *status = new QGridLayout(StatusBox);
    status->setContentsMargins(24, 18, 24, 18);
    status->setHorizontalSpacing(24);
    status->setVerticalSpacing(10);
    // With value true the label is a reading: it starts as "--" in a larger font. With false it is
    // a caption that stays empty until FormCreate sets its text.
    auto statusLabel = [this](const char *name, bool value) {
        auto *label = new QLabel(value ? QStringLiteral("--") : QString());
        label->setObjectName(QLatin1String(name));
        label->setFont(verdanaBold(value ? 14 : 13));
        if (value)
            label->setStyleSheet(QStringLiteral("color: rgb(150, 20, 30);"));
        setGroup(label, GroupHeadings);
        return label;
    };
    lCzas = statusLabel("lCzas", false);
    vCzas = statusLabel("vCzas", true);
    lPozostalo = statusLabel("lPozostalo", false);
    vPozostalo = statusLabel("vPozostalo", true);
    lKombinacje = statusLabel("lKombinacje", false);
    vKombinacje = statusLabel("vKombinacje", true);
    lWszystkie = statusLabel("lWszystkie", false);
    vWszystkie = statusLabel("vWszystkie", true);
    QLabel *pairs[][2] = {
        {lCzas, vCzas}, {lPozostalo, vPozostalo}, {lKombinacje, vKombinacje}, {lWszystkie, vWszystkie}};
    for (int i = 0; i < 4; ++i) {
        status->addWidget(pairs[i][0], i, 0);
        status->addWidget(pairs[i][1], i, 1);
    }
    // The box is sized once for the longest values a run can show (a day-long run, every candidate
    // of 13 open matches, a full table), so it does not grow and jump about as the values change.
    const QFontMetrics valueMetrics(vCzas->font());
    // The width is the widest of the sample texts in the value font plus 4 pixels. The candidate
    // sample starts with 1594323 because 13 matches with three possible results each give 3 to the
    // 13th power. If a value can ever become longer than these samples, add its longest form here.
    int valueWidth = 0;
    for (const QString &longest :
         {QStringLiteral("99 g. 59 m. 59 s."), QStringLiteral("1594323/400001"), QStringLiteral(" ???")})
        valueWidth = std::max(valueWidth, valueMetrics.horizontalAdvance(longest) + 4);
    for (QLabel *value : {vCzas, vPozostalo, vKombinacje, vWszystkie})
        value->setMinimumWidth(valueWidth);
    stack->addWidget(StatusBox, 0, 0, Qt::AlignCenter);

    m_model = new SystemTableModel(m_system, this);
    gWyniki = new SystemGrid(tableArea);
    gWyniki->setObjectName(QStringLiteral("gWyniki"));
    gWyniki->setModel(m_model);
    setGroup(gWyniki, GroupMain);
    // The grid shares cell 0,0 with the status box and is created after it, so it lies on top.
    // StartClick therefore only has to hide the grid to reveal the box, and showing the grid
    // covers it again.
    stack->addWidget(gWyniki, 0, 0);
    connect(gWyniki, &SystemGrid::columnPressed, this, &TForm1::gWynikiMouseDown);
    copyTextAction = new QAction(TextColumnsActions::copyCaption(), gWyniki);
    copyTextAction->setObjectName(QStringLiteral("KopirujKombinace1"));
    copyTextAction->setShortcut(QKeySequence::Copy);
    // The copy shortcut works only while the grid itself has the focus. With a wider scope it
    // would compete with the ordinary copying of text in the edit fields.
    copyTextAction->setShortcutContext(Qt::WidgetShortcut);
    gWyniki->addAction(copyTextAction);
    connect(copyTextAction, &QAction::triggered, this, [this] { TextColumnsActions::copySelected(m_system); });
    connect(gWyniki, &SystemGrid::contextMenuWanted, this, [this](const QPoint &at) {
        // The menu lives only for this call, which is enough because exec() returns after the menu
        // has closed. The action belongs to the grid, so destroying the menu does not delete it.
        QMenu menu(this);
        menu.addAction(copyTextAction);
        menu.exec(at);
    });

    return tableArea;
}

QLayout *TForm1::buildButtonColumn()
{
    // Right column: the buttons on two wallpaper panels.
    bOferta = makeButton("bOferta", 21, 22, GroupAlways, QSize(82, 46));
    bPomoc = makeButton("bPomoc", 23, 24, GroupAlways, QSize(82, 46));
    bPomoc->setFont(verdanaBold(10));
    // Stop belongs to the group that a run leaves enabled, since it has to be clickable exactly
    // when the other buttons of this panel are off. It is hidden below and appears only while a
    // run is going on.
    bStop = makeButton("bStop", 45, 46, GroupAlways);
    GradBtn11 = makeButton("GradBtn11", 25, 26, GroupMain);
    GradBtn2 = makeButton("GradBtn2", 27, 28, GroupMain);
    GradBtn3 = makeButton("GradBtn3", 29, 30, GroupMain);
    GradBtn4 = makeButton("GradBtn4", 31, 32, GroupMain);
    GradBtn5 = makeButton("GradBtn5", 33, 34, GroupMain);
    GradBtn7 = makeButton("GradBtn7", 35, 36, GroupMain);
    GradBtn8 = makeButton("GradBtn8", 37, 38, GroupInput);
    GradBtn9 = makeButton("GradBtn9", 39, 40, GroupMain);
    GradBtn10 = makeButton("GradBtn10", 41, 42, GroupMain);
    GradBtn12 = makeButton("GradBtn12", 43, 44, GroupMain);
    bStop->hide();

    // Makes one wallpaper panel and stacks the given buttons in it from top to bottom. Adding them
    // to the panel's layout also makes the panel their parent.
    auto panel = [](const char *name, std::initializer_list<QWidget *> buttons) {
        auto *p = new TAdvancedPanel;
        p->setObjectName(QLatin1String(name));
        p->setWallpaper(Look::texture(Look::Tile::Wallpaper));
        auto *layout = new QVBoxLayout(p);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(6);
        for (QWidget *b : buttons)
            layout->addWidget(b, 0, Qt::AlignHCenter);
        return p;
    };
    auto *panel1 = panel("AdvancedPanel1", {bOferta, bPomoc});
    auto *panel2 = panel("AdvancedPanel2", {bStop, GradBtn11, GradBtn2, GradBtn3, GradBtn4, GradBtn5,
                                            GradBtn7, GradBtn8, GradBtn9, GradBtn10, GradBtn12});
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(panel1);
    right->addWidget(panel2);
    right->addStretch();


    // Several of these slots are also connected to menu actions, for example opening, saving and
    // printing. A change in such a slot therefore affects both the button and the menu item.
    connect(GradBtn11, &QPushButton::clicked, this, &TForm1::StartClick);
    connect(bStop, &QPushButton::clicked, this, &TForm1::bStopClick);
    connect(GradBtn8, &QPushButton::clicked, this, &TForm1::OtworzClick);
    connect(GradBtn9, &QPushButton::clicked, this, &TForm1::ZapiszClick);
    connect(GradBtn10, &QPushButton::clicked, this, &TForm1::DolaczClick);
    connect(GradBtn6, &QPushButton::clicked, this, &TForm1::GradBtn6Click);
    connect(Kasuj, &QPushButton::clicked, this, &TForm1::KasujClick);
    connect(bOferta, &QPushButton::clicked, this, &TForm1::bOfertaClick);
    connect(bPomoc, &QPushButton::clicked, this, &TForm1::bPomocClick);
    connect(GradBtn7, &QPushButton::clicked, this, &TForm1::DrukujClick);
    connect(GradBtn2, &QPushButton::clicked, this, &TForm1::GradBtn2Click);
    connect(GradBtn3, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(GradBtn4, &QPushButton::clicked, this, &TForm1::AnalizaClick);
    connect(GradBtn5, &QPushButton::clicked, this, &TForm1::GradBtn5Click);
    connect(GradBtn12, &QPushButton::clicked, this, &TForm1::GradBtn12Click);
    return right;
}

QWidget *TForm1::buildCountLine()
{
    // Bottom: the count line; the progress bar covers it during generation.
    pCol = new QFrame;
    pCol->setObjectName(QStringLiteral("pCol"));
    pCol->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pCol->setFixedHeight(28);
    pCol->setStyleSheet(QStringLiteral("QFrame#pCol { background: rgb(239, 234, 214); }"));
    setGroup(pCol, GroupMain);
    auto *count = new QGridLayout(pCol);
    count->setContentsMargins(2, 2, 2, 2);
    pColText = new QLabel(pCol);
    pColText->setObjectName(QStringLiteral("pColText"));
    pColText->setAlignment(Qt::AlignCenter);
    QFont countFont = verdanaBold(14);
    pColText->setFont(countFont);
    pColText->setStyleSheet(QStringLiteral("color: rgb(210, 0, 0);"));
    pBar = new QProgressBar(pCol);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setTextVisible(false);
    // The bar lives in group 0 and is switched off with it for the whole run, which is exactly
    // when it moves: it keeps its active colours, so the run does not look stalled.
    {
        QPalette pal = pBar->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
        }
        pBar->setPalette(pal);
    }
    pBar->hide();
    setGroup(pBar, GroupMain);
    count->addWidget(pColText, 0, 0);
    count->addWidget(pBar, 0, 0);

    return pCol;
}

// Runs last in the constructor. The settings are loaded first, so they are in place before the
// window is activated and event() asks whether the winnings window should open.
void TForm1::FormCreate()
{
    LoadSettings();

    // Menu captions (the designed ampersands are not carried over).
    const QList<QAction *> headings = menuBar()->actions();
    // The menu headings have no members of their own and are found by position, in the order
    // buildMenu added them: file, tools, help. A menu inserted before one of them shifts these
    // indexes.
    headings.value(0)->setText(Texts::at(0));
    headings.value(1)->setText(Texts::at(6));
    headings.value(2)->setText(Texts::at(8));
    hjkl1->setText(Texts::at(1));
    ZapiszSystem1->setText(Texts::at(2));
    Drukuj1->setText(Texts::at(3));
    Drukarka1->setText(Texts::at(4));
    Wyjcie1->setText(Texts::at(5));
    Konfiguracja1->setText(Texts::at(7));
    Pomoc1->setText(Texts::at(8));
    Oprogramie1->setText(Texts::at(9));

    rgGwar->setTitle(Texts::at(10));
    rgGwar->setToolTip(Texts::at(11));
    lVzor->setText(Texts::at(12));
    lCzas->setText(Texts::at(47));
    lPozostalo->setText(Texts::at(48));
    lKombinacje->setText(Texts::at(49));
    lWszystkie->setText(Texts::at(50));

    StyleButtons(this, Qt::white, QColor(160, 160, 155), QColor(221, 209, 165));
    VTP->ShowRows(13);
    EnableGroup(GroupInput, true);

    setWindowTitle(Windows::programName());
    resize(806, 580);
}

const SystemTable &TForm1::system() const
{
    return m_system.table();
}

QString TForm1::countLine() const
{
    return pColText->text();
}

void TForm1::setCountLine(const QString &text)
{
    pColText->setText(text);
}

bool TForm1::event(QEvent *event)
{
    // This test only decides whether to queue FormActivate. The flag is not set here, so several
    // activations may each queue a call before the first one runs.
    if (event->type() == QEvent::WindowActivate && !m_winningsShown && settings().PokazPomoc) {
        // Shown once the activation has been handled, not from inside it.
        QTimer::singleShot(0, this, &TForm1::FormActivate);
    }
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the program; a run in progress ends with it, without the question.
    if (m_generating) {
        m_closing = true;
        m_stop = true;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::FormActivate()
{
    // Both conditions are tested again because more than one call may have been queued and the
    // setting may have changed since.
    if (m_winningsShown || !settings().PokazPomoc)
        return;
    // Set before exec(), not after it. The dialog runs its own event loop and closing it activates
    // this window again, which would otherwise queue another showing.
    m_winningsShown = true;
    if (TWygrane *w = Windows::Wygrane())
        w->exec();
}

void TForm1::gWynikiMouseDown(int column)
{
    m_system.toggleColumn(column);
}

// Matches are numbered from 1 to 13 and each has selectors 0 to 3, so this switches on 52 buttons.
// KasujClick walks the same buttons and switches them off.
void TForm1::GradBtn6Click()
{
    for (int m = 1; m <= 13; ++m)
        for (int selector : {0, 1, 2, 3})
            VTP->SetButton(m, selector, true);
}

void TForm1::KasujClick()
{
    for (int m = 1; m <= 13; ++m)
        for (int selector : {0, 1, 2, 3})
            VTP->SetButton(m, selector, false);
}

void TForm1::DrukarkaClick()
{
    // Set-up only: the printer and its options are chosen here and kept for later printing; nothing
    // is printed, so the dialog's confirming button reads "OK", not "Tisk", and the choices that
    // only make sense for a print job (pages, selection, copies order) are left out.
    QPrintDialog dialog(Windows::printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    dialog.setWindowTitle(Texts::at(4));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The button box can be found only when Qt draws the dialog itself. With a native print dialog
    // there is no such child, and the captions are left as the platform sets them.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
        if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(Texts::at(149));
    }
    // The result needs no handling: the dialog works directly on the printer object obtained from
    // Windows, so accepted choices are already stored there, and after a cancel there is nothing
    // to do.
    dialog.exec();
}

void TForm1::bOfertaClick()
{
    ShowHelp(150);
}
void TForm1::bPomocClick()
{
    ShowHelp(0);
}
void TForm1::Pomoc1Click()
{
    ShowHelp(0);
}

void TForm1::Konfiguracja1Click()
{
    // Windows may return null for a window, and the command then does nothing. The other commands
    // that open windows follow the same pattern.
    if (TKonfig *konfig = Windows::Konfig())
        konfig->exec();
}

void TForm1::Oprogramie1Click()
{
    if (TOProgramie *about = Windows::OProgramie())
        about->exec();
}

void TForm1::DrukujClick()
{
    if (TDrukfrm *druk = Windows::Drukfrm()) {
        // The print window is set up for printing a system before each showing, because exec()
        // does not return until the window has been closed.
        druk->PrepareForSystem(QStringLiteral("Drukowanie"));
        druk->exec();
    }
}

void TForm1::GradBtn2Click()
{
    if (TKoszt *koszt = Windows::Koszt())
        koszt->showTool();
}

void TForm1::Button1Click()
{
    if (TFrmTest *test = Windows::FrmTest())
        test->Button1Click();
}

void TForm1::AnalizaClick()
{
    if (TAnalizaDlg *analiza = Windows::AnalizaDlg())
        analiza->AnalizaClick();
}

void TForm1::GradBtn5Click()
{
    if (TUsuwajForm *usuwaj = Windows::UsuwajForm())
        usuwaj->showTool();
}

void TForm1::GradBtn12Click()
{
    if (TKalkulator *kalkulator = Windows::Kalkulator())
        kalkulator->exec();
}

// checkedId() returns -1 when no button is checked; the lower bound turns that into index 0, the
// guarantee of 13, so callers always get a usable index.
int TForm1::guaranteeIndex() const
{
    return std::max(0, rgGwarButtons->checkedId());
}

// Updates three of the four readings. The fourth, vWszystkie, holds the total, which stays the
// same for a whole run and is set once when the run starts.
void TForm1::setStatusTexts(const GenerationProgress::Texts &texts)
{
    vPozostalo->setText(texts.timeLeft);
    vKombinacje->setText(texts.candidates);
    vCzas->setText(texts.elapsed);
}

// Runs a whole generation before returning. Input is checked first, then the controls are locked,
// the work is sliced through runSliced, the result is handed to the system and the controls are
// unlocked. Because events are processed during the run, other slots of this window can execute in
// the middle of this function.
void TForm1::StartClick()
{
    // Window events are handled during a run, so this slot could be entered a second time; the
    // flag makes such a call return without touching the run in progress.
    if (m_generating)
        return;
    if (!VTP->pattern().hasMixed()) {
        ShowMBox(Texts::at(Texts::EmptyPattern), MBox::OkOnly);
        return;
    }
    TipRanges ranges;
    if (!m_rangePanel->readRanges(&ranges)) {
        // Checked before anything is switched off, so a bad value never leaves the window locked.
        ShowMBox(QStringLiteral("Rozsah musí být zadán celými čísly od 0 do 13."), MBox::OkOnly);
        return;
    }

    // Locking both groups also disables their menu shortcuts, so the user cannot open, join or
    // import a system while one is being built. Help, the offer and Stop belong to neither group
    // and stay usable.
    EnableGroup(GroupMain, false);
    EnableGroup(GroupInput, false);
    m_generating = true;
    // Both flags may still be set from an earlier run or a late click on Stop. If they were not
    // cleared, the new run would see a stop request at its first check.
    m_stop = false;
    m_closing = false;
    bStop->show();

    // Both ways of building a system run in slices through the same driver; only what "Všechny"
    // counts differs: the candidates of a run, the allowed columns of the economical reduction.
    const auto run = [this](auto &work, std::int64_t all) {
        vWszystkie->setText(QString::number(all));
        // The bar runs over work.total(), the amount of work to examine, while the label above
        // shows the count passed in as all. For the generator the two are the same figure; for the
        // reduction the label shows the allowed columns instead.
        pBar->setRange(0, static_cast<int>(work.total()));
        pBar->setValue(0);
        pBar->show();
        // Hiding the grid uncovers the status box in the same cell. Events are then processed once
        // so that the new state is painted before the first slice of work occupies the thread.
        gWyniki->hide();
        QCoreApplication::processEvents();
        runSliced(work, m_progress, m_slice,
                  {[this](const GenerationProgress::Texts &texts, std::int64_t examined) {
                       setStatusTexts(texts);
                       // repaint() draws the remaining time at once instead of waiting for the
                       // next paint event.
                       vPozostalo->repaint();
                       pBar->setValue(static_cast<int>(examined));
                       // The only place where window messages get through during a run: Stop is
                       // handled here.
                       QCoreApplication::processEvents();
                   },
                   [this] {
                       // The question is asked only for a click on Stop. With OK m_stop stays true
                       // and the run ends; with any other answer it becomes false and the run
                       // continues as if Stop had not been pressed. When the window is closing,
                       // the question is skipped and the run simply ends.
                       if (m_stop && !m_closing)
                           m_stop = ShowMBox(Texts::at(Texts::AskStop), MBox::OkCancel) == MBox::Ok;
                       return m_stop;
                   }});
        gWyniki->show();
        pBar->hide();
        bStop->hide();
        // A stopped reduction still hands over the best complete system it found.
        const int kept = work.kept();
        // The kept count is read into a variable beforehand because takeColumns() hands the
        // columns away and C++ does not fix the order in which arguments are evaluated.
        m_system.takeGenerated(work.takeColumns(), kept);
    };
    // The economical method is used only below a guarantee of 13. With the box checked, 12 (index
    // 1) goes to the reduction, but 13 (index 0) still goes to the generator.
    if (cbUsporne->isChecked() && guaranteeIndex() > 0) {
        Reduction reduction(VTP->pattern(), ranges, guaranteeIndex());
        // The method is remembered because a later save writes it into the file header through
        // controlsHeader().
        m_method = SystemFile::MethodEconomical;
        run(reduction, reduction.allowedCount());
    } else {
        Generator generator(VTP->pattern(), ranges, guaranteeIndex());
        m_method = SystemFile::MethodGreedy;
        run(generator, generator.total());
    }
    // A new system is read from its first column, wherever the old one was scrolled to.
    gWyniki->scrollToColumn(1);

    setStatusTexts(GenerationProgress::finalTexts());
    // Cleared only after the result has been taken over and the final texts are set. From here on
    // closeEvent no longer treats closing as the end of a run, and Start works again.
    m_generating = false;
    EnableGroup(GroupMain, true);
    EnableGroup(GroupInput, true);
    // Start lost the focus when it was switched off; left to itself the focus would land on the
    // first button still enabled (Nabídka), where Space opens the offer page.
    GradBtn11->setFocus(Qt::OtherFocusReason);
}

// Checks the current table against the pattern, guarantee and ranges as the controls show them
// now. If the user has changed them since the system was made, the answer concerns the new
// settings, not those the system was built with.
void TForm1::ProverZarukuClick()
{
    if (m_system.isEmpty()) {
        ShowMBox(Texts::at(Texts::IncompleteTable), MBox::OkOnly);
        return;
    }
    // Every result the pattern and the ranges allow: the ranges a Start reads (the edits), or the
    // track bars when an edit holds no number.
    SystemFileHeader header = controlsHeader();
    TipRanges typed;
    // readRanges fills a separate variable and the header is replaced only on success, so after a
    // failure the header keeps the complete ranges taken from the track bars.
    if (m_rangePanel->readRanges(&typed))
        header.ranges = typed;
    const SystemFileData data = SystemFile::fromTable(m_system.table(), header);
    // Turns the index back into the number the user knows: with 13 matches, index 2 gives 11. The
    // index itself is still what holds() expects further down.
    const int guarantee = TipPattern::Matches - header.guaranteeIndex;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<Verify::Outcome> outcome = Verify::check(header.pattern, header.ranges, data.codes, data.flags);
    // Restored before any of the message boxes below, on the failure path as well, since an
    // override cursor applies to the whole application until it is removed.
    QApplication::restoreOverrideCursor();
    if (!outcome) {
        ShowMBox(outcome.error(), MBox::OkOnly);
        return;
    }
    // With no possible result there is no worst case to report, so this is answered separately
    // before the guarantee is judged.
    if (outcome->results == 0) {
        ShowMBox(QStringLiteral("Vzor a rozsahy nepřipouštějí žádný výsledek."), MBox::OkOnly);
        return;
    }
    if (outcome->holds(header.guaranteeIndex))
        ShowMBox(QStringLiteral("Záruka %1 platí: nejhorší z %2 výsledků má %3 zásahů.")
                     .arg(guarantee)
                     .arg(outcome->results)
                     .arg(outcome->worst),
                 MBox::OkOnly);
    else
        ShowMBox(QStringLiteral("Záruka %1 neplatí: výsledek %2 má jen %3 zásahů.")
                     .arg(guarantee)
                     .arg(outcome->worstResultText())
                     .arg(outcome->worst),
                 MBox::OkOnly);
}

// Only leaves a request. The run picks it up at its next stop check, and that is where the user is
// asked to confirm.
void TForm1::bStopClick()
{
    m_stop = true;
}

// Returns the chosen path, or an empty string when the user cancels, which the callers take as a
// sign to do nothing. When m_chooseFile is set it replaces the dialog completely, so the suffix
// and the filters below do not apply to its answer.
QString TForm1::chooseFile(FileDialog dialog)
{
    if (m_chooseFile)
        return m_chooseFile(dialog);
    QFileDialog box(this);
    // A name typed without an extension gets this one, so "abc" is returned as "abc.stp". The same
    // applies to the suggested name below.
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

// Collects what the controls show at this moment, plus the method remembered from the last run or
// opened file. The ranges come from the track bars, not from the typed edits; ProverZarukuClick
// replaces them when the edits can be read.
SystemFileHeader TForm1::controlsHeader() const
{
    SystemFileHeader header;
    header.pattern = VTP->pattern();
    header.guaranteeIndex = guaranteeIndex();
    header.method = m_method;
    header.ranges = m_rangePanel->trackBarRanges();
    return header;
}

void TForm1::showHeader(const SystemFileHeader &header)
{
    // The controls show a file's header within their own ranges; a later Zapiš writes back what
    // they show, as losar-cli join does.
    const SystemFileHeader shown = ControlsHeader::shown(header);
    m_method = shown.method;
    VTP->setPattern(shown.pattern);
    // button() returns null for an id that is not in the group, so this line relies on the
    // adjusted header having a guarantee index from 0 to 3.
    rgGwarButtons->button(shown.guaranteeIndex)->setChecked(true);
    m_rangePanel->showRanges(shown.ranges);
}

void TForm1::reportFileError(const QString &fileName, const QString &reason, bool writing)
{
    const QString name = QDir::toNativeSeparators(fileName);
    // Both values go into one arg() call, which replaces the placeholders in a single pass. With
    // two chained calls, a file name containing "%2" would itself be filled in with the reason.
    const QString text = writing ? QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(name, reason)
                                 : QStringLiteral("Soubor „%1“ nelze otevřít.\n%2").arg(name, reason);
    QMessageBox::critical(this, QApplication::applicationName(), text);
}

namespace {

// Drives the progress window from the file functions' progress reports.
SystemFile::Progress progressWindow(TPostep *window)
{
    // The window may be null, and the reports are then ignored. It is started by the first report
    // rather than in advance, so an operation that fails before reporting any progress does not
    // show it.
    return [window](int done, int total) {
        if (!window)
            return;
        if (!window->isVisible())
            window->start(total);
        // The maximum is kept at 1 or more because a QProgressBar with the range 0 to 0 switches
        // to its busy animation. A total of 0 thus gives a bar from 0 to 1, and with a total of 50
        // a report of 60 is shown as 50.
        window->bar()->setMaximum(std::max(1, total));
        window->bar()->setValue(std::min(done, std::max(1, total)));
    };
}

} // namespace

// Returns true when an error was reported and the caller has to stop, false when the read
// succeeded. A bad format gets a fixed text from the table; other errors name the file and give
// the reason.
bool TForm1::reportReadError(const QString &fileName, SystemFile::Error error, const QString &reason)
{
    switch (error) {
    case SystemFile::Error::None:
        return false;
    case SystemFile::Error::BadFormat:
        ShowMBox(Texts::at(Texts::BadFileFormat), MBox::OkOnly);
        return true;
    default:
        reportFileError(fileName, reason, false);
        return true;
    }
}

// Writes the current table together with a header taken from the controls, so changes made to the
// pattern or guarantee after a run go into the file as well.
void TForm1::ZapiszClick()
{
    const QString fileName = chooseFile(FileDialog::Save);
    if (fileName.isEmpty())
        return;
    TPostep *window = Windows::Postep();
    QString reason;
    const SystemFile::Error error =
        SystemFile::save(fileName, m_system.table(), controlsHeader(), &reason, progressWindow(window));
    // The progress window is finished before the result is examined, so it is not left open behind
    // an error message. Opening and joining use the same order.
    if (window)
        window->finish();
    if (error != SystemFile::Error::None)
        reportFileError(fileName, reason, true);
}

void TForm1::OtworzClick()
{
    const QString fileName = chooseFile(FileDialog::Open);
    if (fileName.isEmpty())
        return;
    TPostep *window = Windows::Postep();
    const SystemFile::OpenResult result = m_system.open(fileName, progressWindow(window));
    if (window)
        window->finish();
    // On an error the function leaves before showHeader, so the pattern, guarantee, ranges and
    // remembered method stay as they were.
    if (reportReadError(fileName, result.error, result.message))
        return;
    showHeader(result.header);
    gWyniki->scrollToColumn(1);
}

// Appends the columns of another file to the current system. Unlike opening, it does not show the
// file's header, so the controls and the remembered method are unchanged. Columns are counted from
// 1, so with 120 columns before the join the view moves to column 121, the first one added.
void TForm1::DolaczClick()
{
    const QString fileName = chooseFile(FileDialog::Open);
    if (fileName.isEmpty())
        return;
    TPostep *window = Windows::Postep();
    const Join::FileResult result = m_system.joinFile(fileName, progressWindow(window));
    if (window)
        window->finish();
    if (reportReadError(fileName, result.error, result.message))
        return;
    // Exceeding the capacity is not a read error: the file was read correctly, so it passes the
    // check above and needs its own message here.
    if (result.join.status == Join::Status::CapacityExceeded) {
        ShowMBox(QStringLiteral("Spojený systém by měl víc než 400 002 kombinací, nic nebylo přidáno."), MBox::OkOnly);
        return;
    }
    // The joined columns are what the user wants to see; a join that added none leaves the view.
    if (result.join.added > 0)
        gWyniki->scrollToColumn(result.join.before + 1);
}
