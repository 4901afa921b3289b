/*
 * Runs the guild tab: it picks which guild screen is shown and draws the guild lobby with its
 * draggable map, buildings and header. setState sets up the entered screen, and drawMain then
 * draws by state each frame, handing states 3, 9 and 10 to hosted screen objects. In the lobby,
 * drawing the map first steps the camera, so the walkers, buildings and notice dots use that
 * frame's map position and zoom. Touch events only change the wanted pan and zoom; stepCamera
 * eases the drawn map towards them. A tap on a building either switches state directly or goes
 * through an entry method with its own conditions.
 */
#include "guild/GuildActions.h"
#include "guild/LobbyGuildMain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "engine/RXTextTags.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1": row 52 frame 0 the lobby map (its first area the map's extent, objects 17-26
// the walkers' waypoints), row 60 frames 0-4 the buildings (object 0 the notice's place), row 53
// frames 22 and 23 the header plate (5 the level, 6 the name) and the experience bar (0 the
// fill, 1 the percentage). "velmarch_menu2" row 10 the open war window's mark; "velmarch_menu"
// row 48 over the map.
constexpr int kMapRow = 52;
constexpr int kBuildingRow = 60;
constexpr int kBuildings = 5;
constexpr int kHeaderRow = 53;
constexpr int kHeaderFrame = 22;
constexpr int kExpFrame = 23;
constexpr int kLevelObject = 5, kGuildMainNameObject = 6;
constexpr int kExpFillObject = 0, kExpTextObject = 1;
constexpr int kOverMapRow = 48;
constexpr int kGuildMainTextLevel = 1631;
// The notice dot's place from a building's object 0, in design pixels at zoom 1.
constexpr float kDotDx = 90.0f, kDotDy = -30.0f;
// The map glides up from below when the lobby first shows.
constexpr float kMapEntryDrop = 1000.0f;
// The camera starts at zoom 1.2 and eases out to 0.9; both lie inside kMinZoom and kMaxZoom.
constexpr float kStartZoom = 1.2f, kStartTargetZoom = 0.9f;
// A pinch of 100 pixels changes the zoom by 1.
constexpr float kPinchPixelsPerZoom = 100.0f;
// The war window's note after its text.
constexpr const char* kWarZoneNote = " (UTC+9)";

UserDataManager* guildMainUser() { return UserDataManager::Instance(); }

}  // namespace

// The hosted screen pointers start on the member objects, so they are usable before any
// replacement is set.
LobbyGuildMain::LobbyGuildMain() {
    bossScreen = &guildBoss;  // the guild boss screen
    dungeonScreen = &guildDungeon;  // the guild dungeon screen
    warScreen = &guildBattle;  // the guild war screen
}

// Only a screen that replaced the built-in member is deleted. A replacement is therefore owned by
// this object and must come from new; deleting a member object would be undefined behaviour.
LobbyGuildMain::~LobbyGuildMain() {
    if (bossScreen != &guildBoss) delete bossScreen;
    if (dungeonScreen != &guildDungeon) delete dungeonScreen;
    if (warScreen != &guildBattle) delete warScreen;
}

// --- Entering the tab and switching screens

void LobbyGuildMain::init() {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 centre(g->width / 2.0f, g->height / 2.0f);
    g->lobbyLayoutOrigin = platform::Vec2(centre.x, g->height - 1400.0f * g->scale);
    guildInfo = guildMainUser()->getGuildInfo();
    auto load = [g](const char* name) { return g->loadAniData(name, g->scale, true, false, true); };
    aniMenuUnit = g->findAnimation("menu_unit");
    // The null checks keep an animation that an earlier entry already found or loaded, so entering
    // the tab again does not fetch it a second time.
    if (!aniArmybase) aniArmybase = g->findAnimation("armybase");
    if (!aniCommonUi) aniCommonUi = g->findAnimation("common_ui");
    if (!aniArmybaseFx) aniArmybaseFx = load("armybase_fx");
    if (!aniCommonUiFx) aniCommonUiFx = load("common_ui_fx");
    if (!aniMenu) aniMenu = load("velmarch_menu");
    if (!aniMenu1) aniMenu1 = load("velmarch_menu1");
    if (!aniItemIcon) aniItemIcon = load("ItemIcon");
    joinPanelPos = platform::Vec2(centre.x, g->lobbyDropHeight);
    popupCentre = platform::Vec2(centre.x, centre.y - 100.0f * g->scale);
    state = -1;
    // Runs after the animations and panel positions above are ready. A missing guild record or a
    // guild id below 1 leads to create-or-join.
    setState(guildInfo && guildInfo->guildId >= 1 ? kStateLobby : kStateCreateOrJoin);
    tickers[0].reset(-1);
    tickers[1].reset(-1);
    if (g->lobbyUp) g->releaseAllParticleEmitter();
    inputText.clear();
    lobbyMain = LobbyManager::Instance()->lobbyMain;

    viewRect = {0.0f, 0.0f, g->width, g->height};
    mapBase = centre;
    mapPos = platform::Vec2(centre.x, centre.y + kMapEntryDrop * g->scale);
    // With the pan offset equal to mapBase, the camera's resting place is mapBase itself. The map
    // starts below it and eases there.
    panOffset = centre;
    zoom = kStartZoom;
    targetZoom = kStartTargetZoom;
    gestureMode = 0;

    std::mt19937& random = RXRandomUtility::m_randomEngine;
    for (int i = 0; i < kWalkers; ++i) {
        walkerLeg[i] = RXRandomUtility::getRandomIntValue(0, 99, random) < 51 ? 1 : 0;
        // Start and end are the same waypoint, so the first leg has no length and the walker
        // begins in place.
        walkerStart[i] = walkerEnd[i] = waypoint(i, walkerLeg[i]);
        walkerFacesRight[i] = 0;
        walkerMoving[i] = RXRandomUtility::getRandomIntValue(0, 99, random) > 49 ? 1 : 0;
        walkerProgress[i] = 0.0f;
    }
    resetFade(0, 0.0f);
    noticeScrollReady = false;
    if (state == kStateLobby) setLobbyPlayerList();
}

// A hosted screen's init runs before state changes, so during it this object still reports the
// screen being left. The lists are set up after the change, and popupArg is cleared so that an
// open popup does not carry over to the next screen.
void LobbyGuildMain::setState(int s) {
    if (s == kStateBoss && bossScreen) bossScreen->init();
    if (s == kStateDungeon && dungeonScreen) dungeonScreen->init();
    if (s == kStateWar && warScreen) warScreen->init();
    if (s == kStateCreate) {
        inputText.clear();
        selectedFlag = 0;
        selectedEmblem = 0;
        isEditing = false;
    }
    if (s == kStateJoin) inputText.clear();
    state = s;
    setScroll(s);
    popupArg = 0;
    refreshGuildBadges();
}

void LobbyGuildMain::doButtonBack() {
    if (state == kStateCreate || state == kStateJoin)
        setState(kStateCreateOrJoin);
    else if (state != kStateCreateOrJoin && state != kStateLobby)
        setState(kStateLobby);
}

// --- Drawing

void LobbyGuildMain::drawMain(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    // While one of the tab's popups (drawState not 0) is open, the screen beneath is still drawn
    // but gets no input.
    const unsigned char screenInput = drawState == 0 ? input : 0;
    switch (state) {
        case kStateLobby:
            drawLobby(screenInput);
            break;
        case kStateBoss:
            if (bossScreen) bossScreen->drawMain(screenInput);
            break;
        case kStateDungeon:
            if (dungeonScreen) dungeonScreen->drawMain(screenInput);
            break;
        case kStateWar:
            if (warScreen) warScreen->drawMain(screenInput);
            break;
        case kStateOffice:
        case 1:
            drawOffice(screenInput);
            break;
        case kStateShop:
            drawGuildShop(screenInput);
            break;
        case kStateCreateOrJoin:
            drawCreateAndJoin(screenInput);
            break;
        case kStateCreate:
            drawCreateGuild(screenInput);
            break;
        case kStateJoin:
            drawJoinGuild(screenInput);
            break;
        default:
            break;
    }
    // The boss, dungeon and war screens draw their own frame, unless they are stand-ins.
    const bool hosted = state == kStateBoss || state == kStateDungeon || state == kStateWar;
    const bool standIn = (state == kStateBoss && bossScreen && bossScreen->isEmpty()) ||
                         (state == kStateDungeon && dungeonScreen && dungeonScreen->isEmpty()) ||
                         (state == kStateWar && warScreen && warScreen->isEmpty());
    if ((!hosted || standIn) && lobbyMain) {
        // The bar needs three things: input for the screen, no popup of the main lobby, and no
        // request in flight. A state change during a request could otherwise collide with its
        // reply.
        const bool barInput = screenInput && lobbyMain->drawState == 0 && !LobbyMain::anyRequestInFlight();
        lobbyMain->drawMainMenu(barInput ? 1 : 0);
        if (standIn) {
            LobbyGuildMain* self = this;
            g->setBackButtonAction([self](int) { self->setState(kStateLobby); }, barInput ? 1 : 0);
        }
    }
    // Drawn after the screen and the bar but before the popups, so the fade does not cover a
    // popup.
    drawFade();
    // The tab's popups over the screen, each taking input unless a reward popup lies over them.
    const unsigned char popupInput = LobbyManager::Instance()->rewardPopupShown() ? 0 : 1;
    if (drawState == kDrawChat)
        drawGuildChat(popupInput);
    else if (drawState == kDrawWarShop)
        drawGuildBattleShop(popupInput);
    else if (drawState == kDrawSearch)
        drawGuildSearchInputPopup(popupInput);
    if (state == kStateLobby && popupArg == kPopupDailyMission) drawDailyMissionPopup(popupInput);
    if (state == kStateOffice) {
        if (popupArg == kPopupDonation) drawOfficeDonationPopup(input);
        if (popupArg == kPopupMembers) drawOfficeMasterPopup();
        if (popupArg == kPopupNotice) drawOfficeMasterEditNoticePopup();
    }
}

void LobbyGuildMain::drawLobby(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // The map, side buttons and back action share this flag, so the daily mission popup or a
    // running request disables them together.
    const bool on = input && popupArg != kPopupDailyMission && !LobbyMain::anyRequestInFlight();
    drawBG(on ? 1 : 0);
    if (aniMenu) g->drawAniOneFrame(aniMenu, platform::Vec2(g->width / 2.0f, g->height), kOverMapRow, 0, nullptr);
    // Without a guild record or the menu animation only the map layer is drawn; the header, back
    // action and side buttons below are skipped.
    if (!guildInfo || !aniMenu1) return;

    const platform::Vec2 origin(0.0f, g->notch ? 30.0f * s : 0.0f);
    LobbyManager::Instance()->drawGuildIcon(platform::Vec2(origin.x + 73.0f * s, origin.y + 102.0f * s),
                                            guildInfo->flag, guildInfo->emblem, 1.2f);
    g->setObjStr(aniMenu1, kHeaderRow, kHeaderFrame, kLevelObject,
                 RXStringTable::text(kGuildMainTextLevel) + std::to_string(guildInfo->getInt(GuildInfo::LEVEL)));
    // The name comes from the server: no colour tags of its own.
    g->setObjStr(aniMenu1, kHeaderRow, kHeaderFrame, kGuildMainNameObject, RX::stripColourTags(guildInfo->guildName));
    g->drawAniOneFrame(aniMenu1, origin, kHeaderRow, kHeaderFrame, nullptr);

    const double ratio =
        expRatio(guildInfo->get(GuildInfo::EXP).getInt64(), guildInfo->prevExpCeiling, guildInfo->levelExpCeiling);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f%%", ratio * 100.0);
    g->setObjStr(aniMenu1, kHeaderRow, kExpFrame, kExpTextObject, percent);
    // The fill is drawn whole but clipped to the bar's rectangle with its width times the ratio: a
    // bar 400 wide at ratio 0.25 shows its left 100. The clip is reset before the percentage is
    // drawn, so the text is not cut.
    AREARECT* bar = g->getHitRectByIdx(aniMenu1, kHeaderRow, kExpFrame, 0, 0);
    if (bar) {
        g->setClip(origin.x + bar->x, origin.y + bar->y, bar->width * static_cast<float>(ratio), bar->height, 1);
        g->drawAniOneObj(aniMenu1, origin, kHeaderRow, kExpFrame, kExpFillObject, nullptr);
        g->reSetClip();
    }
    g->drawAniOneObj(aniMenu1, origin, kHeaderRow, kExpFrame, kExpTextObject, nullptr);

    if (lobbyMain) {
        LobbyMain* m = lobbyMain;
        g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarGuild); }, on ? 1 : 0);
    }
    drawSideButtons(on);
}

// The share of the current level already earned: with a previous ceiling of 1000, a ceiling of
// 3000 and 1500 experience, 500 / 2000 gives 0.25. Experience outside the level's range is clamped
// to 0 or 1, so the bar never overruns its frame.
double LobbyGuildMain::expRatio(long long exp, long long previousCeiling, long long ceiling) {
    const unsigned int span = static_cast<unsigned int>(ceiling) - static_cast<unsigned int>(previousCeiling);
    // A level without a span (the last row, or a table that repeats a ceiling) reads full.
    if (span == 0) return 1.0;
    const double r = static_cast<double>(exp - previousCeiling) / static_cast<double>(span);
    return std::clamp(r, 0.0, 1.0);
}

void LobbyGuildMain::drawBG(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    if (!aniMenu1) return;
    // The camera moves first because it sets the animation size to 1 for measuring; the zoom must
    // be set after it, or the map would be drawn unzoomed.
    stepCamera(g->frameTime);
    g->setAniSize(zoom);
    g->drawAniOneFrame(aniMenu1, mapPos, kMapRow, 0, nullptr);
    drawWalkers(input);
    // Set again so that the buildings match the map whatever size the walkers' drawing leaves
    // behind.
    g->setAniSize(zoom);
    const bool on = input != 0;
    // The order must match the building numbers of doButtonGuildLobby: office, shop, war, boss,
    // dungeon. A missing guild, or a missing enemy guild for the war, means no dot.
    const unsigned char notices[kBuildings] = {
        guildInfo ? guildInfo->donationNotice : std::uint8_t(0), guildInfo ? guildInfo->shopNotice : std::uint8_t(0),
        guildInfo && guildInfo->enemyGuild ? guildInfo->enemyGuild->warNotice : std::uint8_t(0),
        guildInfo ? guildInfo->bossTicketNotice : std::uint8_t(0),
        guildInfo ? guildInfo->dungeonNotice : std::uint8_t(0)};
    for (int i = 0; i < kBuildings; ++i) {
        g->drawButton(aniMenu1, kBuildingRow, i, mapPos, [this, i](int) { doButtonGuildLobby(i); }, {.active = on});
        if (notices[i]) {
            const platform::Vec2 at = g->getObjPos(aniMenu1, kBuildingRow, i, 0, &mapPos);
            // The offset grows with the zoom so the dot keeps its place on the building: at scale
            // 1 and zoom 2 it lies 180 right of object 0 and 60 above it.
            g->drawButtonDot(nullptr, platform::Vec2(at.x + kDotDx * g->scale * zoom, at.y + kDotDy * g->scale * zoom));
        }
    }
    // The animation size is shared by later drawing, so it goes back to 1 here; otherwise the
    // header would be zoomed with the map.
    g->setAniSize(1.0f);
}

// --- The camera

void LobbyGuildMain::stepCamera(float frameTime) {
    RXGraphics* g = RXGraphics::Instance();
    // The share of the remaining distance covered this frame: 0.02 s gives 0.04. The upper limit
    // of 1 makes a frame of half a second or more land on the target instead of overshooting it.
    const float k = std::clamp(2.0f * frameTime, 0.0f, 1.0f);
    zoom += (targetZoom - zoom) * k;
    // The extent is measured at size 1 because the zoom is multiplied in just below; measuring at
    // the current zoom would risk applying it twice.
    g->setAniSize(1.0f);
    AREARECT* extent = aniMenu1 ? g->getHitRectByIdx(aniMenu1, kMapRow, 0, 0, 0) : nullptr;
    if (extent) mapRect = {extent->x * zoom, extent->y * zoom, extent->width * zoom, extent->height * zoom};
    // The target is mapBase shifted by the pan, scaled by the zoom. With mapBase 500, a pan of 460
    // and zoom 1.25, it is 500 + 40 x 1.25 = 550.
    mapPos.x += (mapBase.x + (mapBase.x - panOffset.x) * zoom - mapPos.x) * k;
    mapPos.y += (mapBase.y + (mapBase.y - panOffset.y) * zoom - mapPos.y) * k;
    // The map always covers the view, whatever the drag offset says.
    const float left = mapPos.x + mapRect[0], top = mapPos.y + mapRect[1];
    // A gap at the far edge is closed first: a view 1000 wide with the map's right edge at 950
    // moves the map 50 right. The near edge is then checked with the corrected position, so it
    // wins if the map is smaller than the view.
    if (left + mapRect[2] < viewRect[0] + viewRect[2]) mapPos.x += viewRect[0] + viewRect[2] - (left + mapRect[2]);
    if (mapPos.x + mapRect[0] > viewRect[0]) mapPos.x = viewRect[0] - mapRect[0];
    if (top + mapRect[3] < viewRect[1] + viewRect[3]) mapPos.y += viewRect[1] + viewRect[3] - (top + mapRect[3]);
    if (mapPos.y + mapRect[1] > viewRect[1]) mapPos.y = viewRect[1] - mapRect[1];
}

bool LobbyGuildMain::mapTakesTouches() const {
    // Nothing moves the map under the main lobby's popup.
    return state == kStateLobby && !(lobbyMain && lobbyMain->drawState != 0);
}

void LobbyGuildMain::touchPressEvent(float x, float y, int id) {
    if (!mapTakesTouches()) return;
    // An open mission popup cancels the gesture, so a drag begun before it does not go on beneath
    // it.
    if (popupArg == kPopupDailyMission) {
        gestureMode = 0;
        return;
    }
    if (id == 0) {
        touchPos[0] = platform::Vec2(x, y);
        gestureMode = 1;
    } else if (id == 1) {
        touchPos[1] = platform::Vec2(x, y);
        gestureMode = 2;
        // The starting distance between the fingers, against which the first pinch move is
        // compared.
        pinchDistance = std::hypot(touchPos[1].x - touchPos[0].x, touchPos[1].y - touchPos[0].y);
    }
}

void LobbyGuildMain::touchMoveEvent(float x, float y, int id) {
    if (!mapTakesTouches()) return;
    if (popupArg == kPopupDailyMission) {
        gestureMode = 0;
        return;
    }
    if (id < 0 || id > 1) return;
    if (gestureMode == 1 && id == 0) {
        // Dividing by the zoom makes the map follow the finger one to one: 50 pixels right at zoom
        // 1.25 lowers the pan by 40, which stepCamera turns back into 50 pixels.
        panOffset.x -= (x - touchPos[0].x) / zoom;
        panOffset.y -= (y - touchPos[0].y) / zoom;
    } else if (gestureMode == 2) {
        const float d = std::hypot(touchPos[1].x - touchPos[0].x, touchPos[1].y - touchPos[0].y);
        // Fingers 50 pixels further apart raise the target zoom by 0.5, within the limits. Only
        // the target changes here; stepCamera eases the zoom itself.
        targetZoom = std::clamp(targetZoom + (d - pinchDistance) / kPinchPixelsPerZoom, kMinZoom, kMaxZoom);
        // The new distance becomes the baseline, so each move adds only its own change and not the
        // whole spread again.
        pinchDistance = d;
    }
    touchPos[id] = platform::Vec2(x, y);
}

void LobbyGuildMain::touchReleaseEvent(float, float, int) {
    if (state != kStateLobby) return;  // a lifted finger always ends its part of the gesture
    if (popupArg == kPopupDailyMission) {
        gestureMode = 0;
        return;
    }
    // Lifting one finger of a pinch leaves mode 1, and lifting the next leaves 0. The floor at 0
    // absorbs a release whose press was not counted.
    gestureMode = std::max(0, gestureMode - 1);
}

// --- The buildings

void LobbyGuildMain::doButtonGuildLobby(int building) {
    // The office and the shop open at once. The other three go through entry methods that may
    // refuse or must first fetch data.
    switch (building) {
        case 0:
            setState(kStateOffice);
            break;
        case 1:
            setState(kStateShop);
            break;
        case 2:
            doGoGuildBattle();
            break;
        case 3:
            doGetGuildBossRanking();
            break;
        case 4:
            doGetGuildDungeonInfo();
            break;
        default:
            break;
    }
}

void LobbyGuildMain::doGoGuildBattle() {
    GuildInfo* guild = guildMainUser()->getGuildInfo();
    // A missing guild counts as 0 members, so it is refused below before the guild pointer is used
    // again.
    const int members = guild ? static_cast<int>(guild->members.size()) : 0;
    // The limit itself is refused: 6 members get the message, 7 go on to the war window check.
    if (members <= kWarMinMembersExclusive) {
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kTextWarFewMembers), 0.0f);
        return;
    }
    // A missing enemy guild is treated like a closed war window and ends at the message below.
    if (guild->enemyGuild && guild->enemyGuild->isValidDay()) {
        setState(kStateWar);
        return;
    }
    PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kTextWarClosed) + kWarZoneNote, 0.0f);
}
