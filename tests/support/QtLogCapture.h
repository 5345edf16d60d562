#pragma once
// Collects what the program writes through Qt's logging while it lives (from any thread), as
// "category: message" lines, and puts the previous handler back when it goes. A capture starts
// with the once-a-minute rule of dropped errors forgotten, so it sees the first of each drop
// whatever the tests before it dropped.
#include "platform/DroppedErrors.h"

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

class QtLogCapture {
public:
    QtLogCapture()
    {
        std::lock_guard<std::mutex> g(Lock());
        Current() = this;
        previous_ = qInstallMessageHandler(&QtLogCapture::Handle);
        platform::ForgetWrittenDrops();
    }
    ~QtLogCapture()
    {
        std::lock_guard<std::mutex> g(Lock());
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    QtLogCapture(const QtLogCapture &) = delete;
    QtLogCapture &operator=(const QtLogCapture &) = delete;

    QStringList Lines() const
    {
        std::lock_guard<std::mutex> g(Lock());
        return lines_;
    }
    // The lines that contain `text`.
    QStringList Containing(const QString &text) const { return Lines().filter(text); }

private:
    static void Handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        std::lock_guard<std::mutex> g(Lock());
        if (QtLogCapture *c = Current())
            c->lines_ << QString::fromUtf8(context.category ? context.category : "default") +
                             QStringLiteral(": ") + message;
    }
    static std::mutex &Lock()
    {
        static std::mutex m;
        return m;
    }
    static QtLogCapture *&Current()
    {
        static QtLogCapture *c = nullptr;
        return c;
    }
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};
