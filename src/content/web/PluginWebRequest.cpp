/*
 * Writes the request as one JSON object, has the subclass send it, and builds a new response from
 * the JSON that comes back. Nothing is kept between calls, so changes to the fields take effect at
 * the next GetResponse.
 */
#include "content/web/PluginWebRequest.h"

#include "base/Errors.h"
#include "base/text/Text.h"
#include "content/web/PluginWebResponse.h"
#include "foundation/json/JsonExtensions.h"

namespace Zarel::Util::Net {
namespace {

/// The values of one name follow each other, under the spelling that came first.
JSONArray HeadersToJson(const Motor::HttpHeaders& headers) {
    // Lower case serves only as the key for grouping. "X-Tag: a" and a later "x-tag: b" both go
    // out as "X-Tag", with a before b.
    Base::OrderedMap<std::string, std::vector<Motor::HttpHeaders::Entry>> byName;
    for (const auto& header : headers)
        byName[Base::ToLowerAscii(header.first)].push_back(header);

    JSONArray array;
    for (const auto& [name, group] : byName)
        for (const auto& header : group)
            array.Add(JSONObject{{"key", group.front().first}, {"value", header.second}});
    return array;
}

}  // namespace

std::shared_ptr<ZarelWebResponse> PluginWebRequest::GetResponse() {
    const auto answer = JSONObject::Parse(SendRequest(ToJson()).value_or(""));
    // A failed HTTP status does not end here, since it arrives inside an answer that can be read.
    if (!answer)
        throw Base::IOError("The web request plug-in gave no answer");
    return std::make_shared<PluginWebResponse>(*answer->ToDictionary());
}

std::string PluginWebRequest::ToJson() const {
    JSONObject json{{"uri", RequestUri()}};
    // A field that is not set leaves no key, while one set to an empty text is still written.
    const auto addIfSet = [&json](const char* key, const std::optional<std::string>& text) {
        if (text)
            json.Add(key, *text);
    };
    addIfSet("method", Method);
    addIfSet("contentType", ContentType);
    addIfSet("userAgent", UserAgent);
    addIfSet("host", Host);
    if (ContentLength >= 0)
        json.Add("contentLength", ContentLength);
    addIfSet("accept", Accept);
    json.Add("headers", HeadersToJson(Headers));
    // RequestData returns a copy, so moving from it leaves the request's own body whole for
    // another send. A body that was opened but not written is still added.
    if (auto body = RequestData())
        json.Add("body", JsonExtensions::ObjectToJSON(std::move(*body)));
    return json.ToString();
}

}  // namespace Zarel::Util::Net
