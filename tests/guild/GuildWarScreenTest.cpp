// The guild war screen through the full-frame driver, opened from the guild lobby's war building,
// against the project's own game server on loopback: its war enter and opponents' data, the
// formations, the round list, the opponent popup and the fight's start, the round change, the
// war shop, the rankings and the rank rewards.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildInfo.h"
#include "guild/GuildMemberInfo.h"
#include "guild/GuildRankReward.h"
#include "guild/GuildShopGoods.h"
#include "guild/LobbyGuildBattle.h"
#include "guild/LobbyGuildMain.h"
#include "guild/MotionProbe.h"
#include "lobby/LobbyServerFixture.h"
#include "modes/ArenaManager.h"
#include "online/NetDataManager.h"
#include "player/BattleRankingInfo.h"
#include "player/LogManager.h"
#include "support/LayoutCheck.h"
#include "support/OtherPlayer.h"
#include "support/ScopedClock.h"

namespace guildwarscreentest {
namespace {

constexpr int kRow = 56, kShopRow = 58, kRankRow = 80, kCloseRow = 75;
constexpr int kFrameRoundsButton = 2, kFrameRewardsButton = 3, kFrameShopButton = 4, kFrameRankingButton = 5;
constexpr int kFrameCard = 11, kFrameWon = 12, kFrameLost = 13, kFrameStart = 15;
constexpr int kWarCoin = 300010, kGem = 300001;
constexpr int kLogWarShop = 29;

using Main = LobbyGuildMain;
using War = LobbyGuildBattle;

// Our guild of the player and eleven members, and a rival of nine, both with war points; the
// server matches them to each other (they are its only guilds).
const char* kWarSeed = R"({"guilds": [
  {"name": "Ember Hawks", "flag": 2, "emblem": 5, "guildwar_point": 120, "members": [
    {"nickname": "Aldo", "type": 1, "guildwar_point": 40, "level": 44, "job": 1, "power": "2400000"},
    {"nickname": "Beth", "guildwar_point": 35, "level": 41, "job": 2, "power": "2100000"},
    {"nickname": "Cato", "guildwar_point": 31, "level": 39, "job": 3, "power": "1900000"},
    {"nickname": "Dina", "guildwar_point": 22, "level": 36, "job": 1, "power": "1700000"},
    {"nickname": "Evan", "guildwar_point": 18, "level": 33, "job": 2, "power": "1500000"},
    {"nickname": "Faye", "guildwar_point": 12, "level": 30, "job": 3, "power": "1300000"},
    {"nickname": "Gus", "guildwar_point": 9, "level": 27, "job": 1, "power": "1100000"},
    {"nickname": "Hana", "guildwar_point": 6, "level": 25, "job": 2, "power": "900000"},
    {"nickname": "Ivo", "guildwar_point": 4, "level": 22, "job": 3, "power": "700000"},
    {"nickname": "Jule", "guildwar_point": 2, "level": 19, "job": 1, "power": "500000"},
    {"nickname": "Kip", "guildwar_point": 1, "level": 15, "job": 2, "power": "300000"}]},
  {"name": "Ash Vipers", "flag": 4, "emblem": 9, "guildwar_point": 140, "members": [
    {"nickname": "Rook", "type": 1, "level": 50, "job": 3, "power": "3100000"},
    {"nickname": "Sable", "level": 46, "job": 1, "power": "2600000"},
    {"nickname": "Thorn", "level": 43, "job": 2, "power": "2300000"},
    {"nickname": "Umber", "level": 40, "job": 3, "power": "2000000"},
    {"nickname": "Vex", "level": 37, "job": 1, "power": "1800000"},
    {"nickname": "Wren", "level": 34, "job": 2, "power": "1600000"},
    {"nickname": "Xan", "level": 31, "job": 3, "power": "1400000"},
    {"nickname": "Yara", "level": 28, "job": 1, "power": "1200000"},
    {"nickname": "Zed", "level": 24, "job": 2, "power": "1000000"}]}
]})";

// The main lobby logged in to the loopback server, a member of "Ember Hawks", inside a war
// window (game clock 05:20 of a Friday, round 1).
class GuildWarScreenTest : public lobbytest::ServerLobbyTest {
protected:
    GuildWarScreenTest() { setGameTime(5, 20); }
    void SetUp() override {
        ServerLobbyTest::SetUp();
        std::map<int, std::string> rows{{kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {kSoon, "Soon"}};
        for (int row : {66, 395, 836, 847, 1788, 1789}) rows[row] = "ui" + std::to_string(row);
        rows[1631] = "Lv.";
        rows[1797] = "ROUND [num]";
        rows[1471] = "Tries [num]/[num1]";
        rows[1927] = "RANK REWARDS";
        rows[1717] = "[day]d [hour]h";
        rows[1718] = "[hour]h [min]m [sec]s";
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
        Json::Value seed;
        std::string error;
        ASSERT_TRUE(Json::Reader().parse(kWarSeed, seed)) << "seed";
        ASSERT_TRUE(server.server().api().seedGuilds(seed, &error)) << error;
        main()->setState(LobbyMain::kTabMain);
        main()->setState(LobbyMain::kTabGuild);
        settle();
        joinOnServer("Ember Hawks");
    }
    void TearDown() override {
        GameManager::Instance()->stageInfo.battleMode = 0;
        ServerLobbyTest::TearDown();
        // The battle behind the lobby may stop inside its result screens: nothing of this
        // application (its result screen's sheets) is left for the next test of the program.
        frametest::dropLeftoverApplication();
    }

    static GuildInfo* guild() { return player()->getGuildInfo(); }
    static GuildBattleEnemyGuildInfo* war() { return guild()->enemyGuild.get(); }
    LobbyGuildMain* screen() const { return lobby()->lobbyGuildMain; }
    War& warScreen() const { return screen()->guildBattle; }
    // Game-clock time of 2026-01-16 (a Friday). The login takes the server's clock as the game
    // clock, so both move: before the login both are set, after it both advance by the change.
    void setGameTime(int hour, int minute) {
        const long long target = testsupport::deviceMicros(2026, 1, 16, hour, minute, 0);
        if (!loopback) {
            clock.clock().setMicros(target);
            server.server().api().clock().set(static_cast<std::uint64_t>(target / 1000000));
            return;
        }
        const long long now = static_cast<long long>((app::FT2ULL(app::FTGetNow()) - app::FT_UNIX_EPOCH) / 10) -
                              app::GAME_FRAME_OFFSET_SECONDS * 1000000;
        clock.clock().advanceMicros(target - now);
        server.server().api().clock().advance((target - now) / 1000000);
    }
    void joinOnServer(const std::string& name) {
        const unsigned long long me = player()->accountId;
        const int id = server.server().api().withState([&](gameserver::State& s) {
            for (auto& [gid, g] : s.guilds) {
                if (g.name != name) continue;
                g.members.push_back(gameserver::GuildMember{me, 0});
                s.account(me)->guildId = g.id;
                return g.id;
            }
            return 0;
        });
        ASSERT_GT(id, 0);
        guild()->guildId = static_cast<unsigned int>(id);
        screen()->netGuildJoinOk();
        ASSERT_TRUE(waitFor([this] { return screen()->state == Main::kStateLobby && !HttpRequestInfo::Instance()->busy; }));
    }
    const Button* button(int row, int frame, int nth = 0) const {
        return driver->findFrameButton(warScreen().warAni1, row, frame, nth);
    }
    int buttons(int row, int frame) const {
        int n = 0;
        while (button(row, frame, n)) ++n;
        return n;
    }
    void tap(int row, int frame, int nth = 0, int line = __builtin_LINE()) {
        const Button* b = button(row, frame, nth);
        ASSERT_NE(b, nullptr) << "row " << row << " frame " << frame << " tapped at line " << line;
        ASSERT_TRUE(b->enabled) << "row " << row << " frame " << frame << " tapped at line " << line;
        driver->tapButton(*b);
        driver->frame();
    }
    // From the guild lobby's war building, until both formations stand on the field.
    void openWar() {
        screen()->setState(Main::kStateLobby);
        driver->advance(4.0f);
        const Button* building = driver->findButton(60, 2, screen()->aniMenu1);
        ASSERT_NE(building, nullptr);
        driver->tapButton(*building);
        driver->frame();
        ASSERT_EQ(screen()->state, Main::kStateWar);
        ASSERT_TRUE(waitFor([this] { return warScreen().formationReady && !HttpRequestInfo::Instance()->busy; }));
        driver->frame();
    }
    void openRounds() {
        tap(kRow, kFrameRoundsButton);
        ASSERT_EQ(warScreen().state, War::kStateRoundList);
        driver->frame();
    }
    int shown(const std::string& text) const {
        const std::vector<std::string> all = driver->texts();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    std::string popupText() const { return popup()->isOpen ? popup()->message : std::string(); }
    const platform::DrawCommand* label(const std::string& text) const {
        for (const platform::DrawCommand& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Label && c.text == text) return &c;
        return nullptr;
    }
    // Made in a test once the renderer is up; it outlives the fixture's last frame.
    std::unique_ptr<guildtest::MotionProbe> probe;
};

// --- Opening and the formations

TEST_F(GuildWarScreenTest, TheWarBuildingOpensBothGuildsWalkingInThenStanding) {
    openWar();
    EXPECT_EQ(war()->enemyGuildName, "Ash Vipers");
    // Twelve members with data: ten figures, two rows of five, depth 750.
    EXPECT_EQ(warScreen().ownFormationCount, 10);
    EXPECT_EQ(warScreen().ownFormation.size(), 10u);
    EXPECT_EQ(warScreen().enemyFormation.size(), 9u);
    const float h = g->height;
    EXPECT_FLOAT_EQ(warScreen().ownFormation[0]->standPos.y, h - 750.0f * g->scale - 250.0f * g->scale);
    EXPECT_FLOAT_EQ(warScreen().ownFormation[5]->standPos.y, h - 750.0f * g->scale - 250.0f * g->scale + 450.0f * g->scale);
    // The opponents stand strongest first.
    for (std::size_t i = 0; i + 1 < war()->enemyPlayers.size(); ++i)
        EXPECT_GE(war()->enemyPlayers[i]->power, war()->enemyPlayers[i + 1]->power);
    EXPECT_EQ(war()->enemyPlayers.front()->nickname, "Rook");
    // The members are fielded as the server sent them: a hero with its units, no god weapon.
    for (const auto& p : war()->enemyPlayers) {
        SCOPED_TRACE(p->nickname);
        ASSERT_TRUE(p->isBattleDataLoaded());
        ASSERT_NE(p->getHeroInfo(), nullptr);
        EXPECT_NE(p->getUnitInfo(0), nullptr);
        EXPECT_EQ(p->godWeaponIndex, -1);
    }
    EXPECT_EQ(shown("Ember Hawks"), 1);
    EXPECT_EQ(shown("Ash Vipers"), 1);
    EXPECT_EQ(shown("ROUND 1"), 1);
    EXPECT_EQ(shown("120"), 1);
    EXPECT_EQ(shown("140"), 1);
    // Four buttons, live.
    for (int f = kFrameRoundsButton; f <= kFrameRankingButton; ++f) {
        ASSERT_NE(button(kRow, f), nullptr) << f;
        EXPECT_TRUE(button(kRow, f)->enabled) << f;
    }
    // Walking in: the figures are still off their stop points.
    EXPECT_LT(warScreen().ownFormation[0]->drawPos.x, warScreen().ownFormation[0]->standPos.x - 1.0f);
    capture("guild_war_enter");
    driver->advance(6.0f);
    EXPECT_GE(warScreen().walkSeconds, War::kWalkSeconds);
    EXPECT_NEAR(warScreen().ownFormation[0]->drawPos.x, warScreen().ownFormation[0]->standPos.x, 2.0f);
    EXPECT_NEAR(warScreen().enemyFormation[0]->drawPos.x, warScreen().enemyFormation[0]->standPos.x, 2.0f);
    capture("guild_war_lobby");
}

TEST_F(GuildWarScreenTest, TheFiguresWalkForFiveSecondsThenStandEachWithItsNameOverItsHead) {
    openWar();
    driver->advance(1.0f);
    capture("guild_war_walking");
    probe = std::make_unique<guildtest::MotionProbe>();
    ASSERT_TRUE(probe->loaded()) << probe->error();
    int figures = 0;
    for (auto* side : {&warScreen().ownFormation, &warScreen().enemyFormation}) {
        for (auto& f : *side) {
            probe->dress(*f->player);
            ++figures;
        }
    }
    ASSERT_EQ(figures, 19);
    driver->frame();
    EXPECT_EQ(shown(guildtest::MotionProbe::kWalking), figures);
    EXPECT_EQ(shown(guildtest::MotionProbe::kStanding), 0);
    // Each figure carries its name tag at the top of its body (100 design pixels, the hero drawn
    // at its figure size of 0.5).
    for (const auto& f : warScreen().enemyFormation) {
        SCOPED_TRACE(f->player->nickname);
        EXPECT_EQ(shown(f->player->nickname), 1);
        const platform::DrawCommand* tag = label(f->player->nickname);
        ASSERT_NE(tag, nullptr);
        const float head =
            f->drawPos.y - 0.5f * ArenaManager::kFigureHeroSize * guildtest::MotionProbe::kBodyHeight * g->scale;
        EXPECT_LT(tag->screenRect.origin.y + tag->screenRect.size.height, head + 1.0f);
        EXPECT_GT(tag->screenRect.origin.y, head - 60.0f * g->scale);
    }
    // Just before five seconds on the field they still walk; after, they stand.
    while (warScreen().walkSeconds + 2.0f * testsupport::ScreenDriver::kFrame < War::kWalkSeconds) driver->frame();
    EXPECT_EQ(shown(guildtest::MotionProbe::kWalking), figures);
    driver->advance(0.1f);
    EXPECT_EQ(shown(guildtest::MotionProbe::kStanding), figures);
    EXPECT_EQ(shown(guildtest::MotionProbe::kWalking), 0);
    // The round list's opponents stand.
    openRounds();
    for (const auto& p : war()->roundPlayers) probe->dress(*p);
    driver->frame();
    EXPECT_EQ(shown(guildtest::MotionProbe::kStanding), static_cast<int>(war()->roundPlayers.size()));
    EXPECT_EQ(shown(guildtest::MotionProbe::kWalking), 0);
}

// The same screen on phones of other heights: the formations stand from the bottom, and the
// button row under them goes with them.
class GuildWarOnAPhoneTest : public GuildWarScreenTest, public ::testing::WithParamInterface<int> {
protected:
    GuildWarOnAPhoneTest() { screenHeight = GetParam(); }
};

TEST_P(GuildWarOnAPhoneTest, TheButtonRowStandsBelowTheFrontFiguresAndNothingOverlaps) {
    openWar();
    driver->advance(6.0f);
    float rowTop = 1e9f;
    for (int f = kFrameRoundsButton; f <= kFrameRankingButton; ++f) {
        const Button* b = button(kRow, f);
        ASSERT_NE(b, nullptr) << f;
        rowTop = std::min(rowTop, b->rect.origin.y);
        EXPECT_LE(b->rect.origin.y + b->rect.size.height, static_cast<float>(GetParam())) << f;
    }
    for (auto* side : {&warScreen().ownFormation, &warScreen().enemyFormation})
        for (const auto& f : *side) {
            SCOPED_TRACE(f->player->nickname);
            EXPECT_LT(f->standPos.y, rowTop);
            const platform::DrawCommand* tag = label(f->player->nickname);
            ASSERT_NE(tag, nullptr);
            EXPECT_LT(tag->screenRect.origin.y + tag->screenRect.size.height, rowTop);
        }
    const std::vector<testsupport::LayoutFinding> found =
        testsupport::checkLayout(driver->drawList(), 720.0f, static_cast<float>(GetParam()));
    EXPECT_EQ(testsupport::layoutReport("guild war", found), "");
    capture("guild_war_lobby_" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Heights, GuildWarOnAPhoneTest, ::testing::Values(1280, 1400, 1600, 1920));

TEST_F(GuildWarScreenTest, FormationsPlaceOnlyLoadedMembersButTheDepthCountsAllOfThem) {
    const struct {
        int members;
        int unloaded;  // -1 none
        std::size_t figures;
        float depth;
    } cases[] = {{12, -1, 10, 750.0f}, {10, -1, 10, 750.0f}, {6, 2, 5, 450.0f}, {7, -1, 7, 600.0f},
                 {5, -1, 5, 300.0f},   {2, -1, 2, 150.0f},   {1, -1, 1, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + " members");
        std::vector<std::shared_ptr<ArenaPlayerInfo>> decks;
        for (int i = 0; i < c.members; ++i) {
            auto p = std::make_shared<ArenaPlayerInfo>();
            p->accountId = 100 + static_cast<unsigned long long>(i);
            p->setBattleDataLoaded(i != c.unloaded);
            decks.push_back(p);
        }
        std::vector<std::unique_ptr<GuildBattleLobbyPlayerInfo>> formation;
        int counted = 0;
        War::buildFormation(formation, decks, false, &counted);
        ASSERT_EQ(formation.size(), c.figures);
        EXPECT_FLOAT_EQ(War::formationDepth(counted), c.depth);
        const float front = g->height - c.depth * g->scale - 250.0f * g->scale;
        EXPECT_FLOAT_EQ(formation[0]->standPos.y, front);
        // The member after the unloaded one steps into its place.
        if (c.unloaded >= 0) {
            EXPECT_EQ(formation[static_cast<std::size_t>(c.unloaded)]->player->accountId,
                      100u + static_cast<unsigned long long>(c.unloaded) + 1);
            EXPECT_EQ(formation[static_cast<std::size_t>(c.unloaded)]->standPos.x,
                      War::getLobbyPlayerPos(c.unloaded, c.members, 0).x);
        }
    }
    // Sides mirror: the opponent's second place is right of its column, the player's left.
    const platform::Vec2 own = War::getLobbyPlayerPos(1, 6, 0), foe = War::getLobbyPlayerPos(1, 6, 1);
    EXPECT_FLOAT_EQ(own.x, g->centerX / 2.0f - 70.0f * g->scale);
    EXPECT_FLOAT_EQ(foe.x, g->width - g->centerX / 2.0f + 70.0f * g->scale);
}

// --- Round list and the opponent popup

TEST_F(GuildWarScreenTest, TheRoundListShowsTheDaysOpponentsWithTheirMarksAndOnlyUnfoughtOnesChoose) {
    openWar();
    ASSERT_EQ(war()->roundPlayers.size(), 7u);
    war()->roundResults[1] = GuildBattleEnemyGuildInfo::kWon;
    war()->roundResults[4] = GuildBattleEnemyGuildInfo::kLost;
    openRounds();
    EXPECT_EQ(shown("Tries 5/5"), 1);
    EXPECT_EQ(driver->findFrameButton(warScreen().warAni1, kRow, kFrameCard, 0) != nullptr, true);
    // Five choosable cards: the won and lost ones draw their marks instead of a button.
    EXPECT_EQ(buttons(kRow, kFrameCard), 5);
    int won = 0, lost = 0;
    for (const platform::DrawCommand& c : driver->drawList()) {
        won += c.kind == platform::DrawCommand::Kind::Label && c.text == "WON";
        lost += c.kind == platform::DrawCommand::Kind::Label && c.text == "LOST";
    }
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 1);
    // The cards and their marks sit inside the list's panel, clear of its sides.
    const auto rounds = driver->layoutFindings();
    EXPECT_TRUE(rounds.empty()) << testsupport::layoutReport("rounds", rounds);
    capture("guild_war_rounds");

    // The first unfought opponent: the popup with the points of the rule and the two rewards.
    tap(kRow, kFrameCard, 0);
    settle();
    ASSERT_EQ(warScreen().drawState, War::kPopupOpponent);
    EXPECT_EQ(war()->selectedOpponent, war()->roundPlayers[0]);
    EXPECT_GE(war()->winPoint.getInt(), GuildBattleEnemyGuildInfo::kMinWinPoint);
    EXPECT_LE(war()->losePoint.getInt(), -GuildBattleEnemyGuildInfo::kMinLosePoint);
    EXPECT_EQ(shown("+" + std::to_string(war()->winPoint.getInt())), 1);
    EXPECT_EQ(shown(std::to_string(war()->losePoint.getInt())), 1);
    ASSERT_NE(button(kRow, kFrameStart), nullptr);
    EXPECT_TRUE(button(kRow, kFrameStart)->enabled);
    // The start is the popup's one button (the close is the corner's X): centred under the sides.
    EXPECT_NEAR(button(kRow, kFrameStart)->center().x, RXGraphics::Instance()->centerX, 1.0f);
    EXPECT_EQ(shown("CHALLENGE"), 1) << "the popup's title";
    const auto opponent = driver->layoutFindings();
    EXPECT_TRUE(opponent.empty()) << testsupport::layoutReport("opponent", opponent);
    capture("guild_war_opponent");
    // The close button: no fight, no try spent.
    tap(kCloseRow, 4);
    settle();
    EXPECT_EQ(warScreen().drawState, War::kPopupNone);
    EXPECT_EQ(war()->tryCount.getInt(), 5);
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
}

TEST_F(GuildWarScreenTest, WithoutATryTheListStillOpensButThePopupsStartTakesNoPress) {
    openWar();
    war()->tryCount = 0;
    openRounds();
    EXPECT_EQ(shown("Tries 0/5"), 1);
    tap(kRow, kFrameCard, 0);
    settle();
    ASSERT_EQ(warScreen().drawState, War::kPopupOpponent);
    EXPECT_EQ(button(kRow, kFrameStart), nullptr) << "the start frame is drawn without a button";
    // Drawn where the button stands, centred: its caption's middle is the screen's.
    const platform::DrawCommand* fight = label("FIGHT");
    ASSERT_NE(fight, nullptr);
    EXPECT_NEAR(fight->screenRect.origin.x + fight->screenRect.size.width / 2, RXGraphics::Instance()->centerX, 1.0f);
    // A direct start does nothing either.
    warScreen().doButtonStartBattle();
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    EXPECT_FALSE(popup()->isOpen);
    capture("guild_war_no_try");
}

TEST_F(GuildWarScreenTest, ThePopupShowsTheWinRewardsThereAreWhenTheTableHoldsFewerThanTwo) {
    openWar();
    for (std::size_t keep : {std::size_t{1}, std::size_t{0}}) {
        SCOPED_TRACE(std::to_string(keep) + " win rewards");
        war()->winRewards.clear();
        for (std::size_t i = 0; i < keep; ++i) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = kGem;
            r->amount = 777;
            war()->winRewards.push_back(std::move(r));
        }
        openRounds();
        tap(kRow, kFrameCard, 0);
        settle();
        ASSERT_EQ(warScreen().drawState, War::kPopupOpponent);
        EXPECT_EQ(shown("x777"), static_cast<int>(keep));
        ASSERT_NE(button(kRow, kFrameStart), nullptr);
        tap(kCloseRow, 4);
        settle();
        warScreen().setState(War::kStateLobby);
        driver->frame();
    }
}

TEST_F(GuildWarScreenTest, AChoiceAfterTheRoundChangedShowsTheErrorPopupThatLeadsBackToTheGuildLobby) {
    setGameTime(5, 49);
    openWar();
    ASSERT_EQ(war()->shownRound, 1);
    openRounds();
    setGameTime(6, 10);
    tap(kRow, kFrameCard, 0);
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popupText(), HttpRequestInfo::Instance()->getErrorMessage(-8));
    EXPECT_EQ(warScreen().drawState, War::kPopupNone);
    EXPECT_EQ(war()->selectedOpponent, nullptr);
    popup()->doButton0();
    settle();
    EXPECT_EQ(screen()->state, Main::kStateLobby);
    // Reopening takes the new round.
    openWar();
    EXPECT_EQ(war()->shownRound, 2);
    openRounds();
}

TEST_F(GuildWarScreenTest, TheRankingsAndTheRoundListRefuseOutsideTheWindowButTheShopOpens) {
    openWar();
    setGameTime(5, 55);
    tap(kRow, kFrameRankingButton);
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popupText(), HttpRequestInfo::Instance()->getErrorMessage(-8));
    EXPECT_EQ(warScreen().drawState, War::kPopupNone);
    closeBox();
    tap(kRow, kFrameRoundsButton);
    EXPECT_EQ(warScreen().state, War::kStateLobby);
    EXPECT_TRUE(popup()->isOpen);
    closeBox();
    tap(kRow, kFrameShopButton);
    EXPECT_EQ(warScreen().drawState, War::kPopupShop);
}

TEST_F(GuildWarScreenTest, TheStartSpendsTheTryFirstAndALostFightKeepsItSpent) {
    openWar();
    // The first opponent with a fighting army (the seeded members carry no stats and fall at once).
    {
        std::shared_ptr<ArenaPlayerInfo>& first = war()->roundPlayers[0];
        auto fighter = testsupport::otherPlayer(first->nickname, first->accountId);
        fighter->power = first->power;
        fighter->setBattleDataLoaded(true);
        first = fighter;
    }
    openRounds();
    tap(kRow, kFrameCard, 0);
    settle();
    const std::shared_ptr<ArenaPlayerInfo> foe = war()->selectedOpponent;
    ASSERT_NE(foe, nullptr);
    tap(kRow, kFrameStart);
    ASSERT_TRUE(waitFor([] { return GameManager::Instance()->stageInfo.battleMode == War::kGuildWarMode; }));
    EXPECT_EQ(war()->tryCount.getInt(), 4);
    EXPECT_EQ(player()->getArenaManager()->opponent, foe);
    EXPECT_FLOAT_EQ(player()->getArenaManager()->battleTimeLeft, 120.0f);
    // Saved at the start: the guild document carries the spent try.
    const auto pending = NetDataManager::Instance()->pendingSaveData();
    const auto saved = pending.find(NetDataManager::SAVE_FILE_NAME_guild);
    ASSERT_NE(saved, pending.end());
    EXPECT_EQ(saved->second["WAR"]["COUNT"].asInt(), 4);
    ASSERT_TRUE(waitFor([] { return GameManager::Instance()->state == GameManager::kStatePlaying; }));
    driver->frame();
    // Only the battle's bar: the opponent, its points at stake and the end button.
    EXPECT_EQ(shown(foe->nickname), 1);
    EXPECT_EQ(shown("+" + std::to_string(war()->winPoint.getInt())), 1);
    // Each number says what it is: the points under their captions, the power beside its icon;
    // the war's opponent holds no score, so none shows, until it has one.
    const auto midX = [](const platform::Rect& r) { return (r.getMinX() + r.getMaxX()) / 2; };
    const auto captionUnder = [this, midX](const std::string& number, const std::string& caption) {
        const platform::DrawCommand* n = label(number);
        const platform::DrawCommand* c = label(caption);
        return n && c && c->screenRect.getMinY() >= n->screenRect.getMaxY() - 2.0f &&
               c->screenRect.getMinY() <= n->screenRect.getMaxY() + 20.0f &&
               std::abs(midX(c->screenRect) - midX(n->screenRect)) < 30.0f;
    };
    EXPECT_TRUE(captionUnder("+" + std::to_string(war()->winPoint.getInt()), "WIN"));
    EXPECT_TRUE(captionUnder(std::to_string(war()->losePoint.getInt()), "LOSS"));
    const auto iconLeftOf = [this](const std::string& text) {
        const platform::DrawCommand* l = label(text);
        if (!l) return false;
        const float midY = (l->screenRect.getMinY() + l->screenRect.getMaxY()) / 2;
        for (const platform::DrawCommand& c : driver->drawList())
            if (c.kind != platform::DrawCommand::Kind::Label && c.screenRect.getMaxX() <= l->screenRect.getMinX() &&
                c.screenRect.getMaxX() >= l->screenRect.getMinX() - 30.0f && c.screenRect.size.width < 40.0f &&
                c.screenRect.getMinY() < midY && c.screenRect.getMaxY() > midY)
                return true;
        return false;
    };
    EXPECT_TRUE(iconLeftOf(RXUtil::addComma(foe->power)));
    EXPECT_EQ(shown("0"), 0);
    foe->score.set(12345);
    driver->frame();
    EXPECT_TRUE(iconLeftOf("12,345"));
    foe->score.set(0);
    driver->frame();
    capture("guild_war_battle");
    ASSERT_NE(button(50, 18), nullptr);
    EXPECT_EQ(button(kRow, kFrameRoundsButton), nullptr);
    tap(50, 18);
    // The loss is the result screen's to apply; the try stays spent.
    ASSERT_TRUE(waitFor([this] { return war()->roundResults[0] == GuildBattleEnemyGuildInfo::kLost; }));
    EXPECT_EQ(war()->tryCount.getInt(), 4);
}

// --- War shop

TEST_F(GuildWarScreenTest, SevenGoodsMakeThreeRowsAndAPressBuysAtOnceWithoutALogEntry) {
    guild()->warShopGoods.clear();
    for (int i = 0; i < 7; ++i) {
        auto goods = std::make_shared<GuildShopGoods>();
        goods->goodsId = i + 1;
        goods->priceItem = kWarCoin;
        goods->priceAmount = 50 * (i + 1);
        goods->reward.itemId = kGem;
        goods->reward.amount = 10 * (i + 1);
        guild()->warShopGoods.push_back(goods);
    }
    player()->getItemInfo()->set(ItemInfo::ETYPE(kWarCoin), 120);
    openWar();
    tap(kRow, kFrameShopButton);
    settle();
    ASSERT_EQ(warScreen().drawState, War::kPopupShop);
    EXPECT_EQ(warScreen().listCount, 3);
    EXPECT_EQ(buttons(kShopRow, 2), 3);
    EXPECT_EQ(buttons(kShopRow, 3), 2) << "the third row holds one goods, in column 0";
    capture("guild_war_shop");

    const std::size_t logs = LogManager::Instance()->getLogs().size();
    tap(kShopRow, 3, 0);  // goods 2: 100 of 120
    EXPECT_EQ(guild()->warShopGoods[1]->bought, 1);
    EXPECT_EQ(player()->getItemInfo()->getAmount(kWarCoin), 20);
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), logs) << "no game-log entry";
    EXPECT_NE(popupText(), "ui66") << "no confirmation";
    // The reward popup takes every tap while it shows.
    ASSERT_TRUE(driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
    settle();
    // Bought goods take no second payment; unaffordable ones show UI text 836.
    tap(kShopRow, 3, 0);
    EXPECT_EQ(player()->getItemInfo()->getAmount(kWarCoin), 20);
    closeBox();
    tap(kShopRow, 2, 0);
    EXPECT_EQ(popupText(), "ui836");
    EXPECT_EQ(guild()->warShopGoods[0]->bought, 0);
}

// --- Rankings

TEST_F(GuildWarScreenTest, TheRankingsShowMembersByWarPointsAndTheOwnGuildOnItsOwnBackground) {
    openWar();
    ASSERT_FALSE(war()->guildWarRanking.empty());
    // Names the lobby behind the popup shows (the figures' tags, the panel).
    const int aldoBehind = shown("Aldo"), guildBehind = shown("Ember Hawks");
    tap(kRow, kFrameRankingButton);
    settle();
    ASSERT_EQ(warScreen().drawState, War::kPopupRanking);
    EXPECT_EQ(warScreen().rankTab, 0);
    ASSERT_EQ(warScreen().rankMembers.size(), guild()->members.size());
    EXPECT_EQ(warScreen().rankMembers.front()->nickname, "Aldo");
    EXPECT_EQ(shown("Aldo"), aldoBehind + 2) << "on the podium and in its row";
    capture("guild_war_ranking_members");

    // Points change while the tab is open; the switch back re-sorts.
    for (auto& m : guild()->members)
        if (m->nickname == "Kip") m->guildWarPoint = 99;
    tap(kRankRow, 4);
    EXPECT_EQ(warScreen().rankTab, 1);
    driver->frame();
    // The own guild's row is on background 7 wherever it stands (rival first, by points).
    EXPECT_EQ(shown("Ember Hawks"), guildBehind + 1) << "its ranking row";
    capture("guild_war_ranking_guilds");
    // Pressing the open tab does nothing; the members tab re-sorts.
    tap(kRankRow, 3);
    EXPECT_EQ(warScreen().rankTab, 1);
    tap(kRankRow, 2);
    EXPECT_EQ(warScreen().rankTab, 0);
    EXPECT_EQ(warScreen().rankMembers.front()->nickname, "Kip");
}

TEST_F(GuildWarScreenTest, APodiumOfFewerThanThreeMembersDrawsThoseThereAre) {
    openWar();
    const std::string first = guild()->members[0]->nickname, second = guild()->members[1]->nickname;
    const int firstBehind = shown(first), secondBehind = shown(second);
    tap(kRow, kFrameRankingButton);
    settle();
    // The guild shrinks to two while the popup is open (members left); the tab set-up reads them.
    while (guild()->members.size() > 2) guild()->members.pop_back();
    warScreen().rankTab = 1;
    warScreen().setRankTap(0);
    ASSERT_EQ(warScreen().rankMembers.size(), 2u);
    driver->frames(3);
    EXPECT_EQ(shown(first), firstBehind + 2);
    EXPECT_EQ(shown(second), secondBehind + 2);
}

// --- Rank rewards

TEST(GuildWarRankRewardLabel, RangesReadAsTheRewardRowsShowThem) {
    const struct {
        int first, last;
        const char* label;
    } cases[] = {{4, 4, "4"}, {11, 25, "11~25"}, {51, 9999, "~9999"}, {4, 10, "4~10"}};
    for (const auto& c : cases) EXPECT_EQ(War::rankRewardLabel(c.first, c.last), c.label) << c.first;
}

TEST_F(GuildWarScreenTest, TheRankRewardsShowMedalsForTheTopThreeAndRangesBelow) {
    guild()->warRankRewards.clear();
    const int ranges[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {11, 25}, {51, 9999}};
    for (const auto& r : ranges) {
        auto row = std::make_unique<GuildRankReward>();
        row->firstRank = r[0];
        row->lastRank = r[1];
        row->rewardCount = 2;
        row->rewards[0].itemId = kGem;
        row->rewards[0].amount = 900 / r[0];
        row->rewards[1].itemId = kWarCoin;
        row->rewards[1].amount = 30;
        guild()->warRankRewards.push_back(std::move(row));
    }
    openWar();
    const int onesBehind = shown("1");
    tap(kRow, kFrameRewardsButton);
    settle();
    ASSERT_EQ(warScreen().drawState, War::kPopupRankReward);
    EXPECT_EQ(warScreen().listCount, 6);
    EXPECT_EQ(shown("RANK REWARDS"), 1);
    EXPECT_EQ(shown("4"), 1);
    EXPECT_EQ(shown("11~25"), 1);
    EXPECT_EQ(shown("~9999"), 1);
    EXPECT_EQ(shown("1"), onesBehind) << "ranks 1 to 3 show medals";
    EXPECT_EQ(shown("x900"), 1);
    capture("guild_war_rank_rewards");
    // The guild tab lists the guild rewards.
    tap(kRankRow, 4);
    EXPECT_EQ(warScreen().rewardTab, 1);
    EXPECT_EQ(warScreen().listCount, static_cast<int>(guild()->warGuildRankRewards.size()));
    tap(kCloseRow, 4);
    settle();
    EXPECT_EQ(warScreen().drawState, War::kPopupNone);
}

}  // namespace
}  // namespace guildwarscreentest
