#pragma once
// Reading a game API reply's "data" on the request worker, strictly: a member of an object
// that is absent (or a null holder) reads as null, so it takes its empty value; a holder that
// is neither an object nor null, or a value the JSON library cannot convert as asked, throws
// Json::Exception, which fails the request as a reply that does not parse.
#include <json/json.h>

#include <string>

namespace replyread {

inline const Json::Value& nullValue() {
    static const Json::Value v;
    return v;
}

inline const Json::Value& member(const Json::Value& object, const char* key) {
    if (object.isNull()) return nullValue();
    if (!object.isObject()) Json::throwLogicError(std::string("expected an object holding \"") + key + "\"");
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : nullValue();
}

inline bool has(const Json::Value& object, const char* key) { return object.isObject() && object.isMember(key); }

// An array member or null; anything else throws.
inline const Json::Value& arrayMember(const Json::Value& object, const char* key) {
    const Json::Value& v = member(object, key);
    if (!v.isNull() && !v.isArray()) Json::throwLogicError(std::string("\"") + key + "\" is not an array");
    return v;
}

// An object member or null; anything else throws.
inline const Json::Value& objectMember(const Json::Value& object, const char* key) {
    const Json::Value& v = member(object, key);
    if (!v.isNull() && !v.isObject()) Json::throwLogicError(std::string("\"") + key + "\" is not an object");
    return v;
}

// A whole number as decimal text through the reader's text conversion: a number or a text
// of digits (an optional leading '-'); null reads "0"; anything else throws.
inline std::string decimal(const Json::Value& v) {
    if (v.isNull()) return "0";
    if (v.isString()) {
        const std::string s = v.asString();
        std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
        bool ok = i < s.size();
        for (std::size_t k = i; k < s.size(); ++k) ok = ok && s[k] >= '0' && s[k] <= '9';
        if (!ok) Json::throwLogicError("not a decimal number");
        return s;
    }
    if (v.isUInt64()) return std::to_string(v.asUInt64());
    if (v.isInt64()) return std::to_string(v.asInt64());
    Json::throwLogicError("not a whole number");
    return "0";
}

}  // namespace replyread
