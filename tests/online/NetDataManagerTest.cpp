/*
 * Checks what waits for upload, with no transfer being run. Documents are queued by name and
 * assets by decimal id, and the tests read both back through the pending getters. They share the
 * process-wide NetDataManager, so the fixture restores its start state before and after each test.
 */
#include <gtest/gtest.h>

#include "online/NetDataManager.h"

namespace {

class NetDataManagerTest : public ::testing::Test {
protected:
    NetDataManager* net = NetDataManager::Instance();
    void SetUp() override { net->restoreStartState(); }
    void TearDown() override { net->restoreStartState(); }
};

TEST_F(NetDataManagerTest, ANewerDocumentReplacesAnUnsentOne) {
    Json::Value first(Json::objectValue);
    first["A"] = 1;
    net->setSaveData("quest", first);
    first["A"] = 99;  // a copy was taken
    Json::Value second(Json::objectValue);
    second["B"] = 2;
    net->setSaveData("contents_open", second);
    // Replaces B = 2 under the same name, so two documents wait rather than three.
    net->setSaveData("contents_open", first);
    const auto docs = net->pendingSaveData();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs.at("quest")["A"].asInt(), 1);
    EXPECT_EQ(docs.at("contents_open")["A"].asInt(), 99);
}

TEST_F(NetDataManagerTest, AssetsQueueByDecimalIdExceptTheServerKeptOnes) {
    for (int id : {300003, 300004, 300074, 300075}) net->setSaveAsset(id, 5);
    net->setSaveAsset(300001, 7);
    // Too large for 32 bits, so replacing 7 also shows the amount is kept at full width.
    net->setSaveAsset(300001, 9000000000LL);
    // An amount of 0 is still queued.
    net->setSaveAsset(300073, 0);
    EXPECT_EQ(net->pendingAssets(), (std::map<std::string, long long>{{"300001", 9000000000LL}, {"300073", 0}}));
    net->reset();
    EXPECT_TRUE(net->pendingAssets().empty());
    EXPECT_TRUE(net->pendingSaveData().empty());
}

TEST_F(NetDataManagerTest, AForcedUpdateKeepsTheFirstActionAndUploadsNextFrame) {
    EXPECT_GT(net->getUploadCountdown(), 0.0f);
    net->forcedUpdate(nullptr);
    EXPECT_EQ(net->getUploadCountdown(), 0.0f);
    EXPECT_FALSE(net->hasForcedAction());
    net->forcedUpdate([] {});
    EXPECT_TRUE(net->hasForcedAction());
}

}  // namespace
