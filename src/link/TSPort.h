#pragma once
// The port settings dialog: how the console reaches the board, a serial port (its time-outs,
// stop bits and the radio channel) or a TCP host and port. Filled from the link object Thread
// each time it is shown; "Установить" closes it with OK, the close box cancels. The link's use
// case th::SettingPort shows it and takes the settings over.
#include "platform/TForm.h"

class TRadioButton;
class TComboBox;
class TGroupBox;
class TLabel;
class TEdit;
class TCheckBox;
class TButton;

namespace klink {
class th;
} // namespace klink

class TSPort : public TForm {
    Q_OBJECT
public:
    explicit TSPort(TComponent *owner);

    // Fills the controls from Thread.
    void FormShow(TComponent *Sender);
    // Fills the port list with the system's serial ports; the text typed or shown before is
    // wiped.
    void PortLstDropDown(TComponent *Sender);

    TRadioButton *ComPortRadio;
    TComboBox *PortLst;
    TGroupBox *GroupBox1;
    TLabel *Label4;
    TEdit *Edit1;
    TLabel *Label5;
    TEdit *Edit2;
    TLabel *Label6;
    TEdit *Edit3;
    TLabel *Label7;
    TEdit *Edit4;
    TLabel *Label8;
    TEdit *Edit5;
    TLabel *Label9;
    TEdit *Edit6;
    TCheckBox *IsRadioCh;
    TLabel *Label1;
    TLabel *Label2;
    TRadioButton *TCPPortRadio;
    TEdit *TCPIPEdt;
    TEdit *TCPPortEdt;
    TButton *SetPort;

    // The link object whose settings the dialog shows; set before each showing.
    klink::th *Thread = nullptr;
    // Where the system lists its tty devices (tests point it at a tree of their own).
    QString SysClassTty = QStringLiteral("/sys/class/tty");
};

// The one port settings dialog, created at start-up as the second window.
extern TSPort *SPort;
