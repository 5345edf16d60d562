// Every kind of control that can hold the focus, met as the operator meets it with the keyboard
// alone: Tab and Shift+Tab lead from it to the next and the previous control (none keeps the Tab
// key to itself), and the control that a Tab reaches shows that it has the focus.
#include "platform/NewControl.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TMemo.h"
#include "platform/TRadioButton.h"
#include "platform/TRichEdit.h"
#include "platform/TSpinEdit.h"
#include "platform/TStringGrid.h"
#include "platform/TTreeView.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxListBox.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TcxRadioGroup.h"
#include "platform/TcxSpinEdit.h"
#include "platform/TcxTextEdit.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class KeyboardFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = platform::NewUnique<TForm>(nullptr);
        form->SetClientSize(720, 200);
        int left = 4, top = 8;
        // Places the control in the row, as the next one in the tab order.
        auto add = [&](auto *c, int width, int height) {
            c->SetBounds(left, top, width, height);
            left += width + 6;
            controls.push_back(c);
            return c;
        };
        add(platform::New<TcxTextEdit>(form.get()), 50, 24)->SetText(QStringLiteral("text"));
        TStringGrid *grid = add(platform::New<TStringGrid>(form.get()), 80, 78);
        grid->SetColCount(2);
        grid->SetRowCount(3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                grid->SetCells(c, r, QString::number(r * 2 + c));
        add(platform::New<TcxSpinEdit>(form.get()), 50, 24);
        add(platform::New<TSpinEdit>(form.get()), 50, 24);
        add(platform::New<TcxMaskEdit>(form.get()), 50, 24)->SetEditMask(QStringLiteral("!90:00;1;_"));
        add(platform::New<TEdit>(form.get()), 50, 24);
        add(platform::New<TComboBox>(form.get()), 60, 24)->AddItem(QStringLiteral("COM1"));
        add(platform::New<TMemo>(form.get()), 60, 60)->AddLine(QStringLiteral("Memo1"));
        add(platform::New<TRichEdit>(form.get()), 60, 60);
        TTreeView *tree = add(platform::New<TTreeView>(form.get()), 60, 60);
        tree->AddChild(tree->Add(QStringLiteral("a")), QStringLiteral("b"));
        add(platform::New<TcxListBox>(form.get()), 60, 60)->AddItem(QStringLiteral("item"));
        add(platform::New<TcxCheckBox>(form.get()), 70, 20)->SetCaption(QStringLiteral("Файл"));
        add(platform::New<TcxCheckBox>(form.get()), 20, 20); // a lamp: a box without caption
        add(platform::New<TCheckBox>(form.get()), 20, 20);
        left = 4; // the second row
        top = 110;
        add(platform::New<TRadioButton>(form.get()), 70, 20)->SetCaption(QStringLiteral("TCP/IP"));
        TcxRadioGroup *group = add(platform::New<TcxRadioGroup>(form.get()), 90, 60);
        group->AddItem(QStringLiteral("1"), QStringLiteral("1"));
        group->AddItem(QStringLiteral("2"), QStringLiteral("2"));
        group->SetItemIndex(1);
        add(platform::New<TButton>(form.get()), 60, 25)->SetCaption(QStringLiteral("Выход"));
        add(platform::New<TcxButton>(form.get()), 60, 25)->SetCaption(QStringLiteral("Старт"));
        // A glyph-only button whose glyph fills it, as a serve arrow.
        QImage glyph(32, 32, QImage::Format_RGB32);
        glyph.fill(QColor(0xc0, 0xc0, 0xc0));
        for (int y = 10; y < 22; ++y)
            for (int x = 6; x < 26; ++x)
                glyph.setPixelColor(x, y, QColor(0x60, 0x60, 0x60));
        ASSERT_TRUE(glyph.save(dir.filePath(QStringLiteral("arrow.bmp"))));
        add(platform::New<TcxButton>(form.get()), 32, 32)
            ->SetGlyph(dir.filePath(QStringLiteral("arrow.bmp")));

        form->Show();
        QCoreApplication::processEvents();
        if (!form->isActiveWindow())
            QApplication::setActiveWindow(form.get());
        controls.front()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // A key as the keyboard sends it: to the widget that has the focus.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        QWidget *to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(to, &press);
        if (QWidget *now = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
            QApplication::sendEvent(now, &release);
        }
        QCoreApplication::processEvents();
    }
    static void Tab() { Press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); }
    static void ShiftTab() { Press(Qt::Key_Backtab, Qt::ShiftModifier); }

    // The control that holds the focus (a spin box's edit belongs to its spin box), or -1.
    int Focused() const
    {
        QWidget *f = QApplication::focusWidget();
        for (size_t i = 0; i < controls.size(); ++i)
            if (f && (f == controls[i] || controls[i]->isAncestorOf(f)))
                return int(i);
        return -1;
    }
    static QString NameOf(const QWidget *w) { return QString::fromLatin1(w->metaObject()->className()); }
    static int DifferingPixels(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm> form;
    std::vector<QWidget *> controls;
};

TEST_F(KeyboardFocus, TabAndShiftTabLeadFromEveryControlToTheNextAndThePrevious)
{
    const int n = int(controls.size());
    ASSERT_EQ(Focused(), 0);
    for (int i = 1; i <= n; ++i) {
        const QString from = NameOf(controls[size_t(i - 1)]);
        Tab();
        EXPECT_EQ(Focused(), i % n) << "Tab from " << from.toStdString();
        if (Focused() != i % n)
            controls[size_t(i % n)]->setFocus(Qt::TabFocusReason);
    }
    for (int i = n - 1; i >= 0; --i) {
        const QString from = NameOf(controls[size_t((i + 1) % n)]);
        ShiftTab();
        EXPECT_EQ(Focused(), i) << "Shift+Tab from " << from.toStdString();
        if (Focused() != i)
            controls[size_t(i)]->setFocus(Qt::BacktabFocusReason);
    }
}

// In a grid the arrow keys move between the cells; Tab still leaves it.
TEST_F(KeyboardFocus, TheArrowKeysMoveBetweenTheCellsOfAGrid)
{
    auto *grid = static_cast<TStringGrid *>(controls[1]);
    Tab();
    ASSERT_EQ(Focused(), 1);
    grid->setCurrentCell(0, 0);
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    Press(Qt::Key_Left);
    Press(Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(Focused(), 1);
    Tab();
    EXPECT_EQ(Focused(), 2);
}

// Every control that a Tab reaches looks different from before: it shows the focus mark of its
// kind (a frame, a caret, a selection, a current item), also a button whose glyph fills it.
TEST_F(KeyboardFocus, EveryControlThatTabReachesShowsTheFocus)
{
    for (size_t i = 1; i < controls.size(); ++i) {
        SCOPED_TRACE(NameOf(controls[i]).toStdString() + " " + std::to_string(i));
        const QImage before = controls[i]->grab().toImage();
        Tab();
        ASSERT_EQ(Focused(), int(i));
        const QImage after = controls[i]->grab().toImage();
        EXPECT_GT(DifferingPixels(before, after), 0);
    }
}

} // namespace
