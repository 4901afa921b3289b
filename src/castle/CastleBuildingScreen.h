#pragma once
#include <functional>
#include <string>

#include "graphics/HostedScreen.h"
#include "platform/Geometry.h"

class LobbyMain;
class RXAnimationInfo;
struct SCROLL;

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
    // The buildings' help button, "velmarch_menu1" (3, 8): the help of that kind and entry
    // (the under-construction popup for now).
    void drawHelpButton(platform::Vec2 base, int kind, int entry, bool input);
    // A vertical list of count rows of itemSize pixels in the window (x, top, w, view), shown
    // in place rather than sliding in.
    static void setVerticalList(SCROLL* s, int count, int itemSize, float x, float top, float w, float view);
    // The rows of the list that lie in its window, clipped to it: drawRow(i, top of row i).
    // A row more than half a row above the window is skipped; drawing stops after the first
    // row below the screen.
    static void drawVerticalList(SCROLL* s, int count, bool input, const std::function<void(int, float)>& drawRow);
};
