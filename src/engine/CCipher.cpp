/*
 * Scrambles and restores byte streams with a four-byte running state. Each byte is masked with a
 * table entry picked by the state, and the state then advances with the plain byte, in both
 * directions, so reader and writer stay in step only if they handle the same bytes in the same
 * order. Encrypt, Decrypt and Hash can carry the state across calls, while the string forms start
 * afresh each time and put the text's length in front.
 */
#include "engine/CCipher.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Lookups use a whole byte as index, so 256 entries cover them without a range check. Decryption
// reads the table in the same direction as encryption and needs no inverse.
const unsigned char CCipher::bShuffle[256] = {
    0x6E, 0xCF, 0x9B, 0x2C, 0x8B, 0x92, 0x01, 0x8C, 0x00, 0x1B, 0x09, 0xE2, 0x9C, 0xC6, 0xB3, 0xFC,
    0xF4, 0x14, 0xBF, 0x4A, 0x5E, 0x7D, 0x97, 0x72, 0x34, 0x98, 0x0C, 0x77, 0x9F, 0xF9, 0x52, 0xD4,
    0x8D, 0x46, 0x78, 0x2B, 0x89, 0x44, 0x22, 0xF2, 0xDC, 0x57, 0x83, 0xB4, 0x27, 0xD0, 0x31, 0xF1,
    0xA1, 0x4F, 0x85, 0xC9, 0xE7, 0x6B, 0x8A, 0xAE, 0x18, 0x91, 0x6D, 0x4C, 0x37, 0xFE, 0x74, 0x73,
    0xD7, 0xE6, 0x7B, 0xE3, 0xD9, 0xCC, 0xEC, 0xB6, 0x13, 0xC5, 0xC0, 0x93, 0x32, 0xDA, 0x3E, 0xA0,
    0x8F, 0x12, 0xFA, 0xB9, 0x5F, 0x33, 0x8E, 0xE4, 0x36, 0x1F, 0x94, 0x86, 0x95, 0x9A, 0x42, 0x30,
    0x2E, 0xCD, 0x81, 0x17, 0x43, 0x2A, 0x4B, 0x3B, 0x21, 0xD8, 0x1A, 0xD3, 0x80, 0x04, 0xF8, 0x63,
    0xEF, 0x69, 0xCA, 0xFB, 0x10, 0x28, 0x6F, 0x61, 0x2D, 0x39, 0x0A, 0xC1, 0x76, 0x67, 0x3A, 0xE0,
    0x0D, 0xAA, 0x06, 0x6C, 0x1C, 0x99, 0x71, 0xE1, 0x5D, 0xEB, 0xB0, 0xA8, 0xDB, 0xB5, 0xBA, 0x5C,
    0x56, 0xA5, 0xB2, 0x16, 0x87, 0xCE, 0x66, 0xF5, 0x48, 0x23, 0xA2, 0x1E, 0x3F, 0x60, 0xC8, 0x50,
    0x59, 0x7A, 0xB7, 0x15, 0x49, 0xBE, 0xF6, 0x3C, 0x68, 0x62, 0x53, 0xD5, 0x05, 0x45, 0x1D, 0x3D,
    0xFD, 0x70, 0x26, 0xA7, 0x29, 0x2F, 0xD1, 0xDE, 0x20, 0xFF, 0x0E, 0xDF, 0xC4, 0xF7, 0xAB, 0x07,
    0x7C, 0x0F, 0x02, 0x88, 0x11, 0x64, 0xC3, 0x19, 0xE8, 0xC7, 0x6A, 0x84, 0x82, 0xC2, 0x96, 0xA4,
    0x4D, 0xF0, 0xA9, 0xE9, 0x55, 0x24, 0x40, 0x7E, 0xD6, 0x03, 0x41, 0x9E, 0x75, 0xAD, 0xDD, 0xBD,
    0x4E, 0xA3, 0xEE, 0xD2, 0x7F, 0xBC, 0x9D, 0xB1, 0xAC, 0xED, 0x65, 0xCB, 0x5B, 0x79, 0xBB, 0x25,
    0x5A, 0x0B, 0x58, 0xEA, 0xB8, 0xE5, 0x51, 0xF3, 0x35, 0x90, 0xA6, 0x47, 0x54, 0x38, 0xAF, 0x08,
};

namespace {

using Byte = std::uint8_t;

// This and pairswap each undo themselves: 0x2F becomes 0xF2 and back, and pairswap, which
// exchanges neighbouring bits, turns 0x06 into 0x09 and back.
inline Byte nibswap(Byte x) { return static_cast<Byte>((x << 4) | (x >> 4)); }
inline Byte pairswap(Byte x) { return static_cast<Byte>(((x & 0x55) << 1) | ((x >> 1) & 0x55)); }

// The running state as its four bytes; s0 is the least significant.
struct State {
    Byte s0, s1, s2, s3;

    // Only the low 32 bits count, whatever the width of unsigned long: 0x5A3C9E71 gives s0 = 0x71
    // and s3 = 0x5A.
    explicit State(unsigned long word)
        : s0(static_cast<Byte>(word)),
          s1(static_cast<Byte>(word >> 8)),
          s2(static_cast<Byte>(word >> 16)),
          s3(static_cast<Byte>(word >> 24)) {}

    unsigned long word() const {
        return static_cast<unsigned long>(s0) | static_cast<unsigned long>(s1) << 8 |
               static_cast<unsigned long>(s2) << 16 | static_cast<unsigned long>(s3) << 24;
    }

    // Advances with one plain byte, then rotates the word left by 3.
    inline void update(Byte p) {
        const unsigned char* t = CCipher::bShuffle;
        // All four new bytes are computed from the old state before any is stored; only n3 also
        // takes in the new n0. Sums and differences wrap modulo 256 through the casts, which is
        // part of the format.
        Byte n0 = static_cast<Byte>(t[s1] + s0 - p);
        Byte n1 = static_cast<Byte>(s1 - (s2 ^ t[p]));
        Byte n2 = static_cast<Byte>(s2 ^ static_cast<Byte>(p + t[s3]));
        Byte n3 = static_cast<Byte>(s3 + t[p] - n0);
        std::uint32_t w = static_cast<std::uint32_t>(n0) | static_cast<std::uint32_t>(n1) << 8 |
                          static_cast<std::uint32_t>(n2) << 16 | static_cast<std::uint32_t>(n3) << 24;
        // Needs exactly 32 bits, so that the top three bits come back at the bottom: 0x80000001
        // becomes 0x0000000C.
        w = (w << 3) | (w >> 29);
        s0 = static_cast<Byte>(w);
        s1 = static_cast<Byte>(w >> 8);
        s2 = static_cast<Byte>(w >> 16);
        s3 = static_cast<Byte>(w >> 24);
    }

    inline Byte encrypt(Byte p) {
        // The mask uses s0 from before the update. A plain 0x05 becomes 0x50, then 0xA0, and is
        // then XORed with the table byte.
        Byte c = static_cast<Byte>(CCipher::bShuffle[s0] ^ pairswap(nibswap(p)));
        update(p);
        return c;
    }

    inline Byte decrypt(Byte c) {
        // Takes the steps back in reverse: the mask first, then the two swaps. The update gets the
        // recovered plain byte, not c, so a damaged byte also disturbs the state for those after
        // it.
        Byte p = nibswap(pairswap(static_cast<Byte>(c ^ CCipher::bShuffle[s0])));
        update(p);
        return p;
    }
};

State startState(const unsigned long* state) { return State(state ? *state : CCipher::kInitialState); }

void finish(const State& s, unsigned long* state) {
    if (state) *state = s.word();
}

// Shifts rather than a memory copy, so the stored order does not depend on the machine: a length
// of 5 gives 5, 0, 0, 0.
void lengthBytes(std::uint32_t len, Byte out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<Byte>(len >> (8 * i));
}

}  // namespace

void CCipher::Encrypt(unsigned char* dst, const unsigned char* src, int len, unsigned long* state) {
    if (len <= 0 || !dst || !src) return;
    State s = startState(state);
    // Each source byte is passed by value before its place is written, which is what lets dst and
    // src be the same buffer.
    for (int i = 0; i < len; ++i) dst[i] = s.encrypt(src[i]);
    finish(s, state);
}

void CCipher::Decrypt(unsigned char* dst, const unsigned char* src, int len, unsigned long* state) {
    if (len <= 0 || !dst || !src) return;
    State s = startState(state);
    for (int i = 0; i < len; ++i) dst[i] = s.decrypt(src[i]);
    finish(s, state);
}

// Leaves the same state as encrypting these bytes would, since update sees only plain bytes. For
// empty or null data it returns the starting state and does not write to the caller's.
unsigned long CCipher::Hash(const unsigned char* data, int len, unsigned long* state) {
    State s = startState(state);
    if (len > 0 && data) {
        for (int i = 0; i < len; ++i) s.update(data[i]);
        finish(s, state);
    }
    return s.word();
}

void CCipher::EncryptString(platform::Data* out, const std::string& text, unsigned long* /*state*/) {
    if (!out) return;
    std::vector<unsigned char> bytes(text.size() + 4);
    // Not through EncryptStr: a text may hold zero bytes, and its length counts them.
    State s(kInitialState);
    Byte len[4];
    lengthBytes(static_cast<std::uint32_t>(text.size()), len);
    // The length goes through the same stream as the text, so a reader must decrypt these four
    // bytes first to reach the right state for the text.
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = s.encrypt(len[i]);
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i + 4] = s.encrypt(static_cast<Byte>(text[i]));
    *out = platform::Data(std::move(bytes));
}

std::string CCipher::DecryptString(const platform::Data* in, unsigned long* /*state*/) {
    if (!in || in->isNull() || in->getSize() < 4) return std::string();
    const unsigned char* data = in->getBytes();
    State s(kInitialState);
    std::uint32_t len = 0;
    for (int i = 0; i < 4; ++i) len |= static_cast<std::uint32_t>(s.decrypt(data[i])) << (8 * i);
    // Checked before reserve, so a damaged length cannot ask for more memory than the buffer's own
    // size. The size test above keeps the subtraction from going below zero.
    if (len > in->getSize() - 4) return std::string();
    std::string text;
    text.reserve(len);
    for (std::uint32_t i = 0; i < len; ++i) {
        Byte p = s.decrypt(data[4 + i]);
        if (p == 0) break;
        text.push_back(static_cast<char>(p));
    }
    return text;
}

void CCipher::EncryptStr(unsigned char* out, const char* text, unsigned long* /*state*/) {
    if (!out || !text) return;
    // The terminator is neither counted nor stored, so "abc" takes 7 bytes.
    std::size_t n = std::strlen(text);
    State s(kInitialState);
    Byte len[4];
    lengthBytes(static_cast<std::uint32_t>(n), len);
    for (int i = 0; i < 4; ++i) out[i] = s.encrypt(len[i]);
    for (std::size_t i = 0; i < n; ++i) out[4 + i] = s.encrypt(static_cast<Byte>(text[i]));
}

char* CCipher::DecryptStr(char* out, int outSize, const unsigned char* data, int dataLen, unsigned long* /*state*/) {
    if (!out || !data || outSize <= 0 || dataLen < 4) return nullptr;
    State s(kInitialState);
    std::uint32_t len = 0;
    for (int i = 0; i < 4; ++i) len |= static_cast<std::uint32_t>(s.decrypt(data[i])) << (8 * i);
    if (len > static_cast<std::uint32_t>(dataLen - 4)) return nullptr;
    std::uint32_t n = 0;
    // Keeps one place for the terminator: with outSize 4 and a stored length of 10, three
    // characters and the zero are written. Such a cut is not reported; the result is still out.
    for (; n < len && n + 1 < static_cast<std::uint32_t>(outSize); ++n) {
        Byte p = s.decrypt(data[4 + n]);
        out[n] = static_cast<char>(p);
        if (p == 0) break;
    }
    out[n] = '\0';
    return out;
}
