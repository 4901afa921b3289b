#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "frame/RewardSlots.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "platform/Geometry.h"
#include "player/REWARD_INFO.h"

struct ActionResult;
class LobbyTitle;
class LobbyMain;
class LobbyLimitTimeEvent;
class LobbyEvent;
class LobbyStore;
class LobbyPopupChallenge;
class LobbyGuildMain;
class LobbyInfinityTower;
class LobbyPet;
class LobbyRune;
class LobbyCastle;
class LobbyDungeon;
class LobbyGodWeapon;
class LobbyWing;
class LobbyVehicle;
class LobbyHero;
class LobbyParty;
class LobbyMagicBox;
class LobbyArena;
class RXAnimationInfo;
struct SCROLL;
class PlayerInfo;
class Player;
class SkillInfo;
class BuffInfo;
class GearInfo;
struct ArenaGearInfo;
class RuneInfo;
class GemInfo;
class VehicleInfo;
class UserDataManagerBase;
namespace platform {
class Node;
class SkeletonNode;
}  // namespace platform

// The lobby's top canvas, painted every frame: it owns the title, the main lobby and the
// seventeen lobby screens (the registry through which screens reach each other), runs the
// lobby states (0 title, 2 loading one step a frame, 1 main lobby, 30 small item info, 39
// ranking frame), carries out a requested return to the title, runs the player state's
// periodic work outside the title and the loading, and paints the dialogue overlay last.
//
// Index of LobbyManager.cpp: construction and states; paint; return to the title; release;
// loading; small item info and ranking; messages and rewards (the reset family). Shares:
// LobbyManagerLevelup.cpp (power toast, level-up popup), LobbyManagerNotices.cpp (ads,
// questions, framed panel, contents-opened canvas and guide, midnight block),
// LobbyManagerGrade.cpp (grade colours).
//
// A singleton made on first use and never destroyed while the program runs; frame thread.
// Other threads request a return to the title with requestReboot, which goes through the
// frame's hand-over queue.
class LobbyManager : public RXUICanvas {
public:
    static constexpr int kStateTitle = 0;
    static constexpr int kStateMain = 1;
    static constexpr int kStateLoading = 2;
    static constexpr int kStateSmallItemInfo = 30;
    static constexpr int kStateRanking = 39;
    // The loading's last step; a full build takes kLoadingLastStep + 1 frames.
    static constexpr int kLoadingLastStep = 80;
    static constexpr int kIconAnimations = 14;
    // Return-to-title modes.
    static constexpr unsigned char kRebootNow = 1;
    static constexpr unsigned char kRebootUploadFirst = 0;
    static constexpr unsigned char kRebootWaiting = 255;

    // Lobby-wide messages and their queues (LobbyManagerRewards.cpp paints them).
    struct GAME_MSG {
        GAME_MSG() = default;
        GAME_MSG(std::string text, int kind);
        virtual ~GAME_MSG() = default;
        std::string text;
        int kind = 0;
        unsigned char phase = 0;
        float offset = 0.0f;
        RXTicker ticker;
        float fade = 0.0f;
    };
    struct BROADCAST_MSG : GAME_MSG {
        BROADCAST_MSG() = default;
        BROADCAST_MSG(std::string text, int kind, _FILETIME start);
        _FILETIME start;
        unsigned char repeat = 0;
        int delay = 0;
        int repeatsLeft = 0;
        // Seconds shown (or waited) in the current showing.
        float shown = 0.0f;
    };
    // A reward list with its pending flag and its popup canvas.
    struct RewardList {
        RewardSlots rewards;
        bool pending = false;
        RXUICanvas canvas;
        // Paging: phase 0 the opening flash, 1 the icons; the step timer in seconds; the
        // page's first reward and count; the page and the page count (fixed when opened).
        int phase = 0;
        float step = 0.0f;
        int first = 0;
        int count = 0;
        int page = 0;
        int pages = 0;
    };

    static LobbyManager* Instance();
    // The singleton when it exists, without making it.
    static LobbyManager* existing();
    // Any thread: a return to the title, carried out by the frame thread (doReboot or
    // doConflictRebbot at its next drain, the return itself at the following lobby paint).
    static void requestReboot(unsigned char immediately, bool conflict = false);
    // Deletes the singleton so the next Instance() starts fresh (tests, a host starting again).
    static void resetInstance();

    void init() override;
    void release() override;
    void paint() override;
    void touchPressEvent(float x, float y, int id) override;
    void touchReleaseEvent(float x, float y, int id) override;
    void touchMoveEvent(float x, float y, int id) override;

    // The lobby's own state change; nothing when the state is the current one. keepPrevious
    // tells the main lobby where it came from.
    void setState(int state, unsigned char keepPrevious);
    using RXUICanvas::setState;

    void drawStateLoading();
    void drawSmallItemInfo();
    void drawRanking();
    // The spinner: "loading" row 1 at the screen centre with its own ticker.
    void drawLoading();

    // A return to the title at the next lobby paint: 0 releases at once, anything else
    // uploads first. The conflict form shows the account-conflict notice on the title.
    void doReboot(unsigned char immediately);
    void doConflictRebbot(unsigned char immediately);
    void gameExit();

    void releaseLobbyRes();
    void releaseHeroInfo();
    void releaseFaceAni();

    // A one-button box with UI text 1478 for what this system does not offer; true.
    bool doShowUnderConstructionPopup();
    // The small item information over the main lobby (in game the battle shows it instead).
    void doButtonShowSmallItemInfo(int id);
    void doHideSmallItemInfo();
    // The ranking frame over the main lobby; nothing calls it in this system.
    void doShowRanking();
    void doButtonHideInfo();
    void doAppUpdatePage();
    void doCheckUpdateRequired() {}
    void drawSkillInfo() {}
    void drawNetLoading() {}
    void loginStart() {}

    // --- The reset family: each empties one list or flag.
    void resetMessage();
    void resetQuestMessage();
    void resetBroadCastMessage();
    void resetReward();
    void resetBuyReward();
    void resetSpecialReward();
    void resetContensOpen();
    void resetBoxReward();

    // --- Registry: null until the loading makes them and again after a release.
    LobbyTitle* title = nullptr;
    LobbyMain* lobbyMain = nullptr;
    LobbyLimitTimeEvent* lobbyLimitTimeEvent = nullptr;
    LobbyEvent* lobbyEvent = nullptr;
    LobbyStore* lobbyStore = nullptr;
    LobbyPopupChallenge* lobbyPopupChallenge = nullptr;
    LobbyGuildMain* lobbyGuildMain = nullptr;
    LobbyInfinityTower* lobbyInfinityTower = nullptr;
    LobbyPet* lobbyPet = nullptr;
    LobbyRune* lobbyRune = nullptr;
    LobbyCastle* lobbyCastle = nullptr;
    LobbyDungeon* lobbyDungeon = nullptr;
    LobbyGodWeapon* lobbyGodWeapon = nullptr;
    LobbyWing* lobbyWing = nullptr;
    LobbyVehicle* lobbyVehicle = nullptr;
    LobbyHero* lobbyHero = nullptr;
    LobbyParty* lobbyParty = nullptr;
    LobbyMagicBox* lobbyMagicBox = nullptr;
    LobbyArena* lobbyArena = nullptr;
    // The registry screens (the main lobby and the seventeen), in loading order; null ones too.
    std::vector<RXUICanvas*> registry() const;

    RXUICanvas infoCanvas;
    int previousState = 0;
    int smallInfoItemId = 0;
    unsigned char rebootRequested = 0;
    unsigned char conflictRebootRequested = 0;
    unsigned char rebootMode = kRebootUploadFirst;
    // Slot 2 of the synchronisation holds the upload-first return's action.
    bool rebootUploadQueued = false;
    RXAnimationInfo* loadingAni = nullptr;
    RXTicker loadingTicker;
    // Icon animations, one per name of the loading table, in loading order (the last is the
    // lobby's own "treasurebox").
    RXAnimationInfo* iconAnis[kIconAnimations] = {};
    RXAnimationInfo* heroInfoAni = nullptr;
    std::shared_ptr<platform::Node> faceNode;
    int faceIndex = -1;
    bool faceShown = false;
    bool contentsOpened = false;
    int boxPopupExtra[2] = {0, 0};
    bool battlePopupExtra = false;

    std::vector<std::unique_ptr<GAME_MSG>> gameMessages;
    std::vector<std::unique_ptr<GAME_MSG>> questMessages;
    std::vector<std::unique_ptr<BROADCAST_MSG>> broadcastMessages;
    // Set while a broadcast message is on screen; a login clears it.
    unsigned char broadcastShown = 0;
    RewardList battleRewards;
    RewardList buyRewards;
    RewardList specialRewards;
    RewardList boxRewards;
    RXUICanvas contentsOpenCanvas;

    // Returns to the title carried out, for the host's log.
    int reboots = 0;

    // --- rewarded ads (LobbyManagerAD.cpp)
    // The rewarded-ad gateway: the action runs at once while the ad-removal pass is active;
    // otherwise a loaded ad is shown and its completed view runs the action, or, with no ad
    // loaded, one load starts and the action is dropped (the player taps again). The label
    // names the placement and is not used.
    void showAD(std::function<void()> action, std::string label);
    void doShowAD(std::function<void()> action);
    void drawADLoading(platform::Vec2 pos);
    // The kind-11 warning: watch an ad or buy the ad removal.
    void showWanningAdPurchasePopup(std::function<void()> action);
    void goShopAdRemovePurchase();

    // --- power and level-up (LobbyManagerLevelup.cpp)
    // A power-changing action measures its own power (player/ActionResult.h) and its screen
    // hands the result to showResult; the screens not yet on an action bracket theirs with
    // setBeforePower and doShowPowerChanged. Either way a change shows a toast rising to 110
    // design pixels above a third of the screen, and the battle's actors take the new stats
    // whether or not it changed.
    void setBeforePower();
    void doShowPowerChanged();
    // What an action returned (player/ActionResult.h): a refusal's text in a message box; its
    // power change as the toast above, and the battle's actors take the new stats, when the
    // action measured its power. The rewards granted show in the reward box the action opened.
    void showResult(const ActionResult& result);
    void drawPowerChanged();
    // The account level-up popup: slides in, shows for 2 s (a tap closes it early), slides
    // out in 0.5 s and then shows the power change. It waits while a special reward is queued.
    void doShowLevelup();
    void drawLevelup();
    void doHideLevelup();
    void doLevelRewardGotoPass();
    static constexpr unsigned char kLevelupShown = 1;
    static constexpr unsigned char kLevelupClosing = 3;
    bool beforePowerTaken = false;
    bool levelupVisible = false;
    unsigned char levelupDrawState = 0;
    float levelupTimer = 0.0f;
    float levelupCloseTimer = 0.0f;
    platform::Vec2 levelupPos;
    platform::Vec2 levelupTarget;
    RXTicker levelupPanelTicker;
    RXTicker levelupFrameTicker;
    // The reward section: nothing sets it, so it is never shown.
    bool levelupReward = false;
    int levelupRewardItem = 0;
    bool levelupGotoPass = false;
    bool powerChangedVisible = false;
    float powerChangedY = 0.0f;
    float powerChangedTargetY = 0.0f;
    RXInteger powerDifference;
    RXTicker powerChangedTicker;
    void showPowerDifference(const RXInteger& difference);

    // --- confirmations and notices (LobbyManagerNotices.cpp)
    // Two-button questions; yes runs the action once, no only closes. UI text 1715 takes the
    // item's label for "[item]"; UI text 830 takes the jewel amount for its one integer
    // placeholder and nothing else (it is downloadable content, never a format of its own).
    void doItemUseYesNoPopup(int itemId, const RXCryptoInteger& amount, std::function<void()> action);
    void doJewelUseYesNoPopup(int amount, std::function<void()> action);
    void doGoJewelShopPopup(unsigned char flag);
    void doGoJewelShop(unsigned char) {}
    // A framed text panel of height h centred on the screen, with a button on its bottom edge
    // when an action is given (live only while enabled).
    void drawPopup(const std::string& text, float height, unsigned char enabled, std::function<void(int)> action);
    // Battles are blocked from 23:50:00 through 00:10:59 on the game clock.
    bool isMidnightBattleImpossible() const;
    void doShowMidnightBattleImpossiblePopup();
    // UI text 623 and the comma form of a digit text.
    std::string getPrice(const std::string& number) const;
    // Element n of "menu_unit" row 27 frame 2 from the main lobby's anchor, at draw size 1.
    platform::Vec2 getMsgPos(int element);
    // The contents-opened canvas and the contents-open guide.
    void setContensOpenCanvas(int index, const std::string& name, const std::string& description);
    void drawContensOpenCanvas();
    void doButtonCloseContensOpenCanvas();
    void resetContensOpenGuide();
    void setContensOpenGuide(int index);
    std::string contentsOpenName;
    std::string contentsOpenDesc;
    int contentsOpenIndex = 0;
    unsigned char guidePending = 0;
    unsigned char guideActive = 0;
    unsigned char guideContentIndex = 255;
    int guideTab = 0;

    // --- Item and icon painters (LobbyManagerIcons.cpp)
    // Every painter that takes a scale draws at the current draw size s times the scale and
    // sets s back on every path; none leaves the flip, shader, tint or clip changed (the
    // colour reset of drawSmallFace by record aside). Frame thread.
    using Vec2 = platform::Vec2;
    // Any data id as its icon; withInfoButton adds, for units, skills 4000-4999, currencies
    // and costumes, an information button inside scroll (null: none).
    void drawItemIcon(Vec2 pos, int id, float scale, unsigned char withFrame, unsigned char withInfoButton,
                      SCROLL* scroll);
    void drawItemIcon(Vec2 pos, RXCryptoInteger id, float scale, unsigned char withFrame, unsigned char withInfoButton,
                      SCROLL* scroll);
    int getIconIdx(int id, int = 0);
    std::string getItemName(int id);
    std::string getItemName(RXCryptoInteger const& id);
    std::string getItemDesc(int id, int = 0);
    std::string getBuffName(int type);
    int getItemGrade(int id);
    // Grades below 0 count as 0, above 11 as 11.
    int getGradeColor(int grade);
    // Six lower-case hexadecimal digits for "<c" ... ">" mark-up.
    std::string getGradeColorString(int grade);
    std::string getGradeTitle(int grade);

    void drawSmallFace(Vec2 pos, int id, float scale, int, unsigned char withFrame, int plateFrame);
    void drawSmallFace(Vec2 pos, PlayerInfo* info, float scale);
    void drawSmallJobFace(Vec2 pos, int job, float scale);
    void drawPlayerIconBase(Vec2 pos, int faceFrame, int plateFrame, int level, int, int, int, int, float scale,
                            unsigned char, unsigned char grey, unsigned char flip, unsigned char heroPlate,
                            unsigned char, int*, unsigned char withMark, unsigned char);
    void drawPlayerOnlyIcon(Vec2 pos, PlayerInfo* info, float scale, int, unsigned char withLevel,
                            unsigned char withMark, unsigned char, unsigned char withLevelUpEffect);
    void drawPlayerIcon(Vec2 pos, Player* actor, float scale, unsigned char);
    void drawPlayerIcon(Vec2 pos, PlayerInfo* info, float scale, unsigned char, unsigned char, unsigned char grey);
    void drawPlayerStoreIcon(Vec2 pos, PlayerInfo* info, float scale, unsigned char withFrame, unsigned char withLevel,
                             RXTicker* effect);
    void drawPlayerClass(Vec2 pos, int cls, unsigned char shifted);
    void drawMoneyItem(Vec2 pos, int id, float scale, unsigned char withFrame);
    void drawExtraItem(Vec2 pos, int id, float scale, unsigned char withFrame);
    void drawSkillIcon(Vec2 pos, SkillInfo* skill, float scale, unsigned char withFrame, unsigned char withLevel,
                       unsigned char withMark, unsigned char withLevelUpEffect);
    void drawPetSkillIcon(Vec2 pos, BuffInfo* ability, float scale, unsigned char withFrame, unsigned char withMark);
    void drawGearIcon(Vec2 pos, GearInfo* gear, float scale, unsigned char withFrame, unsigned char withLevel);
    void drawArenaGearIcon(Vec2 pos, ArenaGearInfo* gear, float scale, unsigned char withFrame,
                           unsigned char withLevel);
    void drawRuneIcon(Vec2 pos, RuneInfo* rune, float scale, unsigned char withFrame, unsigned char withLevel);
    void drawGemIcon(Vec2 pos, GemInfo* gem, float scale, unsigned char withFrame, unsigned char withLevel);
    void drawGemIcon(Vec2 pos, int grade, int type, int mark, float scale, unsigned char withFrame);
    void drawVehicleIcon(Vec2 pos, VehicleInfo* vehicle, float scale, unsigned char withFrame, int type, unsigned char);
    void drawVehicleIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special,
                         unsigned char);
    void drawGodWeaponIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special,
                           unsigned char);
    void drawWingIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special, unsigned char);
    void drawDragonIcon(Vec2 pos, int icon, float scale, unsigned char withFrame, unsigned char special, unsigned char);
    void drawCostumeIcon(Vec2 pos, int id, float scale, unsigned char withFrame, unsigned char);
    void drawRelicIcon(Vec2 pos, int id, float scale, unsigned char = 0, unsigned char = 0);
    void drawGuildIcon(Vec2 pos, int background, int emblem, float scale);
    void drawGradeIcon(Vec2 pos, int grade, float scale);
    void drawCanUpgradeMark(Vec2 pos);
    void drawHeroStar(Vec2 pos, int stars);
    void drawHeroEnchantLevel(Vec2 pos, int grade, int level);

    // Tips (lobby state 33) and the camp mission (state 37).
    void doShowTip(int tip, unsigned char keepState);
    void drawShowTip();
    void doShowCampMission();
    // The skill level-up preview: the kept skill and its copy one level up.
    void initSkillInfo(SkillInfo* skill, std::function<void(int)> levelUp);
    void doButtonSkillLevelup();
    SkillInfo* previewSkill = nullptr;
    std::unique_ptr<SkillInfo> previewSkillNext;
    std::function<void(int)> previewLevelUp;

    static constexpr int kStateTip = 33;
    static constexpr int kStateCampMission = 37;
    // Where the icon animations sit in iconAnis.
    enum IconAni : int {
        ANI_MENU = 0,
        ANI_GEAR = 1,
        ANI_ITEM = 2,
        ANI_MENU1 = 3,
        ANI_SKILL = 4,
        ANI_GOD_WEAPON = 5,
        ANI_WING = 6,
        ANI_VEHICLE = 7,
        ANI_RUNE = 8,
        ANI_UPGRADE_BG = 9,
        ANI_JOB = 10,
        ANI_COSTUME = 11,
        ANI_PET = 12,
        ANI_TREASURE = 13
    };

    // --- Reward popups and lobby messages (LobbyManagerRewards.cpp)
    // Battle popup: 3 rewards a page, pages turn by themselves. Reward-list popup: 4 a page,
    // every 3 s or at a tap. The popups only show: the rule that earned a reward granted and
    // logged it (player/RewardPayout.h).
    static constexpr int kBattlePerPage = 3;
    static constexpr int kListPerPage = 4;
    static constexpr int kMaxBroadcasts = 16;
    // Lists a granted reward on the battle popup.
    REWARD_INFO* addReward(RXCryptoInteger id, RXCryptoInteger amount, unsigned long long = 0);
    void setRewardCanvas(std::string title);
    void drawRewadCanvas();
    void doNextProcReward(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards);
    // Lists a granted reward on the reward-list popup (the reason and the way it was granted
    // are the rule's).
    REWARD_INFO* addBuyReward(const RXCryptoInteger& id, const RXCryptoInteger& amount);
    void setBuyRewardCanvas(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards, std::string title);
    void drawBuyRewadCanvas(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards);
    void doButtonBuyRewadCanvas(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards);
    void doButtonNextProcReward(RXUICanvas* canvas, std::vector<REWARD_INFO*> rewards);
    // The lists as the popups take them (the lists keep owning the records).
    std::vector<REWARD_INFO*> rewardList(const RewardList& list) const;
    REWARD_INFO* addSpecialReward(int id, RXInteger amount, unsigned long long = 0);
    void setSpecialRewardCanvas(std::string title, unsigned char a, unsigned char b);
    void drawSpecialRewadCanvas();
    void doButtonNextProcSpecialReward();
    REWARD_INFO* addBoxReward(int id, RXInteger amount, unsigned char flag);
    void setBoxRewardCanvas(std::string title);
    void drawBoxRewadCanvas();
    void doButtonNextBoxReward();
    // Whether a reward popup that takes touches shows (the reward-list, special or box popup):
    // the screens under it take no input meanwhile.
    bool rewardPopupShown() const { return buyRewards.pending || specialRewards.pending || boxRewards.pending; }

    void setMessage(std::string text, int kind);
    void drawMessage();
    void setQuestMessage(std::string text, int kind);
    void drawQuestMessage();
    void setBroadCastMessage(std::string text, int kind, _FILETIME start, unsigned char repeat, int delay, int count);
    void drawBroadCasttMessage();

    // No web view in this system: each returns at once.
    void WebViewFileOpen(std::string, float, float) {}
    void WebViewOpen(std::string, float, float) {}
    void WebViewOpen(std::string) {}
    void WebViewClose() {}

    // The icon pop of the two live popups: 1 at rest, 1.02 on an icon's beat.
    float rewardPop = 1.0f;
    std::string battleRewardTitle;
    std::string specialRewardTitle;
    float specialPop = 1.0f;
    int specialRow = 83;
    // The popups' own states: the opening flash, per icon slot a burst, a glow and an appear.
    RXTicker battleFlash;
    RXTicker listFlash;
    std::array<RXTicker, kListPerPage> slotBurst;
    std::array<RXTicker, kListPerPage> slotGlow;
    std::array<RXTicker, kListPerPage> slotAppear;
    std::array<RXTicker, kBattlePerPage> battleBurst;
    std::array<RXTicker, kBattlePerPage> battleGlow;
    std::array<RXTicker, kBattlePerPage> battleAppear;
    RXTicker specialTicker;
    RXTicker boxTicker;
    RXAnimationInfo* boxUnitAni = nullptr;
    PlayerInfo* boxUnit = nullptr;
    RXTicker questTicker;

    // --- Face and summon scenes (LobbyManagerSummon.cpp)
    // Nothing in the lobby opens these scenes; they are whole for a caller that does.
    void setHeroInfo(PlayerInfo* info, unsigned char loadAnimation);
    void setPlayerAni(int animation);
    void drawHeroAni(Vec2 pos, float scale, RXTicker* state, int costume);
    void setSummonCanvas(PlayerInfo* info, unsigned char loadAnimation);
    // One frame; true in the frame the scene finishes.
    bool drawSummon();
    void drawSummonStar();
    void doButtonSummonCanvas();
    void doSummonGoCharacterInfo();
    void setFace(int face, unsigned char fromLeft);
    void setFaceScene(int phase);
    void drawFace();

    PlayerInfo* heroInfo = nullptr;
    std::string heroInfoAniName;
    int playerAni = 0;
    int playerAniPhase = 0;
    RXTicker heroTicker;
    RXUICanvas summonCanvas;
    int summonPhase = 0;
    float summonTimer = 0.0f;
    float summonFadeTimer = 0.0f;
    Vec2 summonHeroPos;
    RXTicker summonFlash;
    RXTicker summonBurst;
    RXTicker summonOverlay;
    RXTicker summonGrade;
    std::array<RXTicker, 7> summonStars;
    // The record whose summon notice asks for the party screen (nothing sets it).
    bool summonNotice = false;
    // Face scene.
    bool faceFromLeft = false;
    Vec2 facePos;
    Vec2 faceTarget;
    float faceSpeed = 0.0f;
    int facePhase = 0;
    RXTicker faceTicker;
    bool faceGreeted = false;

private:
    // Reward popups' shared steps (LobbyManagerRewards.cpp).
    RewardList* rewardListOf(RXUICanvas* canvas);
    void drawRewardPopup(RewardList& list, const std::vector<REWARD_INFO*>& rewards, Vec2 at, const std::string& title,
                         bool battle);
    void finishRewardPopup(RewardList& list);
    void turnPage(RewardList& list, int n, int perPage);
    RXTicker& battleAppearOf(int i);
    void freeTip();
    // An animation from the renderer's cache, loaded into it when missing.
    RXAnimationInfo* sharedAni(const char* name);

    LobbyManager();
    ~LobbyManager() override;

    void carryOutReboot();
    void loadingStep(int step);
    void finishLoading();
    RXAnimationInfo* loadAni(const char* name);
    template <class Screen>
    void create(Screen*& slot);
};
