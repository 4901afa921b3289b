/*
 * Checks the chat and nickname filter together with the text converters it rests on. Small
 * builders write word lists in the binary form that LoadData() reads, and the tests then pass
 * names and chat lines through the loaded filter. Chat text goes from UTF-8 to code page 949,
 * loses its separators, has its curse words replaced, gets the separators back and returns to
 * UTF-8. The last tests call the converters directly, for characters without a counterpart,
 * malformed bytes and buffers that are too small.
 */
#include "online/StringFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../support/LogCapture.h"
#include "online/XStringConvert.h"

namespace stringfiltertest {
namespace {

// Writes the lowest byte first, so 1000 becomes E8 03 00 00. The cast to unsigned keeps the shift
// well defined for negative values too.
void put32(std::string& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}
// The length is counted in bytes and no terminator follows, so a reader has nothing but this
// number to find the end.
void putText(std::string& out, const std::string& text) {
    put32(out, static_cast<std::int32_t>(text.size()));
    out += text;
}

// The record count comes first, then a word and its replacement for each record.
std::string curseData(const std::vector<std::pair<std::string, std::string>>& words) {
    std::string out;
    put32(out, static_cast<std::int32_t>(words.size()));
    for (const auto& [word, replacement] : words) {
        putText(out, word);
        putText(out, replacement);
    }
    return out;
}
// The same layout as the curse words, but with a single text per record.
std::string nickData(const std::vector<std::string>& words) {
    std::string out;
    put32(out, static_cast<std::int32_t>(words.size()));
    for (const std::string& w : words) putText(out, w);
    return out;
}

unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Takes the data by value because LoadData() gets pointers into it that are not const. A failed
// load ends this helper but not the calling test.
void load(StringFilter& filter, std::string curses, std::string nicks = nickData({})) {
    ASSERT_TRUE(filter.LoadData(bytes(curses), static_cast<unsigned>(curses.size()), bytes(nicks),
                                static_cast<unsigned>(nicks.size())));
}

const std::string kGa = "\xEA\xB0\x80";  // U+AC00, code page 949 B0 A1
const std::string kNa = "\xEB\x82\x98";  // U+B098

TEST(StringFilterTest, NicknameReasons) {
    StringFilter filter;
    load(filter, curseData({}), nickData({"abc"}));
    struct Case {
        std::string name;
        unsigned char checkBanned;
        bool ok;
        int reason;
    };
    // Reason 0 is too short, 1 too long, 2 a space, 3 a character that is not allowed, 4 a banned
    // name. Length counts characters, not bytes: six syllables pass with 18 bytes of UTF-8 while
    // seven letters are refused. "lIl" gets 4 without being on the list, and checkBanned 0 lets
    // "abc" through.
    const Case cases[] = {
        {"ab", 1, true, 99},
        {"a", 1, false, 0},
        {"abcdefg", 1, false, 1},
        {kGa + kNa + kGa + kNa + kGa + kNa, 1, true, 99},
        {kGa + kNa + kGa + kNa + kGa + kNa + kGa, 1, false, 1},
        {"a b", 1, false, 2},
        {"ab!", 1, false, 3},
        {"ab\xF0\x9F\x98\x80", 1, false, 3},        // an emoji becomes "?"
        {"ab\xE0\xB8\x81", 1, false, 3},            // no code page 949 form: refused, not cut off
        {"\xE3\x84\xB1\xE3\x84\xB1", 1, false, 3},  // jamo, not syllables
        {"lIl", 1, false, 4},
        {"abc", 1, false, 4},
        {"abc", 0, true, 99},
    };
    for (const Case& c : cases) {
        // A value no check returns, so 99 afterwards shows that an accepted name leaves the reason
        // untouched.
        int reason = 99;
        EXPECT_EQ(filter.CheckNickName(c.name, reason, c.checkBanned), c.ok) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

TEST(StringFilterTest, SeparatorsAndCaseDoNotHideACurseWord) {
    StringFilter filter;
    // The spaces around the word are trimmed on loading; otherwise "bad" would not be found below.
    load(filter, curseData({{" bad ", "***"}}));
    char text[] = "b.A-d";
    EXPECT_FALSE(filter.IsGood(text, 0));
    char clean[] = "b.a-x";
    EXPECT_TRUE(filter.IsGood(clean, 0));

    // Without its dots the text is "bad", which becomes "***", and the dots then go back to their
    // old positions.
    std::string chat = "b.a.d";
    unsigned char changed = 0;
    EXPECT_TRUE(filter.ProcessString(chat, &changed, 0));
    EXPECT_EQ(chat, "*.*.*");
    EXPECT_EQ(changed, 1);
}

TEST(StringFilterTest, AnEmptyReplacementFailsAndLeavesTheText) {
    StringFilter filter;
    load(filter, curseData({{"bad", ""}}));
    // ConvertString() writes its result into the same array, so the array has the full buffer size
    // rather than that of the text.
    char text[StringFilter::kBufferSize] = "so bad";
    EXPECT_FALSE(filter.ConvertString(text, 0));
    EXPECT_STREQ(text, "so bad");
    std::string chat = "so bad";
    EXPECT_FALSE(filter.ProcessString(chat, nullptr, 0));
    EXPECT_EQ(chat, "so bad");
}

TEST(StringFilterTest, AReplacementHoldingItsWordEnds) {
    StringFilter filter;
    // A search that looked at its own output again would find "bad" in every replacement and never
    // finish. The text is joined to "badbad", becomes "xbadxxbadx", and the space returns at its
    // old index 3, which now falls inside the first replacement.
    load(filter, curseData({{"bad", "xbadx"}}));
    std::string chat = "bad bad";
    unsigned char changed = 0;
    ASSERT_TRUE(filter.ProcessString(chat, &changed, 0));
    EXPECT_EQ(chat, "xba dxxbadx");
}

TEST(StringFilterTest, HangulCursesAreReplacedAndConvertedBack) {
    StringFilter filter;
    // The word list holds code page 949 bytes, so the UTF-8 word is converted through UCS before
    // it is loaded.
    XUTF8ToUCS_Convert ucs(kGa.c_str());
    XUCSToAnsi_Convert word(ucs.get());
    load(filter, curseData({{word.get(), "**"}}));
    std::string chat = "a" + kGa + "." + kNa;
    ASSERT_TRUE(filter.ProcessString(chat, nullptr, 0));
    EXPECT_EQ(chat, "a**." + kNa);

    // A text with a character the code page lacks is refused whole instead of being cut.
    std::string mixed = kGa + "\xE0\xB8\x81";
    EXPECT_FALSE(filter.ProcessString(mixed, nullptr, 0));
    EXPECT_EQ(mixed, kGa + "\xE0\xB8\x81");
}

TEST(StringFilterTest, MergeKeepsSeparatorsAroundTwoByteCharacters) {
    struct Case {
        std::string filtered, target, merged;
    };
    // Separators are put back at the index they had in the target. In the last case the filtered
    // text is used up after "b": the dot right behind it still goes in, and "z." falls away.
    const Case cases[] = {
        {"***", "b.a.d", "*.*.*"},
        {"\xB0\xA1", "a.b", "\xB0\xA1."},  // the separator moves on behind the character
        {"\xB0\xA1", "a..", "\xB0\xA1.."},
        {"abcd", "x-y", "a-bcd"},  // the target ends first: the rest is appended
        {"ab", "x.y.z.", "a.b."},
    };
    for (const Case& c : cases) {
        char target[64];
        std::strcpy(target, c.target.c_str());
        StringFilter::MergeByInsertion(c.filtered.c_str(), target, StringFilter::kSeparators, 63);
        EXPECT_EQ(std::string(target), c.merged) << c.target;
    }
    char small[16] = "abcdef";
    // The limit counts characters without the terminator: 4 lets "1234" through and the ending
    // zero takes a fifth byte. That is why the 64-byte target above is given 63.
    StringFilter::MergeByInsertion("123456789", small, StringFilter::kSeparators, 4);
    EXPECT_STREQ(small, "1234");
}

TEST(StringFilterTest, LoadingStaysInsideTheBuffers) {
    testsupport::LogCapture log;
    StringFilter filter;
    // Building a filter makes it the one GetInstance() returns.
    EXPECT_EQ(StringFilter::GetInstance(), &filter);

    std::string curses = curseData({{" one ", "1"}, {"one", "2"}, {"two", "3"}});
    // The loader must stop where the data ends, whatever the count says.
    curses.replace(0, 4, std::string("\xFF\xFF\xFF\x7F", 4));  // a count far above the records
    // The replacement "3" still announces one byte but has none left, so the whole record of "two"
    // is dropped.
    curses.resize(curses.size() - 1);                          // and the last record cut short
    std::string nicks;
    put32(nicks, 3);
    putText(nicks, "nick");
    put32(nicks, 1000);  // longer than what is left
    nicks += "xy";
    load(filter, curses, nicks);

    // The curse list holds trimmed words and keeps both entries for "one". The banned set takes
    // the words untrimmed, so " one " and "one" are two members there and no duplicate is logged.
    EXPECT_EQ(filter.curseList, (std::vector<std::string>{"one", "one"}));
    EXPECT_EQ(filter.replaceList, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(filter.bannedSet, (std::set<std::string>{" one ", "one", "nick"}));
    EXPECT_FALSE(log.contains("is already exist"));

    std::string twice = curseData({{"dup", "1"}, {"dup", "2"}});
    load(filter, twice, nickData({}));
    EXPECT_TRUE(log.contains("BNetwork: [StringFilter::LoadCurseData] dup is already exist.."));
    // A repeated word is logged but still stored. The size of 2 also shows that a new load
    // replaces the old lists instead of adding to them.
    EXPECT_EQ(filter.curseList.size(), 2u);

    // A null pointer counts as no data even with a size of 100. The load succeeds and empties the
    // lists.
    EXPECT_TRUE(filter.LoadData(nullptr, 100, nullptr, 100));
    EXPECT_TRUE(filter.curseList.empty());
}

TEST(StringFilterTest, LongTextsAreRefused) {
    StringFilter filter;
    load(filter, curseData({{"bad", "***"}}));
    // The text contains no curse word, so the refusal can only come from its length, one over the
    // maximum.
    std::string longText(StringFilter::kMaxText + 1, 'a');
    EXPECT_FALSE(filter.IsGood(longText.data(), 0));
    EXPECT_FALSE(filter.ConvertString(longText.data(), 0));
    std::string chat = std::string(StringFilter::kMaxText, 'a') + "bad";
    EXPECT_FALSE(filter.ProcessString(chat, nullptr, 0));
    // Without curse words nothing is checked.
    StringFilter empty;
    EXPECT_TRUE(empty.ProcessString(chat, nullptr, 0));
}

TEST(XStringConvertTest, CodePage949RoundTripAndItsGaps) {
    std::string utf8;
    for (int i = 0; i < 100; ++i) utf8 += kGa + "x";  // longer than the converters' own buffers
    XUTF8ToUCS_Convert ucs(utf8.c_str());
    XUCSToAnsi_Convert ansi(ucs.get());
    ASSERT_TRUE(ansi.complete());
    EXPECT_EQ(std::string(ansi.get()).substr(0, 3), "\xB0\xA1x");
    XAnsiToUCS_Convert back(ansi.get());
    XUCSToUTF8_Convert again(back.get());
    EXPECT_EQ(std::string(again.get()), utf8);

    // The private-use characters fill two rows of 94: U+E000 starts row C9 at C9A1, U+E05E, 94
    // further on, starts row FE at FEA1, and U+E0BB ends it at FEFE.
    EXPECT_EQ(cp949::fromUcs(0xE000), 0xC9A1);
    EXPECT_EQ(cp949::fromUcs(0xE0BB), 0xFEFE);
    EXPECT_EQ(cp949::toUcs(0xFE, 0xA1), 0xE05E);
    EXPECT_EQ(cp949::fromUcs(0x327E), -1);
    EXPECT_EQ(cp949::toUcs(0xA2, 0xE8), -1);

    // Conversion stops at the first character without a counterpart: the output is ended after
    // "a", and "b" is not reached.
    const unsigned short gap[] = {'a', 0x327E, 'b', 0};
    char out[8];
    EXPECT_FALSE(XUCSToAnsi_Convert::Convert(gap, out, sizeof out));
    EXPECT_STREQ(out, "a");
    const unsigned short hangul[] = {'a', 0xAC00, 0};
    // "a", the two bytes of the syllable and the terminator need 4 bytes. With 3, the syllable is
    // left out whole instead of being split.
    EXPECT_FALSE(XUCSToAnsi_Convert::Convert(hangul, out, 3));  // the two bytes no longer fit
    EXPECT_STREQ(out, "a");
    unsigned short wide[8];
    EXPECT_FALSE(XAnsiToUCS_Convert::Convert("a\xA2\xE8", wide, 8));
    EXPECT_EQ(wide[0], 'a');
    EXPECT_EQ(wide[1], 0);
}

TEST(XStringConvertTest, MalformedUtf8GivesQuestionMarks) {
    struct Case {
        std::string bytes;
        unsigned long codepoint;
        int moved;
    };
    // The last number is how many bytes the cursor moves. A complete but refused sequence is
    // skipped whole: F4 90 80 80 decodes to 0x110000, gives "?" and moves 4. A sequence that
    // breaks off moves 0, so a caller that loops until the zero byte needs a bound of its own.
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\x80z", '?', 1},            // stray continuation byte
        {"\xC3z", '?', 0},            // lead byte without its continuation
        {"\xC1\x81", '?', 2},         // two bytes below 0x80
        {"\xE0\x81\x81", '?', 3},     // three bytes below 0x800
        {"\xEF\xBF\xBF", '?', 3},     // 0xFFFF
        {"\xED\xA0\x80", '?', 3},     // 0xD800
        {"\xED\xA0\x81", 0xD801, 3},  // a surrogate outside the refused seven
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x90\x80\x80", '?', 4},      // above 0x10FFFF
        {"\xF8\x88\x80\x80\x80", '?', 5},  // five bytes
        {"\xF8\x88", '?', 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const char* cursor = c.bytes.c_str();
        EXPECT_EQ(XUTF8ToUCS_Convert::utf8codepoint(&cursor), c.codepoint) << c.bytes;
        EXPECT_EQ(cursor - c.bytes.c_str(), c.moved) << c.bytes;
    }
    // A lead byte that never moves still ends: one code point per byte of the text.
    XUTF8ToUCS_Convert stuck("\xC3z");
    EXPECT_EQ(stuck.get()[0], '?');
    EXPECT_EQ(stuck.get()[1], '?');
    EXPECT_EQ(stuck.get()[2], 0);
}

TEST(XStringConvertTest, EncodingWritesOnlyWhatFits) {
    char out[4];
    char* cursor = out;
    // U+AC00 takes three bytes and two are left. Nothing is written, and the remaining count drops
    // to 0 so that no shorter character can slip in behind the gap.
    unsigned long remaining = 2;
    XUCSToUTF8_Convert::utf8fromcodepoint(0xAC00, &cursor, &remaining);
    EXPECT_EQ(cursor, out);
    EXPECT_EQ(remaining, 0u);
    remaining = 4;
    // U+FFFE is replaced by the single byte "?", so 4 becomes 3; U+00E9 then takes two bytes and
    // leaves 1.
    XUCSToUTF8_Convert::utf8fromcodepoint(0xFFFE, &cursor, &remaining);
    EXPECT_EQ(remaining, 3u);
    EXPECT_EQ(out[0], '?');
    XUCSToUTF8_Convert::utf8fromcodepoint(0xE9, &cursor, &remaining);
    EXPECT_EQ(remaining, 1u);
    EXPECT_EQ(std::string(out, 3), "?\xC3\xA9");
}

}  // namespace
}  // namespace stringfiltertest
