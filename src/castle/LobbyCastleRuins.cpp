/*
 * Shows the map of ruins and, over it, one popup where a vehicle is sent to a ruin or its rewards
 * are collected. drawMain draws the map each frame and then the popup if drawState is kPopupRuin;
 * a tap on a ruin sets openRuin, and a tap in the vehicle list sets selectedIndex. The popup picks
 * its panel from the ruin's current state, and its buttons hand the work to ruinsInfo, which
 * applies the rules. Closing takes two steps: doButtonHidePopup starts it, and drawing clears the
 * state once the closing motion is over. init must run first, since it fetches the records.
 */
#include "castle/LobbyCastleRuins.h"

#include <algorithm>

#include "castle/CastleManager.h"
#include "castle/CastleRuinsInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyVehicle.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 8: frame 0 the backdrop; 1 the header (6 the gold, 9 the tickets, 4 and
// 7 their help buttons' places, 12 to 17 the ruins' places); 2 the ruins' pictures (2i the
// worked look of ruin i, 2i + 1 the idle look; its area a ruin's touch area); 3 the name plate
// (object 1); 4 the finished mark; 5 the time left (object 1).
constexpr int kCastleRuinsRow = 8;
// The picture frame is drawn one object at a time, never as a whole, since it holds both looks of
// every ruin.
constexpr int kCastleRuinsFrameBack = 0, kCastleRuinsFrameHeader = 1, kCastleRuinsFramePicture = 2, kFrameName = 3, kCastleRuinsFrameDone = 4, kFrameAway = 5;
constexpr int kCastleRuinsObjGold = 6, kCastleRuinsObjTickets = 9, kObjGoldHelp = 4, kObjTicketHelp = 7, kObjFirstRuin = 12;
constexpr int kCastleRuinsObjName = 1, kCastleRuinsObjTime = 1;
// Row 9, the popup at the screen centre: 0 the idle ruin's panel (its area the vehicle list;
// 10 to 13 the rewards' icons), 1 the worked ruin's panel (9 to 12 the icons, 13 the time
// left, 14 to 17 the amounts), 2 the exploration gauge (0 the fill, 1 the text; its area the
// gauge), 3 the ad button, 4 the ticket button, 5 the start button, 6 and 7 the collect
// buttons (under way, finished), 14 a vehicle of the list (its area the item) and 20 the
// selected one, 15 free, 17 away, 18 resting (3 the rest left), 19 locked, 21 the selected
// vehicle's labels (2 the name, 4 the level), 22 the worked ruin's vehicle labels (5 the
// name, 4 the level, 7 the experience), 23 the close button.
constexpr int kPopupRow = 9;
constexpr int kCastleRuinsFrameIdle = 0, kFrameWorked = 1, kFrameGauge = 2, kCastleRuinsFrameAd = 3, kCastleRuinsFrameTicket = 4, kCastleRuinsFrameStart = 5;
constexpr int kFrameCollectEarly = 6, kFrameCollect = 7, kFrameItem = 14, kFrameFree = 15, kFrameAwayMark = 17;
constexpr int kFrameResting = 18, kCastleRuinsFrameLocked = 19, kFrameSelected = 20, kFrameLabels = 21;
constexpr int kFrameWorkedLabels = 22, kCastleRuinsFrameClose = 23;
constexpr int kObjIdleIcon = 10, kObjWorkedIcon = 9, kObjWorkedTime = 13, kObjAmount = 14, kObjGaugeFill = 0;
constexpr int kObjGaugeText = 1, kObjRest = 3, kObjLabelName = 2, kObjLabelLevel = 4, kObjWorkedName = 5;
constexpr int kObjWorkedLevel = 4, kObjWorkedExp = 7;
// "velmarch_menu" (70, 7, 23): the selected vehicle's place, from the base point.
constexpr int kVehiclePlaceRow = 70, kVehiclePlaceFrame = 7, kVehiclePlaceObject = 23;
constexpr int kCastleRuinsHelpKind = 2001, kCastleRuinsHelpEntry = 1;
constexpr int kTextLevel = 1631;
// The raise, the list gap and the skip margin are design pixels and get scaled where they are
// used; the three sizes are factors for the icon calls.
constexpr float kIconRaise = 30.0f, kRuinIconSize = 1.2f, kRewardIconSize = 1.1f, kListIconSize = 1.3f;
constexpr float kListGap = 30.0f, kListSkip = 50.0f;
constexpr int kTickerBack = 0, kTickerVehicle = 1;

UserDataManager* castleRuinsPlayer() { return UserDataManager::Instance(); }

}  // namespace

LobbyCastleRuins::LobbyCastleRuins() {
    RXGraphics* g = RXGraphics::Instance();
    // A first value for the anchor; init replaces it with the result of setAnchor.
    basePoint = platform::Vec2(g->width / 2.0f, g->height - 1400.0f * g->scale);
    tickers[kTickerBack].reset(-1);
    tickers[kTickerVehicle].reset(-1);
}

void LobbyCastleRuins::init() {
    resetUiCanvas();
    // This pointer also tells drawMain whether init has run: while it is null, only the way back
    // is drawn.
    ruinsInfo = castleRuinsPlayer()->getCastleManager()->getRuinsInfo();
    vehicleManager = castleRuinsPlayer()->getPlayerBattleInfo()->getVehicleManager();
    vehicleAni = nullptr;
    // Popup state, open ruin and selection are cleared together, so a popup left open on the last
    // visit doesn't come back with a ruin or index from that time.
    drawState = kPopupNone;
    openRuin = nullptr;
    selectedIndex = -1;
    basePoint = setAnchor();
}

// The one bounds check for vehicle indices. An index of -1, one past the end or a missing manager
// all give null, so callers can pass a stored index without testing it first.
VehicleInfo* LobbyCastleRuins::vehicleAt(int i) const {
    if (!vehicleManager || i < 0 || i >= static_cast<int>(vehicleManager->vehicles.size())) return nullptr;
    return vehicleManager->vehicles[static_cast<std::size_t>(i)].get();
}

// The reverse of vehicleAt, by address. The null tests sit in the loop condition, so a missing
// manager or vehicle skips the loop and gives -1.
int LobbyCastleRuins::indexOf(const VehicleInfo* vehicle) const {
    for (int i = 0; vehicleManager && vehicle && i < static_cast<int>(vehicleManager->vehicles.size()); ++i)
        if (vehicleManager->vehicles[static_cast<std::size_t>(i)].get() == vehicle) return i;
    return -1;
}

// --- The map of ruins

void LobbyCastleRuins::drawMain(unsigned char enabled) {
    // Entered without its init (the hub set its state): only the way back.
    if (!ruinsInfo) {
        drawBackAndBar(enabled);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    // False while the popup is open, which keeps taps from reaching the ruins, help buttons and
    // bar beneath it.
    const bool input = enabled != 0 && drawState == kPopupNone;
    drawAni(menu1Ani, basePoint, kCastleRuinsRow, &tickers[kTickerBack]);
    ItemInfo* items = castleRuinsPlayer()->getItemInfo();
    // The texts must be in place before the header frame is drawn two lines below, because that
    // draw is what shows them.
    g->setObjStr(menu1Ani, kCastleRuinsRow, kCastleRuinsFrameHeader, kCastleRuinsObjGold, RXUtil::addComma(items->get(ItemInfo::GOLD)));
    g->setObjStr(menu1Ani, kCastleRuinsRow, kCastleRuinsFrameHeader, kCastleRuinsObjTickets, RXUtil::addComma(items->getAmount(ItemInfo::TIME_TICKET)));
    g->drawAniOneFrame(menu1Ani, basePoint, kCastleRuinsRow, kCastleRuinsFrameHeader, nullptr);
    if (lobbyMain) {
        lobbyMain->drawMoneyItemHelpInfo(ItemInfo::GOLD,
                                         g->getObjPos(menu1Ani, kCastleRuinsRow, kCastleRuinsFrameHeader, kObjGoldHelp, &basePoint), input);
        lobbyMain->drawMoneyItemHelpInfo(ItemInfo::TIME_TICKET,
                                         g->getObjPos(menu1Ani, kCastleRuinsRow, kCastleRuinsFrameHeader, kObjTicketHelp, &basePoint), input);
    }
    drawHelpButton(basePoint, kCastleRuinsHelpKind, kCastleRuinsHelpEntry, input);
    for (int i = 0; i < CastleRuinsInfo::kRuins; ++i) {
        CastleOneRuinInfo* ruin = ruinsInfo->getRuin(i);
        if (ruin)
            drawOneRuinInfo(g->getObjPos(menu1Ani, kCastleRuinsRow, kCastleRuinsFrameHeader, kObjFirstRuin + i, &basePoint), ruin,
                            input ? 1 : 0);
    }
    drawBackAndBar(input ? 1 : 0);
    // The popup gets the caller's enabled, not input: input is false whenever a popup is open, so
    // passing it would leave the popup's own buttons dead. It comes last so that it lies over the
    // map and the bar.
    if (drawState == kPopupRuin) drawOneRuinInfoPopup(enabled);
}

void LobbyCastleRuins::drawOneRuinInfo(platform::Vec2 at, CastleOneRuinInfo* ruin, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    // Each ruin owns two neighbouring picture objects: ruin 3 uses 6 for its worked look and 7,
    // reached by n + 1, for its idle look.
    const int n = 2 * ruin->get(CastleOneRuinInfo::INDEX).getInt();
    LobbyManager* lobby = LobbyManager::Instance();
    // The vehicle's icon sits a little above the ruin's place, and only for a ruin that is
    // finished or away; an idle ruin shows none.
    const platform::Vec2 icon(at.x, at.y - kIconRaise * g->scale);
    if (ruin->ruinState == CastleOneRuinInfo::FINISHED) {
        g->drawAniOneObj(menu1Ani, at, kCastleRuinsRow, kCastleRuinsFramePicture, n, nullptr);
        g->drawAniOneFrame(menu1Ani, at, kCastleRuinsRow, kCastleRuinsFrameDone, nullptr);
        if (VehicleInfo* v = ruin->getVehicle()) lobby->drawVehicleIcon(icon, v, kRuinIconSize, 1, 0, 0);
    } else if (ruin->ruinState == CastleOneRuinInfo::AWAY) {
        g->drawAniOneObj(menu1Ani, at, kCastleRuinsRow, kCastleRuinsFramePicture, n, nullptr);
        g->setObjStr(menu1Ani, kCastleRuinsRow, kFrameAway, kCastleRuinsObjTime, RXUtil::TimeToString2(ruin->getRemainTime()));
        g->drawAniOneFrame(menu1Ani, at, kCastleRuinsRow, kFrameAway, nullptr);
        if (VehicleInfo* v = ruin->getVehicle()) lobby->drawVehicleIcon(icon, v, kRuinIconSize, 1, 0, 0);
    } else {
        g->drawAniOneObj(menu1Ani, at, kCastleRuinsRow, kCastleRuinsFramePicture, n + 1, nullptr);
    }
    g->setObjStr(menu1Ani, kCastleRuinsRow, kFrameName, kCastleRuinsObjName, ruin->name);
    g->drawAniOneFrame(menu1Ani, at, kCastleRuinsRow, kFrameName, nullptr);
    const auto open = [this, ruin](int) { doButtonShowRuinInfo(ruin); };
    // The picture and the name plate both open the ruin, with the same action. Only the name plate
    // carries the ruin's notice flag.
    g->drawEmptyButton(menu1Ani, kCastleRuinsRow, kCastleRuinsFramePicture, 0, at, open, enabled != 0, nullptr, false, 0, 0);
    g->drawEmptyButton(menu1Ani, kCastleRuinsRow, kFrameName, 0, at, open, enabled != 0, nullptr, ruin->ruinNotice != 0, 0, 0);
}

// --- The popup

void LobbyCastleRuins::doButtonShowRuinInfo(CastleOneRuinInfo* ruin) {
    RXGraphics* g = RXGraphics::Instance();
    openRuin = ruin;
    drawState = kPopupRuin;
    showPopup(0, 0);
    // Needed before the selection further down: doButtonSelectVehicle returns early for an
    // unchanged index, so without the reset, reopening a ruin with the same vehicle would keep the
    // old name and level text.
    selectedIndex = -1;
    const int count = vehicleManager ? static_cast<int>(vehicleManager->vehicles.size()) : 0;
    // The idle panel's area is given from the screen's centre, so the centre is added to get the
    // list window's screen position.
    const float left = g->centerX + g->getAreaX(menu1Ani, kPopupRow, kCastleRuinsFrameIdle, 0);
    const float top = g->centerY + g->getAreaY(menu1Ani, kPopupRow, kCastleRuinsFrameIdle, 0);
    const float w = std::max(0.0f, g->getAreaW(menu1Ani, kPopupRow, kCastleRuinsFrameIdle, 0));
    const float h = std::max(0.0f, g->getAreaH(menu1Ani, kPopupRow, kCastleRuinsFrameIdle, 0));
    // At least 1, so a missing or empty area can't give the list items of zero width.
    const int item = std::max(1, static_cast<int>(g->getAreaW(menu1Ani, kPopupRow, kFrameItem, 0)));
    // This list runs sideways: the window's left edge and width go where an upright list would
    // pass its top and height.
    g->setScroll(&vehicleScroll, count, static_cast<int>(left), item, static_cast<int>(kListGap * widthScale),
                 static_cast<int>(70 * g->scale), static_cast<int>(w), 0, 70, false, 0, 1.0f);
    vehicleScroll.windowX = left;
    vehicleScroll.windowY = top;
    vehicleScroll.windowW = w;
    vehicleScroll.windowH = h;
    // The list opens in place rather than sliding in from the top.
    vehicleScroll.shown = vehicleScroll.target;
    // For a ruin that already has a vehicle, that vehicle is selected, which fills the labels the
    // worked panel shows. If the stored value is no valid index, the popup opens with nothing
    // selected.
    const int bound = ruin->get(CastleOneRuinInfo::VEHICLE).getInt();
    if (vehicleAt(bound)) {
        doButtonSelectVehicle(bound);
        // Moves the list to the bound vehicle; copying the target once more makes it appear there
        // at once instead of sliding from the start.
        g->setScrollMenuPos(&vehicleScroll, bound);
        vehicleScroll.shown = vehicleScroll.target;
    }
}

void LobbyCastleRuins::doButtonSelectVehicle(int i) {
    // A second tap on the selected vehicle changes nothing, so the label texts are built once per
    // selection rather than every frame.
    if (i == selectedIndex) return;
    selectedIndex = i;
    VehicleInfo* v = vehicleAt(i);
    // An index without a vehicle, such as -1, empties both labels instead of leaving those of the
    // previous choice.
    vehicleName = v ? v->name : std::string();
    vehicleLevel = v ? RXStringTable::text(kTextLevel) + std::to_string(v->get(VehicleInfo::EXPLORE_LEVEL).getInt())
                     : std::string();
}

bool LobbyCastleRuins::doButtonHidePopup() {
    // The result tells the caller whether there was a popup to close. drawState is left alone
    // here, so the popup goes on being drawn while it closes; drawOneRuinInfoPopup resets it.
    if (drawState != kPopupRuin) return false;
    hidePopup(-1, 1, 0);
    return true;
}

void LobbyCastleRuins::drawOneRuinInfoPopup(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    // A true result means the closing motion has ended. Only then are the state and the open ruin
    // dropped; dropping them earlier would cut the motion short.
    if (getPopupScale()) {
        drawState = kPopupNone;
        openRuin = nullptr;
        return;
    }
    if (!openRuin) return;
    g->resetButton();
    const bool input = enabled != 0;
    const float s = g->scale;
    const platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { doButtonHidePopup(); };
    // First, so a tap that hits nothing else closes.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, input, nullptr, 0, 0);
    // Set after drawMain's back and bar call, with closing the popup as the action instead of
    // leaving the screen.
    if (input) g->setBackButtonAction(close, 1);
    // Paired with endPopupMotion at the end. Both early returns lie above this line and none
    // follows, so the pair stays balanced on every path.
    beginPopupMotion();
    LobbyManager* lobby = LobbyManager::Instance();
    CastleOneRuinInfo* ruin = openRuin;

    // The state is read anew each frame, so a ruin that changes while its popup is open moves to
    // the other panel without reopening.
    if (ruin->ruinState == CastleOneRuinInfo::IDLE) {
        // An action that does nothing, laid over the panel: it takes taps on the panel's empty
        // parts, which would otherwise reach the full-screen close button beneath.
        g->drawEmptyButton(
            menu1Ani, kPopupRow, kCastleRuinsFrameIdle, 0, centre, [](int) {}, input, nullptr, false, 0, 0);
        g->drawAniOneFrame(menu1Ani, centre, kPopupRow, kCastleRuinsFrameIdle, nullptr);
        for (int k = 0; k < CastleOneRuinInfo::kRewards; ++k)
            lobby->drawItemIcon(g->getObjPos(menu1Ani, kPopupRow, kCastleRuinsFrameIdle, kObjIdleIcon + k, nullptr),
                                ruin->rewardItemIds[k], kRewardIconSize * popupScale, 1, 0, nullptr);
        // The vehicle list.
        g->setScrollRect2(vehicleScroll.windowX, vehicleScroll.windowY, vehicleScroll.windowW, vehicleScroll.windowH);
        // Gives the list's current left offset, from which every item's place is worked out below;
        // scrolling follows the finger only while input is on.
        const int offset = g->getScrollPosX(&vehicleScroll, input ? 1 : 0, 1);
        g->setClip(vehicleScroll.windowX, vehicleScroll.windowY, vehicleScroll.windowW, vehicleScroll.windowH, 0);
        const float y = vehicleScroll.windowY + vehicleScroll.windowH / 2.0f;
        const float right = vehicleScroll.windowX + vehicleScroll.windowW;
        const int count = vehicleManager ? static_cast<int>(vehicleManager->vehicles.size()) : 0;
        for (int i = 0; i < count; ++i) {
            // The centre of item i. With offset 100, items 120 wide and a gap of 30, item 2 is
            // centred at 100 + 300 + 60 = 460.
            const float x = static_cast<float>(offset + i * (vehicleScroll.itemSize + vehicleScroll.gap)) +
                            static_cast<float>(vehicleScroll.itemSize) / 2.0f;
            if (x < vehicleScroll.windowX - kListSkip * s) continue;
            drawOneVehicleInfo(i, platform::Vec2(x, y), enabled);
            // Tested after drawing, so the first item whose left edge is beyond the window is
            // still drawn, hidden by the clip, and the rest are left out.
            if (x - static_cast<float>(vehicleScroll.itemSize) / 2.0f > right) break;
        }
        // The vehicle, labels and gauge below lie outside the list window and would be cut off if
        // the clip stayed.
        g->reSetClip();

        // Without a selection the panel shows only the rewards and the list, and offers no start,
        // ad or ticket button.
        if (VehicleInfo* v = selectedVehicle()) {
            drawVehicle();
            g->setObjStr(menu1Ani, kPopupRow, kFrameLabels, kObjLabelName, vehicleName);
            g->setObjStr(menu1Ani, kPopupRow, kFrameLabels, kObjLabelLevel, vehicleLevel);
            g->drawAniOneFrame(menu1Ani, centre, kPopupRow, kFrameLabels, nullptr);
            const long long exp = v->get(VehicleInfo::EXPLORE_EXP).getInt64();
            const long long need = v->get(VehicleInfo::EXPLORE_NEED).getInt64();
            const float gaugeW = g->getAreaW(menu1Ani, kPopupRow, kFrameGauge, 0);
            // The filled width in proportion to the experience: 30 of 120 on a gauge 400 wide
            // gives 100. A need of 0 gives an empty gauge instead of a division by zero, and
            // experience beyond the need stops at the full width.
            const float fill =
                need > 0 ? std::clamp(gaugeW * static_cast<float>(exp) / static_cast<float>(need), 0.0f, gaugeW) : 0.0f;
            // The fill is drawn whole and cut by this clip to the computed width. The clip is
            // lifted before the gauge's text, which must stay readable even when the gauge is
            // empty.
            g->setClip2(centre.x + g->getAreaX(menu1Ani, kPopupRow, kFrameGauge, 0),
                        centre.y + g->getAreaY(menu1Ani, kPopupRow, kFrameGauge, 0), fill * popupScale,
                        g->getAreaH(menu1Ani, kPopupRow, kFrameGauge, 0));
            g->drawAniOneObj(menu1Ani, centre, kPopupRow, kFrameGauge, kObjGaugeFill, nullptr);
            g->reSetClip();
            g->setObjStr(menu1Ani, kPopupRow, kFrameGauge, kObjGaugeText,
                         std::to_string(exp) + " / " + std::to_string(need));
            g->drawAniOneObj(menu1Ani, centre, kPopupRow, kFrameGauge, kObjGaugeText, nullptr);
            // A resting vehicle offers the ad and the ticket to shorten its rest, a free one the
            // start button, and one that is away nothing. The dots only show that an ad or a
            // ticket is at hand; the buttons stay active without them.
            if (v->expeditionState == VehicleInfo::EXPEDITION_RESTING) {
                g->drawButton(menu1Ani, kPopupRow, kCastleRuinsFrameAd, centre, [this, v](int) { doButtonRuinsADReduceTime(v); },
                              {.active = input, .dot = ruinsInfo->adsLeftToday > 0});
                g->drawButton(menu1Ani, kPopupRow, kCastleRuinsFrameTicket, centre,
                              [this, v](int) { doButtonRuinsTicketReduceTime(v); },
                              {.active = input, .dot = castleRuinsPlayer()->getItemInfo()->getAmount(ItemInfo::TIME_TICKET) > 0});
            } else if (v->expeditionState == VehicleInfo::EXPEDITION_FREE) {
                g->drawButton(menu1Ani, kPopupRow, kCastleRuinsFrameStart, centre, [this](int) { doButtonRuinSetDoing(); },
                              {.active = input});
            }
        }
    } else {
        VehicleInfo* v = ruin->getVehicle();
        // These are the texts stored by doButtonSelectVehicle, either when the popup opened on the
        // bound vehicle or when the player picked it in the idle panel.
        g->setObjStr(menu1Ani, kPopupRow, kFrameWorkedLabels, kObjWorkedName, vehicleName);
        g->setObjStr(menu1Ani, kPopupRow, kFrameWorkedLabels, kObjWorkedLevel, vehicleLevel);
        for (int k = 0; k < CastleOneRuinInfo::kRewards; ++k)
            g->setObjStr(menu1Ani, kPopupRow, kFrameWorked, kObjAmount + k,
                         "x" + std::to_string(ruin->getRewardAmount(k)));
        g->setObjStr(menu1Ani, kPopupRow, kFrameWorked, kObjWorkedTime, RXUtil::TimeToString2(ruin->getRemainTime()));
        g->drawEmptyButton(
            menu1Ani, kPopupRow, kFrameWorked, 0, centre, [](int) {}, input, nullptr, false, 0, 0);
        g->drawAniOneFrame(menu1Ani, centre, kPopupRow, kFrameWorked, nullptr);
        drawVehicle();
        // With 40 experience gained and a rate of 2 this reads "+40  (2/Min)". Set after
        // drawVehicle but before the labels' frame, which shows it.
        g->setObjStr(menu1Ani, kPopupRow, kFrameWorkedLabels, kObjWorkedExp,
                     "+" + std::to_string(ruinsInfo->getExpAmount(ruin)) + "  (" +
                         std::to_string(ruinsInfo->expPerMinute) + "/Min)");
        g->drawAniOneFrame(menu1Ani, centre, kPopupRow, kFrameWorkedLabels, nullptr);
        for (int k = 0; k < CastleOneRuinInfo::kRewards; ++k)
            lobby->drawItemIcon(g->getObjPos(menu1Ani, kPopupRow, kFrameWorked, kObjWorkedIcon + k, nullptr),
                                ruin->rewardItemIds[k], kRewardIconSize * popupScale, 1, 0, nullptr);
        (void)v;
        // The frame is the only difference between collecting early and collecting when finished.
        // Both buttons call the same action, and ruinsInfo works from the ruin it is given.
        const int frame = ruin->ruinState == CastleOneRuinInfo::FINISHED ? kFrameCollect : kFrameCollectEarly;
        g->drawButton(menu1Ani, kPopupRow, frame, centre, [this](int) { doButtonRuinsGetReward(); },
                      {.active = input, .dot = true});
    }
    g->drawButton(menu1Ani, kPopupRow, kCastleRuinsFrameClose, centre, close, {.active = input});
    endPopupMotion();
}

// Draws one list item and decides whether it can be picked. Locked and away vehicles return before
// the button is made, so neither can be selected from the list; free and resting ones reach it.
void LobbyCastleRuins::drawOneVehicleInfo(int i, platform::Vec2 at, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    VehicleInfo* v = vehicleAt(i);
    if (!v) return;
    // The selected item has its own frame, drawn in place of the plain one rather than on top of
    // it.
    g->drawAniOneFrame(menu1Ani, at, kPopupRow, i == selectedIndex ? kFrameSelected : kFrameItem, nullptr);
    LobbyManager::Instance()->drawVehicleIcon(at, v, kListIconSize * popupScale, 1, 0, 0);
    if (!v->canUse()) {
        g->drawAniOneFrame(menu1Ani, at, kPopupRow, kCastleRuinsFrameLocked, nullptr);
        return;
    }
    const auto select = [this, i](int) { doButtonSelectVehicle(i); };
    if (v->expeditionState == VehicleInfo::EXPEDITION_AWAY) {
        g->drawAniOneFrame(menu1Ani, at, kPopupRow, kFrameAwayMark, nullptr);
        return;
    }
    // A resting vehicle stays selectable because the buttons that shorten its rest appear only for
    // the selected vehicle.
    if (v->expeditionState == VehicleInfo::EXPEDITION_RESTING) {
        g->setObjStr(menu1Ani, kPopupRow, kFrameResting, kObjRest, RXUtil::TimeToString2(v->getRemainTime()));
        g->drawAniOneFrame(menu1Ani, at, kPopupRow, kFrameResting, nullptr);
    } else {
        g->drawAniOneFrame(menu1Ani, at, kPopupRow, kFrameFree, nullptr);
    }
    // The button is given the list's scroll, which ties it to the list it moves with.
    g->drawEmptyButton(menu1Ani, kPopupRow, kFrameItem, 0, at, select, enabled != 0, &vehicleScroll, true, 0, 0);
}

void LobbyCastleRuins::drawVehicle() {
    VehicleInfo* v = selectedVehicle();
    if (!v) return;
    RXGraphics* g = RXGraphics::Instance();
    // The place comes from another sheet and is measured from basePoint, not from the screen's
    // centre like the rest of the popup.
    const platform::Vec2 at =
        g->getObjPos(menuAni, kVehiclePlaceRow, kVehiclePlaceFrame, kVehiclePlaceObject, &basePoint);
    LobbyVehicle::drawVehicle(v, vehicleAni, at, &tickers[kTickerVehicle]);
}

// --- Actions

void LobbyCastleRuins::doButtonRuinSetDoing() {
    // Needs an open ruin and a selection. Whether the vehicle is free isn't tested here: the
    // button that calls this is drawn only for a vehicle in the free state.
    if (openRuin && selectedIndex >= 0) ruinsInfo->start(openRuin, selectedIndex);
}

void LobbyCastleRuins::doButtonRuinsGetReward() {
    // Serves both collect buttons; openRuin is kept, so the popup stays open and shows the ruin's
    // new state on the next frame.
    if (openRuin) ruinsInfo->collect(openRuin);
}

// Only asks for the ad; the rest is shortened through doAdReduceTime, which reports the watched ad
// for the same vehicle.
void LobbyCastleRuins::doButtonRuinsADReduceTime(VehicleInfo* vehicle) { ruinsInfo->watchAd(vehicle); }

void LobbyCastleRuins::doAdReduceTime(VehicleInfo* vehicle) { ruinsInfo->onAdWatched(vehicle); }

void LobbyCastleRuins::doButtonRuinsTicketReduceTime(VehicleInfo* vehicle) {
    // The button is active even with no tickets, so the amount is tested here, before the ticket
    // popup opens.
    if (!vehicle || !lobbyMain || castleRuinsPlayer()->getItemInfo()->getAmount(ItemInfo::TIME_TICKET) <= 0) return;
    // The callback keeps the index, not the pointer. If the index no longer fits the list when the
    // popup answers, vehicleAt gives null and doTicketReduceTime does nothing.
    const int index = indexOf(vehicle);
    // Looked up again by place when the popup spends.
    lobbyMain->doButtonShowUseReduceTimeTicketPopup(vehicle->expeditionEndTime, "CRT",
                                                    [this, index] { doTicketReduceTime(vehicleAt(index)); });
}

void LobbyCastleRuins::doTicketReduceTime(VehicleInfo* vehicle) {
    // The ticket count is read from the lobby when the popup answers, so it is the number chosen
    // there and not one fixed when the popup opened.
    if (vehicle && lobbyMain) ruinsInfo->onTicketsUsed(vehicle, lobbyMain->reduceTicketCount);
}
