// The two senders of running-text lines. Each writes one escaped frame byte by byte through the
// raw and data writers (so the radio pacing and the error latch act between any two bytes),
// holding the frame lock from the first byte to the last.
#include "link/th.h"
#include "link/thUser.h"
#include "platform/CodePage.h"
#include "platform/TRichEdit.h"

#include <mutex>

namespace klink {

namespace {

constexpr uint8_t FrameStart = 0x10;
constexpr uint8_t FrameEnd = 0xFE;
constexpr uint8_t OptionMark = 0xFF;
constexpr uint8_t InstantAppearance = 0x68;
constexpr uint8_t CentringOn = 0x61;
constexpr uint8_t CentringOff = 0x60;
constexpr uint8_t NarrowFont = 0xE0;
constexpr uint8_t NormalFont = 0xE1;
// Sent in place of the two characters the board cannot take (ANSI 0x80 and 0x88).
constexpr uint8_t Substitute = 0x0E;

const QString GlyphFont = QStringLiteral("DI_VUD");

uint8_t FirstByte(const QByteArray &bytes)
{
    return bytes.isEmpty() ? 0 : static_cast<uint8_t>(bytes.at(0));
}

} // namespace

void thUser::SendStr(const QString &text, bool centre, bool narrow, uint8_t line)
{
    std::lock_guard<std::recursive_mutex> frame(FrameLock());
    SendByte(FrameStart);
    SendByte(static_cast<uint8_t>(line + 0x20));
    SendDataByte(OptionMark);
    SendDataByte(InstantAppearance);
    SendDataByte(OptionMark);
    SendDataByte(centre ? CentringOn : CentringOff);
    SendDataByte(OptionMark);
    SendDataByte(narrow ? NarrowFont : NormalFont);
    // Each UTF-16 unit is converted on its own.
    for (const QChar c : text)
        SendDataByte(FirstByte(platform::ToOem(QString(c))));
    SendByte(FrameStart);
    SendByte(FrameEnd);
}

void th::SendRichStr(const TRichEdit &RichEdit, uint8_t line)
{
    // One consistent view of the editor, however the operator edits it meanwhile.
    const platform::RichTextModel text = RichEdit.PubContent();
    std::lock_guard<std::recursive_mutex> frame(FrameLock());
    // The radio channel's count of 256 bytes starts afresh with every rich line.
    RadioCount = 0;
    SendByte(FrameStart);
    SendDataByte(static_cast<uint8_t>(line + 0x20));
    for (int p = 0; p < text.Count(); ++p) {
        const QByteArray ansi = platform::ToAnsi(QString(text.At(p)));
        const uint8_t b = FirstByte(ansi);
        if (text.FontName(p) == GlyphFont) {
            SendByte(OptionMark);
            SendDataByte(b);
        } else if (b == 0x80 || b == 0x88) {
            SendDataByte(Substitute);
        } else {
            // A line break goes out as CR.
            SendDataByte(FirstByte(platform::AnsiToOem(ansi)));
        }
    }
    SendByte(FrameStart);
    SendByte(FrameEnd);
}

} // namespace klink
