#include "LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace host {

bool LabelFont::load(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > (64 << 20)) return false;
    m_bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(m_bytes.data()), size)) return false;
    const int offset = stbtt_GetFontOffsetForIndex(m_bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&m_info, m_bytes.data(), offset)) return false;
    stbtt_GetFontVMetrics(&m_info, &m_ascent, &m_descent, &m_lineGap);
    return true;
}

const LabelFont::Glyph& LabelFont::glyph(int codePoint, float pixels) {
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
    if (g.w > 0 && g.h > 0 && g.w < 2048 && g.h < 2048) {
        g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
        stbtt_MakeCodepointBitmap(&m_info, g.coverage.data(), g.w, g.h, g.w, scale, scale, codePoint);
    } else {
        g.w = g.h = 0;
    }
    return m_glyphs.emplace(key, std::move(g)).first->second;
}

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
        int cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        out->push_back(ok ? cp : 0xFFFD);
        i += ok ? len : 1;
    }
}

void layoutLabel(const platform::Label& label, const platform::Rect& box, LabelFont& font,
                 std::vector<GlyphStamp>* stamps) {
    stamps->clear();
    const platform::Size& content = label.getContentSize();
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
    if (setWidth && widest > room) {
        px *= room / widest;
        widest = room;
    }
    // The lines' block: the set width's box, or the real text's width placed on the label's
    // anchor as a device sizes a label to its text.
    float blockLeft = box.getMinX() + outline, blockWidth = room;
    if (!setWidth) {
        const float anchorX = box.getMinX() + label.getAnchorPoint().x * box.size.width;
        blockWidth = widest;
        blockLeft = anchorX - label.getAnchorPoint().x * (widest + 2.0f * outline) + outline;
    }

    const float scale = font.scaleFor(px);
    const float ascent = static_cast<float>(font.ascent()) * scale;
    const float glyphHeight = static_cast<float>(font.ascent() - font.descent()) * scale;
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
            const int gx = static_cast<int>(std::lround(x)) + g.x0, gy = static_cast<int>(std::lround(baseline)) + g.y0;
            if (g.w > 0 && g.h > 0)
                for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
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
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T); ++i) *h = (*h ^ p[i]) * 1099511628211ull;
}

std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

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
    mix(&key, box.getMinX() - std::floor(box.getMinX()));
    mix(&key, box.getMinY() - std::floor(box.getMinY()));
    return key;
}

bool composeLabel(const std::vector<GlyphStamp>& stamps, platform::Color4B fill, platform::Color4B edge,
                  LabelImage* out) {
    *out = LabelImage{};
    if (stamps.empty()) return false;
    int x0 = stamps[0].x, y0 = stamps[0].y, x1 = x0, y1 = y0;
    for (const GlyphStamp& st : stamps) {
        x0 = std::min(x0, st.x), y0 = std::min(y0, st.y);
        x1 = std::max(x1, st.x + st.glyph->w), y1 = std::max(y1, st.y + st.glyph->h);
    }
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    constexpr float k255 = 1.0f / 255.0f;
    std::vector<float> rgba(static_cast<std::size_t>(w) * h * 4, 0.0f);
    for (const GlyphStamp& st : stamps) {
        const platform::Color4B c = st.outline ? edge : fill;
        const float cr = c.r * k255, cg = c.g * k255, cb = c.b * k255, ca = c.a * k255;
        for (int yy = 0; yy < st.glyph->h; ++yy) {
            float* row = &rgba[(static_cast<std::size_t>(st.y - y0 + yy) * w + (st.x - x0)) * 4];
            const unsigned char* cov = &st.glyph->coverage[static_cast<std::size_t>(yy) * st.glyph->w];
            for (int xx = 0; xx < st.glyph->w; ++xx) {
                if (!cov[xx]) continue;
                float* p = row + xx * 4;
                const float a = cov[xx] * k255 * ca, keep = p[3] * (1.0f - a), outA = a + keep;
                if (outA <= 0.0f) continue;
                p[0] = (cr * a + p[0] * keep) / outA;
                p[1] = (cg * a + p[1] * keep) / outA;
                p[2] = (cb * a + p[2] * keep) / outA;
                p[3] = outA;
            }
        }
    }
    out->x = x0, out->y = y0, out->w = w, out->h = h;
    out->rgba.resize(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); ++i) out->rgba[i] = byteOf(rgba[i]);
    return true;
}

}  // namespace host
