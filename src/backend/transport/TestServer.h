#pragma once

#include "base/Bytes.h"
#include "base/Task.h"
#include "engine/web/Http.h"

#include <optional>
#include <string>
#include <vector>

namespace Zarel::Ondrel::Util {

/// What a request to a `TestServer` carried.
struct TestRequest {
    std::string URL;
    Base::Bytes PostData;
    Motor::HttpHeaders Headers;
};

/// A prepared answer.
class TestResponse {
public:
    TestResponse() = default;
    TestResponse(Base::Bytes data, std::string error, Motor::HttpHeaders responseHeaders)
        : Error(std::move(error)), ResponseHeaders(std::move(responseHeaders)), bytes(std::move(data)) {}

    std::string Error;
    Motor::HttpHeaders ResponseHeaders;

    const Base::Bytes& Bytes() const { return bytes; }
    void SetBytes(Base::Bytes data) { bytes = std::move(data); }
    std::string Text() const { return std::string(Base::AsText(bytes)); }
    void SetText(std::string_view text) { bytes = Base::ToBytes(text); }

private:
    Base::Bytes bytes;
};

/// Answers requests from prepared answers, in order, in place of the network.
class TestServer {
public:
    static constexpr char OutOfResponses[] = "Out of responses";

    TestServer() = default;
    explicit TestServer(std::vector<TestResponse> responses) : Responses(std::move(responses)) {}
    virtual ~TestServer() = default;

    /// Every request seen, in order.
    std::vector<TestRequest> Requests;
    std::vector<TestResponse> Responses;

    /// Records the request and gives the next prepared answer, or the error `OutOfResponses` once they are used up.
    virtual TestResponse PrepareResponse(std::string url, Base::Bytes postData, Motor::HttpHeaders headers);

    /// Runs a task, with those it waits for, to its end at once.
    static void SimulateCoroutine(const Base::Task& task);
};

}  // namespace Zarel::Ondrel::Util
