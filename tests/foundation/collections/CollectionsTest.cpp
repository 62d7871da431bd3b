/*
 * Checks the collection helpers: vectors used as stack and queue, shuffling, a ring of timed
 * entries, a dictionary with weak keys, bit sets and the reading of enumerations. The ring is
 * tested through two helpers, one that fills it at known times and one that spells its contents
 * from newest to oldest. Many cases sit on a boundary, such as a full ring, a dead key or a bit
 * outside the words.
 */
#include "foundation/EnumUtil.h"
#include "foundation/collections/BitSetUtil.h"
#include "foundation/collections/CollectionUtil.h"
#include "foundation/collections/TimedList.h"
#include "foundation/collections/WeakIdentityDictionary.h"

#include <gmock/gmock.h>

#include <map>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;

TEST(CollectionUtil, AVectorServesAsStackAndQueue) {
    std::vector list{1, 2};
    CollectionUtil::Push(list, 3);
    EXPECT_EQ(CollectionUtil::Dequeue(list), 1);
    EXPECT_EQ(CollectionUtil::Peek(list), 3);
    EXPECT_EQ(CollectionUtil::Pop(list), 3);
    // Only 2 is left by now, so the random choice has one possible result.
    EXPECT_EQ(CollectionUtil::RandomElement(list), 2);

    list.clear();
    // An empty list gives a default value here, while the three calls below throw.
    EXPECT_EQ(CollectionUtil::RandomElement(list), 0);
    EXPECT_THROW(CollectionUtil::Pop(list), Base::ArgumentError);
    EXPECT_THROW(CollectionUtil::Peek(list), Base::ArgumentError);
    EXPECT_THROW(CollectionUtil::Dequeue(list), Base::ArgumentError);
}

TEST(CollectionUtil, BothShufflesGiveEveryOrderEquallyOften) {
    // The fixed seed makes the counts repeatable. Six orders share 12000 rounds, so each is
    // expected 2000 times, with a standard deviation of about 41.
    Base::Random generator(1);
    std::map<std::vector<int>, int> inPlace;
    std::map<std::vector<int>, int> copied;
    for (int i = 0; i < 12000; ++i) {
        std::vector list{1, 2, 3};
        // Has to come before Shuffle, which reorders the list itself.
        ++copied[CollectionUtil::ToShuffledList(list, generator)];
        CollectionUtil::Shuffle(list, generator);
        ++inPlace[list];
    }
    for (const auto& counts : {inPlace, copied}) {
        EXPECT_EQ(counts.size(), 6u);
        for (const auto& [order, count] : counts)
            EXPECT_NEAR(count, 2000, 150);
    }
}

/// Adds the letters at the times 1, 2, 3 and so on.
TimedList<char> Filled(int capacity, int maxCapacity, std::string_view letters) {
    TimedList<char> list(capacity, maxCapacity, 10);
    for (float time = 0; const char letter : letters)
        EXPECT_TRUE(list.Add(letter, ++time));
    return list;
}

std::string NewestFirst(const TimedList<char>& list) {
    std::string letters;
    // The window of 1000 is wider than all times used here, and returning true keeps the iteration
    // going.
    list.Iterate(1000, 0, nullptr, [&](const auto& entry) {
        letters += entry.Object;
        return true;
    });
    return letters;
}

TEST(TimedList, GrowsToItsLimitThenOverwritesTheOldest) {
    EXPECT_EQ(NewestFirst(Filled(1, 9, "abcde")), "edcba");
    EXPECT_EQ(NewestFirst(Filled(2, 3, "abcd")), "dcb");

    // A limit below the starting capacity does not shrink the ring: it keeps two entries, c at 3
    // and b at 2. A time before the newest is refused, an equal one accepted.
    auto list = Filled(2, 0, "abc");
    EXPECT_FALSE(list.Add('x', 2.5f));
    EXPECT_TRUE(list.Add('d', 3));
    EXPECT_EQ(NewestFirst(list), "dc");
    EXPECT_FALSE(Filled(2, 2, "").Add('x', 0));
    EXPECT_THROW(Filled(0, 2, ""), Base::ArgumentError);
}

TEST(TimedList, QuestionsSeeOnlyTheirWindow) {
    const auto list = Filled(4, 4, "abcd");
    // With 0 as the time, the window ends at the newest entry: 4 - 2 = 2 still includes b. With 5
    // it begins at 3, and with 50 it is empty, so the newest entry is returned.
    EXPECT_EQ(list.GetOldestElement(2, 0).Object, 'b');
    EXPECT_EQ(list.GetOldestElement(2, 5).Time, 3);
    EXPECT_EQ(list.GetOldestElement(2, 50).Object, 'd');
    EXPECT_TRUE(list.Contains('b', 2, 0));
    EXPECT_FALSE(list.Contains('a', 2, 0));
    EXPECT_EQ(Filled(1, 1, "").GetOldestElement(2, 0).Time, 0);
}

TEST(TimedList, AnUpdateMakesAnyEntryOfAWrappedRingTheNewest) {
    // Six letters in four places leave c, d, e and f, written at 3 to 6. At time 7 with a span of
    // 3, e is 2 old and counts as recent, while d is exactly 3 old and does not. The overwritten a
    // is added anew and pushes out c.
    for (const auto& [letter, wasRecent, order] : {std::tuple{'c', false, "cfed"},
                                                   {'d', false, "dfec"},
                                                   {'e', true, "efdc"},
                                                   {'f', true, "fedc"},
                                                   {'a', false, "afed"}}) {
        auto list = Filled(4, 4, "abcdef");
        EXPECT_EQ(list.UpdateOrAdd(letter, 7, 3), wasRecent) << letter;
        EXPECT_EQ(NewestFirst(list), order);
    }
}

TEST(TimedList, WhatWasClearedOrNeverWrittenIsNotFoundAgain) {
    // Clear leaves b in its slot, and '\0' is what an unused slot holds. A search beyond the live
    // entries would find either of them.
    for (const char letter : {'b', '\0'}) {
        auto list = Filled(3, 9, "ab");
        list.Clear();
        EXPECT_EQ(list.GetMostRecentElement(), 'a');
        EXPECT_FALSE(list.UpdateOrAdd(letter, 3, 100));
        list.Add('z', 4);
        EXPECT_EQ(NewestFirst(list), std::string({'z', letter}));
    }
}

// All twins are equal, so a dictionary that compared its keys by value would confuse them.
struct Twin : Base::Trackable {
    bool operator==(const Twin&) const { return true; }
    std::string ToString() const { return "twin"; }
};

TEST(WeakIdentityDictionary, KeysAreObjectsAndEndWithThem) {
    WeakIdentityDictionary<int> map;
    Twin first;
    std::optional<Twin> second(std::in_place);
    map[&first] = 1;
    map[&*second] = 2;
    EXPECT_EQ(map.Count(), 2);

    // Builds a new twin at the address of the old one, so a key remembered by address alone would
    // wrongly match.
    second.emplace();
    EXPECT_FALSE(map.ContainsKey(&*second));
    EXPECT_FALSE(map.Remove(&*second));
    EXPECT_EQ(map.ToString(), "{twin=1}");
    // Indexing adds the missing key with a default value, which is the one entry left after first
    // is removed.
    EXPECT_EQ(map[&*second], 0);

    EXPECT_TRUE(map.Remove(Base::Ref(first)));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_THROW(map[nullptr], Base::ArgumentError);
}

TEST(WeakIdentityDictionary, ValuesOfTheDeadDoNotPileUp) {
    WeakIdentityDictionary<std::shared_ptr<int>> map;
    const auto value = std::make_shared<int>();
    std::vector<std::optional<Twin>> places(1000);
    for (auto& place : places) {
        map[&place.emplace()] = value;
        place.reset();
    }
    // Each entry left behind would hold one more reference to the value, so a low count shows that
    // dead entries are cleared while others are added.
    EXPECT_LT(value.use_count(), 50);
}

TEST(BitSetUtil, BitsOutsideTheWordsAreClearAndStaySo) {
    using namespace BitSetUtil;
    constexpr Word Top = Word{1} << 63;
    EXPECT_EQ(SetBit(0, 63), Top);
    EXPECT_EQ(SetBit(5, 2, false), 1u);
    // Shifting a 64-bit word by -1 or 64 is undefined in C++, so these positions must be caught
    // before the shift.
    for (const int outside : {-1, 64}) {
        EXPECT_FALSE(IsBitSet(~Word{}, outside));
        EXPECT_EQ(SetBit(4, outside), 4u);
    }

    std::vector<Word> words;
    SetBit(words, 130, 2);
    EXPECT_THAT(words, ElementsAre());
    // Starting with 130 makes the list grow to three words at once: 130 is bit 2 of word 2, hence
    // the 4 below, and 64 is bit 0 of word 1.
    for (const int bit : {130, 64, 63, 5})
        SetBit(words, bit);
    // Clearing a bit outside the list neither throws nor makes it grow, whereas setting bit -1
    // throws.
    for (const int bit : {5, -1, 194})
        SetBit(words, bit, false);
    EXPECT_THAT(words, ElementsAre(Top, 1, 4));
    EXPECT_EQ(NumberOfBitsSet(words), 3);
    EXPECT_TRUE(std::ranges::equal(BitEnumerator(words), std::array{63, 64, 130}));
    EXPECT_FALSE(IsBitSet(words, -1));
    EXPECT_THROW(SetBit(words, -1), Base::ArgumentError);
}

// Declared out of order, so that sorted results cannot simply be the order of declaration.
enum class Side { Right = 2, Behind = -1, Nowhere = 0, Left = 1 };

[[maybe_unused]] void Describe(Base::TypeBuilder<Side>& type) {
    type.Enumerator("Right", Side::Right)
        .Enumerator("Behind", Side::Behind)
        .Enumerator("Nowhere", Side::Nowhere)
        .Enumerator("Left", Side::Left);
}

TEST(EnumUtil, NegativeMembersComeLastUnlessTheOrderIsSigned) {
    using enum Side;
    // Compared as unsigned numbers, -1 is the largest value and so comes last.
    EXPECT_THAT(EnumUtil::GetValues<Side>(), ElementsAre(Nowhere, Left, Right, Behind));
    EXPECT_THAT(EnumUtil::GetNames<Side>(true), ElementsAre("Behind", "Nowhere", "Left", "Right"));
    EXPECT_THROW(EnumUtil::GetNames(Base::TypeOf<int>()), Base::ArgumentError);
}

TEST(EnumUtil, ParsesNamesCombinationsAndNumbers) {
    // Names joined by commas combine their bits, 1 | 2 = 3, and a number needs no matching member.
    for (const auto& [text, number] : {std::pair{" Right ", 2}, {"Left, Right", 3}, {" -1 ", -1}, {"40", 40}})
        EXPECT_EQ(EnumUtil::TryParse<Side>(text), Side{number}) << text;
    for (const char* text : {"", " ", "right", "Left,", "Left,Up", "1.5", "99999999999"})
        EXPECT_EQ(EnumUtil::TryParse<Side>(text), std::nullopt) << text;
    EXPECT_EQ(EnumUtil::TryParse<Side>("right", true), Side::Right);
}

}  // namespace
}  // namespace Zarel::Util
