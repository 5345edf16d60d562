/*
 * Gives the exit action its caption and hint; Execute runs an assigned OnExecute handler instead
 * of the default close.
 */
#include "platform/TFileExit.h"

#include "platform/TApplication.h"
#include "platform/TForm.h"

TFileExit::TFileExit(TComponent *owner) : TAction(owner)
{
    SetCaption(QStringLiteral("E&xit"));
    SetHint(QStringLiteral("Exit|Quits the application"));
}

void TFileExit::Execute()
{
    if (OnExecute) {
        TAction::Execute();
        return;
    }
    TForm *main = platform::MainForm();
    // With no main form registered, an owner that is a form is closed instead.
    if (!main)
        main = dynamic_cast<TForm *>(Owner());
    if (main)
        main->Close();
}
