#include "base/crypto/Rsa.h"

#include "base/Arithmetic.h"
#include "base/crypto/OpenSsl.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace Base {
namespace {

using OpenSsl::Own;

/// Null if the library does not accept the key.
OpenSsl::Owned<EVP_PKEY> Import(const RsaPublicKey& key) {
    const auto modulus = Own(BN_bin2bn(key.Modulus.data(), Narrow<int>(key.Modulus.size()), nullptr), BN_free);
    const auto builder = Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OpenSsl::Require(OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) &&
                     OSSL_PARAM_BLD_push_uint32(builder.get(), OSSL_PKEY_PARAM_RSA_E, key.Exponent));
    const auto parameters = Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);

    EVP_PKEY* imported = nullptr;
    if (EVP_PKEY_fromdata_init(context.get()) == 1)
        EVP_PKEY_fromdata(context.get(), &imported, EVP_PKEY_PUBLIC_KEY, parameters.get());
    return {imported, EVP_PKEY_free};
}

bool Verify(EVP_PKEY& key, DigestAlgorithm algorithm, ByteView digest, ByteView signature) {
    const auto context = Own(EVP_PKEY_CTX_new(&key, nullptr), EVP_PKEY_CTX_free);
    return EVP_PKEY_verify_init(context.get()) == 1 &&
           EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
           EVP_PKEY_CTX_set_signature_md(context.get(), OpenSsl::DigestMethod(algorithm)) == 1 &&
           EVP_PKEY_verify(context.get(), signature.data(), signature.size(), digest.data(), digest.size()) == 1;
}

}  // namespace

bool VerifyRsaSignature(const RsaPublicKey& key, DigestAlgorithm algorithm, ByteView digest, ByteView signature) {
    if (key.Modulus.empty())
        return false;
    const auto imported = Import(key);
    const bool verified = imported && Verify(*imported, algorithm, digest, signature);
    ERR_clear_error();  // A refusal left in the thread's queue would be blamed on its next TLS call.
    return verified;
}

}  // namespace Base
