#pragma once
// One packet to send: a 256 KiB buffer starting with the 16-bit packet type, the records'
// fields after it. Encoding writes the framing header and the payload scrambled from a key.
#include <climits>
#include <cstdint>
#include <memory>

class BOutPacket {
public:
    static constexpr int kBufferSize = 262144;
    // The type that means "no type": the packet starts empty.
    static constexpr long kNoType = LONG_MAX;

    explicit BOutPacket(long type = kNoType);
    BOutPacket(const BOutPacket&) = delete;
    BOutPacket& operator=(const BOutPacket&) = delete;

    void Init(long type);
    // The first 16-bit word when at least 3 bytes are written, else 0.
    std::uint16_t GetType() const;
    // Appends bytes; false (nothing written) when they do not fit.
    bool Write(const void* data, int len);

    // Writes the header (tag, XORed with the high half of *key when a key is given) and the
    // payload scrambled from `state` at out, which must hold writeLen + header bytes. Returns
    // the bytes written.
    int Encode(unsigned char* out, std::uint16_t tag, const std::uint32_t* key, unsigned long state) const;
    int EncodeFor2ByteLength(unsigned char* out, std::uint16_t tag, const std::uint32_t* key,
                             unsigned long state) const;

    const unsigned char* Data() const { return buffer.get(); }
    int writeLen = 0;

private:
    std::unique_ptr<unsigned char[]> buffer;
};
