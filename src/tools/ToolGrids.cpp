/*
 * Builds small fixed-size text grids on QTableWidget, writes and reads their cells and fits their
 * type. A grid is made once with all its cells, and two dynamic properties on the widget remember
 * which edges are headings, so a later write needs nothing but the widget. Cells are addressed by
 * column, then row, the reverse of Qt's order. Font fitting reads the column widths, so it comes
 * after the grid is made; heading cells carry their own font and keep it.
 */
#include "tools/ToolGrids.h"

#include "tools/ToolWindow.h"

#include <QHeaderView>
#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const char *const FixedRow = "fixedRow";
const char *const FixedColumn = "fixedColumn";

} // namespace

namespace ToolGrids {

QTableWidget *make(const char *name, int columns, int rows, std::initializer_list<int> widths, int rowHeight,
                   bool fixedRow, bool fixedColumn, QWidget *parent)
{
    auto *grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(QLatin1String(name));
    grid->setProperty(FixedRow, fixedRow);
    grid->setProperty(FixedColumn, fixedColumn);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The style's own minimum section size could be larger than the narrow columns and low rows
    // asked for, and would widen them.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int c = 0;
    int total = 0;
    for (int w : widths) {
        grid->setColumnWidth(c++, w);
        total += w;
    }
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setFont(ToolWindow::labelFont(12, false));
    grid->setWordWrap(false);
    // The narrow heading column holds "13." whole rather than an ellipsis.
    grid->setTextElideMode(Qt::ElideNone);
    // The frame takes its width on both sides. Widths 24, 93, 97 and 99 with 14 rows of 25 give
    // 313 x 350 inside it.
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(total + frame, rows * rowHeight + frame);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col)
            set(grid, col, r, QString());
    return grid;
}

void set(QTableWidget *grid, int column, int row, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    // The look is decided once, when the item is created; later writes change the text alone.
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled);
        const bool fixed = (row == 0 && grid->property(FixedRow).toBool()) ||
                           (column == 0 && grid->property(FixedColumn).toBool());
        if (fixed) {
            item->setBackground(grid->palette().color(QPalette::Button));
            item->setFont(ToolWindow::labelFont(11));
        }
        // The table takes ownership of the item.
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

int textWidth(const QTableWidget *grid, int column)
{
    // The item delegate keeps the focus frame's margin and one pixel on either side of the text.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // With a focus margin of 2, a 93-pixel column leaves 93 - 1 - 2 * 3 = 86 pixels.
    const int line = grid->showGrid() ? 1 : 0;
    return grid->columnWidth(column) - line - 2 * margin;
}

void fitFont(QTableWidget *grid, const QString &widest, int firstColumn)
{
    // With no column from firstColumn on, the room stays unlimited and the first size tried fits.
    int room = std::numeric_limits<int>::max();
    for (int c = firstColumn; c < grid->columnCount(); ++c)
        room = std::min(room, textWidth(grid, c));
    const QFont base = grid->font();
    // pixelSize() is -1 for a font set in points, so the line height stands in as the starting
    // size.
    const int start = base.pixelSize() > 0 ? base.pixelSize() : QFontMetrics(base).height();
    QFont narrow = base;
    narrow.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                        QStringLiteral("Arial Narrow"), base.family()});
    // Not below 10 pixels in the grid's own face: a narrow face reads better than tiny type.
    for (const auto &[face, smallest] : {std::pair<QFont, int>{base, 10}, std::pair<QFont, int>{narrow, 7}}) {
        QFont font = face;
        for (int pixels = start; pixels >= smallest; --pixels) {
            font.setPixelSize(pixels);
            if (QFontMetrics(font).horizontalAdvance(widest) <= room) {
                grid->setFont(font);
                return;
            }
        }
    }
    // Nothing fitted: the narrow face at 7 pixels is used anyway.
    QFont font = narrow;
    font.setPixelSize(7);
    grid->setFont(font);
}

QString text(const QTableWidget *grid, int column, int row)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace ToolGrids
