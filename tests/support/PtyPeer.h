#pragma once
// The far end of a serial line for tests: a pseudo-terminal pair whose near end is reached
// through a symlink, so the far end can be taken away and a new one put under the same name.
#include <QByteArray>
#include <QString>

class PtyPeer {
public:
    // linkPath: where the symlink to the near end is made.
    explicit PtyPeer(QString linkPath);
    ~PtyPeer();
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    const QString &Path() const { return linkPath_; }
    bool IsUp() const { return master_ >= 0; }

    // Makes a new pair and points the symlink at it.
    void Bring();
    // Closes the far end and removes the symlink, as an unplugged adapter would.
    void TakeAway();

    // Bytes the link wrote: waits up to timeoutMs for the first, then takes what follows
    // until the line has been quiet for quietMs.
    QByteArray Read(int timeoutMs = 1000, int quietMs = 50);
    // Reads until count bytes have come or timeoutMs has passed.
    QByteArray ReadCount(int count, int timeoutMs = 2000);
    // Drops whatever is waiting.
    void Drain();
    void Write(const QByteArray &bytes);
    int MasterFd() const { return master_; }

private:
    QString linkPath_;
    int master_ = -1;
};
