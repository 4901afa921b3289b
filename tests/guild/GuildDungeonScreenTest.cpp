// The guild dungeon screen and the guild boss building's ranking request through the full-frame
// driver, against the project's own game server on loopback (its guild state): the list, the
// detail, the start, the kill rank reward popup, the owed reward's grant (also after a restart)
// and the lobby's escape from a guild dungeon fight.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "battle/GameManager.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "guild/CoveredLobby.h"
#include "guild/GuildActions.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "guild/GuildRankReward.h"
#include "guild/LobbyGuildDungeon.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyServerFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedClock.h"
#include "support/TestPaths.h"

namespace {

using Main = LobbyGuildMain;
using Dungeon = LobbyGuildDungeon;

constexpr int kListRow = 87, kCardButton = 2;
constexpr int kDetailRow = 88, kRankRewardButton = 2, kStartButton = 4;
constexpr int kGuildCoin = 300009;
constexpr int kCurrentKind = 2;

// The main lobby logged in to the loopback server, a member of the seeded guild "Silver Owls",
// whose dungeon 2 stands at level 3 with part of its boss HP gone and three members' damage.
class GuildDungeonScreenTest : public lobbytest::ServerLobbyTest {
protected:
    // The server's record of the seeded guild.
    template <typename F>
    auto onOwls(F f) {
        return server.server().api().withState([&](gameserver::State& s) {
            using Result = std::remove_cvref_t<decltype(f(static_cast<gameserver::Guild*>(nullptr), s))>;
            for (auto& [id, g] : s.guilds)
                if (g.name == "Silver Owls") return Result(f(&g, s));
            ADD_FAILURE() << "the server holds no guild Silver Owls";
            return Result{};
        });
    }
    void SetUp() override {
        ServerLobbyTest::SetUp();
        std::map<int, std::string> rows{{kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {kSoon, "Soon"}};
        rows[543] = "Battles closed at midnight";
        rows[1285] = "Dungeon Reward";
        rows[1430] = "Boss defeated";
        rows[1631] = "Lv.";
        for (int k = 0; k < 7; ++k) {
            rows[1674 + k] = "Not reached " + std::to_string(k);
            rows[1931 + k] = "Dungeon " + std::to_string(k);
        }
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
        dungeons()->init();  // the names from these texts

        std::string error;
        Json::Value seed;
        std::ifstream in(std::string(testsupport::serverConfigDir()) + "/guilds.json");
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &seed, &error)) << error;
        ASSERT_TRUE(server.server().api().seedGuilds(seed, &error)) << error;
        main()->setState(LobbyMain::kTabMain);
        main()->setState(LobbyMain::kTabGuild);
        settle();
        const unsigned long long me = player()->accountId;
        const int id = onOwls([&](gameserver::Guild* g, gameserver::State& s) {
            g->members.push_back(gameserver::GuildMember{me, 0});
            s.account(me)->guildId = g->id;
            g->dungeonIndex = kCurrentKind;
            g->dungeonLevel = 3;
            g->dungeonHp = "2500000";
            g->members[0].dungeonDamage = "900000";
            g->members[1].dungeonDamage = "450000";
            g->members.back().dungeonDamage = "600000";
            return g->id;
        });
        guild()->guildId = static_cast<unsigned int>(id);
        screen()->netGuildJoinOk();
        ASSERT_TRUE(stateBecomes(Main::kStateLobby));
        driver->advance(4.0f);  // the camera glides in
    }
    void TearDown() override {
        GameManager::Instance()->stageInfo.battleMode = 0;
        ServerLobbyTest::TearDown();
    }

    static GuildInfo* guild() { return player()->getGuildInfo(); }
    static GuildDungeonManager* dungeons() { return player()->getGuildDungeonManager(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    LobbyGuildMain* screen() const { return lobby()->lobbyGuildMain; }
    Dungeon& dungeonScreen() const { return screen()->guildDungeon; }
    bool stateBecomes(int s) {
        return waitFor([this, s] { return screen()->state == s && !HttpRequestInfo::Instance()->busy; });
    }
    // The lobby's dungeon building, then the screen once both replies are in.
    void openByBuilding(int tickets) {
        items()->set(ItemInfo::GUILD_DUNGEON_TICKET, tickets);
        driver->advance(4.0f);  // the lobby's camera settles on the buildings
        const Button* building = driver->findButton(60, 4, screen()->aniMenu1);
        ASSERT_NE(building, nullptr);
        driver->tapButton(*building);
        ASSERT_TRUE(stateBecomes(Main::kStateDungeon));
        settle();
    }
    const Button* button(int row, int frame, int nth = 0) const {
        return driver->findFrameButton(dungeonScreen().menuAni, row, frame, nth);
    }
    int buttons(int row, int frame) const {
        int n = 0;
        while (button(row, frame, n)) ++n;
        return n;
    }
    void tap(const Button* b) {
        ASSERT_NE(b, nullptr);
        driver->tapButton(*b);
        driver->frame();
    }
    int exactTexts(const std::string& text) const {
        const std::vector<std::string> all = driver->texts();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    // From the guild lobby at noon: the list, the current card, the start.
    void startFight(int tickets) {
        openByBuilding(tickets);
        tap(button(kListRow, kCardButton));
        setGameTime(12, 0);
        driver->frame();
        tap(button(kDetailRow, kStartButton));
    }
    // The game clock at a time of day (game time, UTC+9) on the clock's day; the login's server
    // offset stays as it is.
    void setGameTime(int hour, int minute) {
        _FILETIME t;
        app::DateToFileTime(2026, 1, 16, hour, minute, 0, t);
        const long long now = static_cast<long long>(app::FT2ULL(app::FTGetNow()));
        clock.clock().advanceSeconds((static_cast<long long>(app::FT2ULL(t)) - now) /
                                     static_cast<long long>(app::FT_SECOND));
    }
    // The fight's result screen's hand-over: the amounts set, the owed rewards saved, the ticket spent.
    void finishFight(long long amount) {
        GuildDungeonInfo* open = dungeons()->openDungeon;
        ASSERT_NE(open, nullptr);
        for (auto& r : open->rewards) r->amount = amount;
        ASSERT_TRUE(keepGuildDungeonRewardsOwed(*dungeons()).applied);
        dungeons()->doTicketDeduction();
        GameManager::Instance()->stageInfo.battleMode = 0;
    }
    // The guild document as last saved, kept from the upload (uploads are held back).
    Json::Value savedGuild() const {
        const auto pending = NetDataManager::Instance()->pendingSaveData();
        const auto it = pending.find(NetDataManager::SAVE_FILE_NAME_guild);
        return it == pending.end() ? Json::Value() : it->second;
    }
    long long coins() const { return items()->getAmount(ItemInfo::ETYPE(kGuildCoin)).get(); }

    testsupport::ScopedClock clock{1768500000};
};

TEST_F(GuildDungeonScreenTest, TheBuildingOpensTheListAfterTheInformationAndTheRankersAndOnlyTheCurrentCardOpens) {
    openByBuilding(2);
    const std::vector<std::string> sent = paths();
    const auto info = std::find(sent.begin(), sent.end(), "/api/v1/guild/dungeon/info");
    const auto rankers = std::find(sent.begin(), sent.end(), "/api/v1/guild/dungeon/rankers");
    ASSERT_NE(info, sent.end());
    ASSERT_NE(rankers, sent.end());
    EXPECT_LT(info - sent.begin(), rankers - sent.begin()) << "the information first, then the rankers";
    EXPECT_EQ(dungeons()->activeDungeon, kCurrentKind);
    EXPECT_EQ(dungeonScreen().state, Dungeon::kStateList);

    // One card button, the current dungeon's; the others show their own text and take nothing.
    EXPECT_EQ(buttons(kListRow, kCardButton), 1);
    EXPECT_EQ(exactTexts("Not reached " + std::to_string(kCurrentKind)), 0);
    EXPECT_GE(exactTexts("Not reached 3"), 1);
    EXPECT_EQ(exactTexts("Dungeon " + std::to_string(kCurrentKind)), 1) << "the list starts at the current dungeon";
    EXPECT_EQ(exactTexts("Lv.3"), 1);
    EXPECT_EQ(exactTexts(RXUtil::addComma(RXInteger(2500000)) + "/" +
                         RXUtil::addComma(dungeons()->getDungeon(kCurrentKind)->bossMaxHp)),
              1);
    EXPECT_EQ(exactTexts("Boss defeated"), 0);
    capture("guild_dungeon_list");
    // Nothing of the main lobby behind shows at the screen's edges (its arena button did).
    EXPECT_TRUE(guildtest::lobbyHeaderHidden(*driver, screenWidth, screenHeight));

    tap(button(kListRow, kCardButton));
    EXPECT_EQ(dungeonScreen().state, Dungeon::kStateDetail);
    EXPECT_EQ(dungeons()->openDungeon, dungeons()->getDungeon(kCurrentKind));
    EXPECT_EQ(dungeonScreen().detailLevel, 3);
    driver->frame();
    // The rankers by damage: 900,000, then the player's 600,000, then 450,000; medals replace ranks 1-3.
    EXPECT_EQ(exactTexts("900,000"), 1);
    EXPECT_EQ(exactTexts("600,000"), 1);
    EXPECT_EQ(exactTexts("Ava"), 1);
    EXPECT_EQ(exactTexts("2/3"), 1) << "held tickets / daily tickets";
    EXPECT_EQ(driver->countTexts("RESET"), 0) << "no countdown while a ticket is held";
    capture("guild_dungeon_detail");
    EXPECT_TRUE(guildtest::lobbyHeaderHidden(*driver, screenWidth, screenHeight));

    // Back: the detail to the list, the list to the guild lobby.
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(dungeonScreen().state, Dungeon::kStateList);
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(screen()->state, Main::kStateLobby);
}

TEST_F(GuildDungeonScreenTest, AFallenBossShowsItsTextOnTheCardAndAHeldTicketStillStartsAFight) {
    onOwls([](gameserver::Guild* g, gameserver::State&) { return g->dungeonHp = "0"; });
    openByBuilding(1);
    EXPECT_EQ(exactTexts("Boss defeated"), 1);
    tap(button(kListRow, kCardButton));
    driver->frame();
    EXPECT_EQ(exactTexts("Boss defeated"), 0) << "with a ticket the start button keeps its caption";
    tap(button(kDetailRow, kStartButton));
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, Dungeon::kGuildDungeonMode);
}

TEST_F(GuildDungeonScreenTest, WithoutATicketTheDetailCountsDownAndItsGreyStartDoesNothing) {
    onOwls([](gameserver::Guild* g, gameserver::State&) { return g->dungeonHp = "0"; });
    openByBuilding(0);
    tap(button(kListRow, kCardButton));
    driver->frame();
    EXPECT_EQ(exactTexts("0/3"), 1);
    EXPECT_EQ(driver->countTexts("RESET"), 1);
    EXPECT_EQ(exactTexts(RXUtil::TimeToString2(dungeons()->getRemainTimeToDisPlay())), 1);
    // No ticket and the boss gone: the grey button reads the fallen-boss text.
    EXPECT_EQ(exactTexts("Boss defeated"), 1);
    capture("guild_dungeon_no_ticket");
    const Button* start = button(kDetailRow, kStartButton);
    ASSERT_NE(start, nullptr);
    tap(start);
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    EXPECT_FALSE(popup()->isOpen);
}

TEST_F(GuildDungeonScreenTest, AStartAtFiveToMidnightShowsTheMidnightPopupAndChangesNothing) {
    openByBuilding(1);
    tap(button(kListRow, kCardButton));
    setGameTime(23, 55);
    driver->frame();
    main()->damageMeterShown = false;
    tap(button(kDetailRow, kStartButton));
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_NE(popup()->message.find("Battles closed at midnight"), std::string::npos);
    EXPECT_FALSE(main()->damageMeterShown);
    EXPECT_EQ(items()->get(ItemInfo::GUILD_DUNGEON_TICKET).getInt64(), 1);
}

TEST_F(GuildDungeonScreenTest, TheStartSpendsNoTicketOpensTheMeterAndTheEscapeBringsTheListBackWithTheMeterClosed) {
    openByBuilding(2);
    tap(button(kListRow, kCardButton));
    setGameTime(12, 0);
    main()->damageMeterShown = false;
    GuildDungeonInfo* open = dungeons()->getDungeon(kCurrentKind);
    open->damageDealt = 777;
    driver->frame();
    tap(button(kDetailRow, kStartButton));
    GameManager* battle = GameManager::Instance();
    EXPECT_EQ(battle->stageInfo.battleMode, Dungeon::kGuildDungeonMode);
    EXPECT_EQ(battle->stageInfo.mapTheme, open->mapTheme);
    EXPECT_EQ(dungeonScreen().meterWasHidden, 1);
    EXPECT_TRUE(main()->damageMeterShown);
    EXPECT_EQ(open->damageDealt, RXInteger(0));
    EXPECT_EQ(open->timeLeft, static_cast<float>(open->battleTime));
    EXPECT_EQ(items()->get(ItemInfo::GUILD_DUNGEON_TICKET).getInt64(), 2) << "the result screen spends it";
    EXPECT_FALSE(main()->bottomListReady);
    // While the fight runs the screen shows the fight's controls only.
    driver->frame();
    EXPECT_EQ(button(kDetailRow, kStartButton), nullptr);

    // The escape: the list at the fought dungeon, no popup, the meter closed as before.
    main()->doButtonEscape();
    driver->advance(4.0f);  // the normal stage loads again
    EXPECT_EQ(dungeonScreen().state, Dungeon::kStateList);
    EXPECT_EQ(dungeonScreen().scene, 0);
    EXPECT_FALSE(main()->damageMeterShown);
    EXPECT_EQ(battle->stageInfo.battleMode, 0);
    EXPECT_EQ(exactTexts("Dungeon " + std::to_string(kCurrentKind)), 1);
}

TEST_F(GuildDungeonScreenTest, AnEscapeWithTheRankRewardPopupOpenResetsTheScreenToItsList) {
    openByBuilding(1);
    tap(button(kListRow, kCardButton));
    dungeonScreen().doButtonShowRankRewardPopup();
    GameManager::Instance()->stageInfo.battleMode = Dungeon::kGuildDungeonMode;
    main()->doButtonEscape();
    driver->advance(4.0f);
    EXPECT_EQ(dungeonScreen().state, Dungeon::kStateList);
    EXPECT_EQ(dungeonScreen().scene, 0);
    EXPECT_FALSE(dungeonScreen().popupShown);
    EXPECT_EQ(buttons(kListRow, kCardButton), 1);
}

TEST_F(GuildDungeonScreenTest, TheRankRewardPopupHidesTheRankersUntilItHasClosed) {
    openByBuilding(1);
    tap(button(kListRow, kCardButton));
    driver->frame();
    ASSERT_EQ(exactTexts("Ava"), 1);
    tap(button(kDetailRow, kRankRewardButton));
    EXPECT_EQ(dungeonScreen().scene, 1);
    settle();
    EXPECT_EQ(exactTexts("Ava"), 0);
    EXPECT_EQ(button(kDetailRow, kStartButton), nullptr) << "only the popup's buttons react";
    EXPECT_GE(driver->countTexts("x"), 1) << "the kill rewards' amounts";
    capture("guild_dungeon_rank_rewards");
    const Button* close = driver->findFrameButton(dungeonScreen().menuAni, 68, 23);
    ASSERT_NE(close, nullptr);
    tap(close);
    EXPECT_EQ(exactTexts("Ava"), 0) << "hidden while the popup closes";
    settle();
    EXPECT_EQ(dungeonScreen().scene, 0);
    EXPECT_EQ(dungeonScreen().state, Dungeon::kStateDetail);
    EXPECT_EQ(exactTexts("Ava"), 1);
}

TEST_F(GuildDungeonScreenTest, AFightFinishedOnAnotherTabIsGrantedOnceAtTheNextDrawUnderItsTag) {
    NetDataManager::Instance()->uploadStopped = true;  // the saved documents stay readable here
    startFight(1);
    // The result screen's hand-over happens while the player is on the main tab.
    main()->setState(LobbyMain::kTabMain);
    finishFight(120);
    driver->frames(3);
    const long long before = coins();
    EXPECT_EQ(dungeons()->getDungeon(kCurrentKind)->mustReward, 1) << "not granted away from the screen";

    testsupport::LogCapture log;
    main()->setState(LobbyMain::kTabGuild);
    settle();
    openByBuilding(0);
    EXPECT_EQ(coins(), before + 120);
    EXPECT_EQ(dungeons()->getDungeon(kCurrentKind)->mustReward, 0);
    EXPECT_TRUE(log.contains("reward GDR 300009 x120"));
    EXPECT_EQ(dungeonScreen().state, Dungeon::kStateList);
    capture("guild_dungeon_reward");
    driver->frames(30);
    EXPECT_EQ(coins(), before + 120) << "once";
    ASSERT_TRUE(savedGuild().isMember("GUILD"));
    EXPECT_FALSE(savedGuild().isMember("DUNGEON_OWED_REWARD"));
}

// The result screen spends the ticket and leaves the rewards owed; a restart before the grant
// must not lose them, and the grant must not repeat after the next restart.
TEST_F(GuildDungeonScreenTest, OwedDungeonRewardsSurviveARestartAndAreGrantedOnce) {
    NetDataManager::Instance()->uploadStopped = true;  // the saved documents stay readable here
    startFight(1);
    finishFight(75);
    Json::Value document = savedGuild();
    ASSERT_TRUE(document.isMember("DUNGEON_OWED_REWARD"));
    EXPECT_EQ(items()->get(ItemInfo::GUILD_DUNGEON_TICKET).getInt64(), 0);

    // The restart: the player state rebuilt, the guild record read back from its document alone.
    const unsigned int guildId = guild()->guildId;
    player()->init();
    guild()->guildId = guildId;
    ASSERT_EQ(dungeons()->getDungeon(kCurrentKind)->mustReward, 0);
    ASSERT_TRUE(guild()->load(document));
    ASSERT_EQ(dungeons()->getDungeon(kCurrentKind)->mustReward, 1);
    ASSERT_EQ(dungeons()->pendingRewards.size(), 1u);

    const long long before = coins();
    screen()->setState(Main::kStateLobby);
    settle();
    openByBuilding(0);  // the information reply rebuilds the dungeon's rewards; the owed list stays
    EXPECT_EQ(coins(), before + 75);
    document = savedGuild();
    ASSERT_TRUE(document.isMember("GUILD"));
    EXPECT_FALSE(document.isMember("DUNGEON_OWED_REWARD"));
    ASSERT_TRUE(guild()->load(document));
    EXPECT_EQ(dungeons()->getDungeon(kCurrentKind)->mustReward, 0);
    driver->frames(3);
    EXPECT_EQ(coins(), before + 75);
}

TEST(GuildDungeonOwedDocument, ABadOwedEntryOwesNothingAndReadsNoCrash) {
    // Kinds outside the seven and mistyped entries read as nothing owed.
    const char* documents[] = {
        R"({"GUILD":[0,0,"x"],"DUNGEON_OWED_REWARD":[9,300009,5]})",
        R"({"GUILD":[0,0,"x"],"DUNGEON_OWED_REWARD":"lots"})",
        R"({"GUILD":[0,0,"x"],"DUNGEON_OWED_REWARD":[-1]})",
        R"({"GUILD":[0,0,"x"],"DUNGEON_OWED_REWARD":["2",300009,5]})",
    };
    for (const char* text : documents) {
        UserDataManager::resetInstance();
        UserDataManager* state = UserDataManager::Instance();
        Json::Value doc;
        std::string error;
        std::istringstream in(text);
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &doc, &error)) << error;
        ASSERT_TRUE(state->getGuildInfo()->load(doc)) << text;
        for (int k = 0; k < GuildDungeonManager::kDungeons; ++k)
            EXPECT_EQ(state->getGuildDungeonManager()->getDungeon(k)->mustReward, 0) << text;
        EXPECT_TRUE(state->getGuildDungeonManager()->pendingRewards.empty()) << text;
    }
    UserDataManager::resetInstance();
}

// --- The guild boss building asks for the members' ranking before the boss screen opens.

TEST_F(GuildDungeonScreenTest, TheBossBuildingRequestsTheMembersRankingAndOpensTheBossScreenWithIt) {
    onOwls([](gameserver::Guild* g, gameserver::State&) {
        g->members[0].bossDamage = "5000";
        g->members[2].bossDamage = "9000";
        return 0;
    });
    guild()->guildBossRankers.clear();
    testsupport::HeldReply held(server.server(), "/api/v1/guild/boss/rankers");
    const Button* building = driver->findButton(60, 3, screen()->aniMenu1);
    ASSERT_NE(building, nullptr);
    driver->tapButton(*building);
    ASSERT_TRUE(waitFor([&] { return held.waiting(); })) << "no ranking request reached the server";
    driver->frame();
    EXPECT_EQ(screen()->state, Main::kStateLobby) << "the screen waits for the reply";
    held.open();
    ASSERT_TRUE(stateBecomes(Main::kStateBoss)) << "the boss screen after the ranking's reply";
    const std::string body = lastBody("v1/guild/boss/rankers");
    EXPECT_NE(body.find("is_total"), std::string::npos) << body;
    driver->frame();
    ASSERT_FALSE(guild()->guildBossRankers.empty());
    EXPECT_EQ(guild()->guildBossRankers.front()->nickname, "Cleo");
    EXPECT_EQ(screen()->guildBoss.listCount, static_cast<int>(guild()->guildBossRankers.size()));
    EXPECT_EQ(exactTexts("Cleo"), 1);
}

TEST_F(GuildDungeonScreenTest, AFailedBossRankingKeepsTheGuildLobby) {
    gameserver::ScriptedReply down;
    down.status = 503;
    down.body = "down";
    server.server().scripts().add("/api/v1/guild/boss/rankers", down);
    const Button* building = driver->findButton(60, 3, screen()->aniMenu1);
    ASSERT_NE(building, nullptr);
    driver->tapButton(*building);
    ASSERT_TRUE(waitFor([] { return !HttpRequestInfo::Instance()->busy; }));
    driver->frames(3);
    EXPECT_EQ(screen()->state, Main::kStateLobby);
}

}  // namespace
