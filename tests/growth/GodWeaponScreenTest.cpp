// The god weapon tab as a player meets it: the normal god weapon's level-up, the special god
// weapons and the god-weapon unit in the running battle.
#include "growth/GodWeaponFixture.h"

namespace growthtest {
namespace {

using GW = LobbyGodWeapon;

class GodWeaponTab : public GodWeaponScreen {
protected:
    void atLevel(PlayerInfo* weapon, int level, int progress = 0) {
        weapon->level = level;
        weapon->levelupProgress = progress;
        weapon->calBaseStat(nullptr, 1.0f);
        screen()->initGodWeaponInfoPopup();
        screen()->setStoragerInfo();
        driver->frame();
    }
};

TEST_F(GodWeaponTab, TheLastItemWithProgressOneBelowTheNeedLevelsUpAndLogsTheSpend) {
    open();
    atLevel(normal(), 1, 1);  // needs 2
    hold(kNormalItem, 1);
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalUpgrade));
    EXPECT_EQ(normal()->level, 2);
    EXPECT_EQ(normal()->levelupProgress, 0);
    EXPECT_EQ(held(kNormalItem), 0);
    EXPECT_TRUE(screen()->levelupEffect);
    const Json::Value log = lastLog();
    EXPECT_EQ(log["type"].asInt(), 3);
    EXPECT_EQ(log["log"]["NORMAL"].asInt(), 2);
    EXPECT_EQ(log["log"]["USED_ITEM_IDX"].asInt(), kNormalItem);
    EXPECT_EQ(log["log"]["USED_ITEM_AMOUNT"].asInt(), 1);
    EXPECT_EQ(log["log"]["HAVE_AMOUNT"].asInt(), 0);
    ASSERT_EQ(saved().count("godweapon"), 1u);
    EXPECT_EQ(saved()["godweapon"]["NORMAL"]["9001"][0].asInt(), 2);
    EXPECT_TRUE(hasText("Lv.2"));
    EXPECT_TRUE(hasText("Lv.3"));
}

TEST_F(GodWeaponTab, AllUpgradeSpendsWhatTheLevelStillNeedsAndLevelsOncePerPress) {
    open();
    atLevel(normal(), 2, 2);  // needs 5: 3 to go
    hold(kNormalItem, 5);
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_EQ(normal()->level, 3);
    EXPECT_EQ(normal()->levelupProgress, 0);
    EXPECT_EQ(held(kNormalItem), 2);
    EXPECT_EQ(lastLog()["log"]["USED_ITEM_AMOUNT"].asInt(), 3);

    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_EQ(normal()->level, 3) << "2 of 5: no level";
    EXPECT_EQ(normal()->levelupProgress, 2);
    EXPECT_EQ(held(kNormalItem), 0);

    const Json::ArrayIndex logs = LogManager::Instance()->getLogs().size();
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_EQ(normal()->levelupProgress, 2) << "no items: nothing changes";
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), logs);
}

TEST_F(GodWeaponTab, ProgressAboveTheNeedSpendsNoItemsInsteadOfGrantingThem) {
    open();
    atLevel(normal(), 2, 9);  // 9 put in against a need of 5 (the table changed)
    hold(kNormalItem, 3);
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_EQ(held(kNormalItem), 3);
    EXPECT_EQ(lastLog()["log"]["USED_ITEM_AMOUNT"].asInt(), 0);
    EXPECT_EQ(normal()->level, 3);
}

TEST_F(GodWeaponTab, AtTheMaximumTheUpgradesAreInactiveFramesAndTheLabelsReadMax) {
    open();
    hold(kNormalItem, 50);
    atLevel(normal(), 5);
    EXPECT_EQ(button(GW::kRowNormal, GW::kNormalUpgrade), nullptr);
    EXPECT_EQ(button(GW::kRowNormal, GW::kNormalAll), nullptr);
    EXPECT_TRUE(hasText("MAX"));
    EXPECT_TRUE(hasText("Lv.MAX"));
    screen()->doButtonGodWeaponUpgrade();
    screen()->doButtonGodWeaponAllUpgrade();
    EXPECT_EQ(held(kNormalItem), 50);
}

TEST_F(GodWeaponTab, TheSpecialGodWeaponUnlocksForItsLevelZeroNeedAndAttachesInTheBattle) {
    open();
    hold(kSpecialItem, 5);
    // The normal god weapon goes on first: the unit joins the battle.
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalEquip));
    EXPECT_EQ(weapons()->get(GodWeaponManager::ACTIVE), 0);
    EXPECT_EQ(godWeaponActors(), 1);
    EXPECT_EQ(button(GW::kRowNormal, GW::kNormalEquip), nullptr) << "no equip button on the active one";

    ASSERT_TRUE(tapTab(2));
    ASSERT_EQ(screen()->state, GW::kStateSpecial);
    ASSERT_EQ(screen()->selectedSpecial, special());
    EXPECT_TRUE(hasText("LOCKED")) << "the not-owned overlay";
    EXPECT_EQ(button(GW::kRowSpecial, GW::kSpecialAttach), nullptr);
    EXPECT_TRUE(hasText("Unequip")) << "row 611 labels the unlock";

    ASSERT_TRUE(tap(GW::kRowSpecial, GW::kSpecialUpgrade));
    EXPECT_EQ(special()->level, 1);
    EXPECT_EQ(held(kSpecialItem), 4) << "level 0's need of 1, not level 1's 2";
    const Json::Value log = lastLog()["log"];
    EXPECT_EQ(log["9002"].asInt(), 1);
    EXPECT_EQ(log["USED_ITEM_AMOUNT"].asInt(), 1);
    EXPECT_EQ(log["HAVE_AMOUNT"].asInt(), 4);
    EXPECT_FALSE(hasText("LOCKED"));
    EXPECT_TRUE(hasText("Level Up"));

    ASSERT_TRUE(tap(GW::kRowSpecial, GW::kSpecialAttach));
    EXPECT_EQ(weapons()->getActiveGodWeapon(), special());
    EXPECT_EQ(godWeaponActors(), 1) << "the unit's actor was taken out and put back";
    PlayerInfo* unit = profile->findUnit(LobbyGodWeapon::kGodWeaponUnitId, 0);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->godWeaponLook, 1);
    EXPECT_EQ(saved()["godweapon"]["USE"].asInt(), 1);

    ASSERT_TRUE(tap(GW::kRowSpecial, GW::kSpecialDetach));
    EXPECT_EQ(weapons()->get(GodWeaponManager::ACTIVE), 0) << "the normal god weapon, not none";
    EXPECT_EQ(godWeaponActors(), 1);
    EXPECT_NE(button(GW::kRowSpecial, GW::kSpecialAttach), nullptr);

    // Up to the maximum: the label, no button.
    hold(kSpecialItem, 10);
    ASSERT_TRUE(tap(GW::kRowSpecial, GW::kSpecialUpgrade));
    EXPECT_EQ(special()->level, 2);
    EXPECT_EQ(held(kSpecialItem), 8);
    EXPECT_EQ(button(GW::kRowSpecial, GW::kSpecialUpgrade), nullptr);
    EXPECT_TRUE(hasText("Max Level"));
    capture("godweapon-special");
}

TEST_F(GodWeaponTab, TheHeaderTabsSwitchStatesAndTheHelpShowsTheUnderConstructionPopup) {
    open();
    capture("godweapon-normal");
    ASSERT_TRUE(tapTab(1));
    EXPECT_EQ(screen()->state, GW::kStateGemEquip);
    ASSERT_TRUE(tap(GW::kRowFrame, GW::kFrameHelp));
    EXPECT_TRUE(hasText("Soon"));
}

}  // namespace
}  // namespace growthtest
