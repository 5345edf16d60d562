#pragma once
// The layout and binding editor. It works on the controls of one target window (the main
// window) in place: it lists the target's bindable controls, gives each a property panel with
// one editor per property, makes the controls inert and draggable, and saves the layout and
// register bindings to "config.ini", or the layout alone to a file the technician chooses.
//
// Property editors are named with the property name, "_" and the target control's index in
// the target window's components ("x_12"); the panel of the n-th listed control is "pnl" + n.
// Every editor reports its changes to cxTextEdit1Exit, which applies them to the control and,
// with "Использовать группу" ticked, passes moves and visibility on to the control's group.
//
// GUI thread only. The target window stops the link worker's traffic before it hands itself
// over, but the port settings command can let the worker run again while the editor is open:
// the binding members edited here are set through their binding keys, which publish each
// control's binding again, and the worker reads only that published copy.
#include "platform/TForm.h"

#include <QPointer>
#include <vector>

class TcxButton;
class TcxCheckBox;
class TcxGroupBox;
class TcxListBox;
class TcxRadioGroup;
class TcxImageList;
class TSaveDialog;
class TApplicationEvents;
struct TMsg;

class TConfigForm : public TForm {
    Q_OBJECT
public:
    explicit TConfigForm(TComponent *owner);
    ~TConfigForm() override;

    // ---- the window's components ----
    TcxGroupBox *cxGroupBox1;
    TcxButton *cxButton2; // "Сохранить": layout and bindings to "config.ini"
    TcxButton *cxButton3; // "Сохранить в директорию": the layout alone to a chosen file
    TcxCheckBox *cxCheckBoxGroup;  // "Использовать группу"
    TcxRadioGroup *cxRadioGroup1;  // list filter: "Нет", "Видимые", "Невидимые"
    TcxListBox *edtElements;       // the bindable controls of the target
    TcxListBox *ElementsByVisible; // the filtered list
    TSaveDialog *SaveDialog1;
    TcxImageList *cxImageList1;
    TApplicationEvents *ApplicationEvents1;

    // ---- state ----
    TForm *TargetForm = nullptr; // the window whose controls are edited
    bool Dragging = false;
    struct {
        int X = 0;
        int Y = 0;
    } LastCursorPos;
    TControl *DragControl = nullptr;
    // Per component index of the target: the next X (Y) change of that control comes from
    // group propagation and must not propagate again. They cover every component index.
    std::vector<bool> GroupMovedX;
    std::vector<bool> GroupMovedY;

    // ---- handlers ----
    void FormShow(TComponent *Sender);
    void edtElementsClick(TComponent *Sender);
    void cxRadioGroup1PropertiesChange(TComponent *Sender);
    void ElementsByVisibleClick(TComponent *Sender);
    void cxTextEdit1Exit(TComponent *Sender);
    void cxCheckBox1MouseDown(TComponent *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                              int Y);
    void cxTextEdit1MouseUp(TComponent *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                            int Y);
    void ApplicationEvents1Message(TMsg &Msg, bool &Handled);
    void cxButton2Click(TComponent *Sender);
    void cxButton3Click(TComponent *Sender);

    // ---- editor factories: panel, property, component index, row, column, label, value ----
    void CreateTextEditor(TcxGroupBox *Panel, const QString &Property, int Index, int Row, int Column,
                          const QString &Label, const QString &Value);
    void CreateSpinEditor(TcxGroupBox *Panel, const QString &Property, int Index, int Row, int Column,
                          const QString &Label, const QString &Value);
    void CreateCheckEditor(TcxGroupBox *Panel, const QString &Property, int Index, int Row, int Column,
                           const QString &Label, bool Value);

    // True for the nine kinds of control the editor handles (exact class names).
    static bool IsBindableClass(const QString &className);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void BuildPanels();
    void AddLabel(TcxGroupBox *Panel, int Row, int Column, const QString &Label);
    template <class T> T *PlaceEditor(T *e, const QString &Property, int Index, int Row, int Column);
    void ShowPanel(int position);
    void ArrangeClient();
    // The flag of a component index, grown to cover it.
    std::vector<bool>::reference Flag(std::vector<bool> &flags, int index);
    // The editor of a property of the target control at index, or nullptr.
    TComponent *Editor(const QString &property, int index) const;
    // True when the "Visible" editor of the control at index is ticked.
    bool VisibleTick(int index, bool otherwise) const;
    void MarkShown(TComponent *c, bool shown);

    QPointer<QObject> builtFor_;
    // The editors whose change is being applied, outermost first. Writing what the control took
    // back into its own editor notifies again; that echo is not a change of its own.
    std::vector<const TComponent *> applying_;
};

extern TConfigForm *ConfigForm;
