#pragma once
#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "frame/LobbyManager.h"
#include "modes/InfinityTowerManager.h"
#include "online/NetDataManager.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/SaveQueue.h"
#include "support/ScopedClock.h"
#include "support/ScopedRenderer.h"

namespace towertest {

using testsupport::deviceMicros;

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
    static Json::Value pending(const std::string& name) { return testsupport::pendingSave(name); }

    testsupport::ScopedRenderer renderer;
    testsupport::ScopedClock clock{1767225600};
    testsupport::PlayerStateScope scope;
};

}  // namespace towertest
