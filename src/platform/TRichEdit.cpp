#include "platform/TRichEdit.h"

#include "platform/TForm.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <limits>

namespace {

// The document's marks of a frame's (a table's) start and end.
constexpr QChar FrameStart(0xFDD0);
constexpr QChar FrameEnd(0xFDD1);

// A line break as the control's selection reports it.
constexpr QChar LineBreak = QLatin1Char('\r');

bool IsLineBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n') ||
           c == LineBreak;
}

// A key that the control answers by putting text, a line break or the clipboard's content in
// place of the selection.
bool ReplacesSelection(const QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return true;
    const QString typed = e->text();
    return !typed.isEmpty() && typed.at(0).isPrint();
}

} // namespace

TRichEdit::TRichEdit(TComponent *owner, QWidget *parent)
    : QTextEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    // A rich edit keeps its own colours, whatever the window's style: black text on white.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    HookInputOf(viewport());
    // The control's Tab moves the focus on; it types no tab character.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { Publish(); });
    Publish();
}

QString TRichEdit::Text() const
{
    QString out;
    const QString chars = Content().Chars();
    for (const QChar c : chars) {
        if (c == LineBreak)
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

void TRichEdit::SetText(const QString &t)
{
    QString plain = t;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(LineBreak, QLatin1Char('\n'));
    if (maxLength_ > 0)
        plain.truncate(maxLength_);
    setPlainText(plain);
}

int TRichEdit::CharCount() const
{
    return document()->characterCount() - 1;
}

int TRichEdit::SelStart() const
{
    return textCursor().selectionStart();
}

void TRichEdit::SetSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, start, CharCount()));
    setTextCursor(c);
}

int TRichEdit::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TRichEdit::SetSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(qBound(start, start + qMax(0, length), CharCount()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TRichEdit::SelText() const
{
    QString s = textCursor().selectedText();
    for (QChar &c : s)
        if (IsLineBreak(c))
            c = LineBreak;
    return s;
}

void TRichEdit::SetSelTextBuf(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(LineBreak, QLatin1Char('\n'));
    plain.truncate(qMin(int(plain.size()), Room()));
    // The text takes the selection's attributes: those of its first character, or with nothing
    // selected the insertion attributes set through SelAttributes (which the cursor's copy keeps).
    QTextCursor c = textCursor();
    c.insertText(plain, c.hasSelection() ? FormatAt(c.selectionStart()) : c.charFormat());
    setTextCursor(c);
}

void TRichEdit::SetMaxLength(int n)
{
    maxLength_ = qMax(0, n);
}

void TRichEdit::SetWordWrap(bool on)
{
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

QString TRichEdit::FontNameOf(const QTextCharFormat &format) const
{
    const QStringList families = QVariant(format.fontFamilies()).toStringList();
    return families.isEmpty() ? document()->defaultFont().family() : families.first();
}

QTextCharFormat TRichEdit::FormatAt(int pos) const
{
    const QTextBlock block = document()->findBlock(pos);
    if (!block.isValid())
        return {};
    if (pos == block.position() + block.length() - 1) {
        // The line break that ends the block: its attributes are the next block's own.
        const QTextBlock next = block.next();
        return next.isValid() ? next.charFormat() : block.charFormat();
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.contains(pos))
            return f.charFormat();
    }
    return block.charFormat();
}

platform::RichTextModel TRichEdit::Content() const
{
    platform::RichTextModel m;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString name = FontNameOf(f.charFormat());
            const QString text = f.text();
            for (const QChar c : text)
                m.Append(IsLineBreak(c) ? LineBreak : c, name);
        }
        if (b.next().isValid())
            m.Append(LineBreak, FontNameOf(b.next().charFormat()));
    }
    return m;
}

platform::RichTextModel TRichEdit::PubContent() const
{
    std::lock_guard<std::mutex> g(pubLock_);
    return published_;
}

void TRichEdit::Publish()
{
    platform::RichTextModel m = Content();
    std::lock_guard<std::mutex> g(pubLock_);
    published_ = std::move(m);
}

int TRichEdit::Room() const
{
    if (maxLength_ <= 0)
        return std::numeric_limits<int>::max();
    return qMax(0, maxLength_ - (CharCount() - SelLength()));
}

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    if (maxLength_ <= 0 || isReadOnly()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Nothing can come in: no insertion, and so no undo step that changes nothing.
    if (Room() == 0)
        return;
    // The insertion and the cut of what does not fit make one edit block: one undo step.
    QTextCursor step = textCursor();
    step.beginEditBlock();
    const int start = step.selectionStart();
    QTextEdit::insertFromMimeData(source);
    if (CharCount() > maxLength_)
        CutToFit(start, qMax(start, textCursor().position()));
    step.endEditBlock();
}

void TRichEdit::dropEvent(QDropEvent *e)
{
    // A text dragged from elsewhere comes in beside the selection, which stays: with the text
    // full nothing of it can come in. (A text moved within the control frees its own room.)
    bool fromHere = false;
    for (const QObject *o = e->source(); o && !fromHere; o = o->parent())
        fromHere = o == this;
    if (maxLength_ > 0 && !isReadOnly() && !fromHere && CharCount() >= maxLength_) {
        e->ignore();
        return;
    }
    QTextEdit::dropEvent(e);
}

void TRichEdit::CutToFit(int start, int end)
{
    // What came in, character by character with its attributes, as far as it can fit once it
    // is taken out again. A table's or a frame's structure does not survive the cut: the
    // boundary of a cell or a paragraph is a line break like any other. A frame's start and
    // end marks each begin a new block, so each of them is the line break it stands for and
    // counts as the one position it takes whole.
    QTextDocument *doc = document();
    const int fits = maxLength_ - (CharCount() - (end - start));
    QString chars;
    QList<QTextCharFormat> formats;
    for (int pos = start; pos < end && chars.size() < fits; ++pos) {
        const QChar ch = doc->characterAt(pos);
        chars += IsLineBreak(ch) || ch == FrameStart || ch == FrameEnd ? QLatin1Char('\n') : ch;
        formats.append(FormatAt(pos));
    }
    QTextCursor c(doc);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    chars.truncate(qMax(0, qMin(int(chars.size()), maxLength_ - CharCount())));
    // Runs of equal attributes go in as one piece each.
    for (int i = 0; i < chars.size();) {
        int j = i + 1;
        while (j < chars.size() && formats[j] == formats[i])
            ++j;
        c.insertText(chars.mid(i, j - i), formats[i]);
        i = j;
    }
    setTextCursor(c);
}

void TRichEdit::inputMethodEvent(QInputMethodEvent *e)
{
    const int room = Room();
    if (e->commitString().size() <= room) {
        QTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent cut(e->preeditString(), e->attributes());
    cut.setCommitString(e->commitString().left(room), e->replacementStart(), e->replacementLength());
    QTextEdit::inputMethodEvent(&cut);
}

void TRichEdit::keyPressEvent(QKeyEvent *e)
{
    int key = e->key();
    if (OnKeyDown)
        platform::Guarded([&] { OnKeyDown(this, key, e->modifiers()); });
    const QString typed = e->text();
    if (OnKeyPress && !typed.isEmpty()) {
        QChar ch = typed.at(0);
        platform::Guarded([&] { OnKeyPress(this, ch); });
    }
    // A key that would type past the limit types nothing.
    const bool types = !isReadOnly() && !e->matches(QKeySequence::Paste) && ReplacesSelection(e);
    if (types && Room() < qMax(1, int(typed.size()))) {
        e->accept();
        return;
    }
    // A key that puts something in place of the selection: what it types takes the attributes
    // of the selection's first character, whichever way the selection was made (left alone,
    // the text would take those of the character before the caret).
    QTextCursor c = textCursor();
    const bool replaces = c.hasSelection() && !isReadOnly() && ReplacesSelection(e);
    if (replaces) {
        c.beginEditBlock();
        const QTextCharFormat first = FormatAt(c.selectionStart());
        c.removeSelectedText();
        c.setCharFormat(first);
        setTextCursor(c);
    }
    QTextEdit::keyPressEvent(e);
    if (replaces)
        c.endEditBlock();
}
