/*
 * Registers hot keys per form and id: as X11 key grabs on the root window, or, without an X11
 * display, as application-wide QShortcut objects. Every registration lives in one map keyed by
 * form and id. On X11 a single native event filter matches key presses against that map; elsewhere
 * a shortcut fires through its activated signal. Both paths end in FireHotKey, which hands a
 * WM_HOTKEY message carrying the id to TApplicationEvents.
 */
#include "platform/HotKeys.h"

#include "platform/TApplicationEvents.h"
#include "platform/TForm.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <map>
#include <utility>

#ifdef KELVANE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
// Xlib's macros clash with Qt names used below.
#undef KeyPress
#undef None
#endif

namespace {

struct HotKey {
    QPointer<TForm> form;
    unsigned modifiers = 0;
    unsigned key = 0;
    // Only one of the two ways is filled in: either the shortcut, or keycode and xmods, which stay
    // 0 when nothing was grabbed.
    QPointer<QShortcut> shortcut; // when not grabbed on X11
    int keycode = 0;              // when grabbed on X11
    unsigned xmods = 0;
};

std::map<std::pair<TForm *, int>, HotKey> &keys()
{
    static std::map<std::pair<TForm *, int>, HotKey> all;
    return all;
}

void FireHotKey(int id)
{
    TMsg msg;
    msg.message = WM_HOTKEY;
    msg.wParam = id;
    TApplicationEvents::Dispatch(msg);
}

#ifdef KELVANE_HAVE_X11
Display *XDisplay()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Null unless the running platform is xcb, and a null display sends registration down the
    // shortcut path.
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// X reports a failed grab later through the error handler, not as a return value. This flag
// collects it between the XSync calls in Grab.
bool grabFailed = false;
int IgnoreError(Display *, XErrorEvent *)
{
    grabFailed = true;
    return 0;
}

// Num Lock is Mod2 and Caps Lock is Lock. Each key is grabbed once per combination, so it fires
// whichever of them is on.
const unsigned lockVariants[] = {0, Mod2Mask, LockMask, Mod2Mask | LockMask};

unsigned XModifiers(unsigned mods)
{
    unsigned x = 0;
    if (mods & platform::MOD_ALT)
        x |= Mod1Mask;
    if (mods & platform::MOD_CONTROL)
        x |= ControlMask;
    if (mods & platform::MOD_SHIFT)
        x |= ShiftMask;
    return x;
}

bool Grab(Display *d, HotKey &k)
{
    // The keysym name is the lower-case character, so 'Q' looks up "q". Code 0 means the keyboard
    // has no key for it.
    KeySym sym = XStringToKeysym(QString(QChar(k.key)).toLower().toLatin1().constData());
    int code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (code == 0)
        return false;
    Window root = DefaultRootWindow(d);
    // Flushes earlier requests first, so that only errors from these grabs set the flag.
    XSync(d, False);
    grabFailed = false;
    auto previous = XSetErrorHandler(IgnoreError);
    unsigned xmods = XModifiers(k.modifiers);
    for (unsigned lock : lockVariants)
        XGrabKey(d, code, xmods | lock, root, True, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    XSetErrorHandler(previous);
    // If any of the four grabs failed, for instance on a key another client holds, all four are
    // undone so that no partial grab stays.
    if (grabFailed) {
        for (unsigned lock : lockVariants)
            XUngrabKey(d, code, xmods | lock, root);
        XSync(d, False);
        return false;
    }
    k.keycode = code;
    k.xmods = xmods;
    return true;
}

void Ungrab(Display *d, const HotKey &k)
{
    Window root = DefaultRootWindow(d);
    for (unsigned lock : lockVariants)
        XUngrabKey(d, k.keycode, k.xmods | lock, root);
    XFlush(d);
}

// Sees the grabbed key presses among the X events.
class GrabFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *ev = static_cast<xcb_generic_event_t *>(message);
        // The high bit marks events sent by another client; masking it off lets those presses
        // count too.
        if ((ev->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        auto *kp = static_cast<xcb_key_press_event_t *>(message);
        // Num Lock and Caps Lock bits are dropped before matching. Mod4 is kept but is never part
        // of xmods, so a press with it held does not match.
        unsigned state = kp->state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
        for (auto &[key, k] : keys()) {
            if (k.keycode != 0 && k.keycode == kp->detail && k.xmods == state) {
                int id = key.second;
                // Queued, so the dispatch runs from the event loop after this filter has returned.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [id] { FireHotKey(id); }, Qt::QueuedConnection);
                // The press is consumed, and only the first matching entry fires.
                return true;
            }
        }
        return false;
    }
};

void EnsureFilter()
{
    static GrabFilter *filter = nullptr;
    if (!filter) {
        filter = new GrabFilter;
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
}
#endif

} // namespace

namespace platform {

bool RegisterHotKey(TForm *form, int id, unsigned modifiers, unsigned key)
{
    // A null form, or an id already registered for this form, is refused.
    if (!form || keys().count({form, id}))
        return false;
    HotKey k;
    k.form = form;
    k.modifiers = modifiers;
    k.key = key;
#ifdef KELVANE_HAVE_X11
    if (Display *d = XDisplay()) {
        // With an X11 display, a failed grab is not retried as a shortcut.
        if (!Grab(d, k))
            return false;
        EnsureFilter();
        keys()[{form, id}] = k;
        return true;
    }
#endif
    // Qt key codes for upper-case letters and digits equal their character codes, so 'Q' with
    // MOD_CONTROL becomes Ctrl+Q.
    int seq = int(key);
    if (modifiers & MOD_ALT)
        seq |= Qt::AltModifier;
    if (modifiers & MOD_CONTROL)
        seq |= Qt::ControlModifier;
    if (modifiers & MOD_SHIFT)
        seq |= Qt::ShiftModifier;
    // Parented to the form, so it is destroyed with the form, and the QPointer in the map then
    // reads null.
    k.shortcut = new QShortcut(QKeySequence(seq), form);
    k.shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(k.shortcut, &QShortcut::activated, k.shortcut, [id] { FireHotKey(id); });
    keys()[{form, id}] = k;
    return true;
}

bool UnregisterHotKey(TForm *form, int id)
{
    auto it = keys().find({form, id});
    if (it == keys().end())
        return false;
#ifdef KELVANE_HAVE_X11
    if (it->second.keycode != 0)
        if (Display *d = XDisplay())
            Ungrab(d, it->second);
#endif
    // data() is null once the form has taken the shortcut with it, and deleting null does nothing.
    delete it->second.shortcut.data();
    keys().erase(it);
    return true;
}

} // namespace platform
