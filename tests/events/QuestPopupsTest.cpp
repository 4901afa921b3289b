#include <cstdlib>
#include <filesystem>

#include "FramePicture.h"
#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyQuestLayout.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/LogCapture.h"

namespace eventstest {
namespace {

// The whole application on the sample animations and the fixture tables, logged in and in
// the main lobby.
class QuestPopups : public frametest::FrameTest {
protected:
    void SetUp() override {
        copyFixtureTables();
        start();
        enterLobby();
        // What a login does.
        UserDataManager* state = UserDataManager::Instance();
        state->init();
        state->getEventManager()->calTime();
        state->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 12);
        NetDataManager::Instance()->reset();
        driver->frame();
    }
    void TearDown() override {
        stop();
        UserDataManager::resetInstance();
    }

    static UserDataManager* state() { return UserDataManager::Instance(); }
    static QuestManager* quests() { return state()->getQuestManager(); }
    LobbyMain* main() const { return lobby()->lobbyMain; }
    RXInteger jewels() const { return state()->getItemInfo()->get(ItemInfo::JEWEL); }

    // Taps the middle of a design rectangle; false when no button of the last frame is there.
    bool tapAt(const platform::Rect& design) {
        const platform::Rect r = questlayout::onScreen(design);
        const float x = r.origin.x + r.size.width / 2, y = r.origin.y + r.size.height / 2;
        if (!driver->buttonAt(x, y)) return false;
        driver->tap(x, y);
        driver->frame();
        return true;
    }
    // A claim opens the bought-reward popup over the screen; it closes by itself.
    void closeRewards() {
        ASSERT_TRUE(driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; },
                                     std::chrono::seconds(60)));
        driver->frame();  // the buttons of a frame without it
    }
    bool shows(const std::string& part) const {
        for (const std::string& t : driver->texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // Taps the first enabled button of the last frame drawn from a row and frame of a sheet.
    bool tapSheet(const RXAnimationInfo* sheet, int row, int frame) {
        for (const testsupport::ScreenDriver::Button& b : driver->buttons()) {
            if (b.anim != sheet || b.row != row || b.frame != frame || !b.enabled) continue;
            driver->tapButton(b);
            driver->frame();
            return true;
        }
        return false;
    }
    // With RX_TEST_PICTURES set, the last frame as a picture in that folder.
    void capture(const std::string& name) {
        ASSERT_TRUE(driver->writePicture(name));
    }
};

using questlayout::footerButton;
using questlayout::rowButton;

TEST_F(QuestPopups, ADailyQuestAndACountRewardPayOnce) {
    testsupport::LogCapture log;
    quests()->dailyQuestIncrease(0, 100);  // "Defeat 100 enemies" done
    for (int i = 1; i < 3; ++i) quests()->dailyQuests[i]->set(QuestInfo::REWARD_TAKEN, 1);
    driver->frame();
    capture("quest-lobby");
    ASSERT_TRUE(tapSheet(main()->menu1Ani, 43, 0));  // the header's left column
    ASSERT_EQ(main()->drawState, LobbyDailyQuestPopup::kPopupId);
    EXPECT_TRUE(shows("1. Defeat 100 enemies (100/100)"));
    capture("quest-daily-open");

    const RXInteger before = jewels();
    ASSERT_TRUE(tapAt(rowButton(0)));  // the claimable quest leads the list
    closeRewards();
    EXPECT_EQ(jewels(), before + RXInteger(10));
    EXPECT_TRUE(log.contains("reward EDQR83001 300002 x10"));
    EXPECT_EQ(quests()->dailyQuests[0]->get(QuestInfo::REWARD_TAKEN), 1);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().count("quest"));
    driver->frame();
    EXPECT_FALSE(driver->buttonAt(questlayout::onScreen(rowButton(0)).origin.x + 5,
                                  questlayout::onScreen(rowButton(0)).origin.y + 5));
    EXPECT_EQ(jewels(), before + RXInteger(10));

    // Three taken: the first count reward, once.
    capture("quest-daily-claimed");
    ASSERT_TRUE(tapAt(footerButton(0)));
    closeRewards();
    EXPECT_TRUE(log.contains("reward EDQDR0 300002 x50"));
    EXPECT_EQ(jewels(), before + RXInteger(60));
    EXPECT_FALSE(tapAt(footerButton(0)));
    EXPECT_FALSE(tapAt(footerButton(1)));  // six are needed
    EXPECT_EQ(jewels(), before + RXInteger(60));
    const Json::Value saved = NetDataManager::Instance()->pendingSaveData().at("quest");
    EXPECT_EQ(saved["DAILY"]["83001"][1].asInt(), 1);
    EXPECT_EQ(saved["DAILY"]["REWARD"][0].asInt(), 1);

    ASSERT_TRUE(tapAt(questlayout::closeButton()));
    EXPECT_EQ(main()->drawState, 0);
}

// The back key closes the popup on top, as its close button does; the lobby beneath (whose
// back key asks to quit) does not hear it.
TEST_F(QuestPopups, TheBackKeyClosesTheDailyQuestsAndNothingBeneath) {
    ASSERT_TRUE(tapSheet(main()->menu1Ani, 43, 0));
    ASSERT_EQ(main()->drawState, LobbyDailyQuestPopup::kPopupId);
    driver->key(platform::KeyCode::Back);
    driver->frames(3);
    EXPECT_EQ(main()->drawState, 0);
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << "the quit question opened under the popup";
}

TEST_F(QuestPopups, TheGuideQuestPaysOnceAndMovesTheChainOn) {
    testsupport::LogCapture log;
    const RXInteger gold = state()->getItemInfo()->get(ItemInfo::GOLD);
    // Not done yet, and the kills have no shortcut: the panel takes no tap and pays nothing.
    EXPECT_FALSE(tapSheet(main()->menuAni, 0, 3));
    EXPECT_EQ(state()->getItemInfo()->get(ItemInfo::GOLD), gold);
    quests()->updateRepeatQuest(2, 10);
    driver->frame();
    EXPECT_TRUE(shows("10/10"));
    capture("quest-guide-ready");
    ASSERT_TRUE(tapSheet(main()->menuAni, 0, 3));
    closeRewards();
    EXPECT_TRUE(log.contains("reward GQR84001 300001 x1000"));
    EXPECT_EQ(state()->getItemInfo()->get(ItemInfo::GOLD), gold + RXInteger(1000));
    EXPECT_EQ(quests()->repeatIndex, 1);
    // Once the panel has left and come back: the account level, set at once: 12 of 10.
    driver->advance(2.0f);
    EXPECT_EQ(main()->guideQuestSlide, LobbyMain::kGuideAtRest);
    EXPECT_TRUE(shows("Reach account level 10"));
    EXPECT_TRUE(shows("12/10"));
    capture("quest-guide-next");
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().at("quest")["REPEAT"]["IDX"].asInt(), 1);
}

TEST_F(QuestPopups, PromotionQuestsPayOnceAndThePromotionMovesOn) {
    testsupport::LogCapture log;
    state()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 25);
    driver->frame();  // the lobby frame recomputes the promotion quests
    ASSERT_TRUE(tapSheet(main()->menuAni, 0, 7));  // the magic-box widget's promotion button
    driver->advance(0.5f);
    ASSERT_EQ(main()->drawState, LobbyMain::kPopupHeroPromotion);
    EXPECT_TRUE(shows("Reach account level 20"));
    EXPECT_TRUE(shows("25/20"));
    capture("quest-promotion-open");
    const RXInteger gold = state()->getItemInfo()->get(ItemInfo::GOLD);
    ASSERT_TRUE(tapSheet(main()->menu1Ani, 30, 10));  // the claimable quest's reward
    closeRewards();
    EXPECT_TRUE(log.contains("reward PQR85001 300001 x2000"));
    EXPECT_EQ(state()->getItemInfo()->get(ItemInfo::GOLD), gold + RXInteger(2000));
    // Its row shows the done mark; the box-level quest's reward is the one button left.
    int claims = 0;
    for (const testsupport::ScreenDriver::Button& b : driver->buttons())
        claims += b.anim == main()->menu1Ani && b.row == 30 && b.frame == 10;
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(tapSheet(main()->menu1Ani, 30, 2));  // two quests left

    for (auto& q : quests()->promotions[0]->quests) q->set(QuestInfo::REWARD_TAKEN, 1);
    driver->frame();
    ASSERT_TRUE(tapSheet(main()->menu1Ani, 30, 2));
    EXPECT_EQ(quests()->promotionIndex, 1);
    EXPECT_EQ(main()->promotionEffect, 1);
    EXPECT_TRUE(shows("Squire"));
    capture("quest-promotion-next");
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().at("quest")["PROMO"]["IDX"].asInt(), 1);
}

}  // namespace
}  // namespace eventstest
