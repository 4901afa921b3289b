#pragma once
// The hero screen, the main lobby's tab 5: the hero information tab (the dressed figure,
// level and experience, job and job skills, the nine gear slots, the job reset), the skills
// tab (the current deck's strip over a pop-in grid of every active skill, with a detail popup
// that equips, unequips and levels up) and the skill-deck tab. Popups (drawState): 1 the skill
// detail, 2 the level-up-all result, 3 the job reset. Every change is saved and uploaded at
// once. Made once by the lobby's loading, kept until the lobby is released; the main lobby
// runs init on each entry into its tab 5 and calls drawMain every frame while it shows it.
// Frame thread only (the awakening upload chain's steps come back to it).
//
// Index of this class:
//   construction, tabs, frame, information tab, figure, job reset, awakening . LobbyHero.cpp
//   skills tab, deck strip, grid, skill detail, equip, unequip, level-up .... LobbyHeroSkills.cpp
//   deck tab, deck switch, equip all, level-up all and its result popup ..... LobbyHeroBulk.cpp
#include <array>
#include <vector>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "growth/HeroActions.h"
#include "platform/Geometry.h"
#include "player/ItemInfo.h"

class LobbyMain;
class PlayerBattleInfo;
class RXAnimationInfo;
class SkillBattleInfo;
class SkillInfo;

class LobbyHero : public RXUICanvas {
public:
    // Tabs (state).
    static constexpr int kTabInfo = 0;
    static constexpr int kTabSkills = 1;
    static constexpr int kTabDecks = 3;
    static constexpr int kTabCostume = 5;
    // Popups (drawState).
    static constexpr int kPopupNone = 0;
    static constexpr int kPopupSkillDetail = 1;
    static constexpr int kPopupLevelupResult = 2;
    static constexpr int kPopupResetJob = 3;
    static constexpr int kSlots = 5;
    static constexpr int kGridColumns = 5;
    // The job reset spends this much of the paired currency 300002 (with 300074).
    static constexpr int kResetJobItem = ::kResetJobItem;
    static constexpr int kResetJobCost = ::kResetJobCost;
    // Equip all lights its slots this far apart, rank by rank.
    static constexpr float kEquipStep = 0.1f;

    LobbyHero();
    ~LobbyHero() override = default;

    void init() override;
    void release() override {}
    void setState(int tab) override;
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // --- LobbyHero.cpp
    void drawMain(unsigned char enabled);
    void drawTap(platform::Vec2 anchor, bool enabled);
    // On a phone taller than the design the tabs, the figure with its gear and the deck stand
    // from the screen's top, the job and skill buttons from the bottom, the job panel halfway
    // between and the skill list takes the height: the rise of the top things (0, or minus the
    // origin's height), their point, the middle's, and where the tabs are laid out from (the
    // foot of the design's height).
    float topLift() const;
    platform::Vec2 topPoint() const;
    platform::Vec2 middlePoint() const;
    platform::Vec2 tabAnchor() const;
    // One object of a frame from the top point, continued from the origin below where it ends
    // from the top (designBottom, design pixels from the origin).
    void drawStretchedObj(int row, int frame, int object, float designBottom);
    void doButtonTap(int tab);
    // Starts closing the open popup (result -1, fade cleared); after the level-up-all result
    // the skills' second effect tickers loop again.
    void doButtonHidePopup();
    void drawHeroInfo(bool enabled);
    void drawHero(platform::Vec2 position, bool menuFigure);
    void setCostumeTotalBuffInfo();
    void doButtonHeroShowResetJobPopup();
    void doButtonResetJob();
    void doButtonHeroShowChangeJobPopup();
    void drawResetJobPopup(bool enabled);
    // After an awakening reset: the asset upload (request 45), then the save documents (46).
    void awakeningForcingAssetSave();
    void awakeningForcingSave();
    void awakeningForcingSaveOk();

    // --- LobbyHeroSkills.cpp
    void setScroll(int tab);
    void drawSkillInfo(bool enabled);
    void drawSkillInfoCommon(platform::Vec2 position, bool enabled);
    void drawSkillList(platform::Vec2 position, bool enabled);
    void drawOneSkill(SkillInfo* skill, platform::Vec2 position, float cellScale, bool enabled);
    void doButtonSkillInfo(SkillInfo* skill);
    void drawDetailSkillInfo(bool enabled);
    void doButtonSkillEquip();
    void doButtonSkillUnEquip();
    void doButtonSkillLevelup();
    // The pop-in scale of grid cell k after `seconds` on the tab: 0 until 0.02 s x k, then
    // growing to 1.05 within a tenth of a second.
    static float cellScale(int k, float seconds);
    // The share of a count bar to fill: copies over needed in 0..1, full when nothing is needed.
    static float countShare(long long have, long long need);

    // --- LobbyHeroBulk.cpp
    void doButtonSelectDeck();
    void drawSelectDeck(bool enabled);
    void drawOneSelectDeck(int deck, platform::Vec2 position, bool enabled);
    void doChangeSelectDeck(int deck);
    void doButtonAllEquipSkill();
    void doButtonAllLevelupSkill();
    void drawAllSkillLevelupPopup(bool enabled);
    void drawOneSkillLevelup(SkillInfo* skill, platform::Vec2 position, float cellScale);
    // Equip all's choice: at most five owned skills, grade first, then level, both highest
    // first; ties keep list order.
    static std::vector<SkillInfo*> rankSkills(const std::vector<SkillInfo*>& skills);

    float widthScale = 1.0f;
    platform::Vec2 origin;
    LobbyMain* lobbyMain = nullptr;
    PlayerBattleInfo* battleInfo = nullptr;
    SkillInfo* selectedSkill = nullptr;
    bool selectedSkillFree = false;
    std::array<bool, kSlots> equipEffectOn{};
    std::array<float, kSlots> equipEffectDelay{};
    std::vector<SkillInfo*> levelupList;
    float levelupTimer = 0.0f;
    SCROLL skillScroll;
    SCROLL popupScroll;
    int popupChoice = 0;
    // Seconds since the tab was entered (the canvas's own stepTime counts whole units).
    float stepSeconds = 0.0f;

    RXAnimationInfo* menuUnitAni = nullptr;  // "menu_unit"
    RXAnimationInfo* armybaseAni = nullptr;  // "armybase"
    RXAnimationInfo* menuAni = nullptr;      // "velmarch_menu"
    RXAnimationInfo* treasureAni = nullptr;  // "treasurebox"
    RXAnimationInfo* menu1Ani = nullptr;     // "velmarch_menu1"
    RXAnimationInfo* etcFxAni = nullptr;     // "etc_fx"

    // The list geometry setScroll chose: the first row's top, the visible height and the
    // number of cells (skills or decks).
    float listTop = 0.0f;
    float listHeight = 0.0f;
    int listCount = 0;
    // The result grid's top, height and row count.
    float gridTop = 0.0f;
    float gridHeight = 0.0f;

private:
    // The profile's skill record (null without a profile) and the shared "common_ui" sheet.
    static SkillBattleInfo* skillRecord();
    static RXAnimationInfo* commonUiSheet();
    // Draws the popup of drawState; ends it when its close motion has finished.
    void drawPopup();
    // The collectable active skills of the profile's skill state in table order (empty without
    // one); the jobs' own skills are left out.
    std::vector<SkillInfo*> activeSkillList() const;
    // Restarts slot j's equip effect after `delay` seconds.
    void startEquipEffect(int slot, float delay);
    // The hero's stats and the battle's actors after a deck change.
    void refreshHero();
};
