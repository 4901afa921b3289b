// LobbyGodWeapon: construction, states, the frame and header, the normal god weapon's
// level-up (state 0), the special god weapons (state 2) and re-placing the god-weapon unit.
#include "growth/LobbyGodWeapon.h"

#include <algorithm>
#include <climits>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXExcel.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GemInfo.h"
#include "growth/GemManager.h"
#include "growth/GodWeaponActions.h"
#include "growth/GodWeaponManager.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

constexpr int kGodWeaponTextLevel = 1631;
constexpr int kGodWeaponTextEquip = 612;   // also "attach"
constexpr int kTextDetach = 611;  // also the upgrade label of a weapon not owned
constexpr int kTextUpgrade = 10;
constexpr int kGodWeaponTextMax = 673;
// Only a weapon with this id gets the value lines read from the level table. For any other id the
// value texts stay empty and state 0 leaves that line out.
constexpr int kNormalWeaponId = 9001;
const char* const kNormalLevelTable = "godweaponlvuptable";
constexpr const char* kLevelupSound = "5016.mp3";
// The store shortcut: the package tab's first category, scrolled to its fourth entry.
constexpr int kStoreState = 2;
constexpr int kStorePackageCategory = 1;
constexpr int kStorePackageEntry = 3;
// Level-up effects of the main lobby's "velmarch_menu1".
constexpr int kRowEffectWeapon = 34;
constexpr int kRowEffectBar = 35;
constexpr float kEffectWeaponSize = 1.5f;
constexpr float kEffectWeaponDrop = 30.0f;
constexpr int kBattleAniRow = 0;

// Places of the states, in design pixels from the screen's origin (the top centre of its
// 1400-pixel layout).
constexpr float kTabsY = 150.0f;
// The middle tab sits on the origin's x, so the three tabs lie at -220, 0 and 220 design pixels
// from it.
constexpr float kTabPitch = 220.0f;
constexpr float kHelpX = 310.0f, kHelpY = 230.0f;
constexpr float kWeaponY = 390.0f;
constexpr float kActiveY = 250.0f;
constexpr float kNameY = 520.0f;
constexpr float kLevelY = 570.0f, kLevelX = 130.0f;
constexpr float kDescY = 620.0f;
constexpr float kValueY = 680.0f;
constexpr float kItemX = -200.0f, kItemY = 800.0f;
constexpr float kStoreX = 250.0f, kStoreY = 800.0f;
constexpr float kBarY = 900.0f, kBarWidth = 480.0f, kBarHeight = 26.0f;
constexpr float kButtonsY = 1010.0f, kButtonX = 150.0f, kNeedDrop = 62.0f;
constexpr float kEquipY = 1160.0f;
constexpr float kSpecialListY = 820.0f, kSpecialPitch = 130.0f;
constexpr int kSpecialColumns = 5;
constexpr float kSpecialUpgradeY = 1000.0f;
constexpr int kIconStat = 5;  // a god weapon record's icon
constexpr float kSpecialIconSize = 0.8f;
constexpr float kSpecialAttachY = 1160.0f;
constexpr float kSpecialItemX = -230.0f, kSpecialItemY = 240.0f;
constexpr float kTextSize = 0.55f;
constexpr float kNameSize = 0.75f;

RXGraphics* gfx() { return RXGraphics::Instance(); }
UserDataManager* user() { return UserDataManager::Instance(); }
PlayerBattleInfo* profile() { return user()->getPlayerBattleInfo(); }

// The count on hand is held in 64 bits and narrowed here by clamping. A negative count reads as 0
// and one beyond INT_MAX as INT_MAX, so later int comparisons cannot wrap. A null weapon counts as
// none on hand.
int godWeaponOnHand(PlayerInfo* weapon) {
    if (!weapon) return 0;
    const long long held = user()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(weapon->levelupItem.getInt())).get();
    return static_cast<int>(std::clamp<long long>(held, 0, INT_MAX));
}

// Takes 64 bits so that callers can pass level + 1 without overflowing an int.
std::string levelLabel(long long level) { return RXStringTable::text(kGodWeaponTextLevel) + RXUtil::addComma(RXInteger(level)); }

}  // namespace

// Looks each animation up before loading it, so one that is already registered is reused. init()
// repeats the same lookup, and the drawing code still tests the pointers because a load may leave
// them null.
LobbyGodWeapon::LobbyGodWeapon() {
    RXGraphics* g = gfx();
    graphics = g;
    menuAni = g->findAnimation("velmarch_menu");
    if (!menuAni) menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    menu1Ani = g->findAnimation("velmarch_menu1");
    if (!menu1Ani) menu1Ani = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
}

LobbyGodWeapon::~LobbyGodWeapon() = default;

// Fetched anew on each call instead of being kept, and null while there is no profile. Callers
// must test the result.
GodWeaponManager* LobbyGodWeapon::godWeapons() {
    PlayerBattleInfo* p = profile();
    return p ? p->getGodWeaponManager() : nullptr;
}

GemManager* LobbyGodWeapon::gemManager() {
    PlayerBattleInfo* p = profile();
    return p ? p->getGemManager() : nullptr;
}

// The normal god weapon is by convention the first entry of the manager's list; detaching a
// special weapon relies on the same index 0. The pointer is borrowed from the list, so it is
// fetched again for each use and not stored.
PlayerInfo* LobbyGodWeapon::normalGodWeapon() {
    GodWeaponManager* w = godWeapons();
    return w && !w->godWeapons.empty() ? w->godWeapons.front().get() : nullptr;
}

// Turns design pixels into screen pixels: at scale 0.5, at(310, 230) lies 155 right of and 115
// below the origin. Callers that need one coordinate pass 0 for the other and ignore it.
platform::Vec2 LobbyGodWeapon::at(float x, float y) const {
    const float s = gfx()->scale;
    return platform::Vec2(origin.x + x * s, origin.y + y * s);
}

void LobbyGodWeapon::init() {
    RXGraphics* g = gfx();
    menuAni = g->findAnimation("velmarch_menu");
    if (!menuAni) menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    menu1Ani = g->findAnimation("velmarch_menu1");
    if (!menu1Ani) menu1Ani = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    effectTicker.reset(1);
    effectTicker2.reset(1);
    weaponTicker.reset(-1);
    scene = kSceneMain;
    // The layout is anchored to the bottom edge, so spare height ends up above it: a height of
    // 1600 at scale 1 gives an origin y of 200, and drawMain darkens those 200 pixels.
    origin = platform::Vec2(g->centerX, g->height - 1400.0f * g->scale);
    // No real state has this value. Without it setState would return early when the screen is
    // opened again in the state it was left in, and the texts would stay stale.
    state = -1;
    headerTab = kStateGodWeapon;
    setState(kStateGodWeapon);
    lobbyMain = LobbyManager::Instance()->lobbyMain;
}

// Enters a state: first drops whatever the previous one had running, then builds the texts or
// lists the new one draws from. Asking for the current state does nothing, so this cannot be used
// to refresh; call the state's own text builder for that. It leaves headerTab alone, which
// doButtonTap keeps.
void LobbyGodWeapon::setState(int s) {
    if (s == state) return;
    GodWeaponManager* weapons = godWeapons();
    GemManager* gems = gemManager();
    state = s;
    stepTimer = 0.0f;
    // The tickers and this flag are shared by states 0 and 2, so an effect still running would
    // otherwise carry on over the other weapon.
    levelupEffect = false;
    effectTicker.reset(1);
    effectTicker2.reset(1);
    switch (s) {
        case kStateGodWeapon:
            initGodWeaponInfoPopup();
            break;
        case kStateGemEquip:
            slotFilter = 0;
            if (gems) gems->getGemSlotList(0);
            // Both values are set so that the list opens at its top with no leftover scrolling
            // from an earlier visit.
            gemScroll.target = gemScroll.shown = 0.0f;
            setGemScroll(5, 120.0f);
            break;
        case kStateSpecial:
            // An empty list shows the state with nothing selected.
            selectedSpecial =
                weapons && !weapons->specialGodWeapons.empty() ? weapons->specialGodWeapons.front() : nullptr;
            setStoragerInfo();
            break;
        case kStateGemLevelup:
            setLevelupList();
            break;
        default:
            break;
    }
}

// The tab index is also the state number, so it goes straight to setState. The test is against
// headerTab and not state, because a state can be entered without a change of tab.
void LobbyGodWeapon::doButtonTap(int tab) {
    if (tab == headerTab) return;
    headerTab = tab;
    setState(tab);
}

// --- The frame

void LobbyGodWeapon::drawMain(unsigned char) {
    // Draws back to front: backdrop, current state, main menu, fade, then the gem detail on top.
    // The check of the detail gem has to come before the state is drawn, since it may change both
    // scene and state.
    RXGraphics* g = gfx();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    // The band above the layout.
    g->setColor(0, 0, 0);
    // Alpha and colour belong to the shared graphics object, so both are put back before anything
    // else is drawn.
    g->setAlphaF(0.5f);
    if (origin.y > 0.0f) g->fillRect(0.0f, 0.0f, g->width, origin.y);
    g->setAlphaF(1.0f);
    g->setColor(255, 255, 255);
    if (menuAni) g->drawAniOneFrame(menuAni, origin, kRowFrame, kFrameBackdrop, nullptr);
    // A gem that is gone (a new save download replaced the list) is shown no more.
    if (detailGem) {
        GemManager* gems = gemManager();
        // Only addresses are compared; detailGem is not dereferenced, because the gem it points to
        // may already be destroyed.
        const bool kept = gems && std::any_of(gems->gems.begin(), gems->gems.end(),
                                              [this](const auto& g) { return g.get() == detailGem; });
        if (!kept) {
            // Everything that depends on the gem is dropped together. If the scene stayed on the
            // detail, input would remain 0 and the screen below would take no taps; the gem
            // level-up state goes back to the gem list.
            detailGem = nullptr;
            previewGem.reset();
            if (scene == kSceneGemDetail) scene = kSceneMain;
            if (state == kStateGemLevelup) setState(kStateGemEquip);
        }
    }
    // Computed after the check above, so a scene that was just reset takes input in this same
    // frame. In any other scene the state is still drawn, but its buttons are inactive.
    const unsigned char input = scene == kSceneMain ? 1 : 0;
    switch (state) {
        case kStateGodWeapon:
            drawGodWeaponLevelup(input);
            break;
        case kStateGemEquip:
            drawGemEquip(input);
            break;
        case kStateSpecial:
            drawStorage(input);
            break;
        case kStateGemLevelup:
            drawGemLevelup(input);
            break;
        default:
            break;
    }
    if (lobbyMain) {
        const bool mainFree = lobbyMain->drawState == 0;
        lobbyMain->drawMainMenu(mainFree ? 1 : 0);
        if (mainFree && scene == kSceneMain) {
            // The handler captures a copy of the pointer, so it does not depend on this screen
            // when it runs.
            LobbyMain* m = lobbyMain;
            g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarHero); }, input);
        }
    }
    drawFade();
    if (scene == kSceneGemDetail) drawDetailGemInfo(1);
}

void LobbyGodWeapon::drawHeaderTap(platform::Vec2 where, unsigned char input) {
    RXGraphics* g = gfx();
    if (!menuAni) return;
    GodWeaponManager* w = godWeapons();
    GemManager* gems = gemManager();
    // Same order as the tabs: normal weapon, gems, special weapons. A missing manager simply gives
    // no dot.
    const bool dots[3] = {w && w->noticeNormal, gems && gems->redDot, w && w->noticeSpecial};
    for (int t = 0; t < 3; ++t) {
        const platform::Vec2 p(where.x + (static_cast<float>(t) - 1.0f) * kTabPitch * g->scale, where.y);
        // The three tab frames follow each other in both the on and the off set, so the tab index
        // is added to the first frame of the set.
        const int frame = (t == headerTab ? kFrameTabOn : kFrameTabOff) + t;
        g->drawButton(menuAni, kRowFrame, frame, p, [this, t](int) { doButtonTap(t); },
                      {.active = input, .dot = dots[t]});
    }
}

void LobbyGodWeapon::drawHelp(platform::Vec2 where, int page, unsigned char input) {
    if (!menuAni) return;
    gfx()->drawButton(menuAni, kRowFrame, kFrameHelp, where,
                      [this, page](int) {
                          if (lobbyMain) lobbyMain->doButtonShowCaseHelpPopup(kHelpTopic, page);
                      },
                      {.active = input});
}

// The animation is looked up again only when the weapon's animation name differs from the last one
// drawn, so states 0 and 2 share one cached animation and one ticker.
void LobbyGodWeapon::drawWeapon(PlayerInfo* weapon, platform::Vec2 where) {
    RXGraphics* g = gfx();
    if (!weapon || !menuAni) return;
    if (weaponAniName != weapon->aniName) {
        weaponAniName = weapon->aniName;
        PlayerManager* battle = PlayerManager::getActive();
        weaponAni = battle ? battle->getPlayerAni(weapon->aniName) : nullptr;
        // The ticker holds the position in the former animation, so it has to start over with the
        // new one.
        weaponTicker.reset(-1);
    }
    // Without the battle's animation the weapon's plate stands in.
    if (weaponAni)
        g->drawAni(weaponAni, where, kBattleAniRow, &weaponTicker);
    else
        g->drawAniOneFrame(menuAni, where, kRowFrame, kFrameWeapon, nullptr);
    GodWeaponManager* w = godWeapons();
    if (w && w->getActiveGodWeapon() == weapon)
        g->drawAniOneFrame(menuAni, at(0.0f, kActiveY), kRowFrame, kFrameActive, nullptr);
}

// Restarts both parts from their beginning, so a level-up that comes while the effect is still
// running plays it again in full.
void LobbyGodWeapon::startEffect() {
    levelupEffect = true;
    effectTicker.reset(1);
    effectTicker2.reset(1);
    RXSound::Instance()->playEffect(kLevelupSound);
}

void LobbyGodWeapon::drawEffects(platform::Vec2 bar, platform::Vec2 weapon) {
    RXGraphics* g = gfx();
    if (!levelupEffect || !menu1Ani) return;
    const bool barDone = bar.x >= 0.0f ? g->drawAni(menu1Ani, bar, kRowEffectBar, &effectTicker) : true;
    // The size is a setting of the shared graphics object. It has to return to 1 after this one
    // animation, or everything drawn later would be enlarged too.
    g->setAniSize(kEffectWeaponSize);
    const bool weaponDone = g->drawAni(menu1Ani, platform::Vec2(weapon.x, weapon.y + kEffectWeaponDrop * g->scale),
                                       kRowEffectWeapon, &effectTicker2);
    g->setAniSize(1.0f);
    // State 0 ends with the bar's part, state 2 (no bar) with the weapon's.
    if (bar.x >= 0.0f ? barDone : weaponDone) {
        levelupEffect = false;
        effectTicker.reset(1);
        effectTicker2.reset(1);
    }
}

// --- State 0: the normal god weapon

void LobbyGodWeapon::initGodWeaponInfoPopup() {
    // Builds the texts once so that the frame only has to draw them. They are a snapshot: whatever
    // changes the weapon's level must call this again, as feed does.
    PlayerInfo* weapon = normalGodWeapon();
    if (!weapon) return;
    const int level = weapon->level.getInt();
    const bool atMax = weapon->isMaxLevel();
    levelText = levelLabel(level);
    nextLevelText = atMax ? RXStringTable::text(kGodWeaponTextLevel) + "MAX" : levelLabel(static_cast<long long>(level) + 1);
    nameText = weapon->name;
    descText = weapon->desc;
    // Cleared first, because an empty value text is what tells the drawing code to skip the line.
    valueText.clear();
    nextValueText.clear();
    if (weapon->getInt(PlayerInfo::DATA_ID) == kNormalWeaponId) {
        const RXExcel& table = GameManager::Instance()->getTable(kNormalLevelTable);
        // The table is searched by level in column 0, and column 1 holds the value in hundredths
        // of a percent. The division drops the rest, so 1250 shows as 12%. Past the last row
        // nothing is found and the next value reads 0%, which is not drawn at the maximum level.
        const int next = table.findRow(0, level + 1);
        valueText = std::to_string(weapon->getInt(PlayerInfo::HERO_BONUS) / 100) + "%";
        nextValueText = std::to_string(next >= 0 ? table.getInt(next, 1) / 100 : 0) + "%";
    }
}

void LobbyGodWeapon::drawGodWeaponLevelup(unsigned char input) {
    RXGraphics* g = gfx();
    PlayerInfo* weapon = normalGodWeapon();
    if (!menuAni) return;
    const float s = g->scale;
    drawHeaderTap(at(0.0f, kTabsY), input);
    drawHelp(at(kHelpX, kHelpY), 0, input);
    // The tabs and the help button are already drawn at this point, so the player can still leave
    // the state when there is no weapon.
    if (!weapon) return;
    const bool atMax = weapon->isMaxLevel();
    const int held = godWeaponOnHand(weapon);
    const int need = weapon->levelupItemCount.getInt();
    const int progress = weapon->levelupProgress.getInt();

    g->drawAniOneFrame(menuAni, origin, kRowNormal, kNormalPanel, nullptr);
    const platform::Vec2 weaponAt = at(0.0f, kWeaponY);
    drawWeapon(weapon, weaponAt);
    g->setColor(255, 255, 255);
    g->fntSetSize(kNameSize * s);
    g->drawString(origin.x, at(0, kNameY).y, nameText, 0x11);
    g->fntSetSize(kTextSize * s);
    g->drawString(at(-kLevelX, kLevelY).x, at(0, kLevelY).y, levelText, 0x11);
    g->drawString(origin.x, at(0, kLevelY).y, ">", 0x11);
    g->drawString(at(kLevelX, kLevelY).x, at(0, kLevelY).y, nextLevelText, 0x11);
    g->drawString(origin.x, at(0, kDescY).y, descText, 0x11);
    if (!valueText.empty())
        g->drawString(origin.x, at(0, kValueY).y, atMax ? valueText : valueText + "  >  " + nextValueText, 0x11);

    if (weapon->levelupItem != 0 && lobbyMain)
        lobbyMain->drawLobbyItemInfo(at(kItemX, kItemY), weapon->levelupItem.getInt(), -1, input);
    g->drawButton(menuAni, kRowFrame, kFrameStore, at(kStoreX, kStoreY),
                  [this](int) {
                      // The handler runs on a later tap, so it tests the pointers itself instead
                      // of relying on what was there when the button was drawn.
                      if (!lobbyMain) return;
                      lobbyMain->doButtonMainMenu(LobbyMain::kBarStore);
                      if (LobbyStore* store = LobbyManager::Instance()->lobbyStore) {
                          store->setState(kStoreState);
                          store->doButtonPackageTap(kStorePackageCategory);
                          gfx()->setScrollMenuPos(&store->packageScroll, kStorePackageEntry);
                      }
                  },
                  {.active = input});

    // The bar: progress over need, full at the maximum.
    const platform::Vec2 bar = at(0.0f, kBarY);
    g->drawAniOneFrame(menuAni, bar, kRowNormal, kNormalBar, nullptr);
    // A need of 0 gives an empty bar instead of a division by zero, and the clamp keeps progress
    // beyond the need inside the frame. With 30 of 120 the share is 0.25, which fills 120 of the
    // 480 design pixels.
    const float share = atMax ? 1.0f : need > 0 ? std::clamp(static_cast<float>(progress) / need, 0.0f, 1.0f) : 0.0f;
    g->setColor(230, 180, 60);
    // The left edge is fixed at half the full width from the centre and only the width scales, so
    // the bar grows to the right.
    g->fillRect(bar.x - kBarWidth * s / 2.0f, bar.y - kBarHeight * s / 2.0f, kBarWidth * s * share, kBarHeight * s);
    g->setColor(255, 255, 255);
    g->drawString(
        bar.x, bar.y,
        atMax ? std::string("MAX") : RXUtil::addComma(RXInteger(progress)) + "/" + RXUtil::addComma(RXInteger(need)),
        0x11);

    const platform::Vec2 one = at(-kButtonX, kButtonsY), all = at(kButtonX, kButtonsY);
    if (!atMax) {
        const unsigned char dot = held >= 1 ? 1 : 0;
        // With no level-up item on hand neither can feed: both gray, their need still shown.
        const unsigned char gray = held >= 1 ? 0 : 1;
        RXBUTTON* b =
            g->drawButton(menuAni, kRowNormal, kNormalUpgrade, one, [this](int) { doButtonGodWeaponUpgrade(); },
                          {.active = input, .dot = dot, .gray = gray});
        // Only the single upgrade repeats, and only while there is an item to feed. The button
        // pointer can be null, so it is tested first.
        if (b && !gray) b->repeat = true;
        g->drawButton(menuAni, kRowNormal, kNormalAll, all, [this](int) { doButtonGodWeaponAllUpgrade(); },
                      {.active = input, .dot = dot, .gray = gray});
        if (lobbyMain) {
            const int item = weapon->levelupItem.getInt();
            lobbyMain->drawLobbyButtonNeedItemInfo(platform::Vec2(one.x, one.y + kNeedDrop * s), item, 1);
            // What feeding all would use: the smaller of the items on hand and the amount still
            // missing. With progress 100 of 120 and 50 on hand it shows 20; with 10 on hand it
            // shows 10. The outer max keeps progress beyond the need from showing a negative
            // count.
            const int allNeed = held > 0 ? std::max(0, std::min(held, need - progress)) : 0;
            lobbyMain->drawLobbyButtonNeedItemInfo(platform::Vec2(all.x, all.y + kNeedDrop * s), item, allNeed);
        }
    } else {
        g->drawAniOneFrame(menuAni, one, kRowNormal, kNormalUpgradeOff, nullptr);
        g->drawAniOneFrame(menuAni, all, kRowNormal, kNormalAllOff, nullptr);
    }
    GodWeaponManager* w = godWeapons();
    // The equip button appears only while this weapon is not the active one; when it is,
    // drawWeapon shows the active mark instead.
    if (w && w->getActiveGodWeapon() != weapon) {
        g->setObjStr(menuAni, kRowNormal, kNormalEquip, 1, RXStringTable::text(kGodWeaponTextEquip));
        g->drawButton(menuAni, kRowNormal, kNormalEquip, at(0.0f, kEquipY), [this](int) { doButtonEquip(); },
                      {.active = input});
    }
    // Comes last so that the effect lies over the bar, the weapon and the buttons.
    drawEffects(bar, weaponAt);
}

// Shared by both upgrade buttons; all chooses between one item and as many as possible. A result
// that was not applied leaves the screen as it is. Otherwise the texts are rebuilt even without a
// new level.
void LobbyGodWeapon::feed(bool all) {
    PlayerInfo* weapon = normalGodWeapon();
    GodWeaponManager* w = godWeapons();
    if (!weapon || !w) return;
    // Has to be read before the upgrade, which changes the weapon in place. Feeding often only
    // moves the bar, and the effect should play only when the level itself has changed.
    const long long level = weapon->level.getInt64();
    const ActionResult result = upgradeGodWeapon(*w, *weapon, all);
    if (!result.applied) return;
    if (weapon->level.getInt64() != level) startEffect();
    initGodWeaponInfoPopup();
    LobbyManager::Instance()->showResult(result);
}

void LobbyGodWeapon::doButtonGodWeaponUpgrade() { feed(false); }

void LobbyGodWeapon::doButtonGodWeaponAllUpgrade() { feed(true); }

void LobbyGodWeapon::doButtonEquip() {
    GodWeaponManager* w = godWeapons();
    PlayerBattleInfo* p = profile();
    if (w && p) LobbyManager::Instance()->showResult(wearGodWeapon(*w, *p));
}

// --- State 2: the special god weapons

void LobbyGodWeapon::setStoragerInfo() {
    // With nothing selected the old texts stay, which does no harm because drawStorage draws them
    // only for a selected weapon.
    PlayerInfo* weapon = selectedSpecial;
    if (!weapon) return;
    const long long level = weapon->level.getInt();
    const bool atMax = weapon->isMaxLevel();
    // At the maximum level there is no next step, so the drawing code shows one centred level and
    // one value instead of the pair with an arrow.
    specialNextShown = !atMax;
    specialLevelText = levelLabel(level);
    specialNextLevelText = atMax ? std::string() : levelLabel(level + 1);
    const BuffInfo& ability = weapon->abilities[1];
    specialValueText = ability.name + "  " + ability.valueText;
    specialNextValueText = ability.nextValueText;
    specialDescText = weapon->desc;
    // The maximum is tested first. Below it, a level above 0 means the weapon is owned and can be
    // upgraded, while level 0 means it is not owned yet and takes the other label.
    specialButtonText = RXStringTable::text(atMax ? kGodWeaponTextMax : level > 0 ? kTextUpgrade : kTextDetach);
    specialNameText = weapon->name;
    specialItemText = "x" + RXUtil::addComma(RXInteger(static_cast<long long>(godWeaponOnHand(weapon))));
}

// The pointer is borrowed from the manager's list. The texts must be rebuilt along with it, or the
// new weapon would appear under the old one's name and values.
void LobbyGodWeapon::doButtonSelecteSpecialGodWeapon(PlayerInfo* weapon) {
    selectedSpecial = weapon;
    setStoragerInfo();
}

// Draws from the texts setStoragerInfo built, while the list, the badges and the active weapon are
// read live in each frame. Without a selection the list is still drawn, so that a weapon can be
// picked.
void LobbyGodWeapon::drawStorage(unsigned char input) {
    RXGraphics* g = gfx();
    if (!menuAni) return;
    const float s = g->scale;
    drawHeaderTap(at(0.0f, kTabsY), input);
    drawHelp(at(kHelpX, kHelpY), 2, input);
    GodWeaponManager* w = godWeapons();
    PlayerInfo* weapon = selectedSpecial;
    g->drawAniOneFrame(menuAni, origin, kRowSpecial, kSpecialPanel, nullptr);
    const platform::Vec2 weaponAt = at(0.0f, kWeaponY);
    if (weapon) {
        if (weapon->levelupItem != 0 && lobbyMain)
            lobbyMain->drawLobbyItemInfo(at(kSpecialItemX, kSpecialItemY), weapon->levelupItem.getInt(), -1, input);
        drawWeapon(weapon, weaponAt);
        g->setColor(255, 255, 255);
        g->fntSetSize(kNameSize * s);
        g->drawString(origin.x, at(0, kNameY).y, specialNameText, 0x11);
        g->fntSetSize(kTextSize * s);
        if (specialNextShown) {
            g->drawString(at(-kLevelX, kLevelY).x, at(0, kLevelY).y, specialLevelText, 0x11);
            g->drawString(origin.x, at(0, kLevelY).y, ">", 0x11);
            g->drawString(at(kLevelX, kLevelY).x, at(0, kLevelY).y, specialNextLevelText, 0x11);
            g->drawString(origin.x, at(0, kDescY).y, specialValueText + "  >  " + specialNextValueText, 0x11);
        } else {
            g->drawString(origin.x, at(0, kLevelY).y, specialLevelText, 0x11);
            g->drawString(origin.x, at(0, kDescY).y, specialValueText, 0x11);
        }
        g->drawString(origin.x, at(0, kValueY).y, specialDescText, 0x11);
    }

    // Every special god weapon, rows of five; a tap selects it.
    if (w) {
        const int n = static_cast<int>(w->specialGodWeapons.size());
        for (int i = 0; i < n; ++i) {
            PlayerInfo* cell = w->specialGodWeapons[static_cast<std::size_t>(i)];
            const int row = i / kSpecialColumns, col = i % kSpecialColumns;
            const int inRow = std::min(kSpecialColumns, n - row * kSpecialColumns);
            // Centres each row on its own number of cells. With seven weapons the first row runs
            // from -260 to 260, and the second holds two cells at -65 and 65, 130 design pixels
            // lower.
            const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.0f) * kSpecialPitch;
            const platform::Vec2 p = at(x, kSpecialListY + static_cast<float>(row) * kSpecialPitch);
            if (cell == weapon) g->drawAniOneFrame(menuAni, p, kRowSpecial, kSpecialSelected, nullptr);
            // The text is set on the shared animation and not on one button, so it has to be set
            // before the draw that uses it.
            g->setObjStr(menuAni, kRowSpecial, kSpecialCell, 1, " ");
            g->drawButton(menuAni, kRowSpecial, kSpecialCell, p,
                          [this, cell](int) { doButtonSelecteSpecialGodWeapon(cell); },
                          {.active = input, .dot = cell->badges[PlayerInfo::BADGE_LEVELUP]});
            LobbyManager::Instance()->drawGodWeaponIcon(p, cell->getInt(kIconStat), kSpecialIconSize, 0, 1, 0);
            // Drawn after the icon so that the mark for a weapon not owned covers it. The cell can
            // still be tapped, which is how such a weapon is selected and obtained.
            if (cell->level <= 0) g->drawAniOneFrame(menuAni, p, kRowSpecial, kSpecialNotOwned, nullptr);
        }
    }
    if (!weapon) return;

    const platform::Vec2 up = at(0.0f, kSpecialUpgradeY);
    if (!weapon->isMaxLevel()) {
        g->setObjStr(menuAni, kRowSpecial, kSpecialUpgrade, 1, specialButtonText);
        g->drawButton(menuAni, kRowSpecial, kSpecialUpgrade, up,
                      [this, weapon](int) { doButtonSpecialGodWeaponUpgrade(weapon); },
                      {.active = input, .dot = weapon->badges[PlayerInfo::BADGE_LEVELUP]});
        if (lobbyMain)
            lobbyMain->drawLobbyButtonNeedItemInfo(platform::Vec2(up.x, up.y + kNeedDrop * s),
                                                   weapon->levelupItem.getInt(), weapon->levelupItemCount.getInt());
    } else {
        g->setObjStr(menuAni, kRowSpecial, kSpecialUpgradeOff, 1, specialButtonText);
        g->drawAniOneFrame(menuAni, up, kRowSpecial, kSpecialUpgradeOff, nullptr);
    }
    // Only an owned weapon can be attached or detached, so at level 0 the button is missing
    // altogether.
    if (weapon->level > 0 && w) {
        // Captured by value in the handler, so the tap does what the button's label said when it
        // was drawn.
        const bool active = w->getActiveGodWeapon() == weapon;
        const int frame = active ? kSpecialDetach : kSpecialAttach;
        g->setObjStr(menuAni, kRowSpecial, frame, 1, RXStringTable::text(active ? kTextDetach : kGodWeaponTextEquip));
        g->drawButton(menuAni, kRowSpecial, frame, at(0.0f, kSpecialAttachY),
                      [this, active](int) {
                          if (active)
                              doButtonDetachSpecialGodWeapon();
                          else
                              doButtonAttachSpecialGodWeapon();
                      },
                      {.active = input});
    }
    drawEffects(platform::Vec2(-1.0f, -1.0f), weaponAt);
}

// Unlike feed, this plays the effect for every applied upgrade, without comparing levels. The
// effect and the texts follow the selected weapon, which is the one the button was drawn for.
void LobbyGodWeapon::doButtonSpecialGodWeaponUpgrade(PlayerInfo* weapon) {
    GodWeaponManager* w = godWeapons();
    if (!weapon || !w) return;
    const ActionResult result = upgradeSpecialGodWeapon(*w, *weapon);
    if (!result.applied) return;
    startEffect();
    setStoragerInfo();
    LobbyManager::Instance()->showResult(result);
}

void LobbyGodWeapon::doButtonAttachSpecialGodWeapon() {
    GodWeaponManager* w = godWeapons();
    PlayerBattleInfo* p = profile();
    if (!w || !p || !selectedSpecial) return;
    // attachGodWeapon takes an index into the full list, and a position in the special list would
    // name a different weapon. The selected record is therefore searched for by address; if it is
    // not found, nothing happens.
    for (std::size_t i = 0; i < w->godWeapons.size(); ++i) {
        if (w->godWeapons[i].get() != selectedSpecial) continue;
        LobbyManager::Instance()->showResult(attachGodWeapon(*w, *p, static_cast<int>(i)));
        return;
    }
}

void LobbyGodWeapon::doButtonDetachSpecialGodWeapon() {
    GodWeaponManager* w = godWeapons();
    PlayerBattleInfo* p = profile();
    // Index 0 is the normal god weapon, so detaching a special weapon is done by attaching the
    // normal one in its place.
    if (w && p) LobbyManager::Instance()->showResult(attachGodWeapon(*w, *p, 0));
}
