// LobbyEventRoulette: the wheel, its spin and stop, and the cumulative bar.
#include "events/LobbyEventRoulette.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/EventActions.h"
#include "events/EventManager.h"
#include "events/EventSheets.h"
#include "events/PrizePreview.h"
#include "events/RouletteEventInfo.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyVehicle.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "battle/PlayerManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kTextCycleLength = 1558;
constexpr int kTextClaimFirst = 1722, kTextNewCycle = 1723;
constexpr int kHelpCase = 2008;
constexpr int kTenSpins = 10;
constexpr float kPi = 3.14159265358979f;
constexpr int kAlignCentre = 1;

// The range is half open: 300000 and 399999 count as assets, 400000 does not. The answer picks the
// drawing call for a wheel slot and the icon size for a bar step.
bool isAsset(int id) { return id >= 300000 && id < 400000; }

UserDataManager* rouletteUser() { return UserDataManager::Instance(); }

long long ticketsHeld() {
    return rouletteUser()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64();
}

// p turned about c by degrees.
platform::Vec2 turned(const platform::Vec2& p, const platform::Vec2& c, float degrees) {
    // With y growing down the screen, a positive angle turns clockwise. For c = (0, 0), p = (10,
    // 0) and 90 degrees, cs is about 0 and sn is 1, so the result is (0, 10), below the centre.
    const float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    return platform::Vec2(c.x + cs * (p.x - c.x) - sn * (p.y - c.y), c.y + sn * (p.x - c.x) + cs * (p.y - c.y));
}

std::string dates(const RouletteEventInfo& e, const char* between) {
    return app::FTDateTimeToMonthDayStr(e.startTime) + between + app::FTDateTimeToMonthDayStr(e.endTime);
}

}  // namespace

LobbyEventRoulette::LobbyEventRoulette() {
    menuUnitAni = RXGraphics::Instance()->findAnimation("menu_unit");
    menuAni = takeEventSheet("velmarch_menu");
    menu1Ani = takeEventSheet("velmarch_menu1");
    boxAni = takeEventSheet("treasurebox");
    eventAni = takeEventSheet("Event0");
}

// Must run before drawMain for each opened event. A null event is accepted: the screen's own state
// is still reset, and drawMain then returns without drawing.
void LobbyEventRoulette::init(RouletteEventInfo* e) {
    event = e;
    eventManager = rouletteUser()->getEventManager();
    RXGraphics* g = RXGraphics::Instance();
    // The layout's design height is set flush with the bottom of the screen. On a taller screen
    // the origin's y is positive, and drawMain shades the strip left above it.
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - RXGraphics::kDesignHeight * g->scale);
    drawState = 0;
    lastTick = -1;
    pointerTicker.reset(1);
    // Parked on its last frame (the pointer at rest) until the first tick.
    if (eventAni && kRowPointer < static_cast<int>(eventAni->rows.size()) &&
        !eventAni->rows[kRowPointer].frames.empty())
        pointerTicker.frame = static_cast<std::uint16_t>(eventAni->rows[kRowPointer].frames.size() - 1);
    specialTicker.reset(-1);
    if (!e) return;
    // The screen draws the slots' icons and amounts at these places itself.
    const int slots = static_cast<int>(e->slots.size());
    // Only the visible flag changes; the objects stay in the sheet because drawWheel still reads
    // their positions and rotations. Icons use objects from 1 and amounts objects from 15, so the
    // two ranges stay apart for up to 14 slots; a fifteenth slot's icon would be object 15, the
    // first slot's amount.
    if (RXAniFrame* wheel = eventAni ? eventAni->frameAt(kRow, kFrameWheel) : nullptr)
        for (int i = 0; i < slots; ++i)
            for (int object : {kObjSlotIcon + i, kObjSlotAmount + i})
                if (object < static_cast<int>(wheel->objects.size()))
                    wheel->objects[static_cast<std::size_t>(object)].visible = false;
    // A spin left before its stop is not finished later: its rewards were paid and saved.
    e->angle = 0.0f;
    e->target = 0.0f;
    e->spinning = 0;
}

void LobbyEventRoulette::doExitEvent() {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->setState(LobbyMain::kTabMain);
}

// One press leads to one outcome: a spin, a message to claim first, or a new cycle. The press that
// starts a new cycle does not go on to call the event's doRoulette, so spinning again takes
// another press.
void LobbyEventRoulette::doRoulette(RouletteEventInfo* e, int n) {
    if (!e) return;
    if (!e->isAtCap()) {
        // Forgetting the last tick lets the new spin's first tick play even when its step number
        // equals the one the previous spin ended on.
        lastTick = -1;
        e->doRoulette(n);
        return;
    }
    PopupManager* popup = PopupManager::Instance();
    if (!e->allCumulativeClaimed()) {
        popup->setPopup(0, 0, RXStringTable::text(kTextClaimFirst), 0.0f);
        return;
    }
    popup->setPopup(0, 0, RXStringTable::text(kTextNewCycle), 0.0f);
    startRouletteCycle(*e);
}

void LobbyEventRoulette::doButtonGetRouletteCumiativceReward(RouletteEventInfo* e, RouletteOneInfo* step) {
    if (e && step) claimRouletteStep(*e, *step);
}

// Expects thresholds in ascending order, since the walk ends at the first step that is not below
// the count. Example: thresholds 10, 30 and 60, w = 200 and a count of 45. A segment is 100; 30
// lies below 45 and adds 100, then (45 - 30) / (60 - 30) adds 50, giving 150. A count up to 10
// gives 0, and one past 60 gives the full 200.
float LobbyEventRoulette::filledBar(const RouletteEventInfo& e, float w) {
    const std::size_t k = e.cumulative.size();
    if (k < 2) return 0.0f;
    const float segment = w / static_cast<float>(k - 1);
    const long long count = e.spinCount.getInt64();
    float filled = 0.0f;
    for (std::size_t i = 1; i < k; ++i) {
        const long long from = e.cumulative[i - 1]->value, to = e.cumulative[i]->value;
        // A count equal to the threshold is not taken here; the proportional part below then gives
        // exactly one whole segment, and the loop ends.
        if (to < count) {
            filled += segment;
            continue;
        }
        // Two equal neighbouring thresholds would make the divisor zero, so such a segment adds
        // nothing. The second test keeps the width from going negative while the count is under
        // the first threshold.
        if (to > from && count > from)
            filled += segment * static_cast<float>(count - from) / static_cast<float>(to - from);
        break;
    }
    return filled;
}

// --- Drawing

void LobbyEventRoulette::drawMain(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!event || !eventAni) return;
    const platform::Vec2 top(g->centerX, g->lobbyLayoutOrigin.y);
    g->setColor(0);
    g->setAlphaF(0.5f);
    if (top.y > 0.0f) g->fillRect(0.0f, 0.0f, g->width, top.y);
    g->setAlphaF(1.0f);
    g->resetButton();
    // Fixed before drawWheel runs, so the frame in which the wheel stops still draws its buttons
    // inactive. It is also false while a popup is open, which is why the popups below are handed
    // inputEnabled itself.
    const bool input = inputEnabled != 0 && !event->spinning && drawState == STATE_WHEEL;
    g->drawAniOneFrame(eventAni, top, kRow, kFrameBack, nullptr);
    drawWheel(input);
    g->drawButton(eventAni, kRow, kFrameExit, top, [this](int) { doExitEvent(); }, {.active = input});
    // Set only while the wheel view accepts input, so neither a spin in progress nor an open popup
    // gets the exit action from here.
    if (input) g->setBackButtonAction([this](int) { doExitEvent(); }, 1);
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    g->drawButton(eventAni, kRow, kFrameHelp, top,
                  [main](int) {
                      if (main) main->doButtonShowCaseHelpPopup(kHelpCase, 1);
                  },
                  {.active = input});
    const platform::Vec2 bottom(g->centerX, g->height);
    g->drawAniOneFrame(eventAni, bottom, kRow, kFrameBottom, nullptr);
    g->drawAniOneFrame(eventAni, bottom, kRow, kFrameBottom2, nullptr);
    // The tickets held decide only the dots: one ticket lights the single spin, ten light the
    // ten-spin. The buttons stay active with fewer, and the press passes its count on to the
    // event.
    const long long held = ticketsHeld();
    g->drawButton(eventAni, kRow, kFrameSpin1, bottom, [this](int) { doRoulette(event, 1); },
                  {.active = input, .dot = held >= 1});
    g->drawButton(eventAni, kRow, kFrameSpin10, bottom, [this](int) { doRoulette(event, kTenSpins); },
                  {.active = input, .dot = held >= kTenSpins});
    drawBar(input);
    // The fade comes after the whole wheel view and before the popup, so it covers the first and
    // leaves the second on top.
    drawFade();
    if (drawState == STATE_MISSIONS) drawRouletteQuestPopup(inputEnabled != 0);
    if (drawState == STATE_PACKAGES) drawRoulettePackagePopup(inputEnabled != 0);
}

// Advances the spin as well as drawing it, so the wheel moves only on frames that reach this call.
// The sheet's texts are set just before the frame holding them is drawn.
void LobbyEventRoulette::drawWheel(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    const platform::Vec2 top(g->centerX, g->lobbyLayoutOrigin.y);
    g->setObjStr(eventAni, kRow, kFrameInfo, kObjTickets, RXUtil::addComma(RXInteger(ticketsHeld())));
    g->setObjStr(eventAni, kRow, kFrameInfo, kObjDates, dates(*event, " ~ ") + " (UTC+9)");
    g->drawAniOneFrame(eventAni, top, kRow, kFrameInfo, nullptr);
    const platform::Vec2 centre = g->getObjPos(eventAni, kRow, kFrameCentre, 0, const_cast<platform::Vec2*>(&top));

    // The step is a share of the whole spin, not degrees: at 60 frames a second it is 0.4 / 60,
    // about 0.0067, so progress takes about 150 frames to run from 0 to 1. It is called at rest
    // too, and the wheel then shows whatever angle the easing gives.
    event->angle = RXMath::getEasing(&event->easing, kSpinRate * g->frameTime);
    if (event->spinning) {
        const int a = static_cast<int>(event->angle);
        // Ticks can start only in the last 10 degrees of each 26, and once per 14-degree step
        // within them. At angle 20 the remainder is 20 and k is 1, so a tick starts; at 25 k is
        // still 1 and nothing happens; at 30 the remainder is 4; at 42 it is 16 with k = 3, and
        // the next tick starts.
        if (a % 26 >= 16) {
            const int k = static_cast<int>(event->angle / 14.0f);
            const float eased = static_cast<float>(event->easing.value);
            if (k != lastTick) {
                lastTick = k;
                // The pointer slows with the wheel: an eased value of 0.2 gives speed 1.3, and 0.9
                // gives 0.6. From 0.98 on it is no longer restarted, so its last swing can play
                // out, though the step is still recorded.
                if (eased < 0.98f) {
                    pointerTicker.reset(1);
                    pointerTicker.setSpeed(1.5f - eased);
                }
            }
        }
        // The easing's progress reaching its end stops the wheel; the eased angle need not
        // land on the target to the last bit.
        if (event->easing.progress >= 1.0f) stopWheel();
    }

    const int slots = static_cast<int>(event->slots.size());
    // The rotation is drawing state that holds for later calls. It has to return to 0 after the
    // slots, or the special prize and the pointer would be drawn turned as well.
    g->setAniRotate(event->angle);
    g->drawAniOneFrame(eventAni, centre, kRow, kFrameWheel, nullptr);
    for (int i = 0; i < slots; ++i) {
        const RouletteOneInfo& slot = *event->slots[static_cast<std::size_t>(i)];
        // Each slot faces out at the angle its amount's place has in the sheet.
        g->setAniRotate(event->angle + g->getObjRotate(eventAni, kRow, kFrameWheel, kObjSlotAmount + i));
        // The sheet gives the place for a wheel at angle 0, so icon and amount are each turned
        // about the centre by the current angle to stay on their slot.
        const platform::Vec2 icon = turned(
            g->getObjPos(eventAni, kRow, kFrameWheel, kObjSlotIcon + i, const_cast<platform::Vec2*>(&centre)), centre,
            event->angle);
        const platform::Vec2 amount = turned(
            g->getObjPos(eventAni, kRow, kFrameWheel, kObjSlotAmount + i, const_cast<platform::Vec2*>(&centre)), centre,
            event->angle);
        // A slot without rewards stays blank, and one with several shows just the first. The test
        // also guards the index that follows.
        if (slot.rewards.empty()) continue;
        const int id = slot.rewards[0].itemId.getInt();
        if (isAsset(id))
            lobby->drawMoneyItem(icon, id, 1.0f, 0);
        else
            lobby->drawItemIcon(icon, slot.rewards[0].itemId, kSlotIconSize, 0, 0, nullptr);
        g->drawNumber(amount.x, amount.y, slot.rewards[0].amount, kAlignCentre, eventAni, kRowDigits, -1, -1);
    }
    g->setAniRotate(0.0f);

    // The special prize and the pointer.
    g->setObjStr(eventAni, kRow, kFrameSpecial, kObjSpecialName,
                 GameManager::Instance()->getName(event->specialItemId.getInt()));
    g->drawAniOneFrame(eventAni, top, kRow, kFrameSpecial, nullptr);
    g->drawAni(eventAni, top, kRowPointer, &pointerTicker);
    const platform::Vec2 place =
        g->getObjPos(eventAni, kRow, kFrameSpecial, kObjSpecialPlace, const_cast<platform::Vec2*>(&top));
    drawSpecialItem(place);
    LobbyMain* main = lobby->lobbyMain;
    // The info mark comes from the lobby's own menu sheet; without it the prize is shown with no
    // mark or button.
    if (main && main->menuAni) {
        const platform::Vec2 name =
            g->getObjPos(eventAni, kRow, kFrameSpecial, kObjSpecialName, const_cast<platform::Vec2*>(&top));
        const platform::Vec2 info(name.x + 55.0f * g->scale, name.y + 13.0f * g->scale);
        g->drawAniOneObj(main->menuAni, info, 80, 2, 1, nullptr);
        // The id is copied into the button's action, so the action does not read the event again
        // when it runs.
        const int item = event->specialItemId.getInt();
        g->drawEmptyButton(main->menuAni, 80, 2, 0, info, [main, item](int) { main->doButtonShowItemInfoPopup(item); },
                           input, nullptr, false, 0, 0);
    }
    g->drawAniOneFrame(eventAni, top, kRow, kFrameSpecialFrame, nullptr);
    // Drawn last so that it lies over both the prize and its frame. The doubled size is shared
    // drawing state and is put back to 1 straight after.
    if (event->specialWon) {
        g->setAniSize(2.0f);
        // Over the prize: the middle of its icon, where figures stand above the place.
        g->drawAniOneFrame(eventAni, platform::Vec2(place.x, place.y - kSpecialIconRise * g->scale), kRow,
                           kFrameClaimed, nullptr);
        g->setAniSize(1.0f);
    }
}

// Keeps the animation found last and looks it up again only when the event names a different one,
// restarting the ticker so the new one begins afresh. A failed lookup leaves null, so it is tried
// again on the next frame, and drawSpecialItem shows the icon meanwhile.
RXAnimationInfo* LobbyEventRoulette::specialAnimation() {
    if (event->specialAni.empty()) return nullptr;
    if (!m_specialAni || m_specialAni->name != event->specialAni) {
        PlayerManager* battle = PlayerManager::getActive();
        m_specialAni = battle ? battle->getPlayerAni(event->specialAni) : nullptr;
        specialTicker.reset(-1);
    }
    return m_specialAni;
}

void LobbyEventRoulette::drawSpecialItem(const platform::Vec2& place) {
    RXGraphics* g = RXGraphics::Instance();
    const int id = event->specialItemId.getInt();
    RXAnimationInfo* ani = specialAnimation();
    // Without its animation the prize shows as its icon.
    if (!ani) {
        const platform::Vec2 icon(place.x, place.y - kSpecialIconRise * g->scale);
        LobbyManager::Instance()->drawItemIcon(icon, event->specialItemId, 1.0f, 1, 0, nullptr);
        return;
    }
    // The kind decides size, place and row: a vehicle is drawn by LobbyVehicle from the player's
    // vehicle data, a wing plays the row given by the event, and anything else plays row 0. Each
    // branch leaves through the size reset after the switch, so later drawing is not scaled.
    switch (GameManager::getDataKind(id)) {
        case RX::kPrizeKindVehicle: {
            PlayerBattleInfo* army = rouletteUser()->getPlayerBattleInfo();
            VehicleManager* vehicles = army ? army->getVehicleManager() : nullptr;
            VehicleInfo* vehicle = vehicles ? vehicles->find(id) : nullptr;
            if (!vehicle) break;
            g->setAniSize(kSpecialVehicleSize);
            LobbyVehicle::drawVehicle(vehicle, ani, place, &specialTicker);
            break;
        }
        case RX::kPrizeKindWing:
            g->setAniSize(1.0f);
            g->drawAni(ani, place, event->specialAniIndex, &specialTicker);
            break;
        default:
            g->setAniSize(kSpecialOtherSize);
            g->drawAni(ani, platform::Vec2(place.x, place.y + kSpecialOtherDrop * g->scale), 0, &specialTicker);
            break;
    }
    g->setAniSize(1.0f);
}

void LobbyEventRoulette::stopWheel() { finishRouletteSpin(*event); }

void LobbyEventRoulette::drawBar(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    const platform::Vec2 at(g->centerX, g->height - kBarRise * g->scale);
    g->drawAniOneObj(eventAni, at, kRow, kFrameBar, kObjBarEmpty, nullptr);
    const float left = at.x + g->getAreaX(eventAni, kRow, kFrameBar, 0);
    const float barTop = at.y + g->getAreaY(eventAni, kRow, kFrameBar, 0);
    const float w = g->getAreaW(eventAni, kRow, kFrameBar, 0);
    const float h = g->getAreaH(eventAni, kRow, kFrameBar, 0);
    const float filled = filledBar(*event, w);
    if (filled > 0.0f) {
        // The clip is meant to cut the fill by width alone: it starts one bar height above the bar
        // and is three high, leaving a margin above and below. It must be lifted before the step
        // marks, which can lie beyond the filled part.
        g->setClip(left, barTop - h, filled, 3.0f * h, 1);
        g->drawAniOneObj(eventAni, at, kRow, kFrameBar, kObjBarFill, nullptr);
        g->reSetClip();
    }
    const std::size_t k = event->cumulative.size();
    // The same division as in filledBar, so a count equal to a step's threshold ends the fill
    // exactly at that step's mark. Marks are evenly spaced whatever their values: with w = 200 and
    // three steps they stand at 0, 100 and 200. A single step stands at the left edge.
    const float spacing = k >= 2 ? w / static_cast<float>(k - 1) : 0.0f;
    for (std::size_t i = 0; i < k; ++i) {
        // The event keeps ownership. The claim button's action holds this plain pointer, so the
        // step must still exist when the action runs.
        RouletteOneInfo* step = event->cumulative[i].get();
        const platform::Vec2 mark(left + static_cast<float>(i) * spacing, at.y);
        g->drawAniOneObj(eventAni, mark, kRow, kFrameBar, kObjStepMark, nullptr);
        g->drawAniOneObjStr(eventAni, mark, kRow, kFrameBar, kObjStepValue, std::to_string(step->value), nullptr);
        const platform::Vec2 number = g->getObjPos(eventAni, kRow, kFrameBar, kObjStepValue, const_cast<platform::Vec2*>(&mark));
        // A step without rewards shows only its mark and threshold, and gets no claim button.
        if (!step->rewards.empty()) {
            const int id = step->rewards[0].itemId.getInt();
            const platform::Vec2 icon(number.x, number.y + kStepIconDrop * g->scale);
            lobby->drawItemIcon(icon, step->rewards[0].itemId, isAsset(id) ? 0.75f : 0.65f, 1, 0,
                                nullptr);
            const platform::Vec2 box(icon.x, icon.y + kStepBoxDrop * g->scale);
            // One sheet object serves all the steps, so its text has to be set anew before each
            // step's frame is drawn.
            g->setObjStr(eventAni, kRow, kFrameStepReward, kObjStepAmount, "x" + RXUtil::addComma(step->rewards[0].amount));
            g->drawAniOneFrame(eventAni, box, kRow, kFrameStepReward, nullptr);
            // A step is in one of three states: claimed shows the mark and no button, reached
            // (threshold equal to or below the count) can be tapped, and any other shows just its
            // reward.
            if (step->claimed)
                g->drawAniOneFrame(eventAni, box, kRow, kFrameClaimed, nullptr);
            else if (step->value <= event->spinCount.getInt64())
                g->drawEmptyButton(eventAni, kRow, kFrameStepReward, 0,
                                   platform::Vec2(box.x, box.y - kClaimRise * g->scale),
                                   [this, step](int) { doButtonGetRouletteCumiativceReward(event, step); }, input,
                                   nullptr, true, 0, 0);
        }
    }
    // The count at the end of the filled part, and the cycle's length.
    g->drawAniOneObjStr(eventAni, platform::Vec2(left + filled, barTop), kRow, kFrameCount, kObjCount,
                        RXUtil::addComma(event->spinCount), nullptr);
    // The last threshold serves as the cycle's length. With no steps there is no last element to
    // read, so the number is left out and only the table's text is shown.
    const std::string cycle = k ? std::to_string(event->cumulative.back()->value) : std::string();
    g->setObjStr(eventAni, kRow, kFrameCycle, kObjCycle, cycle + RXStringTable::text(kTextCycleLength));
    g->drawAniOneFrame(eventAni, platform::Vec2(g->centerX, g->height), kRow, kFrameCycle, nullptr);
}
