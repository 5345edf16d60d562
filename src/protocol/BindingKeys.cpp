/*
 * Builds the key tables from templates that turn a member pointer, or a getter and setter pair,
 * into the plain function pointers a BindingKey carries. Each of those functions first checks the
 * component's class with dynamic_cast and does nothing on a mismatch. The lookups identify keys by
 * address: a key belongs to a table only if its pointer lies inside that array, so callers must
 * pass references into these tables. SectionKeys assembles a section from the caption, the kind's
 * binding keys and the remaining layout keys. Loading, saving, publishing and the editor text all
 * go through the key's get and set.
 */
#include "protocol/BindingKeys.h"

#include "platform/Convert.h"
#include "platform/IniFile.h"
#include "platform/TControl.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace protocol {

namespace {

// A binding member M of class T, published in the field V of the control's binding. Setting it
// publishes the control's binding again.
template <class T, auto M, auto V>
constexpr BindingKey Member(const char *key, const char *textDefault, int writeOrder)
{
    using Field = std::remove_cvref_t<decltype(std::declval<T &>().*M)>;
    // A QString member is carried in text. Any other member goes through number, so an int member
    // is widened to double and truncated back with int().
    constexpr bool text = std::is_same_v<Field, QString>;
    auto get = [](const TComponent &c) {
        KeyValue v;
        // A component of another class yields the default KeyValue: 0 and an empty text.
        if (const auto *t = dynamic_cast<const T *>(&c)) {
            if constexpr (text)
                v.text = t->*M;
            else
                v.number = t->*M;
        }
        return v;
    };
    auto set = [](TComponent &c, const KeyValue &v) {
        if (auto *t = dynamic_cast<T *>(&c)) {
            if constexpr (text)
                t->*M = v.text;
            else
                t->*M = int(v.number);
            // Every set republishes the whole binding, so loading a section publishes once per
            // member key.
            protocol::PublishBinding(*t);
        }
    };
    // Copies the member into field V without conversion. For example, the grid's numberRegister
    // goes into registerList.
    auto publish = [](BindingMembers &out, const TComponent &c) {
        if (const auto *t = dynamic_cast<const T *>(&c))
            out.*V = t->*M;
    };
    constexpr KeyType type = text ? KeyType::Text : KeyType::Integer;
    return BindingKey{key, type, textDefault, writeOrder, get, set, publish};
}

template <class T, auto M, auto V> constexpr BindingKey Int(const char *key, int writeOrder)
{
    return Member<T, M, V>(key, "", writeOrder);
}

// The spin edit's maximum: a floating value of the control, which the control publishes itself.
constexpr BindingKey MaxValueKey(int writeOrder)
{
    // The maximum stays the double the spin edit holds. Its set does not round or republish, and
    // the key has no publish.
    auto get = [](const TComponent &c) {
        KeyValue v;
        if (const auto *s = dynamic_cast<const TgpSpinEdit *>(&c))
            v.number = s->MaxValue();
        return v;
    };
    auto set = [](TComponent &c, const KeyValue &v) {
        if (auto *s = dynamic_cast<TgpSpinEdit *>(&c))
            s->SetMaxValue(v.number);
    };
    return BindingKey{"MaxValue", KeyType::Maximum, "", writeOrder, get, set, nullptr};
}

using V = BindingMembers;
using Spin = TgpSpinEdit;
using Grid = TGPStringGrid;
using Time = TgpTimeEdit;

const BindingKey kSpinEdit[] = {
    MaxValueKey(0),
    Int<Spin, &Spin::registerType, &V::registerType>("registerType", 1),
    Int<Spin, &Spin::numberRegister, &V::numberRegister>("numberRegister", 2),
    Int<Spin, &Spin::direction, &V::direction>("direction", 3),
    Int<Spin, &Spin::adresTablo, &V::adresTablo>("adresTablo", 4),
};

// Read order is countLine, registerType, numberRegister, adresTablo. The write orders 2, 0, 1, 3
// save registerType, numberRegister, countLine, adresTablo instead.
const BindingKey kStringGrid[] = {
    Int<Grid, &Grid::countLine, &V::countLine>("countLine", 2),
    Int<Grid, &Grid::registerType, &V::registerType>("registerType", 0),
    Member<Grid, &Grid::numberRegister, &V::registerList>("numberRegister", "0", 1),
    Int<Grid, &Grid::adresTablo, &V::adresTablo>("adresTablo", 3),
};

// A check box and a button carry the same binding: one bit of one register.
template <class T>
const BindingKey kBit[] = {
    Int<T, &T::registerType, &V::registerType>("registerType", 0),
    Int<T, &T::numberRegister, &V::numberRegister>("numberRegister", 1),
    Int<T, &T::Value, &V::Value>("Value", 2),
    Int<T, &T::adresTablo, &V::adresTablo>("adresTablo", 3),
};

const BindingKey kTimeEdit[] = {
    Member<Time, &Time::mask, &V::mask>("mask", "", 0),
    Int<Time, &Time::numberRegister, &V::numberRegister>("numberRegister", 1),
    Int<Time, &Time::direction, &V::direction>("direction", 2),
    Int<Time, &Time::adresTablo, &V::adresTablo>("adresTablo", 3),
};

// The type a setter takes.
template <class> struct ArgumentOf;
// Matches a non-const member function of one parameter and yields that parameter stripped of const
// and reference, so a setter taking const QString & counts as QString.
template <class R, class K, class A> struct ArgumentOf<R (K::*)(A)> {
    using type = std::remove_cvref_t<A>;
};

// A layout key: a property of the control itself, set by its own setter. It has no place of its
// own in the save: the layout keys are written in the order of their table.
template <auto Get, auto Set> constexpr BindingKey Layout(const char *key, KeyType type)
{
    auto get = [](const TComponent &c) {
        KeyValue v;
        if (const auto *t = dynamic_cast<const TControl *>(&c)) {
            if constexpr (std::is_same_v<decltype((t->*Get)()), QString>)
                v.text = (t->*Get)();
            else
                v.number = (t->*Get)();
        }
        return v;
    };
    // The setter's parameter picks the conversion: text for QString, nonzero for bool, otherwise
    // int truncation. For example, Visible read as 2 becomes true.
    auto set = [](TComponent &c, const KeyValue &v) {
        if (auto *t = dynamic_cast<TControl *>(&c)) {
            using Argument = typename ArgumentOf<decltype(Set)>::type;
            if constexpr (std::is_same_v<Argument, QString>)
                (t->*Set)(v.text);
            else if constexpr (std::is_same_v<Argument, bool>)
                (t->*Set)(v.number != 0);
            else
                (t->*Set)(int(v.number));
        }
    };
    return BindingKey{key, type, "", -1, get, set, nullptr};
}

using C = TControl;

// In the order the loader reads them and the saves write them.
const BindingKey kLayout[] = {
    Layout<&C::Text, &C::SetCaption>("Caption", KeyType::Text),
    Layout<&C::Left, &C::SetLeft>("x", KeyType::Integer),
    Layout<&C::Top, &C::SetTop>("y", KeyType::Integer),
    Layout<&C::Width, &C::SetWidth>("Width", KeyType::Integer),
    Layout<&C::Height, &C::SetHeight>("Height", KeyType::Integer),
    Layout<&C::Visible, &C::SetVisible>("Visible", KeyType::Shown),
    Layout<&C::Tag, &C::SetTag>("Tag", KeyType::Integer),
};
// Held by address so SectionKeys can put the caption first and skip it among the other layout
// keys.
const BindingKey &kCaption = kLayout[0];

} // namespace

std::span<const BindingKey> BindingKeys(BoundKind kind)
{
    switch (kind) {
    case BoundKind::TgpSpinEdit:
        return kSpinEdit;
    case BoundKind::TGPStringGrid:
        return kStringGrid;
    case BoundKind::TGPCheckBox:
        return kBit<TGPCheckBox>;
    case BoundKind::TGPButton:
        return kBit<TGPButton>;
    case BoundKind::TgpTimeEdit:
        return kTimeEdit;
    default:
        // Kinds without register bindings get an empty table; lookups for them find only layout
        // keys.
        return {};
    }
}

std::span<const BindingKey> LayoutKeys()
{
    return kLayout;
}

bool IsLayoutKey(const BindingKey &key)
{
    // Pointer range test: an equal key held anywhere else is not a layout key.
    return &key >= std::begin(kLayout) && &key < std::end(kLayout);
}

bool KindHasKey(BoundKind kind, const BindingKey &key)
{
    // Checked before the general layout test, since the caption is also in kLayout but depends on
    // the kind.
    if (&key == &kCaption)
        return HasCaptionKey(kind);
    if (IsLayoutKey(key))
        return IsBindable(kind);
    // A binding key counts only if it lies inside this kind's own table.
    const auto own = BindingKeys(kind);
    return &key >= own.data() && &key < own.data() + own.size();
}

const BindingKey *FindBindingKey(BoundKind kind, const QString &key)
{
    // The layout table is searched first, so a layout name wins over a binding key of the same
    // name. KindHasKey is not consulted here.
    for (std::span<const BindingKey> table : {LayoutKeys(), BindingKeys(kind)}) {
        for (const BindingKey &k : table) {
            if (key == QLatin1String(k.key))
                return &k;
        }
    }
    return nullptr;
}

std::vector<const BindingKey *> KeysInWriteOrder(BoundKind kind)
{
    std::vector<const BindingKey *> keys;
    for (const BindingKey &k : BindingKeys(kind))
        keys.push_back(&k);
    // stable_sort keeps read order among keys with equal writeOrder.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const BindingKey *a, const BindingKey *b) { return a->writeOrder < b->writeOrder; });
    return keys;
}

std::vector<const BindingKey *> SectionKeys(BoundKind kind, KeyOrder order)
{
    std::vector<const BindingKey *> keys;
    // A kind that is not bindable gets no keys at all, not even layout ones.
    if (!IsBindable(kind))
        return keys;
    if (KindHasKey(kind, kCaption))
        keys.push_back(&kCaption);
    if (order == KeyOrder::Write) {
        const auto binding = KeysInWriteOrder(kind);
        keys.insert(keys.end(), binding.begin(), binding.end());
    } else {
        for (const BindingKey &k : BindingKeys(kind))
            keys.push_back(&k);
    }
    for (const BindingKey &k : LayoutKeys()) {
        if (&k != &kCaption)
            keys.push_back(&k);
    }
    return keys;
}

void LoadSectionKeys(const platform::IniReader &ini, const QString &section, TComponent &c, BoundKind kind)
{
    for (const BindingKey *k : SectionKeys(kind, KeyOrder::Read)) {
        const QString key = QLatin1String(k->key);
        KeyValue v;
        // Maximum and Shown keys are read as integers like Integer keys; only Text keys use
        // textDefault.
        if (k->type == KeyType::Text)
            v.text = ini.ReadString(section, key, QString::fromUtf8(k->textDefault));
        else
            v.number = ini.ReadInteger(section, key, 0);
        k->set(c, v);
    }
}

void SaveBindingKey(platform::TIniFile &ini, const QString &section, const TComponent &c,
                    const BindingKey &key)
{
    const QString name = QLatin1String(key.key);
    const KeyValue v = key.get(c);
    // Shown collapses to 0 or 1. Integer and Maximum are truncated toward zero, so a maximum of
    // 99.7 saves as 99 and -2.5 as -2.
    if (key.type == KeyType::Text)
        ini.WriteString(section, name, v.text);
    else if (key.type == KeyType::Shown)
        ini.WriteInteger(section, name, v.number != 0 ? 1 : 0);
    else
        ini.WriteInteger(section, name, int(std::trunc(v.number)));
}

void PublishBinding(TComponent &c)
{
    // Components that are not a PublishedBinding are left as they are.
    auto *target = dynamic_cast<PublishedBinding *>(&c);
    if (!target)
        return;
    BindingMembers binding;
    // The kind comes from the class name, and keys without publish, such as the maximum, are
    // skipped.
    for (const BindingKey &k : BindingKeys(KindOfClass(c.ClassName()))) {
        if (k.publish)
            k.publish(binding, c);
    }
    // The members that no key of the file sets.
    if (const auto *box = dynamic_cast<const TGPCheckBox *>(&c))
        binding.valueT = box->valueT;
    if (const auto *button = dynamic_cast<const TGPButton *>(&c))
        binding.glyphName = button->glyphName;
    target->PublishBinding(binding);
}

QString EditorText(const BindingKey &key, const TComponent &c)
{
    const KeyValue v = key.get(c);
    // Shown and Integer both reach the whole-number text below, so a visible control shows 1.
    switch (key.type) {
    case KeyType::Text:
        return v.text;
    case KeyType::Maximum:
        return platform::FloatToStr(v.number);
    case KeyType::Integer:
    case KeyType::Shown:
        break;
    }
    return QString::number(int(v.number));
}

void ApplyEditorText(const BindingKey &key, TComponent &c, const QString &text)
{
    KeyValue v;
    // Every non-text key, the maximum included, goes through StrToInt, so the editor can set the
    // maximum only to a whole number.
    if (key.type == KeyType::Text)
        v.text = text;
    else
        v.number = platform::StrToInt(text);
    key.set(c, v);
}

} // namespace protocol
