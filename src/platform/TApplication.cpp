#include "platform/TApplication.h"

#include "platform/Events.h"
#include "platform/Exceptions.h"

#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QTranslator>
#include <mutex>

namespace {

TForm *mainForm = nullptr;
std::mutex displayLock;
std::function<void(const QString &)> exceptionDisplay;

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    platform::UseStandInFonts();
    platform::LoadQtTranslation();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        platform::ShowCurrentException();
        return false;
    }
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
    std::function<void(const QString &)> display;
    {
        std::lock_guard<std::mutex> g(displayLock);
        display = exceptionDisplay;
    }
    if (display) {
        display(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

void SetExceptionDisplay(std::function<void(const QString &)> display)
{
    std::lock_guard<std::mutex> g(displayLock);
    exceptionDisplay = std::move(display);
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
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
    return 1;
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
