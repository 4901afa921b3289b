#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Connections.h"
#include "FaultInjector.h"
#include "GameApi.h"
#include "Traffic.h"

namespace httplib {
class ContentReader;
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

// GameServer: the game API and the content files over HTTPS (cpp-httplib with OpenSSL),
// for tests in-process and for the gameserver program.
//
// Routes: "/api/..." to GameApi; GET "/gl/<version>/<name>" to the files of the content
// folder; with control on, "/control/..." (see GameServerControl.cpp), answered only to
// loopback peers that send the control key (never the players' API key). Every request but
// the control route's is captured first (the last captureLimit of them); then held while a
// test keeps its path's gate closed (gates()); then a scripted
// reply queued for its path, if any, answers in place of the route; then an injected fault
// (faults()), if one is drawn.
//
// Transport: TCP_NODELAY and keep-alive on every connection. An API request's headers are
// checked first (GameApi::precheck: path, key, token); a refused one is answered without its
// body being read. A body is read while it arrives and refused once its size passes
// kMaxBodyBytes: kTooLarge for its bytes, the malformed result (kBadRequest) when it is gzip
// that inflates past it. Every body being read or parsed takes its share of one budget
// (bodyBudgetBytes: its bytes, then kParsedValueBytes per value it may parse into); a body
// that would pass it is answered busy (503 and its endpoint's failure result). Bodies whose
// share passes 64 KiB take at most seven eighths of it, so that small requests (a login, a
// ping) still get in while large ones hold the rest. After a
// large body the freed heap is given back. A body refused before it was read whole ends its
// connection with a lingering close. The connection limits of ConnectionGuard keep slow or
// idle clients from holding the workers.
//
// Lifetime: start() binds and serves on a thread of its own; stop() (also the destructor)
// ends a scripted delay at once, stops serving and joins that thread.
namespace gameserver {

struct ServerOptions {
    std::string bind = "127.0.0.1";
    int port = 0;  // 0 takes a free one (port() tells which)
    std::string certFile;
    std::string keyFile;
    std::string contentFolder;  // empty: no content route
    bool control = false;
    std::string controlKey;  // the control route's key; start() refuses control without one
    // The requests kept for tests and the control route, the newest last; 0 keeps none.
    // Together (method, path, headers and body) they take at most captureBytes.
    std::size_t captureLimit = 10000;
    std::size_t captureBytes = 64u << 20;
    ConnectionLimits connections;
    // Eight addresses at their cap to fill them; idle and slow ones give way (ConnectionGuard).
    int workerThreads = 128;
    // The bytes all bodies being read and parsed at once may take (BodyBudget).
    std::size_t bodyBudgetBytes = 96u << 20;
    ApiConfig api;
};

class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // false with a reason when the certificate, the key or the address cannot be used.
    bool start(std::string* error);
    void stop();
    int port() const { return m_port; }
    // "https://127.0.0.1:PORT"
    std::string origin() const;

    GameApi& api() { return m_api; }
    ScriptBook& scripts() { return m_scripts; }
    CaptureLog& captured() { return m_captured; }
    // Held replies: a request to a closed path waits there (captured) until the test opens it.
    ReplyGates& gates() { return m_gates; }
    // The fault runs' injected failures (FaultInjector.h); off until configured with a rate.
    FaultInjector& faults() { return m_faults; }
    const ConnectionGuard& connections() const { return m_connections; }

    // Gets one line per request (never a header or a body); standard error by default.
    void setLogger(std::function<void(const std::string&)> logger);

    // The bytes of the bodies in hand now (for tests).
    std::size_t bodyBytesInUse() const { return m_bodyBytes.load(); }

private:
    // A share of the body budget, given back when it ends.
    class BodyShare {
    public:
        explicit BodyShare(GameServer& server) : m_server(server) {}
        ~BodyShare() { release(); }
        BodyShare(const BodyShare&) = delete;
        BodyShare& operator=(const BodyShare&) = delete;
        bool grow(std::size_t bytes);
        void release();

    private:
        GameServer& m_server;
        std::size_t m_held = 0;
    };
    // The first request a pool thread serves gives it short scheduler turns (askForShortTurns).
    static void servingThread();
    void bodyRoute(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read);
    // checked: what GameApi::precheck said of the headers, when the body's route asked it.
    void route(const httplib::Request& req, std::string body, httplib::Response& res, Headers headers,
               const Prechecked* checked);
    void answerTooLarge(const httplib::Request& req, httplib::Response& res);
    void answerRefused(const httplib::Request& req, httplib::Response& res, int status, int result, const char* why);
    void answerScripted(const httplib::Request& req, httplib::Response& res, const ScriptedReply& reply);
    void answerContent(const httplib::Request& req, httplib::Response& res);
    void answerControl(const httplib::Request& req, const std::string& body, httplib::Response& res);
    // Waits up to ms, or less when stop() comes first; false when stopping.
    bool pause(int ms);
    void log(const std::string& line);

    ServerOptions m_options;
    GameApi m_api;
    ScriptBook m_scripts;
    CaptureLog m_captured;
    ReplyGates m_gates;
    FaultInjector m_faults;
    ConnectionGuard m_connections;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_listenEnded{false};
    std::atomic<std::size_t> m_bodyBytes{0};
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseWake;
    std::mutex m_logMutex;
    std::function<void(const std::string&)> m_logger;
};

}  // namespace gameserver
