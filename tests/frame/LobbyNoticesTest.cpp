/*
 * Opens the lobby's ads, question boxes and notices one at a time and checks the text they
 * compose, when they run the caller's action and what closes them. A test usually hands over a
 * lambda that counts its runs, paints frames until the box has grown, taps a button and reads the
 * counter some frames later. Texts come from a string table the fixture can swap, time from the
 * driver's steps or the fixture's clock, and ad results from a Java thread that must finish before
 * the next frames are painted.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "FrameFixture.h"
#include "OverlayFixture.h"
#include "battle/PlayerManager.h"
#include "engine/PluginAdMob.h"
#include "engine/RXTime.h"
#include "frame/DialogueManager.h"
#include "lobby/LobbyMain.h"
#include "platform/AccountSdk.h"
#include "platform/JavaBridge.h"
#include "platform/RewardedAdService.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"
#include "support/ScopedServices.h"

namespace frametest {
namespace {

constexpr long long kDay = 1767225600;  // 2026-01-01 00:00:00 UTC, 09:00 on the game clock

// The lobby's ads, questions and notices in the running application.
class LobbyNoticesTest : public FrameTest {
protected:
    // Rows of the UI text table; useTexts gives each its own sentence, so a test can tell from the
    // screen which row was used.
    static constexpr int kItemUse = 1715, kJewelUse = 830, kJewelShop = 1607, kMidnight = 543, kAdOrBuy = 1792,
                         kAdOrBuyLine = 590, kWatch = 1794, kBuy = 431, kPrice = 623;

    void SetUp() override {
        FrameTest::SetUp();
        useTexts({});
        for (const char* sound : {"9012.mp3", "5016.mp3"}) testsupport::ScreenDriver::addSound(sound);
        enterLobby();
    }
    void TearDown() override {
        FrameTest::TearDown();
        services.reset();
    }

    // The frame's UI texts with these rows added (or replaced).
    void useTexts(std::map<int, std::string> extra) {
        std::map<int, std::string> rows{{kYes, "Yes"},
                                        {kNo, "No"},
                                        {kOk, "OK"},
                                        {kItemUse, "Use [item]?"},
                                        {kJewelUse, "Spend %d jewels?"},
                                        {kJewelShop, "Not enough jewels. Visit the shop?"},
                                        {kMidnight, "Battles pause around midnight"},
                                        {kAdOrBuy, "Watch an ad, or remove the ads for good?"},
                                        {kAdOrBuyLine, "Do not ask again"},
                                        {kWatch, "Watch"},
                                        {kBuy, "Buy"},
                                        {kPrice, "Price "}};
        for (auto& [row, text] : extra) rows[row] = text;
        // The old table must end first: assigning straight away would build the new one while the
        // old still stands and then run the old one's destructor last.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
    }
    static platform::RewardedAdService* ads() { return platform::RewardedAdService::getInstance(); }
    // Waits until the Java thread has done its queued work; the frames painted afterwards can then
    // deliver the result.
    static bool settle() { return platform::JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)); }
    // Buttons count from 0 in the order the box registered them: 0 is yes or watch, 1 is no or
    // buy.
    bool tapBox(int nth) { return driver->tapButton(PopupManager::kStandardRow, nth, popup()->popupAni); }
    void openBox() { driver->frames(40); }

    std::unique_ptr<testsupport::ScopedServices> services = std::make_unique<testsupport::ScopedServices>();
};

TEST_F(LobbyNoticesTest, WithTheAdRemovalPassTheActionRunsAtOnceWithoutAnAd) {
    StoreManager* store = UserDataManager::Instance()->getStoreManager();
    store->init();  // the passes a login makes
    for (bool permanent : {true, false}) {
        // The timed pass below ends an hour from now in both rounds; with the item at 0 in the
        // second, it has to be enough by itself.
        UserDataManager::Instance()->getItemInfo()->set(ItemInfo::AD_PASS_1, permanent ? 1 : 0);
        store->getTimePass(0)->endTime = app::ULL2FT(app::FT2ULL(app::FTGetNow()) + 3600 * app::FT_SECOND);
        int ran = 0;
        lobby()->showAD([&ran] { ++ran; }, "castle");
        EXPECT_EQ(ran, 1) << "in the same call";
    }
    EXPECT_EQ(ads()->loadRequests(), 0);
    EXPECT_EQ(ads()->showRequests(), 0);
}

TEST_F(LobbyNoticesTest, WithoutALoadedAdATapOnlyLoadsOneAndTheNextTapShowsItAndPaysOnce) {
    int ran = 0;
    lobby()->showAD([&ran] { ++ran; }, "offline");
    ASSERT_TRUE(settle());
    driver->frames(2);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ads()->loadRequests(), 1);
    EXPECT_EQ(ads()->showRequests(), 0);
    ASSERT_TRUE(PluginAdMob::Instance()->isAvailable());

    // Both taps add to the same counter, so the 1 below also shows that the first tap's action was
    // dropped and not kept for the loaded ad.
    lobby()->showAD([&ran] { ++ran; }, "offline");
    ASSERT_TRUE(settle());
    driver->frames(2);
    EXPECT_EQ(ads()->showRequests(), 1);
    EXPECT_EQ(ran, 1);
    // More frames and another wait give a second reward time to arrive, if one were on its way.
    driver->frames(5);
    ASSERT_TRUE(settle());
    driver->frames(2);
    EXPECT_EQ(ran, 1) << "paid once";
}

TEST_F(LobbyNoticesTest, TheAdOrBuyWarningShowsItsLineAndItsBuyButtonOpensTheAdRemovalProduct) {
    int ran = 0;
    UserDataManager::Instance()->getStoreManager()->open = 1;  // no content pass ran
    lobby()->showWanningAdPurchasePopup([&ran] { ++ran; });
    openBox();
    EXPECT_TRUE(hasText("Watch an ad, or remove the ads for good?"));
    EXPECT_TRUE(hasText("Do not ask again"));
    EXPECT_TRUE(hasText("Watch"));
    EXPECT_TRUE(hasText("Buy"));
    writeFramePicture(*driver, "notice_ad_or_buy");
    ASSERT_TRUE(tapBox(1));
    // Twelve frames are enough: the chosen action runs ten frames after the tap.
    driver->frames(12);
    EXPECT_EQ(lobby()->lobbyMain->state, LobbyMain::kTabStore);
    // The package tab is not offered: the store stays on its tab.
    EXPECT_EQ(lobby()->lobbyStore->selectedTab, 0);
    EXPECT_TRUE(lobby()->lobbyStore->adProductShown);
    EXPECT_EQ(ran, 0);
}

TEST_F(LobbyNoticesTest, APowerChangeOfZeroShowsNoToastButRefreshesTheActors) {
    GameManager* battle = GameManager::Instance();
    if (!battle->playerManager) battle->playerManager = std::make_unique<PlayerManager>();
    const int refreshed = battle->playerManager->refreshCount;
    // Stores the current power as the old one, so the difference is 0: no toast, yet the refresh
    // still happens.
    lobby()->setBeforePower();
    lobby()->doShowPowerChanged();
    EXPECT_FALSE(lobby()->powerChangedVisible);
    EXPECT_EQ(battle->playerManager->refreshCount, refreshed + 1);

    // A rise of 1234 shows once, rises and goes.
    UserDataManager* user = UserDataManager::Instance();
    // Sets the old power 1234 below the current total, which the toast must print as +1,234.
    user->beforePower = user->getTotalPower() - RXInteger(1234);
    lobby()->doShowPowerChanged();
    ASSERT_TRUE(lobby()->powerChangedVisible);
    EXPECT_FLOAT_EQ(lobby()->powerChangedY, g->height / 3.0f);
    driver->frames(10);
    EXPECT_TRUE(hasText("+1,234"));
    writeFramePicture(*driver, "notice_power");
    // All the way up its plate (56 high about its number) passes above a centred popup's box
    // (the skill popup's reaches 380 above the centre): it hides neither that box's title nor
    // its edge.
    const float boxTop = g->centerY - 380.0f * g->scale;
    ASSERT_TRUE(driver->runUntil(
        [this, boxTop] {
            for (const platform::DrawCommand& d : driver->drawList())
                if (d.text == "+1,234") {
                    // Half the text's height leads to its middle and 28 scaled units more to the
                    // lower edge of the 56 high plate; y grows downwards, so above the box means
                    // smaller.
                    EXPECT_LT(d.screenRect.origin.y + d.screenRect.size.height / 2.0f + 28.0f * g->scale, boxTop)
                        << lobby()->powerChangedY;
                }
            return !lobby()->powerChangedVisible;
        },
        std::chrono::seconds(60)));
    EXPECT_FLOAT_EQ(lobby()->powerChangedY, lobby()->powerChangedTargetY);
}

TEST_F(LobbyNoticesTest, ALevelUpWaitsBehindAQueuedSpecialRewardThenShowsAndCloses) {
    UserDataManager::Instance()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 15);
    // A pending reward holds the level-up back, though its sound has already played in the call
    // itself.
    lobby()->specialRewards.pending = true;
    lobby()->doShowLevelup();
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("9012.mp3"), 1);
    driver->advance(3.0f);
    EXPECT_TRUE(lobby()->levelupVisible) << "waiting, not shown";
    EXPECT_FALSE(hasText("LEVEL UP"));
    // The two seconds have not begun to run while it waits, so the player still gets the full
    // time.
    EXPECT_FLOAT_EQ(lobby()->levelupTimer, 2.0f);

    lobby()->specialRewards.pending = false;
    driver->advance(1.0f);
    EXPECT_TRUE(hasText("LEVEL UP"));
    EXPECT_TRUE(hasText("15")) << "the account level";
    writeFramePicture(*driver, "notice_levelup");
    // 1.0 + 1.1 = 2.1 seconds on screen pass the timer's 2.0, so closing has begun; 0.6 more is
    // enough to finish it.
    driver->advance(1.1f);
    EXPECT_EQ(lobby()->levelupDrawState, LobbyManager::kLevelupClosing);
    driver->advance(0.6f);
    EXPECT_FALSE(lobby()->levelupVisible);

    // A tap closes it early.
    lobby()->doShowLevelup();
    driver->frames(5);
    driver->tap(360, 300);
    EXPECT_EQ(lobby()->levelupDrawState, LobbyManager::kLevelupClosing);
}

TEST_F(LobbyNoticesTest, BattlesAreBlockedFromTenToMidnightToTenPastOnTheGameClock) {
    ASSERT_FALSE(app::RelTime.isSet());
    struct Case {
        int hour, minute, second;
        bool blocked;
    };
    // The block starts at 23:50:00 and includes the whole of minute 10: 0:10:59 is still blocked,
    // 0:11:00 is free.
    const Case cases[] = {{23, 49, 59, false}, {23, 50, 0, true}, {0, 0, 0, true},
                          {0, 10, 59, true},   {0, 11, 0, false}, {12, 0, 0, false}};
    for (const Case& c : cases) {
        // The game clock runs nine hours ahead of the device's UTC.
        const long long utc = kDay + ((c.hour + 24 - 9) % 24) * 3600 + c.minute * 60 + c.second;
        // Game time 23:50 is (23 + 24 - 9) % 24 = 14, so 14:50 UTC; the 24 keeps 0:10 from going
        // negative and makes it 15:10.
        clock.clock().setSeconds(utc);
        // With a zero step the clock stays on the set second, so 23:49:59 cannot slip into
        // 23:50:00 during the check.
        clock.clock().setStepMicros(0);
        EXPECT_EQ(lobby()->isMidnightBattleImpossible(), c.blocked) << c.hour << ":" << c.minute << ":" << c.second;
    }
    lobby()->doShowMidnightBattleImpossiblePopup();
    // The table's text ends before the bracket; the time zone is added by the lobby.
    EXPECT_EQ(popup()->message, "Battles pause around midnight (UTC +9)");
    EXPECT_EQ(popup()->twoButtons, 0);
}

TEST_F(LobbyNoticesTest, TheItemQuestionShowsTheAmountWithCommasInsideTheColourTag) {
    int used = 0;
    lobby()->doItemUseYesNoPopup(300001, RXCryptoInteger(1234), [&used] { ++used; });
    const std::string name = GameManager::Instance()->getName(300001);
    EXPECT_EQ(popup()->message, "Use <cff9c00>" + name + " x1,234</c>?");
    openBox();
    ASSERT_TRUE(tapBox(1));  // no
    driver->frames(12);
    EXPECT_EQ(used, 0);
    lobby()->doItemUseYesNoPopup(300001, RXCryptoInteger(5), [&used] { ++used; });
    openBox();
    ASSERT_TRUE(tapBox(0));  // yes
    driver->frames(12);
    EXPECT_EQ(used, 1);
}

TEST_F(LobbyNoticesTest, TheJewelQuestionPutsOnlyItsAmountIntoTheTextsIntegerPlaceholder) {
    struct Case {
        std::string text, shown;
    };
    // One integer is all the text gets: %d and %5d take it (50 padded to five places), %% becomes
    // one sign, and %s and %n stay as written because nothing was passed for them.
    const Case cases[] = {{"Spend %d jewels?", "Spend 1234 jewels?"},
                          {"%s%n", "%s%n"},
                          {"Spend %d jewels? %s %n", "Spend 50 jewels? %s %n"},
                          {"100%% sure? %5d", "100% sure?    50"},
                          {"No placeholder", "No placeholder"}};
    for (const Case& c : cases) {
        useTexts({{kJewelUse, c.text}});
        lobby()->doJewelUseYesNoPopup(c.shown.find("1234") != std::string::npos ? 1234 : 50, [] {});
        EXPECT_EQ(popup()->message, c.shown) << c.text;
    }
}

TEST_F(LobbyNoticesTest, TheJewelShopYesOnlyCloses) {
    const int tab = lobby()->lobbyMain->state;
    lobby()->doGoJewelShopPopup(0);
    openBox();
    EXPECT_TRUE(hasText("Not enough jewels. Visit the shop?"));
    ASSERT_TRUE(tapBox(0));
    driver->frames(12);
    EXPECT_FALSE(popup()->isOpen);
    EXPECT_EQ(lobby()->lobbyMain->state, tab);
    EXPECT_EQ(lobby()->getPrice("1234567"), "Price 1,234,567");
}

TEST_F(LobbyNoticesTest, TheContentsOpenedCanvasClosesAfterItsDelayAndStartsTheContentsLesson) {
    // The lesson's script, tutorial 2, must be in the resource folder before the canvas closes and
    // starts it.
    installFixtureTables(paths.resourceRoot(), {"tutorial2_en"});
    ScopedOverlay overlay;
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    ASSERT_FALSE(contents->getDoneTutorial(ContentsOpenManager::TUTORIAL_IDX(2)));
    lobby()->setContensOpenCanvas(0, "Store", "Buy and summon here.");
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3"), 1);
    driver->frames(30);
    EXPECT_TRUE(hasText("Store"));
    writeFramePicture(*driver, "notice_contents_opened");
    driver->tap(360, 300);
    driver->frames(30);
    // The early tap is ignored and not remembered: the canvas is still open 30 frames later.
    EXPECT_TRUE(lobby()->contentsOpened) << "the first second holds taps back";
    driver->advance(0.6f);
    driver->tap(360, 300);
    ASSERT_TRUE(driver->runUntil([this] { return !lobby()->contentsOpened; }, std::chrono::seconds(60)));
    EXPECT_TRUE(DialogueManager::Instance()->running);
    EXPECT_EQ(DialogueManager::Instance()->scriptId, 2);
    EXPECT_EQ(lobby()->guidePending, 1);
    EXPECT_EQ(lobby()->guideActive, 0);
    const std::vector<std::string> events = platform::AccountSdk::getInstance()->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "OpenShop"), events.end());

    // Nothing opens over a running lesson.
    lobby()->guidePending = 0;
    // With the pending guide cleared above, the running lesson is what is left to refuse the
    // canvas.
    lobby()->setContensOpenCanvas(20, "Castle", "");
    EXPECT_FALSE(lobby()->contentsOpened);
}

}  // namespace
}  // namespace frametest
