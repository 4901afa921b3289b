/*
 * Runs the whole application on small tables written for the tests and drives it through its drawn
 * buttons. SetUp puts the tables in place, starts the application, enters the lobby and rebuilds
 * the user's profile; the accessors then reach the managers through that profile. Taps look up
 * buttons from the last drawn frame, so a test that changes state directly has to draw a frame
 * before it taps. Saves and logs are cleared at the end of SetUp, so that a test reads back what
 * came after.
 */
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DataTable.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "growth/GemInfo.h"
#include "growth/GemManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/LobbyGodWeapon.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/TableFiles.h"

namespace growthtest {

// The whole application on the sample animations and the fixture tables, in the main lobby
// over the running battle, with the god weapon content open and the god-weapon unit 1029 in
// the army. The normal god weapon 9001 levels 0 to 5 with item 300050 (needs 2, 5, 5, 5 at
// levels 1 to 4); the special one 9002 needs item 300051 (1 at level 0, 2 at level 1, 4 at
// level 2, its maximum). Gems: grades 2 to 4 (exp base 100, 150, 200, step 20), one main row per
// kind and slot (attack bonus on even slots, HP bonus on odd ones, 10 at grade 2 + 5 per
// grade), sets of attack, HP and defence bonus.
class GodWeaponScreen : public frametest::FrameTest {
protected:
    // The first id is the item in each row of the godweaponlvuptable written in SetUp, so the two
    // must change together.
    static constexpr int kNormalItem = 300050, kSpecialItem = 300051;

    // The order matters: the tables must be on disk before start(), and the profile pointer may
    // only be taken after init() has rebuilt the profile.
    void SetUp() override {
        frametest::dropLeftoverApplication();
        const std::filesystem::path into = copyFixtureTables();
        // Each row lists its number columns first and then its string columns, here 14 numbers and
        // the animation name. The share column is 5000 for unit 1001 and 0 for the god-weapon unit
        // 1029.
        writeTable(
            into, "unitdata",
            R"({"columns": ["id", "name_row", "portrait", "attack_type", "grade", "c5", "c6", "move", "share",)"
            R"( "attack_speed", "bonus_per_level", "party_effect", "skill_slot", "c13"], "stringColumns": ["ani"],)"
            R"( "rows": [[1001, 0, 0, 1, 1, 0, 2, 10, 5000, 9000, 100, 1, 4, 0, "unit_1001"],)"
            R"( [1029, 0, 0, 1, 1, 0, 2, 10, 0, 9000, 0, 0, 4, 0, "unit_1029"]]})");
        // A row's count is the price of leaving that level: row 2 asks for 5 items to reach level
        // 3. Level 5 is the maximum, and its count is 0.
        writeTable(into, "godweaponlvuptable",
                   R"({"columns": ["level", "hero_bonus", "item", "count"], "stringColumns": [], "rows": [)"
                   R"([0, 0, 300050, 1], [1, 100, 300050, 2], [2, 200, 300050, 5], [3, 300, 300050, 5],)"
                   R"( [4, 400, 300050, 5], [5, 500, 300050, 0]]})");
        // The need of a level is base + step x (level - 1). A grade 3 gem asks 150 at level 1, 170
        // at level 2 and 210 at level 4, the figures the level-up preview is checked against.
        writeTable(into, "gemexptable",
                   R"({"columns": ["grade", "base", "step", "subs"], "stringColumns": [],)"
                   R"( "rows": [[2, 100, 20, 1], [3, 150, 20, 1], [4, 200, 20, 1]]})");
        writeTable(into, "gemgradetable",
                   R"({"columns": ["grade", "key", "weight"], "stringColumns": [],)"
                   R"( "rows": [[2, 1, 10000], [3, 1, 10000], [4, 1, 10000]]})");
        // Upper and lower are equal, which leaves 100 as the one value between them.
        writeTable(into, "gemsubability",
                   R"({"columns": ["key", "upper", "lower"], "stringColumns": ["type"],)"
                   R"( "rows": [[1, 100, 100, "DEF_BONUS"]]})");
        std::string mains;
        // The nesting fixes the row numbers: a kind and slot land on row kind x 6 + slot, so kind
        // 2, slot 1 is row 13. Gem documents and addGem refer to main rows by that number, so a
        // changed loop order would give gems the wrong ability. The growth of 1000 is in
        // ten-thousandths: 15 grows by 1.5 and truncates to 16.
        for (int kind = 0; kind < 3; ++kind)
            for (int slot = 0; slot < 6; ++slot)
                mains += std::string(mains.empty() ? "" : ", ") + "[" + std::to_string(kind) + ", 0, " +
                         std::to_string(slot) + ", 10000, 10, 15, 20, 25, 30, 35, 1000, \"" +
                         (slot % 2 ? "HP_BONUS" : "ATT_BONUS") + "\"]";
        writeTable(into, "gemdefaultstat",
                   R"({"columns": ["kind", "c1", "slot", "weight", "g2", "g3", "g4", "g5", "g6", "g7", "growth"],)"
                   R"( "stringColumns": ["type"], "rows": [)" +
                       mains + "]}");
        // Set level 0 is worth 300. Two worn gems of a kind reach it, and with one left the set
        // level is -1.
        writeTable(
            into, "gemsetability",
            R"({"columns": ["kind", "l0", "l1", "l2"], "stringColumns": ["type"], "rows": [)"
            R"([0, 300, 600, 1000, "ATT_BONUS"], [1, 300, 600, 1000, "HP_BONUS"], [2, 300, 600, 1000, "DEF_BONUS"]]})");
        for (const char* sound : {"5016.mp3"}) testsupport::ScreenDriver::addSound(sound);
        start();
        // Tests search the screen for these texts, so a changed entry such as "Max Level" or
        // "Soon" needs the same change in the hasText checks.
        screenTexts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{5, "Yes"},
                                                                                                  {6, "No"},
                                                                                                  {7, "OK"},
                                                                                                  {10, "Level Up"},
                                                                                                  {611, "Unequip"},
                                                                                                  {612, "Equip"},
                                                                                                  {673, "Max Level"},
                                                                                                  {1478, "Soon"},
                                                                                                  {1631, "Lv."},
                                                                                                  {71, "No network"},
                                                                                                  {873, "Quit?"}});
        enterLobby();
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        // Drops the saves and logs produced by starting up, which would otherwise show up in
        // saved() and lastLog().
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        profile = user->getPlayerBattleInfo();
        weapons()->contentOpen = 1;
        // The rebuilt profile's army takes the field, as after a login.
        if (PlayerManager* battle = PlayerManager::getActive())
            if (!battle->slots[PlayerManager::kHeroSlot]) battle->addMyTeamForNormalBattle(false);
        driver->frame();
    }
    // The string table override ends while the application is still up, and the user data goes
    // last. The profile pointer must not be used after that.
    void TearDown() override {
        screenTexts.reset();
        stop();
        UserDataManager::resetInstance();
    }

    // A bad table is a fatal failure, but the assertion only returns from this helper, not from
    // SetUp. The inner call has to stay qualified, because the plain name would find this member
    // instead.
    static void writeTable(const std::filesystem::path& into, const std::string& name, const std::string& json) {
        datatable::Table table;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(json, &table, &error)) << name << ": " << error;
        testsupport::writeTable((into / (name + ".dat")).string(), table);
    }

    LobbyMain* main() const { return lobby()->lobbyMain; }
    LobbyGodWeapon* screen() const { return lobby()->lobbyGodWeapon; }
    GodWeaponManager* weapons() const { return profile->getGodWeaponManager(); }
    GemManager* gems() const { return profile->getGemManager(); }
    // Takes the first entry of its list, as special() does, so both need loaded god weapon tables.
    // The normal list owns its weapons, while the special list holds plain pointers.
    PlayerInfo* normal() const { return weapons()->godWeapons.front().get(); }
    PlayerInfo* special() const { return weapons()->specialGodWeapons.front(); }
    static ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }
    static long long held(int id) { return items()->get(static_cast<ItemInfo::ETYPE>(id)).get(); }
    static void hold(int id, int n) { items()->set(static_cast<ItemInfo::ETYPE>(id), n); }
    // Returns a copy, so indexing it with a missing name adds an entry to the copy alone. Tests
    // check count() first to tell a missing document from an empty one.
    std::map<std::string, Json::Value> saved() const { return NetDataManager::Instance()->pendingSaveData(); }
    // With no log yet this is a null Json value, whose members read as 0 through asInt().
    static Json::Value lastLog() {
        const Json::Value& logs = LogManager::Instance()->getLogs();
        return logs.empty() ? Json::Value() : logs[logs.size() - 1];
    }

    // The lobby's god weapon entry, then a frame of the screen.
    void open() {
        // The frame after the call is what makes the tab's buttons available to button() and
        // tap().
        main()->doButtonShowGodWeaponInfoPopup(1);
        driver->frame();
        ASSERT_EQ(main()->state, LobbyMain::kTabGodWeapon);
    }
    // The nth button of the last frame drawn from a row and frame of the screen's sheet.
    const testsupport::ScreenDriver::Button* button(int row, int frame, int nth = 0) const {
        return driver->findFrameButton(screen()->menuAni, row, frame, nth);
    }
    // False means that the button is not on the last frame or is drawn disabled; button() tells
    // the two apart. After a tap one frame is drawn, so the next lookup sees the result, but
    // animations need a further advance().
    bool tap(int row, int frame, int nth = 0) {
        const auto* b = button(row, frame, nth);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    bool tapTab(int tab) {
        // The selected tab is drawn from the On frames and the others from the Off frames, both
        // offset by the tab number. With tab 1 selected, tab 2 is found at kFrameTabOff + 2.
        const int frame =
            (tab == screen()->headerTab ? LobbyGodWeapon::kFrameTabOn : LobbyGodWeapon::kFrameTabOff) + tab;
        return tap(LobbyGodWeapon::kRowFrame, frame);
    }
    // The team actors of unit 1029 in the running battle.
    int godWeaponActors() const {
        // Without an active battle the loop does not run and the count is 0. Only side 0 counts,
        // so an enemy with the same id would not.
        PlayerManager* battle = PlayerManager::getActive();
        int n = 0;
        for (int i = 0; battle && i < PlayerManager::kFieldSlots; ++i)
            if (Player* a = battle->slots[static_cast<std::size_t>(i)])
                n += a->side == 0 && a->dataId() == LobbyGodWeapon::kGodWeaponUnitId;
        return n;
    }
    // A gem as the document would load it: kind, slot, grade, level and main row kind x 6 + slot.
    GemInfo* addGem(int kind, int slot, int grade, int level = 1) {
        // The main row has to be set before calBaseStat(), which works out the gem's values. The
        // manager's list owns the gem; the returned pointer survives later growth of the list but
        // not the gem's removal.
        auto g = std::make_unique<GemInfo>();
        g->set(GemInfo::KIND, kind);
        g->set(GemInfo::SLOT, slot);
        g->set(GemInfo::GRADE, grade);
        g->set(GemInfo::LEVEL, level);
        g->mainBuff->set(BuffInfo::DATA_ID, kind * 6 + slot);
        g->calBaseStat();
        gems()->gems.push_back(std::move(g));
        return gems()->gems.back().get();
    }
    void capture(const std::string& name) { ASSERT_TRUE(driver->writePicture(name)); }

    // Not owned. It is null until SetUp has run, and most accessors above go through it.
    PlayerBattleInfo* profile = nullptr;
    std::unique_ptr<testsupport::ScopedStringTable> screenTexts;
};

}  // namespace growthtest
