#pragma once

#include "foundation/Log.h"

namespace Zarel::Util::VKX {

/// The compiler's complaints, which its caller may not want logged.
class Warnings {
public:
    explicit Warnings(bool logErrors) : logErrors(logErrors) {}

    void operator()(Log::Message message, const auto&... args) const {
        if (logErrors)
            Log::W(message, args...);
    }

    /// Warns, and gives the null tree that stands for failure.
    [[nodiscard]] std::nullptr_t Fail(Log::Message message, const auto&... args) const {
        (*this)(message, args...);
        return nullptr;
    }

private:
    bool logErrors;
};

}  // namespace Zarel::Util::VKX
