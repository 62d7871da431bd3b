#pragma once

#include "base/Bytes.h"
#include "base/Variant.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Zarel::Config {

class IConfigurationFileValidator;

/// Knows one container format: where its signature lies, what that covers, and how to decode the rest.
class IConfigurationFileReader {
public:
    struct SignedData {
        Base::Bytes Data;
        std::int64_t SignatureStart;  ///< As the file claims it, so it may lie anywhere.
    };

    virtual ~IConfigurationFileReader() = default;

    /// The bytes to verify and to read; none if the input cannot be unpacked.
    virtual std::optional<SignedData> GetData(Base::Bytes input,
                                              const IConfigurationFileValidator& validator) const = 0;
    virtual void AddDataToHash(Base::ByteView data, IConfigurationFileValidator& hasher) const = 0;
    /// Null if the root is no dictionary. Damaged data gives null or raises.
    virtual Base::DictionaryPtr ReadDictionary(Base::ByteView data) const = 0;
    /// Without a leading dot.
    virtual std::string FileExtension() const = 0;
};

}  // namespace Zarel::Config
