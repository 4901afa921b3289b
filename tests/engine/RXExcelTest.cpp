/*
 * Loads data tables from packed fixtures, from copies in the download folder and from bytes built
 * in memory, and checks both the cells read back and the state left by a refused load. RXExcel
 * reads two layouts, chosen by the table's name: a grid of integers with separate text columns, or
 * a plain list of strings. The parse tests go through loadRaw() and loadFromData(), while the load
 * tests point the platform paths at the test resources first, because load() looks for files
 * there. Much of the checking reuses one table object, since a load must replace or clear what the
 * object held before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "engine/RXFileBase.h"
#include "support/LogCapture.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

using testsupport::RawTable;

// Turns hand-written words and texts into the stored form and loads them without the CRC check.
// The name matters even for bytes in memory, because it selects the grid or the list layout.
bool loadRaw(RXExcel& t, const std::string& name, const RawTable& raw) {
    std::vector<unsigned char> stored = raw.stored();
    return t.loadFromData(name, stored.data(), static_cast<int>(stored.size()), 0);
}

// The word may stand anywhere in the name, as "string" or "String". "STRING" doesn't count, so the
// match is not blind to case.
TEST(RXExcelKind, TheNameDecidesTheKind) {
    struct Case {
        const char* name;
        bool list;
    };
    for (const Case& c : std::vector<Case>{{"string_etc_en", true},
                                           {"string_server_error_en", true},
                                           {"heroString", true},
                                           {"mystrings", true},
                                           {"unit_desc", false},
                                           {"STRING", false},
                                           {"money", false}}) {
        EXPECT_EQ(RXExcel::isStringListName(c.name), c.list) << c.name;
    }
}

// The packed fixture "sample_units": ids 1000..1009, columns id, hp, speed; texts name, rewards.
class SampleTable : public ::testing::Test {
protected:
    // Must be in place before SetUp loads the table, because the paths decide where load() looks.
    testsupport::ScopedPlatformPaths paths{testsupport::testResourceRoot()};
    RXExcel table;
    // A fatal failure in SetUp makes gtest skip the test body, so the tests never run on an empty
    // table.
    void SetUp() override { ASSERT_TRUE(table.load("sample_units", 0)); }
};

TEST_F(SampleTable, LoadsTheFixtureCells) {
    EXPECT_EQ(table.isStringList, 0);
    EXPECT_EQ(table.rowCount, 10);
    EXPECT_EQ(table.columnCount, 3);
    EXPECT_EQ(table.stringColumnCount, 2);
    // Integer and text columns are numbered separately, each from 0: getInt(2, 0) is the id of row
    // 2 and getString(2, 0) its name.
    EXPECT_EQ(table.getInt(2, 1), 90);
    // The two extremes show that a cell keeps its full signed 32-bit range.
    EXPECT_EQ(table.getInt(7, 1), INT_MAX);
    EXPECT_EQ(table.getInt(7, 2), INT_MIN);
    EXPECT_EQ(table.getInt(6, 1), -25);
    EXPECT_EQ(table.getString(2, 0), "Mage");
    EXPECT_EQ(table.getString(7, 0), "騎士団長");
    EXPECT_EQ(table.getString(8, 0), "Two\nlines");
    EXPECT_EQ(table.getString(9, 0), "Tab\tand \"quotes\"");
}

// The grid has rows 0 to 9, integer columns 0 to 2 and text columns 0 and 1, so 10, 3 and 2 are
// the first indexes outside. A caller can't tell such a 0 or empty text from a stored one.
TEST_F(SampleTable, LookupsOutsideTheGridGiveEmptyValues) {
    EXPECT_EQ(table.getString(10, 0), "");
    EXPECT_EQ(table.getString(-1, 0), "");
    EXPECT_EQ(table.getString(0, 2), "");
    EXPECT_EQ(table.getInt(10, 0), 0);
    EXPECT_EQ(table.getInt(0, 3), 0);
    EXPECT_EQ(table.getInt(-1, -1), 0);
    EXPECT_EQ(table.getIntInString(10, 1, 0), 0);
    EXPECT_EQ(table.getStrinInString(-1, 1, 0), "");
}

TEST_F(SampleTable, FindRowGivesTheFirstMatch) {
    // findRow takes the column first and the value second, while getInt takes the row first and
    // the column second. Swapped arguments still compile, as all of them are integers.
    EXPECT_EQ(table.findRow(2, 42), 5);  // speed 42 in rows 5 and 9
    EXPECT_EQ(table.findRow(0, 1003), 3);
    EXPECT_EQ(table.findRow(0, 999), -1);
    // Column 3 doesn't exist. getInt would answer 0 there, so a search without its own column
    // check would wrongly report row 0 for the value 0.
    EXPECT_EQ(table.findRow(3, 0), -1);
}

TEST_F(SampleTable, SubFieldsSplitAtBarsAndWrapAround) {
    struct Case {
        int row, k;
        int number;
        const char* text;
    };
    // Row 0 holds three parts, so k = 3 wraps to the first and k = 5 to the third (5 % 3 = 2). The
    // negative k = -4 gives the first part and doesn't count back from the end. A part that is no
    // number, such as "a", reads as 0 but keeps its text.
    const std::vector<Case> cases = {
        {0, 0, 10, "10"}, {0, 1, 20, "20"}, {0, 2, 30, "30"}, {0, 3, 10, "10"}, {0, 5, 30, "30"}, {0, -4, 10, "10"},
        {1, 0, 7, "7"},   {1, 9, 7, "7"},   {2, 4, 2, "2"},   {3, 0, 0, "a"},   {3, 1, 5, "5"},   {4, 1, 0, ""},
        {5, 0, 0, ""},    {6, 0, 0, ""},    {6, 1, 9, "9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.getIntInString(c.row, 1, c.k), c.number) << table.getString(c.row, 1) << " k=" << c.k;
        EXPECT_EQ(table.getStrinInString(c.row, 1, c.k), c.text) << table.getString(c.row, 1) << " k=" << c.k;
    }
    EXPECT_EQ(table.getCountInString(0, 1), 3);
    // An empty part after a bar still counts, so row 4 has two parts. The empty text in row 5 has
    // none, which means the wrap-around must not divide by its count.
    EXPECT_EQ(table.getCountInString(4, 1), 2);
    EXPECT_EQ(table.getCountInString(5, 1), 0);
}

TEST(RXExcelLoad, StringListFixture) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    RXExcel list("string_etc_en");
    EXPECT_EQ(list.isStringList, 1);
    ASSERT_EQ(list.rowCount, 4);
    EXPECT_EQ(list.columnCount, 0);
    EXPECT_EQ(list.getString(1), "Cancel");
    // In a string list the column argument has no effect: column 7 returns the same text as column
    // 0 would.
    EXPECT_EQ(list.getString(2, 7), "Line one\nline two");
    EXPECT_EQ(list.getString(3), "Übung – 練習 ✓");
    EXPECT_EQ(list.getString(4), "");
    EXPECT_EQ(list.getString(4, 0), "");
    EXPECT_EQ(list.getString(-1, 0), "");

    // release() resets the kind as well as the rows, so the object no longer counts as a string
    // list.
    list.release();
    EXPECT_EQ(list.rowCount, 0);
    EXPECT_EQ(list.isStringList, 0);
    EXPECT_EQ(list.getString(0), "");
}

TEST(RXExcelLoad, MissingTableLeavesAnEmptyTable) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    RXExcel t;
    // A good table is loaded first, so the empty state below has to come from the failed load and
    // not from a new object.
    ASSERT_TRUE(t.load("sample_units", 0));
    EXPECT_FALSE(t.load("no_such_table", 0));
    EXPECT_EQ(t.rowCount, 0);
    EXPECT_EQ(t.columnCount, 0);
    EXPECT_TRUE(t.cells.empty());
    EXPECT_EQ(t.getInt(0, 0), 0);
    // Searching for 0 must not match the 0 that getInt returns for cells that aren't there.
    EXPECT_EQ(t.findRow(0, 0), -1);
}

TEST(RXExcelLoad, DownloadFolderCopyWins) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    // The resources hold a ten-row table of the same name. One row with 77 in it can therefore
    // only have come from the download folder.
    testsupport::writeTable(RXFile::Instance()->downloadFolder + "sample_units.dat",
                            testsupport::cellsTable({{77}}, {{"patched"}}));
    RXExcel t;
    ASSERT_TRUE(t.load("sample_units", 0));
    EXPECT_EQ(t.rowCount, 1);
    EXPECT_EQ(t.getInt(0, 0), 77);
    EXPECT_EQ(t.getString(0, 0), "patched");
}

TEST(RXExcelLoad, CrcIsCheckedOnlyOnRequest) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    RXExcel t;
    // The fixture carries a trailer.
    ASSERT_TRUE(t.load("sample_checked", 1));
    EXPECT_EQ(t.getInt(1, 1), 250);
    EXPECT_EQ(t.getString(0, 0), "gold|10");

    // A table without one (or with a damaged one) fails the check but loads without it.
    EXPECT_FALSE(t.load("sample_units", 1));
    EXPECT_EQ(t.rowCount, 0);
    EXPECT_TRUE(t.load("sample_units", 0));

    std::string bytes = testsupport::readFile(paths.resourceRoot() + "res/Data/sample_checked.dat");
    // Flips one bit in the last byte, which belongs to the trailer. The table itself stays whole,
    // so loading without the check still gives 250.
    bytes[bytes.size() - 1] ^= 0x40;
    // The damaged copy goes to the download folder, where it takes precedence over the intact
    // resource of the same name.
    testsupport::writeFile(RXFile::Instance()->downloadFolder + "sample_checked.dat", bytes);
    EXPECT_FALSE(t.load("sample_checked", 1));
    EXPECT_TRUE(t.load("sample_checked", 0));
    EXPECT_EQ(t.getInt(1, 1), 250);

    // Too short to hold a trailer.
    testsupport::writeFile(RXFile::Instance()->downloadFolder + "sample_checked.dat", "ab");
    EXPECT_FALSE(t.load("sample_checked", 1));
}

// A grid is stored as row count, column count, cells row by row, text column count, then the texts
// row by row. Cell (2, 1) is number 2 * 2 + 1 = 5 counted from 0, the sixth one written, so it
// holds 6 * 11 = 66.
TEST(RXExcelParse, ThreeByTwoWithOneStringColumn) {
    RawTable raw;
    raw.word(3).word(2);
    for (int v = 1; v <= 6; ++v) raw.word(v * 11);
    raw.word(1).text("first").text("second").text("third");
    RXExcel t;
    ASSERT_TRUE(loadRaw(t, "grid", raw));
    EXPECT_EQ(t.getInt(2, 1), 66);
    EXPECT_EQ(t.getString(2, 0), "third");
    EXPECT_EQ(t.getString(3, 0), "");
}

TEST(RXExcelParse, ZeroByteInsideATextCutsItAndReadingGoesOn) {
    RawTable raw;
    // The explicit length 5 keeps the bytes behind the zero; built from the literal alone, the
    // string would end at "ab". The reader must skip all five bytes to find the next text's length
    // in the right place.
    raw.word(2).word(0).word(1).text(std::string("ab\0cd", 5)).text("next");
    RXExcel t;
    ASSERT_TRUE(loadRaw(t, "grid", raw));
    EXPECT_EQ(t.getString(0, 0), "ab");
    EXPECT_EQ(t.getString(1, 0), "next");

    // A list has no column counts: its row count is followed at once by the texts.
    RawTable list;
    list.word(2).text(std::string("x\0y", 3)).text("z");
    ASSERT_TRUE(loadRaw(t, "strings", list));
    EXPECT_EQ(t.getString(0), "x");
    EXPECT_EQ(t.getString(1), "z");
}

// A file that does not decode against its own counts is refused whole, as a missing one:
// nothing of it is kept, and nothing is sized from an unchecked count.
TEST(RXExcelParse, AFileThatDoesNotAddUpToItsCountsIsRefusedWhole) {
    struct Case {
        const char* what;
        const char* name;
        RawTable raw;
    };
    std::vector<Case> cases;
    // The returned reference is good only until the next add(), because push_back may move the
    // vector's elements. Each case below is therefore completed in a single statement.
    auto add = [&cases](const char* what, const char* name) -> RawTable& {
        cases.push_back({what, name, RawTable()});
        return cases.back().raw;
    };
    // 3 rows of 2 columns need six cells, and only three follow.
    add("cut in the cells", "grid").word(3).word(2).word(5).word(6).word(7);
    add("cut before the string column count", "grid").word(1).word(1).word(5);
    add("cut before the column count", "grid").word(1);
    // Reserving memory from this count before comparing it with the bytes present would ask for
    // gigabytes.
    add("2^31 - 1 rows in a 40-byte file", "grid").word(INT_MAX).word(1).word(9).word(1).text("ok").word(0);
    add("2^31 - 1 columns", "grid").word(1).word(INT_MAX).word(4);
    add("2^31 - 1 string columns", "grid").word(2).word(0).word(INT_MAX).text("a");
    // Negative counts need a test of their own: a loop up to -2 simply doesn't run, and the file
    // would pass for an empty table.
    add("negative rows", "grid").word(-2).word(1).word(1).word(0);
    add("negative columns", "grid").word(1).word(-3).word(0);
    add("negative string columns", "grid").word(1).word(0).word(-1);
    add("a text length past the end", "grid").word(1).word(0).word(1).word(1000).bytes("abc");
    add("a negative text length", "grid").word(1).word(0).word(1).word(-1).bytes("abcd");
    add("a text missing", "grid").word(2).word(0).word(1).text("one");
    add("2^31 - 1 texts in a list", "strings").word(INT_MAX).text("one");
    // Read as unsigned, -1 is 2^32 - 1. Adding such a length to a position can wrap round and slip
    // past a careless bounds test.
    add("a list's text of 2^32 - 1 bytes", "strings").word(2).text("one").word(-1).text("lost");
    add("a negative list count", "strings").word(-1);
    add("no count at all", "strings");

    RXExcel t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded over a good table first: a refusal must not leave the old one behind.
        RawTable good;
        good.word(1).word(1).word(42).word(1).text("kept");
        ASSERT_TRUE(loadRaw(t, "grid", good));
        EXPECT_FALSE(loadRaw(t, c.name, c.raw));
        EXPECT_EQ(t.rowCount, 0);
        EXPECT_EQ(t.columnCount, 0);
        EXPECT_EQ(t.stringColumnCount, 0);
        EXPECT_TRUE(t.cells.empty());
        EXPECT_TRUE(t.strings.empty());
        EXPECT_EQ(t.getInt(0, 0), 0);
        EXPECT_EQ(t.getString(0, 0), "");
        // After a refusal the kind follows the refused name, although the rows are gone. release()
        // differs here, as it sets the kind back to 0.
        EXPECT_EQ(t.isStringList, RXExcel::isStringListName(c.name) ? 1 : 0);
    }

    // Shorter than its 8 header bytes, and nothing at all.
    const unsigned char tiny[3] = {1, 2, 3};
    // The pointer is valid in the first two calls and null in the third, so the length must be
    // judged before a byte is read.
    EXPECT_FALSE(t.loadFromData("grid", tiny, 3, 0));
    EXPECT_FALSE(t.loadFromData("grid", tiny, 0, 0));
    EXPECT_FALSE(t.loadFromData("grid", nullptr, 0, 0));
}

// What still adds up loads: bytes after the table are not read (a trailer, a writer's names),
// and rows that hold nothing take no bytes, bounded by the file's size.
TEST(RXExcelParse, BytesAfterTheTableAndEmptyRowsStillLoad) {
    RXExcel t;
    RawTable trailing;
    trailing.word(1).word(1).word(7).word(1).text("x").bytes("anything after");
    ASSERT_TRUE(loadRaw(t, "grid", trailing));
    EXPECT_EQ(t.getInt(0, 0), 7);
    EXPECT_EQ(t.getString(0, 0), "x");

    RawTable noColumns;
    // Rows without cells or texts take up no bytes, so running out of data can't expose this
    // count. The limit on rowCount keeps later loops over the rows from running two billion times.
    noColumns.word(INT_MAX).word(0).word(0);
    ASSERT_TRUE(loadRaw(t, "grid", noColumns));
    EXPECT_LE(t.rowCount, 20);

    RawTable emptyList;
    emptyList.word(0);
    ASSERT_TRUE(loadRaw(t, "strings", emptyList));
    EXPECT_EQ(t.rowCount, 0);
}

// Tables as the project's writer stores them, cut anywhere inside the table or garbled, read
// as missing; a load of the file names it in the log once, and a whole copy loads again.
TEST(RXExcelLoad, ACutOrGarbledTableIsReadAsMissingAndNamedOnce) {
    const std::vector<unsigned char> list = datatable::pack(testsupport::stringList({"one", "two", "three"}));
    RXExcel t;
    // A string list by the writer ends where the table ends: every shorter prefix is refused.
    for (std::size_t n = 0; n < list.size(); ++n)
        EXPECT_FALSE(t.loadFromData("strings", list.data(), static_cast<int>(n), 0)) << n << " bytes";
    ASSERT_TRUE(t.loadFromData("strings", list.data(), static_cast<int>(list.size()), 0));
    EXPECT_EQ(t.getString(2), "three");

    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    const std::string copy = RXFile::Instance()->downloadFolder + "sample_units.dat";
    const std::vector<unsigned char> whole =
        datatable::pack(testsupport::cellsTable({{1, 2}, {3, 4}, {5, 6}}, {{"a"}, {"b"}, {"c"}}));
    // mt19937 with a fixed seed gives the same sequence on every platform, so the garbled bytes
    // are the same in each run.
    std::mt19937 random(26);
    std::string garbled(whole.size(), '\0');
    for (char& c : garbled) c = static_cast<char>(random());
    const std::string half(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    for (const std::string& damaged : {half, garbled}) {
        // A new capture for each round lets the count below start from zero for each kind of
        // damage.
        testsupport::LogCapture log;
        testsupport::writeFile(copy, damaged);
        // The resources still hold a good sample_units, but the damaged copy hides it: load()
        // fails and doesn't fall back.
        EXPECT_FALSE(t.load("sample_units", 0));
        EXPECT_EQ(t.rowCount, 0);
        EXPECT_TRUE(t.cells.empty());
        // The second attempt fails like the first but must not add another line to the log.
        EXPECT_FALSE(t.load("sample_units", 0));
        const std::vector<std::string> said = log.lines();
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](const std::string& l) {
                                    return l.find("data table sample_units.dat does not decode") != std::string::npos;
                                }),
                  1)
            << ::testing::PrintToString(said);
        // Fetches the list anew on each call, so the same check works before and after the repair.
        // Names in it carry no ".dat", unlike the log line.
        const auto listed = [] {
            const std::vector<std::string> names = RXExcel::damagedTables();
            return std::find(names.begin(), names.end(), "sample_units") != names.end();
        };
        EXPECT_TRUE(listed());

        // A successful load takes the name off the list. That is also why the second kind of
        // damage is logged again in the next round.
        testsupport::writeFile(copy, std::string(whole.begin(), whole.end()));
        ASSERT_TRUE(t.load("sample_units", 0));
        EXPECT_EQ(t.getInt(2, 1), 6);
        EXPECT_FALSE(listed());
    }
}

}  // namespace

// A table long enough to answer findRow from its column index: the same answers as a scan
// (the first row of a value, -1 for none), in a copy and in a moved-to table too, and none
// left over once the table is released or loaded again.
TEST(RXExcelIndex, AnIndexedColumnGivesTheFirstMatchAsAScanDoes) {
    // Three times the threshold puts the table clearly in the range where the index answers.
    constexpr int kRows = 3 * RXExcel::kIndexedRows;
    RawTable raw;
    raw.word(kRows).word(2);
    // Column 0 repeats every 7 rows and holds the extremes; column 1 counts down.
    for (int r = 0; r < kRows; ++r) raw.word(r % 7 == 3 ? INT_MIN : r % 7 == 5 ? INT_MAX : r % 7).word(kRows - r);
    raw.word(0);
    RXExcel t;
    ASSERT_TRUE(loadRaw(t, "grid", raw));
    // A plain scan through getInt serves as the reference, independent of the index being tested.
    auto scan = [&t](int col, int value) {
        for (int r = 0; r < t.rowCount; ++r)
            if (t.getInt(r, col) == value) return r;
        return -1;
    };
    // -1 and kRows + 1 occur in neither column. The 1 is asked for twice, so a repeated lookup
    // must give the same answer.
    const std::vector<int> values = {0, 1, 2, 4, 6, 7, -1, INT_MIN, INT_MAX, kRows, 1, kRows + 1};
    RXExcel copy;
    // Copied before the first lookup on t and searched side by side with it, so neither table may
    // depend on the other's index.
    copy = t;
    for (int col : {0, 1}) {
        for (int v : values) {
            SCOPED_TRACE(std::to_string(col) + ": " + std::to_string(v));
            EXPECT_EQ(t.findRow(col, v), scan(col, v));
            EXPECT_EQ(copy.findRow(col, v), scan(col, v));
        }
    }
    EXPECT_EQ(t.findRow(0, INT_MIN), 3);
    EXPECT_EQ(t.findRow(1, 1), kRows - 1);
    EXPECT_EQ(t.findRow(2, 0), -1);

    RXExcel moved(std::move(copy));
    EXPECT_EQ(moved.findRow(0, INT_MAX), 5);
    // The index must leave together with the cells. If it stayed behind, the moved-from table
    // would still answer 5.
    EXPECT_EQ(copy.findRow(0, INT_MAX), -1);

    RawTable other;
    // In the old table INT_MAX was first found in row 5 and 0 in row 0. The answers 0 and -1 below
    // are right for the new table only, so an index that survived the load would show.
    other.word(1).word(1).word(INT_MAX).word(0);
    ASSERT_TRUE(loadRaw(t, "grid", other));
    EXPECT_EQ(t.findRow(0, INT_MAX), 0);
    EXPECT_EQ(t.findRow(0, 0), -1);
    t.release();
    EXPECT_EQ(t.findRow(0, INT_MAX), -1);
}

// Within a listing of the download folder, a table the folder holds still comes from there
// and one it lacks from the resources.
TEST(RXExcelLoad, AListedDownloadFolderStillWinsWhereItHoldsTheTable) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    testsupport::writeTable(RXFile::Instance()->downloadFolder + "sample_units.dat",
                            testsupport::cellsTable({{77}}, {{"patched"}}));
    // Both loads run while the listing exists, and the patched copy is already in the folder when
    // it is made.
    const RXFileBase::DownloadListing listing(*RXFile::Instance());
    RXExcel patched, shipped;
    ASSERT_TRUE(patched.load("sample_units", 0));
    EXPECT_EQ(patched.getInt(0, 0), 77);
    // This table is not in the download folder, so the listing's lack of it must lead to the
    // resources and not to a failure.
    ASSERT_TRUE(shipped.load("sample_checked", 0));
    EXPECT_EQ(shipped.getInt(1, 1), 250);
}
