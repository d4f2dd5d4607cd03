#include "systems/SystemTableModel.h"

#include "core/Limits.h"
#include "systems/Cells.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTable.h"

#include <QApplication>
#include <QBrush>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

SystemTableModel::SystemTableModel(const CurrentSystem &system, QObject *parent)
    : QAbstractTableModel(parent), m_system(system), m_table(system.table()), m_centred(int(Qt::AlignCenter))
{
    // The model follows the system it shows: a new system is one reset, a pass over the flags one
    // ranged dataChanged.
    connect(&system, &CurrentSystem::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&system, &CurrentSystem::flagsChanged, this, &SystemTableModel::flagsChanged);

    for (int code = Cells::FirstCode; code <= Cells::LastCode; ++code)
        m_cellTexts[static_cast<std::size_t>(code)] = Cells::text(static_cast<std::uint8_t>(code));
    m_cellTexts[0] = QString();
    for (int m = 1; m <= SystemTable::Matches; ++m)
        m_matchNumbers[static_cast<std::size_t>(m)] = QString::number(m);

    const QPalette palette = QGuiApplication::palette();
    setColours(palette.color(QPalette::Active, QPalette::Base),
               palette.color(QPalette::Disabled, QPalette::Text));
}

int SystemTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SystemTable::Matches;
}

int SystemTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.dataColumnCount();
}

QVariant SystemTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const int c = index.column() + 1;
    const int m = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        const std::uint8_t code = m_table.cellCode(c, m);
        return m_cellTexts[Cells::isValidCode(code) ? code : 0];
    }
    case Qt::TextAlignmentRole:
        return m_centred;
    case Qt::BackgroundRole:
        if (c > m_table.columnCount())
            return QVariant();
        return m_table.flag(c) ? m_selectedBrush : m_unselectedBrush;
    default:
        return QVariant();
    }
}

QVariant SystemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return m_centred;
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal) {
        if (!m_headerToolTip || section < 0 || section >= m_table.columnCount())
            return QVariant();
        return m_headerToolTip(section + 1);
    }
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_table.dataColumnCount() ? QVariant(m_table.headerText(section + 1)) : QVariant();
    return section < SystemTable::Matches ? m_matchNumbers[static_cast<std::size_t>(section + 1)]
                                          : QVariant();
}

Qt::ItemFlags SystemTableModel::flags(const QModelIndex &index) const
{
    // Enabled but not selectable or editable: a press toggles the column's flag instead.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void SystemTableModel::flagsChanged(int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, m_table.dataColumnCount());
    if (first > last)
        return;
    emit dataChanged(index(0, first - 1), index(SystemTable::Matches - 1, last - 1), {Qt::BackgroundRole});
}

void SystemTableModel::setColours(const QColor &selected, const QColor &unselected)
{
    m_selectedBrush = QBrush(selected);
    m_unselectedBrush = QBrush(unselected);
    flagsChanged(1, m_table.dataColumnCount());
}

QColor SystemTableModel::selectedColour() const
{
    return m_selectedBrush.value<QBrush>().color();
}

QColor SystemTableModel::unselectedColour() const
{
    return m_unselectedBrush.value<QBrush>().color();
}

SystemGrid::SystemGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("gWyniki"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // It takes the keyboard focus so the scrolling keys reach it; no cell ever becomes current.
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Fixed sizes: a resize mode that measures contents would visit all 400,001 columns.
    QHeaderView *h = horizontalHeader();
    h->setMinimumSectionSize(1);
    h->setDefaultSectionSize(ColumnWidth);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setFixedHeight(RowHeight);
    h->viewport()->installEventFilter(this);
    // Six-digit column numbers (up to 400,002) must be read in full inside the section's margins.
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    h->setFont(headerFont(h->font(), ColumnWidth - 2 * margin - 2));

    QHeaderView *v = verticalHeader();
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint &pos) { emit contextMenuWanted(v->mapToGlobal(pos)); });
    v->setMinimumSectionSize(1);
    v->setDefaultSectionSize(RowHeight);
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setSectionsClickable(false);
    v->setHighlightSections(false);
    v->setFixedWidth(ColumnWidth);
}

void SystemGrid::mousePressEvent(QMouseEvent *event)
{
    // The base class would move a current cell and draw its focus frame; a press here only ever
    // means "toggle this column".
    event->accept();
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        setCurrentColumn(index.column() + 1);
        emit columnPressed(index.column() + 1);
    }
}

void SystemGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click has already come as a press of its own and toggled. The
    // base class would turn this event into one more press.
    event->accept();
}

bool SystemGrid::eventFilter(QObject *watched, QEvent *event)
{
    QHeaderView *h = horizontalHeader();
    if (watched == h->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The header reports left-button presses only; a column toggles on any button.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int section = h->logicalIndexAt(mouse->position().toPoint());
        if (section >= 0) {
            setFocus(Qt::MouseFocusReason);
            setCurrentColumn(section + 1);
            emit columnPressed(section + 1);
        }
        return true;
    }
    if (watched == h->viewport() && event->type() == QEvent::MouseButtonDblClick)
        return true; // its press has toggled already
    return QTableView::eventFilter(watched, event);
}

QString SystemGrid::widestHeaderText()
{
    return QString::number(Limits::Capacity);
}

QFont SystemGrid::headerFont(const QFont &base, int availableWidth)
{
    // A condensed face where there is one; then the largest size at which the number fits.
    QFont font = base;
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Arial Narrow"), base.family()});
    const int start = base.pixelSize() > 0 ? base.pixelSize() : QFontMetrics(base).height() - 2;
    for (int pixels = std::max(start, 8); pixels >= 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(widestHeaderText()) <= availableWidth)
            break;
    }
    return font;
}

void SystemGrid::scrollToColumn(int c)
{
    // A new model lays itself out only later; the scroll ranges must already fit it here.
    executeDelayedItemsLayout();
    updateGeometries();
    const QHeaderView *h = horizontalHeader();
    const int section = std::clamp(c - 1, 0, std::max(0, h->count() - 1));
    horizontalScrollBar()->setValue(h->count() > 0 ? h->sectionPosition(section) : 0);
    verticalScrollBar()->setValue(0);
}

int SystemGrid::firstVisibleColumn() const
{
    const int section = horizontalHeader()->logicalIndexAt(0);
    return section < 0 ? 0 : section + 1;
}

int SystemGrid::currentColumn() const
{
    const int count = model() ? model()->columnCount() : 0;
    return count > 0 ? std::clamp(m_current, 1, count) : 0;
}

void SystemGrid::setCurrentColumn(int c)
{
    m_current = std::max(1, c);
    viewport()->update();
}

int SystemGrid::lastVisibleColumn() const
{
    const QHeaderView *h = horizontalHeader();
    const int right = viewport()->width();
    int section = h->logicalIndexAt(right - 1);
    if (section < 0)
        return h->count();
    if (h->sectionViewportPosition(section) + h->sectionSize(section) > right)
        --section;
    return std::max(section, h->logicalIndexAt(0)) + 1;
}

void SystemGrid::moveCurrent(int c)
{
    const int count = model() ? model()->columnCount() : 0;
    if (count <= 0)
        return;
    setCurrentColumn(std::clamp(c, 1, count));
    const QHeaderView *h = horizontalHeader();
    const int section = currentColumn() - 1;
    const int left = h->sectionViewportPosition(section);
    const int right = left + h->sectionSize(section);
    // By whole columns, so the columns keep standing where the scrolling keys put them.
    if (left < 0)
        scrollColumnsBy(-((-left + ColumnWidth - 1) / ColumnWidth) * ColumnWidth);
    else if (right > viewport()->width())
        scrollColumnsBy((right - viewport()->width() + ColumnWidth - 1) / ColumnWidth * ColumnWidth);
}

void SystemGrid::scrollColumnsBy(int pixels)
{
    QScrollBar *bar = horizontalScrollBar();
    bar->setValue(bar->value() + pixels);
}

void SystemGrid::wheelEvent(QWheelEvent *event)
{
    // Up or left moves towards column 1. Whichever way the wheel turns, and whether or not Shift
    // turned it into a sideways wheel, it moves along the columns.
    const QPoint pixels = event->pixelDelta();
    if (!pixels.isNull()) {
        const int delta = std::abs(pixels.y()) >= std::abs(pixels.x()) ? pixels.y() : pixels.x();
        scrollColumnsBy(-delta);
        event->accept();
        return;
    }
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.y()) >= std::abs(angle.x()) ? angle.y() : angle.x();
    // One notch (120) moves by the desktop's wheel step in columns; fine wheels add up.
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    scrollColumnsBy(-notches * std::max(1, QApplication::wheelScrollLines()) * ColumnWidth);
    event->accept();
}

void SystemGrid::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = horizontalScrollBar();
    // A current column scrolled out of sight (by the wheel or the scroll bar) starts again from
    // what the user sees.
    int current = currentColumn();
    if (current > 0 && (current < firstVisibleColumn() || current > lastVisibleColumn()))
        current = firstVisibleColumn();
    const int page = std::max(ColumnWidth, viewport()->width() / ColumnWidth * ColumnWidth);
    switch (event->key()) {
    case Qt::Key_Home:
        bar->setValue(bar->minimum());
        moveCurrent(1);
        break;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        moveCurrent(model() ? model()->columnCount() : 0);
        break;
    case Qt::Key_PageUp:
        scrollColumnsBy(-page);
        moveCurrent(current - page / ColumnWidth);
        break;
    case Qt::Key_PageDown:
        scrollColumnsBy(page);
        moveCurrent(current + page / ColumnWidth);
        break;
    case Qt::Key_Left:
        moveCurrent(current - 1);
        break;
    case Qt::Key_Right:
        moveCurrent(current + 1);
        break;
    case Qt::Key_Space:
        if (current > 0 && !event->isAutoRepeat()) {
            moveCurrent(current);
            emit columnPressed(current);
        }
        break;
    default:
        // Tab and the rest go on as usual; the base class would move a current cell instead.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SystemGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const int c = currentColumn();
    if (!hasFocus() || c <= 0)
        return;
    // The current column framed from the first match to the last, in the colour of the focus.
    const QHeaderView *h = horizontalHeader();
    const QRect column(h->sectionViewportPosition(c - 1), 0, h->sectionSize(c - 1),
                       verticalHeader()->length());
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(column.adjusted(1, 1, -2, -2));
}

void SystemGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void SystemGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void SystemGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        emit contextMenuWanted(viewport()->mapToGlobal(viewport()->rect().center()));
        event->accept();
        return;
    }
    event->ignore();
}
