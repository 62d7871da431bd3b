#pragma once

#include "base/Bytes.h"
#include "support/tournament/TournamentServer.h"

#include <cstdint>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

/// Writes answers of the service field by field, and reads requests back.
class Fields {
public:
    Fields& Unsigned(std::uint64_t value, int bytes) {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            Data.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    Fields& Long(std::int64_t value) { return Unsigned(static_cast<std::uint64_t>(value), 8); }
    Fields& Int(std::int32_t value) { return Unsigned(static_cast<std::uint32_t>(value), 4); }
    Fields& Byte(int value) { return Unsigned(static_cast<std::uint64_t>(value), 1); }
    Fields& Utf(const std::string& text) {
        Unsigned(text.size(), 2);
        Data.insert(Data.end(), text.begin(), text.end());
        return *this;
    }
    Fields& Segment(std::uint8_t type, const Fields& payload) {
        Byte(type).Unsigned(payload.Data.size(), 4);
        Data.insert(Data.end(), payload.Data.begin(), payload.Data.end());
        return *this;
    }
    /// Ends the answer and compresses it, as the service sends it.
    Base::Bytes Answer() const {
        Base::Bytes ended = Data;
        ended.push_back(0);
        return Testing::TournamentServer::Compress(ended);
    }

    /// A profile segment's payload.
    static Fields Profile(std::uint64_t id, const std::string& name, const std::string& profile = "") {
        Fields fields;
        fields.Unsigned(id, 8).Unsigned(0, 8).Long(0).Utf(name).Byte(0).Byte(0).Long(0).Utf(profile).Long(0);
        return fields.Int(0).Int(0).Int(0).Int(0);
    }

    /// A tournament record without the player's block.
    Fields& Tournament(std::int64_t id, std::uint8_t state, bool registered = false) {
        Long(id).Long(0).Long(3'600'000).Int(10).Byte(state).Byte(1).Long(5).Utf("{}").Int(1);
        return Byte(registered);
    }

    Base::Bytes Data;
};

}  // namespace Zarel::Ondrel::Rallyhub
