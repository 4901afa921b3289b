/*
 * Wraps a GMP mpf number so that it can be set from doubles, text or RXInteger, calculated with,
 * and turned back into text. Every constructor first runs the default one, which initialises the
 * number the destructor later clears, and then hands over to a set overload. Arithmetic and set
 * leave displayText alone; setString alone refreshes it, borrowing RXInteger's formatting.
 */
#include "engine/RXFloat.h"

#include <cmath>
#include <stdexcept>

namespace {
// In bits, roughly 38 significant decimal digits; longer results lose their low digits.
constexpr mp_bitcnt_t kPrecision = 128;
}

RXFloat::RXFloat() { mpf_init2(value, kPrecision); }
RXFloat::RXFloat(double v) : RXFloat() { set(v); }
RXFloat::RXFloat(const std::string& text) : RXFloat() { set(text); }
RXFloat::RXFloat(const RXInteger& v) : RXFloat() { set(v); }
RXFloat::RXFloat(const RXFloat& other) : RXFloat() { set(other); }
RXFloat::~RXFloat() { mpf_clear(value); }

// GMP cannot convert infinities or NaN, so they become 0.
void RXFloat::set(double v) { mpf_set_d(value, std::isfinite(v) ? v : 0.0); }

void RXFloat::set(const std::string& text) {
    mpf_t parsed;
    mpf_init2(parsed, kPrecision);
    // Parsing into a temporary keeps the old value when the text is bad. After a swap, the clear
    // below frees the old number instead.
    if (mpf_set_str(parsed, text.c_str(), 10) == 0) mpf_swap(value, parsed);
    mpf_clear(parsed);
}

void RXFloat::set(const RXInteger& v) {
    if (v.fitsLong()) {
        mpf_set_si(value, static_cast<long>(v.get()));
        return;
    }
    mpz_t whole;
    mpz_init(whole);
    v.toMpz(whole);
    mpf_set_z(value, whole);
    mpz_clear(whole);
}
void RXFloat::set(const RXFloat& other) { mpf_set(value, other.value); }

RXFloat RXFloat::operator+(const RXFloat& b) const { RXFloat r; mpf_add(r.value, value, b.value); return r; }
RXFloat RXFloat::operator-(const RXFloat& b) const { RXFloat r; mpf_sub(r.value, value, b.value); return r; }
RXFloat RXFloat::operator*(const RXFloat& b) const { RXFloat r; mpf_mul(r.value, value, b.value); return r; }

RXFloat RXFloat::operator/(const RXFloat& b) const {
    // Tested first because GMP's own division by zero raises a signal, not a C++ exception.
    if (mpf_sgn(b.value) == 0) throw std::invalid_argument("Division by zero is not allowed.");
    RXFloat r;
    mpf_div(r.value, value, b.value);
    return r;
}

RXFloat& RXFloat::operator+=(const RXFloat& b) { mpf_add(value, value, b.value); return *this; }
RXFloat& RXFloat::operator-=(const RXFloat& b) { mpf_sub(value, value, b.value); return *this; }
RXFloat& RXFloat::operator*=(const RXFloat& b) { mpf_mul(value, value, b.value); return *this; }

RXFloat& RXFloat::operator/=(const RXFloat& b) {
    if (mpf_sgn(b.value) == 0) throw std::invalid_argument("Division by zero is not allowed.");
    mpf_div(value, value, b.value);
    return *this;
}

std::string RXFloat::str() const {
    mp_exp_t exp = 0;
    char* raw = mpf_get_str(nullptr, &exp, 10, 0, value);
    std::string digits(raw);
    void (*freeFunc)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunc);
    // The buffer came from GMP's allocator and goes back the same way, with its full length
    // including the terminator, so this precedes stripping the sign.
    freeFunc(raw, digits.size() + 1);

    // GMP gives zero as an empty digit string.
    if (digits.empty()) return "0";
    std::string sign;
    if (digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    // digits is the mantissa "d1 d2 ..." of 0.d1d2... x 10^exp.
    if (exp <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-exp), '0') + digits;
    auto point = static_cast<std::size_t>(exp);
    // GMP drops trailing zeros, so 300 arrives as "3" with exponent 3 and gets two back. "125"
    // with exponent 2 becomes "12.5", and "25" with exponent -1 took the branch above to "0.025".
    if (point >= digits.size()) return sign + digits + std::string(point - digits.size(), '0');
    return sign + digits.substr(0, point) + "." + digits.substr(point);
}

void RXFloat::pow(const RXFloat& base, unsigned long exp) { mpf_pow_ui(value, base.value, exp); }

void RXFloat::setString() {
    mpz_t truncated;
    mpz_init(truncated);
    // Cuts toward zero: -1234.9 displays as "-1,234", while value keeps its fraction.
    mpz_set_f(truncated, value);
    RXInteger whole;
    whole.setMpz(truncated);
    mpz_clear(truncated);
    whole.setString();
    displayText = whole.displayText;
}

void RXFloat::setNumberWithStrData(const std::string& text) {
    if (!text.empty() && text.back() >= 'a' && text.back() <= 'z') {
        RXFloat number(text.substr(0, text.size() - 1));
        RXFloat thousand(1000.0);
        RXFloat scale;
        // "2b" is 2 x 1000^2, or 2000000. A letter with no valid number before it gives 0, since
        // the temporary starts at 0.
        scale.pow(thousand, static_cast<unsigned long>(text.back() - 'a' + 1));
        set(number * scale);
        return;
    }
    set(text);
}
