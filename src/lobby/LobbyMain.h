#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "lobby/LobbyDailyQuestPopup.h"
#include "lobby/LobbyGuideQuest.h"
#include "lobby/LobbyPromotionPopup.h"
#include "platform/Geometry.h"
#include "platform/TextField.h"

class EventInfo;
class PlayerBattleInfo;
struct BattleRankingInfo;
class PlayerInfo;
class SkillInfo;
class RXAnimationInfo;

// The main lobby screen, drawn every frame over the running battle while the lobby manager is
// in its main state. Made once by the lobby's loading (step 36), which then hands it the
// account battle profile; deleted by the lobby's release. Frame thread only: results of
// requests and SDK callbacks reach it through the frame's hand-over queue.
//
// `state` is the open tab (1 its own main tab; the others hand the body to a screen of the
// lobby manager's registry), `drawState` the one open popup (an id of popupDraws; 0 none).
// Input is gated per frame: the header and the body take none while a request runs (game
// API, SDK, chat), a return to the title is pending or a popup is open; the popup keeps its
// input unless a game API request runs.
//
// Index of the shares:
//   construction, init, tabs, paint, touch, text field ....... LobbyMain.cpp
//   the popup table and the popups not built yet ............. LobbyMainPopups.cpp
//   first-time flows ........................................ LobbyMainFlows.cpp
//   bottom bar and screen switches ........................... LobbyMainMenu.cpp
//   arena entry, its request chain and loading screen ........ LobbyMainArena.cpp
//   main tab body, item widgets, the ad-purchase warning ...... LobbyMainBody.cpp
//   information popups, time tickets, magic box, options ..... LobbyMainInfo.cpp
class LobbyMain : public RXUICanvas, public platform::TextFieldDelegate {
public:
    // --- tabs (`state`)
    static constexpr int kTabParty = 0;
    static constexpr int kTabMain = 1;
    static constexpr int kTabStore = 4;
    static constexpr int kTabHero = 5;
    static constexpr int kTabDungeon = 6;
    static constexpr int kTabCastle = 7;
    static constexpr int kTabRune = 9;
    static constexpr int kTabGodWeapon = 10;
    static constexpr int kTabWing = 11;
    static constexpr int kTabVehicle = 12;
    static constexpr int kTabPet = 13;
    static constexpr int kTabMagicBox = 14;
    static constexpr int kTabArena = 15;
    static constexpr int kTabEvent = 16;
    static constexpr int kTabLimitTimeEvent = 17;
    static constexpr int kTabGuild = 19;
    static constexpr int kTabInfinityTower = 20;
    static constexpr int kTabArenaLoading = 21;
    static constexpr int kTabArenaHandOver = 22;
    static constexpr int kTabGuildHandOver = 23;

    // --- bottom bar buttons (`selectedIndex`; -1 on the main tab)
    static constexpr int kBottomButtons = 6;
    static constexpr int kBarHero = 0;
    static constexpr int kBarParty = 1;
    static constexpr int kBarDungeon = 2;
    static constexpr int kBarCastle = 3;
    static constexpr int kBarGuild = 4;
    static constexpr int kBarStore = 5;

    // --- popup ids (`drawState`); 11, 13, 16 and 25 have none
    static constexpr int kPopupUnitInfo = 1;
    static constexpr int kPopupRanking = 2;
    static constexpr int kPopupSkillInfo = 3;
    static constexpr int kPopupMagicBoxAutoSetting = 4;
    static constexpr int kPopupReward7Days = 5;
    static constexpr int kPopupDailyQuest = LobbyDailyQuestPopup::kPopupId;  // 6
    static constexpr int kPopupOption = 9;
    static constexpr int kPopupOffLine = 10;
    static constexpr int kPopupTimeLimitSupply = 17;
    static constexpr int kPopupReduceTicket = 22;
    static constexpr int kPopupHeroPromotion = LobbyPromotionPopup::kPopupId;  // 23
    static constexpr int kPopupHuntingEvent = 26;
    static constexpr int kPopupChallenge = 29;
    static constexpr int kPopupNew7Day = 38;
    static constexpr int kPopupNotice = 40;
    // The item information panel is not a popup of the table: it draws over the popups
    // (paint step 13) while drawState holds this id.
    static constexpr int kPopupItemInfo = 42;

    // --- contents whose unlock hint the entries show
    static constexpr int kContentParty = 6;
    static constexpr int kContentDungeon = 11;
    static constexpr int kContentCastle = 19;
    static constexpr int kContentStore = 0;
    static constexpr int kContentArena = 38;
    static constexpr int kContentTower = 39;

    // The plain header's height in design pixels; the screens' frames start under it.
    static constexpr float kHeaderHeight = 110.0f;

    // UI texts.
    static constexpr int kTextUnderConstruction = 1478;
    static constexpr int kTextEventResetWindow = 1952;

    LobbyMain();
    ~LobbyMain() override;

    // --- lifecycle and tabs (LobbyMain.cpp)
    // Re-enters previousTab (a tab without a body counts as the main tab) and prepares the
    // lobby: hourly supply, badges, guide quest, hunting badges, the ad warning, the new
    // seven-day popup.
    void init() override;
    void release() override {}
    // Switches the tab and runs the new tab's enter hook; nothing for the current tab.
    void setState(int tab) override;
    using RXUICanvas::setState;
    void paint() override;
    void touchPressEvent(float x, float y, int id) override;
    void touchReleaseEvent(float x, float y, int id) override;
    void touchMoveEvent(float x, float y, int id) override;

    // The text field's four notifications (frame thread): editing began and return do
    // nothing; the end hides the chat field; a change copies the text to the chat line or to
    // the player state's pending text.
    void editBoxEditingDidBegin(platform::TextField* field) override;
    void editBoxEditingDidEnd(platform::TextField* field) override;
    void editBoxTextChanged(platform::TextField* field, const std::string& text) override;
    void editBoxReturn(platform::TextField* field) override;

    // Closes the open popup with result -1 and lifts the dim.
    void doButtonHidePopup();
    bool isPopupOpen() const { return drawState != 0; }
    void setPlayerBattleInfo(PlayerBattleInfo* info) { accountProfile = info; }

    // Whether a request is in flight: any (game API, SDK, chat), or the game API alone.
    static bool anyRequestInFlight();
    static bool apiRequestInFlight();
    // A return to the title waits for the next lobby paint.
    static bool rebootPending();

    // --- popup table (LobbyMainPopups.cpp)
    // Binds the 37 popup ids to their draw operations.
    void bindPopupDraws();
    std::map<int, std::function<void(unsigned char)>> popupDraws;
    void drawUnitInfoPopup(unsigned char enabled);
    void drawRanking(unsigned char enabled);
    void drawSkillInfoPopup(unsigned char enabled);
    void drawMagicBoxAutoSettingPopup(unsigned char enabled);
    void drawReward7Days(unsigned char enabled);
    void drawDailyQuest(unsigned char enabled);
    void drawHelp(unsigned char enabled);
    void drawCaseHelpPopup(unsigned char enabled);
    void drawOption(unsigned char enabled);
    void drawOffLine(unsigned char enabled);
    void drawBattleSpeedPopup(unsigned char enabled);
    void drawMailPopup(unsigned char enabled);
    void drawPopupTutorial(unsigned char enabled);
    void drawTimeLimitSupply(unsigned char enabled);
    void drawLinkAccountSelect(unsigned char enabled);
    void drawLinkAccountConflict(unsigned char enabled);
    void drawGearInfoPopup(unsigned char enabled);
    void drawHeroStatInfoPopup(unsigned char enabled);
    void drawUseReduceTimeTicketPopup(unsigned char enabled);
    void drawHeroPromotionPopup(unsigned char enabled);
    void drawContentsOpenRewardPopup(unsigned char enabled);
    void drawHuntingEventPopup(unsigned char enabled);
    void drawNicknameSetting(unsigned char enabled);
    void drawCoupon(unsigned char enabled);
    void drawChallenge(unsigned char enabled);
    void drawVehicleInfoPopup(unsigned char enabled);
    void drawGodWeaponInfoPopup(unsigned char enabled);
    void drawWingInfoPopup(unsigned char enabled);
    void drawFirstPurchaseRewardPopup(unsigned char enabled);
    void drawChattingPopup(unsigned char enabled);
    void drawTop3Ranking(unsigned char enabled);
    void drawGearInfoEnchantPopup(unsigned char enabled);
    void drawGearSlotEnchantPopup(unsigned char enabled);
    void drawNew7DayPopup(unsigned char enabled);
    void drawTotalCostumeBuff(unsigned char enabled);
    void drawNoticePopup(unsigned char enabled);
    void drawConsumeEventListPopup(unsigned char enabled);
    // What a popup whose own drawing is not built yet does: nothing on screen, but a tap
    // anywhere or the back key closes it, so the lobby is never left without input.
    void drawPendingPopup(unsigned char enabled);
    // The header (its currencies and shortcuts come with their own work): a bar with the
    // tab's name and the arena button.
    void drawHeaderInfo(unsigned char enabled);
    // Another player's profile panel; nothing until it is built.
    void drawPlayerInfo(unsigned char) {}
    void drawContensOpenGuide() {}

    // --- first-time flows (LobbyMainFlows.cpp)
    // At most one a frame, in order: offline reward, start notice, account-link reward, the
    // offers after a stage won or lost, the new seven-day popup.
    void procFirstTimeFlows();
    // No tutorial, no contents-opened popup and no contents-open guide.
    bool isCalm() const;
    void doShowOffLine();
    void doAccountLinkReward() { ++linkRewardsPaid; }
    int linkRewardsPaid = 0;
    // The hourly supply: popup 17 opens when a supply of this hour can be claimed (none
    // until the supply's record is built).
    void checkTimLimitSupply() {}

    // --- bottom bar and screen switches (LobbyMainMenu.cpp)
    void drawMainMenu(unsigned char enabled);
    void doButtonMainMenu(int index);
    // Whether bar button i is open, and whether it shows its notice dot.
    bool isBarButtonOpen(int index) const;
    bool barButtonNotice(int index) const;
    void doButtonInfinityTower();
    void doButtonEvent(EventInfo* event);
    // Wednesday 23:55:00 to Thursday 00:05:59 on the game clock, when the currency-spending
    // events reset.
    static bool isEventResetWindow(_FILETIME now);
    void doButtonShowLimitTimeEvent(int index);
    void doGoToShop();
    void playEnterEffectSound(int) {}
    // No caller: the arena tab directly, the package jump without a popup, the challenges.
    void doGoArena() { setState(kTabArena); }
    void doButtonGotoPackageShop();
    void doButtonChallenge();
    // The header's currency shortcuts: the store tab opened on one of its own tabs (0 gold
    // and jewels, 2 Pemberlo, 3 time-reduction tickets), any popup closed.
    void doButtonHeaderGoShop(int shopTab);
    // A plain backdrop with the bottom bar, for the lobby screens whose own bodies are not
    // built yet, so the player always has the bar to go back.
    void drawScreenFrame(unsigned char enabled);

    // --- arena (LobbyMainArena.cpp)
    static constexpr long long kArenaRefetchSeconds = 301;
    void doButtonArena();
    void drawArenaLoading();
    void drawArenaHandOver();

    // --- main tab body and item widgets (LobbyMainBody.cpp)
    void drawMain(unsigned char enabled);
    void drawLobbyItemInfo(platform::Vec2 pos, int itemId, int amount, unsigned char enabled);
    void drawLobbyButtonNeedItemInfo(platform::Vec2 pos, int itemId, int need);
    void drawMoneyItemHelpInfo(int itemId, platform::Vec2 pos, bool enabled);
    // The cost text of drawLobbyButtonNeedItemInfo: red when the player cannot pay.
    static std::string needItemText(long long owned, int need);
    void doButtonOnOffADPurchaseWarning();
    void doTestSoundOff();
    // The battle controls and panels of the main tab; each draws nothing until built.
    void drawGearShake() {}
    void drawDamageMeterButton(platform::Vec2, unsigned char) {}
    void drawActiveSkills(unsigned char) {}
    void drawGears(unsigned char) {}
    void drawGuideQuestInfo(unsigned char enabled);
    void drawMagicBox(unsigned char enabled);
    void drawFlyBonus(unsigned char) {}

    // --- information popups, tickets, magic box, options (LobbyMainInfo.cpp)
    void doButtonShowMagicBoxLevelupPopup();
    void doButtonShowMagicBoxAutoSettingPopup() { ++autoSettingPopups; }
    void doButtonSetAutoMagicBox() { ++autoSettingsApplied; }
    int autoSettingPopups = 0;
    int autoSettingsApplied = 0;
    // Caption and action of the kind-7 popup's option button; the options screen is not
    // built yet, so type 3 (account deletion) only closes the question.
    std::string getBottomOptionTitle(int type) const;
    void doBottomButtonOption(int type);
    void doBlessingStart();
    void doBlessingStop();
    void drawReduceEnergyMode();
    void drawStateOpening();

    // The time-ticket popup (drawState 22): 300-second tickets (300008 with its pair) spent on
    // a timer ending at reduceTicketEndTime. The callback runs once after the spend, reading
    // reduceTicketCount, which is 0 again afterwards.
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

    // The information popups an icon's button opens: a unit (popup 1), a skill (popup 3),
    // any other item id (the item panel). A plain box with the name until the popups come
    // with their screens; a tap closes it.
    void loadMenuAnimations();
    void doButtonUnitInfoPopup(PlayerInfo* unit);
    void doButtonShowSkillInfo(SkillInfo* skill);
    void doButtonShowItemInfoPopup(int id);
    void drawInfoPopup();
    void drawItemInfoPopup(unsigned char);
    PlayerInfo* infoUnit = nullptr;
    SkillInfo* infoSkill = nullptr;
    int infoItemId = -1;

    // --- members
    PlayerBattleInfo* accountProfile = nullptr;
    // The tab left by the last setState; init re-enters it.
    int previousTab = kTabMain;
    // The lobby state the main lobby was entered from (the lobby manager's keepPrevious).
    int previousLobbyState = -1;
    // This frame's input flags (paint step 4, step 10 for the popup).
    bool bodyInput = false;
    bool headerInput = false;
    bool popupInput = false;
    // Show the warning before an ad-removal purchase; off for the rest of a weekday.
    bool adPurchaseWarning = true;
    bool damageMeterFirstUse = false;
    bool guidePreview = false;
    bool doNotShowToday = false;
    bool guideQuestOpen = false;
    // Set by the main tab's openers of the growth screens: their hero button returns to main.
    bool growthReturnToMain = false;
    float arenaLoadingProgress = 0.0f;
    std::string chatInputText;
    platform::Vec2 guideHandPos;
    platform::Vec2 guideHandTarget;
    int openingStep = 0;
    int openingPage = 0;
    int popupTutorialPage = 0;
    // The store's own tab the header shortcuts asked for.
    int shopTab = 0;
    int optionPresses = 0;
    // Asked by the summon scene: show the character information of this data id on the party tab.
    bool showCharacterInfo = false;
    int characterInfoId = -1;
    // The unit the party tab's hook showed for a pending summon (null when none matched).
    PlayerInfo* shownPendingUnit = nullptr;
    int enterSoundCalls = 0;

    RXAnimationInfo* menuAni = nullptr;     // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;    // "velmarch_menu1"
    RXAnimationInfo* menu2Ani = nullptr;    // "velmarch_menu2"
    RXAnimationInfo* unitAni = nullptr;     // "menu_unit"
    RXAnimationInfo* eventAni = nullptr;    // "event"
    RXAnimationInfo* aloneFxAni = nullptr;  // "alone_fx"
    RXTicker flyBonusTicker;
    RXTicker guideArrowTicker;
    RXTicker arenaLoadingTicker;
    // The six active-skill slots' cast effects (0 the job skill).
    bool skillCastEffect[6] = {};
    RXTicker skillCastTickers[6];

    // --- What the dungeon tab uses of the main lobby (LobbyMainDungeon.cpp)
    // The ranking popup over the open tab (kind 4 Fenrir's world-boss board): the rows and
    // the own row are borrowed from their owner while it is open.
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

    // --- The magic box's equip effect (MagicBoxManager::setEquipEffect starts it for a worn
    // piece): the slot it plays on (-1 while none plays) and its playback, which the gear strip
    // draws.
    int equipEffectSlot = -1;
    RXTicker equipEffectTicker;

private:
    // The body of the open tab (paint step 6).
    void drawTabBody(unsigned char enabled);
    void runEnterHook(int tab);
    RXUICanvas* screenOfTab(int tab) const;
};
