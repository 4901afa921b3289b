/*
 * Keeps a record's slots and flags in two arrays of equal length, both replaced by setStat.
 * Element access goes through a range check, and an outside index falls back to a spare member.
 */
#include "player/Stat.h"


// The member defaults give an empty record first, which the assignment then sizes.
Stat::Stat(const Stat& other) { *this = other; }

Stat& Stat::operator=(const Stat& other) {
    // Without this check setStat would wipe the source before it is read.
    if (this == &other) return *this;
    // Takes the other's count and allocates anew, so references handed out earlier by get or flag
    // no longer hold.
    setStat(other.m_count);
    for (int i = 0; i < m_count; ++i) {
        m_values[i] = other.m_values[i];
        m_flags[i] = other.m_flags[i];
    }
    name = other.name;
    return *this;
}

void Stat::setStat(int n) {
    m_count = n > 0 ? n : 0;
    m_values = std::make_unique<RXInteger[]>(m_count);
    m_flags = std::make_unique<int[]>(m_count);  // value-initialised: all 0
}

void Stat::reset() {
    for (int i = 0; i < m_count; ++i) {
        m_values[i] = 0;
        m_flags[i] = 0;
    }
}

RXInteger& Stat::get(int i) {
    if (inRange(i)) return m_values[i];
    // One object serves each outside index, so a later outside get also zeroes what an earlier
    // caller still refers to.
    m_zero = 0;
    return m_zero;
}

void Stat::set(int i, int v) {
    if (inRange(i)) m_values[i] = v;
}
void Stat::set(int i, unsigned int v) {
    if (inRange(i)) m_values[i] = v;
}
void Stat::set(int i, long long v) {
    if (inRange(i)) m_values[i] = v;
}
void Stat::set(int i, float v) {
    if (inRange(i)) m_values[i] = v;
}
void Stat::set(int i, const RXInteger& v) {
    if (inRange(i)) m_values[i] = v;
}
void Stat::set(int i, const std::string& digits) {
    if (inRange(i)) m_values[i] = digits;
}

void Stat::add(int i, int v) {
    if (inRange(i)) m_values[i] += static_cast<long>(v);
}

void Stat::prefetch() const {
    constexpr std::size_t kLine = 64;
    const char* values = reinterpret_cast<const char*>(m_values.get());
    // One request per 64 bytes: 16 flags of 4 bytes need one. The argument 1 announces a write.
    for (std::size_t at = 0; at < sizeof(RXInteger) * static_cast<std::size_t>(m_count); at += kLine)
        __builtin_prefetch(values + at, 1);
    const char* flags = reinterpret_cast<const char*>(m_flags.get());
    for (std::size_t at = 0; at < sizeof(int) * static_cast<std::size_t>(m_count); at += kLine)
        __builtin_prefetch(flags + at, 1);
}

int& Stat::flag(int i) {
    if (inRange(i)) return m_flags[i];
    m_zeroFlag = 0;
    return m_zeroFlag;
}

// As RXCryptoInteger::getInt reduces (clamped to 64 bits, then the low 32), read in place:
// the draw paths ask this many times a frame and a copy costs a big-integer allocation.
int Stat::getInt(int i) {
    // Going through unsigned keeps the low 32 bits: 4294967301 gives 5, and 3000000000 gives
    // -1294967296.
    return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(get(i).get())));
}
