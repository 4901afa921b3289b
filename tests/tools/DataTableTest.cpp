/*
 * Checks the packed data tables at two levels: the table tool run as a program through the shell,
 * and the datatable functions called in process. The tool tests work on files in a temporary
 * folder and judge a run by its exit status, its error text and the bytes it leaves behind. The
 * library tests take tables through fromJson, pack, unpack and toJson, and some load the packed
 * bytes into RXExcel as well, so that the tool and the game agree on one format. The name passed
 * along with the bytes matters throughout, because it decides whether they are read as a string
 * list or as a grid of cells.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DataTable.h"
#include "engine/RXExcel.h"
#include "engine/RXFileBase.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Only the program's path is quoted here; args reach the shell as they are, so callers put single
// quotes around each path. The result is the exit status, or -1 when the shell did not end by
// exiting. A tool killed by a signal gives -1 or the shell's 128 plus the signal number, neither
// of which a test expects.
int runTool(const std::string& args) {
    std::string command = std::string("'") + testsupport::tableTool() + "' " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// status follows runTool's convention; errors is the whole text of standard error, kept because
// the refusal tests look for the file name and the reason in it.
struct ToolRun {
    int status;
    std::string errors;
};

// Runs the tool in folder with its standard output sent to output (a shell redirection).
ToolRun runToolIn(const std::string& folder, const std::string& args, const std::string& output = ">/dev/null") {
    // The error text goes to a folder of its own: written into folder, it would show up in the
    // snapshot that the caller compares before and after the run.
    testsupport::TempDir logs;
    // The cd comes first, so relative names in args resolve inside folder and appear unchanged in
    // the tool's messages. The path for the error text must be absolute, as the shell opens it
    // after the cd.
    std::string command =
        "cd '" + folder + "' && '" + testsupport::tableTool() + "' " + args + " " + output + " 2>'" + logs.file("errors") + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(logs.file("errors"))};
}

// Everything under root: links as their targets, folders as such, files by content (large
// ones by size and time, so a sparse giant is never read).
std::map<std::string, std::string> snapshot(const std::string& root) {
    // Keys are paths relative to root and the map keeps them sorted, so two snapshots compare
    // equal whatever order the file system lists its entries in.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string key = fs::relative(entry.path(), root).string();
        // Links are tested first because is_directory and file_size follow them. Otherwise a link
        // to units.dat would be recorded by content, and a tool that replaced the link with an
        // equal plain file would go unnoticed.
        if (entry.is_symlink())
            out[key] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            out[key] = "folder";
        else if (entry.file_size() > (1u << 20))
            out[key] = std::to_string(entry.file_size()) + " bytes, written " +
                       std::to_string(entry.last_write_time().time_since_epoch().count());
        else
            out[key] = testsupport::readFile(entry.path().string());
    }
    return out;
}

std::vector<std::string> fixtures() {
    // Only the folder's own .json files count, subfolders are not entered, and the order is
    // whatever the file system gives.
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(testsupport::fixtureDir())) {
        if (entry.path().extension() == ".json") out.push_back(entry.path().string());
    }
    return out;
}

// The table a readable file packs into in the build: its own name unless the build names it
// apart ("file=table" pairs).
std::string packedName(const std::string& src) {
    const std::string file = datatable::tableName(src);
    // The list is split at commas, then each item at its first "=". With "a=b,c=d" and a file
    // named c, the item "a=b" does not match and "c=d" yields d. An item without "=" is skipped,
    // and without a match the file keeps its own name.
    std::stringstream pairs(RX_TABLE_FILE_NAMES);
    for (std::string pair; std::getline(pairs, pair, ',');) {
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == file) return pair.substr(eq + 1);
    }
    return file;
}

// The readable form as the tool writes it (a source may order sparse rows differently).
std::string canonical(const std::string& json) {
    datatable::Table t;
    std::string error;
    // ASSERT_TRUE cannot stand in a function that returns a value, so a parse error is recorded
    // and the function goes on to return the text of whatever t holds.
    EXPECT_TRUE(datatable::fromJson(json, &t, &error)) << error;
    return datatable::toJson(t);
}

// One fixture through the real executable: what went wrong, or nothing.
std::string packThenDump(const std::string& src, const testsupport::TempDir& dir) {
    // The outputs must carry the packed name, since the tool refuses a table whose kind does not
    // fit the name of its target. The names also keep parallel calls apart in the one shared dir,
    // provided no two sources pack under the same name.
    const std::string name = packedName(src);
    const std::string dat = dir.file(name + ".dat"), json = dir.file(name + ".json"),
                      again = dir.file(name + "_again.dat");
    if (runTool("pack '" + src + "' '" + dat + "'") != 0) return "the pack failed";
    if (runTool("dump '" + dat + "' '" + json + "'") != 0) return "the dump failed";
    const std::string dumped = testsupport::readFile(json), expected = canonical(testsupport::readFile(src));
    if (dumped != expected) return "the dump is not the table:\n" + dumped + "\nexpected:\n" + expected;
    if (runTool("pack '" + json + "' '" + again + "'") != 0) return "the dump's pack failed";
    // Equal text is not enough: comparing the packed bytes also shows a difference that the
    // readable form would not.
    if (testsupport::readFile(again) != testsupport::readFile(dat)) return "the dump packs into other bytes";
    // The build's resource copy is the same file.
    if (testsupport::readFile(dat) != testsupport::readFile(testsupport::testResourceRoot() + "res/Data/" + name + ".dat"))
        return "the build's resource copy is another file";
    return "";
}

// Through the real executable: every fixture packs and dumps back to the same table, and
// the dump packs back to the same bytes. Three tool runs a fixture, a few fixtures at a time
// (each with files of its own): one after another they took minutes under the sanitizers.
TEST(RxTableTool, PackThenDumpGivesTheInputBack) {
    testsupport::TempDir dir;
    const std::vector<std::string> sources = fixtures();
    // An empty fixture folder would otherwise pass without testing anything. The check has to come
    // before the threads start, because a fatal failure returns at once and destroying a joinable
    // thread ends the program.
    ASSERT_FALSE(sources.empty());
    // One slot for each source, allocated before the workers start: each worker writes only to the
    // slots of the indexes it drew, so the vector needs no lock.
    std::vector<std::string> failures(sources.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int n = 0; n < 4; ++n)
        workers.emplace_back([&] {
            // The atomic counter hands each index to exactly one worker. A worker stops when it
            // draws an index past the end, so with 4 workers next finishes at the number of
            // sources plus 4.
            for (std::size_t i = next++; i < sources.size(); i = next++) failures[i] = packThenDump(sources[i], dir);
        });
    // The joins must come before failures is read: they make the workers' writes complete and
    // visible here.
    for (std::thread& w : workers) w.join();
    for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(failures[i], "") << sources[i];
}

// A sparse list gets as many rows as its highest key plus one: keys 5 and 1278 give 1279 rows, and
// a row not given, such as 6, reads as an empty text. The dump lists the keys by number, 5 before
// 1278, although the source has them the other way round and sorting them as text would too.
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

// Fixes the exit statuses that scripts can rely on: 0 for success, 1 when a file is refused, 2
// when the command line itself makes no sense. check wants a trailer, so a table packed without
// --crc gets 1 although it is otherwise whole.
TEST(RxTableTool, CheckAndCommandErrors) {
    testsupport::TempDir dir;
    std::string src = std::string(testsupport::fixtureDir()) + "/sample_units.json";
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

// Each refused run names the file and the reason, exits 1 and changes no file, leaving
// neither a half-written target nor a temporary file behind.
TEST(RxTableTool, BadInvocationsFailNamingTheFileAndLeaveEveryFileAsItWas) {
    testsupport::TempDir dir;
    const std::string units = std::string(testsupport::fixtureDir()) + "/sample_units.json";
    fs::copy_file(units, dir.file("units.json"));
    ASSERT_EQ(runToolIn(dir.path(), "pack units.json units.dat").status, 0);
    ASSERT_EQ(runToolIn(dir.path(), "pack --crc units.json checked.dat").status, 0);
    const std::string packed = testsupport::readFile(dir.file("units.dat"));
    const std::string checked = testsupport::readFile(dir.file("checked.dat"));
    // A file inside folder lets the snapshot show whether a refused run emptied or replaced the
    // folder.
    testsupport::writeFile(dir.file("folder/kept.dat"), packed);
    testsupport::writeFile(dir.file("truncated.dat"), packed.substr(0, packed.size() / 2));
    // The last 4 bytes are the CRC-32 trailer. What is left still announces one, so the tool must
    // report it missing rather than accept the table as one packed without --crc.
    testsupport::writeFile(dir.file("stripped.dat"), checked.substr(0, checked.size() - 4));
    testsupport::writeFile(dir.file("unit_string.dat"), packed);
    testsupport::writeFile(dir.file("zeros.dat"), std::string(64, '\0'));
    // The standard fixes mt19937's sequence for a given seed, so the noise is the same in every
    // run and a failure can be repeated.
    std::mt19937 random(7);
    std::string noise;
    for (int i = 0; i < 300; ++i) noise += static_cast<char>(random());
    testsupport::writeFile(dir.file("random.dat"), noise);
    // The relative target is resolved from the link's own folder, so the link reaches units.dat
    // wherever the test program runs.
    fs::create_symlink("units.dat", dir.file("link.dat"));
    // Sparse: past 2 GiB without taking the room.
    testsupport::writeFile(dir.file("huge.dat"), "");
    // 2^31 + 1 is 2147483649, one byte past 2 GiB. resize_file needs an existing file, hence the
    // empty one written first.
    fs::resize_file(dir.file("huge.dat"), (1ull << 31) + 1);
    // Taken once, after the last input is in place. Each case is compared with this same state, so
    // a file changed by one case also fails the cases after it; look at the first failure.
    const auto before = snapshot(dir.path());

    // args are words for the shell, relative to the folder. named must follow "rxtable: " directly
    // in the error text, while reason may stand anywhere in it.
    struct Case {
        const char* args;
        const char* named;
        const char* reason;
        // Most cases leave this out and discard the output. "/dev/full" opens normally but fails
        // each write for lack of space, and ">&-" starts the tool with standard output closed, so
        // the two reach different write errors.
        const char* output = ">/dev/null";
    };
    // The target that is also the input is spelled in several ways: by the same name, through
    // "./folder/../" and through the link. All of them must be recognised, so comparing the two
    // names as text would not do.
    const std::vector<Case> cases = {
        {"dump folder", "cannot read folder", "Is a directory"},
        {"check folder", "cannot read folder", "Is a directory"},
        {"pack folder out.dat", "cannot read folder", "Is a directory"},
        {"pack units.json folder", "cannot write folder", "Is a directory"},
        {"dump units.dat folder", "cannot write folder", "Is a directory"},
        {"pack units.json ''", "cannot write \"\"", "No such file or directory"},
        {"dump units.dat ''", "cannot write \"\"", "No such file or directory"},
        {"dump units.dat units.dat", "cannot write units.dat", "it is the input file units.dat"},
        {"dump units.dat ./folder/../units.dat", "cannot write ./folder/../units.dat", "it is the input file"},
        {"dump units.dat link.dat", "cannot write link.dat", "it is the input file"},
        {"pack units.json units.json", "cannot write units.json", "it is the input file"},
        {"dump random.dat", "random.dat", "not a data table"},
        {"dump zeros.dat", "zeros.dat", "not a data table"},
        {"dump units.json", "units.json", "not a data table"},
        {"dump truncated.dat", "truncated.dat", "truncated or damaged"},
        {"dump stripped.dat out.json", "stripped.dat", "CRC-32 trailer, but it is missing or wrong"},
        {"dump unit_string.dat", "unit_string.dat", "reads \"unit_string\" as a string list"},
        {"dump huge.dat", "cannot read huge.dat", "past the 2 GiB"},
        {"check huge.dat", "cannot read huge.dat", "past the 2 GiB"},
        {"pack huge.dat out.dat", "cannot read huge.dat", "past the 2 GiB"},
        {"dump units.dat", "cannot write standard output", "No space left on device", ">/dev/full"},
        {"dump units.dat", "cannot write standard output", "Bad file descriptor", ">&-"},
        {"check checked.dat", "cannot write standard output", "Bad file descriptor", ">&-"},
    };
    for (const Case& c : cases) {
        ToolRun run = runToolIn(dir.path(), c.args, c.output);
        EXPECT_EQ(run.status, 1) << c.args << " " << c.output;
        EXPECT_NE(run.errors.find(std::string("rxtable: ") + c.named), std::string::npos)
            << c.args << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.args << ": " << run.errors;
        EXPECT_EQ(snapshot(dir.path()), before) << c.args;
    }
}

TEST(DataTable, ReadableFormErrorsNameTheProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Several cases sit right at a limit: 2147483648 is one more than a 32-bit integer holds, and
    // row 1000000 is the first past the highest allowed. The twenty-digit key must be reported as
    // too large, not wrap round to some valid row. Cell positions count integer and text columns
    // together, so the text after one integer is rows[0][1].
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
    // A Case keeps bare pointers, so deep must stay alive and unchanged for as long as all is
    // used. Its brackets balance, which leaves the depth of 5000 as the reason for the refusal.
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
    // The number of names must fit the rows, here two integers and one text in each, or pack
    // throws.
    t.columns = {"id", "delta"};
    t.stringColumns = {"tags"};
    std::vector<unsigned char> stored = datatable::pack(t);

    RXExcel excel;
    ASSERT_TRUE(excel.loadFromData("anything", stored.data(), static_cast<int>(stored.size()), 0));
    EXPECT_EQ(excel.getInt(0, 1), -2);
    // The text "b|c" of row 1 splits at "|" into parts 0 and 1. Part 1 is "c", which is no number
    // and so reads as 0 here and as "c" in the next line.
    EXPECT_EQ(excel.getIntInString(1, 0, 1), 0);
    EXPECT_EQ(excel.getStrinInString(1, 0, 1), "c");

    datatable::Table back;
    std::string error;
    ASSERT_TRUE(datatable::unpack("anything", stored, &back, &error));
    // The column names survive because pack stores them; tables that lack the tool's header come
    // back with invented names instead.
    EXPECT_EQ(back.columns, t.columns);
    EXPECT_EQ(back.stringColumns, t.stringColumns);
    EXPECT_EQ(back.ints, t.ints);
    EXPECT_EQ(back.texts, t.texts);
    EXPECT_FALSE(back.crc);
    EXPECT_FALSE(datatable::hasValidTrailer("anything", stored));

    // The same table with the flag set gains a trailer, and unpack must turn back.crc from false
    // to true in a table that already holds the earlier result.
    t.crc = true;
    stored = datatable::pack(t);
    EXPECT_TRUE(datatable::hasValidTrailer("anything", stored));
    ASSERT_TRUE(datatable::unpack("anything", stored, &back, &error));
    EXPECT_TRUE(back.crc);
    EXPECT_EQ(back.ints, t.ints);
}

// pack sizes its buffer from the column counts, so a row of another shape is refused.
TEST(DataTable, PackRefusesRowsThatDoNotMatchTheColumns) {
    // The four shapes in turn: a second row with an integer too many, a second row without its
    // text, two integer rows with one row of texts, and a row of texts with no integer row beside
    // it.
    datatable::Table longRow = testsupport::cellsTable({{1, 2}, {3, 4, 5}}, {});
    datatable::Table shortTexts = testsupport::cellsTable({{1}, {2}}, {{"a"}, {}});
    datatable::Table missingTexts = testsupport::cellsTable({{1}, {2}}, {{"a"}});
    datatable::Table textsOnly = testsupport::cellsTable({}, {{"a"}});
    for (const datatable::Table& t : {longRow, shortTexts, missingTexts, textsOnly}) {
        EXPECT_THROW(datatable::pack(t), std::invalid_argument);
    }
    // No texts at all is a valid shape: a table without string columns need not supply an empty
    // list for each row.
    EXPECT_NO_THROW(datatable::pack(testsupport::cellsTable({{1}, {2}}, {})));
}

// The tool's own files are read back whole or not at all.
TEST(DataTable, EveryShorterPrefixOfAPackedTableIsRefused) {
    datatable::Table cells = testsupport::cellsTable({{1, 2}, {3, 4}}, {{"a"}, {"bc"}});
    datatable::Table checked = cells;
    checked.crc = true;
    datatable::Table list = testsupport::stringList({"x", "", "yz"});
    // The same cells go in with and without a trailer, since the trailer adds bytes where a cut
    // can fall. Each name has to fit its table's kind: "string_x" is read as a list, "grid" as
    // cells.
    for (const auto& [name, table] : std::vector<std::pair<std::string, datatable::Table>>{
             {"grid", cells}, {"grid", checked}, {"string_x", list}}) {
        std::vector<unsigned char> stored = datatable::pack(table);
        datatable::Table back;
        std::string error;
        ASSERT_TRUE(datatable::unpack(name, stored, &back, &error)) << error;
        // Starts at 0, so an empty input is covered too, and stops one byte short of the whole.
        // For the checked table, the cut that removes exactly the 4 trailer bytes must fail as
        // well.
        for (std::size_t n = 0; n < stored.size(); ++n) {
            std::vector<unsigned char> prefix(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(datatable::unpack(name, prefix, &back, &error)) << name << " cut to " << n;
            EXPECT_FALSE(error.empty());
        }
        // The length has to match in both directions, so a single surplus byte is refused too.
        stored.push_back(0);
        EXPECT_FALSE(datatable::unpack(name, stored, &back, &error)) << name << " with a byte more";
    }
}

// Files of another writer: the name gives the kind, the counts must be backed by the bytes,
// and what the game reads must be what they announce.
TEST(DataTable, FilesWithoutTheToolsHeaderDumpOnlyWhenWhole) {
    // raw is built by hand, name decides how its bytes are read, and error is part of the expected
    // message.
    struct Case {
        const char* what;
        testsupport::RawTable raw;
        const char* name;
        const char* error;  // nullptr: dumps
    };
    using testsupport::RawTable;
    // The words of a grid are the row count, the integer column count, the integers, the string
    // column count and then the texts, each with its length in front. The first case thus reads as
    // 1 row, 1 integer column, the value 9, 1 string column and "x". A list is a row count and its
    // texts. Lengths are reported unsigned, which turns -1 into 4294967295.
    std::vector<Case> cases = {
        {"whole", RawTable().word(1).word(1).word(9).word(1).text("x"), "grid", nullptr},
        {"whole list", RawTable().word(2).text("a").text(""), "string_x", nullptr},
        {"a text cut short", RawTable().word(1).word(1).word(9).word(1).word(5).bytes("ab"), "grid",
         "the text of row 0, string column 0 is 5 bytes long, 2 are left"},
        {"a negative text length", RawTable().word(1).word(1).word(9).word(1).word(-1), "grid", "is 4294967295 bytes"},
        {"bytes after the table", RawTable().word(1).text("a").bytes("zz"), "string_x", "2 bytes after the end"},
        {"rows without columns", RawTable().word(3).word(0).word(0), "grid", "3 rows without any column"},
        // The game's reader caps a count at what the bytes could hold and reads other counts.
        {"more string columns than bytes", RawTable().word(0).word(0).word(50), "grid", "the game reads"},
        {"more columns than bytes", RawTable().word(0).word(100000000).word(0), "grid", "the game reads"},
    };
    for (const Case& c : cases) {
        datatable::Table back;
        std::string error;
        bool ok = datatable::unpack(c.name, c.raw.stored(), &back, &error);
        // Leaving the loop body here also keeps the null error away from find below, which needs a
        // real string.
        if (!c.error) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // rfind with position 0 tests only the start of the message. Either the bytes are no whole
        // table, or the game would read something other than what the counts announce.
        EXPECT_EQ(error.rfind("not a data table: ", 0) == 0 || error.rfind("the game reads", 0) == 0, true) << error;
    }

    // A valid CRC-32 trailer may follow such a table; the dump then asks for one.
    std::vector<unsigned char> stored = RawTable().word(1).text("a").stored();
    unsigned int crc = RXFileBase::crc32(stored.data(), static_cast<int>(stored.size()));
    // The trailer covers the bytes before it and is stored lowest byte first: 0x11223344 is
    // appended as 44 33 22 11.
    for (int i = 0; i < 4; ++i) stored.push_back(static_cast<unsigned char>(crc >> (8 * i)));
    datatable::Table back;
    std::string error;
    ASSERT_TRUE(datatable::unpack("string_x", stored, &back, &error)) << error;
    EXPECT_TRUE(back.crc);
    // One flipped bit makes the checksum wrong. The file must then be refused as a whole, not
    // dumped with its last four bytes ignored.
    stored.back() ^= 1;
    EXPECT_FALSE(datatable::unpack("string_x", stored, &back, &error));
}

TEST(DataTable, FilesWithoutTheToolsHeaderDumpWithMadeUpNames) {
    testsupport::RawTable raw;
    // One row, two integer columns holding 5 and 6, one string column holding "x". The bytes carry
    // no names, so the dump numbers the columns by position: c0 and c1 for integers, s0 for texts.
    raw.word(1).word(2).word(5).word(6).word(1).text("x");
    datatable::Table back;
    std::string error;
    ASSERT_TRUE(datatable::unpack("grid", raw.stored(), &back, &error));
    EXPECT_EQ(back.columns, (std::vector<std::string>{"c0", "c1"}));
    EXPECT_EQ(back.stringColumns, std::vector<std::string>{"s0"});
    EXPECT_EQ(datatable::toJson(back),
              "{\n  \"columns\": [\"c0\", \"c1\"],\n  \"stringColumns\": [\"s0\"],\n  \"rows\": [\n    [5, 6, \"x\"]\n "
              " ]\n}\n");
    // Three bytes cannot hold even the first 32-bit count.
    EXPECT_FALSE(datatable::unpack("grid", {1, 2, 3}, &back, &error));
}

TEST(DataTable, SparseStringListsFillTheRowsNotGiven) {
    struct Case {
        const char* json;
        std::vector<std::string> strings;
    };
    // The highest key sets the length whatever the order of the keys: 3 and 0 give four rows. A
    // key with an empty text counts as well, so "2" alone gives three empty rows, and no keys give
    // an empty list.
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
    // 999999 is the highest row allowed, so the largest sparse list has 1000000 rows.
    EXPECT_EQ(t.strings.size(), 1000000u);
}

// A dump writes a mostly empty list sparsely and any other densely; either way the dump
// packs back to the very bytes it came from.
TEST(DataTable, StringListDumpsPackBackToTheSameBytes) {
    struct Case {
        std::vector<std::string> strings;
        const char* dumped;
    };
    // Three empty rows of five are dumped sparsely, two of four densely. A sparse dump always
    // names the last row, even when it is empty: the first list has 8 rows, and without its "7"
    // entry it would pack back with only 6.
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
        // Comparing packed bytes rather than texts catches a lost empty row at the end of the
        // list.
        EXPECT_EQ(datatable::pack(again), stored) << dumped;
    }
}

TEST(DataTable, EmptyTablesRoundTrip) {
    // Without rows a grid may have no columns at all, although a row without columns is refused.
    // The empty list must come back in its dense form.
    for (const char* json :
         {"{\n  \"columns\": [],\n  \"stringColumns\": [],\n  \"rows\": []\n}\n", "{\n  \"strings\": []\n}\n"}) {
        datatable::Table t;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(json, &t, &error)) << error;
        datatable::Table back;
        // The name has to follow the table's kind, because unpack would read a list under "grid"
        // as cells.
        ASSERT_TRUE(datatable::unpack(t.stringList ? "strings" : "grid", datatable::pack(t), &back, &error));
        EXPECT_EQ(datatable::toJson(back), json);
    }
}

}  // namespace
