/*
 * Checks what the attribution SDK's recorder holds after the plugin is created, sends typed events
 * and reports revenue. The tests act through the PluginAdjust singleton and read the recorded
 * starts or events back. The fixture saves the settings and empties the event list first, then
 * puts the settings back, so a test may replace them.
 */
#include "online/PluginAdjust.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/AttributionSdk.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The recorder and the settings are process-wide: each test leaves them as it found them.
class PluginAdjustTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = PluginAdjust::settings();
        sdk()->clearEvents();
    }
    void TearDown() override {
        PluginAdjust::setSettings(m_saved);
        sdk()->clearEvents();
    }
    static platform::AttributionSdk* sdk() { return platform::AttributionSdk::getInstance(); }

private:
    PluginAdjust::Settings m_saved;
};

TEST_F(PluginAdjustTest, CreationStartsTheSdkOnceWithTheConfiguredToken) {
    PluginAdjust::Instance();
    PluginAdjust::Instance();
    // The singleton starts the SDK only when it is created, so the count stays one however many
    // tests use it, as long as clearEvents() keeps the recorded starts.
    auto starts = sdk()->starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].appToken, PluginAdjust::Settings().appToken);
    EXPECT_EQ(starts[0].environment, "production");
    EXPECT_FALSE(starts[0].allowSuppressLogLevel);
    EXPECT_EQ(starts[0].logLevel, "DEBUG");
}

TEST_F(PluginAdjustTest, TypedEventsCarryTheirTokenAndParameters) {
    struct Case {
        int type;
        std::string token;
        Params params;
    };
    // The arguments are "7" and "lv" in each row, and only type 3 passes on the second. From type
    // 4 the rows show a fixed text instead, whose number is the type less 4: type 16 gives tuto12.
    const Case cases[] = {
        {0, "r8m2tz", {{"TUTORIAL_START", "TUTORIAL_IDX_7"}}},
        {1, "p0kv7g", {{"TUTORIAL_END", "7"}}},
        {2, "q7tj3x", {{"LEVEL_UP", "LEVEL_7"}}},
        {3, "s4nx0r", {{"SHOW_AD_TYPE", "7"}, {"SHOW_AD_LEVEL", "lv"}}},
        {4, "m3yb6q", {{"TUTORIAL_IDX", "tuto00_SUMMON_2"}}},
        {16, "bx4kq0", {{"TUTORIAL_IDX", "tuto12_BATTLE_SPEED_OPEN"}}},
        {22, "k7wz1h", {{"TUTORIAL_IDX", "tuto18_HERO_BATTLE"}}},
    };
    for (const Case& c : cases) {
        sdk()->clearEvents();
        PluginAdjust::Instance()->sendEvent(c.type, "7", "lv");
        auto events = sdk()->events();
        ASSERT_EQ(events.size(), 1u) << c.type;
        EXPECT_EQ(events[0].eventToken, c.token) << c.type;
        EXPECT_EQ(events[0].callbackParameters, c.params) << c.type;
        EXPECT_FALSE(events[0].hasRevenue);
    }
    sdk()->clearEvents();
    // Types just past either end of the range, 23 and -1, send no event at all.
    PluginAdjust::Instance()->sendEvent(23, "a", "b");
    PluginAdjust::Instance()->sendEvent(-1, "a", "b");
    EXPECT_TRUE(sdk()->events().empty());
}

TEST_F(PluginAdjustTest, TokensComeFromTheSettingsAndRevenueIsReported) {
    PluginAdjust::Settings s;
    // Only slot 5 and the revenue token differ from the defaults.
    s.eventTokens[5] = "custom";
    s.revenueToken = "money1";
    PluginAdjust::setSettings(s);
    PluginAdjust::Instance()->sendEvent(5, "", "");
    PluginAdjust::Instance()->sendEventForRevenue(4.99, "USD");
    auto events = sdk()->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventToken, "custom");
    EXPECT_EQ(events[1].eventToken, "money1");
    EXPECT_TRUE(events[1].hasRevenue);
    EXPECT_DOUBLE_EQ(events[1].revenue, 4.99);
    EXPECT_EQ(events[1].currency, "USD");
    EXPECT_TRUE(events[1].callbackParameters.empty());
}

}  // namespace
