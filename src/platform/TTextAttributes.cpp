/*
 * Reads and writes the font name, character set and colour of a TRichEdit, either as its defaults
 * (Kind::Default) or for its selection. A selection read looks at the first selected character, or
 * at the format of the next typed character when nothing is selected. A selection write merges a
 * format carrying only that one property, so the other attributes stay as they were. The defaults
 * live on the widget: its font together with the document's default font, the edit's
 * defaultCharset_, and the palette's text colour.
 */
#include "platform/TTextAttributes.h"

#include "platform/TRichEdit.h"

#include <QColor>
#include <QFont>
#include <QTextDocument>

namespace {

// Where a character format keeps its character set.
constexpr int CharsetProperty = QTextFormat::UserProperty + 1;

QColor FromTColor(int c)
{
    // TColor keeps red in the low byte: 0x0000FF is pure red, and clBlue (0xFF0000) is blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int ToTColor(const QColor &c)
{
    return c.red() | c.green() << 8 | c.blue() << 16;
}

} // namespace

// The selection's attributes are those of its first character, or with nothing selected the
// attributes the next typed character takes.
static QTextCharFormat SelectionFormat(const TRichEdit *e)
{
    return e->SelLength() > 0 ? e->FormatAt(e->SelStart()) : e->currentCharFormat();
}

QString TTextAttributes::Name() const
{
    if (kind_ == Kind::Default)
        return edit_->document()->defaultFont().family();
    return edit_->FontNameOf(SelectionFormat(edit_));
}

void TTextAttributes::SetName(const QString &name)
{
    if (kind_ == Kind::Default) {
        QFont f = edit_->font();
        f.setFamily(name);
        edit_->setFont(f);
        // Sets the document's default font as well as the widget font, because Name reads the
        // family back from the document.
        edit_->document()->setDefaultFont(f);
        return;
    }
    QTextCharFormat f;
    // Only the family is set in f, so the merge leaves the selection's other attributes unchanged.
    f.setFontFamilies(QStringList{name});
    edit_->mergeCurrentCharFormat(f);
}

int TTextAttributes::Charset() const
{
    if (kind_ == Kind::Default)
        return edit_->defaultCharset_;
    const QTextCharFormat f = SelectionFormat(edit_);
    return f.hasProperty(CharsetProperty) ? f.intProperty(CharsetProperty) : edit_->defaultCharset_;
}

void TTextAttributes::SetCharset(int charset)
{
    if (kind_ == Kind::Default) {
        edit_->defaultCharset_ = charset;
        return;
    }
    QTextCharFormat f;
    f.setProperty(CharsetProperty, charset);
    edit_->mergeCurrentCharFormat(f);
}

int TTextAttributes::Color() const
{
    if (kind_ == Kind::Default)
        return ToTColor(edit_->palette().color(QPalette::Text));
    const QTextCharFormat f = SelectionFormat(edit_);
    // Text without a foreground of its own reports the palette's text colour, the same value the
    // default attributes report.
    return f.hasProperty(QTextFormat::ForegroundBrush) ? ToTColor(f.foreground().color())
                                                       : ToTColor(edit_->palette().color(QPalette::Text));
}

void TTextAttributes::SetColor(int color)
{
    if (kind_ == Kind::Default) {
        QPalette p = edit_->palette();
        p.setColor(QPalette::Text, FromTColor(color));
        edit_->setPalette(p);
        return;
    }
    QTextCharFormat f;
    f.setForeground(FromTColor(color));
    edit_->mergeCurrentCharFormat(f);
}
