#pragma once
// Labels as the frame pictures and the window draw them: one TrueType face with its glyphs'
// coverage by pixel size (stb_truetype), and a label laid out in its on-screen box as a device
// sizes it, as the glyph stamps to paint in order. Shared by the picture painter
// (FramePicture.cpp) and the window renderer (WindowRenderer.cpp), so both show a label alike.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <stb_truetype.h>

#include "platform/Node.h"

namespace host {

class LabelFont {
public:
    struct Glyph {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        float advance = 0;
        std::vector<unsigned char> coverage;  // w x h, rows from the top
    };

    // False for a file that is missing, too large or not a font.
    bool load(const std::string& file);
    float scaleFor(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&m_info, pixels); }
    // The glyph at the size (kept by code point and quarter pixels), rendered on first use.
    const Glyph& glyph(int codePoint, float pixels);
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }

private:
    std::vector<unsigned char> m_bytes;
    stbtt_fontinfo m_info{};
    int m_ascent = 0, m_descent = 0, m_lineGap = 0;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
};

// One glyph's coverage placed in the picture (whole pixels): the outline's colour or the text's.
struct GlyphStamp {
    const LabelFont::Glyph* glyph;
    int x, y;
    bool outline;
};

// Code points of a UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
void codePoints(const std::string& text, std::vector<int>* out);

// The label's lines in box (screen pixels, y down), as a device lays them: its fixed-advance
// layout sized the box, the font's real glyphs stand at the alignment's side of it, and only a
// label with a set width (wrapped or boxed text) is shrunk to fit. The stamps go out in
// painting order, each glyph's outline (its coverage stamped around it) before the glyph.
void layoutLabel(const platform::Label& label, const platform::Rect& box, LabelFont& font,
                 std::vector<GlyphStamp>* stamps);

// A label's look in a box of its size at its place within a pixel: labels of one key lay out
// alike from their boxes' whole-pixel corners (compare the text too: this is a hash).
std::uint64_t labelKey(const platform::Label& label, const platform::Rect& box);

// A label's stamps composed in their order over transparency, each in the outline's colour or
// the text's: RGBA with the colour premultiplied by the alpha, rows from the top, its top-left
// at (x, y) where the stamps are.
struct LabelImage {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};
// False, with an empty image, when the stamps cover nothing or more than 4096 pixels a side.
bool composeLabel(const std::vector<GlyphStamp>& stamps, platform::Color4B fill, platform::Color4B edge,
                  LabelImage* out);

}  // namespace host
