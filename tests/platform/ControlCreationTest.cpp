// Controls are made whole before anything reaches them: a control made on a shown form is
// shown once its most derived class is built, so that class sees its own first show, and its
// input hook works from then on. A class derived in the test stands for the most derived one.
#include "platform/NewControl.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TGroupBox.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/TMemo.h"
#include "platform/TRadioButton.h"
#include "platform/TRichEdit.h"
#include "platform/TSpinEdit.h"
#include "platform/TStringGrid.h"
#include "platform/TTreeView.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxGroupBox.h"
#include "platform/TcxLabel.h"
#include "platform/TcxListBox.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TcxRadioGroup.h"
#include "platform/TcxSpinEdit.h"
#include "platform/TcxTextEdit.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QShowEvent>
#include <gtest/gtest.h>

namespace {

// Counts the show events that reach the most derived class.
template <class Kind> class ShowCounting : public Kind {
public:
    using Kind::Kind;
    int shows = 0;

protected:
    void showEvent(QShowEvent *e) override
    {
        ++shows;
        Kind::showEvent(e);
    }
};

template <class Kind> class ControlCreation : public ::testing::Test {
};

using Kinds =
    ::testing::Types<TButton, TCheckBox, TComboBox, TEdit, TGroupBox, TImage, TLabel, TMemo, TRadioButton,
                     TRichEdit, TSpinEdit, TStringGrid, TTreeView, TcxButton, TcxCheckBox, TcxGroupBox,
                     TcxLabel, TcxListBox, TcxMaskEdit, TcxRadioGroup, TcxSpinEdit, TcxTextEdit>;
TYPED_TEST_SUITE(ControlCreation, Kinds);

TYPED_TEST(ControlCreation, OnAShownFormTheWholeControlIsShownAndHooked)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    form->Show();
    auto *c = platform::NewControl<ShowCounting<TypeParam>>(form.get(), "probe", 8, 8, 120, 60);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->shows, 1);
    EXPECT_TRUE(c->PubVisible());

    int presses = 0;
    c->OnMouseDown = [&](TComponent *sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        EXPECT_EQ(sender, c);
        ++presses;
    };
    const QPointF at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(c, &press);
    EXPECT_EQ(presses, 1);
}

TEST(ControlCreationDeathTest, AControlNotMadeByNewIsReportedWhenItGoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ TcxLabel stray(nullptr); }, "made without platform::New");
}

} // namespace
