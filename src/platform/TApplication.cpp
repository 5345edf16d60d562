#include "platform/TApplication.h"

#include "platform/DroppedErrors.h"
#include "platform/Events.h"
#include "platform/Exceptions.h"
#include "platform/ModalFocus.h"
#include "platform/TForm.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QSpacerItem>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <mutex>

namespace {

TForm *mainForm = nullptr;
std::mutex displayLock;
std::function<void(const QString &)> exceptionDisplay;

// How many events are being delivered on this thread, one inside the other: 1 when an event
// comes straight from the outermost loop, more inside a handler (a modal window's loop, or
// events processed by the handler itself).
thread_local int deliveryDepth = 0;

// How many ErrorBoxesHeld live on this thread.
thread_local int errorBoxesHeld = 0;

// How often a requested close looks for windows to close and for the moment to close the
// main form.
constexpr int CloseStepMs = 20;

// Shows a box with one OK button and waits until it is closed; the keys go back to the window
// that had them. The box is at least as wide as its title bar needs: an empty row of that width
// below its contents makes the box take that width itself when it sizes itself on showing, before
// it is on the screen. Widening it once it is shown would be a resize of a mapped window, which a
// window manager may answer by moving the box to the corner of the screen, its title bar out of
// sight.
void ShowBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    const platform::ModalFocus focus;
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(
            new QSpacerItem(platform::TitleBarWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    platform::UseStandInFonts();
    platform::LoadQtTranslation();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    struct Depth {
        Depth() { ++deliveryDepth; }
        ~Depth() { --deliveryDepth; }
    } depth;
    const bool mainFormClose =
        event->type() == QEvent::Close && mainForm && receiver == static_cast<QWidget *>(mainForm);
    if (mainFormClose)
        mainFormClosing_ = true;
    bool result = false;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        platform::ShowCurrentException();
    }
    if (mainFormClose && !event->isAccepted())
        mainFormClosing_ = false;
    return result;
}

int TApplication::Run()
{
    if (closeRequested_) {
        if (mainForm && !mainFormClosing_)
            mainForm->Close();
        return 0;
    }
    running_ = true;
    const int result = exec();
    running_ = false;
    return result;
}

void TApplication::RequestClose()
{
    if (closeRequested_)
        return;
    closeRequested_ = true;
    closeTimer_ = new QTimer(this);
    connect(closeTimer_, &QTimer::timeout, this, [this] { PursueClose(); });
    closeTimer_->start(CloseStepMs);
}

void TApplication::PursueClose()
{
    // Windows waiting for the operator go first, the topmost one at a time.
    if (QWidget *popup = activePopupWidget()) {
        popup->close();
        return;
    }
    if (QWidget *modal = activeModalWidget()) {
        // Nobody will read a message closed here: it goes to the error log instead.
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            qWarning("Closed on the system's close request: %s", qUtf8Printable(box->text()));
        if (!modal->close())
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        return;
    }
    // The main form closes from the outermost loop only: then no handler, and no code that
    // waited on a modal window, is left on the stack to go on after the close sequence. It
    // closes from an event of its own, not from this timer's: the timer must go on firing
    // inside the close sequence, which a timer does not do while its own handler runs.
    if (!running_ || mainFormClosing_ || closePosted_ || deliveryDepth != 1)
        return;
    closePosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            closePosted_ = false;
            if (mainFormClosing_ || deliveryDepth != 1 || activeModalWidget() || activePopupWidget())
                return; // something came first; the next step tries again
            if (mainForm)
                mainForm->Close();
            else
                quit();
        },
        Qt::QueuedConnection);
}

namespace platform {

TForm *MainForm()
{
    return mainForm;
}

void SetMainForm(TForm *form)
{
    mainForm = form;
}

QString ApplicationTitle()
{
    QString t = QCoreApplication::applicationName();
    return t.isEmpty() ? QStringLiteral("Kelvane") : t;
}

void Guarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (...) {
        ShowCurrentException();
    }
}

void ShowCurrentException()
{
    QString message;
    try {
        throw;
    } catch (const Exception &e) {
        message = e.Message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    ShowException(message);
}

void ShowException(const QString &message)
{
    // The platform's display ends the message with a full stop when it has none.
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    if (errorBoxesHeld > 0) {
        LogDropped("a timer's handler while its box is open", text);
        return;
    }
    std::function<void(const QString &)> display;
    {
        std::lock_guard<std::mutex> g(displayLock);
        display = exceptionDisplay;
    }
    if (display) {
        display(text);
        return;
    }
    ShowBox(QMessageBox::Critical, ApplicationTitle(), text);
}

void SetExceptionDisplay(std::function<void(const QString &)> display)
{
    std::lock_guard<std::mutex> g(displayLock);
    exceptionDisplay = std::move(display);
}

ErrorBoxesHeld::ErrorBoxesHeld()
{
    ++errorBoxesHeld;
}

ErrorBoxesHeld::~ErrorBoxesHeld()
{
    --errorBoxesHeld;
}

void PostToGui(std::function<void()> f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app, [f = std::move(f)] { Guarded(f); }, Qt::QueuedConnection);
}

int MessageBox(const QString &text, const QString &caption)
{
    ShowBox(QMessageBox::NoIcon, caption, text);
    return 1;
}

int TitleBarWidth(const QString &title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 6;
    return metrics.horizontalAdvance(title) + 2 * 3 * button;
}

void Sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void UseStandInFonts()
{
    const QString standIn = QString::fromLatin1(kStandInFontFamily);
    for (const char *windowsFont : {"Tahoma", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(windowsFont), standIn);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kDialogFontPixels);
    QApplication::setFont(font);
}

bool LoadQtTranslation()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qt_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

} // namespace platform
