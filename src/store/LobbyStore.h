#pragma once
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

#include <vector>

class CostumeInfo;
class PackageInfo;
class RXAnimationInfo;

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

    // The store's tabs (0 summon, 1 charge, 2 package, 3 costume). The package and costume
    // tabs are not offered: they show the under-construction popup and the store stays on its
    // tab.
    void doButtonTap(int tab);
    int selectedTab = 0;
    // Warn before a summon (the switch of the kind-8 popup).
    bool summonWarning = true;

    // --- goods tabs: charge (state 1), package (2), costume (3) (LobbyStoreGoods*.cpp)
    // The tabs show the shop lists of the store state and hand a purchase over: currency goods
    // after a yes/no popup (PackageManager grants them), real-money goods to the purchase road
    // (StoreManager::doCheckBeforePurchasePackage), ad goods after a rewarded ad.
    static constexpr int kStateCharge = 1;
    static constexpr int kStatePackage = 2;
    static constexpr int kStateCostume = 3;
    // At most this many packages are listed on the package tab (more are logged and left out).
    static constexpr int kMaxPackages = 24;
    // States 1 to 3 lay out their scroll lists on entry (2 from package category 0).
    void setState(int s) override;
    // Lays out the list of a goods state: 1 the charge list, 2 the package list of category 0,
    // 3 the costume list of the current costume category. Other states keep their scroll.
    void setScroll(int goodsState);
    // The charge tab and its two card kinds (row 26 of "velmarch_menu1").
    void drawStoreCharge(unsigned char inputEnabled);
    void drawOneChargeGoods(const platform::Vec2& pos, PackageInfo* package, int frame, unsigned char enabled);
    void drawOneADChargeGoods(const platform::Vec2& pos, PackageInfo* package, int frame, unsigned char enabled);
    // Moves the charge list's scroll target to a section (the main lobby's currency buttons).
    void chargeShopGoScroll(int section);
    // The package tab ("Package1" cards) and its three categories.
    void drawStorePackage(unsigned char inputEnabled);
    void setScrollPackage(int category);
    void doButtonPackageTap(int category);
    void drawOnePackageGoods(const platform::Vec2& pos, PackageInfo* package, int cardFrame, unsigned char enabled);
    // Scroll the package list to the first ad-pass (500202 on) or blessing (500205 on) package.
    void goScrollAdProduct();
    void goScrollBlessingProduct();
    // The costume tab (no tab path opens it; other screens call the selection operations).
    void drawStoreCostume(unsigned char inputEnabled);
    void drawOneCostumeGoods(const platform::Vec2& pos, PackageInfo* package, int index, unsigned char enabled);
    void drawHero(const platform::Vec2& pos, unsigned char useHeroSheet);
    void doButtonCostumeSelect(PackageInfo* package);
    void doButtonCostumeReset();
    void doButtonCostumeTab(int category);
    void doButtonCostumePurchase(PackageInfo* package) { doButtonBuyGoods(package); }
    // Buy actions of the cards.
    void doButtonBuyGoods(PackageInfo* package);
    void doButtonAdBuyGoods(PackageInfo* package);
    void doADBuyReward(PackageInfo* package);
    // A one-day goods card; no tab draws it.
    void drawOneDayGoods(const platform::Vec2& pos, PackageInfo* package, int frame, unsigned char enabled);
    // The top centre of the goods tabs' panel: under the lobby's header.
    platform::Vec2 goodsPoint() const;
    // The goods tabs' header: diamonds and gold held (and Pemberlo) with their icons.
    void drawGoodsHeader(bool withPemberlo);

    // The last section the charge list was sent to.
    int chargeSection = 0;
    SCROLL chargeScroll;
    // Package category (0 to 2), the indices into the package-shop list of the listed
    // packages, the sum of their card heights, and the package list's scroll.
    int packageTab = 0;
    std::vector<int> packageList;
    float packageListHeight = 0.0f;
    SCROLL packageScroll;
    // The last package jumps asked for (ad pass, blessing).
    bool adProductShown = false;
    bool blessingProductShown = false;
    // Costume category (0 all, 1 to 4 by costume category), the previewed costume package and
    // its costume record (not owned), the preview's clock and the costume list's scroll.
    int costumeCategory = 0;
    PackageInfo* selectedCostumeGoods = nullptr;
    CostumeInfo* selectedCostume = nullptr;
    RXTicker heroTicker;
    SCROLL costumeScroll;
    // Loaded on first use: "velmarch_menu1" (row 26) and "Package1"; not owned.
    RXAnimationInfo* goodsAni();
    RXAnimationInfo* packageAni();

private:
    RXAnimationInfo* m_goodsAni = nullptr;
    RXAnimationInfo* m_packageAni = nullptr;
};
