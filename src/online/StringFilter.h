#pragma once
// Curse-word and nickname filter over code page 949 text (XStringConvert.h has the
// converters). A byte at or above 0x80 starts a two-byte character; matching ignores ASCII
// case and the separators " _-:\t^.,*/;", which keep their places when a text is censored.
//
// Word lists (LoadData), 32-bit little-endian integers: curse data = count, then per record
// a length and the curse word's bytes, a length and its replacement's bytes; nickname data
// = count, then per record a length and the banned word's bytes. A length below 1 is an
// empty text; a record that would run past its buffer ends that buffer's loading.
//
// Nothing in the game makes the filter; whoever owns one object is the singleton's owner.
// Not locked: one thread uses a filter.
#include <set>
#include <string>
#include <vector>

#include "online/XSingleton.h"

class StringFilter : public XSingleton<StringFilter> {
public:
    static constexpr const char* kSeparators = " _-:\t^.,*/;";
    // Longest text IsGood and ConvertString take; ConvertString's text buffer holds kBufferSize.
    static constexpr unsigned long kMaxText = 1022;
    static constexpr unsigned long kBufferSize = 1024;

    bool LoadData(unsigned char* curseData, unsigned int curseSize, unsigned char* nickData, unsigned int nickSize);

    // Reasons: 0 fewer than 2 characters, 1 more than 6, 2 a space, 3 a character that is no
    // ASCII letter or digit nor a Hangul syllable, 4 a banned name (with checkBanned) or three
    // or more "l" and "I". The reason is left as it was when the name is accepted.
    bool CheckNickName(const std::string& name, int& reason, unsigned char checkBanned);
    // Censors a UTF-8 text in place; true when it is clean or was censored, false when it
    // could not be (the text then stays as it was). *changed becomes 1 once it was censored.
    bool ProcessString(std::string& text, unsigned char* changed, unsigned char dropLineBreaks);
    bool IsGood(char* text, unsigned char dropLineBreaks);
    // Replaces the curse words of a code page 949 text in a buffer of kBufferSize bytes;
    // false (text unchanged) for a text over kMaxText, an empty replacement or a result over
    // 1,023 bytes.
    bool ConvertString(char* text, unsigned char dropLineBreaks);

    static bool IsCharEqual(char a, char b);
    static const char* Strchr(const char* text, char c);
    // Where the word first starts at a character position, ignoring ASCII case; null when
    // nowhere (and for an empty word).
    static char* SearchSubstring(char* text, const char* word);
    // src without control characters (carriage return and line feed kept unless
    // dropLineBreaks) and without the bytes of set; dst holds strlen(src) + 1 bytes.
    static void FilterChar(const char* src, char* dst, const char* set, unsigned char dropLineBreaks);
    // Writes the filtered text over target's non-separator places, keeping target's
    // separators where they stand (max bytes at most, then a terminator).
    static void MergeByInsertion(const char* filtered, char* target, const char* separators, unsigned long max);

    std::set<std::string> bannedSet;
    std::vector<std::string> curseList;
    std::vector<std::string> replaceList;
};
