#include "platform/SerialPortList.h"
#include "platform/TSerialPort.h"
#include "support/PtyPeer.h"
#include "support/QtLogCapture.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <termios.h>
#include <thread>

using platform::TCommTimeouts;
using platform::TSerialPort;
using platform::TSerialSettings;
using Clock = std::chrono::steady_clock;

namespace {

class SerialPortTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PtyPeer peer{dir.filePath("ttyTEST")};
    TSerialPort port;

    void OpenRaw(const TCommTimeouts &t)
    {
        ASSERT_TRUE(port.Open(peer.Path()));
        TSerialSettings s;
        ASSERT_TRUE(port.GetState(s));
        ASSERT_TRUE(TSerialPort::BuildCommDCB("baud=9600 parity=N data=8 stop=1 ", s));
        ASSERT_TRUE(port.SetState(s));
        port.SetTimeouts(t);
    }
};

TEST(SerialMode, BuildCommDCB)
{
    TSerialSettings s;
    s.outX = s.outCts = true;
    ASSERT_TRUE(TSerialPort::BuildCommDCB("baud=2400 parity=N data=8 stop=2 ", s));
    EXPECT_EQ(s.baud, 2400u);
    EXPECT_EQ(s.parity, 'N');
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.stopBits, 2);
    EXPECT_FALSE(s.outX);
    EXPECT_FALSE(s.outCts);
    ASSERT_TRUE(TSerialPort::BuildCommDCB("BAUD=9600  Parity=e data=7 stop=1.5", s));
    EXPECT_EQ(s.parity, 'E');
    EXPECT_EQ(s.stopBits, 1);

    // Rejected texts leave the settings as they were.
    const TSerialSettings before = s;
    for (const char *bad : {"baud=9600 stop=3 ", "baud=9600 stop= ", "stop=1x", "stop=", "parity=X", "data=9",
                            "baud=fast", "baud=0", "speed=9600", "baud=9600 stop=\xD0\xB4 ", "9600"}) {
        EXPECT_FALSE(TSerialPort::BuildCommDCB(bad, s)) << bad;
        EXPECT_EQ(s.stopBits, before.stopBits);
        EXPECT_EQ(s.baud, before.baud);
    }
}

TEST(SerialMode, DevicePath)
{
    EXPECT_EQ(TSerialPort::DevicePath("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(TSerialPort::DevicePath("/tmp/x/tty"), QStringLiteral("/tmp/x/tty"));
    TSerialPort port;
    EXPECT_FALSE(port.Open(QStringLiteral("Порт не выбран")));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, OpensExclusivelyAndAppliesTheLine)
{
    OpenRaw({});
    TSerialPort second;
    EXPECT_FALSE(second.Open(peer.Path())); // held by the first
    termios t{};
    ASSERT_EQ(::tcgetattr(peer.MasterFd(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS));
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
    port.Close();
    EXPECT_TRUE(second.Open(peer.Path()));
}

TEST_F(SerialPortTest, SettingsTheLineCannotTakeFail)
{
    ASSERT_TRUE(port.Open(peer.Path()));
    TSerialSettings s;
    ASSERT_TRUE(port.GetState(s));
    for (const char *mode : {"stop=1.5", "baud=12345", "parity=M"}) {
        TSerialSettings t = s;
        ASSERT_TRUE(TSerialPort::BuildCommDCB(mode, t));
        EXPECT_FALSE(port.SetState(t)) << mode;
    }
    // A file that is not a terminal has no line settings.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    TSerialPort file;
    ASSERT_TRUE(file.Open(plain.fileName()));
    EXPECT_FALSE(file.GetState(s));
}

TEST_F(SerialPortTest, WritesAndReadsBytes)
{
    OpenRaw({0, 0, 100, 1, 1});
    for (const uint8_t b : {0x10, 0x00, 0xFE})
        EXPECT_TRUE(port.WriteByte(b));
    EXPECT_EQ(peer.Read(), QByteArray("\x10\x00\xFE", 3));

    peer.Write("\x41\x42");
    uint8_t buf[8] = {};
    int got = 0;
    ASSERT_TRUE(port.Read(buf, 2, got));
    EXPECT_EQ(got, 2);
    EXPECT_EQ(buf[0], 0x41);
    EXPECT_EQ(buf[1], 0x42);
}

TEST_F(SerialPortTest, ReadTimeoutRules)
{
    uint8_t buf[64];
    int got = -1;
    // Total time-out: multiplier x count + constant, with what arrived.
    OpenRaw({0, 10, 100, 0, 0});
    auto t0 = Clock::now();
    ASSERT_TRUE(port.Read(buf, 5, got));
    EXPECT_EQ(got, 0);
    EXPECT_GE(MsSince(t0), 140);

    // Interval time-out: counts only after the first byte, between bytes.
    port.SetTimeouts({50, 0, 0, 0, 0});
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        peer.Write("ab");
    });
    t0 = Clock::now();
    ASSERT_TRUE(port.Read(buf, 10, got));
    late.join();
    EXPECT_EQ(got, 2);
    EXPECT_GE(MsSince(t0), 150); // waited for the first byte without limit
    EXPECT_LT(MsSince(t0), 1000);

    // Largest interval alone: return at once with what is there.
    port.SetTimeouts({0xFFFFFFFFu, 0, 0, 0, 0});
    t0 = Clock::now();
    ASSERT_TRUE(port.Read(buf, 10, got));
    EXPECT_EQ(got, 0);
    EXPECT_LT(MsSince(t0), 1000); // waiting at all would wait for a byte that never comes

    // A full read ends as soon as the count has come.
    port.SetTimeouts({0, 0, 5000, 0, 0});
    peer.Write("xyz");
    t0 = Clock::now();
    ASSERT_TRUE(port.Read(buf, 3, got));
    EXPECT_EQ(got, 3);
    EXPECT_LT(MsSince(t0), 1000);
}

TEST_F(SerialPortTest, FarEndGoneFailsWritesAndReads)
{
    OpenRaw({0, 0, 100, 1, 1});
    peer.TakeAway();
    EXPECT_FALSE(port.WriteByte(0x55));
    uint8_t buf[4];
    int got = 0;
    EXPECT_FALSE(port.Read(buf, 1, got));
    EXPECT_EQ(port.ReceiveAnswer(buf, 2), 0);
}

// A line whose far end is gone: the link's failed reads and writes each leave one line in the
// log with the reason, not one a byte. The log remembers what it wrote for the life of the
// process, so the failures happen in a process of their own, which says by its exit code
// whether the lines were the expected ones.
TEST_F(SerialPortTest, FailuresLeaveOneLineAMinute)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto failures = [this] {
        OpenRaw({0, 0, 100, 1, 1});
        peer.TakeAway();
        QtLogCapture log;
        uint8_t buf[4];
        for (int i = 0; i < 20; ++i) {
            if (port.ReceiveAnswer(buf, 3) != 0 || port.WriteByte(0x55))
                std::exit(2);
        }
        const QStringList lines = log.Containing("kelvane.dropped");
        std::fprintf(stderr, "lines:\n%s\n", qPrintable(lines.join('\n')));
        const bool expected =
            lines.size() == 2 &&
            lines.filter("kelvane.dropped: error dropped in the serial read of the board link: ").size() ==
                1 &&
            lines.filter("kelvane.dropped: error dropped in the serial write of the board link: ").size() ==
                1 &&
            lines.filter(QRegularExpression(": $")).isEmpty();
        std::exit(expected ? 0 : 1);
    };
    EXPECT_EXIT(failures(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SerialPortTest, WriteTimeoutIsNotAFailure)
{
    // Nobody reads the far end: once the line's buffer is full a write gives up after its
    // time-out, and says so by the count only.
    OpenRaw({0, 0, 0, 1, 1});
    int written = 1;
    long long slowest = 0;
    for (int i = 0; i < 1000000 && written == 1; ++i) {
        const uint8_t b = 0x33;
        const auto t0 = Clock::now();
        ASSERT_TRUE(port.Write(&b, 1, written));
        slowest = std::max(slowest, MsSince(t0));
    }
    EXPECT_EQ(written, 0);
    EXPECT_LT(slowest, 100); // each gave up after its 2 ms
}

TEST(SerialPortList, ListsTtysWithHardware)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    const auto make = [&](const char *name, bool device, const char *type) {
        root.mkpath(QString(name) + (device ? "/device" : ""));
        if (type) {
            QFile f(root.filePath(QString(name) + "/type"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(type);
        }
    };
    make("ttyUSB0", true, nullptr);
    make("ttyS0", true, "4\n");
    make("ttyS1", true, "0\n");
    make("ttyACM1", true, nullptr);
    make("tty0", false, nullptr);
    make("ptmx", false, nullptr);
    EXPECT_EQ(platform::SerialPortNames(dir.path()), (QStringList{"ttyACM1", "ttyS0", "ttyUSB0"}));
    EXPECT_TRUE(platform::SerialPortNames(dir.filePath("missing")).isEmpty());
}

} // namespace
