/*
 * Switches the castle tab between its map and the building screens it hosts by one number: state n
 * selects the screen, the open flag, the red dot and the unlock content of building n. The map
 * reads the buildings' records on each frame, so a building that opens changes its slot at the
 * next draw. A tap reaches doButtonMenu, which tests the record, runs the screen's init and leaves
 * the state for the next drawMain to show. init must run on entering the tab, since it sets the
 * layout origin that drawMain places the backdrop of a building from.
 */
#include "castle/LobbyCastle.h"

#include <algorithm>
#include <utility>

#include "battle/GameManager.h"
#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleDragonNestInfo.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleLabInfo.h"
#include "castle/CastleManager.h"
#include "castle/CastleShrineInfo.h"
#include "castle/LobbyCastleBlock.h"
#include "castle/LobbyCastleDragonNest.h"
#include "castle/LobbyCastleFarm.h"
#include "castle/LobbyCastleHouse.h"
#include "castle/LobbyCastleLab.h"
#include "castle/LobbyCastleRuins.h"
#include "castle/LobbyCastleShrine.h"
#include "engine/PluginAdMob.h"
#include "engine/RXSound.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ContentsOpenInfo.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu": row 23 frame 14 the building screens' backdrop; row 49 frames 0-6 the slots'
// buttons (object 0 the slot's place), frame 7 the slot's touch area; row 50 frame 5 a closed
// slot (object 0 the ruins' mark, object 1 the unlock text); rows 51 and 48 the map's loops
// under and over the slots.
constexpr int kBackdropRow = 23;
constexpr int kBackdropFrame = 14;
constexpr int kSlotRow = 49;
constexpr int kSlotTouchFrame = 7;
constexpr int kSlotTouchObject = 7;
constexpr int kClosedRow = 50;
constexpr int kClosedFrame = 5;
constexpr int kRuinsMarkObject = 0;
constexpr int kClosedTextObject = 1;
constexpr int kMapUnderRow = 51;
constexpr int kMapOverRow = 48;
constexpr int kMapUnderTicker = 0;
constexpr int kMapOverTicker = 1;

// The dragon nest's content: its slot shows only when the content's column 2 is set.
constexpr int kContentDragonNest = 41;
// The castle's own music, "map_99.mp3".
constexpr int kCastleMusic = 99;
// The guide's content indices of the buildings 1-6 (20-25) and the tutorials they start.
constexpr int kGuideFirstContent = 20;
constexpr int kGuideLastContent = 25;
// Indexed by content index minus kGuideFirstContent. The last two are out of sequence: content 24
// starts tutorial 23 and content 25 starts 22, so the number cannot be worked out by adding an
// offset.
constexpr ContentsOpenManager::TUTORIAL_IDX kGuideTutorials[] = {
    ContentsOpenManager::TUTORIAL_IDX(18), ContentsOpenManager::TUTORIAL_IDX(19),
    ContentsOpenManager::TUTORIAL_IDX(20), ContentsOpenManager::TUTORIAL_IDX(21),
    ContentsOpenManager::TUTORIAL_IDX(23), ContentsOpenManager::TUTORIAL_IDX(22)};

CastleManager* castle() { return UserDataManager::Instance()->getCastleManager(); }

platform::Vec2 bottomCentre(RXGraphics* g) { return platform::Vec2(g->width / 2.0f, g->height); }
// Where the map and its building slots are laid out from: the bottom centre, raised on a phone
// taller than the design by half the height above it, so that the slots stand in the middle of
// the room above the bottom bar.
platform::Vec2 mapPoint(RXGraphics* g) {
    // With scale 1 and a height of 1600, above is 200 and the map starts from y 1500; at a height
    // of 1400 or less it starts from the bottom edge itself.
    const float above = g->height - 1400.0f * g->scale;
    // Less than half a pixel is the design's own height, rounded.
    return platform::Vec2(g->width / 2.0f, above > 0.5f ? g->height - above / 2.0f : g->height);
}

}  // namespace

LobbyCastle::LobbyCastle() {
    RXGraphics* g = RXGraphics::Instance();
    widthScale = g->width / 720.0f;
    menuUnitAni = g->findAnimation("menu_unit");
    menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    fxAni = g->loadAniData("common_ui_fx", g->scale, true, false, true);
    upgradeBgAni = g->loadAniData("Upgrade_BG", g->scale, true, false, true);
    // The buildings' screens; a slot whose screen is not built holds an empty one.
    blockScreen = new LobbyCastleBlock();
    labScreen = new LobbyCastleLab();
    farmScreen = new LobbyCastleFarm();
    ruinsScreen = new LobbyCastleRuins();
    houseScreen = new LobbyCastleHouse();
    shrineScreen = new LobbyCastleShrine();
    nestScreen = new LobbyCastleDragonNest();
    for (HostedScreen** slot : slots())
        if (!*slot) *slot = new EmptyHostedScreen();
}

LobbyCastle::~LobbyCastle() {
    for (HostedScreen** slot : slots()) {
        delete *slot;
        *slot = nullptr;
    }
}

std::array<HostedScreen**, LobbyCastle::kBuildings> LobbyCastle::slots() {
    return {&blockScreen, &labScreen, &ruinsScreen, &farmScreen, &houseScreen, &shrineScreen, &nestScreen};
}

HostedScreen* LobbyCastle::buildingScreen(int n) const {
    switch (n) {
        case kStateBlockGame:
            return blockScreen;
        case kStateLab:
            return labScreen;
        case kStateRuins:
            return ruinsScreen;
        case kStateFarm:
            return farmScreen;
        case kStateHouse:
            return houseScreen;
        case kStateShrine:
            return shrineScreen;
        case kStateDragonNest:
            return nestScreen;
        default:
            // Null for the map's own state is what sends drawMain to its map branch and makes
            // hideSubScreenPopup answer false there.
            return nullptr;
    }
}

// A missing manager or record counts as closed. buildingNotice relies on that: an open building
// proves that its record is there.
bool LobbyCastle::isBuildingOpen(int n) {
    CastleManager* c = castle();
    if (!c) return false;
    switch (n) {
        case kStateBlockGame:
            return c->getBlockGameInfo() && c->getBlockGameInfo()->blockOpen;
        case kStateLab:
            return c->getLabInfo() && c->getLabInfo()->labOpen;
        case kStateFarm:
            return c->getFarmInfo() && c->getFarmInfo()->isOpen;
        case kStateHouse:
            return c->getHouseInfo() && c->getHouseInfo()->isOpen;
        case kStateShrine:
            return c->getShrineInfo() && c->getShrineInfo()->shrineOpen;
        case kStateDragonNest:
            return c->getDragonNestInfo() && c->getDragonNestInfo()->isOpen;
        default:
            return false;  // the ruins, and anything outside the buildings
    }
}

bool LobbyCastle::buildingNotice(int n) {
    CastleManager* c = castle();
    // The open test comes first because the cases below use the record pointers without checking
    // them again.
    if (!c || !isBuildingOpen(n)) return false;
    switch (n) {
        case kStateBlockGame:
            return c->getBlockGameInfo()->slotNotice;
        case kStateLab:
            return c->getLabInfo()->labNotice;
        case kStateFarm:
            return c->getFarmInfo()->isNotice;
        case kStateHouse:
            return c->getHouseInfo()->notice;
        case kStateShrine:
            return c->getShrineInfo()->shrineNotice;
        case kStateDragonNest:
            return c->getDragonNestInfo()->notice;
        default:
            return false;
    }
}

int LobbyCastle::buildingContent(int n) {
    if (n == kStateDragonNest) return kContentDragonNest;
    // Buildings 1 to 6 take contents 20 to 25, so the farm, 4, gives 23; the map's state and
    // numbers outside the buildings give -1.
    return n >= kStateBlockGame && n < kStateDragonNest ? 19 + n : -1;
}

void LobbyCastle::init() {
    RXGraphics* g = RXGraphics::Instance();
    // The top centre of the design area: a screen 1600 high at scale 1 gives y 200, which drawMain
    // takes as the height of the band to dim.
    g->lobbyLayoutOrigin = platform::Vec2(g->width / 2.0f, g->height - 1400.0f * g->scale);
    state = -1;
    setState(kStateHub);
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (!menuUnitAni) menuUnitAni = g->findAnimation("menu_unit");
    GameManager::Instance()->currentMusic = kCastleMusic;
    RXSound* sound = RXSound::Instance();
    sound->freeMusic();
    sound->playMusic("map_" + std::to_string(kCastleMusic) + ".mp3", 1);
    if (lobbyMain) lobbyMain->playEnterEffectSound(-1);
    PluginAdMob* ad = PluginAdMob::Instance();
    if (!ad->isAvailable()) ad->loadRewardedAd();
}

// --- Touches

bool LobbyCastle::blockTakesTouches() const {
    // Nothing reaches the building under the main lobby's popup.
    return state == kStateBlockGame && blockScreen && !(lobbyMain && lobbyMain->drawState != 0);
}

void LobbyCastle::touchPressEvent(float x, float y, int id) {
    if (blockTakesTouches()) blockScreen->touchPressEvent(x, y, id);
}

void LobbyCastle::touchReleaseEvent(float x, float y, int id) {
    // Unlike a press or a move, a release is passed on whatever the main lobby's drawState, so a
    // drag is not cut off here; the block screen still applies its own popup test.
    if (state == kStateBlockGame && blockScreen) blockScreen->touchReleaseEvent(x, y, id);
}

void LobbyCastle::touchMoveEvent(float x, float y, int id) {
    if (blockTakesTouches()) blockScreen->touchMoveEvent(x, y, id);
}

// --- Drawing

void LobbyCastle::drawMain(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (HostedScreen* screen = buildingScreen(state)) {
        const platform::Vec2 origin = g->lobbyLayoutOrigin;
        g->setColor(0, 0, 0);
        g->setAlphaF(0.5f);
        if (origin.y > 0.0f) g->fillRect(0.0f, 0.0f, g->width, origin.y);
        // Alpha is kept by the renderer, so it is put back before the backdrop and the building
        // are drawn.
        g->setAlphaF(1.0f);
        // The lobby's shared backdrop covers a whole screen from any point; here it is the
        // design area's alone, so that a taller phone's band above shows the lobby, dimmed.
        if (menuAni) {
            const float top = std::max(0.0f, origin.y);
            g->setClip(0.0f, top, g->width, g->height - top, 1);
            g->drawAniOneFrame(menuAni, origin, kBackdropRow, kBackdropFrame, nullptr);
            g->reSetClip();
        }
        // The hub has no popup of its own, so the building gets the caller's flag as it is.
        screen->drawMain(enabled);
        // A building not built yet still offers the bottom bar and the way back.
        if (screen->isEmpty() && lobbyMain) drawBarAndBack(enabled);
    } else if (state == kStateHub) {
        if (menuAni) drawAni(menuAni, mapPoint(g), kMapUnderRow, &tickers[kMapUnderTicker]);
        drawBase(enabled);
    }
    drawFade();
}

void LobbyCastle::drawBase(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni) return;
    g->drawAniOneFrame(menuAni, bottomCentre(g), kBackdropRow, kBackdropFrame, nullptr);
    const platform::Vec2 base = mapPoint(g);

    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    ContentsOpenInfo* nest = contents ? contents->getContentsOpenInfo(kContentDragonNest) : nullptr;
    // The nest is the last slot, so counting one fewer leaves out that slot alone; a missing
    // content record also hides it.
    const int slotCount = nest && nest->getInt(ContentsOpenInfo::DAYS) != 0 ? kBuildings : kBuildings - 1;
    LobbyManager* lobby = LobbyManager::Instance();
    const bool input = enabled != 0;

    for (int h = 0; h < slotCount; ++h) {
        const int n = h + 1;
        const platform::Vec2 place = g->getObjPos(menuAni, kSlotRow, h, 0, const_cast<platform::Vec2*>(&base));
        const bool open = isBuildingOpen(n);
        if (open) {
            g->drawButton(menuAni, kSlotRow, h, base, [this, n](int) { doButtonMenu(n); }, {.active = input});
            const int guided = lobby->guideContentIndex;
            // The pointer's place is written again on each frame while the guide is active, and
            // only for an open slot. Content 25, for example, matches h 5, the shrine; the nest's
            // slot, h 6, cannot match, as 26 lies past the last guided content.
            if (lobby->guideActive && guided >= kGuideFirstContent && guided <= kGuideLastContent &&
                guided - kGuideFirstContent == h && lobbyMain) {
                lobbyMain->guidePointerX = place.x;
                lobbyMain->guidePointerY = place.y;
            }
        } else if (n == kStateRuins) {
            // The ruins never count as open, so they need this branch before the closed one, which
            // would draw an unlock text on them.
            g->drawAniOneObj(menuAni, place, kClosedRow, kClosedFrame, kRuinsMarkObject, nullptr);
        } else {
            const std::string desc = contents ? contents->getRemainTimeDesc(buildingContent(n)) : std::string();
            // The closed slots share one text object of the sheet, so the text has to be set right
            // before each slot's own frame is drawn.
            g->setObjStr(menuAni, kClosedRow, kClosedFrame, kClosedTextObject, desc);
            g->drawAniOneFrame(menuAni, place, kClosedRow, kClosedFrame, nullptr);
        }
        const platform::Vec2 touch(place.x + g->getObjX(menuAni, kSlotRow, kSlotTouchFrame, kSlotTouchObject),
                                   place.y + g->getObjY(menuAni, kSlotRow, kSlotTouchFrame, kSlotTouchObject));
        // Laid over closed slots and the ruins too, so that a tap there reaches doButtonMenu and
        // gets its popup.
        g->drawEmptyButton(
            menuAni, kSlotRow, kSlotTouchFrame, 0, touch, [this, n](int) { doButtonMenu(n); }, input, nullptr,
            buildingNotice(n), 0, 0);
    }

    drawAni(menuAni, bottomCentre(g), kMapOverRow, &tickers[kMapOverTicker]);
    drawBarAndBack(enabled);
}

void LobbyCastle::drawBarAndBack(unsigned char enabled) {
    if (!lobbyMain) return;
    LobbyMain* m = lobbyMain;
    // The callback holds the LobbyMain pointer rather than this object. The back key follows the
    // caller's flag, while the bar below depends on the main lobby's own drawState.
    RXGraphics::Instance()->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarCastle); },
                                                enabled ? 1 : 0);
    m->drawMainMenu(m->drawState == 0 ? 1 : 0);
}

// --- Opening a building

void LobbyCastle::doButtonMenu(int n) {
    // An open slot has two tap targets that call this with the same number. If both fire, the
    // second ends here and the screen is not set up twice.
    if (n == state) return;
    if (n == kStateRuins) {
        LobbyManager::Instance()->doShowUnderConstructionPopup();
        return;
    }
    if (n < kStateBlockGame || n > kStateDragonNest) return;
    // Taken before the open test; the closed branch sets it back to the map.
    state = n;
    LobbyManager* lobby = LobbyManager::Instance();
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    const int guided = lobby->guideContentIndex;
    if (lobby->guideActive && guided >= kGuideFirstContent && guided <= kGuideLastContent) {
        // The tutorial follows the guided content, not the building tapped, while the guide is
        // reset only when the two agree: for content 24 tutorial 23 is set, and the guide is reset
        // if building 5 was tapped.
        if (contents) contents->setTutorial(kGuideTutorials[guided - kGuideFirstContent]);
        if (guided == n + 19) lobby->resetContensOpenGuide();
    }
    if (isBuildingOpen(n)) {
        if (HostedScreen* screen = buildingScreen(n)) screen->init();
        setState(n);
    } else {
        state = kStateHub;
        if (contents) contents->setOpenDescStrPopup(buildingContent(n));
    }
}

bool LobbyCastle::hideSubScreenPopup() {
    // Only the ruins and the farm keep their popup number here. A call closes one popup at most:
    // when this one was open, the hosted screen is not asked.
    int* popup = state == kStateRuins ? &ruinsPopup : state == kStateFarm ? &farmPopup : nullptr;
    if (popup && *popup != 0) {
        *popup = 0;
        return true;
    }
    HostedScreen* screen = buildingScreen(state);
    return screen && screen->doButtonHidePopup();
}
