/*
 * Appends one character and its font name, keeping both sequences aligned by position.
 */
#include "platform/RichTextModel.h"

namespace platform {

void RichTextModel::Append(QChar ch, const QString &fontName)
{
    text_.append(ch);
    fonts_.append(fontName);
}

} // namespace platform
