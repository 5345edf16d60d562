/*
 * Presents a QTableWidget as a grid with no headers and no in-place editing, with cells addressed
 * column first. SetColCount, SetRowCount and SetCells each end in PublishAll, which gathers every
 * cell into one list per row for PublishCells. The colour setters only change the palette and
 * publish nothing.
 */
#include "platform/TStringGrid.h"

#include "platform/TForm.h"

#include <QHeaderView>

TStringGrid::TStringGrid(TComponent *owner, QWidget *parent)
    : QTableWidget(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab move the focus to the next and previous control, as for any other
    // control of the form; the arrow keys move between the cells.
    setTabKeyNavigation(false);
    HookInputOf(viewport());
}

void TStringGrid::SetColCount(int n)
{
    // A negative count becomes 0, and shrinking the table drops the cells beyond the new size.
    setColumnCount(qMax(0, n));
    PublishAll();
}

void TStringGrid::SetRowCount(int n)
{
    setRowCount(qMax(0, n));
    PublishAll();
}

QString TStringGrid::Cells(int col, int row) const
{
    // QTableWidget::item takes the row first; an unset cell, or one outside the grid, reads as an
    // empty string.
    QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString &text)
{
    // Writes outside the grid are ignored; they do not grow it.
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    QTableWidgetItem *it = item(row, col);
    if (!it)
        setItem(row, col, it = new QTableWidgetItem);
    it->setText(text);
    PublishAll();
}

void TStringGrid::SetColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

QColor TStringGrid::Color() const
{
    return palette().color(QPalette::Base);
}

void TStringGrid::SetFontColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

QColor TStringGrid::FontColor() const
{
    return palette().color(QPalette::Text);
}

void TStringGrid::PublishAll()
{
    // Each row's list holds one entry per column, empty for unset cells; for example, 2 columns by
    // 3 rows gives 3 lists of 2 entries.
    QVector<QStringList> rows(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            rows[r] << Cells(c, r);
    PublishCells(rows);
}
