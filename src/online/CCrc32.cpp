/*
 * Computes a CRC-32 one byte per step from a table built at compile time; passing one result as
 * the next start continues over split data.
 */
#include "online/CCrc32.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i << 24;
        // Entry 1 starts as 0x01000000, reaches 0x80000000 after seven shifts, and the eighth step
        // leaves 0x04C11DB7.
        for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kTable = makeTable();

}  // namespace

unsigned long CCrc32::GetCrc32(const unsigned char* data, unsigned long length, unsigned long start,
                               unsigned char /*unused*/) {
    std::uint32_t crc = static_cast<std::uint32_t>(start);
    if (!data) return crc;
    for (unsigned long i = 0; i < length; ++i) crc = kTable[((crc >> 24) ^ data[i]) & 0xFF] ^ (crc << 8);
    return crc;
}
