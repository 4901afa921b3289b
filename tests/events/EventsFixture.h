#pragma once
#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/SaveQueue.h"
#include "support/ScopedClock.h"
#include "frame/LobbyManager.h"
#include "support/ScopedRenderer.h"

namespace eventstest {

using testsupport::deviceMicros;

// A login on the fixture tables at 2026-01-01 09:00 of the game clock: the player state
// built, every event timed, the save queue empty.
class EventsFixture : public ::testing::Test {
protected:
    EventsFixture() {
        state()->init();
        events()->calTime();
        NetDataManager::Instance()->reset();
    }
    // A payout reaches the lobby, whose canvases hold this test's renderer.
    ~EventsFixture() override { LobbyManager::resetInstance(); }

    static UserDataManager* state() { return UserDataManager::Instance(); }
    static EventManager* events() { return state()->getEventManager(); }
    static QuestManager* quests() { return state()->getQuestManager(); }
    static void level(int l) { state()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, l); }
    void at(int y, int mo, int d, int h, int mi, int s, int micros = 0) {
        clock.clock().setMicros(deviceMicros(y, mo, d, h, mi, s, micros));
    }
    static Json::Value pending(const std::string& name) { return testsupport::pendingSave(name); }
    static bool isPending(const std::string& name) {
        return NetDataManager::Instance()->pendingSaveData().count(name) > 0;
    }

    // Ends last: the player state's scope still reaches the lobby, which made the renderer.
    testsupport::ScopedRenderer renderer;
    testsupport::ScopedClock clock{1767225600};
    testsupport::PlayerStateScope scope;
};

}  // namespace eventstest
