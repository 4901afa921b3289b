/*
 * Checks how an id leads to a table row, a name and a description. The id's range gives its kind,
 * the kind gives the table and its key column, and the first row with the id there answers; names
 * and descriptions then go through a row number into a text table of the current language. The
 * tables are read when the registry is first used and kept, so a test writes its files first,
 * resets GameManager and then asks. Vehicles differ: their names come from the player's own
 * records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "growth/VehicleManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

// The cases sit mostly at the edges of ranges, such as 7599 and 7600. An id below 1000, negative
// ones included, is kind 1, and the last range has no upper end. The 64-bit case matters because
// 4294967301 cut to 32 bits would be 5, which is kind 1 and not 34.
TEST(GameManagerKinds, AnIdsRangeGivesItsKind) {
    const std::vector<std::pair<int, int>> cases = {
        {999, 1},     {-5, 1},      {0, 1},         {1000, 2},      {1999, 2},      {2000, 5},
        {4500, 8},    {7599, 10},   {7600, 4},      {7999, 4},      {8000, 11},     {10000, 3},
        {16000, 30},  {83000, 36},  {89999, 38},    {90000, 23},    {300001, 27},   {410000, 35},
        {720000, 19}, {800000, 13}, {10100000, 32}, {10299999, 33}, {10300000, 34}, {2147483647, 34},
    };
    for (auto [id, kind] : cases) EXPECT_EQ(GameManager::getDataKind(id), kind) << id;
    // A value holder beyond the int range is judged on its 64-bit value.
    EXPECT_EQ(GameManager::getDataKind(RXCryptoInteger(4294967296LL + 5)), 34);
    EXPECT_EQ(GameManager::getDataKind(RXCryptoInteger(300002)), 27);
}

// A registry over tables written into a fresh resource folder.
class GameManagerTables : public ::testing::Test {
protected:
    testsupport::ScopedPlatformPaths paths;

    void write(const std::string& name, const datatable::Table& table) {
        testsupport::writeTable(paths.resourceRoot() + "res/Data/" + name + ".dat", table);
    }
    // The registry keeps what it read, so without this reset the next test would be answered from
    // tables of a folder that is gone.
    void TearDown() override {
        GameManager::resetInstance();
        UserDataManager::resetInstance();
    }
};

TEST_F(GameManagerTables, LookupsFindTheRowByTheKindsKeyColumn) {
    // "money" keys on column 1; the name row is column 2 of "string_item_name_en".
    write("money", testsupport::cellsTable({{0, 300001, 1}, {1, 300002, 0}, {2, 300002, 2}}, {{"g"}, {"j"}, {"x"}}));
    write("string_item_name_en", testsupport::stringList({"Jewel", "Gold"}));
    write("unitdata", testsupport::cellsTable({{1000, 1, 55}}, {{"Knight"}}));
    write("string_unitname_en", testsupport::stringList({"", "Knight"}));
    // A relic has no name of its own: column 6 holds a skill id. 410000 leads to 3001, found in
    // column 1 of "passive_skill", whose column 3 names text row 1, "Iron Will".
    write("relic", testsupport::cellsTable({{410000, 0, 0, 0, 0, 0, 3001}, {410001, 0, 0, 0, 0, 0, 410001}}, {}));
    write("passive_skill", testsupport::cellsTable({{0, 3001, 0, 1}}, {}));
    write("string_skill_name_en", testsupport::stringList({"", "Iron Will"}));
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();

    EXPECT_EQ(g->getData(300002, 0), 1);  // the first of two rows with the key wins
    EXPECT_EQ(g->getStrData(300001, 0), "g");
    // Column 2 of the row for 300001 is 1, and row 1 of the item names is "Gold". The tables are
    // deliberately not in the same order, so using the data row's own index would give "Jewel".
    EXPECT_EQ(g->getName(300001), "Gold");
    EXPECT_EQ(g->getName(300002), "Jewel");
    EXPECT_EQ(g->getDesc(300002), "");  // no description table written
    EXPECT_EQ(g->getData(RXCryptoInteger(1000), 2), 55);
    EXPECT_EQ(g->getName(1000), "Knight");
    EXPECT_EQ(g->getDesc(1000), "Knight");  // a unit's description is its name
    EXPECT_EQ(g->getName(410000), "Iron Will");
    EXPECT_EQ(g->getData(410000, 6), 3001);
    EXPECT_EQ(g->getStrData(410000, 0), "");
    // A relic whose skill cell names a relic is looked up as a skill, not followed round.
    EXPECT_EQ(g->getName(410001), "");

    for (auto [id, column] : std::vector<std::pair<int, int>>{{300077, 0},  // no row
                                                              {300001, 9},  // no such column
                                                              {300001, -1},
                                                              {7600, 0},  // vehicles have no table
                                                              {500000, 0}}) {
        // A number that cannot be found is -1 for a missing row, column or table alike, so a
        // caller cannot tell these from each other or from a cell that holds -1.
        EXPECT_EQ(g->getData(id, column), -1) << id << "/" << column;
    }
    EXPECT_EQ(g->getName(300077), "");
    EXPECT_EQ(g->getName(7600), "");
}

// A missing file and an unknown name both give a table with no rows, so callers can use the
// returned reference without a check.
TEST_F(GameManagerTables, MissingFilesAreEmptyTables) {
    GameManager* g = GameManager::Instance();
    EXPECT_EQ(g->getTable("rewardtable").rowCount, 0);
    EXPECT_EQ(g->getTable("no such table").rowCount, 0);
    EXPECT_EQ(g->getData(300001, 0), -1);
    EXPECT_EQ(g->getName(300001), "");
}

TEST_F(GameManagerTables, EveryTabledKindFindsItsRowByItsKeyColumn) {
    // Row 0 holds the id in the other of columns 0 and 1, row 1 in the key column; column 2
    // tells the rows apart.
    struct Case {
        const char* table;
        int id;
        int keyColumn;
    };
    const std::vector<Case> cases = {
        {"new_hero_table", 5, 1},
        {"unitdata", 1001, 0},
        {"active_skill", 2001, 1},
        {"passive_skill", 3001, 1},
        {"hero_active_skill", 4001, 1},
        {"job_passive_skill", 5001, 0},
        {"etc_skill", 6001, 1},
        {"runetable", 7001, 0},
        {"wingdata", 8001, 0},
        {"godweapondata", 9001, 0},
        {"enemy", 10001, 0},
        {"herocostumetable2", 16001, 0},
        {"extra_item", 60001, 1},
        {"labtable", 81001, 0},
        {"wingtrait", 82001, 0},
        {"dailyquest", 83001, 0},
        {"repeatablequest", 84001, 0},
        {"promotionquest", 85001, 0},
        {"money", 300001, 1},
        {"relic", 410001, 0},
        {"dragonegg", 700001, 0},
        {"dragontable", 710001, 0},
        {"dragonskill", 720001, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> decoy = {0, 0, 111}, keyed = {0, 0, 222};
        // 1 - keyColumn is the other of the two columns. The decoy stands first, so a lookup in
        // the wrong column would find it and answer 111 where 222 is expected.
        decoy[1 - c.keyColumn] = c.id;
        keyed[c.keyColumn] = c.id;
        write(c.table, testsupport::cellsTable({decoy, keyed}, {{"first"}, {"keyed"}}));
    }
    // The reset comes after the last write because the tables are read once; a table written later
    // would stay unseen.
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();
    for (const Case& c : cases) {
        EXPECT_EQ(g->getData(c.id, 2), 222) << c.table;
        // Relics keep their text cells to themselves.
        EXPECT_EQ(g->getStrData(c.id, 0), c.id == 410001 ? "" : "keyed") << c.table;
    }
}

TEST_F(GameManagerTables, NamesAndDescriptionsFollowTheKindsColumns) {
    write("labtable", testsupport::cellsTable({{81001, 0, 1}}, {}));
    write("string_researchdesc_en", testsupport::stringList({"", "Faster farms"}));
    // Heroes and enemies get no name from here. Their cells hold 1 and row 1 of the unit names has
    // a text, so a lookup that went there by mistake would show.
    write("new_hero_table", testsupport::cellsTable({{0, 5, 1, 1}}, {}));
    write("enemy", testsupport::cellsTable({{10001, 1, 1, 1}}, {}));
    write("etc_skill", testsupport::cellsTable({{0, 6001, 1, 1}}, {}));
    write("job_passive_skill", testsupport::cellsTable({{5001, 1, 1, 1}}, {}));
    // A quest has one text, which serves as both its name and its description.
    write("dailyquest", testsupport::cellsTable({{83001, 1}}, {}));
    write("string_questname_en", testsupport::stringList({"", "Defeat 100 enemies"}));
    // Column 3 gives the name row, 1, and column 11 the ability's description row, 2.
    write("wingdata", testsupport::cellsTable({{8001, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2}}, {}));
    write("string_wingname_en", testsupport::stringList({"", "Feather wing"}));
    write("string_wingabilitydesc_en", testsupport::stringList({"", "", "Lifts attack"}));
    // The description is text row 0, a valid row: a 0 in the cell does not mean that there is no
    // text.
    write("dragonskill", testsupport::cellsTable({{720001, 0, 1, 0}}, {}));
    write("string_dragonskillname_en", testsupport::stringList({"Flame", "Breath"}));
    write("string_dragonskilldesc_en", testsupport::stringList({"Burns"}));
    write("string_unitname_en", testsupport::stringList({"Hero name?", "Enemy name?"}));
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();

    struct Case {
        int id;
        const char* name;
        const char* desc;
    };
    for (Case c : std::vector<Case>{{81001, "", "Faster farms"},
                                    {5, "", ""},
                                    {10001, "", ""},
                                    {6001, "", ""},
                                    {5001, "", ""},
                                    {83001, "Defeat 100 enemies", "Defeat 100 enemies"},
                                    {8001, "Feather wing", "Lifts attack"},
                                    {720001, "Breath", "Burns"},
                                    {90000, "", ""}}) {
        EXPECT_EQ(g->getName(c.id), c.name) << c.id;
        EXPECT_EQ(g->getDesc(c.id), c.desc) << c.id;
    }
}

TEST_F(GameManagerTables, VehicleAndCostumeNamesComeFromTheAccountsRecords) {
    // Costume rows: 0 id ... 7 name row of "string_herocostumename_en".
    write("herocostumetable2", testsupport::cellsTable({{16001, 0, 0, 0, 0, 0, 0, 1}}, {}));
    write("string_herocostumename_en", testsupport::stringList({"", "Red cape"}));
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();
    // Before the profile has its records nothing is named.
    EXPECT_EQ(g->getName(7601), "");
    EXPECT_EQ(g->getName(16001), "");

    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    // Creates the profile's records, the vehicle manager among them. It has to run before
    // getVehicleManager() is used below.
    profile->init();
    auto vehicle = std::make_unique<VehicleInfo>();
    vehicle->set(VehicleInfo::DATA_ID, 7601);
    vehicle->name = "Chariot";
    // The manager takes ownership here, so the local pointer is empty afterwards and the record
    // must be filled in before this line.
    profile->getVehicleManager()->vehicles.push_back(std::move(vehicle));

    EXPECT_EQ(g->getName(7601), "Chariot");
    EXPECT_EQ(g->getName(7602), "");
    // The costume is named although the test adds no costume record: with the profile set up,
    // column 7 of its row is enough.
    EXPECT_EQ(g->getName(16001), "Red cape");
    EXPECT_EQ(g->getName(16002), "");
    EXPECT_EQ(g->getDesc(7601), "");
    EXPECT_EQ(g->getDesc(16001), "");
    // The costume's row is still there for cells; a vehicle has no table.
    EXPECT_EQ(g->getData(16001, 7), 1);
    EXPECT_EQ(g->getData(7601, 0), -1);
}

TEST_F(GameManagerTables, ATableCutShortAnswersNothingForWhatItLacks) {
    // A downloaded rune table of two columns: its name and description cells are missing, so
    // neither row 0 of the texts nor anything past the row is read.
    write("runetable", testsupport::cellsTable({{7001, 1}}, {}));
    write("string_rune_name_en", testsupport::stringList({"Row zero"}));
    write("string_rune_desc_en", testsupport::stringList({"Row zero"}));
    // A relic row without its skill column.
    write("relic", testsupport::cellsTable({{410001, 0, 0}}, {}));
    // This row would answer for skill 0 with text row 0. If the relic's missing skill cell were
    // read as 0, the relic would be named "Row zero".
    write("passive_skill", testsupport::cellsTable({{0, 0, 0, 0}}, {}));
    write("string_skill_name_en", testsupport::stringList({"Row zero"}));
    // A money table announcing three rows whose file ends after the first: read as missing.
    testsupport::writeFile(paths.resourceRoot() + "res/Data/money.dat",
                           testsupport::RawTable().word(3).word(3).word(0).word(300001).word(0).storedString());
    // The one complete money row would lead to "Gold". The expected empty name for 300001 shows
    // that a table cut short is dropped whole, not kept up to the break.
    write("string_item_name_en", testsupport::stringList({"Gold", "Jewel"}));
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();

    EXPECT_EQ(g->getData(7001, 1), 1);
    EXPECT_EQ(g->getData(7001, 3), -1);
    EXPECT_EQ(g->getName(7001), "");
    EXPECT_EQ(g->getDesc(7001), "");
    EXPECT_EQ(g->getData(410001, 6), -1);
    EXPECT_EQ(g->getName(410001), "");
    EXPECT_EQ(g->getName(300001), "");
    EXPECT_EQ(g->getName(300002), "");
    EXPECT_EQ(g->getData(300002, 2), -1);
}

// Numbers in a text cell are split at '|' and counted from 0, so index 1 of "10|20|30" is 20. A
// cell with a single number gives it even for index 2. An empty cell and a missing row both count
// 0 numbers, and reading from a missing row gives 0, not the -1 of getData().
TEST_F(GameManagerTables, TextCellsSplitIntoNumbers) {
    write("active_skill", testsupport::cellsTable({{0, 2001}, {1, 2002}, {2, 2003}}, {{"10|20|30"}, {"7"}, {""}}));
    write("enemy", testsupport::cellsTable({{10001}, {10002}}, {}));
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();
    EXPECT_EQ(g->getDataCountInStr(2001, 0), 3);
    EXPECT_EQ(g->getDataInStr(2001, 0, 1), 20);
    EXPECT_EQ(g->getDataCountInStr(2002, 0), 1);
    EXPECT_EQ(g->getDataInStr(2002, 0, 2), 7);
    EXPECT_EQ(g->getDataCountInStr(2003, 0), 0);
    EXPECT_EQ(g->getDataCountInStr(2999, 0), 0);  // no row
    EXPECT_EQ(g->getDataInStr(2999, 0, 0), 0);

    // getDataLen() wants the first id of a kind's range, not an id within it: 2000 gives the three
    // skill rows, but 2001 gives 0 although that skill exists. 1000 gives 0 because no unit table
    // was written.
    for (auto [base, rows] : std::vector<std::pair<int, int>>{{2000, 3}, {10000, 2}, {1000, 0}, {2001, 0}, {-1, 0}})
        EXPECT_EQ(g->getDataLen(base), rows) << base;
}

TEST_F(GameManagerTables, FreeingAndReloadingFollowsTheFiles) {
    write("extra_item", testsupport::cellsTable({{0, 60001, 0}}, {}));
    write("string_item_name_en", testsupport::stringList({"Old name"}));
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();
    EXPECT_EQ(g->getName(60001), "Old name");

    write("string_item_name_en", testsupport::stringList({"New name"}));
    // Reads the texts again without touching the data tables, so the row found before now leads to
    // the new text.
    g->loadStrData();
    EXPECT_EQ(g->getName(60001), "New name");

    g->freeExcelData();
    EXPECT_EQ(g->getData(60001, 1), -1);
    // The name goes with the data, since the text's row number was stored in the freed row.
    EXPECT_EQ(g->getName(60001), "");
    g->loadExcelData();
    EXPECT_EQ(g->getData(60001, 1), 60001);
    EXPECT_EQ(g->getName(60001), "New name");
}

// GameManager and TableRegistry answer from the same tables, which the comparison of addresses
// below confirms. Whichever is used first triggers the read, and the second text stays unseen
// until GameManager is reset, which makes the registry read again too.
TEST_F(GameManagerTables, RecordsReadTheRegistryAloneAndTheScenesResetReadsTheFilesAgain) {
    write("extra_item", testsupport::cellsTable({{0, 60001, 0}}, {}));
    write("string_item_name_en", testsupport::stringList({"First"}));
    GameManager::resetInstance();
    // A record's lookup loads the tables without the battle scene; the scene made later
    // answers from the same tables.
    EXPECT_EQ(TableRegistry::Instance()->getName(60001), "First");
    write("string_item_name_en", testsupport::stringList({"Second"}));
    EXPECT_EQ(GameManager::Instance()->getName(60001), "First");
    EXPECT_EQ(&GameManager::Instance()->getTable("extra_item"), &TableRegistry::Instance()->getTable("extra_item"));

    GameManager::resetInstance();
    EXPECT_EQ(TableRegistry::Instance()->getName(60001), "Second");
}

}  // namespace
