// LobbyParty: init, tabs, lists, the main draw with its slots, grid and deck rows, the deck
// switch and equip all.
#include "growth/LobbyParty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/PartyActions.h"
#include "lobby/LobbyMain.h"
#include "platform/Director.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {
constexpr int kTextTitle = 1217;
constexpr int kTextArmyBonus = 1234;
constexpr int kMenuUnitEmptyRow = 1;
constexpr int kMenuUnitEmptyFrame = 16;
constexpr int kPartyEquipRow = 44;
constexpr int kPartyEquipOverRow = 45;
constexpr int kArrowRow = 29;
constexpr int kPartyCellRow = 58;
// Given to doButtonMainMenu by the popup that equip all shows on a refusal. That popup then checks
// that LobbyMain really stands on kTabStore before touching the store.
constexpr int kPartyStoreButton = 5;
constexpr int kBackToMain = 1;
constexpr float kIconSize = 0.8f;
const char* const kPartyEquipSound = "equip0.mp3";

RXGraphics* partyGfx() { return RXGraphics::Instance(); }

// The alpha and scale of the first object of a row's current frame (1 and 1 without one):
// the equip flash carries the unit icon's look.
void partyFirstObjectLook(RXAnimationInfo* ani, int row, const RXTicker& ticker, float* alpha, float* scale) {
    *alpha = *scale = 1.0f;
    // A sheet that is missing or has no such row leaves both outputs at 1, so callers can multiply
    // by them without testing anything.
    if (!ani || row < 0 || row >= static_cast<int>(ani->rows.size())) return;
    const RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    if (ticker.frame >= r.frames.size()) return;
    const RXAniFrame& f = r.frames[static_cast<std::size_t>(ticker.frame)];
    if (f.objects.empty()) return;
    *alpha = std::clamp(f.objects[0].alpha, 0.0f, 1.0f);
    *scale = f.objects[0].scaleX;
}

std::string bonusText(const RXInteger& total) {
    char buf[32];
    // The total counts hundredths of a percent: 1234 becomes 12.34 and prints as 12.3.
    double percent = total.getDouble() / 100.0;
    if (percent > -0.05 && percent < 0.05) percent = 0.0;  // no "-0.0" after the text's "+"
    std::snprintf(buf, sizeof buf, "%.1f", percent);
    return RXUtil::replaceString(RXStringTable::text(kTextArmyBonus), "[n]", buf);
}

// Takes design pixels and leaves the graphics colour changed, so whatever is drawn next has to set
// its own. The current alpha still applies.
void fillDesign(const partylayout::Box& r, int red, int green, int blue) {
    const platform::Rect s = partylayout::onScreen(r);
    RXGraphics* g = partyGfx();
    g->setColor(red, green, blue);
    g->fillRect(s.origin.x, s.origin.y, s.size.width, s.size.height);
}

void textAt(float x, float y, const std::string& text, float size, int align = 0x11) {
    RXGraphics* g = partyGfx();
    // Only the converted origin matters here, so the box has no size. Callers pass the middle of a
    // button with the default align.
    const platform::Rect p = partylayout::onScreen(partylayout::Box{x, y, 0, 0});
    g->fntSetSize(size * g->scale);
    g->setColor(255, 255, 255);
    g->drawString(p.origin.x, p.origin.y, text, align);
}
}  // namespace

namespace partylayout {
// Slots are placed by their centres, and the box reaches half a size to each side. Slot 0 is
// centred at x 120 and spans 65 to 175, slot 4 at 600 spans 545 to 655, which leaves 10 design
// pixels between neighbours.
Box slotRect(int i) {
    const float cx = kSlotFirstX + kSlotStep * static_cast<float>(i);
    return Box{cx - kSlotSize / 2, kSlotY - kSlotSize / 2, kSlotSize, kSlotSize};
}

platform::Rect onScreen(const Box& design) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // The design is anchored to the bottom edge, so spare height ends up above it. With a scale of
    // 1.5 and a height of 2400, top is 300 and design y 230 lands at 645, while design y 1400
    // lands exactly at 2400. There is no such shift for x.
    const float top = g->height - 1400.0f * s;
    return platform::Rect(design.x * s, top + design.y * s, design.w * s, design.h * s);
}
}  // namespace partylayout

LobbyParty::LobbyParty() { setStat(9); }

// The second step of a deck switch is a scheduled lambda that captures this. Cancelling it here
// keeps it from running on a destroyed object.
LobbyParty::~LobbyParty() { platform::Director::getInstance()->unschedule(this, kJoinKey); }

// Each sheet is taken only while its pointer is null, so running init again keeps those already
// held and asks once more for those that came back null.
void LobbyParty::loadSheets() {
    RXGraphics* g = partyGfx();
    auto take = [g](const char* name) { return g->takeAnimation(name); };
    if (!menuUnitAni) menuUnitAni = take("menu_unit");
    if (!armybaseAni) armybaseAni = take("armybase");
    if (!commonFxAni) commonFxAni = take("common_ui_fx");
    if (!menuAni) menuAni = take("velmarch_menu");
    if (!menu1Ani) menu1Ani = take("velmarch_menu1");
    if (!upgradeBgAni) upgradeBgAni = take("Upgrade_BG");
    if (!treasureAni) treasureAni = take("treasurebox");
}

// Runs again from drawMain for as long as there is no deck record, so each step has to stand being
// repeated and has to cope with a null profile.
void LobbyParty::init() {
    RXUICanvas::init();
    loadSheets();
    // setState returns at once when the state does not change. The impossible value -1 makes the
    // next call go through even if the screen was already at kStateNone.
    state = -1;
    setState(kStateNone);
    tab = kTabGrid;
    resetUiCanvas();
    partyGfx()->releaseAllParticleEmitter();
    UserDataManager* user = UserDataManager::Instance();
    profile = user->getPlayerBattleInfo();
    // Without a profile the record stays null. drawMain takes that as not ready, and the button
    // handlers that need a deck return early.
    deckRecord = profile ? profile->getNormalBattleInfo() : nullptr;
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (profile)
        for (const auto& unit : profile->getUnitList()) unit->effectTicker2.reset(-1);
    // Drops equip animations left from before. A slot still marked pending would draw its
    // animation instead of the standing unit.
    equipPending.fill(0);
    equipDelay.fill(0.0f);
    // drawOneSlot reads slotOpen to choose between a locked and a usable slot, so the flags are
    // brought up to date before the first draw.
    if (deckRecord) deckRecord->setSlotOpen();
    setScroll(tab);
}

// Each real change of state also sets the list up again. Opening or closing a popup therefore
// refreshes the grid's units and, on the grid tab, makes the cells grow in anew.
void LobbyParty::setState(int popup) {
    if (state == popup) return;
    state = popup;
    setScroll(tab);
}

// Choosing the tab already shown does nothing, so its list is not set up again.
// doButtonSelectDeck, by contrast, flips between the two tabs on each call.
void LobbyParty::doButtonTap(int next) {
    if (tab == next) return;
    tab = next;
    setScroll(tab);
    partyGfx()->releaseAllParticleEmitter();
}

void LobbyParty::doButtonSelectDeck() {
    tab = tab == kTabGrid ? kTabDecks : kTabGrid;
    setScroll(tab);
    partyGfx()->releaseAllParticleEmitter();
}

// Prepares the shared scroll state for one tab: row count, row height and window. Both lists use
// the same SCROLL, so it has to run after each change of tab, or one list would be drawn with the
// other's rows.
void LobbyParty::setScroll(int forTab) {
    using namespace partylayout;
    RXGraphics* g = partyGfx();
    const float s = g->scale;
    // The grid stops at design y 345 + 730 = 1075, just above the bulk buttons at 1090. The deck
    // tab has no such buttons, so its window reaches 1265, and five rows of 184 fill its 920
    // exactly.
    const platform::Rect window = onScreen(Box{0, kListTop, 720, forTab == kTabGrid ? kGridHeight : kDeckListHeight});
    int count = 0;
    int itemSize = 0;
    if (forTab == kTabGrid) {
        UserDataManager* user = UserDataManager::Instance();
        // The display list holds positions in the unit list, not pointers. It is refilled from
        // scratch here, and cell k of the grid later finds its unit through entry k.
        user->displayList.clear();
        if (PlayerBattleInfo* p = user->getPlayerBattleInfo()) {
            auto& units = p->getUnitList();
            for (std::size_t i = 0; i < units.size(); ++i) {
                PlayerInfo* u = units[i].get();
                if (u->kind() == PlayerInfo::KIND_UNIT && u->getInt(PlayerInfo::DATA_ID) != kGodWeaponUnit)
                    user->displayList.push_back(static_cast<int>(i));
            }
        }
        shownCount = static_cast<int>(user->displayList.size());
        // The army bonus the frame shows, summed here rather than over every unit each frame.
        user->getTotalUnitStatBouns();
        // Rounds up so that a partly filled last row counts: 23 units in 5 columns give 27 / 5 = 5
        // rows, and no units give 0.
        count = (shownCount + kGridColumns - 1) / kGridColumns;
        // A fallback in screen pixels. When the shared UI sheet has a hit rectangle with a height
        // for the cell row, that height replaces it, so rows match the drawn frame.
        itemSize = static_cast<int>(kCellHeight * s);
        if (GameManager* gm = GameManager::Instance(); gm && gm->commonUIAni) {
            if (AREARECT* r = g->getHitRect(gm->commonUIAni, kPartyCellRow, 0, 0, 0); r && r->height > 0)
                itemSize = static_cast<int>(r->height);
        }
        // Restarts the clock from which drawOneSpecialPlayer works out each cell's growth.
        listClock = 0.0f;
    } else {
        count = NormalBattleInfo::kDecks;
        itemSize = static_cast<int>(kDeckRowHeight * s);
    }
    g->setScroll(&scroll, count, static_cast<int>(window.origin.y), itemSize, 0, static_cast<int>(70 * s),
                 static_cast<int>(window.size.height), 0, 70, false, 0, 1.0f);
    // The window is kept in screen pixels because the list draws use these fields for clipping and
    // for deciding which rows are visible.
    scroll.windowX = window.origin.x;
    scroll.windowY = window.origin.y;
    scroll.windowW = window.size.width;
    scroll.windowH = window.size.height;
}

// --- The main draw

void LobbyParty::drawMain(unsigned char inputFlag) {
    using namespace partylayout;
    // Counted before the early return below, so a call that finds no deck record and draws nothing
    // counts too.
    ++paintedFrames;
    RXGraphics* g = partyGfx();
    // The player data may not be there when the screen is made. Init is tried on each draw until
    // it yields a deck record, and nothing is drawn before that.
    if (!deckRecord) init();
    if (!deckRecord) return;
    const bool popupOpen = state == kStateUnitInfo || state == kStateAllLevelup;
    // While a popup is open the slots, the lists and the tab's own buttons are still drawn but get
    // no input. The popups receive the raw flag instead.
    const bool input = inputFlag != 0 && !popupOpen;

    // 1. Dim and frame.
    g->setAlphaF(0.5f);
    g->setColor(0, 0, 0);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    // The half alpha is meant for the dimming alone. Left in place, it would make the frame and
    // everything after it see-through.
    g->setAlphaF(1.0f);
    fillDesign(Box{10, 110, 700, 1150}, 24, 28, 46);

    // 2. Title.
    textAt(
        360, kTitleY,
        RXUtil::replaceString(RXStringTable::text(kTextTitle), "[n]", std::to_string(deckRecord->getDeckInUse() + 1)),
        0.6f);

    // 3. The slots of the deck in use.
    drawSlots(input);

    // 4. The deck button.
    fillDesign(kDeckButton, 60, 70, 120);
    textAt(kDeckButton.x + kDeckButton.w / 2, kDeckButton.y + kDeckButton.h / 2, tab == kTabGrid ? "DECKS" : "UNITS",
           0.45f);
    const platform::Rect deckButton = onScreen(kDeckButton);
    // Buttons draw nothing themselves: each is laid over a shape painted just before, with the
    // same rectangle, and is set up again on every draw.
    g->drawEmptyButton(
        deckButton.origin.x, deckButton.origin.y, deckButton.size.width, deckButton.size.height,
        [this](int) { doButtonSelectDeck(); }, input, nullptr, 0, 0);

    // 5. The army bonus, as the player state keeps it (summed when the list is set up and
    // whenever the first hero's stats are computed).
    UserDataManager* user = UserDataManager::Instance();
    textAt(40, kBonusY, bonusText(user->totalUnitStatBonus), 0.42f, 0x10);

    // 6. The list of the tab.
    if (tab == kTabGrid)
        drawGrid(input);
    else
        drawDeckList(input);

    // 7. The bulk buttons.
    if (tab == kTabGrid) {
        // The notice pass's level-up-all badge: an owned unit can level up.
        const bool anyLevelup = user->unitUpgradeBadge != 0;
        // One table drives both bulk buttons, with the handler stored as a member pointer, so
        // rectangle, caption, dot and action stay together.
        const struct {
            Box rect;
            const char* caption;
            bool dot;
            void (LobbyParty::*action)();
        } buttons[] = {{kEquipAllButton, "EQUIP ALL", user->undeployedUnitBadge != 0, &LobbyParty::doButtonAllEqipSlot},
                       {kLevelupAllButton, "LEVEL UP ALL", anyLevelup, &LobbyParty::doButtonAllLevelupPlayer}};
        for (const auto& b : buttons) {
            fillDesign(b.rect, 40, 80, 60);
            textAt(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2, b.caption, 0.45f);
            const platform::Rect r = onScreen(b.rect);
            // Copied out so that the lambda holds the member pointer by value. The table lives
            // only as long as this block, and a reference into it would dangle once the button is
            // pressed.
            auto action = b.action;
            RXBUTTON* button = g->drawEmptyButton(
                r.origin.x, r.origin.y, r.size.width, r.size.height, [this, action](int) { (this->*action)(); }, input,
                nullptr, 0, 0);
            // drawEmptyButton can hand back null, so the result is tested before the dot is hung
            // 10 design pixels in from the top right corner.
            if (button && b.dot)
                g->drawButtonDot(button, platform::Vec2(r.origin.x + r.size.width - 10 * g->scale, r.origin.y));
        }
    }

    // 8. The bottom bar, and back to the main tab.
    if (lobbyMain) lobbyMain->drawMainMenu(inputFlag);
    // Only set without a popup, because each popup puts its own closing action on the back button.
    if (!popupOpen && inputFlag && lobbyMain)
        g->setBackButtonAction([this](int) { lobbyMain->doButtonMainMenu(kBackToMain); }, 1);

    // 9. Fade, then the open popup.
    drawFade();
    // Popups come last so that they lie over the tab. They get inputFlag rather than input, which
    // is false whenever one of them is open.
    if (state == kStateUnitInfo)
        drawUnitInfoPopup(inputFlag != 0);
    else if (state == kStateAllLevelup)
        drawAllLevelupPopup(inputFlag != 0);
}

void LobbyParty::drawSlots(bool input) {
    // The second bound protects the per-slot arrays, which hold kMaxSlots entries whatever slot
    // count the record reports.
    for (int i = 0; i < deckRecord->getSlotCount() && i < kMaxSlots; ++i) drawOneSlot(i, input);
}

// The cases are tested in order and the first that fits ends the call: locked, empty, equip
// animation pending, unit standing. Only the last one can place a button, so the other three
// cannot be tapped.
void LobbyParty::drawOneSlot(int i, bool input) {
    using namespace partylayout;
    RXGraphics* g = partyGfx();
    LobbyManager* lobby = LobbyManager::Instance();
    const Box design = slotRect(i);
    const platform::Rect r = onScreen(design);
    const platform::Vec2 centre(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    PlayerInfo* unit = deckRecord->getSlot(i);
    const bool popupOpen = state != kStateNone;

    if (!deckRecord->slotOpen[static_cast<std::size_t>(i)]) {
        fillDesign(design, 50, 40, 40);
        textAt(design.x + kSlotSize / 2, design.y + 40, deckRecord->lockCaptionTexts[i], 0.3f);
        textAt(design.x + kSlotSize / 2, design.y + 75, deckRecord->lockLevelTexts[i], 0.3f);
        return;
    }
    if (!unit) {
        fillDesign(design, 40, 50, 70);
        g->setAniSize(1.0f);
        // Each slot has its own ticker. Sharing one would let several empty slots in the same draw
        // work on a single animation position.
        g->drawAni(menuUnitAni, centre, kMenuUnitEmptyRow, &emptySlotTicker[i]);
        (void)kMenuUnitEmptyFrame;
        return;
    }
    // With a popup open, neither the delay nor the animation moves on. Equipping from the unit
    // popup starts the animation while that popup is still closing, and holding it here lets the
    // player see it from the start.
    if (equipPending[i]) {
        if (popupOpen) return;
        // The slot stays bare until its delay has run out. Equip all uses this to let the slots
        // flash one after another.
        if (equipDelay[i] > 0.0f) {
            equipDelay[i] -= g->frameTime;
            return;
        }
        // The layers go from back to front: row 44, the unit icon, row 45. The icon takes alpha
        // and size from the first object of row 44, so it fades and grows together with the flash.
        const bool ended = g->drawAni(menu1Ani, centre, kPartyEquipRow, &equipTicker[i]);
        float alpha = 1.0f, scale = 1.0f;
        partyFirstObjectLook(menu1Ani, kPartyEquipRow, equipTicker[i], &alpha, &scale);
        g->setAlphaF(alpha);
        lobby->drawPlayerOnlyIcon(centre, unit, kIconSize * scale, 0, 1, 1, 0, 0);
        g->setAlphaF(1.0f);
        g->drawAni(menu1Ani, centre, kPartyEquipOverRow, &equipOverTicker[i]);
        // The same frame can be seen in several draws and frame 1 itself can be skipped, so the
        // test is for 1 or later and the flag keeps the sound to one per equip.
        if (!equipSoundPlayed[i] && equipTicker[i].frame >= 1) {
            equipSoundPlayed[i] = 1;
            RXSound::Instance()->playEffect(kPartyEquipSound);
        }
        // A row the sheet lacks ends at once: the unit stands in its slot all the same.
        if (ended || !menu1Ani) equipPending[i] = 0;
        return;
    }
    fillDesign(design, 40, 50, 70);
    lobby->drawPlayerOnlyIcon(centre, unit, kIconSize, 0, 1, 1, 0, 0);
    // The arrow shares effectTicker2 with the tint of the level-up-all popup. Drawing it behind
    // that popup would use the ticker twice in a draw and disturb the result animation.
    if (unit->badges[PlayerInfo::BADGE_LEVELUP] && state != kStateAllLevelup)
        g->drawAni(treasureAni, centre, kArrowRow, &unit->effectTicker2);
    // On the deck tab the slots are for display only and open no unit popup.
    if (tab == kTabGrid)
        g->drawEmptyButton(
            r.origin.x, r.origin.y, r.size.width, r.size.height, [this, unit](int) { doButtonUnitInfo(unit); }, input,
            nullptr, 0, 0);
}

// Works in screen pixels, not design pixels: centre and width must already be scaled, while the
// bar's height and its text are scaled here.
void LobbyParty::drawGauge(platform::Vec2 centre, float width, PlayerInfo* unit) {
    RXGraphics* g = partyGfx();
    const float s = g->scale;
    const float h = 18.0f * s;
    const long long have = unit->expOnHand.getInt();
    const long long need = unit->expNeeded.getInt();
    // A bar with 12 of 40 is filled to 0.3. With 55 of 40 the fill stops at 1 while the text still
    // reads 55 / 40, and a need of 0 or less counts as full, which also avoids dividing by zero.
    const float ratio = need > 0 ? std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
    g->setColor(20, 20, 20);
    g->fillRect(centre.x - width / 2, centre.y - h / 2, width, h);
    g->setColor(70, 170, 90);
    g->fillRect(centre.x - width / 2, centre.y - h / 2, width * ratio, h);
    g->fntSetSize(0.3f * s);
    g->setColor(255, 255, 255);
    g->drawString(centre.x, centre.y, std::to_string(have) + " / " + std::to_string(need), 0x11);
}

void LobbyParty::drawGrid(bool input) {
    using namespace partylayout;
    RXGraphics* g = partyGfx();
    listClock += g->frameTime;
    const float s = g->scale;
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    // The offset is the screen y of the top of row 0. It moves up as the list is scrolled, so a
    // row's top is the offset plus the row number times itemSize.
    const int offset = g->getScrollPos(&scroll, input ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    UserDataManager* user = UserDataManager::Instance();
    const int rows = scroll.count;
    const float bottom = scroll.windowY + scroll.windowH;
    // Straight to the first row that reaches into the window: the rows above it are skipped
    // without being visited.
    int first = 0;
    // With a window at 500, an offset of -400 and rows of 150, the quotient is 6 and the start is
    // row 5, whose foot just touches the window. Starting one row early costs little, as the loop
    // tests visibility again.
    if (scroll.itemSize > 0 && static_cast<float>(offset) + static_cast<float>(scroll.itemSize) < scroll.windowY)
        first = static_cast<int>((scroll.windowY - static_cast<float>(offset)) / static_cast<float>(scroll.itemSize)) - 1;
    for (int row = std::max(first, 0); row < rows; ++row) {
        const float top = static_cast<float>(offset) + static_cast<float>(row * scroll.itemSize);
        if (top + static_cast<float>(scroll.itemSize) < scroll.windowY) continue;
        // Rows only go further down from here, so the first one below the window ends the loop.
        if (top > bottom) break;
        for (int c = 0; c < kGridColumns; ++c) {
            const int k = row * kGridColumns + c;
            PlayerInfo* unit = user->getPlayerInList(k);
            // A null unit marks the end of the display list, which is how a last row with fewer
            // than five units stops.
            if (!unit) break;
            const platform::Vec2 centre((kCellFirstX + kCellWidth * static_cast<float>(c)) * s,
                                        top + static_cast<float>(scroll.itemSize) / 2);
            drawOneSpecialPlayer(k, unit, centre, input);
        }
    }
    // The clip would otherwise stay on and cut off the buttons, bar and popups drawn afterwards.
    g->reSetClip();
}

void LobbyParty::drawOneSpecialPlayer(int k, PlayerInfo* unit, platform::Vec2 centre, bool input) {
    RXGraphics* g = partyGfx();
    const float s = g->scale;
    // Cells grow in one after another. Cell k starts at 0.02 * k seconds and gains 10 per second
    // up to 1.05, which is also its resting size: cell 10 appears after 0.2 seconds and is full at
    // 0.305.
    const float scale = std::min((listClock - 0.02f * static_cast<float>(k)) * 10.0f, 1.05f);
    // A cell that has not started yet is skipped whole, button included, so it cannot be tapped
    // before it shows.
    if (scale <= 0.0f) return;
    LobbyManager* lobby = LobbyManager::Instance();
    const float w = partylayout::kCellWidth * s * scale, h = static_cast<float>(scroll.itemSize) * scale;
    g->setColor(34, 40, 64);
    g->fillRect(centre.x - w / 2 + 4 * s, centre.y - h / 2 + 4 * s, w - 8 * s, h - 8 * s);
    if (GameManager* gm = GameManager::Instance(); gm && gm->commonUIAni) {
        g->setAniSize(scale);
        g->drawAniOneFrame(gm->commonUIAni, centre, kPartyCellRow, 0, nullptr);
    }
    const bool owned = unit->isHave();
    // Units the player lacks are drawn through shader 1. It is set back to 0 right after the icon
    // so that the arrow, the gauge and the next cell are not affected.
    g->setAniShader(owned ? 0 : 1);
    lobby->drawPlayerOnlyIcon(platform::Vec2(centre.x, centre.y - 0.12f * h), unit, kIconSize * scale, 0, owned ? 1 : 0,
                              1, 0, 0);
    g->setAniShader(0);
    g->setAniSize(1.0f);
    if (owned && unit->badges[PlayerInfo::BADGE_LEVELUP] && state != kStateAllLevelup)
        g->drawAni(treasureAni, centre, kArrowRow, &unit->effectTicker2);
    // The gauge sits at the cell's foot, inside it, so the next row never covers it.
    drawGauge(platform::Vec2(centre.x, centre.y + h / 2 - 14 * s * scale), 110 * s * scale, unit);
    // The E mark shows that the unit is in the deck in use. Its letter sits in the middle of the
    // square: 30 to 60 across gives 45, -65 to -35 down gives -50.
    if (deckRecord->getSlotIdx(unit) != -1) {
        g->setColor(200, 160, 40);
        g->fillRect(centre.x + 30 * s * scale, centre.y - 65 * s * scale, 30 * s * scale, 30 * s * scale);
        g->fntSetSize(0.3f * s);
        g->setColor(0, 0, 0);
        g->drawString(centre.x + 45 * s * scale, centre.y - 50 * s * scale, "E", 0x11);
    }
    // The scroll is passed along to tie the button to the list, unlike the fixed buttons of the
    // screen, which pass null.
    g->drawEmptyButton(
        centre.x - w / 2, centre.y - h / 2, w, h, [this, unit](int) { doButtonUnitInfo(unit); }, input, &scroll, 0, 0);
}

void LobbyParty::drawDeckList(bool input) {
    RXGraphics* g = partyGfx();
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, input ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    const float bottom = scroll.windowY + scroll.windowH;
    for (int d = 0; d < scroll.count; ++d) {
        const float top = static_cast<float>(offset) + static_cast<float>(d * scroll.itemSize);
        if (top + static_cast<float>(scroll.itemSize) < scroll.windowY) continue;
        if (top > bottom) break;
        // The row is handed over by its vertical centre, from which drawOneSelectDeck measures its
        // frame, texts and icons.
        drawOneSelectDeck(d, top + static_cast<float>(scroll.itemSize) / 2, input);
    }
    g->reSetClip();
}

void LobbyParty::drawOneSelectDeck(int deck, float centreY, bool input) {
    RXGraphics* g = partyGfx();
    const float s = g->scale;
    // Leaves 12 design pixels between neighbouring rows: a row of 184 gets a frame of 172.
    const float h = static_cast<float>(scroll.itemSize) - 12 * s;
    const bool inUse = deck == deckRecord->getDeckInUse();
    g->setColor(inUse ? 70 : 34, inUse ? 60 : 40, inUse ? 30 : 64);
    g->fillRect(30 * s, centreY - h / 2, 660 * s, h);
    char title[32];
    std::snprintf(title, sizeof title, "Deck %d", deck + 1);
    g->fntSetSize(0.45f * s);
    g->setColor(255, 255, 255);
    g->drawString(60 * s, centreY - h / 2 + 28 * s, title, 0x10);
    // The icons come from this row's own deck, not from getSlot, so decks that are not in use can
    // be shown as well.
    DeckInfo& d = deckRecord->getDeck(deck);
    LobbyManager* lobby = LobbyManager::Instance();
    for (int j = 0; j < deckRecord->getSlotCount(); ++j) {
        const platform::Vec2 at((110 + 110 * j) * s, centreY + 20 * s);
        g->setColor(20, 24, 40);
        g->fillRect(at.x - 45 * s, at.y - 45 * s, 90 * s, 90 * s);
        if (d.units[static_cast<std::size_t>(j)])
            lobby->drawPlayerOnlyIcon(at, d.units[static_cast<std::size_t>(j)], 0.65f, 0, 1, 0, 0, 0);
    }
    // The deck in use gets a label instead of a button, so it cannot be switched to itself from
    // here.
    if (inUse) {
        g->fntSetSize(0.35f * s);
        g->setColor(255, 220, 120);
        g->drawString(660 * s, centreY - h / 2 + 28 * s, "IN USE", 0x12);
        return;
    }
    g->drawEmptyButton(
        30 * s, centreY - h / 2, 660 * s, h, [this, deck](int) { doChangeSelectDeck(deck); }, input, &scroll, 0, 0);
}

// --- Deck changes

void LobbyParty::doChangeSelectDeck(int deck) {
    if (!deckRecord || deck < 0 || deck >= NormalBattleInfo::kDecks) return;
    // First of two steps: the units of the old deck are taken off the field and their entries
    // cleared. They are looked up with getSlot, so this has to happen while the old deck is still
    // the one in use.
    for (int j = 0; j < deckRecord->getSlotCount(); ++j) {
        if (deckRecord->onField[static_cast<std::size_t>(j)]) removeUnitFromBattle(deckRecord->getSlot(j));
        deckRecord->onField[static_cast<std::size_t>(j)] = nullptr;
    }
    // The new deck takes the field a short moment later. The lambda reads deckRecord only when it
    // fires, and the key lets the destructor cancel it.
    platform::Director::getInstance()->scheduleOnce(this, kJoinKey, kJoinInterval,
                                                    [this, deck](float) { fieldUnitDeck(*deckRecord, deck); });
}

void LobbyParty::startEquip(int slot, float delay) {
    // Also catches a slot of -1, so callers may pass on the result of a slot lookup untested.
    if (slot < 0 || slot >= kMaxSlots) return;
    equipPending[slot] = 1;
    equipDelay[slot] = delay;
    // Clearing the flag along with both tickers lets a slot that is equipped again play its flash
    // and its sound from the beginning.
    equipSoundPlayed[slot] = 0;
    equipTicker[slot].reset(1);
    equipOverTicker[slot].reset(1);
}

void LobbyParty::doButtonAllEqipSlot() {
    if (!deckRecord || !profile) return;
    std::vector<int> slots;
    const ActionResult result = equipAllUnits(*deckRecord, *profile, slots);
    // A refusal is answered with a popup, and no slot is animated. Its button leads to the store.
    if (result.refusalText != 0) {
        PopupManager* popup = PopupManager::Instance();
        popup->setPopup(0, 1, RXStringTable::text(result.refusalText), 0.0f);
        popup->setButtonAction0(
            [] {
                // Captures nothing and looks the lobby up when pressed, so it does not depend on
                // this screen. The state is checked after the menu call because the summon tap
                // only makes sense once the store tab is really open.
                LobbyManager* lobby = LobbyManager::Instance();
                LobbyMain* main = lobby->lobbyMain;
                if (!main) return;
                main->doButtonMainMenu(kPartyStoreButton);
                if (main->state == LobbyMain::kTabStore && lobby->lobbyStore) lobby->lobbyStore->doButtonSummonTap(1);
            },
            true);
        return;
    }
    // The delay follows the position in the list of filled slots, not the slot number: slots 1, 3
    // and 4 start after 0, 0.1 and 0.2 seconds. An empty list starts nothing.
    for (std::size_t n = 0; n < slots.size(); ++n) startEquip(slots[n], kEquipStep * static_cast<float>(n));
}
