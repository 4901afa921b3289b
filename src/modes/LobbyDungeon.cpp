// LobbyDungeon: the list, the detail popup and the opening of a detail.
#include "modes/LobbyDungeon.h"
#include "modes/ModeActions.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "engine/PluginAdMob.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/ContentsOpenInfo.h"
#include "player/ContentsOpenManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

using namespace app;

namespace {

RXAnimationInfo* takeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

// Shows tickets held over the cap, so 2 of 5 reads "2/5". The cast gives to_string a plain int,
// which would print a number whatever small type the field has.
std::string ticketText(DungeonInfo* d) {
    return std::to_string(d->getTicketCount()) + "/" + std::to_string(static_cast<int>(d->maxTickets));
}

// The first number is what is left, not what was watched: three per reset with one used reads
// "2/3".
std::string adText(DungeonInfo* d) {
    return std::to_string(static_cast<int>(d->adTicketsLeft)) + "/" +
           std::to_string(static_cast<int>(d->adTicketsPerReset));
}

// Both numbers must be above zero, so a dungeon that grants no ad tickets per reset offers none
// even if a left count is still stored.
bool hasAdTickets(DungeonInfo* d) { return d->adTicketsPerReset > 0 && d->adTicketsLeft > 0; }

// The content that opens a dungeon kind.
int contentOf(int kind) { return kind == DungeonInfo::DRAGON ? 43 : 12 + kind; }

// Panel frame of the detail popup by kind.
constexpr int kDetailPanel[DungeonInfo::TYPES] = {9, 8, 19, 20, 21, 22, 10, 33};

}  // namespace

// Can run before the graphics exist; designScale then keeps its default of 1.0. With a 1080 wide
// screen it becomes 1.5, until init() replaces it with the graphics' own scale.
LobbyDungeon::LobbyDungeon() {
    if (RXGraphics::hasInstance()) designScale = RXGraphics::Instance()->width / 720.0f;
}

LobbyDungeon::~LobbyDungeon() = default;

// Runs at each opening of the tab and puts the view back to a bare list. The sheet, the scale and
// originY have to be in place before setState, because setState calls setScroll, which measures
// the rows from them.
void LobbyDungeon::init() {
    RXGraphics* g = RXGraphics::Instance();
    menuAni = takeAni("velmarch_menu");
    fxAni = takeAni("common_ui_fx");
    upgradeAni = takeAni("Upgrade_BG");
    unitAni = g->findAnimation("menu_unit");
    designScale = g->scale;
    // The layout is anchored 1400 design units above the screen bottom. At scale 1 a 1280 high
    // screen gives -120, which headerY() keeps; a 1600 high one gives 200, which headerY() holds
    // at 0.
    originY = g->height - 1400.0f * g->scale;
    // No real state is -1, so the setState(0) below gets past its early return and rebuilds the
    // list even when the tab was already in state 0.
    state = -1;
    setState(0);
    // Forgets the dungeon of the last visit. The button handlers and the ad callback check for
    // this null before they act.
    currentDungeon = nullptr;
    if (popupShown) hidePopup(0, 1, 0);
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    // The main lobby's enter sound does nothing; a rewarded ad is asked for when none waits.
    if (!admob::Admob_Android::getLoadedRewardAD()) PluginAdMob::Instance()->loadRewardedAd();

    // Time spent at full tickets never counts toward a refill.
    if (dungeonManager) restartFenrirTickets(*dungeonManager);
}

// A call with the current state does nothing at all: the manager, the scroll and drawState stay as
// they are. A real change fetches the manager again and drops back to the list, whatever view was
// open.
void LobbyDungeon::setState(int n) {
    if (n == state) return;
    dungeonManager = UserDataManager::Instance()->getDungeonManager();
    setScroll(0);
    state = n;
    drawState = kList;
}

// Works out the list's rectangle and row height and hands them to the scroll. The argument is
// ignored.
void LobbyDungeon::setScroll(int) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // One height serves all the rows, taken from the first dungeon's frame. Without a sheet, or
    // with an empty area, 220 design units stand in, so the row height is never zero or negative.
    int itemSize = menuAni ? static_cast<int>(g->getAreaH(menuAni, kRowList, 6, 0)) : 0;
    if (itemSize <= 0) itemSize = static_cast<int>(220.0f * s);
    // Under the header, which on a phone taller than the design stands from the screen's top:
    // the list takes the height down to its bottom margin.
    const float top = headerY() + 300.0f * s;
    const float bottom = g->height - kListBottomMargin * s;
    // At scale 1 and height 1280, headerY() is -120, so the list runs from 180 to 1160 and is 980
    // high. The max keeps a very short screen from giving a negative height.
    listRect = platform::Rect(0.0f, top, g->width, std::max(0.0f, bottom - top));
    g->setScroll(&scroll, kListedDungeons, static_cast<int>(top), itemSize, 0, static_cast<int>(70.0f * s),
                 static_cast<int>(listRect.size.height), 0, 70, false, 0, 1.0f);
    // The list stands in place when the tab opens; only a drag moves it.
    scroll.shown = scroll.target;
    scroll.lastTarget = scroll.target;
    // The scroll's window is the same rectangle that drawMain clips to, so the two have to change
    // together.
    scroll.windowX = listRect.origin.x;
    scroll.windowY = listRect.origin.y;
    scroll.windowW = listRect.size.width;
    scroll.windowH = listRect.size.height;
    LobbyManager* lm = LobbyManager::Instance();
    // Comes last so that the guide's row wins over the resting position set above. It turns a
    // content number back into a row, the reverse of contentOf: 14 gives row 2, while 18 would
    // give 6 and is held at the last row, 3.
    if (lm->guideActive) {
        const int content = lm->guideContentIndex;
        if (content == 43)
            g->setScrollMenuPos(&scroll, 3);
        else if (content >= 12 && content <= 19)
            g->setScrollMenuPos(&scroll, std::min(content - 12, kListedDungeons - 1));
    }
}

// The list answers only when no detail is open, the SDK is idle and no request is running. A
// client that does not exist yet counts as idle.
bool LobbyDungeon::listInput() const {
    const HttpRequestInfo* client = HttpRequestInfo::pInstance;
    return drawState == kList && !HivePlugin::Instance()->sdkBusy && !(client && client->busy.load());
}

void LobbyDungeon::drawMain(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!dungeonManager) setState(0);
    // Read separately from listInput() because the battle controls below depend on these two
    // conditions but not on drawState.
    const bool sdkIdle = !HivePlugin::Instance()->sdkBusy;
    const HttpRequestInfo* client = HttpRequestInfo::pInstance;
    const bool requestIdle = !(client && client->busy.load());

    // A dungeon fight shows the battle controls in place of the tab.
    if (GameManager::Instance()->stageInfo.battleMode != 0) {
        if (lobbyMain) {
            const unsigned char input = sdkIdle && requestIdle ? 1 : 0;
            lobbyMain->drawDungeonBottomUI(input);
            lobbyMain->drawDamageMeter();
            lobbyMain->drawActiveSkills(input);
            lobbyMain->drawDamageMeterButton(platform::Vec2(g->centerX, g->height), input);
        }
        // Leaving here means that no list or popup is drawn during a fight, and that
        // doGetMustDungeonReward at the end waits until battleMode is 0 again.
        return;
    }

    // Nothing over the list (a lobby popup, a reward popup) while it scrolls and taps.
    const bool input = listInput() && enabled != 0;
    const float s = g->scale;
    g->setObjStr(menuAni, kRowList, 0, 7,
                 RXUtil::TimeToString2(static_cast<long long>(dungeonManager->getRemainTimeToDisPlay())));
    // The backdrop hangs on originY and the header on headerY(), so they part on a tall screen: at
    // scale 1 and height 1600 the backdrop is centred at 900 and the header at 200.
    g->drawAniOneFrame(menuAni, g->centerX, originY + 700.0f * s, kRowBackdrop, 14, nullptr);
    g->drawAniOneFrame(menuAni, g->centerX, headerY() + 200.0f * s, kRowList, 0, nullptr);

    g->setScrollRect(listRect.origin.x, listRect.origin.y, listRect.size.width, listRect.size.height);
    g->getScrollPos(&scroll, input ? 1 : 0, 0);
    // Cuts half-scrolled rows at the list's edges. It must be undone by reSetClip before the bar
    // and the popups, which reach outside this rectangle.
    g->setClip(listRect.origin.x, listRect.origin.y, listRect.size.width, listRect.size.height, 1);
    for (int kind = 0; kind < kListedDungeons; ++kind) {
        const float y = static_cast<float>(g->getScrollMenuPos(&scroll, kind));
        // y is the row's centre. With a list from 300 to 1480 and rows 220 high, a row at 1600
        // starts at 1490 and ends the loop, since later rows lie lower still; a row at 180 ends at
        // 290 and is only skipped.
        if (y - scroll.itemSize / 2.0f > listRect.origin.y + listRect.size.height) break;
        if (y + scroll.itemSize / 2.0f < listRect.origin.y) continue;
        drawDungenInfo(kind, y, input);
    }
    g->reSetClip();
    // The bar lies under the detail popups too: it answers only over the bare list.
    if (lobbyMain) lobbyMain->drawMainMenu(enabled && drawState == kList ? 1 : 0);

    // The tab's own back action is set before the popups are drawn, because an open detail sets
    // its own later in the same frame.
    g->setBackButtonAction(
        [this](int) {
            if (lobbyMain) lobbyMain->doButtonMainMenu(2);
        },
        1);
    // Drawn after the list and the bar but before the popups, which therefore stand above the
    // fade.
    drawFade();

    if (drawState == kSecondView)
        drawDetail2DungeonInfo(true);
    else if (drawState == kPopupDetail)
        drawDetailDungeonInfo(true);

    // Runs after the popups, so when it moves drawState from the second view to the detail, the
    // change shows from the next frame on.
    doGetMustDungeonReward();
}

// Draws one row centred on y. Frames 1, 3 and 5 are shared by all the rows, so their texts have to
// be set right before each draw; otherwise a row would show its neighbour's clock, ad count or
// lock text.
void LobbyDungeon::drawDungenInfo(int kind, float y, bool input) {
    RXGraphics* g = RXGraphics::Instance();
    DungeonInfo* d = dungeonManager->getDungeon(kind);
    if (!d) return;
    const platform::Vec2 at(g->centerX, y);
    const int count = d->getTicketCount();

    g->setObjStr(menuAni, kRowList, 6 + kind, 8, ticketText(d));
    g->setObjStr(menuAni, kRowList, 6 + kind, 9, d->dungeonName);
    // Half brightness marks a locked dungeon. The colour goes back to white straight after the
    // row, or the lock text and everything drawn later would be dimmed too.
    if (!d->open) g->setAniColor(128, 128, 128);
    g->drawAniOneFrame(menuAni, at, kRowList, 6 + kind, nullptr);
    g->setAniColor(255, 255, 255);
    if (!d->open) {
        ContentsOpenInfo* info =
            UserDataManager::Instance()->getContentsOpenManager()->getContentsOpenInfo(contentOf(kind));
        // The blank is needed when there is no info: it overwrites the lock text that another row
        // may have left in the shared frame.
        g->setObjStr(menuAni, kRowList, 5, 0, info ? info->description : std::string(" "));
        g->drawAniOneFrame(menuAni, at, kRowList, 5, nullptr);
    }

    // Fenrir has a clock of its own and shows it as soon as one ticket is missing, so at 2 of 3.
    // The other dungeons show the common reset countdown, and only once they are at 0.
    if (kind == DungeonInfo::FENRIR && count < d->maxTickets) {
        g->setObjStr(menuAni, kRowList, 1, 0, RXUtil::TimeToString2(d->getRemainTime()));
        g->drawAniOneFrame(menuAni, at, kRowList, 1, nullptr);
    } else if (kind != DungeonInfo::FENRIR && count == 0) {
        g->setObjStr(menuAni, kRowList, 1, 0,
                     RXUtil::TimeToString2(static_cast<long long>(dungeonManager->getRemainTimeToDisPlay())));
        g->drawAniOneFrame(menuAni, at, kRowList, 1, nullptr);
    }

    // All three buttons below share this action, so the grey one still opens the detail and the ad
    // one does not start an ad by itself. kind is captured by value because it ends with this
    // call.
    auto open = [this, kind](int) { doButtonShowDetailDungeonInfo(kind); };
    platform::Vec2 buttonAt = at;
    // Three cases: no tickets and no ads left gives the grey entry button; no tickets but ads left
    // gives the ad button with its count; at least one ticket gives the normal button, with its
    // dot only if the dungeon is open.
    if (count == 0 && !hasAdTickets(d)) {
        g->drawButton(menuAni, kRowList, 2, buttonAt, open, {.active = input, .scroll = &scroll, .gray = true});
    } else if (count == 0) {
        g->setObjStr(menuAni, kRowList, 3, 2, adText(d));
        g->drawButton(menuAni, kRowList, 3, buttonAt, open, {.active = input, .scroll = &scroll, .dot = true});
    } else {
        g->drawButton(menuAni, kRowList, 2, buttonAt, open, {.active = input, .scroll = &scroll, .dot = d->open});
    }
    LobbyManager* lm = LobbyManager::Instance();
    if (lm->guideActive && lm->guideContentIndex == 12 + kind && lobbyMain) {
        platform::Vec2 origin = at;
        const platform::Vec2 p = g->getObjPos(menuAni, kRowList, 2, 0, &origin);
        // Written each frame the row is drawn, so the guide's pointer follows its button while the
        // list scrolls.
        lobbyMain->guidePointerX = p.x;
        lobbyMain->guidePointerY = p.y;
    }
}

// --- opening a detail

void LobbyDungeon::doButtonShowDetailDungeonInfo(int kind) {
    // Other screens can come straight here before the tab was ever opened, when no manager has
    // been fetched yet.
    if (!dungeonManager) dungeonManager = UserDataManager::Instance()->getDungeonManager();
    DungeonInfo* d = dungeonManager->getDungeon(kind);
    if (!d) return;
    currentDungeon = d;
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    // Fenrir needs its ranking first, so the detail opens from the answer and not from this call.
    // The handler and the request hold plain pointers into the dungeon, which has to outlive them.
    if (kind == DungeonInfo::FENRIR) {
        http->resetAction();
        http->setOkAction([this, d] {
            // A fight's report still owed goes up now, against the boss it was fought; the
            // board is read again after it so the detail shows it. One of a past boss is
            // dropped: its board was cleared when the boss changed.
            DungeonManager* m = dungeonManager;
            if (!m->owesWorldBossDamage()) {
                doShowDetailDungeonInfo(DungeonInfo::FENRIR);
                return;
            }
            // A copy, so that its boss, damage and fight id stay usable while the manager's own
            // record is being settled.
            const DungeonManager::WorldBossReport owed = *m->owedWorldBossDamage;
            if (owed.bossId != m->worldBossId) {
                m->worldBossDamageSent(owed.fightId);
                doShowDetailDungeonInfo(DungeonInfo::FENRIR);
                return;
            }
            HttpManager* h = UserDataManager::Instance()->getHttpManager();
            // Two actions are queued, one per answer: the first answers the report by asking for
            // the board, the second answers the board by opening the detail. In the other order
            // the detail would open before the fresh board was asked for.
            h->setOkAction([d] {
                UserDataManager::Instance()->getHttpManager()->doNetSendWorldBossEnter(&d->rankers, &d->myRanking);
            });
            h->setOkAction([this] { doShowDetailDungeonInfo(DungeonInfo::FENRIR); });
            h->doNetSendWorldBossReport(owed.bossId, owed.damage, owed.fightId, &d->myRanking);
        });
        http->doNetSendWorldBossEnter(&d->rankers, &d->myRanking);
        uploadBeforeWorldBossBoard();
    } else if (kind == DungeonInfo::MANA_STONE) {
        // The opponents are fetched first. Their answer leads to doShowDetailDungeonInfo, which
        // builds the team from them and may send a second request for the rivals' battle data
        // before the popup opens.
        http->resetAction();
        http->setOkAction([this] { doShowDetailDungeonInfo(DungeonInfo::MANA_STONE); });
        http->doNetSendGetEnemysInfo("battlepower",
                                     &UserDataManager::Instance()->getPlayerBattleInfo()->manaStoneOpponents);
    } else {
        doShowDetailDungeonInfo(kind);
    }
}

// The middle step of an opening: it turns locked dungeons away, makes sure the mana stone's rivals
// are loaded, and hands over to doShowDetailDungeonInfoOk.
void LobbyDungeon::doShowDetailDungeonInfo(int kind) {
    DungeonInfo* d = dungeonManager->getDungeon(kind);
    if (!d) return;
    currentDungeon = d;
    // A locked dungeon ends in a notice that tells how it opens. drawState is not touched, so the
    // list stays on show.
    if (!d->open) {
        UserDataManager::Instance()->getContentsOpenManager()->setOpenDescStrPopup(contentOf(kind));
        return;
    }
    if (kind == DungeonInfo::MANA_STONE) {
        // Has to come before the check below, which looks at the rivals. With no rivals there is
        // nothing to fetch and the popup opens at once.
        doSetManaStoneTeam();
        if (d->rivals.empty() || rivalsLoaded()) {
            doShowDetailDungeonInfoOk(kind);
            return;
        }
        std::vector<unsigned long long> ids;
        for (auto& rival : d->rivals)
            if (!rival->isBattleDataLoaded()) ids.push_back(rival->accountId);
        HttpManager* http = UserDataManager::Instance()->getHttpManager();
        http->resetAction();
        // Goes to the Ok step and not back to this method, so the team is not set a second time
        // and an answer that leaves a rival unloaded cannot start an endless round of requests.
        http->setOkAction([this] { doShowDetailDungeonInfoOk(DungeonInfo::MANA_STONE); });
        http->doNetSendGetPlayerData(ids, &d->rivals);
        return;
    }
    doShowDetailDungeonInfoOk(kind);
}

// The last step of an opening, reached directly or from an answer. From here on drawMain draws the
// detail, because drawState says so.
void LobbyDungeon::doShowDetailDungeonInfoOk(int kind) {
    DungeonInfo* d = dungeonManager->getDungeon(kind);
    if (!d) return;
    currentDungeon = d;
    drawState = kPopupDetail;
    // Drops a milestone preview left open earlier; with popupArg at 1 the detail's buttons would
    // not answer.
    popupArg = 0;
    showPopup(0, 0);
    // Opens on the dungeon's current level, not on the one chosen last time. It must be set before
    // calBaseStat, which works from it.
    selectedLevel = d->getDungeonLevel();
    // Every kind, not only the trial: the list on show is always the selected level's.
    d->calBaseStat(selectedLevel);
    if (menuAni) RXGraphics::Instance()->setObjStrAllFrame(menuAni, kRowDetail, 12, d->dungeonName);
    LobbyManager::Instance()->resetContensOpenGuide();
    // For Thor, extra is the drop chance in hundredths of a percent and must be kept; for the
    // other kinds it is cleared.
    for (auto& r : d->rewards) r->extra = kind == DungeonInfo::THOR ? r->extra : 0;
}

// Only starts the closing. drawState goes back to the list later, when getPopupScale reports in
// drawDetailDungeonInfo that the popup has closed.
void LobbyDungeon::doButtonHidePopup() {
    if (popupShown) hidePopup(0, 1, 0);
}

void LobbyDungeon::doButtonClearPrevLevelDungeon() {
    if (!currentDungeon) return;
    // Level 1 is the floor: from 3 it goes to 2, and from 1 it stays at 1.
    selectedLevel = std::max(1, selectedLevel - 1);
    currentDungeon->calBaseStat(selectedLevel);
}

void LobbyDungeon::doButtonNextLevelDungeon() {
    if (!currentDungeon) return;
    const int most = currentDungeon->getMaxDungeonLevel();
    if (selectedLevel < most) {
        // Two limits apply, the highest level there is and the level the player is at. With 50
        // levels and the player at 12, a step from 11 gives 12, and a step from 12 gives min(13,
        // 12), so it stays.
        selectedLevel = std::min(selectedLevel + 1, currentDungeon->getDungeonLevel());
        currentDungeon->calBaseStat(selectedLevel);
    } else {
        selectedLevel = most;
    }
}

// Opens the preview on top of the detail. While popupArg is 1 the detail's own buttons are
// inactive. The milestone is only pointed to; it belongs to the manager's list.
void LobbyDungeon::doShowFenrirDamageRewardPopup(DungeonManager::FENRIR_REWARD_INFO* milestone) {
    popupArg = 1;
    shownMilestone = milestone;
}

void LobbyDungeon::doCloseFenrirDamageRewardPopup() {
    popupArg = 0;
    shownMilestone = nullptr;
}

void LobbyDungeon::doFenrirRankCBTPopup() {
    PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kRankCBTRow), 0.0f);
}

// --- the detail popup

void LobbyDungeon::drawDetailDungeonInfo(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    DungeonInfo* d = currentDungeon;
    if (!d) return;
    // Kept until the end of the method, so the closing frame is still drawn whole before drawState
    // returns to the list.
    const bool closed = getPopupScale();
    const float s = g->scale;
    const int kind = d->type();
    // With a milestone preview open only the preview may answer, so the controls beneath it go by
    // this flag and not by input.
    const bool active = input && popupArg == 0;
    const int count = d->getTicketCount();
    // kDetailPanel is indexed by kind and must get an entry for each new one: an entry left out
    // would be 0 and silently pick frame 0.
    const int panel = kDetailPanel[kind];
    const platform::Vec2 at(g->centerX, g->centerY);

    // Sizes the sheet frames drawn from here on, so the popup grows and shrinks as one. Positions
    // and fonts worked out by hand below have to multiply by popupScale themselves.
    g->setAniSize(popupScale);
    // Covers the whole screen and comes before the other buttons, so that a tap beside them closes
    // the popup.
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(); }, active, nullptr, 0, 0);

    const std::string title =
        RXStringTable::text(kind == DungeonInfo::DRAGON ? kDragonNameRow : DungeonInfo::kNameRow + kind);
    // The same text number means different things on different panels: on Thor's, 15 is the level
    // and 13 the gem count, while on the others 15 is the tickets and 13 the level.
    if (kind == DungeonInfo::FENRIR) {
        g->setObjStr(menuAni, kRowDetail, panel, 17, ticketText(d));
        g->setObjStr(menuAni, kRowDetail, panel, 9, title);
    } else if (kind == DungeonInfo::THOR) {
        g->setObjStr(menuAni, kRowDetail, panel, 15, std::to_string(selectedLevel));
        g->setObjStr(menuAni, kRowDetail, panel, 13,
                     RXStringTable::text(kThorGemCountRow) + RXUtil::addComma(std::to_string(d->thorGemCount)));
        g->setObjStr(menuAni, kRowDetail, panel, 32, ticketText(d));
        g->setObjStr(menuAni, kRowDetail, panel, 12, title);
    } else {
        g->setObjStr(menuAni, kRowDetail, panel, 15, ticketText(d));
        g->setObjStr(menuAni, kRowDetail, panel, 13, std::to_string(selectedLevel));
        g->setObjStr(menuAni, kRowDetail, panel, 12, title);
    }
    g->drawAniOneFrame(menuAni, at, kRowDetail, panel, nullptr);

    if (kind != DungeonInfo::FENRIR) {
        if (count > 0) {
            // Sweeping needs a dungeon level of at least 2. At level 1 the button is drawn grey
            // and takes no tap, though tickets are there.
            const bool sweep = count >= 1 && d->getDungeonLevel() >= 2;
            g->drawButton(menuAni, kRowDetail, 2, at, [this](int) { doButtonSweepDungeon(); },
                          {.active = active && sweep, .gray = !sweep});
            // The mana stone and the trial go through their second view first; the other kinds
            // start the fight right from this button.
            const bool second = kind == DungeonInfo::MANA_STONE || kind == DungeonInfo::TRIAL;
            g->drawButton(menuAni, kRowDetail, 3, at,
                          [this, second](int) {
                              if (second)
                                  doShowDetail2DungeonPopup();
                              else
                                  doButtonStartDungeon();
                          },
                          {.active = active, .dot = true});
        } else if (!hasAdTickets(d)) {
            // With neither tickets nor ads, both buttons are drawn as plain pictures, so there is
            // nothing to tap. The colour is set back to white at once so that the rest is not
            // dimmed.
            g->setAniColor(128, 128, 128);
            g->drawAniOneFrame(menuAni, at, kRowDetail, 2, nullptr);
            g->drawAniOneFrame(menuAni, at, kRowDetail, 3, nullptr);
            g->setAniColor(255, 255, 255);
        } else {
            // The ad button takes the place of both sweep and start until a ticket is there again.
            g->setObjStr(menuAni, kRowDetail, 4, 2, adText(d));
            g->drawButton(menuAni, kRowDetail, 4, at, [this](int) { doButtonAD(); }, {.active = active, .dot = true});
            platform::Vec2 origin = at;
            PluginAdMob::Instance()->drawLoading(g->getObjPos(menuAni, kRowDetail, 4, 0, &origin));
        }
        if (count == 0) {
            g->setObjStr(menuAni, kRowDetail, 5, 0,
                         RXUtil::TimeToString2(static_cast<long long>(dungeonManager->getRemainTimeToDisPlay())));
            g->drawAniOneFrame(menuAni, at, kRowDetail, 5, nullptr);
        }
    } else {
        if (count < d->maxTickets) {
            g->setObjStr(menuAni, kRowDetail, 5, 0, RXUtil::TimeToString2(d->getRemainTime()));
            g->drawAniOneFrame(menuAni, at, kRowDetail, 5, nullptr);
        }
        // Fenrir has no sweep. At zero tickets its start button is grey and inactive, while the
        // ranking button below can still be used.
        g->drawButton(menuAni, kRowDetail, 18, at, [this](int) { doButtonStartDungeon(); },
                      {.active = active && count > 0, .dot = count > 0, .gray = !(count > 0)});
        g->drawButton(menuAni, kRowDetail, 32, at,
                      [this, d](int) {
                          if (lobbyMain) lobbyMain->doShowRanking(4, &d->rankers, &d->myRanking);
                      },
                      {.active = active});
    }

    // Rewards.
    LobbyManager* lm = LobbyManager::Instance();
    if (kind == DungeonInfo::THOR) {
        platform::Vec2 origin = at;
        for (std::size_t i = 0; i < d->rewards.size(); ++i) {
            const REWARD_INFO& r = *d->rewards[i];
            // Gem ids step by 100 per grade and the lowest is grade 2. The division drops the
            // rest, so an id 345 above the base gives 3 + 2, grade 5.
            const int grade = (r.itemId.getInt() - DungeonInfo::kThorGemBase) / 100 + 2;
            const platform::Vec2 p = g->getObjPos(menuAni, kRowDetail, 10, 17 + static_cast<int>(i), &origin);
            char chance[32];
            // extra counts hundredths of a percent, so 1250 is shown as "12.5%".
            std::snprintf(chance, sizeof chance, "%.1f%%", r.extra / 100.0);
            g->fntSetSize(0.36f * s * popupScale);
            g->drawString(p.x + 70.0f * s * popupScale, p.y,
                          "<c" + lm->getGradeColorString(grade) + ">" + lm->getGradeTitle(grade) + "</c> " + chance,
                          0x01);
            lm->drawGemIcon(p, grade, 0, 0, 0.5f * popupScale, 1);
        }
    } else if (kind != DungeonInfo::FENRIR) {
        const int n = static_cast<int>(d->rewards.size());
        for (int i = 0; i < n; ++i) {
            const REWARD_INFO& r = *d->rewards[static_cast<std::size_t>(i)];
            // Spreads the rewards evenly about the centre, 130 design units apart: three stand at
            // -130, 0 and 130, two at -65 and 65.
            const platform::Vec2 p(at.x + (i - (n - 1) / 2.0f) * 130.0f * s * popupScale,
                                   at.y + 150.0f * s * popupScale);
            g->setObjStr(menuAni, kRowDetail, 1, 1, GameManager::Instance()->getName(r.itemId.getInt()));
            g->setObjStr(menuAni, kRowDetail, 1, 2, RXUtil::addComma(r.amount.str()));
            g->drawAniOneFrame(menuAni, p, kRowDetail, 1, nullptr);
            lm->drawItemIcon(p, r.itemId, 1.2f * popupScale, 1, 0, nullptr);
        }
    } else {
        // A rank of 0, or one from 9999999 up, is shown as a dash and not as a number.
        g->setObjStr(menuAni, kRowDetail, 11, 1,
                     d->myRanking.rank > 0 && d->myRanking.rank < 9999999 ? std::to_string(d->myRanking.rank) : "-");
        g->setObjStr(menuAni, kRowDetail, 11, 2, UserDataManager::Instance()->nickname);
        g->setObjStr(menuAni, kRowDetail, 11, 3, RXUtil::addComma(d->myRanking.score.str()));
        g->drawAniOneFrame(menuAni, at, kRowDetail, 11, nullptr);
        const auto& milestones = dungeonManager->fenrirRewards;
        // The last milestone's threshold is the full length of the bar, which relies on the list
        // being in rising order. With no milestones it is 0, and the checks below then avoid
        // dividing by it.
        const long long last = milestones.empty() ? 0 : milestones.back()->threshold;
        const float share =
            last > 0 ? std::clamp(static_cast<float>(dungeonManager->worldBossTotalDamage) / static_cast<float>(last),
                                  0.0f, 1.0f)
                     : 0.0f;
        g->drawAniOneFrame(menuAni, at, kRowDetail, 13, nullptr);
        const float barX = at.x - 250.0f * s * popupScale, barW = 500.0f * s * popupScale;
        g->setColor(200, 60, 40);
        // The fill is share of a bar 500 design units long: 600 damage towards a last threshold of
        // 1000 fills 300. The clamp stops the fill at the bar's end when the damage goes beyond
        // it.
        g->fillRect(barX, at.y + 60.0f * s * popupScale, barW * share, 20.0f * s * popupScale);
        g->setColor(255, 255, 255);
        // The limit of three fits the sheet: milestones use frames 25 to 27, and 28 is already the
        // mark for a taken one.
        for (std::size_t i = 0; i < milestones.size() && i < 3; ++i) {
            DungeonManager::FENRIR_REWARD_INFO* m = milestones[i].get();
            const float mShare = last > 0 ? static_cast<float>(m->threshold) / static_cast<float>(last) : 0.0f;
            // Each milestone stands at its own share of the bar, so 250 out of 1000 is a quarter
            // along and the last is at the right end.
            const platform::Vec2 p(barX + barW * mShare, at.y);
            const int frame = 25 + static_cast<int>(i);
            g->setObjStr(menuAni, kRowDetail, frame, 1, RXUtil::addComma(std::to_string(m->threshold)));
            // Captures the milestone itself and not the index, since the action can run after the
            // loop has moved on.
            const auto preview = [this, m](int) { doShowFenrirDamageRewardPopup(m); };
            if (dungeonManager->worldBossTotalDamage < m->threshold) {
                // Not reached yet: drawn grey, and its preview still opens.
                g->setAniShader(1);
                g->drawAniOneFrame(menuAni, p, kRowDetail, frame, nullptr);
                g->setAniShader(0);
                g->drawEmptyButton(menuAni, kRowDetail, frame, 0, p, preview, active, nullptr, false, 0, 0);
            } else {
                g->drawButton(menuAni, kRowDetail, frame, p, preview, {.active = active});
            }
            // Drawn after the milestone's frame so that the mark lies on top of it.
            if (m->taken) g->drawAniOneFrame(menuAni, p, kRowDetail, 28, nullptr);
        }
    }

    if (kind != DungeonInfo::FENRIR) {
        // The arrows show only where a step is possible, matching the limits in the two level
        // handlers: none down at level 1, none up at the dungeon's current level.
        if (selectedLevel > 1)
            g->drawButton(menuAni, kRowDetail, 6, at, [this](int) { doButtonClearPrevLevelDungeon(); },
                          {.active = active});
        if (selectedLevel < d->getDungeonLevel())
            g->drawButton(menuAni, kRowDetail, 7, at, [this](int) { doButtonNextLevelDungeon(); }, {.active = active});
    }
    g->drawButton(menuAni, kRowDetail, 23, at, [this](int) { doButtonHidePopup(); }, {.active = active});
    if (active) g->setBackButtonAction([this](int) { doButtonHidePopup(); }, 1);

    // The preview is drawn last and at full size, apart from the popup's own scale.
    if (popupArg == 1 && shownMilestone) {
        g->setAniSize(1.0f);
        // Darkens all that was drawn so far. Alpha and colour must both be put back before the
        // panel, or the preview itself would come out dark and half transparent.
        g->setAlphaF(0.5f);
        g->setColor(0, 0, 0);
        g->fillRect(0.0f, 0.0f, g->width, g->height);
        g->setAlphaF(1.0f);
        g->setColor(255, 255, 255);
        g->drawAniOneFrame(menuAni, at, kRowDetail, 29, nullptr);
        // The milestone's rewards at places 7 on, in slot order; the line they make stands
        // centred in the preview, however many there are.
        std::vector<const REWARD_INFO*> shown;
        for (const REWARD_INFO& r : shownMilestone->rewards)
            if (r.itemId > 0) shown.push_back(&r);
        platform::Vec2 origin = at;
        const int n = static_cast<int>(shown.size());
        float shift = 0.0f;
        if (n > 0) {
            const platform::Vec2 first = g->getObjPos(menuAni, kRowDetail, 29, 7, &origin);
            const platform::Vec2 last = g->getObjPos(menuAni, kRowDetail, 29, 7 + n - 1, &origin);
            // Moves the middle of the used places onto the centre: with places at 200 and 400 and
            // the centre at 360, the shift is 60. For a single reward, first and last are the same
            // place, so it lands right on the centre.
            shift = at.x - (first.x + last.x) / 2.0f;
        }
        for (int i = 0; i < n; ++i) {
            const REWARD_INFO& r = *shown[static_cast<std::size_t>(i)];
            platform::Vec2 p = g->getObjPos(menuAni, kRowDetail, 29, 7 + i, &origin);
            p.x += shift;
            lm->drawItemIcon(p, r.itemId, 1.0f, 1, 0, nullptr);
            g->fntSetSize(0.34f * s);
            g->drawString(p.x, p.y + 60.0f * s, "x" + RXUtil::addComma(r.amount.str()), 0x11);
        }
        // Uses input because active is false for as long as the preview is open; with active this
        // button could never close it.
        g->drawButton(menuAni, kRowDetail, 30, at, [this](int) { doCloseFenrirDamageRewardPopup(); },
                      {.active = input});
        g->setBackButtonAction([this](int) { doCloseFenrirDamageRewardPopup(); }, 1);
    }
    // Back to normal size, or whatever is drawn after the popup would keep its scale.
    g->setAniSize(1.0f);
    if (closed) drawState = kList;
}
