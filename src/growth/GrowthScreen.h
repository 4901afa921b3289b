#pragma once
// What the growth screens share: places in design pixels of the 720 x 1400 frame (x from the
// centre, y from the top of the design area, which ends at the screen's bottom), the bands of a
// tall phone, and labels of a sheet frame that keep their text until written again (RXGraphics::setObjStr
// lasts one draw), for screens that write their texts when something changes.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/Geometry.h"

namespace growth {

constexpr float kDesignHeight = 1400.0f;

// A design rectangle: top-left corner and size.
struct Box {
    float x, y, w, h;
};

inline platform::Vec2 toScreen(platform::Vec2 design) {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX + design.x * g->scale, g->height - (kDesignHeight - design.y) * g->scale);
}
inline platform::Rect toScreen(const Box& b) {
    const platform::Vec2 p = toScreen(platform::Vec2(b.x, b.y));
    const float s = RXGraphics::Instance()->scale;
    return platform::Rect(p.x, p.y, b.w * s, b.h * s);
}
// A rectangle given from the screen's centre (the popups).
inline platform::Rect fromCentre(const Box& b) {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Rect(g->centerX + b.x * g->scale, g->centerY + b.y * g->scale, b.w * g->scale, b.h * g->scale);
}
// The top centre of the design area, where the screens' panels are drawn from.
inline platform::Vec2 designOrigin() {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->height - kDesignHeight * g->scale);
}

// The main lobby's header stays in view above the growth screens; the backdrop they share with
// the full-screen content screens covers a whole screen from any point, so it is kept under
// the header (down to `bottom`, the screen's bottom unless given).
constexpr float kNotchHeight = 50.0f;
inline float mainHeaderBottom() {
    RXGraphics* g = RXGraphics::Instance();
    return LobbyMain::kHeaderHeight * g->scale + (g->notch ? kNotchHeight : 0.0f);
}
// The half-dark band over the battle above a screen's design area on a taller phone, from
// under the main header down to `bottom`.
inline void dimUnderHeader(float bottom) {
    RXGraphics* g = RXGraphics::Instance();
    const float top = mainHeaderBottom();
    if (bottom <= top) return;
    g->setColor(0, 0, 0);
    g->setAlphaF(0.5f);
    g->fillRect(0.0f, top, g->width, bottom - top);
    g->setAlphaF(1.0f);
}
inline void drawUnderHeader(RXAnimationInfo* ani, platform::Vec2 at, int row, int frame, float bottom = -1.0f) {
    RXGraphics* g = RXGraphics::Instance();
    const float top = mainHeaderBottom();
    if (bottom < 0.0f) bottom = g->height;
    if (!ani || bottom <= top) return;
    g->setClip(0.0f, top, g->width, bottom - top, 1);
    g->drawAniOneFrame(ani, at, row, frame, nullptr);
    g->reSetClip();
}

// On a phone taller than the design, a screen's top things stand from the screen's top, its
// thumb things from the bottom, and its picture in the middle of the spare height: the bands of a
// layout origin (the design area's top centre). At the design's height or shorter all three are
// the origin.
struct TallBands {
    platform::Vec2 origin;

    // How far the top things rise: to the screen's top. Less than half a pixel is the design's
    // own height, rounded.
    float lift() const { return origin.y > 0.5f ? -origin.y : 0.0f; }
    platform::Vec2 top() const { return platform::Vec2(origin.x, origin.y + lift()); }
    platform::Vec2 middle() const { return platform::Vec2(origin.x, origin.y + lift() / 2.0f); }
    // Where tabs laid out from the bottom centre are drawn from: the foot of the design's height
    // below the top.
    platform::Vec2 tabAnchor() const {
        RXGraphics* g = RXGraphics::Instance();
        return platform::Vec2(g->centerX, g->height + lift());
    }
    // A plate drawn from the top and, below where that one ends (designBottom design pixels
    // under its point), again from the origin: draw(point) draws it at a point.
    template <class Draw>
    void drawStretched(float designBottom, Draw draw) const {
        const platform::Vec2 from = top();
        draw(from);
        if (lift() >= 0.0f) return;
        RXGraphics* g = RXGraphics::Instance();
        const float foot = from.y + designBottom * g->scale;
        g->setClip(0.0f, foot, g->width, g->height - foot, 1);
        draw(origin);
        g->reSetClip();
    }
    // The objects of one sheet frame in their bands: those listed in top from the top, in
    // middle from the middle, the rest from the origin.
    void drawBanded(RXAnimationInfo* ani, int row, int frame, std::initializer_list<int> topObjects,
                    std::initializer_list<int> middleObjects) const {
        RXAniFrame* f = ani ? ani->frameAt(row, frame) : nullptr;
        if (!f) return;
        RXGraphics* g = RXGraphics::Instance();
        auto in = [](std::initializer_list<int> list, int k) {
            return std::find(list.begin(), list.end(), k) != list.end();
        };
        for (int k = 0; k < static_cast<int>(f->objects.size()); ++k) {
            const platform::Vec2 at = in(topObjects, k) ? top() : in(middleObjects, k) ? middle() : origin;
            g->drawAniOneObj(ani, at, row, frame, k, nullptr);
        }
    }
};

inline void setSheetLabel(RXAnimationInfo* ani, int row, int frame, int object, const std::string& text) {
    RXAniFrame* f = ani ? ani->frameAt(row, frame) : nullptr;
    if (!f || object < 0 || object >= static_cast<int>(f->objects.size())) return;
    RXAniObjInfo& o = f->objects[static_cast<std::size_t>(object)];
    // The text is the label's own, not a row of the string table.
    if (o.parameterIndex < ani->parameters.size()) ani->parameters[o.parameterIndex].value2 = -1;
    o.text = text;
    ani->rows[static_cast<std::size_t>(row)].forgetFilledText();
}

}  // namespace growth
