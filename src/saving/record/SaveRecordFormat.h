#pragma once

#include "base/TypeName.h"
#include "saving/game/AbstractMainData.h"
#include "saving/results/Error.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Zarel::Saving {

/// How the body of a record is written as text. Readers follow the record's own letter.
enum class SaveEncoding { Ascii85, Base116 };

/// The text of a save record: "Mk", a two-digit version and, from "01" on, a letter for the encoding, then the
/// encoded bytes of a gzipped object graph and a salted MD5 digest (docs/formats.md). The save manager keeps one.
class SaveRecordFormat {
public:
    /// The salts are settings of 16 bytes in hexadecimal, and are never shown.
    static constexpr std::string_view Secret1Setting = "SaveRecordSecret1";
    static constexpr std::string_view Secret2Setting = "SaveRecordSecret2";

    /// Raises `FormatError` if a salt is not 16 bytes.
    SaveRecordFormat();
    virtual ~SaveRecordFormat() = default;

    SaveEncoding Encoding = SaveEncoding::Ascii85;  ///< For writing.

    virtual int HashLength() const { return 16; }
    /// MD5 over the first salt, the bytes from `start` on for `length`, then the second salt. Raises `RangeError` if
    /// they are not all in `data`.
    virtual Base::Bytes HashData(Base::ByteView data, std::size_t start, std::size_t length) const;
    /// Digests of records that a game refuses; none here.
    virtual std::vector<Base::Bytes> ForbiddenHashes() const { return {}; }

    /// Raises what serializing raises.
    template <std::derived_from<AbstractMainData> T>
    std::string SaveRecord(const T& toSerialize) const {
        return SaveRecord(toSerialize, Base::TypeName(typeid(T)));
    }

    /// Never raises: every failure is an error code, logged. A record of another class builds nothing.
    template <std::derived_from<AbstractMainData> T>
    Error LoadRecord(const std::optional<std::string_view>& stringValue, std::shared_ptr<T>& loadedRecord) const {
        loadedRecord.reset();
        Base::Dictionary members;
        Error error = ReadRecord(stringValue, Base::TypeName(typeid(T)), members);
        if (error.Code == ErrorCode::NoError) {
            try {
                loadedRecord = std::make_shared<T>(members);
            } catch (const std::exception& failure) {
                return DeserializationFailed(failure);
            }
        }
        return error;
    }

private:
    std::string SaveRecord(const AbstractMainData& toSerialize, const std::string& className) const;
    /// Checks and unpacks the record up to its members.
    Error ReadRecord(const std::optional<std::string_view>& text, const std::string& className,
                     Base::Dictionary& members) const;
    static Error DeserializationFailed(const std::exception& failure);

    Base::Bytes secret1;
    Base::Bytes secret2;
};

}  // namespace Zarel::Saving
