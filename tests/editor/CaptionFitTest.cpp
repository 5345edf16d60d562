// Every caption of every window fits the control that holds it at its designed size, in the
// font that stands in for the narrow Windows dialog fonts: labels, buttons, check boxes, radio
// buttons and group boxes are walked on Qt's offscreen platform, and a caption fails when its
// text is wider than its control or, for a label that sizes itself to its text, when the text
// runs into a neighbouring control. Overlaps that the window's design asks for are listed.
#include "console/AboutFrm.h"
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "console/TStringFrm.h"
#include "editor/ConfigFrm.h"
#include "link/TSPort.h"
#include "platform/NewControl.h"
#include "platform/TApplication.h"
#include "platform/TcxButton.h"
#include "protocol/TgpTimeEdit.h"
#include "support/ConsoleWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>

namespace {

// Designed overlaps: the label of the first text, as seen on a panel, and the caption it lies
// under. The spin edit's "Макс. значение" editor and its label are placed over the "Caption"
// editor and its label "Описание".
const std::set<std::pair<QString, QString>> kDesignedOverlaps = {
    {QStringLiteral("Описание"), QStringLiteral("Макс. значение")},
    {QStringLiteral("Макс. значение"), QStringLiteral("Описание")},
    {QStringLiteral("Описание"), QStringLiteral("MaxValue")},
    {QStringLiteral("Макс. значение"), QStringLiteral("Caption")},
};

QString Who(const QWidget *w)
{
    QString name = w->objectName();
    if (auto *c = dynamic_cast<const TControl *>(w); c && !c->Name().isEmpty())
        name = c->Name();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

// A sibling's name for the list of designed overlaps: its text, or its property name.
QString Key(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        return b->text();
    if (auto *c = dynamic_cast<const TControl *>(w))
        return c->Name().section(QLatin1Char('_'), 0, 0);
    return QString();
}

class Walk {
public:
    QStringList faults;
    int captions = 0;

    // The window's controls; its menus are opened one by one, so that their items are laid out.
    void Window(QWidget *form)
    {
        // Shown, so that its client area has its size.
        const bool shown = form->isVisible();
        form->show();
        QCoreApplication::processEvents();
        for (QWidget *w : form->findChildren<QWidget *>())
            if (w->window() == form)
                One(w);
        for (QMenu *menu : form->findChildren<QMenu *>()) {
            menu->popup(form->mapToGlobal(QPoint(0, 0)));
            QCoreApplication::processEvents();
            for (QWidget *w : menu->findChildren<QWidget *>())
                One(w);
            menu->close();
        }
        if (!shown)
            form->hide();
    }

private:
    void One(QWidget *w)
    {
        // The line edit inside a spin edit has no caption of its own.
        if (auto *label = qobject_cast<QLabel *>(w))
            Label(label);
        else if (auto *box = qobject_cast<QCheckBox *>(w))
            Indicator(box, QStyle::SE_CheckBoxContents);
        else if (auto *radio = qobject_cast<QRadioButton *>(w))
            Indicator(radio, QStyle::SE_RadioButtonContents);
        else if (auto *button = qobject_cast<QPushButton *>(w))
            Button(button);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            Group(group);
    }

    void Fault(const QWidget *w, const QString &text, int needed, int has)
    {
        faults << QStringLiteral("%1 \"%2\" (%3 in %4 of %5)")
                      .arg(Who(w), text, QString::number(needed), QString::number(has), Who(w->window()));
    }

    void Label(QLabel *l)
    {
        const QString text = l->text();
        if (text.isEmpty() || !l->pixmap().isNull())
            return;
        ++captions;
        const int width = l->fontMetrics().horizontalAdvance(text);
        const QRect inside = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
        if (width > inside.width())
            Fault(l, text, width, inside.width());
        // The text as drawn must not run into a neighbour (a label that sizes itself to its
        // text never cuts it, but may lie over the next control).
        QRect drawn(l->mapToParent(inside.topLeft()), QSize(width, inside.height()));
        if (l->alignment() & Qt::AlignRight)
            drawn.moveRight(l->mapToParent(inside.topRight()).x());
        else if (l->alignment() & Qt::AlignHCenter)
            drawn.moveCenter(QPoint(l->geometry().center().x(), drawn.center().y()));
        if (!l->parentWidget())
            return;
        if (!l->parentWidget()->rect().contains(drawn))
            faults << QStringLiteral("%1 \"%2\" is cut by the edge of %3")
                          .arg(Who(l), text, Who(l->parentWidget()));
        for (QWidget *sib : l->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (sib == l || sib->isHidden() || !sib->geometry().intersects(drawn))
                continue;
            if (kDesignedOverlaps.count({text, Key(sib)}))
                continue;
            faults << QStringLiteral("%1 \"%2\" runs into %3 of %4")
                          .arg(Who(l), text, Who(sib), Who(l->window()));
        }
    }

    void Indicator(QAbstractButton *b, QStyle::SubElement contents)
    {
        if (b->text().isEmpty())
            return;
        ++captions;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const int width = b->fontMetrics().horizontalAdvance(b->text());
        if (width > room.width())
            Fault(b, b->text(), width, room.width());
    }

    void Button(QPushButton *b)
    {
        if (b->text().isEmpty())
            return;
        ++captions;
        // The caption with the button's margins and frame around it.
        QStyle *s = b->style();
        QStyleOptionButton opt;
        opt.initFrom(b);
        int width = b->fontMetrics().horizontalAdvance(b->text()) +
                    s->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
                    2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        if (!b->icon().isNull())
            width += b->iconSize().width() + 4;
        if (width > b->width())
            Fault(b, b->text(), width, b->width());
    }

    void Group(QGroupBox *g)
    {
        if (g->title().isEmpty())
            return;
        ++captions;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.textAlignment = g->alignment();
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        const int right = label.left() + g->fontMetrics().horizontalAdvance(g->title());
        if (right > g->width())
            Fault(g, g->title(), right, g->width());
    }
};

class CaptionFit : public ::testing::Test {
protected:
    // The console's main window, shown, with its line editors and the layout editor on it.
    void Open(bool sampleLayout)
    {
        // One executable folder at a time: the old one goes before the new one is made.
        editor.reset();
        cw.reset();
        cw = std::make_unique<testsupport::ConsoleWindow>();
        if (sampleLayout) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"),
                                    cw->dir.Path(QStringLiteral("config.ini"))));
        }
        cw->Restart();
        cw->Form().Show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        editor.reset();
        cw.reset();
    }

    std::unique_ptr<testsupport::ConsoleWindow> cw;
    std::unique_ptr<TConfigForm> editor;
};

} // namespace

TEST_F(CaptionFit, TheStandInFontIsTheOneChosenForTheDialogFonts)
{
    for (const char *name : {"Tahoma", "MS Sans Serif"}) {
        QFont f(QString::fromLatin1(name));
        f.setPixelSize(platform::kDialogFontPixels);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(platform::kStandInFontFamily))
            << name << ": scripts/setup.sh installs the font (fonts-dejavu-extra)";
    }
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QString::fromLatin1(platform::kStandInFontFamily));
}

TEST_F(CaptionFit, EveryCaptionOfEveryWindowFitsItsControl)
{
    // The dialogs as the start-up creates them.
    auto port = platform::NewUnique<TSPort>(nullptr);
    auto about = platform::NewUnique<TAboutForm>(nullptr);
    for (bool sample : {false, true}) {
        SCOPED_TRACE(sample ? "sample layout" : "designed layout");
        Open(sample);
        TMainForm &f = cw->Form();
        editor = platform::NewUnique<TConfigForm>(nullptr);
        editor->TargetForm = &f;
        editor->Show();
        QCoreApplication::processEvents();

        Walk walk;
        for (QWidget *form : std::initializer_list<QWidget *>{&f, port.get(), about.get(), EditTimeForm,
                                                              DelPlayerForm, SettingPlayForm, editor.get(),
                                                              f.LineEditors[0], f.LineEditors[1]})
            walk.Window(form);
        EXPECT_EQ(walk.faults, QStringList());
        // Every kind was met: the walk looked at the captions it is meant to.
        EXPECT_GT(walk.captions, 400);
        editor.reset();
    }
}
