#include "foundation/codecs/EncryptionUtil.h"

#include "base/crypto/Digest.h"
#include "foundation/codecs/GZipUtil.h"

namespace Zarel::Util::EncryptionUtil {

std::optional<Base::Bytes> EncryptData(Base::ByteView data, Passphrase encryptionKey, Base::PaddingMode paddingMode) {
    if (!encryptionKey)
        return std::nullopt;
    return Base::AesEcbEncrypt(data, Base::Md5(Base::AsBytes(*encryptionKey)), paddingMode);
}

std::optional<Base::Bytes> DecryptData(Base::ByteView data, Passphrase encryptionKey, Base::PaddingMode paddingMode) {
    if (!encryptionKey)
        return std::nullopt;
    return Base::AesEcbDecrypt(data, Base::Md5(Base::AsBytes(*encryptionKey)), paddingMode);
}

std::optional<Base::Bytes> DecryptThenDecompressData(Base::ByteView data, Passphrase encryptionKey) {
    const auto deciphered = DecryptData(data, encryptionKey, Base::PaddingMode::None);
    return deciphered ? GZipUtil::Decompress(*deciphered) : std::nullopt;
}

}  // namespace Zarel::Util::EncryptionUtil
