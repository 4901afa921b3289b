/*
 * Hashes a byte stream in 64-byte blocks, each folded into four 32-bit state words. A context must
 * be initialised first, then fed in pieces of any length, then finished once. Bytes short of a
 * full block wait in the context's buffer, and the running bit count also tells where the next
 * byte goes. Finishing pads through the same update path, so no separate code handles the last
 * block.
 */
#include "online/MD5.h"

#include <cmath>
#include <cstring>

namespace {

// T[i] = floor(abs(sin(i + 1)) * 2^32), as the standard defines the round constants.
struct RoundConstants {
    std::uint32_t t[64];
    RoundConstants() {
        for (int i = 0; i < 64; ++i)
            t[i] = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
    }
};
const RoundConstants& constants() {
    static const RoundConstants c;
    return c;
}

const int kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                        14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                        4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// c must stay within 1 to 31, since a shift by 32 is undefined; kShift holds 4 to 23.
std::uint32_t rotl(std::uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

void transform(std::uint32_t state[4], const unsigned char block[64]) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        // Assembled low byte first by shifts, so the result does not depend on the host's byte
        // order or the block's alignment.
        x[i] = std::uint32_t(block[i * 4]) | (std::uint32_t(block[i * 4 + 1]) << 8) |
               (std::uint32_t(block[i * 4 + 2]) << 16) | (std::uint32_t(block[i * 4 + 3]) << 24);
    }
    const std::uint32_t* t = constants().t;
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            // Each round visits all 16 words in another order: i = 17 gives 86 % 16 = 6.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        std::uint32_t next = b + rotl(a + f + t[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void MD5Init(MD5_CTX* context) {
    context->count[0] = context->count[1] = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int inputLen) {
    if (inputLen == 0 || !input) return;
    unsigned int index = (context->count[0] >> 3) & 0x3F;
    std::uint32_t bits = inputLen << 3;
    context->count[0] += bits;
    // An unsigned sum smaller than its addend has wrapped, so carry into the high word.
    if (context->count[0] < bits) ++context->count[1];
    // The top three bits that the shift by 3 pushed out of bits.
    context->count[1] += inputLen >> 29;

    unsigned int partLen = 64 - index;
    unsigned int i = 0;
    if (inputLen >= partLen) {
        std::memcpy(&context->buffer[index], input, partLen);
        transform(context->state, context->buffer);
        // With 60 bytes buffered and 70 coming, 4 fill the buffer, bytes 4 to 67 are hashed in
        // place and the last 2 are buffered.
        for (i = partLen; i + 63 < inputLen; i += 64) transform(context->state, &input[i]);
        index = 0;
    }
    std::memcpy(&context->buffer[index], &input[i], inputLen - i);
}

void MD5Final(unsigned char digest[16], MD5_CTX* context) {
    unsigned char bits[8];
    // Taken before padding, because the updates below advance the count.
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<unsigned char>(context->count[i / 4] >> ((i % 4) * 8));
    static const unsigned char padding[64] = {0x80};
    unsigned int index = (context->count[0] >> 3) & 0x3F;
    // Pads to 56 mod 64, leaving room for the 8 length bytes: index 55 needs 1, index 56 needs 64.
    unsigned int padLen = index < 56 ? 56 - index : 120 - index;
    MD5Update(context, padding, padLen);
    MD5Update(context, bits, 8);
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<unsigned char>(context->state[i / 4] >> ((i % 4) * 8));
    // The context must be initialised again before reuse.
    std::memset(context, 0, sizeof *context);
}

std::string MD5_DigestString(const std::string& text) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
    unsigned char digest[16];
    MD5Final(digest, &context);
    static const char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = kHex[digest[i] >> 4];
        out[i * 2 + 1] = kHex[digest[i] & 0x0F];
    }
    return out;
}

void md5_init(md5_state_t* pms) { MD5Init(pms); }

void md5_append(md5_state_t* pms, const md5_byte_t* data, int nbytes) {
    // Without the test, -1 would convert to 4294967295 bytes.
    if (nbytes > 0) MD5Update(pms, data, static_cast<unsigned int>(nbytes));
}

void md5_finish(md5_state_t* pms, md5_byte_t digest[16]) { MD5Final(digest, pms); }
