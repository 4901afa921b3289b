/*
 * Draws the guild dungeon screen and turns its presses into state changes, fights and reward
 * claims. A card list leads to a detail view with rankers, and a kill-reward popup can lie over
 * that view. The three lists share one scroll and one listArea, so whichever view comes up must
 * first have setScroll fill them for itself. drawMain drives each frame: during a fight it draws
 * just the fight controls, otherwise the current view, the popup if scene is 1, and last the claim
 * of owed rewards. The dungeons, rankers, tickets and the opened dungeon live in the manager,
 * which the start button, the detail view and the claim all read.
 */
#include "guild/LobbyGuildDungeon.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXLayoutException.h"
#include "guild/GuildActions.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "guild/GuildRankReward.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "player/BattleRankingInfo.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// Rows of "velmarch_menu".
constexpr int kGuildDungeonBackdropRow = 23, kGuildDungeonBackdropFrame = 14;
// Row of the card list. The dungeon cards themselves use frames of this row too, picked by each
// dungeon's cardFrame.
constexpr int kListRow = 87;
constexpr int kListHead = 0, kCardButton = 2, kDeadText = 5, kLockedCard = 6, kCurrentCard = 7;
constexpr int kCountdownObject = 7, kNameObject = 5, kRewardIconObject = 4;
constexpr int kDetailRow = 88;
constexpr int kDetailPanel = 0, kDetailTitle = 1, kRankRewardButton = 2, kTickets = 3, kStartButton = 4;
constexpr int kRankerOther = 6, kRankerOwn = 7, kRankerTexts = 8;
constexpr int kPopupPanel = 9, kKillRewardRow = 10, kAmountText = 11, kLevelFrame = 12, kHpFrame = 13;
constexpr int kPictureRow = 90;
constexpr int kGuildDungeonCloseRow = 68, kCloseFrame = 23;
// The cards' frames start here; the pictures of row 90 count from 0.
constexpr int kFirstCardFrame = 8;

constexpr int kTextBossDead = 1430;
// The dungeon's kind is added to this, so kind 2 reads text 1676; the locked texts must stay
// consecutive and in kind order.
constexpr int kTextLockedFirst = 1674;

// Tunables of the layout, in design pixels.
constexpr float kTopInset = 60.0f;
// Serves twice: the start button's height above the screen bottom, and the space kept free under
// the card list.
constexpr float kStartAboveBottom = 120.0f;
constexpr float kRankersAboveBottom = 250.0f;
constexpr float kCloseBelowCentre = 50.0f;
constexpr float kAmountAboveIcon = 30.0f;
// Item icons inside the cards and the reward rows, which are lower than a full icon.
constexpr float kCardIconSize = 0.7f;
constexpr float kGuildDungeonRewardIconSize = 0.8f;

UserDataManager* guildDungeonUser() { return UserDataManager::Instance(); }

std::string hpText(GuildDungeonInfo* d) {
    return RXUtil::addComma(d->bossHpLeft) + "/" + RXUtil::addComma(d->bossMaxHp);
}

// bossHpLeft / bossMaxHp in 0..1; an empty maximum reads empty.
float hpRatio(GuildDungeonInfo* d) {
    // The maximum is tested before the division below, so a dungeon with no HP set can't divide by
    // zero.
    if (d->bossMaxHp <= RXInteger(0) || d->bossHpLeft <= RXInteger(0)) return 0.0f;
    if (d->bossHpLeft >= d->bossMaxHp) return 1.0f;
    // Both as doubles: HP run far past 32 bits at high levels.
    const double left = d->bossHpLeft.getDouble();
    const double max = d->bossMaxHp.getDouble();
    // With 250 of 1000 HP left this gives 0.25, and drawHpBar shows a quarter of the fill.
    return static_cast<float>(std::clamp(left / max, 0.0, 1.0));
}

}  // namespace

// May be null. setScroll, the button handlers and the reward claim check it themselves;
// drawBaseDungeon and drawDetailGuildDungeon don't, and rely on drawMain having returned early.
GuildDungeonManager* LobbyGuildDungeon::manager() { return guildDungeonUser()->getGuildDungeonManager(); }

// Can be called repeatedly: each animation is fetched only while its pointer is null. drawMain
// calls it again when menuAni is still missing, so a failed load is retried on a later frame.
void LobbyGuildDungeon::loadAnimations() {
    RXGraphics* g = RXGraphics::Instance();
    graphics = g;
    auto load = [g](const char* name) { return g->loadAniData(name, g->scale, true, false, true); };
    if (!menuAni) menuAni = load("velmarch_menu");
    if (!fxAni) fxAni = load("common_ui_fx");
    if (!upgradeBgAni) upgradeBgAni = load("Upgrade_BG");
    if (!unitAni) unitAni = g->findAnimation("menu_unit");
}

bool LobbyGuildDungeon::inFight() const {
    return GameManager::Instance()->stageInfo.battleMode == kGuildDungeonMode;
}

// Origin of the layouts that hang from the top edge. On a notched screen at scale 0.5 it lies 30
// pixels down, otherwise at 0; setScroll uses the same y, which keeps the list areas in line with
// the drawn frames.
platform::Vec2 LobbyGuildDungeon::top() const {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->notch ? kTopInset * g->scale : 0.0f);
}

void LobbyGuildDungeon::init() {
    loadAnimations();
    RXGraphics* g = RXGraphics::Instance();
    // Measured up from the bottom edge: with a height of 1600 and scale 1 the anchor's y is 200.
    anchor = platform::Vec2(g->centerX, g->height - 1400.0f * g->scale);
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, 0.0f);
    closePopupNow();
    // setState returns at once when the state is unchanged, so reopening the screen on the list
    // would keep the old scroll without this reset.
    state = kStateNone;
    setState(kStateList);
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->playEnterEffectSound(100000);
}

// Drops the popup at once, without the closing animation that doButtonHidePopup starts. It leaves
// the shared scroll on the popup's list, so the callers here follow it with a forced setState.
void LobbyGuildDungeon::closePopupNow() {
    popupShown = false;
    popupOpening = 0;
    popupAnimating = false;
    popupScale = 0.0f;
    scene = 0;
}

void LobbyGuildDungeon::setState(int s) {
    // Repeating the current state does nothing. Callers that need the list rebuilt, because its
    // data or the shared scroll changed, set state to kStateNone first.
    if (s == state) return;
    state = s;
    setScroll(s);
    scene = 0;
}

// Looks the dungeon up by its kind, not by its index in the list. An unknown kind leaves the
// scroll where it is.
void LobbyGuildDungeon::scrollToDungeon(int kind) {
    GuildDungeonManager* m = manager();
    if (!m) return;
    for (int i = 0; i < static_cast<int>(m->dungeons.size()); ++i) {
        if (m->dungeons[static_cast<std::size_t>(i)]->getInt(GuildDungeonInfo::KIND) != kind) continue;
        RXGraphics::Instance()->setScrollMenuPos(&scroll, i);
        // The shown position and the last target are both set to the new target, so the list jumps
        // there instead of gliding.
        scroll.shown = scroll.target;
        scroll.lastTarget = scroll.target;
        return;
    }
}

// Sets the shared scroll and listArea for one of three lists. The popup's list is passed here
// directly and is not a screen state, so state still names the view underneath. The row count is
// taken now: a list that grows or shrinks later needs another call.
void LobbyGuildDungeon::setScroll(int s) {
    RXGraphics* g = RXGraphics::Instance();
    GuildDungeonManager* m = manager();
    // Without the layout or the manager the previous list setup stays untouched.
    if (!menuAni || !m) return;
    const float sc = g->scale;
    const float inset = top().y;
    int count = 0;
    int itemSize = 0;
    if (s == kStateList) {
        count = static_cast<int>(m->dungeons.size());
        AREARECT* item = g->getHitRect(menuAni, kListRow, kCardButton, 0, 0);
        AREARECT* head = g->getHitRect(menuAni, kListRow, kListHead, 0, 0);
        // Row height as laid out, or a scaled default when the layout has no hit area for it. The
        // other two lists do the same.
        itemSize = item ? static_cast<int>(item->height) : static_cast<int>(180.0f * sc);
        const float listTop = head ? inset + head->y : inset;
        // The inset is taken off at the bottom as well as the top: a height of 1600 at scale 1
        // with an inset of 60 ends the list at 1600 - 120 - 60 = 1420.
        const float listBottom = g->height - kStartAboveBottom * sc - inset;
        listArea = platform::Rect(head ? g->centerX + head->x : 0.0f, listTop, head ? head->width : g->width,
                                  std::max(0.0f, listBottom - listTop));
    } else if (s == kStateDetail) {
        count = static_cast<int>(m->rankers.size());
        AREARECT* item = g->getHitRect(menuAni, kDetailRow, kRankerOther, 0, 0);
        AREARECT* panel = g->getHitRect(menuAni, kDetailRow, kDetailPanel, 0, 0);
        itemSize = item ? static_cast<int>(item->height) : static_cast<int>(90.0f * sc);
        const float listTop = panel ? inset + panel->y : inset;
        // Leaves more room than the card list, since the start button stands below the rankers.
        const float listBottom = g->height - kRankersAboveBottom * sc - inset;
        listArea = platform::Rect(panel ? g->centerX + panel->x : 0.0f, listTop, panel ? panel->width : g->width,
                                  std::max(0.0f, listBottom - listTop));
    } else if (s == kPopupList) {
        count = static_cast<int>(m->killRankRewards.size());
        AREARECT* item = g->getHitRect(menuAni, kDetailRow, kKillRewardRow, 0, 0);
        AREARECT* panel = g->getHitRect(menuAni, kDetailRow, kPopupPanel, 0, 0);
        itemSize = item ? static_cast<int>(item->height) : static_cast<int>(120.0f * sc);
        // Measured from the screen centre, because the popup's panel is drawn centred; the other
        // two areas hang from top().
        listArea = panel ? platform::Rect(g->centerX + panel->x, g->centerY + panel->y, panel->width, panel->height)
                         : platform::Rect(0.0f, 0.0f, g->width, g->height);
    } else {
        return;
    }
    const platform::Rect& a = listArea;
    // The row height is kept at 1 or more even if the layout reports an empty hit area.
    g->setScroll(&scroll, count, static_cast<int>(a.origin.y), std::max(1, itemSize), 0, 0,
                 static_cast<int>(a.size.height), 0, 70, false, 0, 1.0f);
    // The list stands in place when it is set up; only a drag moves it.
    settleList(scroll, a);
    g->setScrollRect(a.origin.x, a.origin.y, a.size.width, a.size.height);
    // Must follow the setup above, which places the list anew and would undo the jump to the
    // guild's current dungeon.
    if (s == kStateList) scrollToDungeon(m->activeDungeon);
}

// --- Drawing

void LobbyGuildDungeon::drawMain(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni) loadAnimations();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    // Zero while a request is in flight or the popup is open, so the view underneath takes no
    // presses at those times.
    const unsigned char input = enabled && !LobbyMain::anyRequestInFlight() && scene == 0 ? 1 : 0;

    // The early return below also skips the reward claim, so owed rewards wait until the fight
    // mode has ended.
    if (inFight()) {
        if (main) {
            main->drawGuildDungeonBottomUI(input);
            main->drawActiveSkills(input);
            main->drawDamageMeter();
            main->drawDamageMeterButton(platform::Vec2(g->centerX, g->height), input);
        }
        return;
    }
    if (!menuAni || !manager()) return;

    g->drawAniOneFrame(menuAni, top(), kGuildDungeonBackdropRow, kGuildDungeonBackdropFrame, nullptr);
    if (state == kStateDetail)
        drawDetailGuildDungeon(input);
    else if (state == kStateList)
        drawBaseDungeon(input);
    if (main) main->drawMainMenu(main->drawState == 0 && enabled ? 1 : 0);
    // Set before the popup is drawn, so that the popup can replace it with its own closing action.
    g->setBackButtonAction([this](int) { doButtonGuildDungeonClose(); }, input);
    drawFade();
    // The popup gets 1 and not input, which is 0 for as long as scene is 1 and would leave the
    // popup without working buttons.
    if (scene == 1) drawGuildDungeonRankRewardPopup(1);
    // Comes last because a successful claim closes the popup and rebuilds the list, which would
    // otherwise change the scroll in the middle of drawing.
    doGetMustDungeonReward();
}

// Draws the back, the clipped fill and the HP text of one bar. The object numbers are parameters
// because the card and the detail view order them differently: 1, 2, 3 on the card and 0, 1, 2 in
// the detail.
void LobbyGuildDungeon::drawHpBar(platform::Vec2 at, int row, int frame, int back, int fill, int text,
                                  GuildDungeonInfo* d) {
    RXGraphics* g = RXGraphics::Instance();
    g->drawAniOneObj(menuAni, at, row, frame, back, nullptr);
    // The fill clipped to its share of the bar's width (inside the clip already in force).
    const float x = g->getObjX(menuAni, row, frame, fill);
    const float y = g->getObjY(menuAni, row, frame, fill);
    AREARECT* bar = g->getHitRect(menuAni, row, frame, 0, 0);
    const float width = bar ? bar->width : 0.0f;
    const float height = bar ? bar->height : 0.0f;
    // Without a usable fill position or bar width only the back and the text are drawn.
    if (x > -9999.0f && width > 0.0f) {
        // A bar 400 pixels wide with a quarter of the HP left is clipped to 100. The clip must be
        // undone right after the fill, or the text and the following cards would be cut to it too.
        g->setClip2(at.x + x, at.y + y, width * hpRatio(d), height);
        g->drawAniOneObj(menuAni, at, row, frame, fill, nullptr);
        g->recoverClip();
    }
    g->drawAniOneObjStr(menuAni, at, row, frame, text, hpText(d), nullptr);
}

void LobbyGuildDungeon::drawBaseDungeon(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    GuildDungeonManager* m = manager();
    const platform::Vec2 origin = top();
    // Texts are stored in the shared animation, so they have to be set before the frame that shows
    // them is drawn. The same goes for each card's name in the loop.
    g->setObjStr(menuAni, kListRow, kListHead, kCountdownObject, RXUtil::TimeToString2(m->getRemainTimeToDisPlay()));
    g->drawAniOneFrame(menuAni, origin, kListRow, kListHead, nullptr);

    const platform::Rect& a = listArea;
    g->setScrollRect(a.origin.x, a.origin.y, a.size.width, a.size.height);
    g->getScrollPos(&scroll, input, 0);
    g->setClip(a.origin.x, a.origin.y, a.size.width, a.size.height, 1);
    // Rows are skipped with half a row to spare. For rows of 180 and an area from 300 to 1420, a
    // card is skipped when its y is below 120, and the loop ends after drawing the first one with
    // y above 1510; the clip hides what sticks out.
    const float half = static_cast<float>(scroll.itemSize) / 2.0f;
    LobbyManager* lobby = LobbyManager::Instance();
    for (int i = 0; i < static_cast<int>(m->dungeons.size()); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&scroll, i));
        if (y + half < a.origin.y - half) continue;  // more than half an item above the top
        GuildDungeonInfo* d = m->dungeons[static_cast<std::size_t>(i)].get();
        const platform::Vec2 at(origin.x, y);
        const int kind = d->getInt(GuildDungeonInfo::KIND);
        g->setObjStr(menuAni, kListRow, d->cardFrame, kNameObject, d->name);
        g->drawAniOneFrame(menuAni, at, kListRow, d->cardFrame, nullptr);
        // The guild's current dungeon alone gets its level, HP bar and a button. The others are
        // drawn through the shader with a locked text and can't be pressed.
        if (kind == m->activeDungeon) {
            g->drawAniOneObjStr(menuAni, at, kListRow, kCurrentCard, 0, "Lv." + std::to_string(d->getDungeonLevel()),
                                nullptr);
            drawHpBar(at, kListRow, kCurrentCard, 1, 2, 3, d);
            g->drawAniOneObj(menuAni, at, kListRow, kCurrentCard, 4, nullptr);
            if (d->bossHpLeft <= RXInteger(0)) {
                platform::Vec2 from = at;
                // The text for a dead boss is placed where the HP fill sits, so it lies over the
                // emptied bar.
                const platform::Vec2 p = g->getObjPos(menuAni, kListRow, kCurrentCard, 2, &from);
                g->drawAniOneObjStr(menuAni, p, kListRow, kDeadText, 1, RXStringTable::text(kTextBossDead), nullptr);
            }
            // The action keeps a plain pointer to the dungeon, which the manager's list holds;
            // replacing that list while the button is live would leave the pointer dangling.
            g->drawButton(menuAni, kListRow, kCardButton, at, [this, d](int) { doButtonShowDetailDungeonInfo(d); },
                          {.active = input, .scroll = &scroll, .dot = m->canBattle(), .pressOffset = false});
        } else {
            g->setAniShader(1);
            g->drawAniOneFrame(menuAni, at, kListRow, kCardButton, nullptr);
            // Back to the normal shader, or the locked text and the cards after it would be drawn
            // with this one as well.
            g->setAniShader(0);
            g->setObjStr(menuAni, kListRow, kLockedCard, 1, RXStringTable::text(kTextLockedFirst + kind));
            g->setObjStr(menuAni, kListRow, kLockedCard, 3, " ");
            g->drawAniOneFrame(menuAni, at, kListRow, kLockedCard, nullptr);
        }
        // Shows just the first reward as a preview; a dungeon without rewards, or with an empty
        // first entry, has no icon.
        if (!d->rewards.empty() && d->rewards.front()) {
            platform::Vec2 from = at;
            lobby->drawItemIcon(g->getObjPos(menuAni, kListRow, d->cardFrame, kRewardIconObject, &from),
                                d->rewards.front()->itemId, kCardIconSize, 1, 0, nullptr);
        }
        if (y - half > a.origin.y + a.size.height) break;  // the first item below the bottom
    }
    g->reSetClip();
}

void LobbyGuildDungeon::drawDetailGuildDungeon(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    GuildDungeonManager* m = manager();
    GuildDungeonInfo* d = m->openDungeon;
    // Nothing has been opened yet, so there is nothing to show.
    if (!d) return;
    const float s = g->scale;
    const platform::Vec2 origin = top();
    // Card frame 10 shows picture 2. A card frame below 8 falls back to picture 0 instead of a
    // negative frame.
    g->drawAniOneFrame(menuAni, origin, kPictureRow, std::max(0, d->cardFrame - kFirstCardFrame), &tickers[0]);
    g->drawAniOneFrame(menuAni, origin, kDetailRow, kDetailPanel, nullptr);
    g->setObjStr(menuAni, kDetailRow, kDetailTitle, 1, d->name);
    g->drawAniOneFrame(menuAni, origin, kDetailRow, kDetailTitle, nullptr);
    g->drawButton(menuAni, kDetailRow, kRankRewardButton, origin, [this](int) { doButtonShowRankRewardPopup(); },
                  {.active = input && scene == 0, .pressOffset = false});

    // One answer decides three things here: the countdown next to the tickets, the text for a dead
    // boss and the grey look of the start button.
    const bool ticket = m->canBattle();
    g->drawAniOneObj(menuAni, origin, kDetailRow, kTickets, 0, nullptr);
    g->drawAniOneObj(menuAni, origin, kDetailRow, kTickets, 1, nullptr);
    g->drawAniOneObjStr(menuAni, origin, kDetailRow, kTickets, 2,
                        std::to_string(m->getTicketCount()) + "/" + std::to_string(m->dailyTickets), nullptr);
    if (!ticket) {
        g->drawAniOneObj(menuAni, origin, kDetailRow, kTickets, 3, nullptr);
        g->drawAniOneObj(menuAni, origin, kDetailRow, kTickets, 4, nullptr);
        g->drawAniOneObjStr(menuAni, origin, kDetailRow, kTickets, 5,
                            RXUtil::TimeToString2(m->getRemainTimeToDisPlay()), nullptr);
    }

    // Pressable in both looks: without a ticket the press does nothing.
    if (!ticket && m->isBossDead())
        g->setObjStr(menuAni, kDetailRow, kStartButton, 1, RXStringTable::text(kTextBossDead));
    // Placed from the bottom edge, unlike the rest of this view, so it keeps its distance to the
    // edge on tall screens.
    g->drawButton(menuAni, kDetailRow, kStartButton, platform::Vec2(g->centerX, g->height - kStartAboveBottom * s),
                  [this](int) { doButtonStartDungeon(); },
                  {.active = input && scene == 0, .gray = !ticket, .pressOffset = false});

    g->setObjStr(menuAni, kDetailRow, kLevelFrame, 1, "Lv." + std::to_string(d->getDungeonLevel()));
    g->drawAniOneFrame(menuAni, origin, kDetailRow, kLevelFrame, nullptr);
    drawHpBar(origin, kDetailRow, kHpFrame, 0, 1, 2, d);

    if (scene != 0) return;  // the popup's list takes the scroll
    const platform::Rect& a = listArea;
    g->setScrollRect(a.origin.x, a.origin.y, a.size.width, a.size.height);
    g->getScrollPos(&scroll, input, 0);
    g->setClip(a.origin.x, a.origin.y, a.size.width, a.size.height, 1);
    const float half = static_cast<float>(scroll.itemSize) / 2.0f;
    for (int i = 0; i < static_cast<int>(m->rankers.size()); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&scroll, i));
        if (y + half < a.origin.y - half) continue;
        drawRanker(m->rankers[static_cast<std::size_t>(i)], platform::Vec2(origin.x, y));
        if (y - half > a.origin.y + a.size.height) break;
    }
    g->reSetClip();
}

void LobbyGuildDungeon::drawRanker(const BattleRankingInfo* row, platform::Vec2 at) {
    if (!row) return;
    RXGraphics* g = RXGraphics::Instance();
    // An account id of 0 is never taken as the player's own, even if the player's id is also 0.
    const bool own = row->accountId != 0 && row->accountId == guildDungeonUser()->accountId;
    g->drawAniOneFrame(menuAni, at, kDetailRow, own ? kRankerOwn : kRankerOther, nullptr);
    if (row->rank >= 1 && row->rank <= 3) {
        g->setObjStr(menuAni, kDetailRow, kRankerTexts, 0, " ");
        g->setObjStr(menuAni, kDetailRow, kRankerTexts, 1, " ");
    } else {
        g->setObjStr(menuAni, kDetailRow, kRankerTexts, 1, std::to_string(row->rank));
    }
    g->setObjStr(menuAni, kDetailRow, kRankerTexts, 2, LobbyMain::plainNickname(row->nickname));
    g->setObjStr(menuAni, kDetailRow, kRankerTexts, 3, RXUtil::addComma(row->score));
    // The frame without its medals (objects 4 to 6); ranks 1 to 3 show theirs.
    for (int o = 0; o <= 3; ++o) g->drawAniOneObj(menuAni, at, kDetailRow, kRankerTexts, o, nullptr);
    // Rank 1 draws object 4, rank 2 object 5 and rank 3 object 6.
    if (row->rank >= 1 && row->rank <= 3)
        g->drawAniOneObj(menuAni, at, kDetailRow, kRankerTexts, row->rank + 3, nullptr);
}

// Draws the popup over the detail view and takes over input. Buttons registered earlier in the
// frame are cleared first, so the order against the rest of drawMain matters.
void LobbyGuildDungeon::drawGuildDungeonRankRewardPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    GuildDungeonManager* m = manager();
    const float s = g->scale;
    // Only the popup's buttons react.
    g->resetButton();
    // Size and alpha apply to all that is drawn after them and are set back to 1 at the end;
    // otherwise the rest of the screen would shrink and fade with the popup. Only the alpha is
    // held to 0..1, the size follows popupScale as it is.
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    g->drawAniOneFrameCenter(menuAni, kDetailRow, kPopupPanel, nullptr);
    const platform::Rect& a = listArea;
    g->setScrollRect(a.origin.x, a.origin.y, a.size.width, a.size.height);
    g->getScrollPos(&scroll, input, 0);
    g->setClip(a.origin.x, a.origin.y, a.size.width, a.size.height, 1);
    const float half = static_cast<float>(scroll.itemSize) / 2.0f;
    for (int i = 0; m && i < static_cast<int>(m->killRankRewards.size()); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&scroll, i));
        if (y + half < a.origin.y - half) continue;
        drawKillReward(m->killRankRewards[static_cast<std::size_t>(i)].get(), platform::Vec2(g->centerX, y));
        if (y - half > a.origin.y + a.size.height) break;
    }
    g->reSetClip();
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kGuildDungeonCloseRow, kCloseFrame,
                        platform::Vec2(g->centerX, g->centerY + kCloseBelowCentre * s),
                        [this](int) { doButtonHidePopup(); }, {.active = input, .pressOffset = false});
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, input);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // Once this reports true, the detail state is entered afresh: that sets scene back to 0 and
    // gives the shared scroll and listArea back to the rankers. The state was kStateDetail all
    // along, hence the reset to kStateNone.
    if (getPopupScale()) {
        state = kStateNone;
        setState(kStateDetail);
    }
}

void LobbyGuildDungeon::drawKillReward(const GuildRankReward* row, platform::Vec2 at) {
    if (!row) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const int r = row->firstRank;
    // The row without its medals (objects 8 to 10), which only ranks 1 to 3 switch on.
    for (int o = 0; o <= 5; ++o) g->drawAniOneObj(menuAni, at, kDetailRow, kKillRewardRow, o, nullptr);
    // Ranks 1 to 3 blank both rank texts and draw a medal instead: rank 1 gives object 8, rank 3
    // object 10. Other ranks show their number.
    if (r >= 1 && r <= 3) {
        g->drawAniOneObjStr(menuAni, at, kDetailRow, kKillRewardRow, 6, " ", nullptr);
        g->drawAniOneObjStr(menuAni, at, kDetailRow, kKillRewardRow, 7, " ", nullptr);
        g->drawAniOneObj(menuAni, at, kDetailRow, kKillRewardRow, r + 7, nullptr);
    } else {
        g->drawAniOneObjStr(menuAni, at, kDetailRow, kKillRewardRow, 6, std::to_string(r), nullptr);
    }
    LobbyManager* lobby = LobbyManager::Instance();
    // The row has three icon places (objects 3 to 5).
    const int count = std::clamp(row->rewardCount, 0, 3);
    // Five rewards draw three icons, and a negative count draws none. Reward i takes the place of
    // object 3 + i, with its amount written above the icon.
    for (int i = 0; i < count; ++i) {
        const REWARD_INFO& reward = row->rewards[static_cast<std::size_t>(i)];
        platform::Vec2 from = at;
        const platform::Vec2 icon = g->getObjPos(menuAni, kDetailRow, kKillRewardRow, 3 + i, &from);
        lobby->drawItemIcon(icon, reward.itemId, kGuildDungeonRewardIconSize, 1, 0, nullptr);
        g->drawAniOneObjStr(menuAni, platform::Vec2(icon.x, icon.y - kAmountAboveIcon * s), kDetailRow, kAmountText,
                            1, "x" + RXUtil::addComma(reward.amount), nullptr);
    }
}

// --- Buttons

void LobbyGuildDungeon::doButtonShowDetailDungeonInfo(GuildDungeonInfo* dungeon) {
    GuildDungeonManager* m = manager();
    if (!m || !dungeon) return;
    // The choice stays in the manager after the detail is closed: doButtonStartDungeon fights this
    // dungeon, and resetAfterEscape scrolls back to it.
    m->openDungeon = dungeon;
    setState(kStateDetail);
    tickers[0].reset(-1);
    detailLevel = dungeon->getDungeonLevel();
}

// The state stays kStateDetail; scene 1 brings up the popup and stops the rankers from using the
// scroll, which the last call hands to the reward list.
void LobbyGuildDungeon::doButtonShowRankRewardPopup() {
    scene = 1;
    showPopup(0, 0);
    setScroll(kPopupList);
}

// Starts the closing animation and returns true if the popup was open. Scene stays 1 meanwhile, so
// the popup goes on being drawn until drawGuildDungeonRankRewardPopup ends it.
bool LobbyGuildDungeon::doButtonHidePopup() {
    if (scene != 1) return false;
    hidePopup(0, 1, 0);
    return true;
}

// Steps back one level at a time: from the detail to the card list, and from the list to the guild
// lobby.
void LobbyGuildDungeon::doButtonGuildDungeonClose() {
    if (state == kStateDetail) {
        setState(kStateList);
        return;
    }
    if (LobbyGuildMain* main = LobbyManager::Instance()->lobbyGuildMain) main->setState(LobbyGuildMain::kStateLobby);
}

void LobbyGuildDungeon::resetAfterEscape() {
    doButtonHidePopup();
    // Cuts short the closing animation just started, so that the list is usable straight away.
    closePopupNow();
    state = kStateNone;
    setState(kStateList);
    GuildDungeonManager* m = manager();
    if (!m) return;
    // setState has already scrolled to the guild's current dungeon; this moves on to the one last
    // opened, if there is one.
    scrollToDungeon(m->openDungeon ? m->openDungeon->getInt(GuildDungeonInfo::KIND) : m->activeDungeon);
}

void LobbyGuildDungeon::doButtonTempStartDungeon(TYPE_GUILD_DUNGEON kind) {
    // If no dungeon is found for the kind, openDungeon becomes null and the start below falls back
    // to the guild's current dungeon.
    if (GuildDungeonManager* m = manager()) m->openDungeon = m->getDungeon(kind);
    doButtonStartDungeon();
}

void LobbyGuildDungeon::doButtonStartDungeon() {
    GuildDungeonManager* dungeons = manager();
    LobbyManager* lobby = LobbyManager::Instance();
    // The start button stays pressable without a ticket, so this check is what stops the fight
    // then.
    if (!dungeons || !dungeons->canBattle()) return;
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    // The detail's dungeon; the guild's current one when the detail was never opened.
    GuildDungeonInfo* open = dungeons->openDungeon ? dungeons->openDungeon : dungeons->getDungeon(dungeons->activeDungeon);
    if (!open) return;
    dungeons->openDungeon = open;
    LobbyMain* main = lobby->lobbyMain;
    // Has to be noted before the meter is shown, since afterwards it would read as not hidden.
    // Without a lobby main it is 0.
    meterWasHidden = main && !main->damageMeterShown ? 1 : 0;
    if (main && meterWasHidden) main->doShowDamageMeter();
    scene = 0;
    resetUiCanvas();

    open->calBaseStat(open->getDungeonLevel());
    GameManager* battle = GameManager::Instance();
    // Clears the old stage first; run after the assignments below, it would wipe the mode and map
    // of the new fight.
    battle->stageInfo.reset();
    // Values left by the last fight are cleared on the dungeon itself, including the army and boss
    // pointers, which would otherwise still refer to that fight's actors.
    open->fightValue = 0;
    open->damageDealt = 0;
    open->shownDamage = 0;
    open->timeLeft = static_cast<float>(open->battleTime);
    open->army.fill(nullptr);
    open->bossActor = nullptr;
    if (main) main->bottomListReady = false;
    // From here on inFight() is true and drawMain switches to the fight controls. The mode, kind
    // and map are in place before startBattle is called.
    battle->stageInfo.battleMode = kGuildDungeonMode;
    battle->stageInfo.stageKind = 0;
    battle->stageInfo.mapTheme = static_cast<unsigned char>(open->mapTheme);
    // The loading screen with the content picture.
    GameManager::startBattle(true);
    battle->waveArrived = 0;
    battle->arrivalWait = GameManager::kDungeonArrivalWait;
    PlayerBattleInfo* p = guildDungeonUser()->getPlayerBattleInfo();
    // With no player battle info the skills pointer is null as well, and the cooldown reset is
    // skipped.
    if (SkillBattleInfo* skills = p ? p->getSkillBattleInfo() : nullptr) skills->skillCoolTimeReset(true);
}

// --- Rewards

void LobbyGuildDungeon::doGetMustDungeonReward() {
    // Runs on each draw outside a fight and claims for one dungeon at a time, so a second one that
    // is owed gets its turn on a later frame.
    GuildDungeonManager* dungeons = manager();
    if (!dungeons) return;
    // The first dungeon, in kind order, whose fight left its rewards owed.
    GuildDungeonInfo* owed = nullptr;
    for (int kind = 0; kind < GuildDungeonManager::kDungeons && !owed; ++kind) {
        GuildDungeonInfo* d = dungeons->getDungeon(kind);
        if (d && d->mustReward) owed = d;
    }
    // If the claim was not applied the screen stays as it is, and the next draw tries again while
    // mustReward is still set.
    if (!owed || !claimGuildDungeonReward(*dungeons, *owed).applied) return;
    closePopupNow();
    state = kStateNone;
    setState(kStateList);
    // The forced setState lands on the guild's current dungeon, which may not be the one just
    // rewarded, so the list is moved to that one afterwards.
    scrollToDungeon(owed->getInt(GuildDungeonInfo::KIND));
}
