#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "graphics/RXUICanvas.h"
#include "lobby/LobbyDailyQuestPopup.h"
#include "lobby/LobbyGuideQuest.h"
#include "lobby/LobbyPromotionPopup.h"

class PlayerBattleInfo;
struct BattleRankingInfo;
class PlayerInfo;
class SkillInfo;
class RXAnimationInfo;

// The main lobby screen, drawn over the running battle; made by the lobby's loading (step 36)
// and deleted by its release. So far: the tab (RXUICanvas::state; 1 = main), the open popup
// (drawState, 0 = none), a plain header and bottom bar whose buttons switch the tabs, the
// energy-saving screen and the opening story the frame paints over everything, and the
// members the popup layer's kind-7 and kind-11 boxes use. The tabs' screens, the header's
// currencies and the popups come with their own screens. Frame thread.
class LobbyMain : public RXUICanvas {
public:
    static constexpr int kTabParty = 0;
    static constexpr int kTabMain = 1;
    static constexpr int kTabStore = 4;
    static constexpr int kTabHero = 5;
    static constexpr int kTabDungeon = 6;
    static constexpr int kTabCastle = 7;
    static constexpr int kTabGuild = 8;
    static constexpr int kBottomButtons = 6;

    LobbyMain() = default;

    // Opens the start tab, main.
    void init() override;
    void paint() override;

    bool isPopupOpen() const;
    void setPlayerBattleInfo(PlayerBattleInfo* info) { playerBattleInfo = info; }
    // Bottom-bar button n (0 hero, 1 party, 2 dungeon, 3 castle, 4 guild, 5 store); the
    // button of the open tab goes back to main.
    void doButtonMainMenu(int n);
    // The header's currency shortcuts: the store tab opened on one of its own tabs (0 gold
    // and jewels, 2 Pemberlo, 3 time-reduction tickets), any popup closed.
    void doButtonHeaderGoShop(int shopTab);
    void drawReduceEnergyMode();
    void drawStateOpening();
    // The magic box's buttons of the main tab. The level-up popup opens the magic-box tab
    // once its lesson is done or while a lesson runs; the auto-open settings popup and its
    // setting come with the popup (so far their presses are counted).
    static constexpr int kTabMagicBox = 14;
    void doButtonShowMagicBoxLevelupPopup();
    void doButtonShowMagicBoxAutoSettingPopup() { ++autoSettingPopups; }
    void doButtonSetAutoMagicBox() { ++autoSettingsApplied; }
    int autoSettingPopups = 0;
    int autoSettingsApplied = 0;
    // The kind-11 popup's do-not-warn switch.
    void doButtonOnOffADPurchaseWarning() { adPurchaseWarning = !adPurchaseWarning; }
    // Caption and action of the kind-7 popup's option button; the options screen is not
    // built yet, so type 3 (account deletion) only closes the question.
    std::string getBottomOptionTitle(int type) const;
    void doBottomButtonOption(int type);
    // The blessing buttons: start and stop the store's blessing timer.
    void doBlessingStart();
    void doBlessingStop();

    // --- The time-ticket popup (drawState 22): 300-second tickets (300008 with its pair) spent on
    // a timer ending at reduceTicketEndTime. Its drawing comes with the popups; the count, the
    // spend and the callback are here. The callback runs once after the spend, reading
    // reduceTicketCount, which is 0 again afterwards.
    static constexpr int kPopupReduceTicket = 22;
    static constexpr int kTicketSeconds = 300;
    void doButtonShowUseReduceTimeTicketPopup(_FILETIME end, std::string tag, std::function<void()> action);
    // min(owned, max(1, ceil(seconds left / 300))); changes nothing.
    int getReduceTicketCount(_FILETIME end) const;
    void setReduceTicketCount() { reduceTicketCount = getReduceTicketCount(reduceTicketEndTime); }
    // The -1 and +1 buttons: within 0 and the owned tickets, never more than 300 s past the end.
    void doButtonTicketSetQuantity(int delta);
    // The use button: closes with result 0 when a callback is set.
    void doButtonUseTicket();
    // The close of the popup once its animation has ended: with result 0 and a callback, the
    // tickets are spent with the tag and the callback runs.
    void closeUseReduceTimeTicketPopup();
    _FILETIME reduceTicketEndTime{};
    std::string reduceTicketTag;
    std::function<void()> reduceTicketAction;
    int reduceTicketCount = 0;

    PlayerBattleInfo* playerBattleInfo = nullptr;
    // The lobby state the main lobby was entered from (LobbyManager::setState's keepPrevious).
    int previousLobbyState = -1;
    bool adPurchaseWarning = true;
    int bottomIndex = -1;
    // The store's own tab the header shortcuts asked for.
    int shopTab = 0;
    int optionPresses = 0;

    // --- The shared icons' menus and the information popups
    // Its own copies of "velmarch_menu", "velmarch_menu2" and "menu_unit", taken from the
    // renderer's cache (the lobby's loading has them loaded) when the screen opens.
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu2Ani = nullptr;
    RXAnimationInfo* unitAni = nullptr;
    void loadMenuAnimations();
    // The information popups an icon's button opens: a unit, a skill, any other item id. A
    // plain box with the name until the popups come with their screens; a tap closes it.
    static constexpr int kPopupUnitInfo = 40;
    static constexpr int kPopupSkillInfo = 41;
    static constexpr int kPopupItemInfo = 42;
    void doButtonUnitInfoPopup(PlayerInfo* unit);
    void doButtonShowSkillInfo(SkillInfo* skill);
    void doButtonShowItemInfoPopup(int id);
    void drawInfoPopup();
    PlayerInfo* infoUnit = nullptr;
    SkillInfo* infoSkill = nullptr;
    int infoItemId = -1;
    // Asked by the summon scene: show the character information of this data id.
    bool showCharacterInfo = false;
    int characterInfoId = -1;
    // --- What the dungeon tab uses of the main lobby (LobbyMainDungeon.cpp)
    // The ranking popup over the open tab (kind 4 Fenrir's world-boss board): the rows and
    // the own row are borrowed from their owner while it is open.
    static constexpr int kPopupRanking = 60;
    void doShowRanking(int kind, std::vector<BattleRankingInfo*>* rankers, BattleRankingInfo* own);
    void doCloseRanking();
    void drawRankingPopup();
    int rankingKind = -1;
    std::vector<BattleRankingInfo*>* rankingRows = nullptr;
    BattleRankingInfo* rankingOwn = nullptr;
    // The battle damage meter: slides in or out; shown or not.
    void doShowDamageMeter() { damageMeterShown = !damageMeterShown; }
    bool damageMeterShown = false;
    // The dungeon fight's bottom panel asks for a fresh set-up (cleared by a dungeon start).
    bool bottomListReady = true;
    // Where a content guide points (the dungeon rows move it onto their entry button).
    float guidePointerX = 0.0f, guidePointerY = 0.0f;
    // The battle controls a dungeon fight shows in place of the tab: a plain bar so far.
    void drawDungeonBottomUI(unsigned char input);
    LobbyDailyQuestPopup dailyQuestPopup;
    LobbyGuideQuest guideQuest;
    LobbyPromotionPopup promotionPopup;
};
