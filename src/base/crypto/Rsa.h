#pragma once

#include "base/Bytes.h"
#include "base/crypto/Digest.h"

#include <cstdint>

namespace Base {

struct RsaPublicKey {
    Bytes Modulus;  ///< Big-endian.
    std::uint32_t Exponent = 65537;
};

/// Whether `signature` is the key's PKCS #1 v1.5 signature of `digest`. An empty or unusable key verifies nothing.
bool VerifyRsaSignature(const RsaPublicKey& key, DigestAlgorithm algorithm, ByteView digest, ByteView signature);

}  // namespace Base
