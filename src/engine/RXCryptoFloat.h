/*
 * Wraps a plain float so that it can be assigned, calculated with and compared like one. Values
 * enter through the converting constructor, set() or assignment and leave through get() or the
 * implicit conversion, and the operators work directly on the stored float. There is no locking,
 * so a holder shared between threads needs its own.
 */
#pragma once
#include <bit>
#include <cstdint>

// Holder of one single-precision float (0 when default-built). Division by zero follows
// the IEEE rules.
class RXCryptoFloat {
public:
    float value = 0.0f;

    RXCryptoFloat() = default;
    RXCryptoFloat(float v) : value(v) {}
    RXCryptoFloat(const RXCryptoFloat&) = default;
    RXCryptoFloat& operator=(const RXCryptoFloat&) = default;
    RXCryptoFloat& operator=(float v) { value = v; return *this; }

    void set(float v) { value = v; }
    float get() const { return value; }
    operator float() const { return value; }

    // Copies the bit pattern without converting the number: 1.0f gives 0x3F800000, and bitsToFloat
    // turns that back into 1.0f. Equal floats can differ here, as 0.0f and -0.0f do.
    static std::uint32_t floatToBits(float f) { return std::bit_cast<std::uint32_t>(f); }
    static float bitsToFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }

    RXCryptoFloat operator+(const RXCryptoFloat& b) const { return value + b.value; }
    RXCryptoFloat operator-(const RXCryptoFloat& b) const { return value - b.value; }
    RXCryptoFloat operator*(const RXCryptoFloat& b) const { return value * b.value; }
    RXCryptoFloat operator/(const RXCryptoFloat& b) const { return value / b.value; }
    // The overloads for a raw float keep x + 1.0f unambiguous, as both sides could otherwise
    // convert to the other's type. With the float on the left, as in 1.0f + x, the holder converts
    // and the result is a plain float.
    RXCryptoFloat operator+(float b) const { return value + b; }
    RXCryptoFloat operator-(float b) const { return value - b; }
    RXCryptoFloat operator*(float b) const { return value * b; }
    RXCryptoFloat operator/(float b) const { return value / b; }

    // Single precision holds whole numbers exactly only up to 16777216; adding 1 to that leaves it
    // unchanged.
    RXCryptoFloat& operator+=(const RXCryptoFloat& b) { value += b.value; return *this; }
    RXCryptoFloat& operator-=(const RXCryptoFloat& b) { value -= b.value; return *this; }
    RXCryptoFloat& operator*=(const RXCryptoFloat& b) { value *= b.value; return *this; }
    RXCryptoFloat& operator/=(const RXCryptoFloat& b) { value /= b.value; return *this; }
    RXCryptoFloat& operator+=(float b) { value += b; return *this; }
    RXCryptoFloat& operator-=(float b) { value -= b; return *this; }
    RXCryptoFloat& operator*=(float b) { value *= b; return *this; }
    RXCryptoFloat& operator/=(float b) { value /= b; return *this; }

    // Both sides are holders; against a raw float, compare get(). A NaN is unequal even to itself
    // and makes the four order tests false, so !(a < b) does not imply a >= b.
    bool operator==(const RXCryptoFloat& b) const { return value == b.value; }
    bool operator!=(const RXCryptoFloat& b) const { return value != b.value; }
    bool operator<(const RXCryptoFloat& b) const { return value < b.value; }
    bool operator<=(const RXCryptoFloat& b) const { return value <= b.value; }
    bool operator>(const RXCryptoFloat& b) const { return value > b.value; }
    bool operator>=(const RXCryptoFloat& b) const { return value >= b.value; }
};
