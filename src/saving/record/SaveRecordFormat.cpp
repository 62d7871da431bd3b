/*
 * Turns a game's object graph into the text of a save record and back. Writing gzips the graph,
 * appends a digest of the compressed bytes and encodes both behind a five-character prefix.
 * Reading undoes these steps in reverse and checks prefix, version, digest and refused list before
 * it decompresses anything. Both directions use the two salts loaded by the constructor, so
 * changed salts make existing records fail the digest check.
 */
#include "saving/record/SaveRecordFormat.h"

#include "base/Errors.h"
#include "base/crypto/Digest.h"
#include "base/io/Gzip.h"
#include "base/text/Utf.h"
#include "engine/core/Log.h"
#include "foundation/codecs/Ascii85.h"
#include "foundation/codecs/Base116.h"
#include "platform/Settings.h"
#include "saving/backings/SaveBacking.h"
#include "saving/record/RecordGraph.h"

#include <algorithm>
#include <variant>

namespace Zarel::Saving {
namespace {

constexpr std::size_t SecretLength = 16;
constexpr std::size_t PrefixLength = 5;  // "Mk01" and the encoding's letter

Base::Bytes Secret(std::string_view setting) {
    Base::Bytes secret = Platform::Settings::Instance().HexBytes(setting);
    if (secret.size() != SecretLength)
        throw Base::FormatError("The setting " + std::string(setting) + " must hold 16 bytes in hexadecimal");
    return secret;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

Error Incomprehensible(std::string_view message) {
    Motor::Log::Error(message);
    return ErrorCode::IncomprehensibleData;
}

// The two version characters travel in the error's user info, so a caller can name the version
// without parsing the text again.
Error Incompatible(std::string_view version) {
    Motor::Log::Error("Record version " + std::string(version) + " cannot be loaded.");
    return Error(ErrorCode::IncompatibleData, Base::Dictionary{{Error::RecordVersionKey, std::string(version)}});
}

/// The decoded body, or the error that ends the reading.
std::variant<Base::Bytes, Error> DecodeBody(std::string_view text) {
    // `ReadRecord` has already checked for "Mk" and two digits, so characters 2 and 3 exist.
    // "Mk00" and "Mk01" go on to a decoder, while "Mk02" and "Mk10" end as incompatible.
    const std::string_view version = text.substr(2, 2);
    if (version[0] != '0')
        return Incompatible(version);
    try {
        // Version "00" has no encoding letter: its body is Base116 and starts at index 4, one
        // character earlier than in "01".
        if (version[1] == '0')
            return Util::Base116::Decode(text, 4);
        if (version[1] != '1')
            return Incompatible(version);
        // A bare "Mk01" passes the caller's four-character check, so the length is tested again
        // before `text[4]` is read.
        if (text.size() < PrefixLength)
            return Incomprehensible("Data format unrecognized; too short to be a valid record. value: " +
                                    std::string(text));
        switch (text[4]) {
        case 'a': return Util::Ascii85::Decode(text, PrefixLength);
        case 'b': return Util::Base116::Decode(text, PrefixLength);
        default: return Incomprehensible("Data format unrecognized; format byte is neither 'a' nor 'b'.");
        }
    } catch (const std::exception& error) {
        Motor::Log::Error("Malformed data");
        Motor::Log::Exception(error);
        return Error(ErrorCode::IncomprehensibleData, std::current_exception());
    }
}

}  // namespace

SaveRecordFormat::SaveRecordFormat() : secret1(Secret(Secret1Setting)), secret2(Secret(Secret2Setting)) {}

Base::Bytes SaveRecordFormat::HashData(Base::ByteView data, std::size_t start, std::size_t length) const {
    // Compares with what is left after `start` instead of adding, because a sum could wrap around.
    // For 10 bytes, start 4 and length 7 raise since 7 > 6; the largest `size_t` as length would
    // wrap the sum to 3 and pass.
    if (start > data.size() || length > data.size() - start)
        throw Base::RangeError("The bytes to hash lie outside the data");
    return Base::Digest(Base::DigestAlgorithm::Md5).Add(secret1).Add(data.subspan(start, length)).Add(secret2).Finish();
}

std::string SaveRecordFormat::SaveRecord(const AbstractMainData& toSerialize, const std::string& className) const {
    Base::Bytes record = Base::Gzip(RecordGraph::Write({className, toSerialize.GetObjectData()}));
    const std::size_t graphLength = record.size();
    const Base::Bytes hash = HashData(record, 0, graphLength);
    record.insert(record.end(), hash.begin(), hash.end());
    SaveBacking::DebugLog("Saving " + std::to_string(record.size()) + " bytes");

    // The first five characters of the encoder's result are overwritten, so the offset passed in
    // must keep the data clear of them.
    if (Encoding == SaveEncoding::Base116)
        return Util::Base116::Encode(record, PrefixLength).replace(0, PrefixLength, "Mk01b");
    std::string text;
    // The argument is evaluated before `resize` runs: the encoder fills `text` first, then the
    // text is set to the length it returned.
    text.resize(Util::Ascii85::Encode(record, text, PrefixLength));
    return text.replace(0, PrefixLength, "Mk01a");
}

Error SaveRecordFormat::ReadRecord(const std::optional<std::string_view>& stringValue, const std::string& className,
                                   Base::Dictionary& members) const {
    // A missing value means there is no record; an empty string goes on and ends as
    // incomprehensible data.
    if (!stringValue)
        return ErrorCode::NoData;
    const std::string_view text = *stringValue;
    // The format counts characters, not bytes.
    const std::string_view start = Base::FirstCharacters(text, 4);
    // Four characters take up at least four bytes, so the indexing below and the `substr` in
    // `DecodeBody` stay inside the text.
    if (Base::Utf16Length(start) < 4)
        return Incomprehensible("Data format unrecognized; too short to be a valid record.");
    if (text[0] != 'M' || !IsDigit(text[3]) || text[1] != 'k' || !IsDigit(text[2]))
        return Incomprehensible("Data format unrecognized; starts with " + std::string(start));

    std::variant<Base::Bytes, Error> decoded = DecodeBody(text);
    if (Error* error = std::get_if<Error>(&decoded))
        return *error;
    const Base::Bytes& record = std::get<Base::Bytes>(decoded);
    SaveBacking::DebugLog("Loaded " + std::to_string(record.size()) + " bytes");

    // An override of `HashLength` must agree with the size that `HashData` returns, as the
    // comparison below also fails on unequal lengths. Of 100 decoded bytes, the default takes the
    // last 16 as digest and the first 84 as graph.
    const auto hashLength = static_cast<std::size_t>(std::max(HashLength(), 0));
    if (record.size() < hashLength)
        return Incomprehensible("Decoded data too short");
    const std::size_t graphLength = record.size() - hashLength;
    const Base::Bytes hash = HashData(record, 0, graphLength);
    if (!std::ranges::equal(hash, Base::ByteView(record).subspan(graphLength))) {
        Motor::Log::Error("Data is invalid (modified externally?)");
        return ErrorCode::BadChecksum;
    }
    // The digest covers decoded bytes, so a listed record is refused whether its text was Ascii85
    // or Base116.
    if (const std::vector<Base::Bytes> forbidden = ForbiddenHashes();
        std::ranges::find(forbidden, hash) != forbidden.end()) {
        Motor::Log::Error("Data is forbidden (cheater)");
        return ErrorCode::ForbiddenData;
    }

    try {
        RecordGraph::Root root = RecordGraph::Read(Base::Gunzip(Base::ByteView(record).first(graphLength)));
        if (root.ClassName != className) {
            Motor::Log::Error("Expected " + className + " but got " + root.ClassName);
            return ErrorCode::DeserializationError;
        }
        // Assigned after the last check, so the caller's dictionary is unchanged whenever an error
        // is returned.
        members = std::move(root.Members);
        return ErrorCode::NoError;
    } catch (const std::exception& failure) {
        return DeserializationFailed(failure);
    }
}

// Call it from inside a handler: elsewhere `std::current_exception` is null and the error would
// lose its cause.
Error SaveRecordFormat::DeserializationFailed(const std::exception& failure) {
    Motor::Log::Error("Deserialization failed");
    Motor::Log::Exception(failure);
    return Error(ErrorCode::DeserializationError, std::current_exception());
}

}  // namespace Zarel::Saving
