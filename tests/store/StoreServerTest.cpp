/*
 * Sends the store's saved state to the local server and back, then checks that the reloaded store
 * holds the same values. The fixture opens a loopback client over its own server, and the test
 * logs that client in before any data call. save() leaves a document that pendingStore() hands
 * over; it is uploaded, asked for by name, and loaded after a second login().
 */
#include <json/json.h>

#include <optional>

#include "online/HttpRequestInfo.h"
#include "store/StoreFixture.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace {

using storetest::StoreFixture;

// The store on the sample content, talking to the project's own HTTPS game server in-process
// on loopback with the test CA.
class StoreServer : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        loopback.emplace(server, "10000000001");
        client = loopback->client();
    }
    void TearDown() override {
        loopback.reset();
        StoreFixture::TearDown();
    }
    bool call(const std::string& path, const Json::Value& body, Json::Value* data = nullptr) {
        return loopback->call(path, body, data);
    }

    // Members are destroyed in reverse order, so the loopback client goes before the server it was
    // built on, and the services go last.
    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::optional<testsupport::ScopedLoopbackClient> loopback;
    HttpRequestInfo* client = nullptr;
};

TEST_F(StoreServer, TheStoreDocumentComesBackFromTheServerAsItWasSaved) {
    // The login hands its follow-up work back through apply, which may be empty, so it is tested
    // before it is run here.
    HttpRequestInfo::ApplyStep apply;
    ASSERT_TRUE(client->httpRequestLogin(&apply)) << client->errorText;
    if (apply) apply();

    store->checkUpgrade();
    store->set(StoreManager::TAMSEL_LEVEL, 3);
    // A double would round this to 2^64, so the string comparison below catches any trip through
    // floating point.
    store->summonSkillTotal = RXInteger(std::string("18446744073709551615"));  // 2^64 - 1
    package(500005)->buyCount = 1;
    store->timePassAddTime(1, 15);
    store->blessRemainTimeStart();
    const unsigned long long passEnd = app::FT2ULL(store->timePasses[1]->endTime);
    store->save();

    // The upload carries type and data pairs, while the request below lists bare names and its
    // answer is keyed by them.
    Json::Value upload;
    Json::Value entry;
    entry["type"] = "store";
    entry["data"] = pendingStore();
    upload["savedata"].append(entry);
    ASSERT_TRUE(call("v1/user/update/savedata", upload)) << client->errorText;
    Json::Value ask;
    ask["savedata"].append("store");
    Json::Value data;
    ASSERT_TRUE(call("v1/user/get/savedata", ask, &data)) << client->errorText;
    ASSERT_TRUE(data["store"].isObject());

    login();
    ASSERT_TRUE(store->load(data["store"]));
    EXPECT_EQ(store->get(StoreManager::TAMSEL_LEVEL), 3);
    EXPECT_EQ(store->summonSkillTotal.str(), "18446744073709551615");
    EXPECT_EQ(package(500005)->buyCount, 1);
    EXPECT_EQ(app::FT2ULL(store->timePasses[1]->endTime), passEnd);
    // The blessing that ran is stopped by the load, charged for no time at all.
    EXPECT_FALSE(store->isBlessRemainStarting());
    EXPECT_EQ(store->blessRemainSeconds, 3600);
}

}  // namespace
