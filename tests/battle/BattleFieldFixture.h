#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"
#include "support/AniFixtures.h"
#include "support/BattleAnimations.h"
#include "support/ScopedServices.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace battletest {

// A loaded battle as the scene's loading leaves it, without the loading screen: the fixture
// tables (copied into a fresh resource folder), the fixture map "MAP_0", the HUD's "game_ui",
// an actor manager, battle mode 0, playing, battle time equal to frame time. Frames run the
// actor passes as the playing frame does. Every singleton the battle reaches is put back.
class BattleField : public ::testing::Test {
protected:
    testsupport::ScopedPlatformPaths paths;
    std::unique_ptr<testsupport::ScreenDriver> driver;
    std::unique_ptr<testsupport::ScopedServices> services;

    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(paths.resourceRoot() + "res/Data");
        for (const auto& f : fs::directory_iterator(testsupport::testResourceRoot() + "res/Data"))
            fs::copy_file(f.path(), paths.resourceRoot() + "res/Data/" + f.path().filename().string());
        testsupport::writeFixtureAnimations(paths.resourceRoot());
        testsupport::writeBattleAnimations(paths.resourceRoot());
        driver = std::make_unique<testsupport::ScreenDriver>();
        services = std::make_unique<testsupport::ScopedServices>();
        GameManager::resetInstance();
        GameManager* s = scene();
        s->stageInfo.battleMode = 0;
        s->mapManager = std::make_unique<MapManager>();
        s->mapManager->loadMap("MAP_0");
        s->mapManager->setMapPos(platform::Vec2(0.0f, s->mapManager->cameraY), 0);
        InGameUI::Instance()->init(0);
        InGameUI::Instance()->loadRes();
        UserDataManager* state = UserDataManager::Instance();
        state->getItemInfo()->init();
        state->getPlayerBattleInfo()->init();
        NetDataManager::Instance()->reset();
        s->playerManager = std::make_unique<PlayerManager>();
        PlayerManager::setActive(s->playerManager.get());
        s->state = GameManager::kStatePlaying;
        g()->battleTimeScale = 1.0f;
        driver->setPainter([] {
            PlayerManager* m = GameManager::Instance()->playerManager.get();
            if (!m) return;
            RXGraphics::Instance()->battleTimeScale = 1.0f;
            m->prePaint();
            m->paint();
            m->postPaint();
            m->drawPlayerHP();
        });
    }
    void TearDown() override {
        LobbyManager::Instance()->lobbyMain = nullptr;
        // The box's effects go with the player state that owns it.
        GameManager::resetInstance();
        InGameUI::resetInstance();
        LobbyManager::resetInstance();
        UserDataManager::resetInstance();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        GameCanvas::savedBattleTimeScale = 1.0f;
        services.reset();
        driver.reset();
    }

    static GameManager* scene() { return GameManager::Instance(); }
    static PlayerManager* actors() { return GameManager::Instance()->playerManager.get(); }
    static MapManager* map() { return GameManager::Instance()->mapManager.get(); }
    static RXGraphics* g() { return RXGraphics::Instance(); }

    // A record as the stat build leaves it, with the stats the actor reads.
    static std::unique_ptr<PlayerInfo> record(int kind, int id, int hp, const std::string& ani, int role = 1) {
        auto r = std::make_unique<PlayerInfo>();
        r->set(PlayerInfo::DATA_ID, id);
        r->set(PlayerInfo::KIND, kind);
        r->set(2, role);
        r->set(10, 10000);
        r->set(12, 10000);
        r->set(21, 1000);
        r->set(22, 2000);
        r->set(40, 10000);
        r->set(63, 10000);
        r->set(PlayerInfo::HP, hp);
        r->set(PlayerInfo::MAX_HP, hp);
        r->aniName = ani;
        return r;
    }
    // An actor of the pool inited from a record at a point (not on the field).
    Player* loose(PlayerInfo& r, platform::Vec2 at) {
        Player* a = actors()->findEmptyPlayer();
        platform::Vec2 p = at;
        a->init(&r, actors()->getPlayerAni(r.aniName), &p);
        return a;
    }
    // Frames of the battle until done holds or the frame budget runs out; the frames run.
    template <class Done>
    int framesUntil(Done done, int budget = 600) {
        int n = 0;
        while (!done() && n < budget) {
            driver->frame();
            ++n;
        }
        return n;
    }
};

}  // namespace battletest
