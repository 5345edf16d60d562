#pragma once
// The link object: the console's one connection to the scoreboard controllers, over a serial
// port or TCP. It holds the settings of section "Param<ParamIndex>" of the executable's INI
// file, writes bytes one at a time, latches the first write error and reads answer frames.
//
// Threads: the worker (ticks, re-opens) and the GUI thread (construction, port settings,
// the board setup of Ctrl+Alt+E, stopping the worker's traffic). isOpen and isError are
// atomics. Every frame writer holds FrameLock() from its first byte to its last, so frames
// from the two threads never interleave on the line. The answer read holds it for the whole
// read, and the link is closed and re-opened only under it (or with the worker held), so no
// descriptor is closed while the other thread reads or writes on it.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class TRichEdit;

namespace platform {
class TIdTCPClient;
class TSerialPort;
class TLinkTransport;
} // namespace platform

// The namespace is not "link": that name is the C library's link() wherever <unistd.h> is seen.
namespace klink {

// What tells that a worker's body has returned; shared with the thread, so it outlives a
// worker that deletes itself.
struct ThreadState;

class th {
public:
    // Reads section "Param" + ParamIndex and opens the link when isAutoOpen is set. The thread
    // body runs once construction is complete: the most derived class starts it at the end of
    // its constructor unless CreateSuspended; a suspended one starts with Start().
    th(bool CreateSuspended, int ParamIndex, bool isAutoOpen);
    virtual ~th();
    th(const th &) = delete;
    th &operator=(const th &) = delete;

    // --- fields, as the link settings and state ---
    std::atomic<bool> isOpen{false};
    bool isEsc = false;
    QString ComPort;
    int ParamIndex = 0;
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0;
    QByteArray StopBit; // 8-bit text after "stop=" in the mode string
    std::atomic<bool> isError{false};
    bool isUseComPort = false;
    bool isUseRadio = false;
    int RadioCount = 0;
    bool isAutoOpen = false;

    platform::TIdTCPClient &TCPClient() { return *TCPClient_; }

    // --- link operations ---
    void LoadParam(int paramIndex);
    bool OpenPort();
    bool OpenComPort();
    bool OpenTCP();
    void ClosePort();
    void SendByte(uint8_t b);
    void SendDataByte(uint8_t b);
    // Reads one escaped answer frame into out (which holds at least n + 1 bytes, 1 <= n <= 199);
    // returns the number of bytes stored for the first complete frame, or 0.
    uint8_t ReadAnswer(uint8_t *out, int n);
    // Sends the content of a line editor's rich edit as running-text line `line`: effect glyphs
    // (characters in the font "DI_VUD") as 0xFF and their code, other characters in the OEM
    // code page. Works on the content the control last published; the control is not touched.
    void SendRichStr(const TRichEdit &RichEdit, uint8_t line);

    // The port settings command (GUI thread): stops the worker's traffic and closes the link,
    // shows the dialog SPort for this link object and, on OK, takes its settings over, writes
    // them to section "Param<ParamIndex>", tests them with a message and re-opens the link.
    // A setting that is not a number ends it with the conversion error, the link left closed.
    void SettingPort();

    // The serial mode string for the current settings ("baud=9600 parity=N data=8 stop=1 ").
    QByteArray ModeString() const;

    // The one frame lock: taken by every frame writer for the whole frame and by the answer
    // read for the whole read.
    std::recursive_mutex &FrameLock() { return frameLock_; }

    // --- thread ---
    // Starts the thread body; does nothing when it has been started already.
    void Start();
    // Asks the worker to end after its current pass (an idle pause is cut short). Returns the
    // handle to wait on: a worker that frees itself may be gone as soon as this returns.
    std::shared_ptr<ThreadState> Terminate();
    bool Terminated() const;
    // The handle on which the end of the thread body can be awaited, valid after the object is gone.
    std::shared_ptr<ThreadState> ExitHandle() const { return state_; }
    // Waits until the thread body behind the handle has returned (or timeoutMs has passed;
    // < 0 waits for ever). Returns whether it has. Never touches the worker object.
    static bool WaitForExit(const std::shared_ptr<ThreadState> &handle, int timeoutMs = -1);
    // The same for a worker that does not free itself.
    bool WaitForExit(int timeoutMs = -1) { return WaitForExit(state_, timeoutMs); }
    // True once the thread body has returned.
    bool Finished() const;

    // Stopping the worker's traffic (GUI thread): clear isOpen, hold the worker, wait until
    // the pass in progress has ended, clear isError. While held the worker neither ticks nor
    // re-opens the link.
    void StopTraffic();
    // Ends the hold: the worker resumes its passes.
    void ReleaseHold();
    bool IsHeld() const { return held_; }

protected:
    virtual void Execute() = 0;
    // Ends and joins the thread when the object is destroyed by another thread; the most
    // derived destructor calls it before its own members go.
    void StopThread();
    // The worker holds this for the link work of each pass; StopTraffic waits on it.
    std::mutex passLock_;
    std::atomic<bool> held_{false};
    bool FreeOnTerminate = false;
    // Sleeps up to ms, returning early when Terminate() is called (for the idle pause).
    void IdleSleep(int ms);

private:
    platform::TLinkTransport *Transport();

    std::unique_ptr<platform::TIdTCPClient> TCPClient_;
    std::unique_ptr<platform::TSerialPort> serial_;
    std::recursive_mutex frameLock_;
    std::shared_ptr<ThreadState> state_;
    std::thread thread_;
};

} // namespace klink
