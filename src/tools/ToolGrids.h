#pragma once

#include <QString>

#include <initializer_list>

class QTableWidget;
class QWidget;

// The small read-only grids of the analysis dialog: cells as text, the first row and/or column
// drawn as fixed headings.
namespace ToolGrids {

QTableWidget *make(const char *name, int columns, int rows, std::initializer_list<int> widths, int rowHeight,
                   bool fixedRow, bool fixedColumn, QWidget *parent);

// Writes one cell, centred; a fixed cell gets the heading look.
void set(QTableWidget *grid, int column, int row, const QString &text);
QString text(const QTableWidget *grid, int column, int row);

// The width a cell of `column` leaves for its text, inside the grid line and the cell's margins.
int textWidth(const QTableWidget *grid, int column);
// Gives the grid the largest type, at most its present size, at which `widest` fits whole in every
// column from `firstColumn` on: the grid's own face first, then a narrow one.
void fitFont(QTableWidget *grid, const QString &widest, int firstColumn);

} // namespace ToolGrids
