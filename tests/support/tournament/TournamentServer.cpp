/*
 * Takes a POST under /rallyhub/, checks its signature, unpacks it, carries out the named action on
 * tables in memory and sends back a gzipped run of typed segments. Respond does the framing and
 * Answer the action; a Refusal thrown while either works becomes an error segment. One mutex
 * guards the tables, the clock and the recorded requests: the calls that touch them take it, and
 * the private helpers rely on their caller holding it, since it is not recursive. A tournament
 * must be added before players join it, and a player must join before a score is set.
 */
#include "support/tournament/TournamentServer.h"

#include "engine/web/WebClient.h"
#include "platform/Settings.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace Testing {

namespace {

constexpr std::int64_t CompletingMilliseconds = 3'600'000;

// Segment types of the answers.
constexpr std::uint8_t ErrorSegment = 1;
constexpr std::uint8_t HeadersSegment = 2;
constexpr std::uint8_t ProfileSegment = 3;
constexpr std::uint8_t SchedulesSegment = 4;
constexpr std::uint8_t ClanRankingsSegment = 5;
constexpr std::uint8_t OverallSegment = 6;
constexpr std::uint8_t ClanPlayersSegment = 7;
constexpr std::uint8_t ControllerSegment = 10;

// Two digits make one byte, so "0a1f" gives 10 and 31. An odd last digit is dropped, and a pair
// that does not start with a hexadecimal digit makes stoi throw.
Base::Bytes FromHex(const std::string& hex) {
    Base::Bytes bytes;
    // One is added to the index rather than taken from the size, which would wrap round for an
    // empty string.
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(index, 2), nullptr, 16)));
    return bytes;
}

// Thrown to turn a request down. Respond catches this type alone and sends its text to the client,
// so any other exception passes through it.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

/// Big-endian fields, which must all be there.
class TournamentServer::Reader {
public:
    explicit Reader(Base::ByteView data) : data(data) {}

    // The first byte is the highest: 01 02 read as two bytes gives 1 * 256 + 2 = 258. At most
    // eight bytes fit the result.
    std::uint64_t Unsigned(int bytes) {
        // Checked before a byte is taken, so the offset never passes the size and this subtraction
        // cannot wrap.
        if (data.size() - offset < static_cast<std::size_t>(bytes))
            throw Refusal("Data was truncated or malformed during processing");
        std::uint64_t value = 0;
        for (int index = 0; index < bytes; ++index)
            value = value << 8 | data[offset++];
        return value;
    }
    std::int64_t Long() { return static_cast<std::int64_t>(Unsigned(8)); }
    std::int32_t Int() { return static_cast<std::int32_t>(Unsigned(4)); }
    int Byte() { return static_cast<int>(Unsigned(1)); }
    // Two bytes of length, counted in bytes and not characters, then the text with no terminator.
    std::string Utf() {
        const auto length = static_cast<std::size_t>(Unsigned(2));
        if (data.size() - offset < length)
            throw Refusal("Data was truncated or malformed during processing");
        std::string text(reinterpret_cast<const char*>(data.data() + offset), length);
        offset += length;
        return text;
    }
    bool AtEnd() const { return offset == data.size(); }

private:
    Base::ByteView data;
    std::size_t offset = 0;
};

class TournamentServer::Writer {
public:
    // Mirrors the reader: for two bytes the shifts are 8 and 0, so 258 goes out as 01 02. Higher
    // bits that do not fit are cut off.
    void Unsigned(std::uint64_t value, int bytes) {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            data.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void Long(std::int64_t value) { Unsigned(static_cast<std::uint64_t>(value), 8); }
    void Int(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    void Byte(int value) { data.push_back(static_cast<std::uint8_t>(value)); }
    // The text may have at most 65535 bytes, the most that its two-byte length can state.
    void Utf(const std::string& text) {
        Unsigned(text.size(), 2);
        data.insert(data.end(), text.begin(), text.end());
    }
    // A type byte, a four-byte length and the payload: three bytes under type 1 become 01 00 00 00
    // 03 and then those three. The payload must be complete, as its length goes first.
    void Segment(std::uint8_t type, const Writer& payload) {
        Byte(type);
        Unsigned(payload.data.size(), 4);
        data.insert(data.end(), payload.data.begin(), payload.data.end());
    }

    Base::Bytes data;
};

// Type 4 adds up the scores of all keys, other types take the best one: 50 and 70 give 120 or 70.
// Both start from zero, so an entry without scores has 0.
std::int64_t TournamentServer::Entry::Score(std::uint8_t scoreType) const {
    std::int64_t total = 0;
    for (const auto& [key, score] : ScoresByKey)
        total = scoreType == 4 ? total + score : std::max(total, score);
    return total;
}

// The HTTP server is the last member, so the salt, mutex and tables exist before a request can
// reach Respond, and the server is destroyed before they are.
TournamentServer::TournamentServer(std::string saltHex)
    : salt(FromHex(saltHex)),
      http([this](const HttpServer::Request& request) { return Respond(request); }, HttpServer::Security::Tls) {
    http.Trust();
    const std::string host = http.Host();
    Platform::Settings::Instance().Set("tournamentDomainSuffix", host.substr(host.find('.')));
    Platform::Settings::Instance().Set("tournamentSecretSalt", saltHex);
}

void TournamentServer::TrustWithStall(int stallSeconds) const {
    Motor::WebClient::Instance().Configure({.CaFile = http.CaFile(), .StallSeconds = stallSeconds});
}

void TournamentServer::AddSchedule(std::int64_t id, std::string data) {
    const std::scoped_lock lock(mutex);
    schedules[id] = std::move(data);
}

// Adding an id again replaces its description but keeps the entries and scores already held under
// it.
void TournamentServer::AddTournament(Tournament tournament) {
    const std::scoped_lock lock(mutex);
    tournaments[tournament.ID].Description = std::move(tournament);
}

// States are worked out from the clock whenever they are needed, so a move in either direction
// takes effect at once and nothing else has to be updated.
void TournamentServer::SetTime(std::int64_t milliseconds) {
    const std::scoped_lock lock(mutex);
    now = milliseconds;
}

std::uint64_t TournamentServer::AddPlayer(std::string key, std::string name, std::uint64_t clan) {
    const std::scoped_lock lock(mutex);
    const std::uint64_t id = nextPlayer++;
    players[id] = {.ID = id, .Key = std::move(key), .Name = std::move(name), .Clan = clan};
    return id;
}

void TournamentServer::Join(std::uint64_t player, std::int64_t tournament, std::uint64_t clan) {
    const std::scoped_lock lock(mutex);
    // Makes the entry if there is none; otherwise only the clan changes and the scores stay. An
    // unknown tournament throws, but the player's id and the tournament's state are not checked.
    tournaments.at(tournament).Entries[player].Clan = clan;
}

void TournamentServer::Score(std::uint64_t player, std::int64_t tournament, std::int64_t score) {
    const std::scoped_lock lock(mutex);
    // Overwrites the score under key 1 even with a lower one and skips the passcode check that a
    // submitted score goes through. Both lookups throw if the player has not joined.
    tournaments.at(tournament).Entries.at(player).ScoresByKey[1] = score;
}

void TournamentServer::AnswerWith(Base::Bytes body, int status) {
    const std::scoped_lock lock(mutex);
    fixed = Motor::HttpResponse{.Status = status, .Body = std::move(body)};
}

// Takes no lock itself, because AnswerWith does and a second lock on the same thread is not
// allowed.
void TournamentServer::AnswerWithGzipped(Base::ByteView body) {
    AnswerWith(Compress(body));
}

// Lifts both a fixed answer and a stall. Players, scores and recorded requests stay as they are.
void TournamentServer::AnswerNormally() {
    const std::scoped_lock lock(mutex);
    fixed.reset();
    stalled = false;
}

void TournamentServer::Stall() {
    const std::scoped_lock lock(mutex);
    stalled = true;
}

// Gives a copy, so a caller can go through it while new requests are being recorded.
std::vector<TournamentServer::Request> TournamentServer::Requests() const {
    const std::scoped_lock lock(mutex);
    return requests;
}

std::optional<std::int64_t> TournamentServer::BestScore(std::uint64_t player, std::int64_t tournament) const {
    const std::scoped_lock lock(mutex);
    const Held& held = tournaments.at(tournament);
    const auto entry = held.Entries.find(player);
    // No entry and an entry without scores both give nothing, which keeps them apart from a real
    // score of 0.
    if (entry == held.Entries.end() || entry->second.ScoresByKey.empty())
        return std::nullopt;
    return entry->second.Score(held.Description.ScoreType);
}

// A known player without a profile gives an empty string, an unknown player gives nothing.
std::optional<std::string> TournamentServer::ProfileOf(std::uint64_t player) const {
    const std::scoped_lock lock(mutex);
    const auto found = players.find(player);
    return found == players.end() ? std::nullopt : std::optional(found->second.Profile);
}

Base::Bytes TournamentServer::Compress(Base::ByteView data) {
    z_stream stream{};
    // Adding 16 to the window size of 15 bits asks zlib for a gzip wrapper instead of its own.
    // Inflate must use the same sum.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // The bound covers the worst case, so a single call with Z_FINISH can write the whole stream.
    // The buffer is then cut to what was used.
    Base::Bytes out(deflateBound(&stream, data.size()) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<Base::Bytes> TournamentServer::Inflate(Base::ByteView data) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return std::nullopt;
    Base::Bytes out;
    std::uint8_t buffer[4096];
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    // Goes on in pieces of 4096 bytes until the stream ends or fails. Input that stops too early
    // gives Z_BUF_ERROR, which leaves the loop and yields nothing rather than partial data.
    while (result == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        // Output above 1 MiB counts as an error, so a small body cannot unpack into an unbounded
        // amount of memory.
        if (out.size() > (1u << 20))
            result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// Gives the same value as the n-th nextInt() of java.util.Random with this seed. Counting starts
// at 1; for n = 0 no value is drawn and the result is 0.
std::int32_t TournamentServer::NthPasscode(std::int64_t seed, int n) {
    constexpr std::uint64_t Multiplier = 0x5DEECE66D;
    constexpr std::uint64_t Mask = (std::uint64_t{1} << 48) - 1;
    std::uint64_t state = (static_cast<std::uint64_t>(seed) ^ Multiplier) & Mask;
    std::int32_t value = 0;
    for (int drawn = 0; drawn < n; ++drawn) {
        // The product may overflow 64 bits, which does no harm: unsigned arithmetic keeps the low
        // bits, and only 48 of them are used.
        state = (state * Multiplier + 0xB) & Mask;
        // Dropping 16 of the 48 bits leaves exactly 32, which are then read as a signed number.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 16));
    }
    return value;
}

// Each limit belongs to the later state. With an end of 10'000'000 the state is 100 at 9'999'999,
// 160 from 10'000'000 and 200 from 13'600'000. Callers compare with 144 for "ended" and 170 for
// "over", which lie between these values.
std::uint8_t TournamentServer::StateOf(const Tournament& tournament) const {
    if (now < tournament.Start)
        return 40;
    if (now < tournament.End)
        return 100;
    if (now < tournament.End + CompletingMilliseconds)
        return 160;
    return 200;
}

Motor::HttpResponse TournamentServer::Respond(const HttpServer::Request& received) {
    const std::string prefix = "/rallyhub/";
    if (received.Method != "POST" || !received.Path.starts_with(prefix))
        return {.Status = 404};
    Request seen{.Action = received.Path.substr(prefix.size())};
    const Base::ByteView body(received.Body);

    const std::scoped_lock lock(mutex);
    Writer answer;
    try {
        // The body starts with four bytes that are not looked at here, then 20 of digest, then the
        // gzip data: 4 + 20 = 24.
        if (body.size() < 24)
            throw Refusal("Error parsing request: no signature");
        // SHA-1 over the compressed body, then the salt.
        Base::Bytes signedPart(body.begin() + 24, body.end());
        signedPart.insert(signedPart.end(), salt.begin(), salt.end());
        std::uint8_t digest[EVP_MAX_MD_SIZE];
        unsigned int digestSize = 0;
        EVP_Digest(signedPart.data(), signedPart.size(), digest, &digestSize, EVP_sha1(), nullptr);
        seen.SignatureValid = digestSize == 20 && std::equal(digest, digest + 20, body.begin() + 4);
        std::optional<Base::Bytes> inflated = Inflate(body.subspan(24));
        if (!inflated)
            throw Refusal("Error parsing request: the body is not gzip");
        // Stored before the signature is judged, so that a test can look into a wrongly signed
        // request too.
        seen.Body = *inflated;
        if (!seen.SignatureValid)
            throw Refusal("Error parsing request: bad signature");
        Reader fields(seen.Body);
        seen.TestDatabase = fields.Byte() != 0;
        seen.AppID = fields.Utf();
        seen.RequiredAction = fields.Utf();
        answer.data = Answer(seen.Action, fields, seen);
        // Bytes left over mean that client and server disagree about the fields of this action, so
        // they are refused rather than ignored.
        if (!fields.AtEnd())
            throw Refusal("Missing/error attributes: the request goes on");
    } catch (const Refusal& refusal) {
        // Drops whatever was built so far, so an error is never sent along with half an answer.
        answer = {};
        Writer text;
        text.Utf(refusal.what());
        answer.Segment(ErrorSegment, text);
    }
    // Headers and controller follow an error as well as a success. The required action is sent
    // back as it came, or empty if the request was refused before it was read.
    Writer headers;
    headers.Byte(1);
    headers.Byte(0);
    headers.Utf(seen.RequiredAction);
    headers.Long(now);
    answer.Segment(HeadersSegment, headers);
    Writer controller;
    controller.Utf("stand-in");
    answer.Segment(ControllerSegment, controller);
    // A zero where the next segment's type would be ends the answer.
    answer.Byte(0);

    // By now the action has been carried out, so a score sent during a stall or a fixed answer is
    // stored although the client does not learn of it. A stall wins if both are set.
    requests.push_back(seen);
    if (stalled)
        return HttpServer::NoAnswer();
    if (fixed)
        return *fixed;
    return {.Status = 200, .Body = Compress(answer.data)};
}

// An unknown id and a wrong key get the same message. The result is never null, and it stays valid
// while players are added, since a map does not move its elements.
TournamentServer::Player* TournamentServer::FindPlayer(std::uint64_t id, const std::string& key) {
    const auto found = players.find(id);
    if (found == players.end() || found->second.Key != key)
        throw Refusal("Player not found");
    return &found->second;
}

// Each branch must read its fields in exactly the order the client writes them, including those it
// has no use for: a skipped field would shift the ones behind it and leave bytes at the end.
Base::Bytes TournamentServer::Answer(const std::string& action, Reader& in, Request& seen) {
    Writer out;
    const auto profile = [&](const Player& player, std::int64_t tournament) {
        Writer payload;
        WriteProfile(payload, player, tournament);
        out.Segment(ProfileSegment, payload);
    };
    const auto schedulesFor = [&](std::optional<std::int64_t> only, std::uint64_t player) {
        Writer payload;
        WriteSchedules(payload, only, player);
        out.Segment(SchedulesSegment, payload);
    };
    // Pairs of network and id up to a network of zero. The old list is cleared first, so an update
    // replaces it instead of adding to it.
    const auto readSocial = [&in](Player& player) {
        player.Social.clear();
        for (int network = in.Byte(); network != 0; network = in.Byte())
            player.Social.emplace_back(network, in.Utf());
    };

    if (action == "checkRegistered") {
        const std::string key = in.Utf();
        const auto found = std::ranges::find(players, key, [](const auto& pair) { return pair.second.Key; });
        if (found == players.end())
            throw Refusal("Player not found");
        seen.PlayerID = static_cast<std::int64_t>(found->first);
        profile(found->second, 0);
        schedulesFor(std::nullopt, found->first);
    } else if (action == "login") {
        const std::uint64_t id = in.Unsigned(8);
        const std::string key = in.Utf();
        in.Long();
        seen.PlayerID = static_cast<std::int64_t>(id);
        profile(*FindPlayer(id, key), 0);
        schedulesFor(std::nullopt, id);
    } else if (action == "register") {
        // Inside braces the values are read from left to right, so the key is surely taken before
        // the name.
        Player player{.Key = in.Utf(), .Name = in.Utf()};
        if (in.Long() != 1)
            throw Refusal("Missing player attributes: version");
        player.DisplaySocialImage = in.Byte() != 0;
        readSocial(player);
        player.Profile = in.Utf();
        player.BackendUser = in.Unsigned(8);
        player.Test = in.Byte() != 0;
        if (player.Key.empty())
            throw Refusal("Invalid playerKey");
        if (std::ranges::any_of(players, [&](const auto& pair) { return pair.second.Key == player.Key; }))
            throw Refusal("Player already exists");
        // The number is taken only after all checks, so a refused registration uses none up.
        player.ID = nextPlayer++;
        seen.PlayerID = static_cast<std::int64_t>(player.ID);
        profile(players[player.ID] = player, 0);
    } else if (action == "updateProfile") {
        const std::uint64_t id = in.Unsigned(8);
        const std::string key = in.Utf();
        Player& player = *FindPlayer(id, key);
        player.Name = in.Utf();
        player.DisplaySocialImage = in.Byte() != 0;
        readSocial(player);
        player.Profile = in.Utf();
        player.BackendUser = in.Unsigned(8);
        seen.PlayerID = static_cast<std::int64_t>(id);
        profile(player, 0);
    } else if (action == "refresh") {
        const std::uint64_t id = in.Unsigned(8);
        in.Long();
        // The player is not looked up: an unknown id simply gets the schedules without any entry
        // of its own.
        schedulesFor(std::nullopt, id);
    } else if (action == "joinTournament") {
        const std::uint64_t id = in.Unsigned(8);
        const std::string key = in.Utf();
        const std::int64_t tournament = in.Long();
        const std::uint64_t clan = in.Unsigned(8);
        in.Long();
        FindPlayer(id, key);
        const auto held = tournaments.find(tournament);
        if (held == tournaments.end())
            throw Refusal("Tournament not found");
        // Joining is allowed before the start (40) and while running (100), but not once the
        // tournament is completing (160) or over (200).
        if (StateOf(held->second.Description) >= 144)
            throw Refusal("Tournament closed");
        if (held->second.Entries.contains(id))
            throw Refusal("Player already in tournament");
        if (static_cast<std::int32_t>(held->second.Entries.size()) >= held->second.Description.MaxPlayers)
            throw Refusal("Tournament is full");
        held->second.Entries[id].Clan = clan;
        schedulesFor(held->second.Description.ScheduleID, id);
    } else if (action == "getTournaments") {
        const std::uint64_t id = in.Unsigned(8);
        const std::int64_t schedule = in.Long();
        const std::int64_t tournament = in.Long();
        in.Long();
        // Makes sure that the lookup below cannot throw. A schedule, if given, wins over the
        // tournament; if both are zero, all schedules are sent.
        if (schedule == 0 && tournament != 0 && !tournaments.contains(tournament))
            throw Refusal("Tournament not found");
        schedulesFor(schedule != 0     ? std::optional(schedule)
                     : tournament != 0 ? std::optional(tournaments.at(tournament).Description.ScheduleID)
                                       : std::nullopt,
                     id);
    } else if (action == "submitScore") {
        const std::uint64_t id = in.Unsigned(8);
        const std::string key = in.Utf();
        const std::int64_t tournament = in.Long();
        const std::uint64_t scoreKey = in.Unsigned(8);
        seen.ScoreKey = scoreKey;
        const std::int64_t score = in.Long();
        const std::int32_t passcode = in.Int();
        std::optional<std::string> data;
        if (in.Byte() == 1)
            data = in.Utf();
        std::optional<std::string> newProfile;
        if (in.Byte() != 0)
            newProfile = in.Utf();
        in.Long();
        Player& player = *FindPlayer(id, key);
        const auto held = tournaments.find(tournament);
        if (held == tournaments.end())
            throw Refusal("Tournament not found");
        const auto entry = held->second.Entries.find(id);
        if (entry == held->second.Entries.end() || StateOf(held->second.Description) >= 144)
            throw Refusal("Tournament closed");
        bool valid = false;
        // Any of the seed's first 1000 values will do, and none is marked as used. Each try starts
        // again from the seed, so a wrong passcode costs 1 + 2 + ... + 1000 = 500'500 steps.
        for (int n = 1; n <= 1000 && !valid; ++n)
            valid = NthPasscode(held->second.Description.Seed, n) == passcode;
        if (!valid)
            throw Refusal("Score not valid");
        // A new key starts at 0. If a key holds 80 and 60 comes in, type 4 stores 60 and the other
        // types keep 80.
        std::int64_t& kept = entry->second.ScoresByKey[scoreKey];
        kept = held->second.Description.ScoreType == 4 ? score : std::max(kept, score);
        // Replaced with every accepted score, even if the better old score is kept; a submission
        // without data clears it.
        entry->second.ScoreData = data;
        if (newProfile)
            player.Profile = *newProfile;
        Writer payload;
        // Just the one tournament, without the schedule fields and closing zeros that
        // WriteSchedules would put around it.
        WriteTournament(payload, held->second, id);
        out.Segment(SchedulesSegment, payload);
    } else if (action == "getRankings") {
        const std::uint64_t id = in.Unsigned(8);
        const std::uint64_t clan = in.Unsigned(8);
        const std::int64_t schedule = in.Long();
        std::int64_t tournament = in.Long();
        in.Long();
        const std::int32_t flags = in.Int();
        in.Long();
        schedulesFor(schedule, id);
        if (tournament < 1) {
            // The latest finished one: the first of its schedule's segment that is over, as the client picks it.
            const Held* latest = nullptr;
            // The map runs by ascending id and the first match is kept: if 3, 5 and 9 are all
            // over, 3 is taken. Completing tournaments, at 160, do not count yet.
            for (const auto& [tid, held] : tournaments)
                if (held.Description.ScheduleID == schedule && StateOf(held.Description) > 170 && !latest)
                    latest = &held;
            if (!latest)
                throw Refusal("Tournaments not found");
            tournament = latest->Description.ID;
        }
        const auto held = tournaments.find(tournament);
        if (held == tournaments.end())
            throw Refusal("Tournament not found during lookup");
        WriteRankings(out, held->second, clan, flags);
    } else if (action == "getPlayerProfile") {
        std::uint64_t id = in.Unsigned(8);
        const int network = in.Byte();
        std::string networkID;
        if (network != 0)
            networkID = in.Utf();
        in.Long();
        const std::int64_t tournament = in.Long();
        if (network != 0) {
            const auto found = std::ranges::find_if(players, [&](const auto& pair) {
                return std::ranges::find(pair.second.Social, std::pair(network, networkID)) != pair.second.Social.end();
            });
            // A network id replaces the numeric id that was sent. Player numbers start at 1001, so
            // 0 leads to the refusal below.
            id = found == players.end() ? 0 : found->first;
        }
        const auto found = players.find(id);
        if (found == players.end())
            throw Refusal("Player not found");
        profile(found->second, tournament);
    } else {
        throw Refusal("No response set");
    }
    return out.data;
}

void TournamentServer::WriteProfile(Writer& out, const Player& player, std::int64_t tournament) const {
    out.Unsigned(player.ID, 8);
    // The clan comes from the player's entry in the given tournament, as it can differ between
    // tournaments. Without such an entry it is 0.
    std::uint64_t clan = 0;
    if (const auto held = tournaments.find(tournament); held != tournaments.end())
        if (const auto entry = held->second.Entries.find(player.ID); entry != held->second.Entries.end())
            clan = entry->second.Clan;
    out.Unsigned(clan, 8);
    out.Long(0);
    out.Utf(player.Name);
    out.Byte(player.DisplaySocialImage);
    // Each network goes out with its id and a flag that is 1 for the first alone. The zero after
    // the loop ends the list.
    for (std::size_t index = 0; index < player.Social.size(); ++index) {
        out.Byte(player.Social[index].first);
        out.Utf(player.Social[index].second);
        out.Byte(index == 0);
    }
    out.Byte(0);
    out.Long(0);
    out.Utf(player.Profile);
    out.Long(now);
    out.Int(0);
    out.Int(0);
    out.Int(0);
    out.Int(static_cast<std::int32_t>(
        std::ranges::count_if(tournaments, [&](const auto& pair) { return pair.second.Entries.contains(player.ID); })));
}

// Without a clan all entries count. Clan 0 is not the same as no clan given: it selects the
// players who have none.
std::vector<std::pair<std::uint64_t, std::int64_t>> TournamentServer::Ranked(const Held& held,
                                                                             std::optional<std::uint64_t> clan) const {
    std::vector<std::pair<std::uint64_t, std::int64_t>> ranked;
    for (const auto& [player, entry] : held.Entries)
        if (!clan || entry.Clan == *clan)
            ranked.emplace_back(player, entry.Score(held.Description.ScoreType));
    // Entries arrive by ascending player id and the sort is stable, so equal scores keep that
    // order and the results do not vary between runs.
    std::ranges::stable_sort(ranked, std::greater<>(), &std::pair<std::uint64_t, std::int64_t>::second);
    return ranked;
}

void TournamentServer::WriteTournament(Writer& out, const Held& held, std::uint64_t player) const {
    const Tournament& description = held.Description;
    out.Long(description.ID);
    out.Long(description.Start);
    out.Long(description.End);
    out.Int(description.MaxPlayers);
    out.Byte(StateOf(description));
    out.Byte(description.ScoreType);
    out.Long(description.Seed);
    out.Utf(description.Data);
    out.Int(static_cast<std::int32_t>(held.Entries.size()));
    const auto entry = held.Entries.find(player);
    // Tells the client whether the player's own part follows. For someone who has not joined, the
    // tournament ends here.
    out.Byte(entry != held.Entries.end());
    if (entry == held.Entries.end())
        return;
    const auto overall = Ranked(held, std::nullopt);
    const auto inClan = Ranked(held, entry->second.Clan);
    // Position plus one: behind a player with 90, one with 70 has rank 2. Equal scores still get
    // different ranks. The player has an entry, so both lists contain it.
    const auto rankOf = [player](const auto& ranking) {
        return static_cast<std::int32_t>(
            std::ranges::find(ranking, player, &std::pair<std::uint64_t, std::int64_t>::first) - ranking.begin() + 1);
    };
    std::int64_t clanScore = 0;
    for (const auto& [member, score] : inClan)
        clanScore += score;
    out.Unsigned(entry->second.Clan, 8);
    out.Long(static_cast<std::int64_t>(inClan.size()));
    out.Long(entry->second.Score(description.ScoreType));
    out.Long(clanScore);
    out.Int(1);
    out.Int(0);
    out.Int(rankOf(inClan));
    out.Int(0);
    out.Int(rankOf(overall));
    out.Int(0);
    out.Byte(entry->second.ScoreData ? 1 : 0);
    if (entry->second.ScoreData)
        out.Utf(*entry->second.ScoreData);
    // Only the overall first gets this 2, and only once the state is 200; at 160 the ranking does
    // not count as final.
    if (StateOf(description) > 170 && rankOf(overall) == 1)
        out.Byte(2);
    out.Byte(0);
}

// A schedule with two tournaments goes out as id, 1, data, both tournaments and 0, with one more 0
// after the last schedule. Ids must therefore not be 0, which would read as an end.
void TournamentServer::WriteSchedules(Writer& out, std::optional<std::int64_t> onlySchedule,
                                      std::uint64_t player) const {
    for (const auto& [id, data] : schedules) {
        if (onlySchedule && id != *onlySchedule)
            continue;
        out.Long(id);
        out.Int(1);
        out.Utf(data);
        for (const auto& [tid, held] : tournaments)
            if (held.Description.ScheduleID == id)
                WriteTournament(out, held, player);
        out.Long(0);
    }
    out.Long(0);
}

// The flags are bits that can be combined: 1 for clans, 2 for all players, 4 for the players of
// the given clan. A value of 5 writes the first and the last, each as its own segment.
void TournamentServer::WriteRankings(Writer& out, const Held& held, std::uint64_t clan, std::int32_t flags) const {
    if (flags & 1) {
        std::map<std::uint64_t, std::int64_t> clans;
        // A clan's score is the sum over its members, so 90 and 70 make 160. Players without a
        // clan are left out instead of forming a clan 0.
        for (const auto& [player, entry] : held.Entries)
            if (entry.Clan != 0)
                clans[entry.Clan] += entry.Score(held.Description.ScoreType);
        std::vector<std::pair<std::uint64_t, std::int64_t>> ranked(clans.begin(), clans.end());
        std::ranges::stable_sort(ranked, std::greater<>(), &std::pair<std::uint64_t, std::int64_t>::second);
        Writer payload;
        for (std::size_t index = 0; index < ranked.size(); ++index) {
            payload.Unsigned(ranked[index].first, 8);
            payload.Int(static_cast<std::int32_t>(index + 1));
            payload.Long(ranked[index].second);
            payload.Int(0);
        }
        payload.Unsigned(0, 8);
        out.Segment(ClanRankingsSegment, payload);
    }
    const auto players = [&](std::optional<std::uint64_t> ofClan, std::uint8_t type) {
        Writer payload;
        const auto ranked = Ranked(held, ofClan);
        for (std::size_t index = 0; index < ranked.size(); ++index) {
            // The lambda has the same name as the member, hence "this->". The lookup throws for an
            // entry whose player was never added, which Join does not check.
            const Player& player = this->players.at(ranked[index].first);
            payload.Unsigned(player.ID, 8);
            payload.Int(static_cast<std::int32_t>(index + 1));
            payload.Utf(player.Name);
            // Written in the overall list alone; in a clan's list it would be the same for every
            // row. The two segments thus have different row layouts.
            if (!ofClan)
                payload.Unsigned(held.Entries.at(player.ID).Clan, 8);
            payload.Byte(player.DisplaySocialImage);
            payload.Byte(0);
            payload.Long(now);
            payload.Long(ranked[index].second);
            payload.Int(0);
            payload.Byte(0);
        }
        // A player id of zero ends the list, so an empty ranking consists of these eight bytes.
        payload.Unsigned(0, 8);
        out.Segment(type, payload);
    };
    if (flags & 2)
        players(std::nullopt, OverallSegment);
    if (flags & 4)
        players(clan, ClanPlayersSegment);
}

}  // namespace Testing
