#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "battle/ChapterInfo.h"
#include "player/StageInfo.h"

#include "engine/RXCryptoInteger.h"
#include "engine/RXExcel.h"
#include "graphics/RXUICanvas.h"

class RXAnimationInfo;

// A battle actor, so far what the frame's arrow keys touch: the motion (1 walk, 0 idle, up
// to 5 the moving ones) and the facing (0 or 2).
class Player {
public:
    virtual ~Player() = default;
    virtual void setMotion(int m) { motion = m; }
    int motion = 0;
    int facing = 0;
};

// The battle scene singleton (a canvas the frame paints under the lobby); so far its registry
// half and the frame's view of it: the battle state (RXUICanvas::state), the battle mode, the
// loading screen, low graphics, the stage music and its touch slots. The battle itself is not
// built: paint() draws nothing and the loading screen only counts its steps. Its registry half: the game's data tables,
// loaded once by the constructor and kept for the process, and the data-id scheme that tells from an id's range what it
// is, which table holds its row and where its name is.
//
// Tables are "res/Data/<name>.dat" (a download-folder copy wins); string tables are opened
// as name + "_" + language code. A missing file is an empty table and lookups in it find
// nothing: getData answers -1 and the text lookups "". Loading and lookups run on the frame
// thread only (table loading shares the one file reader).
class GameManager : public RXUICanvas {
public:
    // Battle states the frame reads or sets.
    static constexpr int kStateLoading = 4;
    static constexpr int kStateWon = 11;
    static constexpr int kStateWonItemInfo = 18;
    static constexpr int kStatePlaying = 21;
    // Actor slot of the player's hero.
    static constexpr int kHeroSlot = 50;
    static constexpr int kActorSlots = 51;
    // Loading steps, one a frame: as long as the lobby's own build (which starts a frame
    // later and shows from its 81st), so that the loading screen covers it.
    static constexpr int kLoadingSteps = 80;

    static GameManager* Instance();

    // (Re)loads every data table, the string tables after "season_pass".
    void loadExcelData();
    // (Re)loads the string tables.
    void loadStrData();
    void freeExcelData();

    // A registry table by name (string tables with the language suffix); an empty table for a
    // name the registry does not hold.
    const RXExcel& getTable(const std::string& name) const;
    // The language of the string tables: the renderer's, always "en".
    static std::string languageCode() { return "en"; }

    // The kind code of an id's range (1 heroes for every id below 1000, negative ones too).
    static int getDataKind(int id);
    static int getDataKind(const RXCryptoInteger& id);
    // The integer cell of the id's row; -1 for a kind without a table or an id without a row.
    int getData(int id, int column) const;
    int getData(const RXCryptoInteger& id, int column) const;
    // The text cell of the id's row; "" for kinds without a table and for relics.
    std::string getStrData(int id, int column) const;
    // The localised name and description; "" where the kind has none. Vehicle and costume
    // names are those of the account's records (its vehicle and costume managers).
    std::string getName(int id) const;
    std::string getDesc(int id) const;

    // --- More of the registry (GameManagerTables.cpp)
    // Rows of the table of a base id: 0 heroes, 1000 units, 2000 active skills, 3000 passive
    // skills, 6000 other skills, 10000 enemies; 0 for any other value.
    int getDataLen(int base) const;
    // Field index of getStrData(id, column) split at '|' as a number, and the field count.
    int getDataInStr(int id, int column, int index) const;
    int getDataCountInStr(int id, int column) const;

    // --- Chapters and the stage record (GameManagerStages.cpp)
    // The chapter table of chapter n is "chapter" + min(n, 9); stages run 0 to 9. Chapter and
    // stage numbers outside 0 to 9 (a damaged save) are clamped, so no row outside a table
    // and no chapter outside the ten is ever read.
    static constexpr int kChapters = 10;
    static constexpr int kWaves = 5;
    static constexpr int kBossWave = 4;

    // The scene's set-up: loads "enemygroup".
    void init();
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

    // --- The frame's view of the battle
    void setState(int s) override;
    // One battle frame: nothing is drawn yet; drawing is switched back on at its end (off
    // while the opening story runs).
    void paint() override;
    void touchPressEvent(float x, float y, int id) override;
    void touchReleaseEvent(float x, float y, int id) override;
    void touchMoveEvent(float x, float y, int id) override;
    // The loading screen (dark with the lobby's spinner) and one loading step; at the last
    // step the battle plays (state 21).
    void drawGameLoading();
    // Frees what the battle loaded: its actors and its common-UI animation; state 0.
    void releaseGameRes();
    // Low graphics on or off; stored as "LOWGRAPHIC" "LOW" or "HIGH".
    void SetLowGraphic(unsigned char low);
    // "map_<n>.mp3" looped, when n differs from the music playing.
    void playMusic(int n);
    Player* getHeroActor() const { return actors[kHeroSlot].get(); }

    // The battle mode (0 stage; 8 guild dungeon, 9 guild boss, ...) and the stage kind.
    int battleMode = 0;
    int stageKind = 0;
    bool lowGraphic = false;
    int musicNumber = -1;
    int loadingStep = 0;
    // "common_ui", set by the lobby's loading step 0; null until then.
    RXAnimationInfo* commonUIAni = nullptr;
    std::unique_ptr<Player> actors[kActorSlots];
    // Touches handed to the battle this run (press, release, move), for the frame's order.
    int touchEvents = 0;

private:
    GameManager();

    struct Lookup {
        const RXExcel* table = nullptr;
        int row = -1;
    };
    static long long clampedId(const RXCryptoInteger& id);
    static int kindOf(long long id);
    Lookup find(long long id, int kind) const;
    int cell(long long id, int column) const;
    std::string text(long long id, bool name) const;

    std::map<std::string, RXExcel> m_tables;
};
