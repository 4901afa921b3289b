// LobbyCastleFarm: the storehouse and the windmill on the overview, the building popup, and
// the level-up with its time tickets, ad and completion.
#include <algorithm>
#include <cstdio>
#include <string>

#include "castle/CastleActions.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleManager.h"
#include "castle/LobbyCastleFarm.h"
#include "engine/RXAnalyticsEvents.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// Frames of row 10 (the overview): picture 2 + 2b and button 3 + 2b of building b.
constexpr int kFramePicture = 2;
constexpr int kFrameButton = 3;
constexpr int kFrameLock = 9;
// Frames of row 11 (the building popup).
constexpr int kCastleFarmBuildingsFrameTitle = 2;
constexpr int kFrameBody = 12;
constexpr int kFrameLevelUp = 13;
constexpr int kFrameDone = 14;
constexpr int kCastleFarmBuildingsFrameTicket = 15;
constexpr int kCastleFarmBuildingsFrameAd = 16;
constexpr int kFrameRemain = 17;
constexpr int kFrameMax = 18;
constexpr int kCastleFarmBuildingsFrameClose = 20;
constexpr int kFrameBand = 21;
// Objects of the popup body shown only below the maximum level.
constexpr int kNextLevelObjects[] = {7, 9, 10, 11};
constexpr int kPictureObject = 13;

// In design pixels: drawBuildingPopup multiplies it by the graphics scale, while the size below
// goes to setAniSize as it stands.
constexpr float kEffectRise = 50.0f;  // the completion effect above the picture
constexpr float kEffectSize = 1.3f;
constexpr const char kAdLabel[] = "Farm building reduce  time";
constexpr const char kTicketTag[] = "CFT";

RXGraphics* castleFarmBuildingsGfx() { return RXGraphics::Instance(); }
ItemInfo* castleFarmBuildingsItems() { return UserDataManager::Instance()->getItemInfo(); }
std::string castleFarmBuildingsText(int row) { return RXStringTable::text(row); }
// Fetched anew on each call, so nothing here holds on to a record across a rebuild. Null when
// there is no castle manager.
CastleFarmInfo* farmRecord() {
    CastleManager* c = UserDataManager::Instance()->getCastleManager();
    return c ? c->getFarmInfo() : nullptr;
}

// The building of that id in the farm as it is now (the player state may have been rebuilt
// while an ad played).
CastleFarmBuildingInfo* buildingById(int id) {
    // Returns null when there is no farm record or no building has the id, so the caller has to
    // test the result.
    CastleFarmInfo* f = farmRecord();
    if (!f) return nullptr;
    for (auto& b : f->buildings)
        if (b->get(CastleFarmBuildingInfo::ID) == id) return b.get();
    return nullptr;
}

std::string levelText(int level) { return castleFarmBuildingsText(LobbyCastleFarm::kTextLevel) + std::to_string(level); }

}  // namespace

// The windmill's power is stored in hundredths of a percent: 1250 / 100 = 12.5 gives "+12.5%", and
// 1234 is cut to one decimal, "+12.3%". Any other building's power is a plain amount and only gets
// its commas.
std::string LobbyCastleFarm::powerText(int buildingId, int power) {
    if (buildingId != CastleFarmBuildingInfo::kWindmill) return RXUtil::addComma(RXInteger(power));
    // Even the largest int, about 21 million percent, needs fewer than 16 characters, so the text
    // is never cut short.
    char out[32];
    std::snprintf(out, sizeof out, "+%.1f%%", static_cast<double>(static_cast<float>(power) / 100.0f));
    return out;
}

// --- The overview

void LobbyCastleFarm::drawBuildings(platform::Vec2 at, unsigned char inputEnabled) {
    RXGraphics* g = castleFarmBuildingsGfx();
    CastleFarmInfo* f = farm();
    RXAnimationInfo* a = menuAni1;
    const bool input = inputEnabled != 0;
    // Bounded twice: there are frames and tickers for two buildings, and the farm's list may hold
    // fewer.
    for (int b = 0; b < 2 && b < static_cast<int>(f->buildings.size()); ++b) {
        CastleFarmBuildingInfo* building = f->buildings[static_cast<std::size_t>(b)].get();
        // Building 0 uses frames 2 and 3, building 1 frames 4 and 5.
        const int picture = kFramePicture + 2 * b, button = kFrameButton + 2 * b;
        g->drawAniOneFrame(a, at, kRowFarm, picture, &tickers[b == 0 ? kTickerStorehouse : kTickerWindmill]);
        // Level 0 means not opened yet. The lock stands at object 0 of the button frame, a tap on
        // the picture tells the level required, and the continue skips the level button.
        if (building->get(CastleFarmBuildingInfo::LEVEL) == 0) {
            g->drawAniOneFrame(a, g->getObjPos(a, kRowFarm, button, 0, &at), kRowFarm, kFrameLock, nullptr);
            g->drawEmptyButton(
                a, kRowFarm, picture, 0, at, [this, b](int) { doButtonShowBuildingLocked(b); }, input, nullptr, false,
                0, 0);
            continue;
        }
        // The picture and the level button open the same popup. The captured pointer belongs to
        // the farm's building list, not to the handler.
        g->drawEmptyButton(
            a, kRowFarm, picture, 0, at, [this, building](int) { doButtonShowBuildingInfo(building); }, input, nullptr,
            false, 0, 0);
        // The text is written into the animation data, so it has to be set before the button is
        // drawn.
        g->setObjStr(a, kRowFarm, button, 1, levelText(building->get(CastleFarmBuildingInfo::LEVEL).getInt()));
        g->drawButton(a, kRowFarm, button, at, [this, building](int) { doButtonShowBuildingInfo(building); },
                      {.active = input, .dot = building->isNotice});
    }
}

void LobbyCastleFarm::doButtonShowBuildingLocked(int index) {
    // Only the index travels with the tap, so the farm is read again and the index checked against
    // its present size. With an opening level of 12, "[num]" in the message becomes "12".
    CastleFarmInfo* f = farm();
    if (!f || index < 0 || index >= static_cast<int>(f->buildings.size())) return;
    const std::string level = f->buildings[static_cast<std::size_t>(index)]->get(CastleFarmBuildingInfo::OPEN_LEVEL).str();
    PopupManager::Instance()->setPopup(0, 0, RXUtil::replaceString(castleFarmBuildingsText(kTextBuildingLocked), "[num]", level), 0.0f);
}

// --- The popup

void LobbyCastleFarm::doButtonShowBuildingInfo(CastleFarmBuildingInfo* building) {
    if (!building) return;
    // The selection has to be set first: setBuildingPopupInfo reads the building from it and
    // returns at once when it is null.
    selectBuilding = building;
    openPopup(kPopupBuilding);
    setBuildingPopupInfo();
}

// Works out the popup's texts once and stores them with keepText; drawBuildingPopup puts them back
// with applyKept on each draw. Because nothing is recomputed there, this must run again after any
// change of level, as the level-up and its completion do.
void LobbyCastleFarm::setBuildingPopupInfo() {
    CastleFarmBuildingInfo* b = selectBuilding;
    RXAnimationInfo* a = menuAni1;
    if (!b || !a) return;
    const int id = b->get(CastleFarmBuildingInfo::ID).getInt();
    const int level = b->get(CastleFarmBuildingInfo::LEVEL).getInt();
    const int power = b->get(CastleFarmBuildingInfo::POWER).getInt();
    auto body = [this](int object, std::string t) { keepText(kRowPopup, kFrameBody, object, std::move(t)); };
    keepText(kRowPopup, kCastleFarmBuildingsFrameTitle, 8, b->name);
    body(2, levelText(level));
    body(3, b->subName);
    body(9, b->subName);
    body(5, b->desc);
    body(4, powerText(id, power));
    const bool belowMax = level < b->get(CastleFarmBuildingInfo::MAX_LEVEL).getInt();
    // The visibility flags live in the animation data, which both buildings share. They are
    // therefore written in both directions: a building at its maximum hides the objects, and the
    // next one opened below its maximum has to show them again.
    if (RXAniFrame* f = a->frameAt(kRowPopup, kFrameBody))
        for (int o : kNextLevelObjects)
            if (o < static_cast<int>(f->objects.size())) f->objects[static_cast<std::size_t>(o)].visible = belowMax;
    // At level 3 of 10, objects 7 and 8 read level 3 and level 4, object 10 the present power and
    // object 12 the power computed for level 4.
    if (belowMax) {
        body(7, levelText(level));
        body(8, levelText(level + 1));
        body(10, powerText(id, power));
        body(12, powerText(id, CastleFarmBuildingInfo::getPower(id == CastleFarmBuildingInfo::kWindmill, level + 1)));
    } else {
        // Objects 8 and 12 are not among kNextLevelObjects and stay visible at the maximum, so
        // they still need a text: "MAX" and the present power.
        body(7, std::string());
        body(8, "MAX");
        body(10, std::string());
        body(12, powerText(id, power));
    }
}

void LobbyCastleFarm::drawBuildingPopup(unsigned char input) {
    RXGraphics* g = castleFarmBuildingsGfx();
    RXAnimationInfo* a = menuAni1;
    CastleFarmBuildingInfo* b = selectBuilding;
    const platform::Vec2 c(g->centerX, g->centerY);
    const bool on = input != 0;
    g->resetButton();
    // The floor keeps the drawing size above zero while popupScale is at or near zero.
    g->setAniSize(std::max(popupScale, 0.01f));
    // This full-screen area and the back action do not depend on the input flag, so the popup can
    // be closed even while its other buttons are inactive.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(); }, true, nullptr, 0, 0);
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, 1);
    g->drawButton(a, kRowPopup, kCastleFarmBuildingsFrameClose, c, [this](int) { doButtonHidePopup(); }, {.active = on});
    if (b) {
        const bool store = b->get(CastleFarmBuildingInfo::ID) == CastleFarmBuildingInfo::kStorehouse;
        // The order matters: applyKept puts the kept building name into object 8, and the title
        // then replaces it. The other way round the name would win.
        applyKept(kRowPopup, kCastleFarmBuildingsFrameTitle);
        g->setObjStr(a, kRowPopup, kCastleFarmBuildingsFrameTitle, 8, castleFarmBuildingsText(store ? kTextStorehouseTitle : kTextWindmillTitle));
        g->drawAniOneFrame(a, c, kRowPopup, kCastleFarmBuildingsFrameTitle, nullptr);
        applyKept(kRowPopup, kFrameBody);
        g->drawAniOneFrame(a, c, kRowPopup, kFrameBody, nullptr);
        g->setObjStr(a, kRowPopup, kFrameBand, 0, castleFarmBuildingsText(store ? kTextStorehouseBand : kTextWindmillBand));
        g->drawAniOneFrame(a, c, kRowPopup, kFrameBand, nullptr);
        platform::Vec2 centre = c;
        const platform::Vec2 picture = g->getObjPos(a, kRowPopup, kFrameBody, kPictureObject, &centre);
        if (boxAni)
            drawAni(boxAni, picture, store ? kRowStorehousePicture : kRowWindmillPicture, &tickers[kTickerPicture]);

        // The level is tested before the state: at the maximum only the frame for it is drawn,
        // whatever the state says.
        if (b->get(CastleFarmBuildingInfo::LEVEL) < b->get(CastleFarmBuildingInfo::MAX_LEVEL)) {
            switch (b->state) {
                case CastleFarmBuildingInfo::STATE_LEVELLING: {
                    long long left = b->getRemainTime();
                    // Drawing is what moves an expired building on to the finished state. This
                    // draw still shows the timer at zero; the next one takes the default branch
                    // with the done button.
                    if (left < 1) {
                        b->state = CastleFarmBuildingInfo::STATE_FINISHED;
                        left = 0;
                    }
                    g->setObjStr(a, kRowPopup, kFrameRemain, 3, RXUtil::TimeToString2(left));
                    g->drawAniOneFrame(a, c, kRowPopup, kFrameRemain, nullptr);
                    const int needed = lobbyMain ? lobbyMain->getReduceTicketCount(b->endTime) : 0;
                    g->setObjStr(a, kRowPopup, kCastleFarmBuildingsFrameTicket, 4, std::to_string(needed));
                    // The dot needs just one ticket in hand, not the whole number shown on the
                    // button.
                    g->drawButton(a, kRowPopup, kCastleFarmBuildingsFrameTicket, c, [this](int) { doButtonShowBuildingReduceTimePopup(); },
                                  {.active = on, .dot = castleFarmBuildingsItems()->getAmount(ItemInfo::TIME_TICKET) >= 1});
                    CastleFarmInfo* f = farm();
                    // The first number counts the ads still left, as the ad button does nothing at
                    // 0: "2/3" means two of three remain.
                    g->setObjStr(a, kRowPopup, kCastleFarmBuildingsFrameAd, 4,
                                 std::to_string(f->adCount) + "/" + std::to_string(f->maxAdCount));
                    g->drawButton(a, kRowPopup, kCastleFarmBuildingsFrameAd, c, [this](int) { doButtonShowAdBuildingReduceTime(); },
                                  {.active = on, .dot = f->adCount});
                    break;
                }
                case CastleFarmBuildingInfo::STATE_IDLE: {
                    // The cost only decides the dot here: with a cost of 500 it lights at 500
                    // material and not at 499. The button stays active either way, and
                    // levelupFarmBuilding decides whether the level-up applies.
                    const long long cost = b->get(CastleFarmBuildingInfo::COST).getInt64();
                    g->setObjStr(a, kRowPopup, kFrameLevelUp, 8,
                                 RXUtil::TimeToString2(b->get(CastleFarmBuildingInfo::DURATION).getInt64()));
                    g->setObjStr(a, kRowPopup, kFrameLevelUp, 4, std::to_string(cost));
                    g->drawButton(
                        a, kRowPopup, kFrameLevelUp, c, [this](int) { doButtonBuildingLevelup(); },
                        {.active = on, .dot = castleFarmBuildingsItems()->get(ItemInfo::FARM_LEVEL_MATERIAL).getInt64() >= cost});
                    break;
                }
                default:
                    g->drawButton(a, kRowPopup, kFrameDone, c, [this](int) { doButtonBuildingLevelupDone(); },
                                  {.active = on});
                    break;
            }
        } else {
            g->drawAniOneFrame(a, c, kRowPopup, kFrameMax, nullptr);
        }

        // Outside the level test, so the effect also plays for the level-up that reaches the
        // maximum. When drawAni reports the end, the flag is cleared and the ticker wound back for
        // the next time.
        if (isBuildingLevelUp) {
            g->setAniSize(kEffectSize);
            if (drawAni(a, platform::Vec2(picture.x, picture.y - kEffectRise * g->scale), kRowBuildingLevelUp,
                        &tickers[kTickerEffect])) {
                isBuildingLevelUp = 0;
                tickers[kTickerEffect].reset(1);
            }
        }
    }
    // The size is shared drawing state, so it goes back to 1 for whatever is drawn after the
    // popup.
    g->setAniSize(1.0f);
    // True once the popup has finished closing. The building selection is left as it is;
    // doAdBuildingReduceTime may still fall back on it.
    if (getPopupScale()) {
        drawState = kPopupNone;
        selectedIndex = -1;
    }
}

// --- Level-up

void LobbyCastleFarm::doButtonBuildingLevelup() {
    CastleFarmBuildingInfo* b = selectBuilding;
    CastleFarmInfo* f = farm();
    // Texts are refreshed only if the level-up was applied; otherwise the popup stays as it was.
    if (!b || !f || !levelupFarmBuilding(*f, *b).applied) return;
    setBuildingPopupInfo();
    setMainInfo();
}

void LobbyCastleFarm::doButtonShowBuildingReduceTimePopup() {
    CastleFarmBuildingInfo* b = selectBuilding;
    // Without a ticket the popup does not open. No time is taken off here: that waits for the
    // callback.
    if (!b || !lobbyMain || castleFarmBuildingsItems()->getAmount(ItemInfo::TIME_TICKET) <= 0) return;
    lobbyMain->doButtonShowUseReduceTimeTicketPopup(b->endTime, kTicketTag, [this] { doButtonBuildingReduceTime(); });
}

void LobbyCastleFarm::doButtonBuildingReduceTime() {
    CastleFarmBuildingInfo* b = selectBuilding;
    CastleFarmInfo* f = farm();
    if (!b || !f || !lobbyMain) return;
    // The number of tickets is read when the callback runs, so it is the one chosen in the ticket
    // popup. Were a ticket worth 600 seconds, three would take off 1,800.
    reduceFarmBuildingTime(*f, *b, LobbyMain::kTicketSeconds * lobbyMain->reduceTicketCount);
}

void LobbyCastleFarm::doButtonShowAdBuildingReduceTime() {
    CastleFarmBuildingInfo* b = selectBuilding;
    CastleFarmInfo* f = farm();
    if (!b || !f || f->adCount == 0) return;
    // Noted before the ad starts, because the callback finds its building by this id and not by a
    // pointer.
    adBuildingId = b->get(CastleFarmBuildingInfo::ID).getInt();
    LobbyManager::Instance()->showAD([this] { doAdBuildingReduceTime(); }, kAdLabel);
}

void LobbyCastleFarm::doAdBuildingReduceTime() {
    CastleFarmInfo* f = farm();
    if (!f) return;
    // Sent before the count is tested, so the event goes out even when no ad is left to use.
    HivePlugin::Instance()->sendEvent(RX::AnalyticsEvent::kAdFarmStorage);
    if (f->adCount == 0) return;
    // The ad ends later: the building is found again by its id, as the record may have been
    // rebuilt meanwhile.
    const int id = adBuildingId >= 0 ? adBuildingId
                                     : (selectBuilding ? selectBuilding->get(CastleFarmBuildingInfo::ID).getInt() : -1);
    // With neither a noted id nor a selection the search is for -1, and a building that is not
    // found leaves the time unchanged.
    CastleFarmBuildingInfo* b = buildingById(id);
    if (b) reduceFarmBuildingTimeByAd(*f, *b);
}

void LobbyCastleFarm::doButtonBuildingLevelupDone() {
    CastleFarmBuildingInfo* b = selectBuilding;
    CastleFarmInfo* f = farm();
    // Only an applied completion goes on: the texts take the new level, then the effect is
    // switched on and the picture's animation restarted along with it.
    if (!b || !f || !finishFarmBuildingLevelup(*f, *b).applied) return;
    setBuildingPopupInfo();
    isBuildingLevelUp = 1;
    tickers[kTickerPicture].reset(1);
}
