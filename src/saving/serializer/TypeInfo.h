#pragma once

#include "saving/differences/Difference.h"

/// The rules by which saved values are compared and judged. Each takes the declared type of its values. Saved data
/// answers for itself, lists and dictionaries go by their entries, and anything else by its value.
namespace Zarel::Saving::TypeInfo {

/// Values of different exact types differ. The order of a dictionary does not count.
bool DiffersFrom(const Base::Type& type, const Base::Variant& a, const Base::Variant& b);

/// Whether the value equals `trivial`, or is an object or a collection that holds only trivial values.
bool IsTrivial(const Base::Type& type, const Base::Variant& value, const Base::Variant& trivial);

/// `IsTrivial` against the default of the value's own type.
bool IsTrivialDefault(const Base::Type& type, const Base::Variant& value);

/// Saved data answers for itself, an enumeration must hold a value that it names, and collections hold what passes.
bool Validate(const Base::Type& type, const Base::Variant& value, bool nullAllowed, bool nullEntriesAllowed);

/// Collects what differs between the two values of a member or an entry. If one is none, or they are of different
/// classes, that is a single difference.
void AddIfDifferent(std::vector<Difference>& differences, std::string_view prefix, std::string_view name,
                    const Base::Type& type, const Base::Variant& earlier, const Base::Variant& newer,
                    const CollectDifferencesContext& context);

/// The rules for an object that has none of its own. Both objects are of one class.
bool MembersDiffer(const Base::ObjectRef& a, const Base::ObjectRef& b);
bool MembersAreTrivial(const Base::ObjectRef& object);

}  // namespace Zarel::Saving::TypeInfo
