/*
 * Checks reading from loosely typed dictionaries: conversion of the stored value, defaults for
 * failures, lists, dates and nested dictionaries, and finally merging, comparing and hashing. Most
 * cases put one value under the key "key", read it back as some type and compare the result.
 * Reading must not throw on a bad value; it answers with nothing or with the caller's default.
 */
#include "foundation/collections/DictionaryExtensions.h"

#include "base/Reflection.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

namespace Zarel::Util::DictionaryExtensions {
namespace {

using Base::DateTime;
using Base::Dictionary;
using Base::DictionaryPtr;
using Base::List;
using Base::Variant;

// The values are 0, 1 and 2, so a stored 1 means Gold.
enum class Metal { Tin, Gold, Lead };

[[maybe_unused]] void Describe(Base::TypeBuilder<Metal>& type) {
    type.Enumerators({"Tin", "Gold", "Lead"});
}

Dictionary Holding(Variant value) {
    return {{"key", std::move(value)}};
}

// Stores each value alone and asks for it as R. An empty pair of braces on the right means that no
// conversion exists.
template <class R>
void ExpectConversions(std::initializer_list<std::pair<Variant, std::optional<R>>> cases) {
    for (const auto& [stored, wanted] : cases)
        EXPECT_EQ(TryGetValue<R>(Holding(stored), "key"), wanted) << stored;
}

TEST(DictionaryExtensions, ConvertWhatIsStored) {
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text may have spaces
    // around it but must be a whole number, and 2^40 does not fit an int.
    ExpectConversions<int>({{std::uint64_t{7}, 7},
                            {std::int64_t{1} << 40, {}},
                            {2.5, 2},
                            {3.5, 4},
                            {NAN, {}},
                            {true, 1},
                            {" -12 ", -12},
                            {"12.0", {}},
                            {nullptr, {}}});
    ExpectConversions<std::uint64_t>({{-1, {}}, {"18446744073709551615", UINT64_MAX}});
    ExpectConversions<bool>({{" tRUE ", true}, {"yes", {}}, {0, false}, {0.1, true}});
    // Too large a number becomes infinity here and is no failure, unlike the integers above.
    ExpectConversions<float>({{"1.5", 1.5f}, {1e300, INFINITY}});
    ExpectConversions<std::string>({{true, "True"}, {1234.5, "1234.5"}, {Dictionary(), {}}, {DateTime(), {}}});
    // A stored null is a valid null dictionary, whereas for an int it converts to nothing.
    ExpectConversions<DictionaryPtr>({{"text", {}}, {nullptr, DictionaryPtr()}});
}

TEST(DictionaryExtensions, AnswerEveryFailureWithTheDefault) {
    EXPECT_EQ(Get(nullptr, "key", 5), 5);
    EXPECT_EQ(Get(Holding(1), "other", 5), 5);
    EXPECT_EQ(Get(Holding(List()), "key", "default"), "default");
    const std::map<int, int> typed{{1, 2}};
    EXPECT_EQ(Get(typed, 1, 5), 2);
    EXPECT_EQ(Get(typed, 2, 5), 5);
}

TEST(DictionaryExtensions, OnlyGetValueTypeReadsAnEnumerationFromANameOrNumber) {
    EXPECT_EQ(GetValueType(Holding("Gold"), "key", Metal::Lead), Metal::Gold);
    EXPECT_EQ(GetValueType(Holding(1), "key", Metal::Lead), Metal::Gold);
    // Names are matched with their case, so "gold" falls back to the default.
    EXPECT_EQ(GetValueType(Holding("gold"), "key", Metal::Lead), Metal::Lead);
    // Get does not parse names, but it does return a value that was stored as the enumeration
    // itself.
    EXPECT_EQ(Get(Holding("Gold"), "key", Metal::Lead), Metal::Lead);
    EXPECT_EQ(Get(Holding(Base::ToVariant(Metal::Gold)), "key", Metal::Lead), Metal::Gold);
}

TEST(DictionaryExtensions, MakeAListOfAnything) {
    const Variant list = List{1, 2};
    // Compares pointers: a stored list is handed out itself, not as a copy.
    EXPECT_EQ(GetList(Holding(list), "key"), list.AsList());
    EXPECT_EQ(GetList(Holding(list), "other"), nullptr);
    // Splitting keeps empty parts and does not trim spaces. Without a separator the text stays
    // whole, as the next check shows.
    EXPECT_EQ(*GetList(Holding("a,, b"), "key", ','), (List{"a", "", " b"}));
    EXPECT_EQ(*GetList(Holding("a,b"), "key"), List{"a,b"});
    // Even an empty text or a null is wrapped as a single element, so only a missing key gives no
    // list.
    for (const Variant& single : List{"", nullptr, 3, Dictionary()})
        EXPECT_EQ(*GetList(Holding(single), "key", ','), List(1, single));
}

TEST(DictionaryExtensions, TellAMissingDateFromAnInvalidOne) {
    Testing::World world;
    // The two fallback dates differ from each other and from the real one, so each result tells
    // which way was taken.
    const DateTime none(2001, 1, 1), invalid(2002, 2, 2), date(2024, 3, 4, 5, 6, 7, Base::DateTimeKind::Utc);
    const auto read = [&](Variant stored) { return GetDateTime(Holding(stored), "key", none, invalid); };
    EXPECT_EQ(read(date), date);
    EXPECT_EQ(read("2024-03-04T05:06:07Z"), date);
    EXPECT_EQ(read("2024-03-04T05:06:07Z").Kind(), Base::DateTimeKind::Utc);
    // A stored null counts as missing; text that is no date, here for its month 13, counts as
    // invalid and is logged.
    EXPECT_EQ(read(nullptr), none);
    EXPECT_EQ(read("2024-13-01"), invalid);
    EXPECT_TRUE(world.Logged("2024-13-01 is not a valid date"));
}

TEST(DictionaryExtensions, OnlyCreateAttachesAChild) {
    const auto root = std::make_shared<Dictionary>(Holding(Holding(1)));
    // The path ends at the number 1, which is no dictionary, so a detached one is returned and
    // what is set on it is lost.
    GetChildDictionary(root, {"key", "key"})->Set("lost", true);
    EXPECT_EQ(*GetChildDictionary(*root, "key"), Holding(1));

    // Here the 1 is replaced by a dictionary, and the new child can be found again from the root.
    CreateChildDictionary(root, {"key", "key", "new"})->Set("key", 2);
    EXPECT_EQ(*GetChildDictionary(root, {"key", "key", "new"}), Holding(2));
}

TEST(DictionaryExtensions, MergeCompareAndHashByEntry) {
    // The later dictionary wins, so b becomes 3, and a null value is kept as an entry of its own,
    // different from 0.
    const Dictionary merged =
        MergeDictionary(Dictionary{{"a", 1}, {"b", 2}}, Dictionary{{"b", 3}}, Dictionary{{"c", nullptr}});
    const Dictionary reordered{{"c", nullptr}, {"b", 3}, {"a", 1}};
    const Dictionary changed{{"c", 0}, {"b", 3}, {"a", 1}};
    EXPECT_TRUE(DictionaryEquals(merged, reordered));
    EXPECT_FALSE(DictionaryEquals(merged, changed));
    EXPECT_FALSE(DictionaryEquals(merged, nullptr));
    // The comparison passed in decides about the values, so null and 0 now count as equal.
    EXPECT_TRUE(DictionaryEquals(merged, changed, [](const Variant&, const Variant&) { return true; }));
    EXPECT_EQ(DeepHashCode(merged), DeepHashCode(reordered));
    EXPECT_NE(DeepHashCode(merged), DeepHashCode(changed));
}

}  // namespace
}  // namespace Zarel::Util::DictionaryExtensions
