// Word lists from any bytes: counts and lengths that pass their buffer, then the loaded
// words used to check and censor texts made of themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "online/StringFilter.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    static bool quiet = (platform::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    // The first byte splits the rest into the curse buffer and the nickname buffer.
    std::size_t rest = size - 1;
    std::size_t split = rest * data[0] / 255;
    std::vector<unsigned char> curses(data + 1, data + 1 + split);
    std::vector<unsigned char> nicks(data + 1 + split, data + size);

    StringFilter filter;
    filter.LoadData(curses.data(), static_cast<unsigned>(curses.size()), nicks.data(),
                    static_cast<unsigned>(nicks.size()));
    if (filter.curseList.size() != filter.replaceList.size()) __builtin_trap();

    for (std::size_t i = 0; i < filter.curseList.size() && i < 8; ++i) {
        std::string word = filter.curseList[i];
        char text[StringFilter::kBufferSize];
        std::strncpy(text, word.c_str(), StringFilter::kMaxText);
        text[StringFilter::kMaxText] = 0;
        filter.IsGood(text, 1);
        filter.ConvertString(text, 0);
        if (std::strlen(text) >= StringFilter::kBufferSize) __builtin_trap();
        int reason = -1;
        filter.CheckNickName(word, reason, 1);
    }
    return 0;
}
