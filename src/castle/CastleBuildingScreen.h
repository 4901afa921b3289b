#pragma once
#include <functional>
#include <string>

#include "graphics/HostedScreen.h"
#include "platform/Geometry.h"

class LobbyMain;
class RXAnimationInfo;

// What the castle's building screens share: the lobby sheets they draw from, the layout
// anchor (screen centre x, screen height less 1400 design pixels) and the frame's end with the
// way back to the castle map and the lobby's bottom bar. A building screen is owned by the
// castle hub (LobbyCastle), which runs its init each time it opens it. Frame thread.
class CastleBuildingScreen : public HostedScreen {
public:
    CastleBuildingScreen();

    // The animation of that name from the renderer's cache, else loaded at the design scale.
    static RXAnimationInfo* takeAni(const char* name);

    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    LobbyMain* lobbyMain = nullptr;
    // Screen width over the design width.
    float widthScale = 1.0f;

protected:
    // Sets the renderer's layout anchor and returns it.
    platform::Vec2 setAnchor();
    platform::Vec2 anchor() const;
    // The back key leads to the castle map; then the lobby's bottom bar (input while the main
    // lobby shows no popup) and the canvas fade.
    void drawBackAndBar(unsigned char enabled);
    // Draws the popup layer at the popup scale and transparency; size and alpha 1 afterwards.
    void beginPopupMotion();
    void endPopupMotion();
};
