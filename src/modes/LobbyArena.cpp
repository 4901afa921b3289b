// LobbyArena: the main view, the battle bar, the player card, the league-change overlay and the
// main view's buttons.
#include "modes/LobbyArena.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/ModeActions.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// While the stage info holds this battle mode, drawMain gives the whole frame to the battle bar.
constexpr int kArenaArenaBattleMode = 22;
// The game state in which the bar's end button can be pressed.
constexpr int kFightingState = 21;
constexpr int kEnterSound = 100002;
// Main view placements the sheets were laid out against (design pixels).
// The own card's drop is from the top of the 1400-high design, which stands about the screen's
// centre as the sheets do: on a taller phone it keeps its place among the buttons.
constexpr float kOwnCardDrop = 1110.0f;
// Half of the 1400 design height. It turns the own card's drop into an offset from the centre:
// 1110 - 700 = 410 design pixels below it, times the screen scale.
constexpr float kDesignHalfHeight = 700.0f;
constexpr float kOwnCardSize = 0.95f;
constexpr float kHelpButtonRight = 15.0f;
constexpr float kLeagueButtonRight = 20.0f;
constexpr float kLeagueButtonUp = 150.0f;
constexpr float kTop3FigureScale = 0.6f;

}  // namespace

// The text is made on a copy, since setString is called on the number itself and v is const. Where
// it leaves displayText empty, str() supplies the text.
std::string LobbyArena::display(const RXInteger& v) {
    RXInteger copy = v;
    copy.setString();
    return copy.displayText.empty() ? copy.str() : copy.displayText;
}

// A missing area and one without height both take the 120-pixel fallback, scaled to the screen, so
// rows still have a pitch to be laid out by.
float LobbyArena::rowPitch(RXGraphics* g, RXAnimationInfo* ani, int row, int frame) {
    AREARECT* r = g->getHitRect(ani, row, frame, 0, 0);
    return r && r->height > 0 ? r->height : 120.0f * g->scale;
}

LobbyArena::LobbyArena() : overlay(std::make_unique<RXUICanvas>()) {}

LobbyArena::~LobbyArena() = default;

// True while either a request or the platform SDK is at work; a null SDK instance counts as idle.
// The flags can change between two calls, so drawMain asks again for the records and for the
// popups.
bool LobbyArena::busy() const {
    HivePlugin* sdk = HivePlugin::Instance();
    return HttpRequestInfo::Instance()->busy.load() || (sdk && sdk->sdkBusy);
}

// Sheets, lobby and arena are fetched before the state is set, because setState looks at the arena
// for a pending league change and may open the overlay with it.
void LobbyArena::init() {
    resetUiCanvas();
    RXGraphics* g = RXGraphics::Instance();
    graphics = g;
    auto take = [g](const char* name) { return g->takeAnimation(name); };
    menuAni = take("velmarch_menu");
    menu1Ani = take("velmarch_menu1");
    menu2Ani = take("velmarch_menu2");
    lobby = LobbyManager::Instance()->lobbyMain;
    arena = UserDataManager::Instance()->getArenaManager();
    // No state passed to setState here equals -1, so the call below gets past its same-state
    // return even when the tab was left in state 0.
    state = -1;
    setState(0);
    // Ticker 10 drives frame 0 of the main view, so it is reset on each init rather than going on
    // from the last visit.
    tickers[10].reset(-1);
    tickers[11].reset(-1);
    RXSound::Instance()->playEffect(std::to_string(kEnterSound) + ".mp3");
    // The own card and versus figure show the army as it is now.
    if (PlayerBattleInfo* own = UserDataManager::Instance()->getPlayerBattleInfo())
        arena->myInfo->setPlayerBattleInfoJsonData(own->getPlayerBattleInfoJson());
}

// Setting the current state again does nothing. Popup states start the opening motion, except 7,
// which leaves the popup's motion as it stands. popupArg is cleared on entering 1 to 9 but kept on
// a return to 0.
void LobbyArena::setState(int s) {
    if (s == state) return;
    state = s;
    // No row count is -1, so the next drawRows sets its scroll up anew, even if the new list is as
    // long as the last one.
    scrollCount = -1;
    if ((s >= 1 && s <= 6) || s == 8 || s == 9) showPopup(0, 0);
    if (s >= 1 && s <= 9) popupArg = 0;
    // arena is null until init has run. While a league change is pending, each real change of
    // state starts its overlay again, which matters after a popup closes, as the overlay is drawn
    // in state 0 alone.
    if (arena && arena->leagueChangePending) doShowLeagueChangeEvent();
}

void LobbyArena::drawRows(int count, platform::Vec2 top, float rowPitch, int rows, unsigned char input,
                          const std::function<void(int, platform::Vec2)>& draw) {
    RXGraphics* g = RXGraphics::Instance();
    // Whole pixels, as the scroll counts them: its end then shows the last row whole.
    const float pitch = std::max(1.0f, std::round(rowPitch));
    // Example for the steps below: a pitch of 119.6 rounds to 120, and five rows make a view of
    // 600.
    const float view = pitch * static_cast<float>(rows);
    // top is the centre of the first row, not its upper edge, so the window starts half a pitch
    // higher: with top.y 400 and pitch 120 it runs from 340 to 940.
    const float windowTop = top.y - pitch / 2;
    // The scroll is set up only for a new count, so the place the player has scrolled to lasts
    // from frame to frame. A count that changes while the popup is open starts the list over.
    if (scrollCount != count) {
        // Offsets from the list's top, which moves with the popup's opening scale.
        g->setScroll(&scroll, count, 0, static_cast<int>(pitch), 0, static_cast<int>(pitch), static_cast<int>(view), 0,
                     10, false, 0, 1.0f);
        // Shown where it starts: no slide-in from the screen's top.
        scroll.shown = scroll.target;
        scrollCount = count;
    }
    // The window is written every frame, apart from the setup above, because top moves while the
    // popup eases open.
    scroll.windowX = 0.0f;
    scroll.windowY = windowTop;
    scroll.windowW = g->width;
    scroll.windowH = view;
    g->setScrollRect(0.0f, windowTop, g->width, view);
    // The list takes touches only with input on and the popup at 0.9 of its size or more.
    const int at = g->getScrollPos(&scroll, input && popupScale >= kScrollFromScale ? 1 : 0, 0);
    // A row moving across the window's edge shows only its part inside; its buttons answer
    // only there (they carry the list).
    g->setClip(0.0f, windowTop, g->width, view, 0);
    // Set just for the loop below: row painters such as drawOnePlayer hand it to their buttons. It
    // has to be null again afterwards, or a button outside the list would be tied to this scroll.
    rowScroll = &scroll;
    const float half = pitch / 2;
    for (int i = 0; i < count; ++i) {
        // With top.y 400, pitch 120 and a window from 340 to 940, an offset of -120 puts row 0 at
        // 280; its lower edge, 340, is within the slack and it is skipped. Row 5 lands at 880 and
        // is drawn; row 6 at 1000 starts at 940 and is skipped.
        const float y = top.y + static_cast<float>(at) + pitch * static_cast<float>(i);
        // (A pixel's slack: a row scrolled just out is not drawn for a rounding's sake.)
        if (y + half <= windowTop + 1.0f || y - half >= windowTop + view - 1.0f) continue;
        draw(i, platform::Vec2(top.x, y));
    }
    rowScroll = nullptr;
    g->reSetClip();
}

// Works out pitch, row count and first row from the sheet's areas, then leaves scrolling and
// clipping to drawRows. Dividing by the popup's scale cancels the opening motion: a row of 120
// measured at half scale gives 60, and 60 / 0.5 is 120 again.
void LobbyArena::drawRowsInArea(int count, int areaFrame, float areaSize, int rowRow, int rowFrame, unsigned char input,
                                const std::function<void(int, platform::Vec2)>& draw) {
    RXGraphics* g = RXGraphics::Instance();
    const AREARECT* window = g->getHitRect(menu1Ani, kMainRow, areaFrame, 0, 0);
    // Laid out as in the opened popup, as the other lists are: the scroll keeps its geometry
    // while the popup eases open.
    const float opened = popupScale > 0.0f ? popupScale : 1.0f;
    // Whole pixels, as drawRows lays the rows out; a window made for n rows holds n at any
    // design scale (the pitch's rounding may take a pixel or two past it).
    const float pitch = std::round(rowPitch(g, menu1Ani, rowRow, rowFrame) * g->aniSize / opened);
    // Nothing is drawn without a usable window. The pitch test also guards the division by it
    // below.
    if (!window || window->height <= 0 || pitch < 1.0f) return;
    const float height = window->height * areaSize / opened;
    // The 0.1 makes up for a rounded pitch: 598 / 120 is 4.98, which would cut to 4 but gives 5
    // with it, while 580 / 120 still gives 4. A window lower than one row still gets one.
    const int rows = std::max(1, static_cast<int>(height / pitch + 0.1f));
    // The area's y is its upper edge measured from the screen centre; half a pitch is added in the
    // call because drawRows wants the first row's centre.
    const float top = g->centerY + window->y * areaSize / opened;
    drawRows(count, platform::Vec2(g->centerX, top + pitch / 2), pitch, rows, input, draw);
}

// The shift carries the icon from its own x in frame 5 to the text's x; the gap and half the
// text's width then move it left. With scale 1, gap 20 and a text 80 wide, it ends 60 left of the
// text's x. Only x is corrected: the caller's pos.y must already suit frame 5.
void LobbyArena::drawStatIcon(platform::Vec2 pos, int textRow, int textFrame, int textObject, const std::string& text,
                              int icon, float gap) {
    RXGraphics* g = RXGraphics::Instance();
    const float shift = g->getObjX(menu1Ani, textRow, textFrame, textObject) - g->getObjX(menu1Ani, kCardRow, 5, icon);
    g->drawAniOneObj(menu1Ani, platform::Vec2(pos.x + shift - gap * g->scale - g->getStringLen(text, 0).x / 2, pos.y),
                     kCardRow, 5, icon, nullptr);
}

// The state goes back to 0 first, which also restarts a waiting league-change overlay; the badges
// are refreshed only on request.
void LobbyArena::afterClose(bool recheck) {
    setState(0);
    if (recheck) refreshArenaBadges();
}

// Draws the close button, which travels out from the centre with the popup's scale, and steps the
// popup's motion. The result turns true when the closing motion is over, which is the caller's
// moment for afterClose.
bool LobbyArena::drawClose(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 pos(g->centerX, g->centerY + 620.0f * g->scale * popupScale);
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kCloseRow, 0, pos, [this](int) { doHidePopup(); },
                        {.active = input});
    // Without input the back button is left alone, so it cannot close the popup during a request.
    if (input) g->setBackButtonAction([this](int) { doHidePopup(); }, 1);
    return getPopupScale();
}

// size multiplies the current drawing size instead of replacing it, so an icon inside an easing
// overlay grows with it. The old size is put back for what is drawn next.
void LobbyArena::drawLeagueIcon(platform::Vec2 pos, int icon, float size) {
    RXGraphics* g = RXGraphics::Instance();
    const float keep = g->aniSize;
    g->setAniSize(keep * size);
    g->drawAniOneFrame(menu1Ani, pos, kLeagueIconRow, icon, nullptr);
    g->setAniSize(keep);
}

// --- [SECTION] main view

void LobbyArena::drawMain(unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    // Buttons are put up again as each frame is drawn, so the list starts empty.
    g->resetButton();
    const bool input = drawState == 0 && !busy();
    // During an arena battle the bar is all that is drawn: the popups and the league-change
    // overlay below are not reached.
    if (GameManager::Instance()->stageInfo.battleMode == kArenaArenaBattleMode) {
        drawIngameBottomUI();
        return;
    }
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    const platform::Vec2 origin(g->centerX, g->centerY);
    const float s = g->scale;

    g->setColor(0, 0, 0);
    g->setAlphaF(0.5f);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->setAlphaF(1.0f);
    g->drawAniOneFrame(menuAni, origin, 23, 14, nullptr);
    g->drawAniOneFrame(menu1Ani, origin, kMainRow, 38, nullptr);
    // Frame 0 shows it over its bar, when it is drawn below.
    g->setObjStr(menu1Ani, kMainRow, 0, 20, display(items->get(ItemInfo::ARENA_COIN)));

    // The three best players; while a request runs their records may be replaced: none drawn.
    const bool requesting = busy();
    g->drawAniOneFrame(menu1Ani, origin, kMainRow, 41, nullptr);
    // Places without a record get empty texts, so nothing stale stands there. Name and score
    // objects go in pairs: 16 and 17 for the first place, 20 and 21 for the third.
    for (int i = 0; i < 3; ++i) {
        const bool has = !requesting && i < static_cast<int>(arena->topRankers.size());
        const auto& p = has ? arena->topRankers[static_cast<std::size_t>(i)] : nullptr;
        g->drawAniOneObjStr(menu1Ani, origin, kMainRow, 41, 16 + 2 * i, p ? p->nickname : "", nullptr);
        g->drawAniOneObjStr(menu1Ani, origin, kMainRow, 41, 17 + 2 * i, p ? display(p->score.get()) : "", nullptr);
    }
    g->drawAniOneFrame(menu1Ani, origin, kMainRow, 0, &tickers[10]);
    // The figures come after frame 0 so that they stand over it.
    for (int i = 0; !requesting && i < 3 && i < static_cast<int>(arena->topRankers.size()); ++i) {
        // A shared copy: the button's action holds it too, so the record outlives a replaced
        // topRankers list.
        std::shared_ptr<ArenaPlayerInfo> p = arena->topRankers[static_cast<std::size_t>(i)];
        const platform::Vec2 at = g->getObjPos(menu1Ani, kMainRow, 41, 13 + i, nullptr);
        // Four tickers for each figure: the third uses 8 to 11, the last of the twelve.
        const std::size_t t = static_cast<std::size_t>(i) * 4;
        arena->drawPlayer(p, at, kTop3FigureScale, &top3Tickers[t], &top3Tickers[t + 1], &top3Tickers[t + 2],
                          &top3Tickers[t + 3]);
        // The player's own figure gets no profile button. The others do not depend on input, but
        // they are absent while a request runs, since the loop is then skipped.
        if (p->accountId != UserDataManager::Instance()->accountId)
            g->drawEmptyButton(
                menu1Ani, kMainRow, 47, 0, at, [this, p](int) { doShowPlayerInfo(p); }, true, nullptr, false, 0, 0);
    }

    // Ticket and league panel.
    // The coins' information button beside their count says what the number is.
    const platform::Vec2 help = g->getObjPos(menu1Ani, kMainRow, 0, 18, nullptr);
    // init may have run before the lobby view existed; the manager is then asked for it here.
    if (LobbyMain* main = lobby ? lobby : LobbyManager::Instance()->lobbyMain)
        main->drawMoneyItemHelpInfo(ItemInfo::ARENA_COIN, platform::Vec2(help.x + kHelpButtonRight * s, help.y), input);
    g->drawAniOneFrame(menu1Ani, origin, kMainRow, 1, nullptr);
    g->drawAniOneObjStr(menu1Ani, origin, kMainRow, 1, 3,
                        std::to_string(arena->getTickets()) + " / " + std::to_string(arena->maxTickets), nullptr);
    g->drawAniOneObjStr(menu1Ani, origin, kMainRow, 1, 2, RXUtil::TimeToString6(arena->getSeasonEndRemainTime()),
                        nullptr);
    g->drawAniOneObjStr(menu1Ani, origin, kMainRow, 1, 1, arena->currentLeague ? arena->currentLeague->name : "",
                        nullptr);
    if (arena->currentLeague)
        drawLeagueIcon(g->getObjPos(menu1Ani, kMainRow, 1, 0, nullptr), arena->currentLeague->icon, 0.75f);
    LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu1Ani, kMainRow, 0, 11, nullptr), arena->ticketItem, 0.8f, 0,
                                           0, nullptr);
    // The league list's button is an empty one using frame 47's area, placed 20 design pixels
    // right of and 150 above object 6.
    const platform::Vec2 leagues = g->getObjPos(menu1Ani, kMainRow, 0, 6, nullptr);
    g->drawEmptyButton(
        menu1Ani, kMainRow, 47, 0, platform::Vec2(leagues.x + kLeagueButtonRight * s, leagues.y - kLeagueButtonUp * s),
        [this](int) { doButtonShowArenaLeagueInfo(); }, true, nullptr, false, 0, 0);
    // The countdown shows only while tickets are still being refilled. It is in minutes and
    // seconds: 125 seconds left reads 02:05.
    if (!arena->isTicketFull()) {
        const long long left = arena->getTicketGenRemainTime();
        g->drawAniOneFrame(menu1Ani, origin, kMainRow, 19, nullptr);
        g->drawAniOneObjStr(menu1Ani, origin, kMainRow, 19, 1, app::Format("%02lld:%02lld", left / 60, left % 60),
                            nullptr);
    }

    g->drawButton(menu1Ani, kMainRow, 2, origin, [this](int) { doShowRewardPopup(); }, {.active = input});
    g->drawButton(menu1Ani, kMainRow, 3, origin, [this](int) { doShowArenaShopPopup(); },
                  {.active = input, .dot = arena->shopBadge});
    {
        // Only the card's drawing size shrinks to 0.95; its place is worked out from the screen
        // scale and does not move.
        const float keep = g->aniSize;
        g->setAniSize(keep * kOwnCardSize);
        drawOnePlayer(arena->myInfo, platform::Vec2(g->centerX, g->centerY + (kOwnCardDrop - kDesignHalfHeight) * s),
                      input);
        g->setAniSize(keep);
    }
    g->drawButton(menu1Ani, kMainRow, 42, origin, [this](int) { doButtonShowRanking(); }, {.active = input});
    g->drawButton(menu1Ani, kMainRow, 45, origin, [this](int) { doShowArenaBattleLogPopup(); }, {.active = input});
    g->drawButton(menu1Ani, kMainRow, 62, origin, [this](int) { doButtonShowArenaLeagueTop3Info(); },
                  {.active = input});

    // Per-battle rewards.
    platform::Vec2 bottom(g->centerX, g->height);
    g->drawAniOneFrame(menu1Ani, bottom, kMainRow, 4, nullptr);
    // Both reward slots are written, the unused one with an empty text; the icons are then drawn
    // for existing rewards only. Slot 0 uses icon object 3 and text 4, slot 1 uses 6 and 7.
    for (int i = 0; i < 2; ++i) {
        const REWARD_INFO& r = arena->battleRewards[static_cast<std::size_t>(i)];
        const bool has = i < arena->battleRewardCount;
        g->drawAniOneObjStr(menu1Ani, bottom, kMainRow, 4, i == 0 ? 4 : 7, has ? display(r.amount.get()) : "", nullptr);
    }
    for (int i = 0; i < 2 && i < arena->battleRewardCount; ++i)
        LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu1Ani, kMainRow, 4, i == 0 ? 3 : 6, &bottom),
                                               arena->battleRewards[static_cast<std::size_t>(i)].itemId, 1.0f, 0, 0,
                                               nullptr);

    // When no battle is possible, a plain frame without a button takes the place of the battle
    // button.
    if (arena->isCanBattle()) {
        g->drawButton(menu1Ani, kMainRow, 35, origin, [this](int) { doButtonGetArenaEnemies(); },
                      {.active = input, .dot = arena->arenaBadge});
    } else {
        g->drawAniOneFrame(menu1Ani, origin, kMainRow, 37, nullptr);
    }
    g->drawButton(menu1Ani, kMainRow, 15, origin, [this](int) { doButtonArenaClose(); }, {.active = input});
    // Back leaves the arena only when no popup is open; an open popup sets its own back action
    // through drawClose.
    if (input && state == 0) g->setBackButtonAction([this](int) { doButtonArenaClose(); }, 1);

    drawFade();
    // Popups have their own input flag: it follows running requests but, unlike the main view's,
    // not drawState.
    const unsigned char popupInput = busy() ? 0 : 1;
    switch (state) {
        case 1:
            drawRewardPopup(popupInput);
            break;
        case 2:
            drawArenaShopPopup(popupInput);
            break;
        case 3:
            drawArenaEnemiesPopup(popupInput);
            break;
        case 4:
            drawArenaBattleLogPopup(popupInput);
            break;
        case 5:
            drawRanking(popupInput);
            break;
        case 6:
            drawLeagueInfoPopup(popupInput);
            break;
        case 7:
            drawEnemyInfoPopup(0);
            break;
        case 8:
            drawEnemyInfoPopup(popupInput);
            break;
        case 9:
            drawLeagueTop3InfoPopup(popupInput);
            break;
        default:
            break;
    }
    // Drawn last so that it lies over the main view, its full-screen button included.
    drawLeagueChangeEvent();
}

// --- [SECTION] the battle bar

void LobbyArena::drawIngameBottomUI() {
    RXGraphics* g = RXGraphics::Instance();
    platform::Vec2 pos(g->centerX, g->height);
    // May be null: the opponent's panel is then left out, while the end button and the battle
    // controls are still drawn.
    std::shared_ptr<ArenaPlayerInfo> p = arena->opponent;
    if (p) {
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 17, 0, nullptr);
        // Rank 2 shows medal object 13 with the number left empty, rank 57 shows its number, and
        // rank 0 shows neither.
        const int rank = static_cast<int>(p->rank);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 17, 10, "", nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 17, 11, rank > 3 ? std::to_string(rank) : "", nullptr);
        if (rank >= 1 && rank <= 3) g->drawAniOneObj(menu1Ani, pos, kMainRow, 17, 11 + rank, nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 17, 17, p->nickname, nullptr);
        const std::string power = display(p->power);
        const std::string score = display(p->score.get());
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 17, 18, power, nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 17, 21, score, nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 17, 25, std::to_string(arena->winPoints), nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 17, 29, std::to_string(arena->lossPoints), nullptr);
        // The numbers say what they are: the card's power and score icons, the points' captions.
        auto onCardLine = [&](int object) {
            // drawStatIcon places frame 5 by the card's layout, so y is moved by the difference
            // between the bar's text line and the card's. If the bar's text is at -90 and the
            // card's at 30, the icon goes up by 120.
            return platform::Vec2(
                pos.x, pos.y + g->getObjY(menu1Ani, kMainRow, 17, object) - g->getObjY(menu1Ani, kCardRow, 3, 3));
        };
        drawStatIcon(onCardLine(18), kMainRow, 17, 18, power, 0, kPowerIconGap);
        drawStatIcon(onCardLine(21), kMainRow, 17, 21, score, 1, kScoreIconGap);
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 17, 26, nullptr);
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 17, 30, nullptr);
        LobbyManager::Instance()->drawSmallJobFace(g->getObjPos(menu1Ani, kMainRow, 17, 15, &pos), p->job, 1.0f);
    }
    if (GameManager::Instance()->state == kFightingState) {
        g->drawButton(menu1Ani, kMainRow, 18, pos, [this](int) { doButtonInGameEnd(); }, {});
    } else {
        // Between fights the same end button, greyed and without a touch area.
        g->setAniShader(1);
        g->drawAniOneFrame(menu1Ani, pos, kMainRow, 18, nullptr);
        // The shader stays set on the graphics, so it has to be switched back or the battle
        // controls below would be greyed too.
        g->setAniShader(0);
    }
    // The lobby's battle controls, as every fight's bar has them.
    if (lobby) {
        lobby->drawActiveSkills(1);
        lobby->drawDamageMeter();
        lobby->drawDamageMeterButton(pos, 1);
    }
}

// Giving up puts the battle into its lost state at once, with no question asked first.
void LobbyArena::doButtonInGameEnd() { GameManager::Instance()->setState(GameManager::kStateLost); }

// --- [SECTION] the player card

void LobbyArena::drawRank(int frame, platform::Vec2 pos, int rank, int medalBase, int numberObject, int textObject) {
    RXGraphics* g = RXGraphics::Instance();
    // medalBase is the object just before the first medal: with base 10, rank 2 draws object 12.
    // Rank 0 fits neither branch and draws nothing, unlike the dash on the player card.
    if (rank >= 1 && rank <= 3) {
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, frame, textObject, "", nullptr);
        g->drawAniOneObj(menu1Ani, pos, kMainRow, frame, medalBase + rank, nullptr);
    } else if (rank > 3) {
        g->drawAniOneObj(menu1Ani, pos, kMainRow, frame, numberObject, nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kMainRow, frame, textObject, std::to_string(rank), nullptr);
    }
}

// Draws the card of the player or of anyone else; the account id decides the plate and whether
// there is a profile button. The texts come from frame 3 in both cases.
void LobbyArena::drawOnePlayer(std::shared_ptr<ArenaPlayerInfo> p, platform::Vec2 pos, unsigned char input) {
    if (!p) return;
    RXGraphics* g = RXGraphics::Instance();
    const bool own = p->accountId == UserDataManager::Instance()->accountId;
    g->drawAniOneFrame(menu1Ani, pos, kCardRow, own ? 2 : 1, nullptr);
    const std::string power = display(p->power);
    const std::string score = display(p->score.get());
    g->drawAniOneObjStr(menu1Ani, pos, kCardRow, 3, 2, p->nickname, nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kCardRow, 3, 3, power, nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kCardRow, 3, 7, score, nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kCardRow, 3, 8, RXStringTable::text(kLevelString) + std::to_string(p->level),
                        nullptr);
    // The icons stand left of their texts, however long the texts are.
    drawStatIcon(pos, kCardRow, 3, 3, power, 0, kPowerIconGap);
    drawStatIcon(pos, kCardRow, 3, 7, score, 1, kScoreIconGap);
    const int rank = static_cast<int>(p->rank);
    // Ranks 1 to 3 draw medal objects 4 to 6 and blank the number.
    if (rank >= 1 && rank <= 3) {
        g->drawAniOneObjStr(menu1Ani, pos, kCardRow, 3, 1, "", nullptr);
        g->drawAniOneObj(menu1Ani, pos, kCardRow, 3, 3 + rank, nullptr);
    } else {
        // Not ranked yet (rank 0): a dash on the plate, not a place that means nothing.
        g->drawAniOneObj(menu1Ani, pos, kCardRow, 3, 0, nullptr);
        g->drawAniOneObjStr(menu1Ani, pos, kCardRow, 3, 1, rank >= 1 ? std::to_string(rank) : "-", nullptr);
    }
    platform::Vec2 at = pos;
    // The face's place is read from frame 1 for the own card as well, although that card is drawn
    // with frame 2.
    const platform::Vec2 face = g->getObjPos(menu1Ani, kCardRow, 1, 3, &at);
    LobbyManager::Instance()->drawSmallJobFace(face, p->job, 1.0f);
    // rowScroll ties the button to the list being drawn and is null for a card outside a list. The
    // action holds p, so the record lives as long as the button.
    if (!own)
        g->drawEmptyButton(
            menu1Ani, kMainRow, 50, 0, face, [this, p](int) { doShowPlayerInfo(p); }, input != 0, rowScroll, false, 0,
            0);
}

// The main lobby's profile popup (request 44 first when the army is not loaded yet).
void LobbyArena::doShowPlayerInfo(std::shared_ptr<ArenaPlayerInfo> player) {
    if (LobbyMain* main = lobby ? lobby : LobbyManager::Instance()->lobbyMain) main->doShowPlayerInfo(std::move(player));
}

// --- [SECTION] the league-change overlay

void LobbyArena::doShowLeagueChangeEvent() {
    // An open popup has to go first, as the overlay is drawn in state 0 alone; setState(0) then
    // starts the overlay again.
    if (popupShown) hidePopup(-1, 1, 0);
    // The overlay is a canvas of its own and does not go through init, so it is given its graphics
    // here.
    overlay->graphics = RXGraphics::Instance();
    overlay->showPopup(0, 0);
    arena->leagueChangePending = true;
}

void LobbyArena::drawLeagueChangeEvent() {
    if (state != 0 || !arena->leagueChangePending) return;
    RXGraphics* g = RXGraphics::Instance();
    overlay->drawFade();
    const float keep = g->aniSize;
    g->setAniSize(keep * overlay->popupScale);
    // The scale can pass 1 during the motion, but the alpha must not: a scale of 1.05 still draws
    // at alpha 1.
    g->setAlphaF(overlay->popupScale > 1.0f ? 1.0f : overlay->popupScale);
    // Kind 1 is a rise; any other value is shown as a drop. The icon's object differs between the
    // two rows, 11 and 10.
    const int row = arena->leagueChangeKind == 1 ? kLeagueUpRow : kLeagueDownRow;
    platform::Vec2 center(g->centerX, g->centerY);
    g->drawAniOneFrame(menu1Ani, center, row, 0, &overlay->tickers[0]);
    if (arena->currentLeague) {
        g->drawAniOneObjStr(menu1Ani, center, row, 0, 6, arena->currentLeague->name, nullptr);
        drawLeagueIcon(g->getObjPos(menu1Ani, row, 0, arena->leagueChangeKind == 1 ? 11 : 10, &center),
                       arena->currentLeague->icon, 1.0f);
    }
    // Size and alpha are restored before the early return below, or the rest of the frame would be
    // drawn with the overlay's.
    g->setAniSize(keep);
    g->setAlphaF(1.0f);
    // A touch anywhere, or the back button, starts the closing motion; the pending flag stays set
    // until that motion ends.
    auto close = [this](int) { overlay->hidePopup(-1, 1, 0); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, true, nullptr, 0, 0);
    g->setBackButtonAction(close, 1);
    // What follows runs once per league change: when the closing motion is over, the flag is
    // cleared, and the test at the top then keeps later frames out.
    if (!overlay->getPopupScale()) return;
    arena->leagueChangeKind = 0;
    arena->leagueChangePending = false;
    // The new league's standings, and the battle data of its best three.
    HttpManager* runner = UserDataManager::Instance()->getHttpManager();
    // The action is set before the request goes out. It runs once the standings are in, as it
    // needs the new topRankers to choose from.
    runner->setOkAction([this] {
        std::vector<unsigned long long> ids;
        // Handles fewer than three ranked players and asks only for those whose battle data is not
        // loaded; with none missing, no second request is sent.
        for (std::size_t i = 0; i < 3 && i < arena->topRankers.size(); ++i)
            if (!arena->topRankers[i]->isBattleDataLoaded()) ids.push_back(arena->topRankers[i]->accountId);
        if (!ids.empty())
            UserDataManager::Instance()->getHttpManager()->doNetSendGetPlayerData(ids, &arena->topRankers);
    });
    runner->doNetSendGetTopRankers("herowar", nullptr, nullptr);
}

// --- [SECTION] buttons

void LobbyArena::doButtonArenaClose() {
    // Leaves by switching the lobby's tab; without a lobby it does nothing. The arena view's own
    // data stays as it is.
    if (lobby) lobby->setState(LobbyMain::kTabMain);
}

// popupArg marks the enemy request as running; entering a popup state clears it in setState. The
// answer goes into arena->enemies, and the list is shown from the request's ok action, not from
// here.
void LobbyArena::doButtonGetArenaEnemies() {
    popupArg = 1;
    HttpManager* runner = UserDataManager::Instance()->getHttpManager();
    runner->setOkAction([this] { doShowArenaEnemiesPopup(); });
    runner->doNetSendGetEnemysInfo("herowar", &arena->enemies);
}
