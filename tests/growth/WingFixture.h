/*
 * Prepares the application for the wing screen tests and gives them short ways to read and change
 * its state. SetUp writes small wing tables, starts the application on them, enters the lobby and
 * resets the user data before it fetches the profile and the screen; TearDown takes this apart
 * again. Tests set item counts and levels through the profile, go to the wing tab with
 * openWings(), and then look up or tap buttons by row and frame of the screen's menu animation.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "growth/GrowthScreenFixture.h"
#include "growth/LobbyWing.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"
#include "player/WingTraitInfo.h"

namespace growthtest {

// The whole application on the sample animations and the fixture tables, in the main lobby
// over the running battle, with three normal wings (8001, 8002 and 8003, worn from wing
// levels 1, 3 and 5), two special wings (8101 with three grades opened for 20 feathers and
// graded for 10, 8102 without grade rows), five wing levels of 10 feathers each, and three
// trait nodes in a chain (82001, then 82002 after 82001 at level 1, then 82003 after 82002 at
// level 2), each costing 3 crystals.
class WingScreen : public GrowthScreenTest {
protected:
    // Both ids have to match the item columns of the tables written in SetUp, or the costs would
    // be taken from another item than the one the tests hand out.
    static constexpr int kFeathers = 300017;
    static constexpr int kCrystals = 300018;
    static constexpr int kLevelRow = 61;
    // Holds the buttons of the skin tab and also the upgrade button of the trait tab.
    static constexpr int kSkinRow = 63;

    // The base SetUp is not called; its steps are made here one by one, because the tables have to
    // be in place before start().
    void SetUp() override {
        frametest::dropLeftoverApplication();
        const std::filesystem::path into = copyFixtureTables();
        // The two text columns stand at the end of each row, after all the numbers. Kind 0 is a
        // normal wing and 1 a special one; name and desc are positions in the string tables below,
        // so 8101 with name 3 is "Special S".
        writeTable(into, "wingdata",
                   R"({"columns": ["id", "kind", "unlock", "name", "icon", "row", "c6", "target", "c8", "display",)"
                   R"( "value", "desc", "open_item", "open_amount"], "stringColumns": ["ani", "type"], "rows": [)"
                   R"([8001, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Back_decoration", ""],)"
                   R"([8002, 0, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, "Back_decoration", ""],)"
                   R"([8003, 0, 5, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, "Back_decoration", ""],)"
                   R"([8101, 1, 0, 3, 3, 3, 0, 0, -1, 1000, 500, 1, 300017, 20, "Back_decoration", "ATT_BONUS"],)"
                   R"([8102, 1, 0, 4, 4, 4, 0, 0, -1, 800, 400, 1, 300017, 20, "Back_decoration", "HP_BONUS"]]})");
        // The bonus column feeds the hero bonus: wing level 2 gives 200, and the last row makes 5
        // the top level.
        writeTable(into, "winglvuptable",
                   R"({"columns": ["level", "bonus", "value", "item", "need", "desc"], "stringColumns": ["type"],)"
                   R"( "rows": [[1, 100, 50, 300017, 10, 0, "ATT_BONUS"], [2, 200, 80, 300017, 10, 0, "ATT_BONUS"],)"
                   R"( [3, 300, 110, 300017, 10, 0, "ATT_BONUS"], [4, 400, 140, 300017, 10, 0, "ATT_BONUS"],)"
                   R"( [5, 500, 170, 300017, 10, 0, "ATT_BONUS"]]})");
        writeTable(into, "specialwingability",
                   R"({"columns": ["id", "grade", "rate", "value", "item", "amount"], "stringColumns": ["type"],)"
                   R"( "rows": [[8101, 1, 0, 200, 300017, 10, "ATT_BONUS"], [8101, 2, 0, 400, 300017, 10, "ATT_BONUS"],)"
                   R"( [8101, 3, 0, 600, 300017, 10, "ATT_BONUS"]]})");
        // The columns pre, pre1 and pre1_level hold the condition: 82003 has one, node 82002 at
        // level 2. With cost_step 0 a level costs 3 crystals each time.
        writeTable(into, "wingtrait",
                   R"({"columns": ["id", "link1", "link2", "pre", "pre1", "pre1_level", "pre2", "pre2_level", "icon",)"
                   R"( "name", "desc", "max", "rate", "value", "step", "item", "cost", "cost_step"],)"
                   R"( "stringColumns": ["type"], "rows": [)"
                   R"([82001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 100, 500, 50, 300018, 3, 0, "ATT_BONUS"],)"
                   R"([82002, 0, 0, 1, 82001, 1, 0, 0, 1, 1, 1, 3, 100, 500, 50, 300018, 3, 0, "HP_BONUS"],)"
                   R"([82003, 1, 0, 1, 82002, 2, 0, 0, 2, 2, 2, 3, 100, 500, 50, 300018, 3, 0, "DEF_BONUS"]]})");
        writeTable(into, "string_wingname_en",
                   R"({"strings": ["Wing A", "Wing B", "Wing C", "Special S", "Special T"]})");
        writeTable(into, "string_wingabilitydesc_en", R"({"strings": ["Attack +#RATE#", "Worn: +#RATE#"]})");
        writeTable(into, "string_wingtraitname_en", R"({"strings": ["Node A", "Node B", "Node C"]})");
        writeTable(into, "string_wingtraitdesc_en", R"({"strings": ["About A", "About B", "About C"]})");
        start();
        // Replaces the texts before the lobby is entered; the tests compare against these words,
        // with [num] filled in.
        wingTexts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {5, "Yes"},        {6, "No"},      {7, "OK"},   {71, "No network"},
            {873, "Quit?"},    {10, "Grow"},   {611, "Unequip"}, {612, "Equip"},
            {1478, "Soon"},    {1621, "Opens at Lv.[num]"},       {1631, "Lv."}});
        enterLobby();
        UserDataManager* user = UserDataManager::Instance();
        // Fresh user data first, then the pending documents are dropped, so that saved() in a test
        // reports what the test itself caused. The profile is fetched after init().
        user->init();
        NetDataManager::Instance()->reset();
        profile = user->getPlayerBattleInfo();
        profile->wingOpen = 1;
        // Five wings prove that the table written above was loaded.
        ASSERT_EQ(profile->getWingList().size(), 5u);
        wing = lobby()->lobbyWing;
        ASSERT_NE(wing, nullptr);
        driver->frame();
    }
    // The application is stopped before the user data it works on is reset, and the next test
    // starts with new data.
    void TearDown() override {
        wingTexts.reset();
        stop();
        UserDataManager::resetInstance();
    }

    ItemInfo* items() const { return UserDataManager::Instance()->getItemInfo(); }
    long long have(int item) const { return items()->get(static_cast<ItemInfo::ETYPE>(item)).get(); }
    // Sets the stock to n; it does not add to it.
    void give(int item, long long n) const { items()->set(static_cast<ItemInfo::ETYPE>(item), n); }
    // Takes the position in the table, not the id: 0 to 2 are the normal wings, 3 is 8101 and 4 is
    // 8102.
    WingInfo* wingAt(int i) const { return profile->getWingList()[static_cast<std::size_t>(i)].get(); }
    WingTraitInfo* node(int i) const { return profile->getWingTraitList()[static_cast<std::size_t>(i)].get(); }
    // Level and training belong to the profile, so all normal wings share them.
    long long wingLevel() const { return profile->get(PlayerBattleInfo::WING_LEVEL).get(); }
    long long progress() const { return profile->get(PlayerBattleInfo::WING_TRAINING).get(); }

    // Tab 11 through the main lobby's wing entry.
    void openWings() {
        main()->doButtonShowWingInfoPopup(1);
        driver->frame();
        ASSERT_EQ(main()->state, LobbyMain::kTabWing);
        driver->frame();
    }
    // nth tells apart several buttons drawn from the same row and frame, such as the nodes of the
    // trait tree.
    const Button* button(int row, int frame, int nth = 0) const { return buttonOf(wing->menuAni, row, frame, nth); }
    bool tap(int row, int frame, int nth = 0) { return tapOf(wing->menuAni, row, frame, nth); }

    std::unique_ptr<testsupport::ScopedStringTable> wingTexts;
    PlayerBattleInfo* profile = nullptr;
    LobbyWing* wing = nullptr;
};

}  // namespace growthtest
