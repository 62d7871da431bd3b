#pragma once

#include <memory>
#include <string>

namespace Platform {

/// Performs an HTTP exchange that is described in JSON, and answers in JSON (see docs/formats.md). Any thread.
class WebRequestPlugin {
public:
    static WebRequestPlugin& Instance();
    static std::unique_ptr<WebRequestPlugin> CreateDefault();

    virtual ~WebRequestPlugin() = default;

    /// Blocks. A failed exchange is told in the answer; only a malformed request raises.
    virtual std::string SendRequest(const std::string& requestJson) = 0;
};

}  // namespace Platform
