// LobbyGuildBattle: opening and its requests, the lobby with both formations and the
// guild-versus panel, the round list, the opponent popup, the battle start and the battle's bar.
#include "guild/LobbyGuildBattle.h"

#include <algorithm>
#include <cmath>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildActions.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// Rows of "velmarch_menu1".
constexpr int kRow = 56;
// Every frame here belongs to row 56. The lobby's four buttons are frames kFrameFirstButton to
// kFrameFirstButton + 3, that is 2 to 5, so no other use can be given to 3, 4 or 5 without moving
// them.
constexpr int kFrameField = 0, kFrameVersus = 1, kFrameFirstButton = 2, kFrameNames = 8, kFrameRounds = 9;
constexpr int kFrameCard = 11, kFrameWon = 12, kFrameLost = 13, kFramePopup = 14, kFrameStart = 15;
constexpr int kBarRow = 50, kFrameBar = 17, kFrameEnd = 18;
// The bar's texts and the captions of the points a win and a loss are worth.
constexpr int kBarName = 17, kBarPower = 18, kBarScore = 21, kBarWin = 25, kBarLoss = 29;
constexpr int kBarWinCaption = 26, kBarLossCaption = 30;
// The arena card's power and score icons (objects 0 and 1 of frame 5 of row 55), set left of
// their numbers as on the arena's cards: the icons stand on the line of the card's power text.
constexpr int kCardRow = 55, kCardTexts = 3, kCardPowerText = 3, kCardIcons = 5, kPowerIcon = 0, kScoreIcon = 1;
// Design pixels; drawBarIcon multiplies them by the design scale.
constexpr float kPowerIconGap = 20.0f, kScoreIconGap = 40.0f;
constexpr int kCloseRow = 75, kFrameClose = 4;
// Rows of "velmarch_menu2".
constexpr int kBannerRow = 6, kVersusFxRow = 12;

// Compared with GameManager's state: the bar's end button takes touches only in this one.
constexpr int kFightingState = 21;
constexpr unsigned char kVersusMapTheme = 11;
constexpr int kRoundChangeError = -8;
constexpr int kTextRound = 1797, kTextTries = 1471, kTextLevel = 1631;
constexpr float kFigureSize = 0.5f, kRoundFigureSize = 0.6f, kPopupFigureSize = 0.7f;
constexpr float kGuildIconSize = 1.1f;
// Design pixels: the figures' rows and sides, the popup's figures above their cards.
constexpr float kRowStep = 150.0f, kFiveRowStep = 450.0f, kFrontGap = 250.0f;
constexpr float kPopupLift = 25.0f, kCloseLift = 100.0f;
// Indexed by place modulo five and negated for the opponent's side, so a negative offset leans to
// the figure's own screen edge and a positive one to the middle, on both sides.
constexpr float kSideOffset[5] = {0.0f, -70.0f, 70.0f, -50.0f, 50.0f};

UserDataManager* guildBattleUser() { return UserDataManager::Instance(); }

// Null without a guild or without a war. The guild keeps ownership of the result, so the methods
// here fetch it again on each call and do not store it.
GuildBattleEnemyGuildInfo* warOf(GuildInfo* guild) { return guild ? guild->enemyGuild.get() : nullptr; }

// 0, 150, 150, 300, 300 for the five places of a row of five.
float rowStep(int k) { return k == 0 ? 0.0f : (k <= 2 ? kRowStep : 2.0f * kRowStep); }

std::string display(const RXInteger& value) { return RXUtil::addComma(value); }

}  // namespace

// --- Opening

void LobbyGuildBattle::loadAnimations() {
    RXGraphics* g = RXGraphics::Instance();
    graphics = g;
    auto load = [g](const char* name) { return g->takeAnimation(name); };
    if (!warAni) warAni = load("velmarch_menu");
    if (!warAni1) warAni1 = load("velmarch_menu1");
    if (!warAni2) warAni2 = load("velmarch_menu2");
}

// Without a war the method stops before any request, and drawMain then paints nothing of the
// lobby. The formations are emptied and formationReady cleared first, so figures of an earlier
// opening cannot show while the new replies are awaited.
void LobbyGuildBattle::init() {
    state = kStateLobby;
    drawState = kPopupNone;
    formationReady = 0;
    walkSeconds = 0.0f;
    guildInfo = guildBattleUser()->getGuildInfo();
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    // Taken afresh at every opening, from the renderer in use.
    warAni = warAni1 = warAni2 = nullptr;
    loadAnimations();
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    ownFormation.clear();
    enemyFormation.clear();
    ownFormationCount = enemyFormationCount = 0;
    tickers[kShopTicker].reset(-1);
    if (!war) return;
    war->selectedOpponent = nullptr;
    // Its result is dropped here. The call comes before the round is read, the same order isUsable
    // keeps.
    war->isValidDay();
    // Remembers the round this opening belongs to. isUsable compares it with the current one, so
    // it must not be renewed elsewhere while the screen stays open.
    war->shownRound = war->round;

    HttpManager* http = guildBattleUser()->getHttpManager();
    http->resetAction();
    // The two success actions stand in the order of the replies: the first answers the war enter
    // request sent below, the second the player data request that onWarEntered sends. Swapping
    // them would sort and place opponents that have not arrived.
    http->setOkAction([this] { onWarEntered(); });
    http->setOkAction([this] { onEnemiesLoaded(); });
    // Captures nothing and looks the guild screen up when the failure arrives, since it may be
    // gone by then.
    http->setErrorAction([] {
        if (LobbyGuildMain* host = LobbyManager::Instance()->lobbyGuildMain)
            host->setState(LobbyGuildMain::kStateLobby);
    });
    http->doNetSendGuildWarEnter();
}

void LobbyGuildBattle::setState(int value) {
    if (value != state) state = value;
}

// n counts the entries looked at, m the figures really placed. With seven entries and the third
// not loaded, n is 7 and sets the depth, the fourth entry takes place 2, and six figures result;
// the gap is left at the end of the formation.
void LobbyGuildBattle::buildFormation(std::vector<std::unique_ptr<GuildBattleLobbyPlayerInfo>>& into,
                                      const std::vector<std::shared_ptr<ArenaPlayerInfo>>& from, bool opponent,
                                      int* counted) {
    into.clear();
    const int n = std::min(static_cast<int>(from.size()), kMaxFormation);
    if (counted) *counted = n;
    RXGraphics* g = RXGraphics::Instance();
    for (int i = 0; i < n; ++i) {
        const std::shared_ptr<ArenaPlayerInfo>& p = from[static_cast<std::size_t>(i)];
        // Members without battle data take no place: the next loaded one steps up.
        if (!p || !p->isBattleDataLoaded()) continue;
        auto figure = std::make_unique<GuildBattleLobbyPlayerInfo>();
        const int m = static_cast<int>(into.size());
        figure->standPos = getLobbyPlayerPos(m, n, opponent ? 1 : 0);
        // Figures start centerX beyond their own screen edge, already at their final height,
        // because drawOneLobbyPlayer moves only x.
        figure->drawPos = platform::Vec2(opponent ? g->width + g->centerX : -g->centerX, figure->standPos.y);
        figure->player = p;
        into.push_back(std::move(figure));
    }
}

// Builds the own side at once, but formationReady stays 0 until the opponents' reply, so both
// guilds start walking together. The address of enemyPlayers goes with the request as the place
// for its reply, which onEnemiesLoaded then reads.
void LobbyGuildBattle::onWarEntered() {
    walkSeconds = 0.0f;
    stepTime = 0;
    if (!guildInfo) guildInfo = guildBattleUser()->getGuildInfo();
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (!war) return;
    buildFormation(ownFormation, guildInfo->memberDecks, false, &ownFormationCount);
    std::vector<unsigned long long> ids;
    for (const auto& m : war->enemyMembers)
        if (m) ids.push_back(m->accountId);
    guildBattleUser()->getHttpManager()->doNetSendGetPlayerData(ids, &war->enemyPlayers);
}

// Sorting must precede buildFormation, which takes only the first ten entries: this way the
// strongest ten are the ones considered. formationReady is set after both formations exist, since
// it opens the drawing of the figures, the guild names and the icons.
void LobbyGuildBattle::onEnemiesLoaded() {
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (!war) return;
    // Strongest first; equal powers keep the reply's order (adjacent swaps only).
    std::vector<std::shared_ptr<ArenaPlayerInfo>>& list = war->enemyPlayers;
    // After each pass the weakest of the compared entries has sunk to the end: powers 30, 50, 40
    // become 50, 40, 30 in the first pass. pass stays below the size, so the unsigned subtraction
    // cannot wrap, and an empty list skips the loop. A null entry is neither compared nor swapped
    // and keeps its index.
    for (std::size_t pass = 0; pass < list.size(); ++pass)
        for (std::size_t j = 0; j + 1 < list.size() - pass; ++j)
            if (list[j] && list[j + 1] && list[j]->power < list[j + 1]->power) std::swap(list[j], list[j + 1]);
    buildFormation(enemyFormation, list, true, &enemyFormationCount);
    formationReady = 1;
    tickers[kBannerTicker].reset(1);
    war->getRoundPlayerInfo();
}

// The distance from place 0 to the last place, n - 1. Five members give 300, six start a second
// group and give 450, ten give 450 + 300 = 750.
float LobbyGuildBattle::formationDepth(int n) {
    if (n <= 0) return 0.0f;
    return kFiveRowStep * static_cast<float>((n - 1) / 5) + rowStep((n - 1) % 5);
}

// Place 0 stands farthest up and the last place is always 250 design pixels above the screen's
// bottom. With n = 7 and scale 1 the depth is 600, so figure 0 stands at height - 850 and figure
// 6, whose own step is also 600, at height - 250. m must be from 0 to n - 1, otherwise the figure
// leaves that span.
platform::Vec2 LobbyGuildBattle::getLobbyPlayerPos(int m, int n, unsigned char opponent) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const float d = formationDepth(n) * s;
    const float h = (kFiveRowStep * static_cast<float>(m / 5) + rowStep(m % 5)) * s;
    const float side = kSideOffset[m % 5] * s * (opponent ? -1.0f : 1.0f);
    const float x = opponent ? g->width - g->centerX / 2.0f + side : g->centerX / 2.0f + side;
    return platform::Vec2(x, g->height - d - kFrontGap * s + h);
}

// doButtonStartBattle sets this mode, and drawMain reads it to paint the battle bar in place of
// the lobby.
bool LobbyGuildBattle::inWarBattle() const {
    return GameManager::Instance()->stageInfo.battleMode == kGuildWarMode;
}

// Opened in round 2, the screen is refused as soon as the war's round reads 3, even with a window
// open, and stays so until init stores the new round.
bool LobbyGuildBattle::isUsable() {
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo ? guildInfo : guildBattleUser()->getGuildInfo());
    if (!war) return false;
    const bool open = war->isValidDay();
    return open && war->round == war->shownRound;
}

void LobbyGuildBattle::showRoundErrorPopup() {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, HttpRequestInfo::Instance()->getErrorMessage(kRoundChangeError), 0.0f);
    // The guild screen is looked up at the press, not when the popup opens, and a missing one is
    // simply skipped.
    popup->setButtonAction0(
        [] {
            if (LobbyGuildMain* host = LobbyManager::Instance()->lobbyGuildMain)
                host->setState(LobbyGuildMain::kStateLobby);
        },
        true);
}

// --- One frame

void LobbyGuildBattle::drawMain(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // Touch areas are registered anew by each frame's drawing, so the previous frame's must go
    // first.
    g->resetButton();
    if (!warAni1 || !warAni2 || !warAni) loadAnimations();
    if (!guildInfo) guildInfo = guildBattleUser()->getGuildInfo();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    // Decided before the war and the lobby state are looked at, so a round list left open
    // underneath is not painted during a fight.
    if (inWarBattle()) {
        drawIngameBottomUI();
        return;
    }
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (!warAni1 || !war) return;
    const platform::Vec2 top(g->centerX, 0.0f);
    // The formations stand from the screen's bottom, and so does the button row below them.
    const platform::Vec2 bottom(g->centerX, g->height);
    // The lobby's buttons go dead while a popup is open, although they are still painted beneath
    // it.
    const bool live = input != 0 && drawState == kPopupNone;
    if (state == kStateRoundList) {
        drawRoundList();
    } else {
        g->drawAniOneFrame(warAni1, top, kRow, kFrameField, nullptr);
        drawLobbyPlayer();
        drawGuildVsInfo(top);
        // The index i serves both as frame offset and as the button number doButtonBattleLobby
        // switches on, so the order of the frames and of its cases must agree. Notice dots exist
        // for the round list (0) and the war shop (2) only.
        for (int i = 0; i < 4; ++i) {
            const unsigned char dot = i == 0 ? war->warNotice : i == 2 ? guildInfo->warShopNotice : 0;
            g->drawButton(warAni1, kRow, kFrameFirstButton + i, bottom, [this, i](int) { doButtonBattleLobby(i); },
                          {.active = live, .dot = dot});
        }
    }
    // A request on its way or an open popup of the main menu blocks the menu, the back key and
    // this screen's popups. Without lobbyMain they stay inactive too.
    const bool barLive = input != 0 && lobbyMain && lobbyMain->drawState == 0 && !LobbyMain::anyRequestInFlight();
    if (lobbyMain) lobbyMain->drawMainMenu(barLive ? 1 : 0);
    // Only without a popup: an open one registers its own back action, which closes just the
    // popup.
    if (state == kStateRoundList && drawState == kPopupNone) {
        g->setBackButtonAction([this](int) { setState(kStateLobby); }, barLive ? 1 : 0);
    }
    // Painted after the screen and the menu but before the popup, so the popup lies on top of it.
    drawFade();
    const unsigned char popupLive = barLive ? 1 : 0;
    switch (drawState) {
        case kPopupOpponent:
            drawRoundEnemyInfoPopup(popupLive);
            break;
        case kPopupShop:
            drawGuildBattleShop(popupLive);
            break;
        case kPopupRanking:
            drawGuildBattleRanking(popupLive);
            break;
        case kPopupRankReward:
            drawGuildBattleRankReward(popupLive);
            break;
        default:
            break;
    }
}

// Undoes one layer per call: with a popup over the round list, the first call closes the popup,
// the next returns to the lobby, and a third returns false to let the caller handle it. Result -1
// keeps the opponent popup from starting a fight when it has closed.
bool LobbyGuildBattle::doButtonHidePopup() {
    if (drawState != kPopupNone) {
        hidePopup(-1, 1, 0);
        return true;
    }
    if (state == kStateRoundList) {
        setState(kStateLobby);
        return true;
    }
    return false;
}

// --- Lobby

void LobbyGuildBattle::drawLobbyPlayer() {
    if (!formationReady) return;
    RXGraphics* g = RXGraphics::Instance();
    // The clock runs only from here, behind the formationReady check, so waiting for the server
    // does not use up the walking time. stepTime is its whole part: 4.9 seconds give 4.
    walkSeconds += g->frameTime;
    stepTime = static_cast<int>(walkSeconds);
    for (auto& f : ownFormation) drawOneLobbyPlayer(f.get(), false);
    for (auto& f : enemyFormation) drawOneLobbyPlayer(f.get(), true);
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (warAni2 && war) {
        g->setObjStrAllFrame(warAni2, kBannerRow, 9, std::to_string(war->round));
        drawAni(warAni2, g->centerX, g->centerY, kBannerRow, &tickers[kBannerTicker]);
    }
}

// Each frame covers the fraction frameTime of the way still left: 200 pixels away with frames of
// 0.1 s, a figure moves 20, then 18. It slows as it arrives, and at 60 frames a second less than
// one percent of the way is left after five seconds, when the walking motion ends.
void LobbyGuildBattle::drawOneLobbyPlayer(GuildBattleLobbyPlayerInfo* figure, bool mirrored) {
    if (!figure || !figure->player) return;
    RXGraphics* g = RXGraphics::Instance();
    // The upper limit makes a frame longer than a second land the figure exactly on its place
    // instead of carrying it past.
    const float step = std::clamp(g->frameTime, 0.0f, 1.0f);
    figure->drawPos.x += (figure->standPos.x - figure->drawPos.x) * step;
    LobbyGuildMain* host = LobbyManager::Instance()->lobbyGuildMain;
    if (!host) return;
    const int motion = walkSeconds < kWalkSeconds ? 1 : 0;
    // The flip is renderer state shared with whatever is drawn next, so the former value is put
    // back rather than a plain false.
    const bool keep = g->aniFlip;
    g->setAniFlip(mirrored);
    host->drawPlayer(figure->player, figure->drawPos, kFigureSize, motion, &figure->tickers[0], &figure->tickers[1],
                     &figure->tickers[2], &figure->tickers[3], 1);
    g->setAniFlip(keep);
}

void LobbyGuildBattle::drawGuildVsInfo(platform::Vec2 position) {
    RXGraphics* g = RXGraphics::Instance();
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (!war || !warAni1) return;
    // Remaining times are held at zero, so a period that has run out never shows as a negative
    // time.
    g->setObjStr(warAni1, kRow, kFrameVersus, 4, RXUtil::TimeToString5(std::max(0LL, war->getRemainTime())));
    g->setObjStr(warAni1, kRow, kFrameVersus, 14, RXUtil::TimeToString5(std::max(0LL, war->getRemainRoundTime())));
    g->setObjStr(warAni1, kRow, kFrameVersus, 15,
                 RXUtil::replaceString(RXStringTable::text(kTextRound), "[num]", std::to_string(war->round)));
    g->drawAniOneFrame(warAni1, position, kRow, kFrameVersus, nullptr);
    // Timers and round show from the first frame; icons, names and points wait until both replies
    // have been handled.
    if (!formationReady) return;
    LobbyManager* lobby = LobbyManager::Instance();
    platform::Vec2 at = position;
    lobby->drawGuildIcon(g->getObjPos(warAni1, kRow, kFrameVersus, 10, &at), guildInfo->flag, guildInfo->emblem,
                         kGuildIconSize);
    lobby->drawGuildIcon(g->getObjPos(warAni1, kRow, kFrameVersus, 11, &at), war->enemyGuildFlag,
                         war->enemyGuildEmblem, kGuildIconSize);
    g->setObjStr(warAni1, kRow, kFrameNames, 0, LobbyMain::plainNickname(guildInfo->guildName));
    g->setObjStr(warAni1, kRow, kFrameNames, 5, display(war->myGuildWarPoint.get()));
    g->setObjStr(warAni1, kRow, kFrameNames, 3, LobbyMain::plainNickname(war->enemyGuildName));
    g->setObjStr(warAni1, kRow, kFrameNames, 2, display(war->enemyGuildWarPoint.get()));
    g->drawAniOneFrame(warAni1, position, kRow, kFrameNames, nullptr);
}

// The round list and the rankings need the round the screen was opened in, while the rank rewards
// and the shop open regardless. For a popup, drawState is set before showPopup so that drawMain's
// switch finds what to paint.
void LobbyGuildBattle::doButtonBattleLobby(int button) {
    switch (button) {
        case 0:
            if (isUsable())
                setState(kStateRoundList);
            else
                showRoundErrorPopup();
            break;
        case 1:
            drawState = kPopupRankReward;
            rewardTab = 0;
            setScrollScene(4);
            showPopup(0, 0);
            break;
        case 2:
            drawState = kPopupShop;
            setScrollScene(2);
            showPopup(0, 0);
            break;
        case 3:
            if (!isUsable()) {
                showRoundErrorPopup();
                break;
            }
            drawState = kPopupRanking;
            rankTab = 0;
            setScrollScene(3);
            showPopup(0, 0);
            break;
        default:
            break;
    }
}

// --- Round list

void LobbyGuildBattle::drawCard(const std::shared_ptr<ArenaPlayerInfo>& player, platform::Vec2 at, int level) {
    RXGraphics* g = RXGraphics::Instance();
    // The card frame is one shared object painted for each player in turn. Every text is therefore
    // written before each painting, as an empty string for a null player, or the card would show
    // the previous player's name or power.
    g->setObjStr(warAni1, kRow, kFrameCard, 1, RXStringTable::text(kTextLevel) + RXUtil::addComma(RXInteger(level)));
    g->setObjStr(warAni1, kRow, kFrameCard, 2, player ? LobbyMain::plainNickname(player->nickname) : "");
    g->setObjStr(warAni1, kRow, kFrameCard, 4, player ? display(player->power) : "");
    g->drawAniOneFrame(warAni1, at, kRow, kFrameCard, nullptr);
}

void LobbyGuildBattle::drawRoundList() {
    RXGraphics* g = RXGraphics::Instance();
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (!war) return;
    const platform::Vec2 top(g->centerX, 0.0f);
    platform::Vec2 bottom(g->centerX, g->height);
    g->drawAniOneFrame(warAni1, top, kRow, kFrameField, nullptr);
    // The text holds two markers: with tryCount 2 and tryMax 5, "[num]" becomes 2 and "[num1]"
    // becomes 5.
    std::string tries = RXUtil::replaceString(RXStringTable::text(kTextTries), "[num1]", std::to_string(war->tryMax.getInt()));
    tries = RXUtil::replaceString(tries, "[num]", std::to_string(war->tryCount.getInt()));
    g->setObjStr(warAni1, kRow, kFrameRounds, 10, tries);
    g->drawAniOneFrame(warAni1, bottom, kRow, kFrameRounds, nullptr);
    drawGuildVsInfo(top);
    LobbyGuildMain* host = LobbyManager::Instance()->lobbyGuildMain;
    // i also indexes roundTickers and roundResults, so a longer list of players must not run past
    // the round's slots.
    const int slots = std::min(static_cast<int>(war->roundPlayers.size()), GuildBattleEnemyGuildInfo::kRoundSlots);
    for (int i = 0; i < slots; ++i) {
        // A copy of the shared pointer, which the button's action captures as well: the press
        // still has its player if roundPlayers is refilled meanwhile.
        std::shared_ptr<ArenaPlayerInfo> p = war->roundPlayers[static_cast<std::size_t>(i)];
        if (!p || !p->isBattleDataLoaded()) continue;
        const platform::Vec2 at = g->getObjPos(warAni1, kRow, kFrameRounds, i, &bottom);
        auto& t = roundTickers[static_cast<std::size_t>(i)];
        if (host) host->drawPlayer(p, at, kRoundFigureSize, 0, &t[0], &t[1], &t[2], &t[3], 0);
        drawCard(p, at, p->level);
        // A fought slot gets its won or lost mark and no touch area. Only an unmarked one can be
        // chosen, through an invisible button over the card.
        const int mark = war->roundResults[static_cast<std::size_t>(i)];
        if (mark == GuildBattleEnemyGuildInfo::kWon) {
            g->drawAniOneFrame(warAni1, at, kRow, kFrameWon, nullptr);
        } else if (mark == GuildBattleEnemyGuildInfo::kLost) {
            g->drawAniOneFrame(warAni1, at, kRow, kFrameLost, nullptr);
        } else {
            g->drawEmptyButton(
                warAni1, kRow, kFrameCard, 0, at, [this, p](int) { doButtonChooseOpponent(p); },
                drawState == kPopupNone, nullptr, false, 0, 0);
        }
    }
}

// The round is checked before the selection is touched, so a refused press leaves the former
// opponent in place.
void LobbyGuildBattle::doButtonChooseOpponent(std::shared_ptr<ArenaPlayerInfo> opponent) {
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (!war || !opponent) return;
    if (!isUsable()) {
        showRoundErrorPopup();
        return;
    }
    // The point rule against the player's power as it is now.
    war->selectOpponent(opponent);
    drawState = kPopupOpponent;
    showPopup(0, 0);
    tickers[kVersusTicker].reset(1);
}

// Buttons here only begin the closing and leave a result: 0 from the start button, -1 from the X
// and the back key. The fight starts in the frame in which getPopupScale reports the popup closed,
// so the closing motion is seen first.
void LobbyGuildBattle::drawRoundEnemyInfoPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    const bool closed = getPopupScale();
    if (!war) return;
    // Drops the touch areas the screen and menu registered earlier in this frame, leaving only
    // those of the popup.
    g->resetButton();
    const float s = g->scale;
    platform::Vec2 centre(g->centerX, g->centerY);
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    // The plus sign is added by hand for the win; the loss is printed as stored, so a minus
    // appears only if the value itself is negative.
    g->setObjStr(warAni1, kRow, kFramePopup, 21, "+" + std::to_string(war->winPoint.getInt()));
    g->setObjStr(warAni1, kRow, kFramePopup, 25, std::to_string(war->losePoint.getInt()));
    // The popup shows the first two win rewards; a table with fewer shows what it has.
    for (int i = 0; i < 2; ++i) {
        // The index is tested before the entry is read, and a null entry counts as no reward; both
        // give an empty text, which also clears what an earlier opponent left in the object.
        const bool has = i < static_cast<int>(war->winRewards.size()) && war->winRewards[static_cast<std::size_t>(i)];
        g->setObjStr(warAni1, kRow, kFramePopup, i == 0 ? 31 : 33,
                     has ? "x" + RXUtil::addComma(war->winRewards[static_cast<std::size_t>(i)]->amount) : "");
    }
    g->drawAniOneFrame(warAni1, centre, kRow, kFramePopup, nullptr);
    LobbyManager* lobby = LobbyManager::Instance();
    for (int i = 0; i < 2 && i < static_cast<int>(war->winRewards.size()); ++i) {
        const REWARD_INFO* r = war->winRewards[static_cast<std::size_t>(i)].get();
        if (!r) continue;
        lobby->drawItemIcon(g->getObjPos(warAni1, kRow, kFramePopup, i == 0 ? 30 : 32, &centre), r->itemId, 0.7f, 0, 0,
                            nullptr);
    }
    LobbyGuildMain* host = LobbyManager::Instance()->lobbyGuildMain;
    // Multiplied by popupScale so the figures keep their distance to the cards while the popup
    // grows or shrinks.
    const float lift = kPopupLift * s * popupScale;
    if (std::shared_ptr<ArenaPlayerInfo> foe = war->selectedOpponent) {
        const platform::Vec2 at = g->getObjPos(warAni1, kRow, kFramePopup, 14, &centre);
        auto& t = popupTickers[1];
        const bool keep = g->aniFlip;
        g->setAniFlip(true);
        if (host)
            host->drawPlayer(foe, platform::Vec2(at.x, at.y - lift), popupScale * kPopupFigureSize, 0, &t[0], &t[1],
                             &t[2], &t[3], 0);
        g->setAniFlip(keep);
        drawCard(foe, at, foe->level);
    }
    {
        const platform::Vec2 at = g->getObjPos(warAni1, kRow, kFramePopup, 15, &centre);
        auto& t = popupTickers[0];
        if (host && guildInfo->myLobbyDeck)
            host->drawPlayer(guildInfo->myLobbyDeck, platform::Vec2(at.x, at.y - lift), popupScale * kPopupFigureSize, 0,
                             &t[0], &t[1], &t[2], &t[3], 0);
        // A throwaway record that exists only for drawCard, which reads the nickname and power
        // from it and takes the level separately. Without battle stats the level shows as 0.
        auto me = std::make_shared<ArenaPlayerInfo>();
        me->nickname = guildBattleUser()->nickname;
        me->power = guildBattleUser()->getTotalPower();
        const PlayerBattleInfo* stats = guildBattleUser()->getPlayerBattleInfo();
        drawCard(me, at, stats ? static_cast<int>(stats->getAccountLevel().getInt64()) : 0);
    }
    if (warAni2) {
        // The effect is drawn at 0.7 of the popup's current size; the size is set back straight
        // after because the buttons below use it.
        g->setAniSize(popupScale * kPopupFigureSize);
        drawAni(warAni2, centre, kVersusFxRow, &tickers[kVersusTicker]);
        g->setAniSize(popupScale);
    }
    // The start is this popup's only button (it closes by the corner's X): it stands centred,
    // wherever the shared frame puts it beside the arena's cancel.
    platform::Vec2 start = centre;
    const float startW = g->getAreaW(warAni1, kRow, kFrameStart, 0);
    // Shifts the frame so that its touch area is centred: an area starting at 40 and 200 wide
    // moves the frame 140 left, and the area then runs from -100 to 100 around the centre.
    if (startW > 0.0f) start.x = centre.x - (g->getAreaX(warAni1, kRow, kFrameStart, 0) + startW / 2.0f);
    // With an opponent selected and no try left, the start is only painted and takes no press.
    if (war->tryCount.getInt() <= 0 && war->selectedOpponent) {
        g->drawAniOneFrame(warAni1, start, kRow, kFrameStart, nullptr);
    } else {
        g->drawButton(warAni1, kRow, kFrameStart, start, [this](int) { hidePopup(0, 1, 0); }, {.active = input});
    }
    g->drawButton(warAni1, kCloseRow, kFrameClose, platform::Vec2(centre.x, centre.y - kCloseLift * s),
                  [this](int) { hidePopup(-1, 1, 0); }, {.active = input});
    g->setBackButtonAction([this](int) { hidePopup(-1, 1, 0); }, input);
    // Size and alpha belong to the renderer and would otherwise carry over into everything drawn
    // after the popup.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // Handled last, after the renderer is back to normal. drawState is cleared before the start,
    // so a refused fight leaves the round list without this popup.
    if (closed) {
        drawState = kPopupNone;
        if (popupResult == 0) doButtonStartBattle();
    }
}

// --- The fight

void LobbyGuildBattle::doButtonStartBattle(std::shared_ptr<ArenaPlayerInfo> opponent) {
    if (!guildInfo) guildInfo = guildBattleUser()->getGuildInfo();
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    ArenaManager* arena = guildBattleUser()->getArenaManager();
    if (!war || !arena) return;
    // Checked again although the choice was checked too, since the round can change while the
    // popup stands open.
    if (!isUsable()) {
        showRoundErrorPopup();
        return;
    }
    // Comes after the refusals above, so none of them costs a try, and before the scene is
    // touched, so a try that is not applied leaves no half-prepared battle.
    if (!spendGuildWarTry(*guildInfo, opponent).applied) return;
    if (arena->myInfo) arena->myInfo->nickname = guildBattleUser()->nickname;
    arena->battleTimeLeft = GameManager::kGuildWarSeconds;
    // The versus frame and armies read the opponent from the arena.
    arena->opponent = war->selectedOpponent;
    GameManager* scene = GameManager::Instance();
    // The reset must come first, or it would wipe the mode, theme and kind set below.
    scene->stageInfo.reset();
    scene->stageInfo.battleMode = kGuildWarMode;
    scene->stageInfo.mapTheme = kVersusMapTheme;
    scene->stageInfo.stageKind = 0;
    GameManager::startBattle(true);
}

// The opponent's part is skipped when none is selected, but the end button, skills and damage
// meter are still drawn, so the fight can always be left.
void LobbyGuildBattle::drawIngameBottomUI() {
    RXGraphics* g = RXGraphics::Instance();
    GuildBattleEnemyGuildInfo* war = warOf(guildInfo);
    if (!warAni1 || !war) return;
    const float s = g->scale;
    platform::Vec2 pos(g->centerX, g->height);
    if (std::shared_ptr<ArenaPlayerInfo> p = war->selectedOpponent) {
        // Kept in a variable because drawBarIcon measures the same string to place the icon beside
        // it.
        const std::string power = display(p->power);
        g->drawAniOneObj(warAni1, pos, kBarRow, kFrameBar, 0, nullptr);
        g->drawAniOneObjStr(warAni1, pos, kBarRow, kFrameBar, kBarName, LobbyMain::plainNickname(p->nickname), nullptr);
        g->drawAniOneObjStr(warAni1, pos, kBarRow, kFrameBar, kBarPower, power, nullptr);
        drawBarIcon(pos, kBarPower, power, kPowerIcon, kPowerIconGap);
        // A war opponent's record holds a score only when its player data brought one; a bare
        // zero would say nothing, so the score and its icon show only when there is one.
        if (p->score.get() > 0) {
            const std::string score = RXUtil::addComma(p->score);
            g->drawAniOneObjStr(warAni1, pos, kBarRow, kFrameBar, kBarScore, score, nullptr);
            drawBarIcon(pos, kBarScore, score, kScoreIcon, kScoreIconGap);
        }
        // The war points this fight wins or loses, under their captions.
        g->drawAniOneObjStr(warAni1, pos, kBarRow, kFrameBar, kBarWin, "+" + std::to_string(war->winPoint.getInt()),
                            nullptr);
        g->drawAniOneObjStr(warAni1, pos, kBarRow, kFrameBar, kBarLoss, std::to_string(war->losePoint.getInt()),
                            nullptr);
        g->drawAniOneObj(warAni1, pos, kBarRow, kFrameBar, kBarWinCaption, nullptr);
        g->drawAniOneObj(warAni1, pos, kBarRow, kFrameBar, kBarLossCaption, nullptr);
        const platform::Vec2 icon = g->getObjPos(warAni1, kBarRow, kFrameBar, 11, &pos);
        LobbyManager* lobby = LobbyManager::Instance();
        lobby->drawGuildIcon(platform::Vec2(icon.x, icon.y - 25.0f * s), war->enemyGuildFlag, war->enemyGuildEmblem,
                             kGuildIconSize);
        lobby->drawSmallJobFace(g->getObjPos(warAni1, kBarRow, kFrameBar, 15, &pos), p->job, 1.0f);
    }
    if (GameManager::Instance()->state == kFightingState) {
        g->drawButton(warAni1, kBarRow, kFrameEnd, pos, [this](int) { doButtonInGameEnd(); }, {});
    } else if (warAni1) {
        // Between fights the same end button, greyed and without a touch area.
        g->setAniShader(1);
        // The shader is renderer state too and returns to 0 at once, so that the skills and the
        // damage meter are not greyed.
        g->drawAniOneFrame(warAni1, pos, kBarRow, kFrameEnd, nullptr);
        g->setAniShader(0);
    }
    if (lobbyMain) {
        lobbyMain->drawActiveSkills(1);
        lobbyMain->drawDamageMeter();
        lobbyMain->drawDamageMeterButton(platform::Vec2(g->centerX, g->height), 1);
    }
}

// The text is taken as centred on its object, so half its width plus the gap is the way left. The
// icon's own x is subtracted because drawing adds it again. With pos.x 540, text x 100, icon x
// -30, gap 20, scale 1 and a text 60 wide, x is 620 and the icon lands at 590, 50 left of the
// text's point at 640.
void LobbyGuildBattle::drawBarIcon(const platform::Vec2& pos, int textObject, const std::string& text, int icon,
                                   float gap) {
    RXGraphics* g = RXGraphics::Instance();
    const float x = pos.x + g->getObjX(warAni1, kBarRow, kFrameBar, textObject) -
                    g->getObjX(warAni1, kCardRow, kCardIcons, icon) - gap * g->scale - g->getStringLen(text, 0).x / 2;
    const float y = pos.y + g->getObjY(warAni1, kBarRow, kFrameBar, textObject) -
                    g->getObjY(warAni1, kCardRow, kCardTexts, kCardPowerText);
    g->drawAniOneObj(warAni1, platform::Vec2(x, y), kCardRow, kCardIcons, icon, nullptr);
}

// Leaving early counts as a lost fight, and the try spent at the start is not given back here.
void LobbyGuildBattle::doButtonInGameEnd() { GameManager::Instance()->setState(GameManager::kStateLost); }
