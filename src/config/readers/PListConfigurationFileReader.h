#pragma once

#include "config/readers/IConfigurationFileReader.h"

namespace Zarel::Config {

/// A binary property list with its signature just before the offset table, where no object refers to it.
class PListConfigurationFileReader final : public IConfigurationFileReader {
public:
    std::optional<SignedData> GetData(Base::Bytes input, const IConfigurationFileValidator& validator) const override;
    void AddDataToHash(Base::ByteView data, IConfigurationFileValidator& hasher) const override;
    Base::DictionaryPtr ReadDictionary(Base::ByteView data) const override;
    std::string FileExtension() const override { return "plist"; }
};

}  // namespace Zarel::Config
