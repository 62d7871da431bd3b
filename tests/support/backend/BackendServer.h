#pragma once

#include "base/Bytes.h"
#include "base/OrderedMap.h"
#include "support/engine/HttpServer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// Our backend's services on a loopback TLS server, speaking their protocols: session control, the saved games that
/// uploads leave and downloads fetch by key, and the registration of devices with the identity service.
class BackendServer {
public:
    /// Who connects: the current world, or a program of its own that is told of the host and the authority.
    enum class Client { ThisWorld, OtherProcess };

    /// What one request to "/sessionControl" carried, once unpacked.
    struct Session {
        int DataVersion = 0;
        int MinorVersion = 0;
        int AppVariationID = 0;
        std::int64_t DeviceTime = 0;
        Base::OrderedMap<std::string, std::string> Parameters;
        std::optional<std::string> Cookie;
        bool EndsWell = false;  ///< The parameters end with an empty text and a zero byte, and nothing follows.
    };

    /// For this world, sets "backendHost" to this server and trusts its certificate.
    explicit BackendServer(Client client = Client::ThisWorld);

    /// The same again, for a world that has been restarted.
    void Reconnect() const;
    /// Sets the world's "identityHost" to this server too.
    void ServeIdentities() const;

    /// A segment of an answer.
    static Base::Bytes Segment(std::uint8_t type, Base::ByteView payload);
    /// A text of the data streams: its length in two bytes, then its UTF-8.
    static Base::Bytes Utf(std::string_view text);
    static Base::Bytes BigEndian(std::uint64_t value, int bytes);

    /// What an answer carries.
    struct Reply {
        std::optional<std::uint64_t> UserID = 1001;
        std::optional<std::uint64_t> AppInstanceID = 2002;
        std::optional<std::int64_t> ServerTime;
        std::optional<std::string> SNSResult;
        /// The configuration's id and its bytes, which are sent as they are.
        std::optional<std::pair<std::uint32_t, Base::Bytes>> AppConfig;
        std::vector<std::string> Errors;
        std::string SetCookie;

        Base::Bytes Segments() const;
    };

    /// From now on answers carry this.
    void Answer(Reply reply);
    /// From now on every answer is these bytes, with these headers and this status.
    void AnswerWith(Base::Bytes body, Motor::HttpHeaders headers = {}, int status = 200);
    /// From now on requests get no answer.
    void Stall();
    /// From now on this path gets this answer, in place of 404; session control stays as it is.
    void Serve(std::string path, Motor::HttpResponse answer) { http.Serve(std::move(path), std::move(answer)); }
    /// Lets the answers held back halfway go on.
    void Release() { http.Release(); }
    /// Every request that arrived, in order.
    std::vector<HttpServer::Request> Requests() const { return http.Requests(); }
    int RequestsTo(std::string_view path) const { return http.RequestsTo(path); }
    /// What a binary request carries after its four-byte header, inflated.
    static Base::Bytes Content(const HttpServer::Request& request);

    std::vector<Session> Sessions() const;

    /// Each request to "/hearts/register". Unless it is served otherwise, the path answers with the identifiers
    /// "device-N" and "global-N", N counting its answers from 1.
    std::vector<HttpServer::Request> Registrations() const;

    /// The recovery links that uploads asked to have mailed, "brisvalesoftware://recovery?" and the key of the game.
    std::vector<std::string> RecoveryLinks() const;

    std::string Host() const { return http.Host(); }
    /// The authority that signed the server's certificate.
    std::string CaFile() const { return http.CaFile(); }

private:
    Motor::HttpResponse Respond(const HttpServer::Request& request);
    Motor::HttpResponse Register();
    Motor::HttpResponse Upload(const HttpServer::Request& request);
    Motor::HttpResponse Download(const HttpServer::Request& request);

    mutable std::mutex mutex;
    Reply reply;
    std::optional<Motor::HttpResponse> fixed;
    bool stalled = false;
    std::vector<Session> sessions;
    int registrations = 0;                          ///< Those that were answered here.
    std::map<std::string, Base::Bytes> savedGames;  ///< By key.
    std::vector<std::string> recoveryLinks;
    HttpServer http;
};

}  // namespace Testing
