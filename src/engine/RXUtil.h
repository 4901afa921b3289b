#pragma once
#include <string>

// Static text helpers: number texts, parsing of numbers and '|'-separated fields.
class RXUtil {
public:
    // The int read by stream extraction (leading blanks skipped, stops at the first
    // non-digit); 0 when no number can be read.
    static int StringToInt(std::string text);
    static long long StringToInt64(std::string text);
    // 0 for an empty text, else the number of '|' plus one.
    static int getDataCountInString(std::string text);
    // StringToInt of field k of a '|'-separated text; an index past the last field wraps
    // around to field 0 and on.
    static int getDataInString(std::string text, int k);
};
