// The gem list's array document through the local server: uploaded with the save documents
// and loaded back by the next login's save download.
#include "growth/GemInfo.h"
#include "growth/GemManager.h"
#include "online/SyncFixture.h"
#include "player/PlayerBattleInfo.h"

namespace synctest {
namespace {

TEST_F(SyncTest, TheGemArrayRoundTripsThroughTheServer) {
    const Login me = login("gem-trip");
    GemManager* gems = user->getPlayerBattleInfo()->getGemManager();
    Json::Value list = parse(R"([[3, 1, 4, 4, 2, [0, [1, 120], [0, -35]], 1, 17], [2, 0, 0, -1, 1, [0], 0, 0]])");
    ASSERT_TRUE(gems->load(list));
    gems->save();
    net->doNetSendUpdateAssets();
    finish();
    const Json::Value stored = onAccount(me.account, [](gameserver::Account& a) { return a.saves["gem"]; });
    ASSERT_TRUE(stored.isArray());
    EXPECT_EQ(stored, list);

    login("gem-trip");
    gems = user->getPlayerBattleInfo()->getGemManager();
    ASSERT_TRUE(gems->gems.empty()) << "a fresh player state";
    net->doNetSendGetSaveData();
    finish();
    ASSERT_EQ(gems->gems.size(), 2u);
    GemInfo* worn = gems->gems[0].get();
    EXPECT_EQ(gems->equipped(4), worn);
    EXPECT_EQ(worn->level(), 2);
    EXPECT_EQ(worn->exp(), 17);
    EXPECT_TRUE(worn->lock);
    ASSERT_EQ(worn->subBuffs.size(), 2u);
    EXPECT_EQ(worn->subBuffs[1]->getInt(BuffInfo::VALUE), -35);
    EXPECT_EQ(gems->saveDocument(), list);
}

}  // namespace
}  // namespace synctest
