/*
 * Splits one framed packet off the front of a byte buffer and hands out its payload. Both setters
 * check the whole frame before they change the object, so a refused frame leaves the earlier
 * packet as it was. A successful one rewinds the cursor that Read moves.
 */
#include "online/BInPacket.h"

#include <cstdio>
#include <cstring>

#include "online/BNetUtil.h"

namespace {
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before shifting, since a byte of 0x80 or more shifted by 24 would overflow
// a signed int.
std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
}  // namespace

BInPacket::BInPacket() : buffer(new unsigned char[kBufferSize]) {}

bool BInPacket::SetPacket(const unsigned char* data, int len) {
    if (!data || len < kHeaderSize) return false;
    std::uint16_t word = u16(data);
    std::uint32_t payload = u32(data + 2) ^ word;
    // 64-bit sums: a length from the wire may be anything.
    if (std::uint64_t(kHeaderSize) + payload > std::uint64_t(kBufferSize)) {
        BNetUtil::Log("[BInPacket::SetPacket] DataLen:%d is larger than Buffer Size:%d", static_cast<int>(payload),
                      kBufferSize);
        return false;
    }
    if (std::uint64_t(len) < std::uint64_t(kHeaderSize) + payload) return false;
    header = word;
    dataLen = static_cast<int>(payload);
    std::memcpy(buffer.get(), data + kHeaderSize, payload);
    readPos = 0;
    return true;
}

// No buffer test is needed: a 16-bit length is at most 65535, below kBufferSize. Word 0x0102 with
// length field 0x0108 gives 10 payload bytes.
bool BInPacket::SetPacketFor2ByteLength(const unsigned char* data, int len) {
    if (!data || len < kShortHeaderSize) return false;
    std::uint16_t word = u16(data);
    std::uint16_t payload = static_cast<std::uint16_t>(u16(data + 2) ^ word);
    if (len < kShortHeaderSize + payload) return false;
    header = word;
    dataLen = payload;
    std::memcpy(buffer.get(), data + kShortHeaderSize, payload);
    readPos = 0;
    return true;
}

std::string BInPacket::DumpString() const {
    char part[32];
    std::snprintf(part, sizeof part, "[DataLen:%d] ", dataLen);
    std::string out = part;
    for (int i = 0; i < dataLen; ++i) {
        std::snprintf(part, sizeof part, "%02x ", buffer[i]);
        out += part;
    }
    return out;
}

bool BInPacket::Read(void* out, int len) {
    // Summed in 64 bits so a huge len cannot wrap. With dataLen 10 and readPos 8, len 2 passes and
    // 3 fails.
    if (len < 0 || readPos + static_cast<long long>(len) > dataLen) return false;
    std::memcpy(out, buffer.get() + readPos, len);
    readPos += len;
    return true;
}
