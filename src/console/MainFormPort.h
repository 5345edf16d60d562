#pragma once
// The base window of the console: the main menu ("Файл", "Связь", "Помощь") with the link,
// skin and About commands, the single link worker th1 whose tick calls the window's Tick, the
// window's geometry and skin kept in section "Windwos" of the executable's INI file, and the
// orderly stop of the worker when the window closes. Never shown by itself: TMainForm derives
// from it.
#include "platform/TForm.h"

#include <atomic>

namespace klink {
class thUser;
} // namespace klink
class TActionList;
class TAction;
class TFileExit;
class TdxBarManager;
class TdxBar;
class TdxBarSubItem;
class TdxBarButton;
class TdxBarCombo;
class TdxSkinController;

class TFormPort : public TForm {
    Q_OBJECT
public:
    explicit TFormPort(TComponent *owner);
    ~TFormPort() override;

    // The worker's tick (worker thread). Does nothing here; the main window overrides it.
    virtual void Tick() {}

    // Show: geometry and skin from "Windwos". Close: stop the worker, save geometry and skin.
    // A derived window calls these first in its show handler and last in its close handler.
    virtual void FormShow(TComponent *Sender);
    virtual void FormClose(TComponent *Sender, TCloseAction &Action);
    void ActSettingPortExecute(TComponent *Sender);
    void ActAboutExecute(TComponent *Sender);
    void dxBarCombo2Change(TComponent *Sender);
    void ApplySkin();
    const QString &CurrentSkinName() const { return SkinName; }

    TActionList *ActionList1;
    TFileExit *FileExit1;
    TAction *ActSettingPort;
    TAction *ActAbout;
    TdxBarManager *dxBarManager1;
    TdxBar *dxBarManager1Bar1;
    TdxBarSubItem *dxBarSubItem1;
    TdxBarButton *dxBarButton1;
    TdxBarSubItem *dxBarSubItem2;
    TdxBarButton *dxBarButton2;
    TdxBarCombo *dxBarCombo2;
    TdxBarSubItem *dxBarSubItem3;
    TdxBarButton *dxBarButton4;
    TdxSkinController *dxSkinController1;

    // The window's creator calls this once the window is completely built (the most derived
    // constructor has returned; MakeMainForm does it): from then on the worker's passes reach
    // Tick. Earlier passes skip it, so no pass calls into a window still under construction.
    void TickReady() { tickReady_ = true; }

protected:
    // Stops this window's worker and waits until it has left its loop (once; later calls do
    // nothing). The close sequence does it; a window destroyed without one does it first thing.
    void StopWorker();

private:
    QString SkinName;
    klink::thUser *worker_ = nullptr; // this window's worker (th1) until it is stopped
    std::atomic<bool> tickReady_{false};
};
