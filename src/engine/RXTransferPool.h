#pragma once
// The libcurl handles of the game's HTTPS workers (the request client, the save
// synchronisation and the content downloader), kept in one process-wide pool so that a
// connection to a server outlives its transfer: the next transfer to that server, on
// whichever worker thread, takes the handle that holds the warm connection and sends at once,
// with no TCP or TLS handshake. Beside it the handles share TLS sessions (a second connection
// to a server resumes the first one's session) and the DNS cache, and a CA file is read once
// and handed to every handle from memory.
//
// A handle taken from the pool comes set for HTTPS only, with peer and host verification on
// (never switched off), the CA file given (empty: the system's store) and no signals; the
// caller sets the URL, headers, body, time-outs and write callback, performs with
// Transfer::perform and lets the Transfer go, which puts the options back to libcurl's
// defaults and returns the handle with its connections.
//
// A request is sent at most once: libcurl would send it again on a fresh connection when a
// reused one ends before any byte of the reply, but the server may have acted on it (the
// caller's own attempts decide what to repeat). Such a transfer fails as one whose server
// answered nothing, as it would have on a fresh connection. A connection idle longer than
// kIdleReuseSeconds is not reused, so a request does not race the server closing it.
//
// Threads: any. A Transfer belongs to the thread that took it until it goes; the pool's own
// state and the shared caches are locked.
#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RXTransferPool {
public:
    // A connection idle for a second or more (libcurl counts whole seconds) is closed instead
    // of reused: the game server ends a kept-alive connection after two idle seconds.
    static constexpr long kIdleReuseSeconds = 0;
    // Idle handles kept; a handle given back past this is closed with its connections.
    static constexpr std::size_t kMaxIdleHandles = 4;

    class Transfer {
    public:
        Transfer() = default;
        Transfer(Transfer&& other) noexcept;
        Transfer& operator=(Transfer&& other) noexcept;
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;
        ~Transfer();

        // Null when no handle could be made.
        CURL* handle() const { return m_handle; }
        explicit operator bool() const { return m_handle != nullptr; }
        // curl_easy_perform, sending the request at most once (above).
        CURLcode perform();

    private:
        friend class RXTransferPool;
        struct Guard {
            RXTransferPool* pool = nullptr;
            bool sent = false;     // the request went out on a connection
            bool refused = false;  // libcurl then asked for a fresh connection to send it again
        };
        Transfer(RXTransferPool* pool, CURL* handle, std::string origin);
        void release();

        RXTransferPool* m_pool = nullptr;
        CURL* m_handle = nullptr;
        std::string m_origin;
        // Heap-held, so libcurl's pointer to it stays valid when the Transfer moves.
        std::unique_ptr<Guard> m_guard;
    };

    static RXTransferPool* Instance();

    // A handle for one transfer to url: the idle handle that last spoke to url's server when
    // there is one, else any idle handle, else a new one. caFile as above.
    Transfer take(const std::string& url, const std::string& caFile);

    // Closes every idle handle with its connections: a server about to stop then does not
    // wait for them to time out (tests), a host shutting down says goodbye.
    void closeIdle();

    // Connections opened since the process started (tests and benchmarks read the change).
    long connectionsOpened() const { return m_connections.load(); }
    // Idle handles in the pool.
    std::size_t idleHandles() const;

private:
    struct Idle {
        CURL* handle;
        std::string origin;
    };

    RXTransferPool();
    ~RXTransferPool() = delete;  // lives as long as the process: workers may still run at exit

    void giveBack(CURL* handle, std::string origin);
    void configure(CURL* handle, Transfer::Guard* guard, const std::string& caFile);
    // The CA file's bytes, read on first use (nullptr when it cannot be read).
    const std::string* caBytes(const std::string& caFile);

    static curl_socket_t openSocket(void* guard, curlsocktype purpose, curl_sockaddr* address);
    static int beforeRequest(void* guard, char*, char*, int, int);
    static void lockShare(CURL*, curl_lock_data data, curl_lock_access, void* pool);
    static void unlockShare(CURL*, curl_lock_data data, void* pool);

    CURLSH* m_share = nullptr;
    std::mutex m_shareLocks[CURL_LOCK_DATA_LAST];
    mutable std::mutex m_mutex;  // the idle list
    std::vector<Idle> m_idle;
    std::mutex m_caMutex;
    // Node-based: libcurl holds pointers into the texts, which never move or go.
    std::map<std::string, std::string> m_ca;
    std::atomic<long> m_connections{0};
};
