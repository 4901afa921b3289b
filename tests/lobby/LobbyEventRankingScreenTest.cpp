#include <chrono>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventAssetConsume.h"
#include "lobby/EventScreenFixture.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"

namespace lobbyeventrankingscreentest {
namespace {

using Screen = LobbyEventAssetConsume;

// The gold festival (event 1008, board "consume") opened over the main lobby logged in to the
// local server at 2026-01-10 12:00; every fixture event runs.
class ConsumeRankingScreen : public lobbytest::EventScreenTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        startEvents({});
        items()->set(ItemInfo::GOLD, 1000000LL);
    }

    static AssetConsumptionEventInfo* festival() {
        return dynamic_cast<AssetConsumptionEventInfo*>(events()->getEvents()[7].get());
    }
    // Another player on the board with a spend total.
    void addRanker(const std::string& nickname, std::uint64_t score, const std::string& board = "consume") {
        server.server().api().withState([&](gameserver::State& s) {
            gameserver::Account& bot = s.accounts[s.nextAccountId];
            bot.id = s.nextAccountId++;
            bot.nickname = nickname;
            s.rankings[board][bot.id] = score;
            return 0;
        });
    }
    // A ranker whose army the server keeps ("player_data"), as a player's uploads leave it.
    void addRankerWithArmy(const std::string& nickname, std::uint64_t score, const Json::Value& army) {
        server.server().api().withState([&](gameserver::State& s) {
            gameserver::Account& bot = s.accounts[s.nextAccountId];
            bot.id = s.nextAccountId++;
            bot.nickname = nickname;
            bot.saves["player_data"] = army;
            s.rankings["consume"][bot.id] = score;
            return 0;
        });
    }
    Screen* openFestival() {
        main()->doButtonEvent(festival());
        settle();
        driver->frames(30);
        return lobby()->lobbyEvent->consumeScreen(LobbyEvent::SLOT_CONSUME_A);
    }
    // The ranking button, its two requests and the view's opening.
    void openRanking(Screen* s) {
        ASSERT_TRUE(tap(s->eventAni, Screen::kRowRanking, 0));
        settle();
        ASSERT_TRUE(driver->runUntil([s] { return s->drawState == Screen::STATE_RANKING; }, std::chrono::seconds(60)));
        settle();
        driver->frames(30);
    }
};

TEST_F(ConsumeRankingScreen, TwoRankersStandOnThePodiumAndTheThirdPlaceIsBlank) {
    addRanker("Rival", 900000);
    Screen* s = openFestival();
    ASSERT_NE(s, nullptr);
    player()->getItemInfo()->add(ItemInfo::GOLD, -5000LL);
    // The opening sends the total; a second opening sends the new one.
    main()->setState(LobbyMain::kTabMain);
    s = openFestival();
    openRanking(s);
    capture("spending_ranking");
    AssetConsumptionEventInfo* e = festival();
    ASSERT_EQ(e->topRankers.size(), 2u) << "every entry of the board";
    ASSERT_EQ(e->top3Players.size(), 2u);
    EXPECT_EQ(e->top3Players[0]->nickname, "Rival");
    EXPECT_EQ(e->top3Players[1]->accountId, player()->accountId);
    EXPECT_EQ(e->myRanking.rank, 2);
    EXPECT_TRUE(shows("Rival"));
    // The own place on the podium opens nothing: only the rival's has a button.
    EXPECT_EQ(countButtons(s->eventAni, Screen::kRowRankPanel, Screen::kFramePodiumArea), 1);
    EXPECT_EQ(s->scroll.count, 3) << "the own row and the two rankers";

    // Rank rewards and back.
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowRankPanel, Screen::kFrameRankRewardButton));
    ASSERT_TRUE(driver->runUntil([s] { return s->drawState == Screen::STATE_RANK_REWARD; }, std::chrono::seconds(60)));
    driver->frames(30);
    capture("spending_rank_rewards");
    EXPECT_TRUE(shows("11~100"));
    EXPECT_TRUE(shows("101\n~500"));
    EXPECT_TRUE(shows("x2,000") || shows("x2000") || shows("x2.00K")) << "the second reward of a band";
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(driver->runUntil([s] { return s->drawState == Screen::STATE_RANKING; }, std::chrono::seconds(60)));
    driver->frames(30);
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(driver->runUntil([s] { return s->drawState == Screen::STATE_MAIN; }, std::chrono::seconds(60)));
}

TEST_F(ConsumeRankingScreen, ThePodiumDrawsEachArmyOnceItsPlayerDataHasComeBack) {
    // Two rivals above the player, each with an army on the server; the player has uploaded
    // none, so its own place shows the army on this device.
    const Json::Value army = player()->getPlayerBattleInfo()->getPlayerBattleInfoJson();
    addRankerWithArmy("Ashe", 900000, army);
    addRankerWithArmy("Bram", 800000, army);
    server.server().api().withState([this](gameserver::State& st) {
        if (gameserver::Account* a = st.account(player()->accountId)) a->saves.erase("player_data");
        return 0;
    });
    player()->getItemInfo()->add(ItemInfo::GOLD, -5000LL);
    Screen* s = openFestival();
    ASSERT_NE(s, nullptr);
    openRanking(s);
    capture("spending_ranking_podium");
    AssetConsumptionEventInfo* e = festival();
    ASSERT_EQ(e->top3Players.size(), 3u);
    EXPECT_EQ(e->top3Players[0]->nickname, "Ashe");
    EXPECT_EQ(e->top3Players[1]->nickname, "Bram");
    EXPECT_EQ(e->top3Players[2]->accountId, player()->accountId);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(e->top3Players[i]->isBattleDataLoaded()) << i;
        ASSERT_NE(e->top3Players[i]->getHeroInfo(), nullptr) << i;
        // Drawn by the arena's painter, which keeps the figure's animation once drawn.
        EXPECT_NE(e->top3Players[i]->cachedAni[0], nullptr) << i;
    }
    EXPECT_EQ(countButtons(s->eventAni, Screen::kRowRankPanel, Screen::kFramePodiumArea), 2) << "none on the own place";
}

TEST_F(ConsumeRankingScreen, AFailedPlayerDataRequestShowsTheErrorAndLeavesTheMainViewWithNothingQueued) {
    addRankerWithArmy("Ashe", 900000, player()->getPlayerBattleInfo()->getPlayerBattleInfoJson());
    Screen* s = openFestival();
    ASSERT_NE(s, nullptr);
    gameserver::ScriptedReply down;
    down.status = 503;
    down.body = "down";
    server.server().scripts().add("/api/v1/user/get/player_data", down);
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowRanking, 0));
    ASSERT_TRUE(driver->runUntil([this] { return popup()->isOpen; }, std::chrono::seconds(20)));
    EXPECT_EQ(popup()->title, HttpManager::kErrorTitle);
    HttpManager* http = player()->getHttpManager();
    for (int slot = 0; slot < HttpManager::kOkSlots; ++slot) EXPECT_FALSE(http->hasOkAction(slot)) << slot;
    popup()->doButton0();
    settle();
    driver->frames(30);
    EXPECT_EQ(s->drawState, Screen::STATE_MAIN) << "the ranking view does not open";
    // The next request's success opens nothing of this screen either.
    main()->setState(LobbyMain::kTabMain);
    s = openFestival();
    driver->frames(30);
    EXPECT_EQ(s->drawState, Screen::STATE_MAIN);
}

TEST_F(ConsumeRankingScreen, RankBandLabelsAndTheUnrankedOwnRank) {
    const struct {
        int from, to;
        const char* text;
    } cases[] = {
        {11, 100, "11~100"}, {101, 500, "101\n~500"}, {2, 2, " "}, {5, 5, "5"}, {1, 1, " "}, {4, 10, "4~10"},
    };
    for (const auto& c : cases) {
        EventRankReward band;
        band.rankFrom = c.from;
        band.rankTo = c.to;
        EXPECT_EQ(Screen::rankRangeText(band), c.text) << c.from << "-" << c.to;
    }
    EXPECT_EQ(Screen::ownRankText(0), "-");
    EXPECT_EQ(Screen::ownRankText(-3), "-");
    EXPECT_EQ(Screen::ownRankText(7), "7");
}

TEST_F(ConsumeRankingScreen, AnEmptyBoardOpensWithTheOwnRowOnlyAndAnUnrankedPlayerReadsDash) {
    // Nobody has sent a score to the second board.
    AssetConsumptionEventInfo* shared = events()->getAssetEvents()[1];
    ASSERT_EQ(shared->rankingBoard(), "consume2");
    shared->name = "Festival1";
    main()->doButtonEvent(shared);
    settle();
    driver->frames(30);
    Screen* s = lobby()->lobbyEvent->consumeScreen(LobbyEvent::SLOT_CONSUME_C);
    ASSERT_NE(s, nullptr);
    // The opening put the player on the board with 0; take the entry away again.
    server.server().api().withState([](gameserver::State& st) {
        st.rankings["consume2"].clear();
        return 0;
    });
    openRanking(s);
    EXPECT_TRUE(shared->topRankers.empty());
    EXPECT_TRUE(shared->top3Players.empty());
    EXPECT_EQ(s->scroll.count, 1);
    ASSERT_TRUE(tap(s->eventAni, Screen::kRowRankPanel, Screen::kFrameRankRewardButton));
    ASSERT_TRUE(driver->runUntil([s] { return s->drawState == Screen::STATE_RANK_REWARD; }, std::chrono::seconds(60)));
    driver->frames(30);
    EXPECT_EQ(shared->myRanking.rank, 0);
    EXPECT_TRUE(shows("-"));
    capture("spending_rank_rewards_unranked");
}

}  // namespace
}  // namespace lobbyeventrankingscreentest
