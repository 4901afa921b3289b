#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Api.h"

// What tests do to the server's traffic: scripted replies that stand in for the real
// handlers, and the capture of every request that arrived. Both are safe to use from any
// thread.
namespace gameserver {

// One reply to give in place of the stateful handler (or the content route).
struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    bool gzip = false;     // send the body gzip-compressed with "Content-Encoding: gzip"
    int delayMs = 0;       // wait this long before answering
    bool drop = false;     // close the connection without answering at all
    bool lose = false;     // the real handler carries the request out, then the connection closes unanswered
    long long cutAt = -1;  // when >= 0: announce the whole body but send only this many bytes
};

// Queues of scripted replies by request path (the path as requested, "/api/v1/auth/login").
// Each request to a path takes the oldest reply queued for it; with none, the real handler
// answers.
class ScriptBook {
public:
    void add(const std::string& path, ScriptedReply reply);
    std::optional<ScriptedReply> take(const std::string& path);
    bool has(const std::string& path) const;
    void clear();
    std::size_t pending() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::deque<ScriptedReply>> m_replies;
};

// Paths whose requests are held before they are answered, for tests that check what the
// client does while its request waits: a request to a closed path is captured, then waits
// until the test opens the path (or the server stops, which drops it unanswered).
class ReplyGates {
public:
    void close(const std::string& path);
    // Lets the held requests and every later one through.
    void open(const std::string& path);
    // true once a request to path is held, false when the time-out passes first.
    bool waitHeld(const std::string& path, std::chrono::milliseconds timeout) const;
    // The server's side: at once for an open path; for a closed one, true when it opens, false
    // when the server stops first.
    bool pass(const std::string& path);
    // While stopping, every held request goes at once (pass() gives false).
    void setStopping(bool stopping);

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, int> m_closed;  // a closed path -> its requests held now
    bool m_stopping = false;
};

struct CapturedRequest {
    std::string method;
    std::string path;
    Headers headers;  // as received; the transport keeps no order of them
    std::string body;
};

// The last `limit` requests in arrival order (0 keeps none), together at most `byteLimit`
// bytes (method, path, headers and body; the oldest let go first), with a wait for a number
// of them (counted since the last clear(), the ones let go included). A request alone over
// byteLimit is counted and not kept.
class CaptureLog {
public:
    explicit CaptureLog(std::size_t limit = 10000, std::size_t byteLimit = 64u << 20)
        : m_limit(limit), m_byteLimit(byteLimit) {}
    // Copies the request only when it is kept: a capture that keeps none only counts.
    void add(const std::string& method, const std::string& path, const Headers& headers, const std::string& body);
    bool keeps() const { return m_limit > 0; }
    // The bytes the kept requests take, as the limit counts them.
    std::size_t bytes() const;
    std::vector<CapturedRequest> all() const;
    // The requests kept, and the ones that arrived since the last clear().
    std::size_t size() const;
    std::size_t arrived() const;
    void clear();
    // true once at least n requests have been captured, false when the time-out passes first.
    bool waitFor(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::size_t m_limit;
    std::size_t m_byteLimit;
    std::size_t m_bytes = 0;
    std::size_t m_arrived = 0;
    std::deque<CapturedRequest> m_requests;
};

// The gzip form of bytes (for scripted replies), and back (for tests and the probe).
std::string gzipCompress(const std::string& bytes);
bool gzipDecompress(const std::string& gz, std::string* out);

// The content route's file lookup: GET "/gl/<version>/<name>" names folder/<version>/<name>.
// Each segment may hold letters, digits, ".", "_" and "-" only, and may not be "." or "..";
// false (a 404) for any other segment, a path of another shape, or a file that is not there.
bool contentFilePath(const std::string& folder, const std::string& requestPath, std::string* file);

}  // namespace gameserver
