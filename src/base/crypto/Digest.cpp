#include "base/crypto/Digest.h"

#include "base/crypto/OpenSsl.h"

#include <zlib.h>

namespace Base {

const EVP_MD* OpenSsl::DigestMethod(DigestAlgorithm algorithm) {
    switch (algorithm) {
    case DigestAlgorithm::Md5: return EVP_md5();
    case DigestAlgorithm::Sha1: return EVP_sha1();
    case DigestAlgorithm::Sha256: return EVP_sha256();
    case DigestAlgorithm::Sha512: break;
    }
    return EVP_sha512();
}

Digest::Digest(DigestAlgorithm algorithm) : context(OpenSsl::Own(EVP_MD_CTX_new(), EVP_MD_CTX_free)) {
    OpenSsl::Require(EVP_DigestInit_ex2(context.get(), OpenSsl::DigestMethod(algorithm), nullptr));
}

Digest& Digest::Add(ByteView data) {
    OpenSsl::Require(EVP_DigestUpdate(context.get(), data.data(), data.size()));
    return *this;
}

Bytes Digest::Finish() {
    Bytes digest(static_cast<std::size_t>(EVP_MD_CTX_get_size(context.get())));
    OpenSsl::Require(EVP_DigestFinal_ex(context.get(), digest.data(), nullptr));
    OpenSsl::Require(EVP_DigestInit_ex2(context.get(), nullptr, nullptr));
    return digest;
}

Bytes Md5(ByteView data) {
    return Digest(DigestAlgorithm::Md5).Add(data).Finish();
}

Bytes Sha1(ByteView data) {
    return Digest(DigestAlgorithm::Sha1).Add(data).Finish();
}

Bytes Sha256(ByteView data) {
    return Digest(DigestAlgorithm::Sha256).Add(data).Finish();
}

Bytes Sha512(ByteView data) {
    return Digest(DigestAlgorithm::Sha512).Add(data).Finish();
}

std::uint32_t Crc32(ByteView data, std::uint32_t previous) {
    // Given a null pointer, which an empty view may hold, zlib would start again from 0.
    return data.empty() ? previous : static_cast<std::uint32_t>(crc32_z(previous, data.data(), data.size()));
}

}  // namespace Base
