/*
 * Installs a single object as the RXShell and answers its calls by passing them on to the lobby,
 * the popup box, the dialogue overlay, the battle HUD and the scene. The shell adds almost no
 * state of its own: each call looks up the singleton it needs and works on that object's current
 * fields. The lobby's screens come and go, so calls that need one test its pointer first and
 * otherwise do nothing or return false. Several calls build on earlier ones, such as a popup's
 * actions on its setup, or showing rewards on resetting and adding them.
 */
#include "frame/FrameShell.h"

#include <utility>

#include "battle_ui/InGameUI.h"
#include "frame/DialogueManager.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyHero.h"
#include "growth/LobbyPet.h"
#include "growth/LobbyVehicle.h"
#include "growth/LobbyWing.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "lobby/LobbyMain.h"
#include "platform/Director.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"

namespace {

LobbyManager* frameShellLobby() { return LobbyManager::Instance(); }
PopupManager* popup() { return PopupManager::Instance(); }
// Null while the lobby has no main screen. Callers fetch it again on each call and test it rather
// than keep it.
LobbyMain* lobbyMain() { return LobbyManager::Instance()->lobbyMain; }

}  // namespace

// The static local is built on the first call and lives until the program ends, so the pointer
// given to RXShell stays valid. A repeated call installs the same object again.
void FrameShell::installFrameShell() {
    static FrameShell shell;
    RXShell::install(&shell);
}

// --- The popup box

void FrameShell::showPopup(int kind, int twoButtons, const std::string& message, float height) {
    popup()->setPopup(kind, twoButtons, message, height);
}
void FrameShell::setPopupTitle(const std::string& title) { popup()->title = title; }
// Both captions are replaced together, so a caller changing only one must pass the other again.
void FrameShell::setPopupCaptions(const std::string& button0, const std::string& button1) {
    PopupManager* p = popup();
    p->buttonText0 = button0;
    p->buttonText1 = button1;
}
// Button 0 sets the first action; any other number, not just 1, sets the second.
void FrameShell::setPopupAction(int button, std::function<void()> action, bool dropAfterUse) {
    if (button == 0)
        popup()->setButtonAction0(std::move(action), dropAfterUse);
    else
        popup()->setButtonAction1(std::move(action), dropAfterUse);
}
void FrameShell::releasePopupAnimation() {
    RXGraphics* g = RXGraphics::Instance();
    // A reference to the manager's own pointer, so the null assigned at the end clears popupAni
    // itself and a second release returns early.
    RXAnimationInfo*& ani = popup()->popupAni;
    if (!ani) return;
    // commonUI may share this animation. It is cleared before the data is freed, or it would be
    // left pointing at freed memory; a commonUI that points elsewhere is kept.
    if (g->commonUI == ani) g->commonUI = nullptr;
    // Gives back the lock taken in loadPopupAnimation before the data goes.
    g->lockAni(ani, false);
    g->freeAniData(ani, true);
    ani = nullptr;
}
// Overwrites popupAni without freeing what it held, so an animation already loaded has to go
// through releasePopupAnimation first. When loading fails the pointer is null, no lock is taken,
// and a later release has nothing to do.
void FrameShell::loadPopupAnimation() {
    RXGraphics* g = RXGraphics::Instance();
    PopupManager* p = popup();
    p->popupAni = g->loadAniData("popup", g->scale, true, false, true);
    if (p->popupAni) g->lockAni(p->popupAni, true);
}

// --- Rewards

void FrameShell::resetRewards() { frameShellLobby()->resetBuyReward(); }
// The text parameter is unnamed and ignored; only the id and the amount reach the lobby's list.
void FrameShell::addReward(RXCryptoInteger id, RXCryptoInteger amount, const std::string&) {
    frameShellLobby()->addBuyReward(id, amount);
}
// The canvas and the list both come from buyRewards, so the rewards have to be added before this
// call.
void FrameShell::showRewards(const std::string& title) {
    LobbyManager* l = frameShellLobby();
    l->setBuyRewardCanvas(&l->buyRewards.canvas, l->rewardList(l->buyRewards), title);
}
bool FrameShell::rewardsPending() { return !frameShellLobby()->buyRewards.rewards.empty(); }
void FrameShell::resetStageRewards() { frameShellLobby()->resetReward(); }
void FrameShell::addStageReward(RXCryptoInteger id, RXCryptoInteger amount) { frameShellLobby()->addReward(id, amount, 0); }
void FrameShell::showStageRewards(const std::string& title) { frameShellLobby()->setRewardCanvas(title); }

// --- Notices

void FrameShell::beginPowerChange() { frameShellLobby()->setBeforePower(); }
void FrameShell::showPowerChanged() { frameShellLobby()->doShowPowerChanged(); }
void FrameShell::showLevelup() { frameShellLobby()->doShowLevelup(); }
void FrameShell::showAd(std::function<void()> rewarded, const std::string& label) {
    frameShellLobby()->showAD(std::move(rewarded), label);
}
void FrameShell::resetBroadcasts() {
    LobbyManager* l = frameShellLobby();
    l->broadcastShown = 0;
    l->resetBroadCastMessage();
}
void FrameShell::checkUpdateRequired() { frameShellLobby()->doCheckUpdateRequired(); }
bool FrameShell::contentsOpenShowing() { return frameShellLobby()->contentsOpened; }
std::string FrameShell::gradeColor(int grade) { return frameShellLobby()->getGradeColorString(grade); }
std::string FrameShell::gradeTitle(int grade) { return frameShellLobby()->getGradeTitle(grade); }
std::string FrameShell::buffName(int type) { return frameShellLobby()->getBuffName(type); }

// --- The dialogue overlay

void FrameShell::prepareDialogue() { DialogueManager::Instance(); }
bool FrameShell::dialogueActive() { return DialogueManager::Instance()->active; }
bool FrameShell::dialogueRunning() { return DialogueManager::Instance()->running; }
// init runs first, so the action is attached to the dialogue just set up. An empty function is not
// passed on.
void FrameShell::startDialogue(int id, bool tutorial, std::function<void()> after) {
    DialogueManager* dialogue = DialogueManager::Instance();
    dialogue->init(id, tutorial ? 1 : 0);
    if (after) dialogue->setPostAction(std::move(after));
}

// --- The lobby's screens

bool FrameShell::lobbyShown() { return lobbyMain() != nullptr; }
bool FrameShell::lobbyPopupOpen() {
    const LobbyMain* main = lobbyMain();
    return main && main->isPopupOpen();
}
bool FrameShell::lobbyOnMainTab() {
    const LobbyMain* main = lobbyMain();
    return main && main->state == LobbyMain::kTabMain;
}
// Two states are read here: the lobby manager's, which rules out loading, and the main screen's,
// which is the open tab. With the party, store or hero tab open the answer is true; on the main or
// dungeon tab it is false.
bool FrameShell::lobbyCoversBattle() {
    LobbyManager* l = frameShellLobby();
    if (!l->lobbyMain || l->state == LobbyManager::kStateLoading) return false;
    const int tab = l->lobbyMain->state;
    return tab == LobbyMain::kTabParty || tab == LobbyMain::kTabStore || tab == LobbyMain::kTabHero;
}
// Setting the scroll for the page already open refreshes it. On another tab or store page nothing
// is touched.
void FrameShell::refreshStorePackages() {
    LobbyManager* l = frameShellLobby();
    if (l->lobbyMain && l->lobbyMain->state == LobbyMain::kTabStore && l->lobbyStore &&
        l->lobbyStore->state == LobbyStore::kStatePackage)
        l->lobbyStore->setScroll(LobbyStore::kStatePackage);
}
void FrameShell::goToShop(int kind) {
    if (LobbyMain* main = lobbyMain()) main->doButtonHeaderGoShop(kind);
}
void FrameShell::linkAccount() {
    if (LobbyMain* main = lobbyMain()) main->doLinkAccount();
}
void FrameShell::showLimitTimeEvent(int id) {
    if (LobbyMain* main = lobbyMain()) main->doButtonShowLimitTimeEvent(id);
}
void FrameShell::showPetInfo() {
    if (LobbyMain* main = lobbyMain()) main->doButtonShowPetInfoPopup(1);
}
// True means only that the ticket popup was requested, not that tickets were spent. The count
// arrives later through the callback, and if the main screen is gone by then, used is not called.
// Without a lobby the result is false and used is dropped.
bool FrameShell::useReduceTimeTickets(_FILETIME end, const std::string& tag, std::function<void(int)> used) {
    LobbyMain* main = lobbyMain();
    if (!main) return false;
    main->doButtonShowUseReduceTimeTicketPopup(end, tag, [used = std::move(used)] {
        // Looked up when it runs: the lobby may have been rebuilt meanwhile.
        if (LobbyMain* now = LobbyManager::Instance()->lobbyMain) used(now->reduceTicketCount);
    });
    return true;
}
void FrameShell::heroAwakeningSaved() {
    if (LobbyManager* l = frameShellLobby(); l && l->lobbyHero) l->lobbyHero->awakeningForcingAssetSave();
}
void FrameShell::petRemoved(PlayerInfo* pet) {
    if (LobbyManager* l = frameShellLobby(); l && l->lobbyPet) l->lobbyPet->forgetPet(pet);
}
// The flag and its two tickers are set together here, whereas wingLevelup leaves this to the wing
// screen.
void FrameShell::vehicleLevelup() {
    if (LobbyManager* l = frameShellLobby(); l && l->lobbyVehicle) {
        l->lobbyVehicle->levelupEffect = 1;
        l->lobbyVehicle->levelupEffectTicker.reset(1);
        l->lobbyVehicle->levelupEffectTicker2.reset(1);
    }
}
void FrameShell::wingLevelup() {
    if (LobbyWing* screen = frameShellLobby()->lobbyWing) screen->startLevelupEffect();
}
// Goes through existing() and accepts null, since a skill can be cast with no lobby around. The
// index is used directly on both arrays, so it must be a valid skill slot in them.
void FrameShell::showSkillCast(int index) {
    LobbyMain* main = LobbyManager::existing() ? LobbyManager::existing()->lobbyMain : nullptr;
    if (!main || main->state != LobbyMain::kTabMain) return;
    main->skillCastEffect[index] = true;
    main->skillCastTickers[index].reset(1);
}

// --- The title and the scene

void FrameShell::returnToTitle(bool immediately) { frameShellLobby()->doReboot(immediately ? 1 : 0); }
void FrameShell::exitGame() { frameShellLobby()->gameExit(); }
void FrameShell::endScene() {
    if (GameCanvas* canvas = GameCanvas::Instance()) {
        canvas->gameExit();
    } else {
        // No scene to stop: ending the main loop is all there is.
        platform::Director::getInstance()->end();
    }
}
void FrameShell::showLoadingMark() {
    if (GameCanvas* canvas = GameCanvas::Instance()) canvas->setGameState(1);
}
// Writes a static member, so it works even when there is no canvas.
void FrameShell::saveBattleTimeScale(float scale) { GameCanvas::savedBattleTimeScale = scale; }

// --- The battle's HUD

void FrameShell::hudBegin(int battleMode) { InGameUI::Instance()->init(battleMode); }
void FrameShell::hudRelease() { InGameUI::Instance()->releaseRes(); }
// drawState goes back to 0 only when the battle has ended; on other changes it keeps its value,
// while the step time and the result flag are reset each time.
void FrameShell::hudStateChanged(bool ended) {
    InGameUI* hud = InGameUI::Instance();
    hud->resetUiCanvas();
    hud->stepTime = 0.0f;
    hud->resultDone = false;
    if (ended) hud->drawState = 0;
}
void FrameShell::hudDraw() { InGameUI::Instance()->drawGameUI(); }
void FrameShell::hudDrawMessage() { InGameUI::Instance()->drawMessage(); }
// Each result has its own drawing method. There is no default, so a value not listed draws
// nothing.
void FrameShell::hudDrawResult(BattleResult result) {
    InGameUI* hud = InGameUI::Instance();
    switch (result) {
        case BattleResult::StageLost:
            hud->drawGameStageBattleLose();
            break;
        case BattleResult::GuildDungeonLost:
            hud->drawGameGuildDungeonBattleLose();
            break;
        case BattleResult::GuildBossLost:
            hud->drawGameGuildBossBattleLose();
            break;
        case BattleResult::DungeonLost:
            hud->drawDungeonBattleLose();
            break;
        case BattleResult::InfinityTowerLost:
            hud->drawInfinityTowerBattleLose();
            break;
        case BattleResult::ArenaLost:
            hud->drawArenaBattleLose();
            break;
        case BattleResult::GuildBattleLost:
            hud->drawGuildBattleLose();
            break;
        case BattleResult::StageWon:
            hud->drawGameStageBattleWon();
            break;
        case BattleResult::DungeonWon:
            hud->drawDungeonBattleWon();
            break;
        case BattleResult::InfinityTowerWon:
            hud->drawInfinityTowerBattleWon();
            break;
        case BattleResult::ArenaWon:
            hud->drawArenaBattleWon();
            break;
        case BattleResult::GuildBattleWon:
            hud->drawGuildBattleWon();
            break;
    }
}
void FrameShell::hudShowBars(bool shown) {
    InGameUI* hud = InGameUI::Instance();
    if (shown) {
        hud->showHeaderUI();
        hud->showFooterUI();
    } else {
        hud->hideHeaderUI();
        hud->hideFooterUI();
    }
}
void FrameShell::hudHeroSkillEffect() { InGameUI::Instance()->setHeroSkillEffect(); }
RXAnimationInfo* FrameShell::hudAnimation() { return InGameUI::Instance()->gameUiAni; }
float FrameShell::speedBonus() { return InGameUI::Instance()->speedBonus.get(); }
void FrameShell::setSpeedBonus(float bonus) { InGameUI::Instance()->speedBonus = bonus; }
void FrameShell::drawSmallItemInfo() { frameShellLobby()->drawSmallItemInfo(); }
void FrameShell::drawItemIcon(float x, float y, int id, float scale, bool withPlate) {
    LobbyManager::Instance()->drawItemIcon(platform::Vec2(x, y), id, scale, withPlate ? 1 : 0, 0, nullptr);
}

// Without a guild neither icon is drawn; with a guild but no enemy guild, only the player's own
// appears.
void FrameShell::drawWarGuildIcons(float ownX, float ownY, float foeX, float foeY) {
    const GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    if (!guild) return;
    // This local hides the helper function of the same name, so in this body the name is a pointer
    // and cannot be called.
    LobbyManager* frameShellLobby = LobbyManager::Instance();
    frameShellLobby->drawGuildIcon(platform::Vec2(ownX, ownY), guild->flag, guild->emblem, 1.0f);
    // The pointer is only borrowed for the drawing; the guild info keeps ownership.
    if (const GuildBattleEnemyGuildInfo* war = guild->enemyGuild.get())
        frameShellLobby->drawGuildIcon(platform::Vec2(foeX, foeY), war->enemyGuildFlag, war->enemyGuildEmblem, 1.0f);
}
