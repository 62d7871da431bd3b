/*
 * Turns a JSON description into an HTTP request, sends it, waits for the response and writes that
 * back as JSON. SendRequest chains ReadRequest, the exchange and WriteAnswer, and keeps no state
 * between calls.
 */
#include "platform/WebRequestPlugin.h"

#include "base/Services.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

using nlohmann::json;

// The members uri and headers are required, and at raises if either is missing; an empty list of
// headers will do.
Motor::HttpRequest ReadRequest(const json& described) {
    static constexpr std::pair<const char*, const char*> NamedHeaders[] = {
        {"contentType", "Content-Type"}, {"userAgent", "User-Agent"}, {"host", "Host"}, {"accept", "Accept"}};

    Motor::HttpRequest request;
    request.Url = described.at("uri");
    // Without a method, a body makes it POST and no body makes it GET.
    request.Method = described.value("method", described.contains("body") ? "POST" : "GET");
    request.Body = described.value("body", Base::Bytes());
    for (const json& header : described.at("headers"))
        request.Headers.Add(header.at("key"), header.at("value"));
    for (const auto& [member, name] : NamedHeaders)
        if (described.contains(member))
            request.Headers.Set(name, described.at(member));
    return request;
}

std::string WriteAnswer(const Motor::HttpResponse& response) {
    json answer{{"body", response.Body}, {"headers", json::array()}};
    for (const auto& [name, value] : response.Headers)
        answer["headers"].push_back({{"key", name}, {"value", value}});
    // A status of 0 is left out, so a reader of the answer must not count on statusCode being
    // there.
    if (response.Status != 0)
        answer["statusCode"] = response.Status;
    if (!response.Succeeded())
        answer["error"] = response.Error;

    // A server's headers need not be UTF-8.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

class DesktopWebRequestPlugin final : public WebRequestPlugin {
public:
    std::string SendRequest(const std::string& requestJson) override {
        return WriteAnswer(Motor::WebRequest::Send(ReadRequest(json::parse(requestJson)))->Wait());
    }
};

}  // namespace

WebRequestPlugin& WebRequestPlugin::Instance() {
    return Base::Services::Get<WebRequestPlugin>();
}

std::unique_ptr<WebRequestPlugin> WebRequestPlugin::CreateDefault() {
    return std::make_unique<DesktopWebRequestPlugin>();
}

}  // namespace Platform
