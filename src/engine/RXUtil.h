#pragma once
#include <string>
#include <vector>

#include "engine/RXTime.h"

class RXInteger;
class RXCryptoInteger;

// Static text helpers: number and duration texts, parsing of numbers and '|'-separated
// fields, checks of typed names, base64 and the scrambling of short texts.
// Duration words are rows of the UI string table (RXStringTable).
class RXUtil {
public:
    RXUtil() {}
    ~RXUtil() {}

    // Number texts.
    static std::string IntToString(unsigned long long value);
    static std::string uint64_to_string(unsigned long long value);
    static std::string SintToString(long long value);
    // The big-number display text (RXInteger::setString).
    static std::string addComma(RXInteger value);
    static std::string addComma(RXCryptoInteger value);
    // The same display text of an unsigned 64-bit value; the last two arguments are unused.
    static std::string addComma(unsigned long long value, unsigned char unused = 0, unsigned long long unused2 = 0);
    // "," before every group of three characters counted from the right.
    static std::string addComma(std::string digits);
    // Percent text with four significant digits from the first nonzero decimal: 0.0123 gives
    // "0.01230%", 12.5 gives "12.5000%".
    static std::string formatValueWith4DigitsAfterFirstNonZero(float value);

    // Parsing. The int read by stream extraction (leading blanks skipped, stops at the first
    // non-digit); 0 when no number can be read.
    static int StringToInt(std::string text);
    static long long StringToInt64(std::string text);
    static float StringToFloat(std::string text);
    // The text read as hexadecimal digits (colour values of colour tags); 0 when unreadable.
    static unsigned int convertStringToHex(std::string text);
    // 0 for an empty text, else the number of '|' plus one.
    static int getDataCountInString(std::string text);
    // Field k of a '|'-separated text as a text: a text without '|' is its own field for every
    // k, a k below 0 reads field 0 and one past the last wraps around.
    static std::string getFieldInString(const std::string& text, int k);
    // StringToInt of field k (as getFieldInString picks it).
    static int getDataInString(std::string text, int k);
    // Every occurrence of from replaced by to, left to right; inserted copies are not scanned
    // again. An empty from leaves the text as it is.
    static std::string replaceString(std::string text, const std::string& from, const std::string& to);
    static std::vector<std::string> splitString(const std::string& text, char separator);

    // Durations in whole seconds, with words from the UI string table.
    static std::string TimeToString(long long s, unsigned char unused, unsigned char forceMinutes,
                                    unsigned char forceSeconds);
    // "hh:mm:ss" with the hours not wrapped at a day.
    static std::string TimeToString2(long long s);
    // "mm:ss" with the minutes not wrapped at an hour.
    static std::string TimeToString3(long long s);
    // "hh:mm:00".
    static std::string TimeToString4(long long s);
    static std::string TimeToString5(long long s);
    static std::string TimeToString6(long long s);
    // "ss.hh" (seconds within the minute and hundredths); without the flag the seconds are
    // not wrapped.
    static std::string SecToString(float s, unsigned char wrap);
    // "mm:ss.hh" (minutes within the hour); without the flag the minutes are not wrapped.
    static std::string MinToString(float s, unsigned char wrap);
    // How long ago t was on the game clock, in words.
    static std::string getElapsedTime(_FILETIME t);
    // Whole seconds from now to end on the game clock, 0 once it has passed.
    static long long getRemainTime(_FILETIME end);
    // Whole seconds from t to now on the game clock, 0 when t lies ahead.
    static long long getTimeAgo(_FILETIME t);
    static void ntpdate();

    // Names typed by the player. A UTF-8 character is counted at every byte outside 0x80-0xBF.
    static bool isValidString(const std::string& text, int minLength, int maxLength);
    static bool containsSpaceOrSpecialChar(const std::string& text);
    static bool isAscii(const std::string& text);
    static int countUtf8Characters(const std::string& text);
    static std::string convertAsciiToUpperCase(std::string text);
    static bool containsHangulJamo(const std::string& text);
    // True when any byte is not an ASCII letter or digit.
    static bool containsNonAlnum(const std::string& text);

    // UTF-16 length of a UTF-8 text; -1 when the text is not UTF-8.
    static int strLength(const std::string& text);
    // Throws std::invalid_argument("not a UTF-8 string") for malformed input.
    static std::u16string utf8_to_utf16(const std::string& text);
    static bool utf8_check_is_valid(const std::string& text);
    static bool is_utf8_lead_byte(unsigned char byte);
    // The first n characters of a UTF-8 text.
    static std::string utf8_truncate(const std::string& text, int n);
    // A valid UTF-8 text longer than n characters cut to n and followed by "..."; anything
    // else as it is.
    static std::string getStringMaxSizeCut(const std::string& text, int n);

    // Standard base64 ("=" padded); decoding stops at "=" or at the first foreign character.
    static std::string base64Encode(const std::string& bytes);
    static std::string base64Decode(const std::string& text);
    // Every byte XORed with one fixed byte: each undoes the other. Coupon codes are kept so.
    static std::string encryptString(const std::string& text);
    static std::string decryptString(const std::string& text);
    static constexpr unsigned char kScrambleByte = 0x5A;
};
