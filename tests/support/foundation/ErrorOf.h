#pragma once

#include <string>

namespace Testing {

/// The message of the error of that type which `action` raises, or "no error".
template <class Error>
std::string ErrorOf(const auto& action) {
    try {
        action();
        return "no error";
    } catch (const Error& error) {
        return error.what();
    }
}

}  // namespace Testing
