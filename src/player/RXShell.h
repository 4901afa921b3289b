#pragma once
#include <functional>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "engine/RXTime.h"

class PlayerInfo;
class RXAnimationInfo;

// RXShell: what the game's rules ask of the shell around them (the popup box, the reward box,
// notices, the dialogue overlay, the lobby's screens, the return to the title, the battle's
// HUD), so that records, managers, requests and the battle core never include a screen or the
// frame. The frame implements it by forwarding to its managers and installs it at start-up
// (FrameShell, frame/FrameShell.h); tests install a recording one (tests/support/RecordingShell.h).
//
// It lives with the player state, the lowest layer whose rules call it.
//
// This base is the shell of a program without a frame: every call does nothing and every
// question answers "nothing showing". Frame thread only, as the screens it reaches.
class RXShell {
public:
    virtual ~RXShell() = default;

    // The installed shell, else the base one that does nothing.
    static RXShell& get();
    // Installs a shell (null goes back to the base one) and returns the one it replaces. The
    // caller keeps the shell alive while it is installed.
    static RXShell* install(RXShell* shell);

    // --- The popup box
    // Opens or replaces it: look, button count, message, body height of the framed looks. The
    // title empties, the captions go back to their defaults and the actions are dropped.
    virtual void showPopup(int /*kind*/, int /*twoButtons*/, const std::string& /*message*/, float /*height*/) {}
    virtual void setPopupTitle(const std::string& /*title*/) {}
    virtual void setPopupCaptions(const std::string& /*button0*/, const std::string& /*button1*/) {}
    // Button 0 or 1 runs the action when pressed, once when dropAfterUse.
    virtual void setPopupAction(int /*button*/, std::function<void()> /*action*/, bool /*dropAfterUse*/) {}
    // The box's animation goes (the resource folder is being replaced), and comes back.
    virtual void releasePopupAnimation() {}
    virtual void loadPopupAnimation() {}

    // --- Rewards
    // The reward box that follows a purchase or a claim: emptied, filled, shown under a title;
    // pending while it holds any. The box only lists: the rule that earned a reward granted and
    // logged it (RX::payReward), or a server reply applied it.
    virtual void resetRewards() {}
    virtual void addReward(RXCryptoInteger /*id*/, RXCryptoInteger /*amount*/, const std::string& /*reason*/) {}
    virtual void showRewards(const std::string& /*title*/) {}
    virtual bool rewardsPending() { return false; }
    // The stage's reward box: emptied, filled (listed only, as the reward box), shown under a
    // title.
    virtual void resetStageRewards() {}
    virtual void addStageReward(RXCryptoInteger /*id*/, RXCryptoInteger /*amount*/) {}
    virtual void showStageRewards(const std::string& /*title*/) {}

    // --- Notices
    // Every power-changing action is bracketed by these two; the second toasts the change.
    virtual void beginPowerChange() {}
    virtual void showPowerChanged() {}
    virtual void showLevelup() {}
    // A rewarded ad; the action runs when it was watched.
    virtual void showAd(std::function<void()> /*rewarded*/, const std::string& /*label*/) {}
    // The lobby's broadcast line starts over (a new player state).
    virtual void resetBroadcasts() {}
    virtual void checkUpdateRequired() {}
    // The content-open notice is showing.
    virtual bool contentsOpenShowing() { return false; }
    // The texts the lobby keeps: a grade's colour tag and title, a buff's name.
    virtual std::string gradeColor(int /*grade*/) { return {}; }
    virtual std::string gradeTitle(int /*grade*/) { return {}; }
    virtual std::string buffName(int /*type*/) { return {}; }

    // --- The dialogue overlay
    virtual void prepareDialogue() {}
    virtual bool dialogueActive() { return false; }
    virtual bool dialogueRunning() { return false; }
    // Starts dialogue id (a tutorial when tutorial); after runs once it is done.
    virtual void startDialogue(int /*id*/, bool /*tutorial*/, std::function<void()> /*after*/) {}

    // --- The lobby's screens
    virtual bool lobbyShown() { return false; }
    virtual bool lobbyPopupOpen() { return false; }
    virtual bool lobbyOnMainTab() { return false; }
    // A lobby tab that covers the battle field (party, store, hero) is showing.
    virtual bool lobbyCoversBattle() { return false; }
    // The store's package list, when it is showing, scrolls back over the new rows.
    virtual void refreshStorePackages() {}
    virtual void goToShop(int /*kind*/) {}
    virtual void linkAccount() {}
    virtual void showLimitTimeEvent(int /*id*/) {}
    virtual void showPetInfo() {}
    // The reduce-time ticket popup for a timer ending at end; used gets the tickets spent.
    // False without a lobby to show it.
    virtual bool useReduceTimeTickets(_FILETIME /*end*/, const std::string& /*tag*/,
                                      std::function<void(int)> /*used*/) {
        return false;
    }
    virtual void heroAwakeningSaved() {}
    virtual void petRemoved(PlayerInfo* /*pet*/) {}
    virtual void vehicleLevelup() {}
    virtual void wingLevelup() {}
    // The main tab's skill bar plays a cast over skill index (0 the job's skill, 1 + slot); no
    // lobby is made for it.
    virtual void showSkillCast(int /*index*/) {}

    // --- The title and the scene
    // Back to the title (at once or at the next lobby paint), the game's end, the scene's end.
    virtual void returnToTitle(bool /*immediately*/) {}
    virtual void exitGame() {}
    virtual void endScene() {}
    // The loading mark over the scene while a battle loads.
    virtual void showLoadingMark() {}
    virtual void saveBattleTimeScale(float /*scale*/) {}

    // --- The battle's HUD
    enum class BattleResult {
        StageLost,
        GuildDungeonLost,
        GuildBossLost,
        DungeonLost,
        InfinityTowerLost,
        ArenaLost,
        GuildBattleLost,
        StageWon,
        DungeonWon,
        InfinityTowerWon,
        ArenaWon,
        GuildBattleWon,
    };
    virtual void hudBegin(int /*battleMode*/) {}
    virtual void hudRelease() {}
    // A new battle state: the HUD's canvas starts over; a battle's end also restarts its steps.
    virtual void hudStateChanged(bool /*ended*/) {}
    virtual void hudDraw() {}
    virtual void hudDrawMessage() {}
    virtual void hudDrawResult(BattleResult) {}
    virtual void hudShowBars(bool /*shown*/) {}
    virtual void hudHeroSkillEffect() {}
    virtual RXAnimationInfo* hudAnimation() { return nullptr; }
    virtual float speedBonus() { return 0.0f; }
    virtual void setSpeedBonus(float) {}
    // The small item information over the battle's won screen.
    virtual void drawSmallItemInfo() {}

    // --- Icons a record draws in a screen's frame
    // Any data id as its icon at a screen point, with its plate when withPlate; no information
    // button.
    virtual void drawItemIcon(float /*x*/, float /*y*/, int /*id*/, float /*scale*/, bool /*withPlate*/) {}
    // The player's guild's icon and its guild-war opponent's, each centred on its screen point,
    // at the size in force (the guild war's versus banner).
    virtual void drawWarGuildIcons(float /*ownX*/, float /*ownY*/, float /*foeX*/, float /*foeY*/) {}
};
