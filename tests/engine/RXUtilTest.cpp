/*
 * Checks the RXUtil helpers for number, duration and name texts, parsing, UTF-8 and encoding,
 * mostly by running tables of inputs and expected results. Some helpers depend on shared state:
 * big numbers take their suffix from the unit table given to RXInteger, duration words come from
 * the installed string table, and elapsed times are measured on the game clock. Small scope
 * objects set up that state for one test and remove it afterwards, and a later test relies on the
 * string table being gone.
 */
#include "engine/RXUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/RXCryptoInteger.h"
#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "support/ScopedClock.h"

namespace {

// "unit_desc" as the renderer holds it: row n, string column 0, is the suffix of 1000^n.
class UnitSuffixes {
public:
    // RXInteger is given a pointer to m_table, so this object has to stay in scope as long as unit
    // texts are made. With one string column, row n is simply strings[n].
    UnitSuffixes() {
        const char* suffixes[] = {"", "K", "M", "B", "T", "aa", "ab"};
        m_table.rowCount = 7;
        m_table.columnCount = 0;
        m_table.stringColumnCount = 1;
        for (const char* s : suffixes) m_table.strings.push_back(s);
        RXInteger::setUnitTable(&m_table);
    }
    // Withdraws the pointer before m_table is destroyed, so that it never dangles.
    ~UnitSuffixes() { RXInteger::setUnitTable(nullptr); }

private:
    RXExcel m_table;
};

// Duration words with texts that show which row was used.
std::map<int, std::string> durationWords() {
    return {{30, "d"},
            {31, "s"},
            {32, "m"},
            {43, "{0} days ago"},
            {44, "{0} hours ago"},
            {381, "h"},
            {806, "just now"},
            {1302, "{0} min ago"},
            {1717, "[day]D [hour]H"},
            {1718, "[hour]:[min]:[sec]"},
            {1889, "hr"}};
}

}  // namespace

TEST(RXUtilNumbers, PlainDecimalTexts) {
    EXPECT_EQ(RXUtil::IntToString(0), "0");
    EXPECT_EQ(RXUtil::IntToString(18446744073709551615ULL), "18446744073709551615");
    EXPECT_EQ(RXUtil::uint64_to_string(1234567), "1234567");
    // Written as a subtraction because 9223372036854775808 does not fit in a long long literal.
    EXPECT_EQ(RXUtil::SintToString(-9223372036854775807LL - 1), "-9223372036854775808");
    EXPECT_EQ(RXUtil::SintToString(42), "42");
}

TEST(RXUtilNumbers, DisplayTextOfBigValues) {
    UnitSuffixes units;
    struct Case {
        unsigned long long value;
        const char* text;
    };
    // Below one million the digits are grouped with commas. From there on the suffix of the
    // largest fitting power of 1000 is used, with at most two decimals and no trailing zeros:
    // 1204567 gives 1.2M. The largest 64-bit value is about 18.44 * 1000^6, which is row 6, "ab".
    const Case cases[] = {
        {0, "0"},
        {12, "12"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {123456, "123,456"},
        {999999, "999,999"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {1034567, "1.03M"},
        {1204567, "1.2M"},
        {1004567, "1M"},
        {1999999, "1.99M"},  // cut, not rounded
        {12345678, "12.34M"},
        {123456789, "123.45M"},
        {1234567890, "1.23B"},
        {18446744073709551615ULL, "18.44ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RXUtil::addComma(c.value, 0, 0), c.text);
        EXPECT_EQ(RXUtil::addComma(RXInteger(c.value)), c.text);
        // RXCryptoInteger is built from a signed value, so the one case above the signed maximum
        // is left out.
        if (c.value <= 9223372036854775807ULL) {
            EXPECT_EQ(RXUtil::addComma(RXCryptoInteger(static_cast<long long>(c.value))), c.text);
        }
    }
    // This number is above the signed 64-bit maximum, so it also shows that the text is not read
    // as a signed value.
    EXPECT_EQ(RXUtil::addComma(RXInteger(std::string("12345678901234567890"))), "12.34ab");
}

TEST(RXUtilNumbers, CommaTextOfDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"1", "1"}, {"123", "123"}, {"1234", "1,234"}, {"123456", "123,456"}, {"1234567", "1,234,567"},
    };
    // The explicit std::string picks the overload for digit texts, which groups every digit and
    // uses no suffix: 1234567 stays 1,234,567 here and is not shortened to 1.23M.
    for (const auto& [in, out] : cases) EXPECT_EQ(RXUtil::addComma(std::string(in)), out) << in;
}

TEST(RXUtilNumbers, PercentTexts) {
    // Four digits are kept from the first non-zero decimal on, so 0.0123 gives 0.01230. The count
    // follows the rounded value: 0.0999999 becomes 0.1000. The input is already a percentage and
    // is not multiplied by 100.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0000%"},
        {0.5f, "0.5000%"},
        {0.0123f, "0.01230%"},
        {12.5f, "12.5000%"},
        {1.0f, "1.0000%"},
        {100.0f, "100.0000%"},
        {33.333333f, "33.3333%"},
        {0.25f, "0.2500%"},
        {-0.5f, "-0.5000%"},
        {0.0999999f, "0.1000%"},
        {0.00012f, "0.0001200%"},
        // Roundings that run over into the whole part carry into it.
        {12.99999f, "13.0000%"},
        {0.99999f, "1.0000%"},
        {99.99999f, "100.0000%"},
        {-9.99999f, "-10.0000%"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(RXUtil::formatValueWith4DigitsAfterFirstNonZero(value), text) << value;
}

TEST(RXUtilParsing, NumbersFromText) {
    // Reading skips leading blanks and stops at the first character that does not belong to the
    // number. Text without a number gives 0, which cannot be told from a real 0.
    EXPECT_EQ(RXUtil::StringToInt("  42abc"), 42);
    EXPECT_EQ(RXUtil::StringToInt("-7"), -7);
    EXPECT_EQ(RXUtil::StringToInt("abc"), 0);
    EXPECT_EQ(RXUtil::StringToInt(""), 0);
    // The value needs more than 32 bits, and reading ends at the separator.
    EXPECT_EQ(RXUtil::StringToInt64("9000000000|1"), 9000000000LL);
    EXPECT_FLOAT_EQ(RXUtil::StringToFloat("2.5x"), 2.5f);
    EXPECT_EQ(RXUtil::convertStringToHex("FF8800"), 0xFF8800u);
    EXPECT_EQ(RXUtil::convertStringToHex("00ff00>"), 0x00FF00u);
    EXPECT_EQ(RXUtil::convertStringToHex("zz"), 0u);
    EXPECT_EQ(RXUtil::convertStringToHex(""), 0u);
}

TEST(RXUtilParsing, Fields) {
    // The count is the number of separators plus one, so "|" has two empty fields, but an empty
    // text has none.
    const std::pair<const char*, int> counts[] = {{"", 0}, {"7", 1}, {"7|", 2}, {"|", 2}, {"3|5|8", 3}};
    for (const auto& [text, n] : counts) EXPECT_EQ(RXUtil::getDataCountInString(text), n) << text;

    struct Case {
        const char* text;
        int k;
        int value;
    };
    // An index past the end is taken modulo the field count: with three fields, 3 reads field 0
    // and 4 reads field 1. Callers need getDataCountInString to notice the end. An empty field
    // reads as 0.
    const Case fields[] = {
        {"3|5|8", 0, 3}, {"3|5|8", 1, 5}, {"3|5|8", 2, 8}, {"42", 0, 42},
        {"3||8", 1, 0},  {"7|", 1, 0},    {"3|5|8", 3, 3}, {"3|5|8", 4, 5},  // past the end: round again from field 0
    };
    for (const Case& c : fields) EXPECT_EQ(RXUtil::getDataInString(c.text, c.k), c.value) << c.text << " " << c.k;

    EXPECT_EQ(RXUtil::splitString("a|b||c", '|'), (std::vector<std::string>{"a", "b", "", "c"}));
    // An empty text splits into one empty part, unlike getDataCountInString, which counts 0 fields
    // for it.
    EXPECT_EQ(RXUtil::splitString("", '|'), (std::vector<std::string>{""}));
}

TEST(RXUtilParsing, ReplaceString) {
    struct Case {
        const char *text, *from, *to, *result;
    };
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},  // inserted copies are not scanned again
        {"#ITEM# and #ITEM#", "#ITEM#", "gem", "gem and gem"},
        {"abab", "ab", "", ""},
        {"xyz", "q", "r", "xyz"},
        {"", "a", "b", ""},
        {"abc", "", "x", "abc"},  // an empty search text changes nothing
    };
    for (const Case& c : cases) EXPECT_EQ(RXUtil::replaceString(c.text, c.from, c.to), c.result) << c.text;
}

TEST(RXUtilDurations, ClockTexts) {
    testsupport::ScopedStringTable words(durationWords());
    struct Case {
        long long s;
        // Zero minutes are shown only when forceMinutes is set, while other minutes appear anyway:
        // 125 seconds read 02m 05s without the flag. Seconds need forceSeconds, so 65 seconds
        // without it read 01m.
        unsigned char forceMinutes, forceSeconds;
        const char* text;
    };
    const Case cases[] = {
        {3661, 1, 1, "01h 01m 01s"}, {59, 0, 1, "59s"},        {125, 0, 1, "02m 05s"},
        {0, 1, 1, "00m 00s"},        {90000, 1, 0, "01h 00m"},  // days are not shown
        {3600, 0, 1, "01h00s"},      {65, 0, 0, "01m"},        {7200, 1, 0, "02h 00m"},
    };
    for (const Case& c : cases) EXPECT_EQ(RXUtil::TimeToString(c.s, 0, c.forceMinutes, c.forceSeconds), c.text) << c.s;

    // 90061 seconds are 25 hours, 1 minute and 1 second; the hours run on past 24.
    EXPECT_EQ(RXUtil::TimeToString2(90061), "25:01:01");
    EXPECT_EQ(RXUtil::TimeToString2(0), "00:00:00");
    // Without an hour part the minutes run on: 3725 seconds are 62 minutes and 5 seconds.
    EXPECT_EQ(RXUtil::TimeToString3(3725), "62:05");
    EXPECT_EQ(RXUtil::TimeToString4(3725), "01:02:00");
}

// Stopwatch texts as the battle timers show them: the hundredths are cut from the single
// precision product, so a value stored just below a whole hundredth (0.29f is 0.2899999...)
// still reads its own hundredth. Huge and non-finite values are clamped, never cast unchecked.
TEST(RXUtilDurations, StopwatchTextsCutHundredthsFromTheFloatProduct) {
    struct Case {
        float s;
        const char* sec;
        const char* min;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // In single precision 0.29f * 100 rounds to 29, while in double it stays just below and would
    // be cut to 28. The infinite case takes seconds and hundredths each from the clamped
    // 9223372036854775807: % 60 is 7, % 100 is 7, and / 60 % 60 gives the 30 minutes.
    const Case cases[] = {
        {0.29f, "00.29", "00:00.29"},    {125.07f, "05.07", "02:05.07"},
        {59.99f, "59.99", "00:59.99"},   {0.0f, "00.00", "00:00.00"},
        {65.25f, "05.25", "01:05.25"},   {3725.5f, "05.50", "02:05.50"},
        {3661.07f, "01.07", "01:01.07"}, {std::numeric_limits<float>::quiet_NaN(), "00.00", "00:00.00"},
        {inf, "07.07", "30:07.07"},  // clamped to the largest 64-bit value
        {1e30f, "07.07", "30:07.07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RXUtil::SecToString(c.s, 1), c.sec) << c.s;
        EXPECT_EQ(RXUtil::MinToString(c.s, 1), c.min) << c.s;
    }
}

TEST(RXUtilDurations, WordTextsAtTheirBoundaries) {
    testsupport::ScopedStringTable words(durationWords());
    // Up to 86399 seconds row 1718 is filled in without leading zeros. From a full day on row 1717
    // takes over and drops minutes and seconds, so 90061 reads 1D 1H.
    const std::pair<long long, const char*> five[] = {
        {0, "0:0:0"}, {59, "0:0:59"}, {3661, "1:1:1"}, {86399, "23:59:59"}, {86400, "1D 0H"}, {90061, "1D 1H"},
    };
    for (const auto& [s, text] : five) EXPECT_EQ(RXUtil::TimeToString5(s), text) << s;

    // Two neighbouring units are shown at most, and smaller ones are cut: 86399 seconds lose their
    // last 59 and read 23hr59m.
    const std::pair<long long, const char*> six[] = {
        {0, "0s"},       {59, "59s"},        {60, "1m0s"},     {3599, "59m59s"},
        {3600, "1hr0m"}, {86399, "23hr59m"}, {86400, "1d0hr"}, {90061, "1d1hr"},
    };
    for (const auto& [s, text] : six) EXPECT_EQ(RXUtil::TimeToString6(s), text) << s;
}

TEST(RXUtilDurations, ElapsedTimeOnTheGameClock) {
    testsupport::ScopedStringTable words(durationWords());
    testsupport::ScopedClock device(1704067200);
    const _FILETIME now = app::FTGetNow();
    // Minutes are cut to whole numbers first, and up to ten still count as now: 659 / 60 is 10,
    // 660 / 60 is 11.
    const std::pair<int, const char*> cases[] = {
        {0, "just now"},         {600, "just now"},     {659, "just now"},
        {660, "11 min ago"},     {3599, "59 min ago"},  {3600, "1 hours ago"},
        {86399, "23 hours ago"}, {86400, "1 days ago"}, {-300, "just now"},  // a time ahead counts as now
    };
    for (const auto& [ago, text] : cases) EXPECT_EQ(RXUtil::getElapsedTime(app::FTAddSec(now, -ago)), text) << ago;

    EXPECT_EQ(RXUtil::getRemainTime(app::FTAddSec(now, 90)), 90);
    // Both differences stop at 0 on their far side, so a deadline that has passed never gives a
    // negative count.
    EXPECT_EQ(RXUtil::getRemainTime(app::FTAddSec(now, -90)), 0);
    EXPECT_EQ(RXUtil::getTimeAgo(app::FTAddSec(now, -90)), 90);
    EXPECT_EQ(RXUtil::getTimeAgo(app::FTAddSec(now, 90)), 0);
}

TEST(RXUtilDurations, MissingTableGivesEmptyWords) {
    // The empty words expected below need no table installed, so a ScopedStringTable still alive
    // elsewhere would break this test.
    ASSERT_EQ(RXStringTable::installed(), nullptr);
    // The digits 1 and 0 remain with empty words around them. TimeToString5 takes its whole
    // pattern from the table, so nothing at all is left of it.
    EXPECT_EQ(RXUtil::TimeToString6(3600), "10");
    EXPECT_EQ(RXUtil::TimeToString5(59), "");
}

TEST(RXUtilNames, LengthAndCharacterChecks) {
    const std::string hangul = "\xED\x95\x9C\xEA\xB8\x80";  // two syllables, six bytes
    EXPECT_TRUE(RXUtil::isValidString(hangul, 2, 8));
    // The minimum counts characters, not bytes: six bytes would pass a minimum of 3, two syllables
    // do not.
    EXPECT_FALSE(RXUtil::isValidString(hangul, 3, 8));
    EXPECT_TRUE(RXUtil::isValidString("ab", 2, 8));
    EXPECT_FALSE(RXUtil::isValidString("a", 2, 8));
    EXPECT_TRUE(RXUtil::isValidString("abcdefgh", 2, 8));
    EXPECT_FALSE(RXUtil::isValidString("abcdefghi", 2, 8));
    EXPECT_EQ(RXUtil::countUtf8Characters("a" + hangul), 3);

    // Letters outside ASCII, such as the syllables and \xC3\xA9, are not special, but the curly
    // quotation mark U+201C is.
    const std::pair<std::string, bool> special[] = {
        {"abc", false}, {"a b", true},   {"a_b", true}, {hangul, false}, {"\xE2\x80\x9Cq", true},
        {"", false},    {"tab\t", true}, {"a~", true},  {"A9z", false},  {"\xC3\xA9", false},
    };
    for (const auto& [text, result] : special) EXPECT_EQ(RXUtil::containsSpaceOrSpecialChar(text), result) << text;

    EXPECT_TRUE(RXUtil::isAscii("plain text~"));
    EXPECT_FALSE(RXUtil::isAscii(hangul));
    // Only ASCII letters change; the two bytes of the accented letter stay as they are, so the
    // text remains valid UTF-8.
    EXPECT_EQ(RXUtil::convertAsciiToUpperCase("abC1\xC3\xA9"), "ABC1\xC3\xA9");
    EXPECT_FALSE(RXUtil::containsNonAlnum("abc123"));
    EXPECT_TRUE(RXUtil::containsNonAlnum("ab c"));
    EXPECT_TRUE(RXUtil::containsHangulJamo("a\xE3\x84\xB1"));  // a lone consonant
    EXPECT_FALSE(RXUtil::containsHangulJamo(hangul));
}

TEST(RXUtilNames, Utf8LengthsAndInvalidSequences) {
    EXPECT_EQ(RXUtil::strLength("abc"), 3);
    EXPECT_EQ(RXUtil::strLength("\xED\x95\x9C\xEA\xB8\x80"), 2);
    // strLength counts UTF-16 units, so such a character counts twice here.
    EXPECT_EQ(RXUtil::strLength("\xF0\x9F\x98\x80"), 2);  // outside the BMP: a surrogate pair
    EXPECT_EQ(RXUtil::strLength(""), 0);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D, and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(RXUtil::utf8_to_utf16("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u16string{u'a', u'\u00E9', 0xD83D, 0xDE00}));

    // "a\xFF" and "b" are separate literals because a hex escape takes all hex digits that follow,
    // and \xFFb would be one escape too large for a char.
    const char* invalid[] = {
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\x80",              // stray continuation
        "a\xFF"
        "b",
        "\xE2\x82",
    };
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        // strLength reports bad input as -1 while utf8_to_utf16 throws, so callers of the first
        // have to check for a negative length.
        EXPECT_EQ(RXUtil::strLength(text), -1);
        EXPECT_FALSE(RXUtil::utf8_check_is_valid(text));
        try {
            RXUtil::utf8_to_utf16(text);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "not a UTF-8 string");
        }
    }
    // \xF4\x8F\xBF\xBF is U+10FFFF, the last valid code point and the counterpart of the rejected
    // \xF4\x90\x80\x80.
    EXPECT_TRUE(RXUtil::utf8_check_is_valid("a\xC3\xA9\xF4\x8F\xBF\xBF"));
}

TEST(RXUtilNames, Truncation) {
    const std::string hangul = "\xED\x95\x9C\xEA\xB8\x80";
    EXPECT_TRUE(RXUtil::is_utf8_lead_byte('a'));
    EXPECT_TRUE(RXUtil::is_utf8_lead_byte(0xED));
    EXPECT_FALSE(RXUtil::is_utf8_lead_byte(0x95));
    // The limit counts characters: two syllables and one letter make three, though they take seven
    // bytes.
    EXPECT_EQ(RXUtil::utf8_truncate(hangul + "abc", 3), hangul + "a");
    EXPECT_EQ(RXUtil::utf8_truncate("ab", 5), "ab");
    EXPECT_EQ(RXUtil::utf8_truncate("ab", 0), "");
    // The dots come on top of the limit, and only if something was cut; a text of exactly the
    // limit stays as it is.
    EXPECT_EQ(RXUtil::getStringMaxSizeCut("abcdef", 3), "abc...");
    EXPECT_EQ(RXUtil::getStringMaxSizeCut("abc", 3), "abc");
    EXPECT_EQ(RXUtil::getStringMaxSizeCut(hangul + hangul, 3), hangul + "\xED\x95\x9C...");
    EXPECT_EQ(RXUtil::getStringMaxSizeCut("abcd\xC3", 2), "abcd\xC3");  // not UTF-8: left alone
}

TEST(RXUtilEncoding, Base64KnownVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(RXUtil::base64Encode(plain), encoded);
        EXPECT_EQ(RXUtil::base64Decode(encoded), plain);
    }
    // The length is given because the text contains a zero byte, where a plain C string would end.
    // These two inputs also reach "/" and "+", the last two characters of the alphabet.
    EXPECT_EQ(RXUtil::base64Encode(std::string("\xFF\xFE\x00", 3)), "//4A");
    EXPECT_EQ(RXUtil::base64Encode(std::string("\xFB\xFF", 2)), "+/8=");
    // Decoding stops at "=" or at a foreign character; an unpadded tail still counts.
    EXPECT_EQ(RXUtil::base64Decode("Zm9v!YmFy"), "foo");
    EXPECT_EQ(RXUtil::base64Decode("Zm9vYg"), "foob");
    // Three characters before the "=" carry 18 bits, enough for two whole bytes. The single "Z"
    // below has only 6 bits and gives nothing.
    EXPECT_EQ(RXUtil::base64Decode("Zm9=vYmFy"), "fo");
    EXPECT_EQ(RXUtil::base64Decode("Z"), "");
    EXPECT_EQ(RXUtil::base64Decode("Zm9v\nYmFy"), "foo");
}

TEST(RXUtilEncoding, RoundTripsOfAnyBytes) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (std::size_t n = 0; n <= all.size(); n += 37) {
        // Takes the first n bytes and the last n % 7 of all 256, so the texts include zero bytes
        // and bytes above 0x7F. For n = 37 that is 37 + 2 = 39 bytes. For n = 0 the substr starts
        // at the very end, which is allowed and gives an empty text.
        const std::string t = all.substr(0, n) + all.substr(256 - n % 7);
        EXPECT_EQ(RXUtil::base64Decode(RXUtil::base64Encode(t)), t);
        EXPECT_EQ(RXUtil::decryptString(RXUtil::encryptString(t)), t);
        // Scrambling twice gives the original back, because XOR with the same byte undoes itself.
        EXPECT_EQ(RXUtil::encryptString(RXUtil::encryptString(t)), t);
    }
    const std::string code = "COUPON2024";
    const std::string scrambled = RXUtil::encryptString(code);
    EXPECT_NE(scrambled, code);
    EXPECT_EQ(scrambled.size(), code.size());
    // Each byte is changed on its own, without regard to its position. The casts to unsigned char
    // keep a negative char from being sign-extended before the XOR and the comparison.
    for (std::size_t i = 0; i < code.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(scrambled[i]),
                  static_cast<unsigned char>(code[i]) ^ static_cast<unsigned>(RXUtil::kScrambleByte));
}
