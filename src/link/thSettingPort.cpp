// The port settings command of the link object: the dialog, the new settings saved and tested.
#include "link/TSPort.h"
#include "link/th.h"
#include "platform/CodePage.h"
#include "platform/Convert.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TApplication.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TIdTCPClient.h"
#include "platform/TRadioButton.h"

namespace klink {

namespace {

// Copies the dialog into the link object, field by field; a setting that is not a number
// throws there, with the fields before it already taken over.
void TakeOver(th &link, const TSPort &dlg)
{
    link.ComPort = dlg.PortLst->Text();
    link.t1 = platform::StrToInt(dlg.Edit1->Text());
    link.t2 = platform::StrToInt(dlg.Edit2->Text());
    link.t3 = platform::StrToInt(dlg.Edit3->Text());
    link.t4 = platform::StrToInt(dlg.Edit4->Text());
    link.t5 = platform::StrToInt(dlg.Edit5->Text());
    link.StopBit = platform::ToAnsi(dlg.Edit6->Text());
    link.isUseComPort = dlg.ComPortRadio->Checked();
    link.isUseRadio = dlg.IsRadioCh->Checked();
    link.TCPClient().Host = dlg.TCPIPEdt->Text();
    link.TCPClient().Port = static_cast<uint16_t>(platform::StrToInt(dlg.TCPPortEdt->Text()) & 0xFFFF);
}

void WriteParam(th &link)
{
    const QString section = QStringLiteral("Param") + QString::number(link.ParamIndex);
    platform::TIniFile ini(platform::ExeIniPath());
    ini.BeginBatch();
    ini.WriteString(section, QStringLiteral("ComPort"), link.ComPort);
    ini.WriteInteger(section, QStringLiteral("t1"), link.t1);
    ini.WriteInteger(section, QStringLiteral("t2"), link.t2);
    ini.WriteInteger(section, QStringLiteral("t3"), link.t3);
    ini.WriteInteger(section, QStringLiteral("t4"), link.t4);
    ini.WriteInteger(section, QStringLiteral("t5"), link.t5);
    ini.WriteString(section, QStringLiteral("StopBit"), platform::FromAnsi(link.StopBit));
    ini.WriteInteger(section, QStringLiteral("isUseComPort"), link.isUseComPort ? 1 : 0);
    ini.WriteInteger(section, QStringLiteral("isUseRadio"), link.isUseRadio ? 1 : 0);
    ini.WriteString(section, QStringLiteral("TCPIP"), link.TCPClient().Host);
    ini.WriteInteger(section, QStringLiteral("TCPPort"), link.TCPClient().Port);
    ini.Commit();
}

} // namespace

void th::SettingPort()
{
    // From here until the command ends the worker neither ticks nor re-opens the link.
    StopTraffic();
    ClosePort();
    try {
        SPort->Thread = this;
        if (SPort->ShowModal() == mrOk) {
            TakeOver(*this, *SPort);
            WriteParam(*this);
            if (OpenPort()) {
                platform::MessageBox(QStringLiteral("Порт выбран успешно"), QStringLiteral("Внимание"));
                ClosePort();
            } else {
                platform::MessageBox(
                    QStringLiteral("Имя порта сохранено, но программа не может получить доступ к порту."),
                    QStringLiteral("Ошибка"));
            }
        }
    } catch (...) {
        // The command ends here with the link closed; the worker idles until it runs again.
        ReleaseHold();
        throw;
    }
    if (OpenPort()) {
        isError = false;
        isOpen = true;
    }
    ReleaseHold();
}

} // namespace klink
