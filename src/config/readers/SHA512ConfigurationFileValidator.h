#pragma once

#include "base/crypto/Digest.h"
#include "config/readers/IConfigurationFileValidator.h"

#include <optional>
#include <string_view>

namespace Zarel::Config {

/// RSA-2048 signatures (PKCS #1 v1.5) of SHA-512 digests.
class SHA512ConfigurationFileValidator final : public IConfigurationFileValidator {
public:
    /// The setting that holds the public key's modulus, in hexadecimal. While it is empty, nothing is valid.
    static constexpr std::string_view KeySetting = "ConfigurationKeyModulus";

    bool Validate(const IConfigurationFileReader& reader, Base::ByteView data, std::int64_t signatureStart) override;
    void AddData(Base::ByteView data, std::int64_t start, std::int64_t length, bool final) override;
    int SignatureLength() const override { return 256; }

private:
    std::optional<Base::Digest> hash;   ///< Under way; dropped at a range that lies outside the data.
    std::optional<Base::Bytes> digest;  ///< Once the final range is in.
};

}  // namespace Zarel::Config
