// LobbyArena: the league rewards, the ranking, the league list, the league top three and the shop.
#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "online/HttpManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// An amount's place from its icon's centre: its text (row 47's object lies below the point it
// is drawn at) then stands under the icon, clear of it.
constexpr float kAmountRaise = -10.0f;
// Both raises are distances in layout units. The own card's is multiplied by the screen scale
// alone, the icon's by popupScale as well.
constexpr float kOwnCardRaise = 240.0f;
constexpr float kTop3IconRaise = 570.0f;
constexpr int kAmountRow = 47;  // "velmarch_menu1" row 47 frame 6 object 1: an "x" amount
// Columns per shop row. It turns a row and column into an index in shopGoods, and each column also
// has a layout frame of its own.
constexpr int kShopColumns = 3;
// The first medal object of a daily rank reward's row (frame 22).
constexpr int kRewardRowMedals = 7;
// Goods of this data kind get a smaller icon in the shop, 1.0 instead of 1.5.
constexpr int kDataKindSkin = 8;
// The arena coins' information button sits this far right of their place.
constexpr float kCoinHelpRight = 15.0f;

}  // namespace

// --- [SECTION] league rewards (state 1)

void LobbyArena::drawRewardPopup(unsigned char input) {
    // Shows the own rank, the two clocks and the current league's rewards. The texts are drawn
    // even without a league, with an empty name, so the popup can still be read and closed.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    platform::Vec2 center(g->centerX, g->centerY);
    LeagueInfo* league = arena->currentLeague.get();
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 20, nullptr);
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 21, nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 21, 0, std::to_string(arena->myInfo->rank), nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 21, 3, league ? league->name : "", nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 21, 5, RXUtil::TimeToString6(arena->getSeasonEndRemainTime()),
                        nullptr);
    const long long daily = arena->getDailyRankingRemainTime();
    // Splits the seconds into hours, minutes and seconds: 3725 gives 01:02:05. The hours are not
    // wrapped at 24.
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 21, 10,
                        app::Format("%02lld:%02lld:%02lld", daily / 3600, daily / 60 % 60, daily % 60), nullptr);
    if (league) {
        g->drawAniOneObj(menu1Ani, g->getObjPos(menu1Ani, kMainRow, 21, 1, &center), kMainRow, 14, league->icon,
                         nullptr);
        // Frame 51 serves as a set of positions, one object for each reward, so it needs at least
        // seasonRewardCount objects.
        for (int i = 0; i < league->seasonRewardCount; ++i) {
            const REWARD_INFO& r = league->seasonRewards[static_cast<std::size_t>(i)];
            const platform::Vec2 at = g->getObjPos(menu1Ani, kMainRow, 51, i, &center);
            LobbyManager::Instance()->drawItemIcon(at, r.itemId, 1.0f, 0, 0, nullptr);
            // The raise is negative, so subtracting it moves the text down: at screen scale 2 it
            // is drawn 20 below the icon's point.
            g->drawAniOneObjStr(menu1Ani, platform::Vec2(at.x, at.y - kAmountRaise * g->scale), kAmountRow, 6, 1,
                                "x" + display(r.amount.get()), nullptr);
        }
        // The list window belongs to frame 20 and each row to frame 22, which drawOneRewardInfo
        // fills.
        drawRowsInArea(static_cast<int>(league->dailyRankRewards.size()), 20, g->aniSize, kMainRow, 22, input,
                       [this, league, input](int i, platform::Vec2 at) {
                           drawOneRewardInfo(league->dailyRankRewards[static_cast<std::size_t>(i)].get(), at, input);
                       });
    }
    g->setAniSize(keep);
    if (drawClose(input)) afterClose(true);
}

// Draws one band of daily ranks with its rewards. Bands starting at rank 1, 2 or 3 show a medal,
// and later ones show their range as text.
void LobbyArena::drawOneRewardInfo(DailyRankReward* reward, platform::Vec2 pos, unsigned char) {
    if (!reward) return;
    RXGraphics* g = RXGraphics::Instance();
    // The row without its range texts (objects 5 and 6) and medals (7 to 9), which follow as
    // the reward's ranks want them.
    for (int object = 0; object < kRewardRowMedals; ++object)
        if (object != 5 && object != 6) g->drawAniOneObj(menu1Ani, pos, kMainRow, 22, object, nullptr);
    if (reward->firstRank > 3) {
        // A last rank of 9999 stands for an open end and drops the first rank from the text. Ranks
        // 4 to 10 read "4 ~ 10".
        const std::string range = reward->lastRank == 9999
                                      ? "~ 9999"
                                      : std::to_string(reward->firstRank) + " ~ " + std::to_string(reward->lastRank);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 22, 5, range, nullptr);
    } else {
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 22, 5, "", nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 22, 6, "", nullptr);
        // Rank 1 picks object 7 and rank 3 object 9. The first rank must be at least 1, since 0
        // would pick object 6, one of the range texts.
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 22, 6 + reward->firstRank, nullptr);
    }
    // The places go on from object 3 by the step from object 3 to 4: the row's later objects
    // are its range texts and medals.
    const platform::Vec2 first = g->getObjPos(menu1Ani, kMainRow, 22, 3, &pos);
    const platform::Vec2 second = g->getObjPos(menu1Ani, kMainRow, 22, 4, &pos);
    for (int i = 0; i < reward->rewardCount; ++i) {
        const REWARD_INFO& r = reward->rewards[static_cast<std::size_t>(i)];
        const float step = static_cast<float>(i);
        // Carries the step between the first two places on in both directions. With places at x
        // 100 and 160, the third reward lands at 220.
        const platform::Vec2 at(first.x + step * (second.x - first.x), first.y + step * (second.y - first.y));
        LobbyManager::Instance()->drawItemIcon(at, r.itemId, 1.0f, 0, 0, nullptr);
        g->drawAniOneObjStr(menu1Ani, platform::Vec2(at.x, at.y - kAmountRaise * g->scale), kAmountRow, 6, 1,
                            "x" + display(r.amount.get()), nullptr);
    }
}

// --- [SECTION] ranking (state 5)

void LobbyArena::drawRanking(unsigned char input) {
    // Draws the own card above the list of top rankers. Both go through drawOnePlayer, so they
    // share one card layout.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    platform::Vec2 center(g->centerX, g->centerY);
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 43, nullptr);
    // Without a current league the name is written as an empty text, and the icon below is left
    // out.
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 43, 8, arena->currentLeague ? arena->currentLeague->name : "",
                        nullptr);
    if (arena->currentLeague)
        g->drawAniOneObj(menu1Ani, g->getObjPos(menu1Ani, kMainRow, 43, 6, &center), kMainRow, 14,
                         arena->currentLeague->icon, nullptr);
    // The cards are drawn at 0.9 of the popup's size, while the list window further down is still
    // given the full size, as in the battle log.
    g->setAniSize(keep * 0.9f * popupScale);
    // The offset leaves out popupScale, so the card grows in place while the popup opens instead
    // of sliding outward from the centre.
    drawOnePlayer(arena->myInfo, platform::Vec2(center.x, center.y - kOwnCardRaise * g->scale), input);
    // The rankers' window lies under the own card.
    drawRowsInArea(static_cast<int>(arena->topRankers.size()), 43, keep * popupScale, kCardRow, 1, input,
                   [this, input](int i, platform::Vec2 at) {
                       drawOnePlayer(arena->topRankers[static_cast<std::size_t>(i)], at, input);
                   });
    g->setAniSize(keep);
    if (drawClose(input)) afterClose(true);
}

// --- [SECTION] league list (state 6)

void LobbyArena::drawLeagueInfoPopup(unsigned char input) {
    // Lists the leagues and shows the current one a second time at a fixed place in frame 52, so
    // it stays in view wherever the list is scrolled.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    platform::Vec2 center(g->centerX, g->centerY);
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 52, nullptr);
    drawRowsInArea(static_cast<int>(arena->leagues.size()), 52, g->aniSize, kMainRow, 54, input,
                   [this, input](int i, platform::Vec2 at) {
                       drawOneLeagueInfo(arena->leagues[static_cast<std::size_t>(i)].get(), at, input);
                   });
    if (arena->currentLeague)
        drawOneLeagueInfo(arena->currentLeague.get(), g->getObjPos(menu1Ani, kMainRow, 52, 6, &center), input);
    g->setAniSize(keep);
    // Unlike the reward, ranking and shop popups, the two league popups pass false to afterClose.
    if (drawClose(input)) afterClose(false);
}

// Draws one league for both the list and the fixed place above. The position is the origin for all
// its objects, so the same code serves both.
void LobbyArena::drawOneLeagueInfo(LeagueInfo* league, platform::Vec2 pos, unsigned char) {
    if (!league) return;
    RXGraphics* g = RXGraphics::Instance();
    // The current league is told by its row number, not by its pointer, and gets frame 55. The
    // list is laid out by frame 54, so both frames should take up the same height.
    g->drawAniOneFrame(menu1Ani, pos, kMainRow, league->row == arena->currentLeagueRow ? 55 : 54, nullptr);
    g->drawAniOneObj(menu1Ani, pos, kMainRow, 56, 2, nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 56, 1, league->name, nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 56, 3, std::to_string(league->displayNumber), nullptr);
    drawLeagueIcon(g->getObjPos(menu1Ani, kMainRow, 56, 0, &pos), league->icon, 0.5f);
}

// --- [SECTION] league top three (state 9)

void LobbyArena::doButtonShowArenaLeagueTop3Info() {
    // Opens the top three popup, first fetching the battle data its large figures need. Those
    // figures come from the first league alone, so no data is requested for the others. With no
    // leagues the popup opens at once.
    if (arena->leagues.empty()) {
        setState(9);
        return;
    }
    LeagueInfo* first = arena->leagues.front().get();
    std::vector<unsigned long long> ids;
    // Looks at no more than three rankers and collects those still without data. If the first and
    // third are loaded, just the second one's account is asked for.
    for (std::size_t i = 0; i < 3 && i < first->topRankers.size(); ++i)
        if (!first->topRankers[i]->isBattleDataLoaded()) ids.push_back(first->topRankers[i]->accountId);
    if (ids.empty()) {
        setState(9);
        return;
    }
    HttpManager* runner = UserDataManager::Instance()->getHttpManager();
    // The action is set before the request goes out. It opens the popup without checking the
    // records again, because drawPlayer skips a ranker whose data is not loaded.
    runner->setOkAction([this] { setState(9); });
    // The request gets the address of the league's own list, not a copy, so the list must stay in
    // place until the reply is handled.
    runner->doNetSendGetPlayerData(ids, &first->topRankers);
}

void LobbyArena::drawLeagueTop3InfoPopup(unsigned char input) {
    // Shows the first league's top three as large figures, with the leagues as rows below. Each
    // step allows for no leagues or fewer than three rankers.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    platform::Vec2 center(g->centerX, g->centerY);
    LeagueInfo* first = arena->leagues.empty() ? nullptr : arena->leagues.front().get();
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 58, nullptr);
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 59, nullptr);
    for (int i = 0; i < 3; ++i) {
        const bool has = first && i < static_cast<int>(first->topRankers.size());
        // The choice between a list entry and nullptr makes a temporary shared pointer. Binding it
        // to a const reference keeps it alive for the rest of the loop step.
        const auto& p = has ? first->topRankers[static_cast<std::size_t>(i)] : nullptr;
        // Names and scores alternate: place 0 uses objects 10 and 11, place 2 uses 14 and 15.
        // Missing places are given empty texts.
        g->drawAniOneObjStr(menu1Ani, center, kMainRow, 59, 10 + 2 * i, p ? p->nickname : "", nullptr);
        g->drawAniOneObjStr(menu1Ani, center, kMainRow, 59, 11 + 2 * i, p ? display(p->score.get()) : "", nullptr);
    }
    if (arena->currentLeague) {
        const platform::Vec2 at = g->getObjPos(menu1Ani, kMainRow, 1, 0, &center);
        // The distance includes popupScale, so the icon moves with the popup as it opens.
        drawLeagueIcon(platform::Vec2(at.x, at.y - kTop3IconRaise * g->scale * popupScale), arena->currentLeague->icon,
                       1.0f);
    }
    for (int j = 0; first && j < 3 && j < static_cast<int>(first->topRankers.size()); ++j) {
        std::shared_ptr<ArenaPlayerInfo> p = first->topRankers[static_cast<std::size_t>(j)];
        const platform::Vec2 at = g->getObjPos(menu1Ani, kMainRow, 59, 7 + j, &center);
        // Each figure owns four tickers in a row. The third uses 8 to 11, so top3Tickers needs at
        // least twelve.
        const std::size_t t = static_cast<std::size_t>(j) * 4;
        arena->drawPlayer(p, at, 0.6f, &top3Tickers[t], &top3Tickers[t + 1], &top3Tickers[t + 2], &top3Tickers[t + 3]);
        // The user's own figure gets no details button, as with the faces in the enemy list.
        if (p->accountId != UserDataManager::Instance()->accountId)
            g->drawEmptyButton(
                menu1Ani, kMainRow, 47, 0, at, [this, p](int) { doShowPlayerInfo(p); }, true, nullptr, false, 0, 0);
    }
    // As many leagues as the window of frame 58 holds, the rest a scroll away.
    drawRowsInArea(static_cast<int>(arena->leagues.size()), 58, g->aniSize, kMainRow, 60, input,
                   [this, input](int i, platform::Vec2 at) {
                       drawOneLeagueTop3Info(arena->leagues[static_cast<std::size_t>(i)].get(), at, input);
                   });
    g->setAniSize(keep);
    if (drawClose(input)) afterClose(false);
}

// Draws a league's row with three cards. The cards are smaller than the row, so the size is
// lowered for them and put back for the next row.
void LobbyArena::drawOneLeagueTop3Info(LeagueInfo* league, platform::Vec2 pos, unsigned char input) {
    if (!league) return;
    RXGraphics* g = RXGraphics::Instance();
    g->drawAniOneFrame(menu1Ani, pos, kMainRow, 60, nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 60, 1, league->name, nullptr);
    drawLeagueIcon(g->getObjPos(menu1Ani, kMainRow, 60, 2, &pos), league->icon, 0.4f * popupScale);
    const float keep = g->aniSize;
    g->setAniSize(0.9f * popupScale * keep);
    for (int place = 0; place < 3; ++place) {
        const platform::Vec2 at = g->getObjPos(menu1Ani, kMainRow, 60, 3 + place, &pos);
        if (place < static_cast<int>(league->topRankers.size())) {
            drawOnePlayer(league->topRankers[static_cast<std::size_t>(place)], at, input);
        } else {
            // A place without a ranker gets the bare card frame, which keeps the row three cards
            // wide.
            g->drawAniOneFrame(menu1Ani, at, kCardRow, 1, nullptr);
        }
    }
    g->setAniSize(keep);
}

// --- [SECTION] shop (state 2)

void LobbyArena::drawArenaShopPopup(unsigned char input) {
    // Draws the shop from the top down, with a header before every second row of goods. The goods'
    // order in shopGoods therefore decides both their column and their section.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    // The season clock first: a stale season end would reset the weekly goods again and again.
    arena->getSeasonEndRemainTime();
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    platform::Vec2 center(g->centerX, g->centerY);
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 23, nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 23, 10, display(items->get(ItemInfo::ARENA_COIN)), nullptr);
    // The coins' information button, right of their place, says what the count is.
    if (LobbyMain* main = lobby ? lobby : LobbyManager::Instance()->lobbyMain) {
        const platform::Vec2 coins = g->getObjPos(menu1Ani, kMainRow, 23, 8, &center);
        main->drawMoneyItemHelpInfo(ItemInfo::ARENA_COIN, platform::Vec2(coins.x + kCoinHelpRight * g->scale, coins.y),
                                    input != 0);
    }
    // Argument 0 asks for the daily reset and 1 for the weekly one. Both are read once, so all
    // headers in one drawing agree.
    const long long daily = arena->getRemainShopResetTime(0);
    const long long weekly = arena->getRemainShopResetTime(1);
    const platform::Vec2 top = g->getObjPos(menu1Ani, kMainRow, 23, 1, &center);
    // Headers and goods rows differ in height, so each gets its own pitch, taken from frames 24
    // and 25.
    const float header = rowPitch(g, menu1Ani, kMainRow, 24);
    const float pitch = rowPitch(g, menu1Ani, kMainRow, 25);
    // Whole rows of three only: goods past the last full row are not shown.
    const int rows = static_cast<int>(arena->shopGoods.size()) / kShopColumns;
    // Running height of the next header or row. The first goods row lies at top + header, the
    // second one pitch lower, and the second header at top + header + 2 * pitch.
    float y = top.y;
    for (int r = 0; r < rows; ++r) {
        if (r % 2 == 0) {
            const platform::Vec2 at(top.x, y);
            // Rows 0 and 1 share the first section, rows 2 and 3 the second. The title's string
            // index goes up by one per section, so row 4 takes the third title.
            g->drawAniOneFrame(menu1Ani, at, kMainRow, 24, nullptr);
            g->drawAniOneObjStr(menu1Ani, at, kMainRow, 24, 1, RXStringTable::text(kShopSectionString + r / 2),
                                nullptr);
            // Headers stand at even rows, so this covers rows 0 and 2, the two daily sections. Row
            // 4 shows the weekly clock, and headers from row 6 on have none.
            if (r < 4) {
                // A reset time already passed counts as zero, so the clock reads 00:00:00 and not
                // negative numbers.
                const long long left = daily > 0 ? daily : 0;
                g->drawAniOneObjStr(menu1Ani, at, kMainRow, 29, 1,
                                    app::Format("%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60),
                                    nullptr);
            } else if (r == 4) {
                g->drawAniOneObjStr(menu1Ani, at, kMainRow, 29, 1, RXUtil::TimeToString6(weekly > 0 ? weekly : 0),
                                    nullptr);
            }
            y += header;
        }
        for (int c = 0; c < kShopColumns; ++c)
            drawOneArenaShopGoods(arena->shopGoods[static_cast<std::size_t>(r * kShopColumns + c)].get(),
                                  platform::Vec2(top.x, y), c, input);
        // The height moves on after the whole row, since its three cells share one y. The cells
        // are told apart by their column's frame, not by their x.
        y += pitch;
    }
    g->setAniSize(keep);
    if (drawClose(input)) afterClose(true);
}

// Draws one cell. A null entry leaves its place empty without moving its neighbours, because the
// caller works out the positions.
void LobbyArena::drawOneArenaShopGoods(ArenaShopGoods* goods, platform::Vec2 pos, int column, unsigned char input) {
    if (!goods) return;
    RXGraphics* g = RXGraphics::Instance();
    // Columns 0 to 2 give frames 25 to 27. The column must stay in that range, as frame 28 is the
    // sold-out overlay.
    const int frame = 25 + column;
    // The action keeps a plain pointer, so the goods must still exist when the button is pressed.
    g->drawButton(menu1Ani, kMainRow, frame, pos, [this, goods](int) { doButtonBuyArenaShopGoods(goods); },
                  {.active = input});
    const platform::Vec2 icon = g->getObjPos(menu1Ani, kMainRow, frame, 2, &pos);
    // The sold-out overlay (laid out around the cell's icon column) covers the whole cell, so
    // a bought cell shows it alone: its goods would only show in pieces around the mark.
    if (goods->bought) {
        g->drawAniOneFrame(menu1Ani, platform::Vec2(icon.x, pos.y), kMainRow, 28, nullptr);
        return;
    }
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, frame, 4, LobbyManager::Instance()->getItemName(goods->goods.itemId),
                        nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, frame, 3, display(goods->goods.amount.get()), nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, frame, 7, display(goods->priceAmount.get()), nullptr);
    // The kind is looked up from the item on sale. The price icon below has a fixed scale of 1.0.
    const float iconScale = GameManager::getDataKind(goods->goods.itemId) == kDataKindSkin ? 1.0f : 1.5f;
    LobbyManager::Instance()->drawItemIcon(icon, goods->goods.itemId, iconScale, 0, 0, nullptr);
    LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu1Ani, kMainRow, frame, 6, &pos), goods->priceItem, 1.0f, 0,
                                           0, nullptr);
}

// Checks the goods before asking the player. If isCanBuyGoods fails, a notice appears and nothing
// more happens. If isCanBuyNotExist is false, the method ends without a popup.
void LobbyArena::doButtonBuyArenaShopGoods(ArenaShopGoods* goods) {
    if (!goods) return;
    PopupManager* popup = PopupManager::Instance();
    if (!goods->isCanBuyGoods()) {
        popup->setPopup(0, 0, RXStringTable::text(kShortString), 0);
        return;
    }
    if (goods->isCanBuyNotExist()) {
        popup->setPopup(
            0, 1, LobbyManager::Instance()->getItemName(goods->goods.itemId) + RXStringTable::text(kBuyQuestionString),
            0);
        // Nothing is bought until the player confirms: this action is the step that leads to
        // doBuyArenaShopGoods. It holds the plain pointer while the question is open, so the goods
        // must not be freed before the answer.
        popup->setButtonAction0([this, goods] { doBuyArenaShopGoods(goods); }, true);
    }
}

// Runs once the question is confirmed and leaves the purchase to the goods object. A null pointer
// is ignored.
void LobbyArena::doBuyArenaShopGoods(ArenaShopGoods* goods) {
    if (goods) goods->doBuyGoods();
}
