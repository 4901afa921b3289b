/*
 * Plays the laboratory screen inside the main lobby and checks what the player would see in the
 * first list row. Buttons are found by animation, row and frame, texts by their position on
 * screen, both from the last drawn frame, so a test has to draw a frame after changing a line
 * before it looks again. SetUp opens the laboratory, enters the castle tab and then the building;
 * the tests change the line records directly or by tapping, and compare the drawing with the
 * record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/CastleLabInfo.h"
#include "castle/CastleManager.h"
#include "castle/CastleOneLabInfo.h"
#include "castle/LobbyCastle.h"
#include "castle/LobbyCastleLab.h"
#include "engine/RXTime.h"
#include "castle/CastleScreenFixture.h"
#include "player/ItemInfo.h"

namespace castlelabscreentest {
namespace {

using Line = CastleOneLabInfo;

// The row's buttons are told apart by their frame within this animation row.
constexpr int kRow = 6;
constexpr int kFrameAd = 7, kFrameStart = 8, kFrameTicket = 9, kFrameComplete = 17;

// The main lobby on its castle tab with the laboratory open and gold to research with.
class LabScreen : public castletest::CastleTabTest {
protected:
    // The laboratory has to be marked open before its menu button is used, since a closed building
    // answers with a popup and leaves the map showing.
    void SetUp() override {
        CastleTabTest::SetUp();
        lab()->labOpen = 1;
        items()->set(ItemInfo::GOLD, 100000);
        enterCastleTab();
        hub->doButtonMenu(LobbyCastle::kStateLab);
        ASSERT_EQ(hub->state, LobbyCastle::kStateLab);
        screen = dynamic_cast<LobbyCastleLab*>(hub->labScreen);
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(lab()->lines.empty());
        // Rows are searched by their place on screen, so the list must have stopped moving before
        // a test reads it.
        driver->advance(1.0f);  // the list slides into place
    }
    static CastleLabInfo* lab() { return player()->getCastleManager()->getLabInfo(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    static long long held(int item) { return items()->getAmount(item).getInt64(); }
    // Borrowed from the laboratory record, which owns the lines; SetUp has checked that the list
    // is not empty.
    Line* first() const { return lab()->lines.front().get(); }

    // The first list row's band on screen.
    float rowTop() const { return static_cast<float>(driver->graphics()->getScrollMenuPos(&screen->list, 0)) - 90.0f; }
    // The band reaches 90 to each side of the scroll position: a row at 400 covers 310 to 490.
    float rowBottom() const { return rowTop() + 180.0f; }
    // The first row's button drawn from a frame of row 6, or null.
    const testsupport::ScreenDriver::Button* rowButton(int frame) const {
        // The rows share the same frames, so a match also needs its centre inside the first row's
        // band. Null is a normal answer, and tests use it to show that a button is not offered.
        for (const auto& b : driver->buttons())
            if (b.anim == screen->menuAni1 && b.row == kRow && b.frame == frame && b.center().y >= rowTop() &&
                b.center().y <= rowBottom())
                return &b;
        return nullptr;
    }
    // The texts drawn in the first row's band.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> out;
        for (const auto& d : driver->drawList()) {
            if (d.text.empty()) continue;
            // A text belongs to the row when its vertical centre does, so one that pokes over the
            // edge is still counted.
            const float y = d.screenRect.origin.y + d.screenRect.size.height / 2.0f;
            if (y >= rowTop() && y <= rowBottom()) out.push_back(d.text);
        }
        return out;
    }
    bool rowShows(const std::string& text) const {
        for (const std::string& t : rowTexts())
            if (t == text) return true;
        return false;
    }

    bool rowShowsPrefix(const std::string& prefix) const {
        // rfind with start position 0 can match at the very beginning only, which makes this a
        // "starts with" test.
        for (const std::string& t : rowTexts())
            if (t.rfind(prefix, 0) == 0) return true;
        return false;
    }

    LobbyCastleLab* screen = nullptr;
};

// Kind 2 turns milliseconds into hours, kind 0 divides by 100 and kind 1 leaves the value alone.
// Division drops the rest: 5,400,000 is 1.5 hours and shows "+1". The sign follows the undivided
// value, so 99 of kind 0 shows "+0" while a true zero shows "0".
TEST(LabValueText, DividesByItsKindAndSignsWhatIsAboveZero) {
    struct Case {
        long long value;
        int kind;
        const char* text;
    } cases[] = {
        {7200000, 2, "+2"},  {5400000, 2, "+1"}, {250, 0, "+2"}, {99, 0, "+0"},
        {15, 1, "+15"},      {0, 0, "0"},        {0, 2, "0"},    {-300, 0, "-3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LobbyCastleLab::valueText(c.value, c.kind), c.text) << c.value << " of kind " << c.kind;
}

TEST_F(LabScreen, AnIdleLineOffersItsCostAndDurationAndStartingSpendsTheCost) {
    capture("castle_lab_list");
    EXPECT_TRUE(rowShows("0/10"));
    EXPECT_TRUE(rowShows("100")) << "the cost";
    EXPECT_TRUE(rowShows("GOLD")) << "the cost's currency, its icon beside the amount";
    EXPECT_TRUE(rowShows("00:01:00")) << "the research time";
    EXPECT_TRUE(rowShows("Farms grow faster.")) << "the line's words";
    const auto* start = rowButton(kFrameStart);
    ASSERT_NE(start, nullptr);

    driver->tapButton(*start);
    driver->frame();
    EXPECT_EQ(first()->get(Line::STATE).getInt(), Line::STATE_RESEARCHING);
    EXPECT_EQ(held(ItemInfo::GOLD), 100000 - 100);
    EXPECT_EQ(rowButton(kFrameStart), nullptr);
    ASSERT_NE(rowButton(kFrameTicket), nullptr);
    // The device clock runs on: a few seconds may have gone.
    EXPECT_TRUE(rowShows("00:01:00") || rowShowsPrefix("00:00:5")) << "the time left on the ticket button";
    EXPECT_TRUE(rowShows("(2 / 2)")) << "the ad's uses left";
}

TEST_F(LabScreen, AResearchingLineShowsTicketAndAdButtonsThenTheTimeWhenAdsAreUsedUp) {
    first()->doLevelUpStart(1);
    driver->frame();
    // With ad uses left: tickets and the ad, no duration plate.
    ASSERT_NE(rowButton(kFrameTicket), nullptr);
    ASSERT_NE(rowButton(kFrameAd), nullptr);
    EXPECT_TRUE(rowShows("(2 / 2)"));
    EXPECT_FALSE(rowShows("DURATION"));
    capture("castle_lab_researching");

    // With no ad uses left, the duration plate takes the place of the ad button; tickets stay on
    // offer.
    lab()->adUsesLeft = 0;
    driver->frame();
    ASSERT_NE(rowButton(kFrameTicket), nullptr);
    EXPECT_EQ(rowButton(kFrameAd), nullptr);
    EXPECT_TRUE(rowShows("DURATION"));
}

TEST_F(LabScreen, TheValueIsWordedByItsDisplayKind) {
    // The second line's words hold the value: "Raises the offline time limit by #Value# hours."
    Line* hours = lab()->lines[1].get();
    // Kind and value are written directly, with no calBaseStat afterwards, because that would work
    // the value out from the level again.
    hours->set(Line::DISPLAY_KIND, 2);
    hours->set(Line::VALUE, 7200000);
    driver->frame();
    EXPECT_EQ(driver->countTexts("Raises the offline time limit by +2 hours."), 1);
}

TEST_F(LabScreen, TheAdButtonCutsHalfAnHourAndCountsItsUses) {
    items()->set(ItemInfo::AD_PASS_1, 1);  // the ad-removal pass: the cut comes at once
    first()->doLevelUpStart(1);
    driver->frame();
    const unsigned long long finish = app::FT2ULL(first()->finishTime);
    const auto* ad = rowButton(kFrameAd);
    ASSERT_NE(ad, nullptr);
    driver->tapButton(*ad);
    driver->frame();
    // The cut is a full 30 minutes even though the research lasts one, so the finish time lands in
    // the past and the line is over.
    EXPECT_EQ(app::FT2ULL(first()->finishTime), finish - 30ULL * 60ULL * app::FT_SECOND);
    EXPECT_EQ(lab()->adUsesLeft, 1);
    // The research is over now: the complete button replaces the timer.
    driver->frame();
    EXPECT_NE(rowButton(kFrameComplete), nullptr);
}

TEST_F(LabScreen, ALineAtItsMaximumShowsOnlyItsPlate) {
    first()->set(Line::LEVEL, first()->get(Line::MAX_LEVEL).getInt());
    // Writing the level alone leaves the derived figures at the old level; this brings them in
    // line.
    first()->calBaseStat();
    driver->frame();
    EXPECT_TRUE(rowShows("MAX LEVEL"));
    EXPECT_TRUE(rowShows("10/10"));
    for (int frame : {kFrameStart, kFrameTicket, kFrameAd, kFrameComplete}) EXPECT_EQ(rowButton(frame), nullptr) << frame;
}

TEST_F(LabScreen, TicketsThroughThePopupFinishAResearchAndCompletingRaisesTheLevel) {
    items()->set(ItemInfo::TIME_TICKET, 3);
    first()->doLevelUpStart(1);
    driver->frame();
    const auto* ticket = rowButton(kFrameTicket);
    ASSERT_NE(ticket, nullptr);
    driver->tapButton(*ticket);
    driver->advance(0.5f);
    // The screen keeps the line the popup was opened for, so the tickets are applied to that one.
    EXPECT_EQ(screen->ticketLine, first());
    ASSERT_NE(main()->drawState, 0) << "the lobby's time-ticket popup";
    capture("castle_lab_ticket_popup");
    // The popup is drawn by the lobby, so its button is looked up in the lobby's animation and not
    // in the laboratory screen's.
    const auto* use = driver->findFrameButton(main()->menu1Ani, kRow, 15);
    ASSERT_NE(use, nullptr);
    driver->tapButton(*use);
    driver->advance(0.5f);
    EXPECT_EQ(held(ItemInfo::TIME_TICKET), 2) << "one ticket covers the minute left";
    EXPECT_EQ(first()->get(Line::STATE).getInt(), Line::STATE_FINISHED);

    // Running out of time only finishes the research. The level rises when the complete button is
    // tapped.
    const auto* complete = rowButton(kFrameComplete);
    ASSERT_NE(complete, nullptr);
    driver->tapButton(*complete);
    driver->frame();
    EXPECT_EQ(first()->get(Line::LEVEL).getInt(), 1);
    EXPECT_TRUE(rowShows("1/10"));
    EXPECT_NE(rowButton(kFrameStart), nullptr);
}

// One press leaves the building for the map; the lobby itself stays on the castle tab.
TEST_F(LabScreen, BackReturnsToTheMap) {
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
    EXPECT_EQ(main()->state, LobbyMain::kTabCastle);
}

}  // namespace
}  // namespace castlelabscreentest
