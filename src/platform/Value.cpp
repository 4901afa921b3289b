/*
 * Reads a variant as a bool, int, float or text by testing the held type; null passes every test
 * and gives false, 0 or an empty text.
 */
#include "platform/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

int saturatedInt(double d) {
    if (std::isnan(d)) return 0;
    // Converting a double outside int's range is undefined, so the limits come first: 3e9 gives
    // 2147483647, -2.7 gives -2. NaN fails both comparisons and needs its own test above.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

bool Value::asBool() const {
    if (const bool* b = std::get_if<bool>(&m_v)) return *b;
    if (const int* i = std::get_if<int>(&m_v)) return *i != 0;
    if (const float* f = std::get_if<float>(&m_v)) return *f != 0.0f;
    // Besides "true", a text counts by its leading number: "2x" is true, "0.0" and "yes" are
    // false.
    if (const std::string* s = std::get_if<std::string>(&m_v)) return *s == "true" || asFloat() != 0.0f;
    return false;
}

int Value::asInt() const {
    if (const bool* b = std::get_if<bool>(&m_v)) return *b ? 1 : 0;
    if (const int* i = std::get_if<int>(&m_v)) return *i;
    if (const float* f = std::get_if<float>(&m_v)) return saturatedInt(*f);
    // Goes through double, not asFloat, which would round "16777217" to 16777216.
    if (const std::string* s = std::get_if<std::string>(&m_v)) return saturatedInt(std::strtod(s->c_str(), nullptr));
    return 0;
}

float Value::asFloat() const {
    if (const bool* b = std::get_if<bool>(&m_v)) return *b ? 1.0f : 0.0f;
    if (const int* i = std::get_if<int>(&m_v)) return static_cast<float>(*i);
    if (const float* f = std::get_if<float>(&m_v)) return *f;
    if (const std::string* s = std::get_if<std::string>(&m_v))
        return static_cast<float>(std::strtod(s->c_str(), nullptr));
    return 0.0f;
}

std::string Value::asString() const {
    if (const bool* b = std::get_if<bool>(&m_v)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&m_v)) return std::to_string(*i);
    // Writes six decimals: 0.5 becomes "0.500000".
    if (const float* f = std::get_if<float>(&m_v)) return std::to_string(*f);
    if (const std::string* s = std::get_if<std::string>(&m_v)) return *s;
    return "";
}

}  // namespace platform
