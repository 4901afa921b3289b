/*
 * Forwards assignment and arithmetic to the RXInteger inside, so the size of a result is bounded
 * by RXInteger and not by a machine type. The compound operators and add() change the holder and
 * return it for chaining, while the binary operators leave both operands alone and fill a new
 * holder. Only getInt() narrows the number here.
 */
#include "engine/RXCryptoInteger.h"

#include <stdexcept>

RXCryptoInteger& RXCryptoInteger::operator=(const RXCryptoInteger& other) { value = other.value; return *this; }
// Afterwards other holds whatever RXInteger's move leaves behind, so give it a new value before
// reading it.
RXCryptoInteger& RXCryptoInteger::operator=(RXCryptoInteger&& other) noexcept { value = std::move(other.value); return *this; }
RXCryptoInteger& RXCryptoInteger::operator=(long long v) { value = v; return *this; }
RXCryptoInteger& RXCryptoInteger::operator=(int v) { value = v; return *this; }
RXCryptoInteger& RXCryptoInteger::operator=(unsigned int v) { value = v; return *this; }
RXCryptoInteger& RXCryptoInteger::operator=(const RXInteger& v) { value = v; return *this; }
// Takes the same path as set(std::string), so both treat a text alike.
RXCryptoInteger& RXCryptoInteger::operator=(const std::string& text) { value.set(text); return *this; }

void RXCryptoInteger::set(long long v) { value = v; }
void RXCryptoInteger::set(int v) { value = v; }
// v is the method's own copy, so moving from it does not disturb the caller's object.
void RXCryptoInteger::set(RXInteger v) { value = std::move(v); }
void RXCryptoInteger::set(std::string text) { value.set(text); }

// The cast picks RXInteger's overload for long and loses nothing, since a long holds every int.
RXCryptoInteger& RXCryptoInteger::add(int v) { value += static_cast<long>(v); return *this; }
RXCryptoInteger& RXCryptoInteger::add(RXInteger v) { value += v; return *this; }
// Unlike set(), this builds a separate number from the text first and then adds it.
RXCryptoInteger& RXCryptoInteger::add(std::string text) { value += RXInteger(text); return *this; }
RXCryptoInteger& RXCryptoInteger::operator+=(int v) { return add(v); }
RXCryptoInteger& RXCryptoInteger::operator+=(const RXInteger& v) { value += v; return *this; }
RXCryptoInteger& RXCryptoInteger::operator+=(const RXCryptoInteger& v) { value += v.value; return *this; }
RXCryptoInteger& RXCryptoInteger::operator-=(int v) { value -= static_cast<long>(v); return *this; }
RXCryptoInteger& RXCryptoInteger::operator-=(const RXInteger& v) { value -= v; return *this; }
RXCryptoInteger& RXCryptoInteger::operator-=(const RXCryptoInteger& v) { value -= v.value; return *this; }
RXCryptoInteger& RXCryptoInteger::operator*=(int v) { value *= v; return *this; }
RXCryptoInteger& RXCryptoInteger::operator*=(const RXInteger& v) { value *= v; return *this; }
RXCryptoInteger& RXCryptoInteger::operator*=(const RXCryptoInteger& v) { value *= v.value; return *this; }
// RXInteger's floor division throws before it touches the value.
RXCryptoInteger& RXCryptoInteger::operator/=(int v) { value /= v; return *this; }

// The result is assigned to r.value because no constructor of this class takes an RXInteger; the
// one for long long could not carry a number beyond 64 bits.
RXCryptoInteger RXCryptoInteger::operator+(int v) const { RXCryptoInteger r; r.value = value + static_cast<long>(v); return r; }
RXCryptoInteger RXCryptoInteger::operator-(int v) const { RXCryptoInteger r; r.value = value - static_cast<long>(v); return r; }
RXCryptoInteger RXCryptoInteger::operator*(int v) const { RXCryptoInteger r; r.value = value * v; return r; }
RXCryptoInteger RXCryptoInteger::operator/(int v) const { RXCryptoInteger r; r.value = value / v; return r; }
RXCryptoInteger RXCryptoInteger::operator+(const RXCryptoInteger& v) const { RXCryptoInteger r; r.value = value + v.value; return r; }
RXCryptoInteger RXCryptoInteger::operator-(const RXCryptoInteger& v) const { RXCryptoInteger r; r.value = value - v.value; return r; }
RXCryptoInteger RXCryptoInteger::operator*(const RXCryptoInteger& v) const { RXCryptoInteger r; r.value = value * v.value; return r; }
RXCryptoInteger RXCryptoInteger::operator/(const RXCryptoInteger& v) const { RXCryptoInteger r; r.value = value / v.value; return r; }

// setString() runs on the copy, so this const method leaves the held number untouched.
RXInteger RXCryptoInteger::get() const {
    RXInteger copy(value);
    copy.setString();
    return copy;
}

int RXCryptoInteger::getInt() const {
    // Going through unsigned types keeps the low 32 bits: 4294967301 gives 5 and 3000000000 gives
    // -1294967296. A number above the 64-bit range is clamped first and ends as -1, so test large
    // values with the comparison operators and not with this result.
    return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(value.get())));
}
