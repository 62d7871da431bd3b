#include "base/crypto/Aes.h"

#include "base/Arithmetic.h"
#include "base/crypto/OpenSsl.h"
#include "base/crypto/SecureRandom.h"

#include <algorithm>

namespace Base {
namespace {

constexpr std::size_t BlockSize = 16;
constexpr std::size_t KeySize = 16;

enum class Direction { Decrypt, Encrypt };

Bytes TransformBlocks(ByteView data, ByteView key, Direction direction) {
    if (key.size() != KeySize)
        throw CryptoError("The key is not 16 bytes long");
    if (data.size() % BlockSize != 0)
        throw CryptoError("The data is not a whole number of 16-byte blocks");

    const auto context = OpenSsl::Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes output(data.size());
    int written = 0;
    OpenSsl::Require(EVP_CipherInit_ex2(context.get(), EVP_aes_128_ecb(), key.data(), nullptr,
                                        direction == Direction::Encrypt, nullptr) &&
                     EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
                     EVP_CipherUpdate(context.get(), output.data(), &written, data.data(), Narrow<int>(data.size())));
    return output;
}

/// Whether the padding's last byte tells its length.
bool IsCounted(PaddingMode padding) {
    return padding != PaddingMode::None && padding != PaddingMode::Zeros;
}

Bytes CountedPadding(std::size_t count, PaddingMode padding) {
    const auto countByte = static_cast<std::uint8_t>(count);
    const std::uint8_t filler = padding == PaddingMode::Pkcs7 ? countByte : 0;
    Bytes bytes = padding == PaddingMode::Iso10126 ? SecureRandomBytes(count - 1) : Bytes(count - 1, filler);
    bytes.push_back(countByte);
    return bytes;
}

}  // namespace

Bytes AesEcbEncrypt(ByteView data, ByteView key, PaddingMode padding) {
    Bytes padded(data.begin(), data.end());
    const std::size_t missing = BlockSize - data.size() % BlockSize;
    if (IsCounted(padding))
        std::ranges::copy(CountedPadding(missing, padding), std::back_inserter(padded));
    else if (padding == PaddingMode::Zeros)
        padded.resize(data.size() + missing % BlockSize);
    return TransformBlocks(padded, key, Direction::Encrypt);
}

Bytes AesEcbDecrypt(ByteView data, ByteView key, PaddingMode padding) {
    Bytes plain = TransformBlocks(data, key, Direction::Decrypt);
    if (!IsCounted(padding))
        return plain;
    const std::size_t count = plain.empty() ? 0 : plain.back();
    const bool sound = count >= 1 && count <= BlockSize &&
                       (padding == PaddingMode::Iso10126 ||
                        std::ranges::equal(ByteView(plain).last(count), CountedPadding(count, padding)));
    if (!sound)
        throw CryptoError("The padding is wrong: the data is damaged or the key is not the right one");
    plain.resize(plain.size() - count);
    return plain;
}

}  // namespace Base
