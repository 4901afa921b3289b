/*
 * Reaches the counters through one range check, so a record can be indexed by its own enum without
 * a check at the call. References from get() and add() point into the list and must not be kept
 * across setStat() or release().
 */
#include "player/CryptoStat.h"

void CryptoStat::setStat(int n) {
    m_count = m_count2 = n;
    // A second call adds to the length but replaces the counts: setStat(17) then setStat(3) gives
    // length 20 and count 3.
    if (n > 0) m_values.resize(m_values.size() + static_cast<std::size_t>(n));
}

void CryptoStat::reset() {
    for (RXCryptoInteger& v : m_values) v = 0;
    m_count = m_count2 = 0;
}

void CryptoStat::release() {
    m_values.clear();
    m_values.shrink_to_fit();
}

RXCryptoInteger& CryptoStat::zero() {
    // An earlier caller may have written through this same object.
    m_zero = 0;
    return m_zero;
}

RXCryptoInteger& CryptoStat::get(int i) { return inRange(i) ? m_values[i] : zero(); }

void CryptoStat::set(int i, int v) {
    if (inRange(i)) m_values[i] = v;
}
void CryptoStat::set(int i, unsigned int v) {
    if (inRange(i)) m_values[i] = v;
}
void CryptoStat::set(int i, const std::string& digits) {
    if (inRange(i)) m_values[i].set(digits);
}
void CryptoStat::set(int i, const RXInteger& v) {
    if (inRange(i)) m_values[i] = v;
}

RXCryptoInteger& CryptoStat::add(int i, int v) {
    if (!inRange(i)) return zero();
    m_values[i] += v;
    return m_values[i];
}

RXCryptoInteger& CryptoStat::add(int i, const RXInteger& v) {
    if (!inRange(i)) return zero();
    m_values[i] += v;
    return m_values[i];
}
