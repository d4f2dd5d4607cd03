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

} // namespace ToolGrids
