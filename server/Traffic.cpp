#include "Traffic.h"

#include <sys/stat.h>
#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace gameserver {

void ScriptBook::add(const std::string& path, ScriptedReply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path].push_back(std::move(reply));
}

std::optional<ScriptedReply> ScriptBook::take(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_replies.find(path);
    if (it == m_replies.end() || it->second.empty()) return std::nullopt;
    ScriptedReply reply = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) m_replies.erase(it);
    return reply;
}

bool ScriptBook::has(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replies.count(path) > 0;
}

void ScriptBook::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.clear();
}

std::size_t ScriptBook::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (const auto& [path, queue] : m_replies) n += queue.size();
    return n;
}

namespace {

std::size_t recordBytes(const std::string& method, const std::string& path, const Headers& headers,
                        const std::string& body) {
    std::size_t n = method.size() + path.size() + body.size();
    for (const auto& [name, value] : headers) n += name.size() + value.size();
    return n;
}

std::size_t recordBytes(const CapturedRequest& r) { return recordBytes(r.method, r.path, r.headers, r.body); }

}  // namespace

void CaptureLog::add(const std::string& method, const std::string& path, const Headers& headers,
                     const std::string& body) {
    const std::size_t bytes = m_limit > 0 ? recordBytes(method, path, headers, body) : 0;
    const bool kept = m_limit > 0 && bytes <= m_byteLimit;
    // Copied before the lock is taken: a large body is not copied while others wait.
    std::optional<CapturedRequest> record;
    if (kept) record.emplace(CapturedRequest{method, path, headers, body});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_arrived;
        if (kept) {
            while (!m_requests.empty() && (m_requests.size() >= m_limit || m_bytes + bytes > m_byteLimit)) {
                m_bytes -= recordBytes(m_requests.front());
                m_requests.pop_front();
            }
            m_bytes += bytes;
            m_requests.push_back(std::move(*record));
        }
    }
    m_changed.notify_all();
}

std::size_t CaptureLog::bytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

std::vector<CapturedRequest> CaptureLog::all() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<CapturedRequest>(m_requests.begin(), m_requests.end());
}

std::size_t CaptureLog::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

std::size_t CaptureLog::arrived() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrived;
}

void CaptureLog::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
    m_bytes = 0;
    m_arrived = 0;
}

bool CaptureLog::waitFor(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_arrived >= n; });
}

void ReplyGates::close(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed.emplace(path, 0);
}

void ReplyGates::open(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed.erase(path);
    }
    m_changed.notify_all();
}

bool ReplyGates::waitHeld(const std::string& path, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        auto it = m_closed.find(path);
        return it != m_closed.end() && it->second > 0;
    });
}

bool ReplyGates::pass(const std::string& path) {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_closed.find(path);
    if (it == m_closed.end()) return true;
    ++it->second;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_stopping || !m_closed.count(path); });
    if (auto still = m_closed.find(path); still != m_closed.end()) --still->second;
    return !m_stopping;
}

void ReplyGates::setStopping(bool stopping) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = stopping;
    }
    m_changed.notify_all();
}

std::string gzipCompress(const std::string& bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

bool gzipDecompress(const std::string& gz, std::string* out) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    z.avail_in = static_cast<uInt>(gz.size());
    out->clear();
    char buf[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out->append(buf, sizeof buf - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

namespace {

bool safeSegment(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool contentFilePath(const std::string& folder, const std::string& requestPath, std::string* file) {
    const std::string prefix = "/gl/";
    if (folder.empty() || requestPath.compare(0, prefix.size(), prefix) != 0) return false;
    std::string rest = requestPath.substr(prefix.size());
    std::size_t slash = rest.find('/');
    if (slash == std::string::npos) return false;
    std::string version = rest.substr(0, slash), name = rest.substr(slash + 1);
    if (!safeSegment(version) || !safeSegment(name)) return false;
    std::string path = folder + (folder.back() == '/' ? "" : "/") + version + "/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // A link may point anywhere: only a file whose real path lies inside the folder is served.
    char real[PATH_MAX], root[PATH_MAX];
    if (!::realpath(path.c_str(), real) || !::realpath(folder.c_str(), root)) return false;
    const std::size_t n = std::strlen(root);
    if (std::strncmp(real, root, n) != 0 || real[n] != '/') return false;
    *file = real;
    return true;
}

}  // namespace gameserver
