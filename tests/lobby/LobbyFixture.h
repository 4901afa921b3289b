#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "FramePicture.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace lobbytest {

// The whole application on the sample animations and the fixture tables, in the main lobby
// after a login's rebuild of the player state. Puts back what it changed.
class LobbyTest : public frametest::FrameTest {
protected:
    static constexpr int kLocked = 1278, kResetWindow = 1952;

    void SetUp() override {
        copyFixtureTables();
        start();
        texts.reset();
        texts =
            std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kYes, "Yes"},
                                                                                        {kNo, "No"},
                                                                                        {kOk, "OK"},
                                                                                        {kNoNetwork, "No network"},
                                                                                        {kQuit, "Quit?"},
                                                                                        {kSoon, "Soon"},
                                                                                        {kLocked, "Locked: [desc]"},
                                                                                        {kResetWindow, "Resetting"}});
        enterLobby();
        UserDataManager* state = UserDataManager::Instance();
        state->init();
        state->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 12);
        NetDataManager::Instance()->reset();
        driver->frame();
    }
    void TearDown() override {
        stop();
        UserDataManager::resetInstance();
    }

    static UserDataManager* player() { return UserDataManager::Instance(); }
    LobbyMain* main() const { return lobby()->lobbyMain; }

    // The nth button of the last frame drawn from a row of the main lobby's "velmarch_menu".
    const testsupport::ScreenDriver::Button* menuButton(int row, int nth = 0) const {
        return driver->findButton(row, nth, main()->menuAni);
    }
    const testsupport::ScreenDriver::Button* barButton(int i) const { return menuButton(4, i); }
    // Taps bar button i as painted in the last frame, then paints one frame more.
    bool tapBar(int i) {
        const testsupport::ScreenDriver::Button* b = barButton(i);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    // Closes the popup layer's box without choosing.
    void closeBox() {
        popup()->reset();
        driver->frame();
    }
    // With RX_TEST_PICTURES set, the last frame as a picture in that folder.
    void capture(const std::string& name) {
        ASSERT_TRUE(driver->writePicture(name));
    }
};

}  // namespace lobbytest
