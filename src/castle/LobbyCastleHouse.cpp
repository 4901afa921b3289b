/*
 * Shows the castle's houses as a scrolling list, lets the player place a unit in each, start it
 * and collect its gold, and plays small walkers behind the running ones. init takes the house
 * record, loads the walkers and sizes the list, and has to run before the list can be drawn. From
 * then on drawMain does the work on each frame: it advances the walkers, draws every visible entry
 * by its house's state and, in the popup state, the unit popup on top. Taps end in short handlers
 * that pass the house to the record, and the next draw shows the outcome.
 */
#include "castle/LobbyCastleHouse.h"

#include <algorithm>

#include "castle/CastleActions.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 16: frame 0 the backdrop; 1 the header (object 7 the gold, 2 the
// entries' x; its area the list); 2 an entry (object 4 the name; its area one entry); 3 the
// house pictures (object = variant); 5 an empty house; 6 the start button; 7 the place-a-unit
// button (object 1 the empty mark's place); 8 an idle house with a unit (object 0 the unit's
// place); 9 a running house (object 2 the time left); 11 the collect button (object 3 the
// gold); 12 a locked house (1 the difficulty, 2 the requirement); 13 the unit popup (its area
// the icon list); 14 the gold panel (object 2); 15 the popup's close; 16 and 17 equip all and
// collect all, from the bottom centre.
constexpr int kCastleHouseRow = 16;
constexpr int kCastleHouseFrameBack = 0, kCastleHouseFrameHeader = 1, kFrameEntry = 2, kCastleHouseFramePicture = 3, kFrameEmpty = 5;
constexpr int kFrameStart = 6, kFramePlace = 7, kFrameIdle = 8, kFrameRunning = 9, kCastleHouseFrameDone = 11;
constexpr int kFrameLocked = 12, kCastleHouseFramePopup = 13, kFrameGold = 14, kCastleHouseFrameClose = 15, kFrameEquipAll = 16;
constexpr int kFrameCollectAll = 17;
constexpr int kObjGold = 7, kObjEntryX = 2, kCastleHouseObjName = 4, kObjEmptyMark = 1, kObjUnit = 0, kCastleHouseObjTime = 2;
constexpr int kObjDoneGold = 3, kObjDifficulty = 1, kObjRequirement = 2, kObjGoldText = 2;
// "menu_unit" (1, 16) marks an empty house; "velmarch_menu" (2, 0) is a unit icon's touch area.
constexpr int kEmptyMarkRow = 1, kEmptyMarkFrame = 16;
constexpr int kIconRow = 2, kIconFrame = 0;
constexpr int kCastleHouseHelpKind = 2001, kCastleHouseHelpEntry = 4;
constexpr int kTextGoldPerMinute = 1276;
// The list ends 110 design pixels above the screen bottom; popup columns are 120 apart.
constexpr float kListBottomGap = 110.0f;
constexpr float kPopupColumnStep = 120.0f;
constexpr float kPopupRowGap = 20.0f;
// The unit in an entry: 50 design pixels down, at 0.6 of its own size (stat 63 / 10,000).
constexpr float kUnitDrop = 50.0f;
constexpr float kUnitSize = 0.6f;
constexpr int kUnitSizeStat = 63;
constexpr int kMotionStand = 0, kMotionWorkMelee = 6, kMotionWorkRanged = 5;
// The lanes: a 5 in 100 chance a frame to start, 4 to 7 seconds of walking at 0.3 to 2.0 of
// the kind's step, from 500 design pixels left of the entry; a fall lasts 3 seconds.
constexpr int kLaneStartChance = 5;
// With the raise taken off, lane 0 runs 50 design pixels below the entry's point (90 - 40) and
// lane 1 at 57.
constexpr float kLaneStartX = -500.0f, kLaneTop = 90.0f, kLaneStepY = 7.0f, kLaneRaise = 40.0f;
constexpr float kLaneFallSeconds = 3.0f, kLaneTurnX = 100.0f, kLaneStepScale = 15.0f;
constexpr float kLaneSpeedMin = 0.3f, kLaneSpeedMax = 2.0f, kLaneTicker = 1.5f;

UserDataManager* player() { return UserDataManager::Instance(); }

// A reference to the shared engine, not a copy: a copy would leave the shared state where it was
// and repeat the same numbers.
std::mt19937& randomEngine() { return RXRandomUtility::m_randomEngine; }

}  // namespace

LobbyCastleHouse::LobbyCastleHouse() = default;

// The order counts: the house record comes first because the steps after it read it, and setAnchor
// comes before setScroll, which places the list from the anchor.
void LobbyCastleHouse::init() {
    housesInfo = player()->getCastleManager()->getHouseInfo();
    for (const auto& house : housesInfo->houseList) setForceUnit(house.get());
    setAnchor();
    drawState = 0;
    selectedHouse = nullptr;
    setState(kStateList);
    setScroll(0);
    refreshHouseBadges(*housesInfo);
}

// Gives a house its walkers: one animation for each kind, and a ticker at the common speed for
// each lane. The lanes later point into this array of kinds.
void LobbyCastleHouse::setForceUnit(CastleOneHouseInfo* house) {
    house->forceCount = house->forceCount2 = CastleOneHouseInfo::kForceKinds;
    for (int k = 0; k < CastleOneHouseInfo::kForceKinds; ++k) {
        HouseForce& force = house->forces[static_cast<std::size_t>(k)];
        // Kind 0 loads "tamsel_mon01", kind 1 "tamsel_mon02". The 0 is part of the text, not
        // padding.
        force.aniName = "tamsel_mon0" + std::to_string(k + 1);
        force.ani = takeAni(force.aniName.c_str());
    }
    for (HouseLane& lane : house->lanes) {
        lane.ticker.reset(1);
        lane.ticker.setSpeed(kLaneTicker);
    }
}

// Sets up the list's scroll window from the header's area; the argument is not used. The entry
// count is taken here, so the method has to run again if the number of houses changes.
void LobbyCastleHouse::setScroll(int) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 base = anchor();
    listCount = static_cast<int>(housesInfo->houseList.size());
    // At least 1, so that an entry without an area cannot give the list rows of no height.
    listItemHeight = std::max(1, static_cast<int>(g->getAreaH(menu1Ani, kCastleHouseRow, kFrameEntry, 0)));
    const float top = base.y + g->getAreaY(menu1Ani, kCastleHouseRow, kCastleHouseFrameHeader, 0);
    // The window reaches from the header's top edge to the gap above the screen bottom: on a
    // screen 1,920 high at scale 1 with the top at 300, it is 1920 - 110 - 300 = 1,510 high.
    setVerticalList(&listScroll, listCount, listItemHeight, base.x + g->getAreaX(menu1Ani, kCastleHouseRow, kCastleHouseFrameHeader, 0), top,
                    g->getAreaW(menu1Ani, kCastleHouseRow, kCastleHouseFrameHeader, 0), g->height - kListBottomGap * g->scale - top);
}

// --- The list

// The house list runs on to 110 above the screen's bottom, and the two buttons (collect all,
// equip all) float over its end; both stand from the bottom and scale with the view.
namespace {
// The layout exception below names the same words in brackets, so the two have to be changed
// together.
constexpr const char* kListButtonsTag = "house buttons";
}
RX_LAYOUT_EXCEPTION("houses: the list's end under the two buttons", "covered", "(house buttons)",
                    "the buttons float over the list's end, which scrolls out from under them");

// Draws from back to front: backdrop, header, list, the two floating buttons, the way back and,
// last, the popup.
void LobbyCastleHouse::drawMain(unsigned char enabled) {
    // Entered without its init (the hub set its state): only the way back.
    if (!housesInfo) {
        drawBackAndBar(enabled);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 base = anchor();
    // While the popup is open the list is still drawn behind it, but takes no taps.
    const bool input = enabled && state == kStateList;

    g->drawAniOneFrame(menu1Ani, base, kCastleHouseRow, kCastleHouseFrameBack, nullptr);
    g->setObjStr(menu1Ani, kCastleHouseRow, kCastleHouseFrameHeader, kObjGold,
                 RXUtil::addComma(player()->getItemInfo()->get(ItemInfo::GOLD)));
    g->drawAniOneFrame(menu1Ani, base, kCastleHouseRow, kCastleHouseFrameHeader, nullptr);
    drawHelpButton(base, kCastleHouseHelpKind, kCastleHouseHelpEntry, input);

    // Runs for every house, whatever its state and even if it is scrolled out of view. It only
    // handles starts and timers; the walkers move and leave in drawOneDefenceForceBattle, which
    // draws running houses only.
    for (const auto& house : housesInfo->houseList) procOneDefenceForceBattle(house.get());

    // Only x comes from the header; the list passes in the y of each entry.
    const float x = g->getObjPos(menu1Ani, kCastleHouseRow, kCastleHouseFrameHeader, kObjEntryX, const_cast<platform::Vec2*>(&base)).x;
    drawVerticalList(&listScroll, listCount, input, [this, x, input](int i, float y) {
        drawOneHouse(housesInfo->houseList[static_cast<std::size_t>(i)].get(), platform::Vec2(x, y), input);
    });

    const platform::Vec2 bottom(g->width / 2.0f, g->height);
    {
        // The tag holds until the end of this block, so it covers the two floating buttons and not
        // the back button after them.
        RXGraphics::DrawTag tag(g, kListButtonsTag);
        g->drawButton(menu1Ani, kCastleHouseRow, kFrameCollectAll, bottom, [this](int) { doButtonColletAll(); },
                      {.active = input, .dot = housesInfo->hasDoneHouse});
        g->drawButton(menu1Ani, kCastleHouseRow, kFrameEquipAll, bottom, [this](int) { doButtonEquipAll(); },
                      {.active = input, .dot = housesInfo->hasDeployableUnit});
    }
    drawBackAndBar(input ? 1 : 0);
    // Gets the caller's flag and not the local one, which is false for as long as the popup is
    // open.
    if (state == kStatePopup) drawUnitSelectPopup(enabled);
}

void LobbyCastleHouse::drawOneHouse(CastleOneHouseInfo* house, platform::Vec2 at, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const bool input = enabled != 0;
    g->drawAniOneObj(menu1Ani, at, kCastleHouseRow, kCastleHouseFramePicture, house->get(CastleOneHouseInfo::PICTURE).getInt(), nullptr);
    // Drawn between the house picture and the entry frame, so the walkers pass in front of the
    // house and behind the frame.
    if (house->state() == CastleOneHouseInfo::RUNNING) drawOneDefenceForceBattle(house, at);
    g->setObjStr(menu1Ani, kCastleHouseRow, kFrameEntry, kCastleHouseObjName, house->name);
    g->drawAniOneFrame(menu1Ani, at, kCastleHouseRow, kFrameEntry, nullptr);

    // A house that is not open shows its difficulty and requirement and leaves before the state is
    // looked at, so it offers no button.
    if (!house->isOpen()) {
        g->setObjStr(menu1Ani, kCastleHouseRow, kFrameLocked, kObjDifficulty, house->difficultyName);
        g->setObjStr(menu1Ani, kCastleHouseRow, kFrameLocked, kObjRequirement, house->requirementText);
        g->drawAniOneFrame(menu1Ani, at, kCastleHouseRow, kFrameLocked, nullptr);
        return;
    }
    const auto choose = [this, house](int) { doShowUnitSlotSelect(house); };
    const unsigned char deployable = housesInfo->hasDeployableUnit;
    switch (house->state()) {
        case CastleOneHouseInfo::IDLE:
            // Unit id 0 stands for an empty house: it gets the place button and a mark, and no
            // start button.
            if (house->unitId() == 0) {
                g->drawAniOneFrame(menu1Ani, at, kCastleHouseRow, kFrameEmpty, nullptr);
                g->drawButton(menu1Ani, kCastleHouseRow, kFramePlace, at, choose,
                              {.active = input, .scroll = &listScroll, .dot = deployable});
                // The mark is only decoration, so it is left out when its animation is missing;
                // the button above works without it.
                if (menuUnitAni)
                    g->drawAniOneFrame(menuUnitAni, g->getObjPos(menu1Ani, kCastleHouseRow, kFramePlace, kObjEmptyMark, &at),
                                       kEmptyMarkRow, kEmptyMarkFrame, &house->unitTicker);
            } else {
                g->drawAniOneFrame(menu1Ani, at, kCastleHouseRow, kFrameIdle, nullptr);
                // A rate of 1200 puts "1,200" in place of "[num]".
                g->setObjStr(menu1Ani, kCastleHouseRow, kFrameGold, kObjGoldText,
                             RXUtil::replaceString(RXStringTable::text(kTextGoldPerMinute), "[num]",
                                                   RXUtil::addComma(house->get(CastleOneHouseInfo::GOLD_PER_MINUTE))));
                g->drawAniOneFrame(menu1Ani, at, kCastleHouseRow, kFrameGold, nullptr);
                g->drawButton(menu1Ani, kCastleHouseRow, kFrameStart, at, [this, house](int) { doButtonStartDefence(house); },
                              {.active = input, .scroll = &listScroll, .dot = true});
                drawOneHero(house, g->getObjPos(menu1Ani, kCastleHouseRow, kFrameIdle, kObjUnit, &at), 0);
                // An unseen button over the place-a-unit area: it opens the same popup as for an
                // empty house, so the unit can be exchanged until the house is started.
                g->drawEmptyButton(menu1Ani, kCastleHouseRow, kFramePlace, 0, at, choose, input, &listScroll, deployable != 0, 0,
                                   0);
            }
            break;
        case CastleOneHouseInfo::RUNNING: {
            g->setObjStr(menu1Ani, kCastleHouseRow, kFrameRunning, kCastleHouseObjTime, RXUtil::TimeToString2(house->getRemainTime()));
            g->drawAniOneFrame(menu1Ani, at, kCastleHouseRow, kFrameRunning, nullptr);
            // The place is taken from the idle frame in all three states, so the unit does not
            // jump when the house starts or finishes. A running house has no button, so its unit
            // cannot be exchanged here.
            drawOneHero(house, g->getObjPos(menu1Ani, kCastleHouseRow, kFrameIdle, kObjUnit, &at), 1);
            RXInteger earned(house->getCurrRewardValue());
            // setString has to come first, since the next line reads the text it prepares.
            earned.setString();
            g->setObjStr(menu1Ani, kCastleHouseRow, kFrameGold, kObjGoldText, earned.displayText);
            g->drawAniOneFrame(menu1Ani, at, kCastleHouseRow, kFrameGold, nullptr);
            break;
        }
        // Any state other than idle or running ends up here, with the gold to collect and the
        // button that collects it.
        default: {
            g->setObjStr(menu1Ani, kCastleHouseRow, kCastleHouseFrameDone, kObjDoneGold, RXUtil::addComma(house->getCurrRewardValue()));
            drawOneHero(house, g->getObjPos(menu1Ani, kCastleHouseRow, kFrameIdle, kObjUnit, &at), 0);
            g->drawButton(menu1Ani, kCastleHouseRow, kCastleHouseFrameDone, at, [this, house](int) { doRewardHouseComplete(house); },
                          {.active = input, .scroll = &listScroll, .dot = true});
            break;
        }
    }
}

// Draws the house's unit, standing for mode 0 and working otherwise. Nothing is drawn when the
// player has no unit with the house's id or the unit has no animation name.
void LobbyCastleHouse::drawOneHero(CastleOneHouseInfo* house, platform::Vec2 at, int mode) {
    PlayerInfo* unit = player()->getPlayerBattleInfo()->findUnit(house->unitId(), 0);
    if (!unit || unit->aniName.empty()) return;
    RXGraphics* g = RXGraphics::Instance();
    HouseForce& force = house->unitForce;
    // The house keeps the loaded animation together with its name, so a load happens only when the
    // unit's animation changes. If a load fails, the pointer stays null and the next draw tries
    // again.
    if (!force.ani || force.aniName != unit->aniName) {
        force.ani = g->loadAniData(unit->aniName, g->scale, true, false, true);
        force.aniName = unit->aniName;
    }
    if (!force.ani) return;
    at.y += kUnitDrop * g->scale;
    // The stat counts 10,000 as full size: 10,000 gives 0.6 and 15,000 gives 0.9.
    g->setAniSize(static_cast<float>(unit->getInt(kUnitSizeStat)) / 10000.0f * kUnitSize);
    // The unit is mirrored in every state but the finished one.
    g->setAniFlip(house->state() != CastleOneHouseInfo::DONE);
    // Mode 0 stands. Otherwise the unit's value 2 picks the working motion: 0 gives motion 6,
    // anything else motion 5.
    const int motion = mode == 0 ? kMotionStand : unit->getInt(2) == 0 ? kMotionWorkMelee : kMotionWorkRanged;
    g->drawAni(force.ani, at, motion, &house->unitTicker);
    // Size and flip are shared drawing state; left as they are, they would carry over to the next
    // thing drawn.
    g->setAniSize(1.0f);
    g->setAniFlip(false);
}

// --- The lanes (display only)

void LobbyCastleHouse::procOneDefenceForceBattle(CastleOneHouseInfo* house) {
    // Each lane goes round a small cycle: inactive, walking, falling, and inactive again. This
    // method makes the first two changes; the drawing makes the last one.
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const float dt = g->frameTime;
    for (int i = 0; i < CastleOneHouseInfo::kLanes; ++i) {
        HouseLane& lane = house->lanes[static_cast<std::size_t>(i)];
        if (!lane.active) {
            // The draw gives 0 to 99, and 0 to 4 start the lane. It is made once a frame, so at 60
            // frames a second a free lane waits about 20 frames, a third of a second, on average.
            if (RXRandomUtility::getRandomIntValue(0, 99, randomEngine()) >= kLaneStartChance) continue;
            const int kind = RXRandomUtility::getRandomIntValue(0, house->forceCount - 1, randomEngine());
            // Points into the house's own array, so the kinds must stay in place while a lane is
            // active.
            lane.force = &house->forces[static_cast<std::size_t>(kind)];
            lane.motion = HouseLane::WALK;
            lane.drawMotion = HouseLane::kDrawWalk;
            // Whole seconds only: 4, 5, 6 or 7.
            lane.timer = 4.0f + static_cast<float>(RXRandomUtility::getRandomIntValue(0, 3, randomEngine()));
            lane.speed = RXRandomUtility::getRandomFloatValue(kLaneSpeedMin, kLaneSpeedMax, randomEngine());
            lane.step = 0.3f;
            lane.x = kLaneStartX * s;
            lane.y = (kLaneTop + kLaneStepY * static_cast<float>(i)) * s;
            lane.ticker.reset(-1);
            lane.active = 1;
        } else if (lane.motion == HouseLane::WALK) {
            lane.timer -= dt * g->screenTimeScale;
            // Whichever comes first ends the walk: the time running out, or x passing 100 design
            // pixels to the right of the entry's point. From the start at -500 that is a way of
            // 600.
            if (lane.timer < 0.0f || lane.x > kLaneTurnX * s) {
                lane.drawMotion = HouseLane::kDrawFall;
                lane.timer = kLaneFallSeconds;
                lane.motion = HouseLane::FALL;
                // The fall has to begin at its first picture, as its end is what frees the lane.
                lane.ticker.reset(1);
            }
        } else {
            lane.timer -= dt;
        }
    }
}

// Draws a running house's walkers and also moves them. Lanes that are inactive or whose animation
// did not load are passed over.
void LobbyCastleHouse::drawOneDefenceForceBattle(CastleOneHouseInfo* house, platform::Vec2 at) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    g->setAniFlip(true);
    for (HouseLane& lane : house->lanes) {
        if (!lane.active || !lane.force || !lane.force->ani) continue;
        g->setAniSize(lane.force->size);
        g->setAniCostume(lane.force->costume);
        // One step for each draw, and only while walking, so a falling walker stays where it is.
        // With a kind's step of 1, the slowest walker moves 1 x 15 x 0.3 = 4.5 and the fastest 30.
        if (lane.motion == HouseLane::WALK) lane.x += lane.force->step * kLaneStepScale * lane.speed;
        const bool ended =
            g->drawAni(lane.force->ani, at.x + lane.x, at.y + lane.y - kLaneRaise * s, lane.drawMotion, &lane.ticker);
        // The lane is freed when the fall's animation reports its end, not by its timer. After
        // that procOneDefenceForceBattle may start it again.
        if (lane.motion == HouseLane::FALL && ended) lane.active = 0;
    }
    // Each walker sets its own size and costume, so all three settings go back to their defaults
    // after the last one.
    g->setAniSize(1.0f);
    g->setAniCostume(0);
    g->setAniFlip(false);
}

// --- The unit popup

void LobbyCastleHouse::doShowUnitSlotSelect(CastleOneHouseInfo* house) {
    RXGraphics* g = RXGraphics::Instance();
    // Remembered until the closing motion is over, so that the unit tapped in the popup has a
    // house to go to.
    selectedHouse = house;
    state = kStatePopup;
    const int count = housesInfo->fillCandidates();
    // Back to zero, so the icons appear one after another again at each opening.
    popupStepTime = 0.0f;
    popupRowHeight =
        std::max(1, static_cast<int>(g->getAreaH(menuAni, kIconRow, kIconFrame, 0) + kPopupRowGap * g->scale));
    // Rounded up, so a last row that is not full still counts: with five columns, 11 units would
    // make (11 + 4) / 5 = 3 rows, and no units make none.
    const int rows = (count + kPopupColumns - 1) / kPopupColumns;
    const float top = g->centerY + g->getAreaY(menu1Ani, kCastleHouseRow, kCastleHouseFramePopup, 0);
    setVerticalList(&popupScroll, rows, popupRowHeight, g->centerX + g->getAreaX(menu1Ani, kCastleHouseRow, kCastleHouseFramePopup, 0), top,
                    g->getAreaW(menu1Ani, kCastleHouseRow, kCastleHouseFramePopup, 0), g->getAreaH(menu1Ani, kCastleHouseRow, kCastleHouseFramePopup, 0));
    showPopup(0, 0);
}

void LobbyCastleHouse::drawUnitSelectPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    // True once the closing motion is over. Only then does the list take taps again; the selected
    // house and the scroll area are cleared, and nothing more is drawn.
    if (getPopupScale()) {
        state = kStateList;
        selectedHouse = nullptr;
        g->setScrollRect(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    g->resetButton();
    beginPopupMotion();
    const bool input = enabled != 0;
    const float s = g->scale;
    popupStepTime += g->frameTime;
    const platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { doButtonHidePopup(); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, input, nullptr, 0, 0);
    if (input) g->setBackButtonAction(close, 1);
    g->drawAniOneFrame(menu1Ani, centre, kCastleHouseRow, kCastleHouseFramePopup, nullptr);
    g->drawButton(menu1Ani, kCastleHouseRow, kCastleHouseFrameClose, centre, close, {.active = input});

    UserDataManager* user = player();
    const int count = static_cast<int>(user->displayList.size());
    g->setScrollRect(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH);
    const int offset = g->getScrollPos(&popupScroll, input ? 1 : 0, 0);
    // Icons that stick out of the window are cut off from here on. The loop is only left by its
    // end or a break, so the clip is always lifted below.
    g->setClip(popupScroll.windowX, popupScroll.windowY, popupScroll.windowW, popupScroll.windowH, 0);
    const float half = static_cast<float>(popupRowHeight) / 2.0f;
    const float listBottom = popupScroll.windowY + popupScroll.windowH;
    LobbyManager* lobby = LobbyManager::Instance();
    for (int row = 0; row * kPopupColumns < count; ++row) {
        // The middle of the row, as the icons are placed by their centre.
        const float y = static_cast<float>(offset + row * popupRowHeight) + half;
        // Rows well above the window are skipped. The extra 100 design pixels keep a row that has
        // only just left it.
        if (y + half + 100.0f * s < popupScroll.windowY) continue;
        for (int column = 0; column < kPopupColumns; ++column) {
            const int i = row * kPopupColumns + column;
            // Covers the unused places of the last row and the staggered entrance: icon i waits
            // until i times the stagger has passed, so icon 0 comes first.
            if (i >= count || popupStepTime <= kIconStagger * static_cast<float>(i)) continue;
            PlayerInfo* unit = user->getPlayerInList(i);
            if (!unit) continue;
            // Column 2 stands in the middle of the screen; at scale 1, column 0 is 240 to its left
            // and column 1 is 120.
            const platform::Vec2 at(centre.x + kPopupColumnStep * s * static_cast<float>(column - 2), y);
            lobby->drawPlayerOnlyIcon(at, unit, 1.0f, 0, 1, 0, 0, 0);
            g->drawEmptyButton(
                menuAni, kIconRow, kIconFrame, 0, at, [this, unit](int) { doButtonSetSlotUnit(unit); }, input,
                &popupScroll, false, 0, 0);
        }
        // Tested after the row is drawn: the first row that lies wholly below the window is still
        // drawn, and the loop then stops.
        if (y - half > listBottom) break;
    }
    g->reSetClip();
    endPopupMotion();
}

// Places the unit if both it and the house are known, and closes the popup in either case.
void LobbyCastleHouse::doButtonSetSlotUnit(PlayerInfo* unit) {
    if (selectedHouse && unit) housesInfo->placeUnit(selectedHouse, unit->getInt(PlayerInfo::DATA_ID));
    hidePopup(-1, 1, 0);
}

// Returns false when no popup is open, so a caller can tell that there was nothing to close. The
// state stays on the popup until drawUnitSelectPopup sees the closing motion end.
bool LobbyCastleHouse::doButtonHidePopup() {
    if (state != kStatePopup) return false;
    hidePopup(-1, 1, 0);
    return true;
}

// --- Actions

void LobbyCastleHouse::doButtonStartDefence(CastleOneHouseInfo* house) { housesInfo->start(house); }

// Like the other actions here, it leaves the work to the house record and refreshes nothing
// itself: the list reads the houses again on each draw.
void LobbyCastleHouse::doButtonEquipAll() { housesInfo->equipAll(); }

void LobbyCastleHouse::doButtonColletAll() { housesInfo->collectAll(); }

void LobbyCastleHouse::doRewardHouseComplete(CastleOneHouseInfo* house) { housesInfo->collect(house); }
