// The layout editor on the console's real main window: the list and the property panels, edits
// applied to the controls and passed on to their group, dragging with real mouse events
// through the window, and the two saves read back by the console's own layout loader.
#include "console/BoardBinding.h"
#include "editor/ConfigFrm.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/NewControl.h"
#include "platform/TSaveDialog.h"
#include "platform/TStringGrid.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxGroupBox.h"
#include "platform/TcxLabel.h"
#include "platform/TcxListBox.h"
#include "platform/TcxRadioGroup.h"
#include "platform/TcxSpinEdit.h"
#include "platform/TcxTextEdit.h"
#include "platform/VclColors.h"
#include "protocol/BindingKeys.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"
#include "support/ConsoleWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Splits a UTF-8 literal on spaces and drops empty parts, so an expected list of names or keys can
// be written as one string: "x y  Width" gives the three words x, y and Width.
QStringList Words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each test gets a fresh console window and an editor that is not yet shown and has no target;
// Open() gives it the main window as its target. The typed-group-move test calls TearDown() and
// SetUp() itself to start each of its cases on a fresh pair.
class LayoutEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        cw = std::make_unique<testsupport::ConsoleWindow>();
        // The editor has no parent, so the unique_ptr alone owns it; it gets its target only when
        // Open() or a test sets TargetForm.
        editor = platform::NewUnique<TConfigForm>(nullptr);
    }
    void TearDown() override
    {
        // The editor goes first, while the main window its TargetForm points at still exists; cw
        // is reset only after it.
        editor.reset();
        cw.reset();
    }

    // Looked up through cw on every call, so code after cw->Restart() reaches whatever form cw
    // then holds. Tests keep no reference to the form across a restart.
    TMainForm &F() { return cw->Form(); }
    // The hand-over of Ctrl+Alt+Q: the main window shown, the editor shown on it.
    void Open()
    {
        F().Show();
        // Button7Click is the Ctrl+Alt+Q hand-over; it passes the target form to this static hook,
        // and the lambda wires the fixture's editor to that form and shows it.
        TMainForm::ShowLayoutEditor = [this](TMainForm *target) {
            editor->TargetForm = target;
            editor->Show();
        };
        F().Button7Click(&F());
        // The hook is static and captures this, so it is cleared at once; left set, a later call
        // would reach the editor of a fixture that no longer exists.
        TMainForm::ShowLayoutEditor = nullptr;
        // Lets the show and layout events run, so the panels and editors have their geometry and
        // visibility before the tests read them.
        QCoreApplication::processEvents();
    }
    // The control's index among the main window's components; it is the suffix of every editor
    // field made for that control, e.g. "x_12" for the control at index 12.
    int Index(const TComponent *c) const { return c->ComponentIndex(); }
    // Finds the editor field "<property>_<index>" and casts it to T. Yields null when no component
    // has that name or it is of another class, so callers that go on to use it assert it first.
    template <class T = TComponent> T *Ed(const char *property, const TComponent *c) const
    {
        return dynamic_cast<T *>(editor->FindComponent(QString::fromLatin1(property) + QLatin1Char('_') +
                                                       QString::number(Index(c))));
    }
    // The spin editors of a control's left (x) and top (y) positions.
    TcxSpinEdit *X(const TComponent *c) const { return Ed<TcxSpinEdit>("x", c); }
    TcxSpinEdit *Y(const TComponent *c) const { return Ed<TcxSpinEdit>("y", c); }
    // The editor's panels are named pnl0, pnl1 and so on, one for each list entry; past the last
    // one FindComponent yields null and so does this.
    TControl *Panel(int n) const
    {
        return dynamic_cast<TControl *>(editor->FindComponent(QStringLiteral("pnl") + QString::number(n)));
    }
    // Names of the panels now visible. The loop stops at the first missing number, so it relies on
    // the panels being numbered without gaps: with 101 entries it looks at pnl0 to pnl100 and
    // stops at pnl101.
    QStringList VisiblePanels() const
    {
        QStringList out;
        for (int n = 0; Panel(n); ++n)
            if (Panel(n)->Visible())
                out << Panel(n)->Name();
        return out;
    }
    // A mouse event as the window system hands it to the window under the cursor.
    void Mouse(QEvent::Type type, QWidget *over, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The event goes to the QWindow of the top-level widget, not to the widget, so Qt's own
        // delivery picks the child under the cursor and applies its mouse grab as for real input.
        QWindow *w = over->window()->windowHandle();
        ASSERT_NE(w, nullptr);
        // The window-local position is derived from the global one; the same value is passed as
        // both local and scene position of the event.
        const QPointF local = w->mapFromGlobal(global);
        QMouseEvent e(type, local, local, global, button, held, Qt::NoModifier);
        // The ASSERT above returns only from this helper; the calling test carries on, with the
        // failure recorded.
        QCoreApplication::sendEvent(w, &e);
    }
    // Global screen coordinates of a control's centre, the point the mouse helpers press and move
    // from.
    static QPoint CentreOf(TControl *c) { return c->Widget()->mapToGlobal(c->Widget()->rect().center()); }
    QStringList Section(const QString &file, const char *section) const
    {
        // The lines of one section of a file in cw's folder, as cw reads them.
        return cw->SectionLines(file, QString::fromLatin1(section));
    }
    // The key names of a section, in file order.
    QStringList Keys(const QString &file, const char *section) const
    {
        QStringList k;
        for (const QString &line : Section(file, section))
            k << line.section(QLatin1Char('='), 0, 0);
        return k;
    }
    // One key press per character, with key code 0 and the character as its text, so the line edit
    // inserts it at its cursor as typed input; no release events are sent.
    static void Type(QLineEdit *edit, const QString &text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(edit, &press);
        }
    }

    std::unique_ptr<testsupport::ConsoleWindow> cw;
    std::unique_ptr<TConfigForm> editor;
};

TEST_F(LayoutEditor, ListsTheBindableControlsWithOnePanelEachAndTheFirstPanelShown)
{
    Open();
    // 101 entries: the main window's bindable controls, in the order of the list.
    ASSERT_EQ(editor->edtElements->Count(), 101);
    QStringList first;
    for (int n = 0; n < 8; ++n)
        first << editor->edtElements->Items(n);
    EXPECT_EQ(first, Words("TimeEdt PeriodLb lbTimeEdt lbTimeOutEdt TimeOutEdt ScoreRLb DeLstL btnStart"));
    EXPECT_EQ(editor->edtElements->Items(100), QStringLiteral("SRCH8"));
    for (int n = 0; n < 101; ++n)
        EXPECT_NE(editor->edtElements->Items(n), QStringLiteral("Memo1"));
    EXPECT_EQ(VisiblePanels(), QStringList{"pnl0"});
    EXPECT_EQ(Panel(100)->Name(), QStringLiteral("pnl100"));
    EXPECT_EQ(Panel(101), nullptr);
    // A panel's text is the hint of its control; pnl6 belongs to DeLstL, the seventh entry.
    EXPECT_EQ(Panel(6)->Text(), F().DeLstL->Hint());
    // No entry is selected at first although pnl0 is shown, and the list filtered by visibility
    // stays hidden until the filter radio group asks for it.
    EXPECT_EQ(editor->edtElements->ItemIndex(), -1);
    EXPECT_TRUE(editor->edtElements->Visible());
    EXPECT_FALSE(editor->ElementsByVisible->Visible());

    // Setting the index alone does not switch panels; the test calls the list's click handler, as
    // a user's click would, and only then pnl7 is the one visible.
    editor->edtElements->SetItemIndex(7);
    editor->edtElementsClick(editor->edtElements);
    EXPECT_EQ(VisiblePanels(), QStringList{"pnl7"});
}

TEST_F(LayoutEditor, EachKindGetsItsEditorsNamedByPropertyAndComponentIndex)
{
    Open();
    struct Case {
        TComponent *control;
        const char *texts; // text editors
        const char *spins; // spin editors
    };
    // Per kind, the text and spin editors expected for it; every kind also gets a Visible check
    // box, added below. A property missing here but made by the editor, or the reverse, fails the
    // sorted comparison.
    const Case cases[] = {
        {F().btnStart, "Caption", "x y Width Height Tag"},
        {F().lbTimeEdt, "Caption", "x y Width Height Tag"},
        {F().cbCentr1, "Caption", "x y Width Height Tag"},
        {F().strEdt1, "Caption", "x y Width Height Tag"},
        {F().ScoreLEdt, "Caption",
         "MaxValue x y Width Height Tag registerType numberRegister direction adresTablo"},
        {F().FLCH1, "Caption", "x y Width Height Tag registerType numberRegister Value adresTablo"},
        {F().btnArrowLEdt, "Caption", "x y Width Height Tag registerType numberRegister Value adresTablo"},
        {F().TimeEdt, "Caption mask", "x y Width Height Tag numberRegister direction adresTablo"},
        {F().DeLstL, "Caption numberRegister", "x y Width Height Tag countLine registerType adresTablo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control->Name().toStdString());
        const QString suffix = QLatin1Char('_') + QString::number(Index(c.control));
        QStringList expected, actual;
        for (const QString &p : Words(c.texts)) {
            expected << p;
            // FindComponent is dereferenced at once, so a missing editor ends the test here rather
            // than failing an expectation.
            EXPECT_EQ(editor->FindComponent(p + suffix)->ClassName(), QStringLiteral("TcxTextEdit"))
                << p.toStdString();
        }
        for (const QString &p : Words(c.spins)) {
            expected << p;
            EXPECT_EQ(editor->FindComponent(p + suffix)->ClassName(), QStringLiteral("TcxSpinEdit"))
                << p.toStdString();
        }
        expected << QStringLiteral("Visible");
        EXPECT_EQ(editor->FindComponent(QStringLiteral("Visible") + suffix)->ClassName(),
                  QStringLiteral("TcxCheckBox"));
        // Collects the property names of every editor component whose name ends with this
        // control's suffix; chopping the suffix off "Tag_9" gives "Tag". Sorting both lists makes
        // the check blind to creation order.
        for (int k = 0; k < editor->ComponentCount(); ++k)
            if (editor->Components(k)->Name().endsWith(suffix))
                actual << editor->Components(k)->Name().chopped(suffix.size());
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected);
    }
    // Values as the controls hold them; the maximum lies over the caption at row 20.
    EXPECT_EQ(Ed<TcxSpinEdit>("MaxValue", F().ScoreLEdt)->Text(), QStringLiteral("999"));
    // The MaxValue editor is placed at the same top as the Caption editor.
    EXPECT_EQ(Ed<TControl>("MaxValue", F().ScoreLEdt)->Top(), Ed<TControl>("Caption", F().ScoreLEdt)->Top());
    EXPECT_EQ(Ed<TcxTextEdit>("Caption", F().TimeEdt)->Text(), QStringLiteral("00:00"));
    EXPECT_EQ(Ed<TcxTextEdit>("Caption", F().btnStart)->Text(), QStringLiteral("Старт"));
    // The x field starts with the control's Left as text.
    EXPECT_EQ(X(F().btnStart)->Text(), QString::number(F().btnStart->Left()));
    EXPECT_EQ(Ed<TcxSpinEdit>("Tag", F().btnStart)->Text(), QStringLiteral("9"));
    // countLine's editor is laid out at top 195, left 15 on DeLstL's panel.
    EXPECT_EQ(Ed<TcxSpinEdit>("countLine", F().DeLstL)->Top(), 195);
    EXPECT_EQ(Ed<TcxSpinEdit>("countLine", F().DeLstL)->Left(), 15);
}

TEST_F(LayoutEditor, PreparesTheTargetControlsAndMarksHiddenOnesBlue)
{
    F().Show();
    // Hidden before Open, so the editor meets these four controls hidden when it prepares the
    // target.
    for (TControl *c : std::initializer_list<TControl *>{F().DeLstR, F().btnStart, F().lbPP, F().FLCH1})
        c->SetVisible(false);
    const QString clicked = QStringLiteral("clicked");
    Open();

    // Each kind shows the marking its own way: a grid by its colour and classic drawing style, a
    // button by its font colour and its look-and-feel flag, a label and a check box by their style
    // colour, with the label no longer transparent.
    EXPECT_EQ(F().DeLstR->Color(), platform::clBlue());
    EXPECT_EQ(F().DeLstR->DrawingStyle, TStringGrid::gdsClassic);
    EXPECT_EQ(F().btnStart->FontColor(), platform::clBlue());
    EXPECT_EQ(F().btnStart->LookAndFeelAssignedValues, int(TcxButton::lfvSkinName));
    EXPECT_EQ(F().lbPP->StyleColor(), platform::clBlue());
    EXPECT_FALSE(F().lbPP->Transparent());
    EXPECT_EQ(F().FLCH1->StyleColor(), platform::clBlue());
    // The editor shows the hidden controls again so they can be placed, and keeps their hidden
    // state only in their unticked Visible boxes.
    for (TControl *c : std::initializer_list<TControl *>{F().DeLstR, F().btnStart, F().lbPP, F().FLCH1}) {
        EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
        EXPECT_FALSE(Ed<TcxCheckBox>("Visible", c)->Checked()) << c->Name().toStdString();
    }
    // A control that was visible keeps a ticked box and no blue font.
    EXPECT_TRUE(Ed<TcxCheckBox>("Visible", F().btnStop)->Checked());
    EXPECT_NE(F().btnStop->FontColor(), platform::clBlue());

    // Edits on the target are made read-only, so typing into them while laying out changes no
    // value.
    for (TControl *c :
         std::initializer_list<TControl *>{F().ScoreLEdt, F().strEdt1, F().TimeEdt, F().cbCentr1, F().FLCH2})
        EXPECT_TRUE(c->ReadOnly()) << c->Name().toStdString();
    // The console's click handlers are taken off and press handlers put on instead, so clicking
    // btnSetScore no longer asks the worker to send the score (pendSendScore stays false).
    EXPECT_FALSE(F().btnSetScore->OnClick);
    EXPECT_FALSE(F().btnArrowLEdt->OnClick);
    EXPECT_TRUE(F().btnSetScore->OnMouseDown);
    EXPECT_TRUE(F().lbPP->OnMouseUp);
    F().btnSetScore->Click();
    EXPECT_FALSE(F().pendSendScore.load());

    // A second show builds nothing again: names stay unique.
    editor->Hide();
    editor->Show();
    EXPECT_EQ(Panel(101), nullptr);
    EXPECT_EQ(editor->edtElements->Count(), 101);
}

// The blue marking as the target window paints it, over the part of each kind that shows it:
// the whole of a check box (its tick square and the caption area beside it), of a label and of
// an edit within their edges, a spin edit's text area (its spin buttons keep their look), a
// grid's cells, and a button's caption (its font colour). A visible check box shows no blue.
TEST_F(LayoutEditor, AHiddenControlIsPaintedBlueOverTheWholeOfIt)
{
    F().Show();
    TControl *const shown = F().cbFile2;
    // The check box's indicator rectangle as the widget's style lays it out, used to split the
    // control into its tick square and the area right of it.
    const auto indicator = [](QWidget *w) {
        QStyleOptionButton option;
        option.initFrom(w);
        return w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w);
    };
    // Two pixels are taken off each side of the indicator so its frame is left out of the count.
    const auto tickSquare = [&](QWidget *w) { return indicator(w).adjusted(2, 2, -2, -2); };
    // Everything right of the indicator, the full height of the widget.
    const auto besideTheTick = [&](QWidget *w) {
        return w->rect().adjusted(indicator(w).right() + 1, 0, 0, 0);
    };
    // The whole widget less two pixels at each edge, leaving its frame out.
    const auto withinTheEdge = [](QWidget *w) { return w->rect().adjusted(2, 2, -2, -2); };
    // The spin edit's inner line edit, in the spin edit's own coordinates; its spin buttons lie
    // outside this rectangle.
    const auto textArea = [](QWidget *w) { return w->findChild<QLineEdit *>()->geometry(); };
    // A grid is a scroll area; its viewport holds the cells.
    const auto cells = [](QWidget *w) {
        return static_cast<QAbstractScrollArea *>(w)->viewport()->geometry();
    };
    struct Case {
        TControl *control;
        const char *area;
        std::function<QRect(QWidget *)> rect;
        // least and most bound the share of the area's pixels that must count as blue; a button's
        // caption is only glyphs, hence 0.5 to 50, and the visible check box must have none.
        double least, most; // per cent of the area's pixels painted blue
    };
    const Case cases[] = {
        {F().cbFile3, "tick square", tickSquare, 90, 100},
        {F().cbFile3, "caption area", besideTheTick, 60, 100},
        {F().FLCH2, "tick square", tickSquare, 90, 100},
        {F().FLCH2, "beside the tick square", besideTheTick, 90, 100},
        {F().lbPP, "within its edge", withinTheEdge, 60, 100},
        {F().strEdt1, "within its edge", withinTheEdge, 60, 100},
        {F().ScoreLEdt, "text area", textArea, 60, 100},
        {F().TimeEdt, "within its edge", withinTheEdge, 60, 100},
        {F().DeLstR, "cells", cells, 60, 100},
        {F().btnStart, "caption", withinTheEdge, 0.5, 50},
        {F().btnArrowLEdt, "caption", withinTheEdge, 0.5, 50},
        {shown, "caption area", besideTheTick, 0, 0},
    };
    F().btnArrowLEdt->SetCaption(QStringLiteral("П")); // a serve arrow shows a caption the layout gives it
    // Every control of the table except the visible check box is hidden before Open, so the editor
    // marks them blue as it prepares the target.
    for (const Case &c : cases)
        if (c.control != shown)
            c.control->SetVisible(false);
    Open();

    for (const Case &c : cases) {
        const std::string what =
            c.control->Name().toStdString() + " (" + c.control->ClassName().toStdString() + "), " + c.area;
        // The widget painted offscreen into an image, in widget coordinates, the same ones the
        // area rectangles use.
        const QImage image = c.control->Widget()->grab().toImage();
        const QRect area = c.rect(c.control->Widget());
        ASSERT_FALSE(area.isEmpty()) << what;
        // Blue: the marking's colour, or a glyph's edge in it over a grey.
        int blue = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                // A pixel counts as blue when its blue channel beats both red and green by at
                // least 64: (0, 0, 255) counts, grey (128, 128, 128) does not, (60, 60, 140)
                // counts by 80.
                blue += p.blue() - std::max(p.red(), p.green()) >= 64;
            }
        // all is never zero, since the empty area was ruled out above; e.g. 300 blue pixels of a
        // 20 × 20 area is 75 per cent.
        const int all = area.width() * area.height();
        const double percent = 100.0 * blue / all;
        EXPECT_TRUE(percent >= c.least && percent <= c.most)
            << what << ": " << blue << " of " << all << " pixels painted blue, where " << c.least << " to "
            << c.most << " per cent were wanted";
    }
}

TEST_F(LayoutEditor, AnEmptyTargetOrADerivedClassGetsNoEntry)
{
    const auto target = platform::NewUnique<TForm>(nullptr);
    // A TGPButton is a TcxButton under another class name; it must get one entry under its own
    // name.
    auto *derived =
        platform::New<TGPButton>(target.get()); // a TcxButton of another class name is listed as itself
    derived->SetName(QStringLiteral("Arrow"));
    editor->TargetForm = target.get();
    editor->Show();
    EXPECT_EQ(editor->edtElements->Count(), 1);
    EXPECT_EQ(VisiblePanels(), QStringList{"pnl0"});

    // A form whose only control is of no bindable class: the editor builds no entry and no panel,
    // and leaves the group box without a press handler.
    const auto empty = platform::NewUnique<TForm>(nullptr);
    auto *memo = platform::New<TcxGroupBox>(empty.get());
    memo->SetName(QStringLiteral("Box"));
    const auto other = platform::NewUnique<TConfigForm>(nullptr);
    other->TargetForm = empty.get();
    other->Show();
    EXPECT_EQ(other->edtElements->Count(), 0);
    EXPECT_EQ(other->FindComponent(QStringLiteral("pnl0")), nullptr);
    EXPECT_FALSE(memo->OnMouseDown);
}

TEST_F(LayoutEditor, EditsApplyToTheControlAndItsBindings)
{
    Open();
    // A spin editor applies every change of its content.
    TcxSpinEdit *x = X(F().btnStop);
    // Selecting the whole text first makes the first typed digit replace the old value instead of
    // joining it.
    x->findChild<QLineEdit *>()->selectAll();
    QList<int> seen;
    // Left is read after every key: the spin editor applies each change of its content, so "120"
    // goes through 1 and 12 before 120.
    for (QChar ch : QStringLiteral("120")) {
        Type(x->findChild<QLineEdit *>(), QString(ch));
        seen << F().btnStop->Left();
    }
    EXPECT_EQ(seen, (QList<int>{1, 12, 120}));

    Ed<TcxSpinEdit>("Width", F().btnStop)->SetText(QStringLiteral("77"));
    Ed<TcxSpinEdit>("Height", F().btnStop)->SetText(QStringLiteral("33"));
    Ed<TcxSpinEdit>("Tag", F().btnStop)->SetText(QStringLiteral("5"));
    Ed<TcxTextEdit>("Caption", F().btnStop)->SetText(QStringLiteral("Пауза"));
    EXPECT_EQ(F().btnStop->Width(), 77);
    EXPECT_EQ(F().btnStop->Height(), 33);
    EXPECT_EQ(F().btnStop->Tag(), 5);
    EXPECT_EQ(F().btnStop->Left(), 120); // the group changed, the place did not
    EXPECT_EQ(F().btnStop->Text(), QStringLiteral("Пауза"));

    // A spin edit on the target takes its caption as its text, and its MaxValue editor sets the
    // maximum.
    Ed<TcxTextEdit>("Caption", F().PP1)->SetText(QStringLiteral("42"));
    EXPECT_EQ(F().PP1->Text(), QStringLiteral("42"));
    Ed<TcxSpinEdit>("MaxValue", F().PP1)->SetText(QStringLiteral("999"));
    EXPECT_EQ(F().PP1->MaxValue(), 999.0);

    // One binding editor: its property, the text typed, and a reader of the member it must land
    // in, formatted as text so the check is one string comparison for ints and strings alike.
    struct Binding {
        TComponent *control;
        const char *property;
        const char *text;
        std::function<QString()> member;
    };
    auto *s = F().ScoreLEdt;
    auto *t = F().TimeEdt;
    auto *g = F().DeLstL;
    auto *b = F().FLCH1;
    auto *a = F().btnArrowLEdt;
    const Binding bindings[] = {
        {s, "registerType", "1", [s] { return QString::number(s->registerType); }},
        {s, "numberRegister", "12", [s] { return QString::number(s->numberRegister); }},
        {s, "direction", "-1", [s] { return QString::number(s->direction); }},
        {s, "adresTablo", "3", [s] { return QString::number(s->adresTablo); }},
        {t, "mask", "м1м2с3с4", [t] { return t->mask; }},
        {t, "numberRegister", "20", [t] { return QString::number(t->numberRegister); }},
        {t, "direction", "1", [t] { return QString::number(t->direction); }},
        {t, "adresTablo", "2", [t] { return QString::number(t->adresTablo); }},
        {g, "countLine", "3", [g] { return QString::number(g->countLine); }},
        {g, "numberRegister", "10;15;20", [g] { return g->numberRegister; }},
        {g, "registerType", "4", [g] { return QString::number(g->registerType); }},
        {g, "adresTablo", "1", [g] { return QString::number(g->adresTablo); }},
        {b, "registerType", "6", [b] { return QString::number(b->registerType); }},
        {b, "numberRegister", "30", [b] { return QString::number(b->numberRegister); }},
        {b, "Value", "7", [b] { return QString::number(b->Value); }},
        {b, "adresTablo", "4", [b] { return QString::number(b->adresTablo); }},
        {a, "numberRegister", "31", [a] { return QString::number(a->numberRegister); }},
        {a, "Value", "5", [a] { return QString::number(a->Value); }},
    };
    // Each binding text goes in through SetText, as from the panel, and must appear at once in the
    // control's member.
    for (const Binding &bd : bindings) {
        auto *e = Ed<TControl>(bd.property, bd.control);
        ASSERT_NE(e, nullptr) << bd.property;
        e->SetText(QString::fromUtf8(bd.text));
        EXPECT_EQ(bd.member(), QString::fromUtf8(bd.text))
            << bd.control->Name().toStdString() << " " << bd.property;
    }

    // A text that is no number shows the conversion error and changes nothing.
    const int left = F().btnStop->Left();
    X(F().btnStop)->findChild<QLineEdit *>()->setText(QString());
    EXPECT_EQ(F().btnStop->Left(), left);
    ASSERT_EQ(cw->errors.shown.size(), 1);
    EXPECT_TRUE(cw->errors.shown[0].startsWith(QStringLiteral("'' is not a valid integer value")));
}

TEST_F(LayoutEditor, MovesAndVisibilityPassToTheGroupWhenTheSwitchIsTicked)
{
    Open();
    // Group 1: labels, score and period edits, the score foul lamps.
    QList<TControl *> group;
    // Group 1 is every bindable control on the main window whose Tag is 1; the test fixes its size
    // at 12 so a changed layout shows here first.
    for (int k = 0; k < F().ComponentCount(); ++k)
        if (auto *c = dynamic_cast<TControl *>(F().Components(k));
            c && c->Tag() == 1 && TConfigForm::IsBindableClass(c->ClassName()))
            group << c;
    ASSERT_EQ(group.size(), 12);
    // Left of each member, in the order of group, so the lists before and after a move line up
    // entry by entry.
    auto lefts = [&] {
        QList<int> l;
        for (TControl *c : group)
            l << c->Left();
        return l;
    };
    const QList<int> before = lefts();

    // Unticked: only the control itself.
    X(F().ScoreLEdt)->SetText(QString::number(F().ScoreLEdt->Left() + 10));
    QList<int> expected = before;
    expected[group.indexOf(F().ScoreLEdt)] += 10;
    EXPECT_EQ(lefts(), expected);

    // With the switch ticked, the same +10 reaches every member of group 1, and each member's x
    // field then shows its new Left.
    editor->cxCheckBoxGroup->SetChecked(true);
    X(F().ScoreLEdt)->SetText(QString::number(F().ScoreLEdt->Left() + 10));
    for (int k = 0; k < group.size(); ++k)
        expected[k] += 10;
    EXPECT_EQ(lefts(), expected);
    for (TControl *c : group)
        EXPECT_EQ(X(c)->Text(), QString::number(c->Left())) << c->Name().toStdString();
    // A move on y passes to the group the same way; PeriodLb is a member, moved up by 4.
    Y(F().PeriodLb)->SetText(QString::number(F().PeriodLb->Top() - 4));
    for (TControl *c : group)
        EXPECT_EQ(Y(c)->Text(), QString::number(c->Top())) << c->Name().toStdString();
    // GroupMovedX and GroupMovedY are reset to false for every component once a group move ends.
    for (int k = 0; k < F().ComponentCount(); ++k) {
        EXPECT_FALSE(editor->GroupMovedX[size_t(k)]);
        EXPECT_FALSE(editor->GroupMovedY[size_t(k)]);
    }
    // A member's own move later goes to its group again.
    X(F().FLCH2)->SetText(QString::number(F().FLCH2->Left() + 1));
    EXPECT_EQ(F().ScoreLEdt->Left(), expected[group.indexOf(F().ScoreLEdt)] + 1);

    // Group 0 moves alone.
    const int soundLeft = F().btnSound->Left(), offLeft = F().btnOff->Left();
    X(F().btnSound)->SetText(QString::number(soundLeft + 7));
    EXPECT_EQ(F().btnSound->Left(), soundLeft + 7);
    EXPECT_EQ(F().btnOff->Left(), offLeft);

    // Visibility: the whole group of the serve arrows (buttons) is unticked and marked blue.
    Ed<TcxCheckBox>("Visible", F().btnArrowLEdt)->SetChecked(false);
    EXPECT_FALSE(Ed<TcxCheckBox>("Visible", F().btnArrowREdt)->Checked());
    EXPECT_EQ(F().btnArrowREdt->FontColor(), platform::clBlue());
    EXPECT_TRUE(F().btnArrowREdt->Visible());
    // Ticking it again gives the group its window colour and the kind look-and-feel flag back.
    Ed<TcxCheckBox>("Visible", F().btnArrowREdt)->SetChecked(true);
    EXPECT_TRUE(Ed<TcxCheckBox>("Visible", F().btnArrowLEdt)->Checked());
    EXPECT_EQ(F().btnArrowLEdt->FontColor(), platform::clWindow());
    EXPECT_EQ(F().btnArrowLEdt->LookAndFeelAssignedValues, int(TcxButton::lfvKind));

    // The filter lists by the ticks.
    Ed<TcxCheckBox>("Visible", F().lbPP)->SetChecked(false); // group 14 with the set scores
    editor->cxRadioGroup1->SetItemIndex(2);
    EXPECT_FALSE(editor->edtElements->Visible());
    EXPECT_TRUE(editor->ElementsByVisible->Visible());
    EXPECT_EQ(editor->ElementsByVisible->Count(), 13);
    EXPECT_EQ(editor->ElementsByVisible->Items(0), QStringLiteral("PP1"));
    // A click in the filtered list shows the panel of the same control's row in the full list,
    // found here by searching the full list for PP1.
    editor->ElementsByVisible->SetItemIndex(0);
    editor->ElementsByVisibleClick(editor->ElementsByVisible);
    EXPECT_EQ(VisiblePanels(),
              QStringList{QStringLiteral("pnl") +
                          QString::number(
                              editor->edtElements->findItems("PP1", Qt::MatchExactly)
                                  .first()
                                  ->listWidget()
                                  ->row(editor->edtElements->findItems("PP1", Qt::MatchExactly).first()))});
    // Radio index 1 lists the ticked entries: the other 101 − 13 = 88. Index 0 brings back the
    // full list and hides the filtered one.
    editor->cxRadioGroup1->SetItemIndex(1);
    EXPECT_EQ(editor->ElementsByVisible->Count(), 101 - 13);
    editor->cxRadioGroup1->SetItemIndex(0);
    EXPECT_TRUE(editor->edtElements->Visible());
    EXPECT_FALSE(editor->ElementsByVisible->Visible());
}

TEST_F(LayoutEditor, DraggingMovesTheControlOrItsGroupByTheCursorsPath)
{
    Open();
    // A list selection that a press on the window must not change.
    editor->edtElements->SetItemIndex(2);
    TcxButton *b = F().btnSetScore; // group 0
    const QPoint start = CentreOf(b);
    const int left = b->Left(), top = b->Top();
    // The press through the window starts the drag on btnSetScore and shows its panel; the list
    // selection stays at 2.
    Mouse(QEvent::MouseButtonPress, b, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(editor->Dragging);
    EXPECT_EQ(editor->DragControl, b);
    // The row of btnSetScore in the full list gives the number of the panel that must be visible.
    const int position = editor->edtElements->findItems("btnSetScore", Qt::MatchExactly)
                             .first()
                             ->listWidget()
                             ->row(editor->edtElements->findItems("btnSetScore", Qt::MatchExactly).first());
    EXPECT_EQ(VisiblePanels(), QStringList{QStringLiteral("pnl") + QString::number(position)});
    EXPECT_EQ(editor->edtElements->ItemIndex(), 2);

    // The control moves by the cursor's path, (5, −3), and its x and y fields follow.
    Mouse(QEvent::MouseMove, b, start + QPoint(5, -3), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(b->Left(), left + 5);
    EXPECT_EQ(b->Top(), top - 3);
    EXPECT_EQ(X(b)->Text(), QString::number(left + 5));
    EXPECT_EQ(Y(b)->Text(), QString::number(top - 3));
    // With the group switch off, other members of group 0 keep their fields.
    const QString xOfOthers = X(F().btnOff)->Text();
    // A move of −300 on y is taken as it comes; the drag puts no bound on how far the control
    // goes.
    Mouse(QEvent::MouseMove, b, start + QPoint(5, -300), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(b->Top(), top - 300); // no limit
    EXPECT_EQ(b->Left(), left + 5);
    EXPECT_EQ(X(F().btnOff)->Text(), xOfOthers);
    Mouse(QEvent::MouseButtonRelease, b, start + QPoint(5, -300), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(editor->Dragging);
    // After the release, moves of the mouse with no button held leave the control where it is.
    Mouse(QEvent::MouseMove, b, start + QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(b->Left(), left + 5);
    EXPECT_FALSE(F().pendSendScore.load()); // the button's console action is gone

    // With the switch ticked, the group follows; a right-button press drags too.
    editor->cxCheckBoxGroup->SetChecked(true);
    // ScoreREdt, ScoreRLb and FRCH3 are taken to be members of one group, so dragging the label
    // with the switch ticked moves all three by the same (−6, 9).
    TControl *score = F().ScoreREdt, *label = F().ScoreRLb, *lamp = F().FRCH3;
    const QList<QPoint> was = {score->Widget()->pos(), label->Widget()->pos(), lamp->Widget()->pos()};
    const QPoint at = CentreOf(label);
    Mouse(QEvent::MouseButtonPress, label->Widget(), at, Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(editor->Dragging);
    Mouse(QEvent::MouseMove, label->Widget(), at + QPoint(-6, 9), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(score->Widget()->pos(), was[0] + QPoint(-6, 9));
    EXPECT_EQ(label->Widget()->pos(), was[1] + QPoint(-6, 9));
    EXPECT_EQ(lamp->Widget()->pos(), was[2] + QPoint(-6, 9));
    EXPECT_EQ(X(lamp)->Text(), QString::number(lamp->Left()));
    EXPECT_EQ(Y(lamp)->Text(), QString::number(lamp->Top()));
    // A drag that moved a group leaves no moved flags set behind it.
    for (size_t k = 0; k < editor->GroupMovedX.size(); ++k)
        EXPECT_FALSE(editor->GroupMovedX[k] || editor->GroupMovedY[k]) << k;
    Mouse(QEvent::MouseButtonRelease, label->Widget(), at + QPoint(-6, 9), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(editor->Dragging);
    // A drag still running (its release was never seen) ends with a left press in any window.
    editor->Dragging = true;
    Mouse(QEvent::MouseButtonPress, editor->edtElements, CentreOf(editor->edtElements), Qt::LeftButton,
          Qt::LeftButton);
    EXPECT_FALSE(editor->Dragging);
}

TEST_F(LayoutEditor, TheClocksPanelShowsEveryEditorHoweverItIsReached)
{
    // The panel of the first entry is made visible while the editor window is on screen,
    // before its editors exist: they must show all the same.
    auto allShown = [this](const char *when) {
        SCOPED_TRACE(when);
        QWidget *panel = Panel(0)->Widget();
        ASSERT_TRUE(panel->isVisible());
        int editors = 0;
        for (const char *property : {"Caption", "x", "y", "Width", "Height", "Visible", "Tag", "mask",
                                     "numberRegister", "direction", "adresTablo"}) {
            auto *e = Ed<TControl>(property, F().TimeEdt);
            ASSERT_NE(e, nullptr) << property;
            EXPECT_EQ(e->Widget()->parentWidget(), panel) << property;
            EXPECT_TRUE(e->Widget()->isVisible()) << property;
            ++editors;
        }
        EXPECT_EQ(editors, 11);
        for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(child->isVisible()) << child->metaObject()->className();
    };
    Open();
    allShown("first open");
    // pnl0 is reached again by the list after another entry was shown, then by a press on the
    // clock, then by closing and reopening the editor.
    editor->edtElements->SetItemIndex(5);
    editor->edtElementsClick(editor->edtElements);
    editor->edtElements->SetItemIndex(0);
    editor->edtElementsClick(editor->edtElements);
    allShown("click on the list entry");
    const QPoint at = CentreOf(F().TimeEdt);
    Mouse(QEvent::MouseButtonPress, F().TimeEdt, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, F().TimeEdt, at, Qt::LeftButton, Qt::NoButton);
    allShown("press on the clock");
    editor->Close();
    Open();
    allShown("reopened");
}

TEST_F(LayoutEditor, ARightButtonDragOnAnEditMovesItAndEndsWithTheRelease)
{
    Open();
    // Any context menu that opens is recorded and closed again (a spin edit's menu would hold
    // the press until then).
    QStringList menus;
    // Every 20 ms, a popup that is open is recorded by class and closed, so a context menu cannot
    // keep the test waiting; the list must stay empty.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menus << QString::fromLatin1(popup->metaObject()->className());
            popup->close();
        }
    });
    watch.start(20);
    for (TControl *c : std::initializer_list<TControl *>{F().ScoreLEdt, F().strEdt1, F().TimeEdt}) {
        SCOPED_TRACE(c->Name().toStdString());
        const QPoint was = c->Widget()->pos();
        const QPoint at = CentreOf(c);
        // Events are run after the press, so a context menu, if the press opened one, is open and
        // met by the timer.
        Mouse(QEvent::MouseButtonPress, c->Widget(), at, Qt::RightButton, Qt::RightButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(editor->Dragging);
        EXPECT_EQ(editor->DragControl, c);
        Mouse(QEvent::MouseMove, c->Widget(), at + QPoint(7, 4), Qt::NoButton, Qt::RightButton);
        // The move and release go to the same control; the release ends the drag and leaves it at
        // (7, 4) from where it was, its fields showing the new place.
        Mouse(QEvent::MouseButtonRelease, c->Widget(), at + QPoint(7, 4), Qt::RightButton, Qt::NoButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor->Dragging);
        EXPECT_EQ(c->Widget()->pos(), was + QPoint(7, 4));
        EXPECT_EQ(X(c)->Text(), QString::number(was.x() + 7));
        EXPECT_EQ(Y(c)->Text(), QString::number(was.y() + 4));
        // After the release the control no longer follows the mouse.
        Mouse(QEvent::MouseMove, c->Widget(), at + QPoint(40, 40), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(c->Widget()->pos(), was + QPoint(7, 4));
    }
    watch.stop();
    EXPECT_EQ(menus, QStringList());
}

TEST_F(LayoutEditor, SaveWritesLayoutAndBindingsThatTheLoaderReadsBack)
{
    // A file that also holds the console's saved values keeps them.
    cw->WriteFile(QStringLiteral("config.ini"), "[Setting]\r\nAutoSend=1\r\n[ScoreLEdt]\r\nText=7\r\n");
    cw->Restart();
    Open();
    Ed<TcxSpinEdit>("x", F().ScoreLEdt)->SetText(QStringLiteral("111"));
    Ed<TcxSpinEdit>("MaxValue", F().ScoreLEdt)->SetText(QStringLiteral("99"));
    Ed<TcxSpinEdit>("numberRegister", F().ScoreLEdt)->SetText(QStringLiteral("4"));
    Ed<TcxSpinEdit>("direction", F().ScoreLEdt)->SetText(QStringLiteral("-1"));
    Ed<TcxTextEdit>("numberRegister", F().DeLstL)->SetText(QStringLiteral("10;15;20"));
    Ed<TcxSpinEdit>("countLine", F().DeLstL)->SetText(QStringLiteral("3"));
    Ed<TcxTextEdit>("mask", F().TimeEdt)->SetText(QStringLiteral("м1м2с3с4"));
    Ed<TcxSpinEdit>("adresTablo", F().TimeEdt)->SetText(QStringLiteral("2"));
    Ed<TcxSpinEdit>("Value", F().btnArrowLEdt)->SetText(QStringLiteral("6"));
    Ed<TcxCheckBox>("Visible", F().lbPP)->SetChecked(false);
    // Set straight on the control after the editor's 99; saved as MaxValue=9 and read back as 9.0.
    F().ScoreLEdt->SetMaxValue(9.7); // a fractional maximum is written truncated
    // CommitCount rises once for the whole save: every section and key goes to the file in one
    // write.
    const std::uint64_t commits = platform::TIniFile::CommitCount();
    editor->cxButton2->Click();
    EXPECT_EQ(platform::TIniFile::CommitCount() - commits, 1u); // every key in one write
    EXPECT_TRUE(cw->errors.shown.isEmpty());

    const QString file = QStringLiteral("config.ini");
    auto keys = [&](const char *section) { return Keys(file, section); };
    // Key order per kind as the save writes it: caption and binding keys first, then the layout
    // keys x, y, Width, Height, Visible and Tag. An edit has no Caption key.
    EXPECT_EQ(keys("btnStart"), Words("Caption x y Width Height Visible Tag"));
    EXPECT_EQ(keys("lbTimeEdt"), Words("Caption x y Width Height Visible Tag"));
    EXPECT_EQ(keys("cbCentr1"), Words("Caption x y Width Height Visible Tag"));
    EXPECT_EQ(keys("strEdt1"), Words("x y Width Height Visible Tag"));
    EXPECT_EQ(
        keys("ScoreLEdt"),
        Words("Text MaxValue registerType numberRegister direction adresTablo x y Width Height Visible Tag"));
    EXPECT_EQ(keys("FLCH1"),
              Words("Caption registerType numberRegister Value adresTablo x y Width Height Visible Tag"));
    EXPECT_EQ(keys("btnArrowLEdt"),
              Words("Caption registerType numberRegister Value adresTablo x y Width Height Visible Tag"));
    EXPECT_EQ(keys("DeLstL"),
              Words("registerType numberRegister countLine adresTablo x y Width Height Visible Tag"));
    EXPECT_EQ(keys("TimeEdt"),
              Words("Caption mask numberRegister direction adresTablo x y Width Height Visible Tag"));
    // Memo1 gets no section, as it has no entry.
    EXPECT_EQ(keys("Memo1"), QStringList());
    EXPECT_EQ(Section(file, "Setting"), QStringList{"AutoSend=1"});
    // The section held only a saved value, which is no layout: the spin edit kept its designed
    // place, size, visibility and group.
    EXPECT_EQ(Section(file, "ScoreLEdt"),
              (QStringList{"Text=7", "MaxValue=9", "registerType=0", "numberRegister=4", "direction=-1",
                           "adresTablo=0", "x=111", "y=242", "Width=80", "Height=32", "Visible=1", "Tag=1"}));
    EXPECT_EQ(Section(file, "TimeEdt").mid(0, 1), QStringList{"Caption=00:00"});
    EXPECT_EQ(Section(file, "TimeEdt").mid(2, 3),
              (QStringList{"numberRegister=0", "direction=0", "adresTablo=2"}));
    EXPECT_EQ(platform::TIniFile(cw->dir.Path(file)).ReadString("TimeEdt", "mask", QString()),
              QStringLiteral("м1м2с3с4"));
    // With the group switch off, only lbPP is written unticked; lbPP1 is read back visible below.
    EXPECT_TRUE(Section(file, "lbPP").contains("Visible=0"));
    // The file's bytes after the first save; a second save with nothing changed must write the
    // same bytes.
    const QByteArray once = [&] {
        QFile f(cw->dir.Path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    editor->cxButton2->Click();
    QFile again(cw->dir.Path(file));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), once);

    // The console's next start reads it all back.
    const int soundLeft = F().btnSound->Left();
    // The editor is destroyed before the restart, while the form it points at still exists.
    editor.reset();
    cw->Restart();
    F().Show();
    EXPECT_EQ(F().ScoreLEdt->Left(), 111);
    EXPECT_TRUE(F().ScoreLEdt->Visible());
    EXPECT_EQ(F().ScoreLEdt->MaxValue(), 9.0);
    EXPECT_EQ(F().ScoreLEdt->numberRegister, 4);
    EXPECT_EQ(F().ScoreLEdt->direction, -1);
    EXPECT_EQ(F().DeLstL->numberRegister, QStringLiteral("10;15;20"));
    EXPECT_EQ(F().DeLstL->countLine, 3);
    EXPECT_EQ(F().TimeEdt->mask, QStringLiteral("м1м2с3с4"));
    EXPECT_EQ(F().TimeEdt->adresTablo, 2);
    EXPECT_EQ(F().btnArrowLEdt->Value, 6);
    EXPECT_EQ(F().btnSound->Left(), soundLeft);
    EXPECT_EQ(F().btnStart->Text(), QStringLiteral("Старт"));
    EXPECT_FALSE(F().lbPP->Visible());
    EXPECT_TRUE(F().lbPP1->Visible());
}

// Positions and sizes near the 32-bit limits, from the layout file and from the editor, are
// held within the range a window system can hold; the save writes what was applied, and the
// next start reads that back.
TEST_F(LayoutEditor, GeometryBeyondTheScreenIsHeldInRangeAndSavedAsApplied)
{
    // Each value lies beyond the 16-bit range; btnStop's x is given in hex, 0x7FFFFFFF, and is
    // held like 2147483647, and its width of −1 becomes 0.
    cw->WriteFile(QStringLiteral("config.ini"),
                  "[btnStart]\r\nx=-2147483648\r\ny=2147483647\r\nWidth=2147483647\r\nHeight=2147483647\r\n"
                  "Visible=1\r\n[btnStop]\r\nx=0x7FFFFFFF\r\ny=-2147483648\r\nWidth=-1\r\n"
                  "Height=-2147483648\r\nVisible=1\r\n[PP1]\r\nx=99999\r\ny=-99999\r\nWidth=99999\r\n"
                  "Height=22\r\nVisible=1\r\nTag=14\r\n");
    cw->Restart();
    Open();
    const auto geometry = [](TControl *c) {
        return QList<int>{c->Left(), c->Top(), c->Width(), c->Height()};
    };
    // Positions are held to −32768..32767 and sizes to 0..32767, whatever the file gives.
    EXPECT_EQ(geometry(F().btnStart), (QList<int>{-32768, 32767, 32767, 32767}));
    EXPECT_EQ(geometry(F().btnStop), (QList<int>{32767, -32768, 0, 0}));
    EXPECT_EQ(geometry(F().PP1), (QList<int>{32767, -32768, 32767, 22}));

    // the editor: a control moved past the limit, its group moved by as much as it went
    editor->cxCheckBoxGroup->SetChecked(true);
    // PP1 stands at 32767 after the load, so the typed −2147483648 is held to −32768, a move of
    // −65535; PP2 moves by as much and is held too: max(−32768, pp2 − 65535) is −32768 for any pp2
    // up to 32767.
    const int pp2 = F().PP2->Left();
    const int pp1 = F().PP1->Left();
    X(F().PP1)->SetText(QStringLiteral("-2147483648"));
    EXPECT_EQ(F().PP1->Left(), -32768);
    EXPECT_EQ(F().PP2->Left(), qMax(-32768, pp2 + (-32768 - pp1)));
    // Size fields are held the same way: 2147483647 gives 32767 and −2147483648 gives 0.
    Ed<TcxSpinEdit>("Width", F().btnSound)->SetText(QStringLiteral("2147483647"));
    Ed<TcxSpinEdit>("Height", F().btnSound)->SetText(QStringLiteral("-2147483648"));
    EXPECT_EQ(F().btnSound->Width(), 32767);
    EXPECT_EQ(F().btnSound->Height(), 0);
    Y(F().btnSound)->SetText(QStringLiteral("2147483647"));
    EXPECT_EQ(F().btnSound->Top(), 32767);

    editor->cxButton2->Click();
    EXPECT_TRUE(cw->errors.shown.isEmpty()) << cw->errors.shown.join('|').toStdString();
    const QString file = QStringLiteral("config.ini");
    // Only the geometry lines of a section, in file order.
    const auto saved = [&](const char *section) {
        QStringList out;
        for (const QString &line : Section(file, section))
            if (QStringList{"x", "y", "Width", "Height"}.contains(line.section(QLatin1Char('='), 0, 0)))
                out << line;
        return out;
    };
    EXPECT_EQ(saved("btnStart"), (QStringList{"x=-32768", "y=32767", "Width=32767", "Height=32767"}));
    EXPECT_EQ(saved("btnStop"), (QStringList{"x=32767", "y=-32768", "Width=0", "Height=0"}));
    EXPECT_EQ(saved("PP1"), (QStringList{"x=-32768", "y=-32768", "Width=32767", "Height=22"}));
    EXPECT_EQ(saved("btnSound").mid(1, 3), (QStringList{"y=32767", "Width=32767", "Height=0"}));

    editor.reset();
    cw->Restart();
    F().Show();
    // After the restart the values are read as saved, PP1's x staying at −32768 as the editor left
    // it.
    EXPECT_EQ(geometry(F().btnStart), (QList<int>{-32768, 32767, 32767, 32767}));
    EXPECT_EQ(geometry(F().PP1), (QList<int>{-32768, -32768, 32767, 22}));
    EXPECT_EQ(F().btnSound->Top(), 32767);
    EXPECT_EQ(F().btnSound->Width(), 32767);
}

// After an edit is applied its field shows the value the control took, not the text typed: a
// position is held to -32768..32767 and a size to 0..32767. A group then moves from where its
// members stand, so two members standing at the same place stay together.
TEST_F(LayoutEditor, FieldsShowWhatTheControlTookAndGroupsMoveFromWhereTheyStand)
{
    Open();
    const struct {
        const char *property;
        const char *typed;
        int shown;
        std::function<int(TControl *)> value;
    } held[] = {
        {"x", "99999", 32767, [](TControl *c) { return c->Left(); }},
        {"x", "-2147483648", -32768, [](TControl *c) { return c->Left(); }},
        {"y", "-99999", -32768, [](TControl *c) { return c->Top(); }},
        {"Width", "99999", 32767, [](TControl *c) { return c->Width(); }},
        {"Height", "-5", 0, [](TControl *c) { return c->Height(); }},
    };
    for (const auto &h : held) {
        SCOPED_TRACE(std::string(h.property) + "=" + h.typed);
        // Every row edits btnSound, so each one starts where the row before left it.
        auto *field = Ed<TcxSpinEdit>(h.property, F().btnSound);
        field->SetText(QLatin1String(h.typed));
        EXPECT_EQ(h.value(F().btnSound), h.shown);
        EXPECT_EQ(field->Text(), QString::number(h.shown));
    }

    // The group switch off: one control beyond the edge, another at the edge.
    for (TControl *c : {static_cast<TControl *>(F().btnStart), static_cast<TControl *>(F().btnStop),
                        static_cast<TControl *>(F().btnEditTime)})
        Ed<TcxSpinEdit>("Tag", c)->SetText(QStringLiteral("77"));
    // btnStart's 99999 is held to 32767, and btnStop is put at 32767 exactly, so both stand at the
    // same place.
    X(F().btnStart)->SetText(QStringLiteral("99999"));
    X(F().btnStop)->SetText(QStringLiteral("32767"));
    EXPECT_EQ(X(F().btnStart)->Text(), QStringLiteral("32767"));
    editor->cxCheckBoxGroup->SetChecked(true);

    const int editTime = F().btnEditTime->Left();
    // With the switch ticked, a move of −100 on btnEditTime takes both from 32767 to 32667, still
    // together.
    X(F().btnEditTime)->SetText(QString::number(editTime - 100));
    for (TControl *c : {static_cast<TControl *>(F().btnStart), static_cast<TControl *>(F().btnStop)}) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_EQ(c->Left(), 32667);
        EXPECT_EQ(X(c)->Text(), QStringLiteral("32667"));
    }
    // Moved on past the edge, the members stop at it and their fields say so.
    X(F().btnEditTime)->SetText(QString::number(editTime + 100));
    for (TControl *c : {static_cast<TControl *>(F().btnStart), static_cast<TControl *>(F().btnStop)}) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_EQ(c->Left(), 32767);
        EXPECT_EQ(X(c)->Text(), QStringLiteral("32767"));
    }
    for (int k = 0; k < F().ComponentCount(); ++k)
        EXPECT_FALSE(editor->GroupMovedX[size_t(k)]) << k;
    EXPECT_TRUE(cw->errors.shown.isEmpty());
}

// The technician's typed group move while members stand near the edge: with the switch off a
// member is put near the limit, then the switch is ticked and a key typed at the end of
// btnEditTime's field. A member held at the limit stops there and every other member of group
// 9 moves by exactly the typed move; the typed field keeps what was typed, and "Сохранить"
// writes that layout. A drag past the edge with the group holds the same way.
TEST_F(LayoutEditor, ATypedGroupMoveStopsAMemberAtTheLimitAndMovesTheOthersByTheMoveTyped)
{
    // The members of group 9 that the cases watch; the loop below asserts each one has Tag 9.
    const QList<const char *> groupNine = {"lbTimeEdt",  "TimeEdt",     "btnStart", "btnStop",
                                           "btnRestart", "btnEditTime", "btnSwitch"};
    const auto member = [&](const char *name) {
        return dynamic_cast<TControl *>(F().FindComponent(QLatin1String(name)));
    };
    const struct {
        const char *name;
        const char *axis;
        QList<std::pair<const char *, int>> nearEdge; // members put there first
        const char *key; // typed at the end of btnEditTime's field ("\b": Backspace)
        int limit;
    } cases[] = {
        {"X, one member at the limit", "x", {{"btnStop", 32700}}, "0", 32767},
        {"X, two members at the limit", "x", {{"btnStop", 32700}, {"btnStart", 32750}}, "0", 32767},
        {"Y, one member at the limit", "y", {{"btnStop", 32700}}, "0", 32767},
        {"Y, two members at the limit", "y", {{"btnSwitch", 32000}, {"lbTimeEdt", 32760}}, "0", 32767},
        {"X back past the low limit", "x", {{"btnRestart", -32600}, {"TimeEdt", -32700}}, "\b", -32768},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window and editor per case, so a layout moved by one case does not carry into
        // the next.
        TearDown();
        SetUp();
        Open();
        const bool onX = QLatin1String(c.axis) == QLatin1String("x");
        const auto at = [&](const char *name) { return onX ? member(name)->Left() : member(name)->Top(); };
        const auto field = [&](const char *name) { return Ed<TcxSpinEdit>(c.axis, member(name)); };
        // Placed with the switch still off, so only the named member moves.
        for (const auto &[name, place] : c.nearEdge)
            field(name)->SetText(QString::number(place));
        QMap<QString, QPoint> before;
        for (const char *name : groupNine) {
            ASSERT_EQ(member(name)->Tag(), 9) << name;
            before[QLatin1String(name)] = QPoint(member(name)->Left(), member(name)->Top());
        }
        // The switch is ticked only after the places are taken, so the typed move below is the
        // first group move.
        editor->cxCheckBoxGroup->SetChecked(true);

        // The field then reads its number with a digit more (190 becomes 1900, a move of +1710)
        // or one less (19, a move of -171).
        auto *typedInto = field("btnEditTime")->findChild<QLineEdit *>();
        // end(false) puts the cursor after the last character with nothing selected, so the key
        // adds a digit or Backspace removes the last one.
        typedInto->end(false);
        const bool backspace = QLatin1String(c.key) == QLatin1String("\b");
        // The text the field must read after the key: with btnEditTime at 190, "0" gives 1900 and
        // Backspace gives 19.
        const QString reads =
            backspace ? typedInto->text().chopped(1) : typedInto->text() + QLatin1String(c.key);
        if (backspace) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(typedInto, &press);
        } else {
            Type(typedInto, QLatin1String(c.key));
        }
        EXPECT_EQ(typedInto->text(), reads);
        const int typed = reads.toInt();
        // The move is the typed value less btnEditTime's place before: 1900 − 190 gives +1710.
        const int typedMove = typed - (onX ? before["btnEditTime"].x() : before["btnEditTime"].y());
        QMap<QString, int> expected;
        for (const char *name : groupNine) {
            const QPoint was = before[QLatin1String(name)];
            const int from = onX ? was.x() : was.y();
            // Each member moves by the typed move but no further than the limit on that side:
            // btnStop at 32700 with +1710 would reach 34410 and stops at 32767; a member far from
            // the edge moves by the full 1710.
            const int to = typedMove > 0 ? qMin(c.limit, from + typedMove) : qMax(c.limit, from + typedMove);
            expected[QLatin1String(name)] = to;
            EXPECT_EQ(at(name), to) << name;
            EXPECT_EQ(field(name)->Text(), QString::number(to)) << name;
            // the other axis stays
            EXPECT_EQ(onX ? member(name)->Top() : member(name)->Left(), onX ? was.y() : was.x()) << name;
        }
        // btnEditTime itself takes the typed value, as its field keeps what was typed.
        EXPECT_EQ(at("btnEditTime"), typed);
        for (const auto &[name, place] : c.nearEdge)
            EXPECT_EQ(at(name), c.limit) << name;
        for (size_t k = 0; k < editor->GroupMovedX.size(); ++k)
            EXPECT_FALSE(editor->GroupMovedX[k] || editor->GroupMovedY[k]) << k;

        // The save must write the places just checked for every member of group 9, on the axis of
        // the case.
        editor->cxButton2->Click();
        EXPECT_TRUE(cw->errors.shown.isEmpty()) << cw->errors.shown.join('|').toStdString();
        for (const char *name : groupNine) {
            const QStringList saved = Section(QStringLiteral("config.ini"), name);
            EXPECT_TRUE(
                saved.contains(QLatin1String(c.axis) + QLatin1Char('=') + QString::number(expected[name])))
                << name << ": " << saved.join(' ').toStdString();
        }
    }

    // A drag with the group: btnStop near the right edge, btnSwitch near the bottom one.
    TearDown();
    SetUp();
    Open();
    // btnStop near the right limit, btnSwitch near the bottom one, both placed with the switch
    // off.
    X(F().btnStop)->SetText(QStringLiteral("32700"));
    Y(F().btnSwitch)->SetText(QStringLiteral("32700"));
    QMap<QString, QPoint> before;
    for (const char *name : groupNine)
        before[QLatin1String(name)] = QPoint(member(name)->Left(), member(name)->Top());
    editor->cxCheckBoxGroup->SetChecked(true);
    const QPoint start = CentreOf(F().btnEditTime);
    // A drag of (100, 100) on btnEditTime with the switch ticked: each member moves by it, held at
    // 32767, so btnStop and btnSwitch stop at the limit and the fields show the places taken.
    Mouse(QEvent::MouseButtonPress, F().btnEditTime, start, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, F().btnEditTime, start + QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, F().btnEditTime, start + QPoint(100, 100), Qt::LeftButton,
          Qt::NoButton);
    for (const char *name : groupNine) {
        TControl *m = member(name);
        const QPoint was = before[QLatin1String(name)];
        EXPECT_EQ(m->Left(), qMin(32767, was.x() + 100)) << name;
        EXPECT_EQ(m->Top(), qMin(32767, was.y() + 100)) << name;
        EXPECT_EQ(X(m)->Text(), QString::number(m->Left())) << name;
        EXPECT_EQ(Y(m)->Text(), QString::number(m->Top())) << name;
    }
    EXPECT_EQ(F().btnStop->Left(), 32767);
    EXPECT_EQ(F().btnSwitch->Top(), 32767);
    for (size_t k = 0; k < editor->GroupMovedX.size(); ++k)
        EXPECT_FALSE(editor->GroupMovedX[k] || editor->GroupMovedY[k]) << k;
}

// Every binding key of each register-bound kind, one case per kind: the file's keys load into the
// control's members (as the senders' snapshot reads them), show in the panel editor of their
// place, apply from that editor, and the save writes the section back byte for byte.
TEST_F(LayoutEditor, EachKindsBindingKeysLoadShowApplyAndSaveBack)
{
    // One binding key: its value in the file, its editor's class, where its label lies on the
    // panel, and the text typed into that editor.
    struct Key {
        const char *name;
        const char *loaded;  // value in the file
        const char *editor;  // class of its panel editor
        int row, column;     // the editor's label place
        const char *applied; // typed into the editor
    };
    struct Case {
        const char *control;
        const char *caption;   // "Caption" line that opens the section, or nullptr
        std::vector<Key> keys; // in the order the save writes them
        // the view's binding fields after loading, and after applying
        std::function<QString(const protocol::ControlView &)> members;
        const char *membersLoaded;
        const char *membersApplied;
    };
    // Builds such a formatter from pointers to int members of ControlView, read in the order
    // given.
    auto ints = [](std::initializer_list<int protocol::ControlView::*> fields) {
        std::vector<int protocol::ControlView::*> f(fields);
        return [f](const protocol::ControlView &v) {
            QStringList out;
            for (auto m : f)
                out << QString::number(v.*m);
            return out.join(QLatin1Char(' '));
        };
    };
    using V = protocol::ControlView;
    const Case cases[] = {
        {"ScoreLEdt",
         nullptr,
         {{"MaxValue", "99", "TcxSpinEdit", 20, 15, "999"},
          {"registerType", "1", "TcxSpinEdit", 180, 15, "3"},
          {"numberRegister", "4", "TcxSpinEdit", 180, 120, "7"},
          {"direction", "-1", "TcxSpinEdit", 220, 15, "1"},
          {"adresTablo", "2", "TcxSpinEdit", 220, 120, "0"}},
         [](const V &v) {
             return QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(v.maxValue)
                 .arg(v.registerType)
                 .arg(v.numberRegister)
                 .arg(v.direction)
                 .arg(v.adresTablo);
         },
         "99 1 4 -1 2",
         "999 3 7 1 0"},
        {"DeLstL",
         nullptr,
         {{"registerType", "1", "TcxSpinEdit", 220, 15, "4"},
          {"numberRegister", "10;15;20", "TcxTextEdit", 180, 120, "30;35"},
          {"countLine", "3", "TcxSpinEdit", 180, 15, "2"},
          {"adresTablo", "1", "TcxSpinEdit", 220, 120, "3"}},
         [](const V &v) {
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(v.registerType)
                 .arg(v.registerList)
                 .arg(v.countLine)
                 .arg(v.adresTablo);
         },
         "1 10;15;20 3 1",
         "4 30;35 2 3"},
        {"FLCH1",
         "F1",
         {{"registerType", "2", "TcxSpinEdit", 180, 15, "0"},
          {"numberRegister", "29", "TcxSpinEdit", 180, 120, "30"},
          {"Value", "5", "TcxSpinEdit", 220, 15, "7"},
          {"adresTablo", "1", "TcxSpinEdit", 220, 120, "4"}},
         ints({&V::registerType, &V::numberRegister, &V::Value, &V::adresTablo}),
         "2 29 5 1",
         "0 30 7 4"},
        {"btnArrowLEdt",
         "L",
         {{"registerType", "0", "TcxSpinEdit", 180, 15, "8"},
          {"numberRegister", "29", "TcxSpinEdit", 180, 120, "31"},
          {"Value", "6", "TcxSpinEdit", 220, 15, "1"},
          {"adresTablo", "0", "TcxSpinEdit", 220, 120, "2"}},
         ints({&V::registerType, &V::numberRegister, &V::Value, &V::adresTablo}),
         "0 29 6 0",
         "8 31 1 2"},
        {"TimeEdt",
         "00:00",
         {{"mask", "м1м1с1с1", "TcxTextEdit", 180, 15, "ч1м2м3с4"},
          {"numberRegister", "0", "TcxSpinEdit", 180, 120, "5"},
          {"direction", "1", "TcxSpinEdit", 220, 15, "-1"},
          {"adresTablo", "0", "TcxSpinEdit", 220, 120, "1"}},
         [](const V &v) {
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(v.mask)
                 .arg(v.numberRegister)
                 .arg(v.direction)
                 .arg(v.adresTablo);
         },
         "м1м1с1с1 0 1 0",
         "ч1м2м3с4 5 -1 1"},
    };
    // A section as the save writes it: the caption, the binding keys, then the layout.
    auto section = [](const Case &c, bool applied) {
        // A section in the save's own layout and bytes: header, optional caption, the binding keys
        // in order, then fixed layout keys, each line ended by CRLF and the whole converted by
        // ToAnsi.
        QString text = QStringLiteral("[%1]\r\n").arg(QLatin1String(c.control));
        if (c.caption)
            text += QStringLiteral("Caption=%1\r\n").arg(QLatin1String(c.caption));
        for (const Key &k : c.keys)
            text += QStringLiteral("%1=%2\r\n")
                        .arg(QLatin1String(k.name), QString::fromUtf8(applied ? k.applied : k.loaded));
        text += QStringLiteral("x=40\r\ny=50\r\nWidth=60\r\nHeight=30\r\nVisible=1\r\nTag=0\r\n");
        return platform::ToAnsi(text);
    };
    // A file of the five sections with their loaded values; the restart loads it before the editor
    // opens.
    QByteArray file;
    for (const Case &c : cases)
        file += section(c, false);
    cw->WriteFile(QStringLiteral("config.ini"), file);
    cw->Restart();
    Open();
    const QString path = cw->dir.Path(QStringLiteral("config.ini"));
    // The bytes of one section: from its header up to and including the CRLF before the next '[';
    // the last section runs to the end of the file. For "[A]\r\nx=1\r\n[B]" section A is
    // "[A]\r\nx=1\r\n".
    auto sectionBytes = [&](const char *name) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray all = f.readAll();
        const qsizetype from = all.indexOf(QByteArray("[") + name + "]\r\n");
        if (from < 0)
            return QByteArray();
        const qsizetype to = all.indexOf("\r\n[", from);
        return all.mid(from, to < 0 ? -1 : to + 2 - from);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        TComponent *control = F().FindComponent(QLatin1String(c.control));
        ASSERT_NE(control, nullptr);
        const auto kind = protocol::KindOfClass(control->ClassName());
        // View reads the control's members as the senders' snapshot does, through the kind of its
        // class.
        EXPECT_EQ(c.members(BoardBinding::View(control, kind)), QString::fromUtf8(c.membersLoaded));
        for (const Key &k : c.keys) {
            SCOPED_TRACE(k.name);
            auto *e = Ed<TControl>(k.name, control);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->ClassName(), QLatin1String(k.editor));
            // Each editor sits 15 pixels below its label's place; e.g. a label at row 180, column
            // 120 puts its editor at (120, 195).
            EXPECT_EQ(QPoint(e->Left(), e->Top()), QPoint(k.column, k.row + 15));
            EXPECT_EQ(e->Text(), QString::fromUtf8(k.loaded));
        }
    }
    // Saved unchanged into a new file, each section is written as it was read.
    ASSERT_TRUE(QFile::remove(path));
    editor->cxButton2->Click();
    for (const Case &c : cases)
        EXPECT_EQ(sectionBytes(c.control), section(c, false)) << c.control;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        TComponent *control = F().FindComponent(QLatin1String(c.control));
        // Applied through the panel editors; the view must show the new values without a save or
        // restart.
        for (const Key &k : c.keys)
            Ed<TControl>(k.name, control)->SetText(QString::fromUtf8(k.applied));
        const auto kind = protocol::KindOfClass(control->ClassName());
        EXPECT_EQ(c.members(BoardBinding::View(control, kind)), QString::fromUtf8(c.membersApplied));
    }
    EXPECT_TRUE(cw->errors.shown.isEmpty());
    ASSERT_TRUE(QFile::remove(path));
    editor->cxButton2->Click();
    for (const Case &c : cases)
        EXPECT_EQ(sectionBytes(c.control), section(c, true)) << c.control;
}

// The chosen-file save writes the layout of six kinds and leaves out the rest.
TEST_F(LayoutEditor, SaveToAChosenFileWritesTheLayoutOfSixKindsOnly)
{
    Open();
    Ed<TcxCheckBox>("Visible", F().lbPP)->SetChecked(false);
    const QString chosen = cw->dir.Path(QStringLiteral("layout.ini"));
    // An existing file keeps what the layout does not write.
    cw->WriteFile(QStringLiteral("layout.ini"), "[ScoreLEdt]\r\nnumberRegister=5\r\n[FLCH1]\r\nValue=3\r\n");
    QString offered;
    // Answers the file dialog when it comes up modal: records the file name it offers, selects the
    // chosen path and accepts.
    testsupport::ConsoleWindow::AnswerModal([&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        offered = QFileInfo(dlg->selectedFiles().value(0)).fileName();
        dlg->selectFile(chosen);
        static_cast<QDialog *>(dlg)->accept();
    });
    const std::uint64_t commits = platform::TIniFile::CommitCount();
    editor->cxButton3->Click();
    EXPECT_EQ(platform::TIniFile::CommitCount() - commits, 1u);
    EXPECT_EQ(offered, QStringLiteral("config.ini"));
    EXPECT_EQ(editor->SaveDialog1->FileName, chosen);

    const QString file = QStringLiteral("layout.ini");
    auto keys = [&](const char *section) { return Keys(file, section); };
    EXPECT_EQ(keys("btnStart"), Words("Caption x y Width Height Visible Tag"));
    EXPECT_EQ(keys("lbPP"), Words("Caption x y Width Height Visible Tag"));
    EXPECT_EQ(keys("cbCentr1"), Words("Caption x y Width Height Visible Tag"));
    EXPECT_EQ(keys("strEdt1"), Words("x y Width Height Visible Tag"));
    // DeLstL gets only its layout keys in this save; its binding keys are not written.
    EXPECT_EQ(keys("DeLstL"), Words("x y Width Height Visible Tag"));
    EXPECT_EQ(keys("ScoreLEdt"), Words("numberRegister MaxValue x y Width Height Visible Tag"));
    // FLCH1, btnArrowLEdt and TimeEdt are of kinds this save does not write, so a section the file
    // already had is left as it was.
    EXPECT_EQ(Section(file, "FLCH1"), QStringList{"Value=3"});
    EXPECT_EQ(keys("btnArrowLEdt"), QStringList());
    EXPECT_EQ(keys("TimeEdt"), QStringList());
    // The Visible key follows the control, which the editor keeps visible, not the unticked box:
    // Visible=1 here, where the editor's own save writes Visible=0.
    EXPECT_TRUE(Section(file, "lbPP").contains("Visible=1"));
    EXPECT_TRUE(Section(file, "ScoreLEdt").contains("MaxValue=999"));
    // The chosen file is the only one written; no config.ini appears in the folder.
    EXPECT_FALSE(QFile::exists(cw->dir.Path(QStringLiteral("config.ini"))));

    // Cancel writes nothing.
    QFile::remove(chosen);
    // The dialog is rejected, and no file is created in its place.
    testsupport::ConsoleWindow::AnswerModal([] {
        if (auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dlg->reject();
    });
    editor->cxButton3->Click();
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(LayoutEditor, AWriteFailureShowsTheIniErrorNamingTheFile)
{
    Open();
    // A folder named config.ini where the file should go makes the save's write fail.
    ASSERT_TRUE(QDir(cw->dir.Path(QString())).mkdir(QStringLiteral("config.ini")));
    editor->cxButton2->Click();
    // Exactly one error is shown, naming the full path of the file that could not be written.
    ASSERT_EQ(cw->errors.shown.size(), 1);
    EXPECT_TRUE(cw->errors.shown[0].startsWith(QStringLiteral("Unable to write to ") + platform::ExeDir() +
                                               QStringLiteral("config.ini")))
        << cw->errors.shown[0].toStdString();
}

} // namespace
