/*
 * Checks the value type Variant, the arena that can make its containers, and the insertion-ordered
 * map behind its dictionaries. Plain values convert between kinds or are refused, while lists and
 * dictionaries are shared by the variants that hold them. Several tests aim at lifetime: a value
 * taken from inside its own container, and one that outlives both its arena and its tree.
 */
#include "base/Variant.h"
#include "base/VariantArena.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ranges>
#include <thread>

namespace {

using Base::Dictionary;
using Base::List;
using Base::Variant;
using Kind = Variant::Kind;

TEST(Variant, ConvertsBetweenPlainKindsOrRefuses) {
    // An empty Expected means the conversion is refused. Halves round to the even neighbour, so
    // 2.5 gives 2 and 3.5 gives 4. A number too large for an integer kind is refused, as is NaN,
    // but 1e300 becomes infinity as a Float. Text may have blanks around it, yet "12.0" is no
    // integer. As widths are distinct in comparisons, the kind of the result is checked along with
    // its value.
    const struct {
        Variant From;
        Kind To;
        std::optional<Variant> Expected;
    } cases[] = {
        {std::int64_t{7}, Kind::Int32, 7},
        {std::int64_t{1} << 40, Kind::Int32, std::nullopt},
        {-1, Kind::UInt64, std::nullopt},
        {2.5, Kind::Int32, 2},
        {3.5f, Kind::UInt8, std::uint8_t{4}},
        {NAN, Kind::Int64, std::nullopt},
        {1e300, Kind::Float, INFINITY},
        {" 12 ", Kind::Int32, 12},
        {"12.0", Kind::Int32, std::nullopt},
        {"tRue", Kind::Bool, true},
        {"yes", Kind::Bool, std::nullopt},
        {0.25, Kind::Bool, true},
        {true, Kind::Double, 1.0},
        {true, Kind::Text, "True"},
        {0.1f, Kind::Text, "0.1"},
        {nullptr, Kind::Int32, std::nullopt},
        {nullptr, Kind::Text, std::nullopt},
        {nullptr, Kind::List, std::nullopt},
        {Dictionary(), Kind::Text, std::nullopt},
        {Base::DateTime(), Kind::Text, std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.From.ConvertedTo(test.To), test.Expected) << test.From << " to " << KindName(test.To);
    // Where ConvertedTo returns an empty optional, To throws.
    EXPECT_THROW(Variant("x").To<int>(), Base::CastError);
}

TEST(Variant, WidthsStayDistinctAndContainersCompareByIdentity) {
    EXPECT_NE(Variant(1), Variant(std::int64_t{1}));
    EXPECT_NE(Variant(false), Variant());
    // Unlike plain doubles, NaN equals NaN here, whatever its sign, and so the hashes have to
    // agree too.
    EXPECT_EQ(Variant(NAN), Variant(-NAN));
    EXPECT_EQ(Variant(NAN).Hash(), Variant(-NAN).Hash());

    const Variant list = List{1};
    const Variant copy = list;
    // Both variants hold the same list, so the element added through copy shows up in the
    // original.
    copy.AsList()->push_back(2);
    EXPECT_EQ(list.AsList()->size(), 2u);
    EXPECT_EQ(list, copy);
    // The contents match, but it is another list.
    EXPECT_NE(list, Variant(List{1, 2}));
}

TEST(Variant, CanBeReplacedByItsOwnChild) {
    Variant tree = Dictionary{{"leaf", std::string(100, 'x')}};
    Variant& leaf = tree.AsDictionary()->At("leaf");
    // The leaf lives in the dictionary that this assignment releases, so its value must be taken
    // out before the old one goes. The 100 characters are too many to be stored within a string
    // object itself.
    tree = std::move(leaf);
    EXPECT_EQ(tree, std::string(100, 'x'));
}

TEST(VariantArena, ItsValuesOutliveItAndTheRestOfTheirTree) {
    Base::ListPtr kept;
    {
        const Base::VariantArena arena;
        const Base::DictionaryPtr root = arena.Make(Dictionary{{"list", arena.Make(List{1, std::string(40, 'x')})}});
        // Holds on to the inner list alone; the root, the fillers and the arena go at the end of
        // the block.
        kept = root->At("list").AsList();
        // Enough to need more than the arena's first buffer.
        for (int filler = 0; filler < 1000; ++filler)
            root->Set("filler" + std::to_string(filler), arena.Make(List{filler}));
    }
    // The list must still be able to grow now that its arena is gone.
    kept->push_back(2);
    EXPECT_EQ(*kept, (List{1, std::string(40, 'x'), 2}));
    // The last value of a tree may go on another thread than the one that made it.
    std::thread([taken = std::move(kept)]() mutable { taken.reset(); }).join();
}

TEST(OrderedMap, KeepsInsertionOrderThroughGrowthReplacementAndRemoval) {
    Base::OrderedMap<int, int> map;
    for (const int key : std::views::iota(0, 100) | std::views::reverse)
        map[key * 64] = key;
    // Replacing a value keeps the key's place: 99 * 64 was stored first and stays first.
    map.Set(99 * 64, -1);
    // Removes 3 to 98, which leaves 99, 2, 1 and 0 in the order they were stored. All keys are
    // multiples of 64 and so agree in their low six bits, which is hard on an index that uses
    // those.
    for (const int key : std::views::iota(3, 99))
        EXPECT_TRUE(map.Remove(key * 64));

    EXPECT_EQ(map, (Base::OrderedMap<int, int>{{99 * 64, -1}, {128, 2}, {64, 1}, {0, 0}}));
    EXPECT_FALSE(map.Contains(3 * 64));
    // Set replaces the value of a key already there, while Add refuses it.
    EXPECT_THROW(map.Add(0, 1), Base::ArgumentError);
}

TEST(OrderedMap, BuiltFromEntriesIsTheMapOfStoringThemInTurn) {
    using Map = Base::OrderedMap<std::string, int>;
    // Small and large maps, with and without repeated keys, and one that repeats down to a small one.
    for (const auto& [count, distinct] : {std::pair{5, 5}, {5, 2}, {40, 40}, {40, 27}, {40, 3}}) {
        std::vector<Map::value_type> entries;
        Map inTurn;
        for (int value = 0; value < count; ++value) {
            // 7 shares no factor with any of the counts of distinct keys, so every key turns up,
            // though out of order: for 5 keys the numbers run 0, 2, 4, 1, 3.
            std::string key = "key" + std::to_string(value * 7 % distinct);
            inTurn.Set(key, value);
            entries.emplace_back(std::move(key), value);
        }
        Map map = Map::FromEntries(std::move(entries));
        EXPECT_EQ(map, inTurn) << count << " entries, " << distinct << " keys";

        // The index stays sound for what comes after.
        map.Set("new", -1);
        EXPECT_TRUE(map.Remove("key0"));
        // The -2 stands for a missing key, as stored values are never below -1.
        for (const auto& [key, value] : inTurn)
            EXPECT_EQ(map.Find(key) ? *map.Find(key) : -2, key == "key0" ? -2 : value) << key;
        EXPECT_EQ(map.At("new"), -1);
    }
}

}  // namespace
