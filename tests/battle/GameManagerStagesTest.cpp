/*
 * Checks how GameManager turns table files into chapter and stage records. The fixture writes a
 * small set of tables into a fresh resource folder, and built() then makes the calls in the order
 * they depend on: the chapter records of a difficulty first, then the stage row, whose name, level
 * and scale come from those records. Tests that need other cells overwrite a table before the load
 * that reads it. GameManager and UserDataManager are singletons, so both are reset after a test to
 * keep its records out of the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/ScopedRenderer.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

// One row of "chapterinfo": difficulty, name row, an unread cell, then level and scale of
// stages 0 to 9 (level 10 x chapter + stage + 1, scale 10000 + 500 x stage).
std::vector<int> chapterRow(int difficulty, int nameRow, int chapter) {
    std::vector<int> row = {difficulty, nameRow, 0};
    // Two cells a stage: stage s has its level in column 3 + 2s and its scale in column 4 + 2s.
    // Chapter 3, stage 2 gives level 33 in column 7 and scale 11000 in column 8, which the stage
    // record shows as 1.1.
    for (int s = 0; s < 10; ++s) {
        row.push_back(10 * chapter + s + 1);
        row.push_back(10000 + 500 * s);
    }
    return row;
}

// One stage row of a chapter table: 0 unread, 1 theme, 2-10 groups, 11-16 drops and clear
// rewards, 17 boss time.
std::vector<int> stageRow(int theme, std::vector<int> groups, int goldChance = 5000, int jewelChance = 100) {
    std::vector<int> row = {0, theme};
    // Pads a short list with group 0, so the cells after the groups keep their columns however few
    // groups a test names.
    groups.resize(9, 0);
    row.insert(row.end(), groups.begin(), groups.end());
    row.insert(row.end(), {goldChance, 30, jewelChance, 2, 500, 10, 45000});
    return row;
}

// The registry and the stage record over tables written into a fresh resource folder; the
// player state and renderer are put back afterwards.
class GameManagerStages : public ::testing::Test {
protected:
    // Both members are made before SetUp() and destroyed after TearDown(), so the tables have
    // their folder when they are written and the singletons are reset while the folder and
    // renderer still stand.
    testsupport::ScopedPlatformPaths paths;
    testsupport::ScopedRenderer renderer;

    void SetUp() override {
        RXGraphics::Instance()->scale = 1.5f;
        write("string_difficultyname_en", testsupport::stringList({"Plains", "Forest", "Caves"}));
        std::vector<std::vector<int>> chapters;
        // A row carries no chapter number: its place among the rows of its difficulty is the
        // chapter. The names repeat in threes, so chapters 0, 3, 6 and 9 are "Plains".
        for (int c = 0; c < 10; ++c) chapters.push_back(chapterRow(0, c % 3, c));
        chapters.push_back(chapterRow(1, 2, 0));
        write("chapterinfo", testsupport::cellsTable(chapters, {}));
        // A row is a group number and its five enemy ids. Group 2 has gaps, which must stay in
        // place when the group is copied into a wave.
        write("enemygroup", testsupport::cellsTable({{1, 10001, 10002, 10003, 10004, 10005},
                                                     {2, 10006, 0, 0, 0, 10007},
                                                     {7, 10009, 10009, 10009, 10009, 10009}},
                                                    {}));
        std::vector<std::vector<int>> stages;
        for (int s = 0; s < 10; ++s) stages.push_back(stageRow(s + 1, {1, 2, 1, 0, 2, 0, 1, 2, 7}));
        write("chapter3", testsupport::cellsTable(stages, {}));
        // The last stage of chapter 9 starts with group 2, not group 1, so an enemy 10006 at the
        // head of wave 0 proves that this row was read.
        stages.back() = stageRow(9, {2, 0, 0, 0, 0, 0, 0, 0, 7});
        write("chapter9", testsupport::cellsTable(stages, {}));
    }
    void TearDown() override {
        GameManager::resetInstance();
        UserDataManager::resetInstance();
    }
    void write(const std::string& name, const datatable::Table& table) {
        testsupport::writeTable(paths.resourceRoot() + "res/Data/" + name + ".dat", table);
    }
    // Works on the existing instance, so leftovers that a test puts into stageInfo beforehand are
    // still there when the load runs. The chapter data must come first because the stage's name
    // and level are built from it.
    static GameManager* built(int difficulty, int chapter, int stage) {
        GameManager* g = GameManager::Instance();
        g->loadChapterData(difficulty, chapter);
        g->loadStageData(chapter, stage, 0);
        return g;
    }
};

// Calls count chapters and stages from 0, texts from 1: chapter 3, stage 2 is "4_3" in the stage
// record and "4-3" in the chapter's title.
TEST_F(GameManagerStages, AStageRecordIsBuiltFromItsChapterRow) {
    GameManager* g = built(0, 3, 2);
    StageInfo& st = g->stageInfo;
    EXPECT_EQ(st.name, "Plains 4_3");
    EXPECT_EQ(g->chapterInfo[3].stageTitle, "Plains 4-3");
    EXPECT_EQ(st.battleMode, 0);
    EXPECT_EQ(st.stageKind, 1);
    EXPECT_EQ(st.mapTheme, 3);
    EXPECT_FLOAT_EQ(st.scale, 1.1f);
    EXPECT_FLOAT_EQ(st.mapWidth, 30000.0f);
    for (auto [slot, value] : std::vector<std::pair<int, int>>{{0, 2}, {6, 5}, {7, 0}, {8, 33}, {9, 45000}})
        EXPECT_EQ(st.get(slot), value) << slot;

    struct Reward {
        int id, amount, extra;
    };
    // The first two are drops, with their chance in extra; the last two are clear rewards and have
    // no chance. The item ids stand in no column of the stage row.
    const Reward rewards[] = {{300001, 30, 5000}, {300007, 2, 100}, {300001, 500, 0}, {300007, 10, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(st.rewards[i].itemId, rewards[i].id) << i;
        EXPECT_EQ(st.rewards[i].amount, rewards[i].amount) << i;
        EXPECT_EQ(st.rewards[i].extra, rewards[i].extra) << i;
    }
    EXPECT_EQ(g->waveIndex, 0);
    EXPECT_EQ(g->waveArrived, 0);
}

// Columns 2 to 9 are read as four pairs, one pair a wave, and column 10 is the single group of the
// boss wave. A wave is present when at least one of its groups is above 0, even if that group has
// no row in the table.
TEST_F(GameManagerStages, WavesTakeTheirGroupsFromTheEnemyGroupTable) {
    // The gold drop chance after the boss group names a group too: it is no second boss group.
    write("chapter3", testsupport::cellsTable({stageRow(1, {0, -3, 2, 0, 999, 1, -1, 7, 1}, 7)}, {}));
    GameManager* g = GameManager::Instance();
    g->stageInfo.waves[6].present = 1;  // rows past the five waves are emptied
    // A leftover cursor in a wave that the load does fill: it must start again from 0.
    g->stageInfo.waves[1].cursor = 2;
    built(0, 3, 0);
    const auto& w = g->stageInfo.waves;
    using Ids = std::array<int, 5>;
    const Ids none{};
    const Ids one{10001, 10002, 10003, 10004, 10005}, two{10006, 0, 0, 0, 10007},
        seven{10009, 10009, 10009, 10009, 10009};
    struct Case {
        int wave;
        unsigned char present;
        Ids a, b;
    };
    for (const Case& c : std::vector<Case>{{0, 0, none, none},   // groups 0 and -3: inactive
                                           {1, 1, two, none},    // one group
                                           {2, 1, none, one},    // an unknown group leaves zeros
                                           {3, 1, none, seven},  // a negative first group
                                           {4, 1, one, none},    // the boss wave has one group
                                           {5, 0, none, none},
                                           {6, 0, none, none}}) {
        EXPECT_EQ(w[c.wave].present, c.present) << c.wave;
        EXPECT_EQ(w[c.wave].groupA, c.a) << c.wave;
        EXPECT_EQ(w[c.wave].groupB, c.b) << c.wave;
        EXPECT_EQ(w[c.wave].cursor, 0) << c.wave;
    }
}

// A chapter past the last gives the last stage too, so 12/4 becomes "10_10", while a stage out of
// range is clamped within its chapter. Chapter -2 becomes chapter 0, which has no table here,
// hence theme 0.
TEST_F(GameManagerStages, ChapterAndStageAreClampedToTheTen) {
    struct Case {
        int chapter, stage;
        const char* name;  // chapter and stage built
        int theme;         // column 1 of the row read
    };
    for (const Case& c : std::vector<Case>{{12, 4, "Plains 10_10", 9},
                                           {9, 4, "Plains 10_5", 5},
                                           {3, 15, "Plains 4_10", 10},
                                           {3, -4, "Plains 4_1", 1},  // a damaged save
                                           {-2, 0, "Plains 1_1", 0}}) {
        GameManager* g = built(0, c.chapter, c.stage);
        EXPECT_EQ(g->stageInfo.name, c.name) << c.chapter << "/" << c.stage;
        EXPECT_EQ(g->stageInfo.mapTheme, c.theme) << c.chapter << "/" << c.stage;
    }
    // The title is kept in the chapter's own record. The second case was the last to build chapter
    // 9, so its stage 4 is still shown after the cases for other chapters.
    EXPECT_EQ(GameManager::Instance()->chapterInfo[9].stageTitle, "Plains 10-5");
}

// A cell wraps at 65536: 70000 - 65536 = 4464, and -1 becomes 65535. The table is rewritten in
// each round, which works because a stage load reads the chapter's file again.
TEST_F(GameManagerStages, DropChancesReadAsUnsigned16Bits) {
    struct Case {
        int cell, extra;
    };
    for (Case c : {Case{0, 0}, Case{10000, 10000}, Case{70000, 4464}, Case{-1, 65535}}) {
        write("chapter3", testsupport::cellsTable({stageRow(1, {1}, c.cell, c.cell)}, {}));
        GameManager* g = built(0, 3, 0);
        EXPECT_EQ(g->stageInfo.rewards[0].extra, c.extra) << c.cell;
        EXPECT_EQ(g->stageInfo.rewards[1].extra, c.extra) << c.cell;
    }
}

TEST_F(GameManagerStages, AnEmptyChapterTableGivesZeros) {
    GameManager* g = built(0, 5, 3);  // no "chapter5"
    StageInfo& st = g->stageInfo;
    EXPECT_EQ(st.name, "Caves 6_4");
    EXPECT_EQ(st.mapTheme, 0);
    EXPECT_EQ(st.get(9), 0);
    EXPECT_EQ(st.get(8), 54);  // the chapter record still has its levels
    for (const auto& wave : st.waves) EXPECT_EQ(wave.present, 0);
    EXPECT_EQ(st.rewards[0].itemId, 300001);
    EXPECT_EQ(st.rewards[0].amount, 0);
}

TEST_F(GameManagerStages, ChapterRecordsAreReadOncePerDifficulty) {
    GameManager* g = GameManager::Instance();
    g->loadDifficultyData(0);
    EXPECT_EQ(g->loadedDifficulty, 0);
    EXPECT_EQ(g->chapterInfo[1].name, "Forest");
    EXPECT_EQ(g->chapterInfo[1].stageLevel[9], 20u);
    EXPECT_EQ(g->chapterInfo[1].stageScale[9], 14500u);

    write("chapterinfo", testsupport::cellsTable({chapterRow(0, 2, 1)}, {}));
    g->loadDifficultyData(0);
    EXPECT_EQ(g->chapterInfo[0].name, "Plains");
    // The second call above found its difficulty already loaded and left the new file unread. A
    // value that matches no request forces the next call to read it.
    g->loadedDifficulty = -1;
    g->loadDifficultyData(0);
    EXPECT_EQ(g->chapterInfo[0].name, "Caves");
    EXPECT_EQ(g->chapterInfo[0].stageLevel[0], 11u);
    // Only one row of the difficulty: the other chapters stay as they were.
    EXPECT_EQ(g->chapterInfo[1].name, "Forest");
}

// Rows are picked by column 0 and fill the records from chapter 0 on, overwriting in place. After
// a difficulty with fewer rows the array therefore mixes two difficulties.
TEST_F(GameManagerStages, ADifficultyReadsOnlyItsOwnRows) {
    GameManager* g = GameManager::Instance();
    g->loadDifficultyData(0);
    // Difficulty 1 has one row, the last of the table: chapter 0 only.
    g->loadDifficultyData(1);
    EXPECT_EQ(g->chapterInfo[0].difficulty, 1);
    EXPECT_EQ(g->chapterInfo[0].name, "Caves");
    EXPECT_EQ(g->chapterInfo[1].difficulty, 0);
    EXPECT_EQ(g->chapterInfo[1].name, "Forest");
    // A difficulty without rows changes no chapter but counts as loaded.
    g->loadDifficultyData(7);
    EXPECT_EQ(g->loadedDifficulty, 7);
    EXPECT_EQ(g->chapterInfo[0].name, "Caves");
}

TEST_F(GameManagerStages, TheCurrentStageFollowsThePlayersProgress) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    profile->set(PlayerBattleInfo::DIFFICULTY, 0);
    profile->set(PlayerBattleInfo::CHAPTER, 9);
    profile->set(PlayerBattleInfo::STAGE, 9);
    GameManager* g = GameManager::Instance();
    g->loadCurrentStageData();
    EXPECT_EQ(g->stageInfo.name, "Plains 10_10");
    EXPECT_EQ(g->stageInfo.waves[0].groupA[0], 10006);
    EXPECT_EQ(g->chapterTable.rowCount, 0);  // released again
    EXPECT_EQ(g->getCurrentChapter(), &g->chapterInfo[9]);
    EXPECT_EQ(g->getCurrentChapter()->stageTitle, "Plains 10-10");

    // getCurrentChapter() reads the profile at the call and clamps it, with no load in between; an
    // unclamped 40 or -1 would point outside chapterInfo.
    profile->set(PlayerBattleInfo::CHAPTER, 40);
    EXPECT_EQ(g->getCurrentChapter(), &g->chapterInfo[9]);
    profile->set(PlayerBattleInfo::CHAPTER, -1);
    EXPECT_EQ(g->getCurrentChapter(), &g->chapterInfo[0]);
}

}  // namespace
