// The running-text lines of the main window. Lines 1 and 2 go to the board's two text lines;
// each is in plain mode (the operator types into the line's edit) or, while its "Файл" box is
// ticked, in file mode (the text is composed in the line's line editor and the edit only shows
// it in tagged form). Lines 3 to 5 are input rows that nothing sends.
#include "console/MainFrm.h"
#include "console/TStringFrm.h"
#include "link/thUser.h"
#include "platform/NewControl.h"
#include "platform/TApplication.h"
#include "platform/TRichEdit.h"
#include "platform/TTreeView.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxTextEdit.h"

#include <QCoreApplication>

namespace {

// The pause after a rich line, which gives the board time to take it in.
constexpr int RichLinePauseMs = 300;

// The line number at the 7th character of a line control's name ("1" in "cbFile1", "strEdt1").
QString LineDigit(const TComponent *c)
{
    return c->Name().mid(6, 1);
}

// One text line as the worker sends it: the box states first, then the text or rich content.
void SendTextLine(TMainForm &f, const TcxTextEdit *edit, const TcxCheckBox *file, const TcxCheckBox *centre,
                  const TcxCheckBox *narrow, int line)
{
    klink::thUser *link = klink::th1;
    if (!link || !edit->PubVisible())
        return;
    if (file->PubChecked()) {
        const TStringFrm *editor = f.LineEditors[line - 1];
        if (!editor)
            return;
        link->SendRichStr(*editor->RichEdit1, static_cast<uint8_t>(line));
        platform::Sleep(RichLinePauseMs);
    } else {
        link->SendStr(edit->PubText(), centre->PubChecked(), narrow->PubChecked(),
                      static_cast<uint8_t>(line));
    }
}

} // namespace

void TMainForm::CreateLineEditors()
{
    TcxTextEdit *edits[2] = {strEdt1, strEdt2};
    TcxCheckBox *files[2] = {cbFile1, cbFile2};
    for (int k = 0; k < 2; ++k) {
        auto *editor = platform::New<TStringFrm>(this);
        editor->SetCaption(editor->Caption() + QStringLiteral(": Строка №") + QString::number(k + 1));
        // Shown once and closed at once, so that the window exists; hidden from then on.
        editor->Show();
        editor->Close();
        editor->RichEdit1->SetMaxLength(220);
        editor->SetTarget(files[k]->Checked() ? edits[k] : nullptr);
        if (k == 1) {
            editor->TreeViewEff->SetVisible(false);
            editor->TreeViewEff16->SetVisible(true);
        }
        LineEditors[k] = editor;
    }
}

void TMainForm::cbFile1Click(TComponent *Sender)
{
    auto *box = dynamic_cast<TcxCheckBox *>(Sender);
    if (!box)
        return;
    auto *edit = dynamic_cast<TcxTextEdit *>(FindComponent(QStringLiteral("strEdt") + LineDigit(box)));
    if (!edit)
        return;
    edit->SetText(QString());
    const int k = LineDigit(edit).toInt() - 1;
    if (k < 0 || k > 1 || !LineEditors[k])
        return;
    if (box->Checked()) {
        LineEditors[k]->SetTarget(edit);
        LineEditors[k]->BuildTaggedText();
    } else {
        LineEditors[k]->SetTarget(nullptr);
    }
}

void TMainForm::strEdt1DblClick(TComponent *Sender)
{
    const QString d = LineDigit(Sender);
    auto *box = dynamic_cast<TcxCheckBox *>(FindComponent(QStringLiteral("cbFile") + d));
    const int k = d.toInt() - 1;
    if (!box || !box->Checked() || k < 0 || k > 1 || !LineEditors[k])
        return;
    QCoreApplication::processEvents();
    LineEditors[k]->Show();
}

void TMainForm::SendStrings()
{
    SendTextLine(*this, strEdt1, cbFile1, cbCentr1, cbNarrow1, 1);
    SendTextLine(*this, strEdt2, cbFile2, cbCentr2, cbNarrow2, 2);
}
