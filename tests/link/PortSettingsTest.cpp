/*
 * Tests for the port settings dialog working with a running link worker. The fixture installs its
 * dialog as `SPort` and writes serial settings pointing at a pseudo-terminal. `StartLink` starts a
 * worker whose tick sends one short frame, so the tick count and the bytes the peer sees show
 * whether traffic flows. `SettingPort` shows the dialog and then a message box, and each window is
 * answered by a handler queued in `answers` beforehand. The tests check the layout, the drop-down
 * port list, and what `SettingPort` leaves behind on cancel, on OK, on a bad number and on an
 * unwritable settings file. Those results are the stored fields, the ini file, the open state and
 * whether the worker is held.
 */
#include "link/LinkFrame.h"
#include "link/TSPort.h"
#include "link/thUser.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/NewControl.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TGroupBox.h"
#include "platform/TIdTCPClient.h"
#include "platform/TLabel.h"
#include "platform/TRadioButton.h"
#include "platform/TSerialPort.h"
#include "support/LinkIni.h"
#include "support/ModalAnswers.h"
#include "support/PtyPeer.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using klink::LinkFrame;
using klink::thUser;
using testsupport::ModalAnswers;
using testsupport::ShownBox;

namespace {

// The text expected in the error box when the settings are saved but the port cannot be opened.
const QString failureText =
    QStringLiteral("Имя порта сохранено, но программа не может получить доступ к порту.");
// The wire form of `WriteCommand(0x53)` with no data: checksum 0x55 ^ 0x53 = 0x06, then 10 FE.
const QByteArray tickFrame("\x10\x53\x06\x10\xFE", 5);

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, so a file that stays absent still compares
    // equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether another program could open the serial port now (the link holds it exclusively).
bool OthersCanOpen(const QString &port)
{
    platform::TSerialPort probe;
    return probe.Open(port);
}

// The dialog as the start-up creates it, a worker whose tick writes one short frame, and the
// answers to the windows the port settings command shows.
class PortSettings : public ::testing::Test {
protected:
    LinkIni ini;
    PtyPeer peer{ini.FilePath("ttyBOARD")};
    // The dialog has no parent and is owned by the fixture; `SetUp` publishes it as `SPort`, where
    // `SettingPort` finds it.
    const std::unique_ptr<TSPort> dlg = platform::NewUnique<TSPort>(nullptr);
    // Made only by `StartLink`; tests that need no worker leave it null.
    std::unique_ptr<thUser> link;
    // Atomic because the tick runs on the worker thread while the test thread reads the count.
    std::atomic<int> ticks{0};
    ModalAnswers answers;

    void SetUp() override
    {
        SPort = dlg.get();
        ini.Serial(peer.Path());
    }
    void TearDown() override
    {
        if (link) {
            // The worker is stopped and awaited before `SPort` is cleared and before the fixture's
            // dialog goes away.
            link->Terminate();
            EXPECT_TRUE(link->WaitForExit(3000));
        }
        SPort = nullptr;
        // Every queued answer must have been used, and no window may have appeared without one.
        EXPECT_TRUE(answers.AllGiven());
        EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(QLatin1Char('|')).toStdString();
    }
    void StartLink()
    {
        link = std::make_unique<thUser>(true, 1, true, false);
        // The tick is set before `Start`, so every tick from the first one writes the frame.
        link->SetOnTick([this] {
            ++ticks;
            LinkFrame::WriteCommand(*link, 0x53);
        });
        link->Start();
    }
    bool TicksGrow(int by = 2)
    {
        const int from = ticks;
        // True once at least `by` more ticks have been counted.
        return WaitFor([&] { return ticks >= from + by; });
    }
    bool TicksStay(int ms = 400)
    {
        const int from = ticks;
        // No tick during the wait means the worker is idle or held.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return ticks == from;
    }
    // Confirms the dialog after `fill` has changed it.
    void ConfirmWith(std::function<void()> fill = {})
    {
        // Queued for the next modal window: it must be the dialog, `fill` edits its fields, and
        // the `SetPort` click confirms it.
        answers.Then([this, fill](QWidget *w) {
            EXPECT_EQ(w, dlg.get());
            if (fill)
                fill();
            dlg->SetPort->click();
        });
    }
    QStringList Param1Lines() const
    {
        QStringList lines;
        // Blank lines and section headers are dropped, so the result lists the key=value lines in
        // file order.
        for (const QByteArray &l : FileBytes(ini.IniPath()).split('\n'))
            if (!l.trimmed().isEmpty() && !l.startsWith('['))
                lines << QString::fromLatin1(l.trimmed());
        return lines;
    }
};

TEST_F(PortSettings, DialogControlsTextsAndTabOrder)
{
    EXPECT_EQ(dlg->Caption(), QStringLiteral("Настройки порта"));
    EXPECT_EQ(dlg->ClientWidth(), 371);
    EXPECT_EQ(dlg->ClientHeight(), 242);
    EXPECT_EQ(dlg->ClassName(), QStringLiteral("TSPort"));

    struct Expected {
        TControl *control;
        const char *className;
        QWidget *parent;
        QString text;
    };
    QWidget *form = dlg->Client();
    QWidget *group = dlg->GroupBox1;
    // Each control is checked for its class, its parent (the form or the timeout group), its text,
    // its owner and its lookup by name.
    const Expected controls[] = {
        {dlg->ComPortRadio, "TRadioButton", form, QStringLiteral("Последовательный порт")},
        {dlg->PortLst, "TComboBox", form, QStringLiteral("Порт не выбран")},
        {dlg->GroupBox1, "TGroupBox", form, QStringLiteral("Параметры таймаутов")},
        {dlg->Label4, "TLabel", group, QStringLiteral("ReadIntervalTimeout")},
        {dlg->Edit1, "TEdit", group, QString()},
        {dlg->Label5, "TLabel", group, QStringLiteral("ReadTotalTimeoutConstant")},
        {dlg->Label6, "TLabel", group, QStringLiteral("WriteTotalTimeoutConstant")},
        {dlg->Label7, "TLabel", group, QStringLiteral("ReadTotalTimeoutMultiplier")},
        {dlg->Label8, "TLabel", group, QStringLiteral("WriteTotalTimeoutMultiplier")},
        {dlg->Label9, "TLabel", group, QStringLiteral("Стоп бит (1 или 2)")},
        {dlg->Edit6, "TEdit", group, QString()},
        {dlg->IsRadioCh, "TCheckBox", group, QStringLiteral("Радиоканал")},
        {dlg->Label1, "TLabel", form, QStringLiteral("IP адрес")},
        {dlg->Label2, "TLabel", form, QStringLiteral("Порт")},
        {dlg->TCPPortRadio, "TRadioButton", form, QStringLiteral("TCP/IP")},
        {dlg->TCPIPEdt, "TEdit", form, QString()},
        {dlg->TCPPortEdt, "TEdit", form, QString()},
        {dlg->SetPort, "TButton", form, QStringLiteral("Установить")},
    };
    for (const Expected &e : controls) {
        SCOPED_TRACE(e.control->Name().toStdString());
        EXPECT_EQ(e.control->ClassName(), QString::fromLatin1(e.className));
        EXPECT_EQ(e.control->Widget()->parentWidget(), e.parent);
        EXPECT_EQ(e.control->Text(), e.text);
        EXPECT_EQ(e.control->Owner(), dlg.get());
        EXPECT_EQ(dlg->FindComponent(e.control->Name()), e.control);
    }
    EXPECT_EQ(dlg->Edit2->Left(), 160);
    EXPECT_EQ(dlg->Edit2->Top(), 40);
    EXPECT_EQ(dlg->TCPPortEdt->Left(), 199);
    EXPECT_EQ(dlg->TCPPortEdt->Width(), 42);

    // The two transports share the form and exclude each other; a new form has serial chosen.
    EXPECT_TRUE(dlg->ComPortRadio->Checked());
    dlg->TCPPortRadio->SetChecked(true);
    EXPECT_FALSE(dlg->ComPortRadio->Checked());

    // Tab order over the controls that take the focus.
    QStringList order;
    // Walks the focus chain once round, starting and ending at `SetPort`, and keeps only named
    // controls that accept Tab focus.
    QWidget *w = dlg->SetPort;
    do {
        if (auto *c = dynamic_cast<TControl *>(w); c && (w->focusPolicy() & Qt::TabFocus))
            order << c->Name();
        w = w->nextInFocusChain();
    } while (w != dlg->SetPort);
    EXPECT_EQ(order, QString::fromLatin1("SetPort PortLst Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 IsRadioCh "
                                         "TCPPortRadio ComPortRadio TCPIPEdt TCPPortEdt")
                         .split(QLatin1Char(' ')));
}

TEST_F(PortSettings, DropDownListsTheSystemPortsAndWipesTheText)
{
    QTemporaryDir sys;
    // Builds a folder like the system's tty class list. Only the entries with a `device` subfolder
    // should be offered, so tty3 is left out.
    for (const char *name : {"ttyUSB1", "ttyACM0", "tty3"}) {
        QDir(sys.path()).mkpath(QString::fromLatin1(name));
        if (QString::fromLatin1(name) != QStringLiteral("tty3"))
            QDir(sys.path()).mkpath(QString::fromLatin1(name) + QStringLiteral("/device"));
    }
    dlg->SysClassTty = sys.path();
    dlg->PortLst->AddItem(QStringLiteral("old"));
    // The stale item and the typed text must both be replaced when the list opens.
    dlg->PortLst->SetText(QStringLiteral("ttyS9"));

    dlg->PortLst->showPopup();
    dlg->PortLst->hidePopup();
    EXPECT_EQ(dlg->PortLst->Items(), (QStringList{"ttyACM0", "ttyUSB1"}));
    EXPECT_EQ(dlg->PortLst->Text(), QString());
    dlg->PortLst->setCurrentIndex(1); // the operator picks the second
    EXPECT_EQ(dlg->PortLst->Text(), QStringLiteral("ttyUSB1"));
    EXPECT_EQ(dlg->PortLst->PubText(), QStringLiteral("ttyUSB1"));

    // No list of ports: the drop-down stays empty and a name can still be typed.
    dlg->SysClassTty = sys.filePath(QStringLiteral("missing"));
    dlg->PortLst->showPopup();
    dlg->PortLst->hidePopup();
    EXPECT_TRUE(dlg->PortLst->Items().isEmpty());
    EXPECT_EQ(dlg->PortLst->Text(), QString());
    dlg->PortLst->SetText(QStringLiteral("ttyUSB7"));
    EXPECT_EQ(dlg->PortLst->Text(), QStringLiteral("ttyUSB7"));
}

TEST_F(PortSettings, CancelReopensTheLinkWithItsOldSettingsAndTicksResume)
{
    TcpPeer tcp;
    // Non-default values (TCP, t2, stop bit, radio) make it visible that the dialog is filled from
    // the link's current settings.
    ini.Set({{"isUseComPort", "0"},
             {"TCPIP", "127.0.0.1"},
             {"TCPPort", QString::number(tcp.Port())},
             {"t2", "250"},
             {"StopBit", "2"},
             {"isUseRadio", "1"}});
    StartLink();
    ASSERT_TRUE(tcp.Accept());
    ASSERT_TRUE(TicksGrow());
    const QByteArray iniBefore = FileBytes(ini.IniPath());

    bool heldDuring = false, openDuring = true;
    QStringList shown;
    // Records, while the dialog is up, whether the worker is held and the port open, and what each
    // field shows. It then edits the port and cancels.
    answers.Then([&](QWidget *w) {
        EXPECT_EQ(w, dlg.get());
        heldDuring = link->IsHeld();
        openDuring = link->isOpen;
        shown = QStringList{dlg->PortLst->Text(), dlg->Edit1->Text(),    dlg->Edit2->Text(),
                            dlg->Edit3->Text(),   dlg->Edit4->Text(),    dlg->Edit5->Text(),
                            dlg->Edit6->Text(),   dlg->TCPIPEdt->Text(), dlg->TCPPortEdt->Text()};
        EXPECT_TRUE(dlg->TCPPortRadio->Checked());
        EXPECT_TRUE(dlg->IsRadioCh->Checked());
        dlg->TCPPortEdt->SetText(QStringLiteral("1"));
        dlg->close(); // the close box cancels
    });
    // Runs on the test thread and blocks in the modal windows until the queued answers close them.
    link->SettingPort();

    EXPECT_TRUE(heldDuring);
    EXPECT_FALSE(openDuring);
    // t1, t3, t4 and t5 show their defaults, and ComPort shows the serial path set up by the
    // fixture.
    EXPECT_EQ(shown, (QStringList{peer.Path(), "100", "250", "1", "100", "1", "2", "127.0.0.1",
                                  QString::number(tcp.Port())}));
    EXPECT_EQ(FileBytes(ini.IniPath()), iniBefore);
    // The port typed before cancelling is discarded; the old one is kept.
    EXPECT_EQ(link->TCPClient().Port, tcp.Port());
    EXPECT_TRUE(link->isOpen);
    EXPECT_FALSE(link->isError);
    EXPECT_FALSE(link->IsHeld());
    // The link was closed for the dialog and connects again; the traffic resumes on it.
    ASSERT_TRUE(tcp.Accept());
    ASSERT_TRUE(TicksGrow());
    EXPECT_TRUE(tcp.Read().contains(tickFrame));
}

TEST_F(PortSettings, OkWithAPortInUseWritesTheSettingsAndTellsTheyCannotBeUsed)
{
    StartLink();
    ASSERT_TRUE(TicksGrow());
    QFile::remove(ini.IniPath()); // so the section shows the order of the keys written

    platform::TSerialPort other;
    ConfirmWith([&] {
        // Step one closed the port: another program takes it while the dialog is up.
        ASSERT_TRUE(other.Open(peer.Path()));
        dlg->Edit1->SetText(QStringLiteral("50"));
    });
    ShownBox box;
    // Queues an OK for the message box that follows the dialog, and records its text, caption,
    // icon and count in `box`.
    answers.ThenOk(box);
    const std::uint64_t commits = platform::TIniFile::CommitCount();
    link->SettingPort();
    EXPECT_EQ(platform::TIniFile::CommitCount() - commits, 1u); // the eleven keys in one write

    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.text, failureText);
    EXPECT_EQ(box.caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    // Every key is written, including the TCP ones while serial is in use, in this order.
    EXPECT_EQ(Param1Lines(),
              (QStringList{"ComPort=" + peer.Path(), "t1=50", "t2=100", "t3=1", "t4=100", "t5=1", "StopBit=1",
                           "isUseComPort=1", "isUseRadio=0", "TCPIP=127.0.0.1", "TCPPort=47009"}));
    EXPECT_TRUE(FileBytes(ini.IniPath()).startsWith("[Param1]"));
    EXPECT_EQ(link->t1, 50);
    // The link stays closed and the worker idles, even once the port is free again.
    EXPECT_FALSE(link->isOpen);
    EXPECT_FALSE(link->isError);
    EXPECT_FALSE(link->IsHeld());
    other.Close();
    // The worker does not retry the open by itself.
    EXPECT_TRUE(TicksStay());
    EXPECT_FALSE(link->isOpen);
}

TEST_F(PortSettings, OkWithAWorkingPortTellsSoWhileHoldingItThenReopens)
{
    StartLink();
    ASSERT_TRUE(TicksGrow());

    ConfirmWith();
    ShownBox box;
    bool othersCouldOpen = true;
    // The callback runs while the message box is up, so it sees whether the link holds the port at
    // that moment.
    answers.ThenOk(box, [&] { othersCouldOpen = OthersCanOpen(peer.Path()); });
    link->SettingPort();

    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.text, QStringLiteral("Порт выбран успешно"));
    EXPECT_EQ(box.caption, QStringLiteral("Внимание"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_FALSE(othersCouldOpen); // the test held the port while the message was up
    EXPECT_TRUE(link->isOpen);
    EXPECT_FALSE(link->isError);
    EXPECT_FALSE(link->IsHeld());
    EXPECT_FALSE(OthersCanOpen(peer.Path()));
    peer.Drain();
    ASSERT_TRUE(TicksGrow());
    EXPECT_TRUE(peer.Read().contains(tickFrame));
}

TEST_F(PortSettings, NonNumberEndsTheUseCaseWithTheEarlierFieldsTakenAndTheLinkClosed)
{
    StartLink();
    ASSERT_TRUE(TicksGrow());
    const QByteArray iniBefore = FileBytes(ini.IniPath());

    // Fields are read in dialog order, and Edit2's "abc" throws. The port name and t1 before it
    // are taken; t3, the stop bit, the radio, the transport and the TCP port after it are not.
    ConfirmWith([&] {
        dlg->PortLst->SetText(QStringLiteral("ttyOther"));
        dlg->Edit1->SetText(QStringLiteral("7"));
        dlg->Edit2->SetText(QStringLiteral("abc"));
        dlg->Edit3->SetText(QStringLiteral("9"));
        dlg->Edit6->SetText(QStringLiteral("2"));
        dlg->IsRadioCh->SetChecked(true);
        dlg->TCPPortRadio->SetChecked(true);
        dlg->TCPPortEdt->SetText(QStringLiteral("1234"));
    });
    QString message;
    try {
        link->SettingPort();
    } catch (const platform::EConvertError &e) {
        message = e.Message();
    }
    EXPECT_EQ(message, QStringLiteral("'abc' is not a valid integer value"));

    EXPECT_EQ(link->ComPort, QStringLiteral("ttyOther"));
    EXPECT_EQ(link->t1, 7);
    EXPECT_EQ(link->t2, 100);
    EXPECT_EQ(link->t3, 1);
    EXPECT_EQ(link->StopBit, QByteArray("1"));
    EXPECT_FALSE(link->isUseRadio);
    EXPECT_TRUE(link->isUseComPort);
    EXPECT_EQ(link->TCPClient().Port, 47009);
    // The file is written only after every field has been read, so it stays untouched.
    EXPECT_EQ(FileBytes(ini.IniPath()), iniBefore);
    // No test, no final open: the port is free, the worker released and idle.
    EXPECT_FALSE(link->isOpen);
    EXPECT_FALSE(link->isError);
    EXPECT_FALSE(link->IsHeld());
    EXPECT_TRUE(OthersCanOpen(peer.Path()));
    EXPECT_TRUE(TicksStay());

    // Until the dialog is used again.
    ConfirmWith([&] {
        // The dialog shows the stored state again: the new port name and the old t2.
        EXPECT_EQ(dlg->PortLst->Text(), QStringLiteral("ttyOther"));
        EXPECT_EQ(dlg->Edit2->Text(), QStringLiteral("100"));
        dlg->PortLst->SetText(peer.Path());
    });
    ShownBox box;
    answers.ThenOk(box);
    link->SettingPort();
    EXPECT_EQ(box.text, QStringLiteral("Порт выбран успешно"));
    EXPECT_TRUE(link->isOpen);
    EXPECT_TRUE(TicksGrow());
}

TEST_F(PortSettings, TcpPortKeepsItsLow16BitsInTheLinkAndTheFile)
{
    StartLink();
    ConfirmWith([&] {
        dlg->TCPPortRadio->SetChecked(true);
        dlg->TCPIPEdt->SetText(QStringLiteral("127.0.0.1"));
        dlg->TCPPortEdt->SetText(QStringLiteral("70000"));
    });
    ShownBox box;
    // 70000 is cut to 16 bits: 70000 - 65536 = 4464.
    answers.ThenOk(box); // whatever the test of 127.0.0.1:4464 finds
    link->SettingPort();

    EXPECT_FALSE(link->isUseComPort);
    EXPECT_EQ(link->TCPClient().Port, 4464);
    // The same 4464 is stored in the file, not the 70000 that was typed.
    EXPECT_EQ(
        platform::TIniFile(ini.IniPath()).ReadString(QStringLiteral("Param1"), QStringLiteral("TCPPort"), {}),
        QStringLiteral("4464"));
    EXPECT_EQ(platform::TIniFile(ini.IniPath())
                  .ReadString(QStringLiteral("Param1"), QStringLiteral("isUseComPort"), {}),
              QStringLiteral("0"));
    link->ClosePort();
}

TEST_F(PortSettings, AfterTheEditorsStopTheStillOpenPortIsTakenOverAndAGuiWriteLatchIsCleared)
{
    StartLink();
    ASSERT_TRUE(TicksGrow());
    // The worker is held with the port still open; `SettingPort` must cope with a port it did not
    // open.
    link->StopTraffic(); // as the layout editor's hot key leaves it: held, the port still open
    ASSERT_FALSE(OthersCanOpen(peer.Path()));

    ConfirmWith([&] {
        // The board setup of Ctrl+Alt+E while the dialog is up finds the link closed.
        link->SendByte(0x0A);
        EXPECT_TRUE(link->isError);
    });
    ShownBox box;
    answers.ThenOk(box);
    link->SettingPort();

    EXPECT_EQ(box.text, QStringLiteral("Порт выбран успешно"));
    EXPECT_TRUE(link->isOpen);
    // The successful open also clears the latch set while the dialog was up.
    EXPECT_FALSE(link->isError);
    EXPECT_FALSE(link->IsHeld());
    peer.Drain();
    ASSERT_TRUE(TicksGrow());
    EXPECT_TRUE(peer.Read().contains(tickFrame));
}

TEST_F(PortSettings, SettingsFileThatCannotBeWrittenEndsTheUseCaseAndReleasesTheWorker)
{
    StartLink();
    ASSERT_TRUE(TicksGrow());
    QFile::remove(ini.IniPath());
    // Writing the settings must fail.
    ASSERT_TRUE(QDir().mkdir(ini.IniPath())); // a folder in the file's place

    ConfirmWith();
    // The exception leaves `SettingPort`, but the worker is released and the port left closed and
    // free.
    EXPECT_THROW(link->SettingPort(), platform::EIniFileException);
    EXPECT_FALSE(link->IsHeld());
    EXPECT_FALSE(link->isOpen);
    EXPECT_FALSE(link->isError);
    EXPECT_TRUE(OthersCanOpen(peer.Path()));
    EXPECT_TRUE(TicksStay());
}

} // namespace
