#pragma once

#include "base/Bytes.h"
#include "base/crypto/Aes.h"

#include <optional>
#include <string_view>

/// The cipher of the backend's documents: AES-128 in ECB mode under the MD5 digest of a passphrase. Without a
/// passphrase the answer is none; data that does not fit the padding raises CryptoError.
namespace Zarel::Util::EncryptionUtil {

using Passphrase = std::optional<std::string_view>;

std::optional<Base::Bytes> EncryptData(Base::ByteView data, Passphrase encryptionKey, Base::PaddingMode paddingMode);
std::optional<Base::Bytes> DecryptData(Base::ByteView data, Passphrase encryptionKey, Base::PaddingMode paddingMode);

/// Also none when the deciphered bytes are no gzip stream. Whatever padding follows that stream is ignored.
std::optional<Base::Bytes> DecryptThenDecompressData(Base::ByteView data, Passphrase encryptionKey);

}  // namespace Zarel::Util::EncryptionUtil
