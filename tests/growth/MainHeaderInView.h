#pragma once
// Whether the main lobby's header (the player's name on top, the level and currencies) is still
// in view over a growth screen: its name label drawn, and nothing laid over it after, neither an
// opaque drawing nor a half-dark band (a light dim, as the skills tab's, leaves it readable).
#include <string>

#include "platform/Node.h"
#include "player/UserDataManager.h"
#include "support/ScreenDriver.h"

namespace growthtest {

constexpr int kReadableDim = 100;  // of 255

// Empty when the header is in view, else what is wrong with it. A drawing counts where its
// scissor (window pixels, y up, on a view viewHeight high) lets it show.
inline std::string mainHeaderHidden(const testsupport::ScreenDriver& driver, float viewHeight) {
    const std::string& own = UserDataManager::Instance()->nickname;
    const std::string name = own.empty() ? "Tamsel777" : own;
    const platform::DrawCommand* label = nullptr;
    for (const platform::DrawCommand& c : driver.drawList())
        if (c.kind == platform::DrawCommand::Kind::Label && c.text == name && (!label || c.z < label->z)) label = &c;
    if (!label) return "the header's name " + name + " is not drawn";
    const platform::Rect& at = label->screenRect;
    const float x = at.origin.x + at.size.width / 2, y = at.origin.y + at.size.height / 2;
    for (const platform::DrawCommand& c : driver.drawList()) {
        const platform::Rect& r = c.screenRect;
        if (c.z <= label->z || c.opacity < kReadableDim || c.kind == platform::DrawCommand::Kind::Label) continue;
        const platform::Rect& k = c.clipRect;
        if (c.clipEnabled && (x < k.getMinX() || x > k.getMaxX() || viewHeight - y < k.getMinY() || viewHeight - y > k.getMaxY()))
            continue;
        if (x >= r.getMinX() && x <= r.getMaxX() && y >= r.getMinY() && y <= r.getMaxY())
            return "the header's name at y " + std::to_string(static_cast<int>(y)) + " is covered by a drawing (opacity " + std::to_string(c.opacity) + ") at " +
                   std::to_string(static_cast<int>(r.origin.y)) + " of height " +
                   std::to_string(static_cast<int>(r.size.height));
    }
    return "";
}

}  // namespace growthtest
