#pragma once
// Frame pictures of the desktop host: a frame's ordered draw list (platform::Scene::render())
// painted into an RGBA picture in software, and the picture written as a PNG file.
//
// What is painted: sprites from their texture rectangles onto their four corners (flips,
// node colour, opacity, the "v_colorMul" factor, the gray and white programs, normal and
// additive blending, the scissor clip in force); filled polygons, outlines and lines of draw
// nodes; labels as text in their box (DejaVu Sans through stb_truetype, with the outline) or,
// without the font, as boxes in the text colour; particle systems as their live particles
// (ParticleQuads.h, as the window draws them). Not painted: skeletal animations and shader
// effects beyond the ones named. Sampling is nearest-pixel. Runs on the thread that rendered
// the scene, right after render(): label and particle entries are read through their nodes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LabelLayout.h"
#include "platform/Geometry.h"
#include "platform/Node.h"

namespace host {

// Straight (not premultiplied) RGBA, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    platform::Color4B at(int x, int y) const;
};

struct PaintOptions {
    platform::Color4B background{0, 0, 0, 255};
    // The TrueType font labels are drawn with; empty or unreadable draws them as boxes.
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    bool labelsAsBoxes = false;
    // Bands of rows painted at once, each on a thread; 0: as many as the machine has, up to eight.
    int bands = 0;
};

class FramePainter {
public:
    FramePainter(int width, int height, PaintOptions options = {});
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Clears to the background and paints the list in its order: in bands of rows on up to
    // eight threads, each band painting every command within its rows (a pixel goes through the
    // same steps as on one thread). bandPainted, when given, is called on the band's thread once
    // its rows [y0, y1) are final (the window copies them out there); the bands' rows do not
    // overlap, and paint returns after every call has.
    using BandPainted = std::function<void(const Picture& picture, int y0, int y1)>;
    void paint(const std::vector<platform::DrawCommand>& list, const BandPainted& bandPainted = {});
    const Picture& picture() const { return m_picture; }
    // False when labels fall back to boxes because the font could not be read.
    bool hasFont() const;

private:
    struct Font;
    struct Clip {
        int x0, y0, x1, y1;  // half-open, picture pixels
    };

    // A textured (or, without a texture, plain) parallelogram: a sprite's or a particle's.
    struct Quad {
        platform::Vec2 tl, tr, bl;  // u runs from tl to tr, v from tl to bl
        platform::Rect bounds;      // the pixels it may cover
        const platform::Texture2D* texture = nullptr;
        platform::Rect textureRect;
        bool flipX = false, flipY = false;
        float r = 1, g = 1, b = 1, a = 1;  // the tint the texels are multiplied by
        bool gray = false, white = false, additive = false;
    };

    // A band of rows one thread paints, with its scratch: a row's polygon edges, an upright
    // quad's texel column for each pixel and a texel row's runs of those pixels.
    struct Band {
        struct Run {
            enum Kind { Skip, Copy, Blend };
            int k0, k1;
            Kind kind;
        };
        int y0 = 0, y1 = 0;
        std::vector<float> spanEdges;
        std::vector<int> columns;
        std::vector<Run> runs;
    };
    // A label's glyphs composed once (LabelLayout.h), from its box's whole-pixel corner, kept
    // while frames paint it.
    struct LabelPicture {
        std::string text;
        LabelImage image;
        unsigned lastPaint = 0;
    };

    void paintBand(const std::vector<platform::DrawCommand>& list, Band& band, const BandPainted& bandPainted);
    Clip clipOf(const platform::DrawCommand& cmd, const Band& band) const;
    void blend(int x, int y, float r, float g, float b, float a, bool additive);
    void paintSprite(const platform::DrawCommand& cmd, Band& band);
    void paintQuad(const Quad& quad, const Clip& clip, Band& band);
    void paintParticles(const platform::DrawCommand& cmd, Band& band);
    void paintPolygon(const platform::DrawCommand& cmd, Band& band);
    void paintLabel(const platform::DrawCommand& cmd, const LabelPicture* picture, Band& band);
    void fillConvex(const std::vector<platform::Vec2>& pts, const platform::Color4F& c, float opacity, const Clip& clip,
                    Band& band);
    void strokeSegment(platform::Vec2 a, platform::Vec2 b, float width, const platform::Color4F& c, float opacity,
                       const Clip& clip, Band& band);
    void fillBox(const platform::Rect& r, const platform::Color4B& c, float alpha, const Clip& clip, Band& band);

    Picture m_picture;
    PaintOptions m_options;
    std::unique_ptr<Font> m_font;
    std::vector<Band> m_bands;
    // Labels composed before the bands start (the font's glyph cache and the labels' layout
    // are filled on this thread) by their labelKey, and each list entry's, by its place.
    std::unordered_map<std::uint64_t, LabelPicture> m_labels;
    std::vector<const LabelPicture*> m_labelOf;
    std::vector<GlyphStamp> m_stamps;
    unsigned m_paints = 0;
};

// Writes the picture as an 8-bit RGBA PNG (fast compression, in bands of rows on up to eight
// threads); false with the reason.
bool writePng(const Picture& picture, const std::string& path, std::string* error = nullptr);

}  // namespace host
