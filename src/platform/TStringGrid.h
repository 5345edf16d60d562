#pragma once
// Grid of text cells, ColCount columns by RowCount rows, Cells(col, row). The operator does
// not edit cells; the program sets them. Every change publishes the cells (PubCell). Tab leaves
// the grid for the next control; the arrow keys move between the cells.
#include "platform/TControl.h"

#include <QTableWidget>

class TStringGrid : public QTableWidget, public TControl {
    Q_OBJECT
public:
    explicit TStringGrid(TComponent *owner, QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void SetColCount(int n);
    void SetRowCount(int n);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    // Background colour of the cells.
    void SetColor(const QColor &c);
    QColor Color() const;
    // Colour of the cells' text.
    void SetFontColor(const QColor &c);
    QColor FontColor() const;
    // How the cells are drawn: plain (classic) or in the style of the current theme.
    enum TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };
    TGridDrawingStyle DrawingStyle = gdsThemed;

private:
    void PublishAll();
};
