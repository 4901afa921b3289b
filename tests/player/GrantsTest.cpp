/*
 * Hands rewards to the player through addItem and checks where each kind ends up: units, skills,
 * assets or relics. The id of the reward selects the target, and the tests then compare the
 * counters and look at which save documents were queued. The last test covers the other side,
 * running out of a currency: the shortage popup is shown, its button action is run by hand, and
 * the lobby must land on the right store tab.
 */
#include <gtest/gtest.h>

#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "player/ProfileFixture.h"
#include "player/RelicInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

using testsupport::ProfileTest;

// The callers keep the result in a named variable because addItem takes a pointer to it.
REWARD_INFO reward(int id, int amount) {
    REWARD_INFO r;
    r.itemId = id;
    r.amount = amount;
    return r;
}

TEST_F(ProfileTest, CopiesOfANewUnitMakeItLevelOneAndKeepTheRest) {
    UserDataManager* user = UserDataManager::Instance();
    PlayerInfo* unit = profile->findUnit(1002, 0);
    ASSERT_NE(unit, nullptr);
    // Level 0 makes the unit unowned, so the next grant takes the path of a first copy.
    unit->level = 0;
    unit->expOnHand = 0;
    REWARD_INFO three = reward(1002, 3);
    user->addItem(&three);
    EXPECT_EQ(unit->level, 1);
    EXPECT_EQ(unit->get(PlayerInfo::NEW_OBTAINED), 1);
    // Of three copies, one is used up to own the unit and 3 - 1 = 2 stay on hand. The second grant
    // finds the unit owned and adds all three: 2 + 3 = 5.
    EXPECT_EQ(unit->expOnHand, 2);
    EXPECT_GT(unit->get(PlayerInfo::ATTACK), 0);  // the stats were computed for level 1
    user->addItem(&three);
    EXPECT_EQ(unit->level, 1);
    EXPECT_EQ(unit->expOnHand, 5);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count(NetDataManager::SAVE_FILE_NAME_unitInfo), 1u);
}

TEST_F(ProfileTest, OneCopyOfANewSkillOwnsItWithoutSpareCopies) {
    UserDataManager* user = UserDataManager::Instance();
    ASSERT_FALSE(profile->getSkillBattleInfo()->activeSkills.empty());
    SkillInfo* skill = profile->getSkillBattleInfo()->activeSkills.front().get();
    const int id = static_cast<int>(skill->get(SkillInfo::ID).getInt64());
    skill->ownedCount = 0;
    skill->copies = 0;
    REWARD_INFO one = reward(id, 1);
    user->addItem(&one);
    EXPECT_EQ(skill->ownedCount, 1);
    // The single copy goes into owning the skill, so none is spare. The next two both count as
    // spares.
    EXPECT_EQ(skill->copies, 0);
    REWARD_INFO two = reward(id, 2);
    user->addItem(&two);
    EXPECT_EQ(skill->copies, 2);
}

TEST_F(ProfileTest, AssetsAndRelicsAreGrantedAndAnUnknownKindIsIgnored) {
    UserDataManager* user = UserDataManager::Instance();
    // The balance is read first and the grant compared against it, so the test does not depend on
    // the amount the fixture starts with.
    const RXInteger gold = items()->get(ItemInfo::GOLD);
    REWARD_INFO coins = reward(ItemInfo::GOLD, 250);
    user->addItem(&coins);
    EXPECT_EQ(items()->get(ItemInfo::GOLD), gold + RXInteger(250));

    user->offlineLeaveTime = 0;
    REWARD_INFO relic = reward(410001, 2);
    user->addItem(&relic);
    user->addItem(&relic);
    // The second grant of the same relic joins the existing record, 2 + 2 = 4, instead of adding
    // another one.
    ASSERT_EQ(user->getRelicList().size(), 1u);
    EXPECT_EQ(user->getRelicList()[0]->get(RelicInfo::AMOUNT), 4);
    // Saved with the profile at once, without restarting the offline count.
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count(NetDataManager::SAVE_FILE_NAME_playerBattle), 1u);
    EXPECT_EQ(user->offlineLeaveTime, 0u);

    // Drops the saves queued by the grants above, so the empty set below speaks only for the two
    // ignored calls.
    NetDataManager::Instance()->reset();
    REWARD_INFO nothing = reward(7000, 1);  // a kind no grant covers
    user->addItem(&nothing);
    user->addItem(nullptr);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty());
}

TEST_F(ProfileTest, AShortagePopupOffersTheStoreOnTheMatchingTab) {
    testsupport::ScopedStringTable ui({{5, "Yes"}, {6, "No"}, {1606, "No gold"}, {1607, "No jewels"}});
    LobbyMain main;
    LobbyManager::Instance()->lobbyMain = &main;
    UserDataManager* user = UserDataManager::Instance();
    PopupManager* popup = PopupManager::Instance();
    const struct {
        // The methods belong to the base class, and a pointer to a base member can be called
        // through the derived object.
        void (UserDataManagerBase::*show)();
        const char* text;
        int tab;
    } cases[] = {{&UserDataManagerBase::showCoinErrorMsg, "No gold", 0},
                 {&UserDataManagerBase::showJewelErrorMsg, "No jewels", 0}};
    for (const auto& c : cases) {
        // Tab 0 is the expected result, so the field starts at -1 to prove that the action wrote
        // it.
        main.shopTab = -1;
        (user->*c.show)();
        EXPECT_EQ(popup->message, c.text);
        EXPECT_TRUE(popup->title.empty());
        EXPECT_EQ(popup->twoButtons, 1);
        EXPECT_EQ(popup->buttonText0, "Yes");
        EXPECT_EQ(popup->buttonText1, "No");
        ASSERT_TRUE(popup->action0);
        EXPECT_TRUE(popup->dropAction0);
        // Runs what the first button would run; showing the popup does not change the tab by
        // itself.
        popup->action0();
        EXPECT_EQ(main.state, LobbyMain::kTabStore) << c.text;
        EXPECT_EQ(main.shopTab, c.tab) << c.text;
    }
    user->doButtonGoTimeReduceShop();
    EXPECT_EQ(main.shopTab, 3);
    user->doButtonGoPemberloShop();
    EXPECT_EQ(main.shopTab, 2);
    // The lobby is a local object, so its registered pointer has to be cleared before it is
    // destroyed.
    LobbyManager::Instance()->lobbyMain = nullptr;
}

}  // namespace
