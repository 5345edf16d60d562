#pragma once
// The staged console's layout editor on an X server: opened with its hot key as a technician
// opens it.
#include "support/XServer.h"

namespace testsupport {

// Presses Ctrl+Alt+Q until the layout editor ("ConfigForm") is shown (the console takes the hot
// key once it has grabbed it), then waits for the editor to have the keyboard focus. The
// editor's window, or 0 when it did not come with the keys.
unsigned long OpenLayoutEditor(XServer &x);

} // namespace testsupport
