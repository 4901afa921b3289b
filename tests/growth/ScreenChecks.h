#pragma once
// What a growth screen put on screen in the driver's last frame, beyond its texts and buttons.
#include <cmath>
#include <string>

#include "support/ScreenDriver.h"

namespace growthtest {

// A notice dot drawn on the button's top right corner (dots pop in over the screen's first
// second: let the screen settle first).
inline bool hasCornerDot(const testsupport::ScreenDriver& driver, const testsupport::ScreenDriver::Button* b,
                         float scale) {
    if (!b) return false;
    const float x = b->rect.origin.x + b->rect.size.width, y = b->rect.origin.y;
    for (const auto& c : driver.drawList()) {
        const float cx = c.screenRect.origin.x + c.screenRect.size.width / 2;
        const float cy = c.screenRect.origin.y + c.screenRect.size.height / 2;
        if (c.opacity > 0 && c.screenRect.size.width <= 40.0f * scale && c.screenRect.size.width > 10.0f * scale &&
            std::fabs(cx - x) < 3.0f && std::fabs(cy - y) < 3.0f)
            return true;
    }
    return false;
}

// A text drawn in the red of "<cff0000>".
inline bool shownRed(const testsupport::ScreenDriver& driver, const std::string& text) {
    for (const auto& c : driver.drawList()) {
        if (c.text != text) continue;
        if ((c.textColor.r == 255 && c.textColor.g == 0) || (c.color.r == 255 && c.color.g == 0 && c.color.b == 0))
            return true;
    }
    return false;
}

}  // namespace growthtest
