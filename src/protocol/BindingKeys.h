#pragma once
// The binding keys of the five register-bound kinds, described once: for each kind, the keys of
// its "config.ini" section that carry its register binding (and the spin edit's maximum), with
// the member each one sets, its type and default, the property panel editor that shows it and
// its place in the save. The layout loader, the senders' snapshot, the layout editor's panels,
// its apply step and its save all work from these tables.
//
// Three orders matter and each is kept as the files and the panels have it: a kind's table lists
// its keys in the order the loader reads them; writeOrder gives the order of the save; the panel
// editors are created in row and column order.
#include "protocol/ControlView.h"

#include <QString>
#include <span>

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
};

// A key's value as the control holds it: a number (integer members and the maximum) or a text.
struct KeyValue {
    double number = 0;
    QString text;
};

// A key's editor on the property panel: its place and its label. An editor in row 20 lies over
// the "Caption" editor and is created right after it; the others follow the "Tag" editor.
struct PanelEditor {
    int row;
    int column;
    const char *label;
};

struct BindingKey {
    const char *key; // key of the section, also the property name of its panel editor
    KeyType type;
    const char *textDefault; // what a missing Text key reads as (a missing number reads as 0)
    int writeOrder;          // position among the kind's keys in the save, from 0
    PanelEditor panel;       // the editor that shows it
    // The member: read and set on the GUI thread; toView copies it into a sender's view (the
    // spin edit's maximum from its published copy, the binding members as they are).
    KeyValue (*get)(const TComponent &);
    void (*set)(TComponent &, const KeyValue &);
    void (*toView)(ControlView &, const TComponent &);
};

// The keys of a kind in the order the loader reads them; empty for the kinds without bindings.
std::span<const BindingKey> BindingKeys(BoundKind kind);
// The key of a kind by name, or nullptr.
const BindingKey *FindBindingKey(BoundKind kind, const QString &key);

// The panel editors in a row above the layout editors ("over the caption") or below them.
bool OverTheCaption(const BindingKey &key);
// The keys of a kind in the order of the save, or of their panel editors.
std::vector<const BindingKey *> KeysInWriteOrder(BoundKind kind);
std::vector<const BindingKey *> KeysInPanelOrder(BoundKind kind);

// The loader: sets each binding member of the control from its key, read in table order; a
// missing key, or a number that is not an integer, gives the key's default.
void LoadBindingKeys(const platform::IniReader &ini, const QString &section, TComponent &c, BoundKind kind);
// The save: writes each binding key of the control in write order (the maximum truncated).
void SaveBindingKeys(platform::TIniFile &ini, const QString &section, const TComponent &c, BoundKind kind);
// The save of one key.
void SaveBindingKey(platform::TIniFile &ini, const QString &section, const TComponent &c,
                    const BindingKey &key);
// The snapshot: copies the control's binding members into its view.
void ViewBindingKeys(ControlView &view, const TComponent &c, BoundKind kind);

// The text the key's panel editor shows: a decimal integer, the maximum as floating-point text,
// or the text itself.
QString EditorText(const BindingKey &key, const TComponent &c);
// Sets the member from its panel editor's text. A number that is not a whole number raises the
// platform's conversion error before anything is set.
void ApplyEditorText(const BindingKey &key, TComponent &c, const QString &text);

} // namespace protocol
