#pragma once
// The keys of a control's "config.ini" section, described once. The layout keys ("Caption",
// "x", "y", "Width", "Height", "Visible", "Tag") belong to every bindable kind ("Caption" only
// to those that carry it); the binding keys of the five register-bound kinds (and the spin
// edit's maximum) belong to one kind each. Each key names the member it sets, its type and
// default; a binding key also its place in the save. The layout loader, the binding that the
// controls publish for the senders, the layout editor's panels, its apply step and its saves
// all work from these tables.
//
// A section holds its keys in this order when it is read and when it is written: the caption,
// then the kind's binding keys, then the other layout keys. The layout keys are read and
// written in the order of their table. The binding keys are listed in the order the loader
// reads them; writeOrder gives their order in the save.
#include "protocol/ControlView.h"

#include <QString>
#include <span>
#include <vector>

class TComponent;

namespace platform {
class IniReader;
class TIniFile;
} // namespace platform

namespace protocol {

enum class KeyType : uint8_t {
    Integer, // decimal (or hexadecimal) in the file, a spin editor on the panel
    Text,    // text in the file, a text editor on the panel
    Maximum, // the spin edit's maximum: an integer in the file, a floating value in the control
    Shown,   // the control's visibility: an integer in the file, any value but 0 shows it
};

// A key's value as the control holds it: a number (integer members and the maximum) or a text.
struct KeyValue {
    double number = 0;
    QString text;
};

struct BindingKey {
    const char *key; // key of the section, also the property name of its panel editor
    KeyType type;
    const char *textDefault; // what a missing Text key reads as (a missing number reads as 0)
    // A binding key's position among the kind's binding keys in the save, from 0. A layout key
    // has none (-1): the layout keys are saved in the order of their table.
    int writeOrder;
    // The member: read and set on the GUI thread. Setting a binding member publishes the
    // control's binding again; publish copies the member into the binding being published
    // (nullptr for the layout keys and the spin edit's maximum, which the control publishes
    // itself).
    KeyValue (*get)(const TComponent &);
    void (*set)(TComponent &, const KeyValue &);
    void (*publish)(BindingMembers &, const TComponent &);
};

// The layout keys, in the order the loader reads them and the saves write them: "Caption",
// "x", "y", "Width", "Height", "Visible", "Tag".
std::span<const BindingKey> LayoutKeys();
// True for one of the layout keys.
bool IsLayoutKey(const BindingKey &key);
// Whether a kind's section carries the key: "Caption" is left out for the grid, the spin edit
// and the text edit; the other layout keys belong to every bindable kind.
bool KindHasKey(BoundKind kind, const BindingKey &key);

// Every key of a kind's section, in the order the loader reads them or the save writes them.
enum class KeyOrder { Read, Write };
std::vector<const BindingKey *> SectionKeys(BoundKind kind, KeyOrder order);

// The keys of a kind in the order the loader reads them; empty for the kinds without bindings.
std::span<const BindingKey> BindingKeys(BoundKind kind);
// The key of a kind by name (a layout key or one of its binding keys), or nullptr. Every
// layout key is found for every kind: the editor shows "Caption" on every panel.
const BindingKey *FindBindingKey(BoundKind kind, const QString &key);
// The binding keys of a kind in the order of the save.
std::vector<const BindingKey *> KeysInWriteOrder(BoundKind kind);

// The loader: sets each member of the control from its key of the section, in the loader's
// order, each right after its read; a missing key, or a number that is not an integer, gives
// the key's default.
void LoadSectionKeys(const platform::IniReader &ini, const QString &section, TComponent &c, BoundKind kind);
// The save of one key from the control's member (the maximum truncated toward zero).
void SaveBindingKey(platform::TIniFile &ini, const QString &section, const TComponent &c,
                    const BindingKey &key);
// GUI thread: publishes the binding members of a register-bound control for the senders (its
// kind's binding keys, a check box's valueT and a button's glyphName), replacing the copy it
// published before. Whoever writes a member other than through a binding key calls it after.
void PublishBinding(TComponent &c);

// The value of the key's member as its panel editor shows it: a decimal integer, the maximum as
// floating-point text, or the text itself.
QString EditorText(const BindingKey &key, const TComponent &c);
// Sets the member from its panel editor's text. A number that is not a whole number raises the
// platform's conversion error before anything is set.
void ApplyEditorText(const BindingKey &key, TComponent &c, const QString &text);

} // namespace protocol
