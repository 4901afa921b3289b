/*
 * Plays the seven-day growth event's popup through the lobby's own buttons and checks what the
 * player then sees. The fixture moves the event's first day back and hands out the event and its
 * screen. The tests write mission, package or counter values straight into the event, open the
 * popup, tap or call the screen's handlers, and read back selected days, drawn buttons, texts and
 * log entries. Values written while the popup is open show up after another frame at the earliest,
 * so a frame is run before the buttons or texts are checked.
 */
#include <chrono>
#include <string>

#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventSevenDays.h"
#include "events/SevenDaysGrowthEventInfo.h"
#include "lobby/BoardEventScreenFixture.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"

namespace sevendaysscreentest {
namespace {

using boardeventtest::Button;
using Screen = LobbyEventSevenDays;

// The main lobby logged in to the local server on 2026-01-10 12:00, the fixture's seven-day
// growth event 1002 running with its first day two days back (day 3 open).
class SevenDaysScreen : public boardeventtest::BoardEventScreenTest {
protected:
    void SetUp() override {
        BoardEventScreenTest::SetUp();
        useTexts({});
        growth = dynamic_cast<SevenDaysGrowthEventInfo*>(events()->getEvent(1).get());
        // The day's start less two days makes today the third day, which the screen counts as
        // index 2 because selectDay starts at 0.
        growth->questDay = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -2, 0, 0, 0);
        driver->frame();
    }
    // Gives nullptr when the slot holds no screen of this type, so tests assert the result of
    // open() before using it.
    Screen* screen() const { return dynamic_cast<Screen*>(slotScreen(LobbyEvent::SLOT_SEVEN_DAYS)); }
    Screen* open() {
        openEvent(growth, 30);
        return screen();
    }
    // A reference into the event's own quest list, so a write changes what the screen reads. The
    // index runs on across the days and is not checked.
    QuestInfo& mission(int i) { return *growth->quests[static_cast<std::size_t>(i)]; }

    SevenDaysGrowthEventInfo* growth = nullptr;
};

TEST_F(SevenDaysScreen, OpenedDaysAreTabsAndLaterOnesLockedOnTheCurrentDaysMissions) {
    ASSERT_NE(growth, nullptr);
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->eventAni, nullptr);
    EXPECT_EQ(s->selectDay, 2);
    EXPECT_EQ(s->selectTap, Screen::TAB_MISSIONS);
    // The selected day is drawn with a frame of its own, so both frames are added up: one selected
    // and two other opened days make 3. Locked days count in neither.
    EXPECT_EQ(count(s->eventAni, Screen::ROW_POPUP, Screen::POP_DAY) +
                  count(s->eventAni, Screen::ROW_POPUP, Screen::POP_DAY_SELECTED),
              3);
    EXPECT_TRUE(shows("SEVEN DAYS OF GROWTH"));
    EXPECT_TRUE(shows("0/13"));
    s->setDaysTap(5);
    EXPECT_EQ(s->selectDay, 2) << "a locked day";
    capture("seven_days_missions");
}

TEST_F(SevenDaysScreen, ClaimableMissionsComeFirstAndAClaimReordersThem) {
    mission(2).set(QuestInfo::PROGRESS, 3);  // day 1: kind 4, goal 3
    mission(4).set(QuestInfo::PROGRESS, 5);  // day 1: kind 2, goal 5
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_POPUP, Screen::POP_DAY));  // day 1 (day 2 is the next button)
    ASSERT_EQ(s->selectDay, 0);
    s->setDaysTap(1);
    driver->frame();
    // Positions within the day: missions 2, 3 and 4 are 0, 1 and 2. Positions 0 and 2 have reached
    // their goals and lead; 1 follows.
    EXPECT_EQ(player()->displayList, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(count(s->eventAni, Screen::ROW_LIST, Screen::LIST_SHORTCUT), 1) << "kind 6; kind 4 has none";
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_LIST, Screen::LIST_CLAIM));
    EXPECT_EQ(mission(2).get(QuestInfo::REWARD_TAKEN).getInt(), 1);
    // Position 0 is claimed now, so only 2 leads; 0 and 1 follow in their own order.
    EXPECT_EQ(player()->displayList, (std::vector<int>{2, 0, 1}));
    driver->frames(3);
    EXPECT_TRUE(shows("1/13"));
    capture("seven_days_claimed");
}

TEST_F(SevenDaysScreen, ThePackagesTabShowsTheDaysPackagesAndSoldOutRows) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    s->setDaysTap(1);
    ASSERT_NE(growth->packages[1]->package, nullptr);
    // A count equal to the limit is already sold out, and the row loses its buy button.
    growth->packages[1]->package->buyLimit = 2;
    growth->packages[1]->package->buyCount = 2;
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_POPUP, Screen::POP_TAB_PACKAGES));
    EXPECT_EQ(s->selectTap, Screen::TAB_PACKAGES);
    driver->frames(2);
    EXPECT_TRUE(shows("SOLD OUT"));
    EXPECT_TRUE(shows("Limit 2/2"));
    EXPECT_EQ(count(s->eventAni, Screen::ROW_LIST, Screen::LIST_BUY), 0);
    capture("seven_days_packages");
}

TEST_F(SevenDaysScreen, TheLastRewardIsClaimedOnceAndEndsTheEvent) {
    // The last entry stays unclaimed: allClaimed does not wait for it.
    for (std::size_t i = 0; i + 1 < growth->quests.size(); ++i) growth->quests[i]->set(QuestInfo::REWARD_TAKEN, 1);
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(growth->allClaimed, 1);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_POPUP, Screen::POP_LAST_REWARD));
    int entries = 0;
    for (const Json::Value& e : LogManager::Instance()->getLogs()) {
        if (e["type"].asInt() != 18) continue;
        ++entries;
        EXPECT_EQ(e["log"]["GETLASTREWARD"].size(), 4u) << "two rewards: id, amount each";
    }
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(growth->isOn());
    // Called directly, past the button, so the handler itself has to refuse the second claim.
    s->doButtonGetLastReward();
    entries = 0;
    for (const Json::Value& e : LogManager::Instance()->getLogs()) entries += e["type"].asInt() == 18;
    EXPECT_EQ(entries, 1) << "once";
}

TEST_F(SevenDaysScreen, ADungeonShortcutBeyondTheListGoesToItsLastRow) {
    // The lookup is static and needs no open screen. 20 is held at entry 6, and 4 has no entry,
    // hence -1.
    EXPECT_EQ(Screen::dungeonEntryOf(9), 1);
    EXPECT_EQ(Screen::dungeonEntryOf(20), 6);
    EXPECT_EQ(Screen::dungeonEntryOf(4), -1);
}

TEST_F(SevenDaysScreen, TheOverallBarReadsClaimedOverRegularMissions) {
    struct Case {
        int claimed, regular;
        float fill;
    };
    // The last case has no regular missions: the fill must be 0 and not the result of a division
    // by zero.
    for (const Case c : {Case{20, 40, 0.5f}, Case{0, 40, 0.0f}, Case{40, 40, 1.0f}, Case{3, 0, 0.0f}}) {
        growth->claimedCount = c.claimed;
        growth->regularCount = c.regular;
        EXPECT_FLOAT_EQ(Screen::progressFill(*growth), c.fill) << c.claimed << "/" << c.regular;
    }
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    // Set again because the loop above leaves 3 and 0 behind.
    growth->claimedCount = 20;
    growth->regularCount = 40;
    driver->frame();
    EXPECT_TRUE(shows("20/40"));
    capture("seven_days_half_bar");
}

TEST_F(SevenDaysScreen, ALockedDayAndTheLastRewardAsThePlayerSeesThem) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(count(s->eventAni, Screen::ROW_POPUP, Screen::POP_LAST_REWARD), 0) << "not all claimed yet";
    capture("seven_days_locked_days");
    for (std::size_t i = 0; i + 1 < growth->quests.size(); ++i) growth->quests[i]->set(QuestInfo::REWARD_TAKEN, 1);
    // The missions were marked with the popup already open, so the event has to work out again
    // that all are claimed before the button can appear.
    growth->checkUpgrade();
    driver->frame();
    EXPECT_EQ(count(s->eventAni, Screen::ROW_POPUP, Screen::POP_LAST_REWARD), 1);
    // A wing has no item icon: the prize shows the wing's own icon when the player has its record.
    QuestInfo* last = growth->lastMission();
    ASSERT_NE(last, nullptr);
    last->rewards[0].itemId = 8005;  // no wing record of this id
    driver->frame();
    // Only the item id differs between the two counts, so a longer draw list means the icon was
    // added.
    const std::size_t without = driver->drawList().size();
    last->rewards[0].itemId = 8002;
    driver->frame();
    EXPECT_GT(driver->drawList().size(), without);
    capture("seven_days_last_reward");
}

}  // namespace
}  // namespace sevendaysscreentest
