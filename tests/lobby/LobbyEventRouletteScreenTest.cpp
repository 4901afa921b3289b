/*
 * Plays the lucky wheel from the press of a spin button to the reward popup, and checks its
 * drawing, its progress bar, its cap and its missions. The tests change the one RouletteEventInfo
 * directly and the screen draws from that same object, so an edit shows after the next frames.
 * Results are read from the event, the draw list, the popups and the document on the local server.
 * Rewards pass through LobbyManager's buyRewards, and a test that taps on after a claim first
 * waits until its pending flag has cleared.
 */
#include <chrono>
#include <cmath>
#include <string>

#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventRoulette.h"
#include "events/QuestInfo.h"
#include "events/RouletteEventInfo.h"
#include "frame/PopupManager.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "lobby/EventScreenFixture.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/WingInfo.h"
#include "support/SaveQueue.h"

namespace lobbyeventroulettescreentest {
namespace {

using Screen = LobbyEventRoulette;

// The lucky wheel (event 1001: eight slots, steps at 10, 30 and 50 spins, a cap of 100) opened
// over the main lobby logged in to the local server at 2026-01-10 12:00.
class RouletteScreen : public lobbytest::EventScreenTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        // Texts 1722 and 1723 are compared word for word by the cap test, so rewording one here
        // means changing it there too.
        startEvents({{395, "Rewards"},
                     {1558, " spins a cycle"},
                     {1722, "Claim the spin rewards first"},
                     {1723, "A new cycle"}});
    }

    // The wheel is the first entry of the fixture's event table; the cast gives null if another
    // class of event stands there.
    static RouletteEventInfo* wheel() { return dynamic_cast<RouletteEventInfo*>(events()->getEvents()[0].get()); }
    static void setTickets(int n) { items()->set(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket), n); }
    // The buttons of the wheel's sheet, row 0.
    const Button* frameButton(int frame, int nth = 0) const {
        // The short helpers here hide the base class's versions of the same name, which take a
        // sheet and a row. The qualified name is needed to reach those; an unqualified call would
        // find only the short form and not compile.
        return EventScreenTest::frameButton(screen()->eventAni, Screen::kRow, frame, nth);
    }
    int countButtons(int frame) const { return EventScreenTest::countButtons(screen()->eventAni, Screen::kRow, frame); }
    bool tap(int frame, int nth = 0) { return EventScreenTest::tap(screen()->eventAni, Screen::kRow, frame, nth); }
    Screen* screen() const { return lobby()->lobbyEvent->rouletteScreen(); }
    void open() {
        main()->doButtonEvent(wheel());
        driver->frames(5);
    }
    // Filled rectangles of this frame about w x h (design pixels times the scale).
    int countFills(float w, float h) const {
        // The tolerance applies after scaling: at scale 2 an 18 x 6 shape matches widths between
        // 35.25 and 36.75 pixels. Width and height are compared separately, so a 6 x 18 shape is
        // not counted as 18 x 6. Any sprite of that size counts, whatever it depicts.
        const float k = driver->graphics()->scale;
        int n = 0;
        for (const platform::DrawCommand& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Sprite && std::abs(c.screenRect.size.width - w * k) < 0.75f &&
                std::abs(c.screenRect.size.height - h * k) < 0.75f)
                ++n;
        return n;
    }
    // Gives a copy of what the server has stored, or a null value when the account or its wheel
    // document is absent. Null reads as 0 through asInt(), so a test can poll a field before the
    // first upload arrives. The count() check keeps the lookup from adding an empty document.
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
    // The outcome is settled at the press: count, rewards and target angle are already set here,
    // and the turning that follows only shows them.
    EXPECT_EQ(e->spinning, 1);
    EXPECT_EQ(e->spinCount.getInt(), 10);
    EXPECT_GE(e->lastRewards.size(), 10u) << "the rewards of every spin (the special prize has two)";
    EXPECT_FLOAT_EQ(e->target, RouletteEventInfo::targetAngle(e->lastSlot, 8));
    EXPECT_FALSE(frameButton(Screen::kFrameSpin1)->enabled) << "no input while the wheel turns";
    driver->frames(10);
    capture("roulette_spinning");
    // Kept as a plain number, because e->angle itself moves on during the next ten frames.
    const float early = e->angle;
    driver->frames(10);
    capture("roulette_spinning_later");
    EXPECT_GT(e->angle, early) << "the wheel turns";
    // The press saved the spins and forced their upload: an ended process keeps them.
    ASSERT_TRUE(driver->runUntil([this] { return serverDocument()["STATUS"][0].asInt() == 10; },
                                 std::chrono::seconds(60)));

    // About 2.5 s of frame time: the wheel stops on the first spin's slot and the popup opens.
    ASSERT_TRUE(driver->runUntil([e] { return e->spinning == 0; }, std::chrono::seconds(20)));
    // The wheel must end exactly on the target set at the press, not merely close to it, or it
    // would point beside the slot that was won.
    EXPECT_FLOAT_EQ(e->angle, e->target);
    EXPECT_TRUE(LobbyManager::Instance()->buyRewards.pending);
    EXPECT_EQ(LobbyManager::Instance()->buyRewards.rewards.size(), e->lastRewards.size())
        << "the popup lists the rewards of all ten spins";
    driver->frames(30);
    capture("roulette_stopped");
    driver->advance(2.0f);
    capture("roulette_ten_spin_popup");
}

TEST_F(RouletteScreen, SlotAmountsAreDigitImagesFacingTheAngleTheirPlaceHasInTheSheet) {
    open();
    // The sheet's digits are bold rectangles (seven segments): a level segment is 18 x 6 upright.
    const int level = countFills(18.0f, 6.0f);
    EXPECT_GT(level, 0) << "the amounts are drawn with the digits of row 17";
    EXPECT_FALSE(shows("5,000")) << "not as text";
    // Every place turned a quarter: no segment lies level any more.
    RXAniFrame* wheel = screen()->eventAni->frameAt(Screen::kRow, Screen::kFrameWheel);
    ASSERT_NE(wheel, nullptr);
    // The amounts sit in eight consecutive objects of the wheel's frame, starting at
    // kObjSlotAmount. Drawing takes the rotation from these objects, so changing the loaded sheet
    // is enough to turn the digits.
    for (int i = 0; i < 8; ++i) wheel->objects[static_cast<std::size_t>(Screen::kObjSlotAmount + i)].rotation = 90;
    driver->frame();
    EXPECT_EQ(countFills(18.0f, 6.0f), 0);
    // At least as many, not equal: other sprites on the screen may also measure 6 x 18 and would
    // be counted too.
    EXPECT_GE(countFills(6.0f, 18.0f), level);
    // The stop itself is still the slot's computed angle three turns on.
    EXPECT_FLOAT_EQ(RouletteEventInfo::targetAngle(6, 8), 802.0f);
}

TEST_F(RouletteScreen, TheSpecialPrizeIsShownByItsDataKind) {
    RouletteEventInfo* e = wheel();
    PlayerBattleInfo* army = player()->getPlayerBattleInfo();
    // A vehicle and a wing as the player's records hold them.
    auto horse = std::make_unique<VehicleInfo>();
    horse->set(VehicleInfo::DATA_ID, 7601);
    horse->aniName = "vehicle_horse";
    horse->heroObjIdx = 1;
    // The manager owns the vehicle from here on and the local pointer is empty, so its fields are
    // filled in before the move.
    army->getVehicleManager()->vehicles.push_back(std::move(horse));
    // The wing's record already exists and is edited in place, unlike the vehicle, which had to be
    // added.
    WingInfo* wing = army->findWingInfo(8101);
    ASSERT_NE(wing, nullptr);
    wing->aniName = "Back_decoration";
    wing->aniRow = 3;

    const struct {
        int id;
        const char* animation;
        int row;
    } cases[] = {
        {7601, "vehicle_horse", 0}, {8101, "Back_decoration", 3}, {9001, "gw_normal", 0},
        {1001, "", 0},  // a unit: its icon only
        {300075, "", 0}, {7999, "", 0},  // an asset; a vehicle no record holds
    };
    // One event goes through all the cases, so their order matters: 1001 follows 9001 and must
    // clear "gw_normal", and a leftover animation or row from the case before would fail here.
    for (const auto& c : cases) {
        e->setSpecialItem(c.id);
        EXPECT_EQ(e->specialAni, c.animation) << c.id;
        EXPECT_EQ(e->specialAniIndex, c.row) << c.id;
    }

    // The vehicle's preview at half size, its rider hidden: the horse's 220 x 80 body as 110 x 40.
    e->setSpecialItem(7601);
    // The loop ended on 7999, which has no animation, so the vehicle is chosen again before the
    // screen opens.
    open();
    capture("roulette_special_vehicle");
    EXPECT_EQ(countFills(110.0f, 40.0f), 1);
    EXPECT_EQ(countFills(30.0f, 55.0f), 0) << "no rider";
    EXPECT_NE(frameButton(Screen::kFrameSpin1), nullptr);
    // Changed while the screen is open: the horse's body has to vanish within these frames,
    // without a new visit.
    e->setSpecialItem(8101);
    driver->frames(3);
    capture("roulette_special_wing");
    EXPECT_EQ(countFills(110.0f, 40.0f), 0);
}

TEST_F(RouletteScreen, TheBarFillsBySegmentsAndReachedStepsAreClaimed) {
    RouletteEventInfo* e = wheel();
    e->spinCount = 20;
    // The width is divided among the gaps between steps: 10, 30 and 50 leave two gaps, so each
    // gets 400 / 2 = 200.
    EXPECT_FLOAT_EQ(Screen::filledBar(*e, 400.0f), 100.0f) << "10 of the 20 between 10 and 30: half of 200";
    e->spinCount = 30;
    EXPECT_FLOAT_EQ(Screen::filledBar(*e, 400.0f), 200.0f);
    e->spinCount = 31;
    // One spin into the gap from 30 to 50 adds a twentieth of its 200, giving 210.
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
    // The open screen reads the same shortened list, so these frames draw the wheel with a single
    // step left.
    driver->frames(2);
}

TEST_F(RouletteScreen, AtTheCapASpinAsksForTheStepsThenStartsANewCycle) {
    RouletteEventInfo* e = wheel();
    e->spinCount = 100;
    // Set so that the reset at the end of the test can be seen; with 0 here that check would prove
    // nothing.
    e->specialWon = 1;
    setTickets(5);
    open();
    ASSERT_TRUE(tap(Screen::kFrameSpin1));
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, "Claim the spin rewards first");
    EXPECT_EQ(e->spinCount.getInt(), 100);
    // The refused press costs nothing: the count stays at the cap and no ticket is taken.
    EXPECT_EQ(player()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64(), 5);
    // The message box is cleared and a frame drawn before the step buttons are tapped.
    popup()->reset();
    driver->frame();

    // The same tap works three times because a claimed step loses its button, so the first one
    // found is the next unclaimed step. The wait lets each reward popup finish before the next
    // tap.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tap(Screen::kFrameStepReward)) << i;
        ASSERT_TRUE(driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; },
                                     std::chrono::seconds(60)));
        driver->frame();
    }
    capture("roulette_cap_claimed");
    ASSERT_TRUE(tap(Screen::kFrameSpin1));
    EXPECT_EQ(PopupManager::Instance()->message, "A new cycle");
    // Zero and not one: the press that starts the new cycle does not spin as well.
    EXPECT_EQ(e->spinCount.getInt(), 0);
    EXPECT_EQ(e->specialWon, 0);
    for (const auto& step : e->cumulative) EXPECT_EQ(step->claimed, 0);
}

}  // namespace

namespace {

// Unnamed namespaces in the same enclosing namespace are one and the same, so the fixture defined
// above is visible here.
TEST_F(RouletteScreen, TheMissionPopupListsClaimableMissionsFirstAndPaysThem) {
    RouletteEventInfo* e = wheel();
    open();
    e->checkUpgrade();  // the day's reset of the missions
    // Must come after the reset, which would otherwise wipe the progress written here.
    e->quests[1]->set(QuestInfo::PROGRESS, 3);  // magic box 3 of 3: claimable
    screen()->doShowRouletteMissionPopup(e);
    driver->frames(30);
    capture("roulette_missions");
    ASSERT_EQ(player()->displayList.size(), 3u);
    // The list holds mission indexes in drawing order, so the claimable mission 1 comes ahead of
    // mission 0.
    EXPECT_EQ(player()->displayList[0], 1) << "claimable first";
    EXPECT_TRUE(shows("Open the magic box 3 times"));
    EXPECT_TRUE(shows("3/3"));
    EXPECT_EQ(countButtons(Screen::kFrameShortcut), 1) << "the summon mission; enemies have none";
    const long long held = player()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64();
    ASSERT_TRUE(tap(Screen::kFrameMissionClaim));
    EXPECT_EQ(e->quests[1]->get(QuestInfo::REWARD_TAKEN).getInt(), 1);
    EXPECT_EQ(player()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64(), held + 2);
    // The first index is the mission and the second its claimed flag; the level pass's save keeps
    // a plain flag for each step instead.
    EXPECT_EQ(testsupport::pendingSave("roulette")["QUEST"]["STATUS"][1][1].asInt(), 1);
    ASSERT_TRUE(driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
    driver->frame();
    // The reward popup has been waited out, so the back key closes the mission popup and the
    // screen returns to the wheel.
    ASSERT_TRUE(driver->backKey());
    ASSERT_TRUE(driver->runUntil([this] { return screen()->drawState == Screen::STATE_WHEEL; },
                                 std::chrono::seconds(60)));

    screen()->doShowRoulettePackagePopup(e);
    driver->frames(30);
    capture("roulette_packages");
    EXPECT_EQ(countButtons(Screen::kFramePackageBuy), 1);
}

}  // namespace
}  // namespace lobbyeventroulettescreentest
