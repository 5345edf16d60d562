#include "platform/TControl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <exception>

// Forwards a widget's input events to its control's event slots.
class ControlHook : public QObject {
public:
    ControlHook(TControl *c, QObject *parent) : QObject(parent), control_(c) {}
    bool eventFilter(QObject *watched, QEvent *e) override;
    TControl *control_;
};

namespace {
// Qt keeps a widget's rectangle as its first and last pixel in int, so a position or size near
// the 32-bit limits overflows when the other is added; the window system's coordinates are 16-bit
// anyway. Positions and sizes are held within that range, and Left/Top/Width/Height read back
// what was applied.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

int Coordinate(int v)
{
    return qBound(kMinCoordinate, v, kMaxCoordinate);
}

int Extent(int v)
{
    return qBound(0, v, kMaxCoordinate);
}
} // namespace

bool ControlHook::eventFilter(QObject *watched, QEvent *e)
{
    TControl *c = control_;
    if (!c)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(e);
        QPoint p = me->position().toPoint();
        if (auto *w = qobject_cast<QWidget *>(watched); w && w != c->Widget())
            p = w->mapTo(c->Widget(), p);
        const TMouseEvent &slot = e->type() == QEvent::MouseButtonPress ? c->OnMouseDown : c->OnMouseUp;
        if (slot)
            platform::Guarded([&] { slot(c, me->button(), me->modifiers(), p.x(), p.y()); });
        if (c->BlocksInput())
            return true;
        if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton &&
            c->ClickOnMouseUp() && c->Widget()->rect().contains(p))
            c->Clicked();
        break;
    }
    case QEvent::MouseButtonDblClick: {
        if (c->BlocksInput())
            return true;
        // Only the left button double-clicks: the second press of another button is a press,
        // which no double-click handler (nor a tree's opening of a node) sees.
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton) {
            QMouseEvent press(QEvent::MouseButtonPress, me->position(), me->scenePosition(),
                              me->globalPosition(), me->button(), me->buttons(), me->modifiers(),
                              me->pointingDevice());
            press.setTimestamp(me->timestamp());
            QCoreApplication::sendEvent(watched, &press);
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (c->BlocksInput())
            return true;
        break;
    case QEvent::KeyRelease: {
        auto *ke = static_cast<QKeyEvent *>(e);
        if (c->OnKeyUp && !ke->isAutoRepeat()) {
            int key = ke->key();
            platform::Guarded([&] { c->OnKeyUp(c, key, ke->modifiers()); });
        }
        break;
    }
    default:
        break;
    }
    return false;
}

TControl::TControl(TComponent *owner, QWidget *self) : TComponent(owner, self), widget_(self) {}

void TControl::Finish()
{
    // The hook is a child of the widget: Qt tells the widget of its new child with an event,
    // which is why this waits for the object to be whole.
    hook_ = new ControlHook(this, widget_);
    widget_->installEventFilter(hook_);
    for (QWidget *w : hookedParts_)
        w->installEventFilter(hook_);
    hookedParts_.clear();
    PublishVisible(visible_);
    // Qt leaves a child added to a shown parent hidden until it is shown itself.
    if (visible_ && !widget_->isWindow() && widget_->parentWidget() && widget_->parentWidget()->isVisible())
        widget_->show();
}

TControl::~TControl()
{
    if (hook_)
        hook_->control_ = nullptr;
    else if (std::uncaught_exceptions() == 0)
        qFatal("control %s was made without platform::New", qPrintable(Name()));
}

void TControl::HookInputOf(QWidget *w)
{
    if (hook_)
        w->installEventFilter(hook_);
    else
        hookedParts_.push_back(w);
}

void TControl::Clicked()
{
    platform::Fire(OnClick, this);
}

QPoint TControl::Position() const
{
    // A window's frame as the window system has last placed it (or as it was last asked to place
    // it, while the answer is on its way). The widget's own idea can stay behind: it learns of a
    // new place only when the window system reports one other than the last it reported, which
    // a window placed by its frame before the window manager framed it can miss.
    if (widget_->isWindow())
        if (const QWindow *window = widget_->windowHandle())
            return window->framePosition();
    return widget_->pos();
}

int TControl::Left() const
{
    return Position().x();
}

int TControl::Top() const
{
    return Position().y();
}

int TControl::Width() const
{
    return widget_->width();
}

int TControl::Height() const
{
    return widget_->height();
}

void TControl::SetLeft(int v)
{
    MoveTo(Coordinate(v), Top());
}

void TControl::SetTop(int v)
{
    MoveTo(Left(), Coordinate(v));
}

void TControl::SetWidth(int v)
{
    Resize(Extent(v), widget_->height());
}

void TControl::SetHeight(int v)
{
    Resize(widget_->width(), Extent(v));
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    MoveTo(Coordinate(left), Coordinate(top));
    Resize(Extent(width), Extent(height));
}

QWindow *TControl::Unframed() const
{
    if (!widget_->isWindow())
        return nullptr;
    QWindow *window = widget_->windowHandle();
    return window && window->frameMargins().isNull() ? window : nullptr;
}

void TControl::MoveTo(int left, int top)
{
    widget_->move(left, top);
    // A window is placed by its frame, as Left and Top read it. Qt does so by itself only for
    // a window not yet created; for one that exists, move() places the client area by the
    // frame Qt knows of, and between the window's creation and the window manager's framing
    // (the show handler runs then) it knows of none: the client area would go where the frame
    // belongs. The window system is therefore asked to place the frame there. Without a
    // window manager the window is its own frame.
    if (QWindow *window = Unframed())
        window->setFramePosition(QPoint(left, top));
}

void TControl::Resize(int width, int height)
{
    // A window placed by its frame keeps its frame's corner. Qt resizes a window that exists by
    // asking for its client area at the place it knows of, which before the window manager's
    // framing is the place asked for the frame: the client area would go there, and the frame
    // up and to the left of it. The frame is therefore placed again, at the new size (which a
    // window not yet shown passes on to the window system only when it shows). Once framed, Qt
    // keeps the client area, and with it the frame, where it is.
    QWindow *window = widget_->testAttribute(Qt::WA_Moved) ? Unframed() : nullptr;
    if (!window) {
        widget_->resize(width, height);
        return;
    }
    const QPoint frame = window->framePosition();
    widget_->resize(width, height);
    window->resize(widget_->size());
    window->setFramePosition(frame);
}

void TControl::SetVisible(bool v)
{
    visible_ = v;
    PublishVisible(v);
    widget_->setVisible(v);
}

void TControl::SetContextMenuEnabled(bool v)
{
    // A part without a menu of its own (the line edit inside a spin edit) leaves the menu to
    // the control, which then opens none.
    widget_->setContextMenuPolicy(v ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
}

QColor TControl::StyleColor() const
{
    return widget_->palette().color(QPalette::Base);
}

void TControl::SetStyleColor(const QColor &c)
{
    // Base is what an edit and a tick square are filled with; the rest of the control is filled,
    // when it is not transparent, with its background role: Window for most, Button for a check
    // box, whose caption area would otherwise keep the button colour.
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    p.setColor(widget_->backgroundRole(), c);
    widget_->setPalette(p);
}

void TControl::SetTransparent(bool v)
{
    transparent_ = v;
    widget_->setAutoFillBackground(!v);
}

void TControl::SetHint(const QString &hint)
{
    TComponent::SetHint(hint);
    // A hint "short|long" shows its short part as the tool tip.
    widget_->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
}
