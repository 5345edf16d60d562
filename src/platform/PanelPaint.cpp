#include "platform/PanelPaint.h"

#include <QWidget>

namespace platform {

namespace {
// Room beyond the window for what a style draws along a panel's edges (frames, shadows, the
// arrow buttons of a spin box), so that a cut edge and all of it lie out of sight.
constexpr int kOutOfSightMargin = 64;
} // namespace

QRect PaintedPanel(const QWidget *w)
{
    const QWidget *window = w->window();
    if (window == w)
        return w->rect();
    const QRect windowArea(w->mapFrom(window, QPoint(0, 0)), window->size());
    const QRect reach =
        windowArea.adjusted(-kOutOfSightMargin, -kOutOfSightMargin, kOutOfSightMargin, kOutOfSightMargin);
    return w->rect() & reach;
}

} // namespace platform
