#include "store/LobbyStore.h"

#include <algorithm>

#include "engine/PluginAdMob.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// The store's panel backdrop in "velmarch_menu".
constexpr int kRowPanelBack = 23;
// The main lobby's header above the store (design pixels), and the notch's own height that
// moves it down (screen pixels, at every scale).
constexpr float kHeaderHeight = 112.0f, kNotchHeight = 50.0f;
constexpr int kFramePanelBack = 14;
// The tab buttons in "velmarch_menu1" row 17: selected / not selected.
constexpr int kRowStore = 17;
constexpr int kFrameTabSummonOn = 17, kFrameTabSummonOff = 13;
constexpr int kFrameTabChargeOn = 18, kFrameTabChargeOff = 14;
// The screen the panel is laid out for, in design pixels.
constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1400.0f;
constexpr int kBarStore = 5;
constexpr int kTabSummon = 0, kTabCharge = 1, kTabPackages = 2, kTabCostumes = 3;

RXAnimationInfo* storeTakeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

}  // namespace

LobbyStore::LobbyStore() : cardCanvas(std::make_unique<RXUICanvas>()) {
    RXGraphics* g = RXGraphics::Instance();
    aloneShopAni = storeTakeAni("alone_shop");
    eventAni = storeTakeAni("event");
    menuAni = storeTakeAni("velmarch_menu");
    commonFxAni = storeTakeAni("common_ui_fx");
    upgradeAni = storeTakeAni("Upgrade_BG");
    menu1Ani = storeTakeAni("velmarch_menu1");
    packageAni = storeTakeAni("Package1");
    menuUnitAni = g->findAnimation("menu_unit");
    armyBaseAni = g->findAnimation("armybase");
    sizeUnit = g->width / kDesignWidth;
    summonTicker.reset(1);
    decorationTicker.reset(-1);
    levelupTicker.reset(1);
}

LobbyStore::~LobbyStore() = default;

void LobbyStore::init() {
    RXGraphics* g = RXGraphics::Instance();
    // 1. The sheet and the two summon tables.
    if (!g->findAnimation("alone_shop")) aloneShopAni = storeTakeAni("alone_shop");
    skillSummonTable.load("skillsummontable", 0);
    unitSummonTable.load("unitsummontable", 0);
    // 2. The summon tab, no popup.
    setState(kTabSummon);
    drawState = 0;
    // 3. The screen's owners.
    UserDataManager* user = UserDataManager::Instance();
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    itemInfo = user->getItemInfo();
    storeManager = user->getStoreManager();
    // 4. The gauges show the real values until a summon.
    if (storeManager) {
        shownLevel[StoreManager::SUMMON_SKILL] = storeManager->get(StoreManager::SKILL_LEVEL).getInt();
        shownExp[StoreManager::SUMMON_SKILL] = storeManager->get(StoreManager::SKILL_EXP).getInt();
        shownLevel[StoreManager::SUMMON_TAMSEL] = storeManager->get(StoreManager::TAMSEL_LEVEL).getInt();
        shownExp[StoreManager::SUMMON_TAMSEL] = storeManager->get(StoreManager::TAMSEL_EXP).getInt();
    }
    // 5. Always the unit panel, its intro from the start.
    selectedSummonTab = StoreManager::SUMMON_TAMSEL;
    summonAniState = kSummonIntro;
    summonTicker.reset(1);
    selectedTab = kTabSummon;
    levelupEffect = false;
    // 6.
    initSummonWarnings();
    revealClock = 0.0f;
    // 7. An ad ready for the ad summons.
    PluginAdMob* ad = PluginAdMob::Instance();
    if (!ad->isAvailable()) ad->loadRewardedAd();
    // 8. The store does not offer the first-purchase popup itself.
    if (lobbyMain) lobbyMain->firstPurchasePopupShown = true;
    // The store's header meets the main lobby's header, which stays in view above it; its tab
    // buttons keep their design place above the bottom bar; on a taller screen the summon panel
    // stands halfway between, so the extra height falls evenly around it.
    RXGraphics* gr = RXGraphics::Instance();
    const float fromBottom = gr->height - kDesignHeight * gr->scale;
    headerEdge = kHeaderHeight * gr->scale + (gr->notch ? kNotchHeight : 0.0f);
    const float top = std::max(0.0f, std::min(fromBottom, headerEdge - kHeaderHeight * gr->scale));
    const float bottom = std::max(top, fromBottom);
    // Across, the panel stands centred: on a view scaled down below its width it leaves even
    // margins, which its backdrop and bars reach over.
    const float across = (gr->width - kDesignWidth * gr->scale) / 2.0f;
    headPoint = platform::Vec2(across, top);
    tabPoint = platform::Vec2(across, bottom);
    panelPoint = platform::Vec2(across, (top + bottom) / 2.0f);
}

void LobbyStore::setState(int s) {
    if (s == state) return;
    state = s;
    // The goods tabs lay out their lists on entry; the summon tab and the results keep the
    // scroll state, the summon lays out its result list.
    if (s >= kStateCharge && s <= kStateCostume) setScroll(s);
}

void LobbyStore::doButtonTap(int tab) {
    if (tab > kTabCostumes || tab < 0) return;
    if (tab == kTabPackages || tab == kTabCostumes) {
        LobbyManager::Instance()->doShowUnderConstructionPopup();
        return;
    }
    selectedTab = tab;
    setState(tab);
}

void LobbyStore::drawMain(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    // 1.
    if (shakeOn) procShake();
    // 2. Dim over the battle above the panel, the panel's backdrop.
    if (headPoint.y > 0.0f) {
        g->setColor(0, 0, 0);
        g->setAlphaF(0.5f);
        g->fillRect(0.0f, 0.0f, g->width, headPoint.y);
        g->setAlphaF(1.0f);
    }
    // The backdrop is the lobby's shared panel, made for the screen centre; from the store
    // panel's corner it would reach over the main header's left column, which stays in view
    // above the store: it is kept below the header.
    if (menuAni) {
        const float headerBottom = kHeaderHeight * g->scale + (g->notch ? kNotchHeight : 0.0f);
        g->setClip(0.0f, headerBottom, g->width, g->height - headerBottom, 0);
        g->drawAniOneFrame(menuAni, panelPoint, kRowPanelBack, kFramePanelBack, nullptr);
        g->reSetClip();
    }
    // 3. No input while a purchase or a request runs or the store's popup is open.
    HivePlugin* hive = HivePlugin::Instance();
    const bool busy = hive->purchaseRunning || hive->sdkBusy || LobbyMain::apiRequestInFlight();
    const unsigned char input = enabled && !busy && drawState == 0 ? 1 : 0;
    resultInput = input;
    // 4.
    switch (state) {
        case kTabSummon:
            drawStoreSummon(input);
            break;
        case kTabCharge:
            drawStoreCharge(input);
            drawTap(input);
            break;
        case kTabPackages:
            drawStorePackage(input);
            drawTap(input);
            break;
        case kTabCostumes:
            drawStoreCostume(input);
            drawTap(input);
            break;
        case kStateSummonResult:
            drawSkillSummon();
            break;
        case kStateSummonResultMany:
            drawUnitSummon();
            break;
        default:
            break;
    }
    // 5. The bottom bar, and the back key as its store button.
    // An open new-item card holds the bar and the back key too.
    const unsigned char barInput = input && cardState == 0 ? 1 : 0;
    if (lobbyMain) {
        lobbyMain->drawMainMenu(barInput);
        LobbyMain* main = lobbyMain;
        g->setBackButtonAction([main](int) { main->doButtonMainMenu(kBarStore); }, barInput);
    }
    // 6.
    drawFade();
    if (drawState == 1) drawSummonHelpPopup();
}

void LobbyStore::drawTap(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menu1Ani) return;
    const bool notice = storeManager && (storeManager->tamselSummonNotice || storeManager->skillSummonNotice);
    g->drawButton(menu1Ani, kRowStore, selectedTab == kTabSummon ? kFrameTabSummonOn : kFrameTabSummonOff, tabPoint,
                  [this](int) { doButtonTap(kTabSummon); }, {.active = enabled, .dot = notice});
    g->drawButton(menu1Ani, kRowStore, selectedTab == kTabCharge ? kFrameTabChargeOn : kFrameTabChargeOff, tabPoint,
                  [this](int) { doButtonTap(kTabCharge); }, {.active = enabled});
}
