#include "Connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdio>

namespace gameserver {

namespace {

// One index for the guard on the context, one for the entry on each connection; made once
// for the process (OpenSSL keeps them until it ends).
int ctxIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

int sslIndex() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ConnectionGuard::onFree);
    return index;
}

std::string peerAddress(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "?";
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
    } else if (addr.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, text, sizeof text);
    }
    return text;
}

constexpr auto kNoDeadline = std::chrono::steady_clock::time_point::max();

}  // namespace

ConnectionGuard::ConnectionGuard(ConnectionLimits limits, std::function<void(const std::string&)> log)
    : m_limits(limits), m_log(std::move(log)) {}

ConnectionGuard::~ConnectionGuard() { stop(); }

bool ConnectionGuard::attach(SSL_CTX* ctx) {
    if (ctxIndex() < 0 || sslIndex() < 0 || !SSL_CTX_set_ex_data(ctx, ctxIndex(), this)) return false;
    SSL_CTX_set_info_callback(ctx, &ConnectionGuard::onInfo);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = false;
    }
    m_watcher = std::thread([this] { watch(); });
    return true;
}

void ConnectionGuard::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_watcher.joinable()) m_watcher.join();
}

void ConnectionGuard::onInfo(const SSL* constSsl, int where, int) {
    if (!(where & SSL_CB_HANDSHAKE_START)) return;
    SSL* ssl = const_cast<SSL*>(constSsl);
    auto* guard = static_cast<ConnectionGuard*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ctxIndex()));
    if (guard && !SSL_get_ex_data(ssl, sslIndex())) guard->started(ssl);
}

void ConnectionGuard::onFree(void*, void* ptr, CRYPTO_EX_DATA*, int, long, void*) {
    auto* entry = static_cast<Entry*>(ptr);
    if (entry) entry->guard->ended(entry);
}

void ConnectionGuard::started(SSL* ssl) {
    auto* entry = new Entry;
    entry->guard = this;
    entry->fd = SSL_get_fd(ssl);
    entry->address = peerAddress(entry->fd);
    // Accepted sockets inherit it from the listener on Linux; set here so that it holds anywhere.
    const int on = 1;
    ::setsockopt(entry->fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SSL_set_ex_data(ssl, sslIndex(), entry);
    bool over = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int& n = m_perAddress[entry->address];
        over = n >= m_limits.perAddress;
        if (over) {
            ++m_refused;
        } else {
            ++n;
            entry->counted = true;
            entry->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limits.requestMs);
            m_entries[entry] = true;
        }
    }
    if (over) {
        // The handshake then fails on a closed socket and the worker moves on.
        ::shutdown(entry->fd, SHUT_RDWR);
        if (m_log) m_log("connection from " + entry->address + " refused: too many open from that address");
    }
}

void ConnectionGuard::ended(Entry* entry) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (entry->counted) {
            m_entries.erase(entry);
            auto it = m_perAddress.find(entry->address);
            if (it != m_perAddress.end() && --it->second <= 0) m_perAddress.erase(it);
        }
    }
    delete entry;
}

ConnectionGuard::Entry* ConnectionGuard::entryOf(const SSL* ssl) const {
    return ssl ? static_cast<Entry*>(SSL_get_ex_data(ssl, sslIndex())) : nullptr;
}

void ConnectionGuard::requestRead(const SSL* ssl) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Entry* e = entryOf(ssl)) e->deadline = kNoDeadline;
}

void ConnectionGuard::replied(const SSL* ssl) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Entry* e = entryOf(ssl))
        e->deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limits.idleMs + m_limits.requestMs);
}

int ConnectionGuard::open() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_entries.size());
}

int ConnectionGuard::cutLate() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cutLate;
}

int ConnectionGuard::refusedOverCap() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_refused;
}

void ConnectionGuard::watch() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        // A tenth of the shortest deadline: a late connection goes within 10 % of it.
        const int step = std::max(10, std::min(m_limits.requestMs, 1000) / 10);
        m_wake.wait_for(lock, std::chrono::milliseconds(step), [this] { return m_stopping; });
        const auto now = std::chrono::steady_clock::now();
        for (auto& [entry, live] : m_entries) {
            if (entry->cut || entry->deadline > now) continue;
            // Under the lock: the entry (and so its socket) is still open until ended() runs.
            entry->cut = true;
            ++m_cutLate;
            ::shutdown(entry->fd, SHUT_RDWR);
            if (m_log) m_log("connection from " + entry->address + " cut: its request did not arrive in time");
        }
    }
}

}  // namespace gameserver
