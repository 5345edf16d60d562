// Qt's own texts in Russian: the standard context menus and the save dialog, as on a Russian
// desktop, whatever the machine's locale.
#include "platform/TApplication.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool Russian(const QString &text)
{
    return text.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")));
}

QStringList Texts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

} // namespace

TEST(QtTranslation, StandardMenusAndTheSaveDialogSpeakRussian)
{
    ASSERT_TRUE(platform::LoadQtTranslation()) << "scripts/setup.sh installs qt6-translations-l10n";

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList items = Texts(menu.get());
    ASSERT_FALSE(items.isEmpty());
    for (const QString &t : items)
        EXPECT_TRUE(Russian(t)) << t.toStdString();

    // The spin edit's own items ("Step up", "Step down").
    EXPECT_TRUE(Russian(QCoreApplication::translate("QAbstractSpinBox", "&Step up")));
    EXPECT_TRUE(Russian(QCoreApplication::translate("QAbstractSpinBox", "Step &down")));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    int labels = 0;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        if (!l->text().isEmpty()) {
            EXPECT_TRUE(Russian(l->text())) << l->text().toStdString();
            ++labels;
        }
    EXPECT_GE(labels, 2); // "Look in", "File name", "Files of type"
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton *b : buttons->buttons())
        EXPECT_TRUE(Russian(b->text())) << b->text().toStdString();
    EXPECT_TRUE(Russian(dialog.windowTitle())) << dialog.windowTitle().toStdString();
}
