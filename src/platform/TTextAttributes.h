#pragma once
// Character attributes of a rich edit: either those of its selection (the selected text, or
// the insertion point when nothing is selected) or its default attributes (the control's
// font). Name is the font name, Charset the character set number, Color a TColor value
// (0x00BBGGRR).
#include <QString>

class TRichEdit;

// TColor values and character sets the console uses.
constexpr int clBlack = 0x000000;
constexpr int clBlue = 0xFF0000;
constexpr int DEFAULT_CHARSET = 1;
constexpr int RUSSIAN_CHARSET = 204;

class TTextAttributes {
public:
    enum class Kind { Selection, Default };
    TTextAttributes(TRichEdit *edit, Kind kind) : edit_(edit), kind_(kind) {}

    QString Name() const;
    void SetName(const QString &name);
    int Charset() const;
    void SetCharset(int charset);
    int Color() const;
    void SetColor(int color);

private:
    TRichEdit *edit_;
    Kind kind_;
};
