#include "config/readers/GZippedConfigurationFileReader.h"

#include "foundation/codecs/GZipUtil.h"

namespace Zarel::Config {

std::optional<IConfigurationFileReader::SignedData>
GZippedConfigurationFileReader::GetData(Base::Bytes input, const IConfigurationFileValidator& validator) const {
    // Inflation stops at the shared size limit, so a small bomb is refused like any damaged stream.
    std::optional<Base::Bytes> inflated = GZipUtil::Decompress(input);
    return inflated ? WrappedReader->GetData(std::move(*inflated), validator) : std::nullopt;
}

void GZippedConfigurationFileReader::AddDataToHash(Base::ByteView data, IConfigurationFileValidator& hasher) const {
    WrappedReader->AddDataToHash(data, hasher);
}

Base::DictionaryPtr GZippedConfigurationFileReader::ReadDictionary(Base::ByteView data) const {
    return WrappedReader->ReadDictionary(data);
}

}  // namespace Zarel::Config
