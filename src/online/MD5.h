#pragma once
// MD5 message digest (RFC 1321). One core behind two interfaces: the MD5Init / MD5Update /
// MD5Final family with MD5_DigestString, and the md5_init / md5_append / md5_finish family
// used by the content downloader's own digest helper. A context is plain data; no locking,
// one context per thread.
#include <cstdint>
#include <string>

struct MD5_CTX {
    std::uint32_t state[4];
    std::uint32_t count[2];  // bit count, low word first
    unsigned char buffer[64];
};

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int inputLen);
void MD5Final(unsigned char digest[16], MD5_CTX* context);
// The digest of the text's bytes as 32 lower-case hexadecimal digits.
std::string MD5_DigestString(const std::string& text);

typedef unsigned char md5_byte_t;
typedef MD5_CTX md5_state_t;

void md5_init(md5_state_t* pms);
// A negative or zero count appends nothing.
void md5_append(md5_state_t* pms, const md5_byte_t* data, int nbytes);
void md5_finish(md5_state_t* pms, md5_byte_t digest[16]);
