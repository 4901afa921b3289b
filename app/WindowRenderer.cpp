#include "WindowRenderer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "platform/GLProgram.h"
#include "platform/ParticleSystem.h"
#include "platform/Texture.h"

namespace host {

using platform::Color4B;
using platform::DrawCommand;
using platform::Rect;
using platform::Vec2;

namespace {

constexpr float k255 = 1.0f / 255.0f;
// The glyph atlas: one square texture filled shelf by shelf, emptied when full.
constexpr int kAtlasSize = 1024;
// Frames a texture stays uploaded without being drawn.
constexpr unsigned kUnusedFrames = 600;

std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Code points of a UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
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

bool programIs(const DrawCommand& cmd, const char* name) {
    return cmd.program && cmd.program->getFragmentFile().find(name) != std::string::npos;
}

// The world transform of a node: its parents' transforms, then its own.
platform::AffineTransform worldOf(const platform::Node* node) {
    if (!node) return {};
    return worldOf(node->getParent()) * node->getNodeToParentTransform();
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u = 0, float v = 0) {
    SDL_Vertex out;
    out.position = SDL_FPoint{p.x, p.y};
    out.color = c;
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

}  // namespace

// ---- the label font: one TrueType face, its glyphs' metrics and their place in the atlas

struct WindowRenderer::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
    int shelfX = 0, shelfY = 0, shelfH = 0;

    struct Glyph {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        float advance = 0;
        bool placed = false;
        SDL_Rect at{0, 0, 0, 0};
    };
    // Keyed by code point and the size in quarter pixels, as the picture painter keys them.
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::vector<unsigned char> coverage;
    std::vector<std::uint32_t> pixels;

    ~Font() {
        if (atlas) SDL_DestroyTexture(atlas);
    }

    bool load(const std::string& file, SDL_Renderer* r) {
        renderer = r;
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        if (!in) return false;
        const std::streamoff size = in.tellg();
        if (size <= 0 || size > (64 << 20)) return false;
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        atlas = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
        if (!atlas) return false;
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(atlas, SDL_ScaleModeNearest);
        return true;
    }

    float scaleFor(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }

    // Metrics only; the bitmap goes into the atlas when the glyph is first drawn.
    Glyph& glyph(int codePoint, float px) {
        const auto quarter = static_cast<std::uint64_t>(std::max(1.0f, std::round(px * 4)));
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(codePoint)) << 32) | quarter;
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        const float scale = scaleFor(static_cast<float>(quarter) / 4.0f);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, codePoint, &advance, &bearing);
        g.advance = static_cast<float>(advance) * scale;
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&info, codePoint, scale, scale, &x0, &y0, &x1, &y1);
        g.x0 = x0;
        g.y0 = y0;
        g.w = std::max(0, x1 - x0);
        g.h = std::max(0, y1 - y0);
        if (g.w >= kAtlasSize / 2 || g.h >= kAtlasSize / 2) g.w = g.h = 0;
        return glyphs.emplace(key, g).first->second;
    }

    // The glyph's place in the atlas, rasterised on first use; false for an empty glyph.
    bool place(Glyph& g, int codePoint, float px) {
        if (g.w <= 0 || g.h <= 0) return false;
        if (g.placed) return true;
        if (shelfX + g.w + 1 > kAtlasSize) {
            shelfX = 0;
            shelfY += shelfH + 1;
            shelfH = 0;
        }
        if (shelfY + g.h + 1 > kAtlasSize) {
            // Full: start again; every glyph is placed anew as it is next drawn.
            for (auto& [key, other] : glyphs) other.placed = false;
            shelfX = shelfY = shelfH = 0;
        }
        const float quarter = std::max(1.0f, std::round(px * 4)) / 4.0f;
        const float scale = scaleFor(quarter);
        coverage.assign(static_cast<std::size_t>(g.w) * g.h, 0);
        stbtt_MakeCodepointBitmap(&info, coverage.data(), g.w, g.h, g.w, scale, scale, codePoint);
        pixels.resize(coverage.size());
        for (std::size_t i = 0; i < coverage.size(); ++i)
            pixels[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | 0x00FFFFFFu;
        g.at = SDL_Rect{shelfX, shelfY, g.w, g.h};
        SDL_UpdateTexture(atlas, &g.at, pixels.data(), g.w * 4);
        shelfX += g.w + 1;
        shelfH = std::max(shelfH, g.h);
        g.placed = true;
        return true;
    }
};

bool WindowRenderer::TextureKey::operator<(const TextureKey& o) const {
    if (texture != o.texture) return texture < o.texture;
    if (data != o.data) return data < o.data;
    return look < o.look;
}

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, int width, int height, std::string fontFile)
    : m_renderer(renderer), m_width(width), m_height(height) {
    if (!fontFile.empty()) {
        m_font = std::make_unique<Font>();
        if (!m_font->load(fontFile, renderer)) m_font.reset();
    }
}

WindowRenderer::~WindowRenderer() {
    for (auto& [key, up] : m_textures) SDL_DestroyTexture(up.texture);
}

bool WindowRenderer::hasFont() const { return m_font != nullptr; }

SDL_Texture* WindowRenderer::textureOf(const platform::Texture2D& texture, Look look) {
    const TextureKey key{&texture, texture.getData().data(), look};
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second.lastFrame = m_frame;
        return it->second.texture;
    }
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = texture.pixelAt(x, y);
            std::uint32_t r = c.r, g = c.g, b = c.b;
            if (look == Look::Gray) r = g = b = byteOf((0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * k255);
            if (look == Look::White) r = g = b = 255;
            pixels[static_cast<std::size_t>(y) * w + x] = (static_cast<std::uint32_t>(c.a) << 24) | (r << 16) | (g << 8) | b;
        }
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    m_textures[key] = Uploaded{t, m_frame};
    return t;
}

void WindowRenderer::dropUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastFrame > kUnusedFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void WindowRenderer::draw(const std::vector<DrawCommand>& list) {
    ++m_frame;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& cmd : list) {
        setClip(cmd);
        switch (cmd.kind) {
            case DrawCommand::Kind::Sprite:
                drawSprite(cmd);
                break;
            case DrawCommand::Kind::Polygon:
                drawPolygon(cmd);
                break;
            case DrawCommand::Kind::Label:
                drawLabel(cmd);
                break;
            case DrawCommand::Kind::Particles:
                drawParticles(cmd);
                break;
            case DrawCommand::Kind::Skeleton:
                break;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_frame % 60 == 0) dropUnused();
}

// The scissor rectangle is in window pixels with y from the bottom, cut to whole pixels as
// the painter cuts it.
void WindowRenderer::setClip(const DrawCommand& cmd) {
    if (!cmd.clipEnabled) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const Rect& r = cmd.clipRect;
    const float top = static_cast<float>(m_height) - r.getMaxY();
    const int x0 = std::max(0, static_cast<int>(std::floor(r.getMinX())));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(r.getMaxX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(top + r.size.height)));
    // An empty clip must still clip everything: SDL takes an empty rectangle as none.
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{-1, -1, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void WindowRenderer::drawSprite(const DrawCommand& cmd) {
    const Look look = programIs(cmd, "gray") ? Look::Gray : programIs(cmd, "white") ? Look::White : Look::Plain;
    SDL_Texture* tex = cmd.texture ? textureOf(*cmd.texture, look) : nullptr;
    const SDL_Color tint{byteOf(cmd.color.r * k255 * cmd.colorMul.x), byteOf(cmd.color.g * k255 * cmd.colorMul.y),
                         byteOf(cmd.color.b * k255 * cmd.colorMul.z), byteOf(cmd.opacity * k255 * cmd.colorMul.w)};
    const bool additive = cmd.blend.dst == platform::gl::ONE;
    const Vec2 bl = cmd.corners[0], br = cmd.corners[1], tr = cmd.corners[2], tl = cmd.corners[3];
    if (!tex) {
        if (cmd.texture) return;  // a texture that cannot be shown
        SDL_SetRenderDrawBlendMode(m_renderer, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        fill({tl, tr, br, bl}, tint);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const Rect& src = cmd.textureRect;
    // Most quads stand upright: a copy with flips, which the renderers do fastest.
    const bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x;
    if (upright) {
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        const bool mirrorX = (tr.x < tl.x) != cmd.flipX;
        const bool mirrorY = (bl.y < tl.y) != cmd.flipY;
        const SDL_Rect s{static_cast<int>(src.origin.x), static_cast<int>(src.origin.y),
                         static_cast<int>(src.size.width), static_cast<int>(src.size.height)};
        const SDL_FRect d{std::min(tl.x, tr.x), std::min(tl.y, bl.y), std::fabs(tr.x - tl.x), std::fabs(bl.y - tl.y)};
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(m_renderer, tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // A turned or sheared quad: two textured triangles.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float tw = static_cast<float>(cmd.texture->getPixelsWide()), th = static_cast<float>(cmd.texture->getPixelsHigh());
    float u0 = src.getMinX() / tw, u1 = src.getMaxX() / tw, v0 = src.getMinY() / th, v1 = src.getMaxY() / th;
    if (cmd.flipX) std::swap(u0, u1);
    if (cmd.flipY) std::swap(v0, v1);
    const SDL_Vertex quad[4] = {vertex(tl, tint, u0, v0), vertex(tr, tint, u1, v0), vertex(br, tint, u1, v1),
                                vertex(bl, tint, u0, v1)};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, tex, quad, 4, kQuad, 6);
}

void WindowRenderer::fill(const std::vector<Vec2>& pts, SDL_Color color) {
    if (pts.size() < 3 || color.a == 0) return;
    m_vertices.clear();
    m_indices.clear();
    for (const Vec2& p : pts) m_vertices.push_back(vertex(p, color));
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) m_indices.insert(m_indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
}

void WindowRenderer::stroke(Vec2 a, Vec2 b, float width, SDL_Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float half = std::max(width, 1.0f) / 2.0f;
    if (len <= 0.0f) {  // a zero-length segment is a dot
        fill({Vec2(a.x - half, a.y - half), Vec2(a.x + half, a.y - half), Vec2(a.x + half, a.y + half),
              Vec2(a.x - half, a.y + half)},
             color);
        return;
    }
    const float nx = -dy / len * half, ny = dx / len * half;
    fill({Vec2(a.x + nx, a.y + ny), Vec2(b.x + nx, b.y + ny), Vec2(b.x - nx, b.y - ny), Vec2(a.x - nx, a.y - ny)},
         color);
}

void WindowRenderer::drawPolygon(const DrawCommand& cmd) {
    const auto* node = dynamic_cast<const platform::DrawNode*>(cmd.node);
    if (!node) return;
    const float opacity = cmd.opacity * k255;
    const float h = static_cast<float>(m_height);
    auto colour = [&](const platform::Color4F& c) {
        return SDL_Color{byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a * opacity)};
    };
    std::vector<Vec2> pts;
    for (const auto& prim : node->getPrimitives()) {
        pts.clear();
        for (const Vec2& p : prim.points) {
            const Vec2 w = cmd.transform.apply(p);
            pts.emplace_back(w.x, h - w.y);
        }
        using Kind = platform::DrawNode::Kind;
        if (prim.kind == Kind::Polygon) fill(pts, colour(prim.fill));
        if (prim.kind == Kind::Segment) {
            if (pts.size() == 2) stroke(pts[0], pts[1], prim.borderWidth, colour(prim.border));
            continue;
        }
        if (prim.kind == Kind::Polygon && prim.borderWidth <= 0.0f) continue;
        for (std::size_t i = 0; i < pts.size(); ++i)
            stroke(pts[i], pts[(i + 1) % pts.size()], prim.borderWidth, colour(prim.border));
    }
}

// The picture painter's layout (app/FramePicture.cpp), so both show a label alike.
void WindowRenderer::drawLabel(const DrawCommand& cmd) {
    const auto* label = dynamic_cast<const platform::Label*>(cmd.node);
    const Rect& box = cmd.screenRect;
    const float opacity = cmd.opacity * k255;
    if (!label || !m_font) {
        const Color4B& c = cmd.textColor;
        fill({Vec2(box.getMinX(), box.getMinY()), Vec2(box.getMaxX(), box.getMinY()),
              Vec2(box.getMaxX(), box.getMaxY()), Vec2(box.getMinX(), box.getMaxY())},
             SDL_Color{c.r, c.g, c.b, byteOf(c.a * k255 * 0.35f * opacity)});
        return;
    }
    const platform::Size& content = label->getContentSize();
    if (content.height <= 0.0f || box.size.height <= 0.0f) return;
    const float s = box.size.height / content.height;
    const float outline = label->hasOutline() ? static_cast<float>(label->getOutlineSize()) * s : 0.0f;
    const float kerning = label->getAdditionalKerning() * s;
    const float lineHeight = label->getTTFConfig().fontSize * platform::Label::kLineHeight * s;
    const float lineStep = lineHeight + label->getLineSpacing() * s;
    float px = label->getTTFConfig().fontSize * s;

    const auto& lines = label->getLines();
    thread_local std::vector<std::vector<int>> text;
    text.resize(lines.size());
    float widest = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        codePoints(lines[i], &text[i]);
        float w = 0.0f;
        for (int cp : text[i]) w += m_font->glyph(cp, px).advance + kerning;
        widest = std::max(widest, w);
    }
    const float room = std::max(1.0f, box.size.width - 2.0f * outline);
    const bool setWidth = label->getMaxLineWidth() > 0.0f;
    if (setWidth && widest > room) {
        px *= room / widest;
        widest = room;
    }
    float blockLeft = box.getMinX() + outline, blockWidth = room;
    if (!setWidth) {
        const float anchorX = box.getMinX() + label->getAnchorPoint().x * box.size.width;
        blockWidth = widest;
        blockLeft = anchorX - label->getAnchorPoint().x * (widest + 2.0f * outline) + outline;
    }
    const float scale = m_font->scaleFor(px);
    const float ascent = static_cast<float>(m_font->ascent) * scale;
    const float glyphHeight = static_cast<float>(m_font->ascent - m_font->descent) * scale;
    const float block = static_cast<float>(lines.size()) * lineStep - label->getLineSpacing() * s;
    float top = box.getMinY() + outline;
    const float spare = box.size.height - 2.0f * outline - block;
    if (label->getVerticalAlignment() == platform::TextVAlignment::CENTER) top += spare / 2.0f;
    if (label->getVerticalAlignment() == platform::TextVAlignment::BOTTOM) top += spare;

    const Color4B fillColour = label->getTextColor();
    const Color4B edge = label->getOutlineColor();
    const int o = static_cast<int>(std::lround(outline));
    SDL_Texture* atlas = m_font->atlas;
    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
        const Color4B c = pass == 0 ? edge : fillColour;
        SDL_SetTextureColorMod(atlas, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(atlas, byteOf(c.a * k255 * opacity));
        const int reach = pass == 0 ? o : 0;
        for (std::size_t li = 0; li < text.size(); ++li) {
            float width = 0.0f;
            for (int cp : text[li]) width += m_font->glyph(cp, px).advance + kerning;
            float x = blockLeft;
            if (label->getHorizontalAlignment() == platform::TextHAlignment::CENTER) x += (blockWidth - width) / 2.0f;
            if (label->getHorizontalAlignment() == platform::TextHAlignment::RIGHT) x += blockWidth - width;
            const float baseline =
                top + static_cast<float>(li) * lineStep + (lineHeight - glyphHeight) / 2.0f + ascent;
            for (int cp : text[li]) {
                Font::Glyph& g = m_font->glyph(cp, px);
                if (m_font->place(g, cp, px)) {
                    const int gx = static_cast<int>(std::lround(x)) + g.x0;
                    const int gy = static_cast<int>(std::lround(baseline)) + g.y0;
                    // The outline: the glyph stamped around its place, then the glyph on top.
                    for (int oy = -reach; oy <= reach; oy += std::max(1, reach))
                        for (int ox = -reach; ox <= reach; ox += std::max(1, reach)) {
                            const SDL_Rect d{gx + ox, gy + oy, g.w, g.h};
                            SDL_RenderCopy(m_renderer, atlas, &g.at, &d);
                        }
                }
                x += g.advance + kerning;
            }
        }
    }
}

void WindowRenderer::drawParticles(const DrawCommand& cmd) {
    const auto* system = dynamic_cast<const platform::ParticleSystem*>(cmd.node);
    if (!system || system->particles().empty()) return;
    // Particles live in the parent's space.
    const platform::AffineTransform parent = worldOf(system->getParent());
    const float h = static_cast<float>(m_height);
    const float sx = system->getScaleX(), sy = system->getScaleY();
    const float opacity = cmd.opacity * k255;
    SDL_Texture* tex = cmd.texture ? textureOf(*cmd.texture, Look::Plain) : nullptr;
    const int frames = system->getFrameCount();
    const float frameWidth = frames > 0 ? 1.0f / static_cast<float>(frames) : 1.0f;
    const bool additive = system->isBlendAdditive();
    if (tex) SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (tex) SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetRenderDrawBlendMode(m_renderer, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    m_vertices.clear();
    m_indices.clear();
    for (const auto& p : system->particles()) {
        const Vec2 w = parent.apply(Vec2(p.start.x + p.pos.x * sx, p.start.y + p.pos.y * sy));
        const Vec2 c(w.x, h - w.y);
        const float half = p.size * sx / 2.0f;
        if (half <= 0.0f) continue;
        const float turn = p.rotation * 3.14159265f / 180.0f;
        const float cs = std::cos(turn) * half, sn = std::sin(turn) * half;
        const SDL_Color col{byteOf(p.color.r), byteOf(p.color.g), byteOf(p.color.b), byteOf(p.color.a * opacity)};
        const float u0 = frames > 0 ? static_cast<float>(p.frame) * frameWidth : 0.0f, u1 = u0 + frameWidth;
        const int base = static_cast<int>(m_vertices.size());
        // Corners turned clockwise on screen by the particle's rotation.
        m_vertices.push_back(vertex(Vec2(c.x - cs + sn, c.y - sn - cs), col, u0, 0));
        m_vertices.push_back(vertex(Vec2(c.x + cs + sn, c.y + sn - cs), col, u1, 0));
        m_vertices.push_back(vertex(Vec2(c.x + cs - sn, c.y + sn + cs), col, u1, 1));
        m_vertices.push_back(vertex(Vec2(c.x - cs - sn, c.y - sn + cs), col, u0, 1));
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!m_indices.empty())
        SDL_RenderGeometry(m_renderer, tex, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()));
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace host
