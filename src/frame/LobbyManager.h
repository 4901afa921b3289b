#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "player/REWARD_INFO.h"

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
namespace platform {
class Node;
}

// The lobby's top canvas, painted every frame: it owns the title, the main lobby and the
// seventeen lobby screens (the registry through which screens reach each other), runs the
// lobby states (0 title, 2 loading one step a frame, 1 main lobby, 30 small item info, 39
// ranking frame), carries out a requested return to the title, runs the player state's
// periodic work outside the title and the loading, and paints the dialogue overlay last.
//
// Index of LobbyManager.cpp: construction and states; paint; return to the title; release;
// loading; small item info and ranking; messages and rewards (the reset family).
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

    // Lobby-wide messages and their queues; their popups come with the reward Part.
    struct GAME_MSG {
        std::string text;
        int kind = 0;
    };
    struct BROADCAST_MSG {
        std::string text;
    };
    // A reward list with its pending flag and its popup canvas.
    struct RewardList {
        std::vector<std::unique_ptr<REWARD_INFO>> rewards;
        bool pending = false;
        RXUICanvas canvas;
    };

    static LobbyManager* Instance();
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
    // A rewarded ad whose completed view runs action on the frame thread; with none loaded one
    // is requested and the action dropped. The store's ad-removal pass, which runs the action
    // at once, is not held by any record yet. The label is not used.
    void showAD(std::function<void()> action, std::string label);

    // --- power and level-up (LobbyManagerLevelup.cpp)
    // Rebuilds the first hero's stats and remembers that a power change is pending; the
    // total power it compares comes with the badge pass.
    void setBeforePower();
    // Starts the account level-up popup: shown for levelupTimer seconds.
    void doShowLevelup();
    bool beforePowerTaken = false;
    bool levelupVisible = false;
    float levelupTimer = 0.0f;

    // --- grade colours (LobbyManagerGrade.cpp)
    // Six hexadecimal digits for "<c" ... ">" mark-up; an unknown grade gets the first.
    std::string getGradeColorString(int grade);

private:
    LobbyManager();
    ~LobbyManager() override;

    void carryOutReboot();
    void loadingStep(int step);
    void finishLoading();
    RXAnimationInfo* loadAni(const char* name);
    template <class Screen>
    void create(Screen*& slot);
};
