// The battle HUD's overlays of the special modes, run seeded through the battle harness on the
// sample content as a player sees it: the lobby's menu sheets loaded as the lobby loads them,
// each mode's map, and what the overlay puts on screen (plates, wave marks, boss bars, time).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/BossPhase.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXUtil.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildBattle.h"
#include "guild/LobbyGuildBoss.h"
#include "guild/LobbyGuildDungeon.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "support/BattleHarness.h"
#include "support/OtherPlayer.h"
#include "support/ScopedClock.h"

namespace {

using testsupport::BattleHarness;

GameManager* scene() { return GameManager::Instance(); }
UserDataManager* user() { return UserDataManager::Instance(); }
RXGraphics* gfx() { return RXGraphics::Instance(); }

bool hasText(const testsupport::ScreenDriver& d, const std::string& text) {
    const auto texts = d.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string timeText(float seconds) { return RXUtil::TimeToString(static_cast<long long>(seconds), 0, 1, 1); }

class BattleHudOverlays : public ::testing::Test {
protected:
    BattleHudOverlays() {
        // The sample content's sheets and maps, as a player's battle shows them.
        for (const char* name : {"velmarch_menu", "velmarch_menu1", "game_ui", "Event8", "MAP_3", "MAP_7", "MAP_8",
                                 "MAP_9", "MAP_10", "MAP_11", "hero", "unit_1001", "unit_1002", "unit_1003",
                                 "unit_1004", "enemy_slime", "enemy_archer", "enemy_ogre"})
            EXPECT_TRUE(run->useSampleAnimation(name)) << name;
        // The UI texts as the frame loads them; the lobby's menu sheets, which it loads at
        // start and keeps.
        gfx()->loadStrData();
        for (const char* name : {"velmarch_menu", "velmarch_menu1"})
            if (RXAnimationInfo* a = gfx()->loadAniData(name, gfx()->scale, true, false, true)) gfx()->lockAni(a, true);
        user()->getItemInfo()->set(ItemInfo::GUILD_BOSS_TICKET, 3);
        user()->getItemInfo()->set(ItemInfo::GUILD_DUNGEON_TICKET, 3);
    }

    DungeonInfo* startDungeon(int kind) {
        DungeonInfo* d = user()->getDungeonManager()->getDungeon(kind);
        d->calBaseStat(d->getDungeonLevel());
        d->setBattle();
        return d;
    }
    bool until(int state, int budget = 4000) {
        return run->runUntil([state] { return scene()->state == state; }, budget);
    }
    // Playing, with the army at its ground (the time runs) and a few frames of the fight.
    bool fighting() {
        if (!run->runUntil(
                [] { return scene()->state == GameManager::kStatePlaying && scene()->getActor(GameManager::kBossSlot); },
                4000))
            return false;
        return run->runUntil([] { return scene()->state == GameManager::kStatePlaying; }, 600);
    }
    testsupport::ScreenDriver& driver() { return run->driver(); }
    void play(int n) {
        for (int k = 0; k < n; ++k) run->frame();
    }
    // The picture of a mode: once the two sides meet on screen (or after 10 s), as it looks then.
    void picture(const std::string& name) {
        run->runUntil(
            [] {
                for (int i = 0; i < PlayerManager::kFieldSlots; ++i)
                    if (Player* a = scene()->getActor(i); a && a->side == 1 && a->motion != Player::DIE &&
                                                          scene()->mapManager->toScreen(a->mapPos).x < 0.8f * gfx()->width)
                        return true;
                return false;
            },
            300);
        run->writePicture(name);
    }

    std::unique_ptr<BattleHarness> run = std::make_unique<BattleHarness>(32u);
};

// --- Dungeons

struct DungeonCase {
    int kind;
    const char* title;
    const char* picture;
    const char* name;
};

class BattleHudDungeonPlates : public BattleHudOverlays, public ::testing::WithParamInterface<DungeonCase> {};

TEST_P(BattleHudDungeonPlates, ShowTheirTitleWithTheLevelAndTheTimeLeft) {
    const DungeonCase& c = GetParam();
    DungeonInfo* d = startDungeon(c.kind);
    DungeonInfo::DUNGEON_DATA& data = *d->battleData;
    ASSERT_TRUE(run->runUntil(
        [&] { return scene()->state == GameManager::kStatePlaying && scene()->waveArrived == 1; }, 4000));
    play(20);
    EXPECT_TRUE(hasText(driver(), std::string(c.title) + " Lv." + std::to_string(d->getDungeonLevel())))
        << testing::PrintToString(driver().texts());
    // The time bar counts down from the dungeon's own limit.
    EXPECT_LT(data.timeLeft, static_cast<float>(d->timeLimitMs) / 1000.0f);
    EXPECT_TRUE(hasText(driver(), timeText(data.timeLeft)));
    picture(c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BattleHudDungeonPlates,
    ::testing::Values(DungeonCase{DungeonInfo::DIA_MINE, "Dia Mine", "hud-dia-mine", "DiaMine"},
                      DungeonCase{DungeonInfo::WITCH_HOUSE, "Witch House", "hud-witch-house", "WitchHouse"},
                      DungeonCase{DungeonInfo::YGGDRASIL, "Yggdrasil", "hud-yggdrasil", "Yggdrasil"},
                      DungeonCase{DungeonInfo::THOR, "Thor's Vault", "hud-thor-vault", "ThorVault"},
                      DungeonCase{DungeonInfo::MANA_STONE, "Mana Stone", "hud-mana-stone", "ManaStone"},
                      DungeonCase{DungeonInfo::DRAGON, "Dragon's Lair", "hud-dragon", "Dragon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleHudOverlays, ATimeBarWithNoTimeLeftIsNotDrawnAndAFullOneFillsItsArea) {
    DungeonInfo* d = startDungeon(DungeonInfo::DIA_MINE);
    DungeonInfo::DUNGEON_DATA& data = *d->battleData;
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    // Before the army arrives the time stands at its limit: the bar is full.
    ASSERT_EQ(scene()->waveArrived, 0);
    run->frame();
    const float full = data.timeLeft;
    ASSERT_FLOAT_EQ(full, static_cast<float>(d->timeLimitMs / 1000));
    EXPECT_FLOAT_EQ(InGameUI::timeBarPart(full, static_cast<float>(d->timeLimitMs) / 1000.0f), 1.0f);
    EXPECT_TRUE(hasText(driver(), timeText(full)));
    // The full bar's clip is the type-0 area of frame 1 of row 35, exactly.
    RXAnimationInfo* menu = gfx()->findAnimation("velmarch_menu");
    AREAINFO* area = gfx()->getAreaByType(menu, 35, 1, 0);
    ASSERT_NE(area, nullptr);
    bool sawFill = false;
    for (const auto& c : driver().drawList())
        if (c.clipEnabled && std::abs(c.clipRect.size.width - area->rect.width) < 0.5f &&
            std::abs(c.clipRect.size.height - area->rect.height) < 0.5f)
            sawFill = true;
    EXPECT_TRUE(sawFill);
    // With no time left the bar and its text are gone (the plate stays).
    data.timeLeft = 0.0f;
    scene()->waveArrived = 0;
    run->frame();
    EXPECT_FALSE(hasText(driver(), timeText(0.0f)));
    EXPECT_TRUE(hasText(driver(), "Dia Mine Lv." + std::to_string(d->getDungeonLevel())));
}

TEST_F(BattleHudOverlays, TheManaStoneWaveTextNeverShowsAWaveAboveTheCount) {
    EXPECT_EQ(InGameUI::waveText(0, 5), "Wave 1 / 5");
    EXPECT_EQ(InGameUI::waveText(4, 5), "Wave 5 / 5");
    EXPECT_EQ(InGameUI::waveText(5, 5), "Wave 5 / 5");
    DungeonInfo* d = startDungeon(DungeonInfo::MANA_STONE);
    DungeonInfo::DUNGEON_DATA& data = *d->battleData;
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    run->frame();
    EXPECT_TRUE(hasText(driver(), InGameUI::waveText(0, data.waveCount)));
    // The last wave cleared: the count is reached and the text stays at the count.
    data.waveIndex = data.waveCount;
    scene()->setState(GameManager::kStateWon);
    run->frame();
    EXPECT_TRUE(hasText(driver(), InGameUI::waveText(data.waveCount - 1, data.waveCount)));
}

TEST_F(BattleHudOverlays, TheTrialShowsItsPlateOnlyWhilePlaying) {
    DungeonInfo* d = user()->getDungeonManager()->getDungeon(DungeonInfo::TRIAL);
    d->trialEnemy = testsupport::otherPlayer("Rival", 40);
    startDungeon(DungeonInfo::TRIAL);
    const std::string title = "Trial Lv." + std::to_string(d->getDungeonLevel());
    ASSERT_TRUE(until(GameManager::kStateEnemyEntrance));
    run->frame();
    EXPECT_FALSE(hasText(driver(), title));
    ASSERT_TRUE(until(GameManager::kStatePlaying, 600));
    play(10);
    EXPECT_TRUE(hasText(driver(), title));
    picture("hud-trial");
}

TEST_F(BattleHudOverlays, FenrirShowsItsBossPlateOnceTheBossIsThereAndFlashesItOnceAfterAHit) {
    DungeonInfo* d = startDungeon(DungeonInfo::FENRIR);
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    run->frame();
    const std::string level = gfx()->getStrData(1631);
    ASSERT_EQ(scene()->getActor(GameManager::kBossSlot), nullptr);
    EXPECT_EQ(driver().countTexts(level), 0);
    ASSERT_TRUE(fighting());
    Player* boss = scene()->getActor(GameManager::kBossSlot);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(hasText(driver(), level + std::to_string(d->get(DungeonInfo::FENRIR_BOSS_LEVEL).getInt())));
    // The boss goes by its own name, never by a bare caption (the record took its name before
    // this harness loaded the UI texts: it is given it as the lobby's load gives it).
    d->dungeonName = gfx()->getStrData(1255);
    ASSERT_EQ(d->dungeonName, "Fenrir");
    run->frame();
    EXPECT_TRUE(hasText(driver(), "Fenrir"));
    EXPECT_EQ(driver().countTexts("BOSS"), 0);
    // A hit sets the phase's hit flag (the army's own hits kept off: the boss is invulnerable)
    boss->invulnerable = 1;
    play(10);
    d->fenrirPhase.hit = 0;
    BossPhase probe;
    probe.phaseHp = probe.phaseBaseHp = RXInteger(100);
    probe.take(RXInteger(1));
    EXPECT_EQ(probe.hit, 1);
    // The flash over the bar: "velmarch_menu1" row 35 at 223 below the plate's point, one
    // play of the record's ticker, then the flag is cleared. Counted as what is drawn around
    // that point beside the plate's own parts.
    const float s = gfx()->scale;
    const float flashY = (-150.0f + 223.0f) * s;
    auto aroundFlash = [&] {
        int n = 0;
        for (const auto& c : driver().drawList()) {
            const auto& r = c.screenRect;
            if (std::abs(r.origin.y + r.size.height / 2 - flashY) < 30.0f * s &&
                std::abs(r.origin.x + r.size.width / 2 - (gfx()->centerX + 20.0f * s)) < 80.0f * s)
                ++n;
        }
        return n;
    };
    run->frame();
    const int plain = aroundFlash();
    d->fenrirPhase.hit = 1;
    run->frame();
    run->writePicture("hud-fenrir");
    EXPECT_GT(aroundFlash(), plain);
    EXPECT_TRUE(run->runUntil([&] { return d->fenrirPhase.hit == 0; }, 60));
    run->frame();
    EXPECT_EQ(aroundFlash(), plain);
}

// --- Guild fights

TEST_F(BattleHudOverlays, TheGuildBossPlateShowsItsPhaseBarAndLevelAndTheTimeLeft) {
    GuildBossTryInfo* t = user()->getGuildInfo()->bossTry.get();
    LobbyGuildBoss screen;
    screen.doButtonGuildBossBattleStart();
    ASSERT_EQ(scene()->stageInfo.battleMode, 9);
    ASSERT_TRUE(fighting());
    play(10);
    EXPECT_TRUE(hasText(driver(), gfx()->getStrData(1631) + std::to_string(t->bossLevel)));
    EXPECT_TRUE(hasText(driver(), timeText(t->timeLeft)));
    picture("hud-guild-boss");
}

TEST_F(BattleHudOverlays, TheGuildDungeonPlateFollowsTheBossHp) {
    GuildDungeonManager* dungeons = user()->getGuildDungeonManager();
    LobbyGuildDungeon screen;
    screen.doButtonStartDungeon();
    ASSERT_EQ(scene()->stageInfo.battleMode, 8);
    GuildDungeonInfo* open = dungeons->openDungeon;
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(fighting());
    Player* boss = scene()->getActor(GameManager::kBossSlot);
    boss->set(Player::HP, boss->get(Player::MAX_HP) * 0.4f);
    run->frame();
    EXPECT_TRUE(hasText(driver(), gfx()->getStrData(1631) + std::to_string(open->getDungeonLevel())));
    open->name = gfx()->getStrData(1931);
    ASSERT_FALSE(open->name.empty());
    run->frame();
    EXPECT_TRUE(hasText(driver(), open->name));
    // The bar's clip is 40 % of the health bar's area.
    RXAnimationInfo* menu = gfx()->findAnimation("velmarch_menu");
    AREAINFO* bar = gfx()->getAreaByType(menu, 74, 11, 0);
    ASSERT_NE(bar, nullptr);
    const float hp = static_cast<float>(boss->get(Player::HP).getDouble() / boss->get(Player::MAX_HP).getDouble());
    bool sawBar = false;
    for (const auto& c : driver().drawList())
        if (c.clipEnabled && std::abs(c.clipRect.size.width - bar->rect.width * hp) < 1.0f) sawBar = true;
    EXPECT_TRUE(sawBar);
    run->writePicture("hud-guild-dungeon");
}

// --- Versus and tower

TEST_F(BattleHudOverlays, TheArenaShowsItsPlateAndTheFightsTime) {
    ArenaManager* arena = user()->getArenaManager();
    arena->opponent = testsupport::otherPlayer("Foe", 60);
    arena->setBattle();
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    play(30);
    EXPECT_TRUE(hasText(driver(), "ARENA"));
    EXPECT_TRUE(hasText(driver(), timeText(arena->battleTimeLeft)));
    picture("hud-arena");
}

TEST_F(BattleHudOverlays, TheVersusBannerLeavesBothFightersInView) {
    ArenaManager* arena = user()->getArenaManager();
    arena->opponent = testsupport::otherPlayer("Foe", 60);
    arena->setBattle();
    ASSERT_TRUE(until(GameManager::kStateVersusBanner));
    // The banner standing, both sides on their spots.
    ASSERT_TRUE(run->runUntil([this] { return hasText(driver(), "VS"); }, 600));
    play(40);
    ASSERT_EQ(scene()->state, GameManager::kStateVersusBanner);
    run->writePicture("hud-versus-banner");
    const auto& list = driver().drawList();
    std::size_t vs = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == platform::DrawCommand::Kind::Label && list[i].text == "VS") vs = i;
    ASSERT_LT(vs, list.size());
    const float s = gfx()->scale;
    for (Player* fighter : {arena->playerTeam[0], arena->opponentTeam[0]}) {
        ASSERT_NE(fighter, nullptr);
        // The fighter's body, a little above its feet.
        const platform::Vec2 feet = scene()->mapManager->toScreen(fighter->mapPos);
        const platform::Vec2 body(feet.x, feet.y - 25.0f * s);
        ASSERT_TRUE(body.x > 0.0f && body.x < gfx()->width) << "on screen";
        // The banner's own drawings, around its caption: none of them opaque over the body.
        for (std::size_t i = vs >= 4 ? vs - 4 : 0; i < std::min(list.size(), vs + 6); ++i) {
            const auto& c = list[i];
            if (c.kind == platform::DrawCommand::Kind::Label || c.opacity < 200) continue;
            const platform::Rect& r = c.screenRect;
            EXPECT_FALSE(body.x >= r.origin.x && body.x <= r.origin.x + r.size.width && body.y >= r.origin.y &&
                         body.y <= r.origin.y + r.size.height)
                << "banner drawing " << i << " over the fighter at " << body.x << "," << body.y;
        }
    }
}

TEST_F(BattleHudOverlays, TheGuildWarShowsItsPlateAndTheFightsTime) {
    GuildBattleEnemyGuildInfo* war = user()->getGuildInfo()->enemyGuild.get();
    ASSERT_NE(war, nullptr);
    // Inside a war window (game clock 05:20, round 1), in the round the war screen shows, as
    // its opening reads it: the start refuses outside them.
    testsupport::ScopedClock warWindow{1768508400, 1000};
    war->isValidDay();
    war->shownRound = war->round;
    LobbyGuildBattle screen;
    screen.doButtonStartBattle(testsupport::otherPlayer("Rival Guildsman", 61));
    ASSERT_EQ(scene()->stageInfo.battleMode, 23);
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    play(30);
    ArenaManager* arena = user()->getArenaManager();
    EXPECT_TRUE(hasText(driver(), "GUILD WAR"));
    EXPECT_TRUE(hasText(driver(), timeText(arena->battleTimeLeft)));
    picture("hud-guild-war");
}

TEST_F(BattleHudOverlays, TheTowerShowsItsPlateAndTheFloorsTime) {
    InfinityTowerManager* tower = user()->getInfinityTowerManager();
    ASSERT_TRUE(tower->setBattle());
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    ASSERT_TRUE(run->runUntil(
        [] {
            PlayerManager* m = scene()->playerManager.get();
            return m && m->enemyCount > 0 && scene()->state == GameManager::kStatePlaying;
        },
        4000));
    play(10);
    EXPECT_TRUE(hasText(driver(), "INFINITY TOWER"));
    EXPECT_TRUE(hasText(driver(), timeText(tower->remainTime)));
    picture("hud-tower");
    // A wave's enemies enter on spawn rows a sixth of the walk band apart: on screen, even at the
    // smallest zoom, two neighbouring rows' HP bars stand clear of each other, not stacked.
    const MapManager* map = scene()->mapManager.get();
    const float rowStep = (map->bandBottom - map->bandTop) / 6.0f * MapManager::kMinZoom;
    const float bar = gfx()->getAreaH(InGameUI::Instance()->gameUiAni, Player::kHudGaugeRow, 0, 0);
    ASSERT_GT(bar, 0.0f);
    EXPECT_GE(rowStep, 2.0f * bar) << "rows " << rowStep << " apart, bars " << bar << " high";
}

// --- The normal stage

TEST_F(BattleHudOverlays, TheNormalStageShowsNoOverlayAndItsMapStaysItsOwn) {
    run->startStage(0, 5, 0);
    ASSERT_TRUE(until(GameManager::kStatePlaying));
    play(30);
    EXPECT_EQ(driver().countTexts(" Lv."), 0);
    EXPECT_FALSE(hasText(driver(), "ARENA"));
    run->writePicture("hud-normal-stage");
}

}  // namespace
