#pragma once
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "player/LogManager.h"
#include "player/UserDataManager.h"
#include "support/TempDir.h"

namespace testsupport {

// Runs a test on the fixture tables and puts every singleton of the player state back as a
// fresh process has it when it goes away: the player state and the table registry are
// dropped, the save worker's queues, the game log, the popup, the dialogue overlay and the
// lobby registry emptied, the battle HUD's speed bonus and the SDK's records cleared.
class PlayerStateScope {
public:
    PlayerStateScope() : m_paths(testResourceRoot()) { clear(); }
    ~PlayerStateScope() { clear(); }
    PlayerStateScope(const PlayerStateScope&) = delete;
    PlayerStateScope& operator=(const PlayerStateScope&) = delete;

private:
    static void clear() {
        UserDataManager::resetInstance();
        GameManager::resetInstance();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        PopupManager::Instance()->reset();
        DialogueManager::Instance()->setPostAction(nullptr);
        DialogueManager::Instance()->release();
        LobbyManager::Instance()->lobbyMain = nullptr;
        LobbyManager::Instance()->beforePowerTaken = false;
        LobbyManager::Instance()->levelupVisible = false;
        LobbyManager::Instance()->levelupTimer = 0.0f;
        InGameUI::Instance()->init(0);
        platform::AccountSdk::getInstance()->reset();
    }

    ScopedPlatformPaths m_paths;
};

}  // namespace testsupport
