/*
 * Fetches event sheets and brackets the drawing of a popup. beginEventPopup sets the renderer's
 * size and alpha, the screen draws its content, and endEventPopup puts both back to 1, so a begin
 * without its end would leave later drawing scaled and faded.
 */
#include "events/EventSheets.h"

#include <algorithm>

#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"

namespace {

constexpr int kMenu1DimRow = 48, kMenu1DimFrame = 5;
constexpr int kCloseRow = 79;
constexpr float kCloseDrop = 620.0f;

}  // namespace

RXAnimationInfo* takeEventSheet(const std::string& name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

void beginEventPopup(float popupScale, bool input, const std::function<void(int)>& close) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    // Drawn before the size is set, so the dim area does not follow the popup's scale. Without a
    // lobby it is left out.
    if (main && main->menu1Ani)
        g->drawEmptyButton(main->menu1Ani, kMenu1DimRow, kMenu1DimFrame, 0, platform::Vec2(g->centerX, g->centerY),
                           close, input, nullptr, false, 0, 1);
    g->setAniSize(popupScale);
    // A scale above 1 enlarges the popup but keeps alpha at 1.
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
}

void endEventPopup(RXAnimationInfo* menuAni, float popupScale, bool input, const std::function<void(int)>& close) {
    RXGraphics* g = RXGraphics::Instance();
    if (menuAni)
        g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kCloseRow, 0,
                            platform::Vec2(g->centerX, g->centerY + kCloseDrop * g->scale * popupScale), close,
                            {.active = input});
    if (input) g->setBackButtonAction(close, 1);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}
