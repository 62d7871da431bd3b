#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// For the engine's sources only: the JSON library stays out of its public headers.
namespace Motor {

/// Objects keep their keys in the order they were written.
using Json = nlohmann::ordered_json;

/// Reads one of the engine's own files. Comments are allowed; a key given twice, too deep a nesting and any other
/// mistake raise `FormatError`.
Json ParseJson(std::string_view text);

}  // namespace Motor
