// The game API client's text helpers over any bytes: a prefix of n characters is a prefix
// of the text with at most n characters, a valid text is its own prefix of its length, the
// ranking name form stays within its width, and replacement adds what it inserts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/HttpRequestInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int length = HttpRequestInfo::utf8_length(text);
    if (length < 0 || static_cast<std::size_t>(length) > text.size()) __builtin_trap();
    for (unsigned long n : {0ul, 1ul, 3ul, static_cast<unsigned long>(length), 1000000ul}) {
        const std::string prefix = HttpRequestInfo::utf8_substr(text, n);
        if (text.compare(0, prefix.size(), prefix) != 0) __builtin_trap();
        if (static_cast<unsigned long>(HttpRequestInfo::utf8_length(prefix)) > n) __builtin_trap();
    }
    const bool valid = HttpRequestInfo::utf8_check_is_valid(text);
    if (valid) {
        if (HttpRequestInfo::utf8_substr(text, static_cast<unsigned long>(length)) != text) __builtin_trap();
        if (!HttpRequestInfo::utf8_check_is_valid(HttpRequestInfo::utf8_substr(text, 2))) __builtin_trap();
    }

    const std::string shown = HttpRequestInfo::getStringMaxSizeCut(text);
    // 14 width units are at most 7 four-byte characters, then "..".
    if (shown.size() > 28 + 2) __builtin_trap();
    if (HttpRequestInfo::utf8_length(shown) > 14 + 2) __builtin_trap();

    const std::size_t as = static_cast<std::size_t>(std::count(text.begin(), text.end(), 'a'));
    if (HttpRequestInfo::replaceAll(text, "a", "aa").size() != text.size() + as) __builtin_trap();
    if (HttpRequestInfo::replaceAll(text, "a", "a") != text) __builtin_trap();
    return 0;
}
