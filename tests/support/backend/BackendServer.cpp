/*
 * Plays the backend for tests: Respond takes the requests, picks a handler by method and path, and
 * builds the answer from state that the test has set. A stall outranks the other settings, and for
 * session control a fixed answer outranks the reply. Uploads leave games in a map from which
 * downloads fetch them by key. The state shared by the handlers and the test's calls is guarded by
 * one mutex, and the accessors return copies, so a test can look while requests still arrive.
 */
#include "support/backend/BackendServer.h"

#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "platform/Settings.h"

#include <optional>

namespace Testing {
namespace {

constexpr char RecoveryLinkFormat[] = "brisvalesoftware://recovery?";

/// What an upload or a download carries: its pairs of texts, up to the empty text that ends the request parameters,
/// then for an upload the saved game. None if the body does not read so.
struct Transfer {
    std::map<std::string, std::string, std::less<>> Texts;
    Base::Bytes Data;
};

// Unpacking happens inside the try, so a body that cannot be inflated gives none, just like one
// that breaks off early. If a key comes twice, its last text stays.
std::optional<Transfer> ReadTransfer(const HttpServer::Request& request, bool withData) {
    try {
        Base::MemoryStream content(BackendServer::Content(request));
        Zarel::Util::ExtendedDataInputStream input(content);
        Transfer transfer;
        for (std::string key = input.ReadUTF(); !key.empty(); key = input.ReadUTF())
            transfer.Texts[key] = input.ReadUTF();
        // The saved game follows the empty key directly, as a length and then that many bytes, so
        // it can only be read once the loop has consumed the texts.
        if (withData)
            transfer.Data = input.ReadExactly(input.ReadInt());
        return transfer;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Null if the transfer does not have the text.
const std::string* Find(const std::optional<Transfer>& transfer, std::string_view key) {
    if (!transfer)
        return nullptr;
    // The map's std::less<> allows a lookup by string_view without making a string. The pointer
    // returned leads into the transfer and is good only as long as that lives.
    const auto found = transfer->Texts.find(key);
    return found == transfer->Texts.end() ? nullptr : &found->second;
}

}  // namespace

// The handler captures this and uses the mutex and the state. The http member is declared last, so
// it is constructed after them and destroyed before them.
BackendServer::BackendServer(Client client)
    : http([this](const HttpServer::Request& request) { return Respond(request); }, HttpServer::Security::Tls) {
    if (client == Client::ThisWorld)
        Reconnect();
}

void BackendServer::Reconnect() const {
    http.Trust();
    Platform::Settings::Instance().Set("backendHost", http.Host());
}

void BackendServer::ServeIdentities() const {
    Platform::Settings::Instance().Set("identityHost", http.Host());
}

// Lays out the type, a four-byte length and the payload. Segment(1, Utf("no")) gives 01, 00 00 00
// 04, 00 02, 6e 6f: the outer length counts the text's own two length bytes.
Base::Bytes BackendServer::Segment(std::uint8_t type, Base::ByteView payload) {
    Base::Bytes segment{type};
    const Base::Bytes length = BigEndian(payload.size(), 4);
    segment.insert(segment.end(), length.begin(), length.end());
    segment.insert(segment.end(), payload.begin(), payload.end());
    return segment;
}

// The text must be shorter than 65536 bytes, since BigEndian keeps only the low two bytes of its
// size.
Base::Bytes BackendServer::Utf(std::string_view text) {
    Base::Bytes bytes = BigEndian(text.size(), 2);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Fills from the last byte back, taking the low eight bits each time: 1001 in two bytes is 03 e9.
// Higher bits that do not fit are dropped.
Base::Bytes BackendServer::BigEndian(std::uint64_t value, int bytes) {
    Base::Bytes result(bytes);
    for (int index = bytes - 1; index >= 0; --index, value >>= 8)
        result[index] = static_cast<std::uint8_t>(value);
    return result;
}

// Holds for session control until Answer clears it; the other handlers do not look at it.
void BackendServer::AnswerWith(Base::Bytes body, Motor::HttpHeaders headers, int status) {
    const std::scoped_lock lock(mutex);
    fixed = Motor::HttpResponse{.Status = status, .Headers = std::move(headers), .Body = std::move(body)};
}

void BackendServer::Stall() {
    const std::scoped_lock lock(mutex);
    stalled = true;
}

std::vector<BackendServer::Session> BackendServer::Sessions() const {
    const std::scoped_lock lock(mutex);
    return sessions;
}

// Taken from the server's own log rather than the registrations counter, so requests that a stall
// left unanswered are included.
std::vector<HttpServer::Request> BackendServer::Registrations() const {
    std::vector<HttpServer::Request> requests = http.Requests();
    std::erase_if(requests, [](const HttpServer::Request& request) { return request.Path != "/hearts/register"; });
    return requests;
}

std::vector<std::string> BackendServer::RecoveryLinks() const {
    const std::scoped_lock lock(mutex);
    return recoveryLinks;
}

// The fixed answer has to go, or Respond would keep preferring it to the new reply.
void BackendServer::Answer(Reply answer) {
    const std::scoped_lock lock(mutex);
    reply = std::move(answer);
    fixed.reset();
}

Motor::HttpResponse BackendServer::Respond(const HttpServer::Request& request) {
    if (request.Method == "POST") {
        if (request.Path == "/hearts/register")
            return Register();
        if (request.Path == "/uploadGameData")
            return Upload(request);
        if (request.Path == "/downloadGameData")
            return Download(request);
    }
    if (request.Path != "/sessionControl" || request.Method != "POST") {
        const std::scoped_lock lock(mutex);
        return stalled ? HttpServer::NoAnswer() : Motor::HttpResponse{.Status = 404};
    }

    // A body too short for the header still makes a session, with its numbers left at 0 and
    // EndsWell false.
    Session session{.Cookie = request.Headers.Find("Cookie")};
    if (request.Body.size() >= 4) {
        session.DataVersion = request.Body[0];
        session.MinorVersion = request.Body[1];
        // Two bytes, high one first, read as a signed number: 01 02 is 258 and ff fe is -2.
        session.AppVariationID = static_cast<std::int16_t>(request.Body[2] << 8 | request.Body[3]);
        // A failure while unpacking keeps what was read up to then and leaves EndsWell false; the
        // request is still recorded and answered.
        try {
            Base::MemoryStream content(Base::Gunzip(Base::ByteView(request.Body).subspan(4)));
            Zarel::Util::ExtendedDataInputStream input(content);
            session.DeviceTime = input.ReadLong();
            for (std::string key = input.ReadUTF(); !key.empty(); key = input.ReadUTF())
                session.Parameters.Set(key, input.ReadUTF());
            // The closing byte must be read before the position is compared, which the order of &&
            // ensures.
            session.EndsWell = input.ReadByte() == 0 && content.Position() == content.Length();
        } catch (const std::exception&) {
        }
    }

    // Locked only after the unpacking, which needs no shared state. The session is recorded before
    // the stall is looked at, so a test can also see requests that got no answer.
    const std::scoped_lock lock(mutex);
    sessions.push_back(session);
    if (stalled)
        return HttpServer::NoAnswer();
    if (fixed)
        return *fixed;
    Motor::HttpHeaders headers;
    if (!reply.SetCookie.empty())
        headers.Add("Set-Cookie", reply.SetCookie);
    return {.Status = 200, .Headers = std::move(headers), .Body = reply.Segments()};
}

Motor::HttpResponse BackendServer::Register() {
    const std::scoped_lock lock(mutex);
    if (stalled)
        return HttpServer::NoAnswer();
    // Counted after the check for a stall, so an unanswered request uses up no number.
    const std::string number = std::to_string(++registrations);
    return HttpServer::Ok(R"({"brisvaleDeviceID": "device-)" + number + R"(", "brisvaleGlobalID": "global-)" + number +
                          R"("})");
}

Motor::HttpResponse BackendServer::Upload(const HttpServer::Request& request) {
    const std::optional<Transfer> upload = ReadTransfer(request, true);
    const std::scoped_lock lock(mutex);
    if (stalled)
        return HttpServer::NoAnswer();
    if (!upload)
        return HttpServer::Ok(R"({"error": "The upload could not be read"})");
    // Nothing removes a saved game, so the size plus one is a fresh key: the first upload gets
    // "game-1", the second "game-2".
    const std::string key = "game-" + std::to_string(savedGames.size() + 1);
    savedGames[key] = upload->Data;
    // Only the exact text "true" asks for a link; a missing text or another value leaves none.
    if (const std::string* link = Find(upload, "sendRecoveryLink"); link && *link == "true")
        recoveryLinks.push_back(RecoveryLinkFormat + key);
    return HttpServer::Ok(R"({"gameDataKey": ")" + key + R"("})");
}

Motor::HttpResponse BackendServer::Download(const HttpServer::Request& request) {
    const std::optional<Transfer> download = ReadTransfer(request, false);
    const std::scoped_lock lock(mutex);
    if (stalled)
        return HttpServer::NoAnswer();
    // An unreadable request, a missing key and an unknown key all end at savedGames.end(), and so
    // get the same error segment with status 200.
    const std::string* key = Find(download, "gameDataKey");
    const auto saved = key ? savedGames.find(*key) : savedGames.end();
    Base::Bytes answer = saved != savedGames.end() ? Segment(2, saved->second)
                                                   : Segment(1, Utf("There is no saved game under that key"));
    answer.push_back(0);
    return {.Status = 200, .Body = std::move(answer)};
}

// Does not catch what Gunzip raises; ReadTransfer calls it inside its try for that reason.
Base::Bytes BackendServer::Content(const HttpServer::Request& request) {
    return request.Body.size() < 4 ? Base::Bytes() : Base::Gunzip(Base::ByteView(request.Body).subspan(4));
}

// Only the values that are set get a segment, in the order of their types. With the defaults that
// is two segments of 13 bytes (one for the type, four for the length, eight for the number) and
// the closing zero, 27 bytes in all.
Base::Bytes BackendServer::Reply::Segments() const {
    Base::Bytes answer;
    const auto add = [&answer](std::uint8_t type, const Base::Bytes& payload) {
        const Base::Bytes segment = Segment(type, payload);
        answer.insert(answer.end(), segment.begin(), segment.end());
    };
    for (const std::string& error : Errors)
        add(1, Utf(error));
    if (UserID)
        add(2, BigEndian(*UserID, 8));
    if (AppInstanceID)
        add(3, BigEndian(*AppInstanceID, 8));
    if (AppConfig) {
        Base::Bytes payload = BigEndian(AppConfig->first, 4);
        payload.insert(payload.end(), AppConfig->second.begin(), AppConfig->second.end());
        add(4, payload);
    }
    // The cast keeps the bits of a negative time, so -1 goes out as eight bytes of ff.
    if (ServerTime)
        add(5, BigEndian(static_cast<std::uint64_t>(*ServerTime), 8));
    if (SNSResult)
        add(7, Utf(*SNSResult));
    answer.push_back(0);
    return answer;
}

}  // namespace Testing
