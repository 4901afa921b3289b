#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "DataTable.h"
#include "FramePicture.h"
#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXUtil.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/UserDataManager.h"
#include "store/LobbyMagicBox.h"
#include "store/MagicBoxManager.h"
#include "store/MagicBoxScreenFixture.h"
#include "support/SampleTables.h"
#include "support/ScopedClock.h"
#include "support/ScreenDriver.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

constexpr long long kSecond = static_cast<long long>(app::FT_SECOND);
using Popup = LobbyMagicBox;

// The level-up popup as a player meets it: the sample content and sheets, a logged-in player
// state and the main lobby on a screen driver, entered through the main lobby's level-up button.
// The main lobby does not draw its tab screens yet, so the test paints the magic-box tab as the
// lobby's tab switch will: the screen's init on entering the tab, its drawMain every frame.
class MagicBoxPopup : public storetest::MagicBoxScreen {
protected:
    LobbyMagicBox* screen() const { return lobby->lobbyMagicBox; }

    // The main lobby's level-up button, then the popup's opening motion.
    void openPopup() {
        main()->doButtonShowMagicBoxLevelupPopup();
        driver->advance(0.5f);
    }
    void atLevel(int level) {
        box->set(MagicBoxManager::LEVEL, level);
        box->calBaseStat();
    }
    void endIn(long long ticks) {
        box->levelupEndTime =
            app::ULL2FT(static_cast<unsigned long long>(static_cast<long long>(app::FT2ULL(app::FTGetNow())) + ticks));
    }
    // The popup's action button (frame of row 20) in the last frame, or null.
    const testsupport::ScreenDriver::Button* action(int frame) const {
        for (const auto& b : driver->buttons())
            if (b.anim == screen()->menuAni && b.row == Popup::kRowPopup && b.frame == frame) return &b;
        return nullptr;
    }
    int actionCount() const {
        int n = 0;
        for (const auto& b : driver->buttons()) n += b.anim == screen()->menuAni && b.row == Popup::kRowPopup;
        return n;
    }
    bool press(int frame) {
        const auto* b = action(frame);
        if (!b) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    int state() { return box->get(MagicBoxManager::LEVELUP_STATE).getInt(); }
    // The last game-log entry's payload.
    Json::Value lastLog() const {
        const Json::Value& logs = LogManager::Instance()->getLogs();
        return logs.empty() ? Json::Value() : logs[logs.size() - 1]["log"];
    }
};

TEST_F(MagicBoxPopup, TheLevelUpButtonOpensThePopupWithBothLevelsChances) {
    openPopup();
    capture("magicbox-levelup-steps");
    EXPECT_EQ(main()->state, LobbyMain::kTabMagicBox);
    EXPECT_TRUE(shows("Lv.1"));
    EXPECT_TRUE(shows("Lv.2"));
    EXPECT_TRUE(shows("70.0000%"));  // grade 0 now
    EXPECT_TRUE(shows("60.0000%"));  // and at level 2
    EXPECT_TRUE(shows("1,000"));     // a gold step's cost
    EXPECT_NE(action(Popup::kFrameSplitUp), nullptr);
    EXPECT_EQ(actionCount(), 1);
    // The bottom bar's buttons are gone under the popup.
    EXPECT_EQ(driver->findButton(LobbyMain::kBottomButtons), nullptr);
}

TEST_F(MagicBoxPopup, AGoldStepIsPaidWithExactlyTheCostAndRefusedOneShort) {
    items->set(ItemInfo::GOLD, 1000);
    box->checkCanUpgrade();
    EXPECT_EQ(box->upgradeNotice, 0);  // strictly below the gold held lights it
    openPopup();
    ASSERT_TRUE(press(Popup::kFrameSplitUp));
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_PAID), 1);
    EXPECT_EQ(items->get(ItemInfo::GOLD), 0);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().count("magic_box"));
    EXPECT_FALSE(PopupManager::Instance()->isOpen);

    items->set(ItemInfo::GOLD, 999);
    ASSERT_TRUE(press(Popup::kFrameSplitUp));
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_PAID), 1);
    EXPECT_EQ(items->get(ItemInfo::GOLD), 999);
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, "Not enough items.");
}

TEST_F(MagicBoxPopup, ALevelWithoutGoldStepsOffersTheStartAtOnce) {
    atLevel(5);
    openPopup();
    EXPECT_NE(action(Popup::kFrameStart), nullptr);
    EXPECT_EQ(action(Popup::kFrameSplitUp), nullptr);
}

TEST_F(MagicBoxPopup, TheTimerRunsFromTheStartToTheCompletion) {
    box->set(MagicBoxManager::STEPS_PAID, 5);  // level 1's gold steps paid
    openPopup();
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    ASSERT_TRUE(press(Popup::kFrameStart));
    EXPECT_EQ(state(), MagicBoxManager::kLevelupRunning);
    EXPECT_EQ(app::FT2ULL(box->levelupEndTime), now + 3600ull * app::FT_SECOND);
    EXPECT_EQ(lastLog()["START"].asInt(), 1);
    EXPECT_TRUE(lastLog().isMember("OPEN_COUNT"));
    // No tickets: nothing to press until the time has run out.
    EXPECT_EQ(actionCount(), 0);
    EXPECT_TRUE(shows(RXUtil::TimeToString6(3600)));
    capture("magicbox-levelup-running");

    // A second past the end the time bar still shows at 0 s; the next frame offers the completion.
    endIn(-kSecond);
    driver->frame();
    EXPECT_EQ(state(), MagicBoxManager::kLevelupFinished);
    EXPECT_EQ(action(Popup::kFrameComplete), nullptr);
    EXPECT_TRUE(shows(RXUtil::TimeToString6(0)));
    driver->frame();
    ASSERT_NE(action(Popup::kFrameComplete), nullptr);
    capture("magicbox-levelup-finished");
    const int plays = testsupport::ScreenDriver::soundPlays("5016.mp3");
    ASSERT_TRUE(press(Popup::kFrameComplete));
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 2);
    EXPECT_EQ(state(), MagicBoxManager::kLevelupIdle);
    EXPECT_EQ(box->get(MagicBoxManager::STEPS_PAID), 0);
    EXPECT_EQ(lastLog()["DONE"].asInt(), 2);
    EXPECT_EQ(platform::AccountSdk::getInstance()->events(), (std::vector<std::string>{"LevelupBOX", "BoxLv2"}));
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3"), plays + 1);
    EXPECT_TRUE(screen()->levelupEffect);
    EXPECT_TRUE(shows("Lv.2"));
    EXPECT_TRUE(shows("Lv.3"));
    EXPECT_NE(action(Popup::kFrameSplitUp), nullptr);  // level 2's gold steps next
    capture("magicbox-levelup-done");
}

TEST_F(MagicBoxPopup, ThreeTicketsBringTheEndNineHundredSecondsNearer) {
    atLevel(1);
    box->set(MagicBoxManager::STEPS_PAID, 5);
    items->set(ItemInfo::GOLD, 0);
    openPopup();
    ASSERT_TRUE(press(Popup::kFrameStart));
    const unsigned long long end = app::FT2ULL(box->levelupEndTime);
    items->set(ItemInfo::TIME_TICKET, 3);
    driver->frame();
    ASSERT_TRUE(press(Popup::kFrameAccelerate));
    ASSERT_EQ(main()->drawState, LobbyMain::kPopupReduceTicket);
    EXPECT_EQ(main()->reduceTicketCount, 3);  // an hour would take twelve
    EXPECT_EQ(main()->reduceTicketTag, "MBT");
    NetDataManager::Instance()->reset();
    main()->doButtonUseTicket();  // the ticket popup's use button
    driver->advance(0.5f);
    EXPECT_EQ(main()->drawState, 0);
    EXPECT_EQ(app::FT2ULL(box->levelupEndTime), end - 900ull * app::FT_SECOND);
    EXPECT_EQ(items->getAmount(ItemInfo::TIME_TICKET), 0);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().at("magic_box")["STATS"][3].asUInt64(),
              end - 900ull * app::FT_SECOND);
    EXPECT_EQ(box->getRemainTime(), 3600 - 900);
    // Without tickets the accelerate button is gone again.
    EXPECT_EQ(action(Popup::kFrameAccelerate), nullptr);
    EXPECT_EQ(state(), MagicBoxManager::kLevelupRunning);
}

TEST_F(MagicBoxPopup, AtTheCapThePopupOffersNothingAndBlanksTheLockedGrades) {
    ContentsOpenInfo* content = user->getContentsOpenManager()->getContentsOpenInfo(44);
    content->timeStamp = app::FTAddSec(app::FTGetNow(), 3600);
    atLevel(4);  // content 44 caps the box here
    box->set(MagicBoxManager::STEPS_PAID, box->get(MagicBoxManager::STEPS_NEEDED).getInt());
    items->set(ItemInfo::GOLD, 1000000);
    openPopup();
    capture("magicbox-levelup-cap");
    EXPECT_TRUE(screen()->capFlag);
    EXPECT_EQ(actionCount(), 0);
    EXPECT_FALSE(shows(box->levelupGold.displayText));
    EXPECT_EQ(screen()->chances[9], " ");
    EXPECT_EQ(screen()->nextChances[9], " ");
    EXPECT_NE(screen()->chances[8], " ");
    // The tutorial presses the same actions: they change nothing here.
    screen()->doButtonMagicBoxLevelUpStart();
    EXPECT_EQ(state(), MagicBoxManager::kLevelupIdle);
    box->set(MagicBoxManager::LEVELUP_STATE, MagicBoxManager::kLevelupFinished);
    screen()->doButtonMagicBoxLevelUpComplete();
    EXPECT_EQ(box->get(MagicBoxManager::LEVEL), 4);
    EXPECT_FALSE(screen()->levelupEffect);
    box->checkCanUpgrade();
    EXPECT_EQ(box->upgradeNotice, 0);
}

TEST_F(MagicBoxPopup, TheDimAreaTheCloseButtonAndBackReturnToTheMainTab) {
    for (int way = 0; way < 3; ++way) {
        openPopup();
        ASSERT_EQ(main()->state, LobbyMain::kTabMagicBox) << way;
        if (way == 0) {
            driver->tap(20, 20);  // outside the popup
        } else if (way == 1) {
            ASSERT_TRUE(driver->tapButton(Popup::kRowClose, 0, screen()->menuAni)) << way;
        } else {
            ASSERT_TRUE(driver->backKey());
        }
        driver->advance(0.5f);
        EXPECT_EQ(main()->state, LobbyMain::kTabMain) << way;
    }
    // A tap on the popup's body closes nothing.
    openPopup();
    driver->tap(360, 300);
    driver->advance(0.5f);
    EXPECT_EQ(main()->state, LobbyMain::kTabMagicBox);
}

TEST_F(MagicBoxPopup, ItsButtonsTakeInputWhileTheMainLobbyHoldsItsOwnBack) {
    atLevel(5);
    openPopup();
    main()->drawState = 11;  // a main lobby popup of its own (one that draws nothing over the tab)
    driver->frame();
    ASSERT_TRUE(press(Popup::kFrameStart));
    EXPECT_EQ(state(), MagicBoxManager::kLevelupRunning);
}

}  // namespace
