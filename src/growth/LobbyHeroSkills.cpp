// LobbyHero: the skills tab (the deck strip shared with the deck tab, the pop-in grid), the
// skill detail popup and its equip, unequip and level-up.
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
#include "graphics/RXLayoutException.h"
#include "growth/LobbyHero.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu" row 21: the skills tab. Frame 0 the panel, 1 the deck header (object 1),
// 2 the deck button, 3 the five slot places, 4 the bonus line (object 0 the list's anchor,
// 2 the text), 5 the list's back (object 0) and edges (1, 2), 12 and 13 the bulk buttons
// (6 and 7 pressed).
constexpr int kSkillRow = 21;
constexpr int kHeaderFrame = 1;
constexpr int kDeckButtonFrame = 2;
constexpr int kSlotsFrame = 3;
constexpr int kBonusFrame = 4;
constexpr int kListFrame = 5;
constexpr float kHeroSkillsListHeight = 660.0f;    // the skill list's window and backdrop
constexpr float kHeroSkillsPanelBottom = 1258.0f;  // where the panel (frame 0) ends below the origin
constexpr int kEquipAllFrame = 12, kEquipAllPressed = 6;
constexpr int kLevelupAllFrame = 13, kLevelupAllPressed = 7;
// Row 8 frame 9 object 2: a deck slot's back. Row 3: frame 0 the lock's texts (objects 2 and
// 3) and empty mark (1), 6 the equipped mark, 7 the locked place. Row 2 frame 0: a skill
// button's area. Row 13: the detail popup. Row 79: the close button.
constexpr int kHeroSkillsDeckRow = 8;
constexpr int kSlotBackFrame = 9;
constexpr int kSlotBackObject = 2;
constexpr int kHeroSkillsPlateRow = 3;
constexpr int kEquippedFrame = 6;
constexpr int kLockedFrame = 7;
constexpr int kButtonRow = 2;
constexpr int kDetailRow = 13;
constexpr int kCloseRow = 79;
// "menu_unit" row 1 frame 16: an open, empty slot. "treasurebox" row 29: can level up.
// "velmarch_menu1" rows 44 and 45: the equip flash under and over the icon.
constexpr int kEmptySlotRow = 1, kEmptySlotFrame = 16;
constexpr int kLevelupMarkRow = 29;
constexpr int kEquipRow = 44, kEquipOverRow = 45;
// "common_ui" row 58 frame 0: a cell; area 0 its room, objects 3 to 5 the count bar.
constexpr int kHeroSkillsCellRow = 58;
// The lobby's bottom bar, at the foot of the screen (design pixels).
constexpr float kBottomBarHeight = 140.0f;
constexpr int kBarBack = 3, kBarFill = 4, kBarText = 5;

constexpr int kTextDeck = 1217;
constexpr int kTextBonus = 1234;
constexpr int kTextBonusLine = 1237;
constexpr int kHeroSkillsTextUnequip = 611;
constexpr int kHeroSkillsTextEquip = 612;
constexpr int kHeroSkillsTextLevelPrefix = 1631;
constexpr const char* kEquipSound = "equip0.mp3";
constexpr const char* kHeroSkillsLevelupSound = "5016.mp3";
constexpr float kHeroSkillsSkillIconScale = 0.7f;
constexpr float kCellPitch = 120.0f;
constexpr float kCellStagger = 0.02f;
constexpr float kCellMaxScale = 1.05f;
constexpr int kEffectOrderRaise = 1000;

RXGraphics* heroSkillsGfx() { return RXGraphics::Instance(); }
// The alpha and scale of the first object of a row's current frame: the equip flash carries
// the icon's look.
void firstObjectLook(RXAnimationInfo* ani, int row, const RXTicker& ticker, float* alpha, float* scale) {
    *alpha = *scale = 1.0f;
    // With no sheet, frame or object, both values stay at 1 and the icon is drawn plainly.
    const RXAniFrame* f = ani ? ani->frameAt(row, ticker.frame) : nullptr;
    if (!f || f->objects.empty()) return;
    *alpha = std::clamp(f->objects[0].alpha, 0.0f, 1.0f);
    *scale = f->objects[0].scaleX;
}
void setObjectVisible(RXAnimationInfo* ani, int row, int frame, int object, bool on) {
    // The flag is written into the loaded sheet itself, so it holds for whoever draws that frame
    // next, until it is set again. An object index out of range is ignored.
    RXAniFrame* f = ani ? ani->frameAt(row, frame) : nullptr;
    if (f && object >= 0 && object < static_cast<int>(f->objects.size()))
        f->objects[static_cast<std::size_t>(object)].visible = on;
}
std::string copiesText(long long have, long long need) {
    // A negative need stands for no further level: 3 copies give "3 / 10" when 10 are needed and
    // "3 / MAX" when need is -1.
    return std::to_string(have) + " / " + (need < 0 ? std::string("MAX") : std::to_string(need));
}

}  // namespace

// Null while there is no battle info for the player, so callers test the result before using it.
SkillBattleInfo* LobbyHero::skillRecord() {
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    return p ? p->getSkillBattleInfo() : nullptr;
}

RXAnimationInfo* LobbyHero::commonUiSheet() {
    GameManager* gm = GameManager::Instance();
    // Prefers the game manager's sheet and falls back to the graphics layer's when there is no
    // manager or its sheet is not set.
    return gm && gm->commonUIAni ? gm->commonUIAni : heroSkillsGfx()->commonUI;
}

// The pop-in size of cell k, with each cell starting 0.02 s after the one before. Cell 5 starts at
// 0.1 s, is at 0.5 by 0.15 s and stops growing at 1.05. A result of 0 tells drawOneSkill to draw
// nothing yet.
float LobbyHero::cellScale(int k, float seconds) {
    const float start = kCellStagger * static_cast<float>(k);
    if (seconds <= start) return 0.0f;
    return std::min((seconds - start) * 10.0f, kCellMaxScale);
}

// The filled part of a count bar, from 0 to 1: 3 of 4 copies give 0.75 and 9 of 4 give 1. A need
// of 0 or less counts as full, which also keeps the division away from zero.
float LobbyHero::countShare(long long have, long long need) {
    if (need <= 0) return 1.0f;
    return std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f);
}

// --- Lists

void LobbyHero::setScroll(int tab) {
    RXGraphics* g = heroSkillsGfx();
    const float s = g->scale;
    // Under the deck, which stands from the top point; on a taller phone the list takes the
    // height down to the buttons.
    const float anchorY = topPoint().y;
    // topLift() is negative where the layout is raised, so the sign is turned to get the extra
    // height to add to the list.
    const float taller = -topLift();
    // Measured from the bonus line's anchor object, so the list follows the deck strip when that
    // moves. The draw methods of both tabs use listTop for their clip.
    listTop = (menuAni ? g->getObjY(menuAni, kSkillRow, kBonusFrame, 0) : 0.0f) + anchorY + 50.0f * s;
    int count = 0;
    int itemSize = 0;
    if (tab == kTabDecks) {
        listCount = SkillBattleInfo::kDecks;
        count = listCount;
        // Without the area the item size stays 0. Decks stand one to a row, so the row count above
        // equals the deck count.
        if (AREARECT* r = g->getHitRectByIdx(menuAni, kHeroSkillsDeckRow, 7, 0, 0)) itemSize = static_cast<int>(r->height);
        // The list window ends where the lobby's bottom bar begins, so no deck is drawn under it.
        listHeight = std::min(915.0f * s + taller, std::max(0.0f, g->height - kBottomBarHeight * s - listTop));
    } else {
        // Tab 0 keeps the grid's geometry with nothing in it.
        listCount = tab == kTabSkills ? static_cast<int>(activeSkillList().size()) : 0;
        // Rounds up to whole rows: 12 skills in 5 columns give (12 + 4) / 5 = 3. An empty list
        // gives 0 rows.
        count = (listCount + kGridColumns - 1) / kGridColumns;
        if (AREARECT* r = g->getHitRectByIdx(commonUiSheet(), kHeroSkillsCellRow, 0, 0, 0)) itemSize = static_cast<int>(r->height);
        listHeight = kHeroSkillsListHeight * s + taller;
    }
    g->setScroll(&skillScroll, count, static_cast<int>(listTop), itemSize, static_cast<int>(15.0f * widthScale),
                 static_cast<int>(100.0f * widthScale), static_cast<int>(listHeight), 0,
                 static_cast<int>(70.0f * widthScale), false, 0, 1.0f);
    // The window is the same rectangle the draw methods clip to, in floats, where setScroll above
    // was given whole numbers. Change one and the other must follow.
    skillScroll.windowX = 0.0f;
    skillScroll.windowY = listTop;
    skillScroll.windowW = g->width;
    skillScroll.windowH = listHeight;
}

// --- The skills tab

void LobbyHero::drawSkillInfo(bool enabled) {
    // Works from the back to the front: the strip with its dim and panel, the list, the tabs, then
    // the two bulk buttons. The strip must come first because its dim covers the whole screen.
    RXGraphics* g = heroSkillsGfx();
    const platform::Vec2 at = g->lobbyLayoutOrigin;
    drawSkillInfoCommon(topPoint(), enabled);
    drawSkillList(at, enabled);
    drawTap(tabAnchor(), enabled);
    if (!menuAni) return;
    UserDataManager* u = UserDataManager::Instance();
    // The bulk buttons stand at the layout origin, while the strip stands at topPoint(). Their
    // dots come from the badge flags in the user data.
    g->drawButton(menuAni, kSkillRow, kEquipAllFrame, at, [this](int) { doButtonAllEquipSkill(); },
                  {.active = enabled, .dot = u->skillSlotBadge, .pressedFrame = kEquipAllPressed});
    g->drawButton(menuAni, kSkillRow, kLevelupAllFrame, at, [this](int) { doButtonAllLevelupSkill(); },
                  {.active = enabled, .dot = u->skillLevelupBadge, .pressedFrame = kLevelupAllPressed});
}

// Draws what the skills tab and the deck tab share. Each slot falls into one of four cases, tested
// in this order: closed, empty, filled, or filled with an equip flash pending or playing.
void LobbyHero::drawSkillInfoCommon(platform::Vec2 position, bool enabled) {
    RXGraphics* g = heroSkillsGfx();
    SkillBattleInfo* skills = skillRecord();
    if (!menuAni || !skills) return;
    const float s = g->scale;
    LobbyManager* lobby = LobbyManager::Instance();
    // 1.-3. The dim, the panel and the deck header.
    g->setAniSize(1.0f);
    // Lifts any clip still set, so that the dim reaches the screen's edges.
    g->reSetClip();
    g->setColor(0, 0, 0);
    g->setAlphaF(0.3f);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    // Full alpha again, or the panel and the slots would be as faint as the dim.
    g->setAlphaF(1.0f);
    drawStretchedObj(kSkillRow, 0, 0, kHeroSkillsPanelBottom);
    // Texts are put into the sheet's object first and show when the frame is drawn, so this must
    // precede the header's draw. currentDeck starts at 0, so 1 is added.
    g->setObjStr(menuAni, kSkillRow, kHeaderFrame, 1,
                 RXUtil::replaceString(RXStringTable::text(kTextDeck), "[n]", std::to_string(skills->currentDeck + 1)));
    g->drawAniOneFrame(menuAni, position, kSkillRow, kHeaderFrame, nullptr);
    g->drawAniOneFrame(menuAni, position, kSkillRow, kSlotsFrame, nullptr);

    // 4. The five slots of the current deck.
    AREARECT* plate = g->getHitRectByIdx(menuAni, kButtonRow, 0, 0, 0);
    // Moves the level-up mark from the slot's centre towards its lower right corner: a plate 115
    // wide gives 50 to the right.
    const platform::Vec2 markOffset = plate ? platform::Vec2(plate->width / 2.3f, plate->height / 2.3f)
                                            : platform::Vec2(0.0f, 0.0f);
    platform::Vec2 base = position;
    for (int j = 0; j < kSlots; ++j) {
        const platform::Vec2 p = g->getObjPos(menuAni, kSkillRow, kSlotsFrame, j, &base);
        g->drawAniOneObj(menuAni, p, kHeroSkillsDeckRow, kSlotBackFrame, kSlotBackObject, nullptr);
        g->setAniSize(1.05f);
        // The -1 asks for the deck in use, where drawOneSelectDeck names a deck.
        SkillInfo* skill = skills->getSlot(j, -1);
        // Tested before the skill, so a closed slot shows its lock even if a skill is recorded in
        // it.
        if (!skills->slotOpen[j]) {
            g->setAniSize(1.25f);
            g->drawAniOneFrame(menuAni, p, kHeroSkillsPlateRow, kLockedFrame, nullptr);
            g->drawAniOneObj(menuAni, p, kHeroSkillsPlateRow, 0, 1, nullptr);
            g->setAniSize(1.15f);
            const SkillBattleInfo::SlotLock& lock = skills->slotLocks[j];
            g->drawAniOneObjStr(menuAni, p.x, p.y + 45.0f * s, kHeroSkillsPlateRow, 0, 2, lock.unlockText, nullptr);
            g->drawAniOneObjStr(menuAni, p.x, p.y - 10.0f * s, kHeroSkillsPlateRow, 0, 3, lock.caption, nullptr);
        } else if (!skill) {
            // Tickers 10 to 14 serve both this idle mark and the upper layer of the equip flash.
            // They do not clash, as a slot is either empty or filled in a given draw, and
            // startEquipEffect rewinds them.
            if (menuUnitAni)
                g->drawAniOneFrame(menuUnitAni, p, kEmptySlotRow, kEmptySlotFrame, &tickers[10 + j]);
        } else if (!equipEffectOn[j]) {
            lobby->drawSkillIcon(p, skill, kHeroSkillsSkillIconScale, 1, 1, 1, enabled ? 1 : 0);
            // The mark is held back during the level-up result because it plays on the skill's
            // animations[1], the same ticker the result popup uses to time its burst and icon.
            if (skill->canLevelup() && drawState != kPopupLevelupResult && treasureAni)
                g->drawAni(treasureAni, p.x + markOffset.x, p.y + markOffset.y, kLevelupMarkRow,
                           &skill->animations[1]);
            // On the deck tab the slots are for show; the detail popup opens from them on the
            // other tabs.
            if (state != kTabDecks)
                g->drawEmptyButton(
                    menuAni, kButtonRow, 0, 0, p, [this, skill](int) { doButtonSkillInfo(skill); }, enabled,
                    nullptr, false, 0, 0);
        } else if (drawState == kPopupNone) {
            // The equip flash, once its delay has run out.
            equipEffectDelay[j] -= g->frameTime;
            // The delay runs down only while no popup is up, so a flash started from the detail
            // popup waits for it to close. Until the delay is below zero the slot shows just its
            // back, which lets equip all fill the slots one by one.
            if (equipEffectDelay[j] < 0.0f && menu1Ani) {
                // Lifts the flash and its icon above the rest of the strip. The same amount is
                // taken off below, so no early exit may be put in between.
                g->zNormal += kEffectOrderRaise;
                RXTicker& flash = tickers[static_cast<std::size_t>(5 + j)];
                // The frame is noted before drawAni can move the ticker. Comparing it afterwards
                // plays the sound once, on entering frame 1, and not at each draw while frame 1
                // lasts.
                const int before = flash.frame;
                const float size = g->aniSize;
                // A true result ends the flash. The rest of this draw still runs, and from the
                // next one the slot takes the plain icon's branch.
                if (drawAni(menu1Ani, p, kEquipRow, &flash)) equipEffectOn[j] = false;
                if (before != 1 && flash.frame == 1) RXSound::Instance()->playEffect(kEquipSound);
                float alpha = 1.0f, scale = 1.0f;
                // Read after the ticker has moved, so the icon matches the flash frame now on
                // screen.
                firstObjectLook(menu1Ani, kEquipRow, flash, &alpha, &scale);
                g->setAlphaF(alpha);
                lobby->drawSkillIcon(p, skill, kHeroSkillsSkillIconScale * scale, 1, 1, 1, enabled ? 1 : 0);
                g->setAlphaF(1.0f);
                // The icon's draw may leave another size behind; the upper layer needs the one the
                // lower layer had.
                g->setAniSize(size);
                drawAni(menu1Ani, p, kEquipOverRow, &tickers[static_cast<std::size_t>(10 + j)]);
                g->zNormal -= kEffectOrderRaise;
            }
        }
        g->setAniSize(1.0f);
    }
    // 5.-6. The deck button and the bonus line.
    g->drawButton(menuAni, kSkillRow, kDeckButtonFrame, position, [this](int) { doButtonSelectDeck(); },
                  {.active = enabled});
    UserDataManager* u = UserDataManager::Instance();
    u->getTotalSkillStatBouns();
    char bonus[32];
    // The total is kept in hundredths: 1250 prints as "12.5". It is read after the call above,
    // which must stay ahead of it.
    std::snprintf(bonus, sizeof bonus, "%.1f", static_cast<double>(u->totalSkillStatBonus.get()) / 100.0);
    g->setObjStr(menuAni, kSkillRow, kBonusFrame, 2,
                 RXUtil::replaceString(RXStringTable::text(kTextBonus), "[n]", bonus));
    g->drawAniOneFrame(menuAni, position, kSkillRow, kBonusFrame, nullptr);
}

// Draws the grid of cells in the window set by setScroll. The position argument is not used, since
// listTop and the screen's centre place everything.
void LobbyHero::drawSkillList(platform::Vec2, bool enabled) {
    RXGraphics* g = heroSkillsGfx();
    if (!menuAni) return;
    const float s = g->scale;
    // The clock of the pop-in: each draw adds the frame time, and cellScale turns the sum into a
    // size for each cell.
    stepSeconds += g->frameTime;
    const std::vector<SkillInfo*> list = activeSkillList();
    const int n = static_cast<int>(list.size());
    const float cx = g->centerX;
    // The two edges lie on the window's borders, so they are drawn before the clip is set, which
    // would cut them in half.
    g->drawAniOneObj(menuAni, cx, listTop, kSkillRow, kListFrame, 1, nullptr);
    g->drawAniOneObj(menuAni, cx, listTop + listHeight, kSkillRow, kListFrame, 2, nullptr);
    g->setClip(0.0f, listTop, g->width, listHeight, 1);
    g->drawAniOneObj(menuAni, cx, listTop, kSkillRow, kListFrame, 0, nullptr);
    // A list taller than its backdrop: the backdrop again below where it ends.
    if (const float end = listTop + kHeroSkillsListHeight * s; end < listTop + listHeight) {
        // Fills the strip left over with the lower end of the same picture. At scale 1 and a
        // window of 800, the copy sits 140 lower and shows only in the last 140, so it does not
        // paint over the first.
        g->setClip(0.0f, end, g->width, listTop + listHeight - end, 1);
        g->drawAniOneObj(menuAni, cx, listTop + listHeight - kHeroSkillsListHeight * s, kSkillRow, kListFrame, 0, nullptr);
        // The rows need the whole window again, not just the strip at its foot.
        g->setClip(0.0f, listTop, g->width, listHeight, 1);
    }
    g->setScrollRect(0.0f, listTop, g->width, listHeight);
    g->getScrollPos(&skillScroll, enabled ? 1 : 0, 0);
    const float pitch = kCellPitch * s;
    for (int r = 0; r < skillScroll.count; ++r) {
        const float y = static_cast<float>(g->getScrollMenuPos(&skillScroll, r));
        // A row up to 50 design pixels above the window is still drawn, as its lower part may
        // reach into view.
        if (y < listTop - 50.0f * s) continue;
        for (int j = 0; j < kGridColumns; ++j) {
            const int k = kGridColumns * r + j;
            // Ends the last row where the list ends. It also guards the index below, because the
            // row count dates from the last setScroll while the list is fetched at each draw.
            if (k >= n) break;
            // Centres five columns on the screen: at scale 1 the cells stand at -240, -120, 0, 120
            // and 240 from cx.
            const float x = cx - pitch * kGridColumns / 2.0f + pitch * static_cast<float>(j) + pitch / 2.0f;
            drawOneSkill(list[static_cast<std::size_t>(k)], platform::Vec2(x, y), cellScale(k, stepSeconds), enabled);
        }
        if (y > listTop + listHeight) break;
    }
    g->reSetClip();
}

// Draws one cell: icon, count bar, marks and tap area. A scale of 0 means its turn has not come,
// and it cannot be tapped until then.
void LobbyHero::drawOneSkill(SkillInfo* skill, platform::Vec2 position, float scale, bool enabled) {
    RXGraphics* g = heroSkillsGfx();
    if (!skill || scale <= 0.0f) return;
    const float s = g->scale;
    LobbyManager* lobby = LobbyManager::Instance();
    SkillBattleInfo* skills = skillRecord();
    const bool owned = skill->level > 0;
    // Skills not owned are drawn with shader 1. It stays on through the bar and the marks and has
    // to be switched off before the next cell.
    if (!owned) g->setAniShader(1);
    g->setAniSize(scale);
    lobby->drawSkillIcon(position, skill, kHeroSkillsSkillIconScale, 1, owned ? 1 : 0, 1, enabled ? 1 : 0);
    // The count bar: its fill clipped to the share of copies on hand.
    if (RXAnimationInfo* ui = commonUiSheet()) {
        const long long have = skill->copies.getInt();
        const long long need = skill->get(SkillInfo::LEVELUP_COPIES).get();
        g->drawAniOneObj(ui, position, kHeroSkillsCellRow, 0, kBarBack, nullptr);
        if (AREARECT* r = g->getHitRectByIdx(ui, kHeroSkillsCellRow, 0, 0, 0)) {
            const float size = g->aniSize;
            // The area is multiplied by the current size so that the clip follows the cell while
            // it pops in. With 3 of 4 copies, a bar 100 wide at size 1 shows 75. It ends with
            // recoverClip, not reSetClip, as the list's own clip is still needed.
            g->setClip2(position.x + r->x * size, position.y + r->y * size, r->width * size * countShare(have, need),
                        r->height * size);
            g->drawAniOneObj(ui, position, kHeroSkillsCellRow, 0, kBarFill, nullptr);
            g->recoverClip();
        }
        g->drawAniOneObjStr(ui, position, kHeroSkillsCellRow, 0, kBarText, copiesText(have, need), nullptr);
    }
    // The level-up mark on the plate's lower right corner, over the count bar's end.
    if (skill->canLevelup() && drawState != kPopupLevelupResult && treasureAni) {
        // The same offsets as for the deck slots, so the mark sits alike in both places.
        AREARECT* plate = g->getHitRectByIdx(menuAni, kButtonRow, 0, 0, 0);
        const float dx = plate ? plate->width / 2.3f : 0.0f, dy = plate ? plate->height / 2.3f : 0.0f;
        g->drawAni(treasureAni, position.x + dx, position.y + dy, kLevelupMarkRow, &skill->animations[1]);
    }
    if (skills && skills->isInSlot(skill, -1) != -1)
        g->drawAniOneFrame(menuAni, position.x - 35.0f * s, position.y - 39.0f * s, kHeroSkillsPlateRow, kEquippedFrame,
                           nullptr);
    g->setAniShader(0);
    // Tied to skillScroll because the cell moves with the list. The deck slots pass null there,
    // since they stand still.
    g->drawEmptyButton(
        menuAni, kButtonRow, 0, 0, position, [this, skill](int) { doButtonSkillInfo(skill); }, enabled, &skillScroll,
        false, 0, 0);
    g->setAniSize(1.0f);
}

// --- The skill detail

void LobbyHero::doButtonSkillInfo(SkillInfo* skill) {
    SkillBattleInfo* skills = skillRecord();
    if (!skill || !skills) return;
    // Settled when the popup opens; it decides whether the button equips or unequips. It need not
    // be refreshed, since a change made through that button closes the popup.
    selectedSkillFree = skills->isInSlot(skill, -1) == -1;
    drawState = kPopupSkillDetail;
    selectedSkill = skill;
    // Opening the detail counts as having seen the skill.
    skill->isNew = 0;
    showPopup(0, 0);
    // The main lobby's skill information shares this layout and hides these for some skills.
    setObjectVisible(menuAni, kDetailRow, 4, 5, true);
    setObjectVisible(menuAni, kDetailRow, 4, 9, true);
}

void LobbyHero::drawDetailSkillInfo(bool enabled) {
    RXGraphics* g = heroSkillsGfx();
    SkillInfo* skill = selectedSkill;
    if (!menuAni || !skill) return;
    const float s = g->scale;
    LobbyManager* lobby = LobbyManager::Instance();
    platform::Vec2 c(g->centerX, g->centerY);
    auto close = [this](int) { doButtonHidePopup(); };
    // A tap area over the whole screen closes the popup. It is placed first, so the popup's own
    // buttons come after it.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, enabled, nullptr, 0, 0);
    g->setAniSize(popupScale);
    // popupScale serves as size and as alpha, and only the alpha has to be held between 0 and 1.
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    g->drawAniOneFrame(menuAni, c, kDetailRow, 0, nullptr);
    lobby->drawSkillIcon(g->getObjPos(menuAni, kDetailRow, 4, 0, &c), skill, kHeroSkillsSkillIconScale, 1, 0, 0, 1);
    const long long have = skill->copies.getInt();
    const long long need = skill->get(SkillInfo::LEVELUP_COPIES).get();
    if (AREARECT* r = g->getHitRectByIdx(menuAni, kDetailRow, 1, 0, 0)) {
        // Offset and size both follow popupScale, which keeps the fill on its bar while the popup
        // opens. An area 400 wide at scale 0.5 with a share of 0.75 shows 150.
        g->setClip(c.x + r->x * popupScale, c.y + r->y * popupScale, r->width * popupScale * countShare(have, need),
                   r->height * popupScale, 1);
        g->drawAniOneObj(menuAni, c, kDetailRow, 1, 0, nullptr);
        g->reSetClip();
    }
    const int grade = skill->getInt(SkillInfo::GRADE);
    g->setObjStr(menuAni, kDetailRow, 4, 2, skill->name);
    // The grade's title is wrapped in a colour tag, so it alone takes the grade's colour.
    g->setObjStr(menuAni, kDetailRow, 4, 3,
                 "<c" + lobby->getGradeColorString(grade) + ">" + lobby->getGradeTitle(grade) + "</c>");
    g->setObjStr(menuAni, kDetailRow, 4, 4, RXStringTable::text(kHeroSkillsTextLevelPrefix) + std::to_string(skill->level.getInt()));
    g->setObjStr(menuAni, kDetailRow, 4, 5, copiesText(have, need));
    g->setObjStr(menuAni, kDetailRow, 4, 6, skill->desc);
    // Kept in milliseconds and shown from seconds: 12000 is passed on as 12.
    g->setObjStr(menuAni, kDetailRow, 4, 8, RXUtil::TimeToString3(skill->get(SkillInfo::COOLDOWN_MS).get() / 1000));
    char bonus[48];
    // The bonus is in hundredths of a percent: 250 prints as "+2.50%" after two spaces. The
    // doubled percent sign yields a single one.
    std::snprintf(bonus, sizeof bonus, "  +%02.2f%%", static_cast<double>(skill->get(SkillInfo::STAT_BONUS).get()) / 100.0);
    g->setObjStr(menuAni, kDetailRow, 4, 9, RXStringTable::text(kTextBonusLine) + bonus);
    // The wrapping width grows with the popup, so the description breaks at the same words
    // throughout the opening. It goes back to 0 after the frame, or later texts would wrap too.
    g->fntSetLineWidth(540.0f * s * popupScale);
    g->drawAniOneFrame(menuAni, c, kDetailRow, 4, nullptr);
    g->fntSetLineWidth(0.0f);
    // A skill not owned offers neither button, so its popup can only be read and closed.
    if (skill->level > 0) {
        const bool free = selectedSkillFree;
        g->setObjStr(menuAni, kDetailRow, 2, 1, RXStringTable::text(free ? kHeroSkillsTextEquip : kHeroSkillsTextUnequip));
        g->drawButton(menuAni, kDetailRow, 2, c,
                      [this, free](int) {
                          if (free)
                              doButtonSkillEquip();
                          else
                              doButtonSkillUnEquip();
                      },
                      {.active = enabled});
        // Levelling up leaves the popup open. The level, copies and bonus are read from the skill
        // at each draw, so the new values appear without a refresh.
        g->drawButton(menuAni, kDetailRow, 3, c, [this](int) { doButtonSkillLevelup(); },
                      {.active = enabled, .dot = skill->canLevelup()});
    }
    // The offset from the centre is not multiplied by popupScale, so the button keeps its place
    // while the popup opens.
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kCloseRow, 0, platform::Vec2(c.x, c.y + 410.0f * s), close,
                        {.active = enabled});
    // The back button shares the closing action of the screen area and the close button, so the
    // three ways out behave alike.
    g->setBackButtonAction(close, enabled ? 1 : 0);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyHero::refreshHero() { refreshHeroStats(); }

void LobbyHero::startEquipEffect(int slot, float delay) {
    // An index outside the slots is dropped, so callers can pass on a slot lookup as it is.
    if (slot < 0 || slot >= kSlots) return;
    equipEffectOn[static_cast<std::size_t>(slot)] = true;
    equipEffectDelay[static_cast<std::size_t>(slot)] = delay;
    // Rewinds the flash's lower layer (tickers 5 to 9) and upper layer (10 to 14); slot 2 uses 7
    // and 12. Without this a second flash would start where the last one stopped.
    tickers[static_cast<std::size_t>(5 + slot)].reset(1);
    tickers[static_cast<std::size_t>(10 + slot)].reset(1);
}

void LobbyHero::doButtonSkillEquip() {
    SkillInfo* skill = selectedSkill;
    SkillBattleInfo* skills = skillRecord();
    if (!skill || !skills) return;
    const ActionResult result = equipSkill(*skills, *skill);
    // A skill not owned changes nothing and leaves the popup open.
    if (!result.applied && result.refusalText == 0) return;
    // The popup is told to close before the result is shown, on a refusal with a text as well as
    // on success.
    hidePopup(0, 1, 0);
    LobbyManager::Instance()->showResult(result);
    // The slot is looked up after equipping, when the skill has its place. Even with no delay, the
    // flash holds until drawState is back at kPopupNone.
    if (result.applied) startEquipEffect(skills->getSlotIdx(skill, -1), 0.0f);
}

void LobbyHero::doButtonSkillUnEquip() {
    SkillInfo* skill = selectedSkill;
    SkillBattleInfo* skills = skillRecord();
    if (!skill || !skills) return;
    // The popup closes whatever comes of this, as no result is read.
    unequipSkill(*skills, *skill);
    hidePopup(0, 1, 0);
}

void LobbyHero::doButtonSkillLevelup() {
    SkillInfo* skill = selectedSkill;
    SkillBattleInfo* skills = skillRecord();
    if (!skill || !skills) return;
    const ActionResult result = levelupSkill(*skills, *skill);
    // Shown on success and on refusal; the flash and the sound below are for success alone.
    LobbyManager::Instance()->showResult(result);
    if (!result.applied) return;
    skill->levelupEffect = 1;
    // Rewinds ticker 2 and leaves 0 and 1 as they are: those drive the result popup's bursts, and
    // 1 the level-up mark too.
    skill->animations[2].reset(1);
    RXSound::Instance()->playEffect(kHeroSkillsLevelupSound);
}
