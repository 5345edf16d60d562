#pragma once
// A serial port, opened and used the way the Windows communications functions do it: exclusive
// open by name, a settings block adjusted from a mode string ("baud=9600 parity=N data=8 stop=1 "),
// and read and write time-outs with the Windows rules, measured with poll().
#include "platform/TLinkTransport.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform {

// The line settings that the mode string adjusts.
struct TSerialSettings {
    uint32_t baud = 9600;
    char parity = 'N';   // N, E, O, M, S
    int dataBits = 8;    // 5 to 8
    int stopBits = 0;    // 0: 1 stop bit, 1: 1.5, 2: 2
    bool outX = false;   // XON/XOFF
    bool outCts = false; // hardware flow control
};

// The five time-outs, in ms, as unsigned values (a negative setting reads as a huge one).
struct TCommTimeouts {
    uint32_t ReadIntervalTimeout = 0;
    uint32_t ReadTotalTimeoutMultiplier = 0;
    uint32_t ReadTotalTimeoutConstant = 0;
    uint32_t WriteTotalTimeoutMultiplier = 0;
    uint32_t WriteTotalTimeoutConstant = 0;
};

class TSerialPort : public TLinkTransport {
public:
    TSerialPort() = default;
    ~TSerialPort() override;
    TSerialPort(const TSerialPort &) = delete;
    TSerialPort &operator=(const TSerialPort &) = delete;

    // "/dev/" + name, or the name itself when it is an absolute path.
    static QString DevicePath(const QString &name);

    // Opens the device for reading and writing, exclusively, only if it exists. A handle this
    // object already holds is closed first.
    bool Open(const QString &name);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Reads the port's current line settings; false when it is not a serial device.
    bool GetState(TSerialSettings &s) const;
    // Adjusts s from a mode string of "key=value" words (baud, parity, data, stop), and turns
    // flow control off. False, with s unchanged, for an unknown word or value.
    static bool BuildCommDCB(const QByteArray &mode, TSerialSettings &s);
    // Applies s in raw mode; false when the line cannot take it (an unsupported rate, 1.5 stop bits).
    bool SetState(const TSerialSettings &s);
    void SetTimeouts(const TCommTimeouts &t) { timeouts_ = t; }

    // Writes count bytes within the write time-out; false when the write fails. written gets the
    // bytes taken, which may be fewer when the time-out ran out.
    bool Write(const uint8_t *data, int count, int &written);
    // Reads up to count bytes by the read time-out rules; false when the read fails.
    bool Read(uint8_t *data, int count, int &got);

    bool WriteByte(uint8_t b) override;
    int ReceiveAnswer(uint8_t *buf, int n) override;

private:
    // Keep the reason of a failed read or write for the log; both return false.
    bool Failed(int error);
    bool FailedLine(int pollEvents);

    int fd_ = -1;
    QString failure_;
    TCommTimeouts timeouts_;
};

} // namespace platform
