/*
 * Turns the quest panels' design coordinates into screen pixels and draws their shared box,
 * buttons and texts. Callers pass unscaled positions, and each helper applies the renderer's scale
 * itself, so a rectangle that went through onScreen must not be handed to drawTextButton.
 */
#include "lobby/LobbyQuestLayout.h"

#include "graphics/RXGraphics.h"

namespace questlayout {

// At scale 1.5 the first row's button, at (510, 253) and 150 by 50, lands at (765, 379.5) and
// measures 225 by 75.
platform::Rect onScreen(const platform::Rect& d) {
    const float s = RXGraphics::Instance()->scale;
    return platform::Rect(d.origin.x * s, d.origin.y * s, d.size.width * s, d.size.height * s);
}

void drawPopup(const std::string& title, std::function<void(int)> close) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    g->setAlphaF(0.6f);
    g->setColor(0, 0, 0);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    // Back to opaque, or the box and everything after it would be as translucent as the backdrop.
    g->setAlphaF(1.0f);
    const platform::Rect box = onScreen(platform::Rect(kPopupX, kPopupY, kPopupW, kPopupH));
    g->setColor(36, 40, 58);
    g->fillRect(box.origin.x, box.origin.y, box.size.width, box.size.height);
    g->fntSetSize(0.55f * s);
    g->setColor(240, 220, 160);
    g->drawString(box.origin.x + box.size.width / 2.0f, box.origin.y + 50.0f * s, title, 0x11);
    // Always enabled, whatever the state of the caller's other buttons.
    drawTextButton(closeButton(), "X", true, std::move(close));
}

void drawTextButton(const platform::Rect& design, const std::string& caption, bool enabled,
                    std::function<void(int)> action) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Rect r = onScreen(design);
    g->setColor(enabled ? 70 : 45, enabled ? 110 : 48, enabled ? 60 : 60);
    g->fillRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
    g->fntSetSize(0.36f * g->scale);
    g->setColor(255, 255, 255);
    g->drawString(r.origin.x + r.size.width / 2.0f, r.origin.y + r.size.height / 2.0f, caption, 0x11);
    if (enabled)
        g->drawEmptyButton(r.origin.x, r.origin.y, r.size.width, r.size.height, std::move(action), true, nullptr, 0, 0);
}

void drawText(float x, float y, const std::string& text, float size) {
    RXGraphics* g = RXGraphics::Instance();
    g->fntSetSize(size * g->scale);
    g->setColor(255, 255, 255);
    g->drawString(x * g->scale, y * g->scale, text, 0x10);
}

}  // namespace questlayout
