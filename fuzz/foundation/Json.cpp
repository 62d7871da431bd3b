#include "base/Services.h"
#include "engine/core/Log.h"
#include "foundation/json/JsonExtensions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zarel::Util;
    const Base::Services services;
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);

    const std::string_view text = Base::AsText({data, size});
    JSONArray::Parse(text);
    const auto object = JSONObject::Parse(text);

    // The reader that builds plain values straight away must accept what the tree reader accepts, and agree with it.
    const Base::DictionaryPtr plain = JSONObject::ParseDictionary(text);
    if ((plain != nullptr) != object.has_value() ||
        (plain && JsonExtensions::ToJson(*plain) != JsonExtensions::ToJson(*object->ToDictionary())))
        std::abort();

    if (object) {
        // Printing rounds reals once. From then on no conversion may change the text.
        const JSONObject rounded = JSONObject::Parse(object->ToString(true)).value();
        const std::string printed = rounded.ToString();
        if (JSONObject::Parse(printed).value().ToString() != printed ||
            JsonExtensions::ToJson(*rounded.ToDictionary()) != printed ||
            rounded.MergedObject(rounded).value().ToString() != printed)
            std::abort();
    }
    return 0;
}
