/*
 * Pins down what the log manager stores for an entry: its type, a payload independent of the
 * caller's value, and a time taken from the device clock. The manager is a singleton shared by the
 * tests, so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "player/LogManager.h"
#include "support/ScopedClock.h"

namespace {

class LogManagerTest : public ::testing::Test {
protected:
    void SetUp() override { LogManager::Instance()->clear(); }
    void TearDown() override {
        LogManager::Instance()->clear();
        // The offset set by one test is global as well and would otherwise shift the game clock in
        // later ones.
        app::RelTime.clear();
    }
};

TEST_F(LogManagerTest, AnEntryKeepsTheLoggedPayload) {
    testsupport::ScopedClock clock(1700000000);
    Json::Value payload(Json::arrayValue);
    payload.append("BS");
    payload.append(-50);
    LogManager::Instance()->add(22, payload);
    payload[0] = "changed";
    payload.append(1);

    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"].asInt(), 22);
    EXPECT_EQ(logs[0]["log"].size(), 2u);
    EXPECT_EQ(logs[0]["log"][0].asString(), "BS");
    EXPECT_EQ(logs[0]["log_time"].asInt(), 1700000000);
}

TEST_F(LogManagerTest, TheTimeIsTheDeviceClockInThirtyTwoBits) {
    testsupport::ScopedClock clock(1700000000);
    // A server offset moves the game clock, not the log's time.
    app::SetRelTime(app::ULL2FT(5 * app::FT_DAY), app::ULL2FT(0));
    LogManager::Instance()->add(1, Json::Value("a"));
    LogManager::Instance()->add(2, Json::Value("b"));
    // Two to the 32nd plus 5 seconds keeps only its low 32 bits, which leaves 5.
    clock.clock().setSeconds((1LL << 32) + 5);
    LogManager::Instance()->add(3, Json::Value("c"));

    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0]["log_time"].asInt(), 1700000000);
    EXPECT_EQ(logs[1]["log_time"].asInt(), 1700000000);
    EXPECT_EQ(logs[2]["log_time"].asInt(), 5);
}

}  // namespace
