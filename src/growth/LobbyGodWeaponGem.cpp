// LobbyGodWeapon: the gem states: gem equip (state 1), the gem detail popup, and gem level-up
// (state 3).
#include <algorithm>
#include <climits>

#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/GemActions.h"
#include "growth/GemInfo.h"
#include "growth/GemManager.h"
#include "growth/LobbyGodWeapon.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kGodWeaponGemTextLevel = 1631;
constexpr int kMinGrade = 2;
constexpr int kMaxGrade = 7;
// One "ALL" entry plus grades 2 to 7: 1 + 6 = 7. drawGemLevelup turns the entry's index into a
// sort type, so this count and that mapping must change together.
constexpr int kSortEntries = 7;

// State 1, in design pixels from the screen's origin.
constexpr float kSlotsY = 270.0f, kSlotsRowGap = 135.0f, kSlotsX = 200.0f;
// The first row is placed 0.7 of a row below the top, at 21, and the fifth at 4.7 x 30 = 141. A
// sixth would stand at 171, past the 170 clip, so ten abilities in two columns fit.
constexpr float kSumTop = 470.0f, kSumHeight = 170.0f, kSumRow = 30.0f, kSumX = 165.0f;
constexpr float kFilterY = 690.0f, kFilterPitch = 110.0f;
constexpr float kGodWeaponGemListTop = 760.0f, kListHeight = 440.0f;
// The loop in drawGemEquip centres the columns with an offset of 2, which is (5 - 1) / 2. Changing
// the column count means changing that offset too.
constexpr int kEquipColumns = 5;
constexpr float kEquipPitch = 120.0f;
constexpr float kEquipIconMax = 0.75f;
// The shortcut stands under the gem list, at the right, clear of the slots and the list.
constexpr float kShortcutX = 250.0f, kShortcutY = 1230.0f;
constexpr float kGodWeaponGemHelpX = 310.0f, kGodWeaponGemHelpY = 230.0f;
constexpr float kGodWeaponGemTabsY = 150.0f;
// Delay between one icon's pop-in and the next; the sort list's entries use the same step.
constexpr float kStepSeconds = 0.02f;
// The detail popup: its centre below the origin, the two panels of a comparison.
constexpr float kPopupCentre = 550.0f;
// Distance of each panel from the popup's centre, so two compared panels stand 440 apart.
constexpr float kCompareGap = 220.0f;
constexpr float kLineGap = 25.0f;
// State 3.
constexpr float kTargetY = 270.0f;
constexpr float kGodWeaponGemBarY = 390.0f, kGodWeaponGemBarWidth = 480.0f, kGodWeaponGemBarHeight = 24.0f, kBarLabelX = 270.0f;
constexpr float kRowsTop = 440.0f, kRowsHeight = 170.0f, kRowsLine = 30.0f;
constexpr float kMaterialsTop = 660.0f, kMaterialsHeight = 440.0f;
// The matching centring offset in drawGemLevelup is 1.5, or (4 - 1) / 2.
constexpr int kLevelColumns = 4;
constexpr float kLevelPitch = 160.0f;
constexpr float kGodWeaponGemButtonsY = 1170.0f, kButtonsX = 220.0f;
constexpr float kSortGap = 45.0f;
constexpr float kGodWeaponGemTextSize = 0.5f;
constexpr float kGodWeaponGemNameSize = 0.65f;

RXGraphics* godWeaponGemGfx() { return RXGraphics::Instance(); }

std::string gemLevelText(int level) { return RXStringTable::text(kGodWeaponGemTextLevel) + std::to_string(level); }

}  // namespace

// With i = 3 and largest = 0.75, the icon is hidden until 0.06 s, is at about 0.4 at 0.10 s and
// stops at 0.75 from 0.135 s. The index counts from the start of the whole list, not from the
// first visible icon, so icon 50 waits one second wherever the list is scrolled.
float LobbyGodWeapon::iconScale(int i, float seconds, float largest) {
    const float start = kStepSeconds * static_cast<float>(i);
    if (seconds <= start) return 0.0f;
    return std::clamp((seconds - start) * 10.0f, 0.0f, largest);
}

// Both gem lists share gemScroll. This must run after filtered is refilled, because the row count
// comes from it, and after state is set, because state picks the window. The columns and pitch
// passed in must be those of the loop that draws the list. The scroll position is left alone;
// callers that want the top zero it themselves.
void LobbyGodWeapon::setGemScroll(int columns, float pitch) {
    RXGraphics* g = godWeaponGemGfx();
    GemManager* gems = gemManager();
    const float s = g->scale;
    const bool levelup = state == kStateGemLevelup;
    const float top = origin.y + (levelup ? kMaterialsTop : kGodWeaponGemListTop) * s;
    const float height = (levelup ? kMaterialsHeight : kListHeight) * s;
    const int n = gems ? static_cast<int>(gems->filtered.size()) : 0;
    // Rounds up so that a part-filled last row counts: 11 gems in 5 columns give (11 + 4) / 5 = 3
    // rows, and an empty list gives 4 / 5 = 0.
    const int rows = (n + columns - 1) / columns;
    g->setScroll(&gemScroll, rows, static_cast<int>(top), static_cast<int>(pitch * s), 0, static_cast<int>(100.0f * s),
                 static_cast<int>(height), 0, static_cast<int>(70.0f * s), false, 0, 1.0f);
    // The same rectangle that the drawing loops hand to setClip and setScrollRect; all of them
    // must move together.
    gemScroll.windowX = 0.0f;
    gemScroll.windowY = top;
    gemScroll.windowW = g->width;
    gemScroll.windowH = height;
}

// --- State 1: gem equip

void LobbyGodWeapon::drawGemIcon(GemInfo* gem, platform::Vec2 where, std::function<void(int)> action,
                                 unsigned char input, SCROLL* scroll) {
    RXGraphics* g = godWeaponGemGfx();
    if (!gem || !menuAni) return;
    // The clamp keeps the frame inside the slot icons, 7 to 12 for six slots, whatever slot()
    // returns.
    g->drawAniOneFrame(menuAni, where, kRowGem, kGemSlotIcon + std::clamp(gem->slot(), 0, GemManager::kSlots - 1),
                       nullptr);
    LobbyManager::Instance()->drawGemIcon(where, gem, 1.0f, 0, 0);
    if (gem->isNew) g->drawAniOneFrame(menuAni, where, kRowGem, kGemNew, nullptr);
    // The callers set aniSize for the pop-in, so the text and its offset are multiplied by it to
    // shrink with the icon. At 0.75 the level stands 30 design pixels below the centre instead of
    // 40.
    g->fntSetSize(kGodWeaponGemTextSize * g->scale * g->aniSize);
    g->setColor(255, 255, 255);
    g->drawString(where.x, where.y + 40.0f * g->scale * g->aniSize, gemLevelText(gem->level()), 0x11);
    g->drawEmptyButton(menuAni, kRowGem, kGemCell, 0, where, std::move(action), input != 0, scroll, false, 0, 0);
}

void LobbyGodWeapon::drawGemEquip(unsigned char input) {
    RXGraphics* g = godWeaponGemGfx();
    GemManager* gems = gemManager();
    if (!menuAni || !gems) return;
    const float s = g->scale;
    // Drives the pop-in of the gem list below. doButtonSelectGemKind sets it back to zero so that
    // a newly chosen slot plays the motion again.
    stepTimer += g->frameTime;
    drawHelp(at(kGodWeaponGemHelpX, kGodWeaponGemHelpY), 1, input);

    // 2. The six equip slots, two rows of three.
    for (int slot = 0; slot < GemManager::kSlots; ++slot) {
        // Slot 4, for example, is column 1 of row 1: x = (1 - 1) x 200 = 0 and y = 270 + 135 =
        // 405.
        const platform::Vec2 p =
            at((static_cast<float>(slot % 3) - 1.0f) * kSlotsX, kSlotsY + static_cast<float>(slot / 3) * kSlotsRowGap);
        g->drawAniOneFrame(menuAni, p, kRowGem, kGemSlotIcon + slot, nullptr);
        // A filled slot opens the detail popup for its gem. An empty one switches the list below
        // to gems of that slot, and only an empty slot passes its red dot to the button.
        if (GemInfo* gem = gems->equipped(slot)) {
            LobbyManager::Instance()->drawGemIcon(p, gem, 1.0f, 0, 0);
            g->fntSetSize(kGodWeaponGemTextSize * s);
            g->drawString(p.x, p.y + 40.0f * s, gemLevelText(gem->level()), 0x11);
            g->drawEmptyButton(
                menuAni, kRowGem, kGemSlotCell, 0, p, [this, gem](int) { doButtonShowGemInfo(gem); }, input != 0,
                nullptr, false, 0, 0);
        } else {
            g->drawEmptyButton(
                menuAni, kRowGem, kGemSlotCell, 0, p, [this, slot](int) { doButtonSelectGemKind(slot); }, input != 0,
                nullptr, gems->slotRedDots[static_cast<std::size_t>(slot)], 0, 0);
        }
    }

    // 3. The summed abilities, two to a row.
    const float sumTop = origin.y + kSumTop * s, sumHeight = kSumHeight * s;
    g->drawAniOneFrame(menuAni, at(0.0f, kSumTop), kRowGem, kGemAbilities, nullptr);
    g->setClip(0.0f, sumTop, g->width, sumHeight, 1);
    g->fntSetSize(kGodWeaponGemTextSize * s);
    const auto& summed = gems->equipGemBuffs();
    for (std::size_t i = 0; i < summed.size(); ++i) {
        // Even entries go left and odd ones right. Entry 3 is on the right in the second row, 1.7
        // x 30 = 51 below the top.
        const float x = origin.x + (i % 2 == 0 ? -kSumX : kSumX) * s;
        const float y = sumTop + (static_cast<float>(i / 2) + 0.7f) * kSumRow * s;
        g->drawString(x, y, summed[i]->name + "  " + summed[i]->valueText, 0x11);
    }
    g->reSetClip();

    // 4. The slot filter.
    for (int slot = 0; slot < GemManager::kSlots; ++slot) {
        // The offset of 2.5 centres six tabs, from x = -275 to x = 275.
        const platform::Vec2 p = at((static_cast<float>(slot) - 2.5f) * kFilterPitch, kFilterY);
        // The tabs share two frames, so the number has to be written into the frame just before
        // each tab is drawn; otherwise a tab would show the number left by the one before.
        g->setObjStr(menuAni, kRowGem, slot == slotFilter ? kGemFilterOn : kGemFilterOff, 1, std::to_string(slot + 1));
        g->drawButton(menuAni, kRowGem, slot == slotFilter ? kGemFilterOn : kGemFilterOff, p,
                      [this, slot](int) { doButtonSelectGemKind(slot); }, {.active = input});
    }

    // 5. The gems of the slot, rows of five with their pop-in.
    const float top = origin.y + kGodWeaponGemListTop * s, height = kListHeight * s;
    g->setClip(0.0f, top, g->width, height, 1);
    g->setScrollRect(0.0f, top, g->width, height);
    g->getScrollPos(&gemScroll, input, 0);
    // A copy, so the loop keeps its own array and bounds even if filtered is refilled while the
    // icons are being drawn.
    const std::vector<GemInfo*> list = gems->filtered;
    const float pitch = kEquipPitch * s;
    for (int r = 0; r < gemScroll.count; ++r) {
        const float y = static_cast<float>(g->getScrollMenuPos(&gemScroll, r));
        // Rows more than one pitch outside the window are skipped, while rows cut by its edge are
        // still drawn and clipped. The break on the next line relies on positions growing with r.
        if (y < top - pitch) continue;
        if (y > top + height + pitch) break;
        for (int c = 0; c < kEquipColumns; ++c) {
            const int k = r * kEquipColumns + c;
            // Ends a part-filled last row: with 12 gems, row 2 stops at column 2, where k is 12.
            if (k >= static_cast<int>(list.size())) break;
            const float size = iconScale(k, stepTimer, kEquipIconMax);
            // drawGemIcon also places the tap area, so an icon that has not appeared yet cannot be
            // tapped either.
            if (size <= 0.0f) continue;
            GemInfo* gem = list[static_cast<std::size_t>(k)];
            const platform::Vec2 p(origin.x + (static_cast<float>(c) - 2.0f) * pitch, y);
            g->setAniSize(size);
            drawGemIcon(
                gem, p, [this, gem](int) { doButtonShowGemInfo(gem); }, input, &gemScroll);
            if (gems->isInSlot(gem)) g->drawAniOneFrame(menuAni, p, kRowGem, kGemEquipped, nullptr);
            // aniSize is shared drawing state. Without this reset the next things drawn, such as
            // the header, would take the icon's size.
            g->setAniSize(1.0f);
        }
    }
    // The clip has to be lifted before the header and the shortcut are drawn, since both lie
    // outside the list's window.
    g->reSetClip();

    // 6. The header and the shortcut to the dungeon that makes gems.
    drawHeaderTap(at(0.0f, kGodWeaponGemTabsY), input);
    g->drawButton(menuAni, kRowFrame, kFrameDungeon, at(kShortcutX, kShortcutY), [this](int) { doButtonGemDungeon(); },
                  {.active = input});
}

void LobbyGodWeapon::doButtonGemDungeon() {
    // Uses the manager's main lobby when this screen's own pointer has not been set.
    LobbyMain* m = lobbyMain ? lobbyMain : LobbyManager::Instance()->lobbyMain;
    if (!m) return;
    m->doButtonMainMenu(LobbyMain::kBarDungeon);
    // The tab change may not have happened; in that case nothing is opened on the dungeon screen.
    if (m->state != LobbyMain::kTabDungeon) return;
    if (LobbyDungeon* dungeon = LobbyManager::Instance()->lobbyDungeon) {
        godWeaponGemGfx()->setScrollMenuPos(&dungeon->scroll, kDungeonGems);
        dungeon->doButtonShowDetailDungeonInfo(kDungeonGems);
    }
}

void LobbyGodWeapon::doButtonSelectGemKind(int slot) {
    // A tap on the slot already shown changes nothing, so the list keeps its scroll position and
    // does not replay the pop-in.
    if (slot == slotFilter) return;
    GemManager* gems = gemManager();
    slotFilter = slot;
    stepTimer = 0.0f;
    // Target and shown position are cleared together, so the new list starts at its top instead of
    // gliding there from the old position.
    gemScroll.target = gemScroll.shown = 0.0f;
    if (gems) gems->getGemSlotList(slot);
    setGemScroll(kEquipColumns, kEquipPitch);
}

void LobbyGodWeapon::doButtonShowGemInfo(GemInfo* gem) {
    if (!gem) return;
    // The pointer stays set after the popup closes, because gem level-up takes the same gem as its
    // target.
    detailGem = gem;
    scene = kSceneGemDetail;
    showPopup(0, 0);
}

// --- The gem detail popup

void LobbyGodWeapon::doButtonHidePopup() { hidePopup(kNextNone, 1, 0); }

void LobbyGodWeapon::drawDetailGemInfo(unsigned char input) {
    RXGraphics* g = godWeaponGemGfx();
    if (getPopupScale()) {
        // The close motion has ended.
        scene = kSceneMain;
        // The state changes here, after the close motion, only if the popup was closed with
        // kNextLevelup. Any other result just returns to the main scene.
        if (popupResult == kNextLevelup) setState(kStateGemLevelup);
        return;
    }
    GemManager* gems = gemManager();
    if (!menuAni || !gems || !detailGem) return;
    g->resetButton();
    // The popup's controls work only while popupOpening is set, so a tap during the close motion
    // cannot start another action.
    const bool live = input != 0 && popupOpening != 0;
    // Covers the whole screen and closes the popup. It is placed before the panels so that their
    // own tap areas lie over it.
    g->drawEmptyButton(
        0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(); }, live, nullptr, 0, 0);
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, live ? 1 : 0);
    // The size follows popupScale as it is, while the alpha is held to 0 to 1 on the next line, so
    // a scale above 1 enlarges the popup without leaving the alpha range.
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    // Offsets inside the popup shrink with popupScale but its centre does not, so the popup grows
    // and closes around a fixed point.
    const float k = g->scale * popupScale;
    const platform::Vec2 centre(origin.x, origin.y + kPopupCentre * g->scale);
    GemInfo* worn = gems->equipped(detailGem->slot());
    // Two panels appear only when a different gem sits in the same slot: the worn one above
    // without action buttons, the chosen one below with them. An empty slot, or a gem that is
    // itself worn, gives one centred panel.
    if (worn && worn != detailGem) {
        drawOneGemDetailInfo(worn, platform::Vec2(centre.x, centre.y - kCompareGap * k), 0, live ? 1 : 0);
        drawOneGemDetailInfo(detailGem, platform::Vec2(centre.x, centre.y + kCompareGap * k), 1, live ? 1 : 0);
    } else {
        drawOneGemDetailInfo(detailGem, centre, 1, live ? 1 : 0);
    }
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyGodWeapon::drawOneGemDetailInfo(GemInfo* gem, platform::Vec2 p, unsigned char withButtons,
                                          unsigned char input) {
    RXGraphics* g = godWeaponGemGfx();
    GemManager* gems = gemManager();
    if (!gem || !gems) return;
    LobbyManager* lobby = LobbyManager::Instance();
    const float k = g->scale * popupScale;
    auto pos = [&](float x, float y) { return platform::Vec2(p.x + x * k, p.y + y * k); };
    g->drawAniOneFrame(menuAni, p, kRowGemInfo, withButtons ? kInfoPanel : kInfoPanelPlain, nullptr);
    // The panel takes its own taps, so a tap on it does not close the popup.
    g->drawEmptyButton(
        menuAni, kRowGemInfo, kInfoPanel, 0, p, [](int) {}, input != 0, nullptr, false, 0, 0);
    g->drawAniOneFrame(menuAni, pos(-240.0f, -130.0f), kRowGem, kGemSlotIcon + std::clamp(gem->slot(), 0, 5), nullptr);
    lobby->drawGemIcon(pos(-240.0f, -130.0f), gem, 1.0f, 0, 0);
    g->setColor(255, 255, 255);
    g->fntSetSize(kGodWeaponGemTextSize * k);
    g->drawString(p.x - 240.0f * k, p.y - 90.0f * k, gemLevelText(gem->level()), 0x11);
    g->fntSetSize(kGodWeaponGemNameSize * k);
    g->drawString(
        p.x + 20.0f * k, p.y - 170.0f * k,
        "<c" + lobby->getGradeColorString(gem->grade()) + ">" + lobby->getGradeTitle(gem->grade()) + "Gem </c>", 0x11);
    // The abilities, main first.
    g->fntSetSize(kGodWeaponGemTextSize * k);
    // Offset of the next ability row, moved on by line(). A main ability and three subs stand at
    // -125, -100, -75 and -50; a null buff takes no row and leaves no gap. The set lines start at
    // 40, so the rows must end above that.
    float y = -125.0f;
    auto line = [&](BuffInfo* b) {
        if (!b) return;
        g->drawString(p.x - 150.0f * k, p.y + y * k, b->name, 0x10);
        g->drawString(p.x + 270.0f * k, p.y + y * k, b->valueText, 0x12);
        y += kLineGap;
    };
    line(gem->mainBuff.get());
    for (const auto& sub : gem->subBuffs) line(sub.get());
    // The kind's three set lines, the one in force highlighted.
    const int current = gems->setLevel(gem->kind());
    for (int l = 0; l < GemManager::kSetLevels; ++l) {
        const float ly = 40.0f + kLineGap * static_cast<float>(l);
        if (l == current) g->drawAniOneFrame(menuAni, pos(0.0f, ly), kRowGemInfo, kInfoSetLine, nullptr);
        BuffInfo* set = gems->setBuff(gem->kind(), l);
        const std::string text = std::to_string(l + 2) + " Set : " + (set ? set->name + "  " + set->valueText : "");
        g->setColor(255, 255, 255);
        g->drawString(p.x - 270.0f * k, p.y + ly * k, text, 0x10);
    }
    // Both panels of a comparison have this button, and it acts on the gem its panel shows, so the
    // worn gem can be locked from here too. The buttons below act on detailGem, which is the gem
    // of the panel drawn with buttons.
    g->drawButton(menuAni, kRowGemInfo, gem->lock ? kInfoLocked : kInfoUnlocked, pos(250.0f, -160.0f),
                  [this, gem](int) { doButtonGemLock(gem); }, {.active = input});
    if (withButtons) {
        g->drawButton(menuAni, kRowGemInfo, kInfoLevelup, pos(-140.0f, 150.0f),
                      [this](int) { doButtonGemLevelupPopup(); }, {.active = input});
        if (gems->isInSlot(detailGem))
            g->drawButton(menuAni, kRowGemInfo, kInfoUnequip, pos(140.0f, 150.0f),
                          [this](int) { doButtonGemUnEquip(); }, {.active = input});
        else
            g->drawButton(menuAni, kRowGemInfo, kInfoEquip, pos(140.0f, 150.0f), [this](int) { doButtonGemEquip(); },
                          {.active = input});
    } else {
        g->drawAniOneFrame(menuAni, pos(0.0f, 150.0f), kRowGemInfo, kInfoPlain, nullptr);
    }
}

void LobbyGodWeapon::doButtonGemLock(GemInfo* gem) {
    GemManager* gems = gemManager();
    if (!gem || !gems) return;
    toggleGemLock(*gems, *gem);
}

void LobbyGodWeapon::doButtonGemEquip() {
    GemManager* gems = gemManager();
    if (!gems || !detailGem) return;
    const ActionResult result = equipGem(*gems, *detailGem);
    // The popup stays open. Once the gem is in its slot, the next frame finds worn equal to
    // detailGem, so the comparison gives way to a single panel with the unequip button.
    setGemScroll(kEquipColumns, kEquipPitch);
    LobbyManager::Instance()->showResult(result);
}

void LobbyGodWeapon::doButtonGemUnEquip() {
    GemManager* gems = gemManager();
    if (!gems || !detailGem) return;
    const ActionResult result = unequipGem(*gems, *detailGem);
    setGemScroll(kEquipColumns, kEquipPitch);
    // The result is shown whether or not the change was applied, as in doButtonGemEquip;
    // doButtonGemLevelup stays silent on a refusal.
    LobbyManager::Instance()->showResult(result);
}

void LobbyGodWeapon::doButtonGemLevelupPopup() {
    // The state changes at once, without waiting for the close motion. Closing with kNextNone
    // keeps drawDetailGemInfo from entering the state a second time when the motion ends.
    hidePopup(kNextNone, 1, 0);
    setState(kStateGemLevelup);
}

// --- State 3: gem level-up

void LobbyGodWeapon::setLevelupList() {
    GemManager* gems = gemManager();
    stepTimer = 0.0f;
    // The second argument is either a grade from 2 to 7 or kMaxGradeAll for the "ALL" entry;
    // doButtonSelectGemSortType makes the same choice.
    if (gems) gems->getGemSlotListForLevelup(detailGem, kMaxGradeAll);
    gemScroll.target = gemScroll.shown = 0.0f;
    setGemScroll(kLevelColumns, kLevelPitch);
    // The preview is a separate gem, so experience can be tried out on it without touching the
    // target until doButtonGemLevelup commits. Without a target it stays null, and drawGemLevelup
    // then draws little more than the header.
    previewGem.reset();
    if (detailGem) {
        previewGem = std::make_unique<GemInfo>();
        detailGem->copyTo(previewGem.get());
    }
    materialCount = 0;
    sortListOpen = false;
    sortTimer = 0.0f;
    sortType = kSortAll;
    sortButtonText = "ALL";
}

void LobbyGodWeapon::drawGemIconLevelup(GemInfo* gem, platform::Vec2 where, std::function<void(int)> action,
                                        unsigned char input, SCROLL* scroll) {
    drawGemIcon(gem, where, std::move(action), input, scroll);
    if (gem && gem->material) godWeaponGemGfx()->drawAniOneFrame(menuAni, where, kRowGemLevel, kLevelCheck, nullptr);
}

void LobbyGodWeapon::drawGemLevelup(unsigned char input) {
    RXGraphics* g = godWeaponGemGfx();
    GemManager* gems = gemManager();
    if (!menuAni || !gems) return;
    const float s = g->scale;
    stepTimer += g->frameTime;
    g->resetButton();
    // While the sort list is open, the controls under it get no input. The list itself uses input,
    // and the header is always live.
    const unsigned char listInput = sortListOpen ? 0 : input;
    drawHelp(at(kGodWeaponGemHelpX, kGodWeaponGemHelpY), 1, listInput);
    GemInfo* target = detailGem;
    GemInfo* preview = previewGem.get();
    // The header is still drawn, so the player can leave the state even when there is no gem to
    // level.
    if (!target || !preview) {
        drawHeaderTap(at(0.0f, kGodWeaponGemTabsY), 1);
        return;
    }
    g->drawAniOneFrame(menuAni, origin, kRowGemLevel, kLevelPanel, nullptr);
    // 2. The target.
    const platform::Vec2 t = at(0.0f, kTargetY);
    g->drawAniOneFrame(menuAni, t, kRowGem, kGemSlotIcon + std::clamp(target->slot(), 0, 5), nullptr);
    LobbyManager::Instance()->drawGemIcon(t, target, 1.0f, 0, 0);
    // 3. The preview's experience bar.
    const platform::Vec2 bar = at(0.0f, kGodWeaponGemBarY);
    const int need = preview->getLevelupExp(preview->level());
    // A need of zero gives an empty bar instead of a division by zero. With 30 of 120 the share is
    // 0.25, which fills 120 of the bar's 480 design pixels from its left edge.
    const float share = need > 0 ? std::clamp(static_cast<float>(preview->exp()) / need, 0.0f, 1.0f) : 0.0f;
    g->drawAniOneFrame(menuAni, bar, kRowGemLevel, kLevelBar, nullptr);
    g->setColor(90, 160, 230);
    g->fillRect(bar.x - kGodWeaponGemBarWidth * s / 2.0f, bar.y - kGodWeaponGemBarHeight * s / 2.0f, kGodWeaponGemBarWidth * s * share, kGodWeaponGemBarHeight * s);
    g->setColor(255, 255, 255);
    g->fntSetSize(kGodWeaponGemTextSize * s);
    g->drawString(t.x, t.y + 45.0f * s, gemLevelText(target->level()), 0x11);
    g->drawString(bar.x - kBarLabelX * s, bar.y - 35.0f * s, gemLevelText(target->level()), 0x11);
    // The right label follows the preview, not the target: a level 5 gem whose marked materials
    // lift it to 7 shows 5 on the left and 8 on the right, while the bar shows progress within
    // level 7.
    g->drawString(bar.x + kBarLabelX * s, bar.y - 35.0f * s, gemLevelText(preview->level() + 1), 0x11);
    g->drawString(bar.x, bar.y, std::to_string(preview->exp()) + " / " + std::to_string(need), 0x11);
    // 5. The ability rows of the preview.
    const float rowsTop = origin.y + kRowsTop * s;
    g->drawAniOneFrame(menuAni, at(0.0f, kRowsTop), kRowGemLevel, kLevelAbilities, nullptr);
    g->setClip(0.0f, rowsTop, g->width, kRowsHeight * s, 1);
    // The rows stand 21, 51, 81, 111 and 141 below the top: the level heads, the main ability and
    // three subs. A further row would be placed at 171, beyond the 170 clip.
    float y = rowsTop + 0.7f * kRowsLine * s;
    // The two value columns name the levels they show (the preview's and the one after it): the
    // bar's labels above start at the target's level and would read as their heads.
    g->drawString(origin.x + 60.0f * s, y, gemLevelText(preview->level()), 0x11);
    g->drawString(origin.x + 200.0f * s, y, gemLevelText(preview->level() + 1), 0x11);
    y += kRowsLine * s;
    if (BuffInfo* main = preview->mainBuff.get()) {
        g->drawString(origin.x - 280.0f * s, y, main->name, 0x10);
        g->drawString(origin.x + 60.0f * s, y, main->valueText, 0x11);
        g->drawString(origin.x + 200.0f * s, y, preview->nextLevelText, 0x11);
        y += kRowsLine * s;
    }
    for (const auto& sub : preview->subBuffs) {
        g->drawString(origin.x - 280.0f * s, y, sub->name, 0x10);
        g->drawString(origin.x + 60.0f * s, y, sub->valueText, 0x11);
        // Only the main ability has a next-level text to show; a sub ability repeats its present
        // value in the second column.
        g->drawString(origin.x + 200.0f * s, y, sub->valueText, 0x11);
        y += kRowsLine * s;
    }
    g->reSetClip();
    // 6. The materials, rows of four with their pop-in.
    const float top = origin.y + kMaterialsTop * s, height = kMaterialsHeight * s;
    g->setClip(0.0f, top, g->width, height, 1);
    g->setScrollRect(0.0f, top, g->width, height);
    g->getScrollPos(&gemScroll, listInput, 0);
    const std::vector<GemInfo*> list = gems->filtered;
    const float pitch = kLevelPitch * s;
    for (int r = 0; r < gemScroll.count; ++r) {
        const float ry = static_cast<float>(g->getScrollMenuPos(&gemScroll, r));
        if (ry < top - pitch) continue;
        if (ry > top + height + pitch) break;
        for (int c = 0; c < kLevelColumns; ++c) {
            const int k = r * kLevelColumns + c;
            if (k >= static_cast<int>(list.size())) break;
            const float size = iconScale(k, stepTimer, 1.0f);
            if (size <= 0.0f) continue;
            GemInfo* gem = list[static_cast<std::size_t>(k)];
            g->setAniSize(size);
            drawGemIconLevelup(
                gem, platform::Vec2(origin.x + (static_cast<float>(c) - 1.5f) * pitch, ry),
                [this, gem](int) { doButtonSelectGemLevelup(gem); }, listInput, &gemScroll);
            g->setAniSize(1.0f);
        }
    }
    g->reSetClip();
    // 4., 8. The buttons.
    g->drawButton(menuAni, kRowGemLevel, kLevelButton, at(0.0f, kGodWeaponGemButtonsY), [this](int) { doButtonGemLevelup(); },
                  {.active = listInput, .dot = materialCount > 0});
    g->drawButton(menuAni, kRowGemLevel, kLevelAll, at(-kButtonsX, kGodWeaponGemButtonsY), [this](int) { doButtonSelectGemAll(); },
                  {.active = listInput});
    g->setObjStr(menuAni, kRowGemLevel, kLevelSort, 1, sortButtonText);
    const platform::Vec2 sortAt = at(kButtonsX, kGodWeaponGemButtonsY);
    g->drawButton(menuAni, kRowGemLevel, kLevelSort, sortAt, [this](int) { doButtonShowSelectGemSortType(); },
                  {.active = listInput});
    // 7. The level-up effect over the target.
    if (levelupEffect && menu1Ani) {
        // drawAni reports the end of the animation, which clears the flag so that the effect plays
        // once per level-up.
        if (g->drawAni(menu1Ani, t, 34, &effectTicker2)) levelupEffect = false;
    }
    // 9. The sort list.
    if (sortListOpen) {
        sortTimer += g->frameTime;
        g->resetButton();
        // A tap outside the entries passes -1, which closes the list and keeps the current sort.
        // It is placed before the entries so that theirs lie over it.
        g->drawEmptyButton(
            0.0f, 0.0f, g->width, g->height, [this](int) { doButtonSelectGemSortType(-1); }, input != 0, nullptr, 0, 0);
        for (int l = 0; l < kSortEntries; ++l) {
            // Entry 0 is kSortAll (1) and entries 1 to 6 are grades 2 to 7, hence l + 1. They are
            // stacked upwards from the sort button, the last one 7 x 45 = 315 above it.
            const int type = l == 0 ? kSortAll : l + 1;
            // Each entry takes 0.2 s to grow, so the last one, starting at 0.12 s, is full at 0.32
            // s. The same value serves as its alpha.
            const float size = std::clamp((sortTimer - kStepSeconds * static_cast<float>(l)) * 5.0f, 0.0f, 1.0f);
            const platform::Vec2 p(sortAt.x, sortAt.y - kSortGap * s * static_cast<float>(l + 1));
            g->setAniSize(size);
            g->setAlphaF(size);
            g->setObjStr(menuAni, kRowGemLevel, kLevelSortEntry, 1,
                         type == kSortAll ? std::string("ALL") : LobbyManager::Instance()->getGradeTitle(type));
            g->drawButton(menuAni, kRowGemLevel, kLevelSortEntry, p,
                          [this, type](int) { doButtonSelectGemSortType(type); }, {.active = input});
            g->setAniSize(1.0f);
            g->setAlphaF(1.0f);
        }
    }
    // 10. The header always takes input here.
    drawHeaderTap(at(0.0f, kGodWeaponGemTabsY), 1);
}

void LobbyGodWeapon::doButtonSelectGemLevelup(GemInfo* gem) {
    if (!gem) return;
    gem->material = !gem->material;
    // materialCount has to match the number of marked gems in filtered: the level-up button's dot
    // and the guard in doButtonGemLevelup read it instead of counting.
    materialCount += gem->material ? 1 : -1;
    doAddExp();
}

void LobbyGodWeapon::doButtonSelectGemAll() {
    GemManager* gems = gemManager();
    if (!gems) return;
    for (GemInfo* gem : gems->filtered) gem->material = true;
    // Set from the list's size rather than added to, so gems that were already marked are not
    // counted twice.
    materialCount = static_cast<int>(gems->filtered.size());
    doAddExp();
}

void LobbyGodWeapon::doButtonShowSelectGemSortType() {
    sortListOpen = true;
    sortTimer = 0.0f;
}

void LobbyGodWeapon::doButtonSelectGemSortType(int type) {
    sortListOpen = false;
    if (type == -1) return;
    GemManager* gems = gemManager();
    sortType = type;
    sortButtonText = type == kSortAll ? std::string("ALL") : LobbyManager::Instance()->getGradeTitle(type);
    // The list must be refilled before setGemScroll counts its rows and before doAddExp adds up
    // its marks.
    if (gems) gems->getGemSlotListForLevelup(detailGem, type == kSortAll ? kMaxGradeAll : type);
    setGemScroll(kLevelColumns, kLevelPitch);
    materialCount = 0;
    doAddExp();
}

void LobbyGodWeapon::doAddExp() {
    GemManager* gems = gemManager();
    if (!gems || !detailGem || !previewGem) return;
    // A wide sum, because the total may pass the int range: three gems worth 1,000,000,000 each
    // give 3,000,000,000, which is cut to INT_MAX before the cast.
    long long sum = 0;
    for (GemInfo* gem : gems->filtered)
        if (gem->material) sum += gem->getTotalExp();
    // The preview starts again from the target on every change, so marks never add up twice. With
    // a target at 100 and a material worth 50 it holds 150 if no level is gained, and unmarking
    // brings it back to 100.
    previewGem->set(GemInfo::LEVEL, detailGem->level());
    previewGem->set(GemInfo::EXP, detailGem->exp());
    previewGem->addExp(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
    // Runs after addExp, which may have raised the level, so that the ability rows show values for
    // the new one.
    previewGem->calBaseStat();
}

void LobbyGodWeapon::doButtonGemLevelup() {
    GemManager* gems = gemManager();
    if (materialCount == 0 || !gems || !detailGem || !previewGem) return;
    // Read before levelupGem, which receives the target to change; compared afterwards, the two
    // levels could already be equal and the effect would not start.
    const bool levelRises = previewGem->level() > detailGem->level();
    std::vector<GemInfo*> spent;
    for (GemInfo* gem : gems->filtered)
        if (gem->material) spent.push_back(gem);
    // The preview's level and experience are handed over as the final values, not as gains, so the
    // target ends up with what the screen showed.
    const ActionResult result = levelupGem(*gems, *detailGem, previewGem->level(), previewGem->exp(), spent);
    // On a refusal the marks, the list and the preview stay as they were.
    if (!result.applied) return;
    if (levelRises) {
        levelupEffect = true;
        effectTicker2.reset(1);
    }
    // The list was built before the materials were spent, so it is refilled with the same sort
    // before the next frame draws from it.
    gems->getGemSlotListForLevelup(detailGem, sortType == kSortAll ? kMaxGradeAll : sortType);
    setGemScroll(kLevelColumns, kLevelPitch);
    materialCount = 0;
    LobbyManager::Instance()->showResult(result);
}
