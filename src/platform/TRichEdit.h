#pragma once
// Multi-line rich text edit. Positions count characters, a line break being one position;
// Text() gives each line break as CR LF. SelStart/SelLength are the selection (setting SelStart
// collapses it), SelText the selected text with line breaks as CR, SetSelTextBuf replaces the
// selection (or inserts at the caret) in the selection attributes. MaxLength limits the number
// of characters, whatever way they come in (0: no limit): a typed key that does not fit types
// nothing, and of other text only what fits comes in. What a paste or a drop brings is cut
// within its own undo step, so one undo takes it back whole and a redo puts back what fitted.
// What brings nothing in (the text full) leaves no undo step, and a drop of it is not taken, so
// a text dragged there to be moved stays where it was.
// Tab is not typed: it moves the focus to the next control.
//
// Key events reach OnKeyDown and then, for a key that types a character, OnKeyPress, before
// the control handles the key, so handlers can change the attributes the key types with.
//
// Threads. Every change of the content or of its attributes publishes a copy of the content
// (PubContent), which any thread may read; the control itself belongs to the GUI thread.
#include "platform/Events.h"
#include "platform/RichTextModel.h"
#include "platform/TControl.h"
#include "platform/TTextAttributes.h"

#include <QTextCharFormat>
#include <QTextEdit>
#include <mutex>

// Key typed into a control: the character, which a handler may change.
using TKeyPressEvent = std::function<void(TComponent *Sender, QChar &Key)>;

class TRichEdit : public QTextEdit, public TControl {
    Q_OBJECT
public:
    explicit TRichEdit(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override;
    void SetText(const QString &t) override;

    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SetSelTextBuf(const QString &text);

    TTextAttributes &SelAttributes() { return selAttributes_; }
    TTextAttributes &DefAttributes() { return defAttributes_; }

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    void SetWordWrap(bool on);

    // The content with each character's font name (GUI thread).
    platform::RichTextModel Content() const;
    // The content as of its last change (any thread).
    platform::RichTextModel PubContent() const;

    // Number of characters (a line break counts one).
    int CharCount() const;
    // The attributes of the character at position pos.
    QTextCharFormat FormatAt(int pos) const;
    // The font name a character format stands for (the control's font when it names none).
    QString FontNameOf(const QTextCharFormat &format) const;

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    void dropEvent(QDropEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    friend class TTextAttributes;
    void Publish();
    // How many characters can come in place of the selection.
    int Room() const;
    // Puts what came in at [start, end) back as only as many characters as fit.
    void CutToFit(int start, int end);
    int defaultCharset_ = DEFAULT_CHARSET;

    TTextAttributes selAttributes_{this, TTextAttributes::Kind::Selection};
    TTextAttributes defAttributes_{this, TTextAttributes::Kind::Default};
    int maxLength_ = 0;
    mutable std::mutex pubLock_;
    platform::RichTextModel published_;
};
