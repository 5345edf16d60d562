/*
 * Repeats the hot key up to 20 times, waiting at most a second after each, until the editor shows,
 * then requires it to take the focus within 20 seconds.
 */
#include "support/LayoutEditorOnX.h"

#include "support/WaitFor.h"

namespace testsupport {

unsigned long OpenLayoutEditor(XServer &x)
{
    unsigned long editor = 0;
    for (int press = 0; press < 20 && !editor; ++press) {
        x.PressKeys({"Control_L", "Alt_L", "q"});
        WaitFor([&] { return (editor = x.ShownWindow("ConfigForm")) != 0; }, 1000);
    }
    if (!editor || !WaitFor([&] { return x.HasFocus(editor); }, 20000))
        return 0;
    return editor;
}

} // namespace testsupport
