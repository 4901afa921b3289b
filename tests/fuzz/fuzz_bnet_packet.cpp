// Received bytes taken as one packet in either framing: lengths from the wire that pass the
// bytes or the buffer, the dump of what was taken and reads past its end.
#include <cstddef>
#include <cstdint>

#include "online/BInPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 21)) return 0;
    static BInPacket packet;
    int len = static_cast<int>(size);
    for (bool shortHeader : {false, true}) {
        packet.Clear();
        bool taken = shortHeader ? packet.SetPacketFor2ByteLength(data, len) : packet.SetPacket(data, len);
        if (!taken) continue;
        int header = shortHeader ? BInPacket::kShortHeaderSize : BInPacket::kHeaderSize;
        if (packet.dataLen < 0 || packet.dataLen + header > len || packet.dataLen > BInPacket::kBufferSize) {
            __builtin_trap();
        }
        if (packet.dataLen < 4096) packet.DumpString();
        unsigned char out[16];
        while (packet.Read(out, sizeof out)) {
        }
        if (packet.readPos > packet.dataLen) __builtin_trap();
    }
    return 0;
}
