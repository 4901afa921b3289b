// The normal stage running under the main lobby, on the sample content set and the local
// server's sample save, seeded: the header's boss button, the automatic-casting switch, the
// covering tabs, the field under the lobby in a playing frame and a content reload between
// battles.
#include <json/json.h>

#include <algorithm>
#include <fstream>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXTime.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "growth/PartyActions.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/BattleAnimations.h"
#include "support/BattleTrace.h"
#include "support/SampleTables.h"
#include "support/TestPaths.h"

namespace {

using Button = testsupport::ScreenDriver::Button;

// "velmarch_menu" row 72: the boss try of a stay; row 3 frame 3 the automatic-casting switch.
constexpr int kBossTryRow = 72;
constexpr int kSkillRow = 3;
constexpr int kAutoFrame = 3;
// A battle state that is never entered: the scene paints nothing and runs no procedure.
constexpr int kIdleState = 5;

class StageUnderLobby : public frametest::FrameTest {
protected:
    void SetUp() override {
        testsupport::installSampleTables(paths.resourceRoot());
        start();
        RXMath::Instance();
        RXRandomUtility::changeRandomSeed(11);
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        Json::Value saves;
        std::ifstream in(std::string(testsupport::serverConfigDir()) + "/saves.json");
        Json::CharReaderBuilder reader;
        ASSERT_TRUE(Json::parseFromStream(reader, in, &saves, nullptr));
        NetDataManager::applySaveSet(user, saves);
        NetDataManager::Instance()->reset();
        enterLobby();
    }
    void TearDown() override {
        stop();
        UserDataManager::resetInstance();
    }

    static GameManager* battle() { return GameManager::Instance(); }
    static PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }
    LobbyMain* main() const { return lobby()->lobbyMain; }
    const Button* bossTry() const { return driver->findButton(kBossTryRow, 0, main()->menuAni); }
    bool playUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            driver->frame();
            if (done()) return true;
        }
        return false;
    }
    static bool playing() { return battle()->state == GameManager::kStatePlaying; }
    static bool waveOnField() {
        PlayerManager* m = battle()->playerManager.get();
        return playing() && m && m->enemyCount > 0 && !m->isEnemayAllDead();
    }
    long long gold() const { return UserDataManager::Instance()->getItemInfo()->get(ItemInfo::GOLD).getInt64(); }

};

TEST_F(StageUnderLobby, TheBossTryIsOfferedOnlyInTheNormalStageUpToTheBossWaveDuringAStay) {
    const struct {
        int mode, wave, stay;
        bool offered;
    } cases[] = {{0, 2, 1, true}, {0, 4, 1, true}, {0, 5, 1, false}, {0, 2, 0, false}, {14, 2, 1, false}};
    battle()->state = kIdleState;
    for (const auto& c : cases) {
        battle()->stageInfo.battleMode = c.mode;
        battle()->waveIndex = c.wave;
        profile()->set(PlayerBattleInfo::STAGE_REPEAT, c.stay);
        driver->frame();
        EXPECT_EQ(bossTry() != nullptr, c.offered) << "mode " << c.mode << " wave " << c.wave << " stay " << c.stay;
    }
    battle()->stageInfo.battleMode = 0;
}

TEST_F(StageUnderLobby, TheBossTryActsOnlyInAPlayingStageAndThenPaysTheStay) {
    ASSERT_TRUE(playUntil(playing));
    profile()->set(PlayerBattleInfo::STAGE_REPEAT, 1);
    profile()->stageRepeatStart = app::FT2ULL(app::FTGetNow()) - 25 * app::FT_MINUTE;
    driver->frame();
    const long long before = gold();
    const Button* offered = bossTry();
    ASSERT_NE(offered, nullptr);
    const platform::Vec2 at = offered->center();
    auto unchanged = [&](const char* when, int wave) {
        EXPECT_EQ(profile()->get(PlayerBattleInfo::STAGE_REPEAT), 1) << when;
        EXPECT_EQ(gold(), before) << when;
        EXPECT_EQ(battle()->waveIndex, wave) << when;
    };
    // The start banner, the boss entrance and the defeat screen: the tap does nothing.
    for (int s : {GameManager::kStateStartBanner, GameManager::kStateBossEntrance, GameManager::kStateLost}) {
        const int wave = battle()->waveIndex;
        battle()->state = s;
        driver->tap(at.x, at.y);
        unchanged(std::to_string(s).c_str(), wave);
        battle()->state = kIdleState;
        driver->frame();
    }
    // A loading battle: the same.
    battle()->loadCurrentStageData();
    GameManager::startBattle(false);
    driver->frame();
    ASSERT_EQ(battle()->state, GameManager::kStateLoading);
    const int loadingWave = battle()->waveIndex;
    driver->tap(at.x, at.y);
    unchanged("loading", loadingWave);
    ASSERT_TRUE(playUntil(playing));
    battle()->state = GameManager::kStatePlaying;
    const Button* b = bossTry();
    ASSERT_NE(b, nullptr);
    driver->tapButton(*b);
    EXPECT_EQ(battle()->waveIndex, GameManager::kBossWave);
    EXPECT_EQ(profile()->get(PlayerBattleInfo::STAGE_REPEAT), 0);
    // The sample "challengereward": 30 per ten minutes stayed.
    EXPECT_EQ(gold(), before + 75);
    driver->frame();
    EXPECT_EQ(bossTry(), nullptr) << "the stay is over";
}

TEST_F(StageUnderLobby, TheAutomaticCastingSwitchIsKeptPerAccountAndReadBackOnEntry) {
    SkillBattleInfo* skills = profile()->getSkillBattleInfo();
    UserDataManager* user = UserDataManager::Instance();
    user->accountId = 5101;
    const bool was = skills->autoCast;
    const Button* sw = nullptr;
    for (const Button& b : driver->buttons())
        if (b.anim == main()->menuAni && b.row == kSkillRow && b.frame == kAutoFrame) sw = &b;
    ASSERT_NE(sw, nullptr);
    driver->tapButton(*sw);
    EXPECT_NE(skills->autoCast, was);
    EXPECT_EQ(user->getBoolForKey("SKILL_AUTO", 0) != 0, skills->autoCast);
    user->accountId = 5102;
    EXPECT_FALSE(user->getBoolForKey("SKILL_AUTO", 0)) << "another account keeps its own";
    // The entry from the title reads the account's setting back.
    user->accountId = 5101;
    const bool set = skills->autoCast;
    skills->autoCast = !set;
    lobby()->title->enterGame();
    EXPECT_EQ(skills->autoCast, set);
}

TEST_F(StageUnderLobby, ACoveringTabHidesTheBattleFromTheDrawListWhileItRunsOn) {
    ASSERT_TRUE(playUntil(waveOnField));
    // What the battle adds to a frame: the same frame with the scene painting nothing beside it.
    // The lobby may change between two frames on its own (a reply or a platform callback landing
    // shows or hides one thing), so the frame without the battle is compared with the frames on
    // either side of it and the smaller difference counts.
    auto added = [&] {
        auto drawn = [&] {
            driver->frame();
            return static_cast<int>(driver->drawList().size());
        };
        const int before = drawn();
        const int state = battle()->state;
        battle()->state = kIdleState;
        const int without = drawn();
        battle()->state = state;
        const int after = drawn();
        return std::min(before, after) - without;
    };
    // The map's down layer draws whatever the switch says; nothing of the fight does. A layer
    // led by a filled rectangle is that wide a tile, repeated across the screen.
    int downLayer = 0;
    MapManager* map = battle()->mapManager.get();
    for (const RXAniRow& row : map->mapAni->rows) {
        if (row.rowFlag || row.frames.empty() || row.frames[0].objects.empty()) continue;
        const RXAniObjInfo& first = row.frames[0].objects[0];
        const RXAniParam* p = map->mapAni->parameterAt(first.parameterIndex);
        const float tile = first.type == RXAniObjInfo::TYPE_FILLED_RECT && p ? p->x * map->zoom : 0.0f;
        const int tiles = tile > 0.0f ? static_cast<int>(RXGraphics::Instance()->width / tile) + 2 : 1;
        downLayer += static_cast<int>(row.frames[0].objects.size()) * tiles;
    }
    EXPECT_GT(added(), downLayer) << "the main tab shows the fight";
    main()->setState(LobbyMain::kTabStore);
    // The store's own entry (its panel's intro) settles first: the count compares two frames.
    driver->frames(30);
    std::string last = testsupport::battleTraceLine();
    int changes = 0;
    for (int i = 0; i < 60; ++i) {
        EXPECT_LE(added(), downLayer) << "frame " << i;
        const std::string line = testsupport::battleTraceLine();
        changes += line != last;
        last = line;
    }
    EXPECT_GT(changes, 20) << "the battle kept running";
    main()->setState(LobbyMain::kTabMain);
    driver->frames(30);
    EXPECT_GT(added(), downLayer);
}

TEST_F(StageUnderLobby, ACoveredBattlePlaysNoFrameSounds) {
    ASSERT_TRUE(playUntil(playing));
    // The sample hero's row 4 carries a sound on its first frame.
    const std::string cue = std::to_string(testsupport::kSoundCue) + ".mp3";
    testsupport::ScreenDriver::addSound(cue);
    RXAnimationInfo* ani = battle()->getHeroActor()->animation;
    ASSERT_NE(ani, nullptr);
    const int before = testsupport::ScreenDriver::soundPlays(cue);
    RXTicker covered, shown;
    g->setDraw(0);
    battle()->drawAni(ani, 100.0f, 100.0f, 4, &covered, true);
    g->setDraw(1);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays(cue), before);
    battle()->drawAni(ani, 100.0f, 100.0f, 4, &shown, true);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays(cue), before + 1);
}

// A wave comes once the whole army stands at its places: a unit that walks too slowly to get
// there stops the stage for good (no enemy, no gold), so every sample unit in the deck walks
// to its place from a fresh stage's start.
TEST_F(StageUnderLobby, ADeckOfEverySampleUnitReachesItsPlacesAndTheFirstWaveComes) {
    ASSERT_TRUE(playUntil(playing));
    int owned = 0;
    for (const auto& u : profile()->getUnitList()) {
        if (u->kind() != PlayerInfo::KIND_UNIT) continue;
        u->level = 1;
        u->calBaseStat(nullptr, 1.0f);
        ++owned;
    }
    ASSERT_GE(owned, 2);
    std::vector<int> slots;
    ASSERT_TRUE(equipAllUnits(*profile()->getNormalBattleInfo(), *profile(), slots).applied);
    battle()->loadCurrentStageData();
    GameManager::startBattle(false);
    ASSERT_TRUE(playUntil(playing));
    int fielded = 0;
    const PlayerManager* m = battle()->playerManager.get();
    for (int i = 0; i < m->ownCount; ++i)
        if (Player* a = m->getHero(i)) fielded += a->kind() == PlayerInfo::KIND_UNIT;
    ASSERT_GE(fielded, std::min(owned, 2)) << "the deck's units are on the field";
    EXPECT_TRUE(playUntil(waveOnField, 3600)) << "the army never stood at its places: no wave came in a minute";
}

TEST_F(StageUnderLobby, TheEscapeReloadsTheStageBehindTheSecondLoadingScreen) {
    ASSERT_TRUE(playUntil(playing));
    battle()->exitFlag = 0;
    main()->doButtonEscape();
    EXPECT_EQ(battle()->state, GameManager::kStateLoading);
    EXPECT_EQ(battle()->altLoadingScreen, 1);
    EXPECT_EQ(battle()->exitFlag, 1) << "the battle manager's exit flag";
    ASSERT_TRUE(playUntil(playing));
    EXPECT_EQ(battle()->stageInfo.battleMode, 0);
}

TEST(BossGauge, TheTimerOverTheBossTimeInSecondsAndEmptyWithoutABossTime) {
    const struct {
        float timer;
        long long bossMs;
        float part;
    } cases[] = {{30.0f, 60000, 0.5f}, {60.0f, 60000, 1.0f}, {75.0f, 60000, 1.0f},
                 {0.0f, 60000, 0.0f},  {12.0f, 0, 0.0f},     {12.0f, -5000, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LobbyMain::bossGaugePart(c.timer, c.bossMs), c.part) << c.timer << " " << c.bossMs;
}

TEST_F(StageUnderLobby, APlayingFrameDrawsTheFieldUnderTheLobby) {
    ASSERT_TRUE(playUntil(waveOnField));
    driver->frame();
    ASSERT_TRUE(driver->writePicture("stage-under-lobby"));
    const std::vector<platform::DrawCommand> playing = driver->drawList();
    battle()->state = kIdleState;
    driver->frame();
    const std::vector<platform::DrawCommand> lobbyAlone = driver->drawList();
    ASSERT_GT(playing.size(), lobbyAlone.size());
    // The lobby's header and panel come last, over the whole field, as they come alone.
    const std::size_t field = playing.size() - lobbyAlone.size();
    int same = 0;
    for (std::size_t i = 0; i < lobbyAlone.size(); ++i)
        same += playing[field + i].kind == lobbyAlone[i].kind && playing[field + i].text == lobbyAlone[i].text;
    EXPECT_GE(same, static_cast<int>(lobbyAlone.size() * 9 / 10));
    // The field: the map's layers, the actors and their gauges, the up layer.
    int sprites = 0;
    for (std::size_t i = 0; i < field; ++i) sprites += playing[i].kind == platform::DrawCommand::Kind::Sprite;
    EXPECT_GT(sprites, 0) << "the actors";
}

TEST_F(StageUnderLobby, AContentReloadBetweenBattlesRebuildsTheTablesAndTheNextBattlePlays) {
    ASSERT_TRUE(playUntil(playing));
    const int rows = battle()->getTable("unitdata").rowCount;
    ASSERT_GT(rows, 0);
    UserDataManager::Instance()->essentialResourceReload();
    EXPECT_EQ(battle()->getTable("unitdata").rowCount, rows);
    battle()->loadCurrentStageData();
    GameManager::startBattle(false);
    ASSERT_TRUE(playUntil(waveOnField));
}

// --- The boss's entrance, on every phone height

class BossEntranceUnderLobby : public StageUnderLobby, public ::testing::WithParamInterface<int> {
protected:
    BossEntranceUnderLobby() { screenHeight = GetParam(); }
    // The left edge of the right gear column: the leftmost of the worn pieces' and places'
    // controls in the right quarter of the view.
    float rightColumnLeft() const {
        float left = g->width;
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menuAni && b.rect.origin.x > g->width * 0.75f && b.rect.size.width < 150.0f * g->scale)
                left = std::min(left, b.rect.origin.x);
        return left;
    }
};

// A boss enters where every enemy of the stage does (the camera x and 1.2 screen widths, which
// at the stage's zoom lies under the right gear column) and walks in until it stands in view,
// 150 design pixels from the right edge, clear of the column, before the fight goes on.
TEST_P(BossEntranceUnderLobby, TheBossWalksOutFromUnderTheRightColumnAndStopsInView) {
    ASSERT_TRUE(playUntil(playing));
    profile()->set(PlayerBattleInfo::STAGE_REPEAT, 1);
    driver->frame();
    const Button* b = bossTry();
    ASSERT_NE(b, nullptr);
    driver->tapButton(*b);
    ASSERT_TRUE(playUntil([] { return battle()->state == GameManager::kStateBossEntrance; }));
    const float column = rightColumnLeft();
    ASSERT_LT(column, g->width) << "the right gear column";
    Player* boss = battle()->playerManager->slots[PlayerManager::kBossSlot];
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(playUntil([] { return battle()->state != GameManager::kStateBossEntrance; }, 3000))
        << "the entrance ends";
    EXPECT_EQ(battle()->state, GameManager::kStatePlaying);
    driver->writePicture("boss-entered-" + std::to_string(GetParam()));
    EXPECT_LE(boss->screenPos.x, g->width - 150.0f * g->scale + 1.0f) << "the boss stops 150 from the right edge";
    EXPECT_LT(boss->screenPos.x, column) << "the boss stands clear of the right gear column (from x " << column << ")";
}

INSTANTIATE_TEST_SUITE_P(Phones, BossEntranceUnderLobby, ::testing::Values(1280, 1400, 1600));

}  // namespace
