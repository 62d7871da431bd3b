/*
 * Builds a small club of people, turns it into bytes and back, and compares the result with the
 * original. The path is the same throughout: ToVariant wraps the root pointer, Write makes the
 * bytes, Read rebuilds a variant, and To takes the typed pointer out again. MakeClub registers the
 * sample classes before it builds anything, since both directions look classes up in the registry
 * of the current Services. The later tests feed in unknown classes and damaged bytes, and expect
 * an exception rather than a partial graph.
 */
#include "base/ObjectGraph.h"

#include "base/Services.h"
#include "support/base/SampleGraph.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::SampleGraph;
using Base::ObjectGraph::Read;
using Base::ObjectGraph::Write;

// One captain sits in People twice with a null between, and Home points back at the club without
// owning it, so a single graph holds a shared object, an empty pointer and a cycle.
std::shared_ptr<Club> MakeClub() {
    Register();
    auto club = std::make_shared<Club>();
    const auto captain = std::make_shared<Captain>();
    captain->Home = club.get();
    captain->Name = "Ada";
    captain->Mood = 5;
    captain->Badges = {{Colour::Green}, {Colour::Red}};
    club->People = {captain, nullptr, captain};
    club->Fees = {{"year", 12.5}};
    club->Founded = Base::DateTime::UnixEpoch();
    return club;
}

TEST(ObjectGraph, SharedObjectsCyclesAndDerivedClassesComeBackAsTheyWere) {
    const auto original = MakeClub();
    const auto club = Read(Write(Base::ToVariant(original))).To<std::shared_ptr<Club>>();

    ASSERT_EQ(club->People.size(), 3u);
    // Compares pointers, not contents: two equal copies of the captain would fail here.
    EXPECT_EQ(club->People[0], club->People[2]);
    EXPECT_EQ(club->People[1], nullptr);
    EXPECT_EQ(club->Fees, original->Fees);
    EXPECT_EQ(club->Founded->Kind(), Base::DateTimeKind::Utc);

    const auto& captain = dynamic_cast<Captain&>(*club->People[0]);
    EXPECT_EQ(captain.Home, club.get());
    EXPECT_EQ(captain.Name, "Ada");
    // Mood was 5 when the club was written; the 0 shows that this field does not travel with the
    // rest.
    EXPECT_EQ(captain.Mood, 0);
    EXPECT_EQ(captain.Badges, (std::vector<Badge>{{Colour::Green}, {Colour::Red}}));
}

TEST(ObjectGraph, OnlyRegisteredClassesAreWrittenOrBuilt) {
    const auto club = MakeClub();
    const Base::Bytes bytes = Write(Base::ToVariant(club));

    // Fits in People as a Person, but is never registered, so Write has to judge by the dynamic
    // class.
    struct Stowaway : Person {};
    club->People.push_back(std::make_shared<Stowaway>());
    EXPECT_THROW(Write(Base::ToVariant(club)), Base::InvalidOperationError);

    // A new Services brings a registry of its own, empty of clubs, which is why the bytes had to
    // be made before it.
    const Base::Services worldWithoutClubs;
    EXPECT_THROW(Read(bytes), Base::FormatError);
    // Described but not registered here: what would be written could not be read back.
    club->People.pop_back();
    EXPECT_THROW(Write(Base::ToVariant(club)), Base::InvalidOperationError);
}

/// Known to this test alone, so nothing but its registration describes it.
struct Deputy : Person {
    static void Describe(Base::TypeBuilder<Deputy>& type) {
        type.Extends<Person>().Constructible(Audience::Archives);
        type.For(Audience::Archives).Field("Rank", &Deputy::Rank);
    }

    int Rank = 0;
};

TEST(ObjectGraph, RegisteringADerivedClassIsEnoughToKeepItsOwnMembers) {
    const auto club = MakeClub();
    Base::TypeRegistry::Instance().Add<Deputy>();
    const auto deputy = std::make_shared<Deputy>();
    deputy->Rank = 3;
    deputy->Name = "Bo";
    club->People = {deputy};

    const auto read = Read(Write(Base::ToVariant(club))).To<std::shared_ptr<Club>>();
    // The cast gives null if the element came back as a plain Person, which would have lost Rank.
    const auto* readDeputy = dynamic_cast<const Deputy*>(read->People.at(0).get());
    ASSERT_NE(readDeputy, nullptr);
    EXPECT_EQ(readDeputy->Rank, 3);
    EXPECT_EQ(readDeputy->Name, "Bo");
}

TEST(ObjectGraph, APointerToAnObjectThatNothingOwnsIsRefused) {
    const auto club = MakeClub();
    // With the captain as root, Home leads to a club that no owning pointer in the written graph
    // holds.
    EXPECT_THROW(Read(Write(Base::ToVariant(club->People[0]))), Base::FormatError);
}

TEST(ObjectGraph, EveryTruncationAndFlippedByteIsAnOrdinaryError) {
    const Base::Bytes bytes = Write(Base::ToVariant(MakeClub()));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        Base::Bytes flipped = bytes;
        flipped[at] ^= 0x10;
        EXPECT_THROW(Read(flipped), Base::FormatError) << at;
        EXPECT_THROW(Read(Base::ByteView(bytes).first(at)), Base::FormatError) << at;
        // Sealing a shortened content again gets it past the check at the end, so the reader
        // itself must notice the cut. Sealing the first size - 4 bytes would merely rebuild the
        // original, which reads well, so that length is left out.
        if (at != bytes.size() - 4) {
            EXPECT_THROW(Read(Sealed(Base::ByteView(bytes).first(at))), Base::FormatError) << at;
        }
    }
}

}  // namespace
