#include <gtest/gtest.h>

#include <set>

#include "events/EventManager.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/SampleTables.h"
#include "support/TempDir.h"

namespace {

// The sample content set's events as a player's login builds and times them, on the real clock:
// a newcomer who plays the sample content today meets every one of them running.
class SampleEventsTest : public ::testing::Test {
protected:
    testsupport::PlayerStateScope scope;
    testsupport::ScopedPlatformPaths paths;
    EventManager* events = nullptr;

    void SetUp() override {
        ASSERT_GT(testsupport::installSampleTables(paths.resourceRoot()), 0);
        events = UserDataManager::Instance()->getEventManager();
        events->init();
        events->calTime();
    }
};

TEST_F(SampleEventsTest, EveryKindRunsTodayAndForAYearYet) {
    constexpr long long kYear = 365LL * 24 * 3600;
    const std::string today = app::FTDateTimeToLongDetail(app::FTGetNow());
    std::set<int> kinds;
    for (const std::shared_ptr<EventInfo>& e : events->getEvents()) {
        kinds.insert(e->kind);
        EXPECT_TRUE(e->isOn()) << "event " << e->id << " (" << e->startDate << " to " << e->endDate << ") is off on "
                               << today;
        EXPECT_GT(e->getRemainTime(), kYear) << "event " << e->id << " ends within a year of " << today;
    }
    for (int kind = 0; kind < EventManager::kKinds; ++kind) {
        EXPECT_EQ(kinds.count(kind), 1u) << "one sample event of kind " << kind;
        EXPECT_NE(events->getEvent(kind), nullptr) << "no running event of kind " << kind << " on " << today;
    }
    EXPECT_EQ(events->getAssetEvents().size(), 9u) << "kinds 10 to 18 each have a spending event";
}

}  // namespace
