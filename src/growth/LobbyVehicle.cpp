// LobbyVehicle: tabs, the frame, the level-up, enchant and special tabs and the preview.
#include "growth/LobbyVehicle.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/PlayerManager.h"
#include "castle/LobbyCastle.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyVehicleLayout.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

using namespace vehiclelayout;

namespace {
// Draws the vehicle screen's three tabs each frame and routes their buttons to the action methods.
// Opening the screen runs init, whose setState fetches the vehicle manager and sets up the tab;
// after that drawMain picks the tab's drawing by state. The tabs share one selection, made of an
// index, a vehicle, its animation and its ticker. The level-up and special tabs derive the vehicle
// from the index each frame, while the enchant tab shows the first normal vehicle. They also share
// one level-up effect flag, which setState clears so that an effect begun on one tab does not run
// on in another.
RXGraphics* vehicleGfx() { return RXGraphics::Instance(); }
// Read again at each call, including at the moment a button is pressed; the callers test it for
// null before use.
LobbyMain* vehicleLobbyMain() { return LobbyManager::Instance()->lobbyMain; }
}  // namespace

platform::Vec2 LobbyVehicle::origin() const { return growth::designOrigin(); }

float LobbyVehicle::topLift() const { return growth::TallBands{origin()}.lift(); }

platform::Vec2 LobbyVehicle::topPoint() const { return growth::TallBands{origin()}.top(); }

platform::Vec2 LobbyVehicle::middlePoint() const { return growth::TallBands{origin()}.middle(); }

platform::Vec2 LobbyVehicle::tabAnchor() const { return growth::TallBands{origin()}.tabAnchor(); }

// For items laid out by hand at the top, such as the held count and the help button: adding the
// lift keeps them in line with the pictures drawn in the top band.
platform::Vec2 LobbyVehicle::toScreenTop(platform::Vec2 design) const {
    platform::Vec2 p = toScreen(design);
    p.y += topLift();
    return p;
}

// The lambda draws the back picture at whatever point drawStretched hands it, so how the panel
// covers a tall screen is decided in TallBands alone.
void LobbyVehicle::drawPanel() {
    growth::TallBands{origin()}.drawStretched(
        kPanelBottom, [&](platform::Vec2 at) { vehicleGfx()->drawAniOneFrame(menuAni, at, kRow, vehiclelayout::kBackIndex, nullptr); });
}

// Both lists hold object indexes within the one frame: those in top follow the top band, those in
// middle the middle band. An index belongs to that frame's picture, so the lists must change with
// the sheet.
void LobbyVehicle::drawBanded(int frame, std::initializer_list<int> top, std::initializer_list<int> middle) {
    growth::TallBands{origin()}.drawBanded(menuAni, kRow, frame, top, middle);
}

// Each sheet has its own null test, so a repeated call fetches just the ones still absent. The
// unit sheet is looked up and not loaded here, so its pointer depends on the sheet being known to
// the graphics already.
void LobbyVehicle::loadSheets() {
    RXGraphics* g = vehicleGfx();
    if (!menuUnitAni) menuUnitAni = g->findAnimation("menu_unit");
    if (!menuAni) menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    if (!menu1Ani) menu1Ani = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
}

void LobbyVehicle::init() {
    RXUICanvas::init();
    loadSheets();
    // Cleared before setState, which reads it to choose between the first vehicle and the equipped
    // one.
    selectedVehicle = nullptr;
    // Forces the next call through setState's equality test. If the screen was left on the
    // level-up tab, setState would otherwise return at once and keep the old manager and
    // selection.
    state = -1;
    setState(kTabLevelup);
    // setState does not touch selectedTab, and doButtonTap compares against it, so the two must be
    // set together.
    selectedTab = kTabLevelup;
    levelupEffect = 0;
}

void LobbyVehicle::setState(int tab) {
    if (tab == state) return;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    // Fetched again on each change of tab. Without a profile it becomes null while state still
    // takes the new tab; drawMain notices the null and runs init again.
    vehicleManager = profile ? profile->getVehicleManager() : nullptr;
    stepTime = 0;
    levelupEffect = 0;
    levelupEffectTicker.reset(1);
    levelupEffectTicker2.reset(1);
    // Set before the null test below, so a tab counts as entered even when there was no manager to
    // set it up from.
    state = tab;
    if (!vehicleManager) return;
    VehicleManager* m = vehicleManager;
    switch (tab) {
        case kTabLevelup: {
            // The equipped value is used as an index into the normal vehicles. Anything outside
            // that list, below 0 or past its end, falls back to 0: with 8 normal vehicles, 3 can
            // be opened on and 12 cannot. Coming back from another tab with a vehicle still
            // selected opens on the equipped one.
            const int equipped = m->get(VehicleManager::EQUIPPED).getInt();
            const bool normalEquipped = equipped >= 0 && equipped < static_cast<int>(m->normalVehicles.size());
            // Entering the screen clears the selection, so it opens on the first vehicle.
            selectedVehicleIndex = selectedVehicle && normalEquipped ? equipped : 0;
            // An empty list selects null, so index 0 is not used as a subscript there.
            selectVehicle(m->normalVehicles.empty() ? nullptr
                                                    : m->normalVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
            setDisplayNormalVehicleInfo();
            break;
        }
        // No vehicle is selected here; drawEnchantTab switches to the first normal vehicle when it
        // first draws.
        case kTabEnchant:
            selectedVehicleIndex = 0;
            selectedEnchantLine = 0;
            setDisplayEnchantInfo();
            break;
        case kTabSpecial:
            selectedVehicleIndex = 0;
            // Reset here too because drawSpecialTab uses the enchant line to ask for the held item
            // count.
            selectedEnchantLine = 0;
            selectVehicle(m->specialVehicles.empty() ? nullptr : m->specialVehicles[0]);
            setDisplaySpecialVehicleInfo();
            setSpecialScroll();
            break;
        default:
            break;
    }
}

void LobbyVehicle::doButtonTap(int tab) {
    if (tab == selectedTab) return;
    selectedTab = tab;
    setState(tab);
}

// The one place that changes the selection, so that vehicle, animation and ticker stay in step.
// Null clears it. Without an active battle the animation stays null, and drawVehicle then looks it
// up by name while drawing. The ticker restarts, so calling this every frame would hold the
// preview at its start; callers compare first.
void LobbyVehicle::selectVehicle(VehicleInfo* vehicle) {
    selectedVehicle = vehicle;
    vehicleAni = nullptr;
    if (vehicle)
        if (PlayerManager* battle = PlayerManager::getActive()) vehicleAni = battle->getPlayerAni(vehicle->aniName);
    vehicleTicker.reset(-1);
}

// --- The frame

void LobbyVehicle::drawMain(unsigned char enabled) {
    RXGraphics* g = vehicleGfx();
    LobbyMain* main = vehicleLobbyMain();
    if (!menuAni) loadSheets();
    // Covers a first draw before init and an earlier setState that found no profile. While there
    // is still no profile this repeats each frame, and the tab's content is skipped below.
    if (state < 0 || !vehicleManager) init();
    const platform::Vec2 o = origin();
    growth::dimUnderHeader(o.y);
    growth::drawUnderHeader(menuAni, platform::Vec2(g->centerX, g->centerY), kFrameRow, kFrameIndex);
    const bool input = enabled != 0;
    // The tab methods use vehicleManager without testing it, so this condition is their
    // precondition.
    if (menuAni && vehicleManager) {
        switch (state) {
            case kTabLevelup:
                drawLevelupTab(input);
                break;
            case kTabEnchant:
                drawEnchantTab(input);
                break;
            case kTabSpecial:
                drawSpecialTab(input);
                break;
            default:
                break;
        }
    }
    // The back key does what the bar's first button does.
    if (main) {
        // Read once so that the bar and the back key agree within the frame: while the main lobby
        // has a state of its own open, the bar is drawn disabled and the back key is not claimed
        // here.
        const bool mainFree = main->drawState == 0;
        main->drawMainMenu(mainFree ? 1 : 0);
        if (mainFree) vehicleGfx()->setBackButtonAction([m = main](int) { m->doButtonMainMenu(LobbyMain::kBarHero); }, input ? 1 : 0);
    }
    // Comes last so that the fade lies over the tab and the bar.
    drawFade();
}

// Needs a manager for the notice dots. The tabs call it late in their drawing, so the header lies
// over their pictures.
void LobbyVehicle::drawTabHeader(bool enabled) {
    RXGraphics* g = vehicleGfx();
    const platform::Vec2 o = topPoint();
    VehicleManager* m = vehicleManager;
    const unsigned char dots[3] = {m->noticeLevelup, m->noticeEnchantAny, m->noticeSpecial};
    for (int t = 0; t < 3; ++t) {
        // Each tab owns two neighbouring pictures, selected then unselected. With tab 1 open, tab
        // 2 draws kTabFirst + 5 and tab 1 draws kTabFirst + 2. This relies on the tab constants
        // being 0 to 2 in header order.
        const int picture = vehiclelayout::kTabFirst + 2 * t + (state == t ? 0 : 1);
        g->drawAniOneFrame(menuAni, o, kRow, picture, nullptr);
        // The touch area is taken from the selected picture in both cases, so it stays the same
        // whichever tab is open.
        g->drawEmptyButton(
            menuAni, kRow, vehiclelayout::kTabFirst + 2 * t, 0, o, [this, t](int) { doButtonTap(t); }, enabled, nullptr,
            dots[t] != 0, 0, 0);
    }
}

void LobbyVehicle::drawHelpButton(bool enabled) {
    RXGraphics* g = vehicleGfx();
    LobbyMain* main = vehicleLobbyMain();
    if (!menu1Ani || !main) return;
    // Captured by value, so the button opens the help page of the tab it was drawn on.
    const int page = state;
    g->drawButton(menu1Ani, vehiclelayout::kHelpRow, vehiclelayout::kHelpFrame, toScreenTop(vehiclelayout::kHelpAt),
                  [main, page](int) { main->doButtonShowCaseHelpPopup(kHelpTopic, page); }, {.active = enabled});
}

void LobbyVehicle::drawCentredText(const std::string& text, platform::Vec2 at, float size) {
    RXGraphics* g = vehicleGfx();
    // Sizes as the sheets give them: 50 is one font size.
    g->fntSetSize(size / 50.0f * g->scale);
    g->setColor(255, 255, 255);
    g->drawString(at.x, at.y, text, 0x11);
}

// Draws the fill cut to the share reached, then the text over it. A full gauge ignores both
// numbers, which lets the level cap show a filled bar whatever the stored experience is.
void LobbyVehicle::drawGauge(long long have, long long need, bool full, const std::string& text) {
    RXGraphics* g = vehicleGfx();
    const platform::Vec2 o = origin();
    g->setObjStr(menuAni, kRow, kGaugeIndex, kGaugeTextObject, text);
    float share = 1.0f;
    // 30 of 120 gives 0.25, and having more than needed stops at 1. A need of 0 gives an empty bar
    // and avoids the division.
    if (!full) share = need > 0 ? std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f) : 0.0f;
    // The frame's first hit rectangle, relative to the origin, marks the fill's extent. The fill
    // is drawn whole and the clip narrows it from the right. Without a rectangle just the text
    // appears.
    if (AREARECT* r = g->getHitRectByIdx(menuAni, kRow, kGaugeIndex, 0, 0)) {
        g->setClip(o.x + r->x, o.y + r->y, r->width * share, r->height, 1);
        g->drawAniOneObj(menuAni, o, kRow, kGaugeIndex, kGaugeFillObject, nullptr);
        // Must come before the text, which would otherwise be cut off at the fill's edge.
        g->reSetClip();
    }
    g->drawAniOneObj(menuAni, o, kRow, kGaugeIndex, kGaugeTextObject, nullptr);
}

// Plays two animations at once, one on the gauge and one on the preview, each with its own ticker.
// The gauge's animation decides the length: when drawAni reports its end, both stop and the flag
// is cleared. The enchant tab does not use this method; it plays its effect on the selected line.
void LobbyVehicle::drawEffects() {
    RXGraphics* g = vehicleGfx();
    LobbyMain* main = vehicleLobbyMain();
    // The main lobby's sheet is preferred, with this screen's own as the fallback.
    RXAnimationInfo* fx = main && main->menu1Ani ? main->menu1Ani : menu1Ani;
    if (!levelupEffect || !fx) return;
    const platform::Vec2 o = origin();
    platform::Vec2 at = o;
    const platform::Vec2 gauge = g->getObjPos(menuAni, kRow, kGaugeIndex, kGaugeTextObject, &at);
    if (drawAni(fx, gauge, kGaugeEffectRow, &levelupEffectTicker)) {
        levelupEffect = 0;
        levelupEffectTicker.reset(1);
        levelupEffectTicker2.reset(1);
        return;
    }
    at = middlePoint();
    platform::Vec2 preview = g->getObjPos(menuAni, kRow, kPreviewIndex, kPreviewObject, &at);
    preview.y += 30.0f * g->scale;
    // The size applies to later animation draws as well, so it is put back to 1 straight after.
    g->setAniSize(1.5f);
    drawAni(fx, preview, kPreviewEffectRow, &levelupEffectTicker2);
    g->setAniSize(1.0f);
}

// --- The level-up tab

void LobbyVehicle::drawLevelupTab(bool enabled) {
    RXGraphics* g = vehicleGfx();
    LobbyMain* main = vehicleLobbyMain();
    VehicleManager* m = vehicleManager;
    const platform::Vec2 o = origin();
    const int item = m->get(VehicleManager::LEVELUP_ITEM).getInt();
    // The preview's backdrop and ground in the middle, the name and the held count at the top.
    drawPanel();
    drawBanded(kPreviewIndex, {}, {0, 1, kPreviewObject});
    drawBanded(kLevelupLabelIndex, {kLvCountObject, kLvNameObject}, {});
    if (main) main->drawLobbyItemInfo(toScreenTop(kItemInfoAt), item, -1, enabled);
    drawHelpButton(enabled);
    const int count = static_cast<int>(m->normalVehicles.size());
    if (count > 0) {
        // The index leads and the vehicle follows: changing the index alone is enough for the next
        // frame to show another vehicle. The clamp keeps the subscript valid if the index does not
        // fit this list.
        selectedVehicleIndex = std::clamp(selectedVehicleIndex, 0, count - 1);
        // Compared first because selectVehicle restarts the animation.
        if (selectedVehicle != m->normalVehicles[static_cast<std::size_t>(selectedVehicleIndex)])
            selectVehicle(m->normalVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    }
    if (selectedVehicle) drawVehicle(selectedVehicle);

    const bool atMax = m->isMaxLevel();
    const long long exp = m->get(VehicleManager::EXP).getInt64();
    const long long need = m->get(VehicleManager::EXP_NEED).getInt64();
    // 1250 of 5000 fills a quarter of the bar; at the top level the bar is full and reads MAX.
    drawGauge(exp, need, atMax,
              atMax ? std::string("MAX")
                    : RXUtil::addComma(RXInteger(exp)) + " / " + RXUtil::addComma(RXInteger(need)));

    if (selectedVehicleIndex > 0)
        g->drawButton(menuAni, kRow, kPrevIndex, middlePoint(), [this](int) { doButtonPrevVehicle(); },
                      {.active = enabled});
    // With no vehicles count - 1 is -1, so neither arrow appears; with one vehicle the index is 0
    // and both tests fail as well.
    if (selectedVehicleIndex < count - 1)
        g->drawButton(menuAni, kRow, kNextIndex, middlePoint(), [this](int) { doButtonNextVehicle(); },
                      {.active = enabled});

    if (selectedVehicle) {
        // Three cases in this order: the equipped vehicle can be taken off, a usable one can be
        // put on, and any other shows the level it needs in place of a button.
        if (selectedVehicle == m->getEquip()) {
            g->drawButton(menuAni, kRow, kUnequipIndex, o, [this](int) { doButtonUnEquipVehicle(); },
                          {.active = enabled});
        } else if (selectedVehicle->canUse()) {
            g->drawButton(menuAni, kRow, kEquipIndex, o, [this](int) { doButtonEquipVehicle(); }, {.active = enabled});
        } else {
            const std::string level = std::to_string(selectedVehicle->get(VehicleInfo::NEEDED_LEVEL).getInt());
            drawCentredText(RXUtil::replaceString(RXStringTable::text(kTextUnlockAt), "[num]", level),
                            toScreen(kEquipTextAt), 26.0f);
        }
    }
    // Drawn after the gauge and the preview, so the effect lies on top of both.
    drawEffects();

    // Shortcuts: the Yggdrasil dungeon and the store's packages.
    g->drawButton(menuAni, kRow, kDungeonShortcutIndex, middlePoint(),
                  [](int) {
                      LobbyMain* lm = vehicleLobbyMain();
                      if (!lm) return;
                      // Switches the lobby to its dungeon screen first, then places that screen's
                      // list and opens the detail over it.
                      lm->doButtonMainMenu(LobbyMain::kBarDungeon);
                      if (LobbyDungeon* dungeon = LobbyManager::Instance()->lobbyDungeon) {
                          vehicleGfx()->setScrollMenuPos(&dungeon->scroll, kYggdrasilListPlace);
                          dungeon->doButtonShowDetailDungeonInfo(kYggdrasilDungeon);
                      }
                  },
                  {.active = enabled});
    g->drawButton(menuAni, kRow, kPackageShortcutIndex, middlePoint(),
                  [](int) {
                      LobbyMain* lm = vehicleLobbyMain();
                      if (!lm) return;
                      lm->doButtonMainMenu(LobbyMain::kBarStore);
                      if (LobbyStore* store = LobbyManager::Instance()->lobbyStore) {
                          // The tab is set before the package page is chosen and its list is moved
                          // back to the start.
                          store->setState(kStorePackageTab);
                          store->doButtonPackageTap(1);
                          vehicleGfx()->setScrollMenuPos(&store->packageScroll, 0);
                      }
                  },
                  {.active = enabled});

    if (atMax) {
        platform::Vec2 at = toScreen(kLevelupButtonsAt);
        // The point is already in screen units, so the shift must be scaled: at scale 2 it is 290.
        at.x -= 145.0f * g->scale;
        drawCentredText(RXStringTable::text(kTextMax), at, 30.0f);
    } else {
        const int held = m->getLevelupItemOnHand();
        const unsigned char dot = held > 0 ? 1 : 0;
        RXBUTTON* one = g->drawButton(menuAni, kRow, kLevelupIndex, o, [this](int) { doButtonUpgrade(); },
                                      {.active = enabled, .dot = dot, .pressedFrame = kLevelupPressedIndex});
        // Just the single level-up is marked to repeat; the button may be null, hence the test.
        if (one) one->repeat = true;
        g->drawButton(menuAni, kRow, kAllLevelupIndex, o, [this](int) { doButtonAllUpgrade(); },
                      {.active = enabled, .dot = dot, .pressedFrame = kAllLevelupPressedIndex});
        if (main) {
            main->drawLobbyButtonNeedItemInfo(toScreen(kLevelupNeedAt), item, 1);
            // The price shown for levelling all at once counts one item per missing point, limited
            // by what is held. With 80 of 100 and 50 items it shows 20, with 5 items it shows 5.
            // Experience beyond the need counts as 0 missing. The minimum is taken in 64 bits and
            // cannot exceed held, so the cast to int loses nothing.
            const long long missing = std::max<long long>(0, need - exp);
            main->drawLobbyButtonNeedItemInfo(toScreen(kAllLevelupNeedAt), item,
                                              held > 0 ? static_cast<int>(std::min<long long>(held, missing)) : 0);
        }
    }
    drawTabHeader(enabled);
}

// --- The enchant tab

void LobbyVehicle::drawOneEnchantInfo(int line, bool enabled) {
    // The line indexes the manager's arrays unchecked, so it must be from 0 to kEnchants - 1.
    RXGraphics* g = vehicleGfx();
    VehicleManager* m = vehicleManager;
    platform::Vec2 at = origin();
    // The line's place comes from an object in the back frame, so the sheet must hold the lines'
    // objects one after another from kFirstLineObject.
    const platform::Vec2 p = g->getObjPos(menuAni, kRow, kEnchantBackIndex, kFirstLineObject + line, &at);
    const int plate = line == selectedEnchantLine ? kLineSelectedIndex : kLineIndex;
    const BuffInfo& ability = m->enchantBuffs[static_cast<std::size_t>(line)];
    // The texts are written into a plate picture that unselected lines share. Each line must
    // therefore be drawn before the next sets its texts, or the lines would show the same words.
    g->setObjStr(menuAni, kRow, plate, kLineLevelObject,
                 RXStringTable::text(kTextLevel) + std::to_string(m->get(VehicleManager::ENCHANT_FIRST + line).getInt()));
    g->setObjStr(menuAni, kRow, plate, kLineNameObject, ability.name);
    g->setObjStr(menuAni, kRow, plate, kLineValueObject, ability.valueText);
    g->drawAniOneFrame(menuAni, p, kRow, plate, nullptr);
    g->drawEmptyButton(
        menuAni, kRow, plate, 0, p, [this, line](int) { doButtonSelectEnchantMenu(line); }, enabled, nullptr,
        m->noticeEnchantSlot[static_cast<std::size_t>(line)] != 0, 0, 0);
    LobbyMain* main = vehicleLobbyMain();
    RXAnimationInfo* fx = main && main->menu1Ani ? main->menu1Ani : menu1Ani;
    // Plays on the selected line alone and with the first ticker alone; its end clears the flag
    // that drawEffects uses on the other tabs.
    if (levelupEffect && line == selectedEnchantLine && fx) {
        platform::Vec2 from = p;
        platform::Vec2 level = g->getObjPos(menuAni, kRow, plate, kLineLevelObject, &from);
        level.y -= 10.0f * g->scale;
        if (drawAni(fx, level, kPreviewEffectRow, &levelupEffectTicker)) {
            levelupEffect = 0;
            levelupEffectTicker.reset(1);
        }
    }
}

void LobbyVehicle::drawEnchantTab(bool enabled) {
    RXGraphics* g = vehicleGfx();
    LobbyMain* main = vehicleLobbyMain();
    VehicleManager* m = vehicleManager;
    const platform::Vec2 o = origin();
    const int line = selectedEnchantLine;
    // The picture's backdrop in the middle, the name at the top, the lines by the button.
    drawPanel();
    drawBanded(kEnchantBackIndex, {}, {0});
    drawBanded(kEnchantLabelIndex, {kEnNameObject}, {});
    if (main)
        main->drawLobbyItemInfo(toScreenTop(kItemInfoAt), m->enchantItem[static_cast<std::size_t>(line)], -1, enabled);
    drawHelpButton(enabled);
    if (!m->normalVehicles.empty()) {
        // Replaces the shared selection but leaves the index alone. The comparison keeps the
        // animation running instead of restarting it each frame.
        if (selectedVehicle != m->normalVehicles[0]) selectVehicle(m->normalVehicles[0]);
        drawVehicle(selectedVehicle);
    }
    for (int i = 0; i < VehicleManager::kEnchants; ++i) drawOneEnchantInfo(i, enabled);
    g->drawAniOneFrame(menuAni, middlePoint(), kRow, kEnchantDecorIndex, nullptr);
    // At the limit the button and its price give way to the maximum text, so no enchant can be
    // started from here.
    if (m->get(VehicleManager::ENCHANT_FIRST + line) < m->get(VehicleManager::MAX_ENCHANT)) {
        RXBUTTON* b = g->drawButton(menuAni, kRow, kEnchantIndex, o, [this](int) { doButtonEnchant(); },
                                    {.active = enabled,
                                     .dot = m->noticeEnchantSlot[static_cast<std::size_t>(line)],
                                     .pressedFrame = kEnchantPressedIndex});
        if (b) b->repeat = true;
        // Item and cost are both looked up by the selected line, so they change as soon as another
        // line is chosen.
        if (main)
            main->drawLobbyButtonNeedItemInfo(toScreen(kEnchantNeedAt), m->enchantItem[static_cast<std::size_t>(line)],
                                              m->enchantCost[static_cast<std::size_t>(line)]);
    } else {
        drawCentredText(RXStringTable::text(kTextMax), toScreen(kEnchantButtonAt), 30.0f);
    }
    // Shortcuts: the castle's ruins and the store's charge tab.
    g->drawButton(menuAni, kRow, kRuinsShortcutIndex, middlePoint(),
                  [](int) {
                      LobbyMain* lm = vehicleLobbyMain();
                      if (!lm) return;
                      // The castle screen is opened first, then its ruins menu.
                      lm->doButtonMainMenu(LobbyMain::kBarCastle);
                      if (LobbyCastle* castle = LobbyManager::Instance()->lobbyCastle)
                          castle->doButtonMenu(kCastleRuins);
                  },
                  {.active = enabled});
    g->drawButton(menuAni, kRow, kChargeShortcutIndex, middlePoint(),
                  [](int) {
                      LobbyMain* lm = vehicleLobbyMain();
                      if (!lm) return;
                      lm->doButtonMainMenu(LobbyMain::kBarStore);
                      if (LobbyStore* store = LobbyManager::Instance()->lobbyStore) store->setState(kStoreChargeTab);
                  },
                  {.active = enabled});
    drawTabHeader(enabled);
}

// --- The special tab

void LobbyVehicle::setSpecialScroll() {
    RXGraphics* g = vehicleGfx();
    const platform::Rect window = toScreen(kSpecialListWindow);
    const int count = vehicleManager ? static_cast<int>(vehicleManager->specialVehicles.size()) : 0;
    g->setScroll(&specialScroll, count, static_cast<int>(window.origin.x), static_cast<int>(kSpecialItemWidth * g->scale),
                 0, static_cast<int>(70 * g->scale), static_cast<int>(window.size.width), 0, 70, false, 0, 1.0f);
    // setScroll received the position and width cut to whole numbers; the window fields keep the
    // exact values that drawSpecialList clips to.
    specialScroll.windowX = window.origin.x;
    specialScroll.windowY = window.origin.y;
    specialScroll.windowW = window.size.width;
    specialScroll.windowH = window.size.height;
}

void LobbyVehicle::drawSpecialList(bool enabled) {
    RXGraphics* g = vehicleGfx();
    VehicleManager* m = vehicleManager;
    const platform::Rect window = toScreen(kSpecialListWindow);
    // Handles the scroll for this frame before the loop reads each item's position from it.
    g->getScrollPosX(&specialScroll, enabled ? 1 : 0, 0);
    g->setClip(window.origin.x, window.origin.y, window.size.width, window.size.height, 1);
    const float y = window.origin.y + window.size.height / 2.0f;
    for (int i = 0; i < static_cast<int>(m->specialVehicles.size()); ++i) {
        VehicleInfo* v = m->specialVehicles[static_cast<std::size_t>(i)];
        const float x = static_cast<float>(g->getScrollMenuPos(&specialScroll, i));
        // Positions grow with the index, so an item off the left is skipped, since later ones may
        // still be in view, while the first one off the right ends the loop.
        if (x < window.origin.x - 50.0f * g->scale) continue;
        if (x > window.origin.x + window.size.width + kSpecialItemWidth * g->scale / 2.0f) break;
        const platform::Vec2 p(x, y);
        LobbyManager::Instance()->drawVehicleIcon(p, v, 1.1f, 1, 2, 0);
        // The position is the icon's centre, so the square touch area reaches half an item width
        // to each side.
        const float half = kSpecialItemWidth * g->scale / 2.0f;
        // A vehicle never reports a level-up of its own (canLevelup), so the list shows no dots.
        g->drawEmptyButton(
            x - half, y - half, half * 2.0f, half * 2.0f, [this, i](int) { doButtonSelectSpecialVehicle(i); }, enabled,
            &specialScroll, 0, 0);
        // Level 0 means the vehicle is not opened yet. The selection mark is drawn after the lock
        // and so lies over it.
        if (v->get(VehicleInfo::LEVEL) <= 0) g->drawAniOneObj(menuAni, p, kRow, kLockIndex, kLockObject, nullptr);
        if (v == selectedVehicle) g->drawAniOneObj(menuAni, p, kRow, kLockIndex, kSelectedObject, nullptr);
    }
    // Ends the list's clip; the buttons and labels that follow lie outside the window and would
    // not appear.
    g->reSetClip();
}

void LobbyVehicle::drawSpecialTab(bool enabled) {
    RXGraphics* g = vehicleGfx();
    LobbyMain* main = vehicleLobbyMain();
    VehicleManager* m = vehicleManager;
    const platform::Vec2 o = origin();
    char count[32];
    // At least three digits: 7 becomes x007, while 1234 stays whole as x1234. The buffer holds any
    // int. The text is set now and appears when the label frame is drawn near the end.
    std::snprintf(count, sizeof count, "x%03d", m->getEnchantItemOnHand(selectedEnchantLine));
    g->setObjStr(menuAni, kRow, kSpecialLabelIndex, kSpecialCountObject, count);
    // The picture's backdrop in the middle, the list's strip by the buttons.
    drawPanel();
    drawBanded(kSpecialBackIndex, {}, {0});
    const int total = static_cast<int>(m->specialVehicles.size());
    if (total > 0) {
        selectedVehicleIndex = std::clamp(selectedVehicleIndex, 0, total - 1);
        if (selectedVehicle != m->specialVehicles[static_cast<std::size_t>(selectedVehicleIndex)])
            selectVehicle(m->specialVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    }
    if (selectedVehicle) drawVehicle(selectedVehicle);
    if (selectedVehicleIndex > 0)
        g->drawButton(menuAni, kRow, kPrevIndex, middlePoint(), [this](int) { doButtonPrevSpecialVehicle(); },
                      {.active = enabled});
    if (selectedVehicleIndex < total - 1)
        g->drawButton(menuAni, kRow, kNextIndex, middlePoint(), [this](int) { doButtonNextSpecialVehicle(); },
                      {.active = enabled});
    drawSpecialList(enabled);

    // The button actions capture this pointer by value, so a press acts on the vehicle the button
    // was drawn for even if the selection changes in between.
    VehicleInfo* v = selectedVehicle;
    // Opened vehicles get equip and level-up, unopened ones get the open button with its own item
    // and cost, and an empty list gets neither.
    if (v && v->get(VehicleInfo::LEVEL) > 0) {
        if (v == m->getEquip())
            g->drawButton(menuAni, kRow, kUnequipIndex, o, [this](int) { doButtonUnEquipVehicle(); },
                          {.active = enabled});
        else
            g->drawButton(menuAni, kRow, kEquipIndex, o, [this](int) { doButtonEquipVehicle(); },
                          {.active = enabled, .dot = true});
        const bool atMax = v->get(VehicleInfo::LEVEL) >= v->get(VehicleInfo::MAX_LEVEL);
        if (!atMax) {
            g->drawButton(menuAni, kRow, kSpecialLevelupIndex, o, [this, v](int) { doButtonLevelupSpecialVehicle(v); },
                          {.active = enabled, .dot = v->notice, .pressedFrame = kSpecialLevelupPressedIndex});
            if (main)
                main->drawLobbyButtonNeedItemInfo(toScreen(kSpecialNeedAt), v->get(VehicleInfo::LEVELUP_ITEM).getInt(), 1);
            // Not full by definition, as the top level takes the other branch: 3 of 10 reads 3/10
            // and fills 30 percent.
            drawGauge(v->get(VehicleInfo::LEVEL_PROGRESS).getInt64(), v->get(VehicleInfo::LEVELUP_NEED).getInt64(),
                      false,
                      std::to_string(v->get(VehicleInfo::LEVEL_PROGRESS).getInt()) + "/" +
                          std::to_string(v->get(VehicleInfo::LEVELUP_NEED).getInt()));
        } else {
            drawCentredText(RXStringTable::text(kTextMax), toScreen(kSpecialButtonAt), 30.0f);
        }
    } else if (v) {
        g->drawButton(menuAni, kRow, kOpenIndex, o, [this, v](int) { doButtonOpenSpecialVehicle(v); },
                      {.active = enabled, .dot = v->notice, .pressedFrame = kOpenPressedIndex});
        if (main)
            main->drawLobbyButtonNeedItemInfo(toScreen(kSpecialNeedAt), v->get(VehicleInfo::OPEN_ITEM).getInt(),
                                              v->get(VehicleInfo::OPEN_COST).getInt());
    }
    // The held count follows the item the button would use: the level-up item once opened, the
    // open item before. 0 stands for no vehicle and hides the count.
    const int shownItem = v ? (v->get(VehicleInfo::LEVEL) > 0 ? v->get(VehicleInfo::LEVELUP_ITEM).getInt()
                                                              : v->get(VehicleInfo::OPEN_ITEM).getInt())
                            : 0;
    if (main && shownItem > 0) main->drawLobbyItemInfo(toScreenTop(kItemInfoAt), shownItem, -1, enabled);
    drawHelpButton(enabled);
    drawBanded(kSpecialLabelIndex, {kSpNameObject, 9}, {});
    g->drawAniOneFrame(menuAni, middlePoint(), kRow, kSpecialDecorIndex, nullptr);
    drawTabHeader(enabled);
    // Last, so the effect lies over the list, the labels and the tab header.
    drawEffects();
}

// --- The preview

void LobbyVehicle::drawVehicle(VehicleInfo* vehicle, RXAnimationInfo* animation, platform::Vec2 point, RXTicker* ticker) {
    RXGraphics* g = vehicleGfx();
    if (!vehicle) return;
    if (!animation || animation->name != vehicle->aniName) {
        PlayerManager* battle = PlayerManager::getActive();
        animation = battle ? battle->getPlayerAni(vehicle->aniName) : nullptr;
    }
    if (!animation || animation->rows.empty()) {
        g->setAniColor(255, 255, 255);
        return;
    }
    // The rider is one object of every frame of the vehicle's animation.
    const std::size_t hero = vehicle->heroObjIdx;
    // The animation comes from the battle and is not copied, so the change must be undone after
    // drawing. The old value of each object is kept instead of assuming true, so one that was
    // already hidden stays hidden. Frames too short to hold the rider are passed over.
    std::vector<std::pair<RXAniObjInfo*, bool>> hidden;
    for (RXAniRow& row : animation->rows)
        for (RXAniFrame& frame : row.frames)
            if (hero < frame.objects.size()) {
                hidden.emplace_back(&frame.objects[hero], frame.objects[hero].visible);
                frame.objects[hero].visible = false;
            }
    g->drawAni(animation, point, 0, ticker, true);
    // Runs right after the draw; nothing may alter the frames' object lists in between, because
    // the saved pointers lead into them.
    for (auto& [object, was] : hidden) object->visible = was;
    g->setAniColor(255, 255, 255);
}

void LobbyVehicle::drawVehicle(VehicleInfo* vehicle) {
    RXGraphics* g = vehicleGfx();
    platform::Vec2 at = middlePoint();
    // The place is read from the preview frame on all three tabs, so the vehicle does not jump
    // when the tab changes.
    const platform::Vec2 p = g->getObjPos(menuAni, kRow, kPreviewIndex, kPreviewObject, &at);
    drawVehicle(vehicle, vehicleAni, p, &vehicleTicker);
    // The mark has its own ticker, so choosing another vehicle does not restart it.
    if (vehicleManager && vehicle == vehicleManager->getEquip())
        g->drawAni(menuAni, p, vehiclelayout::kEquippedMarkRow, &equipMarkTicker, true);
}
