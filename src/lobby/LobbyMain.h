#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "engine/RXStringTable.h"
#include "graphics/RXKeptText.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "lobby/LobbyDailyQuestPopup.h"
#include "platform/Geometry.h"
#include "platform/TextField.h"
#include "player/REWARD_INFO.h"

class ArenaPlayerInfo;
class EventInfo;
class GearInfo;
class GearSlotInfo;
class VehicleInfo;
class WingInfo;
class QuestInfo;
class MailInfo;
namespace Json {
class Value;
}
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
//   header, its columns, the store jump, currency bars ......... LobbyMainHeader.cpp
//   damage meter, active-skill bar, skill popup, fly bonus .... LobbyMainBattle.cpp
//   battle speed popup ........................................ LobbyMainBattleSpeed.cpp
//   battle bottom panels and the escape ....................... LobbyMainBattlePanels.cpp
//   gear strip, slot badges, gear information popups ......... LobbyMainGear.cpp
//   gear-slot enchant popup .................................. LobbyMainGearEnchant.cpp
//   unit and hero stat popups ................................ LobbyMainInfoUnit.cpp
//   item panel, vehicle, god-weapon and wing popups ........... LobbyMainInfoItem.cpp
//   ranking list and top-three popups ........................ LobbyMainRanking.cpp
//   another player's profile ................................. LobbyMainProfile.cpp
//   information popups, magic box, options ................... LobbyMainInfo.cpp
//   magic-box widget, automatic-opening popup 4 .............. LobbyMainMagicBox.cpp
//   hero promotion popup 23 .................................. LobbyMainPromotion.cpp
//   guide quest panel ........................................ LobbyMainGuideQuest.cpp
//   contents-open guide ...................................... LobbyMainContentsGuide.cpp
//   energy saving, opening story, popup 15 ................... LobbyMainEnergy.cpp
//   offline reward .......................................... LobbyMainOffLine.cpp
//   attendance, daily quest claims ........................... LobbyMainAttendance.cpp
//   hourly supply, first purchase, new seven-day .............. LobbyMainSupply.cpp
//   hunting and blessing timers .............................. LobbyMainHunting.cpp
//   spending-event list ...................................... LobbyMainConsumeEvent.cpp
//   time tickets ............................................ LobbyMainTicket.cpp
//   options popup and its bottom buttons ...................... LobbyMainOption.cpp
//   account link, conflict, deletion and logout ............... LobbyMainAccount.cpp
//   nickname and coupon popups ................................ LobbyMainNickname.cpp
//   start notice and the help entries ......................... LobbyMainNotice.cpp
//   mail popup ................................................ LobbyMainMail.cpp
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
    static constexpr int kPopupHeroPromotion = 23;
    static constexpr int kPopupHuntingEvent = 26;
    static constexpr int kPopupChallenge = 29;
    static constexpr int kPopupNew7Day = 38;
    static constexpr int kPopupNotice = 40;
    static constexpr int kPopupHeroStat = 21;
    static constexpr int kPopupVehicleInfo = 30;
    static constexpr int kPopupGodWeaponInfo = 31;
    static constexpr int kPopupWingInfo = 32;
    static constexpr int kPopupTop3Ranking = 35;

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
    // Whether the open tab's screen has the screen to itself: no popup, reward or message over
    // it. Its own touch handlers get a touch only when its press came then.
    bool tabTakesTouch() const;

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

    // --- first-time flows (LobbyMainFlows.cpp)
    // At most one a frame, in order: offline reward, start notice, account-link reward, the
    // offers after a stage won or lost, the new seven-day popup.
    void procFirstTimeFlows();
    // No tutorial, no contents-opened popup and no contents-open guide.
    bool isCalm() const;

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
    // A plain backdrop with the bottom bar, for the lobby screens whose own bodies are not
    // built yet, so the player always has the bar to go back.
    void drawScreenFrame(unsigned char enabled);

    // --- arena (LobbyMainArena.cpp)
    static constexpr long long kArenaRefetchSeconds = 301;
    // The guild tab as a member enters it: the guild's information (members and their battle
    // data, the lobby's walkers) is fetched first unless it came less than 301 seconds ago;
    // without a guild the tab opens at once on the create-or-join screen.
    void doEnterGuild();
    static constexpr long long kGuildRefetchSeconds = 301;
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
    void drawGuideQuestInfo(unsigned char enabled);
    void drawMagicBox(unsigned char enabled);

    // --- information popups, tickets, magic box, options (LobbyMainInfo.cpp)
    void doButtonShowMagicBoxLevelupPopup();
    void drawReduceEnergyMode();
    void drawStateOpening();

    // The icons' shared menus.
    void loadMenuAnimations();
    // --- Information popups: units, the hero's stats, items, vehicles, god weapons and wings
    // (LobbyMainInfoUnit.cpp, LobbyMainInfoItem.cpp)
    // An amount as the sheets show it (its display text where it has one).
    static std::string displayText(const RXInteger& v);
    // Popup 1 for a unit; the party screen's preview shows its figure.
    void doButtonUnitInfoPopup(PlayerInfo* unit);
    void drawUnitInfoOverRewards(unsigned char enabled);
    // A unit icon of the profile: the profile closes with result 1 and comes back afterwards.
    void doHideShowUnitInfoPopup(PlayerInfo* unit);
    // Popup 21 on tab 0; pressing the open tab again changes nothing.
    void doButtonShowHeroStatPopup();
    void doButtonHeroStatInfoPopupTap(int tab);
    void doSetHeroStatInfoPopupTap(int tab);
    void doButtonHeroStatInfoPopup() { hidePopup(-1, 1, 0); }
    // The text of one ability line of the hero stat sheet: "%.2f%%" of the shown value,
    // reductions (10000 - s) and bonuses (s - 10000) clamped at 0.
    static std::string heroStatLineText(int slot, long long value);
    // Any item icon: a god-weapon, vehicle or wing material (not on their own screens) or
    // record opens popup 30, 31 or 32; an asset or a costume the item panel; anything else
    // nothing.
    void doButtonShowItemInfoPopup(int id);
    void doButtonShowPackageItemInfoPopup(int id);
    void doButtonHideItemInfoPopup();
    // The item panel over everything (paint step 13), with its own canvas.
    void drawItemInfoPopup(unsigned char enabled);
    // Popups 30, 31 and 32 for one of the player's own records; an unknown id opens nothing.
    void doShowVehicleInfoPopup(int id);
    void doShowGodWeaponInfoPopup(int id);
    void doShowWingInfoPopup(int id);
    // The profile's icons: the id waits until the profile has closed with result 30 to 32.
    void doHideShowVehicleInfoPopup(int id);
    void doHideShowGodWeaponInfoPopup(int id);
    void doHideShowWingInfoPopup(int id);
    // The growth screens' shortcuts: the content's hint while it is locked, else the tab.
    void doButtonShowRuneMenu(unsigned char fromMain);
    void doButtonShowGodWeaponInfoPopup(unsigned char fromMain);
    void doButtonShowWingInfoPopup(unsigned char fromMain);
    void doButtonShowVechiclePopup(unsigned char fromMain);
    void doButtonShowPetInfoPopup(unsigned char fromMain);
    void doButtonShowItemSetting() {}
    PlayerInfo* infoUnit = nullptr;
    int heroStatTab = 0;
    // The stat sheet's texts by object, written when tab 0 is chosen and drawn every frame.
    std::vector<std::pair<int, std::string>> heroStatSheet;
    SCROLL heroStatScroll;
    platform::Rect heroStatView;
    RXUICanvas itemInfoCanvas;
    bool itemInfoOpen = false;
    int itemInfoId = -1;
    std::string itemInfoName, itemInfoAmount, itemInfoDesc;
    VehicleInfo* infoVehicle = nullptr;
    PlayerInfo* infoGodWeapon = nullptr;
    WingInfo* infoWing = nullptr;
    bool infoSpecial = false;
    int pendingVehicleId = -1, pendingGodWeaponId = -1, pendingWingId = -1;
    // The material block of popups 30 to 32: item id (below 1 none), name, amount, description.
    int infoMaterial = 0;
    std::string infoMaterialName, infoMaterialAmount, infoMaterialDesc;
    RXAnimationInfo* infoGodWeaponAni = nullptr;
    RXTicker infoFigureTicker;

    // --- Rankings (LobbyMainRanking.cpp)
    // Popup 2: the caller's rows under the own row (item 0); any tap closes it, the back key
    // does not. The rows stay the caller's and must outlive the popup.
    void doShowRanking(int kind, std::vector<BattleRankingInfo*>* list, BattleRankingInfo* own);
    // Popup 35: the podium (rankingPodium, filled by the caller) over the same list.
    void doShowTop3Ranking(int kind, std::vector<BattleRankingInfo*>* list, BattleRankingInfo* own);
    // Popup 35 again with what the last doShowTop3Ranking stored, its list at the start.
    void doShowRestoreTop3Ranking();
    void doCloseRanking();
    // "<difficulty name>  <chapter> - <stage>" of a packed stage score; a difficulty without
    // a name row gives "".
    static std::string stageScoreText(long long score);
    int rankingKind = -1;
    std::vector<BattleRankingInfo*>* rankingList = nullptr;
    BattleRankingInfo* rankingOwn = nullptr;
    bool top3Open = false;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> rankingPodium;
    RXTicker podiumTickers[3][4];
    SCROLL rankingScroll;
    platform::Rect rankingWindow;

    // --- Another player's profile (LobbyMainProfile.cpp)
    // Request 44 first when the player's battle data is not loaded.
    void doShowPlayerInfo(std::shared_ptr<ArenaPlayerInfo> player);
    void doNetShowPlayerInfoOk(std::shared_ptr<ArenaPlayerInfo> player);
    void doRestoreShowPlayerInfo();
    void drawPlayerInfo(unsigned char enabled);
    void doHideShowArenaSkillInfo(SkillInfo* skill);
    // The value text of one row of the profile's stat list.
    static std::string profileStatText(int stat, long long value);
    // A nickname from the server with its colour mark-up removed.
    static std::string plainNickname(const std::string& name);
    std::shared_ptr<ArenaPlayerInfo> profilePlayer;
    bool profileOpen = false;
    bool profileRestore = false;
    RXUICanvas profileCanvas;
    SCROLL profileList;
    platform::Rect profileListRect;
    RXTicker profileTickers[4];
    // Another player's skill the profile opens popup 3 for once it has closed.
    SkillInfo* pendingSkill = nullptr;

    // --- members
    PlayerBattleInfo* accountProfile = nullptr;
    // The tab left by the last setState; init re-enters it.
    int previousTab = kTabMain;
    // The lobby state the main lobby was entered from (the lobby manager's keepPrevious).
    int previousLobbyState = -1;
    // This frame's input flags (paint step 4, step 10 for the popup).
    bool bodyInput = false;
    // The touches (by id) whose press went to the open tab's screen.
    std::array<bool, 5> tabTouches{};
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
    RXTicker guideArrowTicker;
    RXTicker arenaLoadingTicker;

    // --- What the dungeon tab uses of the main lobby (LobbyMainDungeon.cpp)
    // Where a content guide points on the dungeon and castle tabs: the dungeon rows and the
    // castle's building places move it onto the button of the guided content as they draw;
    // the guide's hand goes there (LobbyMainContentsGuide.cpp).
    float guidePointerX = 0.0f, guidePointerY = 0.0f;
    platform::Vec2 guidePointer() const;
    LobbyDailyQuestPopup dailyQuestPopup;

    // --- Magic-box widget and its automatic-opening popup 4 (LobbyMainMagicBox.cpp)
    // Popup 4's selectors (popupArg).
    static constexpr int kMagicBoxNoSelector = 0;
    static constexpr int kMagicBoxGradeSelector = 1;
    static constexpr int kMagicBoxCountSelector = 2;
    static constexpr int kContentMagicBox = 31;
    static constexpr int kTextBoxLevelNeeded = 1287;  // "[num]" the needed box level
    // Popup 4, or the content hint while the magic box's automatic opening is locked.
    void doButtonShowMagicBoxAutoSettingPopup();
    void setMagicBoxAutoSettingInfo();
    void doButtonSetAutoMagicBox();
    void doButtonSetAutoOffMagicBox();
    void doButtonShowGradeMagicBox() { popupArg = kMagicBoxGradeSelector; }
    void doButtonShowAutoCountMagicBox() { popupArg = kMagicBoxCountSelector; }
    void doButtonHideMagicBoxAutoSelectPopup() { popupArg = kMagicBoxNoSelector; }
    void doButtonSelectGradeMagicBox(int grade);
    // A row above the box level only says which level opens it.
    void doButtonSelectAutoCountMagicBox(int row);
    void doButtonMagicBox() {}
    // The coloured grade title the selector rows and the grade button show.
    static std::string magicBoxGradeText(int grade);
    std::string magicBoxGradeInfo, magicBoxCountInfo;
    RXTicker magicBoxAutoTicker;
    // --- Hero promotion popup 23 (LobbyMainPromotion.cpp)
    static constexpr int kTextQuestReward = 842;
    void doButtonHeroPromotion();
    void drawOnePromotionQuest(platform::Vec2 pos, QuestInfo* quest, unsigned char enabled);
    // Pays a claimable quest's first reward under "PQR" + its id; nothing otherwise.
    void doButtonPromotionQuestReward(QuestInfo* quest);
    // The next stage once every quest of this one is rewarded; the last stage stays.
    void doButtonPromotionUpgrade();
    // Never shown: nothing opens the bonus view.
    void doShowPromotionBonusPopup() { popupArg = 1; }
    void doHidePromotionBonusPopup() { popupArg = 0; }
    void drawPromotionBonusPopup(unsigned char) {}
    // The share of a bar: 0 for a goal of 0 or below, at most 1.
    static float promotionBarShare(long long progress, long long goal);
    // What a quest row counts: a kind-2 quest is done or not (0/1 or 1/1).
    static void promotionQuestCount(QuestInfo* quest, long long* progress, long long* goal);
    unsigned char promotionEffect = 0;
    RXTicker promotionEffectTicker;

    // --- Guide quest panel (LobbyMainGuideQuest.cpp)
    static constexpr int kGuideAtRest = 0, kGuideSlideOut = 1, kGuideSlideBack = 2;
    // A finished quest pays under "GQR" + its id and the panel slides on; an unfinished one
    // takes its kind's shortcut (dungeons, the magic box, the castle's buildings, the arena).
    void doButtonGuideQuestInfo();
    // The quest the panel shows: the one just paid while it slides out.
    QuestInfo* guideQuestShown() const;
    static std::string guideQuestProgressText(QuestInfo* quest, bool ready);
    // Whether the marker shows for an index of the repeat chain.
    static bool guideQuestMarked(int index);
    platform::Vec2 guideQuestPos, guideQuestOutPos, guideQuestHomePos;
    int guideQuestSlide = kGuideAtRest;
    QuestInfo* guideQuestLeaving = nullptr;
    RXKeptText<RXInteger, RXInteger, bool> guideProgressText;
    RXKeptText<RXInteger> guideAmountText;
    RXKeptText<RXInteger> boxLevelText;  // the magic box widget's level

    // --- Energy saving, the opening story and popup 15 (LobbyMainEnergy.cpp)
    static constexpr int kPopupTutorial = 15;
    // The black screen with the clock and the stage's progress; any tap or Back ends it.
    void doButtonCancelReduceEnergyMode();
    // No caller: each ends the screen, the first also offers the ad battle speed.
    void doButtonReduceEnergyModeADBattleSpeed();
    void doButtonReduceEnergyModeAdMerge() { doButtonCancelReduceEnergyMode(); }
    void doButtonReduceEnergyModeCostume() { doButtonCancelReduceEnergyMode(); }
    // One page on (a tap anywhere); past the last page the story ends.
    void doButtonOpeningNext() { advanceOpeningPage(); }
    void advanceOpeningPage();
    void doButtonSkip();
    void doShowPopupTutorial(int page);
    void doHidePopupTutorial();
    void doButtonDoNotShowOnToday();
    bool openingTapAdvances = false;
    float openingTime = 0.0f;
    RXAnimationInfo* openingAni = nullptr;  // "opening1"
    RXTicker openingTicker;
    RXTicker energyBoxTicker;
    RXTicker popupTutorialTicker;

    // --- Contents-open guide (LobbyMainContentsGuide.cpp)
    // One frame of the guide: where the hand points and whether the guide ends.
    void drawContensOpenGuide();
    // Bottom-bar button i's point, where the guide's hand points on the way back to a tab.
    static platform::Vec2 guideBarPoint(int i);
    RXTicker guideHandTicker;

    // --- What the hero screen uses of the main lobby (LobbyMainHeroHooks.cpp)
    // The active-skill bar's press on an open, empty slot: the hero screen (through the bottom
    // bar) on its skills tab.
    void doButtonOpenHeroSkills();
    // --- Header, battle controls and battle panels (LobbyMainHeader.cpp, LobbyMainBattle.cpp,
    //     LobbyMainBattleSpeed.cpp, LobbyMainBattlePanels.cpp)
    // Header: the player, the currencies with their store jumps, the time pass and the stage's
    // progress, on the normal stage only; then the two button columns and the damage meter.
    void drawHeaderInfo(unsigned char enabled);
    void drawHeaderMenu(unsigned char enabled);
    // The columns and the damage meter's panels back where init puts them.
    void resetHeaderMenuPos();
    // The store's charge shop at the section of a currency: kinds 0 and 1 section 2 (gold and
    // jewels), 2 section 0 (Pemberlo), 3 section 3 (time tickets); nothing more when the store
    // is closed (its unlock hint shows instead).
    void doButtonHeaderGoShop(int kind);
    static int headerShopSection(int kind);
    // The time pass badge's frame of row 64: 15 up to a week left, 16 beyond.
    static int timePassFrame(long long secondsLeft) { return secondsLeft <= 604800 ? 15 : 16; }
    void drawAssetInfoBaseForGuild(platform::Vec2 pos);
    // Currency bars and banners no screen draws in this game.
    void drawAssetInfo(unsigned char enabled, unsigned char withSwitch, int type);
    void drawAssetInfoBase(platform::Vec2 pos);
    void drawAssetInfoBaseForShop(platform::Vec2 pos);
    void drawAssetInfoBaseForParty(platform::Vec2 pos);
    void drawMainternenceTimeBanner();
    void doOpenBanner() {}
    // The column positions (only x moves; the right one is eased but draws from fixed places).
    platform::Vec2 headerLeftPos, headerLeftTarget, headerRightPos, headerRightTarget;
    // The store jump's last kind asked for (-1 none).
    int shopTab = -1;
    RXTicker bossButtonTicker;
    float maintenanceBannerTime = 0.0f;
    // The header's texts, formatted again only when their values change.
    RXKeptText<RXInteger, RXInteger> expText;
    RXKeptText<RXInteger, unsigned> levelText;
    RXKeptText<RXInteger> goldText;
    RXKeptText<RXInteger, RXInteger> jewelText;

    // Damage meter: a fighter panel from the left, a skill panel from the right, the hero's
    // buffs. A toggle starts a one-second slide; closed panels draw until it has run out.
    void doShowDamageMeter();
    void drawDamageMeter();
    void drawDamageMeterButton(platform::Vec2 pos, unsigned char enabled);
    // One step of a shown value toward its total (e = dt x 10 clamped to 0..1), in double
    // precision so that totals beyond 2^24 are reached as closely as small ones.
    static std::uint64_t easeDamageMeterValue(std::uint64_t shown, std::uint64_t total, float dt);
    bool damageMeterShown = false;
    float damageMeterSlideTime = 0.0f;
    platform::Vec2 damageMeterUnitPos, damageMeterUnitTarget, damageMeterSkillPos, damageMeterSkillTarget;
    RXTicker damageMeterTicker;
    RXKeptText<RXInteger> totalPowerText;

    // Active-skill bar: the five deck slots, the job skill and the automatic-casting switch.
    void drawActiveSkills(unsigned char enabled);
    void drawOneActiveSkill(SkillInfo* skill, platform::Vec2 pos, int index, unsigned char enabled);
    // The cooldown pie's end angle: the integer part of left / full x 365 (a full cooldown
    // overlaps its start by 5 degrees); 0 without a full cooldown.
    static int cooldownPieEnd(float left, float full);
    void doButtonSkillAutoOnOff();
    // pos 0 to 4 a deck slot, -1 the job skill.
    void doButtonSelecteSkill(int pos);
    // Popup 3 for one of the player's skills, or another player's.
    void doButtonShowSkillInfo(SkillInfo* skill);
    void doButtonShowArenaSkillInfo(SkillInfo* skill);
    // Popup 3's drawing; it draws over the reward overlays (paint step 13), whose icons open it.
    void paintSkillInfoPopup(unsigned char enabled);
    // Index 0 the job skill, 1 to 5 the deck slots; set by SkillBattleInfo::doSkill on tab 1.
    bool skillCastEffect[6] = {};
    RXTicker skillCastTickers[6];
    RXTicker skillAutoTicker;
    RXTicker emptySlotTickers[5];
    SkillInfo* skillInfoSkill = nullptr;
    bool skillInfoOtherPlayer = false;

    // Battle speed popup (popup 12): charges, refill time, the double-speed gauge.
    void doShowBattleSpeedPopup();
    void doButtonADBattleSpeedUp();
    void doBattleSpeedActive() { hidePopup(1, 1, 0); }
    void doStopBattleSpeed() { hidePopup(2, 1, 0); }
    // No screen reaches these.
    void drawBattleSpeedInfo(unsigned char enabled);
    void drawAdBattleSpeedPopup(unsigned char) {}
    void doShowAdMBattleSpeed();
    void doButtonBattleTimeEventShowAD() {}
    void doButtonOkBattleTimeEventShowAD(unsigned char) {}
    void doButtonAdBattleSpeed() {}
    void doButtonJewelBattleSpeedPopup() {}
    void doButtonJewelBattleSpeed() {}
    void doButtonEtcGameSpeed();
    void doButtonAdJumpBattle() { popupArg = 1; }
    void doAdJumpBattle() { popupArg = 1; }
    RXTicker battleSpeedTicker;

    // Bottom panels of the guild boss, guild dungeon and dungeon battles, with the escape.
    void drawGuildBossBottomUI(unsigned char enabled);
    void drawGuildDungeonBottomUI(unsigned char enabled);
    void drawDungeonBottomUI(unsigned char enabled);
    void doButtonEscape();
    // The shown damage's step on the guild panels: a tenth of the gap, in single precision,
    // truncated (a gap below 10 stays).
    static long long easeGuildPanelDamage(long long shown, long long total);
    // Cleared by the battle starts: the first panel frame sets the ranking list up.
    bool bottomListReady = true;
    SCROLL bottomScroll;
    platform::Rect bottomClip;

    // Fly bonus: a gift every five minutes over the main tab.
    static constexpr float kFlyBonusSeconds = 300.0f;
    void drawFlyBonus(unsigned char enabled);
    void setFlyBonusDestRandPos();
    void doButtonGetFlyBonus();
    // The amount of one row: base + ((level - 1) x per-level tenths) / 10 in 64 bits, capped.
    static long long flyBonusAmount(long long base, long long perLevelTenths, long long cap, long long level);
    // Stage shortcuts no screen reaches.
    void doButtonShowStageRanking();
    void doButtonGoNextBattle();
    void doButtonJoinNormalUnitInBattle() {}
    float flyBonusTimer = kFlyBonusSeconds;
    float flyBonusArea[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    platform::Vec2 flyBonusPos, flyBonusDest;
    bool flyBonusArrived = false;
    bool flyBonusClaimed = false;
    RXTicker flyBonusTicker;
    RXAnimationInfo* treasureAni = nullptr;  // "treasurebox"
    // --- Gear strip, gear information and gear-slot enchant (LobbyMainGear.cpp, LobbyMainGearEnchant.cpp)
    static constexpr int kPopupGearInfo = 20;
    static constexpr int kPopupGearInfoEnchant = 36;
    static constexpr int kPopupGearSlotEnchant = 37;
    // Sub-states of popup 37 (popupArg).
    static constexpr int kEnchantView = 0;
    static constexpr int kEnchantAnimating = 1;
    static constexpr int kEnchantSucceeded = 2;
    static constexpr int kEnchantFailed = 3;
    // The nine worn pieces with their slot badges, the content locks and the hero stat button;
    // the argument enables the buttons.
    void drawGears(unsigned char enabled);
    // The panel shake, run before anything else of the main tab.
    void drawGearShake();
    // The slot's enchant-level badge; the size is multiplied by the popup scale when asked.
    void drawGearSlotUpgradeIcon(platform::Vec2 pos, GearInfo* gear, GearSlotInfo* slot, float size, bool popupScaled);
    void drawGearSlotUpgradeIcon(platform::Vec2 pos, int frame, int level, float size, bool popupScaled);
    // Popup 20 (nothing opens it) and the close of popups 20, 36 and 37 (result -1).
    void doButtonShowGearInfoPopup(GearInfo* gear);
    void doButtonHideGearInfoPopup();
    // Popup 36: one worn piece with its slot's enchant; its enchant button leads to popup 37.
    void doButtonShowGearInfoEnchantPopup(GearInfo* gear);
    void doButtonShowGearSlotEnchantPopup();
    // Popup 37.
    void doShowGearSlotEnchantPopup();
    // Slots 0 to 8; any other selects 0.
    void doButtonSlotSelect(int slot);
    // One attempt on the selected slot: rolls, pays (a failure too), logs, reports and uploads.
    // Nothing at all when the slot can no longer be enchanted.
    void doButtonGearSlotEnchant();
    void drawEnchantingAnimation();
    void drawEnchantSuccess();
    void drawEnchantFail();
    void doButtonEnchantAniSkip();
    void doButtonEnchantEnd();
    // The store's package list at the enchant stones.
    void doButtonGearEnchantShop();
    GearInfo* popupGear = nullptr;
    int equipEffectSlot = -1;
    RXTicker equipEffectTicker;
    unsigned char gearShakeOn = 0;
    float gearShakeTime = 0.0f;
    float gearShakePower = 0.0f;
    float gearShakeX = 0.0f;
    int enchantSlot = 0;
    GearSlotInfo* enchantSlotInfo = nullptr;
    unsigned char enchantSucceeded = 0;
    unsigned char enchantResultShown = 0;
    RXTicker enchantAniTicker;
    RXTicker enchantResultTicker;
    RXTicker enchantSelectTicker;
    float enchantResultScale = 0.0f;
    // The result screen's play has ended: a tap now goes back to the slot view.
    unsigned char enchantResultPlayed = 0;

    // --- rewards, timers and tickets: offline reward, attendance and daily quests, hourly
    // supply, first purchase, new seven-day, hunting and blessing, spending events, time
    // tickets (LobbyMainOffLine.cpp, LobbyMainAttendance.cpp, LobbyMainSupply.cpp,
    // LobbyMainHunting.cpp, LobbyMainConsumeEvent.cpp, LobbyMainTicket.cpp)
    static constexpr int kPopupFirstPurchase = 33;
    static constexpr int kPopupConsumeEventList = 41;
    // What the reward popups draw first: the popup motion's size and alpha for what follows,
    // and with a close, the shared panel area whose outside closes (a tap outside it).
    void applyPopupMotion();
    void drawPopupOutsideClose(bool input, std::function<void(int)> close);

    // Popup 10. Opens over the accrued amounts (sound "100003"; an ad is asked for when none
    // is loaded). A claim pays once: only while popup 10 is open and not closing, and it
    // zeroes what it paid, so a tap during the close or a late ad completion pays nothing.
    void doShowOffLine();
    void doButtonShowAdOffLineReward();
    void doADGetOffLineReward() { doButtonGetOffLineReward(1); }
    void doButtonGetOffLineReward(unsigned char withAd);
    // The offline bonus of the laboratory, in percent (0 while its line is not researched).
    static int offLineBonusPercent();
    // The away-time cap in seconds: the base cap plus the laboratory's extra time.
    static unsigned int offLineCapSeconds();
    std::vector<REWARD_INFO*> offLineRewardList;
    SCROLL rewardScroll;

    // Popup 5, the seven-day attendance: a claim re-checks that the day can be claimed.
    void doShowReward7Days();
    void drawOneReward7Days(platform::Vec2 pos, int day, unsigned char enabled);
    void doButtonGetReward7Days(int day);
    void doButtonHideReward7DaysPopup() { hidePopup(-1, 1, 0); }
    // Popup 6 (LobbyDailyQuestPopup draws it): opening, and the jump of an unfinished quest.
    void doShowDailyQuest();
    void doButtonGetRewardDailyQuest(QuestInfo* quest);
    void doButtonGetCountRewardDailyQuest(int k);

    // Popup 17, the hourly supply. Claims made before today's 00:00 are cleared; a supply
    // of this hour not yet claimed is the one to claim; nothing during a guided tutorial.
    void checkTimLimitSupply();
    void doShowTimeLimitSupply();
    // A tap claims the supply of this hour; when the hour has passed it grants nothing and
    // closes (the popup also has its close and Back for that).
    void doGetTimeLimitSupply();
    int timeLimitSupplyIndex = -1;
    bool timeLimitSupplyReady = false;
    RXTicker supplyTicker;
    // Popup 33, the first-purchase offer (rewards of "rewardtable" group 279006).
    static constexpr int kFirstPurchaseGroup = 279006;
    void doShowFirstPurchaseRewardPopup();
    REWARD_INFO firstPurchaseRewards[6];
    int firstPurchaseRewardCount = 0;
    // Popup 38, the new seven-day event.
    void doButtonNew7DayPopup();
    void doButtonNew7DayReward();
    void draw7DayFinalReward(platform::Vec2 pos);
    RXTicker new7DayTicker;
    RXTicker showcaseTicker;

    // Popup 26: the blessing (while time pass 1 is active) or the hunting event's budget.
    // Start and pause ask first; a start with nothing left says so (UI 1956).
    void doButtonBlessing();
    void doShowHuntingEventPopup();
    void doButtonBlessingStart(bool bless);
    void doButtonBlessingStop(bool bless);
    void doBlessingStart(bool bless);
    void doBlessingStop(bool bless);
    void doButtonGotoBlessingShop();
    RXTicker blessTicker;

    // Popup 41, the spending events that are on, as they were when it opened.
    void doShowConsumeEventListPopup();
    void doButtonShowConsumeEvent(int index) { hidePopup(index, 1, 0); }
    // False from Wednesday 23:55 through Thursday 00:05 (game clock), when they reset.
    static bool isConsumeEventValidDayTime();
    // The dates of a row: "MM/DD  00:05    ~    MM/DD  23:55", the end five minutes early.
    static std::string consumeEventDates(const EventInfo& event);
    std::vector<EventInfo*> consumeEventList;
    SCROLL consumeScroll;
    // Event tab entry: the main tab's events button opens popup 41, which after the spending
    // events also lists the running events of kinds 0 to 9 that have a screen or popup
    // (LobbyMainEventEntry.cpp). Row frame of an event in popup 41: kinds 10 to 18 frames 1 to
    // 9, kinds 0 to 9 frames 10 to 19; frame 20 the events button.
    void drawEventEntryButton(unsigned char enabled);
    static bool isListedInEventPopup(const EventInfo& event);
    static int consumeEventFrame(int kind);
    static constexpr int kEventEntryFrame = 20;

    // Popup 22, the time tickets: 300-second tickets (300008 with its pair) spent on a timer
    // ending at reduceTicketEndTime. On the close of the use button the tickets owned then,
    // at most the count, are spent with the tag and the callback runs once, reading
    // reduceTicketCount (0 again afterwards); with none owned nothing is spent or run.
    static constexpr int kTicketSeconds = 300;
    void doButtonShowUseReduceTimeTicketPopup(_FILETIME end, std::string tag, std::function<void()> action);
    // min(owned, max(1, ceil(seconds left / 300))); changes nothing.
    int getReduceTicketCount(_FILETIME end) const;
    void setReduceTicketCount() { reduceTicketCount = getReduceTicketCount(reduceTicketEndTime); }
    // The -1 and +1 buttons: within 0 and the owned tickets, never more than 300 s past the end.
    void doButtonTicketSetQuantity(int delta);
    // The use button: closes with result 0 when a callback is set.
    void doButtonUseTicket();
    void closeUseReduceTimeTicketPopup();
    // Seconds left after the chosen tickets (R - 300 x count), and whether they overshoot
    // the end by more than one ticket.
    long long getAddReduceRemainTime() const;
    bool isAddReduceTicketTimeOver() const { return getAddReduceRemainTime() < -kTicketSeconds; }
    _FILETIME reduceTicketEndTime{};
    std::string reduceTicketTag;
    std::function<void()> reduceTicketAction;
    int reduceTicketCount = 0;
    // --- Options, account, nickname, notice and mail popups (LobbyMainOption.cpp,
    //     LobbyMainAccount.cpp, LobbyMainNickname.cpp, LobbyMainNotice.cpp, LobbyMainMail.cpp)
    // Options popup (9): row types 0 player id, 1 music, 2 effects, 3 push, 4 night push;
    // the kr language adds 0, 3 and 4. Bottom button types 0 to 10 (others: no title, nothing).
    static constexpr int kPopupMail = 14;
    static constexpr int kPopupLinkSelect = 18;
    static constexpr int kPopupLinkConflict = 19;
    static constexpr int kPopupNickname = 27;
    static constexpr int kPopupCoupon = 28;
    // Settings holding the web pages the options open.
    static constexpr const char* kInquiryUrlSetting = "INQUIRY_URL";
    static constexpr const char* kGameTermsUrlSetting = "GAME_TERMS_URL";
    static constexpr const char* kTermsHostSetting = "TERMS_HOST";
    static constexpr const char* kTermsHostDefault = "https://terms.example.invalid";
    void doShowOption();
    void drawOneOption(platform::Vec2 pos, int type, unsigned char enabled);
    void doButtonOptionBar(int type);
    std::string getBottomOptionTitle(int type) const;
    void doBottomButtonOption(int type);
    std::vector<int> optionRows;
    // Options members nothing reaches yet: the language choice (UI 583, then a return to the
    // title after an upload), the low-graphics switch (UI 380, "LOWGRAPHIC"), the battle zoom
    // ("ZOOM_IN"), the older panel's sound switches, the two "kr" agreement pages, the promotion
    // and inquiry hooks and the program's end.
    void doButtonLanguageChange(int language);
    void doChangeLanguage(int language);
    int getLanguageIdx(int language) const;
    void doButtonLowDeviceMode();
    void doLowDeviceMode();
    void doButtonZoomIn();
    void doButtonSoundMusicOnOff();
    void doButtonSoundEffectOnOff();
    void doShowAgreement1();
    void doShowAgreement2();
    void doOpenNotice();
    void doHelpMail();
    void application_Quit();
    // The one scroll list of the open popup (options rows, link providers, mails).
    SCROLL popupScroll;

    // Account link (18, 19), deletion and logout.
    void doLinkAccount();
    void setScrollLinkAccount();
    void hideLinkAccountSelect();
    void doHiveLinkAccount(std::string provider);
    void onLinkAccountSuccess();
    void onLinkAccountFail();
    void onLinkAccountCancel();
    void onLinkAccountConflict();
    void LinkAccountSuccessPopup();
    void doGetAccountLinkReward();
    // Pays the link rewards under "LAR" once per account: the profile's linkRewardPaid
    // ("LINK_REWARD" of "player_battle") records the payment, and a second call pays nothing.
    void doAccountLinkReward();
    void doButtonConflictKeepAccount();
    void doButtonConflictSwitchAccount();
    void onSwitchAccountSuccess();
    void onSwitchAccountErrorExit();
    void doShowDeleteAccountPopup();
    void doDeleteAccount();
    void doAccountRemove_Logout();
    void doAccountRemove_Complete();
    void doLogOutBeforeUploadSaveData();
    void doShowLogOutPopup();
    void doLogout();
    void onLogoutSuccess();
    void onLogoutFail();
    void doSavefiledelete();
    void doShowLinkAccountPopup();
    void doAccountRemove_Disconnect();
    void doAccountRemove();
    void accountRemoveCompletePopup();
    // Withdrawal and the older logout path, with no caller: the withdrawal question (UI 978),
    // its success (agreements cleared, local saves removed, back to the title, account 0).
    void doShowGameWithdrawalPopup();
    void doGameWithdrawal();
    void onWithdrawalSuccess();
    void onWithdrawalFail();
    void doBeforeLogout();
    void doButtonLinkAccountSuccess();
    // The SDK's keep result came while popup 19 was still closing: close the options it opens.
    bool conflictKeptClose = false;

    // Nickname (27) and coupon (28) popups with their text fields.
    static constexpr const char* kNicknameField = "NICK_NAME";
    static constexpr const char* kCouponField = "COUPON";
    void setInputNickNameEditBox();
    void setInputCouponEditBox();
    void doShowNickNamePopup();
    void doShowCouponPopup();
    void doNickNameChange();
    void hideNickNamePopup();
    void nickNameChangeComplete();
    void nickNameChangeFail();
    void hideCouponPopup();
    void doGetCouponReward();
    void removeTextBox();

    // Start notice (40) and the help entries.
    void doShowNoticePopup();
    void hideNoticePopup();
    void doButtonOnOffNotice();
    void doButtonNoticeGoToShop();
    // The notice's picture part and store tab as the remote configuration gave them, or -1
    // when the sheet has no such row or the store no such tab.
    int noticePicturePart() const;
    int noticeShopTab() const;
    void doButtonShowCaseHelpPopup(int type, int page);

    // Mail popup (14): popupArg 0 list, 1 one mail, 2 waiting, 99 deciding after the
    // delete-all, 100 waiting for a chain. Every failure returns to the list.
    static constexpr int kMailList = 0, kMailOne = 1, kMailWaiting = 2, kMailDecide = 99, kMailChain = 100;
    void doRequestRefreshMail();
    void doShowMail();
    void drawOneMail(platform::Vec2 pos, MailInfo* mail, int index, unsigned char enabled);
    void doButtonOneMail(int index);
    void doShowPurchasingMailPopup(MailInfo* mail);
    void doRequestRewardMail(MailInfo* mail);
    void doButtonRewardMail(MailInfo* mail);
    void doRequestMailOneOkUpdateSave(MailInfo* mail);
    void doButtonMailReciveAll();
    void doMailReciveAllOk();
    void doRequestMailAllOkUpdateSave();
    void doRequestMailDeleteAll();
    void doRequestDeleteMail(MailInfo* mail);
    void doRequestDeleteMailOK();
    void doButtonGoMailList();
    bool mailCanReceiveAll = false;
    float mailTextHalfHeight = 0.0f;

    // --- The battle under the lobby: the header's boss timer gauge (LobbyMainHeader.cpp)
    // The gauge's filled share: timer / (boss time / 1000), within 0 to 1; 0 for a boss time
    // of 0 or less.
    static float bossGaugePart(float timer, long long bossTimeMs);
    // --- store entry (the store's summon tab)
    // Set by the store on every entry; the store itself never opens the first-purchase popup.
    bool firstPurchasePopupShown = false;

private:
    // The body of the open tab (paint step 6).
    void drawTabBody(unsigned char enabled);
    void runEnterHook(int tab);
    RXUICanvas* screenOfTab(int tab) const;
};
