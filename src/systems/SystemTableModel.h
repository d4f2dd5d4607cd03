#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <QVariant>

#include <array>
#include <functional>

class CurrentSystem;
class SystemTable;

// The system table as an item model for the grid gWyniki. It does not own the table and holds no
// per-cell data: every text and colour is looked up from the table's compact arrays, so a system
// of 400,001 columns costs the model nothing beyond the table itself.
//
// Model row r is match r + 1; model column i is system column i + 1 (the grid's data columns, the
// blank one of an empty system included). The horizontal header carries the column numbers, the
// vertical header the match numbers "1" to "13".
//
// Background: the window colour for a selected column, the grey-text colour for an unselected one,
// for system columns 1..columnCount only. Grid columns beyond the system (the blank column of an
// empty system, the spare columns while a generation runs) have no background of their own and
// show the view's plain base, like an empty sheet: they are not columns anyone can switch off.
//
// The model follows its CurrentSystem by signal: a reset for every new system (generation,
// opening, joining, clearing), one ranged dataChanged for every pass over the flags. Nobody tells
// it by hand.
class SystemTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SystemTableModel(const CurrentSystem &system, QObject *parent = nullptr);

    const CurrentSystem &system() const { return m_system; }
    const SystemTable &table() const { return m_table; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The two column colours; by default the application palette's base (the window colour) and
    // its disabled text colour (the grey-text colour).
    void setColours(const QColor &selected, const QColor &unselected);
    QColor selectedColour() const;
    QColor unselectedColour() const;

    // The tooltip of the header cell of system column c (1-based), asked for only when the user
    // rests the mouse on it; none while no source is set. The program shows the column's chance
    // under the player's estimates there.
    using HeaderToolTip = std::function<QString(int c)>;
    void setHeaderToolTip(HeaderToolTip toolTip) { m_headerToolTip = std::move(toolTip); }

    // The system column (1-based) of a model index, 0 for an invalid one.
    static int systemColumn(const QModelIndex &index) { return index.isValid() ? index.column() + 1 : 0; }

private:
    // The flags of system columns first..last (1-based, clipped to the grid) may have changed: one
    // ranged dataChanged for their backgrounds.
    void flagsChanged(int first, int last);

    const CurrentSystem &m_system;
    const SystemTable &m_table;
    // Looked up, never built, in data(): a 400,001-column grid asks for them on every repaint.
    std::array<QVariant, 9> m_cellTexts;     // by cell code 1..8
    std::array<QVariant, 14> m_matchNumbers; // by match 1..13
    QVariant m_selectedBrush;
    QVariant m_unselectedBrush;
    QVariant m_centred;
    HeaderToolTip m_headerToolTip;
};

// The grid gWyniki: fixed 40 x 25 pixel cells (no measuring of 400,001 columns), per-pixel
// horizontal scrolling, no editing and no selection highlight, since the background colour already
// shows each column's flag. The 13 rows always fit, so the mouse wheel (with or without Shift)
// moves along the columns.
//
// The keyboard has a current column, framed while the grid has the focus: the arrows move it by a
// column, PageUp and PageDown by a screen, Home and End to the first and last column, the view
// following; Space switches it as a click does. A click makes the clicked column current.
//
// columnPressed(c) is emitted for a press of any mouse button, with any modifiers, on a cell or on
// the header section of system column c (1-based). Each press of a double click counts once. Presses on
// the match-number header, the corner or the empty area beside the last column emit nothing.
class SystemGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 40;
    static constexpr int RowHeight = 25;

    explicit SystemGrid(QWidget *parent = nullptr);

    // Scrolls so that system column c (1-based) stands at the left edge, or as far left as the
    // scroll range allows; the rows go back to the top.
    void scrollToColumn(int c);
    // The first system column (1-based) whose left edge is in view.
    int firstVisibleColumn() const;
    // The current column of the keyboard (1-based), within the grid's columns.
    int currentColumn() const;
    void setCurrentColumn(int c);
    // The last system column (1-based) that is wholly in view.
    int lastVisibleColumn() const;

    // The header's type: the widest column number must fit a 40-pixel section.
    static QFont headerFont(const QFont &base, int availableWidth);
    // The widest column number a system can carry.
    static QString widestHeaderText();

signals:
    void columnPressed(int c);
    // The table's menu is wanted at `globalPos`: from the keyboard (the Menu key, Shift+F10) or a
    // right click on the match numbers. A right click on a column toggles it and opens nothing.
    void contextMenuWanted(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void scrollColumnsBy(int pixels);
    // Moves the current column to c and scrolls by whole columns until it is in view.
    void moveCurrent(int c);
    int m_wheelRemainder = 0;
    int m_current = 1;
};
