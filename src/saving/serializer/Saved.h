#pragma once

// What the source file of a saved class includes in order to describe it.

#include "base/Reflection.h"
#include "saving/serializer/ReflectionSerializable.h"

namespace Zarel::Saving {

/// Begins the description of a saved class: the members that follow are saved, under their names, and no others.
///
///     void TransactionData::Describe(Base::TypeBuilder<TransactionData>& type) {
///         Saved(type)  // or Saved<AwardEntry>(type), for a class that derives from another saved class
///             .Field("Identifier", &TransactionData::Identifier)
///             .Field("Source", &TransactionData::Source).Mark(Optional());
///     }
///
/// A member may be a number, text, date, enumeration, byte array or saved class, or an `optional`, `shared_ptr`, list,
/// set or map of those. A class that is not abstract needs a default constructor, which may be private if it befriends
/// `Base::Access`. It need not derive from `ReflectionSerializable`; if it does, add it to the `TypeRegistry`.
template <class Parent = ReflectionSerializable, class T>
Base::TypeBuilder<T>& Saved(Base::TypeBuilder<T>& type) {
    if constexpr (std::derived_from<T, Parent> || !std::same_as<Parent, ReflectionSerializable>)
        type.template Extends<Parent>();
    if constexpr (!std::is_abstract_v<T>)
        type.Constructible(Base::Audience::Saves);
    return type.For(Base::Audience::Saves);
}

// The markers of saved members.

/// None is valid and is written as no key at all; a missing key leaves the member as the constructor set it.
struct Optional {};

/// The member does not count when two objects are compared.
struct IgnoreDifferences {};

/// The value that is not worth keeping, in place of the default of the member's type.
struct TrivialValue {
    Base::Variant Value;
};

/// The member never makes its object worth keeping.
struct IgnoreNonTrivialValue {};

/// None is a valid entry of the member's collection, and of the collections in it.
struct AllowNullEntries {};

/// The member is left out of the differences collected for review.
struct DoNotCollectDifferences {};

}  // namespace Zarel::Saving
