#include "platform/ModalFocus.h"

#include "platform/TApplication.h"
#include "platform/TForm.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {

namespace {

// The window that the last modal window gave the focus back to (GUI thread only).
QPointer<QWidget> handedBack;

} // namespace

ModalFocus::ModalFocus() : before_(QApplication::activeWindow())
{
    // No window is active while the window system has yet to give the focus to a window that
    // asked for it: right after an earlier modal window closed, or at start-up. The window that
    // asked is the one meant then, while it is shown.
    if (!before_ && handedBack && handedBack->isVisible())
        before_ = handedBack;
    if (!before_)
        before_ = MainForm();
}

ModalFocus::~ModalFocus()
{
    // Not on the offscreen platform: no window system takes the focus from a window there, and
    // a form shown there activates nothing either.
    if (!before_ || !before_->isVisible() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    before_->activateWindow();
    handedBack = before_;
}

} // namespace platform
