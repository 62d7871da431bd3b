/*
 * Gives tests of reflection and archives a set of types to store and load. Register adds them to
 * the type registry, and their Describe functions say which fields are visible to which audience.
 * Clubs share ownership of their people, who point back without owning, so the cycle does not keep
 * itself alive. Sealed finishes hand-made archive bytes with their checksum.
 */
#pragma once

#include "base/Reflection.h"
#include "base/crypto/Digest.h"

#include <map>

// A small object graph with a cycle, a derived class, structures and most kinds of value.
namespace Testing::SampleGraph {

using Base::Audience;

enum class Colour { Red, Green };

struct Badge {
    static void Describe(Base::TypeBuilder<Badge>& type) {
        type.Constructible(Audience::Archives).For(Audience::Archives).Field("Tint", &Badge::Tint);
    }
    bool operator==(const Badge&) const = default;

    Colour Tint = Colour::Red;
};

struct Club;

struct Person {
    static void Describe(Base::TypeBuilder<Person>& type);
    // Makes the type polymorphic, so a Captain held as a Person in People can be recognised at run
    // time.
    virtual ~Person() = default;

    Club* Home = nullptr;
    std::string Name;
    int Mood = 0;  ///< Not stored.
};

struct Captain : Person {
    static void Describe(Base::TypeBuilder<Captain>& type) {
        // Extends names the base, so only the captain's own field is listed here.
        type.Extends<Person>().Constructible(Audience::Archives);
        type.For(Audience::Archives).Field("Badges", &Captain::Badges);
    }

    std::vector<Badge> Badges;
};

struct Club {
    static void Describe(Base::TypeBuilder<Club>& type) {
        type.Constructible(Audience::Archives)
            .For(Audience::Archives)
            .Field("People", &Club::People)
            .Field("Fees", &Club::Fees)
            .Field("Founded", &Club::Founded);
    }

    std::vector<std::shared_ptr<Person>> People;
    std::map<std::string, double> Fees;
    std::optional<Base::DateTime> Founded;
};

// Stands after Club so that the type is complete here. Mood is described for the console alone.
inline void Person::Describe(Base::TypeBuilder<Person>& type) {
    type.Constructible(Audience::Archives);
    type.For(Audience::Archives).Field("Home", &Person::Home).Field("Name", &Person::Name);
    type.For(Audience::Console).Field("Mood", &Person::Mood);
}

inline void Register() {
    Base::TypeRegistry::Instance().Add<Badge, Person, Captain, Club>();
}

/// The body with a valid checksum, so that damage gets past the first check.
inline Base::Bytes Sealed(Base::ByteView body) {
    // The checksum covers the body only and follows it high byte first: 0x12345678 is appended as
    // 12 34 56 78.
    Base::Bytes bytes(body.begin(), body.end());
    const std::uint32_t checksum = Base::Crc32(body);
    for (const int shift : {24, 16, 8, 0})
        bytes.push_back(static_cast<std::uint8_t>(checksum >> shift));
    return bytes;
}

}  // namespace Testing::SampleGraph
