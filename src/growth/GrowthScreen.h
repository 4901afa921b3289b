#pragma once
// What the vehicle and pet screens share: places in design pixels of the 720 x 1400 frame (x
// from the centre, y from the top of the design area, which ends at the screen's bottom), and
// labels of a sheet frame that keep their text until written again (RXGraphics::setObjStr
// lasts one draw), for screens that write their texts when something changes.
#include <string>

#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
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
