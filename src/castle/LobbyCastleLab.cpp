/*
 * Draws the laboratory's research list and turns taps into calls on its record, which holds
 * levels, timers and costs; the screen keeps layout, scrolling and the line waiting for a ticket
 * answer. init sets the record and designOrigin before setScroll, which sizes the list from both.
 * Each frame drawMain draws the counters, then passes the rows in view to drawOneLab, which binds
 * buttons to the row's own line. Start and complete act on that line directly, while the
 * accelerations first turn it into an index with lineIndex. The rows share the same sheet objects,
 * so a row's texts are set just before its frame is drawn.
 */
#include "castle/LobbyCastleLab.h"

#include <algorithm>
#include <string>

#include "castle/CastleLabInfo.h"
#include "castle/CastleManager.h"
#include "castle/CastleOneLabInfo.h"
#include "engine/PluginAdMob.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" (see the class note).
constexpr int kCastleLabRow = 6;
constexpr int kCastleLabFrameBack = 0, kCastleLabFrameCounters = 1, kFramePlate = 3, kFrameDuration = 6, kCastleLabFrameAd = 7,
              kCastleLabFrameStart = 8, kCastleLabFrameTicket = 9, kCastleLabFrameMax = 10, kCastleLabFrameLocked = 11, kFrameComplete = 17;
constexpr int kTicketText = 9, kOreText = 10, kOreHelp = 3, kTicketHelp = 4, kRowsXObject = 11;
constexpr int kIconObject = 4, kLevelObject = 5, kValueObject = 6, kBlankObject = 7, kSlotText = 4;
constexpr int kLockTitleObject = 1, kLockStageObject = 2;
constexpr int kCastleLabHelpRow = 3, kCastleLabHelpFrame = 8;
constexpr int kEffectRow = 34;
// The completion effect plays above the level text and over everything.
constexpr float kCastleLabEffectRise = 50.0f;
// A multiplier for the current layer, not a layer of its own: with zNormal at 5 the effect is
// drawn at 500.
constexpr int kEffectLayerFactor = 100;
constexpr float kIconSize = 1.5f;
// The start button's cost icon: its place in frame 8 and its size (a coin beside the digits).
constexpr int kCostIconObject = 3;
constexpr float kCostIconSize = 0.45f;

// The list: rows 90 design pixels high, 100 apart, starting 60 below the window's top; the
// window ends 110 above the screen's bottom (the bottom bar).
constexpr float kRowPixels = 90.0f;
constexpr float kListLead = 60.0f, kRowGap = 100.0f, kCastleLabListMargin = 70.0f, kListBottom = 110.0f;

// Written literally in a line's descText; drawOneLab puts the worded value in its place.
constexpr const char* kValuePlaceholder = "#Value#";

ItemInfo* castleLabItems() { return UserDataManager::Instance()->getItemInfo(); }

// Works on a local copy of the amount, because setString has to run before displayText is read.
std::string castleLabDisplay(int item) {
    RXInteger v = castleLabItems()->getAmount(item);
    v.setString();
    return v.displayText;
}

bool castleLabTicketsHeld() { return castleLabItems()->getAmount(ItemInfo::TIME_TICKET) > 0; }

}  // namespace

// The sign comes from the raw value and the digits from the divided one. Kind 0 turns 250 into
// "+2" and 50 into "+0"; kind 2 turns 7200000 into "+2". Zero gets no sign, and a negative value
// brings its own minus from to_string.
std::string LobbyCastleLab::valueText(long long value, int displayKind) {
    long long shown = value;
    if (displayKind == 0) shown = value / 100;
    if (displayKind == 2) shown = value / 3600000;
    return (value > 0 ? "+" : "") + std::to_string(shown);
}

LobbyCastleLab::LobbyCastleLab() {
    RXGraphics* g = RXGraphics::Instance();
    menuUnitAni = g->findAnimation("menu_unit");
    menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    menuAni1 = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    // A screen 1080 wide gives 1.5. Horizontal design sizes and the list's spacing use this
    // factor, while row height and the vertical anchor use the graphics scale.
    widthScale = g->width / 720.0f;
    tickers[0].reset(-1);
    ticketLine = nullptr;
}

void LobbyCastleLab::init() {
    RXGraphics* g = RXGraphics::Instance();
    lab = UserDataManager::Instance()->getCastleManager()->getLabInfo();
    // The anchor is measured up from the bottom edge, so extra screen height ends up above the
    // layout: height 1600 at scale 1 puts it at y 200. It must be set before setScroll, which adds
    // the sheet's list area to it.
    designOrigin = platform::Vec2(g->width / 2.0f, g->height - 1400.0f * g->scale);
    g->lobbyLayoutOrigin = designOrigin;
    setState(0);
    setScroll(0);
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    PluginAdMob* ad = PluginAdMob::Instance();
    // Asked for only when none is ready, so that a rewarded ad has time to load before a row's ad
    // button is tapped.
    if (!ad->isAvailable()) ad->loadRewardedAd();
}

void LobbyCastleLab::setScroll(int) {
    RXGraphics* g = RXGraphics::Instance();
    // The argument is ignored; the row count comes from the record, and without a record the list
    // is simply empty.
    lineCount = lab ? static_cast<int>(lab->lines.size()) : 0;
    rowHeight = static_cast<int>(kRowPixels * g->scale);
    // The area is given relative to the layout's anchor, x from the screen's middle and y from
    // designOrigin. If the sheet or the area is missing, the window falls back to zero offsets and
    // zero width.
    AREARECT* area = menuAni1 ? g->getHitRectByIdx(menuAni1, kCastleLabRow, kCastleLabFrameCounters, 0, 0) : nullptr;
    const float left = g->width / 2.0f + (area ? area->x : 0.0f);
    const float top = designOrigin.y + (area ? area->y : 0.0f);
    const float width = area ? area->width : 0.0f;
    // Only the area's top is taken from the sheet; the height is whatever remains down to the
    // bottom bar. With height 1600, scale 1, origin y 200 and area y 300, the window starts at 500
    // and is 990 high, ending at 1490. The max keeps a very short screen from giving a negative
    // height.
    const float height = std::max(0.0f, g->height - (area ? area->y : 0.0f) - kListBottom * g->scale - designOrigin.y);
    g->setScroll(&list, lineCount, static_cast<int>(top + kListLead * widthScale), rowHeight,
                 static_cast<int>(kRowGap * widthScale), static_cast<int>(kCastleLabListMargin * widthScale),
                 static_cast<int>(height), 0, 70, false, 0, 1.0f);
    // drawMain reads these four fields every frame for the touch rectangle, the clip and the test
    // that skips rows above the window.
    list.windowX = left;
    list.windowY = top;
    list.windowW = width;
    list.windowH = height;
    g->setScrollRect(left, top, width, height);
}

// Finds a line by address, not by content. The result is -1 for a null line, a missing record or a
// line the record doesn't hold, so an index of 0 or more also proves that lab is set; the actions
// below rely on that.
int LobbyCastleLab::lineIndex(const CastleOneLabInfo* line) const {
    if (!lab || !line) return -1;
    for (std::size_t i = 0; i < lab->lines.size(); ++i)
        if (lab->lines[i].get() == line) return static_cast<int>(i);
    return -1;
}

void LobbyCastleLab::drawMain(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // The two pointers are fetched here too if they are still null, so drawing doesn't depend on
    // init having found them.
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (!lab) lab = UserDataManager::Instance()->getCastleManager()->getLabInfo();
    if (!menuAni1 || !lab) return;
    const platform::Vec2 o = designOrigin;
    // One flag for the counters' help, the list's scrolling and the row buttons: they take input
    // only in state 0 and when the caller allows it.
    const bool on = state == 0 && input != 0;

    g->drawAniOneFrame(menuAni1, o, kCastleLabRow, kCastleLabFrameBack, &tickers[0]);
    g->setObjStr(menuAni1, kCastleLabRow, kCastleLabFrameCounters, kOreText, castleLabDisplay(ItemInfo::BLOCK_REWARD));
    g->setObjStr(menuAni1, kCastleLabRow, kCastleLabFrameCounters, kTicketText, castleLabDisplay(ItemInfo::TIME_TICKET));
    g->drawAniOneFrame(menuAni1, o, kCastleLabRow, kCastleLabFrameCounters, nullptr);
    if (lobbyMain) {
        LobbyMain* m = lobbyMain;
        m->drawMoneyItemHelpInfo(ItemInfo::BLOCK_REWARD,
                                 g->getObjPos(menuAni1, kCastleLabRow, kCastleLabFrameCounters, kOreHelp, const_cast<platform::Vec2*>(&o)),
                                 on);
        m->drawMoneyItemHelpInfo(
            ItemInfo::TIME_TICKET,
            g->getObjPos(menuAni1, kCastleLabRow, kCastleLabFrameCounters, kTicketHelp, const_cast<platform::Vec2*>(&o)), on);
        g->drawButton(menuAni1, kCastleLabHelpRow, kCastleLabHelpFrame, o, [m](int) { m->doButtonShowCaseHelpPopup(kHelpCase, 0); },
                      {.active = on});
    }

    // The list, clipped to its window.
    g->setScrollRect(list.windowX, list.windowY, list.windowW, list.windowH);
    g->setClip(list.windowX, list.windowY, list.windowW, list.windowH, 0);
    // Updates the scroll before any row position is read, so all rows of a frame are placed from
    // the same offset.
    g->getScrollPos(&list, on ? 1 : 0, 0);
    const float rowsX = o.x + g->getObjX(menuAni1, kCastleLabRow, kCastleLabFrameCounters, kRowsXObject);
    const float half = static_cast<float>(rowHeight) / 2.0f;
    for (int i = 0; i < static_cast<int>(lab->lines.size()); ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&list, i));
        // With rows 90 high and the window's top at 500, a row at y 454 is skipped and one at 455
        // is drawn. The loop stops after the first row more than half a row below the screen; the
        // clip hides what lies outside the window.
        if (y < list.windowY - half) continue;
        drawOneLab(lab->lines[static_cast<std::size_t>(i)].get(), platform::Vec2(rowsX, y), on ? 1 : 0);
        if (y > g->height + half) break;
    }
    // The clip has to end before the main menu and the fade, which are drawn outside the list
    // window.
    g->reSetClip();

    if (lobbyMain) {
        LobbyMain* m = lobbyMain;
        g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarCastle); }, on ? 1 : 0);
        // The bar takes its input from the lobby's own drawState, not from this screen's flag.
        m->drawMainMenu(m->drawState == 0 ? 1 : 0);
    }
    drawFade();
}

// Draws the plate, icon and effect for every line, then exactly one of five endings, tested in
// this order: maximum level, locked, finished, researching, ready to start. Each earlier case
// returns, so a line at maximum level shows no button whatever its stored state is.
void LobbyCastleLab::drawOneLab(CastleOneLabInfo* line, platform::Vec2 pos, unsigned char input) {
    if (!line) return;
    RXGraphics* g = RXGraphics::Instance();
    using Line = CastleOneLabInfo;
    const bool on = input != 0;
    SCROLL* clip = &list;

    g->setObjStr(menuAni1, kCastleLabRow, kFramePlate, kLevelObject,
                 std::to_string(line->get(Line::LEVEL).getInt()) + "/" + std::to_string(line->get(Line::MAX_LEVEL).getInt()));
    // A copy, so the record's text keeps its placeholder for the next frame. The search resumes
    // behind the inserted value: with "+5", "Power #Value#" becomes "Power +5", and the inserted
    // text is never searched again.
    std::string words = line->descText;
    const std::string value = valueText(line->get(Line::VALUE).getInt64(), line->get(Line::DISPLAY_KIND).getInt());
    for (std::size_t at = words.find(kValuePlaceholder); at != std::string::npos;
         at = words.find(kValuePlaceholder, at + value.size()))
        words.replace(at, std::char_traits<char>::length(kValuePlaceholder), value);
    g->setObjStr(menuAni1, kCastleLabRow, kFramePlate, kValueObject, words);
    g->setObjStr(menuAni1, kCastleLabRow, kFramePlate, kBlankObject, " ");
    g->drawAniOneFrame(menuAni1, pos, kCastleLabRow, kFramePlate, nullptr);

    const int icon = line->get(Line::ICON).getInt();
    RXAnimationInfo* icons = LobbyManager::Instance()->iconAnis[LobbyManager::ANI_SKILL];
    if (icon > 0 && icons) {
        // The place is read at the row's own size, the icon drawn larger.
        const platform::Vec2 at = g->getObjPos(menuAni1, kCastleLabRow, kFramePlate, kIconObject, &pos);
        const float size = g->aniSize;
        // The size applies to whatever is drawn next, so it is put back right after the icon;
        // otherwise the plates and buttons that follow would also grow by half.
        g->setAniSize(size * kIconSize);
        g->drawAniOneFrame(icons, at, 0, icon, nullptr);
        g->setAniSize(size);
    }

    if (line->levelUpEffect) {
        platform::Vec2 at = g->getObjPos(menuAni1, kCastleLabRow, kFramePlate, kLevelObject, &pos);
        at.y -= kCastleLabEffectRise * g->scale;
        const int z = g->zNormal;
        g->zNormal *= kEffectLayerFactor;
        // The ticker belongs to the line, so effects on several rows run independently. The flag
        // is cleared once drawAni returns true, and the layer is restored either way.
        if (g->drawAni(menuAni1, at, kEffectRow, &line->levelUpTicker)) line->levelUpEffect = 0;
        g->zNormal = z;
    }

    if (line->isMaxLevel()) {
        g->drawAniOneFrame(menuAni1, pos, kCastleLabRow, kCastleLabFrameMax, nullptr);
        return;
    }
    if (line->get(Line::AVAILABLE).getInt() == 0) {
        g->setObjStr(menuAni1, kCastleLabRow, kCastleLabFrameLocked, kLockTitleObject, line->requirementTitle);
        g->setObjStr(menuAni1, kCastleLabRow, kCastleLabFrameLocked, kLockStageObject, line->requirementStage);
        g->drawAniOneFrame(menuAni1, pos, kCastleLabRow, kCastleLabFrameLocked, nullptr);
        return;
    }
    const int lineState = line->get(Line::STATE).getInt();
    if (lineState == Line::STATE_FINISHED) {
        g->drawButton(menuAni1, kCastleLabRow, kFrameComplete, pos, [this, line](int) { doLevelupComplete(line); },
                      {.active = on, .scroll = clip, .dot = true});
        return;
    }
    if (lineState == Line::STATE_RESEARCHING) {
        // Clamped at zero, so a line whose time has run out but whose state is still researching
        // doesn't show a negative time.
        const std::string left = RXUtil::TimeToString2(std::max(0LL, line->getRemainTime()));
        g->setObjStr(menuAni1, kCastleLabRow, kCastleLabFrameTicket, kSlotText, left);
        g->drawButton(menuAni1, kCastleLabRow, kCastleLabFrameTicket, pos, [this, line](int) { doAcceleration(line); },
                      {.active = on, .scroll = clip, .dot = castleLabTicketsHeld()});
        // The ad button and the plain duration plate exclude each other; the ticket button above
        // shows the time left in both cases.
        if (lab->adUsesLeft > 0) {
            g->setObjStr(menuAni1, kCastleLabRow, kCastleLabFrameAd, kSlotText,
                         "(" + std::to_string(lab->adUsesLeft) + " / " + std::to_string(lab->adUsesMax) + ")");
            g->drawButton(menuAni1, kCastleLabRow, kCastleLabFrameAd, pos, [this, line](int) { doButtonAccShowAD(line); },
                          {.active = on, .scroll = clip, .dot = true});
            return;
        }
        g->setObjStr(menuAni1, kCastleLabRow, kFrameDuration, kSlotText, left);
        g->drawAniOneFrame(menuAni1, pos, kCastleLabRow, kFrameDuration, nullptr);
        return;
    }
    RXInteger cost = line->get(Line::COST_AMOUNT).get();
    cost.setString();
    g->setObjStr(menuAni1, kCastleLabRow, kCastleLabFrameStart, kSlotText, cost.displayText);
    // The button can be tapped even when the line can't be levelled; only the dot depends on
    // canLevelup. doLevelupStart makes the same test again before anything starts.
    g->drawButton(menuAni1, kCastleLabRow, kCastleLabFrameStart, pos, [this, line](int) { doLevelupStart(line); },
                  {.active = on, .scroll = clip, .dot = line->canLevelup()});
    // The cost reads with its currency: the cost item's icon before the amount.
    LobbyManager::Instance()->drawMoneyItem(g->getObjPos(menuAni1, kCastleLabRow, kCastleLabFrameStart, kCostIconObject, &pos),
                                            line->get(Line::COST_ITEM).getInt(), kCostIconSize, 0);
    g->setObjStr(menuAni1, kCastleLabRow, kFrameDuration, kSlotText,
                 RXUtil::TimeToString2(line->get(Line::RESEARCH_SECONDS).getInt64()));
    g->drawAniOneFrame(menuAni1, pos, kCastleLabRow, kFrameDuration, nullptr);
}

// --- Button actions

void LobbyCastleLab::doLevelupStart(CastleOneLabInfo* line) {
    if (line && line->canLevelup()) line->doLevelUpStart(1);
}

void LobbyCastleLab::doLevelupComplete(CastleOneLabInfo* line) {
    if (line) line->doLevelupComplete();
}

void LobbyCastleLab::doButtonAccShowAD(CastleOneLabInfo* line) {
    const int n = lineIndex(line);
    // The remaining uses are tested before the ad is asked for; doADAcceleration, which runs
    // afterwards, checks only that the line is still in the record.
    if (n >= 0 && lab->adUsesLeft > 0) lab->doAdAcceleration(n);
}

void LobbyCastleLab::doADAcceleration(CastleOneLabInfo* line) {
    const int n = lineIndex(line);
    if (n >= 0) lab->adAccelerationDone(n);
}

void LobbyCastleLab::doAcceleration(CastleOneLabInfo* line) {
    const int n = lineIndex(line);
    if (n < 0 || !castleLabTicketsHeld()) return;
    // Stored before the call because doButtonTicketAcceletion takes no argument and finds its line
    // here.
    ticketLine = line;
    lab->doTicketAcceleration(n);
}

void LobbyCastleLab::doButtonTicketAcceletion() {
    // A ticketLine that is null or no longer in the record gives -1, and nothing is spent. The
    // number of tickets is read from the lobby at this moment, after the choice was made.
    const int n = lineIndex(ticketLine);
    if (n >= 0 && lobbyMain) lab->ticketAccelerationDone(n, lobbyMain->reduceTicketCount);
}
