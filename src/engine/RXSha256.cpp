/*
 * Hashes a message that arrives in pieces of varying size. update collects bytes in m_block and
 * passes each filled block on through transform, or sends whole blocks directly; final flushes the
 * remainder, writes the digest and restarts. Each object owns its OpenSSL context, so a copy
 * continues independently from the same point.
 */
#include "engine/RXSha256.h"

#include <cstring>
#include <new>

RXSha256::RXSha256() : m_ctx(EVP_MD_CTX_new()) {
    if (!m_ctx) throw std::bad_alloc();
    restart();
}

RXSha256::~RXSha256() { EVP_MD_CTX_free(m_ctx); }

RXSha256::RXSha256(const RXSha256& other) : m_ctx(EVP_MD_CTX_new()) {
    if (!m_ctx) throw std::bad_alloc();
    EVP_MD_CTX_copy_ex(m_ctx, other.m_ctx);
    // The buffered bytes have not reached OpenSSL yet, so copying the context alone would lose up
    // to 63 bytes of the message.
    std::memcpy(m_block, other.m_block, sizeof m_block);
    m_blockFill = other.m_blockFill;
    m_bitLength = other.m_bitLength;
}

RXSha256& RXSha256::operator=(const RXSha256& other) {
    if (this != &other) {
        EVP_MD_CTX_copy_ex(m_ctx, other.m_ctx);
        std::memcpy(m_block, other.m_block, sizeof m_block);
        m_blockFill = other.m_blockFill;
        m_bitLength = other.m_bitLength;
    }
    return *this;
}

void RXSha256::restart() {
    EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr);
    m_blockFill = 0;
    m_bitLength = 0;
}

void RXSha256::update(const unsigned char* data, unsigned long len) {
    if (!data) return;
    m_bitLength += static_cast<std::uint64_t>(len) * 8;
    while (len > 0) {
        // Taken only with an empty buffer; otherwise these bytes would be hashed ahead of earlier
        // ones. On a fresh object, 150 bytes send 128 directly and leave 22 to buffer.
        if (m_blockFill == 0 && len >= sizeof m_block) {
            // Whole blocks go straight through, without the copy.
            unsigned long whole = len - len % sizeof m_block;
            EVP_DigestUpdate(m_ctx, data, whole);
            data += whole;
            len -= whole;
            continue;
        }
        // Tops the block up: with 22 bytes held and 100 arriving, 42 complete the block and the
        // next round buffers the other 58.
        unsigned long take = sizeof m_block - m_blockFill;
        if (take > len) take = len;
        std::memcpy(m_block + m_blockFill, data, take);
        m_blockFill += static_cast<unsigned int>(take);
        data += take;
        len -= take;
        if (m_blockFill == sizeof m_block) transform();
    }
}

void RXSha256::transform() {
    if (m_blockFill != sizeof m_block) return;
    EVP_DigestUpdate(m_ctx, m_block, sizeof m_block);
    m_blockFill = 0;
}

void RXSha256::final(unsigned char* out) {
    if (m_blockFill) EVP_DigestUpdate(m_ctx, m_block, m_blockFill);
    unsigned int n = 0;
    EVP_DigestFinal_ex(m_ctx, out, &n);
    // A finalized context takes no more data until it is initialized again.
    restart();
}

std::string RXSha256::hexDigest(const unsigned char* data, unsigned long len) {
    RXSha256 sha;
    sha.update(data, len);
    unsigned char digest[kDigestSize];
    sha.final(digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * kDigestSize);
    for (unsigned char b : digest) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}
