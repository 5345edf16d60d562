/*
 * Keeps one side's suspension rows packed at the top and counts them down. Add fills the first
 * free row. Step subtracts the time elapsed since each row's stamp and frees expired rows. Free
 * clears a row by hand, and Restamp moves stamps forward after a stop. Every change to the arrays
 * is mirrored into the grid through the cell writer.
 */
#include "console/SuspensionRows.h"

#include "console/ClockText.h"

using platform::TDateTime;

namespace console {

SuspensionRows::SuspensionRows(int (&player)[kRows], TDateTime (&time)[kRows], TDateTime (&stamp)[kRows],
                               CellReader cell, CellWriter setCell)
    : player_(player), time_(time), stamp_(stamp), cell_(std::move(cell)), setCell_(std::move(setCell))
{
}

bool SuspensionRows::Add(int playerNumber, const QString &timeText, TDateTime now)
{
    int row = 0;
    while (row < kRows && player_[row] != 0)
        ++row;
    if (row == kRows)
        return false;
    // Converted before any array is written, so a failing conversion leaves every row as it was.
    const TDateTime value = ClockText::SuspensionValue(timeText);
    player_[row] = playerNumber;
    time_[row] = value;
    stamp_[row] = now;
    setCell_(0, row, QString::number(playerNumber));
    setCell_(1, row, timeText);
    return true;
}

void SuspensionRows::ClearRow(int row)
{
    player_[row] = 0;
    setCell_(0, row, QString());
    setCell_(1, row, QString());
}

void SuspensionRows::ShiftUp(int from)
{
    // Each row takes the one below it, which is then cleared; e.g. rows A, B, C become B, C and an
    // empty last row after row 0 is freed.
    for (int j = from; j < kRows - 1; ++j) {
        time_[j] = time_[j + 1];
        stamp_[j] = stamp_[j + 1];
        player_[j] = player_[j + 1];
        setCell_(0, j, cell_(0, j + 1));
        setCell_(1, j, cell_(1, j + 1));
        ClearRow(j + 1);
    }
}

void SuspensionRows::Free(int row)
{
    if (row < 0 || row >= kRows)
        return;
    ClearRow(row);
    ShiftUp(row);
}

void SuspensionRows::Step(TDateTime now)
{
    int i = 0;
    while (i < kRows) {
        if (player_[i] <= 0) {
            ++i;
            continue;
        }
        // The time since the row's stamp is subtracted, then the stamp moves to now, so the next
        // step counts only the new interval.
        time_[i] -= now - stamp_[i];
        const QString text = ClockText::Suspension(time_[i]);
        setCell_(0, i, QString::number(player_[i]));
        setCell_(1, i, text);
        stamp_[i] = now;
        if (text == QLatin1String("0:00") || time_[i] <= 0) {
            ClearRow(i);
            ShiftUp(i);
            continue; // the row now holds the next player: count it in this same pass
        }
        ++i;
    }
}

void SuspensionRows::Restamp(TDateTime now)
{
    for (int i = 0; i < kRows; ++i) {
        if (player_[i] > 0)
            stamp_[i] = now;
    }
}

int SuspensionRows::RowOfClearButton(const QString &name, bool &left)
{
    if (name.size() < 7 || !name.at(6).isDigit())
        return -1;
    left = name.at(5) == QLatin1Char('L');
    const int row = name.at(6).digitValue() - 1;
    return row >= 0 && row < kRows ? row : -1;
}

} // namespace console
