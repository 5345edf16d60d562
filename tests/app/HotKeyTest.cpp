// The staged program on an X server of its own: Ctrl+Alt+Q, pressed while no window of the
// program has the focus, reaches it through its grab on the root window and opens the layout
// editor's window. Skipped where there is no Xvfb or no XTest library to press the keys with.
#include "support/StagedProgram.h"
#include "support/WaitFor.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <dlfcn.h>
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

// The window's title as the program sets it (_NET_WM_NAME, UTF-8).
QByteArray Title(Display *d, Window w)
{
    Atom name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QByteArray title;
    if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title = QByteArray(reinterpret_cast<const char *>(data), int(count));
        XFree(data);
    }
    return title;
}

bool WindowShown(Display *d, const char *title)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    bool found = false;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return false;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        found = XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                Title(d, children[i]) == title;
    }
    if (children)
        XFree(children);
    return found;
}

TEST(HotKeys, CtrlAltQReachesTheConsoleThroughItsRootWindowGrab)
{
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (xvfbPath.isEmpty() || !xtst)
        GTEST_SKIP() << "needs Xvfb and libXtst";
    using FakeKey = int (*)(Display *, unsigned, int, unsigned long);
    auto fakeKey = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    ASSERT_NE(fakeKey, nullptr);

    QProcess xvfb;
    xvfb.start(xvfbPath, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return xvfb.canReadLine() || xvfb.waitForReadyRead(100); }, 10000));
    const QString display = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());

    testsupport::StagedProgram console;
    ASSERT_TRUE(console.Ready());
    console.SetEnv(QStringLiteral("DISPLAY"), display);
    console.SetEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ASSERT_TRUE(console.Start());

    Display *d = XOpenDisplay(display.toLatin1().constData());
    ASSERT_NE(d, nullptr);
    auto previous = XSetErrorHandler(NoteError);
    EXPECT_TRUE(WaitFor([&] { return HeldByAnother(d, "q") && HeldByAnother(d, "e"); }, 10000));
    EXPECT_FALSE(WindowShown(d, "ConfigForm"));

    unsigned ctrl = XKeysymToKeycode(d, XStringToKeysym("Control_L"));
    unsigned alt = XKeysymToKeycode(d, XStringToKeysym("Alt_L"));
    unsigned q = XKeysymToKeycode(d, XStringToKeysym("q"));
    for (unsigned k : {ctrl, alt, q})
        fakeKey(d, k, True, 0);
    for (unsigned k : {q, alt, ctrl})
        fakeKey(d, k, False, 0);
    XSync(d, False);
    EXPECT_TRUE(WaitFor([&] { return WindowShown(d, "ConfigForm"); }, 10000));

    EXPECT_TRUE(console.Signal(SIGTERM, 15000));
    // Closing gives the keys back, once the server has seen the connection go.
    EXPECT_TRUE(WaitFor([&] { return !HeldByAnother(d, "q"); }, 10000));
    XSetErrorHandler(previous);
    XCloseDisplay(d);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
}

} // namespace
#endif
