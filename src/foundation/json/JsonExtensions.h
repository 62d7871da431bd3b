#pragma once

#include "base/Variant.h"
#include "foundation/json/JSONObject.h"

#include <string>

/// Trees of plain values as JSON. Bytes become an array of numbers; dates, enumerators and objects become their text.
/// A tree beyond the depth limit, such as one that contains itself, raises ArgumentError.
namespace Zarel::Util::JsonExtensions {

JSONObject DictionaryToJSON(const Base::Dictionary& dict);
JSONArray ListToJSON(const Base::List& list);
JSONValue ObjectToJSON(const Base::Variant& object);

/// The compact text.
std::string ToJson(const Base::Dictionary& dict);
std::string ToJson(const Base::List& list);

}  // namespace Zarel::Util::JsonExtensions
