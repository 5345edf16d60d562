#pragma once
// Controls of the largest size on the console's main window: one control of each kind that the
// layout file and the layout editor place and size, the largest size they accept, and the steps
// that give a control that size and click the windows, as the operator does.
#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <ostream>

class QCheckBox;
class QWidget;
class TConfigForm;
class TControl;

namespace testsupport {

class ConsoleWindow;

inline constexpr int kLargestExtent = 32767;

struct BoundControl {
    const char *className;
    const char *name;
};

inline void PrintTo(const BoundControl &c, std::ostream *os)
{
    *os << c.className << ' ' << c.name;
}

inline constexpr BoundControl kOneControlOfEachKind[] = {
    {"TcxButton", "btnStart"},   {"TcxLabel", "lbTimeEdt"},     {"TGPCheckBox", "FLCH1"},
    {"TcxCheckBox", "cbCentr1"}, {"TcxTextEdit", "strEdt1"},    {"TgpSpinEdit", "ScoreLEdt"},
    {"TGPStringGrid", "DeLstL"}, {"TGPButton", "btnArrowLEdt"}, {"TgpTimeEdit", "TimeEdt"},
};

// Puts the sample layout into the window's folder, with the largest Width and Height for the
// named control (none: the layout as it is). False when the file could not be written.
bool WriteSampleLayout(const ConsoleWindow &cw, const QString &largestControl = QString());
// Shows the main window and the editor on it, as Ctrl+Alt+Q hands over, and waits until both
// are on the screen and painted.
void ShowWithEditor(ConsoleWindow &cw, TConfigForm &editor);
// Types the size into the editor's Width and Height fields of the control; false without them.
bool SizeInEditor(TConfigForm &editor, const TControl &control, int width, int height);

// Lets Qt deliver and paint whatever is pending.
void Settle();
// Waits until the window system shows the widget's window, then lets it paint.
void WaitExposed(QWidget *w);
// A left-button click at a point of a widget, delivered to its window as the window system does,
// each of the press and the release with what they cause (repaints included) handled.
void ClickThroughWindow(QWidget *w, QPoint local);
// A point of the widget that its window shows.
QPoint ShownPointOf(const QWidget *w);
// The middle of a check box's tick square.
QPoint TickPointOf(QCheckBox *box);

// The process's peak resident memory so far, in bytes.
qint64 PeakResidentBytes();

} // namespace testsupport
