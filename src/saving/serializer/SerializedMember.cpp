#include "saving/serializer/SerializedMember.h"

#include "saving/serializer/ReflectionUtils.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {
namespace {

/// A marked value takes the member's own type, so that a plain 1 suits a number of any width and an enumeration.
Base::Variant TrivialValueOf(const Base::Member& member) {
    const auto* marker = member.Markers.Find<TrivialValue>();
    if (!marker)
        return member.ValueType().DefaultValue(Base::Audience::Nobody);
    const Base::Type& type = ReflectionUtils::UnderlyingType(member.ValueType());
    if (type.Sort == Base::Type::Category::Enum)
        return type.ToEnum(marker->Value).value();
    return marker->Value.ConvertedTo(type.ScalarKind).value_or(marker->Value);
}

}  // namespace

SerializedMember::SerializedMember(const Base::Member& described)
    : Optional(described.Markers.Find<Saving::Optional>() != nullptr),
      IgnoreDifferences(described.Markers.Find<Saving::IgnoreDifferences>() != nullptr),
      AlwaysTrivial(described.Markers.Find<IgnoreNonTrivialValue>() != nullptr),
      NullEntriesAllowed(described.Markers.Find<AllowNullEntries>() != nullptr),
      CollectsDifferences(described.Markers.Find<DoNotCollectDifferences>() == nullptr),
      Trivial(TrivialValueOf(described)), member(&described) {}

}  // namespace Zarel::Saving
