/*
 * Pins how the integer and float holders and RXFloat compute, compare, convert and print, with
 * figures picked where narrowing, flooring, clamping or bad text decides the result. Each test
 * builds its own values, so none depends on another having run. A zero divisor or unreadable text
 * ends differently from type to type, and the expectations record which does what.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/RXCryptoFloat.h"
#include "engine/RXCryptoInteger.h"
#include "engine/RXFloat.h"

TEST(RXCryptoInteger, DefaultReadsZeroEverywhere) {
    RXCryptoInteger h;
    EXPECT_EQ(h.getInt(), 0);
    EXPECT_EQ(h.str(), "0");
    EXPECT_EQ(h.get().displayText, "0");
    EXPECT_EQ(static_cast<long long>(h), 0);
    EXPECT_TRUE(h == 0);
}

TEST(RXCryptoInteger, ComparesWithIntsExactly) {
    RXCryptoInteger minusOne;
    minusOne.set(-1);
    EXPECT_TRUE(minusOne == -1);
    EXPECT_TRUE(minusOne < 0);

    RXCryptoInteger big;
    big.set(3000000000LL);
    // 3000000000 does not fit an int, so getInt() keeps the low 32 bits: 3000000000 - 4294967296 =
    // -1294967296. The comparisons below still use the full value.
    EXPECT_EQ(big.getInt(), -1294967296);
    EXPECT_EQ(static_cast<int>(big), -1294967296);
    EXPECT_EQ(static_cast<long long>(big), 3000000000LL);
    EXPECT_TRUE(big > 0);
    EXPECT_FALSE(big == -1294967296);
    EXPECT_TRUE(big > RXCryptoInteger());

    RXCryptoInteger e20;
    e20.set(std::string("100000000000000000000"));
    EXPECT_EQ(static_cast<long long>(e20), LLONG_MAX);
    // The clamp to LLONG_MAX comes before the narrowing: its low 32 bits are all ones, which reads
    // as -1. The low 32 bits of 10^20 itself would give 1661992960.
    EXPECT_EQ(e20.getInt(), -1);
    EXPECT_TRUE(e20 > 2147483647);
    EXPECT_TRUE(e20 >= RXInteger(std::string("100000000000000000000")));
}

TEST(RXCryptoInteger, DividesWithFloorAndRefusesZero) {
    RXCryptoInteger seven(7), minusSeven(-7);
    EXPECT_EQ((seven / 2).getInt(), 3);
    // Floor, not C++ truncation: -3.5 goes down to -4, where a plain int division gives -3.
    EXPECT_EQ((minusSeven / 2).getInt(), -4);
    try {
        (void)(seven / 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Division by zero is not allowed.");
    }
    EXPECT_THROW(seven /= 0, std::invalid_argument);
    // A refused division must leave the holder as it was, so the 7 is still there for the next
    // step.
    EXPECT_EQ(seven.getInt(), 7);
    seven /= 7;
    EXPECT_EQ(seven.getInt(), 1);
}

TEST(RXCryptoInteger, ArithmeticAndSetting) {
    RXCryptoInteger h(40);
    EXPECT_EQ((h * -1).getInt(), -40);
    h += -50;
    EXPECT_EQ(h.getInt(), -10);
    h -= RXCryptoInteger(5);
    h *= 3;
    EXPECT_EQ(h.getInt(), -45);
    EXPECT_EQ((h + RXCryptoInteger(50)).getInt(), 5);
    EXPECT_EQ((h - 5).getInt(), -50);
    h.add(std::string("45"));
    EXPECT_EQ(h, 0);
    h = std::string("oops");
    EXPECT_EQ(h, 0);
    h = RXInteger(std::string("0x20"));
    EXPECT_EQ(h, 32);
    h.add(RXInteger(8));
    h = 3u;
    EXPECT_EQ(h, 3);
    EXPECT_EQ((RXCryptoInteger(9) / RXCryptoInteger(4)).getInt(), 2);
}

TEST(RXCryptoInteger, GetCarriesTheDisplayText) {
    RXCryptoInteger h;
    h.set(1234567LL);
    RXInteger v = h.get();
    EXPECT_EQ(v.displayText, "1.23");  // suffix comes from the unit table, absent here
    EXPECT_EQ(h.str(), "1234567");
    EXPECT_EQ(static_cast<RXInteger>(h).displayText, "1.23");
    // get() puts the text on the value it returns; the stored one keeps an empty text.
    EXPECT_EQ(h.value.displayText, "");
}

TEST(RXCryptoFloat, HoldsASingleFloat) {
    RXCryptoFloat f;
    EXPECT_EQ(f.get(), 0.0f);
    f = 1.5f;
    EXPECT_EQ((f * 2.0f).get(), 3.0f);
    EXPECT_EQ((f * RXCryptoFloat(4.0f)).get(), 6.0f);
    f *= 2.0f;
    EXPECT_EQ(static_cast<float>(f), 3.0f);
    // The float holder gives infinity here, while the integer holder and RXFloat throw on a zero
    // divisor.
    EXPECT_TRUE(std::isinf((f / 0.0f).get()));
    EXPECT_EQ(RXCryptoFloat::bitsToFloat(RXCryptoFloat::floatToBits(-2.25f)), -2.25f);
    EXPECT_EQ(RXCryptoFloat::floatToBits(1.0f), 0x3f800000u);
    EXPECT_TRUE(RXCryptoFloat(1.0f) < RXCryptoFloat(2.0f));
}

TEST(RXFloat, ArithmeticAndTexts) {
    // Both numbers are exact in binary, so the expected texts carry no rounding digits.
    RXFloat a(std::string("12.5")), b(0.25);
    EXPECT_EQ((a + b).str(), "12.75");
    EXPECT_EQ((a * b).str(), "3.125");
    EXPECT_EQ((b - a).str(), "-12.25");
    EXPECT_EQ(RXFloat(RXInteger(300)).str(), "300");
    EXPECT_DOUBLE_EQ((a / b).get(), 50.0);
    EXPECT_THROW(a / RXFloat(), std::invalid_argument);
    a.set(std::string("not a number"));
    // Text that does not parse leaves the old number standing.
    EXPECT_EQ(a.str(), "12.5");
    RXFloat s;
    s.setNumberWithStrData("1.5a");
    EXPECT_EQ(s.str(), "1500");
    s.setString();
    EXPECT_EQ(s.displayText, "1,500");
    EXPECT_TRUE(RXFloat(1.0) < RXFloat(2.0));
}
