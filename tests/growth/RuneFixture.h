/*
 * Writes a 30-rune content set to disk, starts the application on it, enters the lobby and gives
 * tests the profile and the rune screen to work on. The tables have to be written before start,
 * and the profile and screen pointers are taken after the lobby is entered and the user data
 * initialised. A test then prepares runes, coins and sets directly in the profile, calls
 * openRunes, and presses buttons through tap, which looks them up in the rune screen's own
 * animation. TearDown releases the texts, the application and the user data in that order.
 */
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "growth/GrowthScreenFixture.h"
#include "growth/LobbyRune.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RuneInfo.h"
#include "player/UserDataManager.h"

namespace growthtest {

// The whole application on the sample animations and the fixture tables, in the main lobby
// over the running battle, with 30 runes (7001 to 7030, five of each slot kind in kind
// order; collection 100 a level, ability value 200, cost 100 + 50 x (level + 1)) and a
// summon table of three rows (100, 200 and 300 coins), fewer rows than runes.
class RuneScreen : public GrowthScreenTest {
protected:
    static constexpr int kRunes = 30;
    // Rows of the rune screen's animation, used by button and tap: the main view, the detail popup
    // and the set list.
    static constexpr int kMainRow = 110;
    static constexpr int kDetailRow = 111;
    static constexpr int kPopupRow = 112;

    void SetUp() override {
        frametest::dropLeftoverApplication();
        const std::filesystem::path into = copyFixtureTables();
        std::string rows, names, descs;
        for (int i = 0; i < kRunes; ++i) {
            const std::string n = std::to_string(i);
            // Rune i gets id 7001 + i and kind i / 5, so i = 7 gives 7008 of kind 1 and i = 29
            // gives 7030 of kind 5. The icon wraps after 12, and the name and description columns
            // hold the index i into the string tables written below.
            rows += std::string(i ? ", " : "") + "[" + std::to_string(7001 + i) + ", " + std::to_string(i / 5) + ", " +
                    std::to_string(i % 12) + ", " + n + ", " + n + R"(, 100, 300, 200, 100, 50, "ATT"])";
            names += std::string(i ? ", " : "") + "\"Rune " + n + "\"";
            descs += std::string(i ? ", " : "") + "\"About rune " + n + "\"";
        }
        writeTable(into, "runetable",
                   R"({"columns": ["id", "kind", "icon", "name", "desc", "collection", "display", "value", "base",)"
                   R"( "step"], "stringColumns": ["type"], "rows": [)" +
                       rows + "]}");
        // Summon levels 0 to 2 have a row each, so a level such as 29 lies past the table and
        // tests the price used there.
        writeTable(into, "runesummon",
                   R"({"columns": ["level", "coin"], "stringColumns": [], "rows": [[0, 100], [1, 200], [2, 300]]})");
        writeTable(into, "string_rune_name_en", R"({"strings": [)" + names + "]}");
        writeTable(into, "string_rune_desc_en", R"({"strings": [)" + descs + "]}");
        testsupport::ScreenDriver::addSound("equip0.mp3");
        start();
        runeTexts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {5, "Yes"},          {6, "No"},           {7, "OK"},          {71, "No network"},   {873, "Quit?"},
            {611, "Unequip"},    {612, "Equip"},      {793, "summoned!"}, {1234, "Bonus +[n]%"}, {1236, "Effect"},
            {1246, "Not owned"}, {1249, "Kind A"},    {1250, "Kind B"},   {1251, "Kind C"},     {1252, "Kind D"},
            {1253, "Kind E"},    {1254, "Kind F"},    {1478, "Soon"},     {1631, "Lv."}});
        enterLobby();
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        NetDataManager::Instance()->reset();
        profile = user->getPlayerBattleInfo();
        // Checked here because runeAt indexes the list without a bounds check: i must stay within
        // 0 to 29.
        ASSERT_EQ(static_cast<int>(profile->getRuneList().size()), kRunes);
        rune = lobby()->lobbyRune;
        ASSERT_NE(rune, nullptr);
        setCoins(0);
        driver->frame();
    }
    void TearDown() override {
        runeTexts.reset();
        stop();
        UserDataManager::resetInstance();
    }

    ItemInfo* items() const { return UserDataManager::Instance()->getItemInfo(); }
    long long coins() const { return items()->get(ItemInfo::RUNE_COIN).get(); }
    void setCoins(long long n) const { items()->set(ItemInfo::RUNE_COIN, n); }
    RuneInfo* runeAt(int i) const { return profile->getRuneList()[static_cast<std::size_t>(i)].get(); }
    // Makes a rune owned by writing its level, without paying coins. calBaseStat has to follow,
    // since BONUS and the ability's level come from it.
    RuneInfo* own(int i, int level = 1) const {
        RuneInfo* r = runeAt(i);
        r->set(RuneInfo::LEVEL, level);
        r->calBaseStat();
        return r;
    }
    // Returns the set itself, not a copy, so a test can fill a place by assigning a rune id.
    std::array<int, PlayerBattleInfo::kRunePlaces>& set(int n) const {
        return profile->runeDecks[static_cast<std::size_t>(n)];
    }

    // Tab 9 through the main lobby's rune entry.
    void openRunes() {
        // One frame passes before the tab is checked and another before the test looks for
        // buttons. A failed ASSERT leaves this helper but not the calling test, which runs on.
        main()->doButtonShowRuneMenu(1);
        driver->frame();
        ASSERT_EQ(main()->state, LobbyMain::kTabRune);
        driver->frame();
    }
    // nth tells apart buttons that share a row and frame, as the six slots do with frame 4 of the
    // main row.
    const Button* button(int row, int frame, int nth = 0) const { return buttonOf(rune->menuAni, row, frame, nth); }
    bool tap(int row, int frame, int nth = 0) { return tapOf(rune->menuAni, row, frame, nth); }

    std::unique_ptr<testsupport::ScopedStringTable> runeTexts;
    PlayerBattleInfo* profile = nullptr;
    LobbyRune* rune = nullptr;
};

}  // namespace growthtest
