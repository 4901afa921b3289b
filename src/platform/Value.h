#pragma once
#include <map>
#include <string>
#include <variant>

namespace platform {

// One value of a key-value map as the engine passes them around (particle definitions are
// built from such maps): a bool, an int, a float or a text, read back as any of them.
class Value {
public:
    Value() = default;
    Value(bool v) : m_v(v) {}
    Value(int v) : m_v(v) {}
    Value(float v) : m_v(v) {}
    Value(double v) : m_v(static_cast<float>(v)) {}
    Value(const char* v) : m_v(std::string(v ? v : "")) {}
    Value(std::string v) : m_v(std::move(v)) {}

    bool isNull() const { return m_v.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(m_v); }
    bool isInt() const { return std::holds_alternative<int>(m_v); }
    bool isFloat() const { return std::holds_alternative<float>(m_v); }
    bool isString() const { return std::holds_alternative<std::string>(m_v); }

    // Numbers convert into each other (a float to an int by truncation, saturated); a text
    // reads as its leading number; null and unreadable texts read as 0 / false.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, int, float, std::string> m_v;
};

using ValueMap = std::map<std::string, Value>;

// The value under key, or null when the map has none.
inline const Value& valueOf(const ValueMap& map, const std::string& key) {
    static const Value kNull;
    auto it = map.find(key);
    return it == map.end() ? kNull : it->second;
}

}  // namespace platform
