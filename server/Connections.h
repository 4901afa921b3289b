#pragma once
#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// ConnectionGuard: the server's watch over its TLS connections, so that no client, slow or
// idle or many-handed, keeps the others waiting. It hooks the server's SSL_CTX: a connection
// is known from the start of its handshake (before any byte of it is read) until its SSL is
// freed.
//
// - At most perAddress connections from one peer address are open at once; one more is shut
//   at its handshake's start. The cap sits well under the worker count, so one address
//   cannot hold every worker.
// - Each connection has a deadline for its handshake and its request's headers (requestMs),
//   then one for its body (bodyMs, from headersRead()); after a reply, the next request's
//   deadline also covers the keep-alive wait (idleMs). A connection past its deadline is
//   shut; its thread is then free at once.
// - Between requestRead() and replied() (the request is being answered) there is no deadline.
// - When every worker holds a connection (workers), connections that wait idle between
//   requests are shut at once and those whose headers have taken over pressedMs are shut
//   too: the connections queued behind them get the workers.
// - A connection marked closeAfterReply() is closed after its reply with a lingering close:
//   its write side shut, what the peer still sends read and dropped for a short while, so
//   the peer reads the reply rather than a reset (a body refused before it was read whole).
//
// Threads: the hooks run on the server's worker threads; a watcher thread of its own cuts
// late connections. stop() (also the destructor) ends the watcher; it is started by attach().
namespace gameserver {

struct ConnectionLimits {
    int perAddress = 16;
    int requestMs = 5000;
    int bodyMs = 10000;
    int idleMs = 5000;
    int pressedMs = 1000;
    int workers = 128;  // GameServer sets it to its worker count
    int lingerMs = 2000;
};

class ConnectionGuard {
public:
    explicit ConnectionGuard(ConnectionLimits limits, std::function<void(const std::string&)> log);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Hooks ctx and starts the watcher. False when OpenSSL refuses an index.
    bool attach(SSL_CTX* ctx);
    void stop();

    // The request's headers have been read (its body is next) / the request has been read
    // whole / it has been answered.
    void headersRead(const SSL* ssl);
    void requestRead(const SSL* ssl);
    void replied(const SSL* ssl);
    // Close this connection once its reply is out (its body was not read whole).
    void closeAfterReply(const SSL* ssl);

    int open() const;
    // Connections shut for their deadline, and for the per-address cap, so far.
    int cutLate() const;
    int refusedOverCap() const;

    // OpenSSL's hooks (plain functions); public only so that they can be named there.
    static void onInfo(const SSL* ssl, int where, int ret);
    static void onFree(void* parent, void* ptr, CRYPTO_EX_DATA* ad, int idx, long argl, void* argp);

private:
    enum class Phase { Headers, Body, Answering, Idle };
    struct Entry {
        ConnectionGuard* guard = nullptr;
        int fd = -1;
        std::string address;
        bool counted = false;
        bool cut = false;
        bool closeAfterReply = false;
        Phase phase = Phase::Headers;
        std::chrono::steady_clock::time_point since;     // the phase's start
        std::chrono::steady_clock::time_point deadline;  // max(): none
    };
    void cut(Entry* entry, const char* why);
    void started(SSL* ssl);
    void ended(Entry* entry);
    Entry* entryOf(const SSL* ssl) const;
    void watch();

    ConnectionLimits m_limits;
    std::function<void(const std::string&)> m_log;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<Entry*, bool> m_entries;
    std::map<std::string, int> m_perAddress;
    int m_cutLate = 0;
    int m_refused = 0;
    bool m_stopping = false;
    std::thread m_watcher;
};

}  // namespace gameserver
