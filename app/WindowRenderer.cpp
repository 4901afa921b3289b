// The window renderer (WindowRenderer.h). Index of this file:
//   ---- the label font        the shared LabelFont
//   ---- caches                game textures
//   ---- composite             the painter's frame in one texture (software renderer)
//   ---- draw                  the list in order: sprites, shapes, labels, particles
#include "WindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "LabelLayout.h"
#include "ParticleQuads.h"
#include "platform/GLProgram.h"
#include "platform/ParticleSystem.h"
#include "platform/Texture.h"

namespace host {

using platform::Color4B;
using platform::DrawCommand;
using platform::Rect;
using platform::Vec2;

namespace {

// Scales a byte channel to 0..1, so 255 becomes 1.
constexpr float k255 = 1.0f / 255.0f;
// Frames a texture stays uploaded without being drawn; a label's.
constexpr unsigned kUnusedFrames = 600;
// The sweep runs on frames divisible by 60 and asks for more than this count, so an undrawn label
// goes 121 to 180 frames after its last use: last drawn at frame 10, it survives frame 120 (110
// frames) and goes at 180 (170 frames).
constexpr unsigned kUnusedLabelFrames = 120;

// The whole pixels whose centres a span covers, as the picture painter fills them.
int firstPixel(float from) { return static_cast<int>(std::ceil(from - 0.5f)); }

// Clamps first, since colour multipliers can push a channel past 1 and a bare cast would not
// saturate. Adding 0.5 rounds to the nearest step: 0.5 gives 128.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Matches a part of the fragment file's name; a command without a program matches nothing and so
// keeps the plain look.
bool programIs(const DrawCommand& cmd, const char* name) {
    return cmd.program && cmd.program->getFragmentFile().find(name) != std::string::npos;
}

// Untextured callers leave u and v at 0; textured ones pass coordinates as fractions of the
// texture, which is what SDL_RenderGeometry expects.
SDL_Vertex vertex(Vec2 p, SDL_Color c, float u = 0, float v = 0) {
    SDL_Vertex out;
    out.position = SDL_FPoint{p.x, p.y};
    out.color = c;
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

}  // namespace

// ---- the label font (LabelLayout.h)

struct WindowRenderer::Font : LabelFont {};

// ---- caches

bool WindowRenderer::TextureKey::operator<(const TextureKey& o) const {
    // The pixel buffer's address is part of the key, so a texture object that gets a new buffer
    // misses its old entry and is uploaded again. The look is part of it too: one texture drawn
    // plain and gray holds two uploads.
    if (texture != o.texture) return texture < o.texture;
    if (data != o.data) return data < o.data;
    return look < o.look;
}

// Chooses one of two paths for the object's life: m_painter set means composited, null means the
// renderer draws each command. The other methods test m_painter, not the drawing option, because a
// failed frame texture turns a composited request into the other path.
WindowRenderer::WindowRenderer(SDL_Renderer* renderer, int width, int height, WindowDrawing drawing,
                               std::string fontFile)
    : m_renderer(renderer), m_width(width), m_height(height) {
    SDL_RendererInfo info{};
    // When SDL cannot describe the renderer, Auto counts it as not software and draws with
    // textures.
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (drawing == WindowDrawing::Composited || (drawing == WindowDrawing::Auto && software)) {
        makeFrameTexture();
        // The painter is made only once the frame texture exists, so composite() can lock that
        // texture without a null check.
        if (m_frameTexture) {
            PaintOptions options;
            options.fontFile = fontFile;
            m_painter = std::make_unique<FramePainter>(width, height, options);
        }
    }
    // Without a frame texture (none to be had at this size) the renderer draws it after all.
    if (!m_painter && !fontFile.empty()) {
        m_font = std::make_unique<Font>();
        // A font that fails to load is dropped, so a non-null m_font means a usable one; drawLabel
        // draws a plain box without it.
        if (!m_font->load(fontFile)) m_font.reset();
    }
}

// The textures belong to the SDL renderer passed in, which is not destroyed here. This destructor
// must run before SDL_DestroyRenderer, which frees a renderer's textures itself and would leave
// these pointers dangling.
WindowRenderer::~WindowRenderer() {
    for (auto& [key, up] : m_textures) SDL_DestroyTexture(up.texture);
    for (auto& [key, label] : m_labels) SDL_DestroyTexture(label.texture);
    if (m_frameTexture) SDL_DestroyTexture(m_frameTexture);
}

bool WindowRenderer::hasFont() const { return m_painter ? m_painter->hasFont() : m_font != nullptr; }

// Finds or makes the upload of a texture in one look. The cache owns the result, so callers must
// not destroy it or keep it across frames; asking for it also marks it as used in this frame. Null
// means there are no pixels or SDL refused the size, and as a failure is not cached, the next draw
// tries again.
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
            // Gray is a weighted sum of the channels with alpha untouched: pure red, 255, becomes
            // 76 in all three.
            if (look == Look::Gray) r = g = b = byteOf((0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * k255);
            // White keeps just the alpha, giving a silhouette that the tint can then colour.
            if (look == Look::White) r = g = b = 255;
            // ARGB8888 names the order within a 32-bit word, not in memory, so shifting builds it
            // correctly on either byte order. Opaque red is 0xFFFF0000.
            pixels[static_cast<std::size_t>(y) * w + x] = (static_cast<std::uint32_t>(c.a) << 24) | (r << 16) | (g << 8) | b;
        }
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    m_textures[key] = Uploaded{t, m_frame};
    return t;
}

// Frees the textures not drawn lately from both caches. An entry drawn in the current frame has an
// age of 0 and stays.
void WindowRenderer::dropUnused() {
    auto drop = [&](auto& cache, unsigned frames) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (m_frame - it->second.lastFrame > frames) {
                SDL_DestroyTexture(it->second.texture);
                // erase returns the next entry; advancing the erased iterator instead would be
                // undefined.
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(m_textures, kUnusedFrames);
    drop(m_labels, kUnusedLabelFrames);
}

// ---- composite

// A streaming texture in the window's own format, when it is one of 32-bit words, so the copy
// to the window is a plain copy of rows; otherwise in the picture's bytes, which SDL converts.
void WindowRenderer::makeFrameTexture() {
    SDL_Window* window = SDL_RenderGetWindow(m_renderer);
    const Uint32 shown = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    // RGB888 is also a 32-bit word with red, green and blue in the same places and an unused top
    // byte, so composite() can write the same words for both formats.
    m_frameWords = shown == SDL_PIXELFORMAT_ARGB8888 || shown == SDL_PIXELFORMAT_RGB888;
    const Uint32 format = m_frameWords ? shown : Uint32{SDL_PIXELFORMAT_RGBA32};
    m_frameTexture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
    // The window's format may be refused where plain RGBA bytes are accepted. m_frameWords has to
    // change along with the format, or composite() would write words into a byte-ordered texture.
    if (!m_frameTexture && m_frameWords) {
        m_frameWords = false;
        m_frameTexture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
    }
    if (!m_frameTexture) return;
    // The painter's pixels are whole: the frame replaces what is under it.
    SDL_SetTextureBlendMode(m_frameTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_frameTexture, SDL_ScaleModeNearest);
}

// Paints the list straight into the locked frame texture, then copies that over the view. If the
// lock fails the frame is left out, with nothing copied.
void WindowRenderer::composite(const std::vector<DrawCommand>& list) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_frameTexture, nullptr, &pixels, &pitch) != 0) return;
    auto* out = static_cast<std::uint8_t*>(pixels);
    // A local copy lets the callback capture plain values instead of this, so the band threads
    // read no member of the renderer.
    const bool words = m_frameWords;
    // Each band's rows go into the texture on the band's own thread, as soon as they are final.
    m_painter->paint(list, [out, pitch, words](const Picture& picture, int y0, int y1) {
        const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* from = picture.rgba.data() + row * static_cast<std::size_t>(y);
            // SDL may pad the texture's rows, so the target advances by pitch while the source
            // advances by its own row: 2880 bytes for a picture 720 wide.
            std::uint8_t* to = out + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y);
            if (!words) {
                std::memcpy(to, from, row);
                continue;
            }
            // The picture holds bytes in the order r, g, b, a; each group of four is repacked into
            // one ARGB word.
            auto* word = reinterpret_cast<std::uint32_t*>(to);
            for (int x = 0; x < picture.width; ++x, from += 4)
                word[x] = (std::uint32_t{from[3]} << 24) | (std::uint32_t{from[0]} << 16) |
                          (std::uint32_t{from[1]} << 8) | from[2];
        }
    });
    // Unlocking hands the pixels to SDL, so it must come after the last band has written its rows
    // and before the copy.
    SDL_UnlockTexture(m_frameTexture);
    SDL_RenderCopy(m_renderer, m_frameTexture, nullptr, nullptr);
}

// ---- draw

void WindowRenderer::draw(const std::vector<DrawCommand>& list) {
    // Counted before anything is drawn, so the caches stamp their entries with this frame's
    // number.
    ++m_frame;
    // A clip left on the renderer would crop the composited copy as well.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    if (m_painter) {
        // The frame covers the view: only the bars beside it, when there are any, need clearing.
        SDL_Rect view;
        SDL_RenderGetViewport(m_renderer, &view);
        float sx = 1, sy = 1;
        SDL_RenderGetScale(m_renderer, &sx, &sy);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        // SDL gives the viewport in scaled units, so it is multiplied back to output pixels: a
        // view 720 wide at scale 0.5 covers 360, and an output 500 wide has bars to clear. A
        // viewport that starts away from the corner also means bars.
        if (view.x != 0 || view.y != 0 || static_cast<float>(view.w) * sx < static_cast<float>(w) ||
            static_cast<float>(view.h) * sy < static_cast<float>(h))
            SDL_RenderClear(m_renderer);
        composite(list);
        return;
    }
    SDL_RenderClear(m_renderer);
    // Fills and untextured geometry use the renderer's blend mode. Blend is the resting state for
    // the loop, and a method that changes it puts it back.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& cmd : list) {
        // Set for each command, including those without a clip, so one command's scissor does not
        // carry over to the next.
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
    // The composited path has returned by now; it puts nothing in these caches.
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
    // Turns the bottom-up rectangle into a distance from the top: in a view 1400 high, a clip
    // whose upper edge is at 1000 starts at row 400.
    const float top = static_cast<float>(m_height) - r.getMaxY();
    // Edges round outwards, so a partly covered pixel stays visible: 10.3 to 20.2 keeps columns 10
    // to 20. The result is then cut to the view.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.getMinX())));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(r.getMaxX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(top + r.size.height)));
    // An empty clip must still clip everything: SDL takes an empty rectangle as none.
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // One pixel outside the view stands in for the empty clip.
    if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{-1, -1, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &clip);
}

// Draws a sprite by one of three routes: a solid quad without a texture, a flipped copy when
// upright, two triangles otherwise. The corners arrive as bottom left, bottom right, top right,
// top left, already with y down.
void WindowRenderer::drawSprite(const DrawCommand& cmd) {
    const Look look = programIs(cmd, "gray") ? Look::Gray : programIs(cmd, "white") ? Look::White : Look::Plain;
    SDL_Texture* tex = cmd.texture ? textureOf(*cmd.texture, look) : nullptr;
    if (cmd.texture && !tex) return;  // a texture that cannot be shown
    // Each channel is the command's colour times its multiplier, limited by byteOf: 200 with a
    // multiplier of 2 ends at 255, not wrapped round.
    const SDL_Color tint{byteOf(cmd.color.r * k255 * cmd.colorMul.x), byteOf(cmd.color.g * k255 * cmd.colorMul.y),
                         byteOf(cmd.color.b * k255 * cmd.colorMul.z), byteOf(cmd.opacity * k255 * cmd.colorMul.w)};
    // A destination factor of ONE selects additive blending; other factors are drawn as ordinary
    // alpha blending.
    const SDL_BlendMode blend = cmd.blend.dst == platform::gl::ONE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const Vec2 bl = cmd.corners[0], br = cmd.corners[1], tr = cmd.corners[2], tl = cmd.corners[3];
    const Rect& src = cmd.textureRect;
    const SDL_Rect s{static_cast<int>(src.origin.x), static_cast<int>(src.origin.y), static_cast<int>(src.size.width),
                     static_cast<int>(src.size.height)};
    if (tex && (s.w <= 0 || s.h <= 0)) return;

    if (!tex) {
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
        // fill takes its blending from the renderer's draw mode, hence the change before it and
        // the return to blend after.
        fill({tl, tr, br, bl}, tint);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetTextureBlendMode(tex, blend);
    // Most quads stand upright: a copy with flips, which the renderers do fastest.
    const bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x;
    if (upright) {
        // A quad can be mirrored by its corners or by its flag, and the two cancel: with the right
        // corner left of the left one and flipX set, the image is copied unflipped.
        const bool mirrorX = (tr.x < tl.x) != cmd.flipX;
        const bool mirrorY = (bl.y < tl.y) != cmd.flipY;
        // A pixel belongs to the span that covers its centre: 10.4 to 20.6 fills 10 to 20. Sprites
        // sharing an edge therefore neither overlap nor leave a gap, and one that covers no centre
        // is skipped.
        const int x0 = firstPixel(std::min(tl.x, tr.x)), x1 = firstPixel(std::max(tl.x, tr.x));
        const int y0 = firstPixel(std::min(tl.y, bl.y)), y1 = firstPixel(std::max(tl.y, bl.y));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect d{x0, y0, x1 - x0, y1 - y0};
        // Modulation stays on the cached texture, which other sprites share, so it is set before
        // each copy.
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(m_renderer, tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // A turned or sheared quad: two textured triangles.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    // The tint travels in the vertices here, so modulation left by an earlier upright copy is put
    // back to neutral.
    SDL_SetTextureAlphaMod(tex, 255);
    const float tw = static_cast<float>(cmd.texture->getPixelsWide()), th = static_cast<float>(cmd.texture->getPixelsHigh());
    // Geometry wants fractions of the texture: a rectangle at x 64, 32 wide, in a texture 256 wide
    // runs from 0.25 to 0.375. Swapping the ends flips the image without touching the corners.
    float u0 = src.getMinX() / tw, u1 = src.getMaxX() / tw, v0 = src.getMinY() / th, v1 = src.getMaxY() / th;
    if (cmd.flipX) std::swap(u0, u1);
    if (cmd.flipY) std::swap(v0, v1);
    const SDL_Vertex quad[4] = {vertex(tl, tint, u0, v0), vertex(tr, tint, u1, v0), vertex(br, tint, u1, v1),
                                vertex(bl, tint, u0, v1)};
    // Both triangles share the diagonal from top left to bottom right.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, tex, quad, 4, kQuad, 6);
}

// Fills a convex outline given in view pixels with y down. Fewer than three points or zero alpha
// draws nothing. Blending is whatever draw mode is set on the renderer.
void WindowRenderer::fill(const std::vector<Vec2>& pts, SDL_Color color) {
    if (pts.size() < 3 || color.a == 0) return;
    // An upright rectangle is a rectangle fill, over the pixels the painter's scanlines fill.
    if (pts.size() == 4 && ((pts[0].x == pts[1].x && pts[1].y == pts[2].y && pts[2].x == pts[3].x && pts[3].y == pts[0].y) ||
                            (pts[0].y == pts[1].y && pts[1].x == pts[2].x && pts[2].y == pts[3].y && pts[3].x == pts[0].x))) {
        // Three corners are enough for the bounds, as the first and third lie opposite each other.
        const float minX = std::min({pts[0].x, pts[1].x, pts[2].x}), maxX = std::max({pts[0].x, pts[1].x, pts[2].x});
        const float minY = std::min({pts[0].y, pts[1].y, pts[2].y}), maxY = std::max({pts[0].y, pts[1].y, pts[2].y});
        const SDL_Rect r{firstPixel(minX), firstPixel(minY), firstPixel(maxX) - firstPixel(minX),
                         firstPixel(maxY) - firstPixel(minY)};
        if (r.w <= 0 || r.h <= 0) return;
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(m_renderer, &r);
        return;
    }
    m_vertices.clear();
    m_indices.clear();
    for (const Vec2& p : pts) m_vertices.push_back(vertex(p, color));
    // A fan around the first point: five points give 0-1-2, 0-2-3 and 0-3-4. It is right for
    // convex outlines; a concave one would be filled outside its edges.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) m_indices.insert(m_indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
}

// Draws a line as a filled quad, widening it to at least one pixel so that thin lines do not
// vanish. The ends are cut square at a and b.
void WindowRenderer::stroke(Vec2 a, Vec2 b, float width, SDL_Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float half = std::max(width, 1.0f) / 2.0f;
    // Handled apart because the normal below divides by the length.
    if (len <= 0.0f) {  // a zero-length segment is a dot
        fill({Vec2(a.x - half, a.y - half), Vec2(a.x + half, a.y - half), Vec2(a.x + half, a.y + half),
              Vec2(a.x - half, a.y + half)},
             color);
        return;
    }
    // The normal, scaled to half the width, is added on one side and subtracted on the other: from
    // (0,0) to (10,0) at width 4 it is (0,2), so the quad spans y from -2 to 2.
    const float nx = -dy / len * half, ny = dx / len * half;
    fill({Vec2(a.x + nx, a.y + ny), Vec2(b.x + nx, b.y + ny), Vec2(b.x - nx, b.y - ny), Vec2(a.x - nx, a.y - ny)},
         color);
}

void WindowRenderer::drawPolygon(const DrawCommand& cmd) {
    // The cast gives null for a null node as well as for another type, and either draws nothing.
    const auto* node = dynamic_cast<const platform::DrawNode*>(cmd.node);
    if (!node) return;
    const float opacity = cmd.opacity * k255;
    const float h = static_cast<float>(m_height);
    auto colour = [&](const platform::Color4F& c) {
        // The node's opacity scales alpha alone, because the blend mode expects colours not
        // multiplied by alpha.
        return SDL_Color{byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a * opacity)};
    };
    std::vector<Vec2> pts;
    for (const auto& prim : node->getPrimitives()) {
        pts.clear();
        for (const Vec2& p : prim.points) {
            // Points go from node space through the transform, and then y is flipped, since the
            // engine's runs up and SDL's down.
            const Vec2 w = cmd.transform.apply(p);
            pts.emplace_back(w.x, h - w.y);
        }
        using Kind = platform::DrawNode::Kind;
        if (prim.kind == Kind::Polygon) fill(pts, colour(prim.fill));
        if (prim.kind == Kind::Segment) {
            if (pts.size() == 2) stroke(pts[0], pts[1], prim.borderWidth, colour(prim.border));
            continue;
        }
        // Without this a polygon with no border would get a one-pixel outline, as stroke raises
        // the width to 1.
        if (prim.kind == Kind::Polygon && prim.borderWidth <= 0.0f) continue;
        // The modulo closes the outline: with four points, the last stroke joins point 3 to point
        // 0.
        for (std::size_t i = 0; i < pts.size(); ++i)
            stroke(pts[i], pts[(i + 1) % pts.size()], prim.borderWidth, colour(prim.border));
    }
}

// Draws a label from its cached texture, making that on first use. Without a font, or when the
// node is not a label, a translucent box in the text colour marks its place: opaque text at full
// opacity gives an alpha of 89.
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
    // The label's look and its place within a pixel: the same key draws the same pixels.
    const float ox = std::floor(box.getMinX()), oy = std::floor(box.getMinY());
    const std::uint64_t key = labelKey(*label, box);
    auto it = m_labels.find(key);
    // The text is compared as well as the key, so two strings that share a key cannot show each
    // other's pixels; the older texture is destroyed and replaced.
    if (it == m_labels.end() || it->second.text != label->getString()) {
        LabelTexture made;
        if (it != m_labels.end()) {
            SDL_DestroyTexture(it->second.texture);
            m_labels.erase(it);
        }
        // The label is laid out at the fraction of a pixel left after the floor: a box at (10.25,
        // 20.5) is made at (0.25, 0.5). Moving it by whole pixels leaves that layout the same.
        if (!makeLabel(*label, Rect(box.getMinX() - ox, box.getMinY() - oy, box.size.width, box.size.height), &made))
            made.texture = nullptr;
        // A label that gave no texture is stored too, so it is not laid out again each frame while
        // its text and key stay the same.
        made.text = label->getString();
        it = m_labels.emplace(key, std::move(made)).first;
    }
    it->second.lastFrame = m_frame;
    if (!it->second.texture) return;
    // Opacity is applied at the copy and not passed to makeLabel, so the stored pixels do not
    // depend on it.
    SDL_SetTextureAlphaMod(it->second.texture, byteOf(opacity));
    // dx and dy place the image relative to the floored corner, since its bounds need not start
    // where the box does.
    const SDL_Rect d{static_cast<int>(ox) + it->second.dx, static_cast<int>(oy) + it->second.dy, it->second.w,
                     it->second.h};
    SDL_RenderCopy(m_renderer, it->second.texture, nullptr, &d);
}

// The label's glyph stamps (LabelLayout.h, as the picture painter lays them out) composed in
// order over transparency into the label's own texture.
bool WindowRenderer::makeLabel(const platform::Label& label, const Rect& box, LabelTexture* out) {
    std::vector<GlyphStamp> stamps;
    layoutLabel(label, box, *m_font, &stamps);
    LabelImage image;
    // On failure out is left untouched and nothing is allocated; on success the texture passes to
    // the caller, whose cache destroys it later.
    if (!composeLabel(stamps, label.getTextColor(), label.getOutlineColor(), &image)) return false;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.w) * image.h);
    // SDL blends straight colours: the composed label's are divided by their alpha.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        const unsigned a = p[3];
        // Adding a / 2 rounds the division: 64 at alpha 128 becomes 128. The cap stops rounding
        // from spilling into the next channel, and zero alpha gives 0 instead of dividing by it.
        auto straight = [a](unsigned c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
        pixels[i] = (a << 24) | (straight(p[0]) << 16) | (straight(p[1]) << 8) | straight(p[2]);
    }
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.w, image.h);
    if (!t) return false;
    SDL_UpdateTexture(t, nullptr, pixels.data(), image.w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    out->texture = t;
    out->dx = image.x;
    out->dy = image.y;
    out->w = image.w;
    out->h = image.h;
    return true;
}

// Gathers a system's particles into one vertex list and draws them in a single call, in the order
// they are visited. Without a usable texture they appear as flat coloured quads.
void WindowRenderer::drawParticles(const DrawCommand& cmd) {
    const auto* system = dynamic_cast<const platform::ParticleSystem*>(cmd.node);
    if (!system || system->particles().empty()) return;
    SDL_Texture* tex = cmd.texture ? textureOf(*cmd.texture, Look::Plain) : nullptr;
    const bool additive = system->isBlendAdditive();
    if (tex) SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (tex) SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
    // SDL uses a texture's own blend mode when there is one and the renderer's otherwise, so both
    // are set.
    SDL_SetRenderDrawBlendMode(m_renderer, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    m_vertices.clear();
    m_indices.clear();
    forEachParticleQuad(*system, cmd.opacity * k255, static_cast<float>(m_height), [&](const ParticleQuad& q) {
        const SDL_Color col{byteOf(q.color.r), byteOf(q.color.g), byteOf(q.color.b), byteOf(q.color.a)};
        // Indices count from the start of the shared list, so each quad adds its offset: the
        // second starts at 4 and uses 4-5-6 and 4-6-7.
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.push_back(vertex(q.corners[0], col, q.u0, 0));
        m_vertices.push_back(vertex(q.corners[1], col, q.u1, 0));
        m_vertices.push_back(vertex(q.corners[2], col, q.u1, 1));
        m_vertices.push_back(vertex(q.corners[3], col, q.u0, 1));
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    });
    if (!m_indices.empty())
        SDL_RenderGeometry(m_renderer, tex, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()));
    // Put back because polygons and label boxes later in the list do not set a mode themselves and
    // would otherwise be added to the picture.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace host
