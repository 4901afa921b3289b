#include <gtest/gtest.h>

#include "engine/RXInteger.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"
#include "support/TempDir.h"

namespace {

void fillStrings(RXExcel& table, std::vector<std::string> rows) {
    table.release();
    table.isStringList = 1;
    table.rowCount = static_cast<int>(rows.size());
    table.strings = std::move(rows);
}

}  // namespace

TEST(RendererTables, TheRendererIsTheStringTableOfTheTextHelpers) {
    testsupport::ScopedPlatformPaths paths;
    RXGraphics* g = RXGraphics::Instance(720, 1400, 0, 720);
    EXPECT_EQ(RXStringTable::installed(), g);
    EXPECT_EQ(RXInteger::unitTable(), &g->unitTable);

    std::vector<std::string> rows(1890);
    rows[30] = "d";
    rows[31] = "s";
    rows[32] = "m";
    rows[1889] = "h";
    fillStrings(g->uiStringTable, rows);
    EXPECT_EQ(g->getStrData(31), "s");
    EXPECT_EQ(g->getStrData(1890), "");
    EXPECT_EQ(g->getStrData(-1), "");
    EXPECT_EQ(RXUtil::TimeToString6(3600), "1h0m");
    EXPECT_EQ(RXUtil::TimeToString6(90061), "1d1h");

    // Unit suffixes sit in string column 0 of a cells table.
    RXExcel& units = g->unitTable;
    units.release();
    units.rowCount = 4;
    units.stringColumnCount = 1;
    units.strings = {"", "a", "b", "c"};
    RXInteger big(1234567);
    big.setString();
    EXPECT_EQ(big.displayText, "1.23b");
}
