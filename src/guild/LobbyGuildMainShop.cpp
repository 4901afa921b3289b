// LobbyGuildMain: the guild shop (state 2), the guild war shop (tab popup 2), the daily
// missions (the lobby's popup 5) and the guild ranking.
//
// Purchases and claims need no request of their own: they change and save the local records,
// and the synchronisation uploads them.
#include <algorithm>

#include "castle/LobbyCastle.h"
#include "engine/RXStringTable.h"
#include "engine/RXTextTags.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildActions.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "online/HttpManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// "velmarch_menu1": row 59 the guild shop, row 58 the war shop, row 75 the daily missions and
// the popups' close button, row 40 the mission icons.
constexpr int kGuildMainShopShopRow = 59, kWarShopRow = 58, kMissionRow = 75, kMissionIconRow = 40;
// Frames 2 to 4 of a shop row are the cells of the three columns; drawCell works them out from the
// column, so they have no names here.
constexpr int kFrameShop = 0, kGuildMainShopFrameShopInfo = 1, kFrameCover = 5;
// A mission's line is its base frame 1 with one of four frames on top: 5 once rewarded, 3 when the
// goal is reached, and otherwise 2 or 6, depending on the mission's kind.
constexpr int kFrameMissionPanel = 0, kFrameMission = 1, kFrameGoOnly = 2, kFrameClaim = 3, kGuildMainShopFrameClose = 4;
constexpr int kFrameClaimed = 5, kFrameGo = 6, kFrameProgress = 7, kFrameProgressBar = 8, kFrameAllReady = 9;
// Together with frame 9 these are the three looks of the prize for clearing all missions;
// drawDailyMissionPopup draws exactly one of them.
constexpr int kFrameAllPending = 10, kFrameAllDone = 11;
constexpr int kGuildCoin = ItemInfo::GUILD_COIN, kGuildMainShopWarCoin = ItemInfo::GUILD_WAR_COIN;
constexpr int kLogGuildShop = 28, kLogWarShop = 29;

// Ids in the string table; both are shown by pressGoods.
constexpr int kTextBuyQuestion = 66, kGuildMainShopTextCannotPay = 836;
constexpr int kTextOpenLevel = 1193;

UserDataManager* guildMainShopUser() { return UserDataManager::Instance(); }

// The cells of a shop: three goods per row of the list.
struct ShopLook {
    // The row of the animation that holds the shop's panel, info and cell frames.
    int row;
    // Draw sizes of the two item icons in a cell.
    float rewardIcon, priceIcon;
    // Whether a cell carries a dot while its goods can be paid and are not bought yet.
    bool dots;
    // Whether goods that are not open yet lie under the cover frame with the level that opens
    // them. Without it the cover only marks bought goods; pressGoods tests isOpenGoods for both
    // shops either way.
    bool cover;
};
constexpr ShopLook kGuildShopLook{kGuildMainShopShopRow, 1.5f, 0.8f, false, true};
constexpr ShopLook kWarShopLook{kWarShopRow, 1.3f, 0.7f, true, false};

// Each row of the list reuses the same three frames, so the texts are written into the frame right
// before it is drawn. Moving the setObjStr calls behind drawButton would show the texts of the
// cell drawn before in that column.
void drawCell(LobbyGuildMain* screen, const ShopLook& look, const std::shared_ptr<GuildShopGoods>& goods,
              platform::Vec2 pos, int column, bool on, std::function<void(int)> action) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = screen->aniMenu1;
    LobbyManager* lobby = LobbyManager::Instance();
    // Columns 0, 1 and 2 use frames 2, 3 and 4.
    const int f = column + 2;
    g->setObjStr(ani, look.row, f, 4, lobby->getItemName(goods->reward.itemId));
    g->setObjStr(ani, look.row, f, 3, RXUtil::addComma(goods->reward.amount.get()));
    g->setObjStr(ani, look.row, f, 7, RXUtil::addComma(goods->priceAmount.get()));
    const bool dot = look.dots && goods->isCanBuyGoods() && goods->isCanBuyNotExist();
    g->drawButton(ani, look.row, f, pos, std::move(action), {.active = on, .scroll = &screen->mainScroll, .dot = dot});
    platform::Vec2 p = pos;
    // Objects 2 and 6 of the cell frame only mark where the reward's and the price's icons go; the
    // icons are drawn after the button so that they lie on top of it.
    lobby->drawItemIcon(g->getObjPos(ani, look.row, f, 2, &p), goods->reward.itemId, look.rewardIcon, 0, 0, nullptr);
    lobby->drawItemIcon(g->getObjPos(ani, look.row, f, 6, &p), goods->priceItem, look.priceIcon, 0, 0, nullptr);
    const platform::Vec2 cover = g->getObjPos(ani, look.row, f, 0, &p);
    // Two reasons lead to the same cover frame: goods already bought, or, in a shop whose look has
    // the cover, goods whose level is not reached. Only the second writes a text, for example with
    // "[num]" replaced by 5 when openLevel is 5.
    if (goods->isOpenGoods() || !look.cover) {
        if (!goods->isCanBuyNotExist()) g->drawAniOneFrame(ani, cover, look.row, kFrameCover, nullptr);
    } else {
        g->setObjStr(
            ani, look.row, kFrameCover, 1,
            "<cffffff>" +
                RXUtil::replaceString(RXStringTable::text(kTextOpenLevel), "[num]", std::to_string(goods->openLevel)) +
                "</c>");
        // The cover comes last in the cell, so it lies over the button and both icons.
        g->drawAniOneFrame(ani, cover, look.row, kFrameCover, nullptr);
    }
}

// The goods list in the screen's list window, three per row.
template <typename Draw>
void drawGoodsRows(LobbyGuildMain* screen, const std::vector<std::shared_ptr<GuildShopGoods>>& goods, bool on,
                   Draw draw) {
    RXGraphics* g = RXGraphics::Instance();
    SCROLL& list = screen->mainScroll;
    const platform::Rect& w = screen->mainWindow;
    // The scroll offset of the list, added to the place of every row below. The on flag is passed
    // along with it, as 1 or 0.
    const int at = g->getScrollPos(&list, on ? 1 : 0, 0);
    // Rows that are partly scrolled out must not paint over the panel around the list. The loops
    // below leave with break and never return, so reSetClip is reached in every case.
    g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
    const float pitch = static_cast<float>(list.itemSize + list.gap);
    const float half = static_cast<float>(list.itemSize) / 2.0f;
    // Rounds up, so that a last row with one or two goods counts: 7 goods give (7 + 2) / 3 = 3
    // rows, 6 give 2 and none gives 0.
    const int rows = (static_cast<int>(goods.size()) + 2) / 3;
    for (int r = 0; r < rows; ++r) {
        // The centre of the row, not its top. With an item size of 300, a gap of 15 and no
        // scrolling, row 0 lies 150 below the window's top and row 1 lies 465 below it.
        const float y = w.origin.y + static_cast<float>(at) + pitch * static_cast<float>(r) + half;
        // The row's lower edge is above the window, so nothing of it would show; later rows still
        // may, hence continue and not break.
        if (y < w.origin.y - half) continue;
        for (int c = 0; c < 3; ++c) {
            // Goods fill the list row by row: row 2, column 1 is goods 7.
            const std::size_t i = static_cast<std::size_t>(r * 3 + c);
            if (i >= goods.size()) break;
            draw(goods[i], platform::Vec2(g->centerX, y), c);
        }
        // Measured against the screen's height, not the window's; the clip hides what lies between
        // the two. Rows only go further down from here, so the loop can end.
        if (y > g->height + half) break;
    }
    g->reSetClip();
}

// A goods button of either shop: UI text 836 when it cannot be paid, else the confirmation (its
// item name, then UI text 66) when it is open and not bought; nothing otherwise.
void pressGoods(const GuildShopGoods& goods, std::function<void()> buy) {
    PopupManager* popup = PopupManager::Instance();
    if (!goods.isCanBuyGoods()) {
        popup->setPopup(0, 0, RXStringTable::text(kGuildMainShopTextCannotPay), 0.0f);
        return;
    }
    // The press is accepted by the button but ends without a message. Payment is tested before
    // this, so bought goods that could not be paid again show text 836 as well.
    if (!goods.isCanBuyNotExist() || !goods.isOpenGoods()) return;
    popup->setPopup(
        0, 1, LobbyManager::Instance()->getItemName(goods.reward.itemId) + RXStringTable::text(kTextBuyQuestion), 0.0f);
    // Nothing has been bought up to here: the purchase is handed over as an action and runs only
    // from the confirmation's button.
    popup->setButtonAction0(std::move(buy), true);
}

}  // namespace

// A purchase, no request of its own (buyGuildGoods); one that can no longer be paid when its
// confirmation is pressed says so.
void LobbyGuildMain::buyGoods(GuildShopGoods& goods, int logType, const char* tag, bool refreshNotices) {
    const ActionResult bought = buyGuildGoods(goods, logType, tag, refreshNotices);
    // A refusalText of 0 stands for nothing to say, which also covers a purchase that went
    // through.
    if (bought.refusalText) PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(bought.refusalText), 0.0f);
}

// --- The guild shop

void LobbyGuildMain::drawGuildShop(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    if (!aniMenu1 || !guildInfo) return;
    // While a request is in flight the shop is still drawn, but its goods and the back button are
    // passed as inactive, so no purchase can start in between.
    const bool on = input != 0 && !LobbyMain::anyRequestInFlight();
    const platform::Vec2 top(g->width / 2.0f, 0.0f);
    g->drawAniOneFrame(aniMenu1, top, kGuildMainShopShopRow, kFrameShop, &tickers[1]);
    g->setObjStr(aniMenu1, kGuildMainShopShopRow, kGuildMainShopFrameShopInfo, 0,
                 RXUtil::TimeToString2(guildInfo->getShopResetRemainTimeToDisPlay()));
    g->setObjStr(aniMenu1, kGuildMainShopShopRow, kGuildMainShopFrameShopInfo, 2, RXUtil::addComma(guildMainShopUser()->getItemInfo()->getAmount(kGuildCoin)));
    g->drawAniOneFrame(aniMenu1, top, kGuildMainShopShopRow, kGuildMainShopFrameShopInfo, nullptr);
    platform::Vec2 p = top;
    LobbyManager::Instance()->drawItemIcon(g->getObjPos(aniMenu1, kGuildMainShopShopRow, kFrameShop, 10, &p), kGuildCoin, 0.8f, 0, 0,
                                           nullptr);
    // The goods are drawn through drawOneShopGoods, which gives each cell its action;
    // drawGoodsRows itself knows nothing of the shop it lists.
    drawGoodsRows(this, guildInfo->shopGoods, on,
                  [&](const std::shared_ptr<GuildShopGoods>& goods, platform::Vec2 at, int c) {
                      drawOneShopGoods(goods, at, c, on ? 1 : 0);
                  });
    // The guild shop is a state of the screen and not a popup, so going back changes the state
    // instead of calling hidePopup.
    g->setBackButtonAction([this](int) { doGoGuildLobby(); }, on ? 1 : 0);
}

// The button's action holds its own shared pointer, so the goods stay alive until the press even
// if the shop's list is replaced after this frame.
void LobbyGuildMain::drawOneShopGoods(std::shared_ptr<GuildShopGoods> goods, platform::Vec2 rowPosition, int column,
                                      unsigned char input) {
    drawCell(this, kGuildShopLook, goods, rowPosition, column, input != 0,
             [this, goods](int) { doButtonBuyGuildShopGoods(goods); });
}

// A purchase passes three steps: the cell's press comes here, pressGoods asks, and
// doBuyGuildShopGoods runs on the answer. The goods are captured again, because the confirmation
// outlives the button's action.
void LobbyGuildMain::doButtonBuyGuildShopGoods(std::shared_ptr<GuildShopGoods> goods) {
    pressGoods(*goods, [this, goods] { doBuyGuildShopGoods(goods); });
}

void LobbyGuildMain::doBuyGuildShopGoods(std::shared_ptr<GuildShopGoods> goods) {
    buyGoods(*goods, kLogGuildShop, "GSG", false);
}

// --- The war shop

void LobbyGuildMain::doShowGuildBattleShop() {
    RXGraphics* g = RXGraphics::Instance();
    if (!aniMenu1 || !guildInfo) return;
    const platform::Vec2 centre(g->centerX, g->centerY);
    // The hit rectangle is relative to the point the frame is drawn at, so the centre is added to
    // get screen coordinates. If the frame has none, the window leaves 300 units free above and
    // below: at scale 1 and a height of 1280 it is 680 high.
    AREARECT* list = g->getHitRectByIdx(aniMenu1, kWarShopRow, 0, 0, 0);
    mainWindow = list ? platform::Rect(centre.x + list->x, centre.y + list->y, list->width, list->height)
                      : platform::Rect(0.0f, 300.0f * g->scale, g->width, g->height - 600.0f * g->scale);
    AREARECT* cell = g->getHitRectByIdx(aniMenu1, kWarShopRow, 2, 0, 0);
    // Has to round the same way as drawGoodsRows, or the list could not scroll to its last row or
    // would scroll past it.
    const int rows = (static_cast<int>(guildInfo->warShopGoods.size()) + 2) / 3;
    // The height of a row comes from the first column's cell frame, with 300 as the fallback. The
    // gap grows with the screen: 15 at a width of 720, 30 at 1440.
    setList(&mainScroll, mainWindow, rows, cell ? static_cast<int>(cell->height) : 300,
            static_cast<int>(15.0f * g->width / 720.0f), true);
    // Selects the war shop for drawing; drawGuildBattleShop puts it back to 0 once the popup has
    // closed. The window and the list are set up before this, since that method reads both.
    drawState = kDrawWarShop;
    showPopup(0, 0);
}

void LobbyGuildMain::drawGuildBattleShop(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // Kept until the end of the method: the last frame of the closing popup is still drawn in full
    // and the draw size restored before drawState changes.
    const bool closed = getPopupScale();
    g->resetButton();
    if (!aniMenu1 || !guildInfo) return;
    const bool on = input != 0 && !LobbyMain::anyRequestInFlight();
    // Size and alpha follow the popup's opening and closing. Both are settings of the shared
    // RXGraphics, so they go back to 1 at the end; otherwise whatever is drawn next would be
    // shrunk and faded too.
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(aniMenu1, centre, kWarShopRow, kFrameShop, &tickers[1]);
    g->setObjStr(aniMenu1, kWarShopRow, kGuildMainShopFrameShopInfo, 0, RXUtil::TimeToString5(guildInfo->getBattleShopRemainTime()));
    g->setObjStr(aniMenu1, kWarShopRow, kGuildMainShopFrameShopInfo, 2,
                 RXUtil::addComma(guildMainShopUser()->getItemInfo()->getAmount(kGuildMainShopWarCoin)));
    g->drawAniOneFrame(aniMenu1, centre, kWarShopRow, kGuildMainShopFrameShopInfo, nullptr);
    // The list is released for scrolling once the popup has nearly reached its full size.
    if (popupScale >= 0.9f) mainScroll.locked = false;
    drawGoodsRows(this, guildInfo->warShopGoods, on,
                  [&](const std::shared_ptr<GuildShopGoods>& goods, platform::Vec2 at, int c) {
                      drawOneBattleShopGoods(goods, at, c, on ? 1 : 0);
                  });
    g->drawButton(aniMenu1, kMissionRow, kGuildMainShopFrameClose, centre, [this](int) { hidePopup(-1, 1, 0); }, {.active = on});
    // Same effect as the close button, so the back button leaves the popup and not the guild
    // screen.
    g->setBackButtonAction([this](int) { hidePopup(-1, 1, 0); }, on ? 1 : 0);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    if (closed) drawState = 0;
}

void LobbyGuildMain::drawOneBattleShopGoods(std::shared_ptr<GuildShopGoods> goods, platform::Vec2 rowPosition,
                                            int column, unsigned char input) {
    drawCell(this, kWarShopLook, goods, rowPosition, column, input != 0,
             [this, goods](int) { doButtonBuyBattleShopGoods(goods); });
}

void LobbyGuildMain::doButtonBuyBattleShopGoods(std::shared_ptr<GuildShopGoods> goods) {
    pressGoods(*goods, [this, goods] { doBuyBattleShopGoods(goods); });
}

// Unlike the guild shop, a war shop purchase asks buyGuildGoods to refresh the notices.
void LobbyGuildMain::doBuyBattleShopGoods(std::shared_ptr<GuildShopGoods> goods) {
    buyGoods(*goods, kLogWarShop, "GBSG", true);
}

// --- The daily missions

void LobbyGuildMain::doShowGuildDailyMission() {
    RXGraphics* g = RXGraphics::Instance();
    showPopup(0, 0);
    // Marks which popup is open; drawDailyMissionPopup clears it when the closing has finished,
    // and doButtonGetRewardGuildMission clears it at once.
    popupArg = kPopupDailyMission;
    if (!aniMenu1 || !guildInfo) return;
    const platform::Vec2 centre(g->centerX, g->centerY);
    AREARECT* list = g->getHitRectByIdx(aniMenu1, kMissionRow, kFrameMissionPanel, 0, 0);
    mainWindow = list ? platform::Rect(centre.x + list->x, centre.y + list->y, list->width, list->height)
                      : platform::Rect(0.0f, 300.0f * g->scale, g->width, 700.0f * g->scale);
    AREARECT* row = g->getHitRectByIdx(aniMenu1, kMissionRow, kFrameMission, 0, 0);
    // One mission per list entry and no gap, so the pitch in drawDailyMissionPopup equals the
    // height of the mission frame, or 150 without its rectangle.
    setList(&mainScroll, mainWindow, static_cast<int>(guildInfo->dailyMissions.size()),
            row ? static_cast<int>(row->height) : 150, 0, true);
}

void LobbyGuildMain::drawDailyMissionPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const bool closed = getPopupScale();
    g->resetButton();
    if (!aniMenu1 || !guildInfo) return;
    const bool on = input != 0 && !LobbyMain::anyRequestInFlight();
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(aniMenu1, centre, kMissionRow, kFrameMissionPanel, nullptr);

    const int at = g->getScrollPos(&mainScroll, on ? 1 : 0, 0);
    const platform::Rect& w = mainWindow;
    g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
    const float pitch = static_cast<float>(mainScroll.itemSize + mainScroll.gap);
    const float half = static_cast<float>(mainScroll.itemSize) / 2.0f;
    const auto& missions = guildInfo->dailyMissions;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // Centre of the mission's line, as in drawGoodsRows. With a height of 150 and no
        // scrolling, mission 2 lies 2 * 150 + 75 = 375 below the window's top.
        const float y = w.origin.y + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
        if (y < w.origin.y - half) continue;
        // A null entry is not drawn but keeps its place, so the lines below it do not move up.
        if (missions[i]) drawOneDailyMission(platform::Vec2(g->centerX, y), missions[i], on ? 1 : 0);
        if (y > g->height) break;
    }
    g->reSetClip();

    int claimed = 0;
    for (const auto& m : missions)
        if (m && m->rewarded) ++claimed;
    const int count = static_cast<int>(missions.size());
    // Without the test of count an empty list would pass as fully claimed, with 0 equal to 0.
    const bool allClaimed = count > 0 && claimed == count;
    // The progress display is drawn in layers: objects 0 and 1, then the bar, then the count as
    // object 2, so that the number stays readable on top of the bar.
    g->drawAniOneObj(aniMenu1, centre, kMissionRow, kFrameProgress, 0, nullptr);
    g->drawAniOneObj(aniMenu1, centre, kMissionRow, kFrameProgress, 1, nullptr);
    if (AREARECT* bar = g->getHitRectByIdx(aniMenu1, kMissionRow, kFrameProgressBar, 0, 0)) {
        // The bar is always drawn whole and cut by the clip. With 2 of 5 missions claimed the
        // share is 0.4, so 120 of a 300 wide bar show. An empty list gives 0 instead of a division
        // by zero.
        const float r = count > 0 ? static_cast<float>(claimed) / static_cast<float>(count) : 0.0f;
        g->setClip(centre.x + bar->x, centre.y + bar->y, bar->width * r, bar->height, 1);
        g->drawAniOneFrame(aniMenu1, centre, kMissionRow, kFrameProgressBar, nullptr);
        g->reSetClip();
    }
    g->drawAniOneObjStr(aniMenu1, centre, kMissionRow, kFrameProgress, 2,
                        std::to_string(claimed) + "/" + std::to_string(count), nullptr);

    if (guildInfo->allMissionsRewarded) {
        g->drawAniOneFrame(aniMenu1, centre, kMissionRow, kFrameAllDone, nullptr);
    } else {
        // The chosen frame is used for the amount, the button and the icon's place alike; a text
        // set on the other frame would not show.
        const int f = allClaimed ? kFrameAllReady : kFrameAllPending;
        g->setObjStr(aniMenu1, kMissionRow, f, 4, RXUtil::addComma(guildInfo->allMissionReward.amount.get()));
        // The button stays active while missions are still open; doButtonAllClearReward then
        // ignores the press. The flag is captured with the value it had when this frame was drawn.
        g->drawButton(aniMenu1, kMissionRow, f, centre, [this, allClaimed](int) { doButtonAllClearReward(allClaimed); },
                      {.active = on, .dot = allClaimed});
        platform::Vec2 p = centre;
        LobbyManager::Instance()->drawItemIcon(g->getObjPos(aniMenu1, kMissionRow, f, 2, &p),
                                               guildInfo->allMissionReward.itemId, 0.7f, 0, 0, nullptr);
    }
    g->drawButton(aniMenu1, kMissionRow, kGuildMainShopFrameClose, centre, [this](int) { hidePopup(-1, 1, 0); }, {.active = on});
    g->setBackButtonAction([this](int) { hidePopup(-1, 1, 0); }, on ? 1 : 0);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // Only after the closing has run to its end, so the popup is drawn until it is gone.
    if (closed) popupArg = 0;
}

// Draws one line and, unless the reward was taken, a button over it. All lines share the same
// frames, so their texts are set anew for each mission.
void LobbyGuildMain::drawOneDailyMission(platform::Vec2 rowPosition, std::shared_ptr<GuildDailyMission> mission,
                                         unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    g->setObjStr(aniMenu1, kMissionRow, kFrameMission, 5, " ");
    g->setObjStr(
        aniMenu1, kMissionRow, kFrameMission, 4,
        mission->description + " (" + std::to_string(mission->progress) + "/" + std::to_string(mission->goal) + ")");
    g->drawAniOneFrame(aniMenu1, rowPosition, kMissionRow, kFrameMission, nullptr);
    platform::Vec2 p = rowPosition;
    g->drawAniOneFrame(aniMenu1, g->getObjPos(aniMenu1, kMissionRow, kFrameMission, 6, &p), kMissionIconRow,
                       mission->iconFrame, nullptr);
    // Returning here leaves a rewarded mission without a button, so it can be neither claimed nor
    // followed.
    if (mission->rewarded) {
        g->drawAniOneFrame(aniMenu1, rowPosition, kMissionRow, kFrameClaimed, nullptr);
        return;
    }
    // Progress may run past the goal: 12 of 10 counts as done just like 10 of 10.
    const bool done = mission->progress >= mission->goal;
    // These two kinds have no case in the switch of doButtonGetRewardGuildMission. A kind that
    // gets a destination there, or loses it, has to be changed here too, or the button promises
    // the wrong thing.
    const bool onlyCloses = mission->missionKind == GuildDailyMission::KIND_ENEMY_KILL ||
                            mission->missionKind == GuildDailyMission::KIND_NONE;
    const int f = done ? kFrameClaim : (onlyCloses ? kFrameGoOnly : kFrameGo);
    g->setObjStr(aniMenu1, kMissionRow, f, 4, RXUtil::addComma(mission->reward.amount.get()));
    // Claiming and going share one action; the handler decides by what the mission allows at the
    // time of the press, not by the frame drawn.
    g->drawButton(aniMenu1, kMissionRow, f, rowPosition,
                  [this, mission](int) { doButtonGetRewardGuildMission(mission); },
                  {.active = input, .scroll = &mainScroll, .dot = done});
    LobbyManager::Instance()->drawItemIcon(g->getObjPos(aniMenu1, kMissionRow, f, 2, &p), mission->reward.itemId, 0.7f,
                                           0, 0, nullptr);
}

// Tries the claim first. If it is applied, the popup stays open so that further missions can be
// claimed; if not, the popup closes and the player is taken to where the mission is played.
void LobbyGuildMain::doButtonGetRewardGuildMission(std::shared_ptr<GuildDailyMission> mission) {
    GuildInfo* guild = guildMainShopUser()->getGuildInfo();
    if (claimGuildMission(*guild, *mission).applied) return;
    hidePopup(-1, 1, 0);
    // Cleared at once instead of at the end of the closing, since the lobby may be about to show
    // another tab.
    popupArg = 0;
    LobbyMain* m = lobbyMain ? lobbyMain : LobbyManager::Instance()->lobbyMain;
    if (!m) return;
    // The places the mission kinds are played at.
    auto toDungeon = [m](int entry) {
        // The tab is switched first, and the entry is chosen only if the dungeon tab is really the
        // current one afterwards and its screen exists. toCastle and toStore keep to the same
        // order.
        m->doButtonMainMenu(2);
        LobbyDungeon* dungeon = LobbyManager::Instance()->lobbyDungeon;
        if (m->state == LobbyMain::kTabDungeon && dungeon)
            RXGraphics::Instance()->setScrollMenuPos(&dungeon->scroll, entry);
    };
    auto toCastle = [m](int building) {
        m->doButtonMainMenu(3);
        LobbyCastle* castle = LobbyManager::Instance()->lobbyCastle;
        if (m->state == LobbyMain::kTabCastle && castle) castle->doButtonMenu(building);
    };
    auto toStore = [m](int tab) {
        m->doButtonMainMenu(5);
        LobbyStore* store = LobbyManager::Instance()->lobbyStore;
        if (m->state == LobbyMain::kTabStore && store) store->doButtonSummonTap(tab);
    };
    switch (mission->missionKind) {
        case GuildDailyMission::KIND_DONATION:
            // Donations are made inside the guild screen, so only its state changes and the
            // lobby's tab stays.
            setState(kStateOffice);
            break;
        case GuildDailyMission::KIND_GEAR_MADE:
            m->doButtonMainMenu(4);
            break;
        case GuildDailyMission::KIND_GUILD_BOSS:
            doButtonGuildLobby(3);
            break;
        case GuildDailyMission::KIND_UNIT_SUMMON:
            toStore(1);
            break;
        case GuildDailyMission::KIND_SKILL_SUMMON:
            toStore(0);
            break;
        case GuildDailyMission::KIND_BLOCK_MOVE:
            toCastle(1);
            break;
        case GuildDailyMission::KIND_DIA_MINE:
            toDungeon(1);
            break;
        case GuildDailyMission::KIND_WITCH_HOUSE:
            toDungeon(2);
            break;
        case GuildDailyMission::KIND_RESEARCH:
            toCastle(2);
            break;
        case GuildDailyMission::KIND_FENRIR:
            toDungeon(0);
            break;
        case GuildDailyMission::KIND_ARENA:
            // The arena is reached through tab 4, so the tab has to be opened before the arena's
            // own button is triggered.
            m->doButtonMainMenu(4);
            m->doButtonArena();
            break;
        case GuildDailyMission::KIND_MANA_STONE:
            toDungeon(3);
            break;
        default:
            // Kinds 3 and 6 have no place to go: the popup only closes.
            break;
    }
}

void LobbyGuildMain::doButtonAllClearReward(bool allClaimed) {
    // Needed because the button can be pressed before all missions are claimed.
    if (!allClaimed) return;
    claimAllGuildMissions(*guildMainShopUser()->getGuildInfo());
}

// --- The guild ranking

void LobbyGuildMain::doShowGuildRanking() {
    // The answer is written into the guild's own ranking records, and the same records are then
    // handed to the lobby's ranking display.
    GuildInfo* guild = guildMainShopUser()->getGuildInfo();
    HttpManager* h = guildMainShopUser()->getHttpManager();
    h->resetAction();
    // The action is set before the request is sent, so it is in place when the answer arrives. It
    // holds plain pointers to this screen and the guild, which both have to live until then.
    h->setOkAction([this, guild] {
        LobbyMain* m = lobbyMain ? lobbyMain : LobbyManager::Instance()->lobbyMain;
        if (m) m->doShowRanking(3, &guild->guildRankers, &guild->myGuildRanking);
    });
    h->doNetSendGetTopRankers("guild_exp", &guild->guildRankers, &guild->myGuildRanking);
}
