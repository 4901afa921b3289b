/*
 * These tests check the header of the lobby's main screen: its labels, its buttons, the jumps into
 * the shop and its shift below a notch. Most of them change a value in the player, the store or
 * the battle, draw one frame and look for exact label texts or buttons in what was drawn. The
 * change has to come before the frame, since the header shows new values only when it is drawn
 * again. A second fixture repeats the shift check at two screen sizes.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXUtil.h"
#include "lobby/LobbyFixture.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The header over the seeded normal stage.
class Header : public LobbyTest {
protected:
    GameManager* battle() const { return GameManager::Instance(); }
    bool shows(const std::string& text) const {
        const std::vector<std::string> t = driver->texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // The top of the label that reads text in the last frame; -1 when none does.
    float labelTop(const std::string& text) const {
        for (const platform::DrawCommand& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Label && c.text == text) return c.screenRect.origin.y;
        return -1.0f;
    }
    // Null when the last frame did not draw that button of row 43, which is how the tests see that
    // the column is hidden.
    const Button* columnButton(int frame) const {
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menu1Ani && b.row == 43 && b.frame == frame) return &b;
        return nullptr;
    }
    StoreManager* store() const { return player()->getStoreManager(); }
};

TEST_F(Header, OutsideTheNormalStageNoHeaderMenuOrMeterIsDrawn) {
    // Shows the damage meter and checks that its title is drawn, so that its absence in the other
    // mode means something.
    main()->doShowDamageMeter();
    driver->frame();
    EXPECT_TRUE(shows("Tamsel777")) << "an empty nickname reads the default";
    EXPECT_TRUE(shows("FIGHTERS"));
    EXPECT_NE(columnButton(5), nullptr);
    capture("header-normal-stage");
    battle()->stageInfo.battleMode = 14;
    driver->frame();
    EXPECT_FALSE(shows("Tamsel777"));
    EXPECT_FALSE(shows("FIGHTERS"));
    EXPECT_EQ(columnButton(5), nullptr);
    EXPECT_EQ(columnButton(0), nullptr);
    // Back in mode 0 the header returns, now with the player's own nickname.
    battle()->stageInfo.battleMode = 0;
    player()->nickname = "Ravenna";
    driver->frame();
    EXPECT_TRUE(shows("Ravenna"));
}

TEST_F(Header, TheTimePassShowsTheWeekFrameUpToAWeekAndTheLongFrameBeyond) {
    // A week is 7 x 86,400 = 604,800 seconds. Exactly a week still gets frame 15, one second more
    // gets frame 16.
    EXPECT_EQ(LobbyMain::timePassFrame(604800), 15);
    EXPECT_EQ(LobbyMain::timePassFrame(604801), 16);
    TimePassProductInfo* pass = store()->getTimePass(0);
    ASSERT_NE(pass, nullptr);
    // Stops the clock from advancing. Otherwise time could pass between setting the end and
    // drawing, and the label might show less than 604,801 seconds.
    clock.clock().setStepMicros(0);
    pass->endTime = app::FTAddSec(app::FTGetNow(), 604801);
    driver->frame();
    EXPECT_TRUE(shows(RXUtil::TimeToString6(604801)));
}

TEST_F(Header, AStayOnAClearedStageSwapsTheWaveBarForTheBossChallenge) {
    driver->frame();
    EXPECT_EQ(menuButton(72), nullptr);
    // The profile's repeat flag marks the stay; tapping the boss button clears it again.
    main()->accountProfile->set(PlayerBattleInfo::STAGE_REPEAT, 1);
    driver->frame();
    const Button* boss = menuButton(72);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->enabled);
    capture("header-stay");
    GameManager::Instance()->state = GameManager::kStatePlaying;  // the boss try acts in a running stage
    driver->tapButton(*boss);
    EXPECT_EQ(main()->accountProfile->get(PlayerBattleInfo::STAGE_REPEAT), 0);
}

TEST_F(Header, TheCurrencyButtonsAndTheShopJumpsOpenTheChargeShopAtTheirSection) {
    store()->open = 1;
    // Kinds 0 and 1 share a section. Kind 4 opens the store without choosing one, so the marker -7
    // put there before the call must still stand.
    const struct {
        int kind;
        int section;
    } cases[] = {{0, 2}, {1, 2}, {2, 0}, {3, 3}, {4, -7}};
    LobbyStore* shop = lobby()->lobbyStore;
    ASSERT_NE(shop, nullptr);
    for (const auto& c : cases) {
        main()->setState(LobbyMain::kTabMain);
        // Reset for each case, because kinds 0 and 1 both give 2 and a value left from the first
        // would hide a missing write in the second.
        shop->chargeSection = -7;
        main()->doButtonHeaderGoShop(c.kind);
        EXPECT_EQ(main()->state, LobbyMain::kTabStore) << c.kind;
        EXPECT_EQ(shop->chargeSection, c.section) << c.kind;
    }
    // Through the header's jewel button.
    main()->setState(LobbyMain::kTabMain);
    shop->chargeSection = -7;
    driver->frame();
    const Button* jewels = menuButton(1, 1);
    ASSERT_NE(jewels, nullptr);
    driver->tapButton(*jewels);
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
    EXPECT_EQ(shop->chargeSection, 2);
    // A closed store shows its hint and scrolls nowhere (the badge pass, which would open it
    // again, waits while a ping is in flight).
    NetDataManager::Instance()->setPingInFlight(true);
    main()->setState(LobbyMain::kTabMain);
    store()->open = 0;
    shop->chargeSection = -7;
    // Kind 3 would set section 3 in an open store, so an unchanged -7 shows that the call stopped
    // before scrolling.
    main()->doButtonHeaderGoShop(3);
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_EQ(shop->chargeSection, -7);
    EXPECT_NE(popup()->message.find("Locked"), std::string::npos);
    // The manager is a single shared instance, so the flag is put back.
    NetDataManager::Instance()->setPingInFlight(false);
}

TEST_F(Header, AFullBarWhenNoFurtherExperienceIsNeeded) {
    // With nothing needed there is no ratio to fill the bar by; the text still has to read as two
    // zeros.
    main()->accountProfile->expNeeded = RXInteger(0);
    driver->frame();
    EXPECT_TRUE(shows("0 / 0"));
}

TEST_F(Header, TheLevelLabelIsMadeAgainForAnotherStringTableEvenAtTheSameAddress) {
    player()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 47);
    // Two tables one after the other in the same storage: the address alone cannot tell them.
    std::optional<testsupport::ScopedStringTable> table;
    // emplace() builds the table inside the optional's own storage, so both tables have the same
    // address.
    table.emplace(std::map<int, std::string>{});
    driver->frame();
    EXPECT_TRUE(shows("47")) << "no level prefix in this table";
    table.reset();
    table.emplace(std::map<int, std::string>{{1631, "Lv."}});
    driver->frame();
    EXPECT_TRUE(shows("Lv.47"));
    // Whole labels are compared, so this fails if the label made for the first table is still
    // drawn.
    EXPECT_FALSE(shows("47"));
}

// The notch moves the header body by its own 50 pixels at every design scale.
class NotchedHeader : public Header, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The constructor runs before SetUp(), so the sizes are in place when the base fixture
    // prepares the screen.
    NotchedHeader() {
        screenWidth = GetParam().first;
        screenHeight = GetParam().second;
    }
};

TEST_P(NotchedHeader, TheBodyMovesDownByFiftyPixels) {
    g->notch = false;
    driver->frame();
    const float plain = labelTop("Tamsel777");
    // labelTop() gives -1 for a missing label, and a difference taken from that would mean
    // nothing.
    ASSERT_GE(plain, 0.0f);
    g->notch = true;
    driver->frame();
    // The shift is 50 in screen pixels and is not multiplied by the scale, so both sizes expect
    // the same number.
    EXPECT_NEAR(labelTop("Tamsel777") - plain, 50.0f, 0.01f) << g->scale;
}

INSTANTIATE_TEST_SUITE_P(Scales, NotchedHeader,
                         ::testing::Values(std::pair{720, 1400}, std::pair{1080, 1920}));

}  // namespace
}  // namespace lobbytest
