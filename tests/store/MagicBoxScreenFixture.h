#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FramePicture.h"
#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/UserDataManager.h"
#include "store/LobbyMagicBox.h"
#include "store/MagicBoxManager.h"
#include "support/SampleTables.h"
#include "support/ScopedClock.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace storetest {

// The magic box's screens as a player meets them: the sample content and sheets, a logged-in
// player state and the main lobby (with the box's level-up screen) on a screen driver, on its
// main tab. Puts back every singleton it made at its end.
class MagicBoxScreen : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::installSampleTables(paths.resourceRoot());
        host::writeSampleAnimations(paths.resourceRoot());
        testsupport::ScreenDriver::addSound("5016.mp3");
        driver = std::make_unique<testsupport::ScreenDriver>();
        driver->graphics()->loadStrData();  // the UI texts of the sample content, as the frame loads them
        user = UserDataManager::Instance();
        user->init();
        items = user->getItemInfo();
        box = user->getMagicBoxManager();
        lobby = LobbyManager::Instance();
        lobby->lobbyMain = new LobbyMain();
        lobby->lobbyMain->init();
        lobby->lobbyMagicBox = new LobbyMagicBox();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        platform::AccountSdk::getInstance()->reset();
        driver->show(lobby->lobbyMain);
    }

    void TearDown() override {
        driver->clearScreens();
        LobbyManager::resetInstance();
        PopupManager::resetInstance();
        GameManager::resetInstance();
        UserDataManager::resetInstance();
        InGameUI::resetInstance();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        DialogueManager::Instance()->setPostAction(nullptr);
        DialogueManager::Instance()->release();
        DialogueManager::Instance()->dialogueAni = nullptr;  // the renderer's, which goes now
        platform::AccountSdk::getInstance()->reset();
        driver.reset();
    }

    LobbyMain* main() const { return lobby->lobbyMain; }
    bool shows(const std::string& text) const {
        for (const std::string& t : driver->texts())
            if (t == text) return true;
        return false;
    }
    // With RX_TEST_PICTURES set, the last frame as a picture in that folder.
    void capture(const std::string& name) { ASSERT_TRUE(driver->writePicture(name)); }

    testsupport::ScopedClock clock{1767225600};
    testsupport::ScopedPlatformPaths paths;
    std::unique_ptr<testsupport::ScreenDriver> driver;
    UserDataManager* user = nullptr;
    ItemInfo* items = nullptr;
    MagicBoxManager* box = nullptr;
    LobbyManager* lobby = nullptr;
};

}  // namespace storetest
