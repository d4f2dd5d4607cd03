#pragma once

#include <QPixmap>
#include <QTableView>

#include <cstdint>
#include <vector>

class TextGridModel;

// The test dialog's string grid: cells as text, fixed leading rows and columns, a selected row
// (its cursor), and its own drawing: a picture tiled under the cells and a navy cursor with
// yellow text. Cells are addressed column first, as in cell(column, row).
class TextGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(quint16 alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(bool pictureShown READ pictureShown WRITE setPictureShown)
    Q_PROPERTY(bool cursorShown READ cursorShown WRITE setCursorShown)

public:
    // Text format flags of the classic text-drawing call.
    enum Format : quint16 {
        Left = 0,
        Center = 1,
        Right = 2,
        VCenter = 4,
        Bottom = 8,
        SingleLine = 32,
        DefaultAlignment = Center | VCenter | SingleLine, // 37
    };

    explicit TextGrid(QWidget *parent = nullptr);
    ~TextGrid() override;

    quint16 alignment() const { return m_alignment; }
    void setAlignment(quint16 flags);
    // The picture tiled under the cells; assigning one copies it and shows it.
    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    bool pictureShown() const { return m_pictureShown; }
    void setPictureShown(bool on);
    bool cursorShown() const { return m_cursorShown; }
    void setCursorShown(bool on);

    // Qt's alignment for the text format flags.
    static Qt::Alignment qtAlignment(quint16 flags);

    int colCount() const;
    int rowCount() const;
    void setColCount(int count);
    void setRowCount(int count);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);
    void setColWidth(int column, int width);
    void setDefaultRowHeight(int height);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    // Writes `texts` into one column from row `first` on (the grid grows to hold them) with one
    // change announcement, so thousands of winning columns fill at once.
    void setColumnCells(int column, int first, std::vector<QString> texts);
    // Empties every cell of a column.
    void clearColumn(int column);

    // The selected row; moving it selects the whole row.
    int row() const;
    void setRow(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Typing letters looks nothing up: the grid's texts are not the user's to search.
    void keyboardSearch(const QString &) override {}

private:
    TextGridModel *m_model = nullptr;
    quint16 m_alignment = DefaultAlignment;
    QPixmap m_picture;
    bool m_pictureShown = false;
    bool m_cursorShown = true;
    int m_fixedCols = 0;
};
