/*
 * Supplies the sending step that PluginWebRequest leaves open; building the JSON and reading the
 * answer stay in that base class.
 */
#pragma once

#include "content/web/PluginWebRequest.h"

namespace Zarel::Util::Net {

/// A request through `Platform::WebRequestPlugin`.
class AndroidWebRequest : public PluginWebRequest {
public:
    using PluginWebRequest::PluginWebRequest;

protected:
    std::optional<std::string> SendRequest(const std::string& jsonData) override;
};

}  // namespace Zarel::Util::Net
