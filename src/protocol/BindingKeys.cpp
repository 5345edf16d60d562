#include "protocol/BindingKeys.h"

#include "platform/Convert.h"
#include "platform/IniFile.h"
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

// The panel editors' labels.
constexpr const char *kRegisterType = "Тип регистра";
constexpr const char *kNumberRegister = "Номер регистра";
constexpr const char *kDirection = "Направление";
constexpr const char *kBoard = "Адрес табло";

// A binding member M of class T, copied into the view's field V.
template <class T, auto M, auto V>
constexpr BindingKey Member(const char *key, const char *textDefault, int writeOrder, PanelEditor p)
{
    using Field = std::remove_cvref_t<decltype(std::declval<T &>().*M)>;
    constexpr bool text = std::is_same_v<Field, QString>;
    auto get = [](const TComponent &c) {
        KeyValue v;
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
        }
    };
    auto view = [](ControlView &out, const TComponent &c) {
        if (const auto *t = dynamic_cast<const T *>(&c))
            out.*V = t->*M;
    };
    return BindingKey{key, text ? KeyType::Text : KeyType::Integer, textDefault, writeOrder, p, get, set,
                      view};
}

template <class T, auto M, auto V> constexpr BindingKey Int(const char *key, int writeOrder, PanelEditor p)
{
    return Member<T, M, V>(key, "", writeOrder, p);
}

// The spin edit's maximum: a floating value of the control, published for the senders.
constexpr BindingKey MaxValueKey(int writeOrder, PanelEditor p)
{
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
    auto view = [](ControlView &out, const TComponent &c) { out.maxValue = c.PubMaxValue(); };
    return BindingKey{"MaxValue", KeyType::Maximum, "", writeOrder, p, get, set, view};
}

using V = ControlView;
using Spin = TgpSpinEdit;
using Grid = TGPStringGrid;
using Time = TgpTimeEdit;

const BindingKey kSpinEdit[] = {
    MaxValueKey(0, {20, 15, "Макс. значение"}),
    Int<Spin, &Spin::registerType, &V::registerType>("registerType", 1, {180, 15, kRegisterType}),
    Int<Spin, &Spin::numberRegister, &V::numberRegister>("numberRegister", 2, {180, 120, kNumberRegister}),
    Int<Spin, &Spin::direction, &V::direction>("direction", 3, {220, 15, kDirection}),
    Int<Spin, &Spin::adresTablo, &V::adresTablo>("adresTablo", 4, {220, 120, kBoard}),
};

const BindingKey kStringGrid[] = {
    Int<Grid, &Grid::countLine, &V::countLine>("countLine", 2, {180, 15, "Количество строк"}),
    Int<Grid, &Grid::registerType, &V::registerType>("registerType", 0, {220, 15, kRegisterType}),
    Member<Grid, &Grid::numberRegister, &V::registerList>("numberRegister", "0", 1,
                                                          {180, 120, kNumberRegister}),
    Int<Grid, &Grid::adresTablo, &V::adresTablo>("adresTablo", 3, {220, 120, kBoard}),
};

// A check box and a button carry the same binding: one bit of one register.
template <class T>
const BindingKey kBit[] = {
    Int<T, &T::registerType, &V::registerType>("registerType", 0, {180, 15, kRegisterType}),
    Int<T, &T::numberRegister, &V::numberRegister>("numberRegister", 1, {180, 120, kNumberRegister}),
    Int<T, &T::Value, &V::Value>("Value", 2, {220, 15, "Значение"}),
    Int<T, &T::adresTablo, &V::adresTablo>("adresTablo", 3, {220, 120, kBoard}),
};

const BindingKey kTimeEdit[] = {
    Member<Time, &Time::mask, &V::mask>("mask", "", 0, {180, 15, "Маска"}),
    Int<Time, &Time::numberRegister, &V::numberRegister>("numberRegister", 1, {180, 120, kNumberRegister}),
    Int<Time, &Time::direction, &V::direction>("direction", 2, {220, 15, kDirection}),
    Int<Time, &Time::adresTablo, &V::adresTablo>("adresTablo", 3, {220, 120, kBoard}),
};

std::vector<const BindingKey *> Sorted(BoundKind kind, bool (*before)(const BindingKey *, const BindingKey *))
{
    std::vector<const BindingKey *> keys;
    for (const BindingKey &k : BindingKeys(kind))
        keys.push_back(&k);
    std::stable_sort(keys.begin(), keys.end(), before);
    return keys;
}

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
        return {};
    }
}

const BindingKey *FindBindingKey(BoundKind kind, const QString &key)
{
    for (const BindingKey &k : BindingKeys(kind)) {
        if (key == QLatin1String(k.key))
            return &k;
    }
    return nullptr;
}

bool OverTheCaption(const BindingKey &key)
{
    return key.panel.row < 60;
}

std::vector<const BindingKey *> KeysInWriteOrder(BoundKind kind)
{
    return Sorted(kind,
                  [](const BindingKey *a, const BindingKey *b) { return a->writeOrder < b->writeOrder; });
}

std::vector<const BindingKey *> KeysInPanelOrder(BoundKind kind)
{
    return Sorted(kind, [](const BindingKey *a, const BindingKey *b) {
        return std::pair(a->panel.row, a->panel.column) < std::pair(b->panel.row, b->panel.column);
    });
}

void LoadBindingKeys(const platform::IniReader &ini, const QString &section, TComponent &c, BoundKind kind)
{
    for (const BindingKey &k : BindingKeys(kind)) {
        const QString key = QLatin1String(k.key);
        KeyValue v;
        if (k.type == KeyType::Text)
            v.text = ini.ReadString(section, key, QString::fromUtf8(k.textDefault));
        else
            v.number = ini.ReadInteger(section, key, 0);
        k.set(c, v);
    }
}

void SaveBindingKey(platform::TIniFile &ini, const QString &section, const TComponent &c,
                    const BindingKey &key)
{
    const QString name = QLatin1String(key.key);
    const KeyValue v = key.get(c);
    if (key.type == KeyType::Text)
        ini.WriteString(section, name, v.text);
    else
        ini.WriteInteger(section, name, int(std::trunc(v.number)));
}

void SaveBindingKeys(platform::TIniFile &ini, const QString &section, const TComponent &c, BoundKind kind)
{
    for (const BindingKey *k : KeysInWriteOrder(kind))
        SaveBindingKey(ini, section, c, *k);
}

void ViewBindingKeys(ControlView &view, const TComponent &c, BoundKind kind)
{
    for (const BindingKey &k : BindingKeys(kind))
        k.toView(view, c);
}

QString EditorText(const BindingKey &key, const TComponent &c)
{
    const KeyValue v = key.get(c);
    switch (key.type) {
    case KeyType::Text:
        return v.text;
    case KeyType::Maximum:
        return platform::FloatToStr(v.number);
    case KeyType::Integer:
        break;
    }
    return QString::number(int(v.number));
}

void ApplyEditorText(const BindingKey &key, TComponent &c, const QString &text)
{
    KeyValue v;
    if (key.type == KeyType::Text)
        v.text = text;
    else
        v.number = platform::StrToInt(text);
    key.set(c, v);
}

} // namespace protocol
