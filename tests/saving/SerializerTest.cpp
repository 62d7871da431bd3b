/*
 * Checks that described classes can be written to JSON, read back, compared, validated and diffed
 * member by member. Chest gathers the member kinds to cover: text, an optional, polymorphic items,
 * two sorts of map, a nested object and nested lists. Box wraps a single value, so Written and
 * Read can try one type without a class of its own. The fixture registers the concrete classes and
 * chooses the class for each Loot that is read. The validation log is static, so tests clear it
 * before they compare its text.
 */
#include "foundation/json/JsonExtensions.h"
#include "saving/differences/Difference.h"
#include "saving/serializer/ReflectionDeserializer.h"
#include "saving/serializer/ReflectionSerializer.h"
#include "saving/serializer/Saved.h"
#include "saving/serializer/TypeInfo.h"
#include "support/engine/World.h"
#include "support/foundation/ErrorOf.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace Zarel::Saving {
namespace {

using Base::DateTime;
using Base::DateTimeKind;
using testing::ElementsAre;
using Testing::ErrorOf;
using testing::HasSubstr;

// JSON holds the number, Tin as 0 and Gold as 1, while differences print the name.
enum class Metal { Tin, Gold };

void Describe(Base::TypeBuilder<Metal>& type) {
    type.Enumerators({"Tin", "Gold"});
}

// Abstract, so the reader can't create one itself and relies on the deserializer that the fixture
// sets.
struct Loot : ReflectionSerializable {
    static void Describe(Base::TypeBuilder<Loot>& type) { Saved(type).Field("Amount", &Loot::Amount); }
    virtual std::string ToString() const = 0;

    int Amount = 0;
};

struct Coin : Loot {
    // The class's own members are written ahead of the inherited ones, hence
    // {"Kind":0,"Amount":3}.
    static void Describe(Base::TypeBuilder<Coin>& type) { Saved<Loot>(type).Field("Kind", &Coin::Kind); }
    std::string ToString() const override { return "coin"; }
    // A negative amount fails at once, without reaching the base check. The validation tests use
    // this to make a nested object invalid.
    bool Validate() override { return Amount >= 0 && Loot::Validate(); }

    Metal Kind = Metal::Tin;
};

// Saves nothing beyond Amount, so a missing Kind is what tells a written gem from a coin.
struct Gem : Loot {
    static void Describe(Base::TypeBuilder<Gem>& type) { Saved<Loot>(type); }
    std::string ToString() const override { return "gem"; }
};

struct Chest : ReflectionSerializable {
    static void Describe(Base::TypeBuilder<Chest>& type) {
        // The mark belongs to the field just before it: Note may be absent, Owner may not.
        Saved(type).Field("Owner", &Chest::Owner).Field("Note", &Chest::Note).Mark(Optional());
        type.Field("Items", &Chest::Items).Field("Counts", &Chest::Counts).Field("Metals", &Chest::Metals);
        type.Field("Top", &Chest::Top);
        // Opened is still written to JSON, but a change to it makes a chest neither different nor
        // nontrivial.
        type.Field("Opened", &Chest::Opened).Mark(IgnoreDifferences()).Mark(IgnoreNonTrivialValue());
        type.Mark(DoNotCollectDifferences());
        // Matches the default of Level, so an untouched chest stays trivial and a Level of 0
        // counts as data.
        type.Field("Level", &Chest::Level).Mark(TrivialValue{1});
        // Lets validation accept nulls within the inner lists. Items has no such mark, so a null
        // item fails there.
        type.Field("Slots", &Chest::Slots).Mark(AllowNullEntries());
        // Described for the console audience only, so it is left out of the JSON and out of
        // comparisons.
        type.For(Base::Audience::Console).Field("Cache", &Chest::Cache);
    }

    std::string Owner;
    std::optional<std::string> Note;
    std::vector<std::shared_ptr<Loot>> Items;
    Base::OrderedMap<std::string, int> Counts;
    std::map<Metal, int> Metals;
    Coin Top;
    DateTime Opened;
    std::int64_t Level = 1;
    std::vector<std::vector<std::optional<int>>> Slots;
    int Cache = 0;
};

/// A plain class with one member.
template <class T>
struct Box {
    // The fixed name gives error messages the same text whatever T is.
    static void Describe(Base::TypeBuilder<Box>& type) { Saved(type).Named("Test.Box").Field("v", &Box::Value); }

    T Value{};
};

template <class T>
std::string Written(T value) {
    // Cuts off the five characters {"v": and the closing brace. For {"v":7}, seven characters
    // long, this is substr(5, 1), which gives 7.
    const std::string json = ReflectionSerializer::SerializeToJSON(Box<T>{std::move(value)});
    return json.substr(5, json.size() - 6);
}

template <class T>
T Read(const std::string& value) {
    // The text goes in as it stands, so a JSON string must bring its own quotes.
    return ReflectionDeserializer::DeserializeFromJSON<Box<T>>("{\"v\":" + value + "}")->Value;
}

// Returns the base pointer so that one braced list can mix coins and gems. The class written is
// then the one the object has at run time.
template <class T>
std::shared_ptr<Loot> LootOf(int amount) {
    auto loot = std::make_shared<T>();
    loot->Amount = amount;
    return loot;
}

// Takes a plain function pointer, so only lambdas without captures fit. Two calls with the same
// change give equal chests that share no objects.
Chest Changed(void (*change)(Chest&)) {
    Chest chest;
    change(chest);
    return chest;
}

// Prints a missing side as "-", which keeps it apart from a value whose text happens to be "null".
std::vector<std::string> Texts(const std::vector<Difference>& differences) {
    std::vector<std::string> texts;
    for (const Difference& each : differences)
        texts.push_back(each.Path + ": " + (each.HasOriginalValue ? each.OriginalValue : "-") + " > " +
                        (each.HasNewValue ? each.NewValue : "-"));
    return texts;
}

class SavedDataTest : public testing::Test {
protected:
    Testing::World world{[] {
        Base::TypeRegistry::Instance().Add<Chest, Coin, Gem>();
        ReflectionSerialization::SetDeserializer<Loot>([](const Base::Variant& tree) -> Base::Variant {
            // A tree that is no dictionary gives an empty variant. Otherwise Kind decides, which
            // works because a coin writes Kind even when it is 0.
            const Base::DictionaryPtr keys = tree.AsDictionary();
            if (!keys)
                return {};
            return keys->Contains("Kind") ? ReflectionDeserializer::DeserializeObject<Coin>(tree)
                                          : ReflectionDeserializer::DeserializeObject<Gem>(tree);
        });
    }};
};

TEST_F(SavedDataTest, WritesItsSavedMembersAndReadsThemBack) {
    Chest chest;
    chest.Owner = "Zoë";
    chest.Items = {LootOf<Coin>(3), LootOf<Gem>(4)};
    // Out of alphabetical order on purpose: the JSON must keep the order of insertion.
    chest.Counts = {{"b", 1}, {"a", 2}};
    chest.Metals = {{Metal::Gold, 10}};
    chest.Top.Kind = Metal::Gold;
    chest.Slots = {{7, std::nullopt}};
    // Must not travel: the loaded chest has 0 here again.
    chest.Cache = 9;

    const std::string json = ReflectionSerializer::SerializeToJSON(chest);
    // The unset Note is left out altogether. Metals has enumeration keys, so it becomes a list of
    // Key and Value pairs, whereas Counts with its text keys becomes an object.
    EXPECT_EQ(json, R"({"Owner":"Zoë","Items":[{"Kind":0,"Amount":3},{"Amount":4}],"Counts":{"b":1,"a":2},)"
                    R"("Metals":[{"Key":1,"Value":10}],"Top":{"Kind":1,"Amount":0},"Opened":"0001-01-01T00:00:00Z",)"
                    R"("Level":1,"Slots":[[7,null]]})");
    EXPECT_EQ(Util::JsonExtensions::ToJson(*ReflectionSerializer::SerializeToDictionary(chest)), json);

    const auto loaded = ReflectionDeserializer::DeserializeFromJSON<Chest>(json);
    EXPECT_EQ(ReflectionSerializer::SerializeToJSON(*loaded), json);
    EXPECT_FALSE(loaded->DiffersFrom(chest));
    EXPECT_EQ(loaded->Cache, 0);
}

TEST_F(SavedDataTest, PropertiesComeFirstAndARepeatedNameTakesTheLaterMember) {
    struct Tally {
        static void Describe(Base::TypeBuilder<Tally>& type) {
            Saved(type).Field("First", &Tally::First).Field("Count", &Tally::Count).Field("Fixed", &Tally::Fixed);
            // The property Count reads First, which is 1, yet the JSON shows 2: the name keeps the
            // property's leading place and takes the later field's value. Computed has no setter
            // and Fixed is const, and neither is written.
            type.Property("Count", &Tally::First, [](Tally&, int) {}).Property("Computed", &Tally::First);
        }

        int First = 1;
        int Count = 2;
        const int Fixed = 3;
    };
    EXPECT_EQ(ReflectionSerializer::SerializeToJSON(Tally()), R"({"Count":2,"First":1})");

    struct Shadow : Tally {
        static void Describe(Base::TypeBuilder<Shadow>& type) {
            // First is now described twice. It stands in the place of Shadow's own member but
            // takes the value of the inherited one, which comes later, so 1 is written and not 5.
            Saved<Tally>(type).Field("Extra", &Shadow::Extra).Field("First", &Shadow::Own);
        }

        int Extra = 4;
        int Own = 5;
    };
    EXPECT_EQ(ReflectionSerializer::SerializeToJSON(Shadow()), R"({"Count":2,"Extra":4,"First":1})");
}

TEST_F(SavedDataTest, OnlyOptionalMembersMayBeAbsent) {
    struct Label {
        static void Describe(Base::TypeBuilder<Label>& type) {
            Saved(type).Field("Text", &Label::Text).Mark(Optional());
        }

        std::string Text = "unnamed";
    };
    // The unknown key is ignored, and the absent member keeps its default.
    EXPECT_EQ(ReflectionDeserializer::DeserializeFromJSON<Label>(R"({"Other":1})")->Text, "unnamed");
    // A null for a required member counts as no value at all.
    EXPECT_EQ(ErrorOf<SerializationError>([] { Read<int>("null"); }), "No serialized value for v in Box");
    EXPECT_EQ(ErrorOf<SerializationError>([] { Written(std::optional<int>()); }),
              "Required member v of type Test.Box has no value.");
}

TEST_F(SavedDataTest, DatesAreStoredInUtc) {
    EXPECT_EQ(Written(DateTime(2020, 1, 2, 3, 4, 5)), R"("2020-01-02T03:04:05Z")");
    // A second has ten million ticks, so 1,234,500 of them are 0.12345 seconds. Trailing zeros are
    // dropped.
    EXPECT_EQ(Written(DateTime(2020, 1, 2) + Base::TimeSpan(1'234'500)), R"("2020-01-02T00:00:00.12345Z")");
    EXPECT_EQ(Read<DateTime>(Written(DateTime::MaxValue())), DateTime::MaxValue());
    // Strides through the whole range of dates in about a thousand steps and checks the written
    // form and the way back for each.
    for (std::int64_t ticks = 0; ticks < DateTime::MaxTicks; ticks += DateTime::MaxTicks / 997 + 12'345) {
        const DateTime date(ticks);
        EXPECT_EQ(Written(date), '"' + date.ToString(ReflectionSerialization::Iso8601Format[0]) + '"');
        EXPECT_EQ(Read<DateTime>(Written(date)), date);
    }

    const DateTime noon(2015, 6, 30, 12, 0, 0, DateTimeKind::Utc);
    // With local time two hours ahead, noon local must be written as 10:00 UTC.
    world.Clock().SetLocalOffset(Base::TimeSpan::FromHours(2));
    EXPECT_EQ(Written(noon.WithKind(DateTimeKind::Local)), R"("2015-06-30T10:00:00Z")");

    // An offset is subtracted, so noon at +03:00 is 09:00 UTC. A date with no ending is taken as
    // UTC, not as local time, although the local offset is still two hours.
    for (const auto& [ending, expected] : {std::pair("Z", noon), std::pair(".25Z", noon.AddSeconds(0.25)),
                                           std::pair("+03:00", noon.AddHours(-3)), std::pair("", noon)}) {
        const auto date = Read<DateTime>(std::string("\"2015-06-30T12:00:00") + ending + '"');
        EXPECT_EQ(date, expected) << ending;
        EXPECT_EQ(date.Kind(), DateTimeKind::Utc) << ending;
    }
}

TEST_F(SavedDataTest, ValuesAreConvertedToTheirMembersTypes) {
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text that holds a number is
    // converted too.
    EXPECT_THAT(Read<std::vector<int>>(R"([2, 2.5, 3.5, "7"])"), ElementsAre(2, 2, 4, 7));
    // Reading accepts a number that has no enumerator; finding it is left to validation.
    EXPECT_EQ(Read<Metal>("3"), static_cast<Metal>(3));
    EXPECT_EQ(Read<std::optional<Metal>>("1"), Metal::Gold);
    EXPECT_EQ(Read<std::uint64_t>(Written(UINT64_MAX)), UINT64_MAX);
    EXPECT_EQ(Written(Base::Bytes{0, 255}), "[0,255]");
    EXPECT_THAT(Read<Base::Bytes>("[0,255]"), ElementsAre(0, 255));
    EXPECT_THAT(Read<std::set<std::string>>(R"(["b","","b"])"), ElementsAre("", "b"));
    // The 5 is no pair and is skipped, whereas a pair without its Value is refused, as the next
    // test shows.
    EXPECT_THAT((Read<std::map<Metal, int>>(R"([5,{"Key":1,"Value":10}])")), ElementsAre(std::pair(Metal::Gold, 10)));
    EXPECT_EQ(Written(Read<Base::Variant>(R"({"a":[1,true]})")), R"({"a":[1,true]})");
}

TEST_F(SavedDataTest, TreesOfTheWrongShapeAreRefused) {
    // 2147483648 is one more than the largest int.
    for (const char* value : {"true", "\"\"", "\"x\"", "2147483648", "1e99", "[]", "{}"})
        EXPECT_THROW(Read<int>(value), Base::Error) << value;
    // 4294967297 is 2^32 + 1, which would pass for Gold if it were cut to 32 bits.
    for (const char* value : {"\"Gold\"", "4294967297", "false"})
        EXPECT_THROW(Read<Metal>(value), Base::Error) << value;
    for (const char* value : {"[256]", "[null]", "[[]]", "\"ab\""})
        EXPECT_THROW(Read<Base::Bytes>(value), Base::Error) << value;
    for (const char* value : {R"({"1":1})", R"([{"Key":1}])", "1"})
        EXPECT_THROW((Read<std::map<Metal, int>>(value)), Base::Error) << value;
    EXPECT_THROW(Read<std::string>("1"), Base::Error);
    // The second date fails because 2015 is no leap year; the others break the format or the range
    // of a single part.
    for (const char* date : {"2015-06-30", "2015-02-29T12:00:00Z", "2015-06-30T24:00:00Z", "2015-06-3xT12:00:00Z",
                             "+015-06-30T12:00:00Z", "2015-06-30T12:00:00.-1Z", "2015-06-30 12:00:00Z"})
        EXPECT_THROW(Read<DateTime>('"' + std::string(date) + '"'), Base::Error) << date;
    EXPECT_THROW(Read<Coin>("\"\""), Base::Error);
    EXPECT_THROW(Read<int>("["), Base::FormatError);
    world.TakeErrors();
}

TEST_F(SavedDataTest, WhatCannotBeSavedWholeIsRefused) {
    // Its base is registered, but that is not enough: the object's own class must be.
    struct Unregistered : Coin {};
    EXPECT_THAT(ErrorOf<SerializationError>([] { Written(LootOf<Unregistered>(1)); }), HasSubstr("Unregistered"));
    EXPECT_EQ(ErrorOf<SerializationError>([] { ReflectionSerializer::SerializeToDictionary(5); }),
              "Can't serialize 5; not an object.");
    EXPECT_THROW(ReflectionSerializer::SerializeToJSON(std::vector{1}), SerializationError);

    // One bit beyond 32 bits; cutting it down would silently save 0.
    enum class Wide : std::int64_t { Far = 1LL << 32 };
    EXPECT_THROW(Written(Wide::Far), Base::RangeError);

    const auto loop = std::make_shared<Base::List>();
    loop->emplace_back(loop);
    EXPECT_THROW(Written(loop), SerializationError);
    // The list owns itself through its entry, so without this its reference count would never
    // reach zero.
    loop->clear();
}

TEST_F(SavedDataTest, AClassOrAConverterMayTakeOver) {
    // Overriding both methods replaces the described members: only the key Old is written and
    // read, and Amount never appears under its own name.
    struct Versioned : Gem {
        static void Describe(Base::TypeBuilder<Versioned>& type) { Saved<Gem>(type); }
        void Serialize(ISerializer& serializer) const override { serializer.AddObject("Old", Amount); }
        void Deserialize(IDeserializer& deserializer) override {
            Amount = deserializer.Deserialize("Old", Base::TypeOf<int>()).To<int>();
        }
    };
    EXPECT_EQ(Written(Read<Versioned>(R"({"Old":4})")), R"({"Old":4})");

    struct Twice : Gem {
        static void Describe(Base::TypeBuilder<Twice>& type) { Saved<Gem>(type); }
        void Serialize(ISerializer& serializer) const override {
            serializer.AddObject("Old", Amount);
            serializer.AddObject("Old", Amount);
        }
    };
    // Adding one key twice is an error, not an overwrite.
    EXPECT_THROW(Written(Twice()), Base::ArgumentError);

    // The converter applies to Gem itself and not to classes derived from it, so the Versioned
    // item still writes its own form.
    ReflectionSerialization::SetSerializer<Gem>([](const Base::Variant& gem) { return gem.ToString(); });
    EXPECT_EQ(Written(std::vector{LootOf<Gem>(1), LootOf<Versioned>(2)}), R"(["gem",{"Old":2}])");
}

TEST_F(SavedDataTest, ComparisonAndTrivialityGoByEverySavedMember) {
    const struct {
        void (*Change)(Chest&);
        bool Differs;
        // In a map the keys count as well as the values. Tin with 0 is trivial because both are 0,
        // but Gold with 0 and "a" with 0 are not, because of their keys.
        bool Nontrivial;
    } cases[] = {
        {[](Chest&) {}, false, false},
        {[](Chest& chest) { chest.Cache = 1; }, false, false},
        {[](Chest& chest) { chest.Opened = DateTime::MaxValue(); }, false, false},
        {[](Chest& chest) { chest.Owner = "a"; }, true, true},
        {[](Chest& chest) { chest.Note = ""; }, true, true},
        {[](Chest& chest) { chest.Level = 0; }, true, true},
        {[](Chest& chest) { chest.Top.Amount = 1; }, true, true},
        {[](Chest& chest) {
             // A null and a gem worth 0 hold no data, yet the list is no longer empty, so it
             // differs without being nontrivial.
             chest.Items = {nullptr, LootOf<Gem>(0)};
         },
         true, false},
        {[](Chest& chest) { chest.Items = {LootOf<Gem>(1)}; }, true, true},
        {[](Chest& chest) {
             chest.Slots = {{0, 0}};
         },
         true, false},
        {[](Chest& chest) {
             chest.Slots = {{0, 1}};
         },
         true, true},
        {[](Chest& chest) { chest.Counts["a"] = 0; }, true, true},
        {[](Chest& chest) { chest.Metals[Metal::Tin] = 0; }, true, false},
        {[](Chest& chest) { chest.Metals[Metal::Tin] = 1; }, true, true},
        {[](Chest& chest) { chest.Metals[Metal::Gold] = 0; }, true, true},
    };
    for (const auto& each : cases) {
        // Names the failing row by its index, which works because each is a reference into the
        // array.
        SCOPED_TRACE(&each - cases);
        const Chest chest = Changed(each.Change);
        EXPECT_EQ(chest.DiffersFrom(Chest()), each.Differs);
        EXPECT_EQ(Chest().DiffersFrom(chest), each.Differs);
        // The two chests hold separate item objects, so this passes only if items are compared by
        // content and not by pointer.
        EXPECT_FALSE(chest.DiffersFrom(Changed(each.Change)));
        EXPECT_EQ(chest.HasNontrivialData(), each.Nontrivial);
    }
}

TEST_F(SavedDataTest, OrderCountsInListsButNotInDictionaries) {
    Chest a;
    Chest b;
    a.Counts = {{"a", 1}, {"b", 2}};
    b.Counts = {{"b", 2}, {"a", 1}};
    EXPECT_FALSE(a.DiffersFrom(b));
    // The same size but another key, so comparing the counts alone would not do.
    b.Counts = {{"c", 2}, {"a", 1}};
    EXPECT_TRUE(a.DiffersFrom(b));

    // Makes everything equal again, so that the order of Items is the only difference.
    b = a;
    a.Items = {LootOf<Gem>(1), LootOf<Coin>(1)};
    b.Items = {LootOf<Coin>(1), LootOf<Gem>(1)};
    EXPECT_TRUE(a.DiffersFrom(b));
    // Both have an Amount of 0; the class alone makes them differ.
    EXPECT_TRUE(Gem().DiffersFrom(Coin()));

    // In a list of any values, equal numbers of different widths differ too.
    const Base::Type& anyList = Base::TypeOf<Base::List>();
    EXPECT_FALSE(TypeInfo::DiffersFrom(anyList, Base::List{1, "a"}, Base::List{1, "a"}));
    EXPECT_TRUE(TypeInfo::DiffersFrom(anyList, Base::List{1}, Base::List{std::int64_t{1}}));
}

TEST_F(SavedDataTest, ValidationReachesEveryEntryAndLogsTheFirstFailure) {
    EXPECT_TRUE(Changed([](Chest& chest) { chest.Slots = {{std::nullopt}}; }).Validate());
    EXPECT_FALSE(Changed([](Chest& chest) { chest.Items = {LootOf<Coin>(-1)}; }).Validate());
    // Drops what the negative coin above has logged.
    ReflectionSerializable::ClearValidationLog();

    Chest chest;
    chest.Top.Amount = -1;
    EXPECT_FALSE(chest.Validate());
    // Items is described before Top, so this run stops at the null item and never reports Top,
    // which is still invalid. Each run thus adds one message.
    chest.Items = {nullptr};
    EXPECT_FALSE(chest.Validate());
    EXPECT_EQ(ReflectionSerializable::ValidationLog(),
              "Validation failed for member Top of Chest; Validation failed for member Items of Chest");
}

TEST_F(SavedDataTest, AnEnumerationMayBeReadFromAnyNumberButOnlyANamedOnePasses) {
    const std::string json = ReflectionSerializer::SerializeToJSON(Chest());
    const auto withMetals = [&](std::string_view metals) {
        std::string changed = json;
        // 11 is the length of "Metals":[] with its quotes.
        return changed.replace(changed.find("\"Metals\":[]"), 11, "\"Metals\":" + std::string(metals));
    };
    EXPECT_TRUE(ReflectionDeserializer::DeserializeFromJSON<Chest>(withMetals(R"([{"Key":1,"Value":5}])"))->Validate());

    ReflectionSerializable::ClearValidationLog();
    const auto loaded = ReflectionDeserializer::DeserializeFromJSON<Chest>(withMetals(R"([{"Key":2,"Value":5}])"));
    EXPECT_EQ(loaded->Metals.begin()->first, static_cast<Metal>(2));
    EXPECT_FALSE(loaded->Validate());
    EXPECT_EQ(ReflectionSerializable::ValidationLog(), "Validation failed for member Metals of Chest");

    EXPECT_FALSE(Changed([](Chest& chest) { chest.Top.Kind = static_cast<Metal>(-1); }).Validate());
    // No names are described for this enumeration, so there is nothing to check a value against
    // and 9 passes.
    enum class Unnamed { Zero };
    EXPECT_TRUE(TypeInfo::Validate(Base::TypeOf<Unnamed>(), Base::ToVariant(static_cast<Unnamed>(9)), false, false));
}

TEST_F(SavedDataTest, DifferencesNameTheirPaths) {
    Chest earlier;
    earlier.Items = {LootOf<Coin>(1), LootOf<Coin>(2), LootOf<Gem>(3)};
    earlier.Counts = {{"a", 1}, {"b", 2}};
    Chest newer;
    // The word null as real text, which must be reported as a new value and not as a missing one.
    newer.Note = "null";
    // Items are matched by position. Two coins at 0 are compared member by member, a change of
    // class at 1 reports the whole items, and the gem at 2 has no counterpart.
    newer.Items = {LootOf<Coin>(5), LootOf<Gem>(2)};
    // Entries are matched by key: the newer chest's keys come first, in their order, and then
    // those that only the earlier one had.
    newer.Counts = {{"b", 3}, {"c", 4}};
    newer.Metals[Metal::Gold] = 1;
    newer.Top.Kind = Metal::Gold;
    // Differs as well, but must not appear in the list below.
    newer.Opened = DateTime::MaxValue();
    newer.Slots = {{1, 2}};

    std::vector<Difference> differences;
    newer.CollectDifferences(earlier, differences, "G", {});
    EXPECT_THAT(Texts(differences),
                ElementsAre("G.Note: - > null", "G.Items.0.Amount: 1 > 5", "G.Items.1: coin > gem",
                            "G.Items.2: gem > -", "G.Counts.b: 2 > 3", "G.Counts.c: - > 4", "G.Counts.a: 1 > -",
                            "G.Metals.Gold: - > 1", "G.Top.Kind: Tin > Gold", "G.Slots.0: - > {1, 2}"));
    EXPECT_EQ(differences.at(3).ToString(), "[Difference: Path=G.Items.2; OriginalValue=gem, NewValue=null]");
}

TEST(DifferenceTest, CollectorsUseTheTextFormsTheyAreGiven) {
    const auto quoted = [](const Base::Variant& value) { return "'" + value.ToString() + "'"; };
    std::vector<Difference> differences;
    // With an empty path the position stands alone, as "1" and without a leading dot. The equal
    // first entries add nothing.
    Difference::CollectEnumerableDifferences(differences, "", Base::List{1, 2}, Base::List{1, 3}, quoted);
    // An empty list against no list is a difference, while nothing against nothing, as in the next
    // call, is none.
    Difference::CollectEnumerableDifferences(differences, "L", Base::List(), {});
    Difference::CollectEnumerableDifferences(differences, "Neither", {}, {});
    // With no original to compare, the dictionary is reported as a whole. The form given here
    // applies to the keys, hence 'a'=1.
    Difference::CollectDictionaryDifferences(differences, "D", {}, Base::Dictionary{{"a", 1}, {"b", 2}}, quoted);
    // The key form is left empty and the value form is given, so only the values are quoted.
    Difference::CollectDictionaryDifferences(differences, "E", Base::Dictionary{{"a", 1}}, Base::Dictionary{{"a", 2}},
                                             {}, quoted);
    EXPECT_THAT(Texts(differences),
                ElementsAre("1: '2' > '3'", "L: {} > -", "D: - > {'a'=1, 'b'=2}", "E.a: '1' > '2'"));
}

}  // namespace
}  // namespace Zarel::Saving
