/*
 * Brings up a running application for tests of the hero screen and gives them a known starting
 * point. SetUp writes small tables before start(), enters the lobby, then sets the skills to level
 * 0 and empties the decks. The helpers work on the last painted frame: they look a button up in
 * the driver's list, tap it and draw one more frame. A test that changes the state directly
 * therefore has to draw a frame before it looks for the result. TearDown takes things down in
 * turn, with the user singleton last.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DataTable.h"
#include "battle/PlayerManager.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/OverlayFixture.h"
#include "frame/PopupManager.h"
#include "growth/LobbyHero.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/TableFiles.h"

namespace growthtest {

// The whole application on the sample animations and the fixture tables, in the main lobby
// over the running battle, with eight hero active skills (grades 1 to 8 in list order), none
// owned, and a skill level table whose levels 1, 2, 3 and 4 cost 5, 8, 10 and 12 copies.
class HeroScreen : public frametest::FrameTest {
protected:
    static constexpr int kSkills = 8;
    static constexpr int kHeroButton = 0;

    // The order matters: the tables are on disk before start(), and the values set by hand come
    // after enterLobby() and init(), so that neither can overwrite them. An assertion that fails
    // here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        frametest::dropLeftoverApplication();
        const std::filesystem::path into = copyFixtureTables();
        writeTable(into, "hero_active_skill", [] {
            std::string rows;
            // For i = 4 the row is grade 5, id 4005, collect 0, name_row 1, icon 4. The name row
            // is taken modulo 3 because the name table below holds three strings. The comma goes
            // before each row but the first, which keeps the JSON valid.
            for (int i = 0; i < kSkills; ++i)
                rows += std::string(i ? ", " : "") + "[" + std::to_string(i + 1) + ", " + std::to_string(4001 + i) +
                        ", 0, " + std::to_string(i % 3) + ", " + std::to_string(i) + ", 0, 10, 65000]";
            return R"({"columns": ["grade", "id", "collect", "name_row", "icon", "effect", "bonus", "cooldown"],)"
                   R"( "stringColumns": [], "rows": [)" +
                   rows + "]}";
        }());
        // Going from level 1 to level 4 costs 5 + 8 + 10 = 23 copies, a sum the level-up tests
        // rely on.
        writeTable(into, "skilllvup",
                   R"({"columns": ["level", "copies"], "stringColumns": [],)"
                   R"( "rows": [[0, 1], [1, 5], [2, 8], [3, 10], [4, 12], [5, 15], [6, 20], [7, 25], [8, 30], [9, 40]]})");
        writeTable(into, "string_skillname_en", R"({"strings": ["Whirlwind", "Shield Bash", "Meteor"]})");
        writeTable(into, "string_geargrade_en",
                   R"({"strings": ["Common", "Uncommon", "Rare", "Epic", "Unique", "Legend", "Myth", "Ancient",)"
                   R"( "Divine", "Celestial", "Eternal", "Origin"]})");
        // The equip and level-up tests count the plays of these two sounds.
        for (const char* sound : {"equip0.mp3", "5016.mp3"}) testsupport::ScreenDriver::addSound(sound);
        start();
        // The tests compare messages with these exact texts, so a changed text here needs the same
        // change there.
        heroTexts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {5, "Yes"},         {6, "No"},          {7, "OK"},
            {9, "LEVEL UP!"},   {611, "Unequip"},   {612, "Equip"},
            {836, "Not enough diamonds"},           {1217, "Deck [n]"},
            {1234, "Skill bonus +[n]%"},            {1237, "Bonus"},
            {1264, "Next job at Lv.[num]"},         {1266, "Final job"},
            {1478, "Soon"},     {1556, "No skills yet. Summon?"},
            {1586, "Not enough copies"},            {1587, "The deck is full"},
            {1631, "Lv."},      {71, "No network"}, {873, "Quit?"}});
        enterLobby();
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        // saved() reads the pending documents of this manager, so whatever entering the lobby
        // queued is dropped before the test starts.
        NetDataManager::Instance()->reset();
        // skills() goes through profile, so this has to be set before the first use of skills() on
        // the next line.
        profile = user->getPlayerBattleInfo();
        ASSERT_EQ(static_cast<int>(skills()->activeSkills.size()), kSkills);
        for (const auto& s : skills()->activeSkills) {
            s->level = 0;
            s->copies = 0;
            s->calBaseStat();
        }
        // A deck holds positions in activeSkills, and -1 marks an empty place.
        for (auto& deck : skills()->decks) deck.fill(-1);
        skills()->currentDeck = 0;
        skills()->slotOpen.fill(1);
        hero = lobby()->lobbyHero;
        ASSERT_NE(hero, nullptr);
        // Paints once, so that the first lookup of a button has a frame to search.
        driver->frame();
    }
    void TearDown() override {
        heroTexts.reset();
        stop();
        UserDataManager::resetInstance();
    }

    // A failed assertion returns from this helper alone, and SetUp carries on with its next line.
    // The call at the end is qualified because the plain name would find this function instead.
    static void writeTable(const std::filesystem::path& into, const std::string& name, const std::string& json) {
        datatable::Table table;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(json, &table, &error)) << name << ": " << error;
        testsupport::writeTable((into / (name + ".dat")).string(), table);
    }

    SkillBattleInfo* skills() const { return profile->getSkillBattleInfo(); }
    SkillInfo* skill(int i) const { return skills()->activeSkills[static_cast<std::size_t>(i)].get(); }
    // Owns skill i at a level with copies on hand (and a grade when given).
    SkillInfo* own(int i, int level = 1, int copies = 0, int grade = -1) {
        SkillInfo* s = skill(i);
        s->level = level;
        s->copies = copies;
        // The default of -1 keeps the grade from the table, which is i + 1, while 0 would be
        // written as a grade.
        if (grade >= 0) s->set(SkillInfo::GRADE, grade);
        s->calBaseStat();
        return s;
    }
    LobbyMain* main() const { return lobby()->lobbyMain; }
    PopupManager* box() const { return PopupManager::Instance(); }
    std::map<std::string, Json::Value> saved() const { return NetDataManager::Instance()->pendingSaveData(); }

    // The bottom bar's hero button as painted in the last frame.
    bool tapHeroButton() {
        // The pointer leads into the list of the last frame, so it is used for the tap and not
        // after the next frame.
        const testsupport::ScreenDriver::Button* b = driver->findButton(4, kHeroButton, main()->menuAni);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    void openHero() {
        ASSERT_TRUE(tapHeroButton());
        ASSERT_EQ(main()->state, LobbyMain::kTabHero);
    }
    // The nth button of the last frame drawn from a row of "velmarch_menu" (or another sheet).
    const testsupport::ScreenDriver::Button* heroButton(int row, int frame, int nth = 0,
                                                        const RXAnimationInfo* ani = nullptr) const {
        // Without a sheet the search covers hero->menuAni; popup buttons need their own sheet,
        // such as menu1Ani.
        if (!ani) ani = hero->menuAni;
        int seen = 0;
        // The counter comes last in the condition, so it moves on for matching buttons alone. With
        // nth = 1 the first match is passed over and the second returned.
        for (const auto& b : driver->buttons())
            if (b.anim == ani && b.row == row && b.frame == frame && seen++ == nth) return &b;
        return nullptr;
    }
    bool tap(int row, int frame, int nth = 0, const RXAnimationInfo* ani = nullptr) {
        const testsupport::ScreenDriver::Button* b = heroButton(row, frame, nth, ani);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    void openSkills() {
        openHero();
        ASSERT_TRUE(tap(23, 9));  // the skills tab
        ASSERT_EQ(hero->state, LobbyHero::kTabSkills);
    }
    // Taps grid cell k where the last frame drew it (after the pop-in).
    bool tapCell(int k) {
        const float s = g->scale, pitch = 120.0f * s;
        // Five columns of 120 units stand centred on the screen. At scale 1, cell 7 is in column 2
        // of row 1, and its x is centerX - 300 + 240 + 60 = centerX.
        const float x = g->centerX - pitch * 5 / 2.0f + pitch * static_cast<float>(k % 5) + pitch / 2.0f;
        const float y = static_cast<float>(g->getScrollMenuPos(&hero->skillScroll, k / 5));
        // There is no button to hit while the cell has not grown yet, and the caller gets false
        // instead of a tap into nothing.
        if (!driver->buttonAt(x, y)) return false;
        driver->tap(x, y);
        driver->frame();
        return true;
    }
    void settle() { driver->advance(0.6f); }
    int countTexts(const std::string& part) const { return driver->countTexts(part); }
    bool shows(const std::string& part) const { return countTexts(part) > 0; }
    // With RX_TEST_PICTURES set, the last frame as a picture in that folder.
    void capture(const std::string& name) { frametest::writeFramePicture(*driver, name); }

    std::unique_ptr<testsupport::ScopedStringTable> heroTexts;
    // Both pointers are borrowed: SetUp fills them, and they are not to be used once TearDown has
    // begun.
    PlayerBattleInfo* profile = nullptr;
    LobbyHero* hero = nullptr;
};

}  // namespace growthtest
