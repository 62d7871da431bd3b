#pragma once

#include "engine/web/CurlLibrary.h"
#include "engine/web/Http.h"
#include "engine/web/WebClient.h"

#include <memory>

namespace Motor {

/// One transfer as libcurl sees it. A transfer that is still under way when this goes has failed.
class CurlExchange {
public:
    CurlExchange(std::shared_ptr<WebTransfer> transfer, const WebClient::Options& options);
    ~CurlExchange();
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;

    void Begin(CURLM* driver);
    void Complete(CURLcode result);

    CURL* Handle() const { return easy; }
    /// It was completed, or its owner has abandoned it.
    bool IsOver() const;

private:
    void SetLimits(const WebClient::Options& options);
    void SetMethodAndBody();
    void SetHeaders();

    static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);

    std::shared_ptr<WebTransfer> transfer;
    const CurlLibrary& curl;
    CURL* easy;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    std::string statusLine;  ///< As in "404 Not Found".
};

}  // namespace Motor
