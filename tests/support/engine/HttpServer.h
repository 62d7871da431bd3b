#pragma once

#include "engine/web/Http.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// A web server on a free loopback port, for as long as it lives.
class HttpServer {
public:
    struct Request {
        std::string Method;
        std::string Path;   ///< Unescaped.
        std::string Query;  ///< As sent, without the question mark.
        Motor::HttpHeaders Headers;
        Base::Bytes Body;
    };

    /// Runs on the server's threads, one call at a time. A status of 0 is sent as 200.
    using Handler = std::function<Motor::HttpResponse(const Request&)>;

    enum class Security { Plain, Tls };

    /// Without a handler everything is answered with 404.
    explicit HttpServer(Handler handler = {}, Security security = Security::Plain);
    ~HttpServer();

    static Motor::HttpResponse Ok(std::string_view body, Motor::HttpHeaders headers = {});
    /// For a handler to return: the connection stays open and silent until the server goes.
    static Motor::HttpResponse NoAnswer();
    /// For a handler to return: the headers, with the body's length, and the first half of the body go at once, the
    /// rest once `Release` is called.
    static Motor::HttpResponse HalfNow(Base::Bytes body);
    /// Lets the answers that `HalfNow` holds back so far go on.
    void Release();

    /// From now on this path gets this answer, whatever the handler would say.
    void Serve(std::string path, Motor::HttpResponse answer);

    /// "127.0.0.1:port".
    std::string Host() const;
    std::string Url(std::string_view path = "/") const;
    /// The file of the certificate that a client has to trust.
    std::string CaFile() const;
    /// Makes the current world's web requests trust this server, in place of any other.
    void Trust() const;

    /// All that have arrived, in order.
    std::vector<Request> Requests() const;
    /// How many of them asked for that path.
    int RequestsTo(std::string_view path) const;

private:
    struct Running;

    std::unique_ptr<Running> running;
};

}  // namespace Testing
