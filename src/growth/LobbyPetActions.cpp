// LobbyPet: the texts of the tabs, the popup scenes with their follow-ups and the button
// actions.
#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "castle/LobbyCastle.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyPet.h"
#include "growth/LobbyPetLayout.h"
#include "growth/PetActions.h"
#include "growth/PetManager.h"
#include "lobby/LobbyMain.h"
#include "player/BuffInfo.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

using namespace petlayout;

namespace {
RXGraphics* lobbyPetActionsGfx() { return RXGraphics::Instance(); }
ItemInfo* lobbyPetActionsItems() { return UserDataManager::Instance()->getItemInfo(); }
PlayerBattleInfo* lobbyPetActionsProfile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

// Gives "0" when there is no item info, so the food label never stays empty.
std::string foodText() {
    ItemInfo* i = lobbyPetActionsItems();
    return i ? RXUtil::addComma(i->get(static_cast<ItemInfo::ETYPE>(LobbyPet::kFoodItem))) : std::string("0");
}

// Needs a pet: callers test the pointer first and use an empty text when nothing is selected.
std::string lobbyPetActionsLevelText(PlayerInfo* pet) {
    return pet->isMaxLevel() ? std::string("Lv.MAX") : "Lv. " + std::to_string(pet->level.getInt());
}

// The attack share at level L: ("dragonlvtable" column 1 of L + "dragontable" column 8) / 100.
double shareAt(PlayerInfo* pet, int level) {
    // A level without a row in "dragonlvtable" adds 0, so the result is then the pet's own part
    // alone. This matters because initPetInfoPopup also asks for level + 1.
    GameManager* tables = GameManager::Instance();
    const RXExcel& levels = tables->getTable("dragonlvtable");
    const int row = levels.findRow(0, level);
    const int fromLevel = row < 0 ? 0 : levels.getInt(row, 1);
    // Both parts are whole numbers in hundredths. With 120 from the level and 380 from the pet's
    // row the result is 5.0, which "%.2f%%" prints as 5.00%. Dividing by 100.0 rather than 100
    // keeps the decimals.
    return (fromLevel + tables->getData(pet->getInt(PlayerInfo::DATA_ID), 8)) / 100.0;
}

// The format must hold exactly one conversion for a double. A text longer than 47 characters would
// be cut by snprintf, not overrun the buffer.
std::string lobbyPetActionsFormat(const char* f, double v) {
    char text[48];
    std::snprintf(text, sizeof text, f, v);
    return text;
}

}  // namespace

// A box without a follow-up: the second argument of setPopup is 0 here and 1 in question().
void LobbyPet::message(int text) { PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(text), 0.0f); }

// Asks first and calls the given method of this screen later, when the box's button is pressed.
// The state may have changed by then, which is why doSkillInjection and doEvolutionPet test their
// pointers again. The action keeps `this`, so the screen has to live as long as the box can be
// answered.
void LobbyPet::question(int text, void (LobbyPet::*then)()) {
    PopupManager* box = PopupManager::Instance();
    box->setPopup(0, 1, RXStringTable::text(text), 0.0f);
    box->setButtonAction0([this, then] { (this->*then)(); }, true);
}

// --- Texts

void LobbyPet::initPetInfoPopup() {
    // The labels live in the sheet itself, so without the sheet there is nowhere to write them.
    if (!menu2Ani) return;
    // The labels are written into the sheet and stay there until the next call. Whatever changes
    // the pet, its level or the food has to call this method again.
    auto set = [&](int object, const std::string& t) { growth::setSheetLabel(menu2Ani, kPanelRow, kLevelupLabels, object, t); };
    set(kFoodObject, foodText());
    // The food count above is written even with no pet selected; the other labels then keep their
    // last texts.
    if (!selectedPet) return;
    PlayerInfo* pet = selectedPet;
    set(kNameObject, pet->name);
    // Switches the arrows between the current and the next values. The flag is set on the sheet's
    // own frame and outlasts this call, so both branches below must set it. The size test protects
    // the access to objects 8 and 9.
    auto showArrows = [&](bool visible) {
        if (RXAniFrame* f = menu2Ani->frameAt(kPanelRow, kLevelupLabels); f && f->objects.size() > 9) {
            f->objects[8].visible = visible;
            f->objects[9].visible = visible;
        }
    };
    // Example: a pet at level 12 that is not at its maximum gets 12 in objects 2, 3 and 4 and 13
    // in object 5, with the shares of levels 12 and 13 in objects 6 and 7.
    const int level = pet->level.getInt();
    if (pet->isMaxLevel()) {
        // At the maximum there is no next level, so objects 5 and 7 are blanked and the arrows
        // hidden.
        for (int o : {2, 3, 4}) set(o, "Lv.MAX");
        set(5, "");
        set(6, lobbyPetActionsFormat("%.2f", shareAt(pet, level)));
        set(7, "");
        showArrows(false);
    } else {
        set(2, "Lv. " + std::to_string(level));
        set(3, "Lv. " + std::to_string(level));
        set(4, "Lv." + std::to_string(level));
        set(5, "Lv." + std::to_string(level + 1));
        set(6, lobbyPetActionsFormat("%.2f%%", shareAt(pet, level)));
        set(7, lobbyPetActionsFormat("%.2f%%", shareAt(pet, level + 1)));
        showArrows(true);
    }
}

// Besides writing the labels this can change the selection: see the default skill below.
void LobbyPet::initPetSkillPopup() {
    if (!menu2Ani) return;
    auto set = [&](int object, const std::string& t) { growth::setSheetLabel(menu2Ani, kPanelRow, kSkillLabels, object, t); };
    set(kFoodObject, foodText());
    set(kNameObject, selectedPet ? selectedPet->name : std::string());
    set(2, selectedPet ? lobbyPetActionsLevelText(selectedPet) : std::string());
    // With nothing chosen, the first of the extra skills becomes the choice. Callers rely on this
    // when they set selectedSkill to null and then call this method. With an empty list the choice
    // stays null and the description is blank.
    if (!selectedSkill && pets && !pets->extraSkills.empty()) selectedSkill = pets->extraSkills[0].get();
    set(3, selectedSkill ? selectedSkill->desc : std::string());
}

// Shows evolutionMain, not selectedPet: the evolution tab has a choice of its own, so browsing
// through the pets leaves its name label as it is.
void LobbyPet::initPetEvolutionPopup() {
    if (!menu2Ani) return;
    growth::setSheetLabel(menu2Ani, kPanelRow, kEvolutionLabels, kFoodObject, foodText());
    growth::setSheetLabel(menu2Ani, kPanelRow, kEvolutionLabels, kNameObject,
                          evolutionMain ? evolutionMain->name : std::string());
}

// Any tab that is neither the level-up nor the skill tab is treated as the evolution tab.
void LobbyPet::refreshTabTexts() {
    if (tab == kTabLevelup)
        initPetInfoPopup();
    else if (tab == kTabSkill)
        initPetSkillPopup();
    else
        initPetEvolutionPopup();
}

// The list holds plain pointers to pets owned by the pet manager. It has to be rebuilt after an
// evolution or an extraction, or it could keep a pet that is gone or whose grade has risen.
void LobbyPet::rebuildEvolutionCandidates() {
    evolutionCandidates.clear();
    if (!pets) return;
    // Grades 0 and 1 qualify. sceneClosed uses the same limit when it drops a main pet whose grade
    // is above 1.
    for (const auto& pet : pets->pets)
        if (pet->getInt(PlayerInfo::GRADE) < 2) evolutionCandidates.push_back(pet.get());
}

// Two different pets of the same kind and grade are needed. Pets 41 and 52, both with DATA_ID 7
// and grade 1, pass; pet 41 paired with itself fails on the uniqueId test. It is asked before the
// question and again when the question is answered.
bool LobbyPet::canEvolve() const {
    return evolutionMain && evolutionMaterial &&
           evolutionMain->getInt(PlayerInfo::DATA_ID) == evolutionMaterial->getInt(PlayerInfo::DATA_ID) &&
           evolutionMain->getInt(PlayerInfo::GRADE) == evolutionMaterial->getInt(PlayerInfo::GRADE) &&
           evolutionMain->uniqueId != evolutionMaterial->uniqueId;
}

// Applies the pairing rule of canEvolve to the whole collection and leaves out the equipped pet as
// well. Without a main pet the result is empty.
std::vector<PlayerInfo*> LobbyPet::materialCandidates() const {
    std::vector<PlayerInfo*> out;
    if (!pets || !evolutionMain) return out;
    for (const auto& pet : pets->pets) {
        PlayerInfo* p = pet.get();
        if (p == evolutionMain || p->uniqueId == evolutionMain->uniqueId) continue;
        // An equippedPetId of 0 stands for no equipped pet, so the comparison is skipped then.
        if (pets->equippedPetId != 0 && p->uniqueId == pets->equippedPetId) continue;
        if (p->getInt(PlayerInfo::DATA_ID) == evolutionMain->getInt(PlayerInfo::DATA_ID) &&
            p->getInt(PlayerInfo::GRADE) == evolutionMain->getInt(PlayerInfo::GRADE))
            out.push_back(p);
    }
    return out;
}

// --- Feeding

void LobbyPet::startFeedEffects(bool levelled) {
    // Example: a feed that takes the pet from level 4 to 5 sets levelupEffect. The next feed, if
    // it stays at level 5 while that effect is still playing, sets neither flag.
    if (levelled) {
        levelupEffect = 1;
        levelupEffectTicker.reset(1);
    } else if (!levelupEffect) {
        feedEffect = 1;
        feedEffectTicker.reset(1);
    }
}

// Shared by both feed buttons; `all` is passed on to feedPet. The labels are rewritten before the
// result is shown, so the food count and the level already match it.
void LobbyPet::feed(bool all) {
    PlayerInfo* pet = selectedPet;
    if (!pet || !pets) return;
    // feedPet changes the pet in place, so the old values have to be taken before the call. They
    // are the only way to tell afterwards whether a level was gained.
    const long long progress = pet->levelupProgress.getInt64(), level = pet->level.getInt64();
    const ActionResult result = feedPet(*pet, all);
    // A feed that was not applied ends here, with no effect, no new labels and no result.
    if (!result.applied) return;
    const bool levelled = pet->level.getInt64() != level;
    // A whole feed that spent nothing and raised nothing plays no effect.
    if (!all || levelled || pet->levelupProgress.getInt64() != progress) startFeedEffects(levelled);
    initPetInfoPopup();
    LobbyManager::Instance()->showResult(result);
}

void LobbyPet::doButtonPetUpgrade() { feed(false); }

void LobbyPet::doButtonPetAllUpgrade() { feed(true); }

// --- Equipping

void LobbyPet::doButtonEquip() {
    PlayerBattleInfo* p = lobbyPetActionsProfile();
    // All three are dereferenced in the call below, so a missing one ends the action.
    if (!selectedPet || !pets || !p) return;
    const ActionResult result = equipPet(*pets, *p, *selectedPet);
    if (result.applied) LobbyManager::Instance()->showResult(result);
}

void LobbyPet::doButtonUnEquip() {
    PlayerBattleInfo* p = lobbyPetActionsProfile();
    // unequipPet is not told which pet to take off; the selection is only a condition here. The
    // pet list offers this button just for the equipped pet.
    if (!selectedPet || !pets || !p) return;
    LobbyManager::Instance()->showResult(unequipPet(*pets, *p));
}

// --- Browsing

void LobbyPet::doButtonPrevPet() {
    if (!pets) return;
    const int index = pets->getPetIndex(selectedPet);
    // Covers both the first pet (index 0) and a selection that is not in the list (negative
    // index). There is no wrap to the last pet.
    if (index <= 0) return;
    selectedPet = pets->pets[static_cast<std::size_t>(index - 1)].get();
    refreshTabTexts();
}

void LobbyPet::doButtonNextPet() {
    if (!pets) return;
    const int index = pets->getPetIndex(selectedPet);
    // With 5 pets, index 4 stops here because 4 + 1 is not below 5. A selection that is not in the
    // list stops here too.
    if (index < 0 || index + 1 >= static_cast<int>(pets->pets.size())) return;
    selectedPet = pets->pets[static_cast<std::size_t>(index + 1)].get();
    refreshTabTexts();
}

void LobbyPet::doButtonGotoDragonNest() {
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    if (!main) return;
    // The castle tab has to be open before its menu can be used. The state is read again after the
    // switch because the request may not have been carried out; the nest is opened only if it was.
    if (main->state != LobbyMain::kTabCastle) main->doButtonMainMenu(LobbyMain::kBarCastle);
    if (main->state == LobbyMain::kTabCastle)
        if (LobbyCastle* castle = LobbyManager::Instance()->lobbyCastle) castle->doButtonMenu(LobbyCastle::kStateDragonNest);
}

// --- Skills

void LobbyPet::doButtonSelectSkill(BuffInfo* skill) {
    selectedSkill = skill;
    initPetSkillPopup();
}

void LobbyPet::doButtonPetSkillInjection() {
    if (!selectedSkill || !selectedPet) return;
    const int id = selectedSkill->getInt(BuffInfo::DATA_ID);
    for (BuffInfo& slot : selectedPet->abilities) {
        // A pet may hold a skill once. With skill 12 chosen and slots holding 12, 0 and 0, the
        // first slot matches and the message is shown. The test for an id above 0 keeps empty
        // slots from ever matching.
        if (slot.getInt(BuffInfo::DATA_ID) > 0 && slot.getInt(BuffInfo::DATA_ID) == id) {
            message(kTextHasSkill);
            return;
        }
    }
    question(kTextAskInject, &LobbyPet::doSkillInjection);
}

// Runs when the question is answered, so the conditions are tested again.
void LobbyPet::doSkillInjection() {
    if (!pets || !selectedPet || !selectedSkill) return;
    // Must be read before the injection: afterwards the slot is filled and the manager would no
    // longer give it as the free one.
    const int slot = pets->getCanInjectionIndex(selectedPet);
    // The skill is deleted by the manager on success.
    if (!pets->injectionSkill(selectedPet, selectedSkill)) return;
    injectedSlot = slot;
    // selectedSkill points to a deleted skill at this moment. It has to be replaced before
    // initPetSkillPopup reads its description.
    selectedSkill = pets->extraSkills.empty() ? nullptr : pets->extraSkills[0].get();
    initPetSkillPopup();
    // The list of extra skills has changed, so its scroll range is set again from the new count.
    setListScroll(static_cast<int>(pets->extraSkills.size()));
    injectionEffect = 1;
    injectionEffectTicker.reset(1);
}

// --- Evolution

void LobbyPet::doButtonSelectEvolutionMain(PlayerInfo* pet) {
    evolutionMain = pet;
    evolutionMaterial = nullptr;
    initPetEvolutionPopup();
}

void LobbyPet::doButtonShowEvoMaterialList() {
    if (!evolutionMain) {
        message(kTextChooseMainFirst);
        return;
    }
    // The list is kept as a member because drawMaterialPopup draws it in each frame while the
    // popup is open.
    materials = materialCandidates();
    if (materials.empty()) {
        evolutionMaterial = nullptr;
        message(kTextNoMaterial);
        return;
    }
    // The first candidate is chosen in advance, since drawMaterialPopup draws its grid and its
    // confirm button only with a material set. Closing without the confirm button clears it again.
    evolutionMaterial = materials[0];
    scene = kSceneMaterial;
    showPopup(kSceneMaterial, 0);
}

void LobbyPet::doButtonSelectMaterial(PlayerInfo* pet) { evolutionMaterial = pet; }

void LobbyPet::doButtonEvolutionAskPopup() {
    // Without a valid pair nothing happens, not even a message.
    if (!canEvolve()) return;
    question(kTextAskEvolve, &LobbyPet::doEvolutionPet);
}

// On success the flow goes on in the result scene: drawEvolutionResult shows evolvedPet, and
// sceneClosed tidies up when that popup has closed.
void LobbyPet::doEvolutionPet() {
    if (!pets || !canEvolve()) return;
    PlayerInfo* main = evolutionMain;
    // The selection leaves the material before doEvolution runs, so selectedPet cannot be left
    // pointing to a pet that the evolution takes away.
    if (selectedPet == evolutionMaterial) selectedPet = main;
    if (!pets->doEvolution(main, evolutionMaterial)) return;
    evolutionMaterial = nullptr;
    // The main pet may have reached grade 2 and left the candidates, so the list and then its
    // scroll range are made anew, in this order because the range uses the count.
    rebuildEvolutionCandidates();
    setListScroll(static_cast<int>(evolutionCandidates.size()));
    evolvedPet = main;
    // Starts the result animation afresh; the ticker is shared with the extraction result.
    resultTicker.reset(-1);
    scene = kSceneEvolutionResult;
    showPopup(kSceneEvolutionResult, 0);
}

// --- The pet list and extraction

void LobbyPet::doButtonShowPetList() {
    // A repeated tap must not start the opening of the popup again.
    if (scene == kScenePetList) return;
    scene = kScenePetList;
    showPopup(kScenePetList, 0);
}

// The evolution tab needs no new labels here: it shows evolutionMain, which this selection does
// not change.
void LobbyPet::doButtonPetSelect(PlayerInfo* pet) {
    selectedPet = pet;
    if (tab == kTabLevelup)
        initPetInfoPopup();
    else if (tab == kTabSkill)
        initPetSkillPopup();
}

// Only starts the extraction. A yes closes the pet list with kExtractResult, and sceneClosed does
// the work once the popup is gone. The equipped pet is refused here, which matches the grey button
// in the list.
void LobbyPet::doButtonExtractAskPopup() {
    if (!selectedPet || !pets || selectedPet->uniqueId == pets->equippedPetId) return;
    PopupManager* box = PopupManager::Instance();
    box->setPopup(0, 1, RXStringTable::text(kTextAskExtract), 0.0f);
    // question() takes a method without arguments, so the box is set up by hand to pass the result
    // on.
    box->setButtonAction0([this] { doButtonHidePopup(kExtractResult); }, true);
}

// Closing the material popup this way is a cancel and drops the chosen material. The confirm
// button calls hidePopup directly to avoid that.
void LobbyPet::doButtonHidePopup(int result) {
    if (scene == kSceneMaterial && result != kExtractResult) evolutionMaterial = nullptr;
    hidePopup(result, 1, 0);
}

// --- The popup scenes

void LobbyPet::sceneClosed() {
    const int closed = scene;
    // Cleared before the switch, because a branch may set a new scene, which clearing afterwards
    // would wipe out.
    scene = kSceneNone;
    switch (closed) {
        case kScenePetList:
            if (popupResult == kExtractResult && selectedPet && pets) {
                PlayerInfo* pet = selectedPet;
                // Has to come before the extraction, while the pointer still leads to a living
                // pet.
                forgetPet(pet);
                BuffInfo* skill = pets->extractedSkill(pet);
                if (skill) {
                    extractedSkill = skill;
                    // The extracted pet is gone, so the selection moves to the first pet left, or
                    // to none. From here on `pet` must not be used.
                    selectedPet = pets->pets.empty() ? nullptr : pets->pets[0].get();
                    resultTicker.reset(-1);
                    scene = kSceneExtractionResult;
                    showPopup(kSceneExtractionResult, 0);
                } else {
                    // Nothing was learned: the pet is still there.
                    selectedPet = pets->findPet(pet->uniqueId);
                }
                // Needed whether or not a skill was gained; it removes any pointer to the
                // extracted pet.
                rebuildEvolutionCandidates();
            }
            break;
        case kSceneEvolutionResult:
            // A main pet that went from grade 1 to 2 can evolve no further and is dropped. One
            // that went from 0 to 1 stays chosen for the next round.
            if (evolutionMain && evolutionMain->getInt(PlayerInfo::GRADE) > 1) evolutionMain = nullptr;
            evolvedPet = nullptr;
            initPetEvolutionPopup();
            rebuildEvolutionCandidates();
            setListScroll(static_cast<int>(evolutionCandidates.size()));
            break;
        case kSceneExtractionResult:
            extractedSkill = nullptr;
            if (tab == kTabLevelup) {
                initPetInfoPopup();
            } else {
                // The choice is cleared so that initPetSkillPopup takes the first skill of the
                // changed list; the scroll range then follows the new count.
                selectedSkill = nullptr;
                initPetSkillPopup();
                setListScroll(pets ? static_cast<int>(pets->extraSkills.size()) : 0);
            }
            break;
        default:
            break;
    }
}

void LobbyPet::drawScene() {
    // The drawing methods below use menu2Ani and pets without testing them; this line is their
    // guard.
    if (scene == kSceneNone || !menu2Ani || !pets) return;
    RXGraphics* g = lobbyPetActionsGfx();
    // Only the popup's own buttons react.
    g->resetButton();
    // While a question or a message is open above the scene, the scene is still drawn but takes no
    // taps.
    const bool input = !PopupManager::Instance()->isOpen;
    // The popup grows and shrinks with popupScale; the lower limit keeps the drawing size from
    // reaching 0.
    g->setAniSize(std::max(popupScale, 0.01f));
    switch (scene) {
        case kScenePetList:
            drawPetListPopup(input);
            break;
        case kSceneMaterial:
            drawMaterialPopup(input);
            break;
        case kSceneEvolutionResult:
            drawEvolutionResult(input);
            break;
        case kSceneExtractionResult:
            drawExtractionResult(input);
            break;
        default:
            break;
    }
    g->setAniSize(1.0f);
    // Comes last because sceneClosed can change the scene and free the pets that were just drawn.
    if (getPopupScale()) sceneClosed();
}

namespace {
// A grid of pets five to a row inside the popup's window; each cell a button.
template <typename Draw>
void petGrid(const std::vector<PlayerInfo*>& list, Draw draw) {
    // Calls draw with the pet, the centre of its cell and the cell's size in screen pixels.
    RXGraphics* g = lobbyPetActionsGfx();
    const platform::Rect window = fromCentre(kGridWindow);
    const float cell = kGridCell * g->scale;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Index 7 gives column 2 and row 1. Its centre lies 2.5 cells right of and 1.5 cells below
        // the window's corner, which is 300 and 180 design pixels.
        const int column = static_cast<int>(i) % kGridColumns, row = static_cast<int>(i) / kGridColumns;
        const platform::Vec2 p(window.origin.x + cell * (static_cast<float>(column) + 0.5f),
                               window.origin.y + cell * (static_cast<float>(row) + 0.5f));
        // Stops at the first cell that begins below the window. In design pixels row 4 begins at
        // 480 of 560 and is drawn, row 5 would begin at 600, so at most 25 pets appear.
        if (p.y - cell / 2.0f > window.origin.y + window.size.height) break;
        draw(list[i], p, cell);
    }
}
}  // namespace

void LobbyPet::drawPetListPopup(bool input) {
    RXGraphics* g = lobbyPetActionsGfx();
    const platform::Vec2 c(g->centerX, g->centerY);
    // The whole screen closes the popup. It is put down first so that the panel and the buttons
    // drawn later lie over it.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(-1); }, input, nullptr, 0, 0);
    PlayerInfo* pet = selectedPet;
    g->setObjStr(menu2Ani, kPopupRow, kListPanel, 1, pet ? pet->name : std::string());
    g->setObjStr(menu2Ani, kPopupRow, kListPanel, 2, pet ? lobbyPetActionsLevelText(pet) : std::string());
    g->setObjStr(menu2Ani, kPopupRow, kListPanel, 3, pet ? pet->petBonusText : std::string());
    g->setObjStr(menu2Ani, kPopupRow, kListPanel, 4,
                 std::to_string(pets->pets.size()) + "/" + std::to_string(kCapacity));
    g->drawAniOneFrame(menu2Ani, c, kPopupRow, kListPanel, nullptr);
    // Covers the panel with a button that does nothing, so a tap between the controls does not
    // count as a tap outside.
    g->drawEmptyButton(menu2Ani, kPopupRow, kListPanel, 0, c, [](int) {}, input, nullptr, false, 0, 0);
    g->drawButton(menu2Ani, kPopupRow, kClose, c, [this](int) { doButtonHidePopup(-1); }, {.active = input});
    std::vector<PlayerInfo*> all;
    for (const auto& p : pets->pets) all.push_back(p.get());
    // The action of each cell keeps its own pet pointer, not the position in the list.
    petGrid(all, [&](PlayerInfo* p, platform::Vec2 at, float cell) {
        // 1.2 times 0.8 makes the icon 0.96 of its full size, so it leaves a margin in the cell.
        drawPetIcon(p, at, kMainIconSize * 0.8f, p->getInt(PlayerInfo::GRADE));
        if (p == selectedPet) g->drawAniOneFrame(menu2Ani, at, kPopupRow, kCellHighlight, nullptr);
        g->drawEmptyButton(at.x - cell / 2.0f, at.y - cell / 2.0f, cell, cell, [this, p](int) { doButtonPetSelect(p); },
                           input, nullptr, 0, 0);
    });
    // Without a selection there is no pet to equip or extract, so the slots and buttons below are
    // left out.
    if (!pet) return;
    drawSkillSlots(pet, 5, kListPanel, false);
    // The equipped pet can be taken off but not extracted: the extract button is then grey and has
    // no action.
    if (pet->uniqueId == pets->equippedPetId) {
        g->setObjStr(menu2Ani, kPopupRow, kPopupUnequip, 1, RXStringTable::text(kTextUnequip));
        g->drawButton(menu2Ani, kPopupRow, kPopupUnequip, c, [this](int) { doButtonUnEquip(); }, {.active = input});
        g->drawButton(menu2Ani, kPopupRow, kExtractGrey, c, nullptr, {.active = false, .gray = true});
    } else {
        g->setObjStr(menu2Ani, kPopupRow, kPopupEquip, 1, RXStringTable::text(kTextEquip));
        g->drawButton(menu2Ani, kPopupRow, kPopupEquip, c, [this](int) { doButtonEquip(); }, {.active = input});
        g->drawButton(menu2Ani, kPopupRow, kExtract, c, [this](int) { doButtonExtractAskPopup(); }, {.active = input});
    }
}

void LobbyPet::drawMaterialPopup(bool input) {
    RXGraphics* g = lobbyPetActionsGfx();
    const platform::Vec2 c(g->centerX, g->centerY);
    // Cancels the choice, since doButtonHidePopup drops the material in this scene.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(-1); }, input, nullptr, 0, 0);
    PlayerInfo* m = evolutionMaterial;
    g->setObjStr(menu2Ani, kPopupRow, kMaterialPanel, 1, RXStringTable::text(kTextMaterialHeading));
    g->setObjStr(menu2Ani, kPopupRow, kMaterialPanel, 2, m ? m->name : std::string());
    g->setObjStr(menu2Ani, kPopupRow, kMaterialPanel, 3, m ? lobbyPetActionsLevelText(m) : std::string());
    g->setObjStr(menu2Ani, kPopupRow, kMaterialPanel, 4, m ? m->petBonusText : std::string());
    g->setObjStr(menu2Ani, kPopupRow, kMaterialPanel, 5, "");
    g->drawAniOneFrame(menu2Ani, c, kPopupRow, kMaterialPanel, nullptr);
    g->drawEmptyButton(menu2Ani, kPopupRow, kMaterialPanel, 0, c, [](int) {}, input, nullptr, false, 0, 0);
    g->drawButton(menu2Ani, kPopupRow, kClose, c, [this](int) { doButtonHidePopup(-1); }, {.active = input});
    // The grid is not drawn without a material. doButtonShowEvoMaterialList chooses one before it
    // opens the popup, so this holds back only a popup whose material was cleared, as while it
    // closes after a cancel.
    if (!m) return;
    petGrid(materials, [&](PlayerInfo* p, platform::Vec2 at, float cell) {
        drawPetIcon(p, at, kMainIconSize * 0.8f, p->getInt(PlayerInfo::GRADE));
        if (p == evolutionMaterial) g->drawAniOneFrame(menu2Ani, at, kPopupRow, kCellHighlight, nullptr);
        g->drawEmptyButton(at.x - cell / 2.0f, at.y - cell / 2.0f, cell, cell,
                           [this, p](int) { doButtonSelectMaterial(p); }, input, nullptr, 0, 0);
    });
    // The places of the skill slots begin at object 6 here and at 5 in the pet list, because this
    // panel has one more text.
    drawSkillSlots(m, 6, kMaterialPanel, false);
    g->setObjStr(menu2Ani, kPopupRow, kConfirm, 1, RXStringTable::text(kTextConfirm));
    // Closing with the confirm button keeps the material.
    g->drawButton(menu2Ani, kPopupRow, kConfirm, c, [this](int) { hidePopup(-1, 1, 0); }, {.active = input});
}

void LobbyPet::drawEvolutionResult(bool input) {
    RXGraphics* g = lobbyPetActionsGfx();
    const platform::Vec2 c(g->centerX, g->centerY);
    PlayerInfo* pet = evolvedPet;
    g->drawAniOneFrame(menu2Ani, c, kPopupRow, kEvolutionPanel, nullptr);
    if (pet) {
        // The animation reads object 0 of whichever frame is current, so the name goes into every
        // frame and not just the first.
        g->setObjStrAllFrame(menu2Ani, kEvolutionAniRow, 0, pet->name);
        g->drawAni(menu2Ani, c, kEvolutionAniRow, &resultTicker, true);
        // getObjPos takes the origin by address, so it gets a copy, which is set back to the
        // centre before the second call.
        platform::Vec2 at = c;
        drawPetFigure(pet, g->getObjPos(menu2Ani, kPopupRow, kEvolutionPanel, 0, &at), kResultFigureSize);
        at = c;
        drawGradeBadge(pet, g->getObjPos(menu2Ani, kPopupRow, kEvolutionPanel, 4, &at), pet->getInt(PlayerInfo::GRADE));
        drawSkillSlots(pet, 1, kEvolutionPanel, false);
    }
    g->drawButton(menu2Ani, kPopupRow, kClose, c, [this](int) { doButtonHidePopup(-1); }, {.active = input});
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(-1); }, input, nullptr, 0, 0);
}

// There is no close button here: a tap anywhere closes the result, and sceneClosed then clears
// extractedSkill.
void LobbyPet::drawExtractionResult(bool input) {
    RXGraphics* g = lobbyPetActionsGfx();
    const platform::Vec2 c(g->centerX, g->centerY);
    g->drawAniOneFrame(menu2Ani, c, kPopupRow, kExtractionPanel, nullptr);
    if (BuffInfo* skill = extractedSkill) {
        // Written into every frame for the same reason as the name in the evolution result.
        g->setObjStrAllFrame(menu2Ani, kExtractionAniRow, 0, skill->desc);
        g->drawAni(menu2Ani, c, kExtractionAniRow, &resultTicker, true);
        platform::Vec2 at = c;
        LobbyManager::Instance()->drawPetSkillIcon(g->getObjPos(menu2Ani, kPopupRow, kExtractionPanel, 1, &at), skill,
                                                   1.2f, 1, 0);
    }
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonHidePopup(-1); }, input, nullptr, 0, 0);
}
