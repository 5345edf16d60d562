/*
 * Puts the sample layout beside the window with one control at the largest extent, opens the
 * layout editor through the main window's hook, types sizes into the editor's spin edits, and
 * drives Qt's events and windows as a user would; it also reads the process's peak memory.
 */
#include "support/LargestControls.h"

#include "editor/ConfigFrm.h"
#include "platform/IniFile.h"
#include "platform/TcxSpinEdit.h"
#include "support/ConsoleWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <sys/resource.h>

namespace testsupport {

bool WriteSampleLayout(const ConsoleWindow &cw, const QString &largestControl)
{
    const QString config = cw.dir.Path(QStringLiteral("config.ini"));
    // QFile::copy does not overwrite an existing file, so the old one goes first.
    QFile::remove(config);
    if (!QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"), config))
        return false;
    if (!largestControl.isEmpty()) {
        platform::TIniFile ini(config);
        ini.WriteInteger(largestControl, QStringLiteral("Width"), kLargestExtent);
        ini.WriteInteger(largestControl, QStringLiteral("Height"), kLargestExtent);
    }
    return true;
}

void ShowWithEditor(ConsoleWindow &cw, TConfigForm &editor)
{
    cw.Form().Show();
    // The hook is set only around Button7Click and cleared right after, so the reference to editor
    // is not left behind.
    TMainForm::ShowLayoutEditor = [&editor](TMainForm *target) {
        editor.TargetForm = target;
        editor.Show();
    };
    cw.Form().Button7Click(&cw.Form());
    TMainForm::ShowLayoutEditor = nullptr;
    WaitExposed(&cw.Form());
    WaitExposed(&editor);
}

bool SizeInEditor(TConfigForm &editor, const TControl &control, int width, int height)
{
    // The editor's fields are named Width_N and Height_N after the control's component index, e.g.
    // Width_12 for index 12.
    const QString index = QLatin1Char('_') + QString::number(control.ComponentIndex());
    auto *w = dynamic_cast<TcxSpinEdit *>(editor.FindComponent(QStringLiteral("Width") + index));
    auto *h = dynamic_cast<TcxSpinEdit *>(editor.FindComponent(QStringLiteral("Height") + index));
    if (!w || !h)
        return false;
    w->SetText(QString::number(width));
    h->SetText(QString::number(height));
    Settle();
    return true;
}

void Settle()
{
    // Three passes also handle events that the previous pass posted, such as repaints.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void WaitExposed(QWidget *w)
{
    QElapsedTimer wait;
    wait.start();
    // After 10 seconds it stops waiting without an error, so the window may still be unexposed.
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle();
}

void ClickThroughWindow(QWidget *w, QPoint local)
{
    QWindow *window = w->window()->windowHandle();
    if (!window)
        return;
    const QPointF global = w->mapToGlobal(local);
    const QPointF at = window->mapFromGlobal(global);
    // The event is sent to the window, so the window-local point serves as both local and scene
    // position.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    Settle();
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    Settle();
}

QPoint ShownPointOf(const QWidget *w)
{
    const QRect shown = w->visibleRegion().boundingRect();
    // Four pixels inside the top-left of the visible part; with nothing visible it falls back to
    // 2,2.
    return shown.isEmpty() ? QPoint(2, 2) : shown.topLeft() + QPoint(4, 4);
}

QPoint TickPointOf(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

qint64 PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, hence the factor 1024.
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace testsupport
