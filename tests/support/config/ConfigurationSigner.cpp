/*
 * Signs configuration files with a fresh RSA key and SHA-512. A JSON file carries its signature at
 * the end, a property list carries it inside, and compression comes last, so the signature covers
 * the uncompressed bytes. Trust publishes the public modulus in the settings, under the name that
 * the validator declares; files from another signer need that signer's own call.
 */
#include "support/config/ConfigurationSigner.h"

#include "base/Errors.h"
#include "base/io/Endian.h"
#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "base/text/Text.h"
#include "config/readers/SHA512ConfigurationFileValidator.h"
#include "foundation/plist/PropertyListFormat.h"
#include "foundation/plist/PropertyListWriter.h"
#include "platform/Settings.h"
#include "support/config/Configuration.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace Testing {
namespace {

// In bytes. An RSA signature is as long as the modulus, so this one number sets the key size (256
// * 8 = 2048 bits), the width of the published modulus and the gap left in a property list.
constexpr std::size_t SignatureLength = 256;

void Require(bool success, std::string_view what) {
    if (!success)
        throw Base::InvalidOperationError("OpenSSL could not " + std::string(what));
}

}  // namespace

const ConfigurationSigner& ConfigurationSigner::Shared() {
    static const ConfigurationSigner signer;
    return signer;
}

// The deleter is given here, where OpenSSL's headers are included; the class itself needs only the
// forward declaration. Copies of a signer share one key.
ConfigurationSigner::ConfigurationSigner() : key(EVP_RSA_gen(SignatureLength * 8), EVP_PKEY_free) {
    Require(key != nullptr, "make a key");
}

void ConfigurationSigner::Trust() const {
    // Starting from null makes OpenSSL allocate the number, which is then ours to free. That
    // happens before the next check, so a failed write does not leak it.
    BIGNUM* modulus = nullptr;
    Require(EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_N, &modulus) == 1, "read the modulus");
    Base::Bytes bytes(SignatureLength);
    // Padding with leading zeros keeps the width at 256 bytes whatever the value, so the hex text
    // has 512 digits.
    const int written = BN_bn2binpad(modulus, bytes.data(), static_cast<int>(bytes.size()));
    BN_free(modulus);
    Require(written == static_cast<int>(SignatureLength), "write the modulus");
    Platform::Settings::Instance().Set(Zarel::Config::SHA512ConfigurationFileValidator::KeySetting, Base::ToHex(bytes));
}

Base::Bytes ConfigurationSigner::Json(std::string_view json) const {
    Base::Bytes file = Base::ToBytes(json);
    const Base::Bytes signature = Sign(file);
    file.insert(file.end(), signature.begin(), signature.end());
    return file;
}

// The signature goes just before the offset table, and the trailer's last field, which points at that table, moves
// past it. Everything else is signed, that field included.
Base::Bytes ConfigurationSigner::PList(std::string_view json) const {
    Base::MemoryStream stream;
    Zarel::Util::PropertyListWriter(DictionaryOf(json)).WriteToStream(stream);
    Base::Bytes file = stream.Data();
    // The last eight bytes of a binary property list hold the offset of its offset table. With a
    // table at 100, the gap fills bytes 100 to 355 and the field becomes 356.
    const auto table = static_cast<std::ptrdiff_t>(Base::LoadUnsigned(Base::ByteView(file).last(8), Base::Endian::Big));
    file.insert(file.begin() + table, SignatureLength, 0);
    Base::StoreUnsigned(std::span(file).last(8), static_cast<std::uint64_t>(table) + SignatureLength,
                        Base::Endian::Big);

    // The field must already hold its new value here, because these bytes are what gets signed: in
    // that example 0 to 99, then 356 to the end. The gap is left out.
    Base::Bytes covered(file.begin(), file.begin() + table);
    covered.insert(covered.end(), file.begin() + table + SignatureLength, file.end());
    const Base::Bytes signature = Sign(covered);
    std::ranges::copy(signature, file.begin() + table);
    return file;
}

Base::Bytes ConfigurationSigner::Form(std::string_view extension, std::string_view json) const {
    const Base::Bytes file = extension.starts_with("plist") ? PList(json) : Json(json);
    return extension.ends_with(".gz") ? Base::Gzip(file) : file;
}

Base::Bytes ConfigurationSigner::Sign(Base::ByteView data) const {
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Base::Bytes signature(SignatureLength);
    // Goes in as the room available and comes back as the bytes written, hence the check against
    // the full length. Callers rely on it: PList copies the result into a gap of exactly that
    // size.
    std::size_t length = signature.size();
    Require(EVP_DigestSignInit(context.get(), nullptr, EVP_sha512(), nullptr, key.get()) == 1 &&
                EVP_DigestSign(context.get(), signature.data(), &length, data.data(), data.size()) == 1 &&
                length == SignatureLength,
            "sign");
    return signature;
}

}  // namespace Testing
