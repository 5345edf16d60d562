#pragma once
// The part of a control's panel that its paint draws.
//
// Qt's style draws the panel of a push button or a spin box into an image of the panel's full
// size on every paint, whatever part of it is exposed: for a control of 32767 × 32767 that is an
// image of 4 GiB each time. So a control that reaches further than its window's area (plus a
// margin) has its panel drawn cut to that area and the margin: the edges within sight stay where
// they are, the cut ones lie beyond the window, where nothing shows them, and the image is never
// larger than the window and the margin. The control keeps its size: only its painting is cut.
#include <QRect>

class QWidget;

namespace platform {

// The widget's rectangle, cut as above; the whole rectangle for a widget within its window.
// It depends only on the widget's place and size and its window's size, so the parts of one
// panel painted at different times match.
QRect PaintedPanel(const QWidget *w);

} // namespace platform
