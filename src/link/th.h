#pragma once
// The link object: the console's one connection to the scoreboard controllers, over a serial
// port or TCP. It holds the settings of section "Param<ParamIndex>" of the executable's INI
// file, writes bytes one at a time, latches the first write error and reads answer frames.
//
// Threads: the worker (ticks, re-opens) and the GUI thread (construction, port settings,
// the board setup of Ctrl+Alt+E, stopping the worker's traffic). isOpen and isError are
// atomics. Every frame writer holds FrameLock() from its first byte to its last, so frames
// from the two threads never interleave on the line.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
class TIdTCPClient;
class TSerialPort;
} // namespace platform

namespace link {

class th {
public:
    // Reads section "Param" + ParamIndex and opens the link when isAutoOpen is set. The thread
    // starts when the derived class's construction has completed: the creator calls Start()
    // (unless CreateSuspended, in which case the creator starts it when it wishes).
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
    // Reads one escaped answer frame into out (which holds at least n + 1 bytes); returns the
    // number of bytes stored for the first complete frame, or 0.
    uint8_t ReadAnswer(uint8_t *out, int n);

    // The one frame lock: taken by every frame writer for the whole frame.
    std::recursive_mutex &FrameLock() { return frameLock_; }

    // --- thread ---
    void Start();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // True once the thread body has returned.
    bool Finished() const;
    // Waits until the thread body has returned (or the timeout, in ms, has passed; <0 waits
    // for ever). Returns whether it has.
    bool WaitForExit(int timeoutMs = -1);

    // Stopping the worker's traffic (GUI thread): clear isOpen, hold the worker, wait until
    // the pass in progress has ended, clear isError. While held the worker neither ticks nor
    // re-opens the link.
    void StopTraffic();
    // Ends the hold: the worker resumes its passes.
    void ReleaseHold();
    bool IsHeld() const { return held_; }

protected:
    virtual void Execute() = 0;
    // The worker holds this for each whole pass; StopTraffic waits on it.
    std::mutex passLock_;
    std::atomic<bool> held_{false};
    std::atomic<bool> terminated_{false};
    bool FreeOnTerminate = false;
    // Sleeps up to ms, returning early when Terminate() is called (for the idle pause).
    void IdleSleep(int ms);

private:
    std::unique_ptr<platform::TIdTCPClient> TCPClient_;
    std::unique_ptr<platform::TSerialPort> serial_;
    std::recursive_mutex frameLock_;
    std::shared_ptr<struct ThreadState> state_;
    std::thread thread_;
};

} // namespace link
