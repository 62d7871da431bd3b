/*
 * Loads named settings from a JSON file and hands them out by kind. Read checks each value as it
 * comes in and makes a map of texts, integers and lists of texts. Overlay and Set both change that
 * map through Replace, which keeps to the names and kinds that the first file set. The getters
 * raise when a name is absent or of another kind.
 */
#include "platform/Settings.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/core/Application.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform {
namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, Settings::Value, std::less<>>;

// Marked as not returning so that Parse needs no return after its catch blocks.
[[noreturn]] void Reject(const std::filesystem::path& file, std::string_view reason) {
    throw Base::FormatError(fmt::format("Bad settings file {}: {}", file.string(), reason));
}

Json Parse(const std::filesystem::path& file) {
    try {
        return Json::parse(Base::ReadTextFile(file), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& error) {
        // The library's own message quotes the file, which may hold keys.
        Reject(file, fmt::format("malformed JSON at byte {}", error.byte));
    } catch (const Json::out_of_range&) {
        Reject(file, "a number is too large");
    }
}

Values Read(const std::filesystem::path& file) {
    const Json document = Parse(file);
    if (!document.is_object())
        Reject(file, "it does not hold a JSON object");

    Values values;
    for (const auto& [name, value] : document.items()) {
        // What fits none of the three kinds is refused: 3000000000 exceeds 32 bits, 1.5 is no
        // integer, and a list with a number in it is not one of texts. An empty list passes.
        if (value.is_string())
            values[name] = value.get<std::string>();
        else if (value.is_number_integer() && Base::TryTruncate(value.get<double>()))
            values[name] = value.get<std::int64_t>();
        else if (value.is_array() && std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_string)))
            values[name] = value.get<std::vector<std::string>>();
        else
            Reject(file, name + " is not a text, a 32-bit integer or a list of texts");
    }
    return values;
}

void Replace(Values& values, std::string_view name, Settings::Value value) {
    const auto found = values.find(name);
    if (found == values.end())
        throw Base::ArgumentError(fmt::format("there is no setting named {}", name));
    // The variant's index stands for the kind, so an integer cannot take the place of a text and
    // make a later Get raise.
    if (found->second.index() != value.index())
        throw Base::ArgumentError(fmt::format("the setting {} takes another kind of value", name));
    found->second = std::move(value);
}

}  // namespace

Settings& Settings::Instance() {
    return Base::Services::Get<Settings>();
}

std::unique_ptr<Settings> Settings::CreateDefault() {
    return std::make_unique<Settings>(Motor::Application::Instance().Directories().Assets / "settings.json");
}

Settings::Settings(const std::filesystem::path& file) : values(Read(file)) {}

void Settings::Overlay(const std::filesystem::path& file) {
    // Works on a copy, so that a bad entry halfway leaves the settings as they were.
    Values overlaid = values;
    try {
        for (const auto& [name, value] : Read(file))
            Replace(overlaid, name, value);
    } catch (const Base::ArgumentError& error) {
        Reject(file, error.what());
    }
    values = std::move(overlaid);
}

void Settings::Set(std::string_view name, Value value) {
    Replace(values, name, std::move(value));
}

template <class T>
const T& Settings::Get(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end() || !std::holds_alternative<T>(found->second))
        throw Base::ArgumentError(fmt::format("settings.json has no setting {} of that kind", name));
    // The reference points into the map, so it must not be kept across an Overlay, nor across a
    // Set of the same name.
    return std::get<T>(found->second);
}

const std::string& Settings::Text(std::string_view name) const {
    return Get<std::string>(name);
}

int Settings::Integer(std::string_view name) const {
    return Base::Narrow<int>(Get<std::int64_t>(name));
}

const std::vector<std::string>& Settings::Texts(std::string_view name) const {
    return Get<std::vector<std::string>>(name);
}

Base::Bytes Settings::HexBytes(std::string_view name) const {
    // Decoded on every call, so a malformed text shows only when it is asked for, not on loading.
    if (auto bytes = Base::TryParseHex(Text(name)))
        return std::move(*bytes);
    throw Base::FormatError(fmt::format("The setting {} is not hexadecimal", name));
}

}  // namespace Platform
