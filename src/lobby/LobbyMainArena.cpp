// LobbyMain: the arena entry, its request chain, the arena loading screen (tab 21) and the hand-over (tab 22).
//
// The chain: the arena's owed score, if any (ArenaManager::oweScore), then the top rankers
// of "herowar" (they become the arena's opponents), then A the
// deck upload, then B the battle data of those of the first three opponents not loaded yet (none:
// the chain ends there), then C the hand-over. Any failure shows the request error popup,
// whose button runs D: back to the main tab.
#include <algorithm>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/ContentsOpenManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kArenaBoard = "herowar";
constexpr const char* kLoadingSheet = "loading2";
// The contents-open guide step the arena entry finishes.
constexpr int kArenaGuideTutorial = 24;
constexpr std::size_t kOpponentsLoaded = 3;
// "velmarch_menu" row 23 frame 14: the arena loading backdrop, drawn from the top centre.
constexpr int kBackdropRow = 23;
constexpr int kBackdropFrame = 14;
constexpr float kBarRise = 100.0f;
// The progress counter counts the chain's transfers; the bar is full at eight.
constexpr float kProgressSteps = 8.0f;

RXAnimationInfo*& loadingSlot() { return GameManager::Instance()->loadingAni; }

bool holdsLoadingSheet() {
    RXAnimationInfo* ani = loadingSlot();
    return ani && ani->name == kLoadingSheet;
}

platform::Vec2 loadingPoint() {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->height - kBarRise * g->scale);
}

}  // namespace

void LobbyMain::doButtonArena() {
    UserDataManager* user = UserDataManager::Instance();
    ArenaManager* arena = user->getArenaManager();
    ContentsOpenManager* contents = user->getContentsOpenManager();
    if (!arena || !arena->open) {
        if (contents) contents->setOpenDescStrPopup(kContentArena);
        return;
    }
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    if (lobby->guideActive && lobby->guideContentIndex == kContentArena) {
        if (contents) contents->setTutorial(ContentsOpenManager::TUTORIAL_IDX(kArenaGuideTutorial));
        lobby->resetContensOpenGuide();
    }

    const long long age =
        app::LocalFileTimeSubtract(app::FTGetNow(), arena->topRankersTime) / static_cast<long long>(app::FT_SECOND);
    if (age < kArenaRefetchSeconds && !arena->topRankers.empty() && !arena->owesScore()) {
        state = kTabArenaHandOver;
        return;
    }

    RXGraphics* g = RXGraphics::Instance();
    // The slot is shared with the battle's loading screen, which may have left its own sheet.
    if (!holdsLoadingSheet()) loadingSlot() = g->loadAniData(kLoadingSheet, g->scale, true, false, true);
    arenaLoadingProgress = 0.0f;
    HttpRequestInfo::Instance()->loadingStep = 1;
    arenaLoadingTicker.reset(-1);

    HttpManager* http = user->getHttpManager();
    // A score a result screen could not report goes up first, so the board read after it
    // holds the result.
    const bool owed = arena->owesScore();
    if (owed) {
        arena->myInfo->score = std::to_string(*arena->owedScore);
        http->setOkAction([] {
            UserDataManager::Instance()->getHttpManager()->doNetSendGetTopRankers(kArenaBoard, nullptr, nullptr);
        });
    }
    http->setOkAction([this] {  // A
        UserDataManager* u = UserDataManager::Instance();
        PlayerBattleInfo* profile = u->getPlayerBattleInfo();
        profile->saveDeck();
        u->getHttpManager()->doNetSendUpdateDeck(kArenaBoard, profile->getPlayerFaceInfoJsonData());
    });
    http->setOkAction([this] {  // B
        UserDataManager* u = UserDataManager::Instance();
        ArenaManager* a = u->getArenaManager();
        // Of the first three opponents, those whose battle data has not come yet.
        std::vector<unsigned long long> ids;
        const std::size_t first = std::min(kOpponentsLoaded, a->topRankers.size());
        for (std::size_t i = 0; i < first; ++i) {
            const auto& opponent = a->topRankers[i];
            if (opponent && !opponent->isBattleDataLoaded()) ids.push_back(opponent->accountId);
        }
        if (ids.empty()) {
            u->getHttpManager()->resetAction();
            state = kTabArenaHandOver;
            return;
        }
        u->getHttpManager()->doNetSendGetPlayerData(ids, &a->topRankers);
    });
    http->setOkAction([this] { state = kTabArenaHandOver; });  // C
    http->setErrorAction([this] { state = kTabMain; });        // D
    if (owed) {
        http->doNetSendUpdateRanking(kArenaBoard, nullptr);
    } else {
        http->doNetSendGetTopRankers(kArenaBoard, nullptr, nullptr);
    }
    state = kTabArenaLoading;
}

void LobbyMain::drawArenaLoading() {
    RXGraphics* g = RXGraphics::Instance();
    if (menuAni) g->drawAniOneFrame(menuAni, platform::Vec2(g->centerX, 0.0f), kBackdropRow, kBackdropFrame, nullptr);
    RXAnimationInfo* ani = loadingSlot();
    if (!ani) return;
    const platform::Vec2 l = loadingPoint();
    g->drawAni(ani, l, 1, &arenaLoadingTicker);
    g->drawAniOneObj(ani, l, 0, 0, 1, nullptr);
    g->drawAniOneObj(ani, l, 0, 0, 2, nullptr);
    const float counter = static_cast<float>(HttpRequestInfo::Instance()->loadingStep.load());
    arenaLoadingProgress += (counter - arenaLoadingProgress) * std::min(std::max(2.0f * g->frameTime, 0.0f), 1.0f);
    if (AREARECT* bar = g->getHitRect(ani, 0, 1, 1, 0)) {
        const float part = std::min(std::max(arenaLoadingProgress / kProgressSteps, 0.0f), 1.0f);
        g->setClip(l.x + bar->x, l.y + bar->y, bar->width * part, bar->height, 0);
        g->drawAniOneFrame(ani, l, 0, 1, nullptr);
        g->reSetClip();
    }
}

void LobbyMain::drawArenaHandOver() {
    drawMain(0);
    setState(kTabArena);
    if (!holdsLoadingSheet()) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = loadingSlot();
    const platform::Vec2 l = loadingPoint();
    g->drawAniOneFrame(ani, l, 0, 4, nullptr);
    g->drawAniOneObj(ani, l, 0, 0, 1, nullptr);
    g->drawAniOneObj(ani, l, 0, 0, 2, nullptr);
    g->freeAniData(ani, true);
    loadingSlot() = nullptr;
}
