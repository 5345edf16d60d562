#pragma once
// Collects the frames a sender hands to its FrameSink, as wire bytes in hexadecimal text.
#include "protocol/BoardFrame.h"
#include "protocol/FrameSink.h"

#include <QString>
#include <QStringList>

struct FrameRecorder {
    QStringList frames; // wire bytes of each frame, "0A 10 ..."
    QStringList data;   // the data part of each frame, "00 28 ..."

    protocol::FrameSink Sink()
    {
        return [this](uint8_t board, uint16_t command, const uint8_t *bytes, uint16_t length) {
            frames << protocol::BoardFrame(board, command, bytes, length).LogText();
            data << Hex(bytes, length);
        };
    }

    static QString Hex(const uint8_t *bytes, int length)
    {
        QStringList parts;
        for (int i = 0; i < length; ++i)
            parts << QString::asprintf("%02X", bytes[i]);
        return parts.join(' ');
    }
};
