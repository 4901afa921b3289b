// LobbyInfinityTower: the main view on its sheet, the buttons, and the popups.
#include "modes/LobbyInfinityTower.h"

#include <algorithm>
#include <cstdio>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/InfinityTowerManager.h"
#include "modes/ModeActions.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

// Timing of the candidates' pop-in, used by candidateSize: the delay in seconds between one
// candidate and the next, the growth in size per second, and the size at which growth stops.
constexpr float kPopInStep = 0.02f;
constexpr float kPopInSpeed = 10.0f;
constexpr float kPopInMax = 1.05f;

RXGraphics* g() { return RXGraphics::Instance(); }

RXAnimationInfo* infinityTowerTakeAni(const char* name) {
    return g()->takeAnimation(name);
}

// The design rows the floor list leaves to the title, the rails and the bottom bar, when the sheet has no area.
constexpr float kListUnusedRows = 360.0f;
// Height of a floor item in design rows, used when the sheet gives no area for it.
constexpr float kItemRows = 140.0f;
// Distance in design rows from the design's top edge to the top of the ladder.
constexpr float kListTopRow = 190.0f;
// The list's x: floor items are centred this far left of the screen's centre.
constexpr float kListCentreX = -150.0f;
// How far a drag may pull the ladder past either end, and the fling's divisor.
constexpr float kListMargin = 70.0f;
constexpr int kFlingDivisor = 70;
// Extra distance above the window, in design units, that an item must clear before it is skipped.
constexpr float kAboveSkip = 100.0f;
// A reward's amount sits this far above its icon (a floor's clears the plate under it); the
// hero stands this much lower than his place.
constexpr float kAmountRise = 30.0f;
constexpr float kFloorAmountRise = 40.0f;
constexpr float kHeroDrop = 50.0f;

// Position and size are in design units and are scaled here, so callers must not scale them first.
// The drawing colour is left white afterwards.
void text(float x, float y, const std::string& t, float size = 0.4f, int align = 0x11) {
    g()->fntSetSize(size * g()->scale);
    g()->setColor(255, 255, 255);
    g()->drawString(x * g()->scale, y * g()->scale, t, align);
}

// The player's record of a tower unit, when the player owns it.
PlayerInfo* ownedUnit(int id) {
    // Slots store 0 for empty, so such ids are turned away before the lookup.
    if (id <= 0) return nullptr;
    PlayerInfo* unit = UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(id, 0);
    return unit && unit->isHave() ? unit : nullptr;
}

// The popups' rows stand this far apart when their sheet gives no height; candidates 120 apart.
constexpr float kCandidateRows = 130.0f, kCandidateColumn = 120.0f;
constexpr float kBandRows = 90.0f, kGoodsRows = 260.0f;
// The in-use mark's offset from a candidate's centre.
constexpr float kInUseX = -19.0f, kInUseY = -39.0f;
// The getDataKind result for which a shop item is looked up as a unit and drawn with the unit's
// own icon.
constexpr int kUnitDataKind = 2;
// Goods share this many animation tickers by index, so goods 0 and 7 use the same one.
constexpr int kShopTickers = 7;

// True while either the HTTP client or the platform plugin is working. The drawing code turns its
// input off meanwhile, so that no second action starts on top of a pending one. Without a client
// only the plugin counts.
bool requestInFlight() {
    HttpRequestInfo* client = HttpRequestInfo::pInstance;
    return (client && client->busy) || HivePlugin::Instance()->sdkBusy;
}

}  // namespace

LobbyInfinityTower::~LobbyInfinityTower() = default;

// Prepares the tab in a fixed order: the manager, the sheets and originY must be in place before
// setState, because that call runs setScroll, which reads all three.
void LobbyInfinityTower::init() {
    RXUICanvas::init();
    RXGraphics* gr = g();
    manager = UserDataManager::Instance()->getInfinityTowerManager();
    unitAni = gr->findAnimation("menu_unit");
    menuAni = infinityTowerTakeAni("velmarch_menu");
    menu1Ani = infinityTowerTakeAni("velmarch_menu1");
    fxAni = infinityTowerTakeAni("common_ui_fx");
    upgradeAni = infinityTowerTakeAni("Upgrade_BG");
    eventAni = infinityTowerTakeAni("Event8");
    // The design is 1400 rows high and is aligned to the bottom of the screen. At scale 1 a height
    // of 1600 gives 200, and a height of 1300 gives -100, so the design's top is then cut off.
    originY = gr->height - 1400.0f * gr->scale;
    // Differs from the state set next, so setState does not return early and the ladder is laid
    // out even when the tab was already in state 0.
    state = -1;
    setState(0);
    if (popupShown) hidePopup(0, 1, 0);
    drawState = 0;
}

// Entering a new state lays the ladder out again and drops any popup selection; setting the
// current state again does nothing.
void LobbyInfinityTower::setState(int s) {
    if (s == state) return;
    setScroll(0);
    state = s;
    drawState = 0;
}

// On a phone taller than the design the ladder takes the extra height: the list, as tall as the
// screen less the rows it leaves free, reaches as far up as the title allows, its bottom where
// the design has it.
float LobbyInfinityTower::listTop() const { return originY + kListTopRow * g()->scale - std::max(0.0f, originY); }

// Measures the ladder from the sheet's areas, or from the fallback rows, and hands the result to
// the graphics' scroll. The window fields stored here are what drawMainView later uses, so this
// must run before the first draw. The argument is ignored.
void LobbyInfinityTower::setScroll(int) {
    if (!manager) manager = UserDataManager::Instance()->getInfinityTowerManager();
    RXGraphics* gr = g();
    const float s = gr->scale;
    const float item = eventAni ? gr->getAreaH(eventAni, kMainRow, kGroundFrame, 0) : 0.0f;
    const float unused = eventAni ? gr->getAreaH(eventAni, kMainRow, kSeasonCaptionFrame, 0) : 0.0f;
    itemHeight = item > 0.0f ? item : kItemRows * s;
    const float listHeight = gr->height - (unused > 0.0f ? unused : kListUnusedRows * s);
    // Whole floors only, and at least one. At scale 1 with the fallbacks, a height of 1400 leaves
    // 1040 for the list, and 1040 / 140 gives 7.
    visibleFloors = std::max(1, static_cast<int>(listHeight / itemHeight));
    const int count = manager->getFloorCount();
    // Once every floor is won the stored floor equals the count, so it is held to the last valid
    // index.
    const int current = std::min(manager->floor.getInt(), count - 1);
    // Every floor can be dragged to the top; item i shows floor count - 1 - i.
    gr->setScroll(&floorScroll, count, static_cast<int>(listTop()), static_cast<int>(itemHeight), 0,
                  static_cast<int>(kListMargin * s), static_cast<int>(listHeight), 0, kFlingDivisor, false);
    floorScroll.windowX = 0.0f;
    floorScroll.windowY = listTop();
    floorScroll.windowW = gr->width;
    floorScroll.windowH = listHeight;
    // The floor above the current one comes first.
    scrollTo(count - current - 2);
}

// Moves the ladder to an item, counted from the top, where the highest floor is item 0. With 50
// floors and current index 10, setScroll asks for item 38, which is floor index 11. A request of
// -1, as made when the current floor is the highest, becomes 0.
void LobbyInfinityTower::scrollTo(int item) {
    const int count = manager ? manager->getFloorCount() : 0;
    // The inner max keeps the upper bound from falling below 0 when there are no floors;
    // std::clamp requires ordered bounds.
    scrollTop = std::clamp(item, 0, std::max(0, count - 1));
    g()->setScrollMenuPos(&floorScroll, scrollTop);
    // Shown and last positions are set to the target, so the ladder has no distance left to travel
    // and stands there at once.
    floorScroll.shown = floorScroll.target;
    floorScroll.lastTarget = floorScroll.target;
}

// The carried health is stored in ten-thousandths, so 7250 becomes "72.5%". The text is not
// limited to the range that healthRatio keeps.
std::string LobbyInfinityTower::healthText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", manager->heroHealth.getInt() / 10000.0 * 100.0);
    return buffer;
}

// The share of the health bar to draw, held between 0 and 1 so that the fill cannot become wider
// than the bar: 7250 gives 0.725, 12000 gives 1.
float LobbyInfinityTower::healthRatio() const {
    return std::clamp(static_cast<float>(manager->heroHealth.getInt()) / 10000.0f, 0.0f, 1.0f);
}

// Size of candidate k since the popup opened. Candidate 5 starts after 0.10 seconds, is at about
// 0.5 after 0.15 and stops growing at 1.05 shortly after 0.20. Until its start the result is 0,
// which the caller takes as not there yet.
float LobbyInfinityTower::candidateSize(int k) const {
    const float start = kPopInStep * static_cast<float>(k);
    if (stepSeconds <= start) return 0.0f;
    return std::min((stepSeconds - start) * kPopInSpeed, kPopInMax);
}

// Builds the text of a reward band. Ranks 4 to 10 give "4 ~ 10"; 101 to 500 are split over two
// lines, since the last rank is 101 or more; a single rank 7 gives "7". Single ranks up to 3 give
// a blank, because drawOneRankingReward puts a medal there.
std::string LobbyInfinityTower::rankBandLabel(const InfinityTowerRankReward& band) {
    if (band.firstRank != band.lastRank) {
        const std::string first = std::to_string(band.firstRank), last = std::to_string(band.lastRank);
        return band.lastRank >= 101 ? first + "\n~ " + last : first + " ~ " + last;
    }
    return band.firstRank <= 3 ? " " : std::to_string(band.firstRank);
}

// --- the frame

void LobbyInfinityTower::drawMain(unsigned char) {
    // Fetched here as well, so that drawing does not depend on init having set it.
    if (!manager) manager = UserDataManager::Instance()->getInfinityTowerManager();
    const bool input = state == 0 && !requestInFlight();
    // Runs on every frame and is set to zero by openPopup, so while a popup is open it holds the
    // time since the opening.
    stepSeconds += g()->frameTime;
    // During a battle the overlay replaces the whole tab: neither the ladder nor a popup is drawn.
    if (GameManager::Instance()->stageInfo.battleMode != 0) {
        drawBattleOverlay();
        return;
    }
    // The main view is still drawn behind an open popup but takes no taps then.
    drawMainView(input && drawState == 0);
    // A true result means the popup has finished closing. The selection is dropped before the
    // switch, so the popup is not drawn again at this point, and the candidate pointers are let go
    // with it.
    if (getPopupScale()) {
        drawState = 0;
        candidates.clear();
    }
    switch (drawState) {
        case kUnitPopup:
            drawTamselSlotPopup(input);
            break;
        case kShopPopup:
            drawInfinityShop(input);
            break;
        case kRankRewardPopup:
            drawRankingReward(input);
            break;
        case kTop3Popup:
            drawTop3(input);
            break;
        default:
            break;
    }
}

// Draws the bar at the bottom of the screen during a fight: the current floor's rewards, the
// escape button, and the skills and damage meter that the main lobby supplies. The last two, and a
// working escape button, need a lobbyMain.
void LobbyInfinityTower::drawBattleOverlay() {
    RXGraphics* gr = g();
    const float sc = gr->scale;
    const platform::Vec2 anchor(gr->centerX, gr->height);
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    const unsigned char input = requestInFlight() ? 0 : 1;
    // A blank replaces whatever text the sheet holds at this place.
    gr->setObjStr(menuAni, kBattleBarRow, 0, 7, " ");
    gr->drawAniOneFrame(menuAni, anchor, kBattleBarRow, 0, nullptr);
    if (InfinityTowerStageInfo* floor = manager->currFloorInfo) {
        // The bar shows three rewards at most, even if the floor has more.
        const int shown = std::min<int>(floor->rewardCount, 3);
        for (int i = 0; i < shown; ++i) {
            // Spreads the rewards evenly about the centre, 180 design units apart: three stand at
            // -180, 0 and 180, two at -90 and 90.
            const platform::Vec2 at(anchor.x + (static_cast<float>(i) - (shown - 1) / 2.0f) * 180.0f * sc, anchor.y);
            const int id = floor->rewards[i].itemId.getInt();
            // All rewards reuse the same frame, so its texts are set anew before each draw.
            gr->setObjStr(menuAni, kBattleBarRow, 1, 4, LobbyManager::Instance()->getItemName(id));
            gr->setObjStr(menuAni, kBattleBarRow, 1, 5, floor->rewards[i].amount.str());
            gr->drawAniOneFrame(menuAni, at, kBattleBarRow, 1, nullptr);
            platform::Vec2 origin = at;
            LobbyManager::Instance()->drawItemIcon(gr->getObjPos(menuAni, kBattleBarRow, 1, 3, &origin), id, 0.6f, 1, 0,
                                                   nullptr);
        }
    }
    // Escape only while the fight runs; before and after it the button is greyed.
    const bool fighting = GameManager::Instance()->state == GameManager::kStatePlaying;
    if (fighting && main) {
        gr->drawButton(menuAni, kBattleBarRow, 2, anchor, [main](int) { main->doButtonEscape(); },
                       {.active = input, .pressOffset = false});
    } else {
        gr->setAniShader(1);
        gr->drawAniOneFrame(menuAni, anchor, kBattleBarRow, 2, nullptr);
        // The shader stays in force for later drawing, so it is put back before the skills and the
        // meter follow.
        gr->setAniShader(0);
    }
    if (main) {
        main->drawActiveSkills(input);
        main->drawDamageMeter();
        main->drawDamageMeterButton(anchor, input);
    }
}

// Draws the tab from back to front: darkened battle, backdrop, ladder, the panels that cover the
// ladder's edges, then figures, units and buttons. The order matters, as each later piece lies
// over the earlier ones.
void LobbyInfinityTower::drawMainView(bool input) {
    RXGraphics* gr = g();
    if (!eventAni) return;  // the lobby's loading had no tower sheet
    const float sc = gr->scale;
    const platform::Vec2 top(gr->centerX, originY);
    // The title and the tower's figures stand from the screen's top on a phone taller than the
    // design (the ladder grows under them); the buttons stay from its bottom, by the thumb.
    const platform::Vec2 head(gr->centerX, std::min(originY, 0.0f));
    // The battle stays visible, darkened, under the tab.
    gr->setColor(0, 0, 0);
    gr->setAlphaF(0.5f);
    gr->fillRect(0, 0, gr->width, gr->height);
    // Alpha is restored at once; otherwise the sheets below would be drawn half transparent too.
    gr->setAlphaF(1.0f);
    gr->drawAniOneFrame(eventAni, top, kMainRow, kBackdropFrame, nullptr);
    gr->drawAni(menuAni, top, kGlowRow, &glowTicker);

    // 2. The ladder, highest floor on top.
    const int count = manager->getFloorCount();
    const float listHeight = floorScroll.windowH;
    const float listBottom = listTop() + listHeight;
    gr->setScrollRect(0, listTop(), gr->width, listHeight);
    // Updates the scroll for this frame, so it comes before the index and the item positions are
    // read. Without input the ladder does not follow a drag.
    gr->getScrollPos(&floorScroll, input ? 1 : 0, 0);
    scrollTop = std::clamp(gr->getScrollMenuIdx(&floorScroll), 0, std::max(0, count - 1));
    gr->setClip(0, listTop(), gr->width, listHeight, 1);
    for (int i = 0; i < count; ++i) {
        // This is the middle of the item, which is why half a height is added or taken away in the
        // tests below.
        const float y = static_cast<float>(gr->getScrollMenuPos(&floorScroll, i));
        // Items well above the window are skipped; drawing stops below it.
        if (y + itemHeight / 2 < listTop() - kAboveSkip * sc) continue;
        // Positions grow downwards with i, so once one item lies below the window the rest do too.
        if (y - itemHeight / 2 > listBottom) break;
        drawFloor(manager->floors[static_cast<std::size_t>(count - 1 - i)].get(),
                  platform::Vec2(gr->centerX + kListCentreX * sc, y), input);
    }
    gr->reSetClip();
    // Drawn after the clip is lifted, so the panel, ladder top and rails cover the ladder's edges.
    gr->drawAniOneFrame(eventAni, top, kMainRow, kSidePanelFrame, nullptr);
    gr->drawAniOneFrame(eventAni, head, kMainRow, kLadderTopFrame, nullptr);
    gr->drawAniOneFrame(eventAni, head, kMainRow, kRailsFrame, nullptr);

    // 4.-5. Floors cleared and the season's time.
    gr->setObjStr(eventAni, kMainRow, kClearedFrame, 2, std::to_string(manager->floor.getInt()));
    gr->drawAniOneFrame(eventAni, head, kMainRow, kClearedFrame, nullptr);
    const long long remain = manager->getSeasonRemainTime();
    // When the season has run out, new season data is asked for, while the text still shows the
    // zero of this frame.
    if (remain == 0) refreshTowerSeason(*manager);
    gr->setObjStr(eventAni, kMainRow, kSeasonFrame, 4, RXUtil::TimeToString5(remain));
    gr->drawAniOneFrame(eventAni, head, kMainRow, kSeasonFrame, nullptr);
    gr->drawAniOneFrame(eventAni, head, kMainRow, kSeasonCaptionFrame, nullptr);

    // 6. The hero's face between the frame's plate and its caption.
    platform::Vec2 origin = head;
    gr->drawAniOneObj(eventAni, head, kMainRow, kHeroFrame, 0, nullptr);
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    const int job = profile ? static_cast<int>(profile->get(PlayerBattleInfo::JOB_ID).get()) : 0;
    LobbyManager::Instance()->drawSmallJobFace(gr->getObjPos(eventAni, kMainRow, kHeroFrame, 2, &origin), job, 1.0f);
    gr->drawAniOneObj(eventAni, head, kMainRow, kHeroFrame, 1, nullptr);

    // 7. The carried health: the bar cut to its share.
    gr->drawAniOneObj(eventAni, head, kMainRow, kHealthFrame, 0, nullptr);
    // The rectangle is relative to the anchor, so head is added to it. A bar 200 wide at health
    // 2500 is clipped to 50. Without a rectangle the fill is left out, but the text is still
    // drawn.
    if (AREARECT* bar = gr->getHitRectByIdx(eventAni, kMainRow, kHealthFrame, 0, 0)) {
        gr->setClip(head.x + bar->x, head.y + bar->y, bar->width * healthRatio(), bar->height, 1);
        gr->drawAniOneObj(eventAni, head, kMainRow, kHealthFrame, 1, nullptr);
        gr->reSetClip();
    }
    gr->drawAniOneObjStr(eventAni, head, kMainRow, kHealthFrame, 2, healthText(), nullptr);
    gr->drawAniOneObj(eventAni, head, kMainRow, kHealthFrame, 3, nullptr);

    // 8. The tower units: an empty slot asks for one; a unit no longer owned shows nothing and takes no tap.
    for (int slot = 0; slot < 2; ++slot) {
        const int id = manager->towerUnits[static_cast<std::size_t>(slot)];
        const int frame = kUnitSlotFrame + slot;
        // Either slot opens the same popup; the slot that was tapped is not passed on.
        auto open = [this](int) { doButtonShowSetTamselSlot(); };
        if (id == 0) {
            gr->drawButton(eventAni, kMainRow, frame, head, open, {.active = input});
        } else if (PlayerInfo* unit = ownedUnit(id)) {
            platform::Vec2 o = head;
            LobbyManager::Instance()->drawPlayerOnlyIcon(gr->getObjPos(eventAni, kMainRow, frame, 2, &o), unit, 1.0f, 0,
                                                         1, 0, 0, 0);
            // The icon is not a button itself, so an invisible one over the slot's area takes the
            // tap.
            gr->drawEmptyButton(eventAni, kMainRow, frame, 0, head, open, input, nullptr, false, 0, 0);
        }
    }

    // 9. The buttons; the start greys once every floor is won (or the tower has none).
    gr->drawButton(eventAni, kMainRow, kRankingFrame, top, [this](int) { doButtonShowRanking(); }, {.active = input});
    gr->drawButton(eventAni, kMainRow, kRankRewardFrame, top, [this](int) { doButtonShowRankingReward(); },
                   {.active = input});
    if (!manager->isAllCleared() && count > 0)
        gr->drawButton(eventAni, kMainRow, kStartFrame, top, [this](int) { doButtonStartBattle(); }, {.active = input});
    else
        gr->drawButton(eventAni, kMainRow, kStartFrame, top, nullptr, {.active = false, .gray = true});
    gr->drawButton(eventAni, kMainRow, kBackFrame, top, [this](int) { doButtonBackToLobbyMain(); }, {.active = input});
    // The back key follows the same input rule as the buttons, so under a popup it is left to
    // drawPanel.
    if (input) gr->setBackButtonAction([this](int) { doButtonBackToLobbyMain(); }, 1);
    // Comes last so that the fade lies over the whole tab.
    drawFade();
}

// Draws one floor: its ground or storey, the plate that shows its standing, its first reward and,
// on the current floor, the hero. Floors are indexed from 0 and shown from 1.
void LobbyInfinityTower::drawFloor(InfinityTowerStageInfo* floor, platform::Vec2 pos, bool) {
    RXGraphics* gr = g();
    const float sc = gr->scale;
    const int count = manager->getFloorCount();
    const int current = std::min(manager->floor.getInt(), count - 1);
    // Limited separately from current. With 50 floors all won, current is 49 and cleared is 50, so
    // the top floor has both the hero and the cleared mark. With 10 won, floors 0 to 9 are marked
    // and index 10 is current.
    const int cleared = std::min(manager->floor.getInt(), count);
    gr->drawAniOneFrame(eventAni, pos, kMainRow, floor->floor == 0 ? kGroundFrame : kFloorFrame, nullptr);
    int look = kBelowFrame;
    if (floor->floor == current) {
        // The hero's floor: lit while it is still to fight, plain once every floor is won.
        platform::Vec2 origin = pos;
        // The hero's place is read from an object of the backdrop frame, measured from this
        // floor's position.
        drawHero(gr->getObjPos(eventAni, kMainRow, kBackdropFrame, 5, &origin));
        look = manager->floor.getInt() < count ? kCurrentFrame : kBelowFrame;
    } else if (floor->floor > current) {
        look = kAboveFrame;
    }
    const bool greyed = look == kAboveFrame;
    // Dims both the plate and the reward icon of floors still out of reach.
    if (greyed) gr->setAniColor(128, 128, 128);
    gr->setObjStr(eventAni, kMainRow, look, 2, std::to_string(floor->floor + 1));
    gr->drawAniOneFrame(eventAni, pos, kMainRow, look, nullptr);
    platform::Vec2 origin = pos;
    const platform::Vec2 icon = gr->getObjPos(eventAni, kMainRow, look, 4, &origin);
    if (floor->rewardCount > 0)
        LobbyManager::Instance()->drawItemIcon(icon, floor->rewards[0].itemId.getInt(), 0.6f, 1, 0, nullptr);
    // Restored before the mark and the amount, which keep their full colour.
    if (greyed) gr->setAniColor(255, 255, 255);
    if (floor->floor < cleared) gr->drawAniOneFrame(menu1Ani, icon, kFloorMarkRow, 7, nullptr);
    if (floor->rewardCount > 0) {
        gr->setObjStr(menu1Ani, kFloorMarkRow, 4, 3, "x" + RXUtil::addComma(floor->rewards[0].amount.str()));
        gr->drawAniOneFrame(menu1Ani, platform::Vec2(icon.x, icon.y - kFloorAmountRise * sc), kFloorMarkRow, 4, nullptr);
    }
}

// Draws the player's hero with what he wears. Cap, weapon, accessory, costume and wing are
// settings of the shared graphics object, so they are set just before the draw and cleared right
// after it.
void LobbyInfinityTower::drawHero(platform::Vec2 pos) {
    RXGraphics* gr = g();
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!profile) return;
    // Without an actor in the profile the stock hero animation is used; if that is not loaded
    // either, no hero is drawn.
    RXAnimationInfo* ani = profile->heroActor ? profile->heroActor->animation : gr->findAnimation("hero1");
    if (!ani) return;
    CostumeManager* costumes = profile->getCostumeManager();
    // Gives the look of the costume equipped in a slot, or the fallback if there is no costume
    // manager or the slot is empty.
    auto look = [costumes](int slot, int fallback) {
        CostumeInfo* c = costumes ? costumes->getEquipCostumeInfo(slot) : nullptr;
        return c ? static_cast<int>(c->look) : fallback;
    };
    gr->setAniSize(1.0f);
    gr->setCostumeCapIdx(look(0, profile->jobSnapshotBytes[0]));
    gr->setCostumeWeapon(look(1, profile->jobSnapshotBytes[1]));
    gr->setCostumeAccessory(look(2, 0));
    gr->setAniCostume(look(3, profile->jobLook));
    gr->setWingIdx(profile->equippedWing);
    gr->drawAni(ani, pos.x, pos.y + kHeroDrop * gr->scale, 0, &heroTicker);
    // Without this reset the next figure drawn through the same graphics would wear the hero's
    // costume. For the wing the neutral value is -1, not 0.
    gr->setAniCostume(0);
    gr->setCostumeCapIdx(0);
    gr->setCostumeWeapon(0);
    gr->setCostumeAccessory(0);
    gr->setWingIdx(-1);
}

// --- buttons

void LobbyInfinityTower::openPopup(int which) {
    showPopup(0, 0);
    drawState = which;
    stepSeconds = 0.0f;
}

void LobbyInfinityTower::doButtonShowSetTamselSlot() {
    openPopup(kUnitPopup);
    // Rebuilt at each opening, so units won since the last time appear. The list holds plain
    // pointers to records that the player's unit list owns.
    candidates.clear();
    for (auto& unit : UserDataManager::Instance()->getPlayerBattleInfo()->getUnitList()) {
        if (unit->kind() == kUnitKind && unit->getInt(0) != kGodWeaponId && unit->isHave())
            candidates.push_back(unit.get());
    }
    // The ladder behind starts at the current floor.
    scrollTo(manager->getFloorCount() - 1 - manager->floor.getInt());
}

// Shows the ranking after two requests in a row. The first fills the manager's rankers and the
// player's own rank; its reply copies the leading rankers into top3 and asks for their player
// data, and the second reply opens the view.
void LobbyInfinityTower::doButtonShowRanking() {
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    http->resetAction();
    http->setOkAction([this] {
        InfinityTowerManager* t = manager;
        // Emptied only when the reply arrives, so a request that fails leaves the earlier records
        // in place.
        top3.clear();
        std::vector<unsigned long long> ids;
        for (std::size_t i = 0; i < t->topRankers.size() && i < kTop3; ++i) {
            auto record = std::make_shared<ArenaPlayerInfo>();
            record->accountId = t->topRankers[i]->accountId;
            record->nickname = t->topRankers[i]->nickname;
            record->score = t->topRankers[i]->score;
            record->rank = static_cast<std::uint32_t>(t->topRankers[i]->rank);
            top3.push_back(record);
            ids.push_back(record->accountId);
        }
        // With nobody on the board there are no ids to ask for, so the view opens straight away
        // with an empty list.
        if (ids.empty()) {
            showTop3();
            return;
        }
        // Queued here, just before its request, so no later request can take it.
        HttpManager* next = UserDataManager::Instance()->getHttpManager();
        next->setOkAction([this] { showTop3(); });
        // The request is given the address of the member list, so top3 must stay in place until
        // the reply has come.
        next->doNetSendGetPlayerData(ids, &top3);
    });
    http->doNetSendGetTopRankers(InfinityTowerManager::kBoard, &manager->topRankers, &manager->myRanking);
}

void LobbyInfinityTower::showTop3() {
    // In the lobby the main lobby's podium shows the board; the tab's own list stands in
    // where the tab runs without it.
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) {
        // The records are handed over before the podium is told to show.
        main->rankingPodium = top3;
        main->doShowTop3Ranking(2, &manager->topRankers, &manager->myRanking);
        return;
    }
    openPopup(kTop3Popup);
}

void LobbyInfinityTower::doButtonShowRankingReward() { openPopup(kRankRewardPopup); }

void LobbyInfinityTower::doButtonShowShop() { openPopup(kShopPopup); }

// Starts the fight on the current floor, unless the midnight pause forbids battles; then a notice
// is shown and nothing changes.
void LobbyInfinityTower::doButtonStartBattle() {
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    LobbyMain* main = lobby->lobbyMain;
    // Notes whether the meter was already open before it is opened for the fight, so the earlier
    // setting is still known afterwards.
    damageMeterShown = main && main->damageMeterShown ? 1 : 0;
    if (main && !main->damageMeterShown) main->doShowDamageMeter();
    manager->setBattle();
}

void LobbyInfinityTower::doButtonBackToLobbyMain() {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->setState(1);
}

// Neither drawState nor the candidates are cleared here; drawMain does that once getPopupScale
// reports the end.
void LobbyInfinityTower::doButtonHidePopup() { hidePopup(-1, 1, 0); }

// Taps on a filled slot and taps on a candidate both come here, so one action serves for putting a
// unit in and taking it out.
void LobbyInfinityTower::doButtonEquipInSlot(PlayerInfo* unit) {
    if (!unit) return;
    // Both slots taken by others: nothing changes, nothing is saved.
    toggleTowerUnit(*manager, static_cast<std::uint16_t>(unit->getInt(0)));
}

// Three outcomes: without the means to buy, a notice; if the goods can still be bought, a question
// whose first button starts the purchase; otherwise the tap does nothing.
void LobbyInfinityTower::doButtonBuyGoods(InfinityShopGoods* goods) {
    PopupManager* popup = PopupManager::Instance();
    if (!goods->isCanBuyGoods()) {
        popup->setPopup(0, 0, g()->getStrData(kNoMoneyRow), 0);
    } else if (goods->isCanBuyNotExist()) {
        popup->setPopup(
            0, 1, LobbyManager::Instance()->getItemName(goods->reward.itemId.getInt()) + g()->getStrData(kBuyAskRow),
            0);
        // The action keeps the plain pointer until the player answers, so the goods must outlive
        // the question.
        popup->setButtonAction0([this, goods] { doBuyGoods(goods); }, true);
    }
}

void LobbyInfinityTower::doBuyGoods(InfinityShopGoods* goods) { goods->doBuyGoods(); }

// --- popups

void LobbyInfinityTower::drawPanel(int row) {
    RXGraphics* gr = g();
    const platform::Vec2 centre(gr->centerX, gr->centerY);
    gr->drawEmptyButton(0, 0, gr->width, gr->height, [this](int) { doButtonHidePopup(); }, true, nullptr, 0, 0);
    // The panel grows and shrinks with the popup's motion.
    const float s = std::max(popupScale, 0.0f);
    gr->setAniSize(s);
    gr->drawAniOneFrame(eventAni, centre, row, 0, nullptr);
    // Back to full size, so the contents drawn after the panel do not scale with its motion.
    gr->setAniSize(1.0f);
    // Taps on the panel (its area 2) stay inside it.
    if (AREARECT* panel = gr->getHitRectByIdx(eventAni, row, 0, 2, 0))
        gr->drawEmptyButton(centre.x + panel->x, centre.y + panel->y, panel->width, panel->height, [](int) {}, true,
                            nullptr, 0, 0);
    // The close button comes from the unit popup's row whichever panel is being drawn.
    gr->drawButton(eventAni, kUnitPopupRow, kCloseFrame, centre, [this](int) { doButtonHidePopup(); }, {});
    // Set on each frame while a popup is open, so the back key closes the popup and does not leave
    // the tab.
    gr->backAction = [this](int) { doButtonHidePopup(); };
}

// The sheet's rectangle is relative to the screen's centre. Without one, a centre at 700 and scale
// 1 put the top at 320.
float LobbyInfinityTower::popupListTop(int row) {
    RXGraphics* gr = g();
    AREARECT* list = gr->getHitRectByIdx(eventAni, row, 0, 0, 0);
    return gr->centerY + (list ? list->y : -380.0f * gr->scale);
}

// The fallback is in design rows and is scaled here, while a height from the sheet is used as it
// comes.
float LobbyInfinityTower::popupRowHeight(int row, float fallback) {
    RXGraphics* gr = g();
    const float h = gr->getAreaH(eventAni, row, 0, 1);
    return h > 0.0f ? h : fallback * gr->scale;
}

// Column 0 stands two columns, or 240 design units, left of the centre, and column 2 stands on it.
// The added half row gives the middle of the cell: at scale 1 with the fallback height, the first
// row is 65 below the list's top.
platform::Vec2 LobbyInfinityTower::candidatePos(int k) {
    RXGraphics* gr = g();
    const float row = popupRowHeight(kUnitPopupRow, kCandidateRows);
    return platform::Vec2(gr->centerX + (k % kCandidatesPerRow - 2) * kCandidateColumn * gr->scale,
                          popupListTop(kUnitPopupRow) + (static_cast<float>(k / kCandidatesPerRow) + 0.5f) * row);
}

platform::Vec2 LobbyInfinityTower::popupSlotPos(int i) {
    RXGraphics* gr = g();
    platform::Vec2 centre(gr->centerX, gr->centerY);
    return gr->getObjPos(eventAni, kUnitPopupRow, kPopupSlotFrame + i, 1, &centre);
}

// Lays the goods out three to a row, with x taken from objects 1 to 3 of the columns frame. Goods
// 4 use object 2 in the second row, which at scale 1 with the fallback height lies 390 below the
// list's top.
platform::Vec2 LobbyInfinityTower::goodsPos(int i) {
    RXGraphics* gr = g();
    platform::Vec2 centre(gr->centerX, gr->centerY);
    const float x = gr->getObjPos(eventAni, kShopRow, kShopColumnsFrame, 1 + i % 3, &centre).x;
    const float row = popupRowHeight(kShopRow, kGoodsRows);
    return platform::Vec2(x, popupListTop(kShopRow) + (static_cast<float>(i / 3) + 0.5f) * row);
}

// Shows the two slots above the list of units that may fill them. The slots are read from the
// manager on each frame, so a change made by a tap shows on the next one.
void LobbyInfinityTower::drawTamselSlotPopup(bool input) {
    RXGraphics* gr = g();
    drawPanel(kUnitPopupRow);
    const platform::Vec2 centre(gr->centerX, gr->centerY);
    for (int s = 0; s < 2; ++s) {
        gr->drawAniOneFrame(eventAni, centre, kUnitPopupRow, kPopupSlotFrame + s, nullptr);
        // An empty slot, or one whose unit is no longer owned, shows its frame alone and takes no
        // tap.
        if (PlayerInfo* unit = ownedUnit(manager->towerUnits[static_cast<std::size_t>(s)])) {
            const platform::Vec2 at = popupSlotPos(s);
            LobbyManager::Instance()->drawPlayerOnlyIcon(at, unit, 1.0f, 0, 1, 0, 0, 0);
            gr->drawEmptyButton(menuAni, kUnitButtonRow, 0, 0, at, [this, unit](int) { doButtonEquipInSlot(unit); },
                                input, nullptr, false, 0, 0);
        }
    }
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const float size = candidateSize(static_cast<int>(k));
        // A candidate whose turn has not come is neither drawn nor open to taps.
        if (size <= 0.0f) continue;
        drawOneSpecialPlayer(candidates[k], candidatePos(static_cast<int>(k)), size, input);
    }
}

void LobbyInfinityTower::drawOneSpecialPlayer(PlayerInfo* unit, platform::Vec2 pos, float size, bool input) {
    RXGraphics* gr = g();
    // Units without a level are drawn grey; the shader is put back before the in-use mark is
    // drawn.
    if (unit->level <= 0) gr->setAniShader(1);
    LobbyManager::Instance()->drawPlayerOnlyIcon(pos, unit, size, 0, 1, 0, 0, 0);
    gr->setAniShader(0);
    const int id = unit->getInt(0);
    // The mark appears for a unit in either slot. Its button stays active, so tapping a marked
    // unit reaches the same toggle.
    if (manager->towerUnits[0] == id || manager->towerUnits[1] == id)
        gr->drawAniOneFrame(menuAni, platform::Vec2(pos.x + kInUseX * gr->scale, pos.y + kInUseY * gr->scale),
                            kInUseRow, kInUseFrame, nullptr);
    gr->drawEmptyButton(menuAni, kUnitButtonRow, 0, 0, pos, [this, unit](int) { doButtonEquipInSlot(unit); }, input,
                        nullptr, false, 0, 0);
}

void LobbyInfinityTower::drawRankingReward(bool input) {
    RXGraphics* gr = g();
    drawPanel(kRankRewardRow);
    const platform::Vec2 centre(gr->centerX, gr->centerY);
    gr->drawAniOneObjStr(eventAni, centre, kRankRewardRow, kBandTimeFrame, 2,
                         RXUtil::TimeToString5(manager->getSeasonRemainTime()), nullptr);
    gr->drawAniOneFrame(eventAni, centre, kRankRewardRow, kBandTimeFrame, nullptr);
    // A rank below 1 means that the player has no place on the board, and a dash is shown.
    const int rank = manager->myRanking.rank;
    gr->setObjStr(eventAni, kRankRewardRow, kOwnRankFrame, 1,
                  rank < 1 ? std::string("-") : RXUtil::addComma(static_cast<unsigned long long>(rank), 1, 99999));
    gr->drawAniOneFrame(eventAni, centre, kRankRewardRow, kOwnRankFrame, nullptr);

    AREARECT* list = gr->getHitRectByIdx(eventAni, kRankRewardRow, 0, 0, 0);
    const float top = popupListTop(kRankRewardRow);
    const float pitch = popupRowHeight(kRankRewardRow, kBandRows);
    // Without a list area in the sheet the bands may run down to the screen's bottom.
    const float bottom = list ? centre.y + list->y + list->height : gr->height;
    gr->setClip(0, top, gr->width, bottom - top, 1);
    for (std::size_t i = 0; i < manager->rankRewards.size(); ++i) {
        // The middle of the band: with a pitch of 90 the first lies 45 below the top and the
        // fourth 315.
        const float y = top + (static_cast<float>(i) + 0.5f) * pitch;
        // The bands follow one another downwards, so the first one past the list ends the loop.
        // One that is partly inside is still drawn and cut by the clip.
        if (y - pitch / 2 > bottom) break;
        drawOneRankingReward(manager->rankRewards[i].get(), platform::Vec2(centre.x, y), input);
    }
    gr->reSetClip();
}

void LobbyInfinityTower::drawOneRankingReward(InfinityTowerRankReward* band, platform::Vec2 pos, bool) {
    RXGraphics* gr = g();
    const std::string label = rankBandLabel(*band);
    gr->setObjStr(eventAni, kRankRewardRow, kBandFrame, 5, label);
    gr->drawAniOneFrame(eventAni, pos, kRankRewardRow, kBandFrame, nullptr);
    // Ranks 1 to 3 show their medal at the band's place 2.
    const float sc = gr->scale;
    // Must match the blank case in rankBandLabel: if one changes alone, a rank shows both medal
    // and number, or neither.
    if (band->firstRank == band->lastRank && band->firstRank >= 1 && band->firstRank <= 3) {
        platform::Vec2 origin = pos;
        const platform::Vec2 medal = gr->getObjPos(eventAni, kRankRewardRow, kBandFrame, 2, &origin);
        gr->setObjStr(eventAni, kRankRewardRow, kMedalFrame, 1, std::to_string(band->firstRank));
        gr->drawAniOneFrame(eventAni, medal, kRankRewardRow, kMedalFrame, nullptr);
    }
    // The band has two icon places, objects 3 and 4, so any further reward is not shown.
    for (int r = 0; r < std::min(band->rewardCount, 2); ++r) {
        platform::Vec2 origin = pos;
        const platform::Vec2 icon = gr->getObjPos(eventAni, kRankRewardRow, kBandFrame, 3 + r, &origin);
        LobbyManager::Instance()->drawItemIcon(icon, band->rewards[r].itemId.getInt(), 0.6f, 1, 0, nullptr);
        gr->drawAniOneObjStr(menu1Ani, platform::Vec2(icon.x, icon.y - kAmountRise * sc), kAmountRow, kAmountFrame, 1,
                             "x" + RXUtil::addComma(band->rewards[r].amount.str()), nullptr);
    }
}

// Draws the coin balance, the time left in the season and then the goods. Each is placed by
// goodsPos from its index, which also picks its animation ticker.
void LobbyInfinityTower::drawInfinityShop(bool input) {
    RXGraphics* gr = g();
    drawPanel(kShopRow);
    const platform::Vec2 centre(gr->centerX, gr->centerY);
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    gr->setObjStr(eventAni, kShopRow, kCoinFrame, 2,
                  RXUtil::addComma(items->get(static_cast<ItemInfo::ETYPE>(kTowerCoin)).str()));
    gr->drawAniOneFrame(eventAni, centre, kShopRow, kCoinFrame, nullptr);
    platform::Vec2 coin = centre;
    LobbyManager::Instance()->drawItemIcon(gr->getObjPos(eventAni, kShopRow, kCoinFrame, 3, &coin), kTowerCoin, 0.4f,
                                           0, 0, nullptr);
    gr->drawAniOneObjStr(eventAni, centre, kShopRow, kShopTimeFrame, 0,
                         gr->getStrData(kShopTimeRow) + " " + RXUtil::TimeToString5(manager->getSeasonRemainTime()),
                         nullptr);
    for (std::size_t i = 0; i < manager->shopGoods.size(); ++i)
        drawOneShopGoods(manager->shopGoods[i].get(), goodsPos(static_cast<int>(i)), static_cast<int>(i), input);
}

void LobbyInfinityTower::drawOneShopGoods(InfinityShopGoods* goods, platform::Vec2 pos, int index, bool input) {
    RXGraphics* gr = g();
    LobbyManager* lobby = LobbyManager::Instance();
    const int id = goods->reward.itemId.getInt();
    gr->setObjStr(eventAni, kShopRow, kGoodsFrame, 4, lobby->getItemName(id));
    gr->setObjStr(eventAni, kShopRow, kGoodsFrame, 3, "x" + RXUtil::addComma(goods->reward.amount.str()));
    gr->setObjStr(eventAni, kShopRow, kGoodsFrame, 7, RXUtil::addComma(goods->price.str()));
    gr->drawAniOneFrame(eventAni, pos, kShopRow, kGoodsFrame, nullptr);
    // The whole frame is the buy button. It is laid down before the info button, which lies over
    // its picture.
    gr->drawEmptyButton(eventAni, kShopRow, kGoodsFrame, 0, pos, [this, goods](int) { doButtonBuyGoods(goods); },
                        input, nullptr, false, 0, 0);
    platform::Vec2 origin = pos;
    const platform::Vec2 picture = gr->getObjPos(eventAni, kShopRow, kGoodsFrame, 5, &origin);
    GameManager* game = GameManager::Instance();
    // Only ids of the unit kind are looked up among the player's units. If none is found the goods
    // are drawn like an ordinary item.
    PlayerInfo* unit = game->getDataKind(id) == kUnitDataKind
                           ? UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(id, 0)
                           : nullptr;
    if (unit) {
        lobby->drawPlayerStoreIcon(picture, unit, 0.8f, 1, 0, &shopTickers[index % kShopTickers]);
        // The info button is offered for units the player already owns.
        if (unit->isHave())
            gr->drawButton(menuAni, kInfoRow, kInfoFrame, picture,
                           [unit](int) {
                               // The main lobby is looked up when the button is tapped, not when
                               // it is drawn, so the tap does nothing if there is none by then.
                               if (LobbyMain* main = LobbyManager::Instance()->lobbyMain)
                                   main->doButtonUnitInfoPopup(unit);
                           },
                           {.active = input});
    } else {
        lobby->drawItemIcon(picture, id, 0.8f, 1, 0, nullptr);
    }
    lobby->drawItemIcon(gr->getObjPos(eventAni, kShopRow, kGoodsFrame, 6, &origin), goods->priceItem.getInt(), 0.35f,
                        0, 0, nullptr);
    // Drawn last so that the mark covers the picture, name and price.
    if (goods->bought) gr->drawAniOneFrame(eventAni, pos, kShopRow, kSoldOutFrame, nullptr);
}

// Plain list used where there is no main lobby to show the podium. The rows are 120 design units
// apart, at 330, 450 and 570 for the first three, with the player's own rank at the bottom.
void LobbyInfinityTower::drawTop3(bool) {
    drawPanel(kTop3Row);
    for (std::size_t i = 0; i < top3.size(); ++i) {
        const float y = 330.0f + static_cast<float>(i) * 120.0f;
        text(360.0f, y, std::to_string(top3[i]->rank) + ". " + top3[i]->nickname + " " + top3[i]->score.str(), 0.36f);
    }
    const int rank = manager->myRanking.rank;
    text(360.0f, 1120.0f, rank < 1 ? std::string("-") : std::to_string(rank), 0.36f);
}
