#pragma once
#include <string>

#include "engine/RXInteger.h"

// Holder of one big integer: the cell type of every data table and of most game counters.
// Comparisons are exact, against ints too; getInt() and operator int() reduce the value
// (clamped to 64 bits, then its low 32 bits).
class RXCryptoInteger {
public:
    RXInteger value;

    RXCryptoInteger() = default;
    RXCryptoInteger(const RXCryptoInteger& other) : value(other.value) {}
    RXCryptoInteger(RXCryptoInteger&& other) noexcept : value(std::move(other.value)) {}
    RXCryptoInteger(long long v) : value(v) {}

    RXCryptoInteger& operator=(const RXCryptoInteger& other);
    RXCryptoInteger& operator=(RXCryptoInteger&& other) noexcept;
    RXCryptoInteger& operator=(long long v);
    RXCryptoInteger& operator=(int v);
    RXCryptoInteger& operator=(unsigned int v);
    RXCryptoInteger& operator=(const RXInteger& v);
    RXCryptoInteger& operator=(const std::string& text);

    void set(long long v);
    void set(int v);
    void set(RXInteger v);
    // The number the text spells; a text that is not a number leaves the value.
    void set(std::string text);

    RXCryptoInteger& add(int v);
    RXCryptoInteger& add(RXInteger v);
    RXCryptoInteger& add(std::string text);
    RXCryptoInteger& operator+=(int v);
    RXCryptoInteger& operator+=(const RXInteger& v);
    RXCryptoInteger& operator+=(const RXCryptoInteger& v);
    RXCryptoInteger& operator-=(int v);
    RXCryptoInteger& operator-=(const RXInteger& v);
    RXCryptoInteger& operator-=(const RXCryptoInteger& v);
    RXCryptoInteger& operator*=(int v);
    RXCryptoInteger& operator*=(const RXInteger& v);
    RXCryptoInteger& operator*=(const RXCryptoInteger& v);
    // Floor division; 0 throws std::invalid_argument and keeps the value.
    RXCryptoInteger& operator/=(int v);

    RXCryptoInteger operator+(int v) const;
    RXCryptoInteger operator-(int v) const;
    RXCryptoInteger operator*(int v) const;
    RXCryptoInteger operator/(int v) const;
    RXCryptoInteger operator+(const RXCryptoInteger& v) const;
    RXCryptoInteger operator-(const RXCryptoInteger& v) const;
    RXCryptoInteger operator*(const RXCryptoInteger& v) const;
    RXCryptoInteger operator/(const RXCryptoInteger& v) const;

    // A copy of the value whose display text is already built.
    RXInteger get() const;
    operator RXInteger() const { return get(); }
    std::string str() const { return value.str(); }
    int getInt() const;
    operator int() const { return getInt(); }
    operator long long() const { return value.get(); }
    long long getInt64() const { return value.getInt64(); }
    double getDouble() const { return value.getDouble(); }
    operator double() const { return value.getDouble(); }

    bool operator==(const RXCryptoInteger& b) const { return value == b.value; }
    bool operator!=(const RXCryptoInteger& b) const { return value != b.value; }
    bool operator<(const RXCryptoInteger& b) const { return value < b.value; }
    bool operator<=(const RXCryptoInteger& b) const { return value <= b.value; }
    bool operator>(const RXCryptoInteger& b) const { return value > b.value; }
    bool operator>=(const RXCryptoInteger& b) const { return value >= b.value; }
    bool operator==(const RXInteger& b) const { return value == b; }
    bool operator!=(const RXInteger& b) const { return value != b; }
    bool operator<(const RXInteger& b) const { return value < b; }
    bool operator<=(const RXInteger& b) const { return value <= b; }
    bool operator>(const RXInteger& b) const { return value > b; }
    bool operator>=(const RXInteger& b) const { return value >= b; }
    bool operator==(int b) const { return value == b; }
    bool operator!=(int b) const { return value != b; }
    bool operator<(int b) const { return value < b; }
    bool operator<=(int b) const { return value <= b; }
    bool operator>(int b) const { return value > b; }
    bool operator>=(int b) const { return value >= b; }
};
