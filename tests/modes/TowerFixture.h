#pragma once
#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "frame/LobbyManager.h"
#include "modes/InfinityTowerManager.h"
#include "online/NetDataManager.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScopedRenderer.h"

namespace towertest {

// Device microseconds of a game-clock time (the game clock runs nine hours ahead of the device).
inline long long deviceMicros(int y, int mo, int d, int h, int mi, int s, int micros = 0) {
    _FILETIME at;
    app::DateToFileTime(y, mo, d, h, mi, s, at);
    const long long unixSeconds = static_cast<long long>((app::FT2ULL(at) - app::FT_UNIX_EPOCH) / app::FT_SECOND);
    return (unixSeconds - app::GAME_FRAME_OFFSET_SECONDS) * 1000000 + micros;
}

// The player state on the fixture tables (three floors, three goods, six bands), the tower initialised, the save
// queue empty. 2026-01-01 is a Thursday.
class TowerFixture : public ::testing::Test {
protected:
    TowerFixture() {
        app::RelTime.clear();  // no server offset from an earlier login
        at(2026, 1, 1, 9, 0, 0);
        tower()->init();
        NetDataManager::Instance()->reset();
    }
    ~TowerFixture() override { LobbyManager::resetInstance(); }

    static UserDataManager* state() { return UserDataManager::Instance(); }
    static InfinityTowerManager* tower() { return state()->getInfinityTowerManager(); }
    void at(int y, int mo, int d, int h, int mi, int s, int micros = 0) {
        clock.clock().setMicros(deviceMicros(y, mo, d, h, mi, s, micros));
    }
    static Json::Value pending(const std::string& name) {
        const auto saves = NetDataManager::Instance()->pendingSaveData();
        const auto it = saves.find(name);
        return it == saves.end() ? Json::Value() : it->second;
    }

    testsupport::ScopedRenderer renderer;
    testsupport::ScopedClock clock{1767225600};
    testsupport::PlayerStateScope scope;
};

}  // namespace towertest
