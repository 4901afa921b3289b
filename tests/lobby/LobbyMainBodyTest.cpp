/*
 * Drives the lobby screen through a test driver and checks what it draws, which taps it takes and
 * what it keeps between loads. Widget tests hang a draw callback on a spare popup id, run frames,
 * then read back texts and buttons. The warning tests instead pin the clock and call init() again
 * to see which state survives.
 */
#include <algorithm>

#include "lobby/LobbyFixture.h"
#include "platform/UserDefault.h"
#include "player/ItemInfo.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The widgets drawn by a test popup bound to an id the table leaves free, so they are drawn
// inside the real frame with the popup's input flag (or with input off).
class Widgets : public LobbyTest {
protected:
    static constexpr int kTestPopup = 11;
    // Assigning to the same id replaces the earlier callback, so one test can call this
    // repeatedly. Frames must run before texts or buttons are read, since the callback draws only
    // then.
    void showWidgets(std::function<void(unsigned char)> draw) {
        main()->popupDraws[kTestPopup] = std::move(draw);
        main()->drawState = kTestPopup;
        driver->frames(2);
    }
    void TearDown() override {
        // The stored callback can capture this test object, so it is removed before the base
        // teardown runs.
        main()->popupDraws.erase(kTestPopup);
        LobbyTest::TearDown();
    }
    // Matches whole strings: "5" is not found in "x5".
    bool shows(const std::string& text) const {
        const std::vector<std::string> t = driver->texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

TEST_F(Widgets, AnItemShowsItsAmountOrTheOwnedOneAndOpensItsInformation) {
    player()->getItemInfo()->set(ItemInfo::GOLD, 1234);
    const platform::Vec2 at(200, 600);
    // An amount of -1 selects the owned count, here 1234, shown with a thousands separator.
    showWidgets([this, at](unsigned char on) { main()->drawLobbyItemInfo(at, ItemInfo::GOLD, -1, on); });
    EXPECT_TRUE(shows("1,234"));
    // Zero is a real amount, so "0" appears although 1234 are owned.
    showWidgets([this, at](unsigned char on) { main()->drawLobbyItemInfo(at, ItemInfo::GOLD, 0, on); });
    EXPECT_TRUE(shows("0"));
    const Button* item = menuButton(80);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->enabled);
    driver->tapButton(*item);
    EXPECT_TRUE(main()->itemInfoOpen);
    EXPECT_EQ(main()->itemInfoId, ItemInfo::GOLD);
    capture("lobby-item-info");
}

TEST_F(Widgets, WithInputOffTheWidgetsDrawButDoNotReact) {
    showWidgets([this](unsigned char) {
        main()->drawLobbyItemInfo(platform::Vec2(200, 600), ItemInfo::JEWEL, 5, 0);
        main()->drawMoneyItemHelpInfo(ItemInfo::JEWEL, platform::Vec2(400, 600), false);
    });
    EXPECT_TRUE(shows("5"));
    EXPECT_TRUE(shows("?"));
    // A button without input is drawn but not registered to take any.
    const Button* item = menuButton(80);
    const Button* help = driver->findButton(3, 0, main()->menu1Ani);
    // Either outcome passes: no button found, or one found but disabled.
    EXPECT_TRUE(item == nullptr || !item->enabled);
    EXPECT_TRUE(help == nullptr || !help->enabled);
    driver->tap(200, 600);
    driver->tap(400, 600);
    EXPECT_EQ(main()->drawState, kTestPopup);
}

TEST_F(Widgets, ACostIsRedUnlessThePlayerCanPayIt) {
    // Plain text needs both a cost above zero and owned >= need: 5 of 5 is plain, 4 of 5 is red,
    // and a cost of 0 is red even though nothing is lacking.
    struct Case {
        long long owned;
        int need;
        const char* text;
    } cases[] = {
        {0, 0, "<cff0000>x0</c>"}, {5, 5, "x5"}, {4, 5, "<cff0000>x5</c>"}, {6, 5, "x5"}, {2000000, 1500, "x1,500"}};
    for (const Case& c : cases) EXPECT_EQ(LobbyMain::needItemText(c.owned, c.need), c.text) << c.owned;
    player()->getItemInfo()->set(ItemInfo::JEWEL, 5);
    showWidgets(
        [this](unsigned char) { main()->drawLobbyButtonNeedItemInfo(platform::Vec2(300, 700), ItemInfo::JEWEL, 5); });
    EXPECT_TRUE(shows("x5"));
}

class AdWarning : public LobbyTest {
protected:
    // Game-clock seconds of Monday 2026-01-05 12:00:00.
    static constexpr long long kMondayNoon = 1767614400;
    // A zero step keeps time from advancing between calls. The offset is subtracted so that the
    // game clock, not the raw clock, reads gameSeconds.
    void at(long long gameSeconds) {
        clock.clock().setStepMicros(0);
        clock.clock().setSeconds(gameSeconds - app::GAME_FRAME_OFFSET_SECONDS);
    }
};

TEST_F(AdWarning, SwitchedOffOnAMondayItStaysOffUntilTuesday) {
    at(kMondayNoon);
    main()->init();
    EXPECT_TRUE(main()->adPurchaseWarning);
    main()->doButtonOnOffADPurchaseWarning();
    EXPECT_FALSE(main()->adPurchaseWarning);
    // The fallback -9 differs from the expected 1, so a missing key fails the check.
    EXPECT_EQ(platform::UserDefault::getInstance()->getIntegerForKey("WARING_AD_PURCHASE_POPUP", -9), 1);
    at(kMondayNoon + 11 * 3600);  // 23:00, still Monday
    main()->init();
    EXPECT_FALSE(main()->adPurchaseWarning);
    at(kMondayNoon + 13 * 3600);  // Tuesday 01:00
    main()->init();
    EXPECT_TRUE(main()->adPurchaseWarning);
    // Switched back on, it shows again the same day.
    at(kMondayNoon);
    // Back on Monday the warning is off again, so Tuesday's init() left the stored choice in
    // place.
    main()->init();
    EXPECT_FALSE(main()->adPurchaseWarning);
    main()->doButtonOnOffADPurchaseWarning();
    // Reloading proves that the switch back on was stored, not just set in memory.
    main()->init();
    EXPECT_TRUE(main()->adPurchaseWarning);
}

}  // namespace
}  // namespace lobbytest
