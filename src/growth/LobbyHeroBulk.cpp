// LobbyHero: the deck tab and its deck switch, equip all, level-up all and its result popup.
#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyHero.h"
#include "lobby/LobbyMain.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

// "velmarch_menu" row 8: a deck entry (frame 7: objects 0 and 16 its plate, 17 its title,
// 3j + 2 slot j's place; area 0 its size), 5 the choose button, 6 the in-use mark, 10 an
// empty slot's mark.
constexpr int kDeckRow = 8;
constexpr int kDeckFrame = 7;
constexpr int kChooseFrame = 5;
constexpr int kInUseFrame = 6;
constexpr int kEmptyMarkFrame = 10;
// "common_ui" row 58 frame 0: a result cell's count plate (object 3) and text (object 5).
constexpr int kCellRow = 58;
// "etc_fx": row 1 the tinted burst under the cell, row 0 the white one.
constexpr int kFxTinted = 1, kFxWhite = 0;

constexpr int kTextResultTitle = 9;
constexpr int kHeroBulkTextLevelPrefix = 1631;
constexpr int kStoreButton = 5;
constexpr int kSummonSkillTab = 0;
constexpr int kTintSlot = 6;
constexpr const char* kHeroBulkLevelupSound = "5016.mp3";
constexpr float kSkillIconScale = 0.7f;
constexpr float kResultPitch = 100.0f;
// Result cell k is let in once levelupTimer passes 0.1 * k seconds, so the tenth cell (k = 9)
// waits 0.9 s after the panel has opened.
constexpr float kResultStep = 0.1f;
constexpr float kResultGrowStart = 0.02f;
// Room above and below the result grid for the shared panel's title band and close button,
// which lie inside its top and bottom edges.
constexpr float kResultBand = 180.0f;

RXGraphics* heroBulkGfx() { return RXGraphics::Instance(); }

}  // namespace

// --- The deck tab

void LobbyHero::doButtonSelectDeck() { setState(state == kTabDecks ? kTabSkills : kTabDecks); }

// Draws the shared deck strip first, then the deck entries inside the window that
// setScroll(kTabDecks) laid out. It needs that call beforehand, since listTop, listHeight and the
// entry count in skillScroll all come from it.
void LobbyHero::drawSelectDeck(bool enabled) {
    RXGraphics* g = heroBulkGfx();
    const platform::Vec2 at = g->lobbyLayoutOrigin;
    drawSkillInfoCommon(topPoint(), enabled);
    const float s = g->scale;
    g->setClip(0.0f, listTop, g->width, listHeight, 1);
    g->setScrollRect(0.0f, listTop, g->width, listHeight);
    // Runs before the loop asks getScrollMenuPos for positions. A disabled tab passes 0 here, and
    // its choose buttons are inactive as well.
    g->getScrollPos(&skillScroll, enabled ? 1 : 0, 0);
    const float itemSize = static_cast<float>(skillScroll.itemSize);
    for (int i = 0; i < skillScroll.count; ++i) {
        const float y = static_cast<float>(g->getScrollMenuPos(&skillScroll, i));
        // The margin keeps an entry that is partly above the window. At scale 1 with listTop 400
        // and itemSize 200, an entry is skipped only when y is below 200.
        if (y < listTop - 100.0f * s - itemSize / 2.0f) continue;
        drawOneSelectDeck(i, platform::Vec2(at.x, y), enabled);
        // Tested after the draw, so the entry that crosses the bottom edge is still drawn and the
        // clip cuts it. Stopping here relies on y growing with i.
        if (y > g->height) break;
    }
    g->reSetClip();
}

// Draws one entry from the record of the deck given, not of the deck in use. The deck in use gets
// a mark in place of the choose button, so it offers nothing to tap.
void LobbyHero::drawOneSelectDeck(int deck, platform::Vec2 position, bool enabled) {
    RXGraphics* g = heroBulkGfx();
    SkillBattleInfo* skills = skillRecord();
    if (!menuAni || !skills) return;
    g->drawAniOneObj(menuAni, position, kDeckRow, kDeckFrame, 0, nullptr);
    g->drawAniOneObj(menuAni, position, kDeckRow, kDeckFrame, 16, nullptr);
    char title[32];
    // Deck indices start at 0 and titles at 1: deck 0 reads "Deck 1". The buffer holds the prefix
    // and any 32-bit int with room left.
    std::snprintf(title, sizeof title, "Deck %d", deck + 1);
    g->drawAniOneObjStr(menuAni, position, kDeckRow, kDeckFrame, 17, title, nullptr);
    if (deck == skills->currentDeck)
        g->drawAniOneFrame(menuAni, position, kDeckRow, kInUseFrame, nullptr);
    else
        g->drawButton(menuAni, kDeckRow, kChooseFrame, position, [this, deck](int) { doChangeSelectDeck(deck); },
                      {.active = enabled, .scroll = &skillScroll});
    LobbyManager* lobby = LobbyManager::Instance();
    platform::Vec2 base = position;
    for (int j = 0; j < kSlots; ++j) {
        // The slot places lie three objects apart: slot 0 reads object 2, slot 1 object 5 and slot
        // 4 object 14.
        const platform::Vec2 p = g->getObjPos(menuAni, kDeckRow, kDeckFrame, 3 * j + 2, &base);
        g->setAniSize(1.0f);
        // A filled slot shows its icon whether or not the slot is open. An empty one gets the mark
        // only if it is open, so an empty closed slot stays bare.
        if (SkillInfo* skill = skills->getSlot(j, deck))
            lobby->drawSkillIcon(p, skill, kSkillIconScale, 1, skill->level > 0 ? 1 : 0, 0, 0);
        else if (skills->slotOpen[j])
            g->drawAniOneFrame(menuAni, p, kDeckRow, kEmptyMarkFrame, nullptr);
    }
}

void LobbyHero::doChangeSelectDeck(int deck) {
    // Hands on the zero-based index. The tab keeps no copy of the choice, because
    // drawOneSelectDeck reads currentDeck anew at each draw.
    if (SkillBattleInfo* skills = skillRecord()) chooseSkillDeck(*skills, deck);
}

// --- Equip all

std::vector<SkillInfo*> LobbyHero::rankSkills(const std::vector<SkillInfo*>& skills) {
    // Built by insertion and kept sorted throughout, higher grade first and higher level first
    // within a grade. It holds at most kSlots entries, and fewer when fewer skills are owned.
    std::vector<SkillInfo*> ranked;
    for (SkillInfo* skill : skills) {
        // Null entries and skills at level 0, which are not owned, cannot take a slot.
        if (!skill || skill->level <= 0) continue;
        const int grade = skill->getInt(SkillInfo::GRADE);
        const int level = skill->level.getInt();
        // Finds the first entry the skill strictly beats. With (grade 5, level 3) and (grade 4,
        // level 9) ranked, a grade 4, level 10 skill goes between them. An exact tie goes after
        // the entry already there, so the input order decides it.
        auto before = std::find_if(ranked.begin(), ranked.end(), [grade, level](SkillInfo* e) {
            const int eg = e->getInt(SkillInfo::GRADE);
            return grade > eg || (grade == eg && level > e->level.getInt());
        });
        if (before != ranked.end()) {
            ranked.insert(before, skill);
            // The insertion may bring the list to one above kSlots; the last entry is the weakest
            // and drops out. A skill that beats nobody in a full list is never added.
            if (ranked.size() > static_cast<std::size_t>(kSlots)) ranked.pop_back();
        } else if (ranked.size() < static_cast<std::size_t>(kSlots)) {
            ranked.push_back(skill);
        }
    }
    return ranked;
}

void LobbyHero::doButtonAllEquipSkill() {
    SkillBattleInfo* skills = skillRecord();
    UserDataManager* u = UserDataManager::Instance();
    PlayerBattleInfo* p = u->getPlayerBattleInfo();
    if (!skills || !p) return;
    // The best five, their slots lighting up one after another.
    const std::vector<SkillInfo*> ranked = rankSkills(activeSkillList());
    // Must come before the loop below, which asks for the slots the skills hold after equipping.
    const ActionResult result = equipBestSkills(*skills, *p, ranked);
    // The delay follows the rank, not the slot number: the best skill flashes first, wherever it
    // sits. startEquipEffect ignores an index outside the slot range, so the lookup needs no check
    // here.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        startEquipEffect(skills->getSlotIdx(ranked[i], -1), kEquipStep * static_cast<float>(i));
    if (result.applied) return;
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(result.refusalText), 0.0f);
    // The action captures nothing and fetches the lobby when it is pressed, so it does not depend
    // on this screen or on pointers taken when the popup was set up.
    popup->setButtonAction0(
        [] {
            LobbyManager* lobby = LobbyManager::Instance();
            LobbyMain* m = lobby->lobbyMain;
            if (!m) return;
            m->doButtonMainMenu(kStoreButton);
            // The summon tab is chosen only if the main menu did switch to the store, as
            // doButtonMainMenu may leave the state unchanged.
            if (m->state == LobbyMain::kTabStore && lobby->lobbyStore)
                lobby->lobbyStore->doButtonSummonTap(kSummonSkillTab);
        },
        true);
}

// --- Level-up all

void LobbyHero::doButtonAllLevelupSkill() {
    const ActionResult result = levelupAllSkills(skillRecord(), activeSkillList(), levelupList);
    if (!result.applied) return;
    RXGraphics* g = heroBulkGfx();
    // Rewinds the tickers, since drawOneSkillLevelup reads animations[1] to decide when the icon
    // appears. A ticker left over from an earlier run would show it at once.
    for (SkillInfo* skill : levelupList) {
        for (RXTicker& t : skill->animations) t.reset(1);
        skill->levelupEffect = 1;
    }
    LobbyManager::Instance()->showResult(result);
    const int m = static_cast<int>(levelupList.size());
    // Rounds up, so a part-filled row counts: 7 skills in 5 columns give (7 + 4) / 5 = 2 rows.
    const int rows = (m + kGridColumns - 1) / kGridColumns;
    float rowSize = 0.0f;
    // Without the cell's area the row size stays 0 and the grid has no height.
    if (AREARECT* r = g->getHitRectByIdx(commonUiSheet(), kCellRow, 0, 0, 0)) rowSize = 1.1f * r->height;
    gridHeight = rowSize * static_cast<float>(rows);
    // Centres the grid on the screen: a height of 300 around centerY 640 starts at 490.
    gridTop = g->centerY - gridHeight / 2.0f;
    g->setScroll(&popupScroll, rows, static_cast<int>(gridTop), static_cast<int>(rowSize), 0,
                 static_cast<int>(100.0f * widthScale), static_cast<int>(gridHeight), 0,
                 static_cast<int>(70.0f * widthScale), false, 0, 1.0f);
    // The scroll window matches the rectangle drawAllSkillLevelupPopup clips to. It keeps the
    // fractions that the whole-number arguments above cut off.
    popupScroll.windowX = 0.0f;
    popupScroll.windowY = gridTop;
    popupScroll.windowW = g->width;
    popupScroll.windowH = gridHeight;
    // Starts the cells' stagger from zero. The timer then stands still until the popup is fully
    // open.
    levelupTimer = 0.0f;
    drawState = kPopupLevelupResult;
    showPopup(0, 0);
    RXSound::Instance()->playEffect(kHeroBulkLevelupSound);
}

void LobbyHero::drawAllSkillLevelupPopup(bool enabled) {
    RXGraphics* g = heroBulkGfx();
    const float s = g->scale;
    LobbyManager* lobby = LobbyManager::Instance();
    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    // The panel is the grid plus 370 design pixels: 10 of slack and a band of 180 at either end.
    lobby->drawPopup(RXStringTable::text(kTextResultTitle), gridHeight + (10.0f + 2.0f * kResultBand) * s,
                     enabled ? 1 : 0,
                     [this](int) { doButtonHidePopup(); });
    // Undoes the panel's opening size and fade, which would otherwise carry over to what is drawn
    // next.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    g->setBackButtonAction([this](int) { doButtonHidePopup(); }, enabled ? 1 : 0);
    // The cells only once the panel is fully open.
    if (popupScale == 1.0f) {
        g->setClip(0.0f, gridTop, g->width, gridHeight, 1);
        g->setScrollRect(0.0f, gridTop, g->width, gridHeight);
        g->getScrollPos(&popupScroll, enabled ? 1 : 0, 0);
        levelupTimer += g->frameTime;
        const int m = static_cast<int>(levelupList.size());
        const float pitch = kResultPitch * s;
        for (int r = 0; r < popupScroll.count; ++r) {
            const float y = static_cast<float>(g->getScrollMenuPos(&popupScroll, r));
            if (y < gridTop - 50.0f * s) continue;
            // A row short of five skills (the last one) stands centred under the title, as a
            // full row does.
            const int inRow = std::min(kGridColumns, m - kGridColumns * r);
            // With 7 skills the second row holds 2, so it shifts by 1.5 pitches. At scale 1 that
            // is 150, which puts its cells 50 left and 50 right of the centre.
            const float centring = pitch * static_cast<float>(kGridColumns - inRow) / 2.0f;
            for (int j = 0; j < kGridColumns; ++j) {
                const int k = kGridColumns * r + j;
                if (k >= m || levelupTimer <= kResultStep * static_cast<float>(k)) continue;
                const float x =
                    g->centerX - pitch * kGridColumns / 2.0f + pitch * static_cast<float>(j) + pitch / 2.0f + centring;
                // A cell takes 0.1 s to grow from 0 to 1, counted from 0.02 * k and not from the
                // moment it is let in. Cell 1 therefore first shows at about 0.8, and cells from 2
                // on show at full size.
                const float cell =
                    std::min(1.0f, std::max(0.0f, (levelupTimer - kResultGrowStart * static_cast<float>(k)) * 10.0f));
                drawOneSkillLevelup(levelupList[static_cast<std::size_t>(k)], platform::Vec2(x, y), cell);
            }
            if (y > gridTop + gridHeight) break;
        }
        g->reSetClip();
    }
    // Asked after drawing, so the closing frame is still complete. setScroll then lays out the
    // list of the tab below again.
    if (getPopupScale()) {
        drawState = kPopupNone;
        setScroll(state);
    }
}

void LobbyHero::drawOneSkillLevelup(SkillInfo* skill, platform::Vec2 position, float cell) {
    RXGraphics* g = heroBulkGfx();
    if (!skill) return;
    LobbyManager* lobby = LobbyManager::Instance();
    g->setAniSize(cell * 0.9f);
    // The icon and its text wait until the burst reaches frame 2. The playsDone test keeps them
    // shown after a full play, whatever the frame number is then.
    if (skill->animations[1].frame >= 2 || skill->animations[1].playsDone > 0) {
        lobby->drawSkillIcon(position, skill, kSkillIconScale, 1, 0, 0, 1);
        if (RXAnimationInfo* ui = commonUiSheet()) {
            g->drawAniOneObj(ui, position, kCellRow, 0, 3, nullptr);
            // Gives the step taken, with the prefix before both numbers: from level 3 to 4 it
            // reads prefix, "3 > ", prefix, "4".
            const std::string prefix = RXStringTable::text(kHeroBulkTextLevelPrefix);
            g->drawAniOneObjStr(ui, position, kCellRow, 0, 5,
                                prefix + std::to_string(skill->levelBefore) + " > " + prefix +
                                    std::to_string(skill->level.getInt()),
                                nullptr);
        }
    }
    if (etcFxAni) {
        // Over the whole screen; then back to the grid's clip.
        g->reSetClip();
        g->setAniColor(lobby->getGradeColor(skill->getInt(kTintSlot)));
        g->drawAni(etcFxAni, position, kFxTinted, &skill->animations[1], true);
        // Back to white (0xFFFFFF) before the second burst, or it and later drawing would take on
        // the tint.
        g->setAniColor(16777215);
        g->drawAni(etcFxAni, position, kFxWhite, &skill->animations[0], true);
        g->setClip(0.0f, gridTop, g->width, gridHeight, 1);
    }
    g->setAniSize(1.0f);
    g->setAniShader(0);
}
