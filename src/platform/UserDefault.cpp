/*
 * Holds settings as a map of texts in memory and mirrors the whole map to a JSON file at each
 * change. Typed getters go through lookup and parse the text; typed setters format one and go
 * through store. Both take the mutex and call ensureLoaded first, which reads the file on first
 * use or after the writable path moved, falling back to the last good copy and then to whatever
 * can be salvaged. Keys and texts pass through encodeText on the way out and decodeText on the way
 * in.
 */
#include "platform/UserDefault.h"

#include <json/json.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {
namespace {

bool readWhole(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    // An empty file puts nothing into the stream and the result is still true, so ensureLoaded
    // sees a store that is present but unreadable, not a missing one.
    all << in.rdbuf();
    *bytes = all.str();
    return true;
}

const char kHex[] = "0123456789abcdef";

// Two digits per byte, high half first: the byte 0x4f becomes "4f".
std::string toHex(const Data& data) {
    std::string out;
    out.reserve(data.getSize() * 2);
    for (std::size_t i = 0; i < data.getSize(); ++i) {
        out += kHex[data.getBytes()[i] >> 4];
        out += kHex[data.getBytes()[i] & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes either letter case: "4F" gives 4 * 16 + 15 = 79. Empty text succeeds with no bytes. When a
// bad digit is met, the bytes before it stay in out, so the content counts only after true.
bool fromHex(const std::string& text, std::vector<unsigned char>* out) {
    if (text.size() % 2) return false;
    out->clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

// A value stored under this prefix is the hexadecimal form of its bytes. It starts with a zero
// character so that no text a caller stored before it existed carries it by chance.
const std::string kBytesMark("\0hex:", 5);

bool isUtf8(const std::string& text) {
    std::size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned codepoint;
        // 0xc0 and 0xc1 could only begin overlong forms of ASCII, and bytes from 0xf5 up only code
        // points past the limit, so these fall to the refusal below, as does a stray continuation
        // byte.
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2, codepoint = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3, codepoint = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4, codepoint = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut by the end of the text is refused here, before the loop would index past
        // it.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            // Each continuation byte adds 6 bits: e2 82 ac starts with 0x2, becomes 0x82, then
            // 0x20ac.
            codepoint = (codepoint << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF do not survive jsoncpp's escaping.
        if (length == 3 && (codepoint < 0x800 || (codepoint >= 0xd800 && codepoint <= 0xdfff))) return false;
        if (length == 4 && (codepoint < 0x10000 || codepoint > 0x10ffff)) return false;
        i += length;
    }
    return true;
}

std::string encodeText(const std::string& text) {
    // A text that itself begins with the mark is converted too, though it is valid UTF-8;
    // otherwise decodeText would take it for converted bytes and return something else. The single
    // byte 0xff is stored as the mark followed by "ff".
    if (isUtf8(text) && text.compare(0, kBytesMark.size(), kBytesMark) != 0) return text;
    return kBytesMark + toHex(Data(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

std::string decodeText(const std::string& text) {
    std::vector<unsigned char> bytes;
    // Marked text whose remainder is not valid hexadecimal is returned unchanged, mark included.
    if (text.compare(0, kBytesMark.size(), kBytesMark) != 0 || !fromHex(text.substr(kBytesMark.size()), &bytes)) {
        return text;
    }
    return std::string(bytes.begin(), bytes.end());
}

bool readJson(const std::string& bytes, Json::Value* root, std::string* error) {
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    try {
        if (reader->parse(bytes.data(), bytes.data() + bytes.size(), root, &errors)) return true;
        *error = "not JSON: " + errors;
    } catch (const std::exception& e) {  // jsoncpp throws on nesting past its depth limit
        *error = std::string("not JSON: ") + e.what();
    }
    return false;
}

// Scanning a damaged store: positions past blanks, past one JSON string token, past one value.
std::size_t skipBlanks(const std::string& s, std::size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    return i;
}

// The end of the string token that starts at `i` (a quote), or npos when it is cut.
std::size_t stringEnd(const std::string& s, std::size_t i) {
    for (++i; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '"') {
            return i + 1;
        } else if (static_cast<unsigned char>(s[i]) < 0x20) {
            // JSON allows no raw control character inside a string, so a line break here means the
            // closing quote was lost.
            return std::string::npos;
        }
    }
    return std::string::npos;
}

// The end of the value that starts at `i`, nested or not, or npos when it is cut. Iterative,
// so a file nested past any depth costs no stack.
std::size_t valueEnd(const std::string& s, std::size_t i) {
    std::size_t depth = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            // Strings are jumped over whole, so brackets and commas inside them do not count.
            i = stringEnd(s, i);
            if (i == std::string::npos) return i;
        } else if (c == '{' || c == '[') {
            ++depth, ++i;
        } else if (c == '}' || c == ']') {
            // At depth 0 this bracket closes the object around the value, so it ends the value and
            // is not consumed. In [1,2],"b" the scan passes the inner comma at depth 1 and stops
            // at the comma after the bracket.
            if (depth == 0) return i;
            --depth, ++i;
        } else if (c == ',' && depth == 0) {
            return i;
        } else {
            ++i;
        }
    }
    // Running out of text counts as cut even after a plain number, since 12 may be the start of
    // 123.
    return std::string::npos;
}

bool decodeToken(const std::string& token, std::string* out) {
    Json::Value value;
    std::string ignored;
    // The token is parsed as a document of its own, so its escapes are resolved by the same reader
    // as in an undamaged file.
    if (!readJson(token, &value, &ignored) || !value.isString()) return false;
    *out = decodeText(value.asString());
    return true;
}

// Reads, from a store file that is not JSON as a whole, every member up to the damage whose
// key and text are whole; a member of another type is passed over.
void salvageMembers(const std::string& s, UserDefault::Values* values) {
    // Walks key, colon, value and comma by hand and returns at the first thing out of place,
    // keeping what was already added. From {"a":"1","b":"2 it keeps a and drops b, whose text has
    // no end.
    std::size_t i = skipBlanks(s, 0);
    if (i >= s.size() || s[i] != '{') return;
    ++i;
    for (;;) {
        i = skipBlanks(s, i);
        if (i >= s.size() || s[i] != '"') return;
        std::size_t keyEnd = stringEnd(s, i);
        if (keyEnd == std::string::npos) return;
        std::string key;
        // A key that does not decode does not end the walk: its value is still skipped so that the
        // members after it can be read.
        bool keyOk = decodeToken(s.substr(i, keyEnd - i), &key);
        i = skipBlanks(s, keyEnd);
        if (i >= s.size() || s[i] != ':') return;
        i = skipBlanks(s, i + 1);
        std::size_t end = valueEnd(s, i);
        if (end == std::string::npos) return;
        std::string text;
        if (keyOk && s[i] == '"' && decodeToken(s.substr(i, end - i), &text)) (*values)[key] = text;
        i = skipBlanks(s, end);
        if (i >= s.size() || s[i] != ',') return;
        ++i;
    }
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

unsigned long long UserDefault::generation() const {
    // Both counters only grow, so their sum moves when either does.
    return m_changes.load(std::memory_order_acquire) + FileUtils::getInstance()->writablePathVersion();
}

void UserDefault::ensureLoaded() {
    // Read in every call: the path is built again only after the writable path was set.
    const unsigned version = FileUtils::getInstance()->writablePathVersion();
    // Two tests, cheap one first. A moved version only means the writable path was set; if the
    // path comes out the same, the values in memory are kept.
    if (m_loaded && version == m_loadedVersion) return;
    // The path is built after the version was read. If another thread sets the writable path in
    // between, the older version is recorded and the next call checks again.
    std::string path = filePath();
    m_loadedVersion = version;
    if (m_loaded && path == m_loadedFrom) return;
    // Counted while m_mutex is held: a caller that sees the new generation and then calls a getter
    // waits until the load is done.
    m_changes.fetch_add(1, std::memory_order_acq_rel);
    m_values.clear();
    // Forgetting the old error lets the first failed write at the new place be logged.
    m_writeError.clear();
    m_loaded = true;
    m_loadedFrom = path;

    const std::string lastGood = path + kLastGoodSuffix;
    for (const std::string& file : {path, lastGood}) {
        if (const int n = removeLeftoverTemporaries(file))
            log("settings store: removed " + std::to_string(n) + " temporary files of " + file + " left by a kill");
    }
    std::string bytes, error;
    const bool present = readWhole(path, &bytes);
    // On failure m_values already holds what parse could keep; it stands unless the copy below
    // reads whole.
    if (present && parse(bytes, &m_values, &error)) return;
    // The copy written before the last replace holds every value the store held.
    Values copy;
    // Read into a map of its own, so that a damaged copy cannot replace what was kept from the
    // store.
    std::string copyBytes, copyError;
    if (readWhole(lastGood, &copyBytes) && parse(copyBytes, &copy, &copyError)) {
        m_values = std::move(copy);
        log("settings store " + path + (present ? " is unreadable (" + firstLine(error) + ")" : " is missing") +
            "; its last good copy " + lastGood + " is read");
        return;
    }
    if (!present) return;  // no store yet
    // Every good value stays: one bad one must not cost the player id and the rest.
    log("settings store " + path + (m_values.empty() ? " is unreadable (" : " is partly unreadable (") +
        firstLine(error) + ") and has no good copy; " +
        (m_values.empty() ? "starting empty" : "the values that read are kept, the rest read as their defaults"));
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Makes both early returns in ensureLoaded fail. Values held only in memory after a failed
    // write are lost here, because the load clears the map.
    m_loaded = false;
    m_loadedFrom.clear();
    ensureLoaded();
}

bool UserDefault::lookup(const char* key, std::string* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    // A null key is the same entry as "", here as in store and deleteValueForKey. The map's
    // transparent comparison finds a string_view without building a string.
    auto it = m_values.find(std::string_view(key ? key : ""));
    if (it == m_values.end()) return false;
    *out = it->second;
    return true;
}

void UserDefault::store(const char* key, std::string text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Must come before the change: writeFile writes the whole map, so a value put into a map not
    // yet loaded would replace the file's other settings.
    ensureLoaded();
    m_values[key ? key : ""] = std::move(text);
    m_changes.fetch_add(1, std::memory_order_acq_rel);
    // The file is rewritten even when the text is the same as before. A failure is not passed to
    // the setter's caller; it stays in m_writeError.
    writeFile();
}

std::string UserDefault::serialize(const Values& values) {
    Json::Value root(Json::objectValue);
    for (const auto& [key, text] : values) root[encodeText(key)] = encodeText(text);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    return Json::writeString(writer, root) + "\n";
}

bool UserDefault::parse(const std::string& bytes, Values* values, std::string* error) {
    values->clear();
    Json::Value root;
    if (!readJson(bytes, &root, error)) {
        // A torn or damaged file: every member before the damage is still whole.
        salvageMembers(bytes, values);
        return false;
    }
    if (!root.isObject()) {
        *error = "not an object";
        // Valid JSON of another kind, such as [1], leaves values empty, since they were cleared at
        // the start.
        return false;
    }
    std::string dropped;
    for (auto it = root.begin(); it != root.end(); ++it) {
        // One member of another type makes the result false but costs only itself: {"a":"1","b":2}
        // keeps a and reports "b": expected a string. ensureLoaded then prefers the last good
        // copy, if that one reads whole.
        if (!it->isString()) {
            dropped += (dropped.empty() ? "\"" : ", \"") + it.name() + "\"";
            continue;
        }
        (*values)[decodeText(it.name())] = decodeText(it->asString());
    }
    if (dropped.empty()) return true;
    *error = dropped + ": expected a string";
    return false;
}

bool UserDefault::writeFile() {
    std::string folder = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->createDirectory(folder);
    std::string path = filePath();
    std::string error;
    const std::string bytes = serialize(m_values);
    // The last good copy first: whatever later happens to the store, one of the two is whole.
    std::string copyError;
    // The outcome is not looked at: the return value and m_writeError speak of the store file
    // alone.
    replaceFileAtomically(path + kLastGoodSuffix, bytes, &copyError);
    if (replaceFileAtomically(path, bytes, &error)) {
        m_writeError.clear();
        return true;
    }
    // Said once: a store that cannot be written fails again at every change.
    if (m_writeError.empty()) {
        log("settings store: cannot write " + path + " (" + error +
            "); the values stay in memory until a write succeeds");
    }
    // Keeps the newest reason, though only the first of a run was logged.
    m_writeError = error;
    return false;
}

std::string UserDefault::lastWriteError() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writeError;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    // Writes even when nothing changed, so it also serves to retry after a failed write.
    return writeFile();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    std::string text;
    if (!lookup(key, &text)) return defaultValue;
    // Only the exact words that setBoolForKey writes are accepted; "1" or "True" reads as the
    // default.
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    std::string text;
    if (!lookup(key, &text)) return defaultValue;
    // strtoll sets errno on overflow but does not reset it on success, so an old error would be
    // mistaken for one of this call.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number that fits an int. "12x" stops at x and gives the default; so
    // does "3000000000", which fits a long long but exceeds 2147483647.
    if (end == text.c_str() || *end || errno || v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    std::string text;
    if (!lookup(key, &text)) return defaultValue;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Refuses text with no number or with anything after it: "1.5" is read, "1.5x" gives the
    // default.
    if (end == text.c_str() || *end) return defaultValue;
    return v;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    // A float default survives the trip through double unchanged, as each float has an exact
    // double.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string text;
    return lookup(key, &text) ? text : defaultValue;
}

Data UserDefault::getDataForKey(const char* key, const Data& defaultValue) {
    std::string text;
    std::vector<unsigned char> bytes;
    // Any text of paired hexadecimal digits passes, whoever stored it: "beef" saved as a string
    // reads here as the bytes be ef.
    if (!lookup(key, &text) || !fromHex(text, &bytes)) return defaultValue;
    return Data(std::move(bytes));
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const char* key, int value) { store(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const char* key, float value) {
    char buf[32];
    // Nine significant digits bring any finite float back exactly: 0.1f is stored as 0.100000001
    // and reads as the same float.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    store(key, buf);
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    char buf[40];
    // A double needs 17 digits for the same round trip: 0.1 is stored as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    store(key, buf);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, value); }
// Stored as bare digits without the mark of encodeText, so getStringForKey returns the hexadecimal
// text and getDataForKey the bytes.
void UserDefault::setDataForKey(const char* key, const Data& value) { store(key, toHex(value)); }

void UserDefault::deleteValueForKey(const char* key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    auto it = m_values.find(std::string_view(key ? key : ""));
    // An absent key changes nothing, so neither the generation moves nor the file is written.
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_changes.fetch_add(1, std::memory_order_acq_rel);
    writeFile();
}

}  // namespace platform
