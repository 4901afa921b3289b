/*
 * Gives each dungeon test its own player, clock and renderer, and drops the lobby manager when the
 * test ends. The helpers look the singletons up again on each call, so they still work after a
 * test replaces the player state. Moving the clock changes nothing in the records by itself: tests
 * move it, then call the dungeon code that compares its times with the clock.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/RXTime.h"
#include "frame/LobbyManager.h"
#include "modes/DungeonManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/SaveQueue.h"
#include "support/ScopedClock.h"
#include "support/ScopedRenderer.h"

namespace modestest {

using testsupport::deviceMicros;

// A login on the fixture tables (the dungeon tables among them) at a game-clock time: the
// player state built, every dungeon open, the save queue empty.
class DungeonFixture : public ::testing::Test {
protected:
    DungeonFixture() {
        // The clock goes first, so that times taken during init lie inside the 06:00 to 12:00
        // window.
        at(2026, 1, 10, 7, 30, 0);
        state()->init();
        for (auto& d : dungeons()->dungeons) d->open = 1;
        // Last, so that a save queued by init can't pass for one the test caused.
        NetDataManager::Instance()->reset();
    }
    ~DungeonFixture() override { LobbyManager::resetInstance(); }

    static UserDataManager* state() { return UserDataManager::Instance(); }
    static DungeonManager* dungeons() { return state()->getDungeonManager(); }
    static DungeonInfo* dungeon(int kind) { return dungeons()->getDungeon(kind); }
    static long long asset(int id) { return state()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(id)).get(); }
    void at(int y, int mo, int d, int h, int mi, int s) { clock.clock().setMicros(deviceMicros(y, mo, d, h, mi, s)); }
    void later(long long seconds) { clock.clock().advanceSeconds(seconds); }
    static Json::Value pending(const std::string& name) { return testsupport::pendingSave(name); }

    testsupport::ScopedRenderer renderer;
    testsupport::ScopedClock clock{1767225600};
    testsupport::PlayerStateScope scope;
};

}  // namespace modestest
