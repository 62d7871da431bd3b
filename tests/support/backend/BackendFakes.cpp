/*
 * Builds app configurations in the form the backend sends or a build ships. A dictionary becomes a
 * variant, then a property list, then padded gzip data, then cipher text, with each step handing
 * on to the next. Without a passphrase the chain ends at the property list, which is returned
 * uncompressed.
 */
#include "support/backend/BackendFakes.h"

#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "foundation/codecs/EncryptionUtil.h"
#include "foundation/plist/PropertyListWriter.h"

namespace Testing {

Base::Bytes EncipheredAppConfig(const Base::Dictionary& config, std::optional<std::string_view> passphrase) {
    return EncipheredAppConfigRoot(Base::Variant(std::make_shared<Base::Dictionary>(config)), passphrase);
}

Base::Bytes EncipheredAppConfigRoot(const Base::Variant& root, std::optional<std::string_view> passphrase) {
    Base::MemoryStream list;
    Zarel::Util::PropertyListWriter::WriteObjectToStream(root, list);
    return passphrase ? EncipheredAppConfigBytes(list.Data(), *passphrase) : list.TakeData();
}

Base::Bytes EncipheredAppConfigBytes(Base::ByteView document, std::string_view passphrase) {
    // Rounding up gives 32 bytes for 17 and leaves 16 as 16; PaddingMode::None adds nothing
    // itself.
    Base::Bytes compressed = Base::Gzip(document);
    // The cipher takes whole blocks; what follows the gzip stream is ignored.
    compressed.resize((compressed.size() + 15) / 16 * 16);
    return Zarel::Util::EncryptionUtil::EncryptData(compressed, passphrase, Base::PaddingMode::None).value();
}

Base::Bytes DefaultAppConfigAsset(Base::ByteView enciphered) {
    Base::Bytes asset{0};
    // High byte first: a size of 258 is written as 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        asset.push_back(static_cast<std::uint8_t>(enciphered.size() >> shift));
    asset.insert(asset.end(), enciphered.begin(), enciphered.end());
    return asset;
}

}  // namespace Testing
