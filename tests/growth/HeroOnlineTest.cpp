/*
 * Checks what the hero screen sends to a game server on loopback, and in which order: the assets
 * go first, the save documents after them, and no documents follow a failed asset upload. The
 * tests start a chain, let frames run until a condition holds, and then read the requests the
 * server captured.
 */
#include <algorithm>

#include "growth/GrowthScreenFixture.h"
#include "growth/HeroFixture.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"

namespace growthtest {
namespace {

// The hero screen logged in to the project's own HTTPS game server on loopback.
class HeroOnline : public OnLoopback<HeroScreen> {
protected:
    static constexpr const char* kAssets = "/api/v1/user/update_assets";
    static constexpr const char* kSaveData = "/api/v1/user/update/savedata";

    // Keeps the order of capture, so front() is the earliest request to that path.
    std::vector<gameserver::CapturedRequest> requests(const std::string& path) {
        std::vector<gameserver::CapturedRequest> out;
        for (const auto& r : server.server().captured().all())
            if (r.path == path) out.push_back(r);
        return out;
    }
    bool waitFor(const std::function<bool()>& done) {
        return driver->runUntil(done, std::chrono::seconds(60), true);
    }
};

TEST_F(HeroOnline, TheAwakeningChainSendsTheAssetsThenTheDocuments) {
    UserDataManager::Instance()->getItemInfo()->add(ItemInfo::GOLD, 10);
    skills()->saveSkillSlotInfo();
    // The 7 serves as a marker: the chain sets popupChoice back to 0 when it is through, which is
    // what the test waits for.
    hero->popupChoice = 7;
    hero->awakeningForcingAssetSave();
    ASSERT_TRUE(waitFor([this] { return hero->popupChoice == 0; }));
    const auto all = server.server().captured().all();
    // Gives the position of the first request to a path, or all.size() when there is none. The two
    // ASSERT_LT therefore prove that both requests exist before their order is compared.
    auto at = [&all](const char* path) {
        return std::find_if(all.begin(), all.end(), [path](const auto& r) { return r.path == path; }) - all.begin();
    };
    ASSERT_LT(at(kAssets), static_cast<long>(all.size()));
    ASSERT_LT(at(kSaveData), static_cast<long>(all.size()));
    EXPECT_LT(at(kAssets), at(kSaveData));
    EXPECT_NE(requests(kSaveData).front().body.find("skill_battle"), std::string::npos);
}

TEST_F(HeroOnline, AFailedAssetUploadStopsTheChain) {
    gameserver::ScriptedReply down;
    down.status = 503;
    down.body = "down";
    server.server().scripts().add(kAssets, down);
    UserDataManager::Instance()->getItemInfo()->add(ItemInfo::GOLD, 10);
    hero->popupChoice = 7;
    hero->awakeningForcingAssetSave();
    ASSERT_TRUE(waitFor([this] { return box()->isOpen; }));
    EXPECT_EQ(box()->title, HttpManager::kErrorTitle);
    // Ten more frames give a wrongly continued chain time to send its documents before their
    // absence is checked.
    driver->frames(10);
    EXPECT_TRUE(requests(kSaveData).empty());
    EXPECT_EQ(hero->popupChoice, 7);
}

TEST_F(HeroOnline, AJobResetReachesTheServer) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    items->set(static_cast<ItemInfo::ETYPE>(300002), 4000);
    profile->set(PlayerBattleInfo::JOB_ID, 2);
    openHero();
    ASSERT_TRUE(tap(23, 12));
    settle();
    ASSERT_TRUE(tap(2, 1, 0, hero->menu1Ani));
    EXPECT_EQ(profile->get(PlayerBattleInfo::JOB_ID).get(), 0);
    // A save request may carry other documents, so every one captured so far is searched for the
    // player's.
    ASSERT_TRUE(waitFor([this] {
        for (const auto& r : requests(kSaveData))
            if (r.body.find("player_battle") != std::string::npos) return true;
        return false;
    }));
    EXPECT_FALSE(requests(kAssets).empty());
}

}  // namespace
}  // namespace growthtest
