#pragma once
// The line editor: a small modeless window in which the operator composes one running-text
// line of the board as rich text. Ordinary characters are typed; effect codes are inserted from
// a tree of effects as single glyph characters in the font "DI_VUD" (the character whose byte
// in the ANSI code page is the code), drawn blue. The editor of line 1 shows TreeViewEff, that
// of line 2 TreeViewEff16.
//
// While its line is in file mode the editor writes the tagged form of its content (each glyph
// replaced by its tag, such as "<V1>") into the line's edit on the main window, TargetEdit.
// The link worker reads the content only through the rich edit's published copy.
#include "platform/TForm.h"

#include <QString>
#include <cstdint>

class TRichEdit;
class TTreeView;
class TcxTextEdit;
class QKeyEvent;

class TStringFrm : public TForm {
    Q_OBJECT
public:
    explicit TStringFrm(TComponent *owner);

    TRichEdit *RichEdit1;
    TTreeView *TreeViewEff;
    TTreeView *TreeViewEff16;

    // Event handlers.
    void TreeViewEffDblClick(TComponent *Sender);
    void TreeViewEff16DblClick(TComponent *Sender);
    void RichEdit1KeyDown(TComponent *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void RichEdit1KeyPress(TComponent *Sender, QChar &Key);
    void FormKeyDown(TComponent *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(TComponent *Sender, QChar &Key);
    void FormClose(TComponent *Sender, TCloseAction &Action);

    // Insert the effect of the selected node of TreeViewEff (TreeViewEff16); a group node or no
    // selection inserts nothing.
    void InsertSelectedEffect();
    void InsertSelectedEffect16();
    // Inserts the glyph of an effect code at the caret (in place of the selection).
    void InsertEffectGlyph(uint8_t code);
    // Writes the tagged text of the content into TargetEdit, when there is one.
    void BuildTaggedText();
    // The tag at the start of a leaf's text: up to and including the first ">".
    static QString ExtractEffectTag(const QString &text);

    // The main window's line edit that receives the tagged text; null while the line is not in
    // file mode.
    TcxTextEdit *Target() const { return TargetEdit; }
    void SetTarget(TcxTextEdit *edit) { TargetEdit = edit; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Typed characters never take the glyph font: the attributes go back to black "Tahoma".
    void ResetTypingAttributes();
    void InsertSelectedOf(TTreeView *tree, bool (*inList)(uint8_t));

    TcxTextEdit *TargetEdit = nullptr;
};
