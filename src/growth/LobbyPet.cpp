// LobbyPet: init, tabs, the frame, the three tabs, skill slots and the pet's figure.
#include "growth/LobbyPet.h"

#include <algorithm>

#include "battle/PlayerManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyPetLayout.h"
#include "growth/PetManager.h"
#include "lobby/LobbyMain.h"
#include "player/BuffInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

using namespace petlayout;

namespace {
RXGraphics* petGfx() { return RXGraphics::Instance(); }
// Callers in this file test the result for null before using it, so the panel can still be drawn
// when the lobby has no main screen.
LobbyMain* lobbyMain() { return LobbyManager::Instance()->lobbyMain; }
// Seconds a list may be dragged before a tap on it is a tap.
constexpr int kPetPopupOrderRaise = 1000;
}  // namespace

platform::Vec2 LobbyPet::origin() const { return growth::designOrigin(); }

// Each sheet is loaded only while its pointer is still null, so repeated calls are cheap. Both
// init() and drawMain() rely on that.
void LobbyPet::loadSheets() {
    RXGraphics* g = petGfx();
    if (!menuAni) menuAni = g->loadAniData("velmarch_menu", g->scale, true, false, true);
    if (!menu1Ani) menu1Ani = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    if (!menu2Ani) menu2Ani = g->loadAniData("velmarch_menu2", g->scale, true, false, true);
}

void LobbyPet::init() {
    loadSheets();
    resetUiCanvas();
    scene = kSceneNone;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    // Without a player profile the manager stays null. drawMain() then draws no panel and runs
    // init() again on the next frame, until a manager turns up.
    pets = profile ? profile->getPetManager() : nullptr;
    selectedPet = nullptr;
    if (pets) {
        // The equipped pet is preferred, then the first in the list. With no pets at all the
        // selection stays null, which the level-up tab answers with its nest button.
        selectedPet = pets->getEquipPet();
        if (!selectedPet && !pets->pets.empty()) selectedPet = pets->pets[0].get();
    }
    // These are plain pointers left from an earlier visit to the screen, and their targets may
    // have gone since, so none is carried over.
    selectedSkill = nullptr;
    extractedSkill = nullptr;
    evolvedPet = nullptr;
    evolutionMain = nullptr;
    evolutionMaterial = nullptr;
    tab = kTabLevelup;
    // setState() returns early when asked for the state it already has. The impossible value -1
    // makes the next call run in full, even if level-up was the last open tab.
    state = -1;
    setState(kTabLevelup);
}

void LobbyPet::setState(int next) {
    if (next == state) return;
    state = next;
    tab = next;
    // Both effects belong to the level-up tab. Clearing the flags and rewinding the tickers here
    // keeps a half-played effect from resuming when the player comes back to it.
    levelupEffect = 0;
    feedEffect = 0;
    levelupEffectTicker.reset(1);
    feedEffectTicker.reset(1);
    switch (next) {
        case kTabLevelup:
            initPetInfoPopup();
            break;
        case kTabSkill:
            initPetSkillPopup();
            // The skill and evolution tabs share one listScroll, so each sets it up for its own
            // item count on entry. Without this the list would scroll by the other tab's length.
            setListScroll(pets ? static_cast<int>(pets->extraSkills.size()) : 0);
            break;
        case kTabEvolution:
            // The candidates must be rebuilt first: the default main pet is the first of them, and
            // the scroll below takes its count from the same list.
            rebuildEvolutionCandidates();
            evolutionMain = evolutionCandidates.empty() ? nullptr : evolutionCandidates[0];
            evolutionMaterial = nullptr;
            initPetEvolutionPopup();
            setListScroll(static_cast<int>(evolutionCandidates.size()));
            break;
        default:
            break;
    }
}

void LobbyPet::doButtonTap(int next) {
    if (next == tab) return;
    // Level-up is the one tab that can be opened without pets, because it has a drawing for the
    // empty case. The other two answer with a message and the current tab stays open.
    if (next != kTabLevelup && (!pets || pets->pets.empty())) {
        message(kTextNeedPet);
        return;
    }
    setState(next);
}

// The pet is only compared by address and never read. Afterwards selectedPet may be null while the
// manager still holds pets, so the drawing code has to cope with that combination.
void LobbyPet::forgetPet(PlayerInfo* pet) {
    if (!pet) return;
    if (selectedPet == pet) selectedPet = nullptr;
    if (evolutionMain == pet) evolutionMain = nullptr;
    if (evolutionMaterial == pet) evolutionMaterial = nullptr;
    if (evolvedPet == pet) evolvedPet = nullptr;
    // Moves the remaining entries forward in their order and cuts off the tail, so a list without
    // this pet is left as it was.
    auto drop = [pet](std::vector<PlayerInfo*>& list) { list.erase(std::remove(list.begin(), list.end(), pet), list.end()); };
    drop(evolutionCandidates);
    drop(materials);
}

// Prepares listScroll for a horizontal row of count items inside kListWindow. The count is passed
// as a number, so a list that grows or shrinks later needs another call.
void LobbyPet::setListScroll(int count) {
    RXGraphics* g = petGfx();
    const platform::Rect window = toScreen(kListWindow);
    g->setScroll(&listScroll, count, static_cast<int>(window.origin.x), static_cast<int>(kListItemWidth * g->scale), 0,
                 static_cast<int>(70 * g->scale), static_cast<int>(window.size.width), 0, 70, false, 0, 1.0f);
    // The window is stored in screen coordinates, the same rectangle the tabs use to clip and cull
    // their items.
    listScroll.windowX = window.origin.x;
    listScroll.windowY = window.origin.y;
    listScroll.windowW = window.size.width;
    listScroll.windowH = window.size.height;
}

// --- The frame

void LobbyPet::drawMain(unsigned char) {
    RXGraphics* g = petGfx();
    LobbyMain* main = lobbyMain();
    if (!menu2Ani) loadSheets();
    // Covers a draw that comes before init() has run, or after an init() that found no manager.
    // The tab functions below dereference pets without a test of their own, so they are called
    // only when it is set.
    if (state < 0 || !pets) init();
    const platform::Vec2 o = origin();
    g->setColor(0, 0, 0);
    g->setAlphaF(0.5f);
    // Darkens the strip from the top of the screen down to the panel's top edge at half opacity.
    // It is needed only when the design origin lies below the screen's top; alpha goes back to 1
    // for everything that follows.
    if (o.y > 0.0f) g->fillRect(0.0f, 0.0f, g->width, o.y + kPanelTop * g->scale);
    g->setAlphaF(1.0f);
    // An open popup scene turns off the panel's buttons, tabs and list scrolling, so a tap meant
    // for the popup cannot also act on what lies beneath it.
    const bool input = scene == kSceneNone;
    if (menu2Ani && pets) {
        g->drawAniOneFrame(menu2Ani, o, kPanelRow, kBackIndex, nullptr);
        switch (state) {
            case kTabLevelup:
                drawLevelupTab(input);
                break;
            case kTabSkill:
                drawSkillTab(input);
                break;
            case kTabEvolution:
                drawEvolutionTab(input);
                break;
            default:
                break;
        }
        drawTabHeader(input);
    }
    // The lobby menu takes input only when its own drawState is 0 and no popup of this screen is
    // open.
    if (main) main->drawMainMenu(main->drawState == 0 && input ? 1 : 0);
    drawFade();
    // The draw order is raised just for the popup scene and lowered by the same amount afterwards.
    // The two lines must stay paired, or the offset would grow by 1000 each frame.
    g->zNormal += kPetPopupOrderRaise;
    drawScene();
    g->zNormal -= kPetPopupOrderRaise;
}

void LobbyPet::drawTabHeader(bool enabled) {
    RXGraphics* g = petGfx();
    const platform::Vec2 o = origin();
    for (int t = 0; t < 3; ++t) {
        // Each tab owns two consecutive frames, the first for open and the second for closed. For
        // tab 1 these are kTabFirst + 2 and kTabFirst + 3. The touch area below uses the open
        // frame in both cases, so it does not change with the selection.
        g->drawAniOneFrame(menu2Ani, o, kPanelRow, kTabFirst + 2 * t + (tab == t ? 0 : 1), nullptr);
        g->drawEmptyButton(
            menu2Ani, kPanelRow, kTabFirst + 2 * t, 0, o, [this, t](int) { doButtonTap(t); }, enabled, nullptr, false,
            0, 0);
    }
}

// The help button and the food count, on every tab.
void LobbyPet::drawCommon(bool enabled) {
    RXGraphics* g = petGfx();
    LobbyMain* main = lobbyMain();
    platform::Vec2 at = origin();
    if (main && menu1Ani)
        g->drawButton(menu1Ani, kHelpRow, kHelpFrame, toScreen(kHelpAt),
                      [main, this](int) { main->doButtonShowCaseHelpPopup(kHelpTopic, tab); }, {.active = enabled});
    const platform::Vec2 food = g->getObjPos(menu2Ani, kPanelRow, kPlaces, kFoodPlace, &at);
    LobbyManager::Instance()->drawItemIcon(food, kFoodItem, 0.5f, 0, 0, nullptr);
}

void LobbyPet::drawPetFigure(PlayerInfo* pet, platform::Vec2 at, float size) {
    RXGraphics* g = petGfx();
    if (!pet) return;
    // The animation is cached and looked up again only when the pet's animation name differs. It
    // comes from the active battle; with none running petAni stays null, nothing is drawn, and the
    // lookup is repeated on the next call.
    if (!petAni || petAni->name != pet->aniName) {
        PlayerManager* battle = PlayerManager::getActive();
        petAni = battle ? battle->getPlayerAni(pet->aniName) : nullptr;
    }
    if (!petAni) return;
    g->setAniSize(size);
    g->setAniCostume(pet->getInt(PlayerInfo::LOOK));
    g->drawAni(petAni, at, 0, &petTicker, true);
    // Costume and size are settings of the shared graphics object, so they go back to their
    // defaults before anything else is drawn with them.
    g->setAniCostume(0);
    g->setAniSize(1.0f);
}

// The grade shown is the argument, not the pet's own value, so a caller can label a pet with
// another grade. The pet serves only as a null check. The colour is left white for later drawing.
void LobbyPet::drawGradeBadge(PlayerInfo* pet, platform::Vec2 at, int grade) {
    RXGraphics* g = petGfx();
    if (!pet) return;
    g->fntSetSize(18.0f / 50.0f * g->scale);
    g->setColor(LobbyManager::Instance()->getGradeColor(grade));
    g->drawString(at.x, at.y + 40.0f * g->scale, "G" + std::to_string(grade), 0x11);
    g->setColor(255, 255, 255);
}

void LobbyPet::drawPetIcon(PlayerInfo* pet, platform::Vec2 at, float size, int grade) {
    if (!pet) return;
    LobbyManager::Instance()->drawDragonIcon(at, pet->getInt(5), size, 1, 0, 0);
    drawGradeBadge(pet, at, grade);
}

// The three skill slots at places first..first + 2 of frame (of the panel or a popup's row);
// an open slot shows its description (1836 for an empty one), a closed one the lock.
void LobbyPet::drawSkillSlots(PlayerInfo* pet, int firstPlace, int frame, bool withInjection) {
    RXGraphics* g = petGfx();
    if (!pet) return;
    const bool onPanel = frame == kPlaces;
    // Panel places are measured from the design origin, popup places from the screen centre. The
    // frame number alone decides which applies.
    platform::Vec2 at = onPanel ? origin() : platform::Vec2(g->centerX, g->centerY);
    const int row = onPanel ? kPanelRow : kPopupRow;
    const int grade = pet->getInt(PlayerInfo::GRADE);
    for (int s = 0; s < PetManager::kSkillSlots; ++s) {
        const platform::Vec2 p = g->getObjPos(menu2Ani, row, frame, firstPlace + s, &at);
        // A pet has one more open slot than its grade: grade 0 opens slot 0, grade 1 opens slots 0
        // and 1, and grade 2 opens all three.
        if (s > grade) {
            g->drawAniOneFrame(menu2Ani, p, kPanelRow, kSkillLock, nullptr);
            continue;
        }
        BuffInfo& skill = pet->abilities[static_cast<std::size_t>(s)];
        // All slots are drawn from the same frame, so its text has to be replaced just before each
        // draw. Setting the texts ahead of the loop would show the last one everywhere.
        g->setObjStr(menu2Ani, kPanelRow, kSkillSlot, 1, skill.desc);
        g->drawAniOneFrame(menu2Ani, p, kPanelRow, kSkillSlot, nullptr);
        LobbyManager::Instance()->drawPetSkillIcon(platform::Vec2(p.x, p.y - 30.0f * g->scale), &skill, 0.5f, 0, 0);
        if (withInjection && injectionEffect && s == injectedSlot) {
            // A true result from drawAni ends the effect. The flag is cleared and the ticker
            // rewound, so the next injection plays from the start.
            if (drawAni(menu2Ani, p, kInjectionEffectRow, &injectionEffectTicker)) {
                injectionEffect = 0;
                injectionEffectTicker.reset(1);
            }
        }
    }
}

void LobbyPet::drawEquipAndBrowse(bool enabled) {
    RXGraphics* g = petGfx();
    const platform::Vec2 o = origin();
    // Equipment is matched by unique id, since several pets can share the same pet id.
    const bool equipped = selectedPet && pets->equippedPetId == selectedPet->uniqueId;
    if (equipped) {
        g->setObjStr(menu2Ani, kPanelRow, kUnequip, 1, RXStringTable::text(kTextUnequip));
        g->drawButton(menu2Ani, kPanelRow, kUnequip, o, [this](int) { doButtonUnEquip(); }, {.active = enabled});
    } else {
        g->setObjStr(menu2Ani, kPanelRow, kEquip, 1, RXStringTable::text(kTextEquip));
        g->drawButton(menu2Ani, kPanelRow, kEquip, o, [this](int) { doButtonEquip(); }, {.active = enabled});
    }
    const int index = pets->getPetIndex(selectedPet);
    // The arrows appear only where there is a neighbour. With three pets, index 0 shows just next,
    // index 1 shows both and index 2 just previous. A negative index shows neither.
    if (index > 0)
        g->drawButton(menu2Ani, kPanelRow, kPrev, o, [this](int) { doButtonPrevPet(); }, {.active = enabled});
    // The size is cast to int before 1 is subtracted; in unsigned arithmetic an empty list would
    // give a huge upper bound.
    if (index >= 0 && index < static_cast<int>(pets->pets.size()) - 1)
        g->drawButton(menu2Ani, kPanelRow, kNext, o, [this](int) { doButtonNextPet(); }, {.active = enabled});
}

// --- The level-up tab

void LobbyPet::drawLevelupTab(bool enabled) {
    RXGraphics* g = petGfx();
    LobbyMain* main = lobbyMain();
    const platform::Vec2 o = origin();
    platform::Vec2 at = o;
    drawCommon(enabled);
    // With no pets, only the food count and the button to the nest are drawn. Everything below
    // needs a selected pet.
    if (pets->pets.empty() && !selectedPet) {
        g->setObjStr(menu2Ani, kPanelRow, kLevelupLabels, kFoodObject,
                     RXUtil::addComma(UserDataManager::Instance()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(kFoodItem))));
        g->drawAniOneObj(menu2Ani, o, kPanelRow, kLevelupLabels, kFoodObject, nullptr);
        g->drawButton(menu2Ani, kPanelRow, kNestButton, o, [this](int) { doButtonGotoDragonNest(); },
                      {.active = enabled});
        return;
    }
    if (!selectedPet) return;
    PlayerInfo* pet = selectedPet;
    const platform::Vec2 figure = g->getObjPos(menu2Ani, kPanelRow, kPlaces, kFigurePlace, &at);
    drawPetFigure(pet, figure, 1.0f);
    if (pets->equippedPetId == pet->uniqueId) g->drawAni(menuAni, figure, kEquippedMarkRow, &equipMarkTicker, true);
    g->drawAniOneFrame(menu2Ani, o, kPanelRow, kLevelupLabels, nullptr);
    drawSkillSlots(pet, kFirstSlotPlace, kPlaces, false);

    const long long exp = pet->levelupProgress.getInt64();
    const long long count = pet->levelupItemCount.getInt64();
    g->setObjStr(menu2Ani, kPanelRow, kProgress, 1,
                 RXUtil::addComma(RXInteger(exp)) + "/" + RXUtil::addComma(RXInteger(count)));
    if (AREARECT* r = g->getHitRectByIdx(menu2Ani, kPanelRow, kProgress, 0, 0)) {
        // The bar is filled by clipping its width. With 30 of 120 the share is 0.25, so a quarter
        // shows. Progress beyond the requirement is held at 1, and a requirement of 0 gives a full
        // bar instead of a division by zero.
        const float share = count > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(count), 0.0f, 1.0f) : 1.0f;
        g->setClip(o.x + r->x, o.y + r->y, r->width * share, r->height, 1);
        g->drawAniOneObj(menu2Ani, o, kPanelRow, kProgress, 0, nullptr);
        g->reSetClip();
    }
    // The text is drawn after the clip is lifted, otherwise it would be cut off at the end of the
    // filled part.
    g->drawAniOneObj(menu2Ani, o, kPanelRow, kProgress, 1, nullptr);

    RXAnimationInfo* fx = main && main->menu1Ani ? main->menu1Ani : menu1Ani;
    // The flag is tested before drawAni is called, so the ticker advances only while the effect is
    // wanted. The feed effect below works the same way, but plays on the progress bar instead of
    // the figure.
    if (fx && levelupEffect && drawAni(fx, figure, kLevelupEffectRow, &levelupEffectTicker)) {
        levelupEffect = 0;
        levelupEffectTicker.reset(1);
    }
    if (fx && feedEffect) {
        platform::Vec2 bar = g->getObjPos(menu2Ani, kPanelRow, kProgress, 1, &at);
        if (drawAni(fx, bar, kFeedEffectRow, &feedEffectTicker)) {
            feedEffect = 0;
            feedEffectTicker.reset(1);
        }
    }

    const int item = pet->levelupItem.getInt();
    // At the maximum level both feed buttons stay visible but grey, with no action attached, and
    // the item needs are not drawn.
    if (pet->isMaxLevel()) {
        g->drawButton(menu2Ani, kPanelRow, kFeedOne, o, nullptr, {.active = false, .gray = true});
        g->drawButton(menu2Ani, kPanelRow, kFeedAll, o, nullptr, {.active = false, .gray = true});
    } else {
        const int held = pet->getLevelupItemOnHand();
        // Both buttons carry the dot as soon as one levelling item is on hand, even if that is too
        // few to finish the level.
        const unsigned char dot = held > 0 ? 1 : 0;
        g->drawButton(menu2Ani, kPanelRow, kFeedOne, o, [this](int) { doButtonPetUpgrade(); },
                      {.active = enabled, .dot = dot});
        g->drawButton(menu2Ani, kPanelRow, kFeedAll, o, [this](int) { doButtonPetAllUpgrade(); },
                      {.active = enabled, .dot = dot});
        if (main) {
            main->drawLobbyButtonNeedItemInfo(toScreen(kFeedOneNeedAt), item, 1);
            main->drawLobbyButtonNeedItemInfo(toScreen(kFeedAllNeedAt), item, held);
        }
    }
    drawEquipAndBrowse(enabled);
    g->drawButton(menu2Ani, kPanelRow, kListButton, o, [this](int) { doButtonShowPetList(); }, {.active = enabled});
}

// --- The skill tab

void LobbyPet::drawSkillTab(bool enabled) {
    RXGraphics* g = petGfx();
    const platform::Vec2 o = origin();
    platform::Vec2 at = o;
    drawCommon(enabled);
    g->drawAniOneFrame(menu2Ani, o, kPanelRow, kSkillLabels, nullptr);
    if (selectedPet) {
        PlayerInfo* pet = selectedPet;
        const platform::Vec2 figure = g->getObjPos(menu2Ani, kPanelRow, kPlaces, kFigurePlace, &at);
        drawPetFigure(pet, figure, 1.0f);
        if (pets->equippedPetId == pet->uniqueId) g->drawAni(menuAni, figure, kEquippedMarkRow, &equipMarkTicker, true);
        drawSkillSlots(pet, kFirstSlotPlace, kPlaces, true);
        drawEquipAndBrowse(enabled);

        // The free skills.
        const platform::Rect window = toScreen(kListWindow);
        // Scrolling is handled before the item positions are read, so the row drawn in this frame
        // already follows the finger. With a popup open the row is drawn but does not take input.
        g->getScrollPosX(&listScroll, enabled ? 1 : 0, 0);
        g->setClip(window.origin.x, window.origin.y, window.size.width, window.size.height, 1);
        const float y = window.origin.y + window.size.height / 2.0f;
        const float half = kListItemWidth * g->scale / 2.0f;
        for (int i = 0; i < static_cast<int>(pets->extraSkills.size()); ++i) {
            BuffInfo* skill = pets->extraSkills[static_cast<std::size_t>(i)].get();
            const float x = static_cast<float>(g->getScrollMenuPos(&listScroll, i));
            // x is the item's centre, so an item is skipped only once its whole width is outside
            // the window. The break on the right relies on positions growing with the index.
            if (x < window.origin.x - half) continue;
            if (x > window.origin.x + window.size.width + half) break;
            const platform::Vec2 p(x, y);
            LobbyManager::Instance()->drawPetSkillIcon(p, skill, 0.9f, 1, 0);
            if (skill == selectedSkill) g->drawAniOneFrame(menu2Ani, p, kPanelRow, kHighlight, nullptr);
            // The action keeps the skill's address rather than its index. Passing listScroll ties
            // the touch area to the scrolling row.
            g->drawEmptyButton(
                x - half, y - half, half * 2.0f, half * 2.0f, [this, skill](int) { doButtonSelectSkill(skill); },
                enabled, &listScroll, 0, 0);
        }
        g->reSetClip();
        // The result -1 means the pet has no slot to inject into, and the grey button without an
        // action takes the place of the live one. Whether a free skill is chosen plays no part in
        // this test.
        if (pets->getCanInjectionIndex(pet) != -1)
            g->drawButton(menu2Ani, kPanelRow, kInject, o, [this](int) { doButtonPetSkillInjection(); },
                          {.active = enabled});
        else
            g->drawButton(menu2Ani, kPanelRow, kInjectGrey, o, nullptr, {.active = false, .gray = true});
    }
    g->drawButton(menu2Ani, kPanelRow, kListButton, o, [this](int) { doButtonShowPetList(); }, {.active = enabled});
}

// --- The evolution tab

void LobbyPet::drawEvolutionTab(bool enabled) {
    RXGraphics* g = petGfx();
    const platform::Vec2 o = origin();
    platform::Vec2 at = o;
    drawCommon(enabled);
    g->drawAniOneFrame(menu2Ani, o, kPanelRow, kEvolutionLabels, nullptr);
    const platform::Vec2 mainAt = g->getObjPos(menu2Ani, kPanelRow, kPlaces, kMainPlace, &at);
    // The base is set again before the second lookup, so both places are measured from the same
    // origin whatever the first call did with its argument.
    at = o;
    const platform::Vec2 materialAt = g->getObjPos(menu2Ani, kPanelRow, kPlaces, kMaterialPlace, &at);
    if (evolutionMain) {
        drawPetIcon(evolutionMain, mainAt, kMainIconSize, evolutionMain->getInt(PlayerInfo::GRADE));
        drawSkillSlots(evolutionMain, kFirstSlotPlace, kPlaces, false);
    }
    if (evolutionMaterial) {
        drawPetIcon(evolutionMaterial, materialAt, kMainIconSize,
                    evolutionMain ? evolutionMain->getInt(PlayerInfo::GRADE) : evolutionMaterial->getInt(PlayerInfo::GRADE));
    } else {
        g->drawButton(menu2Ani, kPanelRow, kChooseMaterial, materialAt, [this](int) { doButtonShowEvoMaterialList(); },
                      {.active = enabled});
    }
    // The button is grey until both pets are chosen, and live once canEvolve() accepts the pair. A
    // chosen pair that it rejects gets neither button.
    if (!evolutionMain || !evolutionMaterial)
        g->drawButton(menu2Ani, kPanelRow, kEvolveGrey, o, nullptr, {.active = false, .gray = true});
    else if (canEvolve())
        g->drawButton(menu2Ani, kPanelRow, kEvolve, o, [this](int) { doButtonEvolutionAskPopup(); },
                      {.active = enabled});

    const platform::Rect window = toScreen(kListWindow);
    g->getScrollPosX(&listScroll, enabled ? 1 : 0, 0);
    g->setClip(window.origin.x, window.origin.y, window.size.width, window.size.height, 1);
    const float y = window.origin.y + window.size.height / 2.0f;
    const float half = kListItemWidth * g->scale / 2.0f;
    // Same culling as the skill row: skip on the left, stop on the right. The highlight compares
    // addresses, so an identical second pet is not marked as the main one.
    for (int i = 0; i < static_cast<int>(evolutionCandidates.size()); ++i) {
        PlayerInfo* pet = evolutionCandidates[static_cast<std::size_t>(i)];
        const float x = static_cast<float>(g->getScrollMenuPos(&listScroll, i));
        if (x < window.origin.x - half) continue;
        if (x > window.origin.x + window.size.width + half) break;
        const platform::Vec2 p(x, y);
        drawPetIcon(pet, p, 0.9f, pet->getInt(PlayerInfo::GRADE));
        if (pet == evolutionMain) g->drawAniOneFrame(menu2Ani, p, kPanelRow, kHighlight, nullptr);
        g->drawEmptyButton(
            x - half, y - half, half * 2.0f, half * 2.0f, [this, pet](int) { doButtonSelectEvolutionMain(pet); },
            enabled, &listScroll, 0, 0);
    }
    g->reSetClip();
}
