#pragma once
// The store's summon tab as a player reaches it: the whole application logged in to the local
// game server, the store opened from the lobby's bottom bar, with summon tables a test can
// replace and a reference engine seeded like the game's.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "DataTable.h"
#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyServerFixture.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"
#include "support/TableFiles.h"

namespace storetest {

// One summon level's rates of grades 0 to 7, per 100,000.
using Rates = std::array<int, 8>;
// Rows of a summon table: grade, data id.
using SummonRows = std::vector<std::pair<int, int>>;

// What the game's draw must give for a seed: per pull the grade and the row picked.
struct ReferencePull {
    int grade = 0;
    int id = 0;
};
inline std::vector<ReferencePull> referencePulls(unsigned seed, int pulls, const Rates& rates, const SummonRows& rows) {
    std::mt19937 engine(seed);
    std::vector<ReferencePull> out;
    for (int p = 0; p < pulls; ++p) {
        const int v = RXRandomUtility::getRandomIntValue(0, 99999, engine);
        int grade = 0, sum = 0;
        for (int g = 7; g >= 1; --g) {
            if (rates[static_cast<std::size_t>(g)] == 0) continue;
            sum += rates[static_cast<std::size_t>(g)];
            if (v < sum) {
                grade = g;
                break;
            }
        }
        std::vector<int> ids;
        for (const auto& [g, id] : rows)
            if (g == grade) ids.push_back(id);
        if (ids.empty()) continue;
        const int pick = ids.size() == 1 ? 0 : RXRandomUtility::getRandomIntValue(0, int(ids.size()) - 1, engine);
        out.push_back({grade, ids[static_cast<std::size_t>(pick)]});
    }
    return out;
}

class SummonStore : public lobbytest::ServerLobbyTest {
protected:
    static constexpr int kUnits = 1, kSkills = 0;
    // Level rows: level, experience needed, rates of grades 0 to 7.
    static std::vector<std::vector<int>> defaultLevels() {
        return {{1, 100, 40000, 30000, 15000, 8000, 4000, 2000, 800, 200},
                {2, 100, 40000, 30000, 15000, 8000, 4000, 2000, 800, 200},
                {3, 40, 40000, 30000, 15000, 8000, 4000, 2000, 800, 200},
                {4, 50, 40000, 30000, 15000, 8000, 4000, 2000, 800, 200}};
    }
    // Every grade has a row: the fixture's units 1001 to 1004, skills 4001 to 4003.
    SummonRows unitRows{{0, 1001}, {1, 1001}, {1, 1002}, {2, 1002}, {3, 1004}, {4, 1004},
                        {5, 1004}, {6, 1003}, {7, 1004}};
    SummonRows skillRows{{0, 4001}, {1, 4002}, {2, 4003}, {3, 4003}, {4, 4003}, {5, 4003}, {6, 4002}, {7, 4003}};

    void SetUp() override {
        ServerLobbyTest::SetUp();
        std::map<int, std::string> rows{{kYes, "Yes"},       {kNo, "No"}, {kOk, "OK"}, {kSoon, "Soon"},
                                        {1557, "Pay with jewels?"}, {1607, "No jewels"},
                                        {1614, "Summon? [num] a ticket"}, {1631, "Lv."}};
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
        for (const char* sound : {"9012.mp3", "5016.mp3"}) testsupport::ScreenDriver::addSound(sound);
        // The records every summonable id needs (the lobby here was entered without a download).
        if (!skills()) profile()->init();
        if (skills()->activeSkills.empty()) skills()->initSkillInfo();
        for (int id : {1001, 1002, 1003, 1004})
            if (!unit(id)) profile()->addUnit(id, 0);
        writeLevels(defaultLevels());
        writeSummonTables();
        store()->open = 1;
        store()->set(StoreManager::DIAMOND_PER_TICKET, 10);
        store()->dailyAdSummons = 5;
        store()->tamselAdSummonLeft = store()->skillAdSummonLeft = 5;
        // Two screens later the store has its own input: away from the store first.
        openStore();
    }

    StoreManager* store() const { return player()->getStoreManager(); }
    LobbyStore* screen() const { return lobby()->lobbyStore; }
    ItemInfo* items() const { return player()->getItemInfo(); }
    PlayerBattleInfo* profile() const { return player()->getPlayerBattleInfo(); }
    SkillBattleInfo* skills() const { return profile()->getSkillBattleInfo(); }
    PlayerInfo* unit(int id) const { return profile()->findUnit(id, 0); }
    SkillInfo* skill(int id) const { return skills()->findSkill(id, false); }
    long long held(int id) const { return items()->getAmount(id).getInt64(); }

    void writeLevels(const std::vector<std::vector<int>>& levels) {
        testsupport::writeTable(dataPath("summonunitandskill"), testsupport::cellsTable(levels, {}));
        GameManager::Instance()->loadExcelData();
    }
    void writeSummonTables() {
        auto cells = [](const SummonRows& rows) {
            std::vector<std::vector<int>> out;
            for (const auto& [g, id] : rows) out.push_back({g, id});
            return testsupport::cellsTable(out, {});
        };
        testsupport::writeTable(dataPath("unitsummontable"), cells(unitRows));
        testsupport::writeTable(dataPath("skillsummontable"), cells(skillRows));
    }
    // Every pull grade 0, which only the given unit or skill has.
    void onlyGradeZero(SummonRows& rows, int id) {
        rows = {{0, id}};
        writeSummonTables();
    }
    std::string dataPath(const std::string& name) const {
        return frametest::FrameTest::paths.resourceRoot() + "res/Data/" + name + ".dat";
    }

    // From the main tab through the bottom bar's store button, then the intro's frames.
    void openStore() {
        if (popup()->isOpen) closeBox();
        for (int i = 0; i < 3 && main()->state == LobbyMain::kTabStore; ++i) main()->doButtonMainMenu(5);
        driver->frame();
        ASSERT_TRUE(tapBar(5)) << "the store button";
        ASSERT_EQ(main()->state, LobbyMain::kTabStore);
        driver->frames(20);
    }
    // Buttons of the store's own sheet drawn this frame.
    const Button* storeButton(int row, int frame) const {
        for (const Button& b : driver->buttons())
            if (b.anim == screen()->menu1Ani && b.row == row && b.frame == frame) return &b;
        return nullptr;
    }
    const Button* summonButton() const { return storeButton(17, 8); }
    const Button* adButton() const { return storeButton(17, 7); }
    // Taps the panel's summon button; false when it is not there or takes no input.
    bool pressSummon() {
        driver->frame();
        const Button* b = summonButton();
        if (!b || !b->enabled) return false;
        return driver->tapButton(*b);
    }
    // Both warnings off for this weekday, as a player who ticked the boxes.
    void warningsOff() {
        if (screen()->summonWarning) screen()->doButtonOnOffSummonWarning();
        if (screen()->summonDiaWarning) screen()->doButtonOnOffSummonDiaWarning();
    }
    void holdTickets(int kind, int n) {
        items()->set(kind == kUnits ? ItemInfo::UNIT_SUMMON_TICKET : ItemInfo::SKILL_SUMMON_TICKET, n);
    }
    void holdDiamonds(int paid, int free = 0) {
        items()->set(ItemInfo::JEWEL, paid);
        items()->set(ItemInfo::BONUS_JEWEL, free);
    }
    // Frames until the shown results are all revealed and no card is open.
    bool revealAll() {
        return driver->runUntil([this] { return screen()->summonResultsShown; }, std::chrono::seconds(30));
    }
    // The labels of this frame containing part.
    int count(const std::string& part) const { return driver->countTexts(part); }
};

}  // namespace storetest
