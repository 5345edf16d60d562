#pragma once
// What the board senders and the map builder read of one component of the main window: its
// kind (told apart by exact class name), name, visibility, value and binding members. The
// console takes these from the controls' published copies, so the link worker never touches
// a widget.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace protocol {

// The nine bindable kinds, in the order the loader compares them, plus everything else.
enum class BoundKind : uint8_t {
    Other,
    TcxButton,
    TcxLabel,
    TGPButton,
    TGPCheckBox,
    TcxCheckBox,
    TcxTextEdit,
    TgpSpinEdit,
    TgpTimeEdit,
    TGPStringGrid,
};

// Exact, case-sensitive match of a class name; a subclass name never matches its base.
BoundKind KindOfClass(const QString &className);
bool IsBindable(BoundKind kind);
// The five kinds with register bindings: spin edit, time edit, grid, bit check box, bit button.
bool IsRegisterBound(BoundKind kind);
// The kinds whose section carries "Caption": all but the grid, the spin edit and the text edit.
bool HasCaptionKey(BoundKind kind);

// The binding members of a register-bound control, as the senders read them: the copy that the
// control publishes (PublishedBinding.h), with the members of the other kinds left at 0 or
// empty.
struct BindingMembers {
    int registerType = 0;
    int numberRegister = 0; // all kinds but the grid
    QString registerList;   // the grid's numberRegister: first registers separated by ';'
    int direction = 0;
    int adresTablo = 0;
    int Value = 0;
    int valueT = 0;
    int countLine = 0;
    QString mask;
    QString glyphName;
};

struct ControlView : BindingMembers {
    BoundKind kind = BoundKind::Other;
    QString name;
    bool visible = false;
    QString text;        // spin edit and time edit text
    double maxValue = 0; // spin edit maximum
    bool checked = false;
    std::array<std::array<QString, 2>, 3> cells; // grid cells [row][column]
};

// The owned-components list as the senders see it: index i is component i of the window.
using ControlViews = std::vector<ControlView>;

} // namespace protocol
