#include "link/th.h"

#include "platform/CodePage.h"
#include "platform/DroppedErrors.h"
#include "platform/IniSnapshot.h"
#include "platform/Paths.h"
#include "platform/TIdTCPClient.h"
#include "platform/TSerialPort.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace klink {

struct ThreadState {
    std::mutex m;
    std::condition_variable cv;
    bool started = false;
    bool finished = false;
    std::atomic<bool> terminated{false};
};

namespace {

constexpr int RadioBlock = 256;
constexpr int RadioPauseMs = 2000;
constexpr int ReceiveBufferSize = 200;

} // namespace

th::th(bool CreateSuspended, int paramIndex, bool autoOpen)
    : TCPClient_(std::make_unique<platform::TIdTCPClient>()),
      serial_(std::make_unique<platform::TSerialPort>()), state_(std::make_shared<ThreadState>())
{
    (void)CreateSuspended; // the most derived class starts the thread once it is complete
    ComPort.clear();
    StopBit.clear();
    ParamIndex = paramIndex;
    isAutoOpen = autoOpen;
    LoadParam(paramIndex);
    isOpen = false;
    if (isAutoOpen && OpenPort())
        isOpen = true;
}

th::~th()
{
    StopThread();
}

void th::LoadParam(int paramIndex)
{
    const QString section = QStringLiteral("Param") + QString::number(paramIndex);
    const platform::IniSnapshot ini(platform::ExeIniPath());
    ComPort = ini.ReadString(section, QStringLiteral("ComPort"), QStringLiteral("Порт не выбран"));
    t1 = ini.ReadInteger(section, QStringLiteral("t1"), 100);
    t2 = ini.ReadInteger(section, QStringLiteral("t2"), 100);
    t3 = ini.ReadInteger(section, QStringLiteral("t3"), 1);
    t4 = ini.ReadInteger(section, QStringLiteral("t4"), 100);
    t5 = ini.ReadInteger(section, QStringLiteral("t5"), 1);
    StopBit = platform::ToAnsi(ini.ReadString(section, QStringLiteral("StopBit"), QStringLiteral("1")));
    isUseComPort = ini.ReadInteger(section, QStringLiteral("isUseComPort"), 1) != 0;
    isUseRadio = ini.ReadInteger(section, QStringLiteral("isUseRadio"), 0) != 0;
    TCPClient_->ConnectTimeout = 500;
    TCPClient_->ReadTimeout = 2000;
    TCPClient_->Host = ini.ReadString(section, QStringLiteral("TCPIP"), QStringLiteral("127.0.0.1"));
    TCPClient_->Port =
        static_cast<uint16_t>(ini.ReadInteger(section, QStringLiteral("TCPPort"), 47009) & 0xFFFF);
}

QByteArray th::ModeString() const
{
    return QByteArray(isUseRadio ? "baud=2400 parity=N data=8 stop=" : "baud=9600 parity=N data=8 stop=") +
           StopBit + ' ';
}

bool th::OpenPort()
{
    return isUseComPort ? OpenComPort() : OpenTCP();
}

bool th::OpenComPort()
{
    if (!serial_->Open(ComPort))
        return false;
    platform::TSerialSettings settings;
    if (!serial_->GetState(settings) || !platform::TSerialPort::BuildCommDCB(ModeString(), settings) ||
        !serial_->SetState(settings)) {
        serial_->Close();
        return false;
    }
    // Settings read from the INI file as signed numbers; the port takes them as unsigned.
    platform::TCommTimeouts timeouts;
    timeouts.ReadIntervalTimeout = static_cast<uint32_t>(t1);
    timeouts.ReadTotalTimeoutMultiplier = static_cast<uint32_t>(t4);
    timeouts.ReadTotalTimeoutConstant = static_cast<uint32_t>(t2);
    timeouts.WriteTotalTimeoutMultiplier = static_cast<uint32_t>(t5);
    timeouts.WriteTotalTimeoutConstant = static_cast<uint32_t>(t3);
    serial_->SetTimeouts(timeouts);
    return true;
}

bool th::OpenTCP()
{
    if (!TCPClient_->Connected()) {
        try {
            TCPClient_->Connect();
        } catch (...) {
            // The link stays closed and the worker tries again; the reason goes to the log.
            platform::LogDroppedException("the TCP connect of the board link");
        }
    }
    return TCPClient_->Connected();
}

void th::ClosePort()
{
    if (isUseComPort)
        serial_->Close();
    else if (TCPClient_->Connected())
        TCPClient_->Disconnect();
}

platform::TLinkTransport *th::Transport()
{
    if (isUseComPort)
        return serial_.get();
    return TCPClient_.get();
}

void th::SendByte(uint8_t b)
{
    std::lock_guard<std::recursive_mutex> lock(frameLock_);
    if (isError)
        return;
    if (!Transport()->WriteByte(b))
        isError = true;
    if (isUseComPort && isUseRadio && ++RadioCount >= RadioBlock) {
        RadioCount = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(RadioPauseMs));
    }
    if (isError)
        ClosePort();
}

void th::SendDataByte(uint8_t b)
{
    if (b == 0x10)
        SendByte(0x10);
    SendByte(b);
}

uint8_t th::ReadAnswer(uint8_t *out, int n)
{
    // Under the frame lock, like every write: a write from the GUI thread that fails closes the
    // link before or after this read, never while it waits on the descriptor.
    std::lock_guard<std::recursive_mutex> frame(frameLock_);
    if (isError)
        return 0;
    uint8_t buffer[ReceiveBufferSize];
    // The caller's n is 1 to 199; anything else is held to what the buffer can take.
    n = std::clamp(n, 1, ReceiveBufferSize - 1);
    const int received = Transport()->ReceiveAnswer(buffer, n);
    if (received <= 0)
        return 0;
    int len = 0;
    isEsc = false;
    for (int i = 0; i < received; ++i) {
        const uint8_t c = buffer[i];
        if (c == 0x10) {
            if (isEsc) {
                isEsc = false;
                out[len++] = c;
            } else {
                isEsc = true;
            }
        } else if (isEsc) {
            if (c == 0xFE)
                return static_cast<uint8_t>(len);
            out[0] = c;
            len = 1;
            isEsc = false;
        } else {
            out[len++] = c;
        }
    }
    return 0;
}

// --- thread ---

void th::Start()
{
    std::lock_guard<std::mutex> lock(state_->m);
    if (state_->started)
        return;
    std::shared_ptr<ThreadState> state = state_;
    thread_ = std::thread([this, state] {
        {
            // Runs only once Start() has stored the thread, so a body that ends at once and
            // deletes the object never races with that store.
            std::unique_lock<std::mutex> gate(state->m);
            state->cv.wait(gate, [&] { return state->started; });
        }
        try {
            Execute();
        } catch (...) {
            // An exception that leaves the body ends the thread without a word to the operator.
            platform::LogDroppedException("the link worker's thread body");
        }
        if (FreeOnTerminate)
            delete this;
        {
            std::lock_guard<std::mutex> done(state->m);
            state->finished = true;
        }
        state->cv.notify_all();
    });
    state_->started = true;
    state_->cv.notify_all();
}

std::shared_ptr<ThreadState> th::Terminate()
{
    std::shared_ptr<ThreadState> state = state_;
    state->terminated = true;
    // The object may be deleted from here on; only the shared state is used.
    {
        std::lock_guard<std::mutex> lock(state->m);
    }
    state->cv.notify_all();
    return state;
}

bool th::Terminated() const
{
    return state_->terminated;
}

bool th::WaitForExit(const std::shared_ptr<ThreadState> &handle, int timeoutMs)
{
    if (!handle)
        return true;
    std::unique_lock<std::mutex> lock(handle->m);
    const auto done = [&] { return handle->finished; };
    if (timeoutMs < 0) {
        handle->cv.wait(lock, done);
        return true;
    }
    return handle->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
}

bool th::Finished() const
{
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->finished;
}

void th::StopThread()
{
    if (!thread_.joinable())
        return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach(); // the body is deleting its own object
        return;
    }
    Terminate();
    thread_.join();
}

void th::IdleSleep(int ms)
{
    std::unique_lock<std::mutex> lock(state_->m);
    state_->cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return state_->terminated.load(); });
}

void th::StopTraffic()
{
    isOpen = false;
    held_ = true;
    // The worker keeps passLock_ for the link work of each pass and looks at held_ only under it.
    {
        std::lock_guard<std::mutex> wait(passLock_);
    }
    // The pass just ended may have re-opened the link after the flag was first cleared.
    isOpen = false;
    isError = false;
}

void th::ReleaseHold()
{
    held_ = false;
}

} // namespace klink
