// The keys of a control's "config.ini" section, as the loader reads them and the editor's save
// writes them, for each bindable kind; and the save's places of each kind's binding keys.
#include "protocol/BindingKeys.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <set>

namespace {

using protocol::BoundKind;
using protocol::KeyOrder;

QStringList Names(const std::vector<const protocol::BindingKey *> &keys)
{
    QStringList out;
    for (const protocol::BindingKey *k : keys)
        out << QLatin1String(k->key);
    return out;
}

QStringList Words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(SectionKeys, EachKindReadsAndWritesItsKeysInTheFilesOrder)
{
    const struct {
        BoundKind kind;
        const char *read;
        const char *written;
    } cases[] = {
        {BoundKind::TcxButton, "Caption x y Width Height Visible Tag",
         "Caption x y Width Height Visible Tag"},
        {BoundKind::TcxLabel, "Caption x y Width Height Visible Tag", "Caption x y Width Height Visible Tag"},
        {BoundKind::TcxCheckBox, "Caption x y Width Height Visible Tag",
         "Caption x y Width Height Visible Tag"},
        {BoundKind::TcxTextEdit, "x y Width Height Visible Tag", "x y Width Height Visible Tag"},
        {BoundKind::TgpSpinEdit,
         "MaxValue registerType numberRegister direction adresTablo x y Width Height Visible Tag",
         "MaxValue registerType numberRegister direction adresTablo x y Width Height Visible Tag"},
        {BoundKind::TGPCheckBox,
         "Caption registerType numberRegister Value adresTablo x y Width Height Visible Tag",
         "Caption registerType numberRegister Value adresTablo x y Width Height Visible Tag"},
        {BoundKind::TGPButton,
         "Caption registerType numberRegister Value adresTablo x y Width Height Visible Tag",
         "Caption registerType numberRegister Value adresTablo x y Width Height Visible Tag"},
        {BoundKind::TGPStringGrid,
         "countLine registerType numberRegister adresTablo x y Width Height Visible Tag",
         "registerType numberRegister countLine adresTablo x y Width Height Visible Tag"},
        {BoundKind::TgpTimeEdit,
         "Caption mask numberRegister direction adresTablo x y Width Height Visible Tag",
         "Caption mask numberRegister direction adresTablo x y Width Height Visible Tag"},
        {BoundKind::Other, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(Names(protocol::SectionKeys(c.kind, KeyOrder::Read)), Words(c.read));
        EXPECT_EQ(Names(protocol::SectionKeys(c.kind, KeyOrder::Write)), Words(c.written));
    }
}

// Each binding key of a kind has a place of its own in the save: the places are 0, 1, 2, ...
// with none repeated and none left out, so the save's order does not hang on the sort. The
// layout keys have none: their table's order is the save's.
TEST(SectionKeys, NoKindsWriteOrderRepeatsAPlace)
{
    for (const protocol::BindingKey &k : protocol::LayoutKeys())
        EXPECT_EQ(k.writeOrder, -1) << k.key << " has a place that the save does not use";
    for (BoundKind kind : {BoundKind::TgpSpinEdit, BoundKind::TGPCheckBox, BoundKind::TGPButton,
                           BoundKind::TGPStringGrid, BoundKind::TgpTimeEdit}) {
        SCOPED_TRACE(int(kind));
        const auto keys = protocol::BindingKeys(kind);
        ASSERT_FALSE(keys.empty());
        std::set<int> places;
        for (const protocol::BindingKey &k : keys)
            EXPECT_TRUE(places.insert(k.writeOrder).second) << k.key << " repeats place " << k.writeOrder;
        EXPECT_EQ(*places.begin(), 0);
        EXPECT_EQ(*places.rbegin(), int(keys.size()) - 1);
    }
}

} // namespace
