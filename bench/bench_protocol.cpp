// The register protocol's costs on the console's side.
// 1. Building and sending the register image of five boards with all 50 registers of each bound:
//    the main window's own walk (controls' published state, maps, segment bytes, CRC frames and
//    the frame log's text), the link's byte writer replaced by a null sink. Target: < 50 µs per
//    board image. For reference, the same through the real link over TCP on 127.0.0.1, where each
//    byte is one send() call.
// 2. The processor time (user + system) of the whole console per second while the worker
//    refreshes the clock registers over TCP on 127.0.0.1 (the clock running, no requests),
//    measured over 20 s in four windows whose spread is printed too. Target: < 2 % of one core.
// 3. The frame log: adding one line to the log memo once it holds 20 000 lines (the idle refresh
//    of the sample layout logs about 40 lines a second, so that is under ten minutes of log).
//    The cost must not grow with the log: the memo is appended to, not rebuilt.
#include "ProcessFigures.h"
#include "console/BoardBinding.h"
#include "console/EdtTimeFrm.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "link/thUser.h"
#include "platform/CodePage.h"
#include "platform/NewControl.h"
#include "platform/TMemo.h"
#include "protocol/BoardFrame.h"
#include "protocol/RegisterImage.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"
#include "support/LinkIni.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A board on 127.0.0.1 in a child process of its own, so that its reading costs the console
// nothing: it accepts connections and drains them.
struct DrainingBoard {
    pid_t pid = -1;
    quint16 port = 0;

    DrainingBoard()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::listen(fd, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
        port = ntohs(addr.sin_port);
        pid = ::fork();
        if (pid == 0) {
            for (;;) {
                const int c = ::accept(fd, nullptr, nullptr);
                if (c < 0)
                    _exit(0);
                char buf[4096];
                while (::recv(c, buf, sizeof buf, 0) > 0) {
                }
                ::close(c);
            }
        }
        ::close(fd);
    }
    ~DrainingBoard()
    {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
};

QString Pairs(int n)
{
    QString m;
    for (int i = 0; i < n; ++i)
        m += QStringLiteral("м1");
    return m;
}

// Five boards, each of registers 0 to 49 owned by a control.
QByteArray FullBoardsConfig()
{
    QString ini;
    auto section = [&](const QString &name, const QString &keys) {
        ini += QStringLiteral("[%1]\r\nVisible=1\r\n%2\r\n").arg(name, keys);
    };
    auto spin = [&](const char *name, int board, int reg) {
        section(name, QStringLiteral("MaxValue=2000000000\r\nregisterType=1\r\ndirection=1\r\n"
                                     "adresTablo=%1\r\nnumberRegister=%2")
                          .arg(board)
                          .arg(reg));
    };
    auto bit = [&](const QString &name, int board, int reg, int value) {
        section(
            name,
            QStringLiteral("adresTablo=%1\r\nnumberRegister=%2\r\nValue=%3").arg(board).arg(reg).arg(value));
    };
    const char *board0[] = {"ScoreLEdt", "ScoreREdt", "PeriodEdt", "FollLEdt", "FollREdt"};
    for (int i = 0; i < 5; ++i)
        spin(board0[i], 0, 10 * i);
    for (int i = 0; i < 5; ++i)
        spin(QStringLiteral("PP%1").arg(i + 1).toLatin1().constData(), 1, 10 * i);
    for (int i = 0; i < 3; ++i)
        spin(QStringLiteral("PP%1").arg(i + 6).toLatin1().constData(), 2, 10 * i);
    section("DeLstL", "adresTablo=2\r\nnumberRegister=30;35;40\r\ncountLine=3");
    const char *board2Bits[] = {"FLCH1", "FLCH2", "FLCH3", "FRCH1", "FRCH2"};
    for (int i = 0; i < 5; ++i)
        bit(board2Bits[i], 2, 45 + i, i);
    section("TimeEdt",
            QStringLiteral("adresTablo=3\r\nnumberRegister=0\r\ndirection=1\r\nmask=%1").arg(Pairs(50)));
    section("DeLstR", "adresTablo=4\r\nnumberRegister=0;5;10\r\ncountLine=3");
    int reg = 15;
    for (int i = 1; i <= 8; ++i)
        bit(QStringLiteral("SLCH%1").arg(i), 4, reg++, i - 1);
    for (int i = 1; i <= 8; ++i)
        bit(QStringLiteral("SRCH%1").arg(i), 4, reg++, i - 1);
    for (int i = 1; i <= 8; ++i)
        bit(QStringLiteral("GPCheckBox%1").arg(i), 4, reg++, i - 1);
    bit(QStringLiteral("FRCH3"), 4, reg++, 0); // register 39
    bit(QStringLiteral("btnArrowLEdt"), 4, 15, 7);
    bit(QStringLiteral("btnArrowREdt"), 4, 16, 7);
    section("TimeOutEdt",
            QStringLiteral("adresTablo=4\r\nnumberRegister=40\r\ndirection=1\r\nmask=%1").arg(Pairs(10)));
    return platform::ToAnsi(ini);
}

class QuickMainForm : public TMainForm {
public:
    QuickMainForm() : TMainForm(nullptr)
    {
        pcTimePauseMs_ = 0;
        pcTimeServicePauseMs_ = 0;
    }
};

void RunEvents(std::chrono::milliseconds span)
{
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void WriteConfig(const LinkIni &dir, const QByteArray &config)
{
    QFile f(dir.FilePath(QStringLiteral("config.ini")));
    if (f.open(QIODevice::WriteOnly))
        f.write(config);
}

void ImageFigures(quint16 port)
{
    LinkIni dir;
    dir.Tcp(port);
    WriteConfig(dir, FullBoardsConfig());
    auto form = MakeMainForm<QuickMainForm>();
    form->Show();
    RunEvents(std::chrono::milliseconds(300));
    form->ScoreLEdt->SetValue(1234567890);
    form->PP1->SetValue(987654321);
    form->FLCH2->SetChecked(true);
    form->DeLstL->SetCells(0, 0, QStringLiteral("12"));
    form->DeLstL->SetCells(1, 0, QStringLiteral("1:30"));
    RunEvents(std::chrono::milliseconds(50));

    const BoardBinding &binding = *form->boardBinding;
    int boards = 0;
    for (int b = 0; b < 5; ++b) {
        const protocol::BoardRegisterMap *m = binding.maps.Map(b);
        int owned = 0;
        for (int r = 0; m && r < 50; ++r)
            owned += m->regComponent[r] != -1;
        boards += owned == 50;
    }

    // the window's own part, into a null sink: what SendFrame does but the byte writer
    std::mutex frameLock;
    QString lastLog;
    volatile uint8_t sinkByte = 0;
    long long bytes = 0;
    const protocol::FrameSink nullSink = [&](uint8_t board, uint16_t command, const uint8_t *data,
                                             uint16_t length) {
        const protocol::BoardFrame frame(board, command, data, length);
        const QString log = frame.LogText();
        std::lock_guard lock(frameLock);
        for (char c : frame.Bytes())
            sinkByte = uint8_t(c);
        bytes += frame.Bytes().size();
        if (log != lastLog)
            lastLog = log;
    };
    protocol::ClockDotState dot;
    constexpr int rounds = 4000;
    const auto t0 = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        const protocol::ControlViews views = binding.Snapshot();
        const auto [left, right] = form->ArrowImages();
        protocol::SendRegisterImage(binding.maps, views, left, right, dot, nullSink);
    }
    const double nullUs =
        std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / (rounds * 5.0);

    // the same through the real link, one send() per byte
    constexpr int linkRounds = 200;
    const auto t1 = Clock::now();
    for (int i = 0; i < linkRounds; ++i)
        form->SendRegisterImage();
    const double linkUs =
        std::chrono::duration<double, std::micro>(Clock::now() - t1).count() / (linkRounds * 5.0);

    std::printf("boards with all 50 registers bound: %d of 5; image frames of %lld bytes per five boards\n",
                boards, bytes / rounds);
    std::printf("register image, null sink:          %.2f us per board image (target < 50 us)\n", nullUs);
    std::printf("register image, TCP link:           %.2f us per board image (one send() per byte)\n",
                linkUs);
    form->Close();
}

void IdleFigure(quint16 port)
{
    LinkIni dir;
    dir.Tcp(port);
    QFile sample(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"));
    if (sample.open(QIODevice::ReadOnly))
        WriteConfig(dir, sample.readAll());
    auto form = MakeMainForm<QuickMainForm>();
    form->Show();
    RunEvents(std::chrono::milliseconds(500));
    form->btnStartClick(nullptr); // the clock runs: every refresh carries new digits
    RunEvents(std::chrono::milliseconds(500));

    // Four windows of 5 s: the share over the whole 20 s is the figure, the spread of the four
    // shows how steady it is. The process's user and system time are counted in ticks of the
    // system clock, so a short window would be coarse.
    constexpr int windows = 4;
    constexpr int windowMs = 5000;
    double lowest = 100.0, highest = 0.0;
    const double cpuStart = bench::ProcessCpuSeconds();
    const auto start = Clock::now();
    for (int w = 0; w < windows; ++w) {
        const double cpu0 = bench::ProcessCpuSeconds();
        const auto t0 = Clock::now();
        QEventLoop loop;
        QTimer::singleShot(windowMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        const double share = 100.0 * (bench::ProcessCpuSeconds() - cpu0) /
                             std::chrono::duration<double>(Clock::now() - t0).count();
        lowest = std::min(lowest, share);
        highest = std::max(highest, share);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = bench::ProcessCpuSeconds() - cpuStart;
    std::printf("idle clock refresh over TCP:        %.2f %% of one core (target < 2 %%): %.1f ms of process "
                "CPU (user + system) per second over %.1f s; %d windows of %.0f s from %.2f to %.2f %%; "
                "clock %s\n",
                100.0 * cpu / wall, 1000.0 * cpu / wall, wall, windows, windowMs / 1000.0, lowest, highest,
                form->TimeEdt->Text().toUtf8().constData());
    form->Close();
}

void FrameLogFigure()
{
    const auto memo = platform::NewUnique<TMemo>(nullptr);
    const QString line = QStringLiteral("0A 10 0C 00 02 00 00 FC FC FD FC 28 B6 AE 6A 00 00");
    auto perLineUs = [&](int lines) {
        const auto t0 = Clock::now();
        for (int i = 0; i < lines; ++i)
            memo->AddLine(line);
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / lines;
    };
    const double first = perLineUs(1000);
    perLineUs(19000);
    const double later = perLineUs(1000);
    std::printf("frame log line:                     %.1f us (first 1000 lines), %.1f us (after 20 000)\n",
                first, later);
}

} // namespace

int main(int argc, char **argv)
{
    DrainingBoard board; // forked before any thread exists
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    SettingPlayForm = platform::New<TSettingPlayForm>(nullptr);
    EditTimeForm = platform::New<TEditTimeForm>(nullptr);
    ImageFigures(board.port);
    IdleFigure(board.port);
    FrameLogFigure();
    return 0;
}
