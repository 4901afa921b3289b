// GameManager's chapters and stage record: "chapterinfo", the chapter tables and "enemygroup".
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "battle/GameManager.h"
#include "graphics/RXGraphics.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

const char* const kChapterList = "chapterinfo";
// The chapter's index counted from 0 is appended, so the first chapter reads table "chapter0"
// although its title shows 1.
const char* const kChapterTablePrefix = "chapter";
const char* const kEnemyGroups = "enemygroup";
const char* const kChapterNames = "string_difficultyname";

// "chapterinfo": 0 difficulty, 1 name row; stage s: 3 + 2s enemy level, 4 + 2s enemy scale.
constexpr int kInfoDifficulty = 0;
constexpr int kInfoName = 1;
constexpr int kInfoFirstStage = 3;

// A chapter table's row of one stage.
constexpr int kStageMapTheme = 1;
constexpr int kStageFirstGroup = 2;  // waves 0 to 3: two groups each, then the boss group
constexpr int kStageBossGroup = 10;
constexpr int kStageGoldChance = 11;
constexpr int kStageGoldDrop = 12;
constexpr int kStageJewelChance = 13;
constexpr int kStageJewelDrop = 14;
constexpr int kStageGoldClear = 15;
constexpr int kStageJewelClear = 16;
constexpr int kStageBossTime = 17;

constexpr int kGold = ItemInfo::GOLD;
constexpr int kMagicBox = ItemInfo::MAGIC_BOX;
// The guild daily mission a kill counts toward (GuildDailyMission::KIND_ENEMY_KILL).
constexpr int kGuildMissionEnemyKill = 3;

// The map is 20000 design pixels wide.
constexpr float kMapWidth = 20000.0f;
// The tables hold scales as whole numbers of ten-thousandths: 12500 becomes a scale of 1.25.
constexpr float kScaleUnit = 10000.0f;

// StageInfo slots of a normal stage.
constexpr int kSlotStage = 0;
constexpr int kSlotWaveCount = 6;
constexpr int kSlotUnused = 7;
constexpr int kStagesSlotEnemyLevel = 8;
constexpr int kStagesSlotBossTime = 9;

constexpr unsigned char kStagesNormalMode = 0;
constexpr unsigned char kNormalStageKind = 1;

// Chapter numbers come from the account and may lie outside the tables; a negative one lands on
// the first chapter, one past the end on the last, so the result can index chapterInfo.
int clampIndex(int n) { return std::clamp(n, 0, GameManager::kChapters - 1); }

// An account stat as an int; a value past the int range (a damaged save) sticks at its end.
int statOf(PlayerBattleInfo* profile, PlayerBattleInfo::ESTAT stat) {
    const long long v = profile->value(stat).get();
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// 0 for a row or column the table does not have.
int at(const RXExcel& table, int row, int column) {
    // The test covers negative indexes as well as those past the end, so a short table yields zero
    // levels, amounts and groups instead of a read outside it.
    if (row < 0 || row >= table.rowCount || column < 0 || column >= table.columnCount) return 0;
    return table.getInt(row, column);
}

}  // namespace

void GameManager::init() {
    RXUICanvas::init();
    loadGenData();
}

void GameManager::loadGenData() { enemyGroupTable.load(kEnemyGroups, 0); }
void GameManager::freeGenData() { enemyGroupTable.release(); }

void GameManager::loadDifficultyData(int difficulty) {
    // One difficulty's chapters stay in chapterInfo, so changing chapter or stage within it does
    // not read the list again.
    if (difficulty == loadedDifficulty) return;
    RXExcel list(kChapterList);
    // chapterInfo is filled by position: the row found here belongs to chapter 0, the next one to
    // chapter 1 and so on.
    const int first = list.findRow(kInfoDifficulty, difficulty);
    if (first >= 0) {
        const RXExcel& names = getTable(std::string(kChapterNames) + "_" + languageCode());
        for (int k = 0; k < kChapters && first + k < list.rowCount; ++k) {
            const int row = first + k;
            // The difficulty's rows are consecutive; a row of another one leaves its chapter.
            if (at(list, row, kInfoDifficulty) != difficulty) continue;
            ChapterInfo& chapter = chapterInfo[k];
            chapter.difficulty = static_cast<std::int16_t>(difficulty);
            chapter.name = names.getString(at(list, row, kInfoName));
            for (int s = 0; s < ChapterInfo::kStages; ++s) {
                // Level and scale alternate, so stage 2 takes its level from column 7 and its
                // scale from column 8.
                chapter.stageLevel[s] = static_cast<std::uint32_t>(at(list, row, kInfoFirstStage + 2 * s));
                chapter.stageScale[s] = static_cast<std::uint32_t>(at(list, row, kInfoFirstStage + 2 * s + 1));
            }
        }
    }
    // Set even when the difficulty has no row: chapterInfo then keeps its former contents and the
    // list is not searched again for the same number.
    loadedDifficulty = difficulty;
}

// Brings in what loadStageData() reads, apart from the enemy groups that init() loads. One chapter
// table is held at a time, so the former one is released before the next is loaded.
void GameManager::loadChapterData(int difficulty, int chapter) {
    loadDifficultyData(difficulty);
    freeChapterData();
    chapterTable.load(kChapterTablePrefix + std::to_string(clampIndex(chapter)), 0);
}

void GameManager::freeChapterData() { chapterTable.release(); }

// Builds stageInfo from chapterInfo and chapterTable, so loadChapterData() must have run for the
// same chapter. The last parameter has no effect.
void GameManager::loadStageData(int chapter, int stage, unsigned char) {
    // Past the last chapter the last stage of the last chapter repeats.
    const int c = clampIndex(chapter);
    // Chapters count from 0 here, so a chapter equal to kChapters already gives the last stage,
    // whatever stage was passed.
    const int s = chapter > kChapters - 1 ? ChapterInfo::kStages - 1 : std::clamp(stage, 0, ChapterInfo::kStages - 1);
    ChapterInfo& info = chapterInfo[c];
    // Shown numbers count from 1: chapter index 2 and stage index 4 give "3-5" in the title and
    // "3_5" in the record's name.
    const std::string chapterNumber = std::to_string(c + 1);
    info.stageTitle = info.name + " " + chapterNumber + "-" + std::to_string(s + 1);

    StageInfo& record = stageInfo;
    record.battleMode = kStagesNormalMode;
    record.stageKind = kNormalStageKind;
    record.reset();

    const RXExcel& table = chapterTable;
    // Sets no chance: the two drops get theirs in extra afterwards, while the two clear rewards
    // have no chance column.
    auto setReward = [](REWARD_INFO& reward, int item, int amount) {
        reward.itemId = item;
        reward.amount = amount;
    };
    setReward(record.rewards[0], kGold, at(table, s, kStageGoldDrop));
    record.rewards[0].extra = static_cast<std::uint16_t>(at(table, s, kStageGoldChance));
    setReward(record.rewards[1], kMagicBox, at(table, s, kStageJewelDrop));
    record.rewards[1].extra = static_cast<std::uint16_t>(at(table, s, kStageJewelChance));
    setReward(record.rewards[2], kGold, at(table, s, kStageGoldClear));
    setReward(record.rewards[3], kMagicBox, at(table, s, kStageJewelClear));

    record.set(kSlotStage, s);
    record.name = info.name + " " + chapterNumber + "_" + std::to_string(s + 1);
    record.mapTheme = static_cast<unsigned char>(at(table, s, kStageMapTheme));
    record.set(kStagesSlotEnemyLevel, info.stageLevel[s]);
    record.scale = static_cast<float>(info.stageScale[s]) / kScaleUnit;
    // Converted from design pixels to screen pixels: at a scale of 0.5 the map is 10000 wide.
    record.mapWidth = RXGraphics::Instance()->scale * kMapWidth;
    record.set(kSlotUnused, 0);
    record.set(kSlotWaveCount, kWaves);
    record.set(kStagesSlotBossTime, at(table, s, kStageBossTime));

    for (int k = 0; k < kWaves; ++k) {
        StageInfo::Wave& wave = record.waves[k];
        // Starting from a fresh Wave keeps the former stage's enemies out of waves that have no
        // group here.
        wave = StageInfo::Wave{};
        // Wave 2 reads columns 6 and 7; the boss wave reads column 10 alone, and its second group
        // of 0 is skipped below.
        const int groupA = k == kBossWave ? at(table, s, kStageBossGroup) : at(table, s, kStageFirstGroup + 2 * k);
        const int groupB = k == kBossWave ? 0 : at(table, s, kStageFirstGroup + 2 * k + 1);
        for (auto [group, ids] : {std::pair{groupA, &wave.groupA}, std::pair{groupB, &wave.groupB}}) {
            if (group <= 0) continue;
            // Marked before the lookup, so a wave whose group number is unknown still counts as
            // present, without enemies.
            wave.present = 1;
            // An unknown group leaves its five ids at 0.
            const int row = enemyGroupTable.findRow(0, group);
            if (row < 0) continue;
            for (int i = 0; i < StageInfo::kGroupSize; ++i) (*ids)[i] = at(enemyGroupTable, row, 1 + i);
        }
    }

    waveIndex = 0;
    waveArrived = 0;
}

// Loads the stage the account stands on. The chapter table can be released at the end because
// stageInfo holds its own copies of the numbers; enemyGroupTable stays loaded for the next stage.
void GameManager::loadCurrentStageData() {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    const int difficulty = statOf(profile, PlayerBattleInfo::DIFFICULTY);
    const int chapter = statOf(profile, PlayerBattleInfo::CHAPTER);
    const int stage = statOf(profile, PlayerBattleInfo::STAGE);
    loadChapterData(difficulty, chapter);
    loadStageData(chapter, stage);
    freeChapterData();
}

ChapterInfo* GameManager::getCurrentChapter() {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    // Points into chapterInfo, so loading another difficulty changes what the caller sees through
    // it.
    return &chapterInfo[clampIndex(statOf(profile, PlayerBattleInfo::CHAPTER))];
}

// --- Kills

void GameManager::procEnemyDie(Player* actor) {
    // Each call for an enemy counts as one kill in all four hooks, with no check for repeats, so
    // it must be made once per death.
    if (!actor || actor->kind() != Player::KIND_ENEMY) return;
    UserDataManager* user = UserDataManager::Instance();
    const ProgressHooks& progress = user->getProgressHooks();
    progress.dailyQuest(0, 1);
    progress.repeatQuest(2, 1);
    progress.report(ProgressAction::EnemyKilled, 1);
    progress.guildMission(kGuildMissionEnemyKill, 1);
}
