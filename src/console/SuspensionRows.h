#pragma once
// One side's three rows of suspended players: the player numbers, the time left of each row
// as of its stamp, the stamps, and the two cells per row of the side's grid (column 0 the
// player number, column 1 the time "m:ss"). The occupied rows always come first: adding takes
// the first free row, and freeing a row moves the rows below it up.
//
// The arrays are the main window's own members; the grid is reached through two functions so
// that the rows work on any grid (the window's string grid, or plain cells).
#include "platform/DateTime.h"

#include <QString>
#include <functional>

namespace console {

class SuspensionRows {
public:
    static constexpr int kRows = 3;
    using CellReader = std::function<QString(int col, int row)>;
    using CellWriter = std::function<void(int col, int row, const QString &text)>;

    SuspensionRows(int (&player)[kRows], platform::TDateTime (&time)[kRows],
                   platform::TDateTime (&stamp)[kRows], CellReader cell, CellWriter setCell);

    // Puts a player with the dialog's time text "m:ss" into the first free row, stamped `now`;
    // the cells show the number and the text as given. Returns false (nothing changed) when all
    // rows are taken. Throws EConvertError on a time text that does not convert, before any
    // change.
    bool Add(int playerNumber, const QString &timeText, platform::TDateTime now);
    // Frees a row by hand and moves the rows below it up (their cells with them).
    void Free(int row);
    // The countdown at `now`: every occupied row's time is brought up to date and shown; a row
    // whose time is up ("0:00" or less) is freed, and the row that moves into its place is
    // counted in the same pass.
    void Step(platform::TDateTime now);
    // Stamps every occupied row with `now`, so that time during which the clock stood is not
    // counted.
    void Restamp(platform::TDateTime now);

    // The side and row a "Оч." button frees, from its component name: the 6th character is
    // "L" for the left side (anything else is the right side), the 7th the row number from 1.
    // Returns the row index (0 to 2), or -1 when the name is too short or has no digit there.
    static int RowOfClearButton(const QString &name, bool &left);

private:
    void ClearRow(int row);
    void ShiftUp(int from);

    int (&player_)[kRows];
    platform::TDateTime (&time_)[kRows];
    platform::TDateTime (&stamp_)[kRows];
    CellReader cell_;
    CellWriter setCell_;
};

} // namespace console
