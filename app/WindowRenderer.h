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
// Two ways to the screen. On SDL's software renderer, where each scaled, tinted or blended copy
// is a slow blit, the frame is composited by the picture painter (FramePicture.h, in bands of
// rows on threads; the same pixels as a frame picture) into one streaming texture in the
// window's pixel format, copied to the window once. On a GPU renderer it is drawn with the
// renderer's own textures: one SDL texture per game texture (and a gray or white copy when a
// program asks), uploaded on first use and dropped once unused for a while; a label is
// rasterised once into a texture of its own (its glyphs from the font's glyph cache, the
// outline under them) and drawn with one copy while its text and look stay.
// Frame thread, right after render(): label and particle entries are read through their nodes
// (the painter's bands read particles on their threads while draw waits for them).
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FramePicture.h"
#include "platform/Node.h"

namespace host {

// How the frame reaches the renderer: Auto composites on SDL's software renderer and draws with
// textures on any other; the other two choose one way whatever the renderer.
enum class WindowDrawing { Auto, Textures, Composited };

class WindowRenderer {
public:
    // Draws into renderer at a view of width x height.
    WindowRenderer(SDL_Renderer* renderer, int width, int height, WindowDrawing drawing = WindowDrawing::Auto,
                   std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Clears to black and draws the list in its order (no present).
    void draw(const std::vector<platform::DrawCommand>& list);
    bool hasFont() const;
    // True when frames are composited by the painter (see WindowDrawing).
    bool composited() const { return m_painter != nullptr; }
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
    void drawParticles(const platform::DrawCommand& cmd);
    void fill(const std::vector<platform::Vec2>& pts, SDL_Color color);
    void stroke(platform::Vec2 a, platform::Vec2 b, float width, SDL_Color color);
    void dropUnused();
    void makeFrameTexture();
    // The painter's frame into the streaming texture, band by band, and the texture to the view.
    void composite(const std::vector<platform::DrawCommand>& list);

    SDL_Renderer* m_renderer;
    int m_width, m_height;
    std::unique_ptr<Font> m_font;
    std::map<TextureKey, Uploaded> m_textures;
    // Composited frames: the painter, its texture and how its rows go in (0xAARRGGBB words, or
    // the picture's own RGBA bytes).
    std::unique_ptr<FramePainter> m_painter;
    SDL_Texture* m_frameTexture = nullptr;
    bool m_frameWords = false;
    std::map<std::uint64_t, LabelTexture> m_labels;
    unsigned m_frame = 0;
    // Scratch, kept so a steady frame does not allocate.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace host
