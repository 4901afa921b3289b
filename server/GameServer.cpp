// GameServer: the HTTPS front, scripted replies and the content route. The control route is
// in GameServerControl.cpp.
#include "GameServer.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace gameserver {

namespace {

// httplib files the peer's and its own address among the request headers; they were not sent.
bool transportHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

Headers headersOf(const httplib::Request& req) {
    Headers out;
    for (const auto& [name, value] : req.headers) {
        if (!transportHeader(name)) out.emplace(name, value);
    }
    return out;
}

void dropConnection(const httplib::Request& req) {
    // Shut the socket under the TLS session: the client sees the connection end with no
    // answer. httplib's own write of the reply then fails quietly (SIGPIPE is blocked on
    // its threads, see start()).
    if (req.ssl) ::shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
}

// A body content-coded (gzip, deflate): its size past the limit is a bomb, not a big body.
bool encodedBody(const httplib::Request& req) {
    const std::string coding = req.get_header_value("Content-Encoding");
    return !coding.empty() && coding != "identity";
}

// A request refused on its headers with a declared body this small has it read all the same.
constexpr std::size_t kReadRefusedBytes = 64u << 10;

// A body whose share of the budget stays within this is small: it may take the part of the
// budget that large ones leave (BodyShare::grow).
constexpr std::size_t kSmallShareBytes = 64u << 10;

// After a body this large the heap it took is handed back to the system.
constexpr std::size_t kTrimAfterBytes = 1u << 20;

}  // namespace

namespace {

ServerOptions withWorkers(ServerOptions o) {
    o.workerThreads = std::max(2, o.workerThreads);
    o.connections.workers = o.workerThreads;
    return o;
}

}  // namespace

GameServer::GameServer(ServerOptions options)
    : m_options(withWorkers(std::move(options))),
      m_api(m_options.api),
      m_captured(m_options.captureLimit, m_options.captureBytes),
      m_connections(m_options.connections, [this](const std::string& line) { log(line); }) {
    m_api.setLogger([this](const std::string& line) { log(line); });
}

GameServer::~GameServer() { stop(); }

std::string GameServer::origin() const { return "https://127.0.0.1:" + std::to_string(m_port); }

void GameServer::setLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_logger = std::move(logger);
}

void GameServer::log(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    if (m_logger) {
        m_logger(line);
    } else {
        std::fprintf(stderr, "gameserver: %s\n", line.c_str());
    }
}

bool GameServer::start(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        m_server.reset();
        return false;
    };
    if (m_thread.joinable()) return fail("already started");
    m_server = std::make_unique<httplib::SSLServer>(m_options.certFile.c_str(), m_options.keyFile.c_str());
    if (!m_server->is_valid()) return fail("cannot use the certificate " + m_options.certFile + " with its key");
    if (m_options.control && m_options.controlKey.empty()) return fail("the control route needs a control key");
    if (m_options.control && m_options.controlKey == m_options.api.apiKey)
        return fail("the control key must not be the players' API key");
    if (!m_connections.attach(m_server->ssl_context())) return fail("cannot watch the connections");
    // A declared length over the limit is refused before the body is read; the rest is
    // counted while it arrives (see bodyHandler).
    m_server->set_payload_max_length(kMaxBodyBytes);
    // Without it every reply's records wait for the peer's delayed acknowledgement.
    m_server->set_tcp_nodelay(true);
    m_server->set_keep_alive_max_count(100000);
    m_server->set_keep_alive_timeout(std::max(1, m_options.connections.idleMs / 1000));
    // Per read; ConnectionGuard bounds the request as a whole.
    m_server->set_read_timeout(10);
    m_server->set_write_timeout(10);
    const int threads = m_options.workerThreads;
    m_server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };

    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        servingThread();
        m_connections.headersRead(req.ssl);
        m_connections.requestRead(req.ssl);
        route(req, req.body, res, headersOf(req), nullptr);
    };
    auto bodyHandler = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        bodyRoute(req, res, read);
    };
    m_server->Get(".*", handler);
    m_server->Options(".*", handler);
    m_server->Post(".*", bodyHandler);
    m_server->Put(".*", bodyHandler);
    m_server->Patch(".*", bodyHandler);
    m_server->Delete(".*", bodyHandler);
    m_server->set_logger([this](const httplib::Request& req, const httplib::Response&) { m_connections.replied(req.ssl); });
    m_server->set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
            // A declared body over the limit is refused before any route sees it: answer it as the API does.
            if (res.status != 413 || !res.body.empty() || res.content_provider_)
                return httplib::Server::HandlerResponse::Unhandled;
            answerTooLarge(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }));

    // httplib listens with a backlog of 5: a burst of clients connecting at once (a team's
    // test run, the load benchmark's 32) would see SYNs dropped and retried a second later.
    // The listening socket is kept here so its backlog can be raised after the bind.
    int listening = -1;
    m_server->set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    if (m_options.port == 0) {
        m_port = m_server->bind_to_any_port(m_options.bind);
        if (m_port <= 0) return fail("cannot listen on " + m_options.bind);
    } else {
        if (!m_server->bind_to_port(m_options.bind, m_options.port)) {
            return fail("cannot listen on " + m_options.bind + ":" + std::to_string(m_options.port));
        }
        m_port = m_options.port;
    }
    if (listening >= 0) ::listen(listening, SOMAXCONN);
    m_stopping = false;
    m_gates.setStopping(false);
    m_listenEnded = false;
    m_thread = std::thread([this] {
        // The pool threads that serve requests start from here and inherit this mask, so a
        // write to a dropped connection fails with EPIPE instead of ending the process.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        m_server->listen_after_bind();
        m_listenEnded = true;
    });
    // httplib's stop() only acts on a server that has entered its accept loop; wait for that,
    // so a stop() right after start() cannot be missed and leave the thread serving.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running() && !m_listenEnded && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!m_server->is_running()) {
        m_server->stop();
        m_thread.join();
        return fail("the server did not start serving");
    }
    return true;
}

void GameServer::stop() {
    if (!m_server) return;
    {
        std::lock_guard<std::mutex> lock(m_pauseMutex);
        m_stopping = true;
    }
    m_pauseWake.notify_all();
    m_gates.setStopping(true);
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    m_connections.stop();
}

bool GameServer::BodyShare::grow(std::size_t bytes) {
    // Large bodies leave an eighth of the budget to small ones: logins and pings still get in
    // while large bodies hold the rest.
    const std::size_t budget = m_server.m_options.bodyBudgetBytes;
    const std::size_t limit = m_held + bytes <= kSmallShareBytes ? budget : budget - budget / 8;
    std::size_t used = m_server.m_bodyBytes.load();
    do {
        if (used + bytes > limit) return false;
    } while (!m_server.m_bodyBytes.compare_exchange_weak(used, used + bytes));
    m_held += bytes;
    return true;
}

void GameServer::BodyShare::release() {
    m_server.m_bodyBytes.fetch_sub(m_held);
    m_held = 0;
}

void GameServer::servingThread() {
    // Once a thread: the pool's threads are httplib's, started before any request.
    static thread_local const bool asked = (askForShortTurns(), true);
    (void)asked;
}

void GameServer::bodyRoute(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
    servingThread();
    m_connections.headersRead(req.ssl);
    // An API request is judged on its headers before a byte of its body is taken (a test's
    // scripted reply for the path stands in for the whole API, checks included).
    // The headers are copied once, for the checks, the capture and the API.
    Headers headers = headersOf(req);
    Prechecked checked;
    bool prechecked = false;
    const bool api = req.path.compare(0, std::strlen(kApiPrefix), kApiPrefix) == 0;
    if (api && !m_scripts.has(req.path)) {
        std::optional<ApiResponse> refused =
            m_api.precheck(req.method, req.path, headers, &checked.endpoint, &checked.tokenDigest);
        prechecked = !refused;
        if (refused) {
            // A small declared body is still read (for the capture, and so the connection
            // carries on); any other is left unread and the connection closed after the reply.
            std::string body;
            const std::string declared = req.get_header_value("Content-Length");
            const bool small = !encodedBody(req) && !declared.empty() && declared.size() < 10 &&
                               std::strtoull(declared.c_str(), nullptr, 10) <= kReadRefusedBytes;
            if (small)
                read([&](const char* data, std::size_t length) {
                    body.append(data, length);
                    return body.size() <= kReadRefusedBytes;
                });
            m_connections.requestRead(req.ssl);
            m_captured.add(req.method, req.path, headers, body);
            res.status = refused->status;
            res.set_content(refused->body, "application/json; charset=utf-8");
            if (!small) m_connections.closeAfterReply(req.ssl);
            return;
        }
    }
    enum class Stop { None, TooLarge, Busy } stop = Stop::None;
    BodyShare share(*this);
    std::string body;
    // The budget counts the room the body takes: a declared length is taken at once, a body of
    // unknown length (chunked, or inflated) in steps that double.
    std::size_t room = 0;
    auto makeRoom = [&](std::size_t needed) {
        if (needed <= room) return true;
        const std::size_t next = std::min(std::max(needed, 2 * room), kMaxBodyBytes);
        if (!share.grow(next - room)) return false;
        body.reserve(next);
        room = next;
        return true;
    };
    // Whatever way this ends, a large body's heap goes back to the system after it.
    struct GiveBack {
        const std::size_t& room;
        std::string& body;
        ~GiveBack() {
            if (room < kTrimAfterBytes) return;
            std::string().swap(body);
            malloc_trim(0);
        }
    } giveBack{room, body};
    const std::string declared = req.get_header_value("Content-Length");
    if (!encodedBody(req) && !declared.empty() && declared.size() < 10 &&
        !makeRoom(std::min<std::size_t>(std::strtoull(declared.c_str(), nullptr, 10), kMaxBodyBytes)))
        stop = Stop::Busy;
    std::size_t seen = 0;
    const bool whole = stop == Stop::None && read([&](const char* data, std::size_t length) {
                           seen += length;
                           if (seen > kMaxBodyBytes) {
                               stop = Stop::TooLarge;
                               return false;
                           }
                           if (!makeRoom(seen)) {
                               stop = Stop::Busy;
                               return false;
                           }
                           body.append(data, length);
                           return true;
                       });
    m_connections.requestRead(req.ssl);
    const bool encoded = encodedBody(req);
    const int busyResult = api ? GameApi::failureResult(checked.endpoint) : -9999;
    if (stop == Stop::TooLarge || res.status == 413) {
        if (encoded)
            answerRefused(req, res, 400, result::kBadRequest, "inflates past the limit");
        else
            answerTooLarge(req, res);
        m_connections.closeAfterReply(req.ssl);
        return;
    }
    if (stop == Stop::Busy) {
        answerRefused(req, res, 503, busyResult, "busy: the body budget is taken");
        m_connections.closeAfterReply(req.ssl);
        return;
    }
    if (!whole) {
        // A coding that does not decode is malformed; a body cut short has nobody to answer.
        if (encoded) {
            answerRefused(req, res, 400, result::kBadRequest, "body does not decode");
            m_connections.closeAfterReply(req.ssl);
        } else {
            dropConnection(req);
        }
        return;
    }
    if (api) {
        // What the parse will take, held before it starts; too many values is malformed
        // (GameApi::handle says so itself).
        const std::size_t values = jsonValueBound(body);
        if (values <= kMaxBodyValues && !share.grow(values * kParsedValueBytes)) {
            answerRefused(req, res, 503, busyResult, "busy: the body budget is taken");
            return;
        }
        checked.bodyValues = values;  // the API need not count them again
    }
    route(req, std::move(body), res, std::move(headers), prechecked ? &checked : nullptr);
}

void GameServer::answerRefused(const httplib::Request& req, httplib::Response& res, int status, int result,
                               const char* why) {
    m_captured.add(req.method, req.path, headersOf(req), std::string());
    Json::Value body;
    body["result"] = result;
    body["data"] = Json::Value(Json::objectValue);
    res.status = status;
    res.set_content(writeCompact(body), "application/json; charset=utf-8");
    log(req.method + " " + req.path + " -> " + std::to_string(status) + " (" + why + ")");
}

void GameServer::answerTooLarge(const httplib::Request& req, httplib::Response& res) {
    m_captured.add(req.method, req.path, headersOf(req), std::string());
    Json::Value body;
    body["result"] = result::kTooLarge;
    body["data"] = Json::Value(Json::objectValue);
    res.status = 413;
    res.set_content(writeCompact(body), "application/json; charset=utf-8");
    log(req.method + " " + req.path + " -> 413 (body too large)");
}

bool GameServer::pause(int ms) {
    std::unique_lock<std::mutex> lock(m_pauseMutex);
    return !m_pauseWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping.load(); });
}

void GameServer::route(const httplib::Request& req, std::string body, httplib::Response& res, Headers headers,
                       const Prechecked* checked) {
    if (m_options.control && req.path.compare(0, 9, "/control/") == 0) {
        answerControl(req, body, res);
        return;
    }
    m_captured.add(req.method, req.path, headers, body);
    if (!m_gates.pass(req.path)) {
        dropConnection(req);
        return;
    }
    std::optional<ScriptedReply> reply = m_scripts.take(req.path);
    if (reply && !reply->lose) {
        answerScripted(req, res, *reply);
        return;
    }
    const Fault fault = reply ? Fault::Lost : m_faults.draw(req.path);
    if (fault != Fault::None) log(req.method + " " + req.path + " -> fault: " + faultName(fault));
    switch (fault) {
        case Fault::Delay:
            // Past the client's time-out; it has given up, so the connection just ends.
            pause(m_faults.options().delayMs);
            dropConnection(req);
            return;
        case Fault::Drop:
            dropConnection(req);
            return;
        case Fault::Status500:
            res.status = 500;
            res.set_content("{\"result\":-9,\"data\":{}}", "application/json; charset=utf-8");
            return;
        case Fault::Refused: {
            Json::Value body;
            body["result"] = FaultInjector::kFaultResult;
            body["data"] = Json::Value(Json::objectValue);
            res.status = 200;
            res.set_content(writeCompact(body), "application/json; charset=utf-8");
            return;
        }
        case Fault::None:
        case Fault::Lost:
            break;
    }
    if (req.path.compare(0, 4, "/gl/") == 0) {
        answerContent(req, res);
    } else {
        ApiResponse out =
            m_api.handle(ApiRequest{req.method, req.path, std::move(headers), std::move(body)}, req.remote_addr, checked);
        res.status = out.status;
        res.set_content(out.body, "application/json; charset=utf-8");
    }
    // Applied, but the client never hears of it.
    if (fault == Fault::Lost) dropConnection(req);
}

void GameServer::answerScripted(const httplib::Request& req, httplib::Response& res, const ScriptedReply& reply) {
    log(req.method + " " + req.path + " -> scripted " + std::to_string(reply.status) +
        (reply.drop ? " (dropped)" : "") + (reply.delayMs ? " after " + std::to_string(reply.delayMs) + " ms" : ""));
    if (reply.delayMs > 0 && !pause(reply.delayMs)) {
        dropConnection(req);
        return;
    }
    if (reply.drop) {
        dropConnection(req);
        return;
    }
    res.status = reply.status;
    auto body = std::make_shared<std::string>(reply.gzip ? gzipCompress(reply.body) : reply.body);
    if (reply.gzip) res.set_header("Content-Encoding", "gzip");
    if (reply.cutAt < 0) {
        res.set_content(*body, reply.contentType);
        return;
    }
    std::size_t cut = std::min(static_cast<std::size_t>(reply.cutAt), body->size());
    res.set_content_provider(body->size(), reply.contentType,
                             [body, cut](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 if (offset >= cut) return false;  // ends the connection short
                                 sink.write(body->data() + offset, std::min(length, cut - offset));
                                 return true;
                             });
}

void GameServer::answerContent(const httplib::Request& req, httplib::Response& res) {
    std::string file, bytes;
    if ((req.method != "GET" && req.method != "HEAD") || !contentFilePath(m_options.contentFolder, req.path, &file) ||
        !readWholeFile(file, &bytes)) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        log(req.method + " " + req.path + " -> 404");
        return;
    }
    bool zip = file.size() > 4 && file.compare(file.size() - 4, 4, ".zip") == 0;
    res.status = 200;
    res.set_content(bytes, zip ? "application/zip" : "application/octet-stream");
    log(req.method + " " + req.path + " -> 200 (" + std::to_string(bytes.size()) + " bytes)");
}

}  // namespace gameserver
