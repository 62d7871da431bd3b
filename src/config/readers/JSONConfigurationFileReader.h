#pragma once

#include "config/readers/IConfigurationFileReader.h"

namespace Zarel::Config {

/// The text of a JSON object, followed by its signature.
class JSONConfigurationFileReader final : public IConfigurationFileReader {
public:
    std::optional<SignedData> GetData(Base::Bytes input, const IConfigurationFileValidator& validator) const override;
    void AddDataToHash(Base::ByteView data, IConfigurationFileValidator& hasher) const override;
    Base::DictionaryPtr ReadDictionary(Base::ByteView data) const override;
    std::string FileExtension() const override { return "json"; }
};

}  // namespace Zarel::Config
