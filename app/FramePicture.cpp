#include "FramePicture.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

#include "LabelLayout.h"
#include "ParticleQuads.h"
#include "platform/GLProgram.h"
#include "platform/Texture.h"

namespace host {

using platform::Color4B;
using platform::Color4F;
using platform::DrawCommand;
using platform::Rect;
using platform::Vec2;

platform::Color4B Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B{0, 0, 0, 0};
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
}

// ---- the label font (LabelLayout.h)

struct FramePainter::Font : LabelFont {};

namespace {

constexpr float k255 = 1.0f / 255.0f;
// Painting bands: at most one a thread up to eight, none under 64 rows.
constexpr int kMaxPaintBands = 8;
constexpr int kMinPaintBandRows = 64;
// Paints a composed label is kept for without being painted (a few seconds of frames).
constexpr unsigned kUnusedLabelPaints = 120;

bool programIs(const DrawCommand& cmd, const char* name) {
    return cmd.program && cmd.program->getFragmentFile().find(name) != std::string::npos;
}

}  // namespace

FramePainter::FramePainter(int width, int height, PaintOptions options) : m_options(std::move(options)) {
    m_picture.width = std::max(0, width);
    m_picture.height = std::max(0, height);
    m_picture.rgba.assign(static_cast<std::size_t>(m_picture.width) * m_picture.height * 4, 0);
    if (!m_options.labelsAsBoxes && !m_options.fontFile.empty()) {
        m_font = std::make_unique<Font>();
        if (!m_font->load(m_options.fontFile)) m_font.reset();
    }
}

FramePainter::~FramePainter() = default;

bool FramePainter::hasFont() const { return m_font != nullptr; }

void FramePainter::paint(const std::vector<DrawCommand>& list, const BandPainted& bandPainted) {
    // Labels laid out and composed here first (or found as last painted): the bands only read
    // their pictures.
    ++m_paints;
    m_labelOf.assign(list.size(), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& cmd = list[i];
        if (cmd.kind != DrawCommand::Kind::Label || !m_font) continue;
        const auto* label = dynamic_cast<const platform::Label*>(cmd.node);
        if (!label) continue;
        const Rect& box = cmd.screenRect;
        LabelPicture& made = m_labels[labelKey(*label, box)];
        if (made.lastPaint == 0 || made.text != label->getString()) {
            const float ox = std::floor(box.getMinX()), oy = std::floor(box.getMinY());
            layoutLabel(*label, Rect(box.getMinX() - ox, box.getMinY() - oy, box.size.width, box.size.height), *m_font,
                        &m_stamps);
            composeLabel(m_stamps, label->getTextColor(), label->getOutlineColor(), &made.image);
            made.text = label->getString();
        }
        made.lastPaint = m_paints;
        m_labelOf[i] = &made;
    }
    for (auto it = m_labels.begin(); it != m_labels.end();)
        it = m_paints - it->second.lastPaint > kUnusedLabelPaints ? m_labels.erase(it) : std::next(it);
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int count = m_options.bands > 0
                          ? std::clamp(m_options.bands, 1, std::max(1, m_picture.height))
                          : std::clamp(std::min(hardware, m_picture.height / kMinPaintBandRows), 1, kMaxPaintBands);
    m_bands.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_bands[static_cast<std::size_t>(i)].y0 =
            static_cast<int>(static_cast<long long>(m_picture.height) * i / count);
        m_bands[static_cast<std::size_t>(i)].y1 =
            static_cast<int>(static_cast<long long>(m_picture.height) * (i + 1) / count);
    }
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < m_bands.size(); ++i) {
        try {
            workers.emplace_back([this, &list, &bandPainted, i] { paintBand(list, m_bands[i], bandPainted); });
        } catch (const std::system_error&) {
            paintBand(list, m_bands[i], bandPainted);  // no thread to be had: here, in turn
        }
    }
    paintBand(list, m_bands[0], bandPainted);
    for (std::thread& t : workers) t.join();
}

void FramePainter::paintBand(const std::vector<DrawCommand>& list, Band& band, const BandPainted& bandPainted) {
    const Color4B bg = m_options.background;
    // The band's first row by pixels, the others as copies of it.
    const std::size_t row = static_cast<std::size_t>(m_picture.width) * 4;
    if (row > 0 && band.y1 > band.y0) {
        std::uint8_t* out = m_picture.rgba.data() + row * static_cast<std::size_t>(band.y0);
        for (std::size_t i = 0; i < row; i += 4) out[i] = bg.r, out[i + 1] = bg.g, out[i + 2] = bg.b, out[i + 3] = bg.a;
        for (int y = band.y0 + 1; y < band.y1; ++y)
            std::memcpy(m_picture.rgba.data() + row * static_cast<std::size_t>(y), out, row);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& cmd = list[i];
        switch (cmd.kind) {
            case DrawCommand::Kind::Sprite:
                paintSprite(cmd, band);
                break;
            case DrawCommand::Kind::Polygon:
                paintPolygon(cmd, band);
                break;
            case DrawCommand::Kind::Label:
                paintLabel(cmd, m_labelOf[i], band);
                break;
            case DrawCommand::Kind::Particles:
                paintParticles(cmd, band);
                break;
            case DrawCommand::Kind::Skeleton:
                break;
        }
    }
    if (bandPainted && band.y1 > band.y0) bandPainted(m_picture, band.y0, band.y1);
}

// The scissor rectangle is in window pixels with y from the bottom.
FramePainter::Clip FramePainter::clipOf(const DrawCommand& cmd, const Band& band) const {
    Clip c{0, band.y0, m_picture.width, band.y1};
    if (!cmd.clipEnabled) return c;
    const Rect& r = cmd.clipRect;
    const float top = static_cast<float>(m_picture.height) - r.getMaxY();
    c.x0 = std::max(c.x0, static_cast<int>(std::floor(r.getMinX())));
    c.x1 = std::min(c.x1, static_cast<int>(std::ceil(r.getMaxX())));
    c.y0 = std::max(c.y0, static_cast<int>(std::floor(top)));
    c.y1 = std::min(c.y1, static_cast<int>(std::ceil(top + r.size.height)));
    return c;
}

// Source over the picture: the device's textures are premultiplied, so "one" as the source
// factor of normal blending and "source alpha" of additive blending both weigh the colour by
// its alpha.
void FramePainter::blend(int x, int y, float r, float g, float b, float a, bool additive) {
    if (a <= 0.0f) return;
    std::uint8_t* p = &m_picture.rgba[(static_cast<std::size_t>(y) * m_picture.width + x) * 4];
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    if (a >= 1.0f && !additive) {  // opaque: most of a frame
        p[0] = byte(r), p[1] = byte(g), p[2] = byte(b), p[3] = 255;
        return;
    }
    const float keep = additive ? 1.0f : 1.0f - a;
    const float dr = p[0] * k255, dg = p[1] * k255, db = p[2] * k255, da = p[3] * k255;
    const float outA = std::min(1.0f, a + da * (additive ? 1.0f : keep));
    auto channel = [&](float s, float d) {
        const float v = s * a + d * keep;
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    p[0] = channel(r, dr);
    p[1] = channel(g, dg);
    p[2] = channel(b, db);
    p[3] = static_cast<std::uint8_t>(outA * 255.0f + 0.5f);
}

namespace {

// The same "over" in bytes for the paths that run for most pixels: a colour of 0..255 with
// an alpha of 0..255 (the colour premultiplied by it here, once), rounded as the float form.
inline std::uint8_t div255(unsigned v) { return static_cast<std::uint8_t>((v + 128 + ((v + 128) >> 8)) >> 8); }

inline void overBytes(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned keep = 255 - a;
    p[0] = div255(r * a + p[0] * keep);
    p[1] = div255(g * a + p[1] * keep);
    p[2] = div255(b * a + p[2] * keep);
    p[3] = div255(a * 255 + p[3] * keep);
}

// The same in 16-bit lanes for the loops the compiler vectorises: s * a + d * (255 - a) is at
// most 255 * 255, and the rounding stays within 16 bits.
inline std::uint8_t mix255(unsigned s, unsigned d, unsigned a) {
    const std::uint16_t v = static_cast<std::uint16_t>(s * a + d * (255 - a) + 128);
    return static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
}

// One colour with one alpha over a run of pixels, in a loop without branches so that the
// compiler vectorises it.
inline void overSpan(std::uint8_t* __restrict p, int n, unsigned r, unsigned g, unsigned b, unsigned a) {
    for (int i = 0; i < n; ++i, p += 4) {
        p[0] = mix255(r, p[0], a);
        p[1] = mix255(g, p[1], a);
        p[2] = mix255(b, p[2], a);
        p[3] = mix255(255, p[3], a);
    }
}

// A premultiplied layer's run of pixels over the picture's, vectorised as overSpan: the layer's
// colour as it is, the pixel's kept by what the layer leaves (s * 255 + d * (255 - a) stays
// within 16 bits, since s <= a).
inline std::uint8_t keep255(unsigned s, unsigned d, unsigned a) {
    const std::uint16_t v = static_cast<std::uint16_t>(s * 255 + d * (255 - a) + 128);
    return static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
}

inline void overLayer(std::uint8_t* __restrict p, const std::uint8_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i, p += 4, s += 4) {
        const unsigned a = s[3];
        p[0] = keep255(s[0], p[0], a);
        p[1] = keep255(s[1], p[1], a);
        p[2] = keep255(s[2], p[2], a);
        p[3] = keep255(a, p[3], a);
    }
}

inline unsigned alphaByte(float a) { return static_cast<unsigned>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The steps k in [0, n) of a row at which start + k * step lies in [0, 1), widened by one on
// each side: the exact test stays with the pixel, the solve only skips what is surely out.
void coveredSteps(float start, float step, int n, int* lo, int* hi) {
    if (step == 0.0f) {
        if (start < 0.0f || start >= 1.0f) *lo = *hi = 0;
        return;
    }
    // Clamped before the conversion: a step near zero puts the bounds far out.
    const float far = static_cast<float>(n) + 2.0f;
    float a = std::clamp((0.0f - start) / step, -2.0f, far), b = std::clamp((1.0f - start) / step, -2.0f, far);
    if (a > b) std::swap(a, b);
    *lo = std::max({*lo, static_cast<int>(std::floor(a)) - 1, 0});
    *hi = std::min({*hi, static_cast<int>(std::ceil(b)) + 1, n});
}

}  // namespace

void FramePainter::paintSprite(const DrawCommand& cmd, Band& band) {
    Quad q;
    q.tl = cmd.corners[3], q.tr = cmd.corners[2], q.bl = cmd.corners[0];
    q.bounds = cmd.screenRect;
    q.texture = cmd.texture;
    q.textureRect = cmd.textureRect;
    q.flipX = cmd.flipX, q.flipY = cmd.flipY;
    q.r = cmd.color.r * k255 * cmd.colorMul.x, q.g = cmd.color.g * k255 * cmd.colorMul.y,
    q.b = cmd.color.b * k255 * cmd.colorMul.z;
    q.a = cmd.opacity * k255 * cmd.colorMul.w;
    q.gray = programIs(cmd, "gray");
    q.white = programIs(cmd, "white");
    q.additive = cmd.blend.dst == platform::gl::ONE;
    paintQuad(q, clipOf(cmd, band), band);
}

void FramePainter::paintParticles(const DrawCommand& cmd, Band& band) {
    const auto* system = dynamic_cast<const platform::ParticleSystem*>(cmd.node);
    if (!system || system->particles().empty()) return;
    const Clip clip = clipOf(cmd, band);
    Quad q;
    q.texture = cmd.texture;
    q.additive = system->isBlendAdditive();
    const float tw = cmd.texture ? static_cast<float>(cmd.texture->getPixelsWide()) : 0.0f;
    const float th = cmd.texture ? static_cast<float>(cmd.texture->getPixelsHigh()) : 0.0f;
    forEachParticleQuad(*system, cmd.opacity * k255, static_cast<float>(m_picture.height), [&](const ParticleQuad& p) {
        q.tl = p.corners[0], q.tr = p.corners[1], q.bl = p.corners[3];
        float minX = p.corners[0].x, maxX = minX, minY = p.corners[0].y, maxY = minY;
        for (const Vec2& c : p.corners)
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y),
            maxY = std::max(maxY, c.y);
        q.bounds = Rect(minX, minY, maxX - minX, maxY - minY);
        q.textureRect = Rect(p.u0 * tw, 0.0f, (p.u1 - p.u0) * tw, th);
        q.r = p.color.r, q.g = p.color.g, q.b = p.color.b, q.a = p.color.a;
        paintQuad(q, clip, band);
    });
}

void FramePainter::paintQuad(const Quad& q, const Clip& clip, Band& band) {
    // The quad as a parallelogram from its top-left corner: p = tl + u (tr - tl) + v (bl - tl).
    const Vec2 tl = q.tl, tr = q.tr, bl = q.bl;
    const float ex = tr.x - tl.x, ey = tr.y - tl.y, fx = bl.x - tl.x, fy = bl.y - tl.y;
    const float det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-6f) return;

    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(q.bounds.getMinX())));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(q.bounds.getMaxX())));
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(q.bounds.getMinY())));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(q.bounds.getMaxY())));
    if (x0 >= x1 || y0 >= y1) return;

    const bool additive = q.additive, gray = q.gray, white = q.white;
    const float cr = q.r, cg = q.g, cb = q.b, ca = q.a;
    const platform::Texture2D* tex = q.texture;
    const int tw = tex ? tex->getPixelsWide() : 0, th = tex ? tex->getPixelsHigh() : 0;
    const bool rgba8888 = tex && tex->getPixelFormat() == platform::PixelFormat::RGBA8888;
    const std::uint8_t* data = tex ? tex->getData().data() : nullptr;
    const Rect& tr8 = q.textureRect;

    // u and v step by a constant along a row.
    const float inv = 1.0f / det;
    const float du = fy * inv, dv = -ey * inv;
    // A texture drawn normally with a tint of at most one: texels go over the picture in bytes
    // (tinted first), opaque ones as they are; untinted ones ("plain") as they are stored.
    // Everything else takes the float path.
    auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    const bool bytes = rgba8888 && !gray && !white && !additive && unit(cr) && unit(cg) && unit(cb) && unit(ca);
    const bool plain = bytes && cr == 1.0f && cg == 1.0f && cb == 1.0f && ca == 1.0f;
    const unsigned tintR = alphaByte(cr), tintG = alphaByte(cg), tintB = alphaByte(cb), tintA = alphaByte(ca);
    auto tinted = [&](std::uint8_t* p, const std::uint8_t* t) {
        const unsigned a = div255(t[3] * tintA);
        if (a == 0) return;
        const unsigned r = div255(t[0] * tintR), g = div255(t[1] * tintG), b = div255(t[2] * tintB);
        if (a == 255)
            p[0] = static_cast<std::uint8_t>(r), p[1] = static_cast<std::uint8_t>(g), p[2] = static_cast<std::uint8_t>(b),
            p[3] = 255;
        else
            overBytes(p, r, g, b, a);
    };
    const int n = x1 - x0;
    // One texel (sx, sy, in the texture) onto the picture pixel p at column x0 + k of row y.
    auto shade = [&](std::uint8_t* p, int k, int y, int sx, int sy) {
        if (plain) {
            const std::uint8_t* t = data + (static_cast<std::size_t>(sy) * tw + sx) * 4;
            if (t[3] == 255)
                std::memcpy(p, t, 4);
            else if (t[3] != 0)
                overBytes(p, t[0], t[1], t[2], t[3]);
            return;
        }
        if (bytes) {
            tinted(p, data + (static_cast<std::size_t>(sy) * tw + sx) * 4);
            return;
        }
        float r = 1, g = 1, b = 1, a = 1;
        if (tex) {
            if (rgba8888) {
                const std::uint8_t* t = data + (static_cast<std::size_t>(sy) * tw + sx) * 4;
                r = t[0] * k255, g = t[1] * k255, b = t[2] * k255, a = t[3] * k255;
            } else {
                const Color4B t = tex->pixelAt(sx, sy);
                r = t.r * k255, g = t.g * k255, b = t.b * k255, a = t.a * k255;
            }
        }
        if (gray) r = g = b = 0.299f * r + 0.587f * g + 0.114f * b;
        if (white) r = g = b = 1.0f;
        blend(x0 + k, y, r * cr, g * cg, b * cb, a * ca, additive);
    };

    // Most quads stand upright (no turn, no shear): then u depends on the column alone and v
    // on the row alone, exactly as the general walk below computes them, so each pixel
    // column's texel column is found once for the quad (-1: not covered).
    if (ey == 0.0f && fx == 0.0f) {
        band.columns.resize(static_cast<std::size_t>(n));
        const float px0 = static_cast<float>(x0) + 0.5f - tl.x;
        const float ur0 = px0 * fy * inv;
        // The covered columns are one run, [kLo, kHi), over texel columns cLo..cHi.
        int kLo = n, kHi = 0, cLo = tw, cHi = -1;
        for (int k = 0; k < n; ++k) {
            float u = ur0 + du * static_cast<float>(k);
            int col = -1;
            if (u >= 0.0f && u < 1.0f) {
                if (q.flipX) u = 1.0f - u;
                col = 0;
                if (tex) {
                    const int sx = static_cast<int>(tr8.origin.x + u * tr8.size.width);
                    col = sx < 0 || sx >= tw ? -1 : sx;
                }
            }
            band.columns[static_cast<std::size_t>(k)] = col;
            if (col >= 0) kLo = std::min(kLo, k), kHi = k + 1, cLo = std::min(cLo, col), cHi = std::max(cHi, col);
        }
        const int* columns = band.columns.data();
        // Whether the texel row sy is opaque over cLo..cHi, for the last row asked (a scaled
        // quad asks the same row for several pixel rows).
        int openRow = -1;
        bool openOpaque = false;
        int copiedRow = -2, copiedSy = -1;  // the last row painted from an opaque texel row
        int runsSy = -1;                     // the texel row band.runs were found for
        auto opaqueRow = [&](const std::uint8_t* texels, int sy) {
            if (sy == openRow) return openOpaque;
            openRow = sy;
            openOpaque = true;
            for (int c = cLo; c <= cHi && openOpaque; ++c) openOpaque = texels[static_cast<std::size_t>(c) * 4 + 3] == 255;
            return openOpaque;
        };
        for (int y = y0; y < y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f - tl.y;
            float v = ex * py * inv;
            if (v < 0.0f || v >= 1.0f) continue;
            if (q.flipY) v = 1.0f - v;
            int sy = 0;
            if (tex) {
                sy = static_cast<int>(tr8.origin.y + v * tr8.size.height);
                if (sy < 0 || sy >= th) continue;
            }
            std::uint8_t* row = &m_picture.rgba[(static_cast<std::size_t>(y) * m_picture.width + x0) * 4];
            if (plain) {
                const std::uint8_t* texels = data + static_cast<std::size_t>(sy) * tw * 4;
                // An opaque run of texels is copied word by word (the columns there are all covered);
                // a row of the same texels as the row above, just painted so, is a copy of that row.
                if (kLo < kHi && opaqueRow(texels, sy)) {
                    std::uint8_t* run = row + static_cast<std::size_t>(kLo) * 4;
                    if (copiedRow == y - 1 && copiedSy == sy) {
                        std::memcpy(run, run - static_cast<std::size_t>(m_picture.width) * 4,
                                    static_cast<std::size_t>(kHi - kLo) * 4);
                    } else {
                        for (int k = kLo; k < kHi; ++k)
                            std::memcpy(row + static_cast<std::size_t>(k) * 4,
                                        texels + static_cast<std::size_t>(columns[k]) * 4, 4);
                    }
                    copiedRow = y, copiedSy = sy;
                    continue;
                }
                // Otherwise the row in runs of texels that are copied, blended or left out, found
                // once for each texel row (a scaled quad paints it several times).
                if (sy != runsSy) {
                    runsSy = sy;
                    band.runs.clear();
                    for (int k = 0; k < n; ++k) {
                        const int a = columns[k] < 0 ? 0 : texels[static_cast<std::size_t>(columns[k]) * 4 + 3];
                        const Band::Run::Kind kind =
                            a == 255 ? Band::Run::Copy : a == 0 ? Band::Run::Skip : Band::Run::Blend;
                        if (!band.runs.empty() && band.runs.back().kind == kind)
                            band.runs.back().k1 = k + 1;
                        else
                            band.runs.push_back({k, k + 1, kind});
                    }
                }
                for (const Band::Run& r : band.runs) {
                    if (r.kind == Band::Run::Copy) {
                        for (int k = r.k0; k < r.k1; ++k)
                            std::memcpy(row + static_cast<std::size_t>(k) * 4,
                                        texels + static_cast<std::size_t>(columns[k]) * 4, 4);
                    } else if (r.kind == Band::Run::Blend) {
                        for (int k = r.k0; k < r.k1; ++k) {
                            const std::uint8_t* t = texels + static_cast<std::size_t>(columns[k]) * 4;
                            overBytes(row + static_cast<std::size_t>(k) * 4, t[0], t[1], t[2], t[3]);
                        }
                    }
                }
                continue;
            }
            if (bytes) {
                const std::uint8_t* texels = data + static_cast<std::size_t>(sy) * tw * 4;
                for (int k = 0; k < n; ++k, row += 4)
                    if (columns[k] >= 0) tinted(row, texels + static_cast<std::size_t>(columns[k]) * 4);
                continue;
            }
            for (int k = 0; k < n; ++k)
                if (columns[k] >= 0) shade(row + static_cast<std::size_t>(k) * 4, k, y, columns[k], sy);
        }
        return;
    }

    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - tl.y;
        const float px0 = static_cast<float>(x0) + 0.5f - tl.x;
        const float ur0 = (px0 * fy - py * fx) * inv;
        const float vr0 = (ex * py - ey * px0) * inv;
        int lo = 0, hi = n;
        coveredSteps(ur0, du, n, &lo, &hi);
        coveredSteps(vr0, dv, n, &lo, &hi);
        std::uint8_t* row = &m_picture.rgba[(static_cast<std::size_t>(y) * m_picture.width + x0) * 4];
        for (int k = lo; k < hi; ++k) {
            float u = ur0 + du * static_cast<float>(k), v = vr0 + dv * static_cast<float>(k);
            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
            if (q.flipX) u = 1.0f - u;
            if (q.flipY) v = 1.0f - v;
            int sx = 0, sy = 0;
            if (tex) {
                sx = static_cast<int>(tr8.origin.x + u * tr8.size.width);
                sy = static_cast<int>(tr8.origin.y + v * tr8.size.height);
                if (sx < 0 || sy < 0 || sx >= tw || sy >= th) continue;
            }
            shade(row + static_cast<std::size_t>(k) * 4, k, y, sx, sy);
        }
    }
}

void FramePainter::fillConvex(const std::vector<Vec2>& pts, const Color4F& c, float opacity, const Clip& clip,
                              Band& band) {
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));
    std::vector<float>& xs = band.spanEdges;
    const unsigned a8 = alphaByte(c.a * opacity);
    if (a8 == 0) return;
    const unsigned r8 = alphaByte(c.r), g8 = alphaByte(c.g), b8 = alphaByte(c.b);
    // Even-odd spans at each pixel row's centre, so concave outlines fill as drawn too.
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.y <= cy) == (b.y <= cy)) continue;
            xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int xa = std::max(clip.x0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
            const int xb = std::min(clip.x1, static_cast<int>(std::ceil(xs[i + 1] - 0.5f)));
            if (xa >= xb) continue;
            std::uint8_t* p = &m_picture.rgba[(static_cast<std::size_t>(y) * m_picture.width + xa) * 4];
            if (a8 == 255) {
                const std::uint8_t px[4] = {static_cast<std::uint8_t>(r8), static_cast<std::uint8_t>(g8),
                                            static_cast<std::uint8_t>(b8), 255};
                for (int x = xa; x < xb; ++x, p += 4) std::memcpy(p, px, 4);
            } else {
                overSpan(p, xb - xa, r8, g8, b8, a8);
            }
        }
    }
}

void FramePainter::strokeSegment(Vec2 a, Vec2 b, float width, const Color4F& c, float opacity, const Clip& clip,
                                 Band& band) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float half = std::max(width, 1.0f) / 2.0f;
    if (len <= 0.0f) {  // a zero-length segment is a dot
        fillConvex({Vec2(a.x - half, a.y - half), Vec2(a.x + half, a.y - half), Vec2(a.x + half, a.y + half),
                    Vec2(a.x - half, a.y + half)},
                   c, opacity, clip, band);
        return;
    }
    const float nx = -dy / len * half, ny = dx / len * half;
    fillConvex({Vec2(a.x + nx, a.y + ny), Vec2(b.x + nx, b.y + ny), Vec2(b.x - nx, b.y - ny), Vec2(a.x - nx, a.y - ny)},
               c, opacity, clip, band);
}

void FramePainter::paintPolygon(const DrawCommand& cmd, Band& band) {
    const auto* node = dynamic_cast<const platform::DrawNode*>(cmd.node);
    if (!node) return;
    const Clip clip = clipOf(cmd, band);
    const float opacity = cmd.opacity * k255;
    const float h = static_cast<float>(m_picture.height);
    for (const auto& prim : node->getPrimitives()) {
        std::vector<Vec2> pts;
        pts.reserve(prim.points.size());
        for (const Vec2& p : prim.points) {
            const Vec2 w = cmd.transform.apply(p);
            pts.emplace_back(w.x, h - w.y);
        }
        using Kind = platform::DrawNode::Kind;
        if (prim.kind == Kind::Polygon) fillConvex(pts, prim.fill, opacity, clip, band);
        if (prim.kind == Kind::Segment) {
            if (pts.size() == 2) strokeSegment(pts[0], pts[1], prim.borderWidth, prim.border, opacity, clip, band);
            continue;
        }
        if (prim.kind == Kind::Polygon && prim.borderWidth <= 0.0f) continue;
        for (std::size_t i = 0; i < pts.size(); ++i)
            strokeSegment(pts[i], pts[(i + 1) % pts.size()], prim.borderWidth, prim.border, opacity, clip, band);
    }
}

void FramePainter::fillBox(const Rect& r, const Color4B& c, float alpha, const Clip& clip, Band& band) {
    fillConvex({Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()), Vec2(r.getMaxX(), r.getMaxY()),
                Vec2(r.getMinX(), r.getMaxY())},
               Color4F{c.r * k255, c.g * k255, c.b * k255, c.a * k255}, alpha, clip, band);
}

void FramePainter::paintLabel(const DrawCommand& cmd, const LabelPicture* picture, Band& band) {
    const auto* label = dynamic_cast<const platform::Label*>(cmd.node);
    const Clip clip = clipOf(cmd, band);
    const Rect& box = cmd.screenRect;
    const float opacity = cmd.opacity * k255;
    if (!label || !m_font || !picture) {
        fillBox(box, cmd.textColor, 0.35f * opacity, clip, band);
        return;
    }
    const LabelImage& image = picture->image;
    if (image.w <= 0 || image.h <= 0) return;
    // The composed label goes over the picture as one layer, as its stamps would one by one.
    const int left = static_cast<int>(std::floor(box.getMinX())) + image.x;
    const int top = static_cast<int>(std::floor(box.getMinY())) + image.y;
    const int xa = std::max(clip.x0, left), xb = std::min(clip.x1, left + image.w);
    const int ya = std::max(clip.y0, top), yb = std::min(clip.y1, top + image.h);
    if (xa >= xb || ya >= yb) return;
    const unsigned fade = alphaByte(opacity);
    for (int y = ya; y < yb; ++y) {
        const std::uint8_t* from =
            &image.rgba[(static_cast<std::size_t>(y - top) * image.w + static_cast<std::size_t>(xa - left)) * 4];
        std::uint8_t* p = &m_picture.rgba[(static_cast<std::size_t>(y) * m_picture.width + xa) * 4];
        if (fade == 255) {
            overLayer(p, from, xb - xa);
            continue;
        }
        for (int x = xa; x < xb; ++x, p += 4, from += 4) {
            const std::uint8_t faded[4] = {div255(from[0] * fade), div255(from[1] * fade), div255(from[2] * fade),
                                           div255(from[3] * fade)};
            overLayer(p, faded, 1);
        }
    }
}

namespace {

// ---- PNG: 8-bit RGBA, each row filtered "sub" (or "up" when it repeats the row above),
// deflated at zlib's fastest level in bands of rows on as many threads (a UI frame compresses
// nearly as well in bands, in a fraction of the time).

constexpr int kMaxBands = 8;
constexpr int kMinBandRows = 64;

struct File {
    std::FILE* file = nullptr;
    ~File() {
        if (file) std::fclose(file);
    }
};

// One band of rows filtered and deflated as a raw stream that ends on a byte boundary (the
// last band ends the stream), with the Adler-32 of its filtered bytes.
struct Band {
    int y0 = 0, y1 = 0;
    bool last = false;
    std::size_t head = 0;  // bytes kept free before the stream (the zlib header)
    std::vector<unsigned char> out;
    uLong adler = 1;
    std::size_t raw = 0;
    bool ok = false;
};

void deflateBand(const Picture& picture, Band& band) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    band.raw = (row + 1) * static_cast<std::size_t>(band.y1 - band.y0);
    band.out.resize(band.head + deflateBound(&z, static_cast<uLong>(band.raw)) + 16);
    z.next_out = band.out.data() + band.head;
    z.avail_out = static_cast<uInt>(band.out.size() - band.head);
    std::vector<unsigned char> line(row + 1);
    int status = Z_OK;
    for (int y = band.y0; y < band.y1 && status == Z_OK; ++y) {
        const std::uint8_t* src = &picture.rgba[static_cast<std::size_t>(y) * row];
        unsigned char* dst = line.data() + 1;
        if (y > 0 && std::memcmp(src, src - row, row) == 0) {
            // "up" for a row that repeats the one above: all zeros, which deflate takes in long
            // matches (a UI frame repeats many rows).
            line[0] = 2;
            std::memset(dst, 0, row);
        } else {
            line[0] = 1;  // "sub": each byte less the same byte of the pixel before
            for (std::size_t i = 0; i < 4 && i < row; ++i) dst[i] = src[i];
            for (std::size_t i = 4; i < row; ++i) dst[i] = static_cast<unsigned char>(src[i] - src[i - 4]);
        }
        band.adler = adler32(band.adler, line.data(), static_cast<uInt>(line.size()));
        z.next_in = line.data();
        z.avail_in = static_cast<uInt>(line.size());
        const int flush = y + 1 < band.y1 ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        status = deflate(&z, flush);
        if (z.avail_in != 0) status = Z_BUF_ERROR;
    }
    band.ok = band.last ? status == Z_STREAM_END : status == Z_OK;
    band.out.resize(band.out.size() - z.avail_out);
    deflateEnd(&z);
}

void bigEndian(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24), p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8), p[3] = static_cast<unsigned char>(v);
}

bool writeChunk(std::FILE* f, const char* type, const unsigned char* data, std::size_t n) {
    unsigned char head[8], tail[4];
    bigEndian(head, static_cast<std::uint32_t>(n));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (n) crc = crc32_z(crc, data, n);
    bigEndian(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head, 1, 8, f) == 8 && (n == 0 || std::fwrite(data, 1, n, f) == n) &&
           std::fwrite(tail, 1, 4, f) == 4;
}

// The picture into an open file; false with the reason.
bool encode(std::FILE* f, const Picture& picture, std::string& why) {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int count = std::clamp(std::min(hardware, picture.height / kMinBandRows), 1, kMaxBands);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Band& b = bands[static_cast<std::size_t>(i)];
        b.y0 = static_cast<int>(static_cast<long long>(picture.height) * i / count);
        b.y1 = static_cast<int>(static_cast<long long>(picture.height) * (i + 1) / count);
        b.last = i + 1 == count;
        b.head = i == 0 ? 2 : 0;
    }
    {
        std::vector<std::thread> workers;
        for (std::size_t i = 1; i < bands.size(); ++i) {
            try {
                workers.emplace_back(deflateBand, std::cref(picture), std::ref(bands[i]));
            } catch (const std::system_error&) {
                deflateBand(picture, bands[i]);  // no thread to be had: here, in turn
            }
        }
        deflateBand(picture, bands[0]);
        for (std::thread& t : workers) t.join();
    }
    uLong adler = bands[0].adler;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (!bands[i].ok) return why = "cannot compress the picture", false;
        if (i > 0) adler = adler32_combine(adler, bands[i].adler, static_cast<z_off_t>(bands[i].raw));
    }
    // zlib's header (deflate, 32K window, fastest) and its trailer, the Adler-32.
    bands[0].out[0] = 0x78, bands[0].out[1] = 0x01;
    unsigned char trailer[4];
    bigEndian(trailer, static_cast<std::uint32_t>(adler));
    bands.back().out.insert(bands.back().out.end(), trailer, trailer + 4);

    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13];
    bigEndian(header, static_cast<std::uint32_t>(picture.width));
    bigEndian(header + 4, static_cast<std::uint32_t>(picture.height));
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filters
    header[12] = 0;  // not interlaced
    bool ok = std::fwrite(kSignature, 1, 8, f) == 8 && writeChunk(f, "IHDR", header, sizeof header);
    for (const Band& b : bands) ok = ok && writeChunk(f, "IDAT", b.out.data(), b.out.size());
    ok = ok && writeChunk(f, "IEND", nullptr, 0);
    if (!ok) why = std::strerror(errno);
    return ok;
}

}  // namespace

bool writePng(const Picture& picture, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (picture.width <= 0 || picture.height <= 0) return fail("empty picture");
    if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        return fail("picture buffer does not match its size");
    // Written beside the target and renamed, so a reader never sees half a picture.
    const std::string tmp = path + ".part";
    std::string why;
    bool ok = false;
    {
        File f;
        f.file = std::fopen(tmp.c_str(), "wb");
        if (!f.file) return fail(std::strerror(errno));
        ok = encode(f.file, picture, why);
        if (ok && std::fflush(f.file) != 0) ok = false, why = std::strerror(errno);
    }
    if (!ok) {
        std::remove(tmp.c_str());
        return fail(why.empty() ? "cannot write" : why);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        std::remove(tmp.c_str());
        return fail(why);
    }
    return true;
}

}  // namespace host
