// Suspended players: adding through the suspension dialog, freeing by "Оч.", and the rows
// behind the two grids.
#include "console/DelPlayerFrm.h"
#include "console/MainFrm.h"
#include "console/MainFrmRows.h"
#include "platform/TSpinEdit.h"
#include "platform/TcxMaskEdit.h"
#include "protocol/TGPStringGrid.h"

namespace console {

SuspensionRows SuspensionRowsOf(TMainForm &form, bool left)
{
    TGPStringGrid *grid = left ? form.DeLstL : form.DeLstR;
    return SuspensionRows(
        left ? form.delPlayerL : form.delPlayerR, left ? form.delTimeL : form.delTimeR,
        left ? form.delStampL : form.delStampR, [grid](int col, int row) { return grid->Cells(col, row); },
        [grid](int col, int row, const QString &text) { grid->SetCells(col, row, text); });
}

} // namespace console

namespace {

// The suspension dialog, then the player into the first free row of the side (silently not
// added when the side is full).
void AddPlayer(TMainForm &form, bool left)
{
    if (DelPlayerForm->ShowModal() != mrOk)
        return;
    console::SuspensionRowsOf(form, left)
        .Add(int(DelPlayerForm->Player->Value()), DelPlayerForm->TimeEdt->Text(), platform::Now());
}

} // namespace

void TMainForm::btnLDelPlayerClick(TComponent *)
{
    AddPlayer(*this, true);
}

void TMainForm::btnRDelPlayerClick(TComponent *)
{
    AddPlayer(*this, false);
}

void TMainForm::Button1Click(TComponent *Sender)
{
    if (!Sender)
        return;
    bool left = false;
    const int row = console::SuspensionRows::RowOfClearButton(Sender->Name(), left);
    if (row >= 0)
        console::SuspensionRowsOf(*this, left).Free(row);
}
