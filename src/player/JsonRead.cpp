/*
 * Turns reads of JSON of unknown shape into calls that always give an answer. The lookups check
 * the container's kind and fall to one shared null value; the converters test the value's kind
 * before calling as*(). The two halves chain: on a document without "a", member(member(doc, "a"),
 * "b") passes the null along and the converter at the end returns its fallback. Lookups return
 * references into the document, so they must not outlive it.
 */
#include "player/JsonRead.h"

#include <charconv>

namespace jsonread {

namespace {
const Json::Value& none() {
    static const Json::Value null;
    return null;
}
}  // namespace

const Json::Value& member(const Json::Value& v, const char* key) {
    if (!v.isObject()) return none();
    const Json::Value* found = v.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : none();
}

const Json::Value& member(const Json::Value& v, const std::string& key) {
    if (!v.isObject()) return none();
    const Json::Value* found = v.find(key.data(), key.data() + key.size());
    return found ? *found : none();
}

const Json::Value& element(const Json::Value& v, int i) {
    // The sign test comes before the cast, since -1 cast to an unsigned index would be 4294967295.
    if (!v.isArray() || i < 0 || static_cast<Json::ArrayIndex>(i) >= v.size()) return none();
    return v[static_cast<Json::ArrayIndex>(i)];
}

// isInt() tests value and range, not just storage: 3.0 reads as 3, while 3.5 or 3000000000 gives
// the fallback.
int toInt(const Json::Value& v, int fallback) { return v.isInt() ? v.asInt() : fallback; }

unsigned int toUInt(const Json::Value& v, unsigned int fallback) { return v.isUInt() ? v.asUInt() : fallback; }

std::uint64_t toUInt64(const Json::Value& v, std::uint64_t fallback) {
    return v.isUInt64() ? static_cast<std::uint64_t>(v.asUInt64()) : fallback;
}

double toDouble(const Json::Value& v, double fallback) { return v.isNumeric() ? v.asDouble() : fallback; }

bool toBool(const Json::Value& v, bool fallback) {
    if (v.isBool()) return v.asBool();
    if (v.isInt()) return v.asInt() != 0;
    return fallback;
}

std::string toText(const Json::Value& v, const std::string& fallback) { return v.isString() ? v.asString() : fallback; }

std::string toDecimalText(const Json::Value& v, const std::string& fallback) {
    if (v.isString()) {
        const std::string s = v.asString();
        // The digit check starts after a '-', so an empty text or a lone "-" has nothing left to
        // check and falls back. "-12" passes, and "007" is returned with its zeros; the size of
        // the number is not limited.
        std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
        if (i >= s.size()) return fallback;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return fallback;
        }
        return s;
    }
    // Unsigned goes first so that values above the signed 64-bit maximum still print; negative
    // ones fail this test and reach the next line.
    if (v.isUInt64()) return std::to_string(v.asUInt64());
    if (v.isInt64()) return std::to_string(v.asInt64());
    return fallback;
}

bool decimalKey(const std::string& key, int& id) {
    int parsed = 0;
    const char* end = key.data() + key.size();
    const auto [ptr, error] = std::from_chars(key.data(), end, parsed);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 with ptr short
    // of end, and only the ptr test rejects it. A number too large for an int sets error instead.
    if (error != std::errc() || ptr != end || key.empty()) return false;
    id = parsed;
    return true;
}

}  // namespace jsonread
