// The operator's main window as it is met: the right suspension grid readable under every
// skin, the frame log over no control, the serve arrows drawn without the images folder, and
// the suspension dialog taking typed digits as the time.
#include "console/DelPlayerFrm.h"
#include "console/MainFrm.h"
#include "platform/IniFile.h"
#include "platform/TMemo.h"
#include "platform/TSpinEdit.h"
#include "platform/TcxButton.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TcxTextEdit.h"
#include "platform/TdxBarCombo.h"
#include "platform/TdxSkinController.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPStringGrid.h"
#include "support/ConsoleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using testsupport::ConsoleWindow;

// Relative luminance of a colour (sRGB, 0 black to 1 white).
double Luminance(const QColor &c)
{
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// Text and background must differ by at least 40 % of the luminance range.
constexpr double kMinContrast = 0.4;

// The largest luminance difference between the drawn grid's background and any of its pixels:
// the text as it is drawn.
double DrawnContrast(TGPStringGrid *grid)
{
    const QImage img = grid->viewport()->grab().toImage();
    const double background = Luminance(grid->Color());
    double most = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            most = std::max(most, std::abs(Luminance(img.pixelColor(x, y)) - background));
    return most;
}

void Put(ConsoleWindow &w, const QString &file, const char *section, const char *key, const QString &value)
{
    platform::TIniFile(w.dir.Path(file)).WriteString(QLatin1String(section), QLatin1String(key), value);
}

} // namespace

TEST(ReadableWindow, TheRightSuspensionGridKeepsItsTextReadableUnderEverySkin)
{
    ConsoleWindow w;
    for (const QString &skin : TdxSkinController::SkinNames()) {
        SCOPED_TRACE(skin.toStdString());
        Put(w, QStringLiteral("Kelvane.ini"), "Windwos", "SkinName", skin);
        w.Restart();
        TMainForm &f = w.Form();
        f.Show();
        QCoreApplication::processEvents();
        // The grid keeps the background of the first text line's style.
        EXPECT_EQ(f.DeLstR->Color(), f.strEdt1->StyleColor());
        f.DeLstR->SetCells(0, 0, QStringLiteral("88"));
        f.DeLstR->SetCells(1, 0, QStringLiteral("8:88"));
        EXPECT_GE(std::abs(Luminance(f.DeLstR->FontColor()) - Luminance(f.DeLstR->Color())), kMinContrast);
        EXPECT_GE(DrawnContrast(f.DeLstR), kMinContrast);
    }
    // A skin picked later keeps the grid readable too.
    TMainForm &f = w.Form();
    for (const QString &skin : TdxSkinController::SkinNames()) {
        SCOPED_TRACE(skin.toStdString());
        f.dxBarCombo2->Combo()->setCurrentIndex(TdxSkinController::SkinNames().indexOf(skin));
        QCoreApplication::processEvents();
        EXPECT_GE(std::abs(Luminance(f.DeLstR->FontColor()) - Luminance(f.DeLstR->Color())), kMinContrast);
        EXPECT_GE(DrawnContrast(f.DeLstR), kMinContrast);
    }
}

TEST(ReadableWindow, TheFrameLogCoversNoControlAndTheWindowGrowsToHoldIt)
{
    struct Case {
        const char *layout;
        bool sample;
    } cases[] = {{"sample layout", true}, {"designed layout", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        ConsoleWindow w;
        if (c.sample) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"),
                                    w.dir.Path(QStringLiteral("config.ini"))));
        }
        Put(w, QStringLiteral("Kelvane.ini"), "Setting", "Memo", QStringLiteral("1"));
        w.Restart();
        TMainForm &f = w.Form();
        f.Show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Memo1->Visible());
        const QRect log = f.Memo1->Widget()->geometry();
        EXPECT_TRUE(f.Client()->rect().contains(log)) << log << f.Client()->rect();
        int controls = 0;
        for (int i = 0; i < f.ComponentCount(); ++i) {
            auto *ctl = dynamic_cast<TControl *>(f.Components(i));
            if (!ctl || ctl == f.Memo1 || !ctl->Widget()->isVisibleTo(&f))
                continue;
            ++controls;
            EXPECT_FALSE(ctl->Widget()->geometry().intersects(log))
                << ctl->Name().toStdString() << " " << ctl->Widget()->geometry();
            // What the operator clicks reaches the control, not the log.
            const QPoint centre = ctl->Widget()->geometry().center();
            EXPECT_NE(f.Client()->childAt(centre), f.Memo1->Widget()) << ctl->Name().toStdString();
        }
        EXPECT_GT(controls, 90);
    }

    // Without the log the window keeps its designed size.
    ConsoleWindow w;
    w.Form().Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.Form().Memo1->Visible());
    EXPECT_EQ(w.Form().ClientWidth(), 866);
    EXPECT_EQ(w.Form().ClientHeight(), 500);
}

TEST(ReadableWindow, TheServeArrowsShowTheirStartUpPicturesWhateverTheImagesFolderHolds)
{
    const QImage left = QImage(QStringLiteral(":/arrows/LS.bmp")).convertToFormat(QImage::Format_RGB32);
    const QImage right = QImage(QStringLiteral(":/arrows/RS.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    ASSERT_NE(left, right);
    auto shown = [](TGPButton *b) {
        return b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
    };

    // No images folder at all.
    ConsoleWindow w;
    ASSERT_FALSE(QDir(w.dir.Path(QStringLiteral("images"))).exists());
    EXPECT_EQ(shown(w.Form().btnArrowLEdt), left);
    EXPECT_EQ(shown(w.Form().btnArrowREdt), right);

    // A folder with other pictures: the start-up pictures are still the layout's; the toggles
    // load theirs from the folder.
    QDir().mkpath(w.dir.Path(QStringLiteral("images")));
    for (const char *name : {"LS.bmp", "LR.bmp", "RS.bmp", "RR.bmp"}) {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(w.dir.Path(QStringLiteral("images/") + QLatin1String(name)), "BMP");
    }
    w.Restart();
    EXPECT_EQ(shown(w.Form().btnArrowLEdt), left);
    EXPECT_EQ(shown(w.Form().btnArrowREdt), right);
    w.Form().btnArrowLEdtClick(w.Form().btnArrowLEdt);
    EXPECT_EQ(shown(w.Form().btnArrowLEdt).pixelColor(5, 5), QColor(Qt::red));
}

TEST(ReadableWindow, TheSuspensionDialogTakesTypedDigitsAsTheTime)
{
    ConsoleWindow w;
    TMainForm &f = w.Form();
    f.Show();
    QCoreApplication::processEvents();
    // Twice: the second show starts again at the time, after the first closed on its button.
    for (int player : {1, 2}) {
        QWidget *focused = nullptr;
        ConsoleWindow::AnswerModal([&] {
            // The operator types once the dialog is up. The offscreen platform does not activate
            // a window shown again: the window system's activation is done here.
            QCoreApplication::processEvents();
            if (!DelPlayerForm->isActiveWindow())
                QApplication::setActiveWindow(DelPlayerForm);
            focused = DelPlayerForm->focusWidget();
            for (QChar ch : QStringLiteral("130")) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + ch.digitValue(), Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(focused ? focused : DelPlayerForm, &press);
            }
            if (player == 2)
                DelPlayerForm->Player->SetValue(2);
            DelPlayerForm->Button1->setFocus();
            DelPlayerForm->Button1->Click();
        });
        f.btnLDelPlayerClick(f.btnLDelPlayer);
        EXPECT_EQ(focused, DelPlayerForm->TimeEdt);
        EXPECT_EQ(f.DeLstL->Cells(0, player - 1), QString::number(player));
        EXPECT_EQ(f.DeLstL->Cells(1, player - 1), QStringLiteral("1:30"));
    }
}
