/*
 * Checks the MD5 code against known digests through both of its interfaces, the one-call string
 * function and the init, append and finish sequence. Both tests walk the same table, so a case
 * added there is checked both ways. The second interface yields raw bytes, which go through a hex
 * helper before the comparison.
 */
#include "online/MD5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The high half of a byte comes first, so 0xd4 becomes "d4"; digit order and lower case must match
// the table.
std::string hexOf(const unsigned char digest[16]) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

struct Case {
    const char* text;
    const char* digest;
};

// The test suite of the MD5 standard.
const Case kSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5Test, DigestStringGivesTheStandardValues) {
    for (const Case& c : kSuite) EXPECT_EQ(MD5_DigestString(c.text), c.digest) << '"' << c.text << '"';
}

TEST(MD5Test, BothInterfacesAgreeWhenFedInPieces) {
    for (const Case& c : kSuite) {
        std::string text = c.text;
        md5_state_t state;
        md5_init(&state);
        // Uneven pieces cross the 64-byte block boundary at different offsets.
        for (std::size_t at = 0; at < text.size(); at += 7) {
            std::string piece = text.substr(at, 7);
            md5_append(&state, reinterpret_cast<const md5_byte_t*>(piece.data()), static_cast<int>(piece.size()));
        }
        // A null pointer with a negative length has to leave the state as it was, or the digest
        // would differ from the table's.
        md5_append(&state, nullptr, -1);
        md5_byte_t digest[16];
        md5_finish(&state, digest);
        EXPECT_EQ(hexOf(digest), c.digest) << '"' << c.text << '"';
    }
}

}  // namespace
