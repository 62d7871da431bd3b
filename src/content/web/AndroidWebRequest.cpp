/*
 * Passes the JSON text to the platform's plug-in and turns a thrown exception into an empty
 * result.
 */
#include "content/web/AndroidWebRequest.h"

#include "engine/core/Log.h"
#include "platform/WebRequestPlugin.h"

namespace Zarel::Util::Net {

std::optional<std::string> AndroidWebRequest::SendRequest(const std::string& jsonData) {
    try {
        return Platform::WebRequestPlugin::Instance().SendRequest(jsonData);
    } catch (const std::exception& error) {
        Motor::Log::Info(
            "Caught exception while making a web request on Android. Ignoring exception and failing the request.");
        Motor::Log::Exception(error);
        // PluginWebRequest parses this as an empty text, so its caller meets an IOError instead of
        // the plug-in's own exception.
        return std::nullopt;
    }
}

}  // namespace Zarel::Util::Net
