// LobbyCastleFarm: the overview, the plots and their crops, the plot popups (seed choice,
// growing, ripe, watering cans), planting, watering and the harvest.
#include "castle/LobbyCastleFarm.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "castle/CastleActions.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// Frames of row 10 (the overview).
constexpr int kFrameBackground = 0;
constexpr int kFrameHeader = 1;
constexpr int kFrameDecorLeft = 6;
constexpr int kFrameExpBar = 7;
constexpr int kCastleFarmFrameCounters = 8;
constexpr int kFramePlots = 10;
constexpr int kFrameSoil = 11;
constexpr int kFrameLockedLabel = 12;
constexpr int kFrameGrowingLabel = 13;
constexpr int kFrameEmptyMarker = 14;
constexpr int kFrameRipeLabel = 16;
constexpr int kFrameCropYoung = 17;
constexpr int kFrameCropHalf = 18;
// Kinds 0, 1 and 2 draw frames 19, 20 and 21. A kind of 3 would land on kFrameTitle, so another
// crop needs its picture and this numbering moved together.
constexpr int kFrameCropGrown = 19;  // + seed kind
constexpr int kFrameTitle = 22;
// Frames of row 11 (the plot popups).
constexpr int kFramePopup = 0;
constexpr int kFrameCanButton = 1;
constexpr int kFrameGrowingBody = 3;
constexpr int kFrameSeedCard = 5;
constexpr int kFrameCardBack = 6;
constexpr int kFrameCardSelected = 7;
constexpr int kFramePlant = 8;
constexpr int kFrameRipeBody = 9;
constexpr int kFrameHarvest = 10;
constexpr int kFramePlotClose = 19;
// Frames of row 12 (the watering page).
constexpr int kFrameCanBody = 0;
constexpr int kFrameMinus = 2;
constexpr int kFramePlus = 3;

// The header's icons (position objects) and their counts (text objects), in asset order.
constexpr int kHeaderItems[] = {ItemInfo::FARM_LEVEL_MATERIAL, ItemInfo::FARM_SEEDS, ItemInfo::FARM_GOODS_1,
                                ItemInfo::FARM_GOODS_2};

// Layout the screens were tuned against (design pixels, shares of the growing time).
constexpr float kOriginRise = 1400.0f;       // row 10 drawn this far above the bottom edge
constexpr float kHelpShift = 8.0f;           // the item help buttons left of their icons
constexpr float kHelpSize = 0.9f;            // their draw size
constexpr float kLevelUpSize = 0.8f;         // the farm level-up effect's draw size
constexpr float kLockedLineWidth = 200.0f;   // wrap width of a closed plot's label
constexpr float kSeedCardSpacing = 200.0f;   // between the seed popup's cards
constexpr float kGrowingCropRise = 60.0f;    // the crop above the growing popup's centre
constexpr float kRipeCropRise = 50.0f;       // and above the ripe popup's
constexpr float kYoungShare = 0.7f;          // more time left than this: the young crop
constexpr float kHalfShare = 0.3f;           // more than this: half grown
constexpr int kEffectOrderRaise = 10000;     // effects and popups over everything else

RXGraphics* gfx() { return RXGraphics::Instance(); }
ItemInfo* castleFarmItems() { return UserDataManager::Instance()->getItemInfo(); }
// Read afresh from the item record at each call, so a count shown through it follows planting,
// watering and harvest without any cache to refresh.
long long castleFarmHeld(int id) { return castleFarmItems()->get(static_cast<ItemInfo::ETYPE>(id)).getInt64(); }
std::string castleFarmDisplay(long long v) { return RXUtil::addComma(RXInteger(v)); }
std::string text(int row) { return RXStringTable::text(row); }

}  // namespace

// Null while there is no castle manager. drawMain returns early in that case, which is why the
// plot and popup drawing it calls uses the result without testing it again.
CastleFarmInfo* LobbyCastleFarm::farm() {
    CastleManager* c = UserDataManager::Instance()->getCastleManager();
    return c ? c->getFarmInfo() : nullptr;
}

LobbyCastleFarm::LobbyCastleFarm() {
    RXGraphics* g = gfx();
    menuUnitAni = g->findAnimation("menu_unit");
    menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    menuAni1 = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    boxAni = g->findAnimation("treasurebox");
    if (!boxAni) boxAni = g->loadAniData("treasurebox", g->scale, true, false, true);
    // The y goes negative on a screen lower than 1,400 scaled pixels: at scale 1 and height 1280
    // it is -120. init computes the same point again at each opening, so a change to the formula
    // belongs in both places.
    origin = platform::Vec2(g->width / 2.0f, g->height - kOriginRise * g->scale);
    tickers[kTickerBackground].reset(-1);
}

void LobbyCastleFarm::init() {
    RXGraphics* g = gfx();
    origin = platform::Vec2(g->width / 2.0f, g->height - kOriginRise * g->scale);
    g->lobbyLayoutOrigin = origin;
    if (!menuAni1) menuAni1 = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    if (!boxAni) boxAni = g->findAnimation("treasurebox");
    // The header texts are kept strings, so they have to be rewritten here to pick up counts and a
    // level that changed while the farm was closed.
    setMainInfo();
    if (drawState != kPopupNone) {
        // Opened again: whatever popup was up is gone without its close motion.
        drawState = kPopupNone;
        selectedIndex = -1;
        popupShown = false;
        popupScale = 0.0f;
        resetFade(1, 0.0f);
    }
    // An effect that was still running when the farm was left would otherwise resume on its plot
    // at the next opening.
    if (CastleFarmInfo* f = farm())
        for (auto& plot : f->plots) {
            plot->isWaterEffect = 0;
            plot->isSeedEffect = 0;
        }
    isFarmLevelUp = 0;
    isBuildingLevelUp = 0;
    // The constructor leaves this pointer null. drawMain asks for it again if it is still null,
    // and skips the help buttons, back action and main menu until it is there.
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    tickers[kTickerEffect].reset(1);
}

void LobbyCastleFarm::keepText(int row, int frame, int object, std::string text) {
    // Row, frame and object together are the key. A second write to the same object replaces its
    // text, so the list grows by one entry per distinct object and not per call; a linear search
    // is enough for so few.
    for (KeptText& k : m_kept)
        if (k.row == row && k.frame == frame && k.object == object) {
            k.text = std::move(text);
            return;
        }
    m_kept.push_back(KeptText{row, frame, object, std::move(text)});
}

void LobbyCastleFarm::applyKept(int row, int frame) {
    for (const KeptText& k : m_kept)
        if (k.row == row && k.frame == frame) gfx()->setObjStr(menuAni1, row, frame, k.object, k.text);
}

// Refreshes the kept texts: level, seeds and level material. Any action that changes one of these
// must call it afterwards or the header shows the old value. The can and harvest counts are not
// kept; drawMain writes them each frame.
void LobbyCastleFarm::setMainInfo() {
    CastleFarmInfo* f = farm();
    if (!f) return;
    keepText(kRowFarm, kFrameTitle, 4, text(kTextLevel) + f->get(CastleFarmInfo::LEVEL).str());
    // Each header item takes three objects, its icon at 3 * i and its count at 3 * i + 2. The
    // material is item 0 with its count in object 2, so seed kinds 0, 1 and 2 write to objects 5,
    // 8 and 11.
    for (int k = 0; k < CastleFarmInfo::kSeedKinds; ++k)
        keepText(kRowFarm, kFrameHeader, 5 + 3 * k, castleFarmDisplay(castleFarmHeld(ItemInfo::FARM_SEEDS + k)));
    keepText(kRowFarm, kFrameHeader, 2, castleFarmDisplay(castleFarmHeld(ItemInfo::FARM_LEVEL_MATERIAL)));
}

// --- The overview

void LobbyCastleFarm::drawMain(unsigned char inputEnabled) {
    RXGraphics* g = gfx();
    CastleFarmInfo* f = farm();
    RXAnimationInfo* a = menuAni1;
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (!a || !f) return;
    const bool input = inputEnabled != 0;
    const float s = g->scale;
    platform::Vec2 p = origin;
    // The header, experience bar and title hang from this point and not from the origin, so on a
    // low screen they stay at the top edge: an origin y of -120 becomes 0 here.
    const platform::Vec2 top(origin.x, std::max(origin.y, 0.0f));

    g->resetButton();
    g->drawAniOneFrame(a, p, kRowFarm, kFrameBackground, &tickers[kTickerBackground]);

    // Building 0 supplies the harvest capacity through its POWER value, here for the counter and
    // in doButtonHarvest for the overflow test. With no buildings the capacity reads 0 in both.
    CastleFarmBuildingInfo* store = f->buildings.empty() ? nullptr : f->buildings[0].get();
    const long long capacity = store ? store->get(CastleFarmBuildingInfo::POWER).getInt64() : 0;
    g->setObjStr(a, kRowFarm, kCastleFarmFrameCounters, 5,
                 castleFarmDisplay(castleFarmHeld(ItemInfo::FARM_CANS)) + "/" + std::to_string(f->maxWateringCan));
    g->setObjStr(a, kRowFarm, kCastleFarmFrameCounters, 2, castleFarmDisplay(castleFarmHeld(ItemInfo::FARM_HARVEST)) + "/" + castleFarmDisplay(capacity));

    drawBuildings(p, inputEnabled);

    applyKept(kRowFarm, kFrameHeader);
    g->drawAniOneFrame(a, top, kRowFarm, kFrameHeader, nullptr);
    if (lobbyMain) {
        for (int i = 0; i < 4; ++i) {
            platform::Vec2 at = g->getObjPos(a, kRowFarm, kFrameHeader, 3 * i, &p);
            at.x -= kHelpShift * s;
            // The draw size is shared renderer state, so it is put back to 1 straight after the
            // help button; otherwise everything drawn later would shrink too.
            g->setAniSize(kHelpSize);
            lobbyMain->drawMoneyItemHelpInfo(kHeaderItems[i], at, input);
            g->setAniSize(1.0f);
        }
        LobbyMain* m = lobbyMain;
        g->drawButton(a, kRowHelp, kFrameHelp, p, [m](int) { m->doButtonShowCaseHelpPopup(kHelpKind, kHelpEntry); },
                      {.active = input});
    }

    g->drawAniOneFrame(a, p, kRowFarm, kFrameDecorLeft, nullptr);
    g->drawAniOneFrame(a, p, kRowFarm, kCastleFarmFrameCounters, nullptr);

    // The experience bar: the fill clipped to the share of the experience needed.
    const long long exp = f->get(CastleFarmInfo::EXP).getInt64();
    const long long need = f->get(CastleFarmInfo::EXP_NEED).getInt64();
    if (AREARECT* bar = g->getHitRect(a, kRowFarm, kFrameExpBar, 0, 0)) {
        // A need of zero or less gives an empty bar instead of a division by zero, and the clamp
        // keeps surplus experience inside the frame. With 300 of 1,200 the share is 0.25, so a bar
        // 400 wide is clipped to 100.
        const float share = need > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f) : 0.0f;
        g->setClip(top.x + bar->x, top.y + bar->y, bar->width * share, bar->height, 0);
        g->drawAniOneObj(a, top, kRowFarm, kFrameExpBar, 0, nullptr);
        // The clip has to end before the next object is drawn, or the "300/1,200" text over the
        // bar would be cut at the fill's edge as well.
        g->reSetClip();
    }
    g->setObjStr(a, kRowFarm, kFrameExpBar, 1, castleFarmDisplay(exp) + "/" + castleFarmDisplay(need));
    g->drawAniOneObj(a, top, kRowFarm, kFrameExpBar, 1, nullptr);

    // doHarvest sets this flag after a level change. drawAni reports the end of the effect by
    // returning true; the flag is then cleared and the ticker rewound for the next effect that
    // uses it.
    if (isFarmLevelUp) {
        const platform::Vec2 at = g->getObjPos(a, kRowFarm, kFrameExpBar, 0, &p);
        g->setAniSize(kLevelUpSize);
        if (drawAni(a, at, kRowFarmLevelUp, &tickers[kTickerEffect])) {
            isFarmLevelUp = 0;
            tickers[kTickerEffect].reset(1);
        }
        g->setAniSize(1.0f);
    }

    applyKept(kRowFarm, kFrameTitle);
    g->drawAniOneFrame(a, top, kRowFarm, kFrameTitle, nullptr);

    // The plot's index doubles as the number of its position object in kFramePlots, so the order
    // of the plots in the farm record decides where each one stands on the screen.
    for (std::size_t j = 0; j < f->plots.size(); ++j)
        drawOneFram(f->plots[j].get(), g->getObjPos(a, kRowFarm, kFramePlots, static_cast<int>(j), &p), inputEnabled);

    if (LobbyMain* m = lobbyMain) {
        // This is the back action with no popup open. drawPlotPopup runs later in the same frame
        // and sets its own, so with a plot popup up the back key closes that instead of leaving
        // the farm.
        g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarCastle); }, input ? 1 : 0);
        // The drawState tested here belongs to the lobby, not to this screen's popups.
        m->drawMainMenu(m->drawState == 0 ? 1 : 0);
    }

    g->zNormal += kEffectOrderRaise;
    drawFade();
    switch (drawState) {
        case kPopupSeed:
        case kPopupGrowing:
        case kPopupRipe:
        case kPopupWateringCan:
            drawPlotPopup(drawState);
            break;
        case kPopupBuilding:
            drawBuildingPopup(1);
            break;
        default:
            break;
    }
    // The order stays raised for the rest of the frame: the popup layer's box and the reward
    // popup drawn after the farm come out over its popups.
}

// --- Plots

void LobbyCastleFarm::drawOneFram(CastleOneFarmInfo* plot, platform::Vec2 at, unsigned char inputEnabled) {
    RXGraphics* g = gfx();
    CastleFarmInfo* f = farm();
    RXAnimationInfo* a = menuAni1;
    // A closed plot returns before the button at the end of the method, so it shows its opening
    // level but cannot be tapped.
    if (plot->get(CastleOneFarmInfo::OPEN) == 0) {
        g->fntSetLineWidth(kLockedLineWidth * g->scale);
        g->drawAniOneFrame(a, at, kRowFarm, kFrameSoil, nullptr);
        g->setObjStr(a, kRowFarm, kFrameLockedLabel, 1,
                     RXUtil::replaceString(text(kTextPlotLocked), "[num]",
                                           plot->get(CastleOneFarmInfo::OPEN_LEVEL).str()));
        g->drawAniOneFrame(a, at, kRowFarm, kFrameLockedLabel, nullptr);
        // The wrap width is shared text state; left at 200 it would also wrap the labels drawn
        // after this one.
        g->fntSetLineWidth(0.0f);
        return;
    }
    switch (plot->state) {
        case CastleOneFarmInfo::STATE_RIPE:
            drawOneCrop(plot, at);
            g->setObjStr(a, kRowFarm, kFrameRipeLabel, 3, castleFarmDisplay(f->getYield(plot->seedIndex)));
            g->drawAniOneFrame(a, at, kRowFarm, kFrameRipeLabel, &tickers[kTickerPlots]);
            break;
        case CastleOneFarmInfo::STATE_GROWING:
            drawOneCrop(plot, at);
            g->setObjStr(a, kRowFarm, kFrameGrowingLabel, 3, RXUtil::TimeToString2(plot->getRemainTime()));
            g->drawAniOneFrame(a, at, kRowFarm, kFrameGrowingLabel, nullptr);
            break;
        case CastleOneFarmInfo::STATE_EMPTY:
            drawOneCrop(plot, at);
            g->drawAniOneFrame(a, at, kRowFarm, kFrameEmptyMarker, &tickers[kTickerPlots]);
            break;
        default:
            // A state outside the three cases draws nothing and gets no button.
            return;
    }
    // The tap area is the soil frame's object 0 whatever the plot shows. The callback holds the
    // raw plot pointer, so the farm record must keep the plot alive as long as the button can
    // fire.
    g->drawEmptyButton(
        a, kRowFarm, kFrameSoil, 0, at, [this, plot](int) { doButtonSelectOneFarm(plot); }, inputEnabled != 0, nullptr,
        plot->isNotice != 0, 0, 0);
}

void LobbyCastleFarm::drawOneCrop(CastleOneFarmInfo* plot, platform::Vec2 at) {
    RXGraphics* g = gfx();
    CastleFarmInfo* f = farm();
    RXAnimationInfo* a = menuAni1;
    // Starts from the full-grown picture, which serves both a ripe plot and the last part of the
    // growing time; the branches below replace it for earlier stages and for an empty plot.
    int frame = kFrameCropGrown + plot->seedIndex;
    if (plot->state == CastleOneFarmInfo::STATE_GROWING) {
        const int kind = plot->seedIndex;
        const int grow = kind < static_cast<int>(f->seeds.size()) ? f->seeds[static_cast<std::size_t>(kind)]->growSec : 0;
        // The share of growing time still left. With a growSec of 3,600, 3,000 seconds left is
        // 0.83 and young, 1,800 is 0.5 and half grown, 600 is 0.17 and grown. An unknown or zero
        // growing time gives 0 and the grown picture.
        const float share =
            grow > 0 ? static_cast<float>(plot->getRemainTime()) / static_cast<float>(grow) : 0.0f;
        // While the planting effect runs the plot still shows bare soil, so the young crop appears
        // once the effect has ended.
        if (share > kYoungShare)
            frame = plot->isSeedEffect ? kFrameSoil : kFrameCropYoung;
        else if (share > kHalfShare)
            frame = kFrameCropHalf;
    } else if (plot->state == CastleOneFarmInfo::STATE_EMPTY) {
        frame = kFrameSoil;
    }
    g->drawAniOneFrame(a, at, kRowFarm, frame, nullptr);

    // Both effects run on the plot's single ticker, so the handlers that start one also clear the
    // other's flag. Two flags set at once would advance the same ticker twice per frame.
    for (const bool water : {true, false}) {
        unsigned char& playing = water ? plot->isWaterEffect : plot->isSeedEffect;
        if (!playing) continue;
        g->zNormal += kEffectOrderRaise;
        // Plots right of the screen's centre play the effect mirrored. The previous flip is saved
        // and restored because the renderer keeps it for later drawing.
        const bool flipped = g->aniFlip;
        g->setAniFlip(at.x > g->centerX);
        if (drawAni(a, at, water ? kRowWaterEffect : kRowSeedEffect, &plot->ticker)) playing = 0;
        g->setAniFlip(flipped);
        g->zNormal -= kEffectOrderRaise;
    }
}

void LobbyCastleFarm::openPopup(int p) {
    // Reopening the popup that is already up keeps the chosen seed; switching to another one
    // clears it.
    if (drawState != p) selectedIndex = -1;
    drawState = p;
    showPopup(0, 0);
}

// Starts the close motion only. drawState stays set, and the popup keeps being drawn, until
// popupClosed runs at the end of that motion.
void LobbyCastleFarm::closePopup(int result) { hidePopup(result, 1, 0); }

void LobbyCastleFarm::doButtonSelectOneFarm(CastleOneFarmInfo* plot) {
    // A plot takes no taps while its watering effect plays; drawOneCrop clears the flag when the
    // effect ends.
    if (!plot || plot->isWaterEffect) return;
    selectFarm = plot;
    switch (plot->state) {
        case CastleOneFarmInfo::STATE_EMPTY:
            openPopup(kPopupSeed);
            keepText(kRowPopup, kFramePopup, 4, text(kTextSeedTitle));
            break;
        case CastleOneFarmInfo::STATE_GROWING:
            openPopup(kPopupGrowing);
            break;
        case CastleOneFarmInfo::STATE_RIPE:
            openPopup(kPopupRipe);
            break;
        default:
            break;
    }
}

bool LobbyCastleFarm::doButtonHidePopup() {
    if (drawState == kPopupNone) return false;
    setMainInfo();
    closePopup(-1);
    return true;
}

// --- The plot popups

void LobbyCastleFarm::drawPlotPopup(int popup) {
    RXGraphics* g = gfx();
    g->resetButton();
    // An opening popup starts from a scale near zero; the floor of 0.01 keeps the draw size from
    // ever being zero.
    g->setAniSize(std::max(popupScale, 0.01f));
    // A button over the whole screen, so a tap beside the popup closes it. It is registered before
    // the popup's own buttons, which are laid over it.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(); }, true, nullptr, 0, 0);
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, 1);
    switch (popup) {
        case kPopupSeed:
            drawSelectSeedPopup(1);
            break;
        case kPopupGrowing:
            drawOneFarmInfo(1);
            break;
        case kPopupRipe:
            drawOneFarmDone(1);
            break;
        case kPopupWateringCan:
            drawWateringCan(1);
            break;
        default:
            break;
    }
    g->setAniSize(1.0f);
    // Tested after the drawing, since popupClosed changes drawState and may start the watering
    // page. That page is first drawn in the next frame.
    if (getPopupScale()) popupClosed();
}

void LobbyCastleFarm::popupClosed() {
    // Must be worked out before drawState is cleared on the next line. The result counts only for
    // the growing popup, so the same number from another popup opens nothing.
    const bool toCans = drawState == kPopupGrowing && popupResult == kResultWateringCan;
    drawState = kPopupNone;
    selectedIndex = -1;
    if (!toCans || !selectFarm) return;
    wateringCanCount = 0;
    // setWateringCanCount measures the time left from this copy, so it has to be filled in before
    // that call.
    wateringEndTime = selectFarm->endTime;
    setWateringCanCount();
    drawState = kPopupWateringCan;
    showPopup(0, 0);
}

void LobbyCastleFarm::drawSelectSeedPopup(unsigned char input) {
    RXGraphics* g = gfx();
    CastleFarmInfo* f = farm();
    RXAnimationInfo* a = menuAni1;
    const platform::Vec2 c(g->centerX, g->centerY);
    g->drawButton(a, kRowPopup, kFramePlotClose, c, [this](int) { doButtonHidePopup(); }, {.active = input});
    applyKept(kRowPopup, kFramePopup);
    g->drawAniOneFrame(a, c, kRowPopup, kFramePopup, nullptr);
    for (int k = 0; k < CastleFarmInfo::kSeedKinds; ++k) {
        // Kinds 0, 1 and 2 stand 200 design pixels left of the centre, on it, and 200 right of it.
        platform::Vec2 card(c.x + static_cast<float>(k - 1) * kSeedCardSpacing * g->scale, c.y);
        g->drawAniOneFrame(a, card, kRowPopup, k == selectedIndex ? kFrameCardSelected : kFrameCardBack, nullptr);
        const int item = ItemInfo::FARM_SEEDS + k;
        const int grow = k < static_cast<int>(f->seeds.size()) ? f->seeds[static_cast<std::size_t>(k)]->growSec : 0;
        // The cards share one frame, so each card's texts are set just before its own drawing;
        // setting them all ahead of the loop would leave the cards with the wrong words.
        g->setObjStr(a, kRowPopup, kFrameSeedCard, 3, GameManager::Instance()->getName(item));
        g->setObjStr(a, kRowPopup, kFrameSeedCard, 4, castleFarmDisplay(castleFarmHeld(item)));
        g->setObjStr(a, kRowPopup, kFrameSeedCard, 5, RXUtil::TimeToString2(grow));
        g->drawAniOneFrame(a, card, kRowPopup, kFrameSeedCard, nullptr);
        LobbyManager::Instance()->drawMoneyItem(g->getObjPos(a, kRowPopup, kFrameSeedCard, 1, &card), item, 1.0f, 0);
        // The held count only decides the notice mark. A kind with none held can still be
        // selected, and planting it is settled by plantFarmSeed.
        g->drawEmptyButton(
            a, kRowPopup, kFrameSeedCard, 0, card, [this, k](int) { doButtonSelectSeed(k); }, input != 0, nullptr,
            castleFarmHeld(item) >= 1, 0, 0);
    }
    g->drawButton(a, kRowPopup, kFramePlant, c, [this](int) { doButtonUseSeed(); }, {.active = input});
}

bool LobbyCastleFarm::drawCropPopupFrame(unsigned char input, float cropRise) {
    RXGraphics* g = gfx();
    RXAnimationInfo* a = menuAni1;
    const platform::Vec2 c(g->centerX, g->centerY);
    g->drawButton(a, kRowPopup, kFramePlotClose, c, [this](int) { doButtonHidePopup(); }, {.active = input});
    applyKept(kRowPopup, kFramePopup);
    g->drawAniOneFrame(a, c, kRowPopup, kFramePopup, nullptr);
    // The close button and frame are already drawn at this point, so the popup can still be closed
    // when no plot is chosen. The false result keeps the callers from reading a null selectFarm.
    if (!selectFarm) return false;
    drawOneCrop(selectFarm, platform::Vec2(c.x, c.y - cropRise * g->scale));
    return true;
}

void LobbyCastleFarm::drawOneFarmInfo(unsigned char input) {
    RXGraphics* g = gfx();
    RXAnimationInfo* a = menuAni1;
    const platform::Vec2 c(g->centerX, g->centerY);
    if (!drawCropPopupFrame(input, kGrowingCropRise)) return;
    g->setObjStr(a, kRowPopup, kFrameGrowingBody, 2, castleFarmDisplay(farm()->getYield(selectFarm->seedIndex)));
    g->setObjStr(a, kRowPopup, kFrameGrowingBody, 6, RXUtil::TimeToString2(selectFarm->getRemainTime()));
    g->drawAniOneFrame(a, c, kRowPopup, kFrameGrowingBody, nullptr);
    // Works with no can held too: the watering page then opens with a count of 0 and its use
    // button gray.
    g->drawButton(a, kRowPopup, kFrameCanButton, c, [this](int) { doButtonShowWateringCan(); },
                  {.active = input, .dot = castleFarmHeld(ItemInfo::FARM_CANS) >= 1});
}

void LobbyCastleFarm::drawOneFarmDone(unsigned char input) {
    RXGraphics* g = gfx();
    RXAnimationInfo* a = menuAni1;
    const platform::Vec2 c(g->centerX, g->centerY);
    if (!drawCropPopupFrame(input, kRipeCropRise)) return;
    g->setObjStr(a, kRowPopup, kFrameRipeBody, 2, castleFarmDisplay(farm()->getYield(selectFarm->seedIndex)));
    g->drawAniOneFrame(a, c, kRowPopup, kFrameRipeBody, nullptr);
    g->drawButton(a, kRowPopup, kFrameHarvest, c, [this](int) { doButtonHarvest(); }, {.active = input, .dot = true});
}

void LobbyCastleFarm::drawWateringCan(unsigned char input) {
    RXGraphics* g = gfx();
    RXAnimationInfo* a = menuAni1;
    const platform::Vec2 c(g->centerX, g->centerY);
    const long long cut = farm()->wateringCanCutSec;
    // Time left after pouring the chosen cans, negative once they more than cover it. With 1,000
    // seconds left and 300 per can, 3 cans leave 100, and 4 leave -200, which is shown as 0.
    const long long left = wateringRemainSeconds() - cut * wateringCanCount;
    applyKept(kRowPopup, kFramePopup);
    g->drawAniOneFrame(a, c, kRowPopup, kFramePopup, nullptr);
    g->setObjStr(a, kRowWatering, kFrameCanBody, 5, RXUtil::TimeToString2(std::max(left, 0LL)));
    g->setObjStr(a, kRowWatering, kFrameCanBody, 4,
                 castleFarmDisplay(wateringCanCount) + "/ " + castleFarmDisplay(castleFarmHeld(ItemInfo::FARM_CANS)));
    g->drawAniOneFrame(a, c, kRowWatering, kFrameCanBody, nullptr);
    // A step the count cannot take (below none, past the cans held, a can more than the time left
    // needs) is drawn gray and takes no tap, as the use button with no can.
    const long long cans = castleFarmHeld(ItemInfo::FARM_CANS);
    const bool less = wateringCanCount >= 1 && wateringCanCount - 1 <= cans;
    // Agrees with the limit in doButtonWateringCanSetQuantity: in the example above plus is open
    // at 3 cans and closed at 4. An exact fit still allows one more, since 900 seconds less 3 cans
    // leaves 0.
    const bool more = wateringCanCount + 1 <= cans && left >= 0;
    g->drawButton(a, kRowWatering, kFrameMinus, c, [this](int) { doButtonWateringCanSetQuantity(-1); },
                  {.active = input, .gray = !less});
    g->drawButton(a, kRowWatering, kFramePlus, c, [this](int) { doButtonWateringCanSetQuantity(1); },
                  {.active = input, .gray = !more});
    if (wateringCanCount < 1) {
        // Nothing to pour: the use button is only a gray picture.
        g->setAniShader(1);
        g->drawAniOneFrame(a, c, kRowCanButtons, kFrameCanUse, nullptr);
        g->setAniShader(0);
    } else {
        g->drawButton(a, kRowCanButtons, kFrameCanUse, c, [this](int) { doButtonUseWateringCan(); }, {.active = input});
    }
    g->drawButton(a, kRowCanButtons, kFrameCanCancel, c, [this](int) { doButtonHidePopup(); }, {.active = input});
}

// --- Planting

void LobbyCastleFarm::doButtonSelectSeed(int kind) { selectedIndex = kind; }

void LobbyCastleFarm::doButtonUseSeed() {
    CastleFarmInfo* f = farm();
    CastleOneFarmInfo* plot = selectFarm;
    // A refused planting leaves the popup open and the plot untouched by the effect. selectedIndex
    // is passed as it stands, including -1 when no card was chosen.
    if (!f || !plot || !plantFarmSeed(*f, *plot, selectedIndex).applied) return;
    setMainInfo();
    closePopup(-1);
    plot->isSeedEffect = 1;
    plot->isWaterEffect = 0;
    plot->ticker.reset(1);
}

// --- Watering

long long LobbyCastleFarm::wateringRemainSeconds() const {
    // FILETIME differences count 100-nanosecond units. The cast keeps the division signed, so an
    // end time already past gives a negative number and not a huge one.
    return app::LocalFileTimeSubtract(wateringEndTime, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND);
}

void LobbyCastleFarm::setWateringCanCount() {
    const long long cut = farm() ? farm()->wateringCanCutSec : 0;
    const long long left = wateringRemainSeconds();
    // With no time per can no count covers a positive time: one can is offered.
    long long n = 1;
    // Rounds up: 1,000 seconds at 300 per can is (1000 + 299) / 300 = 4 cans. Anything up to one
    // can's worth stays at 1.
    if (cut > 0 && left > cut) n = (left + cut - 1) / cut;
    const long long cans = castleFarmHeld(ItemInfo::FARM_CANS);
    // Holding 2 cans in that case offers 2, and holding none offers 0, which disables the use
    // button.
    if (cans < n) n = cans;
    wateringCanCount = static_cast<int>(std::max(0LL, n));
}

// Does not open the watering page itself. The result travels with the closing growing popup, and
// popupClosed opens the page when the motion ends.
void LobbyCastleFarm::doButtonShowWateringCan() { closePopup(kResultWateringCan); }

void LobbyCastleFarm::doButtonWateringCanSetQuantity(int delta) {
    const int n = wateringCanCount + delta;
    // A step outside 0 to the held cans is ignored and the count stays as it was.
    if (n < 0 || n > castleFarmHeld(ItemInfo::FARM_CANS)) return;
    wateringCanCount = n;
    const long long cut = farm() ? farm()->wateringCanCutSec : 0;
    // No further can once the last one already more than covers the time left.
    if (wateringRemainSeconds() - n * cut < -cut) wateringCanCount = n - 1;
}

void LobbyCastleFarm::doButtonUseWateringCan() {
    CastleFarmInfo* f = farm();
    CastleOneFarmInfo* plot = selectFarm;
    if (!f || !plot) return;
    waterFarmPlot(*f, *plot, wateringCanCount);
    // Cleared after the cans are poured, while the page is still closing: it then draws the use
    // button as a plain picture, so a second tap cannot pour again.
    wateringCanCount = 0;
    setMainInfo();
    closePopup(-1);
    plot->isWaterEffect = 1;
    plot->isSeedEffect = 0;
    plot->ticker.reset(1);
}

// --- Harvest

void LobbyCastleFarm::doButtonHarvest() {
    CastleFarmInfo* f = farm();
    CastleOneFarmInfo* plot = selectFarm;
    if (!f || !plot) return;
    // Only a ripe crop is paid (one whose time ran out this frame ripens here first).
    if (!ripenFarmPlot(*plot)) return;
    const long long yield = f->getYield(plot->seedIndex);
    const long long have = castleFarmHeld(ItemInfo::FARM_HARVEST);
    const long long room = f->buildings.empty() ? 0 : f->buildings[0]->get(CastleFarmBuildingInfo::POWER).getInt64();
    // An exact fit counts as room: 11,900 held plus 100 in a storehouse of 12,000 is harvested
    // without a question. With no buildings the room is 0, so any positive yield asks first.
    if (have + yield <= room) {
        doHarvest();
        return;
    }
    PopupManager* box = PopupManager::Instance();
    box->setPopup(0, 1, text(kTextHarvestOverflow), 0.0f);
    // The answer comes some frames later, so doHarvest fetches the farm and the selected plot
    // again and relies on harvestFarmPlot to report whether the harvest was applied.
    box->setButtonAction0([this] { doHarvest(); }, true);
}

void LobbyCastleFarm::doHarvest() {
    CastleFarmInfo* f = farm();
    CastleOneFarmInfo* plot = selectFarm;
    if (!f || !plot) return;
    // Read before the harvest because harvesting can raise the level; the comparison below needs
    // the old value to tell whether the level-up effect is due.
    const int levelBefore = f->get(CastleFarmInfo::LEVEL).getInt();
    if (!harvestFarmPlot(*f, *plot).applied) return;
    setMainInfo();
    closePopup(-1);
    if (f->get(CastleFarmInfo::LEVEL).getInt() != levelBefore) {
        // drawMain plays the effect from the rewound ticker over the experience bar, starting with
        // the next frame it draws.
        isFarmLevelUp = 1;
        tickers[kTickerEffect].reset(1);
    }
}
