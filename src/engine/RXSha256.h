#pragma once
#include <openssl/evp.h>

#include <cstdint>
#include <string>

// SHA-256 (FIPS 180-4). Bytes are gathered into 64-byte blocks and every full block goes
// to OpenSSL's digest; final() pads, writes the digest and starts a new message.
class RXSha256 {
public:
    static constexpr int kDigestSize = 32;

    RXSha256();
    ~RXSha256();
    RXSha256(const RXSha256& other);
    RXSha256& operator=(const RXSha256& other);

    void update(const unsigned char* data, unsigned long len);
    // Compresses the buffered full block.
    void transform();
    // Writes the 32-byte digest of everything passed to update since the last final().
    void final(unsigned char* out);

    // 64 lower-case hexadecimal digits of the digest of the bytes.
    static std::string hexDigest(const unsigned char* data, unsigned long len);

private:
    void restart();

    EVP_MD_CTX* m_ctx;
    unsigned char m_block[64];
    unsigned int m_blockFill = 0;
    std::uint64_t m_bitLength = 0;
};
