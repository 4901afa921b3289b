// LobbyGuildMain: the lobby's walking members and the list of who shows in the lobby.
#include <algorithm>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXTime.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildInfo.h"
#include "guild/GuildMemberInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "online/HttpManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kGuildMainWalkersMapRow = 52;
// Each walker owns two neighbouring points from here on: slot 0 has objects 17 and 18, slot 3 has
// 23 and 24.
constexpr int kFirstWaypoint = 17;
// A leg takes five seconds; a standing walker draws once a second and leaves with 10 %.
constexpr float kLegPerSecond = 0.2f;
// The draw runs from 0 to 99 and is compared with <=, so 9 lets ten of the hundred values through.
constexpr int kWalkChancePercent = 9;
// Members shown as walking when they logged in within just under 30 minutes.
constexpr long long kRecentTicks = 17999999999LL;
// Multiplied by the map's zoom when drawn, so the figures grow with the map.
constexpr float kWalkerScale = 0.3f;
constexpr float kWalkerTouchSize = 100.0f;
// The name tag a figure carries ("velmarch_menu1").
constexpr int kNameTagRow = 56, kNameTagFrame = 6;

}  // namespace

// leg picks one of the slot's two points, 0 or 1. The point is worked out from mapPos on each
// call, so the walkers stay on their paths when the map is moved.
platform::Vec2 LobbyGuildMain::waypoint(int slot, int leg) {
    RXGraphics* g = RXGraphics::Instance();
    if (!aniMenu1) return mapPos;
    return g->getObjPos(aniMenu1, kGuildMainWalkersMapRow, 0, kFirstWaypoint + 2 * slot + leg, &mapPos);
}

// walkerProgress has two meanings: the share of the leg covered while the walker moves, and the
// seconds waited while it stands. walkerLeg names the point the leg starts from; the other one is
// its end.
void LobbyGuildMain::stepWalker(int slot, float frameTime, platform::Vec2* position) {
    const int j = slot;
    // Uses the ends stored by the last moving step, so a standing walker keeps facing the way it
    // arrived.
    walkerFacesRight[j] = walkerStart[j].x < walkerEnd[j].x ? 1 : 0;
    if (walkerMoving[j]) {
        walkerStart[j] = waypoint(j, walkerLeg[j]);
        walkerEnd[j] = waypoint(j, 1 - walkerLeg[j]);
        const float t = walkerProgress[j];
        *position = platform::Vec2(walkerStart[j].x + (walkerEnd[j].x - walkerStart[j].x) * t,
                                   walkerStart[j].y + (walkerEnd[j].y - walkerStart[j].y) * t);
        walkerProgress[j] += kLegPerSecond * frameTime;
        // On arrival progress is left at 1, so the first standing frame with any time passed
        // already makes a draw; after that a full second lies between draws.
        if (walkerProgress[j] > 1.0f) {
            walkerProgress[j] = 1.0f;
            walkerMoving[j] = 0;
        }
        return;
    }
    *position = waypoint(j, 1 - walkerLeg[j]);
    walkerProgress[j] += frameTime;
    if (walkerProgress[j] > 1.0f) {
        if (RXRandomUtility::getRandomIntValue(0, 99, RXRandomUtility::m_randomEngine) <= kWalkChancePercent) {
            walkerMoving[j] = 1;
            // Swapping the leg makes the old end the new start, so the walker sets off from where
            // it stands without a jump.
            walkerLeg[j] = 1 - walkerLeg[j];
        }
        // Correct for both outcomes: a new leg starts at share 0 and a new wait at 0 seconds.
        walkerProgress[j] = 0.0f;
    }
}

void LobbyGuildMain::drawWalkers(unsigned char input) {
    if (!guildInfo) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // The walker arrays and the tickers are laid out for kWalkers slots, so entries beyond that
    // are left out.
    const int count = std::min<int>(static_cast<int>(guildInfo->lobbyDecks.size()), kWalkers);
    for (int j = 0; j < count; ++j) {
        std::shared_ptr<ArenaPlayerInfo> entry = guildInfo->lobbyDecks[static_cast<std::size_t>(j)];
        // A skipped slot is not stepped either; its walker waits where it was until the data is
        // there.
        if (!entry || !entry->isBattleDataLoaded()) continue;
        platform::Vec2 pos;
        stepWalker(j, g->frameTime, &pos);
        const float size = kWalkerTouchSize * s;
        // The action captures the lobby pointer and the entry instead of this, and the shared
        // pointer keeps the player's record alive until the tap.
        LobbyMain* m = lobbyMain;
        // The touch square ends at the walker's position and reaches upwards, centred on it: at
        // scale 1 it spans 50 to each side and 100 above.
        g->drawEmptyButton(
            pos.x - size / 2.0f, pos.y - size, size, size,
            [m, entry](int) {
                if (m) m->doShowPlayerInfo(entry);
            },
            input != 0, nullptr, 0, 0);
        // The figures are flipped to face left. The flip is a setting of the shared RXGraphics and
        // has to be taken back after each walker, or later drawing would be mirrored.
        g->setAniFlip(walkerFacesRight[j] == 0);
        // tickers is split into blocks of kWalkers: body, vehicle and pet. With slot j they are j,
        // kWalkers + j and 2 * kWalkers + j, so no two walkers share an animation clock.
        drawPlayer(entry, pos, kWalkerScale * zoom, walkerMoving[j] ? 1 : 0, &tickers[j], nullptr,
                   &tickers[kWalkers + j], &tickers[2 * kWalkers + j], 0);
        g->setAniFlip(false);
    }
}

void LobbyGuildMain::drawPlayer(std::shared_ptr<ArenaPlayerInfo> player, platform::Vec2 pos, float scale, int motion,
                                RXTicker* body, RXTicker* extra, RXTicker* vehicle, RXTicker* pet,
                                unsigned char showName) {
    if (!player || !player->isBattleDataLoaded()) return;
    // The arena's painter draws the hero with its vehicle and pet and keeps their animations in
    // the record; it leaves the draw size and costume settings as it found them.
    if (ArenaManager* arena = UserDataManager::Instance()->getArenaManager())
        arena->drawPlayer(player, pos, scale, body, extra, vehicle, pet, motion);
    if (!showName || !aniMenu1) return;
    // The name tag over the head: the top of the hero's body box at the size the hero is drawn.
    RXGraphics* g = RXGraphics::Instance();
    // Stays 0 without a hero animation or a body box; the tag is then drawn at the figure's own
    // position.
    float top = 0.0f;
    if (RXAnimationInfo* hero = player->cachedAni[0])
        if (AREARECT* box = g->getHitRect(hero, 0, 0, 0, 0)) top = box->y * scale * ArenaManager::kFigureHeroSize;
    g->setObjStr(aniMenu1, kNameTagRow, kNameTagFrame, 0, LobbyMain::plainNickname(player->nickname));
    g->drawAniOneFrame(aniMenu1, platform::Vec2(pos.x, pos.y + top), kNameTagRow, kNameTagFrame, nullptr);
}

void LobbyGuildMain::setLobbyPlayerList(GuildInfo& guild, _FILETIME now, unsigned long long ownAccountId,
                                        std::shared_ptr<ArenaPlayerInfo> own) {
    // Strongest first; equal powers keep their order.
    std::vector<std::shared_ptr<ArenaPlayerInfo>>& decks = guild.memberDecks;
    // Sorts guild.memberDecks itself, so the new order remains after the call. The strict
    // comparison is what leaves equal powers unswapped.
    const std::size_t n = decks.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j + 1 < n - i; ++j)
            if (decks[j] && decks[j + 1] && decks[j]->power < decks[j + 1]->power) std::swap(decks[j], decks[j + 1]);

    // The list is filled by rank of interest up to kWalkers: the player, then members who logged
    // in recently, then the strongest of the rest.
    guild.lobbyDecks.clear();
    guild.myLobbyDeck = std::move(own);
    if (guild.myLobbyDeck) guild.lobbyDecks.push_back(guild.myLobbyDeck);
    // Compares pointers, not account ids: it finds a record already taken from the members when
    // the same record turns up in the decks.
    auto listed = [&guild](const std::shared_ptr<ArenaPlayerInfo>& p) {
        return std::find(guild.lobbyDecks.begin(), guild.lobbyDecks.end(), p) != guild.lobbyDecks.end();
    };
    for (const auto& member : guild.members) {
        if (static_cast<int>(guild.lobbyDecks.size()) >= kWalkers) break;
        if (!member || !member->deck || !member->deck->isBattleDataLoaded()) continue;
        // The player is already in front with a freshly built record and must not walk a second
        // time.
        if (member->accountId == ownAccountId) continue;
        const long long since = app::LocalFileTimeSubtract(now, member->lastLogin);
        if (since > kRecentTicks || listed(member->deck)) continue;
        guild.lobbyDecks.push_back(member->deck);
    }
    // Free places go to the remaining decks without regard to the last login; the sort above makes
    // the strongest come first.
    for (const auto& deck : decks) {
        if (static_cast<int>(guild.lobbyDecks.size()) >= kWalkers) break;
        if (!deck || !deck->isBattleDataLoaded() || deck->accountId == ownAccountId || listed(deck)) continue;
        guild.lobbyDecks.push_back(deck);
    }
}

void LobbyGuildMain::setLobbyPlayerList() {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    if (!guild) return;
    // The player's own record is rebuilt from the current battle profile on each call, so it shows
    // the present equipment and not an older guild copy.
    auto own = std::make_shared<ArenaPlayerInfo>();
    if (PlayerBattleInfo* me = UserDataManager::Instance()->getPlayerBattleInfo())
        own->setPlayerBattleInfoJsonData(me->getPlayerBattleInfoJson());
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    const unsigned long long self = http ? http->accountId : 0;
    // Set by hand so that the record carries the same id the other overload uses to leave the
    // player out of the members and decks.
    own->accountId = self;
    setLobbyPlayerList(*guild, app::FTGetNow(), self, own);
}
