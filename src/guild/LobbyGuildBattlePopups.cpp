// LobbyGuildBattle: the war shop (popup 2), the rankings (popup 3) and the rank rewards (popup 4).
//
// The shop here buys at the first press, without the confirmation the guild tab's own war shop
// asks for, and writes no game-log entry; the saves and the upload are the same.
#include <algorithm>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "guild/GuildMemberInfo.h"
#include "guild/GuildRankReward.h"
#include "guild/GuildShopGoods.h"
#include "guild/LobbyGuildBattle.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "online/NetDataManager.h"
#include "player/BattleRankingInfo.h"
#include "player/ItemInfo.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

// Rows of "velmarch_menu1".
constexpr int kShopRow = 58, kFrameShopBack = 0, kFrameShopInfo = 1, kFrameFirstCell = 2, kFrameSoldOut = 5;
// The rankings and the rank rewards both draw from this row, so the frame numbers below are
// indices into one shared set.
constexpr int kRankRow = 80;
constexpr int kFrameRankPanel = 0, kFrameMembersOn = 1, kFrameMembersOff = 2, kFrameGuildsOn = 3, kFrameGuildsOff = 4;
// Besides drawing the podium, this frame supplies the list area of the member tab, which
// setScrollScene reads from its hit rect.
constexpr int kFramePodium = 5, kFrameRowOther = 6, kFrameRowOwn = 7, kFrameMemberTexts = 8, kFrameGuildTexts = 11;
constexpr int kFrameMemberName = 12, kFrameRewardRow = 13;
constexpr int kGuildBattlePopupsCloseRow = 75, kGuildBattlePopupsFrameClose = 4;
constexpr int kAmountRow = 47, kAmountFrame = 6, kAmountObject = 1;
constexpr int kProfileRow = 50, kProfileFrame = 47;

constexpr int kWarCoin = ItemInfo::GUILD_WAR_COIN;
constexpr int kGuildBattlePopupsTextCannotPay = 836, kGuildBattlePopupsTextRewardTitle = 1927;
// As the last rank of a reward tier, this value switches the label to the open form without a
// first rank.
constexpr int kLastRank = 9999;
constexpr int kPodium = 3;
constexpr float kListGap = 15.0f;
constexpr float kPodiumFigureSize = 0.6f;
// A reward's amount is drawn this far below its icon's centre: its text (row 47's object lies
// below the point it is drawn at) then stands under the icon's plate, clear of its caption.
constexpr float kRewardIconSize = 0.9f, kRewardAmountDrop = 20.0f;
constexpr const char* kShopRewardReason = "GBSG";

UserDataManager* guildBattlePopupsUser() { return UserDataManager::Instance(); }

// A rank's place on a row frame: ranks above 3 a plate (object 0) and the number (text object
// 1), ranks 1 to 3 the medal (object rank + 3).
void drawRankMark(RXGraphics* g, RXAnimationInfo* ani, platform::Vec2 at, int frame, int rank) {
    // Rank 12 draws the plate and the text "12"; rank 2 draws object 5 alone. A rank of 0 or less
    // draws nothing.
    if (rank > 3) {
        g->drawAniOneObj(ani, at, kRankRow, frame, 0, nullptr);
        g->drawAniOneObjStr(ani, at, kRankRow, frame, 1, std::to_string(rank), nullptr);
    } else if (rank >= 1) {
        g->drawAniOneObj(ani, at, kRankRow, frame, rank + 3, nullptr);
    }
}

// A frame drawn without some of its objects.
void drawFrameWithout(RXGraphics* g, RXAnimationInfo* ani, platform::Vec2 at, int row, int frame,
                      std::initializer_list<int> hidden) {
    // The row and the frame index vectors directly below, so both are range-checked first; a
    // missing layout simply draws nothing.
    if (!ani || row < 0 || row >= static_cast<int>(ani->rows.size())) return;
    const RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    if (frame < 0 || frame >= static_cast<int>(r.frames.size())) return;
    const int count = static_cast<int>(r.frames[static_cast<std::size_t>(frame)].objects.size());
    // The remaining objects keep their order in the frame, so they overlap as they would in a
    // whole-frame draw. Callers add the hidden ones back one by one where a row needs them.
    for (int o = 0; o < count; ++o)
        if (std::find(hidden.begin(), hidden.end(), o) == hidden.end()) g->drawAniOneObj(ani, at, row, frame, o, nullptr);
}

}  // namespace

// --- Lists

void LobbyGuildBattle::setScrollScene(int scene) {
    RXGraphics* g = RXGraphics::Instance();
    // Without the layout or the guild the previous list set-up stays as it was.
    if (!warAni1 || !guildInfo) return;
    GuildBattleEnemyGuildInfo* war = guildInfo->enemyGuild.get();
    // These defaults fit the guild ranking tab as they stand; each case below overrides just what
    // differs for its own list.
    int areaRow = kRankRow, areaFrame = kFrameRankPanel, itemRow = kRankRow, itemFrame = kFrameRowOther;
    float gap = 0.0f;
    switch (scene) {
        case 2:
            // Here listCount counts rows of cells, not goods, because drawGuildBattleShop turns a
            // row back into kShopColumns goods.
            listCount = shopRows(static_cast<int>(guildInfo->warShopGoods.size()));
            areaRow = itemRow = kShopRow;
            areaFrame = kFrameShopBack;
            itemFrame = kFrameFirstCell;
            gap = kListGap * g->scale;
            break;
        case 3:
            // The guild ranking keeps the order it is held in and is not sorted here. Without a
            // war there is nothing to list.
            if (rankTab == 1) {
                listCount = war ? static_cast<int>(war->guildWarRanking.size()) : 0;
            } else {
                // Re-sorted at every set-up: the points are the ones held now.
                std::vector<GuildMemberInfo*> all;
                for (const auto& m : guildInfo->members)
                    if (m) all.push_back(m.get());
                // The collected pointers are non-owning: the members belong to guildInfo->members.
                // After that list changes, this scene has to be set up again before rankMembers is
                // drawn.
                GuildInfo::sortGuildMembersByBattlePoint(all, rankMembers);
                listCount = static_cast<int>(rankMembers.size());
                // The podium takes up part of the panel, so the member list uses the podium
                // frame's own area in place of the panel's.
                areaFrame = kFramePodium;
            }
            break;
        case 4:
            listCount = static_cast<int>(rewardTab == 0 ? guildInfo->warRankRewards.size()
                                                        : guildInfo->warGuildRankRewards.size());
            itemFrame = kFrameRewardRow;
            break;
        default:
            return;
    }
    AREARECT* area = g->getHitRect(warAni1, areaRow, areaFrame, 0, 0);
    AREARECT* item = g->getHitRect(warAni1, itemRow, itemFrame, 0, 0);
    // A missing or zero-height hit rect would leave the rows with no height and stack them on one
    // spot, so a row of 120 units times the screen scale stands in.
    const int itemSize = item && item->height > 0 ? static_cast<int>(item->height) : static_cast<int>(120.0f * g->scale);
    // Hit rects are relative to the point a frame is drawn at. The popups are drawn at the screen
    // centre, so the centre is added to get screen coordinates.
    listArea = area ? platform::Rect(g->centerX + area->x, g->centerY + area->y, area->width, area->height)
                    : platform::Rect(0.0f, 0.0f, g->width, g->height);
    const platform::Rect& a = listArea;
    // The row size and the gap go in as whole pixels; drawList reads them back from mainScroll as
    // its pitch, so both work from the same rounded values.
    g->setScroll(&mainScroll, listCount, 0, itemSize, static_cast<int>(gap), 0, static_cast<int>(a.size.height), 0, 10,
                 false, 0, 1.0f);
    // Shown and last target are set to the target at once, so a new list or tab stands in place
    // instead of gliding from the old position. The lock holds until drawList sees the popup
    // nearly open.
    mainScroll.shown = mainScroll.target;
    mainScroll.lastTarget = mainScroll.target;
    mainScroll.locked = true;
    mainScroll.windowX = a.origin.x;
    mainScroll.windowY = a.origin.y;
    // The window reaches from the list's left edge to the right edge of the screen; drawList
    // narrows the scroll rect to the list's own width each time it draws.
    mainScroll.windowW = g->width - a.origin.x;
    mainScroll.windowH = a.size.height;
    g->setScrollRect(a.origin.x, a.origin.y, g->width - a.origin.x, a.size.height);
}

// Shared by the lists of all three popups. It reads the scroll position, clips to listArea and
// calls draw with the index and the centre point of each row that may be visible. It relies on
// setScrollScene having filled listArea, listCount and mainScroll for the same list.
template <typename Draw>
void LobbyGuildBattle::drawList(unsigned char input, Draw draw) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Rect& a = listArea;
    // Setting up a list locks its scroll; the lock is lifted once the popup has opened to nine
    // tenths.
    if (popupScale >= 0.9f) mainScroll.locked = false;
    g->setScrollRect(a.origin.x, a.origin.y, a.size.width, a.size.height);
    const int at = g->getScrollPos(&mainScroll, input, 0);
    g->setClip(a.origin.x, a.origin.y, a.size.width, a.size.height, 0);
    const float pitch = static_cast<float>(mainScroll.itemSize + mainScroll.gap);
    const float half = static_cast<float>(mainScroll.itemSize) / 2.0f;
    for (int i = 0; i < listCount; ++i) {
        // This is the row's centre. With rows of 100 and a gap of 15 the pitch is 115, so at
        // offset 0 row 2 is centred 280 below the top of the area (230 + 50).
        const float y = a.origin.y + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
        // A centre more than half a row above the area means the whole row is out of view. At
        // offset -115 row 0 of that example is centred 65 above the top, beyond the 50 allowed,
        // and is skipped.
        if (y < a.origin.y - half) continue;
        draw(i, platform::Vec2(g->centerX, y));
        // Tested after the draw and against the screen's bottom, not the area's, so some rows
        // below the area are still drawn; the clip cuts them off.
        if (y > g->height + half) break;
    }
    // The close button is drawn after the list and lies under the same clip unless it is lifted
    // here.
    g->reSetClip();
}

// Opens the drawing of a popup and is paired with drawPopupFrame. A false result comes before size
// and alpha are touched, so the caller can return at once with nothing to restore. The closed flag
// is only stored here and acted on at the end of the frame.
bool LobbyGuildBattle::beginPopup(bool* closed) {
    RXGraphics* g = RXGraphics::Instance();
    *closed = getPopupScale();
    // Only the popup's buttons take input.
    g->resetButton();
    if (!warAni1 || !guildInfo) return false;
    // Everything drawn from here to drawPopupFrame takes this size and alpha. The alpha is clamped
    // because popupScale itself is not held to the range 0 to 1 here.
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    return true;
}

// Has to be the last call of a popup's drawing: it puts the close button over the content and then
// sets size and alpha back to 1, which later drawing depends on.
void LobbyGuildBattle::drawPopupFrame(unsigned char input, bool* closed) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawButton(warAni1, kGuildBattlePopupsCloseRow, kGuildBattlePopupsFrameClose, centre, [this](int) { hidePopup(-1, 1, 0); }, {.active = input});
    // The back button closes the popup in the same way as the close button, under the same input
    // flag.
    g->setBackButtonAction([this](int) { hidePopup(-1, 1, 0); }, input);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // The state is left only after the popup has been drawn, so the frame that finds it closed
    // still completes its drawing.
    if (*closed) drawState = kPopupNone;
}

// Both tabbed popups use the same four frames; the scene number decides which tab handler a press
// reaches.
void LobbyGuildBattle::drawTabs(int selected, int scene, unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 centre(g->centerX, g->centerY);
    for (int tab = 0; tab < 2; ++tab) {
        // With tab 0 selected the frames are 1 and 4, with tab 1 selected they are 2 and 3, so
        // exactly one tab looks lit.
        const int frame = tab == 0 ? (selected == 0 ? kFrameMembersOn : kFrameMembersOff)
                                   : (selected == 1 ? kFrameGuildsOn : kFrameGuildsOff);
        g->drawButton(warAni1, kRankRow, frame, centre,
                      [this, tab, scene](int) {
                          if (scene == 3)
                              setRankTap(tab);
                          else
                              setRankRewardTap(tab);
                      },
                      {.active = input});
    }
}

void LobbyGuildBattle::setRankTap(int tab) {
    // Pressing the open tab again must not rebuild the list, which would throw away the scroll
    // position.
    if (tab == rankTab) return;
    // The tab has to change first, because setScrollScene picks the list by it.
    rankTab = tab;
    setScrollScene(3);
}

void LobbyGuildBattle::setRankRewardTap(int tab) {
    if (tab == rewardTab) return;
    // As with the ranking tabs, the new value is what setScrollScene reads to count the rows.
    rewardTab = tab;
    setScrollScene(4);
}

// --- War shop

void LobbyGuildBattle::drawGuildBattleShop(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    bool closed = false;
    if (!beginPopup(&closed)) return;
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(warAni1, centre, kShopRow, kFrameShopBack, &tickers[kShopTicker]);
    // Frame texts are set before the frame is drawn, and on each pass, so the remaining time and
    // the coin count follow their current values.
    g->setObjStr(warAni1, kShopRow, kFrameShopInfo, 0, RXUtil::TimeToString5(guildInfo->getBattleShopRemainTime()));
    g->setObjStr(warAni1, kShopRow, kFrameShopInfo, 2, RXUtil::addComma(guildBattlePopupsUser()->getItemInfo()->getAmount(kWarCoin)));
    g->drawAniOneFrame(warAni1, centre, kShopRow, kFrameShopInfo, nullptr);
    const auto& goods = guildInfo->warShopGoods;
    drawList(input, [&](int row, platform::Vec2 at) {
        for (int c = 0; c < kShopColumns; ++c) {
            // Goods fill the rows from left to right. With three columns, for example, row 2
            // starts at goods 6; the last row may be partly filled, so the loop stops at the first
            // index past the end.
            const std::size_t i = static_cast<std::size_t>(row * kShopColumns + c);
            if (i >= goods.size()) break;
            if (goods[i]) drawOneBattleShopGoods(goods[i], at, c, input);
        }
    });
    drawPopupFrame(input, &closed);
}

void LobbyGuildBattle::drawOneBattleShopGoods(std::shared_ptr<GuildShopGoods> goods, platform::Vec2 position,
                                              int column, unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    // Each column has its own frame, and the frame's layout shifts the cell sideways: the position
    // passed in is the row's centre for every column.
    const int f = column + kFrameFirstCell;
    // Cells of one column share a frame and therefore its text objects, so the texts must be set
    // for these goods directly before their button is drawn.
    g->setObjStr(warAni1, kShopRow, f, 4, lobby->getItemName(goods->reward.itemId));
    g->setObjStr(warAni1, kShopRow, f, 3, RXUtil::addComma(goods->reward.amount));
    g->setObjStr(warAni1, kShopRow, f, 7, RXUtil::addComma(goods->priceAmount));
    // The dot needs both an affordable price and goods not yet bought. The button itself stays
    // active either way, since doBuyBattleShopGoods checks again on a press.
    const bool dot = goods->isCanBuyGoods() && goods->isCanBuyNotExist();
    // The handler captures the shared pointer by value, which keeps the goods alive until the
    // press even if the shop list is replaced in between.
    g->drawButton(warAni1, kShopRow, f, position, [this, goods](int) { doBuyBattleShopGoods(goods); },
                  {.active = input, .scroll = &mainScroll, .dot = dot});
    platform::Vec2 p = position;
    lobby->drawItemIcon(g->getObjPos(warAni1, kShopRow, f, 2, &p), goods->reward.itemId, 1.3f, 0, 0, nullptr);
    lobby->drawItemIcon(g->getObjPos(warAni1, kShopRow, f, 6, &p), goods->priceItem, 0.7f, 0, 0, nullptr);
    // War shop goods are open from level 0: bought ones are covered, nothing is locked.
    if (!goods->isCanBuyNotExist())
        g->drawAniOneFrame(warAni1, g->getObjPos(warAni1, kShopRow, f, 0, &p), kShopRow, kFrameSoldOut, nullptr);
}

void LobbyGuildBattle::doBuyBattleShopGoods(std::shared_ptr<GuildShopGoods> goods) {
    if (!goods) return;
    // Payment is checked first and is the one refusal that shows a message; goods already bought
    // or not open return silently below.
    if (!goods->isCanBuyGoods()) {
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kGuildBattlePopupsTextCannotPay), 0.0f);
        return;
    }
    if (!goods->isCanBuyNotExist() || !goods->isOpenGoods()) return;
    // The guild tab's purchase, without its game-log entry.
    LobbyGuildMain::buyGoods(*goods, 0, kShopRewardReason, true);
}

// --- Rankings

void LobbyGuildBattle::drawGuildBattleRanking(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    bool closed = false;
    if (!beginPopup(&closed)) return;
    // This may be null when there is no war, and listCount is then normally 0; the list callback
    // tests it again together with the index, as the count dates from the last set-up.
    GuildBattleEnemyGuildInfo* war = guildInfo->enemyGuild.get();
    platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(warAni1, centre, kRankRow, kFrameRankPanel, nullptr);
    drawTabs(rankTab, 3, input);
    if (rankTab == 1) {
        drawList(input, [&](int i, platform::Vec2 at) {
            // The shown rank is the place in the list, starting at 1, not a value taken from the
            // entry.
            if (war && i < static_cast<int>(war->guildWarRanking.size()))
                drawGuildBattleOneGuildRanking(war->guildWarRanking[static_cast<std::size_t>(i)], i + 1, at);
        });
    } else {
        // The podium shows the members there are: a guild of fewer than three leaves places empty.
        for (int j = 0; j < kPodium; ++j) {
            const bool has = j < static_cast<int>(rankMembers.size()) && rankMembers[static_cast<std::size_t>(j)];
            const GuildMemberInfo* m = has ? rankMembers[static_cast<std::size_t>(j)] : nullptr;
            // Names go to text objects 10, 12 and 14 and points to 11, 13 and 15. Empty places are
            // set to empty text, so an earlier name does not stay there.
            g->setObjStr(warAni1, kRankRow, kFramePodium, 10 + 2 * j, m ? LobbyMain::plainNickname(m->nickname) : "");
            g->setObjStr(warAni1, kRankRow, kFramePodium, 11 + 2 * j,
                         m ? RXUtil::addComma(static_cast<unsigned long long>(m->guildWarPoint)) : "");
        }
        g->drawAniOneFrame(warAni1, centre, kRankRow, kFramePodium, nullptr);
        // The list starts from rank 1 again, so the podium's members also appear as rows.
        drawList(input, [&](int i, platform::Vec2 at) {
            if (i < static_cast<int>(rankMembers.size()))
                drawGuildBattleOneMemberRanking(rankMembers[static_cast<std::size_t>(i)], i + 1, at);
        });
        // The figures are drawn after both the podium frame and the list, which puts them on top.
        ArenaManager* arena = guildBattlePopupsUser()->getArenaManager();
        for (int j = 0; j < kPodium && j < static_cast<int>(rankMembers.size()); ++j) {
            GuildMemberInfo* m = rankMembers[static_cast<std::size_t>(j)];
            // A member without a deck keeps the name and points on the podium but gets no figure
            // and no profile button.
            if (!m || !m->deck || !arena || !lobbyMain) continue;
            const platform::Vec2 at = g->getObjPos(warAni1, kRankRow, kFramePodium, 7 + j, &centre);
            // Each place has its own group of four tickers, so the figures animate independently
            // of one another.
            RXTicker* t = lobbyMain->podiumTickers[j];
            // The figure's size is multiplied by popupScale, so it grows and shrinks with the
            // popup.
            arena->drawPlayer(m->deck, at, kPodiumFigureSize * popupScale, &t[0], &t[1], &t[2], &t[3]);
            // The player's own figure gets no profile button. For the others the handler holds its
            // own reference to the deck, which outlives a change in the member list.
            if (m->accountId != guildBattlePopupsUser()->accountId) {
                std::shared_ptr<ArenaPlayerInfo> deck = m->deck;
                LobbyMain* main = lobbyMain;
                g->drawEmptyButton(
                    warAni1, kProfileRow, kProfileFrame, 0, at, [main, deck](int) { main->doShowPlayerInfo(deck); },
                    true, nullptr, false, 0, 0);
            }
        }
    }
    drawPopupFrame(input, &closed);
}

void LobbyGuildBattle::drawGuildBattleOneMemberRanking(GuildMemberInfo* member, int rank, platform::Vec2 position) {
    if (!member) return;
    RXGraphics* g = RXGraphics::Instance();
    const bool own = member->accountId == guildBattlePopupsUser()->accountId;
    const int back = own ? kFrameRowOwn : kFrameRowOther;
    // The rank objects are left out here and drawRankMark then adds those that fit: 0 and 1 for
    // rank 12, object 4 alone for rank 1.
    drawFrameWithout(g, warAni1, position, kRankRow, back, {0, 1, 4, 5, 6});
    drawRankMark(g, warAni1, position, back, rank);
    const int level = member->deck ? member->deck->level : 0;
    // All rows share this text frame, so each row sets its texts and draws before the next one
    // overwrites them.
    g->setObjStr(warAni1, kRankRow, kFrameMemberTexts, 7,
                 RXUtil::addComma(static_cast<unsigned long long>(member->guildWarPoint)));
    g->setObjStr(warAni1, kRankRow, kFrameMemberTexts, 8, "Lv." + RXUtil::addComma(RXInteger(level)));
    g->drawAniOneFrame(warAni1, position, kRankRow, kFrameMemberTexts, nullptr);
    g->setObjStr(warAni1, kRankRow, kFrameMemberName, 0, LobbyMain::plainNickname(member->nickname));
    g->drawAniOneFrame(warAni1, position, kRankRow, kFrameMemberName, nullptr);
    platform::Vec2 p = position;
    LobbyManager::Instance()->drawSmallJobFace(g->getObjPos(warAni1, kRankRow, back, 3, &p),
                                               member->deck ? member->deck->job : 0, 1.0f);
}

void LobbyGuildBattle::drawGuildBattleOneGuildRanking(BattleRankingInfo* row, int rank, platform::Vec2 position) {
    if (!row) return;
    RXGraphics* g = RXGraphics::Instance();
    // The player's own guild is recognised by its name, compared unmodified; plainNickname is
    // applied just for display.
    const bool own = guildInfo && row->nickname == guildInfo->guildName;
    const int back = own ? kFrameRowOwn : kFrameRowOther;
    drawFrameWithout(g, warAni1, position, kRankRow, back, {0, 1, 4, 5, 6});
    drawRankMark(g, warAni1, position, back, rank);
    g->setObjStr(warAni1, kRankRow, kFrameGuildTexts, 2, LobbyMain::plainNickname(row->nickname));
    g->setObjStr(warAni1, kRankRow, kFrameGuildTexts, 7, RXUtil::addComma(row->score));
    g->drawAniOneFrame(warAni1, position, kRankRow, kFrameGuildTexts, nullptr);
    platform::Vec2 p = position;
    LobbyManager::Instance()->drawGuildIcon(g->getObjPos(warAni1, kRankRow, back, 3, &p), row->flag, row->emblem, 0.9f);
}

// --- Rank rewards

std::string LobbyGuildBattle::rankRewardLabel(int firstRank, int lastRank) {
    // The open end is tested first, so 101 to 9999 gives "~9999" with the first rank dropped.
    // Otherwise 5 to 5 gives "5" and 4 to 10 gives "4~10".
    if (lastRank == kLastRank) return "~" + std::to_string(kLastRank);
    if (firstRank == lastRank) return std::to_string(firstRank);
    return std::to_string(firstRank) + "~" + std::to_string(lastRank);
}

void LobbyGuildBattle::drawGuildBattleRankReward(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    bool closed = false;
    if (!beginPopup(&closed)) return;
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setObjStr(warAni1, kRankRow, kFrameRankPanel, 7, RXStringTable::text(kGuildBattlePopupsTextRewardTitle));
    g->drawAniOneFrame(warAni1, centre, kRankRow, kFrameRankPanel, nullptr);
    drawTabs(rewardTab, 4, input);
    // The same tab value chose the count in setScrollScene; setRankRewardTap changes both
    // together, and the index check covers a list that has shrunk since.
    const auto& list = rewardTab == 0 ? guildInfo->warRankRewards : guildInfo->warGuildRankRewards;
    drawList(input, [&](int i, platform::Vec2 at) {
        if (i < static_cast<int>(list.size())) drawOneRankRewardInfo(list[static_cast<std::size_t>(i)].get(), at);
    });
    drawPopupFrame(input, &closed);
}

void LobbyGuildBattle::drawOneRankRewardInfo(GuildRankReward* reward, platform::Vec2 position) {
    if (!reward) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    if (reward->firstRank > 3) {
        g->setObjStr(warAni1, kRankRow, kFrameRewardRow, 6, rankRewardLabel(reward->firstRank, reward->lastRank));
    } else {
        // The row frame is shared by all tiers, so the label is blanked for ranks 1 to 3;
        // otherwise the text of a row drawn before would show beside the medal.
        g->setObjStr(warAni1, kRankRow, kFrameRewardRow, 6, " ");
        g->setObjStr(warAni1, kRankRow, kFrameRewardRow, 7, " ");
    }
    // The three medals are left out and one is put back for the top ranks: first rank 2 draws
    // object 9.
    drawFrameWithout(g, warAni1, position, kRankRow, kFrameRewardRow, {8, 9, 10});
    if (reward->firstRank >= 1 && reward->firstRank <= 3)
        g->drawAniOneObj(warAni1, position, kRankRow, kFrameRewardRow, reward->firstRank + 7, nullptr);
    // A row lists at most its six rewards, and only the ones it holds.
    const int count = std::clamp(reward->rewardCount, 0, GuildRankReward::kMaxRewards);
    LobbyManager* lobby = LobbyManager::Instance();
    for (int k = 0; k < count; ++k) {
        const REWARD_INFO& r = reward->rewards[static_cast<std::size_t>(k)];
        platform::Vec2 at = position;
        // The first reward's icon stands on object 3 and the following ones on the objects after
        // it.
        const platform::Vec2 icon = g->getObjPos(warAni1, kRankRow, kFrameRewardRow, k + 3, &at);
        lobby->drawItemIcon(icon, r.itemId, kRewardIconSize, 1, 0, nullptr);
        g->drawAniOneObjStr(warAni1, platform::Vec2(icon.x, icon.y + kRewardAmountDrop * s), kAmountRow, kAmountFrame,
                            kAmountObject, "x" + RXUtil::addComma(r.amount), nullptr);
    }
}
