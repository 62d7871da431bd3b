/*
 * Unpacks the plug-in's answer into plain members when the response is built, so the dictionary is
 * not needed afterwards. Errors in the body's form therefore show in the constructor, not when the
 * stream is read.
 */
#include "content/web/PluginWebResponse.h"

#include "base/io/MemoryStream.h"
#include "engine/core/Log.h"
#include "foundation/collections/DictionaryExtensions.h"

namespace Zarel::Util::Net {
namespace {

using DictionaryExtensions::Get;

constexpr int BadRequest = 400;

Base::Bytes ReadBody(const Base::Dictionary& answer) {
    const auto numbers = Get<Base::ListPtr>(answer, "body");
    // A missing body is no failure: it is logged and read as zero bytes.
    if (!numbers) {
        Motor::Log::Info("No body");
        return {};
    }
    Base::Bytes body;
    body.reserve(numbers->size());
    // Each byte arrives as a number of its own, and one that cannot be converted ends the whole
    // reading.
    for (const Base::Variant& number : *numbers)
        body.push_back(number.To<std::uint8_t>());
    return body;
}

Motor::HttpHeaders ReadHeaders(const Base::Dictionary& answer) {
    Motor::HttpHeaders headers;
    for (const Base::Variant& entry : Get<Base::List>(answer, "headers")) {
        if (const Base::DictionaryPtr header = entry.AsDictionary())
            headers.Add(Get(header, "key", "key"), Get(header, "value", "value"));
        else
            Motor::Log::Warning("Unknown header entry " + entry.ToString());
    }
    return headers;
}

}  // namespace

PluginWebResponse::PluginWebResponse(const Base::Dictionary& answer)
    : statusCode(Get<int>(answer, "statusCode", BadRequest)), body(ReadBody(answer)), headers(ReadHeaders(answer)),
      error(Get<std::string>(answer, "error")) {}

std::unique_ptr<Base::Stream> PluginWebResponse::GetResponseStream() const {
    return std::make_unique<Base::MemoryStream>(body);
}

}  // namespace Zarel::Util::Net
