/*
 * Runs an httplib server on a thread of its own and answers each request from fixed answers or a
 * handler. A request is translated, noted and decided on in Running, whose Answer then sends the
 * reply, keeps silent or sends half of it. The test's thread and the server's threads share that
 * state under one mutex, while a second one keeps handler calls apart. The destructor wakes the
 * answers that wait before it joins the thread.
 */
#include "support/engine/HttpServer.h"

#include "base/Errors.h"
#include "engine/web/WebClient.h"
#include "support/base/Paths.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Testing {

namespace {

constexpr const char* Loopback = "127.0.0.1";
// Negative, so that these two marks cannot be mistaken for an HTTP status or for the 0 that is
// sent as 200.
constexpr int Silence = -1;
constexpr int Halfway = -2;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// The certificate is its own issuer, so the same file serves a client as the authority to trust.
// It is valid from an hour ago until a day ahead.
Owned<X509> SelfSignedCertificate(EVP_PKEY& key) {
    Owned<X509> certificate(X509_new(), X509_free);
    X509* const raw = certificate.get();
    X509_set_version(raw, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(raw), 1);
    X509_gmtime_adj(X509_getm_notBefore(raw), -3600);
    X509_gmtime_adj(X509_getm_notAfter(raw), 24 * 3600);
    X509_set_pubkey(raw, &key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(raw), "CN", MBSTRING_ASC, Base::AsBytes("Loopback").data(), -1, -1,
                               0);
    // Copies the subject, which therefore has to be filled in by now.
    X509_set_issuer_name(raw, X509_get_subject_name(raw));
    // Clients compare the host in the URL with these names, so the address that Host gives has to
    // be among them.
    const Owned<X509_EXTENSION> names(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"), X509_EXTENSION_free);
    X509_add_ext(raw, names.get(), -1);
    // The signature covers all that was set above, so it comes last.
    X509_sign(raw, &key, EVP_sha256());
    return certificate;
}

// Each call makes a new key, so the certificate in the file fits this one server. Leaving the
// function closes the file, which is complete before any client can connect.
std::unique_ptr<httplib::Server> MakeTlsServer(const std::string& caFile) {
    const Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const Owned<X509> certificate = SelfSignedCertificate(*key);
    const Owned<BIO> file(BIO_new_file(caFile.c_str(), "w"), BIO_free_all);
    PEM_write_bio_X509(file.get(), certificate.get());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

// The path arrives unescaped, but the query is cut from the raw target: "/a%20b?c=%20" gives the
// path "/a b" and the query "c=%20". Without a question mark the query stays empty.
HttpServer::Request Translate(const httplib::Request& received) {
    HttpServer::Request request{.Method = received.method, .Path = received.path, .Body = Base::ToBytes(received.body)};
    if (const auto mark = received.target.find('?'); mark != std::string::npos)
        request.Query = received.target.substr(mark + 1);
    // httplib lists the two ends of the connection among the headers.
    for (const auto& [name, value] : received.headers)
        if (!name.starts_with("REMOTE_") && !name.starts_with("LOCAL_"))
            request.Headers.Add(name, value);
    return request;
}

}  // namespace

struct HttpServer::Running {
    void Answer(const httplib::Request& received, httplib::Response& reply) {
        const Request request = Translate(received);
        const Motor::HttpResponse answer = Decide(request);
        if (answer.Status == Silence) {
            // Holds this server thread, and with it the connection, until the destructor sets
            // Stopping.
            std::unique_lock lock(Mutex);
            Stopped.wait(lock, [this] { return Stopping; });
        }
        if (answer.Status == Halfway)
            return AnswerHalfway(answer.Body, reply);
        reply.status = answer.Status > 0 ? answer.Status : 200;
        reply.body = answer.Text();
        for (const auto& [name, value] : answer.Headers)
            reply.set_header(name, value);
    }

    void AnswerHalfway(const Base::Bytes& body, httplib::Response& reply) {
        // The releases counted so far. An answer with ticket 2 waits for the third release, so an
        // earlier one does not let it go.
        const int ticket = [this] {
            const std::scoped_lock lock(Mutex);
            return Releases;
        }();
        // httplib calls this again with the offset reached so far. Of 10 bytes, the call at 0
        // writes 5 and the call at 5 waits, then writes the other 5. The body is captured by copy
        // because the answer it came from is gone by then.
        const auto provide = [this, body, ticket](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            const std::string_view text = Base::AsText(body);
            if (offset == 0)
                return sink.write(text.data(), text.size() / 2);
            {
                std::unique_lock lock(Mutex);
                Stopped.wait(lock, [this, ticket] { return Stopping || Releases > ticket; });
                // Returning false makes httplib give up the reply, so the client sees a body that
                // ends too early.
                if (Stopping)
                    return false;
            }
            return sink.write(text.data() + offset, text.size() - offset);
        };
        reply.status = 200;
        reply.set_content_provider(body.size(), "application/octet-stream", provide);
    }

    Motor::HttpResponse Decide(const Request& request) {
        {
            // The request is noted before it is answered, even if the answer will be silence. The
            // lock ends before the handler runs, so a handler may itself call Serve, Release or
            // Requests, which take the same mutex.
            const std::scoped_lock lock(Mutex);
            Seen.push_back(request);
            if (const auto fixed = Fixed.find(request.Path); fixed != Fixed.end())
                return fixed->second;
        }
        const std::scoped_lock lock(HandlerMutex);
        return Handle ? Handle(request) : Motor::HttpResponse{.Status = 404};
    }

    Handler Handle;
    std::string Scheme;
    int Port = 0;
    TemporaryDirectory Directory;
    std::unique_ptr<httplib::Server> Server;
    std::thread Thread;
    // Held while the handler runs, and apart from Mutex so that a slow handler does not block
    // Requests or Release.
    std::mutex HandlerMutex;

    // Guards Stopping, Releases, Fixed and Seen. The fields above it are set up before the thread
    // starts.
    std::mutex Mutex;
    // Notified both when the server stops and at each release, so those who wait check their own
    // condition again.
    std::condition_variable Stopped;
    bool Stopping = false;
    int Releases = 0;
    std::map<std::string, Motor::HttpResponse> Fixed;
    std::vector<Request> Seen;
};

HttpServer::HttpServer(Handler handler, Security security) : running(std::make_unique<Running>()) {
    running->Handle = std::move(handler);
    running->Scheme = security == Security::Tls ? "https" : "http";
    // CaFile lies in the directory of Running, which therefore has to exist before the certificate
    // is made.
    running->Server = security == Security::Tls ? MakeTlsServer(CaFile()) : std::make_unique<httplib::Server>();

    httplib::Server& server = *running->Server;
    const httplib::Server::Handler answer = std::bind_front(&Running::Answer, running.get());
    server.Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
    server.set_tcp_nodelay(true);
    // An idle connection would hold up the server's end.
    server.set_keep_alive_max_count(1);
    running->Port = server.bind_to_any_port(Loopback);
    if (running->Port < 0)
        throw Base::IOError("No loopback port is free");

    // The port is bound already, so Host and Url are right from here on. The loop below returns
    // only once the server runs, so that the destructor has a running server to stop.
    running->Thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
}

// Stopping comes first: a thread still waiting in Answer or in a half-sent body would otherwise
// keep the join from ending.
HttpServer::~HttpServer() {
    {
        const std::scoped_lock lock(running->Mutex);
        running->Stopping = true;
    }
    running->Stopped.notify_all();
    running->Server->stop();
    running->Thread.join();
}

Motor::HttpResponse HttpServer::Ok(std::string_view body, Motor::HttpHeaders headers) {
    return {.Status = 200, .Headers = std::move(headers), .Body = Base::ToBytes(body)};
}

Motor::HttpResponse HttpServer::NoAnswer() {
    return {.Status = Silence};
}

Motor::HttpResponse HttpServer::HalfNow(Base::Bytes body) {
    return {.Status = Halfway, .Body = std::move(body)};
}

// Counting under the lock keeps a waiting answer from missing the change between its check and its
// sleep.
void HttpServer::Release() {
    {
        const std::scoped_lock lock(running->Mutex);
        ++running->Releases;
    }
    running->Stopped.notify_all();
}

void HttpServer::Serve(std::string path, Motor::HttpResponse answer) {
    const std::scoped_lock lock(running->Mutex);
    running->Fixed[std::move(path)] = std::move(answer);
}

std::string HttpServer::Host() const {
    return std::string(Loopback) + ':' + std::to_string(running->Port);
}

std::string HttpServer::Url(std::string_view path) const {
    return running->Scheme + "://" + Host() + std::string(path);
}

std::string HttpServer::CaFile() const {
    return running->Directory / "authority.pem";
}

void HttpServer::Trust() const {
    Motor::WebClient::Instance().Configure({.CaFile = CaFile()});
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    const std::scoped_lock lock(running->Mutex);
    return running->Seen;
}

// Compares the whole unescaped path without the query: "/a" counts a request for "/a?b=1" but not
// one for "/a/".
int HttpServer::RequestsTo(std::string_view path) const {
    const std::scoped_lock lock(running->Mutex);
    return static_cast<int>(std::ranges::count(running->Seen, path, &Request::Path));
}

}  // namespace Testing
