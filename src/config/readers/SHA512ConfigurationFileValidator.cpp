/*
 * Checks a file's signature together with its reader, which knows the signed ranges. `Validate`
 * opens a hash, the reader passes each range to `AddData`, and the final one turns the hash into a
 * digest for the RSA check. Both members carry this state between the calls, so one object can
 * check only one file at a time.
 */
#include "config/readers/SHA512ConfigurationFileValidator.h"

#include "base/Errors.h"
#include "base/crypto/Rsa.h"
#include "config/readers/IConfigurationFileReader.h"
#include "engine/core/Log.h"
#include "platform/Settings.h"

#include <utility>

namespace Zarel::Config {
namespace {

bool Within(Base::ByteView data, std::int64_t start, std::int64_t length) {
    // Subtracts rather than adds, since a huge claimed start plus the length could overflow. For
    // 300 bytes, a start of 100 leaves 200, so a length of 256 fails.
    return start >= 0 && length >= 0 && length <= static_cast<std::int64_t>(data.size()) - start;
}

/// None if the setting is not hexadecimal; its value is never shown.
std::optional<Base::RsaPublicKey> PublicKey() {
    try {
        return Base::RsaPublicKey{
            Platform::Settings::Instance().HexBytes(SHA512ConfigurationFileValidator::KeySetting)};
    } catch (const Base::FormatError&) {
        Motor::Log::Error(std::string("The setting ") + std::string(SHA512ConfigurationFileValidator::KeySetting) +
                          " is not hexadecimal, so no configuration file is valid.");
        return std::nullopt;
    }
}

}  // namespace

bool SHA512ConfigurationFileValidator::Validate(const IConfigurationFileReader& reader, Base::ByteView data,
                                                std::int64_t signatureStart) {
    if (!Within(data, signatureStart, SignatureLength()))
        return false;
    hash.emplace(Base::DigestAlgorithm::Sha512);
    digest.reset();
    reader.AddDataToHash(data, *this);
    // Without a final range the hash would still be open; closing it makes a stray `AddData` do
    // nothing.
    hash.reset();
    const std::optional<Base::Bytes> signedDigest = std::exchange(digest, std::nullopt);
    if (!signedDigest)
        return false;
    const std::optional<Base::RsaPublicKey> key = PublicKey();
    return key && Base::VerifyRsaSignature(*key, Base::DigestAlgorithm::Sha512, *signedDigest,
                                           data.subspan(static_cast<std::size_t>(signatureStart), SignatureLength()));
}

void SHA512ConfigurationFileValidator::AddData(Base::ByteView data, std::int64_t start, std::int64_t length,
                                               bool final) {
    if (!hash)
        return;
    if (!Within(data, start, length)) {
        // Dropping the hash makes later ranges, even the final one, yield no digest.
        hash.reset();
        return;
    }
    hash->Add(data.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
    if (final) {
        digest = hash->Finish();
        hash.reset();
    }
}

}  // namespace Zarel::Config
