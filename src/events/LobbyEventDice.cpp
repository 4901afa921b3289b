// LobbyEventDice: the dice board's drawing, its roll and move animations, and its two popups.
#include "events/LobbyEventDice.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/DiceEventInfo.h"
#include "events/EventActions.h"
#include "events/EventListRows.h"
#include "events/EventPackageInfo.h"
#include "events/QuestInfo.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {

// A step's jump and a glide's share of a space per second (0.1 s a space).
constexpr float kStepSeconds = 0.1f;
// A glide ends when stepProgress reaches 0.3, which at 0.1 s per whole unit takes about 0.03 s.
// TRAVELLING divides by this share to get the way covered: a progress of 0.15 puts the pawn
// halfway.
constexpr float kGlideShare = 0.3f;
// The jump moves the pawn from this frame of its row on.
constexpr int kJumpMoveFrame = 2;
constexpr float kDiceShowcaseScale = 0.7f;
// The showcase's point inside the ring, below the board's top edge.
constexpr float kShowcaseDrop = 480.0f;
// In design units, multiplied by the screen scale where used. openPopup and drawDiceQuestPopup
// must apply the same rise, or the scrolled rows drift away from the popup's frame.
constexpr float kMissionPopupRise = 30.0f;
// The package popup's daily reward widget and close button, from the screen centre.
constexpr float kDiceDailyRewardX = -260.0f, kDiceDailyRewardY = -400.0f, kDiceDailyRewardScale = 0.8f;
constexpr float kDiceCloseDrop = 620.0f;
// "velmarch_menu": the backdrop and the close button; the lobby's dim area behind popups.
constexpr int kDiceMenuBackRow = 23, kDiceMenuBackFrame = 14, kDiceMenuCloseRow = 79;
constexpr int kDiceMenu1DimRow = 48, kDiceMenu1DimFrame = 5;

RXAnimationInfo* diceTakeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

UserDataManager* diceUser() { return UserDataManager::Instance(); }

platform::Vec2 lerp(const platform::Vec2& a, const platform::Vec2& b, float t) {
    return platform::Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

}  // namespace

// Tickers reset with 1 belong to animations whose end moves the game on, while those reset with -1
// only decorate and their drawAni result is ignored. m_throw is not set here because
// doButtonRolling resets it before a throw is played.
LobbyEventDice::LobbyEventDice() {
    eventAni = diceTakeAni("Event3");
    menuAni = diceTakeAni("velmarch_menu");
    menu1Ani = diceTakeAni("velmarch_menu1");
    m_jump.reset(1);
    for (RXTicker* t : {&m_showcase, &m_idle, &m_marker, &m_effect}) t->reset(-1);
    for (RXTicker& t : m_corners) t.reset(-1);
}

// Object n of frame 0 in the spaces row marks space n, measured from lobbyLayoutOrigin. The result
// is therefore right only once init has set that origin. Without the sheet, every space falls on
// the origin itself.
platform::Vec2 LobbyEventDice::spacePosition(int number) const {
    RXGraphics* g = RXGraphics::Instance();
    platform::Vec2 origin = g->lobbyLayoutOrigin;
    return eventAni ? g->getObjPos(eventAni, ROW_SPACES, 0, number, &origin) : origin;
}

// Binds the screen to an event, or to none when null, in which case drawMain draws nothing. The
// layout origin has to be set before the sort and the pawn's placement, since both read
// spacePosition.
void LobbyEventDice::init(DiceEventInfo* e) {
    event = e;
    board.init(e);
    RXGraphics* g = RXGraphics::Instance();
    // The design area is aligned to the bottom of the screen. On a screen 1400 high whose scaled
    // design height is 1280, the origin's y is 120, and drawMain fills those 120 pixels with a
    // dimmed band.
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - RXGraphics::kDesignHeight * g->scale);
    drawState = POPUP_NONE;
    stepProgress = 0.0f;
    if (!e) return;
    sortDiceBoardSpace();
    pawnPosition = spacePosition(e->position);
    setBoardCharFlip();
    // A sheet text set for one draw would be gone after the first frame: the name is the
    // showcase's own text.
    if (eventAni)
        g->setObjStrAllFrame(eventAni, ROW_SHOWCASE, 1, LobbyManager::Instance()->getItemName(e->showcaseItemId));
}

// Rebuilds the order in which tiles are painted, so a tile lower on the screen overlaps the one
// above it. The list holds plain pointers into event->spaces, so it has to be rebuilt whenever
// those entries are replaced.
void LobbyEventDice::sortDiceBoardSpace() {
    if (!event) return;
    event->drawOrder.clear();
    for (const auto& s : event->spaces) event->drawOrder.push_back(s.get());
    // Sorts by y, then by x for spaces on the same height. The positions are read from the sheet
    // at this moment, so a later change of the layout origin moves all of them alike and keeps the
    // order valid.
    std::stable_sort(event->drawOrder.begin(), event->drawOrder.end(),
                     [this](BoardOneSpaceInfo* a, BoardOneSpaceInfo* b) {
                         const platform::Vec2 pa = spacePosition(a->number), pb = spacePosition(b->number);
                         return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
                     });
}

// Spaces 0 to 5 and 19 to 23 mirror the pawn, 6 to 18 do not: 18 gives 0 and 19 gives 1. It reads
// event->position, so it has to run after a landing has updated that. drawChoosing applies the
// same split to its marker.
void LobbyEventDice::setBoardCharFlip() {
    const int p = event ? event->position : 0;
    pawnMirrored = p < 6 || p > 18 ? 1 : 0;
}

std::string LobbyEventDice::questResetText() {
    long long seconds = diceUser()->getArenaManager()->getDailyRankingRemainTime();
    return RXUtil::TimeToString2(std::max(0LL, seconds));
}

void LobbyEventDice::doExitEvent() {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->setState(LobbyMain::kTabMain);
}

// The controller decides whether a roll may start. On a refusal nothing here changes, so an
// animation already playing is not restarted. On success the throw and jump tickers and the step
// progress start afresh for runStates and drawPawn.
void LobbyEventDice::doButtonRolling() {
    if (board.doButtonRolling(RXRandomUtility::m_randomEngine) != DiceBoardController::Refusal::NONE) return;
    m_throw.reset(1);
    m_jump.reset(1);
    stepProgress = 0.0f;
}

// Shared opening of both popups: picks which one drawMain draws, starts the opening animation and
// fits the scroll window to the list area of that popup's frame. rows must equal the number of
// rows the draw method will show, or the scroll range is wrong.
void LobbyEventDice::openPopup(int popup, int rows) {
    drawState = popup;
    board.rollState = DiceBoardController::IDLE;
    showPopup(0, 0);
    RXGraphics* g = RXGraphics::Instance();
    const int row = popup == POPUP_MISSIONS ? POP_MISSION_ROW : POP_PACKAGE_ROW;
    const int frame = popup == POPUP_MISSIONS ? POP_MISSIONS : POP_PACKAGES;
    // The list window where its popup is drawn: the mission popup stands a little higher.
    const float rise = popup == POPUP_MISSIONS ? kMissionPopupRise * g->scale : 0.0f;
    const platform::Vec2 centre(g->centerX, g->centerY - rise);
    // The frame's area is measured from the popup's centre, so adding the centre gives screen
    // coordinates. With a centre of 640 and an area y of -300, the list window starts at 340.
    const float top = eventAni ? centre.y + g->getAreaY(eventAni, ROW_POPUP, frame, 0) : 0.0f;
    const float height = eventAni ? std::max(0.0f, g->getAreaH(eventAni, ROW_POPUP, frame, 0)) : 0.0f;
    // The row height comes from the row frame's own area. The floor of 1 keeps the pitch above
    // zero even if the sheet gives no height.
    const int itemSize = eventAni ? std::max(1, static_cast<int>(g->getAreaH(eventAni, ROW_POPUP, row, 0))) : 1;
    g->setScroll(&scroll, rows, static_cast<int>(top), itemSize, 0, 0, static_cast<int>(height), 0, 70, false, 0,
                 1.0f);
    // The list starts at its target position at once, with no distance left to slide while the
    // popup opens.
    scroll.shown = scroll.target;
    scroll.windowX = 0.0f;
    scroll.windowY = top;
    scroll.windowW = g->width;
    scroll.windowH = height;
}

// The order list is filled when the popup opens because drawDiceQuestPopup does not sort the
// missions itself, it only walks the player state's displayList.
void LobbyEventDice::doButtonShowQuestPopup() {
    if (!event) return;
    openPopup(POPUP_MISSIONS, static_cast<int>(event->quests.size()));
    getClearList();
}

// Counts only entries that have a package, the same test drawDicePackagePopup uses to skip rows.
// With 5 entries of which 2 have none, the list scrolls over 3 rows.
void LobbyEventDice::doButtonShowPackagePopup() {
    if (!event) return;
    int listed = 0;
    for (const auto& p : event->packages) listed += p->package ? 1 : 0;
    openPopup(POPUP_PACKAGES, listed);
}

void LobbyEventDice::getClearList() {
    if (event) RX::fillClaimableFirst(event->quests);
}

// The order is rebuilt only when the claim was applied, so the claimed mission gives up its place
// among the claimable ones. A claim that was not applied leaves the list as it stands.
void LobbyEventDice::doGetDiceQuestReward(QuestInfo* q) {
    if (!event || !q || !claimEventQuest(*event, *q, "EDIQR", AfterClaim::SweepThenUpload).applied) return;
    getClearList();
}

// Ends the popup at once instead of letting it shrink. The normal end comes from
// drawDiceQuestPopup over later frames, which may not be drawn once the shortcut leads elsewhere,
// so the scale, the animation flag and drawState are cleared by hand first.
void LobbyEventDice::doDiceQuestShortCut(QuestInfo* q) {
    if (!q) return;
    hidePopup(-1, 1, 0);
    popupScale = 0.0f;
    popupAnimating = false;
    drawState = POPUP_NONE;
    RX::goToMissionShortcut(q->get(QuestInfo::KIND).getInt());
}

void LobbyEventDice::doButtonBuyOneDicePackage(EventPackageInfo* entry) {
    if (entry && entry->package) diceUser()->getStoreManager()->doCheckBeforePurchasePackage(entry->package);
}

// --- One frame

void LobbyEventDice::drawMain(unsigned char inputEnabled) {
    // Layers are painted from back to front: the dimmed band, the backdrop, the board, the effect,
    // the help button, the fade and finally an open popup. The fade has to stay between board and
    // popup, so that it darkens only what lies under the popup.
    RXGraphics* g = RXGraphics::Instance();
    if (!event || !eventAni) return;
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    g->setColor(0);
    g->setAlphaF(0.5f);
    g->fillRect(0.0f, 0.0f, g->width, std::max(0.0f, anchor.y));
    g->setAlphaF(1.0f);
    g->setColor(0xffffff);
    // The backdrop covers the laid-out area only: on a phone taller than the design the band
    // above it shows the battle, dimmed.
    if (menuAni) {
        const float bandBottom = std::max(0.0f, anchor.y);
        g->setClip(0.0f, bandBottom, g->width, g->height - bandBottom, 0);
        g->drawAniOneFrame(menuAni, anchor, kDiceMenuBackRow, kDiceMenuBackFrame, nullptr);
        g->reSetClip();
    }
    // Asked on each idle frame, and before input is worked out. If the controller moves on to
    // CHOOSING, the board's ordinary buttons are already inactive in this same frame.
    if (board.rollState == DiceBoardController::IDLE) board.enterChoosing();
    // The board's buttons respond only while the host allows input, no roll is running and no
    // popup is open. The skip area and the buttons of drawChoosing do not depend on this flag.
    const bool input = inputEnabled && board.rollState == DiceBoardController::IDLE && drawState == POPUP_NONE;
    drawBoard(input);
    drawAni(eventAni, anchor, ROW_EFFECT, &m_effect);
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    g->drawButton(eventAni, ROW_BOARD, BOARD_HELP, anchor,
                  [main](int) {
                      if (main) main->doButtonShowCaseHelpPopup(kHelpCase, 0);
                  },
                  {.active = input});
    drawFade();
    if (drawState == POPUP_PACKAGES) drawDicePackagePopup(1);
    if (drawState == POPUP_MISSIONS) drawDiceQuestPopup(1);
}

// Draws the board and also advances the game, through runStates and drawPawn, so it must run once
// per frame. Texts are set just before the frame that shows them, because a text set with
// setObjStr holds for one draw.
void LobbyEventDice::drawBoard(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    // The frame, its buttons and labels.
    const std::string dates = app::FTDateTimeToMonthDayStr(event->startTime) + " ~ " +
                              app::FTDateTimeToMonthDayStr(event->endTime) + " (UTC" + "+9" + ")";
    g->setObjStr(eventAni, ROW_BOARD, BOARD_FRAME, 1, dates);
    g->setObjStr(eventAni, ROW_BOARD, BOARD_FRAME, 2, RXUtil::addComma(diceUser()->getItemInfo()->get(ItemInfo::DICE)));
    g->drawAniOneFrame(eventAni, anchor, ROW_BOARD, BOARD_FRAME, nullptr);
    const auto exit = [this](int) { doExitEvent(); };
    g->drawButton(eventAni, ROW_BOARD, BOARD_EXIT, anchor, exit, {.active = input});
    if (input) g->setBackButtonAction(exit, 1);
    g->drawButton(eventAni, ROW_BOARD, BOARD_MISSIONS, anchor, [this](int) { doButtonShowQuestPopup(); },
                  {.active = input, .dot = event->questReady});
    g->drawButton(eventAni, ROW_BOARD, BOARD_PACKAGES, anchor, [this](int) { doButtonShowPackagePopup(); },
                  {.active = input, .dot = event->packageDailyRewards[0].claimable});

    // The spaces, upper first; the four corners play their own rows.
    for (BoardOneSpaceInfo* s : event->drawOrder) {
        const platform::Vec2 at = spacePosition(s->number);
        // Spaces 0, 6, 12 and 18 are the corners. Space 12 gives corner 2, which selects
        // ROW_SPACE_12 and the third corner ticker.
        if (s->number % 6 == 0 && s->number < 24) {
            // A table is needed because the sheet's rows are not in board order: ROW_SPACE_12 is 5
            // and ROW_SPACE_6 is 6, so adding the corner number to ROW_SPACE_0 would swap these
            // two.
            const int rows[4] = {ROW_SPACE_0, ROW_SPACE_6, ROW_SPACE_12, ROW_SPACE_18};
            const int corner = s->number / 6;
            drawAni(eventAni, at, rows[corner], &m_corners[static_cast<std::size_t>(corner)]);
            continue;
        }
        // Frames 1 to 4: the tile of each kind.
        g->drawAniOneFrame(eventAni, at, ROW_SPACES, 1 + std::clamp(s->kind, 0, 3), nullptr);
    }
    // A second pass, so that no tile is painted over the reward icon of a neighbour. Corners and
    // spaces without an item are skipped.
    for (BoardOneSpaceInfo* s : event->drawOrder) {
        if (s->number % 6 == 0 || s->reward.itemId.getInt() <= 0) continue;
        platform::Vec2 origin = anchor;
        // The same frame holds a second set of objects for the icons: the one for space n comes
        // kSpaces after the one that places its tile.
        const platform::Vec2 icon = g->getObjPos(eventAni, ROW_SPACES, 0, s->number + DiceEventInfo::kSpaces, &origin);
        lobby->drawItemIcon(icon, s->reward.itemId, 0.55f, 0, 0, nullptr);
        g->drawString(icon.x, icon.y + 34.0f * g->scale, RXUtil::addComma(s->reward.amount), 1);
    }

    // Beside the board: the showcase and the lap gauge, or the stop tries, or the hint.
    const platform::Vec2 side = anchor;
    const bool moving = board.rollState == DiceBoardController::STEPPING ||
                        board.rollState == DiceBoardController::TRAVELLING;
    // Shown only while the pawn rests on a stop space with 0 to 2 tries counted, for example
    // "1/3". From 3 on, the showcase and the lap gauge take the place back.
    if (!moving && board.onStopSpace() && event->stopTries <= 2) {
        g->setObjStr(eventAni, ROW_BOARD, BOARD_STOP, 1, std::to_string(event->stopTries) + "/3");
        g->drawAniOneFrame(eventAni, side, ROW_BOARD, BOARD_STOP, nullptr);
    } else if (!moving && board.onDimensionSpace()) {
        g->drawAniOneFrame(eventAni, side, ROW_BOARD, BOARD_DIMENSION_HINT, nullptr);
    } else {
        drawFinalReward(side, input ? 1 : 0);
        drawLabGauge(side);
    }
    // Runs before the roll button and the pawn are drawn, so both show the state and position
    // reached in this frame and not those of the last one.
    runStates();
    drawRollButton(input);
    drawPawn();
    // While the pawn jumps, a tap anywhere on the screen skips the move. The state is read again
    // here because drawPawn may just have landed a step and changed it.
    if (board.rollState == DiceBoardController::STEPPING)
        g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { board.doSkipMove(); }, true, nullptr, 0, 0);
    drawCumulativeBar(input);
}

// The drawing size belongs to the shared RXGraphics, so it has to go back to 1 afterwards, or
// whatever is drawn next would shrink to 0.7 as well.
void LobbyEventDice::drawFinalReward(const platform::Vec2& at, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(kDiceShowcaseScale);
    drawAni(eventAni, platform::Vec2(at.x, at.y + kShowcaseDrop * g->scale), ROW_SHOWCASE, &m_showcase);
    g->setAniSize(1.0f);
}

void LobbyEventDice::drawLabGauge(const platform::Vec2& at) {
    RXGraphics* g = RXGraphics::Instance();
    const int required = event->requiredLaps.getInt();
    g->setObjStr(eventAni, ROW_BOARD, BOARD_LAPS, 1,
                 RXUtil::replaceString(RXStringTable::text(kTextLaps), "[num]", std::to_string(required)));
    g->setObjStr(eventAni, ROW_BOARD, BOARD_LAPS, 2, std::to_string(event->lapCount.getInt()) + "/" + std::to_string(required));
    g->drawAniOneFrame(eventAni, at, ROW_BOARD, BOARD_LAPS, nullptr);
    // fill is the share of the bar to show. The fill frame is drawn whole and clipped from its
    // left edge: a bar 200 wide with a fill of 0.25 shows its first 50 pixels. At 0 nothing is
    // drawn and no clip is set.
    const float fill = DiceBoardController::lapGaugeFill(*event);
    if (fill <= 0.0f) return;
    platform::Vec2 origin = at;
    const platform::Vec2 bar = g->getObjPos(eventAni, ROW_BOARD, BOARD_LAPS_FILL, 0, &origin);
    const float w = g->getAreaW(eventAni, ROW_BOARD, BOARD_LAPS_FILL, 0);
    g->setClip(bar.x, bar.y - 40.0f * g->scale, w * fill, 80.0f * g->scale, 1);
    g->drawAniOneFrame(eventAni, at, ROW_BOARD, BOARD_LAPS_FILL, nullptr);
    g->reSetClip();
}

// Advances the roll by one frame according to the controller's rollState. This method times the
// throw and the movement and reports the end of the throw and of a glide, while the end of a jump
// is reported by drawPawn, which plays it.
void LobbyEventDice::runStates() {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    switch (board.rollState) {
        case DiceBoardController::THROWING:
            if (drawAni(eventAni, anchor, ROW_THROW, &m_throw)) board.throwPlayed();
            break;
        case DiceBoardController::STEPPING: {
            // The pawn stays put for the first frames of the jump, then crosses in 0.1 s: a frame
            // of 0.02 s adds 0.2. Progress stops at 1 and waits there until the jump animation has
            // ended.
            if (m_jump.frame >= kJumpMoveFrame && stepProgress < 1.0f)
                stepProgress = std::min(1.0f, stepProgress + g->frameTime / kStepSeconds);
            // event->position is still the space being left, and nextSpace the one ahead. The step
            // relies on position staying unchanged until stepLanded.
            pawnPosition = lerp(spacePosition(event->position), spacePosition(board.nextSpace()), stepProgress);
            break;
        }
        case DiceBoardController::CHOOSING:
            drawChoosing();
            break;
        case DiceBoardController::TRAVELLING: {
            // Progress grows by frameTime / 0.1 until it reaches the glide share, and the landing
            // follows on the next frame. At 60 frames a second it goes 0.17, then 0.33, which is
            // already the full way, and the third frame lands.
            if (stepProgress < kGlideShare) {
                stepProgress += g->frameTime / kStepSeconds;
                pawnPosition = lerp(spacePosition(event->position), spacePosition(board.nextSpace()),
                                     std::min(1.0f, stepProgress / kGlideShare));
            } else {
                board.travelLanded();
                pawnPosition = spacePosition(event->position);
                stepProgress = 0.0f;
                setBoardCharFlip();
            }
            break;
        }
        default:
            break;
    }
    // Tested after the switch and not as one of its cases, so a call above that sets ARRIVING is
    // settled in the same frame. The pawn's place is read only after arrive, from whatever
    // position that leaves.
    if (board.rollState == DiceBoardController::ARRIVING) {
        board.arrive();
        pawnPosition = spacePosition(event->position);
    }
    // The two dice while thrown or moving.
    if (board.rollState != DiceBoardController::IDLE && board.rollState != DiceBoardController::CHOOSING) {
        g->drawAniOneFrame(eventAni, anchor, ROW_DIE_A, board.dieValues[0], nullptr);
        g->drawAniOneFrame(eventAni, anchor, ROW_DIE_B, board.dieValues[1], nullptr);
    }
}

// Lays a touch area over each space that can be chosen, then shows either the hint or, once a
// space is picked, the confirm button and the marker. Dimension spaces cannot be chosen as a
// target.
void LobbyEventDice::drawChoosing() {
    RXGraphics* g = RXGraphics::Instance();
    for (const auto& s : event->spaces) {
        if (s->kind == BoardOneSpaceInfo::DIMENSION || s->number < 0 || s->number > 23) continue;
        const int n = s->number;
        // Picks the touch area by the tile's place on the ring: corners use frame 5, spaces 1 to 5
        // and 13 to 17 use frame 6, and 7 to 11 and 19 to 23 use frame 7. Space 14, for example,
        // gives shape 2 and so frame 6.
        const int shape = n % 6 == 0 ? 1 : (n < 6 || (n > 12 && n < 18)) ? 2 : 3;
        g->drawEmptyButton(eventAni, ROW_SPACES, 4 + shape, 0, spacePosition(n),
                           [this, n](int) { board.doButtonDimensionSelect(n); }, true, nullptr, false, 0, 0);
    }
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    if (board.chosenSpace < 0) {
        g->drawAniOneFrame(eventAni, anchor, ROW_BOARD, BOARD_DIMENSION_HINT, nullptr);
        return;
    }
    g->drawButton(eventAni, ROW_BOARD, BOARD_CONFIRM, anchor,
                  [this](int) {
                      board.doButtonDimensionFinish();
                      // The glide measures its way from 0, so any progress left over from an
                      // earlier move has to be cleared before TRAVELLING begins.
                      stepProgress = 0.0f;
                  },
                  {});
    g->setAniFlip(board.chosenSpace < 6 || board.chosenSpace > 18);
    drawAni(eventAni, spacePosition(board.chosenSpace), ROW_MARKER, &m_marker);
    g->setAniFlip(false);
}

// Shows one of three looks. It is greyed without dice, while choosing or when idle on a dimension
// space; it has its normal look without being a button while a roll plays; otherwise it is a live
// button.
void LobbyEventDice::drawRollButton(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    const bool noDice = diceUser()->getItemInfo()->get(ItemInfo::DICE) <= 0;
    const int s = board.rollState;
    if (noDice || s == DiceBoardController::CHOOSING || (s == DiceBoardController::IDLE && board.onDimensionSpace())) {
        g->drawAniOneFrame(eventAni, anchor, ROW_BOARD, BOARD_ROLL_OFF, nullptr);
        return;
    }
    if (s != DiceBoardController::IDLE) {
        g->drawAniOneFrame(eventAni, anchor, ROW_BOARD, BOARD_ROLL, nullptr);
        return;
    }
    g->drawButton(eventAni, ROW_BOARD, BOARD_ROLL, anchor, [this](int) { doButtonRolling(); },
                  {.active = input, .dot = event->noticeFlag});
}

// The pawn stands on the space it has reached, beside the space's reward and name (the sheet
// places it on the space's right third), at any size the view scales the board to.
namespace {
constexpr const char* kPawnDrawTag = "dice pawn";
}

void LobbyEventDice::drawPawn() {
    RXGraphics* g = RXGraphics::Instance();
    RXGraphics::DrawTag tag(g, kPawnDrawTag);
    g->setAniFlip(pawnMirrored != 0);
    if (board.rollState == DiceBoardController::STEPPING) {
        // A true result means the jump has played to its end. The controller moves on first, then
        // the pawn's place and mirroring are read from the new position, and the ticker and
        // progress restart so that a following step begins cleanly.
        if (drawAni(eventAni, pawnPosition, ROW_JUMP, &m_jump)) {
            board.stepLanded();
            pawnPosition = spacePosition(event->position);
            m_jump.reset(1);
            stepProgress = 0.0f;
            setBoardCharFlip();
        }
    } else {
        drawAni(eventAni, pawnPosition, ROW_PAWN, &m_idle);
    }
    g->setAniFlip(false);
}

// Rewards stand at even distances whatever their thresholds are, the first at the left end and the
// last at the right. Without rewards nothing is drawn, which also keeps rewards.back() valid.
void LobbyEventDice::drawCumulativeBar(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    const platform::Vec2 anchor = g->lobbyLayoutOrigin;
    const auto& rewards = event->cumulativeRewards;
    if (rewards.empty()) return;
    g->setObjStr(eventAni, ROW_BAR, BAR_BACK, 1,
                 std::to_string(rewards.back()->threshold) + RXStringTable::text(kTextRolls));
    g->drawAniOneFrame(eventAni, anchor, ROW_BAR, BAR_BACK, nullptr);
    platform::Vec2 origin = anchor;
    const platform::Vec2 left = g->getObjPos(eventAni, ROW_BAR, BAR_FILL, 0, &origin);
    const float width = g->getAreaW(eventAni, ROW_BAR, BAR_FILL, 0);
    const DiceBoardController::Bar bar = DiceBoardController::cumulativeBar(*event);
    const std::size_t n = rewards.size();
    // n rewards leave n - 1 gaps: a bar 400 wide with 5 rewards has segments of 100. A single
    // reward would divide by zero, so its segment is 0 and everything sits at the left end.
    const float segment = n > 1 ? width / static_cast<float>(n - 1) : 0.0f;
    // fill[i] is the filled share of the stretch that ends at reward i, so index 0 has none. With
    // segments of 100, a fill[2] of 0.5 shows the pixels from 100 to 150.
    for (std::size_t i = 1; i < bar.fill.size(); ++i) {
        if (bar.fill[i] <= 0.0f) continue;
        g->setClip(left.x + segment * static_cast<float>(i - 1), left.y - 30.0f * g->scale, segment * bar.fill[i],
                   60.0f * g->scale, 1);
        g->drawAniOneFrame(eventAni, anchor, ROW_BAR, BAR_FILL, nullptr);
        g->reSetClip();
    }
    // The marker is counted in segments, not pixels: 1.5 with segments of 100 stands 150 from the
    // left.
    const platform::Vec2 marker(left.x + segment * bar.marker, left.y);
    g->setObjStr(eventAni, ROW_BAR, BAR_MARKER, 1, RXUtil::addComma(RXInteger(event->rollCount.getInt())));
    g->drawAniOneFrame(eventAni, marker, ROW_BAR, BAR_MARKER, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        DiceCumulativeCntInfo* r = rewards[i].get();
        const platform::Vec2 at(left.x + segment * static_cast<float>(i), left.y);
        g->setObjStr(eventAni, ROW_BAR, BAR_TICK, 1, std::to_string(r->threshold));
        g->setObjStr(eventAni, ROW_BAR, BAR_TICK, 2,
                     r->reward.itemId.getInt() > 0 ? "x" + RXUtil::addComma(r->reward.amount) : std::string(" "));
        g->drawAniOneFrame(eventAni, at, ROW_BAR, BAR_TICK, nullptr);
        platform::Vec2 tickOrigin = at;
        const platform::Vec2 icon = g->getObjPos(eventAni, ROW_BAR, BAR_TICK, 0, &tickOrigin);
        if (r->reward.itemId.getInt() > 0) lobby->drawItemIcon(icon, r->reward.itemId, 0.5f, 0, 0, nullptr);
        // A claimed reward gets the check, one whose threshold the roll count has reached gets a
        // claim area, and one still ahead gets neither. The area responds only while the board
        // takes input.
        if (r->claimed) {
            g->drawAniOneFrame(eventAni, at, ROW_BAR, BAR_CHECK, nullptr);
        } else if (r->threshold <= event->rollCount.getInt()) {
            g->drawEmptyButton(eventAni, ROW_BAR, BAR_CLAIM, 0, at,
                               [this, r](int) { board.doButtonGetCumiativceReward(r); }, input, nullptr, true, 0, 0);
        }
    }
}

// --- Popups

void LobbyEventDice::popupFrame(bool input) {
    // Common start of both popups: the surrounding area and the back button close it. It leaves
    // the size and alpha at the popup's opening scale, so each caller has to set both back to 1
    // when it is done.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    const platform::Vec2 centre(g->centerX, g->centerY);
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain)
        if (main->menu1Ani)
            g->drawEmptyButton(main->menu1Ani, kDiceMenu1DimRow, kDiceMenu1DimFrame, 0, centre, close, input, nullptr, false, 0,
                               1);
    if (input) g->setBackButtonAction(close, 1);
    g->setAniSize(popupScale);
    // The scale also serves as the alpha, held to 0 to 1 in case the animation runs outside that
    // range.
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
}

void LobbyEventDice::drawDiceQuestPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // A true result is taken as the end of the closing animation. drawState is cleared here and
    // not in hidePopup's callers, so the popup is still drawn while it shrinks.
    if (getPopupScale()) {
        drawState = POPUP_NONE;
        return;
    }
    // While closing, the popup is still drawn but its buttons and list no longer respond.
    const bool on = input && popupOpening;
    popupFrame(on);
    const platform::Vec2 centre(g->centerX, g->centerY - kMissionPopupRise * g->scale);
    g->setObjStr(eventAni, ROW_POPUP, POP_MISSIONS, 1, questResetText());
    g->drawAniOneFrame(eventAni, centre, ROW_POPUP, POP_MISSIONS, nullptr);
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, on ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    const std::vector<int>& order = diceUser()->displayList;
    // displayList is shared player state, so its length and each index are checked against this
    // event's missions. A bad index leaves its row blank.
    for (int i = 0; i < scroll.count && i < static_cast<int>(order.size()); ++i) {
        const int index = order[static_cast<std::size_t>(i)];
        if (index < 0 || index >= static_cast<int>(event->quests.size())) continue;
        // The row's centre: with an offset of 300 and rows of 120, row 2 lies at 300 + 240 + 60 =
        // 600.
        const float y = static_cast<float>(offset + i * scroll.itemSize) + static_cast<float>(scroll.itemSize) / 2.0f;
        drawOneDiceQuest(event->quests[static_cast<std::size_t>(index)].get(), platform::Vec2(centre.x, y), on);
    }
    g->reSetClip();
    g->drawButton(eventAni, ROW_POPUP, POP_CLOSE, centre, [this](int) { hidePopup(-1, 1, 0); }, {.active = on});
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyEventDice::drawOneDiceQuest(QuestInfo* q, const platform::Vec2& at, unsigned char input) {
    RX::MissionRowLayout layout;
    layout.ani = eventAni;
    layout.row = ROW_POPUP;
    layout.rowFrame = POP_MISSION_ROW;
    layout.claimFrame = POP_CLAIM;
    layout.doneFrame = POP_DONE;
    layout.shortcutFrame = POP_SHORTCUT;
    layout.runningFrame = POP_RUNNING;
    layout.fillFrame = POP_FILL;
    const int kind = q->get(QuestInfo::KIND).getInt();
    RX::drawMissionRow(layout, q, at, input != 0, &scroll, popupScale, kind >= 0 && kind <= 4,
                       [this, q] { doGetDiceQuestReward(q); }, [this, q] { doDiceQuestShortCut(q); });
}

void LobbyEventDice::drawDicePackagePopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    if (getPopupScale()) {
        drawState = POPUP_NONE;
        return;
    }
    const bool on = input && popupOpening;
    popupFrame(on);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setObjStr(eventAni, ROW_POPUP, POP_PACKAGES, 1,
                 app::FTDateTimeToMonthDayStr(event->startTime) + " ~ " + app::FTDateTimeToMonthDayStr(event->endTime) +
                     " (UTC" + "+9" + ")");
    g->drawAniOneFrame(eventAni, centre, ROW_POPUP, POP_PACKAGES, nullptr);
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, on ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    // Counts listed rows, not entries, so an entry without a package leaves no gap in the list.
    int i = 0;
    for (const auto& entry : event->packages) {
        if (!entry->package) continue;  // not in the catalogue: not listed
        const float y = static_cast<float>(offset + i * scroll.itemSize) + static_cast<float>(scroll.itemSize) / 2.0f;
        drawOneDicePackage(entry.get(), platform::Vec2(centre.x, y), on);
        ++i;
    }
    g->reSetClip();
    // The offset grows with the popup, so the daily reward widget keeps its place on the frame
    // while that opens or closes.
    const float k = g->scale * popupScale;
    event->drawPacakgeDailyReward(platform::Vec2(centre.x + kDiceDailyRewardX * k, centre.y + kDiceDailyRewardY * k),
                                  kDiceDailyRewardScale, on ? 1 : 0);
    if (menuAni)
        g->drawButton(menuAni, kDiceMenuCloseRow, 0, platform::Vec2(centre.x, centre.y + kDiceCloseDrop * g->scale),
                      [this](int) { hidePopup(-1, 1, 0); }, {.active = on});
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

// entry->package must not be null; drawDicePackagePopup has already skipped such entries.
void LobbyEventDice::drawOneDicePackage(EventPackageInfo* entry, const platform::Vec2& at, unsigned char input) {
    RX::PackageRowLayout layout;
    layout.ani = eventAni;
    layout.row = ROW_POPUP;
    layout.twoFrame = POP_PACKAGE_ROW;
    layout.moreFrame = POP_PACKAGE_ROW_MORE;
    layout.buyFrame = POP_BUY;
    layout.soldOutFrame = POP_SOLD_OUT;
    layout.iconScale = 1.3f;
    layout.costumeScale = 1.1f;
    RX::drawPackageRow(layout, entry->package, at, input != 0, &scroll, popupScale,
                       [this, entry] { doButtonBuyOneDicePackage(entry); });
}
