#include "support/backend/BackendServer.h"

#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "platform/Settings.h"

namespace Testing {

BackendServer::BackendServer()
    : http([this](const HttpServer::Request& request) { return Respond(request); }, HttpServer::Security::Tls) {
    Reconnect();
}

void BackendServer::Reconnect() const {
    http.Trust();
    Platform::Settings::Instance().Set("backendHost", http.Host());
}

Base::Bytes BackendServer::Segment(std::uint8_t type, Base::ByteView payload) {
    Base::Bytes segment{type};
    const Base::Bytes length = BigEndian(payload.size(), 4);
    segment.insert(segment.end(), length.begin(), length.end());
    segment.insert(segment.end(), payload.begin(), payload.end());
    return segment;
}

Base::Bytes BackendServer::Utf(std::string_view text) {
    Base::Bytes bytes = BigEndian(text.size(), 2);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Base::Bytes BackendServer::BigEndian(std::uint64_t value, int bytes) {
    Base::Bytes result(bytes);
    for (int index = bytes - 1; index >= 0; --index, value >>= 8)
        result[index] = static_cast<std::uint8_t>(value);
    return result;
}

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

void BackendServer::Answer(Reply answer) {
    const std::scoped_lock lock(mutex);
    reply = std::move(answer);
    fixed.reset();
}

Motor::HttpResponse BackendServer::Respond(const HttpServer::Request& request) {
    if (request.Path != "/sessionControl" || request.Method != "POST") {
        const std::scoped_lock lock(mutex);
        return stalled ? HttpServer::NoAnswer() : Motor::HttpResponse{.Status = 404};
    }

    Session session{.Cookie = request.Headers.Find("Cookie")};
    if (request.Body.size() >= 4) {
        session.DataVersion = request.Body[0];
        session.MinorVersion = request.Body[1];
        session.AppVariationID = static_cast<std::int16_t>(request.Body[2] << 8 | request.Body[3]);
        try {
            Base::MemoryStream content(Base::Gunzip(Base::ByteView(request.Body).subspan(4)));
            Zarel::Util::ExtendedDataInputStream input(content);
            session.DeviceTime = input.ReadLong();
            for (std::string key = input.ReadUTF(); !key.empty(); key = input.ReadUTF())
                session.Parameters.Set(key, input.ReadUTF());
            session.EndsWell = input.ReadByte() == 0 && content.Position() == content.Length();
        } catch (const std::exception&) {
        }
    }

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

Base::Bytes BackendServer::Content(const HttpServer::Request& request) {
    return request.Body.size() < 4 ? Base::Bytes() : Base::Gunzip(Base::ByteView(request.Body).subspan(4));
}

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
    if (ServerTime)
        add(5, BigEndian(static_cast<std::uint64_t>(*ServerTime), 8));
    if (SNSResult)
        add(7, Utf(*SNSResult));
    answer.push_back(0);
    return answer;
}

}  // namespace Testing
