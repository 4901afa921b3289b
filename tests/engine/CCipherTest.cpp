/*
 * Holds CCipher to its byte format from several sides: one pinned ciphertext, a plain second
 * implementation compared over random input, and round trips. The cipher is a chain, where each
 * plaintext byte changes a 32-bit state that masks the next one. That is why the tests care about
 * where a stream is split, which state a call starts from and what follows a changed byte. The
 * last tests cover text stored behind an encrypted four-byte length, including input that is
 * absent, cut short or claims too much.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/CCipher.h"

namespace {

// The same seed gives the same bytes on every run, so a failure can be repeated. Only the low
// eight bits of each draw are kept.
std::vector<unsigned char> randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<unsigned char> out(n);
    for (auto& b : out) b = static_cast<unsigned char>(rng());
    return out;
}

// The null state makes the call start from kInitialState, so each result stands alone and can be
// compared with any other.
std::vector<unsigned char> encrypted(const std::vector<unsigned char>& plain) {
    std::vector<unsigned char> out(plain.size());
    CCipher::Encrypt(out.data(), plain.data(), static_cast<int>(plain.size()), nullptr);
    return out;
}

TEST(CCipher, StoredFormatIsPinned) {
    // Every shipped table and save file depends on these bytes: the fixed state and the
    // substitution table must never change.
    const std::vector<unsigned char> plain = {'t', 'a', 'b', 'l', 'e', 0, 0, 0};
    const std::vector<unsigned char> expected = {0xE2, 0xF9, 0x7F, 0x9C, 0xAA, 0x4E, 0xED, 0xED};
    EXPECT_EQ(encrypted(plain), expected);
    EXPECT_EQ(CCipher::kInitialState, 0x5A3C9E71UL);
}

// The per-byte steps written out plainly, one byte at a time, as the format defines them.
std::vector<unsigned char> referenceEncrypt(const std::vector<unsigned char>& plain) {
    const unsigned char* t = CCipher::bShuffle;
    // Swaps the two halves of a byte, 0x74 to 0x47; the mask drops what the left shift pushes past
    // bit 7.
    auto nib = [](unsigned x) { return ((x << 4) | (x >> 4)) & 0xFF; };
    auto pair = [](unsigned x) {
        unsigned out = 0;
        // Swaps the bits within each neighbouring pair: 0x47 (01 00 01 11) becomes 0x8B (10 00 10
        // 11).
        for (int bit = 0; bit < 8; bit += 2) out |= ((x >> bit) & 1) << (bit + 1) | ((x >> (bit + 1)) & 1) << bit;
        return out;
    };
    // Narrowed to exactly 32 bits because unsigned long may be wider, and both the unmasked s3 and
    // the rotation below rely on nothing lying above bit 31.
    std::uint32_t state = static_cast<std::uint32_t>(CCipher::kInitialState);
    std::vector<unsigned char> out;
    for (unsigned char p : plain) {
        unsigned s0 = state & 0xFF, s1 = (state >> 8) & 0xFF, s2 = (state >> 16) & 0xFF, s3 = state >> 24;
        // Only the lowest state byte masks the output, so a reader holding the same state can undo
        // the XOR, recover p and then step its own state alike.
        out.push_back(static_cast<unsigned char>(t[s0] ^ pair(nib(p))));
        unsigned n0 = (t[s1] + s0 - p) & 0xFF;
        // The subtraction may wrap below zero; unsigned arithmetic and the mask make it modulo
        // 256.
        unsigned n1 = (s1 - (s2 ^ t[p])) & 0xFF;
        unsigned n2 = (s2 ^ ((p + t[s3]) & 0xFF)) & 0xFF;
        // Uses the new n0, not s0, so n0 has to be computed first.
        unsigned n3 = (s3 + t[p] - n0) & 0xFF;
        std::uint32_t w = n0 | n1 << 8 | n2 << 16 | static_cast<std::uint32_t>(n3) << 24;
        // Rotates left by 3, carrying bits across byte borders so that all four bytes come to
        // influence s0.
        state = (w << 3) | (w >> 29);
    }
    return out;
}

TEST(CCipher, FollowsThePerByteSteps) {
    std::vector<unsigned char> plain = randomBytes(2000, 3);
    EXPECT_EQ(encrypted(plain), referenceEncrypt(plain));
}

TEST(CCipher, DecryptInvertsEncryptFromTheFixedState) {
    for (std::size_t n : {1u, 2u, 255u, 4096u}) {
        std::vector<unsigned char> plain = randomBytes(n, static_cast<unsigned>(n));
        std::vector<unsigned char> c = encrypted(plain);
        // A single byte can encrypt to itself by chance, so the one-byte case holds for this seed
        // and may not for another.
        EXPECT_NE(c, plain);
        std::vector<unsigned char> back(n);
        CCipher::Decrypt(back.data(), c.data(), static_cast<int>(n), nullptr);
        EXPECT_EQ(back, plain) << n;
        // In place works too.
        CCipher::Decrypt(c.data(), c.data(), static_cast<int>(n), nullptr);
        EXPECT_EQ(c, plain) << n;
    }
}

TEST(CCipher, AStreamSplitAcrossCallsEqualsOneCall) {
    std::vector<unsigned char> plain = randomBytes(1000, 7);
    std::vector<unsigned char> whole = encrypted(plain);
    std::vector<unsigned char> parts(plain.size());
    unsigned long state = CCipher::kInitialState;
    // The pieces of 1, 333 and 666 bytes add up to 1000, and the shared state carries the chain
    // over each cut.
    CCipher::Encrypt(parts.data(), plain.data(), 1, &state);
    CCipher::Encrypt(parts.data() + 1, plain.data() + 1, 333, &state);
    CCipher::Encrypt(parts.data() + 334, plain.data() + 334, 666, &state);
    EXPECT_EQ(parts, whole);

    // Decrypting in pieces as well, and the final states agree.
    std::vector<unsigned char> back(plain.size());
    unsigned long dstate = CCipher::kInitialState;
    CCipher::Decrypt(back.data(), whole.data(), 500, &dstate);
    CCipher::Decrypt(back.data() + 500, whole.data() + 500, 500, &dstate);
    EXPECT_EQ(back, plain);
    EXPECT_EQ(dstate, state);
    // The state follows the plaintext alone, so encrypting, decrypting and hashing the same 1000
    // bytes all end on one value.
    EXPECT_EQ(CCipher::Hash(plain.data(), 1000, nullptr), state);
}

TEST(CCipher, AChangedByteChangesEverythingAfterIt) {
    std::vector<unsigned char> plain = randomBytes(600, 11);
    std::vector<unsigned char> a = encrypted(plain);
    plain[100] ^= 0x01;
    std::vector<unsigned char> b = encrypted(plain);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 100, b.begin()));
    // Certain, not just likely: both runs reach index 100 in the same state, and the flipped bit
    // 0x01 moves to 0x10, then 0x20, in the output.
    EXPECT_NE(a[100], b[100]);
    // The states have parted: the rest differs almost everywhere (a byte may match by chance).
    int same = 0;
    // Of the 499 bytes compared, about two should match by chance (499 / 256), so the limit of 20
    // leaves ample room.
    for (std::size_t i = 101; i < a.size(); ++i) same += a[i] == b[i];
    EXPECT_LT(same, 20);
}

TEST(CCipher, NothingHappensForEmptyOrNegativeLengths) {
    unsigned char buf[4] = {1, 2, 3, 4};
    // Differs from kInitialState, so a call that reset the state would show up as well as one that
    // advanced it.
    unsigned long state = 77;
    CCipher::Encrypt(buf, buf, 0, &state);
    CCipher::Decrypt(buf, buf, -5, &state);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(state, 77u);
    EXPECT_EQ(CCipher::Hash(buf, 0, nullptr), CCipher::kInitialState);
}

TEST(CCipher, LengthPrefixedStrings) {
    platform::Data empty;
    CCipher::EncryptString(&empty, "", nullptr);
    EXPECT_EQ(empty.getSize(), 4u);
    EXPECT_EQ(CCipher::DecryptString(&empty, nullptr), "");

    const std::string text = "15 Ünal";
    platform::Data data;
    CCipher::EncryptString(&data, text, nullptr);
    ASSERT_EQ(data.getSize(), text.size() + 4);
    // The length comes first, low byte first, and is encrypted in one stream with the text. It
    // counts bytes: in UTF-8 the Ü takes two, giving 8 here and 12 stored.
    std::vector<unsigned char> plain = {static_cast<unsigned char>(text.size()), 0, 0, 0};
    plain.insert(plain.end(), text.begin(), text.end());
    EXPECT_EQ(data.bytes(), encrypted(plain));
    EXPECT_EQ(CCipher::DecryptString(&data, nullptr), text);

    unsigned char out[64] = {};
    // Takes no output size, so the caller must provide room for the text plus four bytes.
    CCipher::EncryptStr(out, text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(out, data.getBytes(), data.getSize()), 0);
    char back[64];
    ASSERT_NE(CCipher::DecryptStr(back, sizeof back, out, static_cast<int>(data.getSize()), nullptr), nullptr);
    EXPECT_EQ(std::string(back), text);
    // A small output buffer gets a cut, terminated text.
    char small[4];
    ASSERT_NE(CCipher::DecryptStr(small, sizeof small, out, static_cast<int>(data.getSize()), nullptr), nullptr);
    // Three bytes and the terminator fill the buffer. The cut counts bytes, not letters.
    EXPECT_EQ(std::string(small), "15 ");

    EXPECT_EQ(CCipher::DecryptString(nullptr, nullptr), "");
    platform::Data missing;
    EXPECT_EQ(CCipher::DecryptString(&missing, nullptr), "");
    // Returns null on failure, whereas DecryptString gives the same empty string for absent data
    // as for a stored empty text.
    EXPECT_EQ(CCipher::DecryptStr(back, sizeof back, nullptr, 0, nullptr), nullptr);
}

TEST(CCipher, DecryptStringCutsAtZeroAndRefusesLengthsPastTheEnd) {
    platform::Data zero;
    // The explicit length of 5 is needed, as a string built from the bare literal would end at the
    // zero.
    CCipher::EncryptString(&zero, std::string("ab\0cd", 5), nullptr);
    EXPECT_EQ(CCipher::DecryptString(&zero, nullptr), "ab");

    // A stored length of 10 in front of 3 bytes: nothing beyond the buffer is read.
    std::vector<unsigned char> plain = {10, 0, 0, 0, 'a', 'b', 'c'};
    platform::Data shortData(encrypted(plain));
    EXPECT_EQ(CCipher::DecryptString(&shortData, nullptr), "");
    char out[32];
    EXPECT_EQ(CCipher::DecryptStr(out, sizeof out, shortData.getBytes(), static_cast<int>(shortData.getSize()), nullptr),
              nullptr);
    // Shorter than the length field itself.
    platform::Data tiny(encrypted({1, 0}));
    EXPECT_EQ(CCipher::DecryptString(&tiny, nullptr), "");
}

}  // namespace
