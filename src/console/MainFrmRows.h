#pragma once
// The main window's suspension rows of one side, over its members and its grid.
#include "console/SuspensionRows.h"

class TMainForm;

namespace console {

// The left rows (delPlayerL, delTimeL, delStampL, DeLstL) or the right ones.
SuspensionRows SuspensionRowsOf(TMainForm &form, bool left);

} // namespace console
