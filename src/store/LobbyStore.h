#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXExcel.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"
#include "store/StoreManager.h"
#include "store/SummonActions.h"

class CostumeInfo;
class ItemInfo;
class PackageInfo;
class LobbyMain;
class PlayerInfo;
class RXAnimationInfo;
class SkillInfo;

// The store screen: the main lobby's tab 4, drawn over the running battle with the lobby's
// header and bottom bar. Made once by the lobby's loading (step 48) and deleted by its
// release; entered through init on every switch to the tab. States: 0 the summon tab, 1 the
// charge tab, 2 the package tab, 3 the costume tab, 4 and 5 the skill and unit summon results.
// The store takes input only through its buttons. Frame thread.
//
// Index of the shares:
//   construction, entry, tabs, one frame .............. LobbyStore.cpp
//   summon tab, rates popup ........................... LobbyStoreSummon.cpp
//   offer panel, confirmations, the draw, ad summons .. LobbyStoreSummonDraw.cpp
//   result screens, new-item card, level gauge ........ LobbyStoreSummonResult.cpp
class LobbyStore : public RXUICanvas {
public:
    LobbyStore();
    ~LobbyStore() override;
    void init() override;
    void release() override {}
    void setState(int s) override;
    // The main lobby draws the store through drawMain.
    void paint() override {}
    // The screen's body for the main lobby's tab, with the caller's input flag.
    void drawMain(unsigned char enabled);
    // The two tab buttons (summon, charge), at the end of states 0 to 3.
    void drawTap(unsigned char enabled);

    // The layout anchor of the store's panel elements.
    platform::Vec2 panelPoint;
    // On a phone taller than the design the store's own header stands from the top (under the
    // main lobby's header, whose bottom edge is headerEdge), its tab buttons and the results'
    // offer from the bottom (over the bottom bar), and the summon panel between them
    // (panelPoint); on the design's height all three are one point.
    platform::Vec2 headPoint, tabPoint;
    float headerEdge = 0.0f;

    // States 4 and 5 show the skill and the unit summon results; 2 is the gear popup's shop.
    static constexpr int kStateSummonResult = 4;
    static constexpr int kStateSummonResultMany = 5;

    // The store's tabs (0 summon, 1 charge, 2 package, 3 costume). The package and costume
    // tabs are not offered: they show the under-construction popup and the store stays on its
    // tab.
    void doButtonTap(int tab);
    int selectedTab = 0;
    // --- summon tab, summoning and the summon results (LobbyStoreSummon*.cpp)
    static constexpr int kSummonPulls = kSummonMaxPulls;
    static constexpr int kSummonTickets = 30;
    static constexpr int kGrades = kSummonGrades;
    // The reveal clock that completes a reveal, and the window in which a press of the same
    // kind only completes it.
    static constexpr float kRevealDone = 10000.0f;
    static constexpr float kRevealWindow = 2.0f;
    static constexpr float kRevealStep = 0.055f;
    // Summon animation states of the summon tab.
    enum SummonAni : unsigned char { kSummonIntro = 0, kSummonIdle = 1, kSummonPlaying = 2 };

    // Summon tab (LobbyStoreSummon.cpp). k is the panel: StoreManager::ESUMMONTYPE.
    void drawStoreSummon(unsigned char enabled);
    // Selects the summon panel (0 skills, 1 units) and restarts its intro.
    void doButtonSummonTap(int tab);
    // Leaves a result screen: no shake, no popup, the tab's intro again.
    void hideSummon();
    // The summon rates popup of the selected kind (drawState 1); no button opens it.
    void doButtonShowSummonHelp();
    void doButtonHideSummonHelp();
    void doButtonSummonHelpLevel(int step);
    // Columns 2 to 9 of the level's row of "summonunitandskill" into the popup's rates.
    void setSummonInfoGradeRate(int level);
    void drawSummonHelpPopup();

    // Offer panel, confirmations, the draw (LobbyStoreSummonDraw.cpp).
    void drawSummonButton(StoreManager::ESUMMONTYPE kind, platform::Vec2 pos, unsigned char enabled);
    void doButtonTamselSummon(int count, int tickets, int diamonds);
    void doButtonSkillSummon(int count, int tickets, int diamonds);
    void doTamselSummon(int count, int tickets, int diamonds);
    void doSkillSummon(int count, int tickets, int diamonds);
    // The two kinds' shared button action and perform operation.
    void doButtonSummon(StoreManager::ESUMMONTYPE kind, int count, int tickets, int diamonds);
    void performSummon(StoreManager::ESUMMONTYPE kind, int count, int tickets, int diamonds);
    // The summon's show: the tab or the results before the draw, the draw's results after it.
    void startSummonShow(StoreManager::ESUMMONTYPE kind);
    void showSummon(StoreManager::ESUMMONTYPE kind, const ActionResult& result, const SummonDraw& draw);
    void doButtonShowAD(StoreManager::ESUMMONTYPE kind);
    void doSummonAD(StoreManager::ESUMMONTYPE kind);
    // The cost line inside the confirmations, 60 design pixels below pos, with the diamond
    // warning's check box.
    void drawSummonNeedItems(const platform::Vec2& pos, int kind, unsigned char enabled);
    void doButtonOnOffSummonWarning();
    void doButtonOnOffSummonDiaWarning();
    // The two warnings from their device settings and the confirmation text (entry step 6).
    void initSummonWarnings();
    // The top summon level: column 0 of the last row of "summonunitandskill" (0 when empty).
    static int topSummonLevel();

    // Result screens (LobbyStoreSummonResult.cpp).
    void setScrollSummonResult();
    void drawSkillSummon();
    void drawUnitSummon();
    // One frame of a result screen of the kind (0 skills, 1 units).
    void drawSummonResults(int kind);
    void drawLvGauge(platform::Vec2 pos, int kind);
    // 1 when the card has finished.
    int drawSummonNewObjCanvas(int kind, PlayerInfo* unit, SkillInfo* skill);
    // The shake offset of this frame, while the shake is on.
    void procShake();
    // The reveal of every position is due at once (a press of the same kind while revealing).
    void completeReveal();
    // The grade of a result of the kind (0 skills, 1 units); 0 without a record.
    static int resultGrade(int kind, int dataId);

    // Sheets (not owned).
    RXAnimationInfo* aloneShopAni = nullptr;   // "alone_shop"
    RXAnimationInfo* eventAni = nullptr;       // "event"
    RXAnimationInfo* menuAni = nullptr;        // "velmarch_menu"
    RXAnimationInfo* commonFxAni = nullptr;    // "common_ui_fx"
    RXAnimationInfo* upgradeAni = nullptr;     // "Upgrade_BG", the result reveals
    RXAnimationInfo* menu1Ani = nullptr;       // "velmarch_menu1", the store's own rows
    RXAnimationInfo* packageAni = nullptr;     // "Package1"
    RXAnimationInfo* menuUnitAni = nullptr;    // "menu_unit", looked up only
    RXAnimationInfo* armyBaseAni = nullptr;    // "armybase", looked up only
    RXExcel skillSummonTable;                  // "skillsummontable": grade, skill id
    RXExcel unitSummonTable;                   // "unitsummontable": grade, unit id
    // The panel shown on the summon tab: StoreManager::ESUMMONTYPE.
    int selectedSummonTab = StoreManager::SUMMON_TAMSEL;
    unsigned char summonAniState = kSummonIntro;
    RXTicker summonTicker;
    RXTicker decorationTicker;
    LobbyMain* lobbyMain = nullptr;
    StoreManager* storeManager = nullptr;
    ItemInfo* itemInfo = nullptr;
    // The list of the current tab or result screen, and the rates popup's text.
    SCROLL listScroll;
    SCROLL textScroll;
    float sizeUnit = 1.0f;

    // Warn before a summon paying tickets / diamonds (the check boxes of popups 8 and 9/10).
    bool summonWarning = true;
    bool summonDiaWarning = true;
    std::string confirmText;
    std::array<int, kGrades> gradeRates{};
    std::vector<int> summonResults;
    // The kind of the last draw (0 skills, 1 units): the results the summon animation opens.
    int lastSummonKind = StoreManager::SUMMON_TAMSEL;
    std::array<unsigned char, kSummonPulls> revealedFlags{};
    std::array<unsigned char, kSummonPulls> cardShownFlags{};
    // Per kind (0 skills, 1 units): what the result gauge shows.
    std::array<int, 2> shownLevel{};
    std::array<int, 2> shownExp{};
    float revealClock = 0.0f;
    std::array<RXTicker, kSummonPulls> revealTickers{};
    std::array<RXTicker, kSummonPulls> revealTickers2{};
    std::array<RXTicker, kSummonPulls> iconTickers{};
    // Per position: bit 0 the first reveal animation has ended, bit 1 the second.
    std::array<unsigned char, kSummonPulls> revealEnded{};
    int cardState = 0;
    // The position whose card this frame draws (after the offer), with its record.
    int cardPosition = -1;
    PlayerInfo* cardUnit = nullptr;
    SkillInfo* cardSkill = nullptr;
    // The card's popup easing, fade and timer only.
    std::unique_ptr<RXUICanvas> cardCanvas;
    RXTicker cardFxTicker;
    RXTicker cardFrameTicker;
    RXTicker cardUnitTicker;
    RXAnimationInfo* cardUnitAni = nullptr;
    std::string cardUnitAniName;
    bool shakeOn = false;
    float shakeStrength = 10.0f;
    float shakeOffset = 0.0f;
    bool levelupEffect = false;
    RXTicker levelupTicker;
    float rowHeight = 0.0f;
    // This frame's input flag of drawMain, for the result screens.
    unsigned char resultInput = 0;
    // Every result of the last summon revealed and no card open (the tutorial waits on it).
    bool summonResultsShown = false;
    // The rates popup: the shown level, listed records and rate per grade, its texts.
    int helpLevel = 1;
    std::array<int, kGrades> helpCounts{};
    std::array<int, kGrades> helpRates{};
    int helpTextHalfHeight = 0;
    std::string helpTitle;
    std::string helpText;
    std::vector<int> helpSkills;

    // --- goods tabs: charge (state 1), package (2), costume (3) (LobbyStoreGoods*.cpp)
    // The tabs show the shop lists of the store state and hand a purchase over: currency goods
    // after a yes/no popup (PackageManager grants them), real-money goods to the purchase road
    // (StoreManager::doCheckBeforePurchasePackage), ad goods after a rewarded ad.
    static constexpr int kStateCharge = 1;
    static constexpr int kStatePackage = 2;
    static constexpr int kStateCostume = 3;
    // At most this many packages are listed on the package tab (more are logged and left out).
    static constexpr int kMaxPackages = 24;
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
    RXAnimationInfo* packageSheet();

private:
    RXAnimationInfo* m_goodsAni = nullptr;
};
