// Filled and outlined rectangles, lines and sectors in the sticky draw colour, and numbers
// drawn with the frames of a digit animation.
#include <algorithm>
#include <cmath>

#include "graphics/RXGraphics.h"

namespace {

// Used by the first drawNumber to turn aniRotate, held in degrees, into the radians that std::cos
// and std::sin expect.
constexpr float kRXGraphicsShapesPi = 3.14159265358979323846f;

}  // namespace

// ------------------------------------------------------------------ shapes

void RXGraphics::fillRect(float x, float y, float w, float h) { fillRectTurned(x, y, w, h, 0.0f); }

// Callers count y downwards from the top while nodes are placed upwards from the bottom, so y is
// subtracted from height. Pooled sprites keep whatever their last use set, which is why anchor,
// flips, rotation, blend and opacity are all written on each call, even when they hold plain
// defaults.
void RXGraphics::fillRectTurned(float x, float y, float w, float h, float degrees) {
    if (!drawEnabled) return;
    platform::Sprite* sprite = nextSprite();
    PooledSprite& pooled = sprites[static_cast<std::size_t>(spritesUsed)];
    // The pooled sprite may last have drawn a tinted image: its colour multiplier must not
    // colour the fill.
    setPooledShader(pooled, 0);
    pooled.ownProgram->setUniformVec4(platform::GLProgram::colorMulLocation(), platform::Vec4{1, 1, 1, 1});
    sprite->setTexture(backTexture);
    // A one by one texture rectangle makes the scale set below equal the size in pixels:
    // setScale(200, 30) gives a bar 200 wide and 30 high.
    sprite->setTextureRect(platform::Rect(0, 0, 1, 1));
    if (degrees == 0.0f) {
        sprite->setAnchorPoint(platform::Vec2(0, 0));
        // With the anchor at the lower left corner the position is the rectangle's bottom edge.
        // For height 480, y 100 and h 50 that is 330, so the top edge lies at 380, which is 100
        // below the top.
        sprite->setPosition(x, height - y - h);
    } else {
        // Turned about its centre.
        sprite->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        sprite->setPosition(x + w / 2.0f, height - y - h / 2.0f);
    }
    sprite->setScale(w, h);
    sprite->setColor(platform::Color3B{fillBytes[0], fillBytes[1], fillBytes[2]});
    sprite->setOpacity(alphaByte);
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setQuadRotation(0.0f);
    sprite->setRotation3D(platform::Vec3{0, 0, degrees});
    sprite->setBlendFunc(platform::BlendFunc::alphaPremultiplied());
    sprite->setVisible(true);
    if (layer)
        layer->reorderChild(sprite, zNormal);
    else
        sprite->setLocalZOrder(zNormal);
    // Sprites move the order on by 5 and polygons by 1, both through the same zNormal, so shapes
    // of the two kinds stack in the order they are drawn.
    zNormal += 5;
    // A clip change travels with the first sprite drawn after it. Clearing the flag keeps later
    // sprites from repeating the change.
    if (clipPending) {
        sprite->setScissorChange(clipEnabled, scissorRect);
        clipPending = false;
    }
    // The counter is also the index of the pooled entry used above, so it moves on only once the
    // sprite is completely set up.
    ++spritesUsed;
}

namespace {

// The next polygon node of the frame, cleared and back at the origin; null when the pool is
// used up.
platform::DrawNode* takePolygon(RXGraphics& g) {
    if (g.polygonsUsed >= static_cast<int>(g.polygonNodes.size())) return nullptr;
    platform::DrawNode* node = g.polygonNodes[static_cast<std::size_t>(g.polygonsUsed)].get();
    node->clear();
    // fillArc moves and scales its node, while drawRect and drawLine pass absolute coordinates.
    // Without this reset a node last used for a sector would draw the next rectangle displaced and
    // stretched.
    node->setPosition(0.0f, 0.0f);
    node->setScale(1.0f);
    g.nameNode(node);
    return node;
}

// Second half of takePolygon: only here does polygonsUsed go up. Each successful takePolygon must
// be followed by this call before the next one, or the same node is handed out again and its shape
// cleared.
void showPolygon(RXGraphics& g, platform::DrawNode* node) {
    node->setVisible(true);
    if (g.layer)
        g.layer->reorderChild(node, g.zNormal++);
    else
        node->setLocalZOrder(g.zNormal++);
    ++g.polygonsUsed;
}

}  // namespace

// Outlines use the float colour colorF and alphaF, whereas fillRectTurned uses fillBytes and
// alphaByte. When the polygon pool is used up the outline is silently left out.
void RXGraphics::drawRect(float x, float y, float w, float h) {
    if (!drawEnabled) return;
    platform::DrawNode* node = takePolygon(*this);
    if (!node) return;
    node->drawRect(platform::Vec2(x, height - y), platform::Vec2(x + w, height - (y + h)),
                   platform::Color4F{colorF[0], colorF[1], colorF[2], alphaF});
    showPolygon(*this, node);
}

// The unnamed last parameter has no effect: the line width is set to 1 on each call.
void RXGraphics::drawLine(float x1, float y1, float x2, float y2, float) {
    platform::DrawNode* node = takePolygon(*this);
    if (!node) return;
    node->setLineWidth(1.0f);
    node->drawLine(platform::Vec2(x1, height - y1), platform::Vec2(x2, height - y2),
                   platform::Color4F{colorF[0], colorF[1], colorF[2], alphaF});
    showPolygon(*this, node);
}

void RXGraphics::fillArc(float x, float y, int start, int end, float sx, float sy) {
    // Points: 0 the centre, k = 1..360 the unit vector k - 1 degrees from straight up. The
    // polygon runs from point `start` to point `end` and closes on the centre. Screens pass
    // up to 365 for a whole pie; the table ends at point 360, so that is where it stops.
    const int last = std::min(std::max(end, 0), 360);
    const int first = std::max(start, 0);
    // When first equals last + 1 the loop adds nothing and only the centre point is passed on;
    // anything beyond that is an empty range and returns before a node is taken.
    if (first > last + 1) return;
    // The largest case is start 0 with end 360: 361 points from the loop plus the closing centre
    // make exactly 362. Raising the limit of 360 means enlarging this array as well as the unit
    // vector table.
    std::array<platform::Vec2, 362> points{};
    int count = 0;
    // For start 1 and end 91 this copies the unit vectors of 0 to 90 degrees, 91 points, and the
    // centre added afterwards makes 92: a quarter pie.
    for (int k = first; k <= last; ++k)
        points[static_cast<std::size_t>(count++)] =
            k == 0 ? platform::Vec2(0, 0) : unitVectors[static_cast<std::size_t>(k - 1)];
    points[static_cast<std::size_t>(count++)] = platform::Vec2(0, 0);

    platform::DrawNode* node = takePolygon(*this);
    if (!node) return;
    const platform::Color4F c{colorF[0], colorF[1], colorF[2], alphaF};
    node->drawPolygon(points.data(), count, c, 0.0f, c);
    // The points are unit vectors around the origin, so the node's position supplies the centre
    // and its scale the radii. Different sx and sy give a sector of an ellipse.
    node->setPosition(x, height - y);
    node->setScale(sx, sy);
    showPolygon(*this, node);
}

// ------------------------------------------------------------------ areas

AREAINFO* RXGraphics::getArea(RXAnimationInfo* ani, int row, int frame, int n) {
    if (!ani || !ani->loaded) return nullptr;
    RXAniFrame* f = ani->frameAt(row, frame);
    if (!f || n < 0 || n >= static_cast<int>(f->areas.size())) return nullptr;
    return &f->areas[static_cast<std::size_t>(n)];
}

// Returns the first area of that type in list order; later ones with the same type are not
// reached.
AREAINFO* RXGraphics::getAreaByType(RXAnimationInfo* ani, int row, int frame, int type) {
    if (!ani || !ani->loaded) return nullptr;
    RXAniFrame* f = ani->frameAt(row, frame);
    if (!f) return nullptr;
    for (AREAINFO& a : f->areas)
        if (a.type == type) return &a;
    return nullptr;
}

// The width is scaled by aniSize: x1 10 and x2 34 at aniSize 0.5 give 12. The -1 for a missing
// area is not scaled, and callers that add widths up do not filter it out.
float RXGraphics::getAreaW(RXAnimationInfo* ani, int row, int frame, int n) {
    AREAINFO* a = getArea(ani, row, frame, n);
    return a ? (a->x2 - a->x1) * aniSize : -1.0f;
}

float RXGraphics::getAreaH(RXAnimationInfo* ani, int row, int frame, int n) {
    AREAINFO* a = getArea(ani, row, frame, n);
    return a ? (a->y2 - a->y1) * aniSize : -1.0f;
}

float RXGraphics::getAreaX(RXAnimationInfo* ani, int row, int frame, int n) {
    AREAINFO* a = getArea(ani, row, frame, n);
    return a ? a->x1 * aniSize : -1.0f;
}

float RXGraphics::getAreaY(RXAnimationInfo* ani, int row, int frame, int n) {
    AREAINFO* a = getArea(ani, row, frame, n);
    return a ? a->y1 * aniSize : -1.0f;
}

// ------------------------------------------------------------------ numbers

namespace {

// Every object of one digit frame at (x, y); a frame that does not exist draws nothing.
void drawDigitFrame(RXGraphics& g, RXAnimationInfo* digits, int row, int frame, float x, float y) {
    // Callers compute the frame as a character minus '0', so a minus sign arrives as -3 and stops
    // here without drawing.
    if (!digits || !digits->loaded || frame < 0) return;
    RXAniFrame* f = digits->frameAt(row, frame);
    if (!f) return;
    for (std::size_t j = 0; j < f->objects.size(); ++j)
        g.drawAniOneObj(digits, x, y, row, frame, static_cast<int>(j), nullptr);
}

// Frames of the display text of a big number.
int unitFrameOf(char c) {
    switch (c) {
        case ',':
        case '.':
            return 10;
        case 'K':
            return 11;
        case 'M':
            return 12;
        case 'B':
            return 13;
        case 'T':
            return 14;
        default:
            return c - '0';
    }
}

}  // namespace

// Passing -1 for both w and h takes each digit's width from area 0 of its frame; otherwise each
// digit gets a cell of width w. The result is the left edge of the number, cut to an integer,
// before any rotation is applied.
int RXGraphics::drawNumber(float x, float y, RXInteger value, int align, RXAnimationInfo* digits, int row, int w,
                           int h) {
    const std::string t = value.str();
    if (t.empty()) return 0;
    const bool areaMode = w == -1 && h == -1;
    std::vector<float> widths(t.size());
    float total = 0.0f;
    float rx = x, ry = y;
    if (areaMode) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            widths[i] = getAreaW(digits, row, t[i] - '0', 0) * aniSize;
            total += widths[i];
        }
    } else {
        std::fill(widths.begin(), widths.end(), static_cast<float>(w));
        total = static_cast<float>(w) * static_cast<float>(t.size());
        // The halves are integer divisions, so a w of 15 shifts by 7. The shifted point (rx, ry)
        // is also the pivot of the rotation below.
        rx = x + static_cast<float>(w / 2);
        ry = y + static_cast<float>(h / 2);
    }
    const float start = rx - GetHorAlign(total, align);
    const float angle = aniRotateOn ? aniRotate * kRXGraphicsShapesPi / 180.0f : 0.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    float pen = start;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const float centre = pen + widths[i] / 2.0f;
        // Each digit's centre is turned about (rx, ry) by its distance along the baseline. A digit
        // 40 to the right lands 40 below the pivot at 90 degrees, and at angle 0 the formula
        // leaves it on the line.
        drawDigitFrame(*this, digits, row, t[i] - '0', rx + c * (centre - rx), ry + s * (centre - rx));
        pen = centre + widths[i] / 2.0f;
    }
    return static_cast<int>(start);
}

// Draws the prepared displayText rather than the digits of the value, and returns the total width,
// not the start position that drawNumber returns. A null value or an empty text gives 0.
int RXGraphics::drawNumberUnit(float x, float y, RXInteger* value, int align, RXAnimationInfo* digits, int row) {
    if (!value || value->displayText.empty()) return 0;
    const std::string& t = value->displayText;
    std::vector<float> widths(t.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < t.size(); ++i) {
        widths[i] = getAreaW(digits, row, unitFrameOf(t[i]), 0);
        total += widths[i];
    }
    // Half the height of digit frame 0 serves the whole text, so all characters share one line.
    // With a height of 40 and y 100, the centre goes to 120 for a high nibble of 0, to 80 for
    // 0x20, and stays at 100 otherwise.
    const float v = getAreaH(digits, row, 0, 0) / 2.0f;
    float py = y;
    if ((align & 0xF0) == 0)
        py = y + v;
    else if ((align & 0xF0) == 0x20)
        py = y - v;
    float pen = x - GetHorAlign(total, align);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const float centre = pen + widths[i] / 2.0f;
        drawDigitFrame(*this, digits, row, unitFrameOf(t[i]), centre, py);
        pen = centre + widths[i] / 2.0f;
    }
    return static_cast<int>(total);
}

// Lays the number out from right to left so that commas can be counted from the last digit.
// digitCount -1 means the length of the text; a larger count adds leading zeros and a smaller one
// keeps only the lowest digits: 42 with 5 gives 00042, 1234 with 2 gives 34.
int RXGraphics::drawNumber(float x, float y, RXInteger value, int align, RXAnimationInfo* digits, int row, int w,
                           int h, int commaFrame, int unitFrame, int digitCount) {
    const std::string t = value.str();
    const int len = static_cast<int>(t.size());
    const int n = digitCount != -1 ? digitCount : len;
    if (n < 1) return 0;
    const bool areaMode = w == -1 && h == -1;
    const bool comma = commaFrame >= 0;
    const bool unit = unitFrame >= 0;
    // The frame of position i counted from the right; leading zeros past the text.
    auto frameAt = [&](int i) { return i < len ? t[static_cast<std::size_t>(len - 1 - i)] - '0' : 0; };

    float total = 0.0f;
    float heightTerm = 0.0f;
    float py = y;
    if (areaMode) {
        for (int i = 0; i < n; ++i) total += getAreaW(digits, row, frameAt(i), 0);
        if (comma) total += getAreaW(digits, row, commaFrame, 0);
        if (unit) total += getAreaW(digits, row, unitFrame, 0);
        const int k = std::min(n, len) - 1;
        heightTerm = k >= 0 ? getAreaH(digits, row, t[static_cast<std::size_t>(k)] - '0', 0) : -1.0f;
    } else {
        total = w == -1 ? 0.0f : static_cast<float>(w) * static_cast<float>(n);
        if (comma) total += static_cast<float>(w) * static_cast<float>(len / 3);
        if (unit) total += static_cast<float>(w);
        heightTerm = static_cast<float>(h) * aniSize;
        py += static_cast<float>(h) / 2.0f;
    }
    if (align < 16)
        py += heightTerm / 2.0f;
    else if ((align & 0xF0) == 0x20)
        py -= heightTerm / 2.0f;

    // The pen starts at the right edge of the whole number and each piece is drawn half its width
    // to the left of it, so the total must be known before anything is drawn.
    float pen = x + total - GetHorAlign(total, align);
    if (w != -1) pen += static_cast<float>(w / 2);
    // In fixed mode a digit or comma takes two widths and the unit one.
    auto widthOf = [&](int frame) { return areaMode ? getAreaW(digits, row, frame, 0) : 2.0f * static_cast<float>(w); };
    // The unit stands rightmost, so it has to be drawn before the digits move the pen left.
    if (unit) {
        const float uw = areaMode ? getAreaW(digits, row, unitFrame, 0) : static_cast<float>(w);
        drawDigitFrame(*this, digits, row, unitFrame, pen - uw / 2.0f, py);
        pen -= uw;
    }
    // This is the right edge of the digits, just left of the unit if there is one, and it is what
    // the method returns.
    const float firstDigit = pen;
    for (int i = 0; i < n; ++i) {
        // A comma goes in before the digits at i = 3, 6 and so on, which turns 1234567 into
        // 1,234,567. The test i > 0 prevents one after the last digit.
        if (comma && i > 0 && i % 3 == 0) {
            const float cw = widthOf(commaFrame);
            drawDigitFrame(*this, digits, row, commaFrame, pen - cw / 2.0f, py);
            pen -= cw;
        }
        const int frame = frameAt(i);
        const float dw = widthOf(frame);
        drawDigitFrame(*this, digits, row, frame, pen - dw / 2.0f, py);
        pen -= dw;
    }
    return static_cast<int>(firstDigit);
}

int RXGraphics::drawNumberZeroBase(int x, int y, RXInteger value, int align, RXAnimationInfo* digits, int row, int w,
                                   int h, int digitCount, bool pad) {
    std::string t = value.str();
    // Padding only lengthens: 7 with digitCount 3 becomes 007, while a longer text is drawn in
    // full. The size test also keeps the unsigned subtraction below from wrapping around.
    if (pad && static_cast<int>(t.size()) < digitCount)
        t.insert(0, static_cast<std::size_t>(digitCount) - t.size(), '0');
    if (t.empty()) return 0;
    const float total = static_cast<float>(w) * static_cast<float>(t.size());
    float pen = static_cast<float>(x) - GetHorAlign(total, align);
    const float start = pen;
    const float py = static_cast<float>(y) + static_cast<float>(h / 2);
    for (char ch : t) {
        // Each digit is centred in its cell: with pen 10 and w 8, the text 007 gets its centres at
        // 14, 22 and 30.
        drawDigitFrame(*this, digits, row, ch - '0', pen + static_cast<float>(w) / 2.0f, py);
        pen += static_cast<float>(w);
    }
    return static_cast<int>(start);
}
