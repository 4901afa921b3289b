// The buffer readers of texts and fields, the length-prefixed scrambled texts and the
// string-data parser, over any bytes. The first 8 bytes are a program of reader calls; the
// rest is the buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXFileBase.h"
#include "platform/Data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8 || size > (1u << 20)) return 0;
    const std::uint8_t* ops = data;
    std::vector<unsigned char> buf(data + 8, data + size);
    const int n = static_cast<int>(buf.size());

    RXFileBase reader;
    reader.dataSize = n;
    std::string text;
    char chars[64];
    unsigned char raw[64];
    for (int step = 0; step < 256 && reader.readCursor < n; ++step) {
        std::uint8_t op = ops[step % 8];
        switch (op % 8) {
            case 0: reader.fsReadSTDStringJ(buf.data(), &text); break;
            case 1: reader.fsReadStringJ(buf.data(), chars, 1 + op % 64); break;
            case 2: reader.fsReadBuff(buf.data(), raw, op % 65); break;
            case 3: (void)reader.fsReadSint32J(buf.data()); break;
            case 4: (void)reader.fsReadUint64(buf.data()); break;
            case 5: (void)reader.fsReadUint16(buf.data()); (void)reader.fsReadSint8(buf.data()); break;
            case 6: (void)reader.fsReadUint32(buf.data()); break;
            // Callers set the cursor themselves, to any value.
            case 7: reader.readCursor = static_cast<int>(reader.fsReadUint32(buf.data())); break;
        }
    }

    platform::Data blob(buf.data(), buf.size());
    (void)CCipher::DecryptString(&blob, nullptr);
    (void)CCipher::DecryptStr(chars, 1 + ops[0] % 64, buf.data(), n, nullptr);

    tagSTRINGDATA list;
    if (RXFile::loadStringData(&list, buf.data(), n)) {
        if (list.count > n / 4 + 1) __builtin_trap();
        RXFile::freeStringData(&list);
    }
    return 0;
}
