// GameManager: the battle's loading (one step a frame behind the loading screen), the
// per-battle reset, the restart in place, the release of a battle and the starters' contract.
#include <algorithm>
#include <string>

#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "engine/RXSound.h"
#include "engine/RXTime.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "platform/Texture.h"
#include "platform/UserDefault.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {

// Modes that always take the second loading screen (dungeons and the tower).
bool usesSecondScreen(int mode) { return mode >= 14 && mode <= 21; }

// Modes whose army is the normal stage's (step 85).
bool sharesNormalArmy(int mode) {
    // 19 and 21 fall inside the 14 to 21 dungeon range but are left out, because step 85 gives
    // each its own army call. A mode added here must not also get a branch there, since this test
    // is asked first.
    return mode == 0 || (mode >= 14 && mode <= 18) || mode == 20 || mode == 24;
}

// The map of a mode ("MAP_" + theme where the table gives none).
std::string mapNameOf(int mode, int theme) {
    // Only a mode that reaches the default reads the theme: mode 0 with theme 4 gives MAP_4, while
    // mode 16 gives MAP_3 whatever its theme.
    switch (mode) {
        case 8:
        case 9:
        case 17:
        case 19:
            return "MAP_9";
        case 1:
        case 5:
        case 14:
        case 20:
            return "MAP_10";
        case 15:
        case 18:
            return "MAP_7";
        case 16:
            return "MAP_3";
        case 21:
            return "MAP_8";
        case 22:
        case 23:
            return "MAP_11";
        case 2:
            return "MAP_13";
        case 7:
            return "MAP_6";
        case 10:
            return "MAP_12";
        default:
            return "MAP_" + std::to_string(theme);
    }
}

}  // namespace

// Works on Instance(), and only prepares the load: the steps themselves run later, one per
// drawGameLoading call. altLoadingScreen survives releaseGameRes and is read by step 0, then
// cleared by the last step, so the choice holds for one battle.
void GameManager::startBattle(bool altLoading) {
    GameManager* scene = Instance();
    scene->altLoadingScreen = altLoading ? 1 : 0;
    scene->exitFlag = 1;
    RXShell::get().showLoadingMark();
    scene->releaseGameRes();
    scene->setState(kStateLoading);
}

// Runs the step numbered drawState and moves on by one until loadGameRes returns true; only then
// does the rest choose the mode's opening state. Numbers without a case still cost a frame and
// just redraw the screen. Counting has to begin at 0, since step 0 loads the animation that the
// later steps draw.
void GameManager::drawGameLoading() {
    if (!loadGameRes(drawState)) {
        drawState += 1;
        return;
    }
    // Every enemy stands idle until its mode sets it walking.
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i)
        if (Player* a = getActor(i); a && a->side == 1) a->motion = 0;
    const int mode = stageInfo.battleMode;
    if (mode == 1 || mode == 22 || mode == 23) {
        setState(kStateBegin);
    } else if (mode == 6) {
        // Mode 6 calls postState instead of setting an opening state here, and its hero is put at
        // the middle of the map when both hero and map exist.
        postState();
        if (Player* hero = getHeroActor()) {
            hero->setMotion(10);
            if (mapManager) hero->mapPos.x = mapManager->halfMapWidth;
        }
    } else {
        // Set before the setState calls below, so the state is entered with the wait already in
        // place. Mode 2 then drops it to 0 after its setState.
        stepTime = 4.0f;
        if (mode == 7) {
            setState(kStateInfinityStart);
        } else {
            // 22 and 23 have already left through the first branch, so the last clause stands for
            // 21 and anything above 24. These modes begin with the camera following no actor.
            if (mode == 4 || mode == 5 || (mode >= 10 && mode <= 13) || (mode >= 21 && mode != 24)) {
                if (mapManager) mapManager->setTarget(nullptr, 1);
            }
            setState(kStateBegin);
            if (mode == 2) stepTime = 0.0f;
        }
    }
}

// Steps run by number, not in the order the cases are written: 85 and 115 stand above 65 but run
// after it. The order matters, because steps 20 to 40 create the managers that 65 to 115 use. Only
// kLoadingLastStep returns true.
bool GameManager::loadGameRes(int step) {
    RXGraphics* g = RXGraphics::Instance();
    const int mode = stageInfo.battleMode;
    // Nothing is drawn at step 0, because that step is the one that loads the loading animation.
    if (step > 0) {
        // The loading screen, drawn under the step's work.
        const float p = static_cast<float>(step) / 100.0f;
        g->setAniSize(1.0f);
        g->setColor(0, 0, 0);
        g->fillRect(0.0f, -1.0f, g->width, g->height + 1.0f);
        // The layout follows the name of the animation that was really loaded, so it needs no
        // second look at the mode or at altLoadingScreen.
        if (loadingAni && loadingAni->name == "loading2") {
            const float x = g->centerX, y = g->height - 100.0f * g->scale;
            g->drawAniOneFrame(loadingAni, x, y, 0, 4, nullptr);
            g->drawAniOneObj(loadingAni, x, y, 0, 0, 1, nullptr);
            g->drawAniOneObj(loadingAni, x, y, 0, 0, 2, nullptr);
            if (AREAINFO* bar = g->getAreaByType(loadingAni, 0, 0, 1)) {
                // The clip cuts the filled bar to the progress: at step 50 it is half of the
                // area's width. It reaches the full width at step 100, and the later steps leave
                // the bar full.
                g->setClip(x + bar->rect.x, y + bar->rect.y, p * bar->rect.width, bar->rect.height, 0);
                g->drawAniOneFrame(loadingAni, x, y, 0, 1, nullptr);
            }
        } else if (loadingAni) {
            g->drawAniOneObjStr(loadingAni, g->centerX, 0.0f, 0, 0, 6, " ", nullptr);
            g->drawAniOneObjStr(loadingAni, g->centerX, 0.0f, 0, 0, 7, g->getStrData(172), nullptr);
            g->drawAniOneFrame(loadingAni, g->centerX, 0.0f, 0, 0, nullptr);
            // Each frame covers the fraction f of the distance still left, so the figure slows as
            // it nears its target. With a frameTime of 0.1, f is 0.05 and the figure moves 5% of
            // the gap.
            const float f = 0.5f * g->frameTime;
            loadingFigurePos.x = loadingFigurePos.x * (1.0f - f) + loadingFigureTarget.x * f;
            loadingFigurePos.y = loadingFigurePos.y * (1.0f - f) + loadingFigureTarget.y * f;
            g->drawAni(loadingAni, loadingFigurePos, 1, &loadingFigureTicker);
            g->drawAniOneFrame(loadingAni, g->centerX, g->height, 2, 0, nullptr);
            if (AREAINFO* bar = g->getAreaByType(loadingAni, 3, 0, 0)) {
                g->setClip(g->centerX + bar->rect.x, g->height + bar->rect.y, p * bar->rect.width, bar->rect.height, 0);
                g->drawAniOneFrame(loadingAni, g->centerX, g->height, 3, 0, nullptr);
            }
        }
        // The bar's clip would otherwise still cut whatever is drawn after the loading screen.
        g->reSetClip();
        g->setAlphaF(1.0f);
    }

    switch (step) {
        case 0: {
            g->releaseAllParticleEmitter();
            // Either condition is enough: mode 16 takes loading2 even when startBattle was given
            // false. The moving figure belongs to loading1 alone, so its start and target, both
            // beyond the screen's edges, are set only for that one.
            const bool second = usesSecondScreen(mode) || altLoadingScreen;
            loadingAni = g->loadAniData(second ? "loading2" : "loading1", g->scale, true, false, true);
            if (!second) {
                loadingFigurePos = platform::Vec2(-400.0f * g->scale, 450.0f * g->scale);
                loadingFigureTarget = platform::Vec2(g->width + 400.0f * g->scale, 150.0f * g->scale);
                g->resetTicker(&loadingFigureTicker, -1);
            }
            break;
        }
        case 10:
            currentMusic = -1;
            break;
        case 15:
            initNewGame();
            break;
        case 20:
            mapManager = std::make_unique<MapManager>();
            mapManager->baseZoomFactor = 0.7f;
            mapManager->loadMap(mapNameOf(mode, static_cast<int>(stageInfo.mapTheme)));
            // The widths are set after loadMap so that they are the ones in force when setMapPos
            // puts the map at x 0. Modes 7 and 13 take the stage's own width; mode 10 gets 1940
            // scaled units.
            if (mode == 1) mapManager->setMapWidth(7000.0f * g->scale, 1);
            if (mode == 7 || mode == 13) mapManager->setMapWidth(stageInfo.mapWidth, 1);
            if (mode == 10) mapManager->setMapWidth(970.0f * 2.0f * g->scale, 1);
            mapManager->setMapPos(platform::Vec2(0.0f, mapManager->cameraY), 0);
            break;
        case 25:
            playerManager = std::make_unique<PlayerManager>();
            // The active pointer does not own the manager, the unique_ptr does; releaseGameRes
            // therefore clears it before the manager is destroyed.
            PlayerManager::setActive(playerManager.get());
            break;
        case 30:
            // One effect animation serves the skill rows and the shared hit effects.
            fxManager = std::make_unique<FXManager>();
            fxManager->init();
            break;
        case 35:
            gameMessageManager = std::make_unique<GameMessageManager>();
            gameMessageManager->init();
            break;
        case 40:
            bulletManager = std::make_unique<BulletManager>();
            bulletManager->init();
            break;
        // Step 85: the sides. The normal stage's army serves the dungeons that share it.
        case 85:
            // A mode named in no branch gets no one here; 8 and 9 wait for step 115.
            if (!playerManager) break;
            if (sharesNormalArmy(mode))
                playerManager->addMyTeamForNormalBattle(false);
            else if (mode == 19)
                playerManager->addMyTeamForManaStoneDungeon();
            else if (mode == 21)
                playerManager->addPlayerForInfinityTowerBattle();
            else if (mode == 22)
                playerManager->addPlayerForArenaBattle();
            else if (mode == 23)
                playerManager->addPlayerForGuildBattle();
            playerManager->calDrawOrder();
            break;
        // Step 115: the guild fights' armies, after the other steps.
        case 115:
            if (!playerManager) break;
            if (mode == 8)
                playerManager->addPlayerForGuildDungeonBattle();
            else if (mode == 9)
                playerManager->addPlayerForGuildBossBattle();
            // Step 85 made its draw order before these fighters were on the field, so it is worked
            // out again.
            playerManager->calDrawOrder();
            break;
        case 65:
            preloadEnemyAnimations();
            break;
        case 70:
            if (NormalBattleInfo* deck = UserDataManager::Instance()->getPlayerBattleInfo()->getNormalBattleInfo()) {
                // The returned animation is not used: the call is made for the manager's cache.
                // This runs in every mode, and empty deck slots are skipped.
                for (int i = 0; i < deck->getSlotCount(); ++i)
                    if (PlayerInfo* unit = deck->getSlot(i); unit && playerManager)
                        playerManager->getPlayerAni(unit->aniName);
            }
            break;
        case 80:
            setModeData();
            break;
        case kLoadingLastStep: {
            // Clearing the pointer after the free keeps releaseGameRes from freeing the same
            // animation again.
            if (loadingAni) g->freeAniData(loadingAni, true);
            loadingAni = nullptr;
            altLoadingScreen = 0;
            // The opening story's due mark and the other modes' speed come with the player state.
            UserDataManager* user = UserDataManager::Instance();
            if (mode == 0) {
                if (user->openingStoryWanted) user->openingStoryOn = 1;
                PlayerBattleInfo* info = user->getPlayerBattleInfo();
                // A missing PlayerBattleInfo counts as the battle speed not being activated.
                user->doSetNormalBatttleSpeed(info && info->isBattleSpeedActivation());
                user->doRestoreNormalBattleSpeed();
            } else {
                user->doApplyEtcBattleSpeed();
            }
            return true;
        }
        default:
            break;
    }
    return false;
}

void GameManager::setModeData() {}

// Each battle has one source of enemies, tried in order: the guild record for modes 8 and 9, then
// the dungeon's waves, then the stage's rows for mode 0. Any other mode without dungeon data
// preloads nothing. An id of 0 is an empty place.
void GameManager::preloadEnemyAnimations() {
    if (!playerManager) return;
    const int mode = stageInfo.battleMode;
    auto preload = [this](int id) {
        if (id != 0) playerManager->getPlayerAni(getStrData(id, 0));
    };
    if (mode == 8 || mode == 9) {
        const BattleModeHooks& hooks = UserDataManager::Instance()->getBattleModeHooks();
        const auto& fight = mode == 8 ? hooks.guildDungeonFight : hooks.guildBossFight;
        BattleModeHooks::GuildFight record;
        // The hook fills the record and returns whether there is a fight. The boss itself is added
        // only once the army stands in place, so its animation is fetched ahead of that.
        if (fight && fight(record)) preload(record.bossId);
        return;
    }
    if (DungeonBattleData* d = dungeonData()) {
        for (const auto& wave : d->waves) {
            for (int id : wave.first) preload(id);
            // Only mode 15 has the second half of a wave read as unit ids here.
            if (mode == 15)
                for (int id : wave.second) preload(id);
        }
        return;
    }
    if (mode != 0) return;
    // The row count comes from stage data, so it is clamped to the size of waves: a negative count
    // reads no row and too large a count stops at kWaves.
    const int rows = std::clamp(stageInfo.getInt(6), 0, StageInfo::kWaves);
    for (int w = 0; w < rows; ++w) {
        const StageInfo::Wave& wave = stageInfo.waves[static_cast<std::size_t>(w)];
        if (!wave.present) continue;
        for (const auto* group : {&wave.groupA, &wave.groupB})
            for (int id : *group)
                if (id != 0) playerManager->getPlayerAni(getStrData(id, 0));
    }
}

// Shared by loading step 15, initNewStage and normalStageTryBoss, so it touches only the clock,
// speed, HUD and music, and never the managers, which do not exist yet at step 15.
void GameManager::initNewGame() {
    // A new stay starts from here; a running stay keeps its start, so that its reward counts
    // the whole stay and not only the last loop.
    if (PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
        profile && profile->get(PlayerBattleInfo::STAGE_REPEAT) != 1)
        profile->stageRepeatStart = app::FT2ULL(app::FTGetNow());
    shoutCounter = 0;
    setAnimationSpeed(1.0f);
    RXShell::get().hudBegin(stageInfo.battleMode);
    const int mode = stageInfo.battleMode;
    RXSound* sound = RXSound::Instance();
    if (mode == 1 || mode == 7 || mode == 10 || mode == 22 || mode == 23) {
        // The mode's own music starts later; until then silence.
        currentMusic = -1;
        sound->stopMusic();
    } else if (mode == 8 || mode == 9) {
        currentMusic = -1;
        sound->stopMusic();
        sound->playMusic("bg12.mp3", 1);
    } else {
        playMusic(-1);
    }
}

// Restarts without the loading screen: the managers, the map and the cached animations stay, and
// only their contents are emptied. spawnWave calls this in the middle of its own loop, so callers
// must expect the field to change under them.
void GameManager::initNewStage() {
    ++battleGeneration;
    initNewGame();
    if (bulletManager) bulletManager->removeAll();
    // Player pointers taken before this call must not be used after it.
    if (playerManager) playerManager->releasePlayer();
    if (gameMessageManager) gameMessageManager->removeAll();
    if (fxManager) {
        fxManager->removeAll();
        fxManager->init();
    }
    if (mapManager) {
        // The camera lets go of its target, which may be an actor just released.
        mapManager->setTarget(nullptr, 1);
        // cameraX is zeroed first because setMapPos below is given it as the new position.
        mapManager->cameraX = 0.0f;
        mapManager->setMapWidth(stageInfo.mapWidth, 1);
        mapManager->setMapPos(platform::Vec2(mapManager->cameraX, mapManager->cameraY), 0);
        mapManager->baseZoomFactor = 0.7f;
        mapManager->setTarget(nullptr, 1);
    }
    if (playerManager) {
        playerManager->calDrawOrder();
        playerManager->addMyTeamForNormalBattle(false);
        playerManager->calDrawOrder();
    }
    if (mapManager) mapManager->setTarget(nullptr, 1);
    setState(kStateBegin);
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    // In a stay the stage goes back to its first wave. All rows are closed until procArmyWalk
    // opens the current one on arrival, and the arrival wait starts in full again.
    if (profile && profile->get(PlayerBattleInfo::STAGE_REPEAT) == 1) {
        waveIndex = 0;
        waveArrived = 0;
        const int rows = std::clamp(stageInfo.getInt(6), 0, StageInfo::kWaves);
        for (int k = 0; k < rows; ++k) {
            stageInfo.waves[static_cast<std::size_t>(k)].present = 0;
            stageInfo.waves[static_cast<std::size_t>(k)].cursor = 0;
        }
        arrivalWait = kArrivalWait;
    }
}

// The stage data may load after setState, because the loading steps run in later frames. The mode
// is written last, so it is 0 whatever the loads left there.
void GameManager::setBattleTutorial() {
    setState(kStateLoading);
    RXShell::get().startDialogue(0, true, nullptr);
    loadChapterData(0, 0);
    loadStageData(0, 0);
    freeChapterData();
    stageInfo.battleMode = 0;
}

// Can run when nothing is loaded, as on a first start: resetting an empty unique_ptr does nothing
// and the other pointers are checked. The order counts: the active pointer goes before the
// manager, the actors before the records that name them, and the textures last.
void GameManager::releaseGameRes() {
    RXGraphics* g = RXGraphics::Instance();
    g->releaseAllParticleEmitter();
    RXSound* sound = RXSound::Instance();
    sound->stopMusic();
    sound->freeAllEffect();
    RXShell::get().hudRelease();
    // The manager frees its cached animations and gives its actors back as it goes; the deck
    // forgets the actors of its slots.
    if (playerManager) PlayerManager::setActive(nullptr);
    playerManager.reset();
    mapManager.reset();
    fxManager.reset();
    bulletManager.reset();
    gameMessageManager.reset();
    // The tally carries the callbacks of the guild fight that has just ended.
    bossTally = {};
    // The next dungeon start names its dungeon again.
    dungeon = nullptr;
    // The guild fights' records hold the field's actors by place: they go with the field, on
    // every way out of the fight (its result, an escape).
    const BattleModeHooks& hooks = UserDataManager::Instance()->getBattleModeHooks();
    // Both records are asked, whatever mode stageInfo now holds. A hook that is unset or reports
    // no fight is passed over.
    for (const auto* record : {&hooks.guildBossFight, &hooks.guildDungeonFight}) {
        BattleModeHooks::GuildFight fight;
        if (!*record || !(*record)(fight)) continue;
        if (fight.fieldGone) fight.fieldGone();
    }
    if (PlayerBattleInfo* info = UserDataManager::Instance()->getPlayerBattleInfo()) {
        // These slots and heroActor would otherwise keep pointing at actors that went with the
        // manager.
        if (NormalBattleInfo* deck = info->getNormalBattleInfo()) deck->onField.fill(nullptr);
        info->heroActor = nullptr;
        // A new battle's meter climbs from 0 toward its own totals.
        info->resetDamageMeter();
    }
    // Still set only when the loading was left before its last step.
    if (loadingAni) g->freeAniData(loadingAni, true);
    loadingAni = nullptr;
    platform::TextureCache::getInstance()->removeAllTextures();
}

void GameManager::SetLowGraphic(unsigned char low) {
    // Any value but 0 counts as low, so 5 is stored as LOW.
    lowGraphic = low != 0;
    platform::UserDefault::getInstance()->setStringForKey("LOWGRAPHIC", lowGraphic ? "LOW" : "HIGH");
}
