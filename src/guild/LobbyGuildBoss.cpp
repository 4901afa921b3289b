/*
 * Runs the guild boss screen: the ranking with its ticket count, the popup of rank rewards, and
 * the start of a boss battle. drawMain is the per-frame entry; during a boss battle it draws just
 * the battle widgets, otherwise the whole screen with the popup on top, and it ends by checking
 * for a reward to claim. The ranking and the popup share one scroll, listArea and listCount, which
 * setState refills through setScroll, so only the list of the current state may be drawn. init has
 * to run first, since it sets the anchor that the screen is laid out from.
 */
#include "guild/LobbyGuildBoss.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXLayoutException.h"
#include "guild/GuildActions.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildInfo.h"
#include "guild/GuildRankReward.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "player/BattleRankingInfo.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// Rows of "velmarch_menu1".
constexpr int kGuildBossRow = 62;
constexpr int kLoopRow = 54;
constexpr int kFrameBack = 0, kFrameTitle = 1, kFrameRewardButton = 2, kFrameTickets = 3, kFrameFight = 4;
constexpr int kGuildBossFrameRowOther = 6, kGuildBossFrameRowOwn = 7, kFrameRowTexts = 8;
constexpr int kGuildBossFramePopup = 9, kGuildBossFrameRewardRow = 10, kFramePopupTitle = 11;
constexpr int kGuildBossAmountRow = 47, kGuildBossAmountFrame = 6, kGuildBossAmountObject = 1;
// A reward's amount is drawn this far below its icon's centre: its text (row 47's object lies
// below the point it is drawn at) then stands under the icon's plate, clear of its caption.
constexpr float kAmountDrop = 24.0f;
// Rows of "velmarch_menu".
constexpr int kBackdropRow = 23, kBackdropFrame = 14;
constexpr int kGuildBossCloseRow = 79;

constexpr int kTextPopupTitle = 1207;
constexpr int kGuildBossLastRank = 9999;

UserDataManager* guildBossUser() { return UserDataManager::Instance(); }

}  // namespace

std::string LobbyGuildBoss::rankRangeText(int firstRank, int lastRank) {
    // 101 to 9999 gives "~9999", without the first rank. Anything else is written as a range, so 4
    // to 10 gives "4~10".
    if (lastRank == kGuildBossLastRank) return "~" + std::to_string(kGuildBossLastRank);
    return std::to_string(firstRank) + "~" + std::to_string(lastRank);
}

// Each pointer is filled only while it is null, so the method can be called again, as drawMain
// does when a layout it needs is absent. The first one is looked up rather than loaded here.
void LobbyGuildBoss::loadAnimations() {
    RXGraphics* g = RXGraphics::Instance();
    graphics = g;
    auto load = [g](const char* name) { return g->loadAniData(name, g->scale, true, false, true); };
    if (!menuUnitAni) menuUnitAni = g->findAnimation("menu_unit");
    if (!menuAni) menuAni = load("velmarch_menu");
    if (!menu1Ani) menu1Ani = load("velmarch_menu1");
    if (!fxAni) fxAni = load("common_ui_fx");
    if (!upgradeBgAni) upgradeBgAni = load("Upgrade_BG");
}

bool LobbyGuildBoss::inFight() const {
    // The mode is the shared stage state that doButtonGuildBossBattleStart sets, so starting a
    // battle is what switches drawMain over to the battle widgets.
    return GameManager::Instance()->stageInfo.battleMode == kGuildBossMode;
}

void LobbyGuildBoss::init() {
    loadAnimations();
    guild = guildBossUser()->getGuildInfo();
    RXGraphics* g = RXGraphics::Instance();
    // The screen hangs from the middle of the top edge, while the popup is placed around the
    // screen centre.
    anchor = platform::Vec2(g->centerX, 0.0f);
    // setState ignores a value equal to the current one. Clearing the state first makes sure the
    // ranking list is set up even when the screen is entered again.
    state = kStateNone;
    setState(kStateRanking);
    if (guild) restartGuildBossTickets(*guild);
}

void LobbyGuildBoss::setState(int value) {
    // A repeated request neither reopens the popup nor resets the scroll position.
    if (value == state) return;
    state = value;
    if (value == kStateRewardPopup) showPopup(0, 0);
    // The list belongs to the state, so each change rebuilds it; a state without a list leaves it
    // untouched.
    setScroll(value);
}

void LobbyGuildBoss::setScroll(int value) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // A second ratio, taken from the width alone: a screen 1080 wide gives 1.5, which makes the
    // top inset below 15.
    const float w = g->width / 720.0f;
    if (!menu1Ani) return;
    int itemSize = 0;
    if (value == kStateRanking) {
        listCount = guild ? static_cast<int>(guild->guildBossRankers.size()) : 0;
        AREARECT* row = g->getHitRect(menu1Ani, kGuildBossRow, kGuildBossFrameRowOther, 0, 0);
        AREARECT* frame = g->getHitRect(menu1Ani, kGuildBossRow, kFrameBack, 0, 0);
        // Row height comes from the layout, with 120 units times the scale as the fallback if the
        // hit rect is missing.
        itemSize = row ? static_cast<int>(row->height) : static_cast<int>(120.0f * s);
        const float top = (frame ? anchor.y + frame->y : 0.0f) + 10.0f * w;
        const float left = frame ? anchor.x + frame->x : 0.0f;
        const float width = frame ? frame->width : g->width;
        // The list ends 250 scaled units above the bottom, clear of the fight button centred at
        // 120. With height 1280, scale 1 and top 400 that leaves 630; the maximum keeps a short
        // screen from giving a negative height.
        listArea = platform::Rect(left, top, width, std::max(0.0f, g->height - 250.0f * s - top));
    } else if (value == kStateRewardPopup) {
        listCount = guild ? static_cast<int>(guild->guildBossRankRewards.size()) : 0;
        AREARECT* row = g->getHitRect(menu1Ani, kGuildBossRow, kGuildBossFrameRewardRow, 0, 0);
        AREARECT* frame = g->getHitRect(menu1Ani, kGuildBossRow, kGuildBossFramePopup, 0, 0);
        itemSize = row ? static_cast<int>(row->height) : static_cast<int>(120.0f * s);
        // The popup frame is drawn at the screen centre, so its hit rect is offset from there and
        // not from the anchor.
        listArea = frame ? platform::Rect(g->centerX + frame->x, g->centerY + frame->y, frame->width, frame->height)
                         : platform::Rect(0.0f, 0.0f, g->width, g->height);
    } else {
        return;
    }
    const platform::Rect& a = listArea;
    // A row size of at least 1 keeps the row pitch from becoming zero if the layout's height
    // truncates to 0.
    g->setScroll(&scroll, listCount, 0, std::max(1, itemSize), 0, 0, static_cast<int>(a.size.height), 0, 10, false, 0,
                 1.0f);
    // The list stands in place when it is set up; only a drag moves it.
    settleList(scroll, a);
    g->setScrollRect(a.origin.x, a.origin.y, a.size.width, a.size.height);
}

void LobbyGuildBoss::drawMain(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    if (!menu1Ani || !menuAni) loadAnimations();
    if (!guild) guild = guildBossUser()->getGuildInfo();
    g->resetButton();
    // While a request is in flight the screen is still drawn, but its buttons take no input.
    const unsigned char input = enabled && !LobbyMain::anyRequestInFlight() ? 1 : 0;
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;

    // A battle returns before any of the screen is drawn, even when there is no lobby to draw the
    // widgets.
    if (inFight()) {
        if (main) {
            main->drawGuildBossBottomUI(input);
            main->drawActiveSkills(input);
            main->drawDamageMeter();
            main->drawDamageMeterButton(platform::Vec2(g->centerX, g->height), input);
        }
        return;
    }
    if (!menu1Ani || !menuAni || !guild) return;

    g->drawAniOneFrame(menuAni, anchor, kBackdropRow, kBackdropFrame, nullptr);
    drawAni(menu1Ani, anchor, kLoopRow, &tickers[0]);
    g->drawAniOneFrame(menu1Ani, anchor, kGuildBossRow, kFrameBack, nullptr);
    g->drawAniOneFrame(menu1Ani, anchor, kGuildBossRow, kFrameTitle, nullptr);

    const bool ranking = state == kStateRanking;
    g->drawButton(menu1Ani, kGuildBossRow, kFrameRewardButton, anchor, [this](int) { doButtonGuildBossRewardPopup(); },
                  {.active = input && ranking});

    // The tickets; the countdown is also what adds the tickets that are due.
    const bool full = guild->isTicketFull();
    // With full tickets no countdown is asked for and the remaining time stays 0.
    const long long remain = full ? 0 : guild->getTicketGenRemainTime();
    const GuildBossTryInfo* t = guild->bossTry.get();
    // Read after the countdown, so a ticket added by it is already in the number shown.
    const long long held = guildBossUser()->getItemInfo()->get(ItemInfo::GUILD_BOSS_TICKET).getInt64();
    g->drawAniOneObj(menu1Ani, anchor, kGuildBossRow, kFrameTickets, 0, nullptr);
    g->drawAniOneObj(menu1Ani, anchor, kGuildBossRow, kFrameTickets, 1, nullptr);
    g->drawAniOneObjStr(menu1Ani, anchor, kGuildBossRow, kFrameTickets, 2,
                        std::to_string(held) + "/" + std::to_string(t ? t->maxTickets : 0), nullptr);
    // Asked again instead of reusing the earlier answer, because the countdown may just have
    // filled the last ticket; the clock objects are then left out.
    if (!guild->isTicketFull()) {
        g->drawAniOneObj(menu1Ani, anchor, kGuildBossRow, kFrameTickets, 3, nullptr);
        g->drawAniOneObj(menu1Ani, anchor, kGuildBossRow, kFrameTickets, 4, nullptr);
        g->drawAniOneObjStr(menu1Ani, anchor, kGuildBossRow, kFrameTickets, 5, RXUtil::TimeToString2(remain), nullptr);
    }

    // While the popup is open the scroll describes the reward list, so the ranking rows are not
    // drawn.
    if (ranking) drawRows(input, false);

    const bool canFight = guild->isCanBattle();
    // Without the right to battle the button is grey but still takes the press;
    // doButtonGuildBossBattleStart makes the same check and returns.
    g->drawButton(menu1Ani, kGuildBossRow, kFrameFight, platform::Vec2(g->centerX, g->height - 120.0f * s),
                  [this](int) { doButtonGuildBossBattleStart(); }, {.active = input && ranking, .gray = !canFight});

    if (main) {
        const bool barInput = input && main->drawState == 0 && ranking;
        main->drawMainMenu(barInput ? 1 : 0);
        // The back button leaves the screen only under the same conditions as the menu bar. The
        // popup sets its own back action later in the frame.
        g->setBackButtonAction([this](int) { doButtonGuildBossClose(); }, barInput ? 1 : 0);
    }
    drawFade();

    // Drawn after the screen's own buttons on purpose: the popup resets the buttons first, and
    // would lose its own if the screen were drawn later.
    if (state == kStateRewardPopup) drawGuildBossRewardPopup(1);
    doGetMustReward();
}

// Draws either list from the shared scroll. The popup flag must match the state that setScroll
// last ran for, and guild must not be null, which drawMain checks before getting here.
void LobbyGuildBoss::drawRows(unsigned char enabled, bool popup) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Rect& a = listArea;
    g->setScrollRect(a.origin.x, a.origin.y, a.size.width, a.size.height);
    const int at = g->getScrollPos(&scroll, enabled, 0);
    g->setClip(a.origin.x, a.origin.y, a.size.width, a.size.height, 0);
    const float pitch = static_cast<float>(scroll.itemSize + scroll.gap);
    const float half = static_cast<float>(scroll.itemSize) / 2.0f;
    const float top = a.origin.y;
    const float x = popup ? g->centerX : anchor.x;
    for (int i = 0; i < listCount; ++i) {
        // y is the row's centre and serves the visibility tests, but the rows are drawn from their
        // top edge, y - half. With rows of 100 and no gap at offset 0, row 2 has its centre at 250
        // and is drawn at 200.
        const float y = top + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
        if (y < top - half) continue;
        const std::size_t k = static_cast<std::size_t>(i);
        if (popup) {
            // listCount dates from the last set-up, so the index is checked against the list as it
            // is now.
            if (k < guild->guildBossRankRewards.size())
                drawOneRewardInfo(guild->guildBossRankRewards[k].get(), platform::Vec2(x, y - half), enabled);
        } else if (k < guild->guildBossRankers.size()) {
            drawOneRankerPlayer(guild->guildBossRankers[k].get(), platform::Vec2(x, y - half), enabled);
        }
        if (y > g->height + half) break;
    }
    // Lifts the clip, which would otherwise also cut what is drawn after the list.
    g->reSetClip();
}

void LobbyGuildBoss::drawOneRankerPlayer(const BattleRankingInfo* row, platform::Vec2 point, unsigned char) {
    if (!row) return;
    RXGraphics* g = RXGraphics::Instance();
    const PlayerBattleInfo* me = guildBossUser()->getPlayerBattleInfo();
    // An account id of 0 does not count as the player's own, even if the player's id is 0 too.
    const bool own = me && row->accountId != 0 && row->accountId == guildBossUser()->accountId;
    g->drawAniOneFrame(menu1Ani, point, kGuildBossRow, own ? kGuildBossFrameRowOwn : kGuildBossFrameRowOther, nullptr);
    // The rank comes from the entry, not from its place in the list. Rank 2 draws object 5 with a
    // blank number; anything outside 1 to 3 draws the plate and the number.
    if (row->rank >= 1 && row->rank <= 3) {
        g->drawAniOneObjStr(menu1Ani, point, kGuildBossRow, kFrameRowTexts, 1, " ", nullptr);
        g->drawAniOneObj(menu1Ani, point, kGuildBossRow, kFrameRowTexts, row->rank + 3, nullptr);
    } else {
        g->drawAniOneObj(menu1Ani, point, kGuildBossRow, kFrameRowTexts, 0, nullptr);
        g->drawAniOneObjStr(menu1Ani, point, kGuildBossRow, kFrameRowTexts, 1, std::to_string(row->rank), nullptr);
    }
    g->drawAniOneObjStr(menu1Ani, point, kGuildBossRow, kFrameRowTexts, 2, LobbyMain::plainNickname(row->nickname), nullptr);
    g->drawAniOneObjStr(menu1Ani, point, kGuildBossRow, kFrameRowTexts, 3, RXUtil::addComma(row->score), nullptr);
}

void LobbyGuildBoss::drawGuildBossRewardPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // Only the popup's buttons react.
    g->resetButton();
    // Size and alpha apply to all that follows, the reward rows included, until they are set back
    // to 1 below.
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    // The scroll lock is lifted once the popup has opened to nine tenths.
    if (popupScale >= 0.9f) scroll.locked = false;
    g->drawAniOneFrame(menu1Ani, g->centerX, g->centerY, kGuildBossRow, kGuildBossFramePopup, nullptr);
    g->drawAniOneObjStr(menu1Ani, g->centerX, g->centerY, kGuildBossRow, kFramePopupTitle, 0,
                        RXStringTable::text(kTextPopupTitle), nullptr);
    drawRows(enabled, true);
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kGuildBossCloseRow, 0,
                        platform::Vec2(g->centerX, g->centerY + 620.0f * s), [this](int) { doHidePopup(); },
                        {.active = enabled});
    g->setBackButtonAction([this](int) { doHidePopup(); }, enabled);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // The state changes after the last drawing, once the popup reports that it has closed.
    // setState then rebuilds the ranking list in the scroll the popup was using.
    if (getPopupScale()) setState(kStateRanking);
}

void LobbyGuildBoss::drawOneRewardInfo(const GuildRankReward* row, platform::Vec2 point, unsigned char) {
    if (!row) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // The row without its medals (objects 8 to 10), which only ranks 1 to 3 switch on.
    for (int o = 0; o <= 5; ++o) g->drawAniOneObj(menu1Ani, point, kGuildBossRow, kGuildBossFrameRewardRow, o, nullptr);
    // Ranks above 3 get a text range. First rank 3 blanks the text and draws medal object 10; a
    // first rank below 1 gets neither.
    if (row->firstRank > 3) {
        g->drawAniOneObjStr(menu1Ani, point, kGuildBossRow, kGuildBossFrameRewardRow, 6, rankRangeText(row->firstRank, row->lastRank),
                            nullptr);
    } else if (row->firstRank >= 1) {
        g->drawAniOneObjStr(menu1Ani, point, kGuildBossRow, kGuildBossFrameRewardRow, 6, " ", nullptr);
        g->drawAniOneObjStr(menu1Ani, point, kGuildBossRow, kGuildBossFrameRewardRow, 7, " ", nullptr);
        g->drawAniOneObj(menu1Ani, point, kGuildBossRow, kGuildBossFrameRewardRow, row->firstRank + 7, nullptr);
    }
    const int count = std::clamp(row->rewardCount, 0, GuildRankReward::kMaxRewards);
    LobbyManager* lobby = LobbyManager::Instance();
    // The row has three icon places, objects 3 to 5, so a tier with five rewards shows its first
    // three. The clamp keeps a bad count inside the rewards array.
    for (int i = 0; i < count && 3 + i <= 5; ++i) {
        const REWARD_INFO& r = row->rewards[static_cast<std::size_t>(i)];
        platform::Vec2 at = point;
        const platform::Vec2 icon = g->getObjPos(menu1Ani, kGuildBossRow, kGuildBossFrameRewardRow, 3 + i, &at);
        lobby->drawItemIcon(icon, r.itemId, 1.0f, 1, 0, nullptr);
        g->drawAniOneObjStr(menu1Ani, platform::Vec2(icon.x, icon.y + kAmountDrop * s), kGuildBossAmountRow, kGuildBossAmountFrame,
                            kGuildBossAmountObject, "x" + RXUtil::addComma(r.amount), nullptr);
    }
}

void LobbyGuildBoss::doButtonGuildBossRewardPopup() { setState(kStateRewardPopup); }

void LobbyGuildBoss::doButtonGuildBossClose() {
    if (LobbyGuildMain* main = LobbyManager::Instance()->lobbyGuildMain) main->setState(LobbyGuildMain::kStateLobby);
}

// This only starts the closing; the state stays on the popup until drawGuildBossRewardPopup finds
// it finished.
void LobbyGuildBoss::doHidePopup() { hidePopup(-1, 0, 0); }

bool LobbyGuildBoss::doButtonHidePopup() {
    // False tells the caller that there was no popup to close.
    if (state != kStateRewardPopup) return false;
    doHidePopup();
    return true;
}

void LobbyGuildBoss::doButtonGuildBossBattleStart() {
    if (!guild) guild = guildBossUser()->getGuildInfo();
    GuildBossTryInfo* t = guild ? guild->bossTry.get() : nullptr;
    // t is null whenever guild is, so testing it first covers both.
    if (!t || !guild->isCanBattle()) return;
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    // Remembered before the meter is switched on below, since afterwards the earlier setting could
    // no longer be told.
    meterWasShown = main && main->damageMeterShown ? 1 : 0;
    if (main && !main->damageMeterShown) main->doShowDamageMeter();
    // Each battle starts from level 1 with the full time and no damage, whatever the last one left
    // in the shared try info.
    t->bossLevel = 1;
    t->timeLeft = static_cast<float>(t->battleTime);
    t->fightValue = 0;
    t->damageDealt = 0;
    t->shownDamage = 0;
    t->phase = BossPhase();
    // Set after the phase is replaced, which would otherwise discard it. The pointer does not own
    // the growth data; hpGrowth does, so it has to outlive the phase's use of it.
    t->phase.growth = t->hpGrowth.get();
    // Drops the pointers left from an earlier battle; nothing is deleted here.
    t->army.fill(nullptr);
    t->bossActor = nullptr;
    GameManager* scene = GameManager::Instance();
    scene->stageInfo.reset();
    // The mode goes in after the reset, so that the reset cannot undo it, and before startBattle,
    // so that the battle starts with it.
    scene->stageInfo.battleMode = kGuildBossMode;
    scene->stageInfo.stageKind = 0;
    GameManager::startBattle(true);
    scene->waveArrived = 0;
    // Assigned directly, so no list is set up for the battle. A later setState(kStateRanking) then
    // counts as a change and rebuilds the ranking.
    state = kStateNone;
}

void LobbyGuildBoss::doGetMustReward() {
    if (!guild) guild = guildBossUser()->getGuildInfo();
    // Called at the end of each drawing of the screen, so it normally returns here with nothing
    // applied.
    if (!guild || !claimGuildBossReward(*guild).applied) return;
    // Clearing the state forces setState to rebuild the ranking list after a claim, even if the
    // ranking was already open. With the popup open this also leaves it at once.
    state = kStateNone;
    setState(kStateRanking);
}
