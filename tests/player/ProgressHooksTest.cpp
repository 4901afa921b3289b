/*
 * Drives the four progress hooks of the player state by hand and checks that a daily quest, two
 * events and a guild mission each record the reported amount once. Two rounds run on the same
 * state, and init() is called again before the second. Hooks that were added a second time instead
 * of replaced would show there as doubled amounts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "guild/GuildInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/RecordingEvent.h"

namespace {

// The records tell the quests, the events and the guild through the player state's progress
// hooks: each call reaches its rule once, and a second init() wires the hooks afresh rather than
// twice.
TEST(ProgressHooks, EachCallReachesItsRuleOnceAfterEveryInit) {
    testsupport::PlayerStateScope scope;
    UserDataManager* state = UserDataManager::Instance();
    for (int round = 0; round < 2; ++round) {
        if (round == 1) state->init();
        SCOPED_TRACE(round == 0 ? "first init" : "second init");
        state->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 5);
        QuestManager* quests = state->getQuestManager();
        quests->dailyQuests.clear();
        quests->dailyQuests.push_back(std::make_unique<QuestInfo>());
        QuestInfo& daily = *quests->dailyQuests.back();
        daily.set(QuestInfo::KIND, 0);
        daily.set(QuestInfo::GOAL, 1000);
        // New recorders in each round start with an empty history, so the comparisons below cover
        // this round's calls alone.
        auto enemies = testsupport::makeEvent(0), runes = testsupport::makeEvent(3);
        state->getEventManager()->getEvents() = {enemies, runes};
        GuildInfo* guild = state->getGuildInfo();
        guild->guildId = 7;
        auto mission = std::make_shared<GuildDailyMission>();
        mission->missionKind = GuildDailyMission::KIND_ENEMY_KILL;
        mission->goal = 100;
        guild->missionPool = {mission};

        const ProgressHooks& progress = state->getProgressHooks();
        progress.dailyQuest(0, 3);
        progress.report(ProgressAction::EnemyKilled, 1);
        progress.eventQuest(3, 13, 40);
        progress.guildMission(GuildDailyMission::KIND_ENEMY_KILL, 2);

        EXPECT_EQ(daily.get(QuestInfo::PROGRESS), 3);
        // One killed enemy arrives as quest kind 6 with amount 1, at the event of kind 0. The call
        // eventQuest(3, 13, 40) reaches the event of kind 3 as the pair 13, 40. Comparing whole
        // lists also catches a repeated entry.
        const std::vector<std::pair<int, long long>> killed = {{6, 1}}, spent = {{13, 40}};
        EXPECT_EQ(enemies->heard, killed);
        EXPECT_EQ(runes->heard, spent);
        EXPECT_EQ(mission->progress, 2);
    }
}

}  // namespace
