#pragma once
// Edit with an input mask in the platform's edit-mask notation "mask;save literals;blank":
//   0 a digit that must be given, 9 a digit that may be left out, : the time separator, other
//   characters literal (\ quotes the next one); a leading ! puts the positions left empty at the
//   start of the text; ";1" keeps the literal characters in Text, ";0" drops them; ";_" shows an
//   empty position as "_".
// Text is what the readers get: empty positions as blanks, the literals kept (with ";1"). Under a
// leading ! the digits the operator typed count from the end: the empty input positions come
// first and the literals stay in place, so "500" typed over "!90:00" reads " 5:00". A text the
// program sets keeps its positions as laid. Once the operator leaves the field it shows what
// its readers get.
#include "platform/TControl.h"

#include <QLineEdit>

class TcxMaskEdit : public QLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TcxMaskEdit(TComponent *owner, QWidget *parent = nullptr);

    const QString &EditMask() const { return editMask_; }
    void SetEditMask(const QString &mask);
    QString Text() const override;
    void SetText(const QString &t) override;
    void SetReadOnly(bool v) override;

    TNotifyEvent OnChange;

protected:
    // Focus from the keyboard or the window's activation selects the whole text, so typing
    // replaces it from the first position (a click places the caret).
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    QString editMask_;
    QString positions_; // one entry per mask position: 'r', 'o' (digit) or the literal
    bool saveLiterals_ = true;
    bool leadingBlanks_ = false;
    QChar blank_ = QLatin1Char('_');
    bool typed_ = false;   // the text was last changed by the operator, not by SetText
    bool setting_ = false; // the program is changing the text (SetText, SetEditMask)
};
