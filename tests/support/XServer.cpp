#include "support/XServer.h"
#include "support/WaitFor.h"

#include <QStandardPaths>
#include <dlfcn.h>

#ifdef KELVANE_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace testsupport {

#ifdef KELVANE_HAVE_X11

namespace {

using FakeKey = int (*)(Display *, unsigned, int, unsigned long);
using FakeButton = int (*)(Display *, unsigned, int, unsigned long);
using FakeMotion = int (*)(Display *, int, int, int, unsigned long);

template <typename F> F Symbol(void *lib, const char *name)
{
    return reinterpret_cast<F>(dlsym(lib, name));
}

// A window may go between listing it and looking at it: such errors are expected, and must not
// end the test (Xlib's own handler exits).
int IgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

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

} // namespace

XServer::XServer()
{
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (xvfbPath.isEmpty() || !xtst_) {
        missing_ = QStringLiteral("needs Xvfb and libXtst");
        return;
    }
    xvfb_.start(xvfbPath, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(5000) ||
        !WaitFor([&] { return xvfb_.canReadLine() || xvfb_.waitForReadyRead(100); }, 10000)) {
        missing_ = QStringLiteral("Xvfb did not start");
        return;
    }
    name_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine().trimmed());
    display_ = XOpenDisplay(name_.toLatin1().constData());
    XSetErrorHandler(IgnoreError);
    if (!display_)
        missing_ = QStringLiteral("cannot open the display of Xvfb");
}

XServer::~XServer()
{
    if (display_)
        XCloseDisplay(display_);
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }
    if (xtst_)
        dlclose(xtst_);
}

void XServer::PressKeys(std::initializer_list<const char *> keysyms)
{
    auto fakeKey = Symbol<FakeKey>(xtst_, "XTestFakeKeyEvent");
    for (const char *k : keysyms)
        fakeKey(display_, XKeysymToKeycode(display_, XStringToKeysym(k)), True, 0);
    for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
        fakeKey(display_, XKeysymToKeycode(display_, XStringToKeysym(*it)), False, 0);
    XSync(display_, False);
}

void XServer::Move(QPoint to)
{
    Symbol<FakeMotion>(xtst_, "XTestFakeMotionEvent")(display_, -1, to.x(), to.y(), 0);
    XSync(display_, False);
}

void XServer::Click(QPoint at)
{
    Move(at);
    auto fakeButton = Symbol<FakeButton>(xtst_, "XTestFakeButtonEvent");
    fakeButton(display_, 1, True, 0);
    fakeButton(display_, 1, False, 0);
    XSync(display_, False);
}

unsigned long XServer::ShownWindow(const QByteArray &title) const
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
            Title(display_, children[i]) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

QRect XServer::Geometry(unsigned long window) const
{
    XWindowAttributes a;
    if (!window || !XGetWindowAttributes(display_, window, &a))
        return {};
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

#else

XServer::XServer() : missing_(QStringLiteral("built without X11")) {}
XServer::~XServer() = default;
void XServer::PressKeys(std::initializer_list<const char *>) {}
void XServer::Move(QPoint) {}
void XServer::Click(QPoint) {}
unsigned long XServer::ShownWindow(const QByteArray &) const
{
    return 0;
}
QRect XServer::Geometry(unsigned long) const
{
    return {};
}

#endif

} // namespace testsupport
