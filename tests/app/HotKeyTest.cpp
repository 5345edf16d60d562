// The staged program on an X server of its own: Ctrl+Alt+Q, pressed while no window of the
// program has the focus, reaches it through its grab on the root window and opens the layout
// editor's window. Skipped where there is no Xvfb or no XTest library to press the keys with.
#include "support/ConsoleOnX.h"
#include "support/WaitFor.h"

#include <csignal>
#include <gtest/gtest.h>

#ifdef KELVANE_HAVE_X11
#include <X11/Xlib.h>

namespace {

bool grabRefused = false;
int NoteError(Display *, XErrorEvent *e)
{
    grabRefused = grabRefused || e->error_code == BadAccess;
    return 0;
}

// True when another client holds Ctrl+Alt+<key> on the root window.
bool HeldByAnother(Display *d, const char *key)
{
    int code = XKeysymToKeycode(d, XStringToKeysym(key));
    grabRefused = false;
    XGrabKey(d, code, ControlMask | Mod1Mask, DefaultRootWindow(d), True, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    if (!grabRefused) {
        XUngrabKey(d, code, ControlMask | Mod1Mask, DefaultRootWindow(d));
        XSync(d, False);
    }
    return grabRefused;
}

// The console is started without waiting for its window: the keys are pressed while it starts.
class HotKeys : public testsupport::ConsoleOnX {
protected:
    void SetUp() override { Start({.until = Until::Started}); }
};

TEST_F(HotKeys, CtrlAltQReachesTheConsoleThroughItsRootWindowGrab)
{
    Display *d = x.Connection();
    auto previous = XSetErrorHandler(NoteError);
    EXPECT_FALSE(x.Shown("ConfigForm"));

    // The keys are pressed until the program's grab takes them. The program grabs them once,
    // in its show sequence, and ignores a grab that fails; so the test must not probe for the
    // grab by grabbing the keys itself while the program starts (a probe that held them at that
    // moment, likelier the slower the start, made the program's grab fail for good).
    bool opened = false;
    for (int press = 0; press < 60 && !opened; ++press) {
        x.PressKeys({"Control_L", "Alt_L", "q"});
        opened = WaitFor([&] { return x.Shown("ConfigForm"); }, 500);
    }
    EXPECT_TRUE(opened);
    // Both keys are the program's: once one came through, both grabs are in place.
    EXPECT_TRUE(HeldByAnother(d, "q"));
    EXPECT_TRUE(HeldByAnother(d, "e"));

    EXPECT_TRUE(console.Signal(SIGTERM, 15000));
    // Closing gives the keys back, once the server has seen the connection go.
    EXPECT_TRUE(WaitFor([&] { return !HeldByAnother(d, "q"); }, 10000));
    XSetErrorHandler(previous);
}

} // namespace
#endif
