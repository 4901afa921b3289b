// The god weapon tab as a player meets it: the normal god weapon's level-up, the special god
// weapons and the god-weapon unit in the running battle.
#include <algorithm>
#include <fstream>

#include "growth/GodWeaponFixture.h"
#include "modes/DungeonInfo.h"
#include "modes/LobbyDungeon.h"
#include "support/SampleTables.h"
#include "support/TestPaths.h"

namespace growthtest {
namespace {

using GW = LobbyGodWeapon;

class GodWeaponTab : public GodWeaponScreen {
protected:
    // Puts a weapon at a level without paying for it: the fields are written directly, then its
    // stats and the screen's copies are refreshed and a frame is drawn. Call open() first. Items
    // given after this call need a frame of their own before the upgrade buttons react to them.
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
    // Progress 1 plus this one item meets the need of 2, so the level rises to 2, progress returns
    // to 0 and no item is left.
    hold(kNormalItem, 1);
    // The buttons on the last frame were drawn with the earlier item count, and with no items an
    // upgrade cannot be tapped.
    driver->frame();
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalUpgrade));
    EXPECT_EQ(normal()->level, 2);
    EXPECT_EQ(normal()->levelupProgress, 0);
    EXPECT_EQ(held(kNormalItem), 0);
    EXPECT_TRUE(screen()->levelupEffect);
    const Json::Value log = lastLog();
    EXPECT_EQ(log["type"].asInt(), 3);
    // The log carries the level reached, not the one left, and HAVE_AMOUNT is what remains after
    // the spend.
    EXPECT_EQ(log["log"]["NORMAL"].asInt(), 2);
    EXPECT_EQ(log["log"]["USED_ITEM_IDX"].asInt(), kNormalItem);
    EXPECT_EQ(log["log"]["USED_ITEM_AMOUNT"].asInt(), 1);
    EXPECT_EQ(log["log"]["HAVE_AMOUNT"].asInt(), 0);
    // Fatal, so that the next line does not index a document that was never saved.
    ASSERT_EQ(saved().count("godweapon"), 1u);
    EXPECT_EQ(saved()["godweapon"]["NORMAL"]["9001"][0].asInt(), 2);
    // The level reached and the one after it are both on screen.
    EXPECT_TRUE(hasText("Lv.2"));
    EXPECT_TRUE(hasText("Lv.3"));
}

TEST_F(GodWeaponTab, AllUpgradeSpendsWhatTheLevelStillNeedsAndLevelsOncePerPress) {
    open();
    atLevel(normal(), 2, 2);  // needs 5: 3 to go
    // With 2 of 5 already in, 3 of these 5 items are spent and 2 stay, although they could have
    // started the next level.
    hold(kNormalItem, 5);
    driver->frame();
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_EQ(normal()->level, 3);
    EXPECT_EQ(normal()->levelupProgress, 0);
    EXPECT_EQ(held(kNormalItem), 2);
    EXPECT_EQ(lastLog()["log"]["USED_ITEM_AMOUNT"].asInt(), 3);

    // The second press puts in the remaining 2 items. Level 3 needs 5, so they stay as progress.
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_EQ(normal()->level, 3) << "2 of 5: no level";
    EXPECT_EQ(normal()->levelupProgress, 2);
    EXPECT_EQ(held(kNormalItem), 0);

    // No items: both upgrades gray, nothing to tap, their need still shown.
    const Json::ArrayIndex logs = LogManager::Instance()->getLogs().size();
    EXPECT_FALSE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_FALSE(tap(GW::kRowNormal, GW::kNormalUpgrade));
    EXPECT_EQ(normal()->levelupProgress, 2) << "no items: nothing changes";
    // An unchanged log count shows that no spend was recorded, not even one of 0 items.
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), logs);
}

TEST_F(GodWeaponTab, ProgressAboveTheNeedSpendsNoItemsInsteadOfGrantingThem) {
    open();
    // Need minus progress is 5 - 9 = -4. Spent as it stands, that would raise the held items from
    // 3 to 7. The spend is 0 instead, and the press still gives one level because 9 covers the
    // need.
    atLevel(normal(), 2, 9);  // 9 put in against a need of 5 (the table changed)
    hold(kNormalItem, 3);
    driver->frame();
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalAll));
    EXPECT_EQ(held(kNormalItem), 3);
    EXPECT_EQ(lastLog()["log"]["USED_ITEM_AMOUNT"].asInt(), 0);
    EXPECT_EQ(normal()->level, 3);
}

TEST_F(GodWeaponTab, AtTheMaximumTheUpgradesAreInactiveFramesAndTheLabelsReadMax) {
    open();
    hold(kNormalItem, 50);
    atLevel(normal(), 5);
    // At the maximum the buttons are absent from the frame, not merely disabled as they are
    // without items, so the check is for null.
    EXPECT_EQ(button(GW::kRowNormal, GW::kNormalUpgrade), nullptr);
    EXPECT_EQ(button(GW::kRowNormal, GW::kNormalAll), nullptr);
    EXPECT_TRUE(hasText("MAX"));
    EXPECT_TRUE(hasText("Lv.MAX"));
    // There is no button left to tap, so the handlers are called directly: they must refuse by
    // themselves and leave all 50 items.
    screen()->doButtonGodWeaponUpgrade();
    screen()->doButtonGodWeaponAllUpgrade();
    EXPECT_EQ(held(kNormalItem), 50);
}

TEST_F(GodWeaponTab, TheSpecialGodWeaponUnlocksForItsLevelZeroNeedAndAttachesInTheBattle) {
    open();
    hold(kSpecialItem, 5);
    // The normal god weapon goes on first: the unit joins the battle.
    ASSERT_TRUE(tap(GW::kRowNormal, GW::kNormalEquip));
    // ACTIVE is a position: 0 stands for the normal god weapon and 1 for the special one attached
    // below.
    EXPECT_EQ(weapons()->get(GodWeaponManager::ACTIVE), 0);
    EXPECT_EQ(godWeaponActors(), 1);
    EXPECT_EQ(button(GW::kRowNormal, GW::kNormalEquip), nullptr) << "no equip button on the active one";

    ASSERT_TRUE(tapTab(2));
    ASSERT_EQ(screen()->state, GW::kStateSpecial);
    ASSERT_EQ(screen()->selectedSpecial, special());
    EXPECT_TRUE(hasText("LOCKED")) << "the not-owned overlay";
    // A special god weapon at level 0 is not owned yet, so it cannot be attached.
    EXPECT_EQ(button(GW::kRowSpecial, GW::kSpecialAttach), nullptr);
    EXPECT_TRUE(hasText("Unequip")) << "row 611 labels the unlock";

    // The same button unlocks and levels up. Here it takes level 0 to 1 for 1 item, leaving 4 of
    // 5.
    ASSERT_TRUE(tap(GW::kRowSpecial, GW::kSpecialUpgrade));
    EXPECT_EQ(special()->level, 1);
    EXPECT_EQ(held(kSpecialItem), 4) << "level 0's need of 1, not level 1's 2";
    const Json::Value log = lastLog()["log"];
    // A special god weapon is logged under its own id with the level reached, where the normal one
    // uses the key NORMAL.
    EXPECT_EQ(log["9002"].asInt(), 1);
    EXPECT_EQ(log["USED_ITEM_AMOUNT"].asInt(), 1);
    EXPECT_EQ(log["HAVE_AMOUNT"].asInt(), 4);
    EXPECT_FALSE(hasText("LOCKED"));
    EXPECT_TRUE(hasText("Level Up"));

    ASSERT_TRUE(tap(GW::kRowSpecial, GW::kSpecialAttach));
    EXPECT_EQ(weapons()->getActiveGodWeapon(), special());
    EXPECT_EQ(godWeaponActors(), 1) << "the unit's actor was taken out and put back";
    PlayerInfo* unit = profile->findUnit(LobbyGodWeapon::kGodWeaponUnitId, 0);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(unit, nullptr);
    // The unit in the army carries the look of the active god weapon, so attaching has to update
    // it as well as the manager.
    EXPECT_EQ(unit->godWeaponLook, 1);
    EXPECT_EQ(saved()["godweapon"]["USE"].asInt(), 1);

    ASSERT_TRUE(tap(GW::kRowSpecial, GW::kSpecialDetach));
    // Detaching falls back to position 0, so the unit stays in the battle and its actor count is
    // still 1.
    EXPECT_EQ(weapons()->get(GodWeaponManager::ACTIVE), 0) << "the normal god weapon, not none";
    EXPECT_EQ(godWeaponActors(), 1);
    EXPECT_NE(button(GW::kRowSpecial, GW::kSpecialAttach), nullptr);

    // Up to the maximum: the label, no button.
    hold(kSpecialItem, 10);
    // Level 1 needs 2, so 8 of the 10 items remain and level 2 is the maximum.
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
    // The help button is tapped on the gem tab. "Soon" is the fixture's text for string row 1478.
    ASSERT_TRUE(tap(GW::kRowFrame, GW::kFrameHelp));
    EXPECT_TRUE(hasText("Soon"));
}

}  // namespace
}  // namespace growthtest

namespace growthtest {
namespace {

// The tab on the sample content set and the sample save's gem and god weapon documents, as
// the local server seeds a new player.
class SampleGodWeaponTab : public frametest::FrameTest {
protected:
    // The tables go in before start(), and init() comes before the save documents, which are
    // applied to the user data it prepares.
    void SetUp() override {
        frametest::dropLeftoverApplication();
        testsupport::installSampleTables(paths.resourceRoot());
        start();
        enterLobby();
        UserDataManager::Instance()->init();
        std::ifstream in(std::string(testsupport::serverConfigDir()) + "/saves.json");
        Json::Value seeds;
        std::string errors;
        // A missing file fails here too, since an unopened stream has nothing to parse.
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &seeds, &errors)) << errors;
        Json::Value docs(Json::objectValue);
        // Only these two documents are taken from the seeds; the rest of the sample save is not
        // applied.
        for (const char* name : {"gem", "godweapon"}) docs[name] = seeds[name];
        ASSERT_TRUE(NetDataManager::applySaveSet(UserDataManager::Instance(), docs));
        // Set after the documents are applied, so the content is open whatever they hold.
        profile()->getGodWeaponManager()->contentOpen = 1;
        driver->frame();
    }
    void TearDown() override {
        stop();
        UserDataManager::resetInstance();
    }
    static PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }
    LobbyGodWeapon* screen() const { return lobby()->lobbyGodWeapon; }
    // Scans the buttons of the last frame and keeps the last match. The pointer is used before the
    // screen advances and the list is rebuilt. Half a second then passes, so that pictures are
    // taken after the opening animation.
    bool tapTab(int tab) {
        const int frame = (tab == screen()->headerTab ? GW::kFrameTabOn : GW::kFrameTabOff) + tab;
        const testsupport::ScreenDriver::Button* b = nullptr;
        for (const auto& c : driver->buttons())
            if (c.anim == screen()->menuAni && c.row == GW::kRowFrame && c.frame == frame) b = &c;
        if (!b) return false;
        driver->tapButton(*b);
        driver->advance(0.5f);
        return true;
    }
};

TEST_F(SampleGodWeaponTab, TheSampleSaveFillsEveryState) {
    GemManager* gems = profile()->getGemManager();
    // Fatal, because gem 6 is picked by position further down.
    ASSERT_EQ(gems->gems.size(), 8u);
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_TRUE(
            std::any_of(gems->gems.begin(), gems->gems.end(), [kind](const auto& g) { return g->kind() == kind; }));
    EXPECT_FALSE(gems->equipGemBuffs().empty()) << "the worn gems reach the summed list";
    GodWeaponManager* weapons = profile()->getGodWeaponManager();
    EXPECT_EQ(weapons->godWeapons.front()->level, 2);
    for (PlayerInfo* special : weapons->specialGodWeapons) EXPECT_EQ(special->level, 0);
    // Without items the upgrade buttons are drawn gray, so some are given before the first
    // picture.
    UserDataManager::Instance()->getItemInfo()->set(static_cast<ItemInfo::ETYPE>(300050), 4);

    lobby()->lobbyMain->doButtonShowGodWeaponInfoPopup(1);
    driver->advance(0.5f);
    ASSERT_EQ(lobby()->lobbyMain->state, LobbyMain::kTabGodWeapon);
    EXPECT_TRUE(hasText("Thunder Hammer"));
    ASSERT_TRUE(driver->writePicture("sample-godweapon-normal"));
    ASSERT_TRUE(tapTab(1));
    ASSERT_TRUE(driver->writePicture("sample-godweapon-gems"));
    ASSERT_TRUE(tapTab(2));
    EXPECT_TRUE(hasText("Storm Spear"));
    ASSERT_TRUE(driver->writePicture("sample-godweapon-special"));
    // The level-up state is entered directly instead of through the detail popup. The gem to level
    // has to be in detailGem before setState(), as it is when a player comes from the popup.
    screen()->headerTab = 1;
    screen()->detailGem = gems->gems.front().get();
    screen()->setState(GW::kStateGemLevelup);
    driver->advance(0.5f);
    ASSERT_TRUE(driver->writePicture("sample-godweapon-levelup"));
    // Opens the detail of another gem while the level-up state is still current.
    screen()->doButtonShowGemInfo(gems->gems[6].get());
    driver->advance(0.5f);
    ASSERT_TRUE(driver->writePicture("sample-godweapon-detail"));

    // The dungeon shortcut of the gem equip state: the dungeon tab with the gems' dungeon open.
    screen()->doButtonHidePopup();
    driver->advance(0.5f);
    // The shortcut belongs to the gem equip state, so the screen goes back there and draws a frame
    // before its button is looked up.
    screen()->setState(GW::kStateGemEquip);
    driver->frame();
    const testsupport::ScreenDriver::Button* shortcut = nullptr;
    for (const auto& b : driver->buttons())
        if (b.anim == screen()->menuAni && b.row == GW::kRowFrame && b.frame == GW::kFrameDungeon) shortcut = &b;
    ASSERT_NE(shortcut, nullptr);
    driver->tapButton(*shortcut);
    driver->advance(0.5f);
    ASSERT_EQ(lobby()->lobbyMain->state, LobbyMain::kTabDungeon);
    // Fatal, as the next line reads the dungeon's type through this pointer.
    ASSERT_NE(lobby()->lobbyDungeon->currentDungeon, nullptr);
    EXPECT_EQ(lobby()->lobbyDungeon->currentDungeon->type(), LobbyGodWeapon::kDungeonGems);
}

}  // namespace
}  // namespace growthtest
