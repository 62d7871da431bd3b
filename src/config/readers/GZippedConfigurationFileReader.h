/*
 * Removes the gzip layer and leaves the rest to the reader inside, so the signature and its
 * position concern the inflated bytes.
 */
#pragma once

#include "config/readers/IConfigurationFileReader.h"

namespace Zarel::Config {

/// A signed file of another format inside one gzip stream.
class GZippedConfigurationFileReader final : public IConfigurationFileReader {
public:
    // Takes over a reader that must not be null, as the methods call it without a test.
    explicit GZippedConfigurationFileReader(std::unique_ptr<IConfigurationFileReader> wrappedReader)
        : WrappedReader(std::move(wrappedReader)) {}

    const std::unique_ptr<IConfigurationFileReader> WrappedReader;

    std::optional<SignedData> GetData(Base::Bytes input, const IConfigurationFileValidator& validator) const override;
    void AddDataToHash(Base::ByteView data, IConfigurationFileValidator& hasher) const override;
    Base::DictionaryPtr ReadDictionary(Base::ByteView data) const override;
    // Around a JSON reader this gives "json.gz".
    std::string FileExtension() const override { return WrappedReader->FileExtension() + ".gz"; }
};

}  // namespace Zarel::Config
