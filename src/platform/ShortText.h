#pragma once
#include <cstdint>
#include <cstring>
#include <string>

// Short texts (labels, draw tags, the texts of sheet objects) compared in place: the library's
// compare calls memcmp whatever the length, which costs more than their few characters.
namespace platform {

inline bool sameChars(const char* p, const char* q, std::size_t n) {
    // 8 to 16 bytes: two overlapping words.
    if (n >= 8 && n <= 16) {
        std::uint64_t p0, q0, p1, q1;
        std::memcpy(&p0, p, 8);
        std::memcpy(&q0, q, 8);
        std::memcpy(&p1, p + n - 8, 8);
        std::memcpy(&q1, q + n - 8, 8);
        return p0 == q0 && p1 == q1;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

inline bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sameChars(a.data(), b.data(), a.size());
}

}  // namespace platform
