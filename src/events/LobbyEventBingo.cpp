// LobbyEventBingo: the bingo's gacha view, boards view and package shop.
#include "events/LobbyEventBingo.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/PluginAdMob.h"
#include "engine/RXUtil.h"
#include "events/BoardEventScreens.h"
#include "events/BingoEventInfo.h"
#include "events/EventListRows.h"
#include "events/EventPackageInfo.h"
#include "events/PrizePreview.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyVehicle.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {

// Row and frame numbers into the "velmarch_menu" layout, while the kBingoMenu1 pair indexes
// "velmarch_menu1". Both layouts are null-checked before use, so without them the screen loses a
// backdrop or a button but still draws.
constexpr int kMenuBackRow = 23, kMenuBackFrame = 14, kMenuCloseRow = 79;
constexpr int kBingoMenu1DimRow = 48, kBingoMenu1DimFrame = 5;
constexpr float kSkipSpeed = 4.0f;
// Distances here are in layout units and are multiplied by the screen scale where they are used.
// At scale 2 on a screen 2000 high, the bottom anchor lands at 2000 - 250 * 2 = 1500. The gacha
// buttons and the boards' reward strip share this anchor.
constexpr float kButtonsRise = 250.0f;
constexpr float kDailyRewardX = -260.0f, kDailyRewardY = -400.0f, kDailyRewardScale = 0.8f;
constexpr float kBingoCloseDrop = 620.0f;
// "velmarch_menu" row 80 frame 2: the information button laid over an icon.
constexpr int kInfoRow = 80, kInfoFrame = 2, kInfoObject = 1;
// "velmarch_menu1" row 3 frame 8: the help button, from the layout anchor.
constexpr int kHelpRow = 3, kHelpFrame = 8;
// The special reward's showcase: a vehicle small, a wing raised above its plate, anything
// else larger and nearly at the plate's point.
constexpr float kVehicleScale = 0.4f;
constexpr float kWingScale = 0.5f, kWingRise = 50.0f;
constexpr float kShowcaseScale = 0.8f, kShowcaseRise = 10.0f;

RXAnimationInfo* takeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

std::string big(const RXCryptoInteger& v) { return RX::bigNumberText(v.get()); }

}  // namespace

// The tickers set to -1 run as loops, while m_pull gets 1 for a single pass, whose end
// drawGachaCanvas waits for. The result of taking "treasurebox" is not kept, as no drawing here
// uses it directly.
LobbyEventBingo::LobbyEventBingo() {
    eventAni = takeAni("Event7");
    menuAni = takeAni("velmarch_menu");
    menu1Ani = takeAni("velmarch_menu1");
    takeAni("treasurebox");
    for (RXTicker* t : {&m_machine, &m_front, &m_decoration, &m_showcase, &m_unitIcon}) t->reset(-1);
    m_pull.reset(1);
}

// Puts the block tickers back to looping, which the line highlight needs. It runs on init and
// again after each clear animation in drawBingoBoard, because claiming a mission switches the same
// tickers to a single pass.
void LobbyEventBingo::loopBlocks() {
    for (RXTicker& t : m_blocks) t.reset(-1);
}

// Must run before the first drawMain, which draws nothing while event is null. The event is held
// as a raw pointer and read on each frame, so it has to outlive its use here.
void LobbyEventBingo::init(BingoEventInfo* e) {
    event = e;
    control.init(e);
    eventManager = UserDataManager::Instance()->getEventManager();
    RXGraphics* g = RXGraphics::Instance();
    // Pins the layout to the bottom of the screen. If the screen is 200 pixels taller than the
    // scaled design, the origin's y is 200 and the spare space lies above the layout.
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - RXGraphics::kDesignHeight * g->scale);
    drawState = 0;
    // No view has the value -1, so the setState(0) that follows gets past its same-state check
    // whatever view was open before.
    state = -1;
    setState(0);
    loopBlocks();
    // The boards' ad button waits on this; one request for any number of openings.
    if (!PluginAdMob::Instance()->isAvailable()) PluginAdMob::Instance()->loadRewardedAd();
}

// The early return makes enterBoards run only on a real change to state 1, so asking for the
// boards while they are already shown does not enter them again.
void LobbyEventBingo::setState(int s) {
    if (s == state) return;
    state = s;
    if (s == 1) control.enterBoards();
}

void LobbyEventBingo::doExitEvent() {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->setState(LobbyMain::kTabMain);
}

// The controller decides whether a pull may start, and on a refusal the ticker is left alone. On
// success the ticker is rewound for one pass and its speed set back to 1, since a skip during the
// previous pull may have left it at kSkipSpeed.
void LobbyEventBingo::doButtonGachaPick(int count) {
    if (!control.doButtonGachaPick(count)) return;
    m_pull.reset(1);
    m_pull.setSpeed(1.0f);
}

// Skipping only speeds up the pull animation. The reward still comes when the animation ends,
// through the same path as an unskipped pull, and repeated taps set the same speed instead of
// multiplying it.
void LobbyEventBingo::doSkipGachaAnimation() { m_pull.setSpeed(kSkipSpeed); }

// Called from drawGachaCanvas on the frame the pull animation reports its end. This screen only
// reads control.pulling, so leaving the pull state is up to the controller.
void LobbyEventBingo::doRewardGacha() { control.doRewardGacha(); }

// Opens the shop and sizes its scroll list from areas of the layout. The popup is drawn around the
// screen centre, so the list's top is the area's offset added to centerY.
void LobbyEventBingo::doButtonShowPackagePopup() {
    if (!event) return;
    drawState = 1;
    showPopup(0, 0);
    RXGraphics* g = RXGraphics::Instance();
    const float top = g->centerY + g->getAreaY(eventAni, ROW_PANEL, PANEL_PACKAGES, 0);
    const float height = std::max(0.0f, g->getAreaH(eventAni, ROW_PANEL, PANEL_PACKAGES, 0));
    // The lower bound of 1 keeps the row height positive even if the area is missing or rounds
    // down to 0. drawPackagePopup places rows and picks the visible ones by this height.
    const int item = std::max(1, static_cast<int>(g->getAreaH(eventAni, ROW_PANEL, PANEL_PACKAGE_TWO, 0)));
    // Counts just the entries that have a package, because drawPackagePopup skips the others. The
    // two must agree, or the scroll range would not match the rows drawn: five entries with one
    // lacking a package make a list of four.
    int listed = 0;
    for (const auto& p : event->packages) listed += p->package ? 1 : 0;
    g->setScroll(&scroll, listed, static_cast<int>(top), item, static_cast<int>(10 * g->scale), 0,
                 static_cast<int>(height), 0, 100, false, 0, 1.0f);
    // Starts the list at its target position, so it does not glide there from where an earlier
    // opening left it.
    scroll.shown = scroll.target;
    scroll.windowX = 0.0f;
    scroll.windowY = top;
    scroll.windowW = g->width;
    scroll.windowH = height;
}

// Entries without a package are ignored. The purchase is not made here: the store manager runs its
// own check first.
void LobbyEventBingo::doButtonBuyOnePackage(EventPackageInfo* entry) {
    if (entry && entry->package) UserDataManager::Instance()->getStoreManager()->doCheckBeforePurchasePackage(entry->package);
}

// --- One frame

void LobbyEventBingo::drawMain(unsigned char input) {
    // The order is back to front: dimmed background, current view, decoration, help button, fade,
    // then the package popup on top.
    RXGraphics* g = RXGraphics::Instance();
    if (!event || !eventAni) return;
    const platform::Vec2 at = g->lobbyLayoutOrigin;
    g->setColor(0);
    g->setAlphaF(0.5f);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    // Alpha and colour stay set on the shared graphics object, so both are restored after the
    // dimming rectangle. Otherwise the layout would be drawn half transparent and black.
    g->setAlphaF(1.0f);
    g->setColor(0xffffff);
    if (menuAni) g->drawAniOneFrame(menuAni, at, kMenuBackRow, kMenuBackFrame, nullptr);
    for (int f = 0; f < 2; ++f) g->drawAniOneFrame(eventAni, at, ROW_MAIN, f, nullptr);
    // The text is written into the layout's object first and appears when its frame is drawn, so
    // each setObjStr has to come before the matching drawAniOneFrame.
    g->setObjStr(eventAni, ROW_MAIN, MAIN_TICKETS, 2,
                 RX::bigNumberText(UserDataManager::Instance()->getItemInfo()->get(ItemInfo::BINGO_TICKET)));
    g->drawAniOneFrame(eventAni, at, ROW_MAIN, MAIN_TICKETS, nullptr);
    g->setObjStr(eventAni, ROW_MAIN, MAIN_PERIOD, 2,
                 app::FTDateTimeToMonthDayStr(event->startTime) + " ~ " + app::FTDateTimeToMonthDayStr(event->endTime) +
                     " (UTC" + "+9" + ")");
    g->drawAniOneFrame(eventAni, at, ROW_MAIN, MAIN_PERIOD, nullptr);
    // While the popup is open the view underneath is still drawn but gets no input. The popup
    // itself receives the raw input value.
    const unsigned char on = input && drawState == 0 ? 1 : 0;
    if (state == 0)
        drawGachaCanvas(on);
    else
        drawBingoCanvas(on);
    drawAni(eventAni, at, ROW_DECORATION, &m_decoration);
    if (menu1Ani) {
        LobbyMain* main = LobbyManager::Instance()->lobbyMain;
        g->drawButton(menu1Ani, kHelpRow, kHelpFrame, at,
                      [main](int) {
                          if (main) main->doButtonShowCaseHelpPopup(kHelpCase, 0);
                      },
                      {.active = on && !control.pulling && !control.isAnimating()});
    }
    drawFade();
    if (drawState == 1) drawPackagePopup(input);
}

void LobbyEventBingo::drawGachaCanvas(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 at = g->lobbyLayoutOrigin;
    // Read once, so the whole frame sees one value. If doRewardGacha ends the pull further down,
    // the buttons still draw as inactive and gray in this frame and come back in the next.
    const bool pulling = control.pulling;
    const bool on = input && !pulling;
    // During a pull the whole screen becomes one skip button, and the view's own buttons below are
    // inactive because on is false.
    if (pulling)
        g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doSkipGachaAnimation(); }, true, nullptr, 0, 0);
    const auto exit = [this](int) { doExitEvent(); };
    g->drawButton(eventAni, ROW_MAIN, MAIN_EXIT, at, exit, {.active = on});
    if (on) g->setBackButtonAction(exit, 1);
    if (!pulling) {
        drawAni(eventAni, at, ROW_MACHINE, &m_machine);
    } else if (drawAni(eventAni, at, ROW_PULL, &m_pull)) {
        doRewardGacha();
    }
    drawAni(eventAni, at, ROW_MACHINE_FRONT, &m_front);
    g->drawButton(eventAni, ROW_GACHA, GACHA_MISSIONS, at, [this](int) { doButtonBingoMission(); },
                  {.active = on, .dot = event->missionNotice});
    g->drawButton(eventAni, ROW_GACHA, GACHA_PACKAGES, at, [this](int) { doButtonShowPackagePopup(); },
                  {.active = on, .dot = event->packageDailyRewards[0].claimable});
    // The gauge to the special reward: frame 0 the track and count, frame 1 the fill.
    const int goal = event->gachaGoal.getInt();
    g->setObjStr(eventAni, ROW_GACHA, GACHA_GAUGE, 2, std::to_string(event->gachaCount.getInt()) + "/" + std::to_string(goal));
    g->drawAniOneFrame(eventAni, at, ROW_GACHA, GACHA_GAUGE, nullptr);
    // Fills the gauge by clipping its full-width frame. With 20 pulls of a goal of 50 the clip is
    // 0.4 of the width, and a count past the goal is capped at the full width. Requiring a
    // positive goal also avoids dividing by zero.
    if (goal > 0 && event->gachaCount.getInt() > 0) {
        platform::Vec2 o = at;
        const platform::Vec2 fill = g->getObjPos(eventAni, ROW_GACHA, GACHA_FILL, 0, &o);
        const float w = g->getAreaW(eventAni, ROW_GACHA, GACHA_FILL, 0);
        g->setClip(fill.x, fill.y - 30.0f * g->scale,
                   w * std::min(1.0f, static_cast<float>(event->gachaCount.getInt()) / goal), 60.0f * g->scale, 1);
        g->drawAniOneFrame(eventAni, at, ROW_GACHA, GACHA_FILL, nullptr);
        // Without this reset the clip would also cut the reward and buttons drawn next.
        g->reSetClip();
    }
    drawFinalReward(at, input);
    const platform::Vec2 buttons(g->centerX, g->height - kButtonsRise * g->scale);
    g->drawAniOneFrame(eventAni, buttons, ROW_GACHA, GACHA_PANEL, nullptr);
    g->drawButton(eventAni, ROW_GACHA, GACHA_ONE, buttons, [this](int) { doButtonGachaPick(1); },
                  {.active = on, .dot = event->isCanGacha(1), .gray = pulling});
    g->drawButton(eventAni, ROW_GACHA, GACHA_TEN, buttons, [this](int) { doButtonGachaPick(10); },
                  {.active = on, .dot = event->isCanGacha(10), .gray = pulling});
}

// The reward is placed at object 0 of the gauge frame. Drawing order matters: plate first, then
// the showcase or icon, then the received mark on top.
void LobbyEventBingo::drawFinalReward(const platform::Vec2& at, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    platform::Vec2 o = at;
    const platform::Vec2 p = g->getObjPos(eventAni, ROW_GACHA, GACHA_GAUGE, 0, &o);
    const int item = event->specialReward.itemId.getInt();
    // With no item a single space is written, which replaces a name set on an earlier frame.
    g->setObjStr(eventAni, ROW_GACHA, GACHA_GAUGE, 4, item > 0 ? LobbyManager::Instance()->getItemName(item) : " ");
    if (item > 0 && menuAni) {
        // The plate, with the item's information behind it whatever the view's input.
        g->drawAniOneObj(menuAni, p, kInfoRow, kInfoFrame, kInfoObject, nullptr);
        LobbyMain* main = LobbyManager::Instance()->lobbyMain;
        g->drawEmptyButton(menuAni, kInfoRow, kInfoFrame, 0, p,
                           [main, item](int) {
                               if (main) main->doButtonShowItemInfoPopup(item);
                           },
                           true, nullptr, false, 0, 0);
    }
    // A false result means the showcase drew nothing, so the plain prize icon takes its place.
    if (!drawShowcase(p)) boardevents::drawPrizeIcon(p, item, 0.9f);
    if (event->specialReceived) g->drawAniOneFrame(eventAni, p, ROW_GACHA, GACHA_RECEIVED, nullptr);
}

// Returns true only after drawing something. It needs an active PlayerManager and a named
// animation, and a vehicle must also be found in the player's vehicle manager. The animation size
// is shared drawing state, so both drawing paths set it back to 1 before returning.
bool LobbyEventBingo::drawShowcase(const platform::Vec2& p) {
    RXGraphics* g = RXGraphics::Instance();
    PlayerManager* actors = PlayerManager::getActive();
    RXAnimationInfo* ani = actors && !event->showcaseAnimation.empty() ? actors->getPlayerAni(event->showcaseAnimation)
                                                                       : nullptr;
    if (!ani) return false;
    const int kind = GameManager::getDataKind(event->showcaseId);
    if (kind == RX::kPrizeKindVehicle) {
        PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
        VehicleInfo* vehicle = profile ? profile->getVehicleManager()->find(event->showcaseId) : nullptr;
        if (!vehicle) return false;
        g->setAniSize(kVehicleScale);
        LobbyVehicle::drawVehicle(vehicle, ani, p, &m_showcase);
        g->setAniSize(1.0f);
        return true;
    }
    const bool wing = kind == RX::kPrizeKindWing;
    // Keeps the row inside the animation: row 7 of an animation with three rows becomes 2. The
    // size is cast to int before subtracting, so an empty list gives -1, raised to 0, and not a
    // huge unsigned number.
    const int row = std::clamp(event->showcaseRow, 0, std::max(0, static_cast<int>(ani->rows.size()) - 1));
    g->setAniSize(wing ? kWingScale : kShowcaseScale);
    drawAni(ani, platform::Vec2(p.x, p.y - (wing ? kWingRise : kShowcaseRise) * g->scale), row, &m_showcase);
    g->setAniSize(1.0f);
    return true;
}

void LobbyEventBingo::drawBingoCanvas(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 at = g->lobbyLayoutOrigin;
    // Input is held back while a clear animation plays, so the tabs, blocks and mission buttons
    // cannot change the board underneath it.
    const bool on = input && !control.isAnimating();
    // Both the exit button and the device's back button return to the gacha view from here.
    // Leaving the event takes a second step from that view.
    const auto back = [this](int) { setState(0); };
    g->drawButton(eventAni, ROW_MAIN, MAIN_EXIT, at, back, {.active = on});
    if (on) g->setBackButtonAction(back, 1);
    for (int i = 0; i < BingoEventInfo::kBoards; ++i) {
        // Each tab has two neighbouring frames, plain then selected. Board 1 uses frame 4 + 2 = 6,
        // or 7 when selected.
        const int frame = MAIN_TAB + 2 * i + (i == event->selectedBoardIdx ? 1 : 0);
        g->drawButton(eventAni, ROW_MAIN, frame, at, [this, i](int) { control.doButtonBingoTap(i); }, {.active = on});
        // The lock is only drawn over the tab, whose button stays active. What a tap on a closed
        // board does is decided in doButtonBingoTap.
        if (!event->isBingoOpen(i)) {
            platform::Vec2 o = at;
            const platform::Vec2 tab = g->getObjPos(eventAni, ROW_MAIN, frame, 0, &o);
            g->drawAniOneFrame(eventAni, tab, ROW_MAIN, MAIN_LOCK, nullptr);
        }
    }
    g->drawAniOneFrame(eventAni, at, ROW_MAIN, MAIN_BOARD_AREA, nullptr);
    drawBingoBoard(on);
    // The mission panel belongs to the board in play. It is hidden while another board is viewed
    // and once the whole game is cleared.
    if (event->selectedBoardIdx == event->getPlayingBingoGameIdx() && !event->isBingoGameAllClear()) {
        g->drawAniOneFrame(eventAni, at, ROW_MAIN, MAIN_MISSION_PANEL, nullptr);
        platform::Vec2 o = at;
        drawMission(g->getObjPos(eventAni, ROW_MAIN, MAIN_MISSION_PANEL, 3, &o), on);
    }
    // The line and board rewards.
    const platform::Vec2 bottom(g->centerX, g->height - kButtonsRise * g->scale);
    for (int f : {MAIN_REWARDS, MAIN_LINE_REWARD, MAIN_BOARD_REWARD}) g->drawAniOneFrame(eventAni, bottom, ROW_MAIN, f, nullptr);
    if (BingoGameInfo* shown = event->board(event->selectedBoardIdx)) {
        platform::Vec2 o = bottom;
        // One line reward is shown for the whole board, taken from its first line. The amount
        // frame is shared with the board reward below, so its text is set again just before each
        // draw.
        if (!shown->lines.empty() && shown->lines[0]->reward.itemId.getInt() > 0) {
            const platform::Vec2 line = g->getObjPos(eventAni, ROW_MAIN, MAIN_LINE_REWARD, 0, &o);
            LobbyManager::Instance()->drawItemIcon(line, shown->lines[0]->reward.itemId, 0.6f, 1, 0, nullptr);
            g->setObjStr(eventAni, ROW_MAIN, MAIN_AMOUNT, 1, "x" + big(shown->lines[0]->reward.amount));
            g->drawAniOneFrame(eventAni, line, ROW_MAIN, MAIN_AMOUNT, nullptr);
        }
        o = bottom;
        if (shown->reward.itemId.getInt() > 0) {
            const platform::Vec2 prize = g->getObjPos(eventAni, ROW_MAIN, MAIN_BOARD_REWARD, 0, &o);
            drawBoardReward(prize, shown->reward.itemId.getInt());
            g->setObjStr(eventAni, ROW_MAIN, MAIN_AMOUNT, 1, "x" + big(shown->reward.amount));
            g->drawAniOneFrame(eventAni, prize, ROW_MAIN, MAIN_AMOUNT, nullptr);
        }
    }
}

void LobbyEventBingo::drawBoardReward(const platform::Vec2& at, int item) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    if (GameManager::getDataKind(item) != RX::kPrizeKindUnit) {
        lobby->drawItemIcon(at, item, 0.6f, 1, 0, nullptr);
        return;
    }
    // A unit shows as in the store; the one the player holds opens its information, even
    // while a clear plays.
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    PlayerInfo* unit = profile ? profile->findUnit(item, 0) : nullptr;
    // A unit the player does not hold, or a missing profile, falls back to the plain item icon
    // without an information button.
    if (!unit) {
        lobby->drawItemIcon(at, item, 0.6f, 1, 0, nullptr);
        return;
    }
    lobby->drawPlayerStoreIcon(at, unit, 0.6f, 1, 0, &m_unitIcon);
    LobbyMain* main = lobby->lobbyMain;
    if (main && menuAni)
        g->drawButton(menuAni, kInfoRow, kInfoFrame, at, [main, unit](int) { main->doButtonUnitInfoPopup(unit); }, {});
}

void LobbyEventBingo::drawBingoBoard(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 at = g->lobbyLayoutOrigin;
    BingoGameInfo* shown = event->board(event->selectedBoardIdx);
    g->drawAniOneFrame(eventAni, at, ROW_MAIN, MAIN_BOARD_BACK + std::clamp(event->selectedBoardIdx, 0, 2), nullptr);
    if (!shown) return;
    auto blockAt = [&](int p) {
        platform::Vec2 o = at;
        return g->getObjPos(eventAni, ROW_MAIN, MAIN_COVERS, p, &o);
    };
    // Covers and effects are drawn for the board in play and for earlier ones. With board 1 in
    // play, boards 0 and 1 get them and board 2 shows only its back. An earlier board also drops
    // them while boardClearAni runs, leaving the blocks to the board-wide clear below.
    const bool playing = event->selectedBoardIdx == event->getPlayingBingoGameIdx() || !event->boardClearAni;
    if (playing && event->selectedBoardIdx <= event->getPlayingBingoGameIdx()) {
        for (int p = 0; p < BingoEventInfo::kBlocks; ++p) {
            BingoBlock* b = shown->block(p);
            if (b && !b->isCleared()) g->drawAniOneFrame(eventAni, blockAt(p), ROW_MAIN, MAIN_COVER, nullptr);
        }
        // The mission clear comes first, then the line clear, then the looping highlight. They use
        // the same block tickers, so only one of them runs in a frame. The range check guards the
        // index into m_blocks.
        if (event->missionClearAni && event->clearedBlock >= 0 && event->clearedBlock < BingoEventInfo::kBlocks) {
            if (drawAni(eventAni, blockAt(event->clearedBlock), ROW_CLEAR, &m_blocks[static_cast<std::size_t>(event->clearedBlock)])) {
                event->missionClearAni = false;
                loopBlocks();
            }
        } else if (event->lineClearAni) {
            bool ended = false;
            // drawAni stands on the left of the || so that it runs for each block even after one
            // has reported its end. Swapped, the remaining blocks would vanish on the last frame.
            for (BingoLineClear* line : event->completedLines)
                for (int p : line->blocks)
                    if (p >= 0 && p < BingoEventInfo::kBlocks)
                        ended = drawAni(eventAni, blockAt(p), ROW_CLEAR, &m_blocks[static_cast<std::size_t>(p)]) || ended;
            // An empty list has no animation that could end, so the flag is dropped at once.
            // Otherwise the clear would stay pending.
            if (ended || event->completedLines.empty()) {
                event->lineClearAni = false;
                loopBlocks();
            }
        } else {
            for (BingoLineClear* line : event->linesThroughBlock)
                for (int p : line->blocks)
                    if (p >= 0 && p < BingoEventInfo::kBlocks)
                        drawAni(eventAni, blockAt(p), ROW_HIGHLIGHT, &m_blocks[static_cast<std::size_t>(p)]);
        }
        // Offers can be picked only while no mission runs, and only on the board in play. Once a
        // mission runs, its block alone carries the marker, which is no longer a button.
        if (!event->blockInProgress && event->selectedBoardIdx == event->getPlayingBingoGameIdx()) {
            for (int p : event->offeredBlocks) {
                g->drawButton(eventAni, ROW_MAIN, MAIN_OFFER, blockAt(p),
                              [this, p](int) { control.doButtonSelectBlock(p); }, {.active = input});
            }
        } else if (event->blockInProgress && event->selectedBoardIdx == event->getPlayingBingoGameIdx()) {
            g->setObjStr(eventAni, ROW_MAIN, MAIN_OFFER, 4, "M");
            g->drawAniOneFrame(eventAni, blockAt(event->blockInProgressIdx), ROW_MAIN, MAIN_OFFER, nullptr);
        }
    }
    if (event->boardClearAni) {
        bool last = false;
        // The draw comes before the index test, so the whole board animates. Block 24, the last of
        // the 25, decides when the clear is over.
        for (int p = 0; p < BingoEventInfo::kBlocks; ++p)
            if (drawAni(eventAni, blockAt(p), ROW_CLEAR, &m_blocks[static_cast<std::size_t>(p)]) && p == 24) last = true;
        if (last) {
            event->boardClearAni = false;
            loopBlocks();
        }
    }
}

void LobbyEventBingo::drawMission(const platform::Vec2& at, unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    BingoBlock* running = event->blockInProgress;
    // A running mission takes precedence over the player's selection. Without one, the selected
    // block of the selected board is previewed, and if that gives no block the empty panel is
    // drawn.
    BingoBlock* chosen = running ? running : (event->selectedBoard ? event->selectedBoard->block(event->selectedBlock) : nullptr);
    if (!chosen) {
        g->drawAniOneFrame(eventAni, at, ROW_PANEL, PANEL_EMPTY, nullptr);
        return;
    }
    QuestInfo& m = chosen->mission;
    g->setObjStr(eventAni, ROW_PANEL, PANEL_MISSION, 7, m.texts[0]);
    g->drawAniOneFrame(eventAni, at, ROW_PANEL, PANEL_MISSION, nullptr);
    if (!running) {
        const int p = chosen->position;
        g->drawButton(eventAni, ROW_PANEL, PANEL_START, at, [this, p](int) { control.doButtonStartMission(p); },
                      {.active = input});
    } else {
        if (m.isCanReward()) {
            g->drawButton(eventAni, ROW_PANEL, PANEL_CLAIM, at,
                          [this, running](int) {
                              // A successful claim switches the block tickers to a single pass, so
                              // the clear animation in drawBingoBoard plays once and reports its
                              // end. loopBlocks then restores looping.
                              if (control.doButtonRewardMission(running))
                                  for (RXTicker& t : m_blocks) t.reset(1);
                          },
                          {.active = input, .dot = true});
        } else if (event->adClearsLeft <= 0) {
            g->drawAniOneFrame(eventAni, at, ROW_PANEL, PANEL_NO_ADS, nullptr);
        } else {
            g->setObjStr(eventAni, ROW_PANEL, PANEL_AD, 3,
                         std::to_string(event->adClearsLeft) + "/" + std::to_string(event->dailyAdClears));
            g->drawButton(eventAni, ROW_PANEL, PANEL_AD, at,
                          [this, running](int) { control.doButtonAdClearMission(running); },
                          {.active = input, .dot = true});
            platform::Vec2 o = at;
            PluginAdMob::Instance()->drawLoading(g->getObjPos(eventAni, ROW_PANEL, PANEL_AD, 0, &o));
        }
        const long long progress = m.get(QuestInfo::PROGRESS).getInt64(), goal = m.get(QuestInfo::GOAL).getInt64();
        g->setObjStr(eventAni, ROW_PANEL, PANEL_GAUGE, 1, std::to_string(progress) + "/" + std::to_string(goal));
        g->drawAniOneFrame(eventAni, at, ROW_PANEL, PANEL_GAUGE, nullptr);
        // The fill is clipped as on the gacha gauge. A progress of 30 out of 120 shows a quarter,
        // while 150 out of 120 shows a full bar although the text still reads "150/120".
        if (goal > 0 && progress > 0) {
            platform::Vec2 o = at;
            const platform::Vec2 fill = g->getObjPos(eventAni, ROW_PANEL, PANEL_GAUGE_FILL, 0, &o);
            const float w = g->getAreaW(eventAni, ROW_PANEL, PANEL_GAUGE_FILL, 0);
            g->setClip(fill.x, fill.y - 20.0f * g->scale, w * std::min(1.0f, static_cast<float>(progress) / goal),
                       40.0f * g->scale, 1);
            g->drawAniOneFrame(eventAni, at, ROW_PANEL, PANEL_GAUGE_FILL, nullptr);
            g->reSetClip();
        }
    }
    // Only the first reward is shown, and a mission with no rewards leaves the place empty.
    if (m.rewardCount > 0) {
        platform::Vec2 o = at;
        const platform::Vec2 icon = g->getObjPos(eventAni, ROW_PANEL, PANEL_MISSION, 3, &o);
        LobbyManager::Instance()->drawItemIcon(icon, m.rewards[0].itemId, 0.8f * 0.6f, 0, 0, nullptr);
        g->setObjStr(eventAni, ROW_PANEL, PANEL_AMOUNT, 1, big(m.rewards[0].amount));
        g->drawAniOneFrame(eventAni, icon, ROW_PANEL, PANEL_AMOUNT, nullptr);
    }
}

void LobbyEventBingo::drawPackagePopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // A true result means the closing animation has finished. Clearing drawState then lets
    // drawMain hand input back to the view from the next frame.
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    g->resetButton();
    // Once closing has begun popupOpening is false, so another tap cannot start the close again
    // and no package can be bought while the popup shrinks.
    const bool on = input && popupOpening;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    const platform::Vec2 centre(g->centerX, g->centerY);
    if (menu1Ani) g->drawEmptyButton(menu1Ani, kBingoMenu1DimRow, kBingoMenu1DimFrame, 0, centre, close, on, nullptr, false, 0, 1);
    if (on) g->setBackButtonAction(close, 1);
    g->setAniSize(popupScale);
    // Opacity follows the popup's scale but is held within 0 to 1, in case the scale goes past 1.
    // Size and alpha are both reset at the end, as later drawing shares them.
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    g->drawAniOneFrame(eventAni, centre, ROW_PANEL, PANEL_PACKAGES, nullptr);
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, on ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    // Counts drawable rows, not entries, so a skipped entry leaves no gap. With offset 300 and
    // rows of 200, the third row is centred at 300 + 2 * 200 + 100 = 800.
    int i = 0;
    for (const auto& entry : event->packages) {
        if (!entry->package) continue;
        const float y = static_cast<float>(offset + i * scroll.itemSize) + static_cast<float>(scroll.itemSize) / 2.0f;
        ++i;
        // Rows are kept up to one row height outside the window, so partly visible ones still
        // draw. For a window from 400 to 1000 and rows of 200, centres below 200 are skipped and
        // one above 1200 ends the loop, since later rows lie further down.
        if (y + scroll.itemSize < scroll.windowY) continue;
        if (y - scroll.itemSize > scroll.windowY + scroll.windowH) break;
        drawOnePackage(entry.get(), platform::Vec2(centre.x, y), on);
    }
    // The clip is lifted here so that the daily reward and the close button are not cut to the
    // list's window.
    g->reSetClip();
    // The daily reward's offset shrinks with the popup, so it stays in place on the panel. At
    // scale 2 and popupScale 0.5, k is 1 and the reward sits 260 pixels left of centre. The close
    // button's distance uses the screen scale alone and does not move.
    const float k = g->scale * popupScale;
    event->drawPacakgeDailyReward(platform::Vec2(centre.x + kDailyRewardX * k, centre.y + kDailyRewardY * k),
                                  kDailyRewardScale, on ? 1 : 0);
    if (menuAni)
        g->drawButton(menuAni, kMenuCloseRow, 0, platform::Vec2(centre.x, centre.y + kBingoCloseDrop * g->scale), close,
                      {.active = on});
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

// Hands this layout's frame numbers to the shared row drawing. The entry must have a package,
// which drawPackagePopup checks beforehand. The buy callback keeps the raw entry pointer, so the
// entry must still exist when the button is pressed.
void LobbyEventBingo::drawOnePackage(EventPackageInfo* entry, const platform::Vec2& at, unsigned char input) {
    RX::PackageRowLayout layout;
    layout.ani = eventAni;
    layout.row = ROW_PANEL;
    layout.twoFrame = PANEL_PACKAGE_TWO;
    layout.moreFrame = PANEL_PACKAGE_MORE;
    layout.buyFrame = PANEL_BUY;
    layout.soldOutFrame = PANEL_SOLD_OUT;
    layout.iconScale = 1.3f;
    layout.costumeScale = 1.1f;
    RX::drawPackageRow(layout, entry->package, at, input != 0, &scroll, popupScale,
                       [this, entry] { doButtonBuyOnePackage(entry); });
}
