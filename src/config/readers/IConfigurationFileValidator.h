#pragma once

#include "base/Bytes.h"

#include <cstdint>

namespace Zarel::Config {

class IConfigurationFileReader;

/// Checks signatures, one file at a time.
class IConfigurationFileValidator {
public:
    virtual ~IConfigurationFileValidator() = default;

    /// False, too, if the signature or a signed range lies outside the data.
    virtual bool Validate(const IConfigurationFileReader& reader, Base::ByteView data, std::int64_t signatureStart) = 0;
    /// For the reader to call during `Validate`, once for each signed range.
    virtual void AddData(Base::ByteView data, std::int64_t start, std::int64_t length, bool final) = 0;
    virtual int SignatureLength() const = 0;
};

}  // namespace Zarel::Config
