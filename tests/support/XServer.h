#pragma once
// An X server of the test's own: Xvfb on a display it picks itself, with key and mouse presses
// through the XTest extension and a look at the windows on it. Ready() is false where Xvfb or
// the XTest library is missing (the test then skips). The Xlib headers stay out of this one:
// their macros clash with Qt's and GoogleTest's names.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace testsupport {

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool Ready() const { return display_ != nullptr; }
    // Why it is not ready.
    QString Missing() const { return missing_; }
    // ":N", for DISPLAY.
    QString Name() const { return name_; }
    _XDisplay *Connection() const { return display_; }

    // Starts a window manager (openbox) on the display and waits until it manages windows;
    // false when it is not installed or does not come up.
    bool StartWindowManager();
    // Readies the server for a test, with a window manager or without one: why the test
    // cannot run on it (empty when it can).
    QString Prepare(bool withWindowManager);

    // Presses the keys in order and lets them go in the reverse order ("Control_L", "Alt_L", "q").
    void PressKeys(std::initializer_list<const char *> keysyms);
    void PressKey(const char *keysym) { PressKeys({keysym}); }
    // Presses the keys one after the other as an operator who sees a menu open (F10) or close
    // (Esc) before pressing on.
    void PressMenuKeys(const std::vector<const char *> &keys);
    // Waits until the window with the title `from` has the keyboard focus (after a window of
    // the program closed, say), presses the menu keys there, and returns the window with the
    // title `opens` once it is shown with the keyboard focus; 0 when either does not come (a
    // failure of the test, reported as ActiveWindow reports it).
    unsigned long OpenFromMenu(const QByteArray &from, const std::vector<const char *> &keys,
                               const QByteArray &opens, int timeoutMs = 30000);
    // Types the letters and digits one key each (capitals with Shift).
    void Type(const QString &text);
    // Moves the pointer to a point of the screen; Click also clicks the left button there.
    void Move(QPoint to);
    void Click(QPoint at);
    // Presses the left button at one point, takes the pointer to another in small steps, as a
    // hand does, and lets go there (a title bar dragged under a window manager, say).
    void Drag(QPoint from, QPoint to);

    // The program's top-level window shown with this title (_NET_WM_NAME, UTF-8), or 0; found
    // inside a window manager's frame too.
    unsigned long ShownWindow(const QByteArray &title) const;
    // How many pop-ups (menus, say: windows that the window manager leaves alone) are shown.
    int Popups() const;
    // Asks the window to close, as its close box does (WM_DELETE_WINDOW).
    void CloseWindow(unsigned long window);
    // True when the keyboard focus is in the window (or a window inside it).
    bool HasFocus(unsigned long window) const;
    bool Shown(const QByteArray &title) const { return ShownWindow(title) != 0; }
    // The window with the title once it is shown and has the keyboard focus; 0 when that has not
    // come within timeoutMs, which fails the test with what the server showed then (Describe)
    // and what the witness adds.
    unsigned long ActiveWindow(const QByteArray &title, int timeoutMs = 30000) const
    {
        return Await(title, true, timeoutMs);
    }
    // The window with the title once it is shown, focused or not; 0 when it has not come within
    // timeoutMs, which fails the test as ActiveWindow does.
    unsigned long WaitShown(const QByteArray &title, int timeoutMs = 30000) const
    {
        return Await(title, false, timeoutMs);
    }
    // True once the window has the keyboard focus; false when it has not come within timeoutMs,
    // which fails the test with what the server showed then, as ActiveWindow does.
    bool AwaitFocus(unsigned long window, int timeoutMs = 20000) const;
    // True once no window with the title is shown; false when one still is after timeoutMs,
    // which fails the test with what the server showed then.
    bool AwaitGone(const QByteArray &title, int timeoutMs = 20000) const;
    // The title of a window (_NET_WM_NAME, UTF-8); empty for none.
    QByteArray TitleOf(unsigned long window) const;
    // What the server shows now, for a wait that failed: each window with the title (mapped or
    // not, where it stands, its window-manager state), the window with the keyboard focus and
    // the one the window manager calls active, whether a window manager runs, and the titled
    // windows that are shown.
    QString Describe(const QByteArray &title) const;
    // What a failed wait adds to its report besides the server's state: the output of the
    // program under test, say.
    void SetWitness(std::function<QString()> witness) { witness_ = std::move(witness); }
    // Where the window is on the screen (empty for no window).
    QRect Geometry(unsigned long window) const;
    // Where the window stands on the screen with its frame: the window manager's frame around
    // it, or the window itself where it has none.
    QRect FrameGeometry(unsigned long window) const;
    // Asks the window manager to make the window active, as a pager or task bar does (which a
    // window manager grants whatever its guard against windows that take the focus unasked).
    void Activate(unsigned long window);
    // Asks for the window to be moved to a point of the screen, as a program (xdotool) does.
    void MoveWindow(unsigned long window, QPoint to);
    // What the window shows now, in its own coordinates (a null image for no window).
    QImage Grab(unsigned long window) const;

private:
    // The window with the title once it is shown (and focused, when asked); 0, reported as a
    // failure of the test, when it has not come within timeoutMs.
    unsigned long Await(const QByteArray &title, bool focused, int timeoutMs) const;
    // Fails the test: what did not come, what the server shows about the title, and what the
    // witness adds.
    void ReportFailedWait(const std::string &what, const QByteArray &title) const;

    QProcess xvfb_;
    QProcess windowManager_;
    void *xtst_ = nullptr;
    _XDisplay *display_ = nullptr;
    QString name_;
    QString missing_;
    std::function<QString()> witness_;
};

} // namespace testsupport
