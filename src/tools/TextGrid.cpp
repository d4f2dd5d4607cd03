/*
 * Implements a text-only table view whose model stores each column as its own list of strings.
 * TextGrid passes cell access and resizing to the model, which announces the changes to the view,
 * while the delegate draws each cell with the grid's font, flags and cursor setting. Painting goes
 * in layers: the tiled picture first, then the cells, which leave their background open except on
 * the cursor row. The number of fixed columns is kept both in the grid and in the model, so it
 * must be changed through TextGrid::setFixedCols.
 */
#include "tools/TextGrid.h"

#include "ui/Look.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

// Cells as text, column first; a column holds only the rows written so far, so empty rows at the
// end of a long list cost nothing.
class TextGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The table is flat: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_cells.size());
    }

    // Only the text is supplied; colours, font and alignment come from the delegate.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return text(index.column(), index.row());
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Fixed cells are never part of the cursor.
        if (index.column() < m_fixedCols)
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // A cell not written yet, or outside the columns, reads as an empty string. The row needs no
    // check against m_rows, because write and setRows keep every column no longer than that.
    QString text(int column, int row) const
    {
        if (column < 0 || column >= static_cast<int>(m_cells.size()) || row < 0)
            return {};
        const auto &col = m_cells[static_cast<std::size_t>(column)];
        return row < static_cast<int>(col.size()) ? col[static_cast<std::size_t>(row)] : QString();
    }

    // At least one column always remains. Qt needs the change of storage between the begin and end
    // calls, whose ranges include both ends: going from 1 to 4 columns announces 1 to 3, and from
    // 4 to 2 announces 2 to 3.
    void setColumns(int count)
    {
        count = std::max(count, 1);
        const int now = static_cast<int>(m_cells.size());
        if (count > now) {
            beginInsertColumns({}, now, count - 1);
            m_cells.resize(static_cast<std::size_t>(count));
            endInsertColumns();
        } else if (count < now) {
            beginRemoveColumns({}, count, now - 1);
            m_cells.resize(static_cast<std::size_t>(count));
            endRemoveColumns();
        }
    }

    // Growing changes only the count, as unwritten cells take no storage. Shrinking also cuts the
    // longer columns; otherwise their old texts would reappear when the rows came back.
    void setRows(int count)
    {
        count = std::max(count, 1);
        if (count > m_rows) {
            beginInsertRows({}, m_rows, count - 1);
            m_rows = count;
            endInsertRows();
        } else if (count < m_rows) {
            beginRemoveRows({}, count, m_rows - 1);
            m_rows = count;
            for (auto &col : m_cells)
                if (static_cast<int>(col.size()) > count)
                    col.resize(static_cast<std::size_t>(count));
            endRemoveRows();
        }
    }

    // Overwrites the rows from `first` on and leaves later ones as they are. With first = 5 and
    // three texts, last is 7, so the table grows to at least 8 rows, and a gap above row 5 is
    // filled with empty strings. The rows are added before the texts, so that the change notice
    // names only rows the view knows. An empty list changes nothing and does not clear the column.
    void write(int column, int first, std::vector<QString> texts)
    {
        if (column < 0 || column >= static_cast<int>(m_cells.size()) || first < 0 || texts.empty())
            return;
        const int last = first + static_cast<int>(texts.size()) - 1;
        if (last >= m_rows)
            setRows(last + 1);
        auto &col = m_cells[static_cast<std::size_t>(column)];
        if (static_cast<int>(col.size()) <= last)
            col.resize(static_cast<std::size_t>(last + 1));
        std::move(texts.begin(), texts.end(), col.begin() + first);
        emit dataChanged(index(first, column), index(last, column), {Qt::DisplayRole});
    }

    // Drops the texts but keeps the row count. The last row is worked out before the clearing,
    // since the notice must cover the cells that held text.
    void clear(int column)
    {
        if (column < 0 || column >= static_cast<int>(m_cells.size()))
            return;
        auto &col = m_cells[static_cast<std::size_t>(column)];
        if (col.empty())
            return;
        const int last = static_cast<int>(col.size()) - 1;
        col.clear();
        emit dataChanged(index(0, column), index(last, column), {Qt::DisplayRole});
    }

    void setFixedCols(int count) { m_fixedCols = count; }

private:
    // Starts as one column and one row, the same minimum that setColumns and setRows keep.
    std::vector<std::vector<QString>> m_cells = std::vector<std::vector<QString>>(1);
    int m_rows = 1;
    int m_fixedCols = 0;
};

namespace {

// Every cell goes through this drawing: the cursor row in navy with yellow text, every other
// cell only its text, so the tiled picture shows around and behind it.
class TextGridDelegate : public QStyledItemDelegate
{
public:
    explicit TextGridDelegate(TextGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // The painter is shared by all cells, so its font and pen are saved and restored around each
    // one.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool selected =
            (option.state & QStyle::State_Selected) && index.column() >= m_grid->fixedCols();
        painter->save();
        painter->setFont(m_grid->font());
        if (selected && m_grid->cursorShown()) {
            painter->fillRect(option.rect, QColor(0, 0, 128));
            painter->setPen(QColor(255, 255, 0));
        } else {
            painter->setPen(m_grid->palette().color(QPalette::WindowText));
        }
        // The flags are read at each paint, so a new alignment needs only a repaint. The default
        // 37 is 1 + 4 + 32: centred both ways on a single line, without wrapping.
        const quint16 flags = m_grid->alignment();
        int textFlags = int(TextGrid::qtAlignment(flags));
        if (!(flags & TextGrid::SingleLine))
            textFlags |= Qt::TextWordWrap;
        // Two pixels stay free at the left and right edges of the cell.
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), textFlags, text);
        painter->restore();
    }

private:
    TextGrid *m_grid;
};

} // namespace

// The model and the delegate are children of the grid and are deleted with it.
TextGrid::TextGrid(QWidget *parent) : QTableView(parent), m_model(new TextGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new TextGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this, the style's own minimum could override small widths and heights set later.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // One row at a time, whole rows, and the view follows the scroll bar while it is dragged.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalScrollBar()->setTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab goes on to the next control of the window; the arrows move the cursor.
    setTabKeyNavigation(false);
    // The style's own selection panel would cover the picture; the cursor is drawn per cell.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, Qt::transparent);
    p.setColor(QPalette::HighlightedText, p.color(QPalette::WindowText));
    setPalette(p);
}

TextGrid::~TextGrid() = default;

// When flags conflict, Right wins over Center and Bottom over VCenter. For example, 1 + 2 = 3
// gives right and top, since without SingleLine the text stays at the top.
Qt::Alignment TextGrid::qtAlignment(quint16 flags)
{
    Qt::Alignment a = (flags & Right) ? Qt::AlignRight : (flags & Center) ? Qt::AlignHCenter : Qt::AlignLeft;
    // Vertical placement applies to single-line text only, as with the classic call.
    if (flags & SingleLine)
        a |= (flags & Bottom) ? Qt::AlignBottom : (flags & VCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    else
        a |= Qt::AlignTop;
    return a;
}

void TextGrid::setAlignment(quint16 flags)
{
    m_alignment = flags;
    viewport()->update();
}

void TextGrid::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    setPictureShown(true);
}

// With the picture on, the viewport stops filling its own background and paintEvent covers it with
// the tiles instead.
void TextGrid::setPictureShown(bool on)
{
    m_pictureShown = on;
    viewport()->setAutoFillBackground(!on);
    viewport()->update();
}

void TextGrid::setCursorShown(bool on)
{
    m_cursorShown = on;
    viewport()->update();
}

int TextGrid::colCount() const
{
    return m_model->columnCount();
}

int TextGrid::rowCount() const
{
    return m_model->rowCount();
}

void TextGrid::setColCount(int count)
{
    m_model->setColumns(count);
}

void TextGrid::setRowCount(int count)
{
    m_model->setRows(count);
}

// Updates both copies of the count: the model uses its own to make cells unselectable, the
// delegate and setRow use the grid's. Negative counts become 0.
void TextGrid::setFixedCols(int count)
{
    m_fixedCols = std::max(0, count);
    m_model->setFixedCols(m_fixedCols);
    viewport()->update();
}

// The column must exist already, so setColCount comes first.
void TextGrid::setColWidth(int column, int width)
{
    horizontalHeader()->resizeSection(column, width);
}

// Rows added later get this height too, so a growing list keeps its spacing.
void TextGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

QString TextGrid::cell(int column, int row) const
{
    return m_model->text(column, row);
}

// Writing below the last row adds the rows up to it.
void TextGrid::setCell(int column, int row, const QString &text)
{
    m_model->write(column, row, {text});
}

void TextGrid::setColumnCells(int column, int first, std::vector<QString> texts)
{
    m_model->write(column, first, std::move(texts));
}

void TextGrid::clearColumn(int column)
{
    m_model->clear(column);
}

// Without a current cell this answers 0, so callers always get a row they can write to.
int TextGrid::row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : 0;
}

// A row outside the table leaves the cursor where it is. The current cell is put in the first
// column that is not fixed, because fixed cells cannot be selected; if all columns are fixed, the
// last one is used.
void TextGrid::setRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const int column = std::min(m_fixedCols, colCount() - 1);
    setCurrentIndex(m_model->index(row, column));
}

// The tiles must come before the base class draws the cells over them. The inner block ends the
// painter first, since QTableView opens its own on the same viewport and a widget takes only one
// at a time.
void TextGrid::paintEvent(QPaintEvent *event)
{
    if (m_pictureShown && !m_picture.isNull()) {
        QPainter painter(viewport());
        Look::tile(painter, m_picture, viewport()->width(), viewport()->height());
    }
    QTableView::paintEvent(event);
}
