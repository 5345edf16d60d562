#include "platform/TForm.h"

#include "platform/ModalFocus.h"
#include "platform/TApplication.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TForm::TForm(TComponent *owner)
    : QWidget(nullptr, Qt::Window), TControl(owner, this), layout_(new QVBoxLayout(this)),
      client_(new QWidget(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(client_, 1);
    client_->setObjectName(QStringLiteral("client"));
    // A window without a designed size still opens at a usable one.
    resize(320, 240);
}

TForm::~TForm()
{
    if (platform::MainForm() == this)
        platform::SetMainForm(nullptr);
}

QWidget *TForm::ClientOf(TComponent *owner)
{
    auto *form = dynamic_cast<TForm *>(owner);
    return form ? form->client_ : nullptr;
}

void TForm::SetMenuBar(QMenuBar *bar)
{
    int clientW = ClientWidth(), clientH = ClientHeight();
    menuBar_ = bar;
    layout_->setMenuBar(bar);
    SetClientSize(clientW, clientH);
}

int TForm::ClientWidth() const
{
    return width();
}

int TForm::ClientHeight() const
{
    return height() - (menuBar_ ? menuBar_->sizeHint().height() : 0);
}

void TForm::SetClientSize(int w, int h)
{
    Resize(w, h + (menuBar_ ? menuBar_->sizeHint().height() : 0));
}

void TForm::SetVisible(bool v)
{
    if (v)
        Show();
    else
        hide();
}

void TForm::SetFixedSingleBorder()
{
    setFixedSize(size());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void TForm::SetTabOrder(std::initializer_list<QWidget *> order)
{
    QWidget *previous = nullptr;
    for (QWidget *w : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        else
            firstInTabOrder_ = w;
        previous = w;
    }
}

QWidget *TForm::FirstInTabOrder() const
{
    const auto takesTab = [this](QWidget *w) {
        return w != this && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    if (firstInTabOrder_ && takesTab(firstInTabOrder_))
        return firstInTabOrder_;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (takesTab(w))
            return w;
    return nullptr;
}

void TForm::Show()
{
    show();
    // A window shown (or shown again) is the one the operator types into. Without a window
    // manager the window system gives it the input focus on this request; with one, the
    // manager does.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
}

void TForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    // A window is never smaller than shows its menu bar whole, every menu's caption in one row,
    // whatever size it is given (a saved size of 0, say, would not show it at all).
    if (menuBar_)
        setMinimumSize(menuBar_->sizeHint());
    if (position_ != TPosition::poDesigned) {
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            // The frame goes where the window's own area would be centred: the frame's size
            // is not known before the window manager has framed the window, and each showing
            // stands at the same place.
            const QPoint centre = s->availableGeometry().center();
            MoveTo(centre.x() - width() / 2, centre.y() - height() / 2);
        }
    }
    // The focus the form had when it was hidden (a clicked button, say) is not kept.
    if (QWidget *first = FirstInTabOrder())
        first->setFocus(Qt::TabFocusReason);
    platform::Fire(OnShow, this);
    platform::Fire(OnActivate, this);
}

void TForm::closeEvent(QCloseEvent *e)
{
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        platform::Guarded([&] { OnClose(this, action); });
    if (action == TCloseAction::caNone) {
        e->ignore();
        return;
    }
    e->accept();
    if (inModal_ && modalResult_ == mrNone)
        modalResult_ = mrCancel;
    if (modalLoop_)
        modalLoop_->quit();
    if (platform::MainForm() == this)
        QCoreApplication::quit();
}

void TForm::keyPressEvent(QKeyEvent *e)
{
    // A key that no control took comes here. Qt's push buttons take Enter only as default
    // buttons, which no button of these forms is.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget());
            button && button->isEnabled() && isAncestorOf(button)) {
            button->click();
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void TForm::SetModalResult(int mr)
{
    modalResult_ = mr;
    if (inModal_ && mr != mrNone)
        hide();
    if (modalLoop_ && mr != mrNone)
        modalLoop_->quit();
}

int TForm::ShowModal()
{
    const platform::ModalFocus focus;
    modalResult_ = mrNone;
    inModal_ = true;
    Qt::WindowModality keep = windowModality();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    if (modalResult_ == mrNone && isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    inModal_ = false;
    hide();
    setWindowModality(keep);
    return modalResult_ == mrNone ? int(mrCancel) : modalResult_;
}
