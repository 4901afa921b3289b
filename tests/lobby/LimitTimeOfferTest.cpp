// The limited-time offer on the main lobby's tab 17, played through the whole frame: its
// opening after a stage result, the picture, the time left, the buy and the close.
#include "events/LobbyLimitTimeEvent.h"
#include "lobby/LobbyFixture.h"
#include "player/PackageInfo.h"
#include "store/LimitTimeEventManager.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

class LimitTimeOfferScreen : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        clock.clock().setStepMicros(0);
    }
    static LimitTimeEventManager* offers() { return player()->getLimitTimeEventManager(); }
    LobbyLimitTimeEvent* screen() const { return lobby()->lobbyLimitTimeEvent; }
    const Button* partButton(int frame) const { return driver->findFrameButton(screen()->packageAni, 2, frame); }
    bool shows(const std::string& part) const { return driver->countTexts(part) > 0; }
    // A stage defeat's request, taken by the main tab's next frame.
    void afterADefeat() {
        main()->setState(LobbyMain::kTabMain);
        driver->frame();
        player()->stageLostOffer = true;
        driver->frame();
    }
};

TEST_F(LimitTimeOfferScreen, ADefeatAtLevelTenOpensOfferOneWithItsPictureTimeAndRewards) {
    player()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 10);
    afterADefeat();
    EXPECT_FALSE(player()->stageLostOffer);
    ASSERT_EQ(main()->state, LobbyMain::kTabLimitTimeEvent);
    ASSERT_NE(offers()->current, nullptr);
    EXPECT_EQ(offers()->current->id, 1);
    EXPECT_TRUE(offers()->isActiveLimitTimeEvent(1));
    driver->frames(40);
    // Package 500002: its first reward (50 jewels) on the picture, the icons from the second.
    EXPECT_TRUE(shows("x50"));
    EXPECT_TRUE(shows("x3"));
    EXPECT_TRUE(shows("02:00:00"));
    EXPECT_TRUE(shows(offers()->current->package->name));
    EXPECT_TRUE(shows("50%")) << "the package's discount";
    capture("limit_time_offer");
    ASSERT_NE(partButton(2), nullptr) << "buy";
    ASSERT_NE(partButton(3), nullptr) << "close";

    // Closing: the motion, then the main tab.
    driver->tapButton(*partButton(3));
    ASSERT_TRUE(driver->runUntil([this] { return main()->state == LobbyMain::kTabMain; }, std::chrono::seconds(60)));
    EXPECT_TRUE(offers()->isActiveLimitTimeEvent(1)) << "closing the tab leaves the offer on sale";
    // An open offer is not opened again by the next defeat.
    const _FILETIME end = offers()->current->endTime;
    driver->advance(1.0f);
    afterADefeat();
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_EQ(app::FT2ULL(offers()->current->endTime), app::FT2ULL(end));
}

TEST_F(LimitTimeOfferScreen, TheBuyButtonClosesTheOfferAndHandsThePackageToTheStore) {
    afterADefeat();
    ASSERT_EQ(main()->state, LobbyMain::kTabLimitTimeEvent);
    driver->frames(40);
    const Button* buy = partButton(2);
    ASSERT_NE(buy, nullptr);
    driver->tapButton(*buy);
    ASSERT_TRUE(driver->runUntil([this] { return main()->state == LobbyMain::kTabMain; }, std::chrono::seconds(60)));
    EXPECT_EQ(player()->confirmPackage, offers()->current->package) << "the store's purchase road asks first";
}

}  // namespace
}  // namespace lobbytest
