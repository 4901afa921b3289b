/*
 * Builds a complete application for each test and tears it down again, so that tests share no
 * tables, texts or user data. Setup copies the fixture tables, writes its own over them, starts
 * the application, puts the texts in place, enters the lobby and only then initialises the user
 * data and fetches the profile. The helpers read the last frame the driver drew: a button is found
 * by sheet, row and frame, tapped, and a new frame is drawn for the next lookup. Items and popups
 * are reached through the singletons.
 */
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DataTable.h"
#include "engine/RXRandomUtility.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/OverlayFixture.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/SaveQueue.h"
#include "support/TableFiles.h"

namespace ridetest {

// The whole application on the sample animations and the fixture tables, in the main lobby
// over the running battle, seeded, with these vehicles and pets:
// - vehicle levels 1 to 3 (item 300014; needs 10, then 20; 3 is the top), three enchant
//   lines (item 300015, cost 2, chance per "enchantratetable", top level 2);
// - normal vehicles 7601 "Horse" (from level 1) and 7602 "Wolf" (from level 3), special
//   vehicles 7651 "Dragon" (opens with 5 of 300016; levels 1 to 3 feed 300014, 2 then 3) and
//   7652 "Eagle" (no level rows);
// - pets 710010 (grade 0) -> 710011 (grade 1) -> 710012 (grade 2), born with skill 720010;
//   levels 1 to 3 eat 300073 (2, then 3); skills 720011 (a rate) and 720012 (a value).
class RideScreen : public frametest::FrameTest {
protected:
    static constexpr int kLevelItem = 300014, kEnchantItem = 300015, kOpenItem = 300016, kFood = 300073;

    void SetUp() override {
        frametest::dropLeftoverApplication();
        // Has to come before the first table() call, which builds its path from this directory.
        into = copyFixtureTables();
        using testsupport::cellsTable;
        using testsupport::stringList;
        // Each row's last cell is the price of leaving that level: 10 from level 1, 20 from level
        // 2, and 0 at level 3, where nothing follows.
        table("vehiclelvuptable", cellsTable({{1, 100, kLevelItem, 10}, {2, 250, kLevelItem, 20}, {3, 450, kLevelItem, 0}}, {}));
        table("vehicleenchant", cellsTable({{0, 100, 50}, {1, 100, 50}, {2, 100, 50}},
                                           {{"ATT_BONUS"}, {"HP_BONUS"}, {"DEF_BONUS"}}));
        enchantChance(5000);
        table("vehicledata",
              cellsTable({{7601, 0, 1, 0, 0, 10000, 1, 10000, 0, -1, 0, 300, 0, 0, 0},
                          {7602, 0, 3, 1, 1, 10000, 1, 10000, 0, -1, 0, 600, 1, 0, 0},
                          {7651, 1, 0, 2, 2, 12000, 2, 10000, 0, -1, 0, 900, 2, kOpenItem, 5},
                          {7652, 1, 0, 3, 3, 12000, 2, 10000, 0, -1, 0, 900, 3, kOpenItem, 5}},
                         {{"vehicle_horse", "ATT_BONUS"}, {"vehicle_wolf", "HP_BONUS"},
                          {"vehicle_dragon", "ATT_BONUS"}, {"vehicle_boar", "HP_BONUS"}}));
        table("specialvehiclelvability",
              cellsTable({{7651, 1, 0, 500, kLevelItem, 2}, {7651, 2, 0, 800, kLevelItem, 3}, {7651, 3, 0, 1200, kLevelItem, 0}},
                         {{"ATT_BONUS"}, {"ATT_BONUS"}, {"ATT_BONUS"}}));
        table("string_vehiclename_en", stringList({"Horse", "Wolf", "Dragon", "Eagle"}));
        table("string_vehicleabilitydesc_en", stringList({"Ride fast", "Ride far", "Fly", "Soar"}));
        // The grade fills two cells and a next id of 0 ends the chain. All four skill cells hold
        // 720010, so the innate skill is the same whichever of them is used.
        auto pet = [](int id, int grade, int next, int icon) {
            return std::vector<int>{id, grade, grade, next, icon, 0, 2, 6000, 1000, 9000, 3, 720010, 720010, 720010, 720010};
        };
        table("dragontable", cellsTable({pet(710010, 0, 710011, 0), pet(710011, 1, 710012, 1), pet(710012, 2, 0, 2)},
                                        {{"pet_green"}, {"pet_red"}, {"pet_gold"}}));
        // The second cell is added to the pet's 1000 for the share on the screen: 11.00, 12.00 and
        // 13.00 for levels 1 to 3. The last cell is the food needed, 0 at the top.
        table("dragonlvtable", cellsTable({{1, 100, kFood, 2}, {2, 200, kFood, 3}, {3, 300, kFood, 0}}, {}));
        // 720011 has numbers only in the rate cells and 720012 only in the value cells, matching
        // the [RATE] and [POW] marks in their descriptions.
        table("dragonskill", cellsTable({{720010, 0, 0, 0, 0, 0, 0, 100, 300, 50},
                                         {720011, 1, 1, 1, 100, 100, 50, 0, 0, 0},
                                         {720012, 2, 2, 2, 0, 0, 0, 40, 40, 10}},
                                        {{"ATT_BONUS"}, {"STUN_RATE"}, {"HP_BONUS"}}));
        // The name lists follow the order of their table rows, so a row added in the middle needs
        // its text at the same place.
        table("string_dragonname_en", stringList({"Moss drake", "Ruby drake", "Gold wyrm"}));
        table("string_dragonskillname_en", stringList({"Claw", "Roar", "Scales"}));
        table("string_dragonskilldesc_en", stringList({"Attack +[POW]%", "Stun [RATE]%", "HP +[POW]%"}));
        start();
        // Tests compare popup messages with these exact words, so a text changed here has to
        // change in the tests too. They are in place before the lobby is entered.
        rideTexts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {5, "Yes"},          {6, "No"},          {7, "OK"},          {71, "No network"},   {873, "Quit?"},
            {1478, "Soon"},      {673, "MAXED"},     {836, "Not enough items"},               {1263, "Unlocks at Lv.[num]"},
            {1377, "Unequip"},   {1381, "Equip"},    {1631, "Lv."},      {1775, "Enchanted!"}, {1776, "Enchant failed"},
            {1836, "Empty slot"}, {1846, "Material"}, {1847, "Choose a main pet"}, {1848, "No material"},
            {1849, "Evolve?"},   {1850, "Inject?"},  {1851, "Extract?"}, {1861, "Already known"},
            {1866, "Hatch a pet first"}});
        enterLobby();
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        // A fixed seed after init gives each test the same run of random numbers, whatever ran
        // before it.
        RXRandomUtility::m_randomEngine.seed(51);
        // Fetched after init() so that it points at the profile the test will use.
        profile = user->getPlayerBattleInfo();
        NetDataManager::Instance()->reset();
        // Draws once so that the first button lookup has a frame to search.
        driver->frame();
    }
    // The order is the reverse of setup: the texts go first, then the application stops, and the
    // user data goes last so that it is still there during the stop. The profile pointer is dead
    // afterwards.
    void TearDown() override {
        rideTexts.reset();
        stop();
        UserDataManager::resetInstance();
    }

    // Replaces the whole file of that name in the copied directory; rows are not merged with what
    // was there.
    void table(const std::string& name, const datatable::Table& t) const {
        testsupport::writeTable((into / (name + ".dat")).string(), t);
    }
    // Sets the same chance for enchant levels 0 and 1, each costing 2 items. Level 2 is the top,
    // so its row has neither chance nor cost.
    void enchantChance(int chance) const {
        table("enchantratetable",
              testsupport::cellsTable({{0, chance, kEnchantItem, 2}, {1, chance, kEnchantItem, 2}, {2, 0, kEnchantItem, 0}}, {}));
    }

    LobbyMain* main() const { return lobby()->lobbyMain; }
    PopupManager* box() const { return PopupManager::Instance(); }
    static ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }
    static long long held(int id) { return items()->get(static_cast<ItemInfo::ETYPE>(id)).getInt64(); }
    // Sets the amount held and does not add to it: after give(id, 1), give(id, 10) leaves 10.
    static void give(int id, long long amount) { items()->set(static_cast<ItemInfo::ETYPE>(id), amount); }

    // The nth button of the last frame drawn from a row and frame of a sheet.
    const testsupport::ScreenDriver::Button* button(const RXAnimationInfo* ani, int row, int frame, int nth = 0) const {
        int seen = 0;
        for (const auto& b : driver->buttons())
            if (b.anim == ani && b.row == row && b.frame == frame && seen++ == nth) return &b;
        return nullptr;
    }
    bool tap(const RXAnimationInfo* ani, int row, int frame, int nth = 0) {
        const testsupport::ScreenDriver::Button* b = button(ani, row, frame, nth);
        // A missing and a disabled button give the same false; call button() to tell them apart.
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        // The tap's effect is visible to the next lookup only after this frame, which also makes b
        // out of date.
        driver->frame();
        return true;
    }
    bool shows(const std::string& part) const { return driver->countTexts(part) > 0; }
    // tap() draws a single frame; this moves the driver on by 0.6 so that a change of scene or
    // popup can play out before the next check.
    void settle() { driver->advance(0.6f); }
    // Answers the one-button or two-button popup with its first button.
    bool answerYes() {
        // Returning false with no popup open lets ASSERT_TRUE(answerYes()) prove that the question
        // was asked at all.
        if (!box()->isOpen) return false;
        box()->doButton0();
        settle();
        return true;
    }
    void capture(const std::string& name) { frametest::writeFramePicture(*driver, name); }

    std::filesystem::path into;
    // Held by pointer so that TearDown can end the texts at a chosen moment, before the
    // application stops.
    std::unique_ptr<testsupport::ScopedStringTable> rideTexts;
    PlayerBattleInfo* profile = nullptr;
};

}  // namespace ridetest
