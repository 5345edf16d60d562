#pragma once
// A window. Its controls sit on its client area (below the menu, when it has one); the
// form owns its components in creation order (TComponent). Closing a form hides it (and the
// application's main form ends the program); ShowModal shows it modally and returns its
// ModalResult: set by a button with a ModalResult, or mrCancel when the close box is used.
//
// A form with a menu bar is held to the size that shows its menu bar whole from its first
// showing on: a smaller width or height given to it is raised to that.
//
// Each time a form is shown it becomes the active window and its first control in tab order
// takes the keyboard focus, whatever had it before the form was hidden. Enter (keypad Enter
// too) presses the push button that has the focus, as Space does; no button is a default
// button, so Enter in any other control presses nothing. When a modal form closes, the window
// that was active before it is active again.
#include "platform/Events.h"
#include "platform/TControl.h"

#include <QWidget>
#include <initializer_list>

class QMenuBar;
class QVBoxLayout;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TPosition { poDesigned, poScreenCenter, poDesktopCenter };

using TCloseEvent = std::function<void(TComponent *Sender, TCloseAction &Action)>;

class TForm : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TForm(TComponent *owner);
    ~TForm() override;

    // The widget on which a component owned by this form is placed: the owner's client area
    // when the owner is a form, else none.
    static QWidget *ClientOf(TComponent *owner);

    QWidget *Client() const { return client_; }
    void SetMenuBar(QMenuBar *bar);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    QString Text() const override { return windowTitle(); }
    void SetText(const QString &t) override { setWindowTitle(t); }
    bool Visible() const override { return isVisible(); }
    void SetVisible(bool v) override;
    void SetPosition(TPosition p) { position_ = p; }
    // The order in which Tab walks the controls. Its first control takes the focus each time
    // the form is shown (without one, the first control of the creation order that Tab reaches).
    void SetTabOrder(std::initializer_list<QWidget *> order);
    QWidget *FirstInTabOrder() const;

    // A fixed single border with only the close box.
    void SetFixedSingleBorder();

    void Show();
    void Hide() { hide(); }
    void Close() { close(); }
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int mr);

    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TCloseEvent OnClose;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QVBoxLayout *layout_;
    QWidget *client_;
    QMenuBar *menuBar_ = nullptr;
    TPosition position_ = TPosition::poDesigned;
    QWidget *firstInTabOrder_ = nullptr;
    int modalResult_ = mrNone;
    bool inModal_ = false;
    class QEventLoop *modalLoop_ = nullptr;
};
