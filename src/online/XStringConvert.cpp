/*
 * Converts text between UTF-8, 16-bit units and code page 949, the two byte encodings meeting only
 * through the 16-bit form. The code page side reads two lookup tables built on first use; the
 * UTF-8 side is computed by shifting bits. Each converter works in its constructor, sizing for the
 * worst case and using its own array or a larger heap block. UTF-8 that cannot be taken over
 * becomes "?", while a code page conversion stops at the first character without a counterpart and
 * records that in m_complete.
 */
#include "online/XStringConvert.h"

#include <iconv.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Tables {
    std::vector<int> fromUcs = std::vector<int>(65536, -1);
    std::vector<int> toUcs = std::vector<int>(65536, -1);  // index lead << 8 | trail; single bytes at trail 0

    Tables() {
        for (int b = 0; b < 0x80; ++b) set(b, b);
        iconv_t cd = iconv_open("UCS-2LE", "CP949");
        // Without the iconv converter the tables still hold ASCII and the user-defined rows.
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int lead = 0x81; lead <= 0xFE; ++lead) {
                for (int trail = 0x41; trail <= 0xFE; ++trail) {
                    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                    unsigned char out[4] = {0};
                    char* ip = in;
                    char* op = reinterpret_cast<char*>(out);
                    size_t il = 2, ol = sizeof out;
                    // Returns the converter to its initial state, so a refused pair cannot affect
                    // the next.
                    iconv(cd, nullptr, nullptr, nullptr, nullptr);
                    // The loops also cover byte pairs that are no characters; only one that is
                    // used up whole and gives exactly one 16-bit unit enters the tables.
                    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || ol != 2) continue;
                    set(lead << 8 | trail, out[0] | (out[1] << 8));
                }
            }
            iconv_close(cd);
        }
        // Not a pair of the code page as the game's texts were written.
        if (toUcs[0xA2E8] >= 0) fromUcs[toUcs[0xA2E8]] = -1;
        // Cleared after the line above, which finds the opposite entry through this value.
        toUcs[0xA2E8] = -1;
        if (fromUcs[0x327E] >= 0) toUcs[fromUcs[0x327E]] = -1;
        fromUcs[0x327E] = -1;
        // The user-defined rows.
        for (int i = 0; i < 94; ++i) {
            set(0xC9A1 + i, 0xE000 + i);
            set(0xFEA1 + i, 0xE05E + i);
        }
    }
    // Writes both directions, replacing what stood there, so the rows set last win over iconv's.
    // Code 0x41 goes to index 0x4100, the pair 0xB0A1 to index 0xB0A1.
    void set(int code, int ucs) {
        toUcs[code < 0x100 ? code << 8 : code] = ucs;
        fromUcs[ucs] = code;
    }
};

const Tables& tables() {
    // Built once even when threads arrive together, and only read afterwards, so lookups need no
    // lock.
    static const Tables t;
    return t;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The seven surrogate values the decoder and encoder refuse.
bool isRefusedValue(unsigned long v) {
    return v == 0xFFFE || v == 0xFFFF || v == 0xD800 || v == 0xDB7F || v == 0xDB80 || v == 0xDBFF || v == 0xDC00 ||
           v == 0xDF80 || v == 0xDFFF;
}

template <class T>
T* pick(T* buffer, unsigned long bufferSize, unsigned long need, T** heap) {
    // *heap is written only when a block is allocated, and the caller then owns it.
    if (need <= bufferSize) return buffer;
    *heap = new T[need];
    return *heap;
}

}  // namespace

namespace cp949 {
int fromUcs(unsigned short ch) { return tables().fromUcs[ch]; }
int toUcs(unsigned char lead, unsigned char trail) {
    if (lead < 0x80) return lead;
    return tables().toUcs[lead << 8 | trail];
}
}  // namespace cp949

unsigned long ucsLength(const unsigned short* text) {
    unsigned long n = 0;
    while (text && text[n]) ++n;
    return n;
}

// --- UTF-8 to UCS-2

unsigned long XUTF8ToUCS_Convert::utf8codepoint(const char** cursor) {
    const auto* p = reinterpret_cast<const unsigned char*>(*cursor);
    unsigned char b = p[0];
    if (b == 0) return 0;
    if (b < 0x80) {
        ++*cursor;
        return b;
    }
    int extra;
    unsigned long value;
    if (b < 0xC0) {
        ++*cursor;  // a stray continuation byte
        return '?';
    } else if (b < 0xE0) {
        extra = 1;
        value = b & 0x1F;
    } else if (b < 0xF0) {
        extra = 2;
        value = b & 0x0F;
    } else if (b < 0xF8) {
        extra = 3;
        value = b & 0x07;
    } else if (b < 0xFC) {
        extra = 4;
        value = b & 0x03;
    } else if (b < 0xFE) {
        extra = 5;
        value = b & 0x01;
    } else {
        ++*cursor;
        return '?';
    }
    for (int i = 1; i <= extra; ++i) {
        // A terminator is no continuation byte either, so a sequence cut off by the end of the
        // text is not read past it.
        if (!isContinuation(p[i])) return '?';  // the cursor stays: the caller's count ends the loop
        // Six bits per byte: EA B0 80 gives 0x0A, 0x2B0, then 0xAC00.
        value = (value << 6) | (p[i] & 0x3F);
    }
    *cursor += extra + 1;
    // Overlong forms are refused by the smallest value of each length: C0 80 would give 0, below
    // 0x80, and becomes "?". Five- and six-byte forms are skipped whole for one "?".
    switch (extra) {
        case 1:
            return value < 0x80 ? '?' : value;
        case 2:
            return value < 0x800 || isRefusedValue(value) ? '?' : value;
        case 3:
            return value < 0x10000 || value > 0x10FFFF ? '?' : value;
        default:
            return '?';
    }
}

XUTF8ToUCS_Convert::XUTF8ToUCS_Convert(const char* text) {
    if (!text) text = "";
    unsigned long bytes = std::strlen(text);
    unsigned short* out = pick(m_buffer, kBufferSize, bytes + 1, &m_heap);
    unsigned long n = 0;
    const char* cursor = text;
    // At most one unit per byte, which keeps n within the bytes + 1 allotted. The bound also ends
    // the loop when the cursor stays put: E3 41 gives "?" twice.
    for (unsigned long i = 0; i < bytes; ++i) {
        unsigned long cp = utf8codepoint(&cursor);
        if (cp == 0) break;
        // One unit cannot hold a character above 0xFFFF, so a four-byte emoji becomes a single
        // "?".
        out[n++] = cp > 0xFFFF ? '?' : static_cast<unsigned short>(cp);
    }
    out[n] = 0;
}

// --- UCS-2 and code page 949

bool XUCSToAnsi_Convert::Convert(const unsigned short* text, char* buffer, unsigned long bufferSize) {
    if (!buffer || bufferSize == 0) return false;
    unsigned long n = 0;
    for (; text && *text; ++text) {
        int code = cp949::fromUcs(*text);
        if (code < 0) break;
        unsigned long need = code < 0x100 ? 1 : 2;
        // Checked for the whole character plus the terminator, so a two-byte one is never split.
        if (n + need + 1 > bufferSize) break;
        if (need == 2) buffer[n++] = static_cast<char>(code >> 8);
        buffer[n++] = static_cast<char>(code & 0xFF);
    }
    buffer[n] = 0;
    return !text || *text == 0;
}

XUCSToAnsi_Convert::XUCSToAnsi_Convert(const unsigned short* text) {
    unsigned long need = ucsLength(text) * 2 + 1;
    m_complete = Convert(text, pick(m_buffer, kBufferSize, need, &m_heap), need);
}

bool XAnsiToUCS_Convert::Convert(const char* text, unsigned short* buffer, unsigned long bufferSize) {
    if (!buffer || bufferSize == 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    unsigned long n = 0;
    while (*p) {
        if (n + 2 > bufferSize) break;
        // A lead byte right before the terminator has no partner; -1 stops there, so the two-byte
        // step cannot jump over the end.
        int ch = *p < 0x80 ? *p : (p[1] ? cp949::toUcs(p[0], p[1]) : -1);
        if (ch < 0) break;
        buffer[n++] = static_cast<unsigned short>(ch);
        p += *p < 0x80 ? 1 : 2;
    }
    buffer[n] = 0;
    return *p == 0;
}

XAnsiToUCS_Convert::XAnsiToUCS_Convert(const char* text) {
    unsigned long need = (text ? std::strlen(text) : 0) + 1;
    m_complete = Convert(text, pick(m_buffer, kBufferSize, need, &m_heap), need);
}

// --- UCS-2 to UTF-8

void XUCSToUTF8_Convert::utf8fromcodepoint(unsigned long codepoint, char** cursor, unsigned long* remaining) {
    if (codepoint > 0x10FFFF || isRefusedValue(codepoint)) codepoint = '?';
    unsigned char bytes[4];
    int n;
    if (codepoint < 0x80) {
        bytes[0] = static_cast<unsigned char>(codepoint);
        n = 1;
    } else if (codepoint < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (codepoint >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
        n = 2;
    } else if (codepoint < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (codepoint >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codepoint >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
        n = 3;
    } else {
        bytes[0] = static_cast<unsigned char>(0xF0 | (codepoint >> 18));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codepoint >> 12) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | ((codepoint >> 6) & 0x3F));
        bytes[3] = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
        n = 4;
    }
    if (static_cast<unsigned long>(n) > *remaining) {
        *remaining = 0;
        return;
    }
    std::memcpy(*cursor, bytes, n);
    *cursor += n;
    *remaining -= n;
}

XUCSToUTF8_Convert::XUCSToUTF8_Convert(const unsigned short* text) {
    // A 16-bit unit takes at most three UTF-8 bytes, so remaining cannot run short here.
    unsigned long need = ucsLength(text) * 3 + 1;
    char* out = pick(m_buffer, kBufferSize, need, &m_heap);
    char* cursor = out;
    unsigned long remaining = need - 1;  // room for the terminator
    for (; text && *text && remaining > 0; ++text) utf8fromcodepoint(*text, &cursor, &remaining);
    *cursor = 0;
}
