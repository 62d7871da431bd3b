#pragma once

#include <optional>
#include <string>

namespace Zarel::Saving {

enum class ConflictResolutionType { Cancel, Local, Remote, NewData };

/// Which record a backing is to keep when its own and the remote one have both changed.
struct ConflictResolution {
    static ConflictResolution CancelResolution() { return {ConflictResolutionType::Cancel, std::nullopt}; }
    static ConflictResolution LocalResolution() { return {ConflictResolutionType::Local, std::nullopt}; }
    static ConflictResolution RemoteResolution() { return {ConflictResolutionType::Remote, std::nullopt}; }
    static ConflictResolution ResolutionWithValue(std::string value) {
        return {ConflictResolutionType::NewData, std::move(value)};
    }

    ConflictResolutionType Type = ConflictResolutionType::Cancel;
    std::optional<std::string> NewData;  ///< The record to store in place of both.

    bool operator==(const ConflictResolution&) const = default;
};

}  // namespace Zarel::Saving
