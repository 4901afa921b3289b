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
//   at its handshake's start.
// - Each connection has a deadline for its handshake and its request's headers and body
//   (requestMs); after a reply, the next request's deadline also covers the keep-alive wait
//   (idleMs). A connection past its deadline is shut; its thread is then free at once.
// - Between requestRead() and replied() (the request is being answered) there is no deadline.
//
// Threads: the hooks run on the server's worker threads; a watcher thread of its own cuts
// late connections. stop() (also the destructor) ends the watcher; it is started by attach().
namespace gameserver {

struct ConnectionLimits {
    int perAddress = 64;
    int requestMs = 10000;
    int idleMs = 5000;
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

    // The request of this connection has been read whole / has been answered.
    void requestRead(const SSL* ssl);
    void replied(const SSL* ssl);

    int open() const;
    // Connections shut for their deadline, and for the per-address cap, so far.
    int cutLate() const;
    int refusedOverCap() const;

    // OpenSSL's hooks (plain functions); public only so that they can be named there.
    static void onInfo(const SSL* ssl, int where, int ret);
    static void onFree(void* parent, void* ptr, CRYPTO_EX_DATA* ad, int idx, long argl, void* argp);

private:
    struct Entry {
        ConnectionGuard* guard = nullptr;
        int fd = -1;
        std::string address;
        bool counted = false;
        bool cut = false;
        std::chrono::steady_clock::time_point deadline;  // max(): none
    };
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
