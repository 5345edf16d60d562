/*
 * Shows a modal Qt save dialog over the active window, using Qt's own dialog rather than the
 * native one. The dialog starts from FileName and DefaultExt, and the first chosen path is copied
 * back into FileName only when the operator accepts.
 */
#include "platform/TSaveDialog.h"

#include "platform/ModalFocus.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

bool TSaveDialog::Execute()
{
    const platform::ModalFocus focus;
    QFileDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(Name());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setDefaultSuffix(DefaultExt);
    dlg.selectFile(FileName);
    // A cancel, or an accept with no file chosen, leaves FileName as it was.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().first();
    return true;
}
