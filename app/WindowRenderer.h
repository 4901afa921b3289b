#pragma once
// The window host's renderer: a frame's ordered draw list (platform::Scene::render(), the one
// the tests read and app/FramePicture paints) drawn with an SDL_Renderer, on the GPU where SDL
// has one and in software otherwise, in view pixels (the window's logical size scales them).
//
// What is drawn, as the picture painter paints it: sprites as textured quads (flips, node
// colour, opacity, "v_colorMul", the gray and white programs, normal and additive blending,
// rotation, the scissor clip in force), draw nodes' filled polygons, outlines and lines, labels
// as DejaVu Sans glyphs from a glyph atlas (stb_truetype) laid out as the painter lays them,
// or as boxes without the font, and particle systems as their live particles (sized, turned
// and coloured; a strip texture's frame each). Sampling is nearest-pixel, as the painter's.
//
// Textures: one SDL texture per game texture (and a gray or white copy when a program asks),
// uploaded on first use and dropped once unused for a while. Frame thread, right after
// render(): label and particle entries are read through their nodes.
#include <SDL.h>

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
    };

    SDL_Texture* textureOf(const platform::Texture2D& texture, Look look);
    void setClip(const platform::DrawCommand& cmd);
    void drawSprite(const platform::DrawCommand& cmd);
    void drawPolygon(const platform::DrawCommand& cmd);
    void drawLabel(const platform::DrawCommand& cmd);
    void drawParticles(const platform::DrawCommand& cmd);
    void fill(const std::vector<platform::Vec2>& pts, SDL_Color color);
    void stroke(platform::Vec2 a, platform::Vec2 b, float width, SDL_Color color);
    void dropUnused();

    SDL_Renderer* m_renderer;
    int m_width, m_height;
    std::unique_ptr<Font> m_font;
    std::map<TextureKey, Uploaded> m_textures;
    unsigned m_frame = 0;
    // Scratch, kept so a steady frame does not allocate.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace host
