#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

/// What differs between deployments: hosts, addresses, keys, salts and identifiers. assets/settings.json names every
/// setting and fixes its kind; asking for another name or kind raises `ArgumentError`. Errors never show a value.
///
/// Change settings before the services that use them start; any thread may read them.
class Settings {
public:
    using Value = std::variant<std::string, std::int64_t, std::vector<std::string>>;

    static Settings& Instance();
    static std::unique_ptr<Settings> CreateDefault();

    /// Raises `IOError` or `FormatError`, naming the file.
    explicit Settings(const std::filesystem::path& file);

    /// Replaces the settings that the file names: all of them, or none if it raises.
    void Overlay(const std::filesystem::path& file);
    void Set(std::string_view name, Value value);

    const std::string& Text(std::string_view name) const;
    int Integer(std::string_view name) const;
    const std::vector<std::string>& Texts(std::string_view name) const;
    /// A text of hexadecimal digits; raises `FormatError` for any other.
    Base::Bytes HexBytes(std::string_view name) const;

private:
    template <class T>
    const T& Get(std::string_view name) const;

    std::map<std::string, Value, std::less<>> values;
};

}  // namespace Platform
