#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/GLProgram.h"
#include "platform/Geometry.h"
#include "platform/Texture.h"

namespace platform {

struct DrawCommand;
class Node;
struct DrawContext;

// A 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    AffineTransform operator*(const AffineTransform& r) const;
};

// The scissor change a node carries: applied when the node is drawn, it then holds for
// everything drawn after it until the next change. Rectangles are window pixels, y from
// the bottom.
struct ScissorChange {
    bool pending = false;
    bool enable = false;
    Rect rect;
};

// Whether two values hold the same bits (so -0 differs from 0, and a NaN equals itself).
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Where a leaf last put its command: the list, the frame, the place in it and what it was
// drawn under. A leaf that nothing changed since finds its command still there when it
// comes to the same place of the next frame under the same parent, window and clip; one
// that was only moved, scaled or turned has the command's corners and rectangle placed again.
struct ListedCommand {
    const std::vector<DrawCommand>* list = nullptr;
    unsigned frame = 0;
    std::size_t slot = 0;
    AffineTransform parent;
    float windowHeight = 0.0f;

    bool stillListed(const DrawContext& ctx, const AffineTransform& parentTransform, const Node* node) const;
    void record(const DrawContext& ctx, std::size_t at, const AffineTransform& parentTransform);
};

// The engine's scene-graph node. Positions are engine coordinates (y upwards).
//
// The setters of what a node puts on screen note a change only when the value differs: the
// renderer's pooled nodes are given their values again every frame, and a sprite that
// nothing changed lists the command of the frame before (ListedCommand).
class Node {
public:
    virtual ~Node();

    // Position, anchor, scale and rotation make the node's transform. A change of them alone
    // is kept apart from other changes: a listed command only has its corners placed again.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPosition(const Vec2& p) {
        if (sameBits(m_position, p)) return;
        m_position = p;
        // The transform's turn, scale and anchor offset stay: only its translation is made again.
        m_placed = true;
        m_boxStale = true;
        m_transformStale = true;
    }
    const Vec2& getPosition() const { return m_position; }
    void setAnchorPoint(const Vec2& p) { place(m_anchor, p); }
    const Vec2& getAnchorPoint() const { return m_anchor; }
    void setContentSize(const Size& s) { assign(m_contentSize, s); }
    virtual const Size& getContentSize() const { return m_contentSize; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        place(m_scaleX, sx);
        place(m_scaleY, sy);
    }
    void setScaleX(float s) { place(m_scaleX, s); }
    void setScaleY(float s) { place(m_scaleY, s); }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees) { place(m_rotation, Vec3{0, 0, degrees}); }
    float getRotation() const { return m_rotation.z; }
    // Degrees about the x, y and z axes; x and y tilt the node in 3D.
    void setRotation3D(const Vec3& r) { place(m_rotation, r); }
    const Vec3& getRotation3D() const { return m_rotation; }
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    void setOpacity(std::uint8_t o) { assign(m_opacity, o); }
    std::uint8_t getOpacity() const { return m_opacity; }
    void setColor(const Color3B& c) { assign(m_color, c); }
    const Color3B& getColor() const { return m_color; }
    void setOpacityModifyRGB(bool v) { m_opacityModifyRGB = v; }
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    void addChild(std::shared_ptr<Node> child, int localZOrder = 0);
    // Removes the child; with cleanup its own children go too.
    void removeChild(const Node* child, bool cleanup = true);
    void removeAllChildren();
    // The first direct child of that name; null when none.
    Node* getChildByName(const std::string& name) const;
    // Removes the first direct child of that name (with cleanup); nothing when none.
    void removeChildByName(const std::string& name);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZ; }
    const std::vector<std::shared_ptr<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    AffineTransform getNodeToParentTransform() const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // Draws the node and its children in z order into the context's draw list.
    void visit(DrawContext& ctx, const AffineTransform& parentTransform);

protected:
    virtual void draw(DrawContext&, const AffineTransform&) {}
    // A node without children: its transform, then draw. A sprite may list its last command.
    virtual void visitLeaf(DrawContext& ctx, const AffineTransform& parentTransform);
    void sortChildren();
    // The transform's turn and scale and the anchor in content units (m_linearStale).
    void makeLinearPart() const;
    // A change of what the command shows: it is filled again.
    template <class T>
    void assign(T& member, const T& value) {
        if (change(member, value)) m_changed = true;
    }
    // A change of the transform: only where the command lands.
    template <class T>
    void place(T& member, const T& value) {
        if (change(member, value)) m_placed = true;
    }
    // Sets the member when its bits differ; what is made of it is then made again.
    template <class T>
    bool change(T& member, const T& value) {
        if (sameBits(member, value)) return false;
        member = value;
        m_boxStale = true;
        m_transformStale = true;
        m_linearStale = true;
        return true;
    }

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Vec3 m_rotation;
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_opacityModifyRGB = false;
    int m_tag = -1;
    std::string m_name;
    int m_localZ = 0;
    unsigned m_orderOfArrival = 0;
    Node* m_parent = nullptr;
    std::vector<std::shared_ptr<Node>> m_children;
    bool m_reorderDirty = false;
    unsigned m_nextArrival = 0;
    // Something the node puts on screen changed since it was last drawn, other than where.
    bool m_changed = true;
    // Where it lands changed since it was last drawn (its transform, a sprite's quad rotation),
    // maybe nothing else: a listed command has its corners and rectangle placed again.
    bool m_placed = true;
    // The last bounding box, kept until a property it is made of changes: screens measure
    // the same labels every frame.
    mutable bool m_boxStale = true;
    mutable Rect m_box;
    // The last node-to-parent transform, kept on the same terms: a label measured in the frame
    // finds the transform its draw of the frame before made.
    mutable bool m_transformStale = true;
    mutable AffineTransform m_transform;
    // Its turn and scale (a, b, c, d) and the anchor in content units, which a move keeps: a
    // flying token has only the translation made again.
    mutable bool m_linearStale = true;
    mutable Vec2 m_anchorInContent;
};

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();

    // Sets the texture and, unless a rectangle was set, the whole texture as its rectangle.
    void setTexture(const std::shared_ptr<Texture2D>& texture);
    const std::shared_ptr<Texture2D>& getTexture() const { return m_texture; }
    // Texture pixels; the content size follows the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }
    void setFlippedX(bool f) { assign(m_flipX, f); }
    void setFlippedY(bool f) { assign(m_flipY, f); }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }
    void setBlendFunc(const BlendFunc& f) { assign(m_blend, f); }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // Degrees counter-clockwise (engine y up) by which the textured quad's corners turn
    // about the quad's centre before the node's own transform.
    // It only turns the corners: no transform or bounding box follows it.
    void setQuadRotation(float degrees) {
        if (sameBits(m_quadRotation, degrees)) return;
        m_quadRotation = degrees;
        m_placed = true;
    }
    float getQuadRotation() const { return m_quadRotation; }

    void setGLProgramState(std::shared_ptr<GLProgramState> state) {
        m_programState = std::move(state);
        m_changed = true;
    }
    const std::shared_ptr<GLProgramState>& getGLProgramState() const { return m_programState; }

    void setScissorChange(bool enable, const Rect& rect) { m_scissor = ScissorChange{true, enable, rect}; }
    const ScissorChange& getScissorChange() const { return m_scissor; }

protected:
    void draw(DrawContext& ctx, const AffineTransform& transform) override;
    void visitLeaf(DrawContext& ctx, const AffineTransform& parentTransform) override;

private:
    // Whether the command this sprite put in the same place of the last frame's list is the
    // one it would put there now.
    bool listedAsBefore(const DrawContext& ctx, const AffineTransform& parentTransform) const;
    // The command's corners and rectangle from the node's quad under `transform`.
    void placeCorners(DrawCommand& cmd, const AffineTransform& transform, float windowHeight) const;

    std::shared_ptr<Texture2D> m_texture;
    Rect m_textureRect;
    bool m_rectSet = false;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;
    float m_quadRotation = 0.0f;
    std::shared_ptr<GLProgramState> m_programState;
    ScissorChange m_scissor;
    ListedCommand m_listed;
};

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    int outlineSize = 0;
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text label of a TrueType font. Its metrics are fixed-advance, so that sizes do not
// depend on a rasteriser: every character (UTF-8 code point) advances half the font size
// plus the additional kerning, a line is 1.2 font sizes high and lines are further apart by
// the line spacing; an outline adds its size on every side. The font file is kept by name.
class Label : public Node {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    static std::shared_ptr<Label> createWithTTF(const TTFConfig& config, const std::string& text,
                                                TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const TTFConfig& getTTFConfig() const { return m_config; }
    // Wrap width in the label's own units (before its scale); 0: no wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void setDimensions(float width, float height);
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        m_hAlign = h;
        m_vAlign = v;
    }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    // Size > 0 switches the outline on; 0 or less leaves it off.
    void enableOutline(const Color4B& color, int size);
    bool hasOutline() const { return m_config.outlineSize > 0; }
    int getOutlineSize() const { return m_config.outlineSize; }
    const Color4B& getOutlineColor() const { return m_outlineColor; }
    void setAdditionalKerning(float k);
    float getAdditionalKerning() const { return m_kerning; }
    void setLineSpacing(float s);
    float getLineSpacing() const { return m_lineSpacing; }
    void setTextColor(const Color4B& c) { assign(m_textColor, c); }
    const Color4B& getTextColor() const { return m_textColor; }

    // The laid-out lines (after wrapping) and the content size they make.
    const std::vector<std::string>& getLines() const;
    const Size& getContentSize() const override {
        if (m_dirty) layout();
        return m_layoutSize;
    }

    void setScissorChange(bool enable, const Rect& rect) { m_scissor = ScissorChange{true, enable, rect}; }
    const ScissorChange& getScissorChange() const { return m_scissor; }

protected:
    void draw(DrawContext& ctx, const AffineTransform& transform) override;
    void visitLeaf(DrawContext& ctx, const AffineTransform& parentTransform) override;

private:
    // Lays the text out again; callers check m_dirty.
    void layout() const;
    void placeCorners(DrawCommand& cmd, const AffineTransform& transform, float windowHeight) const;
    // A change of the text or of how it is laid out.
    void relayout() {
        m_dirty = true;
        m_changed = true;
        m_boxStale = true;
        m_transformStale = true;
        m_linearStale = true;
    }

    TTFConfig m_config;
    std::string m_text;
    float m_maxLineWidth = 0.0f;
    float m_fixedHeight = 0.0f;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    Color4B m_outlineColor{0, 0, 0, 255};
    float m_kerning = 0.0f;
    float m_lineSpacing = 0.0f;
    Color4B m_textColor;
    ScissorChange m_scissor;
    mutable bool m_dirty = true;
    mutable std::vector<std::string> m_lines;
    mutable Size m_layoutSize;
    ListedCommand m_listed;
};

// A node of drawn primitives: outlines, segments and filled polygons.
class DrawNode : public Node {
public:
    enum class Kind { Rect, Segment, Polygon };
    struct Primitive {
        Kind kind = Kind::Segment;
        std::vector<Vec2> points;
        Color4F fill{0, 0, 0, 0};
        Color4F border;
        float borderWidth = 0.0f;
    };

    static std::shared_ptr<DrawNode> create(float lineWidth = 1.0f);

    void clear() { m_primitives.clear(); }
    void setLineWidth(float w) { m_lineWidth = w; }
    float getLineWidth() const { return m_lineWidth; }
    // The outline of the rectangle with corners origin and dest.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    const std::vector<Primitive>& getPrimitives() const { return m_primitives; }

protected:
    void draw(DrawContext& ctx, const AffineTransform& transform) override;

private:
    float m_lineWidth = 1.0f;
    std::vector<Primitive> m_primitives;
};

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
};

// One entry of a frame's draw list: what one visible node put on screen.
struct DrawCommand {
    // Skeleton: a skeletal-animation node, one entry whatever its bones.
    enum class Kind { Sprite, Label, Polygon, Particles, Skeleton };
    Kind kind = Kind::Sprite;
    const Node* node = nullptr;
    int z = 0;
    // Screen pixels, origin at the top left, y down: the rectangle the drawn quad covers,
    // and the quad's corners (bottom left, bottom right, top right, top left of the source).
    Rect screenRect;
    std::array<Vec2, 4> corners{};
    const Texture2D* texture = nullptr;
    Rect textureRect;
    bool flipX = false;
    bool flipY = false;
    Color3B color;
    std::uint8_t opacity = 255;
    // The program's "v_colorMul" uniform, (1, 1, 1, 1) when the program has none.
    Vec4 colorMul{1, 1, 1, 1};
    const GLProgram* program = nullptr;
    BlendFunc blend;
    // The scissor test in force when the node is drawn (window pixels, y from the bottom).
    bool clipEnabled = false;
    Rect clipRect;
    std::string text;
    Color4B textColor;
    const std::vector<DrawNode::Primitive>* primitives = nullptr;
    // A draw node's transform from its own coordinates to the window's (engine y up), which
    // places its primitives.
    AffineTransform transform;
    // A particle system: its live particles (the rectangle is the one they cover).
    int particleCount = 0;

    // Back to a fresh command's values; the text is emptied but keeps its buffer.
    void reset();
};

// The GL state that persists between draws and frames.
struct RenderState {
    bool scissorEnabled = false;
    Rect scissorRect;
    void apply(const ScissorChange& change);
};

struct DrawContext {
    // The frame's list. Its first `used` entries are this frame's; those past them are the
    // last frame's, which the frame fills again in place (their text buffers with them).
    std::vector<DrawCommand>* list = nullptr;
    std::size_t used = 0;
    // Text buffers no command holds, reused so that a steady frame allocates none.
    std::vector<std::string>* spareTexts = nullptr;
    RenderState* state = nullptr;
    float windowHeight = 0.0f;
    // The scene's count of frames rendered before this one.
    unsigned frame = 0;

    // The frame's next command, as a fresh one (reset).
    DrawCommand& add();
    // The frame's next command as the last frame left it, for a draw that sets every field.
    DrawCommand& slot() {
        if (used < list->size()) [[likely]]
            return (*list)[used++];
        return grow();
    }

private:
    DrawCommand& grow();
};

// The running scene, sized to the window. Rendering visits the tree and produces the
// frame's ordered draw list, which stays readable until the next render.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create(const Size& windowSize);

    const std::vector<DrawCommand>& render();
    const std::vector<DrawCommand>& lastDrawList() const { return m_drawList; }
    const RenderState& renderState() const { return m_state; }
    unsigned framesRendered() const { return m_frames; }

private:
    std::vector<DrawCommand> m_drawList;
    std::vector<std::string> m_spareTexts;
    RenderState m_state;
    unsigned m_frames = 0;
};

}  // namespace platform
