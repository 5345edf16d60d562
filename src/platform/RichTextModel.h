#pragma once
// The content of a rich edit as its readers see it: one position per character, in order, each
// with the font name it is drawn in. A line break is one position holding CR (as the control's
// selection reports it). Plain value: copies are independent of the control they came from.
#include <QString>
#include <QStringList>

namespace platform {

class RichTextModel {
public:
    void Append(QChar ch, const QString &fontName);

    // Number of character positions.
    int Count() const { return int(text_.size()); }
    // The character at position p (CR for a line break).
    QChar At(int p) const { return text_.at(p); }
    // The font name of the character at position p.
    const QString &FontName(int p) const { return fonts_.at(p); }
    // All characters, line breaks as CR.
    const QString &Chars() const { return text_; }

    bool operator==(const RichTextModel &other) const = default;

private:
    QString text_;
    QStringList fonts_;
};

} // namespace platform
