/*
 * Reads and writes the server's JSON and does arithmetic on decimal texts too long for 64 bits.
 * Text is taken in one of two ways: parseJson builds a tree through jsoncpp, while PlainJsonReader
 * walks plain text token by token and gives its compact form without a tree. Fields reads a parsed
 * object's members with fallbacks; a wrong type sets a flag that stays set, so a caller can read
 * all it needs and test bad() once at the end. The reader and writer kept per thread need no lock.
 */
#include "Json.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <sstream>

namespace gameserver {

namespace {

// An empty text and one of zeros alone both give "0", so the result has at least one digit: "007"
// becomes "7".
std::string stripZeros(const std::string& digits) {
    std::size_t i = digits.find_first_not_of('0');
    return i == std::string::npos ? "0" : digits.substr(i);
}

}  // namespace

namespace {

// The caller owns the reader returned. failIfExtra makes bytes after the value an error; a
// repeated key is accepted.
Json::CharReader* newReader(int maxDepth) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = false;
    builder["stackLimit"] = maxDepth;
    return builder.newCharReader();
}

}  // namespace

bool parseJson(const std::string& text, Json::Value* out, std::string* error, int maxDepth) {
    // One reader per thread for the usual depth: making one (its settings are a tree of their
    // own) costs as much as parsing a small body. A parse starts the reader over.
    thread_local const std::unique_ptr<Json::CharReader> usual(newReader(kMaxJsonDepth));
    std::unique_ptr<Json::CharReader> other;
    Json::CharReader* reader = usual.get();
    if (maxDepth != kMaxJsonDepth) {
        other.reset(newReader(maxDepth));
        reader = other.get();
    }
    std::string errs;
    // jsoncpp throws when nesting passes stackLimit, so a document that is too deep arrives in the
    // catch and is reported like a syntax error.
    try {
        if (reader->parse(text.data(), text.data() + text.size(), out, &errs)) return true;
    } catch (const std::exception& e) {
        errs = e.what();
    }
    if (error) *error = errs.empty() ? "not JSON" : errs;
    return false;
}

// For {"a":[1,2]} the count starts at 1 and gains one each for the brace, the bracket and the
// comma: 4, the object, the array and two numbers. An empty {} gives 2, one more than it holds.
std::size_t jsonValueBound(const std::string& text) {
    std::size_t n = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped with it, so an escaped quote does not end
            // the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == '[' || c == '{') {
            ++n;
        }
    }
    return n;
}

std::string writeCompact(const Json::Value& value) {
    // One writer per thread: building one costs more than writing a small document.
    thread_local const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}

void PlainJsonReader::skipSpace() {
    while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) ++m_p;
}

bool PlainJsonReader::fail() {
    m_failed = true;
    return false;
}

bool PlainJsonReader::punct(char c) {
    if (m_failed) return false;
    skipSpace();
    if (m_p == m_end || *m_p != c) return fail();
    ++m_p;
    return true;
}

bool PlainJsonReader::maybe(char c) {
    if (m_failed) return false;
    skipSpace();
    if (m_p == m_end || *m_p != c) return false;
    ++m_p;
    return true;
}

// Control characters, backslashes and bytes above 0x7e are refused, so what is copied needs no
// unescaping. A null out only moves past the string.
bool PlainJsonReader::string(std::string* out) {
    if (!punct('"')) return false;
    const char* start = m_p;
    while (m_p < m_end && *m_p != '"') {
        const unsigned char c = static_cast<unsigned char>(*m_p);
        if (c < 0x20 || c > 0x7e || c == '\\') return fail();
        ++m_p;
    }
    if (m_p == m_end) return fail();
    if (out) out->assign(start, m_p);
    ++m_p;
    return true;
}

bool PlainJsonReader::atEnd() {
    if (m_failed) return false;
    skipSpace();
    return m_p == m_end || fail();
}

bool PlainJsonReader::value(std::string* out) { return value(out, 1); }

// Each container reads its elements by a call one level deeper, so a 64th nested container passes
// only when empty. Text is appended to out as it is read; on failure out keeps the part already
// written.
bool PlainJsonReader::value(std::string* out, int depth) {
    if (m_failed) return false;
    if (depth > kMaxPlainDepth) return fail();
    skipSpace();
    if (m_p == m_end) return fail();
    const char c = *m_p;
    if (c == '{' || c == '[') {
        const bool object = c == '{';
        const char close = object ? '}' : ']';
        // The next token when it is t, copied to out.
        auto copied = [&](char t) {
            if (!maybe(t)) return false;
            out->push_back(t);
            return true;
        };
        ++m_p;
        out->push_back(c);
        // An empty container ends here. From now on each turn of the loop must find a member or an
        // element, so a comma before the closing bracket fails.
        if (copied(close)) return true;
        std::string key, last;
        for (bool first = true;; first = false) {
            if (object) {
                if (!string(&key)) return false;
                // Out of the writer's order, or twice: the tree's text would differ from this one.
                if (!first && !(last < key)) return fail();
                out->push_back('"');
                out->append(key);
                out->append("\":");
                if (!punct(':')) return false;
                last.swap(key);
            }
            if (!value(out, depth + 1)) return false;
            if (copied(',')) continue;
            if (!punct(close)) return false;
            out->push_back(close);
            return true;
        }
    }
    if (c == '"') {
        const char* start = m_p;
        if (!string(nullptr)) return false;
        out->append(start, m_p);
        return true;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
        const char* start = m_p;
        if (c == '-') ++m_p;
        const char* digits = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') ++m_p;
        // The condition below tests n == 0 first, as a lone minus at the end of the text leaves
        // digits at m_end. Numbers of 18 digits fit 64 bits, the largest being below 2^63 (about
        // 9.22e18).
        const std::size_t n = static_cast<std::size_t>(m_p - digits);
        // A leading zero, "-0", a fraction or an exponent: the tree writes those otherwise.
        if (n == 0 || n > 18 || (*digits == '0' && (n > 1 || c == '-'))) return fail();
        if (m_p < m_end && (*m_p == '.' || *m_p == 'e' || *m_p == 'E')) return fail();
        out->append(start, m_p);
        return true;
    }
    for (const char* word : {"true", "false", "null"}) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(m_end - m_p) >= n && std::memcmp(m_p, word, n) == 0) {
            m_p += n;
            // "nullx" and the like are not a word: whatever follows must end the value.
            if (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= '0' && *m_p <= '9'))) return fail();
            out->append(word, n);
            return true;
        }
    }
    return fail();
}

std::string writeStyled(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// A double passes only when floor leaves it unchanged and it lies within 9.2e18 either way, just
// inside 2^63, so the cast cannot overflow: 5.0 gives 5 and 5.5 is refused. On false, out keeps
// its value.
bool asInt64(const Json::Value& v, std::int64_t* out) {
    if (v.isInt64()) {
        *out = v.asInt64();
        return true;
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        if (std::floor(d) == d && d >= -9.2e18 && d <= 9.2e18) {
            *out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    return false;
}

// As asInt64 for the unsigned range: negatives are refused, and the limit for doubles, 1.8e19,
// lies just under 2^64.
bool asUInt64(const Json::Value& v, std::uint64_t* out) {
    if (v.isUInt64()) {
        *out = v.asUInt64();
        return true;
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        if (std::floor(d) == d && d >= 0 && d <= 1.8e19) {
            *out = static_cast<std::uint64_t>(d);
            return true;
        }
    }
    return false;
}

// Goes through 64 bits, so 3000000000 is refused and not cut to 32 bits.
bool asInt32(const Json::Value& v, int* out) {
    std::int64_t wide = 0;
    if (!asInt64(v, &wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return false;
    }
    *out = static_cast<int>(wide);
    return true;
}

// The object test comes first because find may not be called on a number, text or array. A member
// that is null counts as missing and so takes the default without setting bad.
const Json::Value* Fields::member(const char* key) const {
    if (!m_object.isObject()) return nullptr;
    const Json::Value* v = m_object.find(key, key + std::char_traits<char>::length(key));
    return v && !v->isNull() ? v : nullptr;
}

bool Fields::has(const char* key) const { return member(key) != nullptr; }

std::string Fields::text(const char* key, const std::string& fallback) {
    const Json::Value* v = member(key);
    if (!v) return fallback;
    if (!v->isString()) {
        m_bad = true;
        return fallback;
    }
    return v->asString();
}

int Fields::int32(const char* key, int fallback) {
    const Json::Value* v = member(key);
    int out = fallback;
    if (v && !asInt32(*v, &out)) {
        m_bad = true;
        return fallback;
    }
    return out;
}

std::int64_t Fields::int64(const char* key, std::int64_t fallback) {
    const Json::Value* v = member(key);
    std::int64_t out = fallback;
    if (v && !asInt64(*v, &out)) {
        m_bad = true;
        return fallback;
    }
    return out;
}

std::uint64_t Fields::uint64(const char* key, std::uint64_t fallback) {
    const Json::Value* v = member(key);
    std::uint64_t out = fallback;
    if (v && !asUInt64(*v, &out)) {
        m_bad = true;
        return fallback;
    }
    return out;
}

bool Fields::boolean(const char* key, bool fallback) {
    const Json::Value* v = member(key);
    if (!v) return fallback;
    if (!v->isBool()) {
        m_bad = true;
        return fallback;
    }
    return v->asBool();
}

// The text "0042" and the number 42 both give "42"; a negative number, a fraction or a text with
// other characters marks the body bad and gives "0".
std::string Fields::decimal(const char* key) {
    const Json::Value* v = member(key);
    if (!v) return "0";
    std::uint64_t n = 0;
    if (v->isString() && isDecimal(v->asString())) return stripZeros(v->asString());
    if (!v->isString() && asUInt64(*v, &n)) return std::to_string(n);
    m_bad = true;
    return "0";
}

// The empty array is static, so the reference returned for a missing member stays valid.
const Json::Value& Fields::array(const char* key) {
    static const Json::Value none(Json::arrayValue);
    const Json::Value* v = member(key);
    if (!v) return none;
    if (!v->isArray()) {
        m_bad = true;
        return none;
    }
    return *v;
}

const Json::Value& Fields::object(const char* key) {
    static const Json::Value none(Json::objectValue);
    const Json::Value* v = member(key);
    if (!v) return none;
    if (!v->isObject()) {
        m_bad = true;
        return none;
    }
    return *v;
}

bool isDecimal(const std::string& text) {
    // Damage totals are decimal texts of big numbers; a thousand digits is far beyond any.
    if (text.empty() || text.size() > 1000) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Adds from the last digit and collects the result backwards: "95" and "7" give 2 carry 1, then 0
// carry 1, then the carry alone, turned round to "102". Both must be texts isDecimal accepts.
std::string addDecimal(const std::string& a, const std::string& b) {
    std::string x = stripZeros(a), y = stripZeros(b);
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < x.size() || i < y.size() || carry; ++i) {
        int d = carry;
        if (i < x.size()) d += x[x.size() - 1 - i] - '0';
        if (i < y.size()) d += y[y.size() - 1 - i] - '0';
        out.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    return std::string(out.rbegin(), out.rend());
}

// Without leading zeros the longer number is the larger, and equal lengths compare as text: "0099"
// becomes "99", which is below "100".
int compareDecimal(const std::string& a, const std::string& b) {
    std::string x = stripZeros(a), y = stripZeros(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace gameserver
