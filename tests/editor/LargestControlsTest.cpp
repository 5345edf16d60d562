// A control of the largest size on the main window, one case per kind and per way of sizing it
// (the layout file, the layout editor's Width and Height fields): both windows are shown and
// painted, the control and the editor take clicks, the control keeps the size it was given, and
// painting it never draws an image of its full size (32767 × 32767 × 4 bytes: 4 GiB).
#include "support/LargestControls.h"
#include "editor/ConfigFrm.h"
#include "platform/NewControl.h"
#include "platform/TcxCheckBox.h"
#include "support/ConsoleWindow.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <tuple>

namespace {

using namespace testsupport;

enum class SizedBy { LayoutFile, Editor };

void PrintTo(SizedBy s, std::ostream *os)
{
    *os << (s == SizedBy::LayoutFile ? "sized by the layout file" : "sized in the editor");
}

// Counts the paints of a widget and of the widgets inside it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w) : widget_(w) { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(o); w && (w == widget_ || widget_->isAncestorOf(w)))
                ++paints;
        return false;
    }
    int paints = 0;

private:
    QWidget *widget_;
};

class LargestControl : public ::testing::TestWithParam<std::tuple<BoundControl, SizedBy>> {};

TEST_P(LargestControl, IsPaintedAndClickedWithoutAnImageOfItsSize)
{
    const auto [bound, sizedBy] = GetParam();
    const QString name = QString::fromLatin1(bound.name);
    const qint64 peakBefore = PeakResidentBytes();

    ConsoleWindow cw;
    ASSERT_TRUE(WriteSampleLayout(cw, sizedBy == SizedBy::LayoutFile ? name : QString()));
    auto *control = dynamic_cast<TControl *>(cw.Form().FindComponent(name));
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->ClassName(), QString::fromLatin1(bound.className));
    PaintCounter painted(control->Widget());
    auto editor = platform::NewUnique<TConfigForm>(nullptr);
    ShowWithEditor(cw, *editor);
    if (sizedBy == SizedBy::Editor) {
        ASSERT_TRUE(SizeInEditor(*editor, *control, kLargestExtent, kLargestExtent));
    }
    EXPECT_EQ(control->Width(), kLargestExtent);
    EXPECT_EQ(control->Height(), kLargestExtent);
    EXPECT_GT(painted.paints, 0);

    // The click reaches the control where the window shows it, and the editor takes the next one.
    int pressed = 0;
    control->OnMouseDown = [&](TComponent *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++pressed; };
    ClickThroughWindow(control->Widget(), ShownPointOf(control->Widget()));
    EXPECT_EQ(pressed, 1);
    QCheckBox *box = editor->cxCheckBoxGroup;
    const bool group = box->isChecked();
    ClickThroughWindow(box, TickPointOf(box));
    EXPECT_NE(box->isChecked(), group);

    // An image of the control's full size is 4 GiB; everything else here takes a few megabytes.
    const qint64 fullSizeImage = qint64(kLargestExtent) * kLargestExtent * 4;
    EXPECT_LT(PeakResidentBytes() - peakBefore, fullSizeImage / 8);
    editor.reset();
}

INSTANTIATE_TEST_SUITE_P(EachKind, LargestControl,
                         ::testing::Combine(::testing::ValuesIn(kOneControlOfEachKind),
                                            ::testing::Values(SizedBy::LayoutFile, SizedBy::Editor)),
                         [](const ::testing::TestParamInfo<LargestControl::ParamType> &info) {
                             return std::string(std::get<0>(info.param).className) +
                                    (std::get<1>(info.param) == SizedBy::LayoutFile ? "_FromLayoutFile"
                                                                                    : "_FromEditor");
                         });

} // namespace
