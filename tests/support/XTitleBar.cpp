#include "support/XTitleBar.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <cstdlib>

#ifdef KELVANE_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace testsupport {

#ifdef KELVANE_HAVE_X11

namespace {

// The frame's extents around the window (left, right, top, bottom), as the window manager
// announces them; all 0 without one.
QList<long> FrameExtents(Display *d, Window w)
{
    QList<long> extents(4, 0);
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && count == 4)
        for (int i = 0; i < 4; ++i)
            extents[i] = reinterpret_cast<long *>(data)[i];
    if (data)
        XFree(data);
    return extents;
}

int Distance(unsigned long a, unsigned long b)
{
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return sum;
}

} // namespace

int ShownTitleWidth(const XServer &x, unsigned long window)
{
    Display *d = x.Connection();
    const QList<long> extents = FrameExtents(d, window);
    const QRect client = x.Geometry(window);
    const int top = int(extents[2]);
    if (client.isEmpty() || top < 8)
        return 0;
    const QRect bar(client.left() - int(extents[0]), client.top() - top,
                    client.width() + int(extents[0] + extents[1]), top);
    XImage *image = XGetImage(d, DefaultRootWindow(d), bar.x(), bar.y(), unsigned(bar.width()),
                              unsigned(bar.height()), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    // The bar's own colour changes from row to row (a gradient) and is the commonest colour of
    // each row; the letters, the icon and the buttons stand out from it. The rows in the middle
    // of the bar hold the letters.
    QList<bool> marked(bar.width(), false);
    for (int row = top / 4; row < top - top / 4; ++row) {
        QHash<unsigned long, int> counts;
        for (int col = 0; col < bar.width(); ++col)
            ++counts[XGetPixel(image, col, row)];
        unsigned long background = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most)
                most = it.value(), background = it.key();
        for (int col = 0; col < bar.width(); ++col)
            if (Distance(XGetPixel(image, col, row), background) > 96)
                marked[col] = true;
    }
    XDestroyImage(image);
    // The run of marked columns (letters are a few columns apart at most) that holds the middle
    // of the bar, where a window manager centres the title or draws the part it keeps.
    constexpr int letterGap = 3;
    const int middle = bar.width() / 2;
    const auto holdsMiddle = [middle](int first, int last) { return first <= middle && middle <= last; };
    int first = -1, last = -letterGap - 2;
    for (int col = 0; col < bar.width(); ++col) {
        if (!marked[col])
            continue;
        if (col - last > letterGap + 1) {
            if (first >= 0 && holdsMiddle(first, last))
                break;
            first = col;
        }
        last = col;
    }
    return first >= 0 && holdsMiddle(first, last) ? last - first + 1 : 0;
}

TitledWindow::TitledWindow(const XServer &x, const QByteArray &title, QSize size) : x_(x)
{
    Display *d = x.Connection();
    if (!d)
        return;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, unsigned(size.width()),
                                         unsigned(size.height()), 0, 0, 0x808080);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(title.constData()),
                    int(title.size()));
    XMapWindow(d, w);
    XSync(d, False);
    window_ = w;
}

TitledWindow::~TitledWindow()
{
    if (!window_)
        return;
    XDestroyWindow(x_.Connection(), window_);
    XSync(x_.Connection(), False);
}

#else

int ShownTitleWidth(const XServer &, unsigned long)
{
    return 0;
}
TitledWindow::TitledWindow(const XServer &x, const QByteArray &, QSize) : x_(x) {}
TitledWindow::~TitledWindow() = default;

#endif

} // namespace testsupport
