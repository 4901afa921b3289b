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
// dropped, the save worker's queues and the game log emptied, the popup, the lobby and the battle HUD
// dropped, the dialogue overlay emptied and the SDK's records cleared.
class PlayerStateScope {
public:
    PlayerStateScope() : m_paths(testResourceRoot()) {
        clear();
        // Made again at once, as a test of the player state expects them (and the renderer
        // they make) to be there.
        PopupManager::Instance();
        LobbyManager::Instance();
        InGameUI::Instance()->reset(0);
    }
    ~PlayerStateScope() { clear(); }
    PlayerStateScope(const PlayerStateScope&) = delete;
    PlayerStateScope& operator=(const PlayerStateScope&) = delete;

private:
    static void clear() {
        UserDataManager::resetInstance();
        GameManager::resetInstance();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        // The canvases hold the renderer of their making: dropped, they are made again, on
        // first use, with the renderer of that time.
        PopupManager::resetInstance();
        DialogueManager::Instance()->setPostAction(nullptr);
        DialogueManager::Instance()->release();
        LobbyManager::Instance()->lobbyMain = nullptr;  // a test's own screen, not the lobby's
        LobbyManager::resetInstance();
        InGameUI::resetInstance();
        platform::AccountSdk::getInstance()->reset();
    }

    ScopedPlatformPaths m_paths;
};

}  // namespace testsupport
