/*
 * Turns numbers, durations and clock times into display text, reads numbers and '|'-separated
 * fields back out of text, and checks, cuts and converts UTF-8, base64 and scrambled strings. The
 * functions keep no state of their own: results depend on the arguments, the UI string table for
 * words and templates, and the game clock for elapsed and remaining time. Bad input mostly yields
 * a fallback such as 0 or the text unchanged, while utf8_to_utf16 throws. Strict UTF-8 work goes
 * through decodeUtf8; counting and truncating merely look at which bytes start a character.
 */
#include "engine/RXUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/RXCryptoInteger.h"
#include "engine/RXInteger.h"
#include "engine/RXStringTable.h"

namespace {

// Reads the number at the start of the text: leading spaces are skipped and whatever follows the
// number is ignored, so "12abc" gives 12. Text without a number and a value too large for T both
// give 0, which a caller cannot tell from a real 0.
template <typename T>
T extract(const std::string& text) {
    std::istringstream in(text);
    T v = 0;
    if (!(in >> v)) return 0;
    return v;
}

// Duration words: rows of the UI string table.
enum WordRow {
    kRowDays = 30,
    kRowSeconds = 31,
    kRowMinutes = 32,
    // The three "ago" rows are templates in which getElapsedTime replaces {0}; rows 1717 and 1718
    // are templates too, filled by TimeToString5 through [day], [hour], [min] and [sec]. The other
    // rows are appended as they stand.
    kRowDaysAgo = 43,
    kRowHoursAgo = 44,
    kRowHours = 381,
    kRowJustNow = 806,
    kRowMinutesAgo = 1302,
    kRowDayHour = 1717,
    kRowHourMinSec = 1718,
    kRowHoursShort = 1889,
};

std::string word(int row) { return RXStringTable::text(row); }

std::string twoDigits(long long v) { return app::Format("%02lld", v); }

// A float taken as an int the way a cast would for every value a duration can hold, and
// clamped instead of undefined beyond that.
long long toWhole(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it, so it
    // is caught first.
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return std::numeric_limits<long long>::max();
    if (v <= -9.2e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

// Hundredths come from the product in single precision, as the timers were tuned against:
// 0.29f * 100 rounds to exactly 29, where the wider product (28.99999...) would cut to 28.
long long hundredthsOf(float s) {
    const float product = s * 100.0f;
    return toWhole(product) % 100;
}

// Writes '.' as the decimal point whatever the locale, which
// formatValueWith4DigitsAfterFirstNonZero relies on when it splits the text. Gives an empty string
// if the buffer is too small.
std::string fixed(double v, int decimals) {
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

// The decimal digits of a whole-number text plus one, sign kept ("-0" gives "-1").
std::string incrementMagnitude(std::string whole) {
    std::size_t first = (!whole.empty() && (whole[0] == '-' || whole[0] == '+')) ? 1 : 0;
    std::size_t i = whole.size();
    // Carries from the last digit leftwards: "129" turns its 9 to 0 and stops at the 2, giving
    // "130". When all digits were 9 the loop runs out and a 1 goes in after the sign, so "-99"
    // becomes "-100".
    while (i > first) {
        --i;
        if (whole[i] == '9') {
            whole[i] = '0';
        } else {
            ++whole[i];
            return whole;
        }
    }
    whole.insert(first, 1, '1');
    return whole;
}

// One code point of strict UTF-8 at text[i]; false for a malformed, overlong, surrogate or
// out-of-range sequence.
bool decodeUtf8(const std::string& text, std::size_t& i, char32_t& out) {
    // The caller must pass i below text.size(). On success i moves past the sequence; on failure
    // it stays put, so a caller that wants to go on has to step over the byte itself. Example: C3
    // A9 keeps the low five bits of C3 (3), shifts them by six and adds 0x29, giving U+00E9.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    int extra;
    char32_t cp;
    if (c < 0x80) {
        out = c;
        ++i;
        return true;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return false;
    }
    // Checks that the last byte of the sequence is inside the text before any of them is read, so
    // a character cut off at the end counts as malformed.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 has a valid shape but yields
    // 0, below the 0x800 that needs three bytes, and F4 can still lead past 0x10FFFF.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    out = cp;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

// Continuation bytes are the ones that do not start a character; counting and truncating rest on
// this test.
bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The ranges are written out rather than taken from the C library's character tests, so the result
// does not change with the locale.
bool isAsciiSpace(unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x20; }
bool isAsciiPunct(unsigned char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}
bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// XOR with a fixed byte undoes itself, so the same function serves both directions. The length is
// kept, but a character equal to the scramble byte becomes a zero byte: handle the result as a
// sized string, not a C string.
std::string scramble(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ RXUtil::kScrambleByte);
    return out;
}

}  // namespace

// ---- number texts

std::string RXUtil::IntToString(unsigned long long value) {
    // The parameter is unsigned, so a negative number passed here wraps: -1 prints as
    // 18446744073709551615. Signed values belong in SintToString.
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string RXUtil::uint64_to_string(unsigned long long value) { return IntToString(value); }

std::string RXUtil::SintToString(long long value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string RXUtil::addComma(RXInteger value) {
    // setString must run before displayText is read. The parameter is a by-value copy, so the
    // caller's number is left untouched.
    value.setString();
    return value.displayText;
}

std::string RXUtil::addComma(RXCryptoInteger value) { return value.get().displayText; }

std::string RXUtil::addComma(unsigned long long value, unsigned char, unsigned long long) {
    RXInteger v(value);
    v.setString();
    return v.displayText;
}

// Puts a comma wherever the number of characters still to come is a multiple of three: in
// "1234567" that holds with 6 and 3 left, giving "1,234,567". Every character counts as a digit,
// so the text should hold digits and nothing else.
std::string RXUtil::addComma(std::string digits) {
    std::string out;
    const std::size_t n = digits.size();
    out.reserve(n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Four significant digits from the first nonzero decimal, rounded half away from zero. A
// rounding that runs over into the whole part (12.99999) carries into it: 13.0000%.
std::string RXUtil::formatValueWith4DigitsAfterFirstNonZero(float value) {
    // Zero has no nonzero decimal to count from, so it is answered at once. Otherwise, for
    // 0.012347, j is 1, six decimals are kept and rounding to 5 places gives 0.01235, shown as
    // "0.01235%".
    if (value == 0.0f) return "0.0000%";
    const std::string text = fixed(static_cast<double>(value), 20);
    const std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    const std::string decimals = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const std::size_t j = decimals.find_first_not_of('0');
    // Whole numbers, and values whose first nonzero decimal lies beyond the 20 printed, end here.
    if (j == std::string::npos) return whole + ".0000%";

    // One digit more than the four shown is kept, which is the digit that decides the rounding.
    const std::string head = "0." + decimals.substr(0, j + 5);
    double v = 0;
    std::from_chars(head.data(), head.data() + head.size(), v);
    const int places = static_cast<int>(j) + 4;
    const double scale = std::pow(10.0, places);
    const double rounded = std::round(v * scale) / scale;
    if (rounded >= 1.0) return incrementMagnitude(whole) + ".0000%";

    const std::string digits = fixed(rounded, places + 2).substr(2);
    // The first nonzero digit is looked up again because rounding can move it one place left:
    // 0.0099999 rounds to 0.01, so k is 1 where j was 2, and the result is "0.01000%".
    const std::size_t k = digits.find_first_not_of('0');
    std::string d = k == std::string::npos ? digits : digits.substr(0, k + 4);
    if (k != std::string::npos && d.size() < k + 4) d.append(k + 4 - d.size(), '0');
    return whole + "." + d + "%";
}

// ---- parsing

int RXUtil::StringToInt(std::string text) { return extract<int>(text); }
long long RXUtil::StringToInt64(std::string text) { return extract<long long>(text); }
float RXUtil::StringToFloat(std::string text) { return extract<float>(text); }

// Reads hexadecimal with or without a 0x prefix: "ff" gives 255. Text that is not hexadecimal, or
// a value too large for unsigned int, gives 0.
unsigned int RXUtil::convertStringToHex(std::string text) {
    std::istringstream in(text);
    unsigned int v = 0;
    if (!(in >> std::hex >> v)) return 0;
    return v;
}

int RXUtil::getDataCountInString(std::string text) {
    // Empty text has no fields; otherwise there is one more field than separators, and empty
    // fields count, so "a|b|" has three.
    if (text.empty()) return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1;
}

std::string RXUtil::getFieldInString(const std::string& text, int k) {
    int count = getDataCountInString(text);
    // Text without a separator is returned whole whatever k is. This also keeps a count of 0 from
    // reaching the modulo below.
    if (count <= 1) return text;
    if (k < 0) k = 0;
    // An index past the end wraps round: field 4 of "a|b|c" is 4 % 3 = 1, "b". With k below count,
    // each find in the loop is sure to hit a separator.
    k %= count;
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) start = text.find('|', start) + 1;
    std::size_t end = text.find('|', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int RXUtil::getDataInString(std::string text, int k) { return StringToInt(getFieldInString(text, k)); }

std::string RXUtil::replaceString(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches everywhere and would never end.
    if (from.empty()) return text;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues after the inserted text, so a replacement that contains the search text ("a"
        // to "aa") is not replaced again without end.
        pos += to.size();
    }
    return text;
}

// Keeps empty parts: "a,,b" gives three and a trailing separator adds an empty one. The result has
// at least one element, even for empty text, where getDataCountInString reports 0.
std::vector<std::string> RXUtil::splitString(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// ---- durations

// Hours within the day, then minutes, then seconds, each two digits and its word. Days are
// not shown.
std::string RXUtil::TimeToString(long long s, unsigned char, unsigned char forceMinutes, unsigned char forceSeconds) {
    // 90061 seconds is 25 hours, shown as 1 after the modulo. Zero hours are left out, zero
    // minutes too unless forced, and seconds appear only when forceSeconds is set.
    const long long h = s / 3600 % 24;
    const long long m = s / 60 % 60;
    const long long sec = s % 60;
    std::string out;
    if (h > 0) {
        out += twoDigits(h) + word(kRowHours);
        if (forceMinutes || m > 0) out += ' ';
    }
    if (forceMinutes || m > 0) {
        out += twoDigits(m) + word(kRowMinutes);
        if (forceSeconds) out += ' ';
    }
    if (forceSeconds) out += twoDigits(sec) + word(kRowSeconds);
    return out;
}

// Hours do not wrap at a day: 90061 gives "25:01:01". In TimeToString3 minutes likewise run past
// 59 (3725 gives "62:05"), and TimeToString4 prints fixed zeros for the seconds.
std::string RXUtil::TimeToString2(long long s) {
    return app::Format("%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
}
std::string RXUtil::TimeToString3(long long s) { return app::Format("%02lld:%02lld", s / 60, s % 60); }
std::string RXUtil::TimeToString4(long long s) { return app::Format("%02lld:%02lld:00", s / 3600, s / 60 % 60); }

std::string RXUtil::TimeToString5(long long s) {
    // Under a day the template gets hours, minutes and seconds; from 86400 on it gets days and the
    // hours left over, and the rest is dropped.
    if (s < 86400) {
        std::string text = word(kRowHourMinSec);
        text = replaceString(text, "[hour]", SintToString(s / 3600));
        text = replaceString(text, "[min]", SintToString(s / 60 % 60));
        return replaceString(text, "[sec]", SintToString(s % 60));
    }
    std::string text = word(kRowDayHour);
    text = replaceString(text, "[day]", SintToString(s / 86400));
    return replaceString(text, "[hour]", SintToString(s / 3600 % 24));
}

// Shows the two largest units without padding and drops the smaller ones: 3725 gives 1 hour and 2
// minutes, losing the 5 seconds. Below a minute only seconds are shown.
std::string RXUtil::TimeToString6(long long s) {
    if (s >= 86400)
        return SintToString(s / 86400) + word(kRowDays) + SintToString(s / 3600 % 24) + word(kRowHoursShort);
    if (s >= 3600) return SintToString(s / 3600) + word(kRowHoursShort) + SintToString(s / 60 % 60) + word(kRowMinutes);
    if (s >= 60) return SintToString(s / 60) + word(kRowMinutes) + SintToString(s % 60) + word(kRowSeconds);
    return SintToString(s) + word(kRowSeconds);
}

// Cuts to hundredths instead of rounding up. With wrap the seconds restart each minute: 75.5 gives
// "15.50", without it "75.50".
std::string RXUtil::SecToString(float s, unsigned char wrap) {
    const long long whole = toWhole(s);
    const long long hundredths = hundredthsOf(s);
    return app::Format("%02lld.%02lld", wrap ? whole % 60 : whole, hundredths);
}

// With wrap the minutes restart each hour: 3725.25 gives "02:05.25", without it "62:05.25".
std::string RXUtil::MinToString(float s, unsigned char wrap) {
    const long long whole = toWhole(s);
    const long long hundredths = hundredthsOf(s);
    return app::Format("%02lld:%02lld.%02lld", wrap ? whole / 60 % 60 : whole / 60, whole % 60, hundredths);
}

std::string RXUtil::getElapsedTime(_FILETIME t) {
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    app::FTSubtract(app::FTGetNow(), t, days, hours, minutes, seconds, true);
    // Only the largest nonzero unit is shown. Minutes are named from 11 upwards; anything shorter
    // reads as just now.
    if (days > 0) return replaceString(word(kRowDaysAgo), "{0}", SintToString(days));
    if (hours > 0) return replaceString(word(kRowHoursAgo), "{0}", SintToString(hours));
    if (minutes < 11) return word(kRowJustNow);
    return replaceString(word(kRowMinutesAgo), "{0}", SintToString(minutes));
}

long long RXUtil::getRemainTime(_FILETIME end) {
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    const unsigned long long e = app::FT2ULL(end);
    // Compared before subtracting because the values are unsigned: an end already past would wrap
    // to a huge number instead of giving 0. Part seconds are dropped, so less than one second left
    // also gives 0.
    return e > now ? static_cast<long long>((e - now) / app::FT_SECOND) : 0;
}

long long RXUtil::getTimeAgo(_FILETIME t) {
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    const unsigned long long v = app::FT2ULL(t);
    return now > v ? static_cast<long long>((now - v) / app::FT_SECOND) : 0;
}

// The game clock is set from the game server, never from a time server.
void RXUtil::ntpdate() {}

// ---- names

bool RXUtil::isValidString(const std::string& text, int minLength, int maxLength) {
    // The length is in characters, not bytes, and both limits are inclusive.
    const int n = countUtf8Characters(text);
    return n >= minLength && n <= maxLength;
}

bool RXUtil::containsSpaceOrSpecialChar(const std::string& text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (isAsciiSpace(b) || isAsciiPunct(b)) return true;
    }
    // Bytes from 0x80 up pass both ASCII tests above, so letters of other scripts are accepted;
    // this one multi-byte sequence is searched for separately.
    return text.find("\xE2\x80\x9C") != std::string::npos;
}

bool RXUtil::isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Counts the bytes that start a character and does not check validity, so a malformed lead byte
// counts as one character.
int RXUtil::countUtf8Characters(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

std::string RXUtil::convertAsciiToUpperCase(std::string text) {
    // Only bytes a to z change, so the bytes of multi-byte characters stay intact.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool RXUtil::containsHangulJamo(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        if (!decodeUtf8(text, i, cp)) {
            // decodeUtf8 leaves i where it was on failure; without this step a malformed byte
            // would loop for ever.
            ++i;
            continue;
        }
        // These are the blocks of single Hangul letters. Complete syllables (U+AC00 to U+D7A3) lie
        // outside them and do not match.
        if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
            (cp >= 0xD7B0 && cp <= 0xD7FF))
            return true;
    }
    return false;
}

// Any character outside ASCII counts as non-alphanumeric, accented letters included; empty text
// gives false.
bool RXUtil::containsNonAlnum(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return !isAsciiAlnum(static_cast<unsigned char>(c)); });
}

// ---- UTF-8

int RXUtil::strLength(const std::string& text) {
    // Length in UTF-16 units, so a character above U+FFFF counts as two. Malformed text gives -1,
    // which no real length can be.
    try {
        return static_cast<int>(utf8_to_utf16(text).size());
    } catch (const std::invalid_argument&) {
        return -1;
    }
}

std::u16string RXUtil::utf8_to_utf16(const std::string& text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        if (!decodeUtf8(text, i, cp)) throw std::invalid_argument("not a UTF-8 string");
        // Code points above U+FFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
        // upper ten bits give D83D and lower ten DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

bool RXUtil::utf8_check_is_valid(const std::string& text) {
    std::size_t i = 0;
    char32_t cp;
    while (i < text.size())
        if (!decodeUtf8(text, i, cp)) return false;
    return true;
}

bool RXUtil::is_utf8_lead_byte(unsigned char byte) { return !isContinuation(byte); }

std::string RXUtil::utf8_truncate(const std::string& text, int n) {
    if (n <= 0) return std::string();
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cuts where character n + 1 begins, so no character is split. The && matters: seen grows
        // only on bytes that start a character.
        if (is_utf8_lead_byte(static_cast<unsigned char>(text[i])) && seen++ == n) return text.substr(0, i);
    }
    return text;
}

std::string RXUtil::getStringMaxSizeCut(const std::string& text, int n) {
    // Malformed text is returned uncut. The dots come on top of the n characters, so a cut result
    // can be n + 3 long.
    if (!utf8_check_is_valid(text) || countUtf8Characters(text) <= n) return text;
    return utf8_truncate(text, n) + "...";
}

// ---- base64 and scrambling

std::string RXUtil::base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[v >> 18 & 63];
        out += kBase64[v >> 12 & 63];
        out += kBase64[v >> 6 & 63];
        out += kBase64[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The one or two bytes left over are padded with zero bits and '=' to four characters: "M"
        // gives "TQ==", "Ma" gives "TWE=".
        unsigned v = static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kBase64[v >> 18 & 63];
        out += kBase64[v >> 12 & 63];
        out += rest == 2 ? kBase64[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Inverse of base64Encode. Padding is not required, and bytes decoded before a foreign character,
// a line break included, are kept with no error reported.
std::string RXUtil::base64Decode(const std::string& text) {
    std::string out;
    unsigned group = 0;
    int count = 0;
    for (char c : text) {
        const int v = base64Value(static_cast<unsigned char>(c));
        if (v < 0) break;  // "=" or a foreign character ends the data
        group = group << 6 | static_cast<unsigned>(v);
        if (++count == 4) {
            out += static_cast<char>(group >> 16 & 0xFF);
            out += static_cast<char>(group >> 8 & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A final group of two or three characters holds one or two bytes; one alone holds none.
    if (count == 2) {
        // Two characters carry 12 bits, of which the low 4 are padding: "TQ" is 1232, shifted by 4
        // gives 77, "M". Three carry 18 bits with 2 of padding.
        out += static_cast<char>(group >> 4 & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>(group >> 10 & 0xFF);
        out += static_cast<char>(group >> 2 & 0xFF);
    }
    return out;
}

std::string RXUtil::encryptString(const std::string& text) { return scramble(text); }
std::string RXUtil::decryptString(const std::string& text) { return scramble(text); }
