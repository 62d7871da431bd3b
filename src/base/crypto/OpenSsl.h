#pragma once

#include "base/crypto/CryptoError.h"
#include "base/crypto/Digest.h"

#include <memory>
#include <openssl/evp.h>

// For the sources of this folder only.
namespace Base::OpenSsl {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// For the calls that fail only when memory runs out or the library is misconfigured.
inline void Require(bool succeeded) {
    if (!succeeded)
        throw CryptoError("The cryptography library failed");
}

template <class T>
Owned<T> Own(T* created, void (*release)(T*)) {
    Require(created != nullptr);
    return {created, release};
}

const EVP_MD* DigestMethod(DigestAlgorithm algorithm);

}  // namespace Base::OpenSsl
