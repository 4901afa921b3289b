#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleModeHooks.h"
#include "battle/BossPhase.h"
#include "battle/BulletManager.h"
#include "battle/ChapterInfo.h"
#include "battle/DelayInfo.h"
#include "battle/DungeonBattleData.h"
#include "battle/FXManager.h"
#include "battle/GameMessageManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "player/StageInfo.h"
#include "player/TableRegistry.h"

#include "engine/RXCryptoInteger.h"
#include "engine/RXExcel.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "platform/Geometry.h"

class RXAnimationInfo;
class DungeonInfo;
class ArenaPlayerInfo;

// The battle scene singleton (a canvas the frame paints under the lobby in game state 1). It
// runs the battle's states (loading, begin, banners, playing, entrances, won, lost), loads a
// battle one step per frame behind its loading screen, owns the map and camera, sets the
// battle speed and the music. The actors live in the actor manager; effects, projectiles and
// texts in their own managers, made by loading steps 30 to 40. Its registry half: the game's data tables and
// the data-id scheme, which the scene's constructor makes sure are loaded; the tables and the
// lookups live in TableRegistry (player/), which the records below the battle core read
// directly, and the scene's registry operations forward to it.
class GameManager : public RXUICanvas, public DelayInfo {
public:
    static GameManager* Instance();

    // --- The registry (player/TableRegistry.h, which holds the tables and the lookups)
    // (Re)loads every data table, the string tables after "season_pass".
    void loadExcelData() { TableRegistry::Instance()->loadExcelData(); }
    // (Re)loads the string tables.
    void loadStrData() { TableRegistry::Instance()->loadStrData(); }
    void freeExcelData() { TableRegistry::Instance()->freeExcelData(); }
    // The file names loadExcelData reads, in its order (string tables with the language
    // suffix): what the start-up benchmark measures.
    static std::vector<std::string> registryTableNames() { return TableRegistry::registryTableNames(); }

    // A registry table by name (string tables with the language suffix); an empty table for a
    // name the registry does not hold.
    const RXExcel& getTable(const std::string& name) const { return TableRegistry::Instance()->getTable(name); }
    // The language of the string tables: the renderer's, always "en".
    static std::string languageCode() { return TableRegistry::languageCode(); }

    // The kind code of an id's range (1 heroes for every id below 1000, negative ones too).
    static int getDataKind(int id) { return TableRegistry::getDataKind(id); }
    static int getDataKind(const RXCryptoInteger& id) { return TableRegistry::getDataKind(id); }
    // The integer cell of the id's row; -1 for a kind without a table or an id without a row.
    int getData(int id, int column) const { return TableRegistry::Instance()->getData(id, column); }
    int getData(const RXCryptoInteger& id, int column) const { return TableRegistry::Instance()->getData(id, column); }
    // The text cell of the id's row; "" for kinds without a table and for relics.
    std::string getStrData(int id, int column) const { return TableRegistry::Instance()->getStrData(id, column); }
    // The localised name and description; "" where the kind has none. Vehicle and costume
    // names are those of the account's records (its vehicle and costume managers).
    std::string getName(int id) const { return TableRegistry::Instance()->getName(id); }
    std::string getDesc(int id) const { return TableRegistry::Instance()->getDesc(id); }
    // Rows of the table of a base id: 0 heroes, 1000 units, 2000 active skills, 3000 passive
    // skills, 6000 other skills, 10000 enemies; 0 for any other value.
    int getDataLen(int base) const { return TableRegistry::Instance()->getDataLen(base); }
    // Field index of getStrData(id, column) split at '|' as a number, and the field count.
    int getDataInStr(int id, int column, int index) const {
        return TableRegistry::Instance()->getDataInStr(id, column, index);
    }
    int getDataCountInStr(int id, int column) const { return TableRegistry::Instance()->getDataCountInStr(id, column); }

    // --- Chapters and the stage record (GameManagerStages.cpp)
    // The chapter table of chapter n is "chapter" + min(n, 9); stages run 0 to 9. Chapter and
    // stage numbers outside 0 to 9 (a damaged save) are clamped, so no row outside a table
    // and no chapter outside the ten is ever read.
    static constexpr int kChapters = 10;
    static constexpr int kWaves = 5;
    static constexpr int kBossWave = 4;

    // The scene's set-up: the canvas's own, then "enemygroup". The timer set of its base is
    // never sized (the actors carry their own).
    void init() override;
    void loadGenData();
    void freeGenData();
    // The ten chapters of a difficulty from "chapterinfo"; nothing when it is loadedDifficulty.
    // A difficulty without rows keeps the chapters as they were.
    void loadDifficultyData(int difficulty);
    // The chapters of the difficulty, then the table of the chapter (the previous one released).
    void loadChapterData(int difficulty, int chapter);
    // The stage record of a normal stage from the loaded chapter table; flag has no effect.
    void loadStageData(int chapter, int stage, unsigned char flag = 0);
    void freeChapterData();
    // The stage record of the player's difficulty, chapter and stage; the chapter table is
    // released again.
    void loadCurrentStageData();
    // The chapter record of the player's chapter.
    ChapterInfo* getCurrentChapter();

    std::array<ChapterInfo, kChapters> chapterInfo;
    // The difficulty whose chapters are loaded; -1 forces the next load to read them.
    int loadedDifficulty = -1;
    RXExcel chapterTable;
    RXExcel enemyGroupTable;
    StageInfo stageInfo;
    // The normal stage's wave (0 to 4, 5 once the boss wave is cleared) and whether the army
    // stands at its ground.
    int waveIndex = 0;
    unsigned char waveArrived = 0;

    // Starts again from the files, as at start-up (a host that reloads content, tests).
    static void resetInstance();

    // --- The normal stage (GameManagerNormalStage.cpp)
    // The army stands this long at its ground before a wave enters.
    static constexpr float kArrivalWait = 0.5f;
    // Wave ground: kWalkStartX + kWalkStepX x wave index (design-scale pixels).
    static constexpr float kWalkStartX = 1200.0f;
    static constexpr float kWalkStepX = 1500.0f;
    // A member this far (design pixels) behind the hero walks at double speed.
    static constexpr float kCatchUpDistance = 100.0f;
    // Enemies enter this many screen widths right of the camera, spread by 10 pixels x 0..9.
    static constexpr float kEntryScreens = 1.2f;
    // A shout plays for 30 % of the enemies; the three shouts are "21" to "23" + ".mp3".
    static constexpr int kShoutChance = 30;
    static constexpr int kFirstShout = 21;
    static constexpr int kShouts = 3;
    // Formation places of the god-weapon unit and the pet.
    static constexpr int kGodWeaponUnitId = 1029;
    static constexpr int kGodWeaponPlace = 6;
    static constexpr int kPetPlace = 7;

    // One frame of the normal stage (and of the modes without a frame of their own).
    void procNormalStage();
    // The walk of the army to walkTargetX and the arrival wait; shared with the dungeons.
    void procArmyWalk();
    // Whether the lobby header offers its boss button: the normal stage, playing (state 21),
    // wave 4 or before, and the player staying on the stage.
    bool canTryBoss() const;
    // The boss button's action: ends a stay, jumps to the boss wave with a fresh army and pays
    // the stay reward. Does nothing when canTryBoss() is false.
    void normalStageTryBoss();
    // The stay reward for the stay that began at the profile's stay start: whole minutes
    // (capped by "challengereward" column 0) x column 2 / 10.
    int stayRewardAmount() const;
    // The spawn pass of the current wave row's next group.
    void spawnWave();
    float arrivalWait = kArrivalWait;
    float walkTargetX = 0.0f;
    float bossTimer = 0.0f;
    int shoutCounter = 0;

    // --- The battle scene (GameManagerStates.cpp, GameManagerLoading.cpp)
    // Battle states.
    static constexpr int kStateLoading = 4;
    static constexpr int kStateBegin = 6;
    static constexpr int kStateStartBanner = 7;
    static constexpr int kStateVersusBanner = 8;
    static constexpr int kStateLost = 10;
    static constexpr int kStateWon = 11;
    static constexpr int kStateBossEntrance = 13;
    static constexpr int kStateEnemyEntrance = 15;
    static constexpr int kStateInfinityStart = 16;
    static constexpr int kStateWonItemInfo = 18;
    static constexpr int kStatePlaying = 21;
    // Actor slots: the player's hero and the boss.
    static constexpr int kHeroSlot = 50;
    static constexpr int kBossSlot = 52;
    static constexpr int kActorSlots = 55;
    // Loading runs steps 0 to kLoadingLastStep, one a frame, whatever the mode: longer than
    // the lobby's own build (81 frames), so that the loading screen covers it.
    static constexpr int kLoadingLastStep = 120;
    static constexpr int kLoadingFrames = kLoadingLastStep + 1;
    // Battle speed: kBaseSpeed x (1 + kBoostWeight x the HUD's boost) x factor.
    static constexpr float kBaseSpeed = 1.5f;
    static constexpr float kBoostWeight = 0.8f;
    // Frame sounds play only for draws this far beyond the screen's sides.
    static constexpr float kSoundMargin = 200.0f;

    // The one way into a battle, for every starter: the stage record must be filled (battle
    // mode, map theme, stage kind, and what the mode reads). Sets the loading screen choice,
    // game state 1, frees the previous battle and starts loading.
    static void startBattle(bool altLoading);

    void setState(int s) override;
    // Leaves the begin state for the mode's first banner.
    void postState();
    // One battle frame. Drawing is off for the opening story (nothing runs) and under the
    // lobby tabs that cover the battle (it runs undrawn); it is switched on again at the end.
    void paint() override;
    void release() override {}
    // Only while playing (state 21) do touches reach the battle HUD.
    void touchPressEvent(float x, float y, int id) override;
    void touchReleaseEvent(float x, float y, int id) override;
    void touchMoveEvent(float x, float y, int id) override;
    // Battle speed from factor and the HUD's boost; also the frame's saved copy, which the
    // frame puts back after the lobby has painted.
    void setAnimationSpeed(float factor);
    // The map music of n (-1: from the map theme), restarted only when it changes.
    void playMusic(int n);
    // Draws a row and plays the sound cue of a frame just entered, when x is near the screen;
    // true when a play of the row ended, and at once for a null animation.
    bool drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker, bool flag);
    using RXUICanvas::drawAni;

    // Called by the frame once a frame in state 4: the loading screen and one loading step;
    // after the last the mode's first state.
    void drawGameLoading();
    // One loading step; true when the battle is complete (the last step).
    bool loadGameRes(int step);
    // The per-battle reset: speed, HUD, music.
    void initNewGame();
    // Restarts the normal stage in place: the map and its music stay.
    void initNewStage();
    // Preloads the extra animation of stage kind 4 (none has it).
    void setModeData();
    // Loading step 65: the animations of the normal stage's enemies into the actor manager's cache.
    void preloadEnemyAnimations();
    // The tutorial's first normal stage.
    void setBattleTutorial();
    // Frees everything a battle loaded; safe with nothing loaded and twice in a row.
    void releaseGameRes();
    // Leaving the game for the title: the battle is released, its state is 0 and the shared
    // "common_ui" that the lobby's loading handed over is freed (the next loading loads it).
    void leaveGame();
    // Low graphics on or off; stored as "LOWGRAPHIC" "LOW" or "HIGH".
    void SetLowGraphic(unsigned char low);
    // The actor in a slot of the actor manager (0 to 54); null without a manager.
    Player* getActor(int slot) const {
        return playerManager && slot >= 0 && slot < kActorSlots ? playerManager->slots[static_cast<std::size_t>(slot)]
                                                                : nullptr;
    }
    Player* getHeroActor() const { return getActor(kHeroSlot); }
    // A death counted: quest and event progress for an enemy (the drops are the die motion's).
    void procEnemyDie(Player* actor);

    // The state frames.
    void drawGameBegin();
    void drawGameStart();
    void drawGameVersus();
    void drawGameEntrance();
    void drawGameOver();
    void drawGameWon();
    void drawGamePlaying();
    // Whether a mode ends in the stage's won screen, and whether it plays the normal stage's frame.
    static bool usesStageResult(int mode);
    static bool usesNormalStageFrame(int mode);
    // The won, lost and entrance order: camera, field, up layer, projectiles, effects, texts
    // (and the banners when asked).
    void drawSettledField(bool banners);
    // The versus banner: row 51 of the main lobby's menu animation.
    static constexpr const char* kVersusAnimation = "velmarch_menu1";
    static constexpr int kVersusBannerRow = 51;

    bool lowGraphic = false;
    // Seconds of the current wait (the canvas's own counter is whole).
    float stepTime = 0.0f;
    // The map music that plays; -1 forces the next playMusic to restart.
    int currentMusic = -1;
    // Set by the starters that want the second loading screen; cleared when loading ends.
    unsigned char altLoadingScreen = 0;
    // The exit flag: 1 once a battle was left for another (every start through startBattle,
    // so the result screens' returns and the lobby's escape too). Nothing reads it yet.
    unsigned char exitFlag = 0;
    // "common_ui", set by the lobby's loading step 0; freed with the scene.
    RXAnimationInfo* commonUIAni = nullptr;
    // The loading screen's animation, held only while loading.
    RXAnimationInfo* loadingAni = nullptr;
    platform::Vec2 loadingFigurePos;
    platform::Vec2 loadingFigureTarget;
    RXTicker loadingFigureTicker;
    std::unique_ptr<MapManager> mapManager;
    std::unique_ptr<PlayerManager> playerManager;
    std::unique_ptr<FXManager> fxManager;
    std::unique_ptr<GameMessageManager> gameMessageManager;
    std::unique_ptr<BulletManager> bulletManager;
    // The boss record's side of modes 8, 9 and 17, handed in by the mode's frame while its
    // battle runs (empty: the boss takes hits on its own HP).
    BattleModeHooks::BossTally bossTally;
    // Set by the damage code when the boss-battle total changed (the HUD reads and clears it).
    unsigned char bossHitShown = 0;
    // Touches handed to the HUD while playing (press, release, move).
    int touchEvents = 0;
    // The mode's frame procedure when it has one; else the field plays empty.
    std::map<int, void (*)(GameManager*)> modeProcedures;
    // --- The other battle modes (GameManagerDungeons.cpp, GameManagerGuildBattles.cpp,
    // GameManagerVersus.cpp): the dungeons' waves, the guild fights' held armies, the mirrored
    // versus armies and the tower floor.
    // The dungeons start their army walk after this wait; the mana stone holds a boss wave this
    // long before the next; a guild war lasts this many seconds.
    static constexpr float kDungeonArrivalWait = 2.0f;
    static constexpr float kManaStoneHold = 3.0f;
    static constexpr float kGuildWarSeconds = 120.0f;
    // Each versus start point lies this far (design pixels) from the camera.
    static constexpr float kVersusStartOffset = 370.0f;
    // The tower army starts this far right of the camera.
    static constexpr float kTowerStartX = 1600.0f;
    void procDiaMineDungeon();
    void procThorDungeon();
    void procWitchHouseDungeon();
    void procYGGDrasilDungeon();
    void procFenriirDungeon();
    void procManaStoneDungeon();
    void procTrialDungeon();
    void procGuildBossBattle();
    void procGuildDungeonBattle();
    void procArenaBattle();
    void procGuildBattle() { procArenaBattle(); }
    void procInfinityTower();
    // The running dungeon's or tower's battle set-up; null outside those modes.
    DungeonBattleData* dungeonData() const;
    // Places an entering enemy right of the screen (10 pixels x 0..9 apart) and, with
    // shout, plays a shout for 30 % of them.
    void placeEnteringEnemy(Player* enemy, bool shout);
    // The formation place of an own actor (the god weapon carrier 6, the pet 7, else its
    // deck place; -1 none).
    int placeOf(Player* a) const;
    // One frame of the army's walk to walkTargetX + each member's place offset; true when
    // every living member (with placelessHold, those without a place too) stands idle there.
    bool walkArmyToPlaces(const std::function<int(Player*)>& place, bool placelessHold);
    // The open dungeon of modes 14 to 20 and 24 (set by its setBattle; not owned).
    DungeonInfo* dungeon = nullptr;
    // Raised by every loading start and every stage restart: a request action that moves a
    // result screen's step, set in one battle, does nothing when it lands in a later one (the
    // uploads a chain starts still go).
    unsigned int battleGeneration = 0;
    // An action that runs only while the battle it was made in still runs.
    std::function<void()> guardAction(std::function<void()> action) const;

    // --- The lobby's tip: its number and animation (loaded and freed by the lobby).
    int tipNumber = -1;
    RXAnimationInfo* tipAni = nullptr;

    ~GameManager() override;

private:
    GameManager();
    void releaseCommonUi();
};
