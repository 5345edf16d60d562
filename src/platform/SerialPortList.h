#pragma once
// The serial ports of this machine: the tty devices with a driver behind them.
#include <QString>
#include <QStringList>

namespace platform {

// Names that TSerialPort::Open accepts ("ttyUSB0", "ttyS0"), sorted. ttyS* devices are listed
// only when the hardware is really there. sysClassTty is the folder to scan (tests point it at
// a tree of their own).
QStringList SerialPortNames(const QString &sysClassTty = QStringLiteral("/sys/class/tty"));

} // namespace platform
