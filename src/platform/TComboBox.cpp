/*
 * Editable combo box whose text field is a SingleLineEdit. Typed text is never added to the list,
 * every change of the edit text is published, and showPopup fires OnDropDown before the list
 * opens.
 */
#include "platform/TComboBox.h"

#include "platform/SingleLineEdit.h"
#include "platform/TForm.h"

TComboBox::TComboBox(TComponent *owner, QWidget *parent)
    : QComboBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setEditable(true);
    SingleLineEdit::InstallIn(this);
    setInsertPolicy(QComboBox::NoInsert);
    // Must follow InstallIn, so that lineEdit() returns the new edit.
    HookInputOf(lineEdit());
    connect(this, &QComboBox::editTextChanged, this, [this](const QString &t) { PublishText(t); });
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TComboBox::AddItem(const QString &item)
{
    // Qt selects the first item put into an empty list, which would replace the text.
    const bool noSelection = currentIndex() < 0;
    const QString text = currentText();
    addItem(item);
    // Example: with an empty list and text "abc", addItem makes index 0 current and shows its
    // text, so index -1 and "abc" are put back.
    if (noSelection && currentIndex() >= 0) {
        setCurrentIndex(-1);
        setEditText(text);
    }
}

void TComboBox::Clear()
{
    clear();
    clearEditText();
}

void TComboBox::showPopup()
{
    platform::Fire(OnDropDown, this);
    QComboBox::showPopup();
}
