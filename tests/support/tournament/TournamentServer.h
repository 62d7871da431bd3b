#pragma once

#include "base/Bytes.h"
#include "support/engine/HttpServer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Testing {

/// Our tournament service on a loopback TLS server: it keeps players, entries and scores, and speaks the service's
/// signed binary protocol. It unpacks and checks every request with code of its own, so that a fault in the client's
/// writing cannot hide behind the same fault in its reading.
///
/// Its clock is its own and stands still until a test moves it; tournaments run from start to end, then complete for
/// an hour, then are over.
class TournamentServer {
public:
    static constexpr char DefaultSalt[] = "0123456789abcdef0123";

    struct Tournament {
        std::int64_t ID = 0;
        std::int64_t ScheduleID = 1;
        std::int64_t Start = 0;  ///< Milliseconds since 1970.
        std::int64_t End = 0;
        std::int32_t MaxPlayers = 100;
        std::uint8_t ScoreType = 1;  ///< Best score overall.
        std::int64_t Seed = 77;
        std::string Data = "{}";
    };

    /// What one request carried, once unpacked.
    struct Request {
        std::string Action;
        bool SignatureValid = false;
        bool TestDatabase = false;
        std::string AppID;
        std::string RequiredAction;
        Base::Bytes Body;  ///< Inflated: from the test-database byte on.
        std::int64_t PlayerID = 0;
        std::uint64_t ScoreKey = 0;  ///< Of a submitted score.
    };

    /// The application id whose host this server is: the world's domain suffix is set to the rest of the loopback
    /// address, so that the id and the suffix make "127.0.0.1:port", as they make "app.example.com" in a deployment.
    static constexpr char AppID[] = "127";

    /// Sets the world's domain suffix and salt for this server, and trusts it. The salt is given as hexadecimal
    /// digits, as the setting holds it.
    explicit TournamentServer(std::string saltHex = DefaultSalt);

    void AddSchedule(std::int64_t id, std::string data = "{}");
    void AddTournament(Tournament tournament);
    void SetTime(std::int64_t milliseconds);
    /// A player that exists already, with a clan of its own in every tournament it joins.
    std::uint64_t AddPlayer(std::string key, std::string name, std::uint64_t clan = 0);
    void Join(std::uint64_t player, std::int64_t tournament, std::uint64_t clan = 0);
    void Score(std::uint64_t player, std::int64_t tournament, std::int64_t score);

    /// From now on every answer is these bytes, sent as they are, with this status.
    void AnswerWith(Base::Bytes body, int status = 200);
    /// The same, compressed first.
    void AnswerWithGzipped(Base::ByteView body);
    /// Answers again as the service does.
    void AnswerNormally();
    /// From now on requests get no answer.
    void Stall();

    std::vector<Request> Requests() const;
    std::optional<std::int64_t> BestScore(std::uint64_t player, std::int64_t tournament) const;
    std::optional<std::string> ProfileOf(std::uint64_t player) const;
    std::string Host() const { return http.Host(); }
    /// Trusts the server again, with connections that fail once they carry nothing for that long.
    void TrustWithStall(int stallSeconds) const;

    /// The service's own: deflate in a gzip wrapper, and the n-th value of Java's generator for a seed.
    static Base::Bytes Compress(Base::ByteView data);
    static std::optional<Base::Bytes> Inflate(Base::ByteView data);
    static std::int32_t NthPasscode(std::int64_t seed, int n);

private:
    struct Player {
        std::uint64_t ID = 0;
        std::string Key;
        std::string Name;
        bool DisplaySocialImage = false;
        std::vector<std::pair<int, std::string>> Social;
        std::string Profile;
        std::uint64_t BackendUser = 0;
        bool Test = false;
        std::uint64_t Clan = 0;
    };
    struct Entry {
        std::uint64_t Clan = 0;
        std::map<std::uint64_t, std::int64_t> ScoresByKey;
        std::optional<std::string> ScoreData;

        std::int64_t Score(std::uint8_t scoreType) const;
    };
    struct Held {
        Tournament Description;
        std::map<std::uint64_t, Entry> Entries;
    };
    class Reader;
    class Writer;

    Motor::HttpResponse Respond(const HttpServer::Request& request);
    Base::Bytes Answer(const std::string& action, Reader& body, Request& seen);
    std::uint8_t StateOf(const Tournament& tournament) const;
    void WriteProfile(Writer& out, const Player& player, std::int64_t tournament) const;
    void WriteTournament(Writer& out, const Held& held, std::uint64_t player) const;
    void WriteSchedules(Writer& out, std::optional<std::int64_t> onlySchedule, std::uint64_t player) const;
    void WriteRankings(Writer& out, const Held& held, std::uint64_t clan, std::int32_t flags) const;
    Player* FindPlayer(std::uint64_t id, const std::string& key);
    std::vector<std::pair<std::uint64_t, std::int64_t>> Ranked(const Held& held,
                                                               std::optional<std::uint64_t> clan) const;

    Base::Bytes salt;
    mutable std::mutex mutex;
    std::int64_t now = 0;
    std::map<std::int64_t, std::string> schedules;
    std::map<std::int64_t, Held> tournaments;
    std::map<std::uint64_t, Player> players;
    std::uint64_t nextPlayer = 1001;
    std::optional<Motor::HttpResponse> fixed;
    bool stalled = false;
    std::vector<Request> requests;
    HttpServer http;
};

}  // namespace Testing
