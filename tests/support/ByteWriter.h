#pragma once
// Field writers shared by the test file writers: the game's files store numbers little-endian,
// except texts, whose length comes first as a 32-bit big-endian number, and the particle
// definitions, all of whose numbers are big-endian.
#include <cstdint>
#include <string>

namespace testsupport::bytes {

inline void u8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
inline void u16(std::string& out, unsigned v) {
    u8(out, v);
    u8(out, v >> 8);
}
inline void s16(std::string& out, int v) { u16(out, static_cast<unsigned>(static_cast<std::uint16_t>(v))); }
inline void s32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    u16(out, u & 0xFFFF);
    u16(out, u >> 16);
}
inline void s32be(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) u8(out, u >> shift);
}
inline void text(std::string& out, const std::string& s) {
    s32be(out, static_cast<std::int32_t>(s.size()));
    out += s;
}

// Writes <root>res/Ani/<name><extension> (creating its folders) and returns the path.
std::string writeAniFile(const std::string& resourceRoot, const std::string& name, const std::string& extension,
                         const std::string& bytes);

}  // namespace testsupport::bytes
