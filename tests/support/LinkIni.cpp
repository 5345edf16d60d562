/*
 * Writes the link's keys into section Param1 of the temporary folder's Kelvane.ini, for a serial
 * link or a TCP link.
 */
#include "support/LinkIni.h"

#include "platform/IniFile.h"

void LinkIni::Set(std::initializer_list<std::pair<const char *, QString>> keys)
{
    platform::TIniFile ini(IniPath());
    for (const auto &[key, value] : keys)
        ini.WriteString(QStringLiteral("Param1"), QString::fromLatin1(key), value);
}

void LinkIni::Serial(const QString &port, bool radio)
{
    // Serial writes isUseComPort 1; Tcp writes 0 along with the address and port.
    Set({{"ComPort", port}, {"isUseComPort", "1"}, {"isUseRadio", radio ? "1" : "0"}});
}

void LinkIni::Tcp(int port)
{
    Set({{"isUseComPort", "0"}, {"TCPIP", "127.0.0.1"}, {"TCPPort", QString::number(port)}});
}
