#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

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
    void TearDown() override { GameManager::resetInstance(); }
};

TEST_F(GameManagerTables, LookupsFindTheRowByTheKindsKeyColumn) {
    // "money" keys on column 1; the name row is column 2 of "string_item_name_en".
    write("money", testsupport::cellsTable({{0, 300001, 1}, {1, 300002, 0}, {2, 300002, 2}}, {{"g"}, {"j"}, {"x"}}));
    write("string_item_name_en", testsupport::stringList({"Jewel", "Gold"}));
    write("unitdata", testsupport::cellsTable({{1000, 1, 55}}, {{"Knight"}}));
    write("string_unitname_en", testsupport::stringList({"", "Knight"}));
    write("relic", testsupport::cellsTable({{410000, 0, 0, 0, 0, 0, 3001}, {410001, 0, 0, 0, 0, 0, 410001}}, {}));
    write("passive_skill", testsupport::cellsTable({{0, 3001, 0, 1}}, {}));
    write("string_skill_name_en", testsupport::stringList({"", "Iron Will"}));
    GameManager::resetInstance();
    GameManager* g = GameManager::Instance();

    EXPECT_EQ(g->getData(300002, 0), 1);  // the first of two rows with the key wins
    EXPECT_EQ(g->getStrData(300001, 0), "g");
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
        EXPECT_EQ(g->getData(id, column), -1) << id << "/" << column;
    }
    EXPECT_EQ(g->getName(300077), "");
    EXPECT_EQ(g->getName(7600), "");
}

TEST_F(GameManagerTables, MissingFilesAreEmptyTables) {
    GameManager* g = GameManager::Instance();
    EXPECT_EQ(g->getTable("rewardtable").rowCount, 0);
    EXPECT_EQ(g->getTable("no such table").rowCount, 0);
    EXPECT_EQ(g->getData(300001, 0), -1);
    EXPECT_EQ(g->getName(300001), "");
}

}  // namespace
