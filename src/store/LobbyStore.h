#pragma once
#include "graphics/RXUICanvas.h"
#include "platform/Geometry.h"

// The store screen, made by the lobby's loading (step 48) and deleted by its release. So far
// what the popup layer's summon confirmations use: the selected summon tab, the do-not-warn
// switch and the summon cost line. The store's own screen is not built yet. Frame thread.
class LobbyStore : public RXUICanvas {
public:
    LobbyStore() = default;

    // Selects the summon panel: 0 skills, 1 units.
    void doButtonSummonTap(int tab) { selectedSummonTab = tab; }
    void doButtonOnOffSummonWarning() { summonWarning = !summonWarning; }
    // The items a summon of the type (0 skills, 1 units) costs, as one line of text centred
    // at pos; the summons' price tables are not built yet, so it names the type only.
    // buttonsOn is for the cost buttons, which come with the store screen.
    void drawSummonNeedItems(const platform::Vec2& pos, int type, unsigned char buttonsOn);

    int selectedSummonTab = 0;
    // Warn before a summon (the switch of the kind-8 popup).
    bool summonWarning = true;
};
