// LobbyEventAssetConsume: the ranking view (the podium, the own row and the rankers) and the
// rank reward view.
#include <algorithm>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXUtil.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/EventSheets.h"
#include "events/LobbyEventAssetConsume.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// Caps the players collected in showTopRankers and both podium loops, and bounds the ranks that
// get a medal. It is tied to the animation's object numbers (names and scores 5 to 10, icons 11 to
// 13) and to top3Tickers, whose 12 entries are four per place.
constexpr int kPodiumPlaces = 3;
// Results handed to hidePopup. drawRanking reads popupResult once the close animation has ended,
// and only 3 leads to the rank reward view.
constexpr int kAssetConsumeRankingResultRanking = 1, kResultRankReward = 3;
constexpr int kShownRewards = 2;

UserDataManager* assetConsumeRankingUser() { return UserDataManager::Instance(); }

std::string display(const RXInteger& v) { return LobbyMain::displayText(v); }

}  // namespace

// Only the upper bound decides the line break: 11 to 100 stays on one line, while 51 to 101
// already takes two. A single rank from 1 to 3 gives a blank because drawOneRankingReward puts a
// medal on that row.
std::string LobbyEventAssetConsume::rankRangeText(const EventRankReward& r) {
    if (r.rankFrom != r.rankTo) {
        const std::string from = std::to_string(r.rankFrom), to = std::to_string(r.rankTo);
        return r.rankTo < 101 ? from + "~" + to : from + "\n~" + to;
    }
    return r.rankFrom >= 1 && r.rankFrom <= kPodiumPlaces ? std::string(" ") : std::to_string(r.rankFrom);
}

std::string LobbyEventAssetConsume::ownRankText(int rank) { return rank < 1 ? std::string("-") : display(rank); }

// Rebuilds top3Players from topRankers, then closes the popup so that the next view can open. The
// armies of other players come from the server, so in that case the closing waits for the reply.
void LobbyEventAssetConsume::showTopRankers() {
    if (!event) return;
    event->top3Players.clear();
    std::vector<unsigned long long> ids;
    // The index in the reply becomes the podium place; the row's own rank field is not consulted
    // for it.
    for (std::size_t i = 0; i < event->topRankers.size() && i < kPodiumPlaces; ++i) {
        const BattleRankingInfo* row = event->topRankers[i];
        auto player = std::make_shared<ArenaPlayerInfo>();
        player->accountId = row->accountId;
        player->nickname = row->nickname;
        player->score = row->score;
        // The stored rank is unsigned, so a negative one is raised to 0 first; -1 would otherwise
        // turn into 4294967295.
        player->rank = static_cast<std::uint32_t>(std::max(0, row->rank));
        // Added before the check for the player's own account, so the player keeps a podium place
        // and only the id is left out of the request. With the player second of three, top3Players
        // holds three entries and ids two, so the two lists do not match by index.
        event->top3Players.push_back(player);
        // The player's own army is the one on this device: the server's copy may be older, or
        // missing when nothing has uploaded it yet.
        if (row->accountId == assetConsumeRankingUser()->accountId) {
            if (PlayerBattleInfo* own = assetConsumeRankingUser()->getPlayerBattleInfo())
                player->setPlayerBattleInfoJsonData(own->getPlayerBattleInfoJson());
            continue;
        }
        ids.push_back(row->accountId);
    }
    if (ids.empty()) {
        // No ranker, or only the player: nothing to fetch.
        hidePopup(kAssetConsumeRankingResultRanking, 1, 0);
        return;
    }
    HttpManager* http = assetConsumeRankingUser()->getHttpManager();
    // Set before the request is sent. The action captures this, so the screen has to exist until
    // the reply has been handled.
    http->setOkAction([this] { hidePopup(kAssetConsumeRankingResultRanking, 1, 0); });
    http->doNetSendGetPlayerData(ids, &event->top3Players);
}

// Called by the draw methods once getPopupScale reports the end of a close. They return right
// after it, since the frame would otherwise go on drawing the view just left.
void LobbyEventAssetConsume::openView(int state) {
    drawState = state;
    setScroll(0);
    showPopup(0, 0);
}

// Only starts the close animation and records the result; drawRanking switches the view some
// frames later.
void LobbyEventAssetConsume::doButtonShowRankingReward() { hidePopup(kResultRankReward, 1, 0); }

void LobbyEventAssetConsume::drawRanking(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    if (main) main->drawMain(0);
    drawFade();
    // The close button leaves -1 in popupResult, which leads back to the main view; 3 leads on to
    // the rank rewards.
    if (getPopupScale()) {
        openView(popupResult == kResultRankReward ? STATE_RANK_REWARD : STATE_MAIN);
        return;
    }
    g->resetButton();
    if (!event || !eventAni) return;
    // Buttons react only when the caller allows input, no request is running and popupOpening is
    // set.
    const bool input = inputEnabled != 0 && !HttpRequestInfo::Instance()->busy && popupOpening != 0;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    // Offsets from the screen centre shrink and grow with the popup: at screen scale 1 and popup
    // scale 0.5, the 260 of kRankDailyX becomes 130.
    const float k = g->scale * popupScale;
    const platform::Vec2 at = anchor();
    LobbyManager* lobby = LobbyManager::Instance();

    // The podium: nickname and score of each place, blanks where nobody stands.
    for (int place = 0; place < kPodiumPlaces; ++place) {
        const bool has = place < static_cast<int>(event->top3Players.size());
        const std::shared_ptr<ArenaPlayerInfo> p = has ? event->top3Players[static_cast<std::size_t>(place)] : nullptr;
        // Names and scores alternate, so place 2 uses objects 9 and 10. Blanks are written for
        // empty places so that no earlier text stays, and all strings must be set before the panel
        // is drawn.
        g->setObjStr(eventAni, kRowRankPanel, 0, kObjPodiumName + 2 * place, p ? p->nickname : " ");
        g->setObjStr(eventAni, kRowRankPanel, 0, kObjPodiumName + 2 * place + 1, p ? display(p->score.get()) : " ");
    }
    g->drawAniOneFrame(eventAni, at, kRowRankPanel, 0, nullptr);
    ArenaManager* arena = assetConsumeRankingUser()->getArenaManager();
    for (int place = 0; place < kPodiumPlaces; ++place) {
        // Drawn before the check for an empty place, so the asset icon appears on all three
        // places.
        lobby->drawItemIcon(
            g->getObjPos(eventAni, kRowRankPanel, 0, kObjPodiumIcon + place, const_cast<platform::Vec2*>(&at)),
            event->assetType, 0.4f * popupScale, 0, 0, nullptr);
        if (place >= static_cast<int>(event->top3Players.size())) continue;
        const std::shared_ptr<ArenaPlayerInfo> p = event->top3Players[static_cast<std::size_t>(place)];
        const platform::Vec2 stand =
            g->getObjPos(eventAni, kRowRankPanel, 0, kObjPodium + place, const_cast<platform::Vec2*>(&at));
        // Place 2 takes tickers 8 to 11, the last of the array.
        const std::size_t t = static_cast<std::size_t>(place) * 4;
        if (arena && p->isBattleDataLoaded())
            arena->drawPlayer(p, stand, kPodiumArmySize, &top3Tickers[t], &top3Tickers[t + 1], &top3Tickers[t + 2],
                              &top3Tickers[t + 3]);
        // The player's own place opens nothing.
        if (p->accountId != assetConsumeRankingUser()->accountId && main)
            g->drawEmptyButton(eventAni, kRowRankPanel, kFramePodiumArea, 0, stand,
                               [main, p](int) { main->doShowPlayerInfo(p); }, input, nullptr, false, 0, 0);
    }
    g->drawButton(eventAni, kRowRankPanel, kFrameRankRewardButton, at, [this](int) { doButtonShowRankingReward(); },
                  {.active = input});
    const platform::Vec2 daily(g->centerX - kRankDailyX * k, g->centerY - kRankDailyRise * k);
    // The daily reward has its own size; the popup's size is put back right after it.
    g->setAniSize(kDailyRewardSize * popupScale);
    event->drawPacakgeDailyReward_2(daily, kDailyRewardSize, input ? 1 : 0);
    g->setAniSize(popupScale);

    // The list: the own row, then the rankers in reply order.
    const int offset = openList(input);
    g->setAniSize(kRankRowSize * popupScale);
    // Row 0 is the player's own, row i is topRankers[i - 1]. A player who is also among the
    // rankers appears twice, both times with the own look.
    for (int i = 0; i < scroll.count; ++i) {
        const BattleRankingInfo* row =
            i == 0 ? &event->myRanking
                   : (i - 1 < static_cast<int>(event->topRankers.size()) ? event->topRankers[static_cast<std::size_t>(i - 1)]
                                                                          : nullptr);
        if (!row) continue;
        const float y = rowY(offset, i);
        // Rows outside the window are skipped with one itemSize of margin. With itemSize 100,
        // windowY 200 and windowH 500, rows are drawn for y from 100 to 800. The break relies on
        // rowY growing with i.
        if (y + static_cast<float>(scroll.itemSize) < scroll.windowY) continue;
        if (y - static_cast<float>(scroll.itemSize) > scroll.windowY + scroll.windowH) break;
        const platform::Vec2 p(at.x, y);
        const int frame = row->accountId == assetConsumeRankingUser()->accountId || i == 0 ? kFrameOwnRow : 0;
        const bool medal = row->rank >= 1 && row->rank <= kPodiumPlaces;
        g->setObjStr(eventAni, kRowRankRow, frame, kObjRankNumber, medal ? " " : ownRankText(row->rank));
        g->setObjStr(eventAni, kRowRankRow, frame, kObjRankName, row->nickname.empty() ? " " : row->nickname);
        g->setObjStr(eventAni, kRowRankRow, frame, kObjRankScore, display(row->score.get()));
        g->drawAniOneFrame(eventAni, p, kRowRankRow, frame, nullptr);
        // Rank 3 gives frame 4, the last medal.
        if (medal)
            g->drawAniOneFrame(eventAni,
                               g->getObjPos(eventAni, kRowRankRow, frame, kObjRankMedal, const_cast<platform::Vec2*>(&p)),
                               kRowRankRow, kFrameMedal + row->rank - 1, nullptr);
        lobby->drawItemIcon(g->getObjPos(eventAni, kRowRankRow, frame, kObjRankIcon, const_cast<platform::Vec2*>(&p)),
                            event->assetType, 0.4f * popupScale, 0, 0, nullptr);
    }
    // Ends the clip of the list before the closing part of the popup is drawn, which lies outside
    // the window.
    g->reSetClip();
    g->setAniSize(popupScale);

    endEventPopup(menuAni, popupScale, input, close);
}

// Built like drawRanking, but popupResult is not read: each close leads back to the ranking view,
// and from there to the main view.
void LobbyEventAssetConsume::drawRankingReward(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    if (main) main->drawMain(0);
    drawFade();
    if (getPopupScale()) {
        openView(STATE_RANKING);
        return;
    }
    g->resetButton();
    if (!event || !eventAni) return;
    const bool input = inputEnabled != 0 && popupOpening != 0;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    beginEventPopup(popupScale, input, close);
    const platform::Vec2 at = anchor();

    // The event's own time left: the rewards are the event's.
    g->setObjStr(eventAni, kRowRewardPanel, 0, kObjRewardTime, RXUtil::TimeToString5(event->getRemainTime()));
    g->setObjStr(eventAni, kRowRewardPanel, 0, kObjRewardOwnRank, ownRankText(event->myRanking.rank));
    g->drawAniOneFrame(eventAni, at, kRowRewardPanel, 0, nullptr);

    const int offset = openList(input);
    for (int i = 0; i < scroll.count && i < static_cast<int>(event->rankRewards.size()); ++i) {
        const float y = rowY(offset, i);
        if (y + static_cast<float>(scroll.itemSize) < scroll.windowY) continue;
        if (y - static_cast<float>(scroll.itemSize) > scroll.windowY + scroll.windowH) break;
        drawOneRankingReward(&event->rankRewards[static_cast<std::size_t>(i)], platform::Vec2(at.x, y), i,
                             input ? 1 : 0);
    }
    g->reSetClip();

    endEventPopup(menuAni, popupScale, input, close);
}

// Draws one band at the given position, inside the list clip set by the caller. The row index and
// the input flag are ignored, as the row has no buttons.
void LobbyEventAssetConsume::drawOneRankingReward(EventRankReward* reward, platform::Vec2 position, int,
                                                  unsigned char) {
    if (!reward) return;
    RXGraphics* g = RXGraphics::Instance();
    const float k = g->scale * popupScale;
    // All rows share one animation, so the label has to be set right before its row is drawn; the
    // next row overwrites it.
    g->setObjStr(eventAni, kRowRewardRow, 0, kObjBand, rankRangeText(*reward));
    g->drawAniOneFrame(eventAni, position, kRowRewardRow, 0, nullptr);
    // The same condition under which rankRangeText gives a blank. A band of 2 to 2 gets frame 3,
    // while a band of 1 to 3 shows text and no medal.
    if (reward->rankFrom == reward->rankTo && reward->rankFrom >= 1 && reward->rankFrom <= kPodiumPlaces)
        g->drawAniOneFrame(eventAni,
                           g->getObjPos(eventAni, kRowRewardRow, 0, kObjBandMedal, &position), kRowRankRow,
                           kFrameMedal + reward->rankFrom - 1, nullptr);
    // Rewards past the second are not shown. The amount is drawn separately, 30 scaled units above
    // its icon.
    for (int r = 0; r < kShownRewards && r < reward->rewardCount; ++r) {
        const REWARD_INFO& item = reward->rewards[static_cast<std::size_t>(r)];
        const platform::Vec2 icon = g->getObjPos(eventAni, kRowRewardRow, 0, kObjBandIcon + r, &position);
        LobbyManager::Instance()->drawItemIcon(icon, item.itemId, 0.6f * popupScale, 1, 0, nullptr);
        g->drawAniOneObjStr(eventAni, platform::Vec2(icon.x, icon.y - kAmountRise * k), kRowRewardRow, 1, 0,
                            "x" + display(item.amount.get()), nullptr);
    }
}
