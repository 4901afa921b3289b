// Any bytes as a UTF-8 chat text and nickname: malformed sequences, code points without a
// code page 949 form, separators and curse words, censored and converted back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/StringFilter.h"

namespace {

// Feeds each input to one process-wide filter, as a text to censor and as a nickname to check, and
// traps when the results contradict each other. filter() builds its word buffers in memory with
// put(), which writes a four-byte little-endian length before the bytes: "bad" becomes 3 0 0 0 b a
// d.
void put(std::string& out, const std::string& text) {
    std::uint32_t n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>(n >> (8 * i));
    out += text;
}

StringFilter& filter() {
    static StringFilter* f = [] {
        std::string curses;
        // The replacement for "ab" contains "ab" itself, so a filter that rescanned its own output
        // would keep matching.
        const char* pairs[][2] = {{"bad", "***"}, {"\xB0\xA1\xB3\xAA", "**"}, {"ab", "xabx"}, {"zz", "\xB0\xA1"}};
        std::uint32_t count = 4;
        for (int i = 0; i < 4; ++i) curses += static_cast<char>(count >> (8 * i));
        for (auto& p : pairs) {
            put(curses, p[0]);
            put(curses, p[1]);
        }
        // The explicit length 4 keeps the zero bytes of the count; without it the string would end
        // after the first byte.
        std::string nicks = std::string("\1\0\0\0", 4);
        put(nicks, "admin");
        auto* made = new StringFilter();
        made->LoadData(reinterpret_cast<unsigned char*>(curses.data()), static_cast<unsigned>(curses.size()),
                       reinterpret_cast<unsigned char*>(nicks.data()), static_cast<unsigned>(nicks.size()));
        return made;
    }();
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string original = text;
    unsigned char changed = 0;
    bool ok = filter().ProcessString(text, &changed, size % 2);
    if (!ok && text != original) __builtin_trap();  // a failure leaves the text alone
    if (!changed && text != original) __builtin_trap();
    int reason = -1;
    // reason starts at -1, so a refusal that sets no reason traps too.
    if (!filter().CheckNickName(original, reason, 1) && (reason < 0 || reason > 4)) __builtin_trap();
    return 0;
}
