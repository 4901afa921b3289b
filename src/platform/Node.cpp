#include "platform/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/ShortText.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979323846f;
float radians(float degrees) { return degrees * kPi / 180.0f; }

// Whether a float is 0 or -0: the comparison with 0 without its unordered case.
inline bool isZero(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x7FFFFFFFu) == 0;
}

// A quad's four corners, the same comparisons in the same order as boundsOf, with a count the
// compiler knows: unrolled and inlined where a quad is placed.
inline Rect boundsOf4(const Vec2* p) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (std::size_t i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect boundsOf(const Vec2* points, std::size_t n) {
    if (n == 0) return Rect();
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (std::size_t i = 1; i < n; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Four floats, one a lane: a quad's x or y coordinates, worked on as one.
using Lanes = float __attribute__((vector_size(16)));
static_assert(sizeof(std::array<Vec2, 4>) == 2 * sizeof(Lanes) && sizeof(Rect) == sizeof(Lanes));

// Fills the command's corners and rectangle from content-space corners (x and y by corner).
// Each lane's sums are AffineTransform::apply's and the rectangle's comparisons boundsOf4's,
// in the same order, so the bits are those of placing the corners one by one.
void placeQuad(DrawCommand& cmd, Lanes px, Lanes py, const AffineTransform& t, float windowHeight) {
    const Lanes x = t.a * px + t.c * py + t.tx;
    const Lanes y = windowHeight - (t.b * px + t.d * py + t.ty);
    // The corners as (x, y) pairs: the first two, the last two.
    const Lanes first = __builtin_shufflevector(x, y, 0, 4, 1, 5);
    const Lanes last = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    std::memcpy(static_cast<void*>(&cmd.corners[0]), &first, sizeof first);
    std::memcpy(static_cast<void*>(&cmd.corners[2]), &last, sizeof last);
    // (min x, min y) and (max x, max y) in the first two lanes, corner after corner:
    // std::min(m, p) is p < m ? p : m, std::max(m, p) is m < p ? p : m.
    Lanes low = first, high = first;
    const Lanes second = __builtin_shufflevector(first, first, 2, 3, 2, 3);
    const Lanes fourth = __builtin_shufflevector(last, last, 2, 3, 2, 3);
    low = second < low ? second : low;
    high = high < second ? second : high;
    low = last < low ? last : low;
    high = high < last ? last : high;
    low = fourth < low ? fourth : low;
    high = high < fourth ? fourth : high;
    const Lanes rect = __builtin_shufflevector(low, high - low, 0, 1, 4, 5);
    std::memcpy(static_cast<void*>(&cmd.screenRect), &rect, sizeof rect);
}

// l * r, inlined where every visible leaf asks for it.
[[gnu::always_inline]] inline AffineTransform product(const AffineTransform& l, const AffineTransform& r) {
    AffineTransform o;
    o.a = l.a * r.a + l.c * r.b;
    o.b = l.b * r.a + l.d * r.b;
    o.c = l.a * r.c + l.c * r.d;
    o.d = l.b * r.c + l.d * r.d;
    o.tx = l.a * r.tx + l.c * r.ty + l.tx;
    o.ty = l.b * r.tx + l.d * r.ty + l.ty;
    return o;
}

// What a string holds without a buffer of its own.
const std::size_t kShortText = std::string().capacity();

// sameBits, word by word, for the records of floats a leaf compares every frame: for these
// sizes the library's memcmp stays a call.
template <class T>
bool sameWords(const T& a, const T& b) {
    using Word = std::conditional_t<sizeof(T) % sizeof(std::uint64_t) == 0, std::uint64_t, std::uint32_t>;
    static_assert(sizeof(T) % sizeof(Word) == 0);
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    Word differ = 0;
    for (std::size_t i = 0; i < sizeof(T); i += sizeof(Word)) {
        Word u, v;
        std::memcpy(&u, x + i, sizeof(Word));
        std::memcpy(&v, y + i, sizeof(Word));
        differ |= u ^ v;
    }
    return differ == 0;
}

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void DrawCommand::reset() {
    // The member initialisers' values, field by field (a fresh command and a move would
    // zero the whole record twice).
    kind = Kind::Sprite;
    node = nullptr;
    z = 0;
    screenRect = Rect();
    corners = {};
    texture = nullptr;
    textureRect = Rect();
    flipX = false;
    flipY = false;
    color = Color3B();
    opacity = 255;
    colorMul = Vec4{1, 1, 1, 1};
    program = nullptr;
    blend = BlendFunc();
    clipEnabled = false;
    clipRect = Rect();
    text.clear();
    textColor = Color4B();
    primitives = nullptr;
    transform = AffineTransform();
    particleCount = 0;
}

DrawCommand& DrawContext::grow() {
    ++used;
    return list->emplace_back();
}

DrawCommand& DrawContext::add() {
    DrawCommand& cmd = slot();
    cmd.reset();
    return cmd;
}

AffineTransform AffineTransform::operator*(const AffineTransform& r) const { return product(*this, r); }

void RenderState::apply(const ScissorChange& change) {
    if (!change.pending) return;
    if (!change.enable) {
        scissorEnabled = false;
        return;
    }
    scissorEnabled = true;
    scissorRect =
        Rect(std::trunc(change.rect.origin.x), std::trunc(change.rect.origin.y),
             std::trunc(std::max(change.rect.size.width, 0.0f)), std::trunc(std::max(change.rect.size.height, 0.0f)));
}

Node::~Node() {
    for (auto& child : m_children) child->m_parent = nullptr;
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    if (!child || child.get() == this) return;
    if (child->m_parent) child->m_parent->removeChild(child.get(), false);
    child->m_parent = this;
    child->m_localZ = localZOrder;
    child->m_changed = true;
    child->m_orderOfArrival = m_nextArrival++;
    m_children.push_back(std::move(child));
    m_reorderDirty = true;
}

void Node::removeChild(const Node* child, bool cleanup) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return;
    (*it)->m_parent = nullptr;
    if (cleanup) (*it)->removeAllChildren();
    m_children.erase(it);
}

void Node::removeAllChildren() {
    for (auto& child : m_children) child->m_parent = nullptr;
    m_children.clear();
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : m_children)
        if (child->m_name == name) return child.get();
    return nullptr;
}

void Node::removeChildByName(const std::string& name) {
    if (Node* child = getChildByName(name)) removeChild(child, true);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    child->setLocalZOrder(localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (m_localZ == z) return;
    m_localZ = z;
    m_changed = true;
    if (m_parent) m_parent->m_reorderDirty = true;
}

void Node::sortChildren() {
    if (!m_reorderDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& l, const auto& r) {
        if (l->m_localZ != r->m_localZ) return l->m_localZ < r->m_localZ;
        return l->m_orderOfArrival < r->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

AffineTransform Node::getNodeToParentTransform() const {
    if (!m_transformStale) return m_transform;
    AffineTransform& t = m_transform;
    if (m_linearStale) makeLinearPart();
    const float ax = m_anchorInContent.x, ay = m_anchorInContent.y;
    t.tx = m_position.x - (t.a * ax + t.c * ay);
    t.ty = m_position.y - (t.b * ax + t.d * ay);
    m_transformStale = false;
    return t;
}

void Node::makeLinearPart() const {
    // Rotation: z clockwise on screen; x and y tilt the plane, which an orthographic view
    // shows as the top-left 2x2 block of the 3D rotation.
    float r00 = 1.0f, r01 = 0.0f, r10 = 0.0f, r11 = 1.0f;
    if (isZero(m_rotation.x) && isZero(m_rotation.y) && isZero(m_rotation.z)) {
        // Most nodes never turn: the identity block, without the trigonometry.
    } else if (isZero(m_rotation.x) && isZero(m_rotation.y)) {
        const float cz = std::cos(radians(m_rotation.z)), sz = std::sin(radians(m_rotation.z));
        r00 = cz;
        r01 = sz;
        r10 = -sz;
        r11 = cz;
    } else {
        const float cz = std::cos(radians(m_rotation.z)), sz = std::sin(radians(m_rotation.z));
        float cx = std::cos(radians(m_rotation.x)), sx = std::sin(radians(m_rotation.x));
        float cy = std::cos(radians(m_rotation.y)), sy = std::sin(radians(m_rotation.y));
        // Rz(-z) * Ry(y) * Rx(x), first two rows and columns.
        float ry00 = cy, ry01 = sy * sx, ry10 = 0, ry11 = cx;
        r00 = cz * ry00 + sz * ry10;
        r01 = cz * ry01 + sz * ry11;
        r10 = -sz * ry00 + cz * ry10;
        r11 = -sz * ry01 + cz * ry11;
    }
    const Size& size = getContentSize();
    AffineTransform& t = m_transform;
    t.a = r00 * m_scaleX;
    t.b = r10 * m_scaleX;
    t.c = r01 * m_scaleY;
    t.d = r11 * m_scaleY;
    m_anchorInContent = Vec2(m_anchor.x * size.width, m_anchor.y * size.height);
    m_linearStale = false;
}

Rect Node::getBoundingBox() const {
    if (!m_boxStale) return m_box;
    const Size& size = getContentSize();
    AffineTransform t = getNodeToParentTransform();
    Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(size.width, 0)), t.apply(Vec2(size.width, size.height)),
                       t.apply(Vec2(0, size.height))};
    m_box = boundsOf4(corners);
    m_boxStale = false;
    return m_box;
}

void Node::visit(DrawContext& ctx, const AffineTransform& parentTransform) {
    if (!m_visible) return;
    // The pooled sprites and labels are leaves: no order to keep, no children to walk.
    if (m_children.empty()) {
        visitLeaf(ctx, parentTransform);
        return;
    }
    AffineTransform t = product(parentTransform, getNodeToParentTransform());
    sortChildren();
    // The pools keep many hidden nodes: they are passed over without a call.
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZ < 0; ++i)
        if (m_children[i]->m_visible) m_children[i]->visit(ctx, t);
    draw(ctx, t);
    for (; i < m_children.size(); ++i)
        if (m_children[i]->m_visible) m_children[i]->visit(ctx, t);
}

void Node::visitLeaf(DrawContext& ctx, const AffineTransform& parentTransform) {
    draw(ctx, product(parentTransform, getNodeToParentTransform()));
}

// Asked for every visible sprite and label of a frame.
[[gnu::always_inline]] inline bool ListedCommand::stillListed(const DrawContext& ctx,
                                                              const AffineTransform& parentTransform,
                                                              const Node* node) const {
    if (list != ctx.list || frame + 1 != ctx.frame || slot != ctx.used || ctx.used >= ctx.list->size()) return false;
    if (!sameWords(parent, parentTransform) || !sameBits(windowHeight, ctx.windowHeight)) return false;
    const DrawCommand& cmd = (*ctx.list)[ctx.used];
    return cmd.node == node && cmd.clipEnabled == ctx.state->scissorEnabled &&
           sameWords(cmd.clipRect, ctx.state->scissorRect);
}

void ListedCommand::record(const DrawContext& ctx, std::size_t at, const AffineTransform& parentTransform) {
    list = ctx.list;
    frame = ctx.frame;
    slot = at;
    parent = parentTransform;
    windowHeight = ctx.windowHeight;
}

// --- Sprite

std::shared_ptr<Sprite> Sprite::create() {
    auto sprite = std::make_shared<Sprite>();
    sprite->m_anchor = Vec2(0.5f, 0.5f);
    return sprite;
}

void Sprite::setTexture(const std::shared_ptr<Texture2D>& texture) {
    // Pooled sprites draw the same sheet frame after frame: no count traffic when it stays.
    if (m_texture != texture) {
        m_texture = texture;
        m_changed = true;
    }
    if (!m_rectSet && m_texture) {
        assign(m_textureRect, Rect(0, 0, m_texture->getContentSize().width, m_texture->getContentSize().height));
        assign(m_contentSize, m_textureRect.size);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    if (!sameWords(m_textureRect, rect)) {
        m_textureRect = rect;
        m_changed = true;
    }
    m_rectSet = true;
    assign(m_contentSize, rect.size);
}

bool Sprite::listedAsBefore(const DrawContext& ctx, const AffineTransform& parentTransform) const {
    if (m_changed || m_scissor.pending || !m_listed.stillListed(ctx, parentTransform, this)) return false;
    // The program state is shared and its uniform set from outside: read it again.
    Vec4 colorMul{1, 1, 1, 1};
    if (m_programState) m_programState->getUniformVec4(GLProgram::colorMulLocation(), &colorMul);
    return sameWords((*ctx.list)[ctx.used].colorMul, colorMul);
}

void Sprite::visitLeaf(DrawContext& ctx, const AffineTransform& parentTransform) {
    if (listedAsBefore(ctx, parentTransform)) {
        // Only moved, scaled or turned (a flying token): the command keeps every field but
        // its corners and rectangle.
        if (m_placed)
            placeCorners((*ctx.list)[ctx.used], product(parentTransform, getNodeToParentTransform()), ctx.windowHeight);
        m_placed = false;
        ++ctx.used;
        m_listed.frame = ctx.frame;
        return;
    }
    const std::size_t slot = ctx.used;
    draw(ctx, product(parentTransform, getNodeToParentTransform()));
    m_listed.record(ctx, slot, parentTransform);
    m_changed = false;
    m_placed = false;
}

void Sprite::placeCorners(DrawCommand& cmd, const AffineTransform& transform, float windowHeight) const {
    float w = m_contentSize.width, h = m_contentSize.height;
    if (isZero(m_quadRotation)) {
        placeQuad(cmd, Lanes{0, w, w, 0}, Lanes{0, 0, h, h}, transform, windowHeight);
        return;
    }
    std::array<Vec2, 4> quad = {Vec2(0, 0), Vec2(w, 0), Vec2(w, h), Vec2(0, h)};
    float c = std::cos(radians(m_quadRotation)), s = std::sin(radians(m_quadRotation));
    for (Vec2& p : quad) {
        float dx = p.x - w / 2, dy = p.y - h / 2;
        p = Vec2(w / 2 + dx * c - dy * s, h / 2 + dx * s + dy * c);
    }
    placeQuad(cmd, Lanes{quad[0].x, quad[1].x, quad[2].x, quad[3].x}, Lanes{quad[0].y, quad[1].y, quad[2].y, quad[3].y},
              transform, windowHeight);
}

void Sprite::draw(DrawContext& ctx, const AffineTransform& transform) {
    ctx.state->apply(m_scissor);
    m_scissor.pending = false;

    // Most of a frame's commands are sprites: the slot is filled field by field rather than
    // reset first. A command that gains a field sets it here too.
    static_assert(sizeof(DrawCommand) == 240, "Sprite::draw and DrawCommand::reset set every field");
    DrawCommand& cmd = ctx.slot();
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.node = this;
    cmd.z = m_localZ;
    if (cmd.text.capacity() > kShortText && ctx.spareTexts) ctx.spareTexts->push_back(std::move(cmd.text));
    cmd.text.clear();
    cmd.textColor = Color4B();
    cmd.primitives = nullptr;
    cmd.transform = AffineTransform();
    cmd.particleCount = 0;
    placeCorners(cmd, transform, ctx.windowHeight);
    cmd.texture = m_texture.get();
    cmd.textureRect = m_textureRect;
    cmd.flipX = m_flipX;
    cmd.flipY = m_flipY;
    cmd.color = m_color;
    cmd.opacity = m_opacity;
    cmd.colorMul = Vec4{1, 1, 1, 1};
    cmd.program = nullptr;
    if (m_programState) {
        cmd.program = m_programState->getGLProgram().get();
        m_programState->getUniformVec4(GLProgram::colorMulLocation(), &cmd.colorMul);
    }
    cmd.blend = m_blend;
    cmd.clipEnabled = ctx.state->scissorEnabled;
    cmd.clipRect = ctx.state->scissorRect;
}

// --- Label

std::shared_ptr<Label> Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                                            int maxLineWidth) {
    auto label = std::make_shared<Label>();
    label->m_config = config;
    label->m_text = text;
    label->m_hAlign = hAlign;
    label->m_maxLineWidth = static_cast<float>(std::max(maxLineWidth, 0));
    label->m_anchor = Vec2(0.5f, 0.5f);
    return label;
}

void Label::setString(const std::string& text) {
    // Pooled labels are given their few characters again every frame.
    if (sameText(text, m_text)) return;
    m_text = text;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(width, 0.0f);
    if (width == m_maxLineWidth) return;
    m_maxLineWidth = width;
    relayout();
}

void Label::setDimensions(float width, float height) {
    m_maxLineWidth = std::max(width, 0.0f);
    m_fixedHeight = std::max(height, 0.0f);
    relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    m_outlineColor = color;
    m_config.outlineSize = size > 0 ? size : 0;
    relayout();
}

void Label::setAdditionalKerning(float k) {
    m_kerning = k;
    relayout();
}

void Label::setLineSpacing(float s) {
    m_lineSpacing = s;
    relayout();
}

void Label::visitLeaf(DrawContext& ctx, const AffineTransform& parentTransform) {
    if (!m_changed && !m_scissor.pending && !m_text.empty() && m_listed.stillListed(ctx, parentTransform, this)) {
        if (m_placed)
            placeCorners((*ctx.list)[ctx.used], product(parentTransform, getNodeToParentTransform()), ctx.windowHeight);
        m_placed = false;
        ++ctx.used;
        m_listed.frame = ctx.frame;
        return;
    }
    const std::size_t slot = ctx.used;
    draw(ctx, product(parentTransform, getNodeToParentTransform()));
    // An empty text lists nothing, so nothing stays listed.
    if (ctx.used == slot + 1) {
        m_listed.record(ctx, slot, parentTransform);
        m_changed = false;
        m_placed = false;
    } else {
        m_listed.list = nullptr;
    }
}

const std::vector<std::string>& Label::getLines() const {
    if (m_dirty) layout();
    return m_lines;
}

void Label::placeCorners(DrawCommand& cmd, const AffineTransform& transform, float windowHeight) const {
    const Size& size = getContentSize();
    const float w = size.width, h = size.height;
    placeQuad(cmd, Lanes{0, w, w, 0}, Lanes{0, 0, h, h}, transform, windowHeight);
}

void Label::layout() const {
    m_dirty = false;
    m_lines.clear();
    const float advance = m_config.fontSize * kAdvance;
    auto widthOf = [&](std::size_t glyphs) {
        return glyphs == 0 ? 0.0f : static_cast<float>(glyphs) * advance + static_cast<float>(glyphs - 1) * m_kerning;
    };

    // Hard breaks first, then greedy wrapping at the last blank (or anywhere in a word that
    // is wider than the line on its own).
    std::size_t start = 0;
    while (start <= m_text.size()) {
        std::size_t end = m_text.find('\n', start);
        std::string paragraph = m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (m_maxLineWidth <= 0.0f) {
            m_lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t glyphs = 0;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t len = 1;
                while (i + len < paragraph.size() && (static_cast<unsigned char>(paragraph[i + len]) & 0xC0) == 0x80)
                    ++len;
                if (glyphs > 0 && widthOf(glyphs + 1) > m_maxLineWidth) {
                    std::size_t blank = paragraph[i] == ' ' ? std::string::npos : line.rfind(' ');
                    if (blank != std::string::npos && blank > 0) {
                        m_lines.push_back(line.substr(0, blank));
                        line = line.substr(blank + 1);
                    } else {
                        m_lines.push_back(line);
                        line.clear();
                    }
                    glyphs = codePoints(line);
                    if (paragraph[i] == ' ' && line.empty()) {
                        i += len;
                        continue;
                    }
                }
                line.append(paragraph, i, len);
                ++glyphs;
                i += len;
            }
            m_lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }

    if (m_text.empty()) {
        m_lines.clear();
        m_layoutSize = Size();
        return;
    }
    float width = 0.0f;
    for (const auto& line : m_lines) width = std::max(width, widthOf(codePoints(line)));
    float lines = static_cast<float>(m_lines.size());
    float height = lines * m_config.fontSize * kLineHeight + (lines - 1) * m_lineSpacing;
    float outline = m_config.outlineSize > 0 ? 2.0f * static_cast<float>(m_config.outlineSize) : 0.0f;
    if (m_maxLineWidth > 0.0f && m_fixedHeight > 0.0f) width = m_maxLineWidth;
    if (m_fixedHeight > 0.0f) height = m_fixedHeight;
    m_layoutSize = Size(width + outline, std::max(height, 0.0f) + outline);
}

void Label::draw(DrawContext& ctx, const AffineTransform& transform) {
    ctx.state->apply(m_scissor);
    m_scissor.pending = false;
    if (m_text.empty()) return;

    DrawCommand& cmd = ctx.add();
    cmd.kind = DrawCommand::Kind::Label;
    cmd.node = this;
    cmd.z = m_localZ;
    placeCorners(cmd, transform, ctx.windowHeight);
    cmd.color = Color3B{m_textColor.r, m_textColor.g, m_textColor.b};
    cmd.textColor = m_textColor;
    cmd.opacity = m_opacity;
    // A text held in place gives the slot's buffer to the spares; a longer one takes a spare
    // when the slot's is too small (and leaves that one among the spares).
    if (ctx.spareTexts) {
        if (m_text.size() <= kShortText) {
            if (cmd.text.capacity() > kShortText) ctx.spareTexts->push_back(std::move(cmd.text));
        } else if (m_text.size() > cmd.text.capacity() && !ctx.spareTexts->empty()) {
            if (cmd.text.capacity() > kShortText) {
                std::swap(cmd.text, ctx.spareTexts->back());
            } else {
                cmd.text = std::move(ctx.spareTexts->back());
                ctx.spareTexts->pop_back();
            }
        }
    }
    cmd.text.assign(m_text);
    cmd.clipEnabled = ctx.state->scissorEnabled;
    cmd.clipRect = ctx.state->scissorRect;
}

// --- DrawNode

std::shared_ptr<DrawNode> DrawNode::create(float lineWidth) {
    auto node = std::make_shared<DrawNode>();
    node->m_lineWidth = lineWidth;
    return node;
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    Primitive p;
    p.kind = Kind::Rect;
    p.points = {origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y)};
    p.border = color;
    p.borderWidth = m_lineWidth;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Primitive p;
    p.kind = Kind::Segment;
    p.points = {from, to};
    p.border = color;
    p.borderWidth = m_lineWidth;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Kind::Segment;
    p.points = {from, to};
    p.border = color;
    p.borderWidth = radius * 2.0f;
    m_primitives.push_back(std::move(p));
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!points || count <= 0) return;
    Primitive p;
    p.kind = Kind::Polygon;
    p.points.assign(points, points + count);
    p.fill = fill;
    p.border = border;
    p.borderWidth = borderWidth;
    m_primitives.push_back(std::move(p));
}

void DrawNode::draw(DrawContext& ctx, const AffineTransform& transform) {
    if (m_primitives.empty()) return;
    DrawCommand& cmd = ctx.add();
    cmd.kind = DrawCommand::Kind::Polygon;
    cmd.node = this;
    cmd.z = m_localZ;
    std::vector<Vec2> screen;
    for (const auto& p : m_primitives)
        for (const Vec2& v : p.points) {
            Vec2 w = transform.apply(v);
            screen.emplace_back(w.x, ctx.windowHeight - w.y);
        }
    cmd.screenRect = boundsOf(screen.data(), screen.size());
    cmd.color = m_color;
    cmd.opacity = m_opacity;
    cmd.primitives = &m_primitives;
    cmd.transform = transform;
    cmd.clipEnabled = ctx.state->scissorEnabled;
    cmd.clipRect = ctx.state->scissorRect;
}

// --- Layer and Scene

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

std::shared_ptr<Scene> Scene::create(const Size& windowSize) {
    auto scene = std::make_shared<Scene>();
    scene->m_contentSize = windowSize;
    return scene;
}

const std::vector<DrawCommand>& Scene::render() {
    // The last frame's commands are filled again in place; those this frame does not reach
    // give their text buffers to the spares and go.
    DrawContext ctx;
    ctx.list = &m_drawList;
    ctx.spareTexts = &m_spareTexts;
    ctx.state = &m_state;
    ctx.windowHeight = m_contentSize.height;
    ctx.frame = m_frames;
    visit(ctx, AffineTransform());
    for (std::size_t i = ctx.used; i < m_drawList.size(); ++i)
        if (m_drawList[i].text.capacity() > kShortText) m_spareTexts.push_back(std::move(m_drawList[i].text));
    m_drawList.erase(m_drawList.begin() + static_cast<std::ptrdiff_t>(ctx.used), m_drawList.end());
    ++m_frames;
    return m_drawList;
}

}  // namespace platform
