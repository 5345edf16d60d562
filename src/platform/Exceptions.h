#pragma once
// The platform's exception family. Every exception of the platform layer derives from
// Exception; the application shows its message in a message box and keeps running.
#include <QString>
#include <exception>
#include <string>

namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString &Message() const { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Conversion errors: "'abc' is not a valid integer value" and the like.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// INI write failures: "Unable to write to <file>".
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

} // namespace platform
