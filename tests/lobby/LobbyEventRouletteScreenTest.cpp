#include <chrono>
#include <string>

#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventRoulette.h"
#include "events/QuestInfo.h"
#include "events/RouletteEventInfo.h"
#include "frame/PopupManager.h"
#include "lobby/EventScreenFixture.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "support/SaveQueue.h"

namespace {

using Screen = LobbyEventRoulette;

// The lucky wheel (event 1001: eight slots, steps at 10, 30 and 50 spins, a cap of 100) opened
// over the main lobby logged in to the local server at 2026-01-10 12:00.
class RouletteScreen : public lobbytest::EventScreenTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        startEvents({{395, "Rewards"},
                     {1558, " spins a cycle"},
                     {1722, "Claim the spin rewards first"},
                     {1723, "A new cycle"}});
    }

    static RouletteEventInfo* wheel() { return dynamic_cast<RouletteEventInfo*>(events()->getEvents()[0].get()); }
    static void setTickets(int n) { items()->set(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket), n); }
    // The buttons of the wheel's sheet, row 0.
    const Button* frameButton(int frame, int nth = 0) const {
        return EventScreenTest::frameButton(screen()->eventAni, Screen::kRow, frame, nth);
    }
    int countButtons(int frame) const { return EventScreenTest::countButtons(screen()->eventAni, Screen::kRow, frame); }
    bool tap(int frame, int nth = 0) { return EventScreenTest::tap(screen()->eventAni, Screen::kRow, frame, nth); }
    Screen* screen() const { return lobby()->lobbyEvent->rouletteScreen(); }
    void open() {
        main()->doButtonEvent(wheel());
        driver->frames(5);
    }
    Json::Value serverDocument() {
        return server.server().api().withState([this](gameserver::State& s) {
            gameserver::Account* a = s.account(player()->accountId);
            return a && a->saves.count("roulette") ? a->saves["roulette"] : Json::Value();
        });
    }
};

TEST_F(RouletteScreen, ATenSpinTurnsTheWheelOnceAndItsSpinsAreKeptBeforeItStops) {
    ASSERT_NE(screen(), nullptr);
    setTickets(12);
    open();
    EXPECT_EQ(main()->state, LobbyMain::kTabEvent);
    EXPECT_EQ(screen()->event, wheel());
    capture("roulette_open");
    EXPECT_TRUE(shows("LUCKY WHEEL"));
    EXPECT_TRUE(shows("12")) << "the tickets held";
    EXPECT_TRUE(shows("(UTC+9)"));

    ASSERT_TRUE(tap(Screen::kFrameSpin10));
    RouletteEventInfo* e = wheel();
    EXPECT_EQ(e->spinning, 1);
    EXPECT_EQ(e->spinCount.getInt(), 10);
    EXPECT_GE(e->lastRewards.size(), 10u) << "the rewards of every spin (the special prize has two)";
    EXPECT_FLOAT_EQ(e->target, RouletteEventInfo::targetAngle(e->lastSlot, 8));
    EXPECT_FALSE(frameButton(Screen::kFrameSpin1)->enabled) << "no input while the wheel turns";
    driver->frames(10);
    capture("roulette_spinning");
    // The press saved the spins and forced their upload: an ended process keeps them.
    ASSERT_TRUE(driver->runUntil([this] { return serverDocument()["STATUS"][0].asInt() == 10; },
                                 std::chrono::seconds(10)));

    // About 2.5 s of frame time: the wheel stops on the first spin's slot and the popup opens.
    ASSERT_TRUE(driver->runUntil([e] { return e->spinning == 0; }, std::chrono::seconds(20)));
    EXPECT_FLOAT_EQ(e->angle, e->target);
    EXPECT_TRUE(LobbyManager::Instance()->buyRewards.pending);
    driver->frames(30);
    capture("roulette_stopped");
}

TEST_F(RouletteScreen, TheBarFillsBySegmentsAndReachedStepsAreClaimed) {
    RouletteEventInfo* e = wheel();
    e->spinCount = 20;
    EXPECT_FLOAT_EQ(Screen::filledBar(*e, 400.0f), 100.0f) << "10 of the 20 between 10 and 30: half of 200";
    e->spinCount = 30;
    EXPECT_FLOAT_EQ(Screen::filledBar(*e, 400.0f), 200.0f);
    e->spinCount = 31;
    EXPECT_FLOAT_EQ(Screen::filledBar(*e, 400.0f), 200.0f + 200.0f / 20.0f);
    e->spinCount = 5;
    EXPECT_FLOAT_EQ(Screen::filledBar(*e, 400.0f), 0.0f) << "below the first step";
    e->spinCount = 20;
    open();
    capture("roulette_bar");
    ASSERT_EQ(countButtons(Screen::kFrameStepReward), 1) << "only the step at 10";
    ASSERT_TRUE(tap(Screen::kFrameStepReward));
    EXPECT_EQ(e->cumulative[0]->claimed, 1);
    EXPECT_EQ(countButtons(Screen::kFrameStepReward), 0);

    // A bar of fewer than two steps has no spacing: nothing filled.
    e->cumulative.resize(1);
    EXPECT_FLOAT_EQ(Screen::filledBar(*e, 400.0f), 0.0f);
    driver->frames(2);
}

TEST_F(RouletteScreen, AtTheCapASpinAsksForTheStepsThenStartsANewCycle) {
    RouletteEventInfo* e = wheel();
    e->spinCount = 100;
    e->specialWon = 1;
    setTickets(5);
    open();
    ASSERT_TRUE(tap(Screen::kFrameSpin1));
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, "Claim the spin rewards first");
    EXPECT_EQ(e->spinCount.getInt(), 100);
    EXPECT_EQ(player()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64(), 5);
    popup()->reset();
    driver->frame();

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tap(Screen::kFrameStepReward)) << i;
        ASSERT_TRUE(driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; },
                                     std::chrono::seconds(10)));
        driver->frame();
    }
    capture("roulette_cap_claimed");
    ASSERT_TRUE(tap(Screen::kFrameSpin1));
    EXPECT_EQ(PopupManager::Instance()->message, "A new cycle");
    EXPECT_EQ(e->spinCount.getInt(), 0);
    EXPECT_EQ(e->specialWon, 0);
    for (const auto& step : e->cumulative) EXPECT_EQ(step->claimed, 0);
}

}  // namespace

namespace {

TEST_F(RouletteScreen, TheMissionPopupListsClaimableMissionsFirstAndPaysThem) {
    RouletteEventInfo* e = wheel();
    open();
    e->checkUpgrade();  // the day's reset of the missions
    e->quests[1]->set(QuestInfo::PROGRESS, 3);  // magic box 3 of 3: claimable
    screen()->doShowRouletteMissionPopup(e);
    driver->frames(30);
    capture("roulette_missions");
    ASSERT_EQ(player()->displayList.size(), 3u);
    EXPECT_EQ(player()->displayList[0], 1) << "claimable first";
    EXPECT_TRUE(shows("Open the magic box 3 times"));
    EXPECT_TRUE(shows("3/3"));
    EXPECT_EQ(countButtons(Screen::kFrameShortcut), 1) << "the summon mission; enemies have none";
    const long long held = player()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64();
    ASSERT_TRUE(tap(Screen::kFrameMissionClaim));
    EXPECT_EQ(e->quests[1]->get(QuestInfo::REWARD_TAKEN).getInt(), 1);
    EXPECT_EQ(player()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64(), held + 2);
    EXPECT_EQ(testsupport::pendingSave("roulette")["QUEST"]["STATUS"][1][1].asInt(), 1);
    ASSERT_TRUE(driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(10)));
    driver->frame();
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(driver->runUntil([this] { return screen()->drawState == Screen::STATE_WHEEL; },
                                 std::chrono::seconds(5)));

    screen()->doShowRoulettePackagePopup(e);
    driver->frames(30);
    capture("roulette_packages");
    EXPECT_EQ(countButtons(Screen::kFramePackageBuy), 1);
}

}  // namespace
