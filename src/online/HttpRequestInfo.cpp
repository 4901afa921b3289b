/*
 * Carries one game API call from path and body to a checked reply: request sends through sendCurl,
 * maps a failed transfer to its endpoint family's code and text, and passes a completed body to
 * readReply. That unwraps the envelope, lets the caller's reader turn "data" into an apply step,
 * and hands the step back without running it. Failures are reported through the shared errorText
 * and errorCode, so a second request running at once would overwrite them. The access token and
 * header observer are shared under saveMutex, and the single instance has a mutex of its own. The
 * text helpers at the end share one lead-byte table, and the gzip inflater stands alone.
 */
#include "online/HttpRequestInfo.h"

#include <curl/curl.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

#include "engine/RXTime.h"
#include "engine/RXTransferPool.h"
#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "platform/Log.h"

HttpRequestInfo* HttpRequestInfo::pInstance = nullptr;

namespace {

// Guards pInstance while it is made or destroyed. The pointer is a public static, so code that
// reads it directly bypasses this lock.
std::mutex g_instanceMutex;

// The constructor runs this before any transfer can start. The flag lasts for the process, so a
// client made after destroyInstance does not initialise libcurl again.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

// Collects the request header block that libcurl sends.
int debugCallback(CURL*, curl_infotype type, char* data, std::size_t size, void* target) {
    // In verbose mode libcurl also reports its own messages, received headers and body data
    // through this callback; only outgoing headers are kept.
    if (type == CURLINFO_HEADER_OUT) static_cast<std::string*>(target)->append(data, size);
    return 0;
}

// libcurl calls through its own signature; the member keeps the game's.
std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* target) {
    // The result must equal size x count, because libcurl treats any other value as a write error
    // and aborts the transfer.
    return HttpRequestInfo::appendResponseBody(data, size, count, static_cast<std::string*>(target));
}

// A pooled handle (the connection to the server stays open for the next transfer) and the
// transfer's header list. The handle goes back to the pool before the list is freed.
struct CurlHandle {
    curl_slist* headers = nullptr;
    RXTransferPool::Transfer transfer;
    ~CurlHandle() {
        // Members are destroyed only after this body, so without the assignment the list would be
        // freed while the transfer was still held. libcurl stores the list's pointer, not a copy.
        transfer = RXTransferPool::Transfer();
        curl_slist_free_all(headers);
    }
};

// Lead byte -> byte count of its character, 0 for a byte that cannot lead one.
int leadLength(unsigned char c) {
    // The masks test the high bits: 0xC3 & 0xE0 is 0xC0, so 0xC3 leads two bytes. A continuation
    // byte such as 0x80 matches no row and gives 0.
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

// [SECTION] lifetime and settings

HttpRequestInfo* HttpRequestInfo::Instance() {
    // Held through construction, so two first callers cannot both make a client. Nothing the
    // constructor calls may call Instance(), since this mutex cannot be locked twice by one
    // thread.
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!pInstance) pInstance = new HttpRequestInfo();
    return pInstance;
}

// Pointers obtained earlier from Instance() dangle after this call.
void HttpRequestInfo::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete pInstance;
    pInstance = nullptr;
}

HttpRequestInfo::HttpRequestInfo() : HttpRequestInfo(ApiSettings::load()) {}

// The settings are copied once, so a later change to them reaches only a newly made client.
HttpRequestInfo::HttpRequestInfo(const ApiSettings& settings) {
    // Inside a constructor this virtual call runs this class's init(), never an override in a
    // derived class.
    init();
    busy = false;
    apiKeyHeader = "X-API-KEY: " + settings.apiKey;
    baseUrl = settings.baseUrl;
    initCurlOnce();
    appId = settings.appId;
    m_caFile = settings.caFile;
    m_timeoutMs = settings.timeoutMs;
    m_connectTimeoutMs = settings.connectTimeoutMs;
    m_loginNickname = settings.loginNickname;
    m_loginToken = settings.loginToken;
    m_loginDeviceId = settings.loginDeviceId;
}

HttpRequestInfo::~HttpRequestInfo() = default;

// A transfer already under way keeps the token it copied at its start; the new one goes out with
// the next transfer.
void HttpRequestInfo::setAccessToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(saveMutex);
    m_accessToken = token;
}

std::string HttpRequestInfo::getAccessToken() {
    std::lock_guard<std::mutex> lock(saveMutex);
    return m_accessToken;
}

void HttpRequestInfo::setHeaderObserver(HeaderObserver observer) {
    std::lock_guard<std::mutex> lock(saveMutex);
    m_headerObserver = std::move(observer);
}

// [SECTION] the transfer

std::size_t HttpRequestInfo::appendResponseBody(void* data, std::size_t size, std::size_t count, std::string* reply) {
    const std::size_t bytes = size * count;
    reply->append(static_cast<const char*>(data), bytes);
    return bytes;
}

bool HttpRequestInfo::sendCurl(const std::string& url, const std::string& body, std::string& reply, int isGet) {
    HeaderObserver observer;
    std::string token;
    {
        // Copied under the lock and used after its release, so a long transfer does not block
        // setAccessToken or the pending saves.
        std::lock_guard<std::mutex> lock(saveMutex);
        token = m_accessToken;
        observer = m_headerObserver;
    }
    loadingStep += 1;
    CurlHandle curl;
    curl.transfer = RXTransferPool::Instance()->take(url, m_caFile);
    // Raised whether or not a handle was obtained, so a call that returns has added 2.
    loadingStep += 1;
    if (!curl.transfer) return false;

    for (const std::string& line : {std::string("Content-Type: application/json"),
                                    std::string("Accept-Encoding: gzip,compress,br"), apiKeyHeader}) {
        // libcurl copies the line's text, so temporary strings are enough, and appends at the
        // tail, so the headers keep this order.
        curl.headers = curl_slist_append(curl.headers, line.c_str());
    }
    if (!token.empty()) curl.headers = curl_slist_append(curl.headers, ("Authorization: Bearer " + token).c_str());

    // The pool's handle is set for HTTPS only, verified against the configured CA, no signals.
    CURL* h = curl.transfer.handle();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.headers);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
    if (isGet) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl does not copy this buffer; body must stay alive and unchanged until perform()
        // returns.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeCallback);
    // The body is appended, so whatever the caller left in reply stays in front of it.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    // Every encoding libcurl can decode, so compressed replies arrive decoded.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    std::string headerBlock;
    if (observer) {
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &debugCallback);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, &headerBlock);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    }

    const CURLcode result = curl.transfer.perform();
    // Runs for failed transfers too, on the calling thread and outside saveMutex, so the observer
    // may itself call setAccessToken.
    if (observer) observer(headerBlock);
    if (result == CURLE_OK) return true;
    errorText = curl_easy_strerror(result);
    HivePlugin::Instance()->setLastErrorText(errorText);
    return false;
}

// [SECTION] the shape of a request member

HttpRequestInfo::ErrorFamily HttpRequestInfo::familyOf(const std::string& path) {
    static const char* const kTextFamily[] = {"v1/user/change_nickname",       "v1/user/update_assets",
                                              "v1/user/update/savedata",       "v1/auth/delete_account",
                                              "v1/auth/cancel/delete_account", "v1/user/report_chat"};
    // True only for a match at position 0: "v1/guild/info" qualifies by prefix, while the paths in
    // the table must match whole.
    if (path.rfind("v1/guild/", 0) == 0) return ErrorFamily::ConnectionText;
    for (const char* p : kTextFamily) {
        if (path == p) return ErrorFamily::ConnectionText;
    }
    return ErrorFamily::Network;
}

void HttpRequestInfo::failWith(int code, const std::string& text) {
    errorCode = code;
    errorText = text;
    HivePlugin::Instance()->setLastErrorText(errorText);
}

// Replaces the libcurl text that sendCurl left in errorText with the family's fixed one.
void HttpRequestInfo::failTransfer(ErrorFamily family) {
    if (family == ErrorFamily::Network) {
        failWith(kNetworkErrorCode, getErrorMessage(kNetworkErrorCode));
    } else {
        failWith(kConnectionErrorCode, kConnectionErrorText);
    }
}

bool HttpRequestInfo::request(const std::string& path, const std::string& body, const ReplyReader& read,
                              ApplyStep* apply, int isGet, const ResultHook& onResult) {
    if (apply) *apply = [] {};
    std::string reply;
    if (!sendCurl(baseUrl + path, body, reply, isGet)) {
        // Logged before failTransfer, which overwrites the detailed transfer text.
        platform::log("game API: " + path + ": transfer failed: " + errorText);
        failTransfer(familyOf(path));
        return false;
    }
    return readReply(reply, read, apply, onResult);
}

bool HttpRequestInfo::readReply(const std::string& reply, const ReplyReader& read, ApplyStep* apply,
                                const ResultHook& onResult) {
    // Repeated here for direct callers, so apply can be invoked whatever the outcome; invoking an
    // empty std::function would throw.
    if (apply) *apply = [] {};
    // Only the text changes for a reply that does not parse; errorCode keeps the last code.
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseError;
    try {
        // The reader throws rather than fail on nesting past its depth limit.
        if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &parseError) || !root.isObject()) {
            // Reached for an empty reply and for valid JSON with another top level, such as [1].
            errorText = kParserFailedText;
            return false;
        }
        // An absent or null "result" counts as 0, which is success.
        const int result = root.isMember("result") ? root["result"].asInt() : 0;
        if (result != 0) {
            // The hook gets the code first; failWith runs only when there is no hook or it returns
            // false.
            if (!(onResult && onResult(result))) failWith(result, getErrorMessage(result));
            return false;
        }
        static const Json::Value kEmpty(Json::objectValue);
        // Refers into root, which dies when this method returns, so a step that runs later must
        // hold copies of the values it needs.
        const Json::Value& data = root.isMember("data") ? root["data"] : kEmpty;
        ApplyStep step = read ? read(data) : ApplyStep();
        // An empty step leaves the no-op in place.
        if (apply && step) *apply = std::move(step);
    } catch (const Json::Exception&) {
        // Covers conversions in "result", the hook and the reader alike; exceptions of other types
        // pass through to the caller.
        errorText = kParserFailedText;
        return false;
    }
    return true;
}

// [SECTION] errors and time

int HttpRequestInfo::errorRow(int code) {
    // Unlisted codes share row 18, kNetworkErrorCode among them; -108, for example, has its own
    // row 25.
    switch (code) {
        case -99999:
            return 23;
        case -99998:
            return 27;
        case -208:
            return 26;
        case -108:
            return 25;
        case -21:
            return 22;
        case -20:
            return 21;
        case -15:
            return 20;
        case -11:
            return 19;
        case -8:
            return 24;
        default:
            return 18;
    }
}

std::string HttpRequestInfo::getErrorMessage(int code) const {
    // The renderer of now, not the one of the client's making: a test may have made another
    // since, and the client outlives it.
    if (!RXGraphics::hasInstance()) return "";
    return RXGraphics::Instance()->serverErrorTable.getString(errorRow(code));
}

void HttpRequestInfo::doSyncTime(unsigned long long serverTime) { app::FTSyncServerTime(serverTime); }

int HttpRequestInfo::getLocalCodeToIndex() const {
    // The player state keeps no country index yet; the first country of its list stands in.
    return 0;
}

// [SECTION] text helpers

std::string HttpRequestInfo::replaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return text;
    std::size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Searching on after the inserted copy keeps it from being matched again: replacing "a" by
        // "ab" in "aa" gives "abab" and stops.
        pos = text.find(from, pos + to.size());
    }
    return text;
}

std::string HttpRequestInfo::getStringMaxSizeCut(const std::string& name) {
    static constexpr int kMaxWidth = 14;
    // Replaced before measuring, so the width limit applies to the name as shown.
    const std::string text = replaceAll(name, "Tamsel", "Rozade");
    std::string out;
    int width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const int len = leadLength(static_cast<unsigned char>(text[i]));
        if (len == 0) break;
        const int w = len == 1 ? 1 : 2;
        // With 13 ASCII characters taken, a two-unit character would make 15, so the cut falls at
        // 13; a fourteenth ASCII character would still fit.
        if (width + w > kMaxWidth) break;
        width += w;
        out.append(text, i, static_cast<std::size_t>(len));
        i += static_cast<std::size_t>(len);
    }
    // The dots come on top of the 14 units. A byte that cannot lead a character also stops the
    // loop early and so adds them.
    if (i < text.size()) out += "..";
    return out;
}

bool HttpRequestInfo::utf8_check_is_valid(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const int len = leadLength(p[i]);
        if (len == 0) return false;
        // An encoded UTF-16 surrogate.
        if (p[i] == 0xED && i + 1 < n && (p[i + 1] & 0xA0) == 0xA0) return false;
        for (int k = 1; k < len; ++k) {
            // A character cut off by the end fails here: E4 BD announces three bytes but holds
            // two.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return false;
        }
        i += static_cast<std::size_t>(len);
    }
    return true;
}

int HttpRequestInfo::utf8_length(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const int len = leadLength(static_cast<unsigned char>(text[i]));
        // Leaving by break skips the increment, so the bad byte is not counted.
        if (len == 0) break;
        i += static_cast<std::size_t>(len);
    }
    return count;
}

std::string HttpRequestInfo::utf8_substr(const std::string& text, unsigned long n) {
    std::size_t end = 0;
    for (unsigned long k = 0; k < n && end < text.size(); ++k) {
        const int len = leadLength(static_cast<unsigned char>(text[end]));
        // Keeps end on a character boundary, so the result never closes with part of a character.
        if (len == 0 || end + static_cast<std::size_t>(len) > text.size()) break;
        end += static_cast<std::size_t>(len);
    }
    return text.substr(0, end);
}

// [SECTION] gzip

std::string decompressGzip(const std::string& data) {
    z_stream zs{};
    // 15 is zlib's largest window, and adding 16 makes it accept only the gzip format.
    if (inflateInit2(&zs, 15 + 16) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[4096];
    int ret = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        ret = inflate(&zs, Z_NO_FLUSH);
        // Input that runs out before the stream's end, empty input included, makes inflate report
        // that it cannot progress, which ends here instead of looping.
        if (ret != Z_OK && ret != Z_STREAM_END) {
            // Frees zlib's state before the exception leaves the function.
            inflateEnd(&zs);
            throw std::runtime_error("inflate failed");
        }
        // avail_out is the unused part of the buffer: 5000 output bytes arrive as 4096 and then
        // 904.
        out.append(buffer, sizeof buffer - zs.avail_out);
    } while (ret != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}
