#pragma once
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

// The store screen, made by the lobby's loading (step 48) and deleted by its release. So far
// what the popup layer's summon confirmations use: the selected summon tab, the do-not-warn
// switch and the summon cost line. The store's own screen is not built yet. Frame thread.
class LobbyStore : public RXUICanvas {
public:
    LobbyStore() = default;
    // The screen's body for the main lobby's tab, with the caller's input flag; until the
    // screen is built, a plain frame with the bottom bar.
    void drawMain(unsigned char enabled);

    // Selects the summon panel: 0 skills, 1 units.
    void doButtonSummonTap(int tab) { selectedSummonTab = tab; }
    void doButtonOnOffSummonWarning() { summonWarning = !summonWarning; }
    // The items a summon of the type (0 skills, 1 units) costs, as one line of text centred
    // at pos; the summons' price tables are not built yet, so it names the type only.
    // buttonsOn is for the cost buttons, which come with the store screen.
    void drawSummonNeedItems(const platform::Vec2& pos, int type, unsigned char buttonsOn);

    // The summon buttons: count, tickets and diamonds of one summon (0 skills, 1 units).
    // The summon rules and the card reveal come with the store screen; so far a press is
    // remembered and its results count as revealed at once.
    struct SummonPress {
        int type = -1;
        int count = 0;
        int tickets = 0;
        int diamonds = 0;
    };
    void doButtonSkillSummon(int count, int tickets, int diamonds) { summon(0, count, tickets, diamonds); }
    void doButtonTamselSummon(int count, int tickets, int diamonds) { summon(1, count, tickets, diamonds); }
    void summon(int type, int count, int tickets, int diamonds) {
        lastSummon = SummonPress{type, count, tickets, diamonds};
        ++summonPresses;
        summonResultsShown = true;
    }
    SummonPress lastSummon;
    int summonPresses = 0;
    // The last card of the last summon's results has been revealed.
    bool summonResultsShown = false;
    // The layout anchor of the store's panel elements.
    platform::Vec2 panelPoint;

    int selectedSummonTab = 0;
    // States 4 and 5 show a summon result (one card, many cards); 2 is the gear popup's shop.
    static constexpr int kStateSummonResult = 4;
    static constexpr int kStateSummonResultMany = 5;
    // Entering the store tab: back to the store's first state.
    void init() override { state = 0; }
    // Hides the summon result on screen.
    void hideSummon() { summonResultsShown = false; }
    // Scrolls the charge shop to a section (the list comes with the store screen).
    void chargeShopGoScroll(int section) { chargeSection = section; }
    int chargeSection = 0;

    // The store's tabs (0 summon, 1 charge, 2 package, 3 costume) and the package list's jump
    // to the ad-removal product; the lists come with the store screen. The package and
    // costume tabs are not offered: they show the under-construction popup and the store
    // stays on its tab.
    void doButtonTap(int tab);
    void goScrollAdProduct() { adProductShown = true; }
    int selectedTab = 0;
    bool adProductShown = false;
    // The package list's sub-tab (0 to 2) and its scroll list; the list comes with the store
    // screen.
    void doButtonPackageTap(int subTab) {
        if (subTab >= 0 && subTab <= 2) packageTab = subTab;
    }
    int packageTab = 0;
    SCROLL packageScroll;
    // The package list's jump to the first blessing package (ids 500205 to 500207).
    void goScrollBlessingProduct() { blessingProductShown = true; }
    bool blessingProductShown = false;
    // Warn before a summon (the switch of the kind-8 popup).
    bool summonWarning = true;
};
