/*
 * Locates a signature that lies inside the property list and hashes the bytes on both sides of it.
 * Both steps derive their positions from the same last four bytes.
 */
#include "config/readers/PListConfigurationFileReader.h"

#include "base/io/Endian.h"
#include "config/readers/IConfigurationFileValidator.h"
#include "foundation/plist/PropertyList.h"

namespace Zarel::Config {
namespace {

/// Where the offset table begins: the low half of the trailer's last field, which the signature sits before.
std::int64_t GetSignatureEnd(Base::ByteView data) {
    // Input too short for the field gives 0, so the signature would start below zero and
    // validation fails.
    return data.size() < 4 ? 0 : static_cast<std::int64_t>(Base::LoadUnsigned(data.last(4), Base::Endian::Big));
}

}  // namespace

std::optional<IConfigurationFileReader::SignedData>
PListConfigurationFileReader::GetData(Base::Bytes input, const IConfigurationFileValidator& validator) const {
    const std::int64_t signatureStart = GetSignatureEnd(input) - validator.SignatureLength();
    return SignedData{std::move(input), signatureStart};
}

void PListConfigurationFileReader::AddDataToHash(Base::ByteView data, IConfigurationFileValidator& hasher) const {
    const std::int64_t end = GetSignatureEnd(data);
    const auto size = static_cast<std::int64_t>(data.size());
    // With the table at 1000 and a signature of 256 bytes, the ranges are 0 to 744 and 1000 to the
    // end.
    hasher.AddData(data, 0, end - hasher.SignatureLength(), false);
    hasher.AddData(data, end, size - end, true);
}

Base::DictionaryPtr PListConfigurationFileReader::ReadDictionary(Base::ByteView data) const {
    return Util::PropertyList(data).RootObject().AsDictionary();
}

}  // namespace Zarel::Config
