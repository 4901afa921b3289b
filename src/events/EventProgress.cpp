/*
 * Translates a game action into the pairs of event kind and quest kind that count it, and sends
 * each pair through updateQuest, which checks the account level and whether the event runs. Quest
 * numbers have a meaning only within their event kind: 2 is a summoned unit for kind 1 but a
 * started arena battle for kind 0.
 */
#include "events/EventProgress.h"

#include <array>
#include <utility>
#include <vector>

#include "events/EventManager.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;  // (event kind, quest kind), in sending order

// An action needs all its pairs in one row, because report stops at the first row that matches.
struct Row {
    ProgressAction action;
    Pairs pairs;
};

// Kinds: 0 roulette, 1 seven-day growth, 4 level pass, 6 dice board, 8 bingo.
const std::vector<Row>& table() {
    // Built on the first call and reused afterwards. Shrine offerings and dragon feeding send the
    // same pairs, so both add to the same quests.
    static const std::vector<Row> rows = {
        {ProgressAction::UnitsSummoned, {{0, 0}, {6, 0}, {1, 2}, {8, 0}}},
        {ProgressAction::SkillsSummoned, {{0, 1}, {6, 1}, {1, 3}, {8, 1}}},
        {ProgressAction::ArenaBattleStarted, {{0, 2}, {6, 2}, {1, 8}, {8, 2}}},
        {ProgressAction::ArenaBattleWon, {{8, 7}}},
        {ProgressAction::ShrineOffering, {{0, 3}, {6, 3}, {8, 3}}},
        {ProgressAction::DragonFed, {{0, 3}, {6, 3}, {8, 3}}},
        {ProgressAction::BlockGameMove, {{0, 4}, {6, 4}, {1, 11}, {8, 4}}},
        {ProgressAction::MagicBoxOpened, {{0, 5}, {6, 5}, {1, 4}, {8, 5}}},
        {ProgressAction::EnemyKilled, {{0, 6}, {6, 6}, {1, 5}, {8, 6}}},
        {ProgressAction::GearSlotEnchanted, {{0, 7}, {6, 7}, {8, 15}}},
        {ProgressAction::TowerBattleStarted, {{0, 8}, {6, 8}, {8, 16}}},
        {ProgressAction::FenrirDungeon, {{0, 9}, {6, 9}, {8, 17}}},
        {ProgressAction::DiaMineDungeon, {{1, 9}, {8, 9}, {6, 10}}},
        {ProgressAction::WitchHouseDungeon, {{1, 16}, {8, 10}, {6, 11}}},
        {ProgressAction::ManaStoneDungeon, {{1, 17}}},
        {ProgressAction::YggdrasilDungeon, {{1, 18}, {8, 14}}},
        {ProgressAction::TrialDungeon, {{1, 19}, {8, 11}}},
        {ProgressAction::ThorVaultDungeon, {{1, 20}}},
        {ProgressAction::RuinExpedition, {{1, 21}, {8, 8}}},
        {ProgressAction::FarmHarvested, {{8, 12}}},
        {ProgressAction::RuneStonesSpent, {{8, 13}}},
        {ProgressAction::AccountLevelUp, {{1, 1}, {4, 0}}},
        {ProgressAction::MagicBoxLevelUp, {{1, 6}}},
    };
    return rows;
}

}  // namespace

void EventManager::report(ProgressAction action, long long amount) {
    for (const Row& row : table()) {
        if (row.action != action) continue;
        // Each pair gets the full amount: three magic boxes send 3 to quest 5 of kinds 0, 6 and 8
        // and to quest 4 of kind 1. An action without a row sends nothing.
        for (const auto& [kind, questKind] : row.pairs) updateQuest(kind, questKind, amount);
        return;
    }
}

void EventManager::reportGearEquipped(int grade) {
    // Each threshold the piece's grade reaches counts once.
    static constexpr std::array<std::pair<int, int>, 6> kByGrade = {
        {{7, 12}, {6, 13}, {5, 10}, {4, 22}, {3, 14}, {2, 15}}};
    // There is no early exit, as the thresholds add up: grade 5 reports quests 10, 22, 14 and 15,
    // grade 7 all six, and grade 1 none.
    for (const auto& [atLeast, questKind] : kByGrade)
        if (grade >= atLeast) updateQuest(1, questKind, 1);
}
