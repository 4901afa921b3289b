// base64 and the coupon scrambling over any bytes: encoding then decoding gives the bytes
// back, any text decodes to something that survives its own round trip, and the scrambling
// keeps the length and undoes itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/RXUtil.h"

namespace {

bool isBase64Text(const std::string& text) {
    std::size_t pad = 0;
    for (char c : text) {
        const bool alphabet =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            ++pad;
        } else if (!alphabet || pad) {
            return false;
        }
    }
    return pad <= 2 && text.size() % 4 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string encoded = RXUtil::base64Encode(bytes);
    if (encoded.size() != (size + 2) / 3 * 4 || !isBase64Text(encoded)) __builtin_trap();
    if (RXUtil::base64Decode(encoded) != bytes) __builtin_trap();

    // The same bytes read as a text: at most three bytes for every four characters.
    const std::string decoded = RXUtil::base64Decode(bytes);
    if (decoded.size() > size / 4 * 3 + 2) __builtin_trap();
    if (RXUtil::base64Decode(RXUtil::base64Encode(decoded)) != decoded) __builtin_trap();

    // Coupon codes: scrambled, then stored base64-encoded, and read back the other way.
    const std::string scrambled = RXUtil::encryptString(bytes);
    if (scrambled.size() != size || RXUtil::decryptString(scrambled) != bytes) __builtin_trap();
    if (RXUtil::decryptString(bytes) != scrambled) __builtin_trap();
    if (RXUtil::decryptString(RXUtil::base64Decode(RXUtil::base64Encode(scrambled))) != bytes) __builtin_trap();
    return 0;
}
