#pragma once
#include <gmp.h>

#include <string>

#include "engine/RXInteger.h"

// Arbitrary-precision float over GMP's mpf type, with a display text. Only the battle's
// actor manager holds one.
class RXFloat {
public:
    mpf_t value;
    std::string displayText;

    RXFloat();
    RXFloat(double v);
    RXFloat(const std::string& text);
    RXFloat(const RXInteger& v);
    RXFloat(const RXFloat& other);
    ~RXFloat();

    void set(double v);
    // Decimal text; a text that is not a number leaves the value.
    void set(const std::string& text);
    void set(const RXInteger& v);
    void set(const RXFloat& other);
    RXFloat& operator=(double v) { set(v); return *this; }
    RXFloat& operator=(const std::string& text) { set(text); return *this; }
    RXFloat& operator=(const RXInteger& v) { set(v); return *this; }
    RXFloat& operator=(const RXFloat& other) { if (this != &other) set(other); return *this; }

    RXFloat operator+(const RXFloat& b) const;
    RXFloat operator-(const RXFloat& b) const;
    RXFloat operator*(const RXFloat& b) const;
    // Division by zero throws std::invalid_argument.
    RXFloat operator/(const RXFloat& b) const;
    RXFloat& operator+=(const RXFloat& b);
    RXFloat& operator-=(const RXFloat& b);
    RXFloat& operator*=(const RXFloat& b);
    RXFloat& operator/=(const RXFloat& b);

    bool operator==(const RXFloat& b) const { return mpf_cmp(value, b.value) == 0; }
    bool operator!=(const RXFloat& b) const { return mpf_cmp(value, b.value) != 0; }
    bool operator<(const RXFloat& b) const { return mpf_cmp(value, b.value) < 0; }
    bool operator<=(const RXFloat& b) const { return mpf_cmp(value, b.value) <= 0; }
    bool operator>(const RXFloat& b) const { return mpf_cmp(value, b.value) > 0; }
    bool operator>=(const RXFloat& b) const { return mpf_cmp(value, b.value) >= 0; }

    double get() const { return mpf_get_d(value); }
    // Decimal text with the point inserted ("-12.5", "0.25", "300").
    std::string str() const;
    // Sets the value to base raised to a non-negative exp.
    void pow(const RXFloat& base, unsigned long exp);
    // The display text of the integer part (the rule of RXInteger::setString).
    void setString();
    // A trailing letter "a".."z" multiplies by 1000 per place ("1.5a" is 1500).
    void setNumberWithStrData(const std::string& text);
};
