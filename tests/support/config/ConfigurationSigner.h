#pragma once

#include "base/Bytes.h"

#include <memory>
#include <string_view>

struct evp_pkey_st;

namespace Testing {

/// Makes signed configuration files, with a key of its own that lasts as long as it does.
class ConfigurationSigner {
public:
    /// Making a key is slow, so tests share this one.
    static const ConfigurationSigner& Shared();

    ConfigurationSigner();

    /// Makes the current world accept this signer's files, in place of any other's.
    void Trust() const;

    /// Both take the root as JSON text. For the compressed forms, pass the result to `Base::Gzip`.
    Base::Bytes Json(std::string_view json) const;
    Base::Bytes PList(std::string_view json) const;
    /// In the form that a file name's extension names: "plist" or "json", either of them followed by ".gz".
    Base::Bytes Form(std::string_view extension, std::string_view json) const;

private:
    Base::Bytes Sign(Base::ByteView data) const;

    std::shared_ptr<evp_pkey_st> key;
};

}  // namespace Testing
