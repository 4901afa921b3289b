#include "engine/RXTransferPool.h"

#include <sys/socket.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace {

// "https://host:port" of a URL: what a connection is for.
std::string originOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

}  // namespace

// [SECTION] a transfer

RXTransferPool::Transfer::Transfer(RXTransferPool* pool, CURL* handle, std::string origin)
    : m_pool(pool), m_handle(handle), m_origin(std::move(origin)), m_guard(std::make_unique<Guard>()) {
    m_guard->pool = pool;
}

RXTransferPool::Transfer::Transfer(Transfer&& other) noexcept
    : m_pool(other.m_pool),
      m_handle(std::exchange(other.m_handle, nullptr)),
      m_origin(std::move(other.m_origin)),
      m_guard(std::move(other.m_guard)) {}

RXTransferPool::Transfer& RXTransferPool::Transfer::operator=(Transfer&& other) noexcept {
    if (this != &other) {
        release();
        m_pool = other.m_pool;
        m_handle = std::exchange(other.m_handle, nullptr);
        m_origin = std::move(other.m_origin);
        m_guard = std::move(other.m_guard);
    }
    return *this;
}

RXTransferPool::Transfer::~Transfer() { release(); }

CURLcode RXTransferPool::Transfer::perform() {
    if (!m_handle) return CURLE_FAILED_INIT;
    m_guard->sent = false;
    m_guard->refused = false;
    const CURLcode code = curl_easy_perform(m_handle);
    // What a fresh connection would have reported for a server that closed without a word.
    return m_guard->refused ? CURLE_GOT_NOTHING : code;
}

void RXTransferPool::Transfer::release() {
    if (!m_handle) return;
    // Back to libcurl's defaults, so nothing of this transfer (its headers, its buffers)
    // stays reachable; connections, sessions and the share stay.
    curl_easy_reset(m_handle);
    m_pool->giveBack(std::exchange(m_handle, nullptr), std::move(m_origin));
}

// [SECTION] the pool

RXTransferPool* RXTransferPool::Instance() {
    static RXTransferPool* pool = new RXTransferPool();
    return pool;
}

RXTransferPool::RXTransferPool() {
    curl_global_init(CURL_GLOBAL_ALL);
    m_share = curl_share_init();
    if (!m_share) return;  // the handles then keep their own caches
    curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &RXTransferPool::lockShare);
    curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &RXTransferPool::unlockShare);
    curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
    // Connections themselves are not shared: libcurl does not support a shared connection
    // cache used from several threads at once. Each idle handle keeps its own.
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

RXTransferPool::Transfer RXTransferPool::take(const std::string& url, const std::string& caFile) {
    std::string origin = originOf(url);
    CURL* handle = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The newest idle handle of this server holds its warmest connection.
        auto pick = m_idle.end();
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
            if (it->origin == origin) pick = it;
        }
        if (pick == m_idle.end() && !m_idle.empty()) pick = m_idle.end() - 1;
        if (pick != m_idle.end()) {
            handle = pick->handle;
            m_idle.erase(pick);
        }
    }
    if (!handle) handle = curl_easy_init();
    if (!handle) return Transfer();
    Transfer transfer(this, handle, std::move(origin));
    configure(handle, transfer.m_guard.get(), caFile);
    return transfer;
}

std::size_t RXTransferPool::idleHandles() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_idle.size();
}

void RXTransferPool::closeIdle() {
    std::vector<Idle> idle;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        idle.swap(m_idle);
    }
    for (const Idle& i : idle) curl_easy_cleanup(i.handle);
}

void RXTransferPool::giveBack(CURL* handle, std::string origin) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_idle.size() < kMaxIdleHandles) {
            m_idle.push_back(Idle{handle, std::move(origin)});
            return;
        }
    }
    curl_easy_cleanup(handle);
}

void RXTransferPool::configure(CURL* h, Transfer::Guard* guard, const std::string& caFile) {
    if (m_share) curl_easy_setopt(h, CURLOPT_SHARE, m_share);
    // HTTPS only, verified against the configured CA; never switched off.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        if (const std::string* bytes = caBytes(caFile)) {
            curl_blob blob{const_cast<char*>(bytes->data()), bytes->size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
        } else {
            // libcurl reports the unreadable file as it always did.
            curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
        }
    }
    // Time-outs by signal would hit whichever thread runs; workers transfer side by side.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_MAXAGE_CONN, kIdleReuseSeconds);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &RXTransferPool::openSocket);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, guard);
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, &RXTransferPool::beforeRequest);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, guard);
}

const std::string* RXTransferPool::caBytes(const std::string& caFile) {
    std::lock_guard<std::mutex> lock(m_caMutex);
    auto it = m_ca.find(caFile);
    if (it != m_ca.end()) return &it->second;
    std::ifstream in(caFile, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.empty()) return nullptr;
    return &m_ca.emplace(caFile, std::move(bytes)).first->second;
}

// [SECTION] libcurl's callbacks

curl_socket_t RXTransferPool::openSocket(void* data, curlsocktype, curl_sockaddr* address) {
    auto* guard = static_cast<Transfer::Guard*>(data);
    if (guard->sent) {
        guard->refused = true;
        return CURL_SOCKET_BAD;
    }
    const curl_socket_t s = ::socket(address->family, address->socktype, address->protocol);
    if (s != CURL_SOCKET_BAD) guard->pool->m_connections.fetch_add(1);
    return s;
}

int RXTransferPool::beforeRequest(void* data, char*, char*, int, int) {
    static_cast<Transfer::Guard*>(data)->sent = true;
    return CURL_PREREQFUNC_OK;
}

void RXTransferPool::lockShare(CURL*, curl_lock_data data, curl_lock_access, void* pool) {
    static_cast<RXTransferPool*>(pool)->m_shareLocks[data].lock();
}

void RXTransferPool::unlockShare(CURL*, curl_lock_data data, void* pool) {
    static_cast<RXTransferPool*>(pool)->m_shareLocks[data].unlock();
}
