/*
 * Builds a packet in one fixed buffer and frames it for sending: Init stores the type, Write
 * appends fields, and either encoder puts header and payload into the caller's memory. Encoding
 * leaves the packet unchanged, so it can be encoded again with another key.
 */
#include "online/BOutPacket.h"

#include <cstring>

#include "engine/CCipher.h"

BOutPacket::BOutPacket(long type) : buffer(new unsigned char[kBufferSize]) { Init(type); }

void BOutPacket::Init(long type) {
    writeLen = 0;
    if (type == kNoType) return;
    buffer[0] = static_cast<unsigned char>(type & 0xFF);
    buffer[1] = static_cast<unsigned char>((type >> 8) & 0xFF);
    writeLen = 2;
}

std::uint16_t BOutPacket::GetType() const {
    if (writeLen < 3) return 0;
    return static_cast<std::uint16_t>(buffer[0] | (buffer[1] << 8));
}

bool BOutPacket::Write(const void* data, int len) {
    // Summed as long long so that a huge len cannot wrap round and pass the check.
    if (len < 0 || writeLen + static_cast<long long>(len) > kBufferSize) return false;
    std::memcpy(buffer.get() + writeLen, data, len);
    writeLen += len;
    return true;
}

namespace {
std::uint16_t headerWord(std::uint16_t tag, const std::uint32_t* key) {
    return key ? static_cast<std::uint16_t>(tag ^ (*key >> 16)) : tag;
}
// state is a by-value copy, so the cipher gets a pointer to it and the caller's key state stays as
// it was.
void scramble(unsigned char* out, const unsigned char* in, int len, unsigned long state) {
    CCipher::Encrypt(out, in, len, &state);
}
}  // namespace

int BOutPacket::Encode(unsigned char* out, std::uint16_t tag, const std::uint32_t* key, unsigned long state) const {
    std::uint16_t word = headerWord(tag, key);
    // Only the low 16 bits of the length are masked. With 10 bytes, tag 0x4B52 and no key, len is
    // 0x4B58 and the header is 52 4B 58 4B 00 00.
    std::uint32_t len = static_cast<std::uint32_t>(writeLen) ^ word;
    out[0] = word & 0xFF;
    out[1] = word >> 8;
    for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<unsigned char>(len >> (8 * i));
    scramble(out + 6, buffer.get(), writeLen, state);
    return writeLen + 6;
}

int BOutPacket::EncodeFor2ByteLength(unsigned char* out, std::uint16_t tag, const std::uint32_t* key,
                                     unsigned long state) const {
    std::uint16_t word = headerWord(tag, key);
    std::uint16_t len = static_cast<std::uint16_t>(writeLen) ^ word;
    out[0] = word & 0xFF;
    out[1] = word >> 8;
    out[2] = len & 0xFF;
    out[3] = len >> 8;
    scramble(out + 4, buffer.get(), writeLen, state);
    return writeLen + 4;
}
