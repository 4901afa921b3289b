/*
 * Keeps one Entry per TLS connection, hung on the SSL object through an OpenSSL ex-data slot, and
 * shuts the sockets of those that overstay their deadline. The handshake callback creates the
 * entry, the request calls move its phase and deadline, and freeing the SSL deletes it, while the
 * watcher thread scans the counted ones. m_mutex guards the entries, the counters and the stop
 * flag. The guard has to outlive each SSL that carries an entry, since onFree() goes through the
 * entry's guard pointer.
 */
#include "Connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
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

// Registering onFree with the slot ties an Entry's life to its SSL: OpenSSL calls it when the SSL
// is freed.
int sslIndex() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ConnectionGuard::onFree);
    return index;
}

// The port is left out, so connections from one host add up in m_perAddress. Peers whose name
// cannot be read all share the count of "?".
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

// Later than any clock reading, so the test deadline <= now in watch() does not hold for it.
constexpr auto kNoDeadline = std::chrono::steady_clock::time_point::max();

}  // namespace

ConnectionGuard::ConnectionGuard(ConnectionLimits limits, std::function<void(const std::string&)> log)
    : m_limits(limits), m_log(std::move(log)) {}

ConnectionGuard::~ConnectionGuard() { stop(); }

// The guard is stored in the context before the callback is set, because onInfo() finds it there.
bool ConnectionGuard::attach(SSL_CTX* ctx) {
    if (ctxIndex() < 0 || sslIndex() < 0 || !SSL_CTX_set_ex_data(ctx, ctxIndex(), this)) return false;
    SSL_CTX_set_info_callback(ctx, &ConnectionGuard::onInfo);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared before the thread starts, as watch() returns at once while it is true. This also
        // lets attach() follow an earlier stop().
        m_stopping = false;
    }
    m_watcher = std::thread([this] { watch(); });
    return true;
}

// May be called again: joinable() is false after the first join or when no watcher was started.
// The lock is released before the join because the watcher must retake it to leave its wait.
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
    // A handshake can start more than once on one SSL. The entry already present keeps the
    // connection from being counted twice.
    if (guard && !SSL_get_ex_data(ssl, sslIndex())) guard->started(ssl);
}

void ConnectionGuard::onFree(void*, void* ptr, CRYPTO_EX_DATA*, int, long, void*) {
    auto* entry = static_cast<Entry*>(ptr);
    // The pointer is null for an SSL that was freed before any handshake began on it.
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
    // Stored for a refused connection too, so that onFree() deletes its entry as well.
    SSL_set_ex_data(ssl, sslIndex(), entry);
    bool over = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int& n = m_perAddress[entry->address];
        // With perAddress 16, the 16th connection finds n at 15 and is admitted; the 17th finds 16
        // and is refused. A refused entry keeps counted false, so ended() does not lower a count
        // it never raised.
        over = n >= m_limits.perAddress;
        if (over) {
            ++m_refused;
        } else {
            ++n;
            entry->counted = true;
            entry->since = std::chrono::steady_clock::now();
            entry->deadline = entry->since + std::chrono::milliseconds(m_limits.requestMs);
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
            // Removed under the lock before the delete below, so the watcher cannot reach a freed
            // entry. An address whose count falls to 0 is dropped, which keeps the map to peers
            // with open connections.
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

void ConnectionGuard::headersRead(const SSL* ssl) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Entry* e = entryOf(ssl)) {
        e->phase = Phase::Body;
        e->since = std::chrono::steady_clock::now();
        e->deadline = e->since + std::chrono::milliseconds(m_limits.bodyMs);
    }
}

void ConnectionGuard::requestRead(const SSL* ssl) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Entry* e = entryOf(ssl)) {
        e->phase = Phase::Answering;
        e->deadline = kNoDeadline;
    }
}

void ConnectionGuard::closeAfterReply(const SSL* ssl) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Entry* e = entryOf(ssl)) e->closeAfterReply = true;
}

namespace {

// Shuts the write side (the reply is out), then reads and drops what the peer still sends
// until it closes, for at most ms: closing with unread bytes would send a reset, and the
// peer might lose the reply to it.
void lingeringClose(int fd, int ms) {
    ::shutdown(fd, SHUT_WR);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char sink[16384];
    for (;;) {
        // Worked out anew each round, so a peer that keeps sending small pieces cannot stretch the
        // wait beyond ms.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        if (::recv(fd, sink, sizeof sink, 0) <= 0) break;
    }
    ::shutdown(fd, SHUT_RDWR);
}

}  // namespace

void ConnectionGuard::replied(const SSL* ssl) {
    int lingerFd = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Entry* e = entryOf(ssl);
        if (!e) return;
        e->phase = Phase::Idle;
        e->since = std::chrono::steady_clock::now();
        if (e->closeAfterReply) {
            // The extra second lets the lingering close finish by itself before the watcher would
            // cut it: 3000 ms against 2000 with the defaults.
            e->deadline = e->since + std::chrono::milliseconds(m_limits.lingerMs + 1000);
            lingerFd = e->fd;
        } else {
            // The phase stays Idle until headersRead(), so this one deadline spans the wait and
            // the next headers: 10000 ms with the defaults.
            e->deadline = e->since + std::chrono::milliseconds(m_limits.idleMs + m_limits.requestMs);
        }
    }
    // Done after the lock is released, since it can block for lingerMs and would hold up the
    // watcher and every other hook.
    if (lingerFd >= 0) lingeringClose(lingerFd, m_limits.lingerMs);
}

// Includes connections already cut whose SSL has not been freed yet.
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
        // Every worker holds a connection: others may wait in the queue behind them.
        const bool pressed = static_cast<int>(m_entries.size()) >= m_limits.workers;
        for (auto& [entry, live] : m_entries) {
            // A cut entry stays in the map until its SSL is freed; skipping it keeps it from being
            // counted and logged again.
            if (entry->cut) continue;
            if (entry->deadline <= now) {
                cut(entry, "its request did not arrive in time");
            } else if (pressed && entry->phase == Phase::Idle && !entry->closeAfterReply) {
                // An Idle entry marked closeAfterReply is in its lingering close, and cutting it
                // could cost the peer the reply.
                cut(entry, "idle while every worker is taken");
            } else if (pressed && entry->phase == Phase::Headers &&
                       now - entry->since >= std::chrono::milliseconds(m_limits.pressedMs)) {
                cut(entry, "slow while every worker is taken");
            }
        }
    }
}

// Only shuts the socket down, which wakes a thread blocked on it; the entry is left for ended().
// m_log runs with m_mutex held here, so it must not call back into the guard.
void ConnectionGuard::cut(Entry* entry, const char* why) {
    // Under the lock: the entry (and so its socket) is still open until ended() runs.
    entry->cut = true;
    ++m_cutLate;
    ::shutdown(entry->fd, SHUT_RDWR);
    if (m_log) m_log("connection from " + entry->address + " cut: " + why);
}

}  // namespace gameserver
