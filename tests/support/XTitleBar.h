#pragma once
// What a window manager draws above a window: how wide the title shows in the window's title
// bar, read from the screen's pixels, and a plain window of the test's own whose title bar
// shows a title in full, to compare with. The Xlib headers stay out of this one (see XServer.h).
#include "support/XServer.h"

#include <QByteArray>
#include <QSize>

namespace testsupport {

// The width of the title's letters in the title bar of the window (a top-level window of the
// display, inside a window manager's frame): the run of columns, around the middle of the bar,
// in which the bar's pixels stand out from the bar's own colour. 0 without a title bar.
int ShownTitleWidth(const XServer &x, unsigned long window);

// A plain window with the title, shown on the display (managed like any program's window)
// until the object goes.
class TitledWindow {
public:
    TitledWindow(const XServer &x, const QByteArray &title, QSize size);
    ~TitledWindow();
    TitledWindow(const TitledWindow &) = delete;
    TitledWindow &operator=(const TitledWindow &) = delete;

    unsigned long Id() const { return window_; }

private:
    const XServer &x_;
    unsigned long window_ = 0;
};

} // namespace testsupport
