/*
 * Puts the RXShell interface in front of the frame, so that code holding only that interface can
 * raise popups, show rewards, run dialogue, steer the lobby and draw the battle's HUD without
 * including the frame's headers. GameRoot::install() calls installFrameShell() before it registers
 * the composer for the player state, so the shell is in place when that state's hooks are wired.
 * The class declares no fields: what a call changes lives in the managers and screens behind it.
 * Apart from the installer each method is an override, so a signature changed in RXShell stops the
 * build here instead of leaving an unused overload.
 */
#pragma once
#include "player/RXShell.h"

// The frame's shell: every call forwards to the frame's managers and screens (LobbyManager,
// PopupManager, DialogueManager, GameCanvas, the lobby's screens, the battle's HUD), made on
// first use as before. AppDelegate installs it when the application has launched. Frame thread.
class FrameShell : public RXShell {
public:
    // The one frame shell, installed (idempotent).
    static void installFrameShell();

    // Message, title, captions and actions arrive through separate calls. GameCanvas fills its own
    // quit popup in the order popup, captions, action.
    void showPopup(int kind, int twoButtons, const std::string& message, float height) override;
    void setPopupTitle(const std::string& title) override;
    void setPopupCaptions(const std::string& button0, const std::string& button1) override;
    void setPopupAction(int button, std::function<void()> action, bool dropAfterUse) override;
    void releasePopupAnimation() override;
    void loadPopupAnimation() override;

    // Two reward lists with separate reset, add and show calls; only the first has a pending
    // query.
    void resetRewards() override;
    void addReward(RXCryptoInteger id, RXCryptoInteger amount, const std::string& reason) override;
    void showRewards(const std::string& title) override;
    bool rewardsPending() override;
    void resetStageRewards() override;
    void addStageReward(RXCryptoInteger id, RXCryptoInteger amount) override;
    void showStageRewards(const std::string& title) override;

    void beginPowerChange() override;
    void showPowerChanged() override;
    void showLevelup() override;
    void showAd(std::function<void()> rewarded, const std::string& label) override;
    void resetBroadcasts() override;
    void checkUpdateRequired() override;
    bool contentsOpenShowing() override;
    std::string gradeColor(int grade) override;
    std::string gradeTitle(int grade) override;
    std::string buffName(int type) override;

    void prepareDialogue() override;
    bool dialogueActive() override;
    bool dialogueRunning() override;
    void startDialogue(int id, bool tutorial, std::function<void()> after) override;

    bool lobbyShown() override;
    bool lobbyPopupOpen() override;
    bool lobbyOnMainTab() override;
    bool lobbyCoversBattle() override;
    void refreshStorePackages() override;
    void goToShop(int kind) override;
    void linkAccount() override;
    void showLimitTimeEvent(int id) override;
    void showPetInfo() override;
    bool useReduceTimeTickets(_FILETIME end, const std::string& tag, std::function<void(int)> used) override;
    void heroAwakeningSaved() override;
    void petRemoved(PlayerInfo* pet) override;
    void vehicleLevelup() override;
    void wingLevelup() override;
    void showSkillCast(int index) override;

    void returnToTitle(bool immediately) override;
    void exitGame() override;
    void endScene() override;
    void showLoadingMark() override;
    // GameCanvas::render() sets the renderer's battleTimeScale to 1 while the lobby paints, then
    // writes back its savedBattleTimeScale. A speed that a lobby screen writes straight to the
    // renderer is therefore lost when that paint ends.
    void saveBattleTimeScale(float scale) override;

    void hudBegin(int battleMode) override;
    void hudRelease() override;
    void hudStateChanged(bool ended) override;
    void hudDraw() override;
    void hudDrawMessage() override;
    void hudDrawResult(BattleResult result) override;
    void hudShowBars(bool shown) override;
    void hudHeroSkillEffect() override;
    RXAnimationInfo* hudAnimation() override;
    float speedBonus() override;
    void setSpeedBonus(float bonus) override;
    void drawSmallItemInfo() override;
    void drawItemIcon(float x, float y, int id, float scale, bool withPlate) override;
    void drawWarGuildIcons(float ownX, float ownY, float foeX, float foeY) override;
};
