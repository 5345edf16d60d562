/*
 * Runs a private Xvfb display for GUI tests and drives it through Xlib. XTest functions are looked
 * up at runtime in libXtst to fake key, motion and button events. The constructor starts Xvfb and
 * opens its display, and Prepare can add an openbox window manager. The Await helpers poll for
 * window titles, focus and pop-ups; on a timeout they add a gtest failure that carries the dump
 * from Describe. Without X11 at build time every method is a stub. The destructor stops the
 * manager, closes the display and then stops Xvfb.
 */
#include "support/XServer.h"
#include "support/WaitFor.h"

#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

#ifdef KELVANE_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace testsupport {

#ifdef KELVANE_HAVE_X11

namespace {

using FakeKey = int (*)(Display *, unsigned, int, unsigned long);
using FakeButton = int (*)(Display *, unsigned, int, unsigned long);
using FakeMotion = int (*)(Display *, int, int, int, unsigned long);

// Looks up `name` in the handle that dlopen gave and casts the address to the function type F.
template <typename F> F Symbol(void *lib, const char *name)
{
    return reinterpret_cast<F>(dlsym(lib, name));
}

// A window may go between listing it and looking at it: such errors are expected, and must not
// end the test (Xlib's own handler exits).
int IgnoreError(Display *, XErrorEvent *)
{
    // XSetErrorHandler is process-wide, so this handler covers every Xlib call on any display.
    return 0;
}

QByteArray Title(Display *d, Window w)
{
    // Reads _NET_WM_NAME as UTF8_STRING, asking for up to 1024 32-bit units; a window without that
    // property gives an empty array.
    Atom name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QByteArray title;
    if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        // For 8-bit data, count is in bytes, so it is the title's length.
        title = QByteArray(reinterpret_cast<const char *>(data), int(count));
        XFree(data);
    }
    return title;
}

// A property of the window that holds one value of its type (a window, a number); 0 for none.
unsigned long OneValue(Display *d, Window w, const char *property, Atom type)
{
    Atom actual;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    unsigned long value = 0;
    // Asks for one 32-bit unit. Xlib returns format-32 data as an array of long, so the value is
    // read as unsigned long even where long is 64 bits.
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && count == 1)
        value = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return value;
}

// The window manager that has taken the screen announces itself on the root window.
Window ManagerCheck(Display *d)
{
    // An EWMH window manager names its check window in the root's _NET_SUPPORTING_WM_CHECK; this
    // is 0 until a manager has set it.
    return OneValue(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
}

QString Hex(unsigned long w)
{
    return QStringLiteral("0x") + QString::number(w, 16);
}

QString Rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window as "0x... \"title\"", the title that of the window or of the nearest window
// around it that has one.
QString Named(Display *d, Window w)
{
    if (w == None)
        return QStringLiteral("none");
    if (w == PointerRoot)
        return QStringLiteral("pointer root");
    if (w == DefaultRootWindow(d))
        return QStringLiteral("the root window");
    QString text = Hex(w);
    // Walks up through the parents until one has a title. A child widget of a titled top-level
    // gives "0x... in 0x... \"title\"".
    for (Window at = w; at && at != DefaultRootWindow(d);) {
        if (const QByteArray title = Title(d, at); !title.isEmpty())
            return text + (at == w ? QString() : QStringLiteral(" in ") + Hex(at)) + QStringLiteral(" \"") +
                   QString::fromUtf8(title) + QLatin1Char('"');
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        // A failed query, as for a window that has gone, ends the walk and gives "(no title)".
        if (!XQueryTree(d, at, &root, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        at = parent;
    }
    return text + QStringLiteral(" (no title)");
}

// The names of the atoms a window's property lists, lower-case and without the prefix
// ("demands attention" of _NET_WM_STATE, "tooltip" of _NET_WM_WINDOW_TYPE).
QStringList AtomNames(Display *d, Window w, const char *property, const QString &prefix)
{
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    QStringList names;
    // Reads at most 64 atoms of the list.
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 64, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char *name = XGetAtomName(d, atoms[i]);
            if (name) {
                // remove() takes the prefix out wherever it occurs and underscores stay, so
                // _NET_WM_STATE_DEMANDS_ATTENTION becomes "demands_attention".
                names << QString::fromLatin1(name).remove(prefix).toLower();
                XFree(name);
            }
        }
        XFree(data);
    }
    return names;
}

// The window manager's state of the window (_NET_WM_STATE): "demands attention", say.
QStringList NetState(Display *d, Window w)
{
    return AtomNames(d, w, "_NET_WM_STATE", QStringLiteral("_NET_WM_STATE_"));
}

// The shown windows that stand on the root window outside the window manager's care (pop-ups:
// menus, tooltips, the lists of combo boxes), but for the window manager's own check window.
std::vector<Window> ShownPopups(Display *d)
{
    // The manager's check window is left out, so it never counts as a pop-up.
    const Window check = ManagerCheck(d);
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    std::vector<Window> shown;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return shown;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        // Override-redirect windows bypass the window manager. Only those children of the root
        // that are viewable are counted.
        if (children[i] != check && XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            a.override_redirect)
            shown.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return shown;
}

// Calls visit for every window below w, to the depth given, whether it is shown or not.
void ForEachBelow(Display *d, Window w, int depth, const std::function<void(Window)> &visit)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return;
    for (unsigned i = 0; i < n; ++i) {
        // Each child is visited before its own children. With depth 2 from the root, three levels
        // below the root are visited.
        visit(children[i]);
        if (depth > 0)
            ForEachBelow(d, children[i], depth - 1, visit);
    }
    if (children)
        XFree(children);
}

// The first viewable window with the title at or below w (a window manager puts the program's
// window inside a frame of its own).
Window FindTitled(Display *d, Window w, const QByteArray &title, int depth)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    // The search stops at the first match. An unmapped window is skipped with its whole subtree,
    // so a hidden window with the title is never found.
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        if (Title(d, children[i]) == title)
            found = children[i];
        else if (depth > 0)
            found = FindTitled(d, children[i], title, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

XServer::XServer()
{
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // libXtst is opened at runtime. Without it or without Xvfb, missing_ holds the reason and
    // nothing is started.
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (xvfbPath.isEmpty() || !xtst_) {
        missing_ = QStringLiteral("needs Xvfb and libXtst");
        return;
    }
    // With -displayfd 1, Xvfb picks a free display number and writes it to its standard output,
    // where it is read below. -nolisten tcp keeps the server to local connections.
    xvfb_.start(xvfbPath, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(5000) ||
        !WaitFor([&] { return xvfb_.canReadLine() || xvfb_.waitForReadyRead(100); }, 10000)) {
        missing_ = QStringLiteral("Xvfb did not start");
        return;
    }
    // A line "99" gives ":99".
    name_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine().trimmed());
    display_ = XOpenDisplay(name_.toLatin1().constData());
    // The handler is installed even when the display fails to open.
    XSetErrorHandler(IgnoreError);
    if (!display_)
        missing_ = QStringLiteral("cannot open the display of Xvfb");
}

XServer::~XServer()
{
    // Shuts down in the reverse of start order: the manager, then the display connection, then
    // Xvfb, each given up to 5 s.
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        windowManager_.waitForFinished(5000);
    }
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
    // Presses every key in order, then releases them in reverse order, so {"Shift_L", "a"} acts as
    // a chord that gives a capital A.
    auto fakeKey = Symbol<FakeKey>(xtst_, "XTestFakeKeyEvent");
    for (const char *k : keysyms)
        fakeKey(display_, XKeysymToKeycode(display_, XStringToKeysym(k)), True, 0);
    for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
        fakeKey(display_, XKeysymToKeycode(display_, XStringToKeysym(*it)), False, 0);
    // XSync flushes the fake events and waits until the server has handled them.
    XSync(display_, False);
}

void XServer::Move(QPoint to)
{
    // Screen -1 means the current screen; the coordinates are absolute on the root.
    Symbol<FakeMotion>(xtst_, "XTestFakeMotionEvent")(display_, -1, to.x(), to.y(), 0);
    XSync(display_, False);
}

void XServer::Click(QPoint at)
{
    Move(at);
    auto fakeButton = Symbol<FakeButton>(xtst_, "XTestFakeButtonEvent");
    // Let go a moment after the press, as a hand does: a window manager that grabs the press
    // to focus the window replays it, and a release at the press's own time can be lost.
    fakeButton(display_, 1, True, 0);
    // The last argument is a delay in milliseconds that the server waits before it applies the
    // release.
    fakeButton(display_, 1, False, 50);
    XSync(display_, False);
}

void XServer::Drag(QPoint from, QPoint to)
{
    Move(from);
    auto fakeButton = Symbol<FakeButton>(xtst_, "XTestFakeButtonEvent");
    fakeButton(display_, 1, True, 0);
    // The press is synced before the motion, so the program sees the button held while the pointer
    // moves.
    XSync(display_, False);
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        QThread::msleep(30);
        // Moves in 10 steps, 30 ms apart, to from + (to - from) * i / 10. From (0,0) to (100,50),
        // step 3 is (30,15), so the program gets motion in between and not just a jump.
        Move(from + (to - from) * i / steps);
    }
    QThread::msleep(30);
    fakeButton(display_, 1, False, 0);
    XSync(display_, False);
}

unsigned long XServer::ShownWindow(const QByteArray &title) const
{
    // Depth 2 also reaches a client window inside a manager's frame.
    return FindTitled(display_, DefaultRootWindow(display_), title, 2);
}

int XServer::Popups() const
{
    return int(ShownPopups(display_).size());
}

bool XServer::StartWindowManager()
{
    // openbox is looked up on PATH, and --sm-disable keeps it from joining a session manager.
    const QString path = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (path.isEmpty())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    windowManager_.setProcessEnvironment(env);
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.start(path, {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(10000))
        return false;
    // The manager counts as ready only once it has announced itself on the root window, up to 20 s
    // after it starts.
    return WaitFor([&] { return ManagerCheck(display_) != 0; }, 20000);
}

void XServer::Type(const QString &text)
{
    for (const QChar c : text) {
        // The keysym is named by the lower-case character, as for letters and digits, and Shift_L
        // is held for an upper-case one.
        const QByteArray key(1, char(c.toLower().toLatin1()));
        if (c.isUpper())
            PressKeys({"Shift_L", key.constData()});
        else
            PressKey(key.constData());
    }
}

void XServer::CloseWindow(unsigned long window)
{
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // Sends WM_DELETE_WINDOW to the window itself, as the ICCCM protocol for a close request does;
    // the program then decides whether to close.
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

bool XServer::HasFocus(unsigned long window) const
{
    Window focus = 0;
    int revert;
    XGetInputFocus(display_, &focus, &revert);
    // The focus may sit on a window inside the program's top-level window.
    for (Window w = focus; w && w != PointerRoot && w != DefaultRootWindow(display_);) {
        if (w == window)
            return true;
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        // A window that has gone ends the walk with false.
        if (!XQueryTree(display_, w, &root, &parent, &children, &n))
            return false;
        if (children)
            XFree(children);
        w = parent;
    }
    return false;
}

QRect XServer::Geometry(unsigned long window) const
{
    XWindowAttributes a;
    // Window 0 or a window that has gone gives an empty QRect.
    if (!window || !XGetWindowAttributes(display_, window, &a))
        return {};
    int x = 0, y = 0;
    Window child;
    // Translates the window's origin into root coordinates, so a nested window reports its place
    // on the screen; the width and height are those of its inside, without the border.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

QRect XServer::FrameGeometry(unsigned long window) const
{
    // The frame is the window's ancestor that stands on the root window.
    Window w = window, root = DefaultRootWindow(display_);
    // Climbs until the parent is the root. A top-level window that no manager has framed is its
    // own frame.
    while (w) {
        Window r, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(display_, w, &r, &parent, &children, &n))
            return {};
        if (children)
            XFree(children);
        if (parent == root)
            break;
        w = parent;
    }
    return Geometry(w);
}

void XServer::Activate(unsigned long window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // asked for by a pager, on the user's behalf
    e.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, the route EWMH uses for requests to the window
    // manager. With no manager running, nothing acts on it.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(display_, False);
}

void XServer::MoveWindow(unsigned long window, QPoint to)
{
    // Under a window manager, a move of a managed window can be redirected to the manager, which
    // chooses the final place.
    XMoveWindow(display_, window, to.x(), to.y());
    XSync(display_, False);
}

QImage XServer::Grab(unsigned long window) const
{
    const QRect g = Geometry(window);
    if (g.isEmpty())
        return {};
    XImage *shot =
        XGetImage(display_, window, 0, 0, unsigned(g.width()), unsigned(g.height()), AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage image(g.size(), QImage::Format_RGB32);
    for (int y = 0; y < g.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < g.width(); ++x)
            line[x] = QRgb(0xff000000u | (XGetPixel(shot, x, y) & 0xffffffu));
    }
    XDestroyImage(shot);
    return image;
}

QByteArray XServer::TitleOf(unsigned long window) const
{
    // Window 0 gives an empty title without asking the server.
    return window ? Title(display_, window) : QByteArray();
}

QString XServer::Describe(const QByteArray &title) const
{
    Display *d = display_;
    QStringList lines;
    // Lists every window with this title within three levels of the root, mapped or not, with its
    // map state, place, frame, user time and EWMH state.
    ForEachBelow(d, DefaultRootWindow(d), 2, [&](Window w) {
        if (Title(d, w) != title)
            return;
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a))
            return;
        const char *mapped = a.map_state == IsViewable     ? "mapped (viewable)"
                             : a.map_state == IsUnviewable ? "mapped in an unmapped parent"
                                                           : "not mapped";
        // The user time that a window manager weighs before it gives a new window the focus; a
        // program may keep it on a window of its own.
        const Window timeWindow = OneValue(d, w, "_NET_WM_USER_TIME_WINDOW", XA_WINDOW);
        lines << QStringLiteral("window %1 \"%2\": %3 at %4, framed at %5, user time %6, state [%7]")
                     .arg(Hex(w), QString::fromUtf8(title), QLatin1String(mapped), Rect(Geometry(w)),
                          Rect(FrameGeometry(w)))
                     .arg(OneValue(d, timeWindow ? timeWindow : w, "_NET_WM_USER_TIME", XA_CARDINAL))
                     .arg(NetState(d, w).join(QStringLiteral(", ")));
    });
    if (lines.isEmpty())
        lines << QStringLiteral("no window \"%1\", shown or not").arg(QString::fromUtf8(title));
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    lines << QStringLiteral("keyboard focus: ") + Named(d, focus);
    const Window check = ManagerCheck(d);
    // A manager that was never started has an empty program(); one that started and then ended
    // shows its exit status.
    if (windowManager_.state() == QProcess::NotRunning && windowManager_.program().isEmpty())
        lines << QStringLiteral("window manager: none started");
    else
        lines << QStringLiteral("window manager: %1, %2")
                     .arg(windowManager_.state() == QProcess::Running
                              ? QStringLiteral("running")
                              : QStringLiteral("ended with status %1").arg(windowManager_.exitCode()),
                          check ? QStringLiteral("announced as ") + Named(d, check)
                                : QStringLiteral("not announced on the screen"));
    // _NET_ACTIVE_WINDOW is only worth reading once a manager has announced itself.
    if (check)
        lines << QStringLiteral("active window (window manager): ") +
                     Named(d, OneValue(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW));
    QStringList shown;
    // Then every viewable window that has a title, apart from the manager's check window.
    ForEachBelow(d, DefaultRootWindow(d), 2, [&](Window w) {
        XWindowAttributes a;
        if (const QByteArray t = Title(d, w);
            !t.isEmpty() && w != check && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
            shown << Hex(w) + QStringLiteral(" \"") + QString::fromUtf8(t) + QLatin1Char('"');
    });
    // Each pop-up by its kind and place: a tooltip or a menu left over the window can take a click.
    QStringList popups;
    for (const Window w : ShownPopups(d)) {
        const QStringList kind =
            AtomNames(d, w, "_NET_WM_WINDOW_TYPE", QStringLiteral("_NET_WM_WINDOW_TYPE_"));
        popups << QStringLiteral("%1 %2 at %3")
                      .arg(Hex(w), kind.isEmpty() ? QStringLiteral("(no type)") : kind.join(QLatin1Char('/')),
                           Rect(Geometry(w)));
    }
    lines << QStringLiteral("titled windows shown: ") +
                 (shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", "))) +
                 QStringLiteral("; pop-ups shown: %1").arg(popups.size()) +
                 (popups.isEmpty()
                      ? QString()
                      : QStringLiteral(" (") + popups.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return lines.join(QLatin1Char('\n'));
}

#else

// Without X11, every query returns empty, 0 or false and every action does nothing, while missing_
// carries the reason.
XServer::XServer() : missing_(QStringLiteral("built without X11")) {}
XServer::~XServer() = default;
bool XServer::StartWindowManager()
{
    return false;
}
void XServer::PressKeys(std::initializer_list<const char *>) {}
void XServer::Type(const QString &) {}
int XServer::Popups() const
{
    return 0;
}
void XServer::CloseWindow(unsigned long) {}
bool XServer::HasFocus(unsigned long) const
{
    return false;
}
void XServer::Move(QPoint) {}
void XServer::Click(QPoint) {}
void XServer::Drag(QPoint, QPoint) {}
void XServer::MoveWindow(unsigned long, QPoint) {}
void XServer::Activate(unsigned long) {}
unsigned long XServer::ShownWindow(const QByteArray &) const
{
    return 0;
}
QRect XServer::Geometry(unsigned long) const
{
    return {};
}
QRect XServer::FrameGeometry(unsigned long) const
{
    return {};
}
QImage XServer::Grab(unsigned long) const
{
    return {};
}
QString XServer::Describe(const QByteArray &) const
{
    return QString();
}
QByteArray XServer::TitleOf(unsigned long) const
{
    return {};
}

#endif

// Returns the reason to skip the test, or an empty string once the display, and the manager if one
// is asked for, are up.
QString XServer::Prepare(bool withWindowManager)
{
    if (!Ready())
        return Missing();
    if (withWindowManager && !StartWindowManager())
        return QStringLiteral("needs openbox");
    return QString();
}

unsigned long XServer::Await(const QByteArray &title, bool focused, int timeoutMs) const
{
    unsigned long w = 0;
    // The lambda assigns w on each poll, so the window returned is the one seen last. With focused
    // set, that window must also hold the keyboard focus.
    if (WaitFor([&] { return (w = ShownWindow(title)) != 0 && (!focused || HasFocus(w)); }, timeoutMs))
        return w;
    // On a timeout this adds a non-fatal gtest failure with the server's state and returns 0.
    ReportFailedWait("no window \"" + title.toStdString() + "\" shown" +
                         (focused ? " with the keyboard focus" : "") + " within " +
                         std::to_string(timeoutMs) + " ms",
                     title);
    return 0;
}

bool XServer::AwaitFocus(unsigned long window, int timeoutMs) const
{
    if (WaitFor([&] { return HasFocus(window); }, timeoutMs))
        return true;
    const QByteArray title = TitleOf(window);
    ReportFailedWait("window " + std::to_string(window) + " \"" + title.toStdString() +
                         "\" has not got the keyboard focus within " + std::to_string(timeoutMs) + " ms",
                     title);
    return false;
}

bool XServer::AwaitGone(const QByteArray &title, int timeoutMs) const
{
    // Polls until Shown(title) turns false, or reports the windows still there.
    if (WaitFor([&] { return !Shown(title); }, timeoutMs))
        return true;
    ReportFailedWait("window \"" + title.toStdString() + "\" still shown after " + std::to_string(timeoutMs) +
                         " ms",
                     title);
    return false;
}

void XServer::ReportFailedWait(const std::string &what, const QByteArray &title) const
{
    // ADD_FAILURE lets the test go on. witness_, when set, appends its own text after the X
    // server's dump.
    ADD_FAILURE() << what << "; the X server shows:\n"
                  << Describe(title).toStdString()
                  << (witness_ ? QStringLiteral("\n") + witness_() : QString()).toStdString();
}

void XServer::PressMenuKeys(const std::vector<const char *> &keys)
{
    for (const char *key : keys) {
        // After F10 it waits up to 10 s for one more pop-up, and after Escape with a pop-up shown,
        // for one fewer. Other keys are pressed without a wait. The count is taken before each
        // key.
        const int shown = Popups();
        PressKey(key);
        if (std::string_view(key) == "F10")
            WaitFor([&] { return Popups() > shown; }, 10000);
        else if (std::string_view(key) == "Escape" && shown > 0)
            WaitFor([&] { return Popups() < shown; }, 10000);
    }
}

unsigned long XServer::OpenFromMenu(const QByteArray &from, const std::vector<const char *> &keys,
                                    const QByteArray &opens, int timeoutMs)
{
    // Returns 0 when ActiveWindow(from) gives 0. Otherwise it presses the keys and returns what
    // ActiveWindow gives for `opens`.
    if (!ActiveWindow(from, timeoutMs))
        return 0;
    PressMenuKeys(keys);
    return ActiveWindow(opens, timeoutMs);
}

} // namespace testsupport
