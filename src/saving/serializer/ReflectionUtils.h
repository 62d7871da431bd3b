#pragma once

#include "base/reflection/Type.h"

namespace Zarel::Saving {

class ReflectionSerializable;

/// What the walkers of saved data ask about types and their values.
namespace ReflectionUtils {

/// The type behind any `optional` and pointer.
const Base::Type& UnderlyingType(const Base::Type& type);

/// The type of a value that is not none. A variant forgets what kind of container it was made from, so for those the
/// declared type answers.
const Base::Type& ActualType(const Base::Variant& value, const Base::Type& declared);

/// Lists and byte arrays.
bool IsTypeList(const Base::Type& type);
bool IsTypeDictionary(const Base::Type& type);
bool HasTextKeys(const Base::Type& dictionaryType);

/// Of a list, a byte array or a dictionary.
const Base::Type& ElementType(const Base::Type& type);

/// The elements of a list or a byte array. Raises `CastError` for any other value.
Base::ListPtr ElementsOf(const Base::Variant& list);

/// The entries of a dictionary, or of a list of [key, value] lists. Raises `CastError` for any other value.
Base::OrderedMap<Base::Variant, Base::Variant> EntriesOf(const Base::Variant& dictionary);

/// Null unless the value is an object that derives from `ReflectionSerializable`.
ReflectionSerializable* AsSavedData(const Base::Variant& value);

}  // namespace ReflectionUtils
}  // namespace Zarel::Saving
