#pragma once
#include <string>

#include "platform/Data.h"

// Byte-stream scrambler of the data tables and the local save files. Not a cipher: there is
// no key, every stream starts from the same fixed state, and each output byte depends on all
// plain bytes before it. The initial state and bShuffle are part of every stored file.
class CCipher {
public:
    CCipher() = delete;

    static const unsigned char bShuffle[256];
    static constexpr unsigned long kInitialState = 0x5A3C9E71UL;

    // With state null a stream starts from kInitialState; otherwise it starts from *state and
    // the final state is stored back, so a stream can go on across calls. dst may be src.
    static void Encrypt(unsigned char* dst, const unsigned char* src, int len, unsigned long* state);
    static void Decrypt(unsigned char* dst, const unsigned char* src, int len, unsigned long* state);
    // The state update alone over the bytes; the final state word.
    static unsigned long Hash(const unsigned char* data, int len, unsigned long* state);

    // One stream from the fixed state: the text's length as 4 little-endian bytes, then its
    // bytes. The state arguments are not used.
    static void EncryptString(platform::Data* out, const std::string& text, unsigned long* state);
    // The text of such a buffer, cut at its first zero byte. "" for a missing buffer, one
    // shorter than 4 bytes, or one whose stored length runs past its end.
    static std::string DecryptString(const platform::Data* in, unsigned long* state);

    // The same forms over caller buffers: EncryptStr writes strlen(text) + 4 bytes to out.
    static void EncryptStr(unsigned char* out, const char* text, unsigned long* state);
    // Reads at most dataLen bytes of data and writes at most outSize bytes (terminator
    // included) to out; null for null data or out, or a stored length past dataLen.
    static char* DecryptStr(char* out, int outSize, const unsigned char* data, int dataLen, unsigned long* state);
};
