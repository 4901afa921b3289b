#pragma once
#include <json/json.h>

#include <cstdint>
#include <string>

// JSON helpers of the server: a bounded parser, the compact writer, and a reader of request
// fields that never throws: a field of the wrong type marks the whole body bad instead.
namespace gameserver {

// The one nesting limit of request bodies and of every document the store gives back: enough
// for every document the game writes; far below what would exhaust the stack.
constexpr int kMaxJsonDepth = 200;

// Parses text into out. Bodies arrive styled, compact, as "{}", empty or as null; nesting
// deeper than maxDepth and trailing bytes after the value are refused. false with a reason
// on anything else.
bool parseJson(const std::string& text, Json::Value* out, std::string* error, int maxDepth = kMaxJsonDepth);
std::string writeCompact(const Json::Value& value);
// At least as many as the values a parse of text would make (it counts the commas and the
// brackets outside strings, plus one); cheap, for refusing a body before it is parsed.
std::size_t jsonValueBound(const std::string& text);
std::string writeStyled(const Json::Value& value);

// A reader of plain JSON, the form the game's own documents take: objects whose members are
// in the writer's order (sorted by bytes, each once), strings of printable ASCII without
// escapes, whole numbers of up to 18 digits (not "-0"), true, false, null, nesting up to
// kMaxPlainDepth. Its compact text is that text without the whitespace, byte for byte what
// writeCompact writes for the parsed tree, so a value of this form is kept as text without
// its tree being built. Any step that meets anything else fails (and the reader stays
// failed): the caller then parses the text whole.
class PlainJsonReader {
public:
    static constexpr int kMaxPlainDepth = 64;
    explicit PlainJsonReader(const std::string& text) : m_p(text.data()), m_end(text.data() + text.size()) {}
    // The next token is c (one of {}[]:,).
    bool punct(char c);
    // Takes the next token when it is c; false (and no failure) when it is not.
    bool maybe(char c);
    // The next token is a plain string; its characters (without the quotes) to out.
    bool string(std::string* out);
    // The next value is plain; its compact text appended to out.
    bool value(std::string* out);
    // Nothing but whitespace is left.
    bool atEnd();
    bool failed() const { return m_failed; }

private:
    void skipSpace();
    bool fail();
    bool value(std::string* out, int depth);
    const char* m_p;
    const char* m_end;
    bool m_failed = false;
};

// Typed reads of an object's members. Missing members (and members of a null or non-object
// body) read as the default; a member of another type sets bad(). Integers are taken from
// JSON integers or from doubles that hold a whole value in range.
class Fields {
public:
    explicit Fields(const Json::Value& object) : m_object(object) {}

    bool has(const char* key) const;
    std::string text(const char* key, const std::string& fallback = std::string());
    int int32(const char* key, int fallback = 0);
    std::int64_t int64(const char* key, std::int64_t fallback = 0);
    std::uint64_t uint64(const char* key, std::uint64_t fallback = 0);
    bool boolean(const char* key, bool fallback = false);
    // A non-negative whole number written as decimal digits or as a JSON integer; "0" when
    // missing. Used for damage amounts, which outgrow 64 bits.
    std::string decimal(const char* key);
    // An array member; an empty array when missing. The member itself, not a copy (a state
    // document's accounts are most of it): valid while the object is.
    const Json::Value& array(const char* key);
    // An object member; an empty object when missing. The member itself, as array().
    const Json::Value& object(const char* key);

    bool bad() const { return m_bad; }
    void markBad() { m_bad = true; }

private:
    const Json::Value* member(const char* key) const;
    const Json::Value& m_object;
    bool m_bad = false;
};

// Whole-number checks on JSON values, for array elements.
bool asInt32(const Json::Value& v, int* out);
bool asInt64(const Json::Value& v, std::int64_t* out);
bool asUInt64(const Json::Value& v, std::uint64_t* out);

// Decimal digit strings: true for one or more digits (leading zeros allowed); the sum of two
// such strings, without leading zeros; their comparison as numbers.
bool isDecimal(const std::string& text);
std::string addDecimal(const std::string& a, const std::string& b);
int compareDecimal(const std::string& a, const std::string& b);

}  // namespace gameserver
