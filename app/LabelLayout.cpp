/*
 * Turns a label into pixels in two steps: layoutLabel places its text as a list of glyph stamps,
 * and composeLabel blends those stamps in order into one premultiplied RGBA image. LabelFont reads
 * the font file and keeps each rasterised glyph by code point and size, so load must succeed
 * before anything is laid out. The stamps point into that glyph store, so the font has to outlive
 * them. labelKey hashes the label's text, style and size and the box's sub-pixel position, so that
 * equal looks give equal keys.
 */
#include "LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace host {

bool LabelFont::load(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // The stream was opened at its end, so tellg gives the size, or -1 on failure, which this test
    // also catches. The upper limit is 64 MiB.
    if (size <= 0 || size > (64 << 20)) return false;
    m_bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(m_bytes.data()), size)) return false;
    // stb_truetype keeps a pointer to these bytes instead of a copy, so m_bytes must not be
    // resized or freed while m_info is in use.
    const int offset = stbtt_GetFontOffsetForIndex(m_bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&m_info, m_bytes.data(), offset)) return false;
    stbtt_GetFontVMetrics(&m_info, &m_ascent, &m_descent, &m_lineGap);
    return true;
}

const LabelFont::Glyph& LabelFont::glyph(int codePoint, float pixels) {
    // Sizes are rounded to quarter pixels so that near-equal sizes share a glyph: 23.9 gives 96
    // quarters, which is 24 px. The minimum of 1 keeps the scale above zero.
    const auto quarter = static_cast<std::uint64_t>(std::max(1.0f, std::round(pixels * 4)));
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(codePoint)) << 32) | quarter;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    Glyph g;
    const float scale = scaleFor(static_cast<float>(quarter) / 4.0f);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&m_info, codePoint, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&m_info, codePoint, scale, scale, &x0, &y0, &x1, &y1);
    g.x0 = x0;
    g.y0 = y0;
    g.w = std::max(0, x1 - x0);
    g.h = std::max(0, y1 - y0);
    // A space has an empty box and takes the other branch: it keeps its advance, so the text still
    // moves on, but has no coverage to stamp.
    if (g.w > 0 && g.h > 0 && g.w < 2048 && g.h < 2048) {
        g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
        stbtt_MakeCodepointBitmap(&m_info, g.coverage.data(), g.w, g.h, g.w, scale, scale, codePoint);
    } else {
        g.w = g.h = 0;
    }
    return m_glyphs.emplace(key, std::move(g)).first->second;
}

// Decodes UTF-8. A bad lead byte, a sequence cut off by the end or a wrong continuation byte gives
// U+FFFD, so broken text still yields something to draw.
void codePoints(const std::string& text, std::vector<int>* out) {
    out->clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            out->push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2 and the mask
        // 0x1F, so cp starts at 3 and becomes 3 * 64 + 0x29 = 233, U+00E9.
        int cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        out->push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so C3 41 gives U+FFFD and then
        // "A" instead of losing the letter.
        i += ok ? len : 1;
    }
}

void layoutLabel(const platform::Label& label, const platform::Rect& box, LabelFont& font,
                 std::vector<GlyphStamp>* stamps) {
    stamps->clear();
    const platform::Size& content = label.getContentSize();
    // Keeps the division below from a zero height; with no stamps composeLabel returns false.
    if (content.height <= 0.0f || box.size.height <= 0.0f) return;
    const float s = box.size.height / content.height;
    const float outline = label.hasOutline() ? static_cast<float>(label.getOutlineSize()) * s : 0.0f;
    const float kerning = label.getAdditionalKerning() * s;
    const float lineHeight = label.getTTFConfig().fontSize * platform::Label::kLineHeight * s;
    const float lineStep = lineHeight + label.getLineSpacing() * s;
    float px = label.getTTFConfig().fontSize * s;

    const auto& lines = label.getLines();
    thread_local std::vector<std::vector<int>> text;
    text.resize(lines.size());
    float widest = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        codePoints(lines[i], &text[i]);
        float w = 0.0f;
        for (int cp : text[i]) w += font.glyph(cp, px).advance + kerning;
        widest = std::max(widest, w);
    }
    const float room = std::max(1.0f, box.size.width - 2.0f * outline);
    const bool setWidth = label.getMaxLineWidth() > 0.0f;
    // Only a label with a set width shrinks: 400 px of text in 300 px of room takes px times 0.75.
    // lineHeight was worked out before this, so the lines keep their distance.
    if (setWidth && widest > room) {
        px *= room / widest;
        widest = room;
    }
    // The lines' block: the set width's box, or the real text's width placed on the label's
    // anchor as a device sizes a label to its text.
    float blockLeft = box.getMinX() + outline, blockWidth = room;
    // With a box from 100 to 300, an anchor of 0.5, an outline of 2 and text 240 wide, anchorX is
    // 200 and blockLeft is 200 - 122 + 2 = 80, so the text spreads evenly about the anchor.
    if (!setWidth) {
        const float anchorX = box.getMinX() + label.getAnchorPoint().x * box.size.width;
        blockWidth = widest;
        blockLeft = anchorX - label.getAnchorPoint().x * (widest + 2.0f * outline) + outline;
    }

    const float scale = font.scaleFor(px);
    const float ascent = static_cast<float>(font.ascent()) * scale;
    const float glyphHeight = static_cast<float>(font.ascent() - font.descent()) * scale;
    // No spacing follows the last line: three lines of 20 with a spacing of 5 take 3 * 25 - 5 =
    // 70.
    const float block = static_cast<float>(lines.size()) * lineStep - label.getLineSpacing() * s;
    float top = box.getMinY() + outline;
    const float spare = box.size.height - 2.0f * outline - block;
    if (label.getVerticalAlignment() == platform::TextVAlignment::CENTER) top += spare / 2.0f;
    if (label.getVerticalAlignment() == platform::TextVAlignment::BOTTOM) top += spare;

    const int o = static_cast<int>(std::lround(outline));
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float width = 0.0f;
        for (int cp : text[li]) width += font.glyph(cp, px).advance + kerning;
        float x = blockLeft;
        if (label.getHorizontalAlignment() == platform::TextHAlignment::CENTER) x += (blockWidth - width) / 2.0f;
        if (label.getHorizontalAlignment() == platform::TextHAlignment::RIGHT) x += blockWidth - width;
        const float baseline = top + static_cast<float>(li) * lineStep + (lineHeight - glyphHeight) / 2.0f + ascent;
        for (int cp : text[li]) {
            const LabelFont::Glyph& g = font.glyph(cp, px);
            // x stays a float and is rounded anew for each glyph, so rounding errors don't add up:
            // advances of 7.4 put glyphs at 0, 7 and 15.
            const int gx = static_cast<int>(std::lround(x)) + g.x0, gy = static_cast<int>(std::lround(baseline)) + g.y0;
            if (g.w > 0 && g.h > 0)
                for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
                    // An outline of 3 stamps the glyph in the edge colour at offsets -3, 0 and 3
                    // on both axes, nine times, and then once in the fill colour on top. The step
                    // of at least 1 ends the loops when reach is 0.
                    const int reach = pass == 0 ? o : 0;
                    for (int oy = -reach; oy <= reach; oy += std::max(1, reach))
                        for (int ox = -reach; ox <= reach; ox += std::max(1, reach))
                            stamps->push_back({&g, gx + ox, gy + oy, pass == 0});
                }
            x += g.advance + kerning;
        }
    }
}

namespace {

// FNV-1a over a value's bytes.
template <class T>
void mix(std::uint64_t* h, const T& v) {
    // Hashes the object's raw bytes, so it suits plain values only; a std::string would add its
    // pointer, which is why labelKey feeds the text in by character.
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T); ++i) *h = (*h ^ p[i]) * 1099511628211ull;
}

// "Over" on premultiplied pixels, one colour with an alpha per pixel, in 16-bit lanes the
// compiler vectorises: the colour's share is c * a and the pixel keeps (255 - a) of itself,
// each over 255 and rounded.
inline std::uint8_t labelLayoutMix255(unsigned c, unsigned a, unsigned p) {
    // The sum is at most 255 * 255 + 128 = 65153 and fits 16 bits. The shifts divide by 255: c
    // 200, a 128 and p 100 give 38428, then 38578 >> 8 = 150.
    const std::uint16_t v = static_cast<std::uint16_t>(c * a + p * (255 - a) + 128);
    return static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
}

void overPremultiplied(std::uint8_t* __restrict p, const std::uint8_t* __restrict alpha, int n, unsigned r,
                       unsigned g, unsigned b) {
    for (int i = 0; i < n; ++i, p += 4) {
        const unsigned a = alpha[i];
        p[0] = labelLayoutMix255(r, a, p[0]);
        p[1] = labelLayoutMix255(g, a, p[1]);
        p[2] = labelLayoutMix255(b, a, p[2]);
        p[3] = labelLayoutMix255(255, a, p[3]);
    }
}

}  // namespace

// Whatever else layoutLabel or composeLabel comes to read from the label must be mixed in here
// too, or labels that look different would share a key.
std::uint64_t labelKey(const platform::Label& label, const platform::Rect& box) {
    std::uint64_t key = 14695981039346656037ull;
    for (unsigned char c : label.getString()) key = (key ^ c) * 1099511628211ull;
    mix(&key, label.getString().size());
    mix(&key, label.getTTFConfig().fontSize);
    mix(&key, label.getOutlineSize());
    mix(&key, label.getOutlineColor());
    mix(&key, label.getTextColor());
    mix(&key, label.getAdditionalKerning());
    mix(&key, label.getLineSpacing());
    mix(&key, label.getMaxLineWidth());
    mix(&key, label.getAnchorPoint());
    mix(&key, label.getHorizontalAlignment());
    mix(&key, label.getVerticalAlignment());
    mix(&key, label.getContentSize());
    mix(&key, box.size);
    // Only the fraction counts, since a move by whole pixels leaves the glyphs' rounding alike:
    // 10.25 and 42.25 give the same key.
    mix(&key, box.getMinX() - std::floor(box.getMinX()));
    mix(&key, box.getMinY() - std::floor(box.getMinY()));
    return key;
}

bool composeLabel(const std::vector<GlyphStamp>& stamps, platform::Color4B fill, platform::Color4B edge,
                  LabelImage* out) {
    *out = LabelImage{};
    if (stamps.empty()) return false;
    // Grows the bounds over all stamps, so every row blended below lies inside the image.
    int x0 = stamps[0].x, y0 = stamps[0].y, x1 = x0, y1 = y0;
    for (const GlyphStamp& st : stamps) {
        x0 = std::min(x0, st.x), y0 = std::min(y0, st.y);
        x1 = std::max(x1, st.x + st.glyph->w), y1 = std::max(y1, st.y + st.glyph->h);
    }
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    out->x = x0, out->y = y0, out->w = w, out->h = h;
    out->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    std::uint8_t alphas[2][256];  // coverage to alpha, for the text's colour and the outline's
    for (int c = 0; c < 256; ++c) {
        alphas[0][c] = static_cast<std::uint8_t>((c * fill.a + 127) / 255);
        alphas[1][c] = static_cast<std::uint8_t>((c * edge.a + 127) / 255);
    }
    // A glyph's alphas, made once for its run of stamps in one colour (the outline's steps).
    std::vector<std::uint8_t> glyphAlphas;
    const LabelFont::Glyph* made = nullptr;
    bool madeOutline = false;
    for (const GlyphStamp& st : stamps) {
        const LabelFont::Glyph& glyph = *st.glyph;
        const platform::Color4B c = st.outline ? edge : fill;
        // Stamps of one glyph in one colour follow each other, so an outline's nine share one
        // conversion.
        if (made != &glyph || madeOutline != st.outline) {
            const std::uint8_t* lut = alphas[st.outline ? 1 : 0];
            glyphAlphas.resize(glyph.coverage.size());
            for (std::size_t i = 0; i < glyph.coverage.size(); ++i) glyphAlphas[i] = lut[glyph.coverage[i]];
            made = &glyph;
            madeOutline = st.outline;
        }
        for (int yy = 0; yy < glyph.h; ++yy)
            overPremultiplied(&out->rgba[(static_cast<std::size_t>(st.y - y0 + yy) * w + (st.x - x0)) * 4],
                              &glyphAlphas[static_cast<std::size_t>(yy) * glyph.w], glyph.w, c.r, c.g, c.b);
    }
    return true;
}

}  // namespace host
