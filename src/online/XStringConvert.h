#pragma once
// The text converters of the word filter: UTF-8 to UCS-2, UCS-2 to Windows code page 949
// and back, UCS-2 to UTF-8. Each converter object converts one text on construction into a
// 128-element buffer of its own, or into an array it allocates when the result is longer,
// and frees that array itself. Code page 949 comes from the C library's "CP949" tables
// (without the pair 0xA2E8 / U+327E) plus the user-defined rows 0xC9 and 0xFE, which map to
// U+E000-U+E0BB. Any thread; the tables are built once on first use.
#include <string>

namespace cp949 {
// The code page 949 code of a UCS-2 character: below 0x100 one byte, else lead << 8 | trail;
// -1 when it has none.
int fromUcs(unsigned short ch);
// The UCS-2 character of a one-byte (trail 0) or two-byte code; -1 when it has none.
int toUcs(unsigned char lead, unsigned char trail);
}  // namespace cp949

class XUTF8ToUCS_Convert {
public:
    static constexpr unsigned long kBufferSize = 128;

    // Code points above 0xFFFF are stored as "?"; at most as many code points as the text
    // has bytes are taken.
    explicit XUTF8ToUCS_Convert(const char* text);
    ~XUTF8ToUCS_Convert() { delete[] m_heap; }
    XUTF8ToUCS_Convert(const XUTF8ToUCS_Convert&) = delete;
    XUTF8ToUCS_Convert& operator=(const XUTF8ToUCS_Convert&) = delete;

    // The next code point, the cursor moved past it; 0 at the terminating zero. Malformed
    // input gives "?" (63): a stray continuation byte moves the cursor one byte, a lead byte
    // without its continuation bytes does not move it.
    static unsigned long utf8codepoint(const char** cursor);

    const unsigned short* get() const { return m_heap ? m_heap : m_buffer; }

private:
    unsigned short m_buffer[kBufferSize];
    unsigned short* m_heap = nullptr;
};

class XUCSToAnsi_Convert {
public:
    static constexpr unsigned long kBufferSize = 128;

    explicit XUCSToAnsi_Convert(const unsigned short* text);
    ~XUCSToAnsi_Convert() { delete[] m_heap; }
    XUCSToAnsi_Convert(const XUCSToAnsi_Convert&) = delete;
    XUCSToAnsi_Convert& operator=(const XUCSToAnsi_Convert&) = delete;

    // Writes the code page 949 text, always terminated within bufferSize; the first
    // character without a mapping, or that no longer fits, ends it. True when every
    // character was written.
    static bool Convert(const unsigned short* text, char* buffer, unsigned long bufferSize);

    const char* get() const { return m_heap ? m_heap : m_buffer; }
    // False when a character without a mapping ended the text early.
    bool complete() const { return m_complete; }

private:
    char m_buffer[kBufferSize];
    char* m_heap = nullptr;
    bool m_complete = false;
};

class XAnsiToUCS_Convert {
public:
    static constexpr unsigned long kBufferSize = 128;

    explicit XAnsiToUCS_Convert(const char* text);
    ~XAnsiToUCS_Convert() { delete[] m_heap; }
    XAnsiToUCS_Convert(const XAnsiToUCS_Convert&) = delete;
    XAnsiToUCS_Convert& operator=(const XAnsiToUCS_Convert&) = delete;

    // As XUCSToAnsi_Convert::Convert, the other way (bufferSize in characters).
    static bool Convert(const char* text, unsigned short* buffer, unsigned long bufferSize);

    const unsigned short* get() const { return m_heap ? m_heap : m_buffer; }
    bool complete() const { return m_complete; }

private:
    unsigned short m_buffer[kBufferSize];
    unsigned short* m_heap = nullptr;
    bool m_complete = false;
};

class XUCSToUTF8_Convert {
public:
    static constexpr unsigned long kBufferSize = 128;

    explicit XUCSToUTF8_Convert(const unsigned short* text);
    ~XUCSToUTF8_Convert() { delete[] m_heap; }
    XUCSToUTF8_Convert(const XUCSToUTF8_Convert&) = delete;
    XUCSToUTF8_Convert& operator=(const XUCSToUTF8_Convert&) = delete;

    // Writes one to four bytes when they fit in *remaining, moving the cursor and lowering
    // *remaining; a value that is no character gives "?"; when the bytes do not fit, nothing
    // is written and *remaining becomes 0.
    static void utf8fromcodepoint(unsigned long codepoint, char** cursor, unsigned long* remaining);

    const char* get() const { return m_heap ? m_heap : m_buffer; }

private:
    char m_buffer[kBufferSize];
    char* m_heap = nullptr;
};

// Length of a zero-terminated UCS-2 text.
unsigned long ucsLength(const unsigned short* text);
