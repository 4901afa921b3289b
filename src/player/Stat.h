#pragma once
#include <memory>
#include <string>

#include "engine/RXInteger.h"

// Record base with a fixed number of big-integer slots, sized once by setStat(n) in the
// subclass constructor. Subclasses give the indices their meaning; this class knows none.
//
// An index outside 0..n-1 is ignored: get() hands out a zero value of the record base that
// is set to 0 at every hand-out (writing through it changes no slot), set() and add() write
// nothing. Indices come from save documents and tables, so they are checked here.
// Frame thread; no lock.
class Stat {
public:
    Stat() = default;
    Stat(const Stat& other);
    Stat& operator=(const Stat& other);
    virtual ~Stat() = default;

    // n slots and n flags, all 0. Meant to be called once; a second call replaces them.
    void setStat(int n);
    // Every slot and flag to 0; the count stays.
    void reset();
    int getCount() const { return m_count; }

    // The slot itself; the record base's zero value outside the slots.
    RXInteger& get(int i);
    void set(int i, int v);
    void set(int i, unsigned int v);
    void set(int i, long long v);
    void set(int i, float v);
    void set(int i, const RXInteger& v);
    // The slot reduced to an int (clamped to 64 bits, then its low 32 bits).
    int getInt(int i);
    // A decimal text.
    void set(int i, const std::string& digits);
    // Adds v (negative subtracts); no clamping.
    void add(int i, int v);

    // Asks the processor to bring the slots and flags into the cache ahead of their use.
    void prefetch() const;

    // Flags beside the slots; the base never reads them, subclasses copy them with a record.
    // Outside the slots: a zero flag of the record base, reset at every hand-out.
    int& flag(int i);

    std::string name;

private:
    bool inRange(int i) const { return i >= 0 && i < m_count; }

    std::unique_ptr<RXInteger[]> m_values;
    std::unique_ptr<int[]> m_flags;
    int m_count = 0;
    RXInteger m_zero;
    int m_zeroFlag = 0;
};
