#pragma once

#include <cstdint>

namespace Zarel::Util {
class ExtendedDataOutputStream;
}

namespace Zarel::Ondrel {

/// What the session exchange takes from the client's request parameters.
class SessionParameters {
public:
    virtual ~SessionParameters() = default;

    /// The pairs of texts for session control in the order in which they were added, then the empty text.
    virtual void WriteParametersToStream(::Zarel::Util::ExtendedDataOutputStream& outputStream) = 0;
    /// The user id now held, 0 for none.
    virtual std::uint64_t CurrentUserID() const = 0;
};

}  // namespace Zarel::Ondrel
