// Message boxes are widened, as the platform the console comes from widens them, so that a
// window manager's title bar shows the whole caption; a box whose text needs more keeps its
// own width.
#include "platform/TApplication.h"
#include "support/ModalAnswers.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QResizeEvent>
#include <gtest/gtest.h>

namespace {

using testsupport::ModalAnswers;

// The width of the box that shows(), answered with its OK.
int WidthOfTheBox(const std::function<void()> &shows)
{
    ModalAnswers answers;
    int width = 0;
    answers.Then([&](QWidget *w) {
        width = w->width();
        if (auto *box = qobject_cast<QMessageBox *>(w))
            box->button(QMessageBox::Ok)->click();
        else
            w->close();
    });
    shows();
    EXPECT_TRUE(answers.AllGiven());
    EXPECT_TRUE(answers.unexpected.isEmpty());
    return width;
}

// The same box as Qt alone makes it.
int WidthOfAPlainBox(const QString &text, const QString &caption)
{
    return WidthOfTheBox([&] {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
        box.exec();
    });
}

// The caption's letters in the desktop's font, bold, as title bars show them.
int BoldWidth(const QString &caption)
{
    QFont bold = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption);
}

TEST(MessageBoxes, AreWideEnoughForTheirCaptions)
{
    const QString longCaption = QStringLiteral("Внимание: ") + QString(40, QChar(0x0428)); // "Ш"
    const struct {
        QString text, caption;
    } boxes[] = {{QStringLiteral("Порт выбран успешно"), QStringLiteral("Внимание")},
                 {QStringLiteral("OK"), QStringLiteral("Ошибка")},
                 {QStringLiteral("Порт выбран успешно"), longCaption}};
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.caption.toStdString());
        const int width = WidthOfTheBox([&] { platform::MessageBox(b.text, b.caption); });
        EXPECT_GE(width, platform::TitleBarWidth(b.caption));
        EXPECT_GT(width, BoldWidth(b.caption) + 100);          // with room for a bar's icon and buttons
        EXPECT_GT(width, WidthOfAPlainBox(b.text, b.caption)); // Qt alone leaves them narrower
    }
    // The error display's box, with the application's title.
    EXPECT_GE(WidthOfTheBox([] { platform::ShowException(QStringLiteral("x")); }),
              platform::TitleBarWidth(platform::ApplicationTitle()));
}

TEST(MessageBoxes, WhoseTextNeedsMoreThanTheCaptionKeepTheirWidth)
{
    const QString text =
        QStringLiteral("Имя порта сохранено, но программа не может получить доступ к порту.");
    const QString caption = QStringLiteral("Ошибка");
    const int width = WidthOfTheBox([&] { platform::MessageBox(text, caption); });
    EXPECT_GE(width, platform::TitleBarWidth(caption));
    EXPECT_EQ(width, WidthOfAPlainBox(text, caption));
}

// A box that changed its size once it is on the screen could be moved by a window manager, its
// title bar out of sight: each box has its width when it is first on the screen (exposed) and
// keeps it while it is up.
TEST(MessageBoxes, KeepTheSizeTheyFirstShowWith)
{
    // The sizes a message box takes once it is on the screen.
    struct Resizes : QObject {
        bool exposed = false;
        QList<QSize> sizes;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (!qobject_cast<QMessageBox *>(o))
                return false;
            if (e->type() == QEvent::Paint)
                exposed = true;
            else if (e->type() == QEvent::Resize && exposed)
                sizes << static_cast<QResizeEvent *>(e)->size();
            return false;
        }
    };
    for (const QString &caption : {QStringLiteral("Внимание"), QStringLiteral("Ошибка")}) {
        SCOPED_TRACE(caption.toStdString());
        Resizes resizes;
        qApp->installEventFilter(&resizes);
        ModalAnswers answers;
        answers.Then([&](QWidget *w) {
            // Up for a while, as a box is while the operator reads it.
            QElapsedTimer up;
            up.start();
            while (up.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            qobject_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
        });
        platform::MessageBox(QStringLiteral("OK"), caption);
        qApp->removeEventFilter(&resizes);
        ASSERT_TRUE(answers.AllGiven());
        EXPECT_TRUE(resizes.exposed);
        EXPECT_TRUE(resizes.sizes.isEmpty()) << "resized on the screen to " << resizes.sizes.size()
                                             << " sizes, first " << resizes.sizes.value(0).width() << " wide";
    }
}

} // namespace
