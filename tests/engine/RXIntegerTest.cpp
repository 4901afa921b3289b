/*
 * Pins down the behaviour of RXInteger, an integer that goes past 64 bits, first with literal
 * results and then by comparison with GMP. The GMP tests take their operands from a shared list of
 * values around the limits of a signed 64-bit word, where a number has to change between its word
 * form and its wide form. Display texts are a separate concern: setString and setString2 build
 * them on request from the number and from a unit table that is shared by all RXInteger objects,
 * so tests that need suffixes install it for their own scope.
 */
#include "engine/RXInteger.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "engine/RXExcel.h"

namespace {

// A unit table whose row n is "S<n>", so the suffix shows which row was read.
struct UnitTable {
    RXExcel table;
    UnitTable() {
        // With one string column, strings[i] is row i, so the suffix "S2" proves that row 2 was
        // read.
        table.rowCount = 12;
        table.stringColumnCount = 1;
        for (int i = 0; i < 12; ++i) table.strings.push_back("S" + std::to_string(i));
        RXInteger::setUnitTable(&table);
    }
    // The destructor body runs before the table member is destroyed, so the shared pointer is
    // cleared while the table still exists. The reset also matters for the test that first builds
    // a text without a table.
    ~UnitTable() { RXInteger::setUnitTable(nullptr); }
};

}  // namespace

// Base zero lets the prefix choose the base: "0x10" is 16, "010" is octal 8 and "0b101" is 5.
// Spaces are skipped, even between digits. Text that fails to parse leaves the number as it was,
// which for a newly constructed one is 0.
TEST(RXInteger, ReadsTextWithBaseZeroAndKeepsValueOnBadText) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"0x10", "16"},  {"0X1f", "31"}, {"010", "8"},     {"0b101", "5"}, {"-25", "-25"},
        {"12 345", "12345"}, {" 7", "7"}, {"abc", "0"},      {"", "0"},      {"99999999999999999999999", "99999999999999999999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RXInteger(std::string(c.text)).str(), c.expected) << "text '" << c.text << "'";
    }
    RXInteger five(5);
    five.set(std::string("xyz"));
    EXPECT_EQ(five.str(), "5");
    five = "08";  // not a valid octal number
    EXPECT_EQ(five.str(), "5");
}

// Fractions are cut toward zero here, so -2.9 gives -2, unlike division, which floors. The value
// 1e20 is exactly representable as a double, so all its digits can be compared.
TEST(RXInteger, ConstructsFromMachineNumbers) {
    EXPECT_EQ(RXInteger(-5LL), -5);
    EXPECT_EQ(RXInteger(18446744073709551615ULL).str(), "18446744073709551615");
    EXPECT_EQ(RXInteger(4294967295u).str(), "4294967295");
    EXPECT_EQ(RXInteger(-2.9).str(), "-2");
    EXPECT_EQ(RXInteger(1e20).str(), "100000000000000000000");
    RXInteger f;
    f = 3.99f;
    EXPECT_EQ(f, 3);
    f = -3.99f;
    EXPECT_EQ(f, -3);
    // Values GMP or the bare cast cannot take read as something sane instead of trapping.
    EXPECT_EQ(RXInteger(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(RXInteger(std::numeric_limits<double>::quiet_NaN()), 0);
    f = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(f, 0);
    // The check goes through get(), which clamps by itself, so it fixes what is reported for a
    // float beyond the word and not the digits that are held.
    f = 1e30f;
    EXPECT_EQ(f.get(), LLONG_MAX);
}

// Quotients round toward minus infinity, not toward zero as built-in C++ division does: -7 / 2 is
// -3.5 and becomes -4. The remainder follows from that: -7 - (-4 * 2) = 1. Both signs and the
// signed, unsigned and RXInteger divisors have to agree on this.
TEST(RXInteger, FloorDivisionAndModulo) {
    EXPECT_EQ(RXInteger(-7) / RXInteger(2), -4);
    EXPECT_EQ(RXInteger(7) / RXInteger(2), 3);
    EXPECT_EQ(RXInteger(-7) / 2UL, -4);
    EXPECT_EQ(RXInteger(7) / RXInteger(-2), -4);
    EXPECT_EQ(RXInteger(7) / -2, -4);
    EXPECT_EQ(RXInteger(-7) / -2L, 3);
    EXPECT_EQ(RXInteger(-7) % RXInteger(2), 1);
    EXPECT_EQ(RXInteger(7) % 3, 1);
    RXInteger v(-9);
    v /= 2UL;
    EXPECT_EQ(v, -5);
    v.div(RXInteger(-5));
    EXPECT_EQ(v, 1);
}

// The zero check has to come before the division, because GMP raises a fatal signal on a zero
// divisor, and before the number is written, because v must still be 42 after all the failed
// attempts, including the in-place ones.
TEST(RXInteger, DivisionByZeroThrowsAndKeepsTheValue) {
    RXInteger v(42);
    EXPECT_THROW(v / RXInteger(0), std::invalid_argument);
    EXPECT_THROW(v / 0UL, std::invalid_argument);
    EXPECT_THROW(v /= 0UL, std::invalid_argument);
    EXPECT_THROW(v /= RXInteger(), std::invalid_argument);
    EXPECT_THROW(v % 0, std::invalid_argument);
    try {
        v /= 0;
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Division by zero is not allowed.");
    }
    EXPECT_EQ(v, 42);
}

// LONG_MIN has no positive counterpart in a long, so subtracting it cannot be done by negating it
// and adding. 0 - LONG_MIN is 9223372036854775808, one above LONG_MAX, and needs the wide form.
// The literal texts assume a 64-bit long.
TEST(RXInteger, AddsAndSubtractsEveryLong) {
    EXPECT_EQ(RXInteger(10) + -3L, 7);
    EXPECT_EQ(RXInteger(10) - -3L, 13);
    EXPECT_EQ((RXInteger(0) + LONG_MIN).str(), "-9223372036854775808");
    EXPECT_EQ((RXInteger(0) - LONG_MIN).str(), "9223372036854775808");
    RXInteger v(1);
    v += LONG_MAX;
    EXPECT_EQ(v.str(), "9223372036854775808");
    v -= RXInteger(std::string("9223372036854775808"));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(5L + v, 5);
    RXInteger big(std::string("123456789012345678901234567890"));
    EXPECT_EQ((big * big).str(), "15241578753238836750495351562536198787501905199875019052100");
    EXPECT_EQ(RXInteger(6) * 7, 42);
    // Adding a std::string joins texts: the number is written in decimal and the string is not
    // parsed.
    EXPECT_EQ(RXInteger(12) + std::string("ab"), "12ab");
    EXPECT_EQ(std::string("ab") + big, "ab123456789012345678901234567890");
}

// The three conversions treat numbers out of range differently. get() clamps to the nearest limit,
// getInt64() keeps the low 64 bits, so 2^63 reads as LLONG_MIN and 2^64 - 1 as -1, and getUINT64()
// turns a negative number into 0.
TEST(RXInteger, ConversionsClampOrWrapAsDocumented) {
    RXInteger e20(std::string("100000000000000000000"));
    EXPECT_EQ(e20.get(), LLONG_MAX);
    EXPECT_EQ((RXInteger(0) - e20).get(), LLONG_MIN);
    RXInteger two63(std::string("9223372036854775808"));
    EXPECT_EQ(two63.getInt64(), LLONG_MIN);
    EXPECT_EQ(RXInteger(-5).getInt64(), -5);
    EXPECT_EQ(RXInteger().getInt64(), 0);
    EXPECT_EQ(RXInteger(std::string("18446744073709551615")).getInt64(), -1);
    EXPECT_EQ(RXInteger(-5).getUINT64(), 0ULL);
    EXPECT_EQ(RXInteger(std::string("18446744073709551615")).getUINT64(), 18446744073709551615ULL);
    EXPECT_DOUBLE_EQ(RXInteger(12345).getDouble(), 12345.0);
    EXPECT_EQ(RXInteger(0).str(), "0");
    EXPECT_EQ(RXInteger(-12).str(), "-12");
}

TEST(RXInteger, ComparesExactly) {
    // 3000000000 does not fit a 32-bit int. Cut to one, it would be -1294967296 and both
    // comparisons below would fail.
    RXInteger three(3000000000LL);
    EXPECT_TRUE(three > 0);
    EXPECT_TRUE(three > 2147483647);
    EXPECT_TRUE(RXInteger(-1) < 0);
    EXPECT_EQ(RXInteger(5).compare(RXInteger(9)), -1);
    EXPECT_EQ(RXInteger(9).compare(9L), 0);
    EXPECT_EQ(RXInteger(9).compare(-9L), 1);
    EXPECT_TRUE(RXInteger(2) <= RXInteger(2));
    EXPECT_TRUE(RXInteger(2) != 3);
}

TEST(RXInteger, MultipliesByFloatFactorRoundedToHundredths) {
    struct Case {
        long long value;
        float factor;
        long long expected;
    } cases[] = {
        {1000, 1.5f, 1500}, {1001, 1.5f, 1501},  {7, 0.5f, 3},      {999, 0.333f, 329},
        {1000, 0.125f, 130}, {1000, 1.2349f, 1230}, {100, 2.0f, 200}, {-7, 0.5f, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((RXInteger(c.value) * c.factor).get(), c.expected) << c.value << " x " << c.factor;
        RXInteger inPlace(c.value);
        inPlace *= c.factor;
        EXPECT_EQ(inPlace.get(), c.expected);
    }
}

TEST(RXInteger, PowersAndLetterSuffixedNumbers) {
    RXInteger p;
    p.pow(10, 20);
    EXPECT_EQ(p.str(), "100000000000000000000");
    // A negative exponent gives 0, the whole part of 1/2, and replaces the value left by the
    // previous call.
    p.pow(2, -1);
    EXPECT_EQ(p, 0);
    // The operator ^ means power here, not the built-in exclusive or, which would give 7.
    EXPECT_EQ(RXInteger(3) ^ 4, 81);
    RXInteger s;
    // The letter scales by thousands: "a" multiplies by 1000 and "b" by 1000000, while digits
    // without a letter are taken as they are.
    s.setNumberWithStrData("12a");
    EXPECT_EQ(s, 12000);
    s.setNumberWithStrData("5b");
    EXPECT_EQ(s, 5000000);
    s.setNumberWithStrData("77");
    EXPECT_EQ(s, 77);
}

// setString writes commas below one million and units from there on; setString2 uses units from
// 1000. The row is the number of three-digit groups after the leading one, so 1234567 has two and
// reads S2. Two decimals are cut, not rounded, and trailing zeros are dropped: 999999 gives
// 999.99S1 and 1204567 gives 1.2S2.
TEST(RXInteger, CommaAndUnitDisplayTexts) {
    UnitTable units;
    struct Case {
        const char* value;
        const char* text;
        const char* text2;
    } cases[] = {
        {"0", "0", "0"},
        {"999", "999", "999"},
        {"1000", "1,000", "1S1"},
        {"1234", "1,234", "1.23S1"},
        {"12000", "12,000", "12S1"},
        {"100500", "100,500", "100.5S1"},
        {"999999", "999,999", "999.99S1"},
        {"1000000", "1S2", "1S2"},
        {"1050000", "1.05S2", "1.05S2"},
        {"1500000", "1.5S2", "1.5S2"},
        {"1234567", "1.23S2", "1.23S2"},
        {"1204567", "1.2S2", "1.2S2"},
        {"1034567", "1.03S2", "1.03S2"},
        {"1004567", "1S2", "1S2"},
        {"1999999", "1.99S2", "1.99S2"},
        {"12345678", "12.34S2", "12.34S2"},
        {"123456789", "123.45S2", "123.45S2"},
        {"1234567890", "1.23S3", "1.23S3"},
        {"1000000000000000000000000000000", "1S10", "1S10"},
        {"-1234", "-1,234", "-1.23S1"},
        {"-1234567", "-1.23S2", "-1.23S2"},
    };
    for (const Case& c : cases) {
        RXInteger v{std::string(c.value)};
        v.setString();
        EXPECT_EQ(v.displayText, c.text) << c.value;
        v.setString2();
        EXPECT_EQ(v.displayText, c.text2) << c.value;
    }
}

TEST(RXInteger, RowsMissingFromTheUnitTableGiveEmptySuffixes) {
    RXInteger v(std::string("1230000000000000000000000000000000000000000000000"));
    // This call must stay ahead of the UnitTable below. A missing table and a missing row both
    // drop the suffix and keep the digits.
    v.setString();
    EXPECT_EQ(v.displayText, "1.23");  // no table at all
    UnitTable units;                   // 12 rows: row 16 is not there
    v.setString();
    EXPECT_EQ(v.displayText, "1.23");
}

// The text belongs to the object that built it and is not refreshed when the number changes.
// Copies, assignments and results of arithmetic do not receive it, so setString has to be called
// again after a change before the text is shown.
TEST(RXInteger, DisplayTextIsACacheOnlyTheTextBuildersWrite) {
    RXInteger v(1234);
    EXPECT_EQ(v.displayText, "");
    v.setString();
    EXPECT_EQ(v.displayText, "1,234");
    RXInteger copy(v);
    EXPECT_EQ(copy.displayText, "");
    RXInteger assigned;
    assigned = v;
    EXPECT_EQ(assigned.displayText, "");
    v = 5;
    v += 1L;
    EXPECT_EQ(v.displayText, "1,234");
    EXPECT_EQ((v + 1L).displayText, "");
    v.setString();
    EXPECT_EQ(v.displayText, "6");
}

TEST(RXInteger, DisplayTextReadsTheSameAcrossShortAndLongTexts) {
    UnitTable units;
    // One number given texts of growing and shrinking length: seven characters and fewer
    // are kept in the number itself, longer ones beside it; every read sees the last text.
    const char* steps[][2] = {
        {"123456", "123,456"},
        {"-123456", "-123,456"},
        {"12345678", "12.34S2"},
        {"1", "1"},
        {"", "1"},  // a text that is no number keeps the value
        {"999999999", "999.99S2"},
        {"-99", "-99"},
        {"1000000000000000000000000000000", "1S10"},
    };
    RXInteger v;
    for (const auto& step : steps) {
        if (*step[0]) v = std::string(step[0]);
        // Building two texts in a row makes one number replace a text by another of a different
        // length. For 123456 the first is "123.45S1" with eight characters and the second
        // "123,456" with seven, which crosses the limit between the two kinds of storage.
        v.setString2();
        v.setString();
        const std::string expected = step[1];
        const std::string read = v.displayText;
        EXPECT_EQ(read, expected) << step[0];
        EXPECT_EQ(v.displayText.size(), expected.size()) << step[0];
        EXPECT_TRUE(v.displayText == expected) << step[0];
        EXPECT_FALSE(v.displayText != expected.c_str()) << step[0];
        EXPECT_EQ("<" + v.displayText + ">", "<" + expected + ">") << step[0];
        EXPECT_EQ(std::string("x") + v.displayText, "x" + expected) << step[0];
    }
    // Clearing drops the text but leaves the number, so the next setString can rebuild it.
    v.displayText.clear();
    EXPECT_TRUE(v.displayText.empty());
    EXPECT_EQ(v.displayText, "");
    v.setString();
    EXPECT_EQ(v.displayText, "1S10");
}

namespace {

// The reference: the same operation done on bare GMP integers.
std::string gmpText(mpz_srcptr z) {
    char* raw = mpz_get_str(nullptr, 10, z);
    std::string out(raw);
    void (*release)(void*, size_t) = nullptr;
    // Given a null buffer, mpz_get_str allocates with GMP's current allocator, so the text must go
    // back through GMP's matching free function. That function also wants the block size, which is
    // the text length plus the terminating zero.
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(raw, out.size() + 1);
    return out;
}

// Owns one GMP integer for the length of a scope, so a reference value is released even when a
// test leaves early.
struct Gmp {
    mpz_t z;
    explicit Gmp(const char* text) { mpz_init_set_str(z, text, 10); }
    Gmp() { mpz_init(z); }
    ~Gmp() { mpz_clear(z); }
    // An mpz_t points to its digits, so a member-wise copy would have both destructors clear the
    // same memory.
    Gmp(const Gmp&) = delete;
    Gmp& operator=(const Gmp&) = delete;
    std::string str() const { return gmpText(z); }
};

// Values on both sides of the machine word's limits, where a word result overflows into a
// wide one and a wide result comes back to the word.
const char* const kEdgeValues[] = {
    "0", "1", "-1", "2", "-2", "7", "-7", "100",
    "3037000499", "-3037000499", "3037000500", "4294967296", "-4294967296",
    "9223372036854775806", "9223372036854775807", "-9223372036854775807", "-9223372036854775808",
    "9223372036854775808", "-9223372036854775809", "18446744073709551615", "-18446744073709551615",
    "18446744073709551616", "100000000000000000000", "-100000000000000000000",
    "123456789012345678901234567890",
};

}  // namespace

// Pairs each edge value with each other and with itself, in both orders. 3037000499 squared still
// fits a signed 64-bit word and 3037000500 squared does not, which puts the product on both sides
// of the overflow check.
TEST(RXInteger, ArithmeticAtTheWordLimitsMatchesGmp) {
    for (const char* x : kEdgeValues) {
        for (const char* y : kEdgeValues) {
            const RXInteger a{std::string(x)};
            const RXInteger b{std::string(y)};
            const Gmp ga(x);
            const Gmp gb(y);
            Gmp sum, difference, product;
            mpz_add(sum.z, ga.z, gb.z);
            mpz_sub(difference.z, ga.z, gb.z);
            mpz_mul(product.z, ga.z, gb.z);
            const std::string where = std::string(x) + " and " + y;
            EXPECT_EQ((a + b).str(), sum.str()) << where;
            EXPECT_EQ((a - b).str(), difference.str()) << where;
            EXPECT_EQ((a * b).str(), product.str()) << where;
            const int order = mpz_cmp(ga.z, gb.z);
            // mpz_cmp promises only the sign of its result, while compare() gives exactly -1, 0 or
            // 1, so the reference is reduced to those first.
            EXPECT_EQ(a.compare(b), (order > 0) - (order < 0)) << where;
            EXPECT_EQ(a == b, order == 0) << where;
            EXPECT_EQ(a < b, order < 0) << where;
            EXPECT_EQ(a >= b, order >= 0) << where;

            // One object carries the value through three steps: the subtraction must bring back a
            // exactly, or the product that follows starts from a wrong number.
            RXInteger inPlace(a);
            inPlace += b;
            EXPECT_EQ(inPlace.str(), sum.str()) << where;
            inPlace -= b;
            EXPECT_EQ(inPlace.str(), a.str()) << where;
            inPlace *= b;
            EXPECT_EQ(inPlace.str(), product.str()) << where;
            // A result back inside the word range is a word again.
            EXPECT_EQ(inPlace.fitsLong(), mpz_fits_slong_p(product.z) != 0) << where;

            // Zero divisors have to be skipped before the GMP calls, which would stop the whole
            // test program.
            if (mpz_sgn(gb.z) == 0) continue;
            Gmp quotient, remainder;
            // The fdiv functions floor like RXInteger does. The hardest pair is
            // -9223372036854775808 / -1, whose quotient is one above LONG_MAX.
            mpz_fdiv_q(quotient.z, ga.z, gb.z);
            mpz_fdiv_r(remainder.z, ga.z, gb.z);
            EXPECT_EQ((a / b).str(), quotient.str()) << where;
            EXPECT_EQ((a % b).str(), remainder.str()) << where;
            RXInteger divided(a);
            divided /= b;
            EXPECT_EQ(divided.str(), quotient.str()) << where;
        }
    }
}

TEST(RXInteger, MachineOperandsAtTheWordLimitsMatchGmp) {
    const long longs[] = {0, 1, -1, 3, -3, 100, LONG_MAX, LONG_MAX - 1, LONG_MIN, LONG_MIN + 1};
    for (const char* x : kEdgeValues) {
        const RXInteger a{std::string(x)};
        const Gmp ga(x);
        for (long l : longs) {
            Gmp gl;
            mpz_set_si(gl.z, l);
            Gmp sum, difference, product;
            mpz_add(sum.z, ga.z, gl.z);
            mpz_sub(difference.z, ga.z, gl.z);
            mpz_mul(product.z, ga.z, gl.z);
            const std::string where = std::string(x) + " and " + std::to_string(l);
            EXPECT_EQ((a + l).str(), sum.str()) << where;
            EXPECT_EQ((a - l).str(), difference.str()) << where;
            EXPECT_EQ((a * l).str(), product.str()) << where;
            const int order = mpz_cmp_si(ga.z, l);
            EXPECT_EQ(a.compare(l), (order > 0) - (order < 0)) << where;
            if (l == 0) continue;
            Gmp quotient;
            mpz_fdiv_q(quotient.z, ga.z, gl.z);
            EXPECT_EQ((a / l).str(), quotient.str()) << where;
            // The unsigned GMP function suits only positive divisors, since a negative l would be
            // converted to a huge unsigned one.
            if (l > 0) {
                mpz_fdiv_q_ui(quotient.z, ga.z, static_cast<unsigned long>(l));
                EXPECT_EQ((a / static_cast<unsigned long>(l)).str(), quotient.str()) << where;
            }
        }
        // An unsigned divisor past the signed range.
        Gmp quotient;
        // Read as a signed long, this divisor would be -1 and 7 would give -7 in place of 0.
        mpz_fdiv_q_ui(quotient.z, ga.z, ULONG_MAX);
        EXPECT_EQ((a / ULONG_MAX).str(), quotient.str()) << x;

        // A float factor past the word: the product promotes before the hundredths floor.
        Gmp scaled;
        mpz_mul_si(scaled.z, ga.z, 150);
        mpz_fdiv_q_ui(scaled.z, scaled.z, 100);
        EXPECT_EQ((a * 1.5f).str(), scaled.str()) << x;
        // 3.0 is exactly 300 hundredths, so the division by 100 leaves nothing over and a plain
        // multiplication by 3 serves as the reference.
        mpz_mul_si(scaled.z, ga.z, 3);
        EXPECT_EQ((a * 3.0f).str(), scaled.str()) << x;
    }
}

TEST(RXInteger, ConversionsAtTheWordLimitsMatchGmp) {
    for (const char* x : kEdgeValues) {
        const RXInteger a{std::string(x)};
        const Gmp ga(x);
        EXPECT_EQ(a.str(), x);
        EXPECT_EQ(a.sign(), mpz_sgn(ga.z)) << x;
        EXPECT_EQ(a.fitsLong(), mpz_fits_slong_p(ga.z) != 0) << x;
        // Truncated toward zero past 2^53, where a plain cast would round.
        EXPECT_EQ(a.getDouble(), mpz_get_d(ga.z)) << x;
        const long long clamped =
            mpz_fits_slong_p(ga.z) ? mpz_get_si(ga.z) : (mpz_sgn(ga.z) > 0 ? LLONG_MAX : LLONG_MIN);
        EXPECT_EQ(a.get(), clamped) << x;
        // mpz_get_ui returns the low bits of the absolute value, so the sign is put back by
        // subtracting from zero in unsigned arithmetic. -18446744073709551615 thus reads as 1
        // through getInt64(). Numbers wider than 64 bits are left out of this check.
        if (mpz_sizeinbase(ga.z, 2) <= 64) {
            const unsigned long long low = mpz_get_ui(ga.z);
            EXPECT_EQ(a.getInt64(), static_cast<long long>(mpz_sgn(ga.z) < 0 ? 0ULL - low : low)) << x;
            EXPECT_EQ(a.getUINT64(), mpz_sgn(ga.z) > 0 ? low : 0ULL) << x;
        }
        Gmp round;
        a.toMpz(round.z);
        EXPECT_EQ(mpz_cmp(round.z, ga.z), 0) << x;
        // Starting from 5 shows that setMpz replaces the old number. A GMP value within the word
        // range must also come back in word form, which fitsLong() tells.
        RXInteger back(5);
        back.setMpz(ga.z);
        EXPECT_EQ(back, a) << x;
        EXPECT_EQ(back.fitsLong(), a.fitsLong()) << x;
        // Negation by subtraction from zero, both ways across the word's asymmetric ends.
        Gmp negated;
        mpz_neg(negated.z, ga.z);
        EXPECT_EQ((RXInteger(0) - a).str(), negated.str()) << x;
        EXPECT_EQ((a * -1L).str(), negated.str()) << x;
    }
}

// The three texts are a small number, the lowest word value and a wide number. Each is copied,
// moved and assigned over the other form, so storage has to be taken up and given up in both
// directions.
TEST(RXInteger, CopiesMovesAndAliasesKeepTheNumberInEitherForm) {
    for (const char* x : {"42", "-9223372036854775808", "123456789012345678901234567890"}) {
        const RXInteger source{std::string(x)};
        RXInteger copy(source);
        EXPECT_EQ(copy.str(), x);
        RXInteger assigned(7);
        assigned = source;
        EXPECT_EQ(assigned.str(), x);
        assigned = 7;
        EXPECT_EQ(assigned, 7);
        assigned = copy;
        RXInteger moved(std::move(copy));
        EXPECT_EQ(moved.str(), x);
        RXInteger target(std::string("99999999999999999999999"));
        target = std::move(moved);
        EXPECT_EQ(target.str(), x);
        // The same object on both sides.
        RXInteger twice(source);
        // The right operand is the object being written, so its value has to be read in full
        // before the result is stored.
        twice += twice;
        Gmp g(x);
        mpz_mul_ui(g.z, g.z, 2);
        EXPECT_EQ(twice.str(), g.str());
        twice -= twice;
        EXPECT_EQ(twice, 0);
        EXPECT_TRUE(twice.fitsLong());
        RXInteger squared(source);
        squared *= squared;
        // g was doubled above and has to be set again before it is squared.
        mpz_set_str(g.z, x, 10);
        mpz_mul(g.z, g.z, g.z);
        EXPECT_EQ(squared.str(), g.str());
    }
}

// 9223372036854775807 has six full groups after the leading 9, hence S6, and 10^20 has six after
// "100". The lowest word value needs care because its magnitude does not fit a signed word.
TEST(RXInteger, DisplayTextsOfWideNumbersMatchTheirDigits) {
    UnitTable units;
    struct Case {
        const char* value;
        const char* shown;
        const char* shown2;
    } cases[] = {
        {"9223372036854775807", "9.22S6", "9.22S6"},
        {"-9223372036854775808", "-9.22S6", "-9.22S6"},
        {"9223372036854775808", "9.22S6", "9.22S6"},
        {"100000000000000000000", "100S6", "100S6"},
        {"123456789012345678901234567890", "123.45S9", "123.45S9"},
    };
    for (const Case& c : cases) {
        RXInteger v{std::string(c.value)};
        v.setString();
        EXPECT_EQ(v.displayText, c.shown) << c.value;
        v.setString2();
        EXPECT_EQ(v.displayText, c.shown2) << c.value;
    }
}
