#include "backend/content/RemoteContentToken.h"
#include "base/Services.h"
#include "base/text/Url.h"
#include "engine/core/Log.h"

#include <cstdlib>

// The input is the backend's answer to a request for a content token. A token comes out only with a web address, and
// what it writes reads back as the same token.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Zarel::Util::RemoteContentToken;
    const Base::Services services;
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);

    std::string error;
    const auto token = RemoteContentToken::GenerateToken(Base::AsText(Base::ByteView(data, size)), error);
    if (token.has_value() == !error.empty())
        std::abort();
    if (!token)
        return 0;
    const auto url = Base::Url::TryParse(token->URL);
    if (!url || (url->Scheme != "http" && url->Scheme != "https"))
        std::abort();
    const auto again = RemoteContentToken::GenerateToken(token->ToString(), error);
    if (!again || *again != *token)
        std::abort();
    return 0;
}
