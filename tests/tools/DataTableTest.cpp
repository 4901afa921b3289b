#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DataTable.h"
#include "engine/RXExcel.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int runTool(const std::string& args) {
    std::string command = std::string("'") + RX_TABLE_TOOL + "' " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> fixtures() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(RX_FIXTURE_DIR)) {
        if (entry.path().extension() == ".json") out.push_back(entry.path().string());
    }
    return out;
}

// The readable form as the tool writes it (a source may order sparse rows differently).
std::string canonical(const std::string& json) {
    datatable::Table t;
    std::string error;
    EXPECT_TRUE(datatable::fromJson(json, &t, &error)) << error;
    return datatable::toJson(t);
}

// Through the real executable: every fixture packs and dumps back to the same table, and
// the dump packs back to the same bytes.
TEST(RxTableTool, PackThenDumpGivesTheInputBack) {
    testsupport::TempDir dir;
    ASSERT_FALSE(fixtures().empty());
    for (const std::string& src : fixtures()) {
        std::string name = datatable::tableName(src);
        std::string dat = dir.file(name + ".dat"), json = dir.file(name + ".json");
        ASSERT_EQ(runTool("pack '" + src + "' '" + dat + "'"), 0) << src;
        ASSERT_EQ(runTool("dump '" + dat + "' '" + json + "'"), 0) << src;
        EXPECT_EQ(testsupport::readFile(json), canonical(testsupport::readFile(src))) << src;
        ASSERT_EQ(runTool("pack '" + json + "' '" + dir.file(name + "_again.dat") + "'"), 0) << src;
        EXPECT_EQ(testsupport::readFile(dir.file(name + "_again.dat")), testsupport::readFile(dat)) << src;
        // The build's resource copy is the same file.
        EXPECT_EQ(testsupport::readFile(dat),
                  testsupport::readFile(testsupport::testResourceRoot() + "res/Data/" + name + ".dat"))
            << src;
    }
}

TEST(RxTableTool, SparseListsPackIntoTheListTheGameReads) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("sparse.json"), "{\"strings\": {\"1278\": \"far\", \"5\": \"near\"}}");
    ASSERT_EQ(runTool("pack '" + dir.file("sparse.json") + "' '" + dir.file("string_sparse.dat") + "'"), 0);
    std::string stored = testsupport::readFile(dir.file("string_sparse.dat"));
    RXExcel excel;
    ASSERT_TRUE(excel.loadFromData("string_sparse", reinterpret_cast<const unsigned char*>(stored.data()),
                                   static_cast<int>(stored.size()), 0));
    EXPECT_EQ(excel.rowCount, 1279);
    EXPECT_EQ(excel.getString(5), "near");
    EXPECT_EQ(excel.getString(6), "");
    EXPECT_EQ(excel.getString(1278), "far");
    ASSERT_EQ(runTool("dump '" + dir.file("string_sparse.dat") + "' '" + dir.file("back.json") + "'"), 0);
    EXPECT_EQ(testsupport::readFile(dir.file("back.json")),
              "{\n  \"strings\": {\n    \"5\": \"near\",\n    \"1278\": \"far\"\n  }\n}\n");
}

TEST(RxTableTool, CheckAndCommandErrors) {
    testsupport::TempDir dir;
    std::string src = std::string(RX_FIXTURE_DIR) + "/sample_units.json";
    ASSERT_EQ(runTool("pack '" + src + "' '" + dir.file("plain.dat") + "'"), 0);
    ASSERT_EQ(runTool("pack --crc '" + src + "' '" + dir.file("checked.dat") + "'"), 0);
    EXPECT_EQ(runTool("check '" + dir.file("checked.dat") + "'"), 0);
    EXPECT_EQ(runTool("check '" + dir.file("plain.dat") + "'"), 1);
    // A cells table packed under a string-list name would be misread by the game.
    EXPECT_EQ(runTool("pack '" + src + "' '" + dir.file("unit_string.dat") + "'"), 1);
    EXPECT_FALSE(fs::exists(dir.file("unit_string.dat")));
    EXPECT_EQ(runTool("dump '" + dir.file("missing.dat") + "'"), 1);
    EXPECT_EQ(runTool("frobnicate"), 2);
    EXPECT_EQ(runTool("pack only-one-path"), 2);
}

TEST(DataTable, ReadableFormErrorsNameTheProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"[1, 2]", "JSON object"},
        {"{\"columns\": [\"a\"], \"rows\": [[1]], \"colour\": 1}", "unknown key \"colour\""},
        {"{\"columns\": [\"a\"]}", "needs \"columns\" and \"rows\""},
        {"{\"columns\": [\"a\"], \"rows\": [[1, 2]]}", "rows[0]: expected 1 integers and 0 texts"},
        {"{\"columns\": [], \"rows\": [[]]}", "at least one column"},
        {"{\"columns\": [\"a\"], \"rows\": [[1.5]]}", "rows[0][0]: expected a 32-bit integer"},
        {"{\"columns\": [\"a\"], \"rows\": [[2147483648]]}", "rows[0][0]: expected a 32-bit integer"},
        {"{\"columns\": [\"a\"], \"stringColumns\": [\"s\"], \"rows\": [[1, 2]]}", "rows[0][1]: expected a text"},
        {"{\"strings\": [\"a\\u0000b\"]}", "zero character"},
        {"{\"strings\": \"abc\"}", "array of texts or an object of rows"},
        {"{\"strings\": [], \"crc\": 1}", "\"crc\" must be true or false"},
        {"{\"strings\": [], \"strings\": []}", "not valid JSON"},
        // Sparse lists: every key is a row number in plain decimal.
        {"{\"strings\": {\"abc\": \"x\"}}", "strings[\"abc\"]: not a row number"},
        {"{\"strings\": {\"\": \"x\"}}", "strings[\"\"]: not a row number"},
        {"{\"strings\": {\"1.5\": \"x\"}}", "strings[\"1.5\"]: not a row number"},
        {"{\"strings\": {\"+5\": \"x\"}}", "strings[\"+5\"]: not a row number"},
        {"{\"strings\": {\" 5\": \"x\"}}", "strings[\" 5\"]: not a row number"},
        {"{\"strings\": {\"05\": \"x\"}}", "strings[\"05\"]: not a row number"},
        {"{\"strings\": {\"-3\": \"x\"}}", "strings[\"-3\"]: a row number cannot be negative"},
        {"{\"strings\": {\"1000000\": \"x\"}}", "strings[\"1000000\"]: row number past 999999"},
        {"{\"strings\": {\"99999999999999999999\": \"x\"}}", "strings[\"99999999999999999999\"]: row number past"},
        {"{\"strings\": {\"7\": 7}}", "strings[\"7\"]: expected a text"},
        {"{\"strings\": {\"5\": \"a\", \"5\": \"b\"}}", "Duplicate key: '5'"},
        {"{\"strings\": []} trailing", "not valid JSON"},
    };
    // Nesting past the JSON reader's stack limit fails like any other bad text.
    std::string deep = "{\"strings\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    std::vector<Case> all = cases;
    all.push_back({deep.c_str(), "not valid JSON"});
    for (const Case& c : all) {
        datatable::Table t;
        std::string error;
        EXPECT_FALSE(datatable::fromJson(c.json, &t, &error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(DataTable, PackedTablesReadBackThroughTheGame) {
    datatable::Table t = testsupport::cellsTable({{1, -2}, {3, 4}}, {{"a"}, {"b|c"}});
    t.columns = {"id", "delta"};
    t.stringColumns = {"tags"};
    std::vector<unsigned char> stored = datatable::pack(t);

    RXExcel excel;
    ASSERT_TRUE(excel.loadFromData("anything", stored.data(), static_cast<int>(stored.size()), 0));
    EXPECT_EQ(excel.getInt(0, 1), -2);
    EXPECT_EQ(excel.getIntInString(1, 0, 1), 0);
    EXPECT_EQ(excel.getStrinInString(1, 0, 1), "c");

    datatable::Table back;
    std::string error;
    ASSERT_TRUE(datatable::unpack("anything", stored, &back, &error));
    EXPECT_EQ(back.columns, t.columns);
    EXPECT_EQ(back.stringColumns, t.stringColumns);
    EXPECT_EQ(back.ints, t.ints);
    EXPECT_EQ(back.texts, t.texts);
    EXPECT_FALSE(back.crc);
    EXPECT_FALSE(datatable::hasValidTrailer("anything", stored));

    t.crc = true;
    stored = datatable::pack(t);
    EXPECT_TRUE(datatable::hasValidTrailer("anything", stored));
    ASSERT_TRUE(datatable::unpack("anything", stored, &back, &error));
    EXPECT_TRUE(back.crc);
    EXPECT_EQ(back.ints, t.ints);
}

TEST(DataTable, FilesWithoutTheToolsHeaderDumpWithMadeUpNames) {
    testsupport::RawTable raw;
    raw.word(1).word(2).word(5).word(6).word(1).text("x");
    datatable::Table back;
    std::string error;
    ASSERT_TRUE(datatable::unpack("grid", raw.stored(), &back, &error));
    EXPECT_EQ(back.columns, (std::vector<std::string>{"c0", "c1"}));
    EXPECT_EQ(back.stringColumns, std::vector<std::string>{"s0"});
    EXPECT_EQ(datatable::toJson(back),
              "{\n  \"columns\": [\"c0\", \"c1\"],\n  \"stringColumns\": [\"s0\"],\n  \"rows\": [\n    [5, 6, \"x\"]\n "
              " ]\n}\n");
    EXPECT_FALSE(datatable::unpack("grid", {1, 2, 3}, &back, &error));
}

TEST(DataTable, SparseStringListsFillTheRowsNotGiven) {
    struct Case {
        const char* json;
        std::vector<std::string> strings;
    };
    const std::vector<Case> cases = {
        {"{\"strings\": {\"3\": \"c\", \"0\": \"a\"}}", {"a", "", "", "c"}},
        {"{\"strings\": {\"12\": \"b\", \"5\": \"a\"}}", {"", "", "", "", "", "a", "", "", "", "", "", "", "b"}},
        {"{\"strings\": {\"2\": \"\"}}", {"", "", ""}},
        {"{\"strings\": {}, \"crc\": true}", {}},
    };
    for (const Case& c : cases) {
        datatable::Table t;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(c.json, &t, &error)) << c.json << " -> " << error;
        EXPECT_TRUE(t.stringList);
        EXPECT_EQ(t.strings, c.strings) << c.json;
    }
    datatable::Table t;
    std::string error;
    ASSERT_TRUE(datatable::fromJson("{\"strings\": {\"999999\": \"last\"}}", &t, &error)) << error;
    EXPECT_EQ(t.strings.size(), 1000000u);
}

// A dump writes a mostly empty list sparsely and any other densely; either way the dump
// packs back to the very bytes it came from.
TEST(DataTable, StringListDumpsPackBackToTheSameBytes) {
    struct Case {
        std::vector<std::string> strings;
        const char* dumped;
    };
    const std::vector<Case> cases = {
        {{"", "", "", "", "", "x", "", ""}, "{\n  \"strings\": {\n    \"5\": \"x\",\n    \"7\": \"\"\n  }\n}\n"},
        {{"", "a", "", "", "b"}, "{\n  \"strings\": {\n    \"1\": \"a\",\n    \"4\": \"b\"\n  }\n}\n"},
        {{"a", "", "b", ""}, "{\n  \"strings\": [\n    \"a\",\n    \"\",\n    \"b\",\n    \"\"\n  ]\n}\n"},
        {{""}, "{\n  \"strings\": {\n    \"0\": \"\"\n  }\n}\n"},
    };
    for (const Case& c : cases) {
        datatable::Table t = testsupport::stringList(c.strings);
        std::vector<unsigned char> stored = datatable::pack(t);
        datatable::Table back;
        std::string error;
        ASSERT_TRUE(datatable::unpack("string_x", stored, &back, &error)) << error;
        std::string dumped = datatable::toJson(back);
        EXPECT_EQ(dumped, c.dumped);
        datatable::Table again;
        ASSERT_TRUE(datatable::fromJson(dumped, &again, &error)) << error;
        EXPECT_EQ(datatable::pack(again), stored) << dumped;
    }
}

TEST(DataTable, EmptyTablesRoundTrip) {
    for (const char* json :
         {"{\n  \"columns\": [],\n  \"stringColumns\": [],\n  \"rows\": []\n}\n", "{\n  \"strings\": []\n}\n"}) {
        datatable::Table t;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(json, &t, &error)) << error;
        datatable::Table back;
        ASSERT_TRUE(datatable::unpack(t.stringList ? "strings" : "grid", datatable::pack(t), &back, &error));
        EXPECT_EQ(datatable::toJson(back), json);
    }
}

}  // namespace
