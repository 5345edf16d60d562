/*
 * Builds the port settings form in code, placing each control at a fixed pixel position. The
 * time-out edits, the stop-bit edit and the radio-channel box sit inside one group box, with the
 * TCP controls below it. The form only shows values. FormShow copies the settings of the link
 * object in Thread into the controls, and PortLstDropDown rescans the serial ports each time the
 * list opens. th::SettingPort reads the controls back after ShowModal. SPort starts null here.
 */
#include "link/TSPort.h"

#include "link/th.h"
#include "platform/CodePage.h"
#include "platform/NewControl.h"
#include "platform/SerialPortList.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TGroupBox.h"
#include "platform/TIdTCPClient.h"
#include "platform/TLabel.h"
#include "platform/TRadioButton.h"

TSPort *SPort = nullptr;

namespace {

// A caption label that sizes itself to its text.
TLabel *NewLabel(TComponent *owner, QWidget *parent, const char *name, int left, int top,
                 const QString &caption)
{
    auto *l = platform::New<TLabel>(owner, parent);
    l->SetName(QString::fromLatin1(name));
    l->SetText(caption);
    l->move(left, top);
    return l;
}

} // namespace

TSPort::TSPort(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("SPort"));
    SetCaption(QStringLiteral("Настройки порта"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    SetClientSize(371, 242);
    SetLeft(212);
    SetTop(140);

    using platform::NewControl;
    ComPortRadio = NewControl<TRadioButton>(this, "ComPortRadio", 8, 12, 153, 17);
    ComPortRadio->SetText(QStringLiteral("Последовательный порт"));
    // Checked by default, so one transport is marked even when FormShow returns early for lack of
    // a link object.
    ComPortRadio->SetChecked(true);
    PortLst = NewControl<TComboBox>(this, "PortLst", 167, 8, 186, 21);
    // This matches the default ComPort in th::LoadParam, so an unset port reads the same in both
    // places.
    PortLst->SetText(QStringLiteral("Порт не выбран"));
    // The list is refilled on every drop-down, so ports that appear after start-up are offered
    // too.
    PortLst->OnDropDown = [this](TComponent *s) { PortLstDropDown(s); };

    GroupBox1 = NewControl<TGroupBox>(this, "GroupBox1", 8, 33, 345, 145);
    GroupBox1->SetText(QStringLiteral("Параметры таймаутов"));
    Label4 = NewLabel(this, GroupBox1, "Label4", 16, 24, QStringLiteral("ReadIntervalTimeout"));
    // The edits follow the label order, not the numbering of t1 to t5. Edit2 shows t2, which
    // th::OpenComPort uses as ReadTotalTimeoutConstant, and Edit4 shows t4, used as
    // ReadTotalTimeoutMultiplier.
    Edit1 = NewControl<TEdit>(this, GroupBox1, "Edit1", 160, 16, 57, 21);
    Label5 = NewLabel(this, GroupBox1, "Label5", 16, 48, QStringLiteral("ReadTotalTimeoutConstant"));
    Edit2 = NewControl<TEdit>(this, GroupBox1, "Edit2", 160, 40, 57, 21);
    Label6 = NewLabel(this, GroupBox1, "Label6", 16, 72, QStringLiteral("WriteTotalTimeoutConstant"));
    Edit3 = NewControl<TEdit>(this, GroupBox1, "Edit3", 160, 64, 57, 21);
    Label7 = NewLabel(this, GroupBox1, "Label7", 16, 96, QStringLiteral("ReadTotalTimeoutMultiplier"));
    Edit4 = NewControl<TEdit>(this, GroupBox1, "Edit4", 160, 88, 57, 21);
    Label8 = NewLabel(this, GroupBox1, "Label8", 16, 120, QStringLiteral("WriteTotalTimeoutMultiplier"));
    Edit5 = NewControl<TEdit>(this, GroupBox1, "Edit5", 160, 112, 57, 21);
    Label9 = NewLabel(this, GroupBox1, "Label9", 248, 16, QStringLiteral("Стоп бит (1 или 2)"));
    Edit6 = NewControl<TEdit>(this, GroupBox1, "Edit6", 248, 32, 25, 21);
    IsRadioCh = NewControl<TCheckBox>(this, GroupBox1, "IsRadioCh", 245, 112, 97, 17);
    IsRadioCh->SetText(QStringLiteral("Радиоканал"));

    Label1 = NewLabel(this, nullptr, "Label1", 96, 184, QStringLiteral("IP адрес"));
    Label2 = NewLabel(this, nullptr, "Label2", 199, 183, QStringLiteral("Порт"));
    TCPPortRadio = NewControl<TRadioButton>(this, "TCPPortRadio", 8, 202, 52, 17);
    TCPPortRadio->SetText(QStringLiteral("TCP/IP"));
    TCPIPEdt = NewControl<TEdit>(this, "TCPIPEdt", 72, 202, 121, 21);
    TCPPortEdt = NewControl<TEdit>(this, "TCPPortEdt", 199, 202, 42, 21);
    SetPort = NewControl<TButton>(this, "SetPort", 270, 198, 75, 25);
    SetPort->SetText(QStringLiteral("Установить"));
    // th::SettingPort takes the controls over only when ShowModal returns mrOk.
    SetPort->ModalResult = mrOk;

    // Tab order: the button first, then the port, the time-outs, the transports and TCP.
    SetTabOrder({SetPort, PortLst, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, IsRadioCh, TCPPortRadio,
                 ComPortRadio, TCPIPEdt, TCPPortEdt});

    // Runs on every showing, so edits left from a cancelled showing are replaced by the link
    // object's current values.
    OnShow = [this](TComponent *s) { FormShow(s); };
}

void TSPort::FormShow(TComponent *)
{
    // With no link object, the controls keep what they held: the constructor's values at the first
    // showing, otherwise the previous ones.
    if (!Thread)
        return;
    PortLst->SetText(Thread->ComPort);
    Edit1->SetText(QString::number(Thread->t1));
    Edit2->SetText(QString::number(Thread->t2));
    Edit3->SetText(QString::number(Thread->t3));
    Edit4->SetText(QString::number(Thread->t4));
    Edit5->SetText(QString::number(Thread->t5));
    // StopBit is kept as 8-bit text; this is the reverse of the ToAnsi used when the dialog is
    // taken over.
    Edit6->SetText(platform::FromAnsi(Thread->StopBit));
    TCPIPEdt->SetText(Thread->TCPClient().Host);
    TCPPortEdt->SetText(QString::number(Thread->TCPClient().Port));
    // Only ComPortRadio is read back by th::SettingPort, so its checked state alone decides the
    // transport.
    if (Thread->isUseComPort)
        ComPortRadio->SetChecked(true);
    else
        TCPPortRadio->SetChecked(true);
    IsRadioCh->SetChecked(Thread->isUseRadio);
}

void TSPort::PortLstDropDown(TComponent *)
{
    // Cleared first, so repeated drop-downs do not pile up duplicate names.
    PortLst->Clear();
    for (const QString &name : platform::SerialPortNames(SysClassTty))
        PortLst->AddItem(name);
}
