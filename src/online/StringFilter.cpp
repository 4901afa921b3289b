/*
 * Censors text and vets nicknames against word lists held as code page 949 bytes. LoadData comes
 * first, since with no curse words ProcessString accepts everything. ProcessString converts the
 * UTF-8 text, lets IsGood search a copy stripped of separators, and only on a hit has
 * ConvertString replace the words in such a copy and MergeByInsertion put the separators back
 * before the result returns to UTF-8. CheckNickName works apart from that path, using length and
 * character rules and the set that both lists fill.
 */
#include "online/StringFilter.h"

#include <cstdint>
#include <cstring>

#include "engine/RXTime.h"
#include "online/BNetUtil.h"
#include "online/XStringConvert.h"

namespace {

unsigned char byteAt(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Goes by the lead byte alone, so a lone lead byte at the end of a text also counts two; callers
// that read the second byte test the bound first.
std::size_t charSize(unsigned char lead) { return lead >= 0x80 ? 2 : 1; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Control characters go before set is looked at, so the tab among kSeparators is dropped here
// whatever set says. Bytes are read unsigned, or those from 0x80 up could pass for negative values
// below 32.
std::string clean(const char* src, const char* set, bool dropLineBreaks) {
    std::string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(src); *p; ++p) {
        unsigned char c = *p;
        if (c < 32) {
            if ((c == '\r' || c == '\n') && !dropLineBreaks) out += static_cast<char>(c);
            continue;
        }
        // With kSeparators this cannot break a two-byte character: second bytes start at 0x41 and
        // leave out "^" and "_".
        if (set && std::strchr(set, c)) continue;
        out += static_cast<char>(c);
    }
    return out;
}

// The first character position at or after `from` where the word starts; the last byte of
// the text is never a start.
std::size_t findWord(const std::string& text, std::size_t from, const std::string& word) {
    // An empty word, such as a blank one after trimming, would otherwise match everywhere.
    if (word.empty()) return std::string::npos;
    // Steps by whole characters, so a word is not found starting at the second byte of one.
    for (std::size_t i = from; i + 1 < text.size(); i += charSize(byteAt(text, i))) {
        if (i + word.size() > text.size()) break;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k) same = StringFilter::IsCharEqual(text[i + k], word[k]);
        if (same) return i;
    }
    return std::string::npos;
}

// A bounded reader over one word-list buffer.
struct ListReader {
    const unsigned char* data;
    std::uint64_t size;
    std::uint64_t at = 0;

    bool readInt(std::int32_t* out) {
        if (!data || at + 4 > size) return false;
        std::uint32_t v = std::uint32_t(data[at]) | (std::uint32_t(data[at + 1]) << 8) |
                          (std::uint32_t(data[at + 2]) << 16) | (std::uint32_t(data[at + 3]) << 24);
        at += 4;
        *out = static_cast<std::int32_t>(v);
        return true;
    }
    bool readText(std::string* out) {
        std::int32_t len;
        if (!readInt(&len)) return false;
        out->clear();
        if (len < 1) return true;
        // In 64 bits the sum cannot wrap, even for a length near 2^31. On failure the reader stays
        // just behind the length, so callers stop loading there.
        if (at + static_cast<std::uint64_t>(len) > size) return false;
        out->assign(reinterpret_cast<const char*>(data + at), static_cast<std::size_t>(len));
        at += static_cast<std::uint64_t>(len);
        return true;
    }
};

}  // namespace

bool StringFilter::IsCharEqual(char a, char b) { return lower(a) == lower(b); }

const char* StringFilter::Strchr(const char* text, char c) {
    for (; text && *text; ++text) {
        if (IsCharEqual(*text, c)) return text;
    }
    return nullptr;
}

char* StringFilter::SearchSubstring(char* text, const char* word) {
    if (!text || !word) return nullptr;
    std::size_t at = findWord(text, 0, word);
    return at == std::string::npos ? nullptr : text + at;
}

void StringFilter::FilterChar(const char* src, char* dst, const char* set, unsigned char dropLineBreaks) {
    if (!dst) return;
    // Built apart and copied last, so dst may be src itself; the result is never longer than src.
    std::string out = clean(src ? src : "", set, dropLineBreaks != 0);
    std::memcpy(dst, out.c_str(), out.size() + 1);
}

// Walks filtered and target side by side: separators are copied from target as they come up, and
// each filtered character takes over one non-separator place, or two when it is a two-byte
// character. For target "b-a dx" and filtered "***x" the result is "*-* *x". Filtered text left
// over after target ends is appended.
void StringFilter::MergeByInsertion(const char* filtered, char* target, const char* separators, unsigned long max) {
    if (!target) return;
    const std::string t = target;
    const std::string f = filtered ? filtered : "";
    auto isSep = [&](std::size_t i) { return i < t.size() && separators && std::strchr(separators, t[i]); };
    std::string out;
    std::size_t ti = 0;
    auto put = [&](const std::string& piece) {
        // A piece goes in whole or not at all, so the limit never leaves half a two-byte
        // character.
        if (out.size() + piece.size() > max) return false;
        out += piece;
        return true;
    };
    bool room = true;
    for (std::size_t fi = 0; fi < f.size() && room;) {
        while (isSep(ti) && (room = put(std::string(1, t[ti])))) ++ti;
        if (!room) break;
        std::size_t n = charSize(byteAt(f, fi)) == 2 && fi + 1 < f.size() ? 2 : 1;
        if (!(room = put(f.substr(fi, n)))) break;
        fi += n;
        if (ti < t.size()) ++ti;  // the first place the character takes
        // With target "a-b" and one two-byte character, that character takes the places of "a" and
        // "b", and the "-" follows it.
        if (n == 2) {
            // A separator in the second place moves on behind the character.
            std::string moved;
            while (isSep(ti)) moved += t[ti++];
            if (ti < t.size()) ++ti;
            if (!moved.empty()) room = put(moved);
        }
    }
    while (room && isSep(ti)) room = put(std::string(1, t[ti++]));
    std::memcpy(target, out.c_str(), out.size() + 1);
}

bool StringFilter::LoadData(unsigned char* curseData, unsigned int curseSize, unsigned char* nickData,
                            unsigned int nickSize) {
    bannedSet.clear();
    curseList.clear();
    replaceList.clear();

    ListReader curses{curseData, curseSize};
    std::int32_t count = 0;
    if (curses.readInt(&count)) {
        for (std::int32_t i = 0; i < count; ++i) {
            std::string word, replacement;
            if (!curses.readText(&word) || !curses.readText(&replacement)) break;
            // A repeated word still enters both lists, which pair by index; ConvertString goes in
            // list order, so the earlier replacement is applied first.
            if (bannedSet.count(word)) {
                BNetUtil::Log("[StringFilter::LoadCurseData] %s is already exist..", word.c_str());
            } else {
                bannedSet.insert(word);
            }
            curseList.push_back(app::TrimStr(word));
            replaceList.push_back(replacement);
        }
    }

    ListReader nicks{nickData, nickSize};
    if (nicks.readInt(&count)) {
        for (std::int32_t i = 0; i < count; ++i) {
            std::string word;
            if (!nicks.readText(&word)) break;
            bannedSet.insert(word);
        }
    }
    return true;
}

bool StringFilter::IsGood(char* text, unsigned char dropLineBreaks) {
    if (!text || std::strlen(text) > kMaxText) return false;
    std::string cleaned = clean(text, kSeparators, dropLineBreaks != 0);
    for (const std::string& word : curseList) {
        if (findWord(cleaned, 0, word) != std::string::npos) return false;
    }
    return true;
}

bool StringFilter::ConvertString(char* text, unsigned char dropLineBreaks) {
    if (!text || std::strlen(text) > kMaxText) return false;
    std::string buffer = clean(text, kSeparators, dropLineBreaks != 0);
    for (std::size_t w = 0; w < curseList.size(); ++w) {
        const std::string& word = curseList[w];
        const std::string& replacement = w < replaceList.size() ? replaceList[w] : std::string();
        std::size_t from = 0;
        for (std::size_t at; (at = findWord(buffer, from, word)) != std::string::npos;) {
            // Giving up here or below loses only the working copy; text is written by the merge
            // alone.
            if (replacement.empty()) return false;
            std::string next = buffer.substr(0, at) + replacement + buffer.substr(at + word.size());
            if (next.size() > kBufferSize - 1) return false;
            buffer.swap(next);
            // On after the inserted text: a replacement holding its own word would match forever.
            from = at + replacement.size();
        }
    }
    MergeByInsertion(buffer.c_str(), text, kSeparators, kBufferSize - 1);
    return true;
}

bool StringFilter::ProcessString(std::string& text, unsigned char* changed, unsigned char dropLineBreaks) {
    if (curseList.empty()) return true;
    XUTF8ToUCS_Convert ucs(text.c_str());
    XUCSToAnsi_Convert ansi(ucs.get());
    // A character without a code page 949 form would cut the text there when it is written
    // back; refuse rather than lose the rest.
    if (!ansi.complete()) return false;
    std::string converted = ansi.get();
    if (converted.size() > kMaxText) return false;
    char buffer[kBufferSize];
    std::memcpy(buffer, converted.c_str(), converted.size() + 1);
    // A clean text returns with its own bytes and without *changed written, so a caller that reads
    // the flag must set it to 0 beforehand.
    if (IsGood(buffer, dropLineBreaks)) return true;
    if (!ConvertString(buffer, dropLineBreaks)) return false;
    if (changed) *changed = 1;
    XAnsiToUCS_Convert back(buffer);
    XUCSToUTF8_Convert utf8(back.get());
    text = utf8.get();
    return true;
}

bool StringFilter::CheckNickName(const std::string& name, int& reason, unsigned char checkBanned) {
    // Character by character, so that one without a code page 949 form becomes "?" (refused
    // below) instead of ending the name there.
    XUTF8ToUCS_Convert ucs(name.c_str());
    std::string text;
    for (const unsigned short* p = ucs.get(); *p; ++p) {
        int code = cp949::fromUcs(*p);
        if (code < 0) {
            text += '?';
        } else if (code < 0x100) {
            text += static_cast<char>(code);
        } else {
            text += static_cast<char>(code >> 8);
            text += static_cast<char>(code & 0xFF);
        }
    }

    int characters = 0;
    for (std::size_t i = 0; i < text.size(); i += charSize(byteAt(text, i))) ++characters;
    // Counted in characters, not bytes: six Hangul syllables are 12 bytes and pass.
    if (characters < 2) {
        reason = 0;
        return false;
    }
    if (characters > 6) {
        reason = 1;
        return false;
    }
    // Comes before the character loop, which would report a space as reason 3.
    if (text.find(' ') != std::string::npos) {
        reason = 2;
        return false;
    }
    int thinLetters = 0;
    for (std::size_t i = 0; i < text.size(); i += charSize(byteAt(text, i))) {
        unsigned char c = byteAt(text, i);
        bool ok;
        if (c < 0x80) {
            ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (c == 'l' || c == 'I') ++thinLetters;
        } else {
            unsigned char trail = i + 1 < text.size() ? byteAt(text, i + 1) : 0;
            // The 25 rows of 94 Hangul syllables in KS X 1001, 2,350 in all; the further syllables
            // of code page 949 have other lead or trail bytes and are refused.
            ok = c >= 0xB0 && c <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
        }
        if (!ok) {
            reason = 3;
            return false;
        }
    }
    // Compares the whole name byte for byte: case counts, and a banned word inside a longer name
    // passes.
    if (checkBanned && bannedSet.count(text)) {
        reason = 4;
        return false;
    }
    if (thinLetters >= 3) {
        reason = 4;
        return false;
    }
    return true;
}
