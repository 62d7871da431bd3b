/*
 * Walks the segments of the input and aborts if one, head and payload together, reaches past the
 * input's end. An input that ends early is an accepted outcome.
 */
#include "backend/transport/ResponseObject.h"

#include <cstdlib>

// The input is an answer of the backend, walked segment by segment.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Zarel::Ondrel::Util::ResponseObject;
    const auto answer = std::make_shared<const Base::Bytes>(data, data + size);
    try {
        for (const ResponseObject& segment : ResponseObject::ReadResponseObjects(answer)) {
            if (segment.Start + ResponseObject::HeadSize + segment.Payload().size() > size)
                std::abort();
            // Caught inside the loop, so a payload that is no valid string does not end the walk.
            try {
                segment.PayloadAsString();
            } catch (const Base::Error&) {
            }
        }
    } catch (const Base::EndOfStreamError&) {
    }
    return 0;
}
