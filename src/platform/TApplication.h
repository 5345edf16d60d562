#pragma once
// The application object: Qt's application with the console's exception guard on event
// delivery (an exception that escapes a handler is shown in a message box and the program
// keeps running), the stand-in fonts and Qt's Russian texts, the application's main form, and
// the helpers that go with them.
#include <QApplication>
#include <QString>
#include <functional>

class TForm;
class QTimer;

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs the message loop until the main form has closed. When the system asked the program
    // to end before the loop started (during start-up), the main form is closed at once instead,
    // its close sequence included, and the loop is not entered.
    int Run();

    // The system asks the program to end (SIGTERM, SIGINT; call on the GUI thread). From here
    // on every message box, dialog or menu that is open, or opens later, is closed as by its
    // close box, each as soon as it is seen, so that the code that opened it goes on and
    // returns. Once no event handler is running any more (the message loop is back at its
    // outermost level), the main form is closed the normal way: its close sequence runs after
    // the code that was waiting on a modal window has finished, never inside it. A close of
    // the main form already under way is not started again. Further requests change nothing.
    void RequestClose();

private:
    // One step of a requested close, run from the loop every few milliseconds.
    void PursueClose();

    QTimer *closeTimer_ = nullptr;
    bool closeRequested_ = false;
    bool running_ = false;         // Run's message loop is running
    bool mainFormClosing_ = false; // the main form's close has started (and was not refused)
    bool closePosted_ = false;     // the main form's close is on its way as an event
};

namespace platform {

// The first form created becomes the application's main form; closing it ends the program.
TForm *MainForm();
void SetMainForm(TForm *form);

// The application's title, the caption of its message boxes.
QString ApplicationTitle();

// Shows the current exception (call inside a catch block): a platform Exception with its
// message, a standard exception with its text, anything else with an empty message.
void ShowCurrentException();
// Shows a message as the application's error display does.
void ShowException(const QString &message);
// Tests replace the error display (an empty function restores the message box).
void SetExceptionDisplay(std::function<void(const QString &)> display);

// While one lives on the GUI thread, the error display shows nothing: each message goes to the
// log of dropped errors instead. A timer holds the display for a call of its handler that comes
// while an earlier call is still waiting in a box, so that a tick that fails on every call shows
// one box, not one more on top of it at every tick.
class ErrorBoxesHeld {
public:
    ErrorBoxesHeld();
    ~ErrorBoxesHeld();
    ErrorBoxesHeld(const ErrorBoxesHeld &) = delete;
    ErrorBoxesHeld &operator=(const ErrorBoxesHeld &) = delete;
};

// Runs a closure on the GUI thread, later, without waiting for it. The worker uses it for
// every change it makes to the GUI (the score answer, frame log lines): one closure per change
// set, so the GUI applies it whole. Called on the GUI thread it still runs later, from the loop.
void PostToGui(std::function<void()> f);

// Message box with the text, a caption, an OK button and no icon; returns 1 (OK).
// This box and the error display's are at least TitleBarWidth(caption) wide, as the boxes of
// the platform the console comes from are widened for their captions.
int MessageBox(const QString &text, const QString &caption);

// The width that a window needs for its title bar to show the whole title: the title in the
// desktop's title font (its general font, bold) with room on either side for three title-bar
// buttons, each as wide as the bar is high (a window manager may put the window's icon and
// all three buttons on one side and centre the title on the whole bar).
int TitleBarWidth(const QString &title);

// Pauses the calling thread.
void Sleep(int ms);

// The installed font that stands in for the narrow Windows dialog fonts the form layouts name
// ("Tahoma", "MS Sans Serif"), at the layouts' size: their captions fit the designed controls.
// Also the application's default font. Missing font: the platform's fallback, wider.
inline constexpr const char *kStandInFontFamily = "DejaVu Sans Condensed";
inline constexpr int kDialogFontPixels = 11;
void UseStandInFonts();
// Qt's own Russian texts (standard dialogs, context menus), as on a Russian desktop, whatever
// the machine's locale. Returns false when the translation is not installed.
bool LoadQtTranslation();

} // namespace platform
