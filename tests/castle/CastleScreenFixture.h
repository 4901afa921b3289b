#pragma once
#include <gtest/gtest.h>

#include "castle/CastleManager.h"
#include "castle/LobbyCastle.h"
#include "lobby/LobbyFixture.h"

namespace castletest {

// The whole application in the main lobby with the castle open and its music file there;
// enterCastleTab() switches to the castle tab and paints a frame. Puts back what it changed.
class CastleTabTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        testsupport::ScreenDriver::addSound("map_99.mp3");
        LobbyTest::SetUp();
        player()->getCastleManager()->castleOpen = 1;
        hub = lobby()->lobbyCastle;
        ASSERT_NE(hub, nullptr);
    }
    void enterCastleTab() {
        main()->setState(LobbyMain::kTabCastle);
        driver->frame();
    }

    LobbyCastle* hub = nullptr;
};

}  // namespace castletest
