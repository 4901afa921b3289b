/*
 * Checks the two slot lists that hold a record's numbers. Stat gets its slots from setStat and
 * hands out references to them, while CryptoStat grows by appending and keeps its counts apart
 * from its length. In both, an index outside the slots reads 0 and changes no real slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/CryptoStat.h"
#include "player/Stat.h"

namespace {

TEST(Stat, AnEmptyRecordHasNoSlotsAndResetsQuietly) {
    Stat s;
    s.setStat(0);
    s.reset();
    EXPECT_EQ(s.getCount(), 0);
    EXPECT_EQ(s.get(0), 0);
}

TEST(Stat, AddIsNotClampedAndGetHandsOutTheSlot) {
    Stat s;
    s.setStat(4);
    s.set(2, 3);
    s.add(2, -5);
    EXPECT_EQ(s.get(2), -2);
    s.get(1) += RXInteger(40);  // the reference is the slot
    EXPECT_EQ(s.get(1), 40);
    // Thirty digits are far past 64 bits, so the slot has to keep the number in full.
    s.set(3, std::string("123456789012345678901234567890"));
    EXPECT_EQ(s.get(3).str(), "123456789012345678901234567890");
    s.flag(0) = 9;
    s.reset();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.get(i), 0) << i;
        EXPECT_EQ(s.flag(i), 0) << i;
    }
    // Reset zeroes values and flags but leaves the number of slots alone.
    EXPECT_EQ(s.getCount(), 4);
}

TEST(Stat, AnIndexOutsideTheSlotsReadsZeroAndWritesNothing) {
    Stat s;
    s.setStat(3);
    for (int i = 0; i < 3; ++i) s.set(i, 10 + i);
    // One below the first slot, one past the last, and one far off.
    for (int bad : {-1, 3, 99}) {
        s.set(bad, 5);
        s.add(bad, 5);
        s.get(bad) = 77;  // lands in the record's zero value, which the next hand-out clears
        EXPECT_EQ(s.get(bad), 0) << bad;
        s.flag(bad) = 4;
        EXPECT_EQ(s.flag(bad), 0) << bad;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.get(i), 10 + i) << i;
}

TEST(Stat, ACopyOwnsItsSlots) {
    Stat a;
    a.setStat(2);
    a.set(0, 7);
    a.flag(1) = 3;
    a.name = "knight";
    Stat b(a);
    // Changed after the copy; b must still read 7, which shared slots would break.
    a.set(0, 1);
    EXPECT_EQ(b.get(0), 7);
    EXPECT_EQ(b.flag(1), 3);
    EXPECT_EQ(b.name, "knight");
    b = a;
    EXPECT_EQ(b.get(0), 1);
}

TEST(CryptoStat, SetStatAppendsAndResetClearsCountsButNotLength) {
    CryptoStat c;
    c.setStat(3);
    c.set(2, 9);
    c.setStat(3);
    // Two calls of 3 make six slots, yet both counts read 3: they follow the last call, not the
    // sum.
    EXPECT_EQ(c.getLength(), 6);
    EXPECT_EQ(c.getCount(), 3);
    EXPECT_EQ(c.getCount2(), 3);
    EXPECT_EQ(c.get(2), 9);  // the first values stay
    c.set(5, 4);
    c.reset();
    EXPECT_EQ(c.getLength(), 6);
    EXPECT_EQ(c.getCount(), 0);
    EXPECT_EQ(c.getCount2(), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.get(i), 0) << i;
}

TEST(CryptoStat, IndicesAreCheckedAgainstTheList) {
    CryptoStat c;
    c.setStat(7);
    // This sets the counts to 0, yet the seven slots stay usable below: indices are checked
    // against the length, not the counts.
    c.reset();
    for (int i = 0; i < 7; ++i) c.set(i, i + 1);
    for (int bad : {-1, 7, 1000}) {
        c.set(bad, 5);
        EXPECT_EQ(c.add(bad, 5), 0) << bad;
        c.get(bad) = 42;
        EXPECT_EQ(c.get(bad), 0) << bad;
    }
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c.get(i), i + 1) << i;
    // add returns the new value: slot 6 holds 7, so 7 + 3 = 10, then 10 - 20 = -10 with no floor
    // at zero.
    EXPECT_EQ(c.add(6, 3), 10);
    EXPECT_EQ(c.add(6, RXInteger(-20)), -10);
    c.release();
    EXPECT_EQ(c.getLength(), 0);
    // After release even index 0 is out of range and reads zero.
    EXPECT_EQ(c.get(0), 0);
}

}  // namespace
