#pragma once
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"

// Record base with a growing list of counter values: setStat(n) appends n zeros behind the
// values already there. Every index is checked against the list's length: outside it get()
// and add() hand out a zero value of the record base, set to 0 at every hand-out (writing
// through it changes no value), and set() writes nothing. Frame thread; no lock.
class CryptoStat {
public:
    CryptoStat() = default;
    CryptoStat(const CryptoStat&) = default;
    CryptoStat& operator=(const CryptoStat&) = default;
    virtual ~CryptoStat() = default;

    // Both count fields become n; n zero values are appended.
    void setStat(int n);
    // Every value to 0 and both count fields to 0; the length stays.
    void reset();
    // Empties the list.
    void release();

    int getCount() const { return m_count; }
    int getCount2() const { return m_count2; }
    int getLength() const { return static_cast<int>(m_values.size()); }

    RXCryptoInteger& get(int i);
    void set(int i, int v);
    void set(int i, unsigned int v);
    void set(int i, const std::string& digits);
    void set(int i, const RXInteger& v);
    // Adds v and returns the value (the zero value outside the list).
    RXCryptoInteger& add(int i, int v);
    RXCryptoInteger& add(int i, const RXInteger& v);

    std::string name;

private:
    bool inRange(int i) const { return i >= 0 && i < getLength(); }
    RXCryptoInteger& zero();

    std::vector<RXCryptoInteger> m_values;
    int m_count = 0;
    int m_count2 = 0;
    RXCryptoInteger m_zero;
};
