#pragma once
// The pet screen, the main lobby's tab 13, drawn over the running stage battle. Three tabs:
// 0 level-up (feed one, feed all, equip, browse), 1 skill (inject a free pet skill into an
// open slot), 2 evolution (a main pet and an identical material). Its own popup scenes:
// 1 the pet list (select, equip, extract a skill), 2 the evolution material, 3 the evolution
// result, 4 the extraction result. The pets belong to the pet manager; this screen keeps
// only references, dropped or replaced whenever the manager deletes a pet or skill. Made
// once by the lobby's loading, kept until the lobby is released; the main lobby runs init
// on each entry into its tab 13. Frame thread only.
//
// Index of this class:
//   init, tabs, frame, the three tabs, skill slots, figure ............ LobbyPet.cpp
//   popup scenes, button actions and their follow-ups ................ LobbyPetActions.cpp
#include <vector>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"
#include "player/ItemInfo.h"

class BuffInfo;
class PetManager;
class PlayerInfo;
class RXAnimationInfo;

class LobbyPet : public RXUICanvas {
public:
    static constexpr int kTabLevelup = 0;
    static constexpr int kTabSkill = 1;
    static constexpr int kTabEvolution = 2;
    static constexpr int kSceneNone = 0;
    static constexpr int kScenePetList = 1;
    static constexpr int kSceneMaterial = 2;
    static constexpr int kSceneEvolutionResult = 3;
    static constexpr int kSceneExtractionResult = 4;
    // The pet list's close result that asks for an extraction.
    static constexpr int kExtractResult = 1000;
    static constexpr int kCapacity = 50;
    static constexpr int kFoodItem = ItemInfo::PET_MATERIAL;
    static constexpr int kHelpTopic = 2011;
    // Formation slot of the pet in the battle.
    static constexpr int kPetFormationSlot = 7;

    LobbyPet() = default;
    ~LobbyPet() override = default;

    void init() override;
    void release() override {}
    // Ignored for the tab already open.
    void setState(int tab) override;
    // The main lobby's input flag is not consulted: the tab takes input whenever none of
    // this screen's popups is open.
    void drawMain(unsigned char enabled);
    void doButtonTap(int tab);

    // The manager is about to delete a pet: every reference to it goes.
    void forgetPet(PlayerInfo* pet);

    // --- LobbyPetActions.cpp
    void initPetInfoPopup();
    void initPetSkillPopup();
    void initPetEvolutionPopup();
    void doButtonPetUpgrade();
    void doButtonPetAllUpgrade();
    void doButtonEquip();
    void doButtonUnEquip();
    void doButtonPrevPet();
    void doButtonNextPet();
    void doButtonGotoDragonNest();
    void doButtonShowPetList();
    void doButtonPetSelect(PlayerInfo* pet);
    void doButtonSelectSkill(BuffInfo* skill);
    void doButtonPetSkillInjection();
    void doSkillInjection();
    void doButtonExtractAskPopup();
    void doButtonSelectEvolutionMain(PlayerInfo* pet);
    void doButtonShowEvoMaterialList();
    void doButtonSelectMaterial(PlayerInfo* pet);
    void doButtonEvolutionAskPopup();
    void doEvolutionPet();
    void doButtonHidePopup(int result);
    // Pets of grade below 2 in list order.
    void rebuildEvolutionCandidates();
    // The evolve button's rule: both chosen, same pet id and grade, other unique ids.
    bool canEvolve() const;
    // The material candidates of the main pet: same pet id and grade, not the main pet,
    // not the equipped one, in list order.
    std::vector<PlayerInfo*> materialCandidates() const;

    int tab = kTabLevelup;
    int scene = kSceneNone;
    PetManager* pets = nullptr;
    PlayerInfo* selectedPet = nullptr;
    BuffInfo* selectedSkill = nullptr;
    PlayerInfo* evolutionMain = nullptr;
    PlayerInfo* evolutionMaterial = nullptr;
    std::vector<PlayerInfo*> evolutionCandidates;
    std::vector<PlayerInfo*> materials;
    BuffInfo* extractedSkill = nullptr;
    // The evolved pet the result shows.
    PlayerInfo* evolvedPet = nullptr;
    int injectedSlot = -1;
    unsigned char injectionEffect = 0;
    unsigned char levelupEffect = 0;
    unsigned char feedEffect = 0;
    RXAnimationInfo* petAni = nullptr;
    RXTicker petTicker;
    RXTicker equipMarkTicker;
    RXTicker levelupEffectTicker;
    RXTicker feedEffectTicker;
    RXTicker injectionEffectTicker;
    RXTicker resultTicker;
    SCROLL listScroll;
    SCROLL gridScroll;

    RXAnimationInfo* menuAni = nullptr;   // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;  // "velmarch_menu1"
    RXAnimationInfo* menu2Ani = nullptr;  // "velmarch_menu2"

private:
    void loadSheets();
    platform::Vec2 origin() const;
    void drawTabHeader(bool enabled);
    void drawCommon(bool enabled);
    void drawLevelupTab(bool enabled);
    void drawSkillTab(bool enabled);
    void drawEvolutionTab(bool enabled);
    void drawPetFigure(PlayerInfo* pet, platform::Vec2 at, float size);
    void drawSkillSlots(PlayerInfo* pet, int firstPlace, int frame, bool withInjection);
    void drawEquipAndBrowse(bool enabled);
    void drawGradeBadge(PlayerInfo* pet, platform::Vec2 at, int grade);
    void drawPetIcon(PlayerInfo* pet, platform::Vec2 at, float size, int grade);
    void drawScene();
    void drawPetListPopup(bool enabled);
    void drawMaterialPopup(bool enabled);
    void drawEvolutionResult(bool enabled);
    void drawExtractionResult(bool enabled);
    // The scene's popup has closed: its follow-up.
    void sceneClosed();
    void setListScroll(int count);
    void refreshTabTexts();
    void message(int text);
    void question(int text, void (LobbyPet::*then)());
    void startFeedEffects(bool levelled);
    // The feed action (one food or all the level needs), then its effect, the popup and the toast.
    void feed(bool all);
};
