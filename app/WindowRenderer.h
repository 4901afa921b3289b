#pragma once
// The window host's renderer: a frame's ordered draw list (platform::Scene::render(), the one
// the tests read and app/FramePicture paints) drawn with an SDL_Renderer, on the GPU where SDL
// has one and in software otherwise, in view pixels (the window's logical size scales them).
//
// What is drawn, as the picture painter paints it: sprites as textured quads (flips, node
// colour, opacity, "v_colorMul", the gray and white programs, normal and additive blending,
// rotation, the scissor clip in force), draw nodes' filled polygons, outlines and lines, labels
// as DejaVu Sans glyphs (stb_truetype, a glyph cache) laid out as the painter lays them,
// or as boxes without the font, and particle systems as their live particles (sized, turned
// and coloured; a strip texture's frame each). Sampling is nearest-pixel, as the painter's.
//
// Textures: one SDL texture per game texture (and a gray or white copy when a program asks),
// uploaded on first use and dropped once unused for a while. A label is rasterised once into a
// texture of its own (its glyphs from the font's glyph cache, the outline under them) and
// drawn with one copy while its text and look stay. On SDL's software renderer, where a scaled
// or tinted copy costs many times a plain one, an upright sprite drawn at the same size and
// tint two frames running gets a texture made at that size and tint, so later frames copy it
// pixel for pixel; an axis-aligned filled rectangle is a rectangle fill. Frame thread, right
// after render(): label and particle entries are read through their nodes.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace host {

class WindowRenderer {
public:
    // Draws into renderer at a view of width x height.
    WindowRenderer(SDL_Renderer* renderer, int width, int height,
                   std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Clears to black and draws the list in its order (no present).
    void draw(const std::vector<platform::DrawCommand>& list);
    bool hasFont() const;
    // Game textures that have an SDL texture now.
    std::size_t textureCount() const { return m_textures.size(); }

private:
    struct Font;
    enum class Look { Plain, Gray, White };
    struct TextureKey {
        const platform::Texture2D* texture;
        const std::uint8_t* data;
        Look look;
        bool operator<(const TextureKey& o) const;
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned lastFrame = 0;
        bool opaque = false;  // every pixel's alpha is whole: drawn without blending
    };
    // A sprite's quad as drawn within its whole-pixel box: its part of the texture (null for
    // a plain fill), the corners from the box's corner, flips, the look, tint and opacity.
    struct PlacedKey {
        const platform::Texture2D* texture;
        const std::uint8_t* data;
        Look look;
        int sx, sy, sw, sh, w, h;
        std::array<float, 8> corners;
        bool flipX, flipY;
        std::uint32_t tint;
        bool operator<(const PlacedKey& o) const;
    };
    struct LabelTexture {
        SDL_Texture* texture = nullptr;
        int dx = 0, dy = 0, w = 0, h = 0;  // from the box's whole-pixel corner
        unsigned lastFrame = 0;
        std::string text;
    };

    SDL_Texture* textureOf(const platform::Texture2D& texture, Look look);
    void setClip(const platform::DrawCommand& cmd);
    void drawSprite(const platform::DrawCommand& cmd);
    void drawPolygon(const platform::DrawCommand& cmd);
    void drawLabel(const platform::DrawCommand& cmd);
    // The label rasterised at the box's sub-pixel place; false when it shows nothing.
    bool makeLabel(const platform::Label& label, const platform::Rect& box, LabelTexture* out);
    // The quad's pixels, sampled as the picture painter samples them.
    SDL_Texture* placedTexture(const PlacedKey& key, bool* opaque);
    // Software renderer: draws the cached texture of a quad that stood still a frame (made now
    // when it did) at x, y; false while it has not.
    bool drawPlaced(const PlacedKey& key, int x, int y, SDL_BlendMode blend);
    void drawParticles(const platform::DrawCommand& cmd);
    void fill(const std::vector<platform::Vec2>& pts, SDL_Color color);
    void stroke(platform::Vec2 a, platform::Vec2 b, float width, SDL_Color color);
    void dropUnused();

    SDL_Renderer* m_renderer;
    int m_width, m_height;
    std::unique_ptr<Font> m_font;
    std::map<TextureKey, Uploaded> m_textures;
    bool m_software = false;
    std::map<PlacedKey, Uploaded> m_placed;
    // Quads drawn last frame or this one without a texture of their own yet.
    std::map<PlacedKey, unsigned> m_placedSeen;
    std::map<std::uint64_t, LabelTexture> m_labels;
    unsigned m_frame = 0;
    // Scratch, kept so a steady frame does not allocate.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace host
