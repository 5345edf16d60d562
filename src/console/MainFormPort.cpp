#include "console/MainFormPort.h"

#include "console/AboutFrm.h"
#include "link/thUser.h"
#include "platform/IniFile.h"
#include "platform/IniSnapshot.h"
#include "platform/Paths.h"
#include "platform/TAction.h"
#include "platform/TActionList.h"
#include "platform/TApplication.h"
#include "platform/TFileExit.h"
#include "platform/TdxBar.h"
#include "platform/TdxBarButton.h"
#include "platform/TdxBarCombo.h"
#include "platform/TdxBarManager.h"
#include "platform/TdxBarSubItem.h"
#include "platform/TdxSkinController.h"

namespace {
// Spelt so on purpose: the INI files of every installed console keep the window's section
// under this name, and they are read back as they are.
const QString windwos = QStringLiteral("Windwos");
} // namespace

TFormPort::TFormPort(TComponent *owner) : TForm(owner)
{
    // The window's components, in the order its layout creates them.
    ActionList1 = new TActionList(this);
    ActionList1->SetName(QStringLiteral("ActionList1"));
    FileExit1 = new TFileExit(this);
    FileExit1->SetName(QStringLiteral("FileExit1"));
    FileExit1->SetCaption(QStringLiteral("В&ыход"));
    FileExit1->SetHint(QStringLiteral("Exit|Quits the application"));
    ActSettingPort = new TAction(this);
    ActSettingPort->SetName(QStringLiteral("ActSettingPort"));
    ActSettingPort->SetCaption(QStringLiteral("Подключение табло"));
    ActSettingPort->OnExecute = [this](TComponent *s) { ActSettingPortExecute(s); };
    ActAbout = new TAction(this);
    ActAbout->SetName(QStringLiteral("ActAbout"));
    ActAbout->SetCaption(QStringLiteral("О программе"));
    ActAbout->OnExecute = [this](TComponent *s) { ActAboutExecute(s); };

    dxBarManager1 = new TdxBarManager(this);
    dxBarManager1->SetName(QStringLiteral("dxBarManager1"));
    dxBarManager1->SetSkinName(QStringLiteral("Black"));
    dxBarManager1Bar1 = new TdxBar(this);
    dxBarManager1Bar1->SetName(QStringLiteral("dxBarManager1Bar1"));

    dxBarSubItem1 = new TdxBarSubItem(this);
    dxBarSubItem1->SetName(QStringLiteral("dxBarSubItem1"));
    dxBarSubItem1->SetCaption(QStringLiteral("Файл"));
    dxBarButton1 = new TdxBarButton(this);
    dxBarButton1->SetName(QStringLiteral("dxBarButton1"));
    dxBarButton1->SetAction(FileExit1);
    dxBarSubItem1->AddItem(dxBarButton1);

    dxBarSubItem2 = new TdxBarSubItem(this);
    dxBarSubItem2->SetName(QStringLiteral("dxBarSubItem2"));
    dxBarSubItem2->SetCaption(QStringLiteral("Связь"));
    dxBarButton2 = new TdxBarButton(this);
    dxBarButton2->SetName(QStringLiteral("dxBarButton2"));
    dxBarButton2->SetAction(ActSettingPort);
    dxBarSubItem2->AddItem(dxBarButton2);
    dxBarCombo2 = new TdxBarCombo(this);
    dxBarCombo2->SetName(QStringLiteral("dxBarCombo2"));
    dxBarCombo2->SetCaption(QStringLiteral("Стиль"));
    dxBarCombo2->SetHint(QStringLiteral("Стиль окна"));
    dxBarCombo2->SetItems(TdxSkinController::SkinNames());
    dxBarCombo2->OnChange = [this](TComponent *s) { dxBarCombo2Change(s); };
    dxBarSubItem2->AddItem(dxBarCombo2);

    dxBarSubItem3 = new TdxBarSubItem(this);
    dxBarSubItem3->SetName(QStringLiteral("dxBarSubItem3"));
    dxBarSubItem3->SetCaption(QStringLiteral("Помощь"));
    dxBarButton4 = new TdxBarButton(this);
    dxBarButton4->SetName(QStringLiteral("dxBarButton4"));
    dxBarButton4->SetAction(ActAbout);
    dxBarSubItem3->AddItem(dxBarButton4);

    dxBarManager1Bar1->AddItem(dxBarSubItem1);
    dxBarManager1Bar1->AddItem(dxBarSubItem2);
    dxBarManager1Bar1->AddItem(dxBarSubItem3);

    dxSkinController1 = new TdxSkinController(this);
    dxSkinController1->SetName(QStringLiteral("dxSkinController1"));

    OnShow = [this](TComponent *s) { FormShow(s); };
    OnClose = [this](TComponent *s, TCloseAction &a) { FormClose(s, a); };

    // The worker: settings section 1, opened at once. Its passes reach Tick once the window's
    // creator has marked the complete window ready (TickReady).
    worker_ = klink::th1 = new klink::thUser(false, 1, true);
    worker_->SetOnTick([this] {
        if (tickReady_)
            Tick();
    });
}

TFormPort::~TFormPort()
{
    // A window destroyed without its close sequence still must not be ticked once it is gone.
    StopWorker();
}

void TFormPort::StopWorker()
{
    klink::thUser *worker = worker_;
    if (!worker)
        return;
    worker_ = nullptr;
    // Stop the worker's traffic: it finishes the pass in progress and then sends nothing. The
    // services of that pass still reach the link through th1, so it goes only afterwards.
    worker->StopTraffic();
    if (klink::th1 == worker)
        klink::th1 = nullptr;
    platform::Sleep(100);
    auto exited = worker->Terminate(); // the worker frees itself once its loop has ended
    platform::Sleep(200);
    klink::th::WaitForExit(exited, -1);
}

void TFormPort::FormShow(TComponent *)
{
    const platform::IniSnapshot ini(platform::ExeIniPath());
    SetWidth(ini.ReadInteger(windwos, QStringLiteral("Width"), Width()));
    SetHeight(ini.ReadInteger(windwos, QStringLiteral("Height"), Height()));
    SetLeft(ini.ReadInteger(windwos, QStringLiteral("Left"), Left()));
    SetTop(ini.ReadInteger(windwos, QStringLiteral("Top"), Top()));
    SkinName = ini.ReadString(windwos, QStringLiteral("SkinName"), QStringLiteral("Black"));
    ApplySkin();
}

void TFormPort::FormClose(TComponent *, TCloseAction &)
{
    StopWorker();
    platform::TIniFile ini(platform::ExeIniPath());
    ini.BeginBatch();
    ini.WriteInteger(windwos, QStringLiteral("Width"), Width());
    ini.WriteInteger(windwos, QStringLiteral("Height"), Height());
    ini.WriteInteger(windwos, QStringLiteral("Left"), Left());
    ini.WriteInteger(windwos, QStringLiteral("Top"), Top());
    ini.WriteString(windwos, QStringLiteral("SkinName"), SkinName);
    ini.Commit();
}

void TFormPort::ActSettingPortExecute(TComponent *)
{
    // The worker is gone once the close sequence has stopped it; nothing is left to set up.
    if (klink::th1)
        klink::th1->SettingPort();
}

void TFormPort::ActAboutExecute(TComponent *)
{
    if (AboutForm)
        AboutForm->Show();
}

void TFormPort::dxBarCombo2Change(TComponent *)
{
    SkinName = dxBarCombo2->Text();
    ApplySkin();
}

void TFormPort::ApplySkin()
{
    dxSkinController1->SetSkinName(SkinName);
    dxBarManager1->SetSkinName(SkinName);
}
