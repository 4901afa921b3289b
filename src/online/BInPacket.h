#pragma once
// One received packet of the packet socket library: header word, payload length and the
// payload (scrambled as it arrives, unscrambled in place by BNetObj), with a read cursor.
// The payload buffer holds 1 MiB; a packet announcing more is refused, never copied.
#include <cstdint>
#include <memory>
#include <string>

class BInPacket {
public:
    static constexpr int kBufferSize = 1048576;
    static constexpr int kHeaderSize = 6;       // 16-bit word, 32-bit length ^ word
    static constexpr int kShortHeaderSize = 4;  // 16-bit word, 16-bit length ^ word

    BInPacket();
    BInPacket(const BInPacket&) = delete;
    BInPacket& operator=(const BInPacket&) = delete;

    // Takes one packet from the start of received bytes; false when the bytes do not yet
    // hold header and payload, or when the announced payload does not fit the buffer.
    bool SetPacket(const unsigned char* data, int len);
    bool SetPacketFor2ByteLength(const unsigned char* data, int len);
    std::string DumpString() const;

    // Copies len payload bytes from the read position; false (nothing read) past the end.
    bool Read(void* out, int len);
    void Clear() { readPos = dataLen = 0; }

    unsigned char* Data() { return buffer.get(); }
    const unsigned char* Data() const { return buffer.get(); }

    int readPos = 0;
    int dataLen = 0;
    std::uint16_t header = 0;

private:
    std::unique_ptr<unsigned char[]> buffer;
};
