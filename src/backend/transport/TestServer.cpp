/*
 * Hands out prepared answers by counting requests, and steps tasks by hand until they finish.
 */
#include "backend/transport/TestServer.h"

#include "foundation/threading/ThreadingUtil.h"

namespace Zarel::Ondrel::Util {

TestResponse TestServer::PrepareResponse(std::string url, Base::Bytes postData, Motor::HttpHeaders headers) {
    Requests.push_back({std::move(url), std::move(postData), std::move(headers)});
    // The request just recorded counts too: with two answers, the second request gets index 1 and
    // the third the error.
    if (Requests.size() <= Responses.size())
        return Responses[Requests.size() - 1];
    return TestResponse({}, OutOfResponses, {});
}

void TestServer::SimulateCoroutine(const Base::Task& task) {
    const Base::Task flat = Zarel::Util::ThreadingUtil::FlattenFrameTask(task);
    while (flat.Step()) {
    }
}

}  // namespace Zarel::Ondrel::Util
