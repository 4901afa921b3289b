/*
 * Covers the parts of the player state around rewards and rankings: paying with goods, ranking
 * rows, the season pass, country codes, the access token, reward lists and the display list. The
 * tests build their own player state and set just the fields a call reads. Several calls are
 * repeated on the same state, because these lists must be rebuilt rather than extended.
 */
#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"

namespace {

TEST(RewardsLists, PemberloIsCheckedButNeverPaid) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    ItemInfo* items = user->getItemInfo();
    items->init();
    items->set(ItemInfo::PEMBERLO, 30);
    items->set(ItemInfo::PEMBERLO_FREE, 20);
    items->set(ItemInfo::GOLD, 100);
    // The two amounts are counted together, 30 + 20 = 50, whichever kind is asked for, so 50
    // passes and 51 fails. The last argument asks for payment, yet it leaves both amounts alone,
    // while gold drops from 100 to 40.
    EXPECT_TRUE(user->checkAvailabilityGoods(ItemInfo::PEMBERLO_FREE, RXInteger(50), true));
    EXPECT_FALSE(user->checkAvailabilityGoods(ItemInfo::PEMBERLO, RXInteger(51), true));
    EXPECT_EQ(items->get(ItemInfo::PEMBERLO), RXInteger(30));
    EXPECT_EQ(items->get(ItemInfo::PEMBERLO_FREE), RXInteger(20));
    EXPECT_FALSE(user->checkAvailabilityGoods(ItemInfo::GOLD, RXInteger(101), true));
    EXPECT_EQ(items->get(ItemInfo::GOLD), RXInteger(100));
    EXPECT_TRUE(user->checkAvailabilityGoods(ItemInfo::GOLD, RXInteger(60), true));
    EXPECT_EQ(items->get(ItemInfo::GOLD), RXInteger(40));
    EXPECT_TRUE(user->checkAvailabilityGoods(ItemInfo::NONE, RXInteger(5), true));
}

TEST(RewardsLists, SortRankGivesThePlayersRank) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->accountId = 77;
    BattleRankingInfo a, b, c;
    a.score = 5;
    b.score = 9;
    c.score = 7;
    c.accountId = 77;
    // The list holds pointers, so the ranks are written into a, b and c themselves and can be read
    // there after sorting. Scores rank from high to low: 9, 7, 5 puts account 77 second.
    std::vector<BattleRankingInfo*> rows{&a, &b, &c};
    EXPECT_EQ(user->sortRank(rows), 2);
    EXPECT_EQ(b.rank, 1);
    EXPECT_EQ(a.rank, 3);
    c.accountId = 1;
    EXPECT_EQ(user->sortRank(rows), -1);
    std::vector<BattleRankingInfo*> none;
    EXPECT_EQ(user->sortRank(none), -1);
    user->assignRanks(rows, 11);
    EXPECT_EQ(b.rank, 11);
    EXPECT_EQ(a.rank, 13);
}

TEST(RewardsLists, TheSeasonIsTheMonthModuloFour) {
    const struct {
        long long unixSeconds;
        int season;
    } cases[] = {{1709251200, 3}, {1711929600, 0}};  // 2024-03-01, 2024-04-01 (UTC)
    for (const auto& c : cases) {
        // The clock is pinned before the player state is built, so the state never sees the real
        // date. March gives 3 % 4 = 3 and April 4 % 4 = 0.
        testsupport::ScopedClock clock(c.unixSeconds);
        testsupport::PlayerStateScope scope;
        UserDataManager* user = UserDataManager::Instance();
        user->setSeasonPassInfo();
        EXPECT_EQ(user->seasonPassId, c.season);
        user->setSeasonPassInfo();
        const std::size_t once = user->seasonPassRewards.size();
        user->setSeasonPassInfo();
        EXPECT_EQ(user->seasonPassRewards.size(), once) << "rebuilt, not appended";
    }
}

TEST(RewardsLists, CountryCodesMapToTheirIndex) {
    const struct {
        const char* code;
        int index;
    } cases[] = {{"KR", 0}, {"PT", 18}, {"NO", 30}, {"FI", 31}, {"TW", 33}, {"XX", 32}, {"KOR", 32}, {"", 32}};
    for (const auto& c : cases) EXPECT_EQ(UserDataManagerBase::countryIndexOf(c.code), c.index) << c.code;
}

TEST(RewardsLists, TheTokenExpiresInTheGameFrameAndRefreshesTenMinutesEarlier) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    Json::Value token;
    token["accessToken"] = "t0k";
    // Zero is the start of Unix time, shown as 09:00 because the game clock runs nine hours ahead
    // of UTC.
    token["accessTokenExpiredAt"] = 0;
    user->updateUserToket(token);
    EXPECT_EQ(user->accessToken, "t0k");
    EXPECT_EQ(app::FTDateTimeToLongDetail(user->tokenExpiryTime), "1970/01/01 09:00:00.000");
    EXPECT_EQ(app::FT2ULL(user->tokenExpiryTime) - app::FT2ULL(user->tokenRefreshTime), 10 * app::FT_MINUTE);
}

}  // namespace

namespace {

TEST(RewardsLists, SupplyAndLinkingRewardsKeepOnlyPairsWithIdAndAmount) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    // Loading twice would double the lists if the second load did not replace the first.
    for (int round = 0; round < 2; ++round) {
        user->loadLimitSupplyRewards();
        user->loadLinkingReward();
    }
    ASSERT_EQ(user->limitSupplyRewards.size(), 3u);
    EXPECT_EQ(user->limitSupplyRewards[0]->hour, 12);
    EXPECT_EQ(user->limitSupplyRewards[2]->value, 3);
    // 240100: (300002, 50), (0, 10), (300001, 0), (300007, 3)
    ASSERT_EQ(user->limitSupplyRewards[0]->rewards.size(), 2u);
    // The pair without an id and the pair with amount 0 are left out, so 300007 moves from the
    // fourth place to the second. A reward's position therefore does not match its column in the
    // table.
    EXPECT_EQ(user->limitSupplyRewards[0]->rewards[1]->itemId.getInt(), 300007);
    ASSERT_EQ(user->linkingRewards.size(), 2u);
    EXPECT_EQ(user->linkingRewards[1]->amount.getInt(), 2000);
    EXPECT_EQ(user->linkingProviders, std::vector<std::string>{"GOOGLE"});
}

}  // namespace

namespace {

TEST(RewardsLists, TheDisplayListNamesUnitsAndHeroes) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->getPlayerBattleInfo()->init();
    user->getPlayerBattleInfo()->initHeroUnit();
    auto& units = user->getPlayerBattleInfo()->getUnitList();
    auto& heroes = user->getPlayerBattleInfo()->getHeroList();
    ASSERT_FALSE(units.empty());
    ASSERT_FALSE(heroes.empty());
    // Entries from 1000 up mean heroes, counted from 1000, and lower ones mean units, so 999 still
    // looks for a unit. The argument below is a position in this list; position 4 is past its end
    // and gives null.
    user->displayList = {0, 1000, 999, -1};
    EXPECT_EQ(user->getPlayerInList(0), units[0].get());
    EXPECT_EQ(user->getPlayerInList(1), heroes[0].get());
    EXPECT_EQ(user->getPlayerInList(2), nullptr) << "no unit 999";
    EXPECT_EQ(user->getPlayerInList(3), nullptr);
    EXPECT_EQ(user->getPlayerInList(4), nullptr);
}

}  // namespace
