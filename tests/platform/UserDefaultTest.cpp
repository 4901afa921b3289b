/*
 * Exercises the key-value store against real files: values are set, the file on disk is read,
 * damaged or replaced, and reload shows what a fresh load makes of it. The store is one shared
 * instance that follows the writable path, so a test holds a ScopedPlatformPaths while it changes
 * values. Tests that need a second process start this same program again with a filter naming one
 * UserDefaultChild test and pass settings through environment variables. Those child tests skip
 * themselves when the variables are absent, as in an ordinary run.
 */
#include "platform/UserDefault.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

using testsupport::LogCapture;
using testsupport::readFile;
using testsupport::ScopedPlatformPaths;
using testsupport::writeFile;

// Starts one test of this program in a new process with the given environment.
pid_t spawnChild(const std::string& filter, std::vector<std::string> env) {
    // Linux's link to the running binary. The new process resolves it before its image is
    // replaced, while it still points at this program.
    std::string exe = "/proc/self/exe";
    std::string filterArg = "--gtest_filter=" + filter;
    // The arguments are pointers into the two strings above, which therefore have to live until
    // the spawn call returns. The null pointer marks the end of the list.
    std::vector<char*> argv = {exe.data(), filterArg.data(), nullptr};
    // The child gets just the entries listed here and nothing from the parent's own environment.
    // The vector is taken by value, so this addition does not reach the caller's list.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    // The pointers are collected after the last push_back to env, because growing that vector may
    // move its strings and leave earlier pointers dangling.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number, with 0 for success. The -1 given on failure is passed
    // on by waitChild, so callers need no check of their own.
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Blocks until the child ends and gives its exit code. A failed spawn or a child killed by a
// signal gives -1, so a crash cannot pass for the 0 of a successful run.
int waitChild(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs one test of this program in a new process with the given writable path.
int runChild(const std::string& filter, const std::string& writable) {
    // The variable name has to match the one the child tests read. A child that does not find it
    // skips its test and still exits with 0, which would look like a pass here.
    return waitChild(spawnChild(filter, {"RX_CHILD_WRITABLE=" + writable}));
}

// Directory iteration has no fixed order, so the names are sorted to make the result comparable
// with a fixed list.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes 0xff and 0xfe never occur in UTF-8, so this value cannot be stored as ordinary text.
// The space also ends the hex escape: a b directly after \xfe would be read as one more hex digit.
const std::string kBinary = "\xff\xfe bin";

// What a store leaves in its folder: itself and its last good copy.
std::vector<std::string> storeFiles() {
    // The order matters, because callers compare this with the sorted folderEntries. The second
    // name is the first one with a suffix, so it sorts after it.
    return {platform::UserDefault::kFileName,
            std::string(platform::UserDefault::kFileName) + platform::UserDefault::kLastGoodSuffix};
}

}  // namespace

TEST(UserDefault, EveryTypeReadsBackAndMissingKeysGiveTheDefault) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("LANGUAGE", "1"), "1");
    EXPECT_EQ(store->getIntegerForKey("N", 7), 7);
    EXPECT_TRUE(store->getDataForKey("BLOB").isNull());

    // The zero byte and the bytes above 0x7f would be cut off or altered if the data were handled
    // as a C string or as text.
    const unsigned char blob[] = {0, 1, 0xfe, 0xff};
    store->setStringForKey("S", "ON\nwith \"quotes\" and ü");
    store->setBoolForKey("B", true);
    store->setIntegerForKey("I", -123456);
    store->setFloatForKey("F", 0.1f);
    store->setDoubleForKey("D", 1.0 / 3.0);
    store->setDataForKey("BLOB", platform::Data(blob, sizeof blob));

    EXPECT_EQ(store->getStringForKey("S"), "ON\nwith \"quotes\" and ü");
    EXPECT_TRUE(store->getBoolForKey("B"));
    EXPECT_EQ(store->getIntegerForKey("I"), -123456);
    // Exact equality is intended. Neither 0.1 nor one third has a finite binary form, so a store
    // that kept too few digits would give back a slightly different number.
    EXPECT_EQ(store->getFloatForKey("F"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("D"), 1.0 / 3.0);
    EXPECT_EQ(store->getDataForKey("BLOB").bytes(), std::vector<unsigned char>(blob, blob + sizeof blob));
    // A value stored as another type reads as the default.
    EXPECT_EQ(store->getIntegerForKey("S", 9), 9);
    EXPECT_FALSE(store->getBoolForKey("I", false));

    store->deleteValueForKey("S");
    EXPECT_EQ(store->getStringForKey("S", "gone"), "gone");
}

// What a caller keeps a setting against: it moves at every change, reload and writable path,
// and stays while the store is only read.
TEST(UserDefault, TheGenerationMovesWhenAValueMayReadDifferently) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    store->setBoolForKey("SEEN", true);
    auto last = store->generation();
    // Compares with the generation seen by the previous call and then takes over the new one, so
    // each call answers just for what happened since the last. Calling it twice in a row would
    // give false the second time.
    auto moved = [&] {
        const auto now = store->generation();
        const bool changed = now != last;
        last = now;
        return changed;
    };
    EXPECT_TRUE(store->getBoolForKey("SEEN"));
    EXPECT_EQ(store->getStringForKey("OTHER", "x"), "x");
    EXPECT_FALSE(moved());
    store->setBoolForKey("SEEN", false);
    EXPECT_TRUE(moved());
    // Deleting a key that is not there changes nothing a reader could see, so the generation
    // stays.
    store->deleteValueForKey("MISSING");
    EXPECT_FALSE(moved());
    store->deleteValueForKey("SEEN");
    EXPECT_TRUE(moved());
    store->reload();
    EXPECT_TRUE(moved());
    {
        // The inner object switches the writable folder, and its end switches it back. Both count
        // as a move, since a value may read differently each time.
        ScopedPlatformPaths other;
        EXPECT_TRUE(moved());
        EXPECT_FALSE(store->getBoolForKey("SEEN", false));
    }
    EXPECT_TRUE(moved());
}

// The writer half of the new-process test; it only runs when started by the test below.
TEST(UserDefaultChild, WritesValues) {
    const char* dir = std::getenv("RX_CHILD_WRITABLE");
    // GTEST_SKIP returns from the test body, so the code below is not reached with a null dir.
    if (!dir) GTEST_SKIP() << "started by UserDefault.ValuesSurviveANewProcess";
    platform::FileUtils::getInstance()->setWritablePath(dir);
    auto* store = platform::UserDefault::getInstance();
    store->setStringForKey("MUSIC", "OFF");
    store->setIntegerForKey("RVersion", 15);
    store->setStringForKey("BIN", kBinary);
}

// The reader half. It expects two values from the first child and two from the parent, which shows
// that the parent's writes kept what it had loaded from the child's file.
TEST(UserDefaultChild, ReadsValues) {
    const char* dir = std::getenv("RX_CHILD_WRITABLE");
    if (!dir) GTEST_SKIP() << "started by UserDefault.ValuesSurviveANewProcess";
    platform::FileUtils::getInstance()->setWritablePath(dir);
    auto* store = platform::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("MUSIC"), "OFF");
    EXPECT_EQ(store->getIntegerForKey("RVersion"), 15);
    EXPECT_EQ(store->getStringForKey("PARENT"), "yes");
    EXPECT_EQ(store->getStringForKey("PARENT_BIN"), "\x80" + kBinary);
}

TEST(UserDefault, ValuesSurviveANewProcess) {
    ScopedPlatformPaths paths;
    ASSERT_EQ(runChild("UserDefaultChild.WritesValues", paths.writablePath()), 0);
    // No value is read through the store until the child has ended, so what is read next can only
    // have come from the child's file.
    auto* store = platform::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("MUSIC"), "OFF");
    EXPECT_EQ(store->getStringForKey("BIN"), kBinary);
    store->setStringForKey("PARENT", "yes");
    store->setStringForKey("PARENT_BIN", "\x80" + kBinary);
    EXPECT_EQ(runChild("UserDefaultChild.ReadsValues", paths.writablePath()), 0);
}

TEST(UserDefault, ATornTemporaryFileNeverReplacesTheStore) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    store->setStringForKey("KEEP", "me");
    std::string path = store->filePath();
    std::string good = readFile(path);
    // What a crash half-way through the next write leaves behind.
    writeFile(path + ".tmp", good.substr(0, good.size() / 2));
    // The half-written file lies beside the store under its own name. The load has to take the
    // store itself, and the write after it has to succeed although the leftover is there.
    store->reload();
    EXPECT_EQ(store->getStringForKey("KEEP"), "me");
    store->setStringForKey("NEXT", "1");
    store->reload();
    EXPECT_EQ(store->getStringForKey("KEEP"), "me");
    EXPECT_EQ(store->getStringForKey("NEXT"), "1");
}

TEST(UserDefault, ACorruptStoreKeepsItsWholeValuesIsReportedOnceAndIsNotClobbered) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    std::string path = store->filePath();
    // The text stops after the colon of MUSIC. LANGUAGE is complete and is kept, while MUSIC has
    // no value and reads as its default.
    const std::string corrupt = "{\"LANGUAGE\": \"1\", \"MUSIC\": ";
    writeFile(path, corrupt);
    LogCapture log;
    store->reload();
    EXPECT_EQ(store->getStringForKey("LANGUAGE", "none"), "1");
    EXPECT_EQ(store->getStringForKey("MUSIC", "none"), "none");
    EXPECT_EQ(store->getIntegerForKey("X", 4), 4);
    // Three reads after one reload still make one log line: the report belongs to the load, not to
    // the lookups. The load also leaves the file's bytes alone, so the damaged text is still there
    // to look at.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readFile(path), corrupt);

    // A store of the wrong shape is as unreadable as a torn one.
    writeFile(path, "[1,2]");
    store->reload();
    // Nothing has been set through the store in this folder yet, so there is no last good copy to
    // fall back on. The LANGUAGE read from the earlier text may not linger in memory either.
    EXPECT_EQ(store->getStringForKey("LANGUAGE", "none"), "none");

    store->setStringForKey("LANGUAGE", "1");
    store->reload();
    EXPECT_EQ(store->getStringForKey("LANGUAGE"), "1");
}

// A store as the game writes it, with the player id in it, damaged in different ways: every
// good value survives the read and the next write, and the damaged one reads as its default.
// A store damaged from outside (cut to half, random bytes, emptied, removed) is read from its
// last good copy, written before the last replace: the player id and the account survive, and
// the log names the copy. Temporary files a kill left are removed at the load, a live
// writer's (just written) is not.
TEST(UserDefault, ADamagedStoreIsReadFromItsLastGoodCopyAndAKillsTemporariesGo) {
    namespace fs = std::filesystem;
    // A null damage means that the file is removed instead of rewritten. The other entries are
    // lambdas without captures, which convert to plain function pointers.
    struct Case {
        const char* what;
        std::string (*damage)(const std::string& good);
    };
    const Case cases[] = {
        {"cut to half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"random bytes", [](const std::string& good) { return std::string(good.size(), '\x9c'); }},
        {"emptied", [](const std::string&) { return std::string(); }},
        {"removed", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedPlatformPaths paths;
        auto* store = platform::UserDefault::getInstance();
        store->setStringForKey("TEST_PLAYER_ID", "guest-42");
        store->setStringForKey("ACCOUNT", "81");
        const std::string path = store->filePath();
        const std::string good = readFile(path);
        if (c.damage)
            writeFile(path, c.damage(good));
        else
            fs::remove(path);
        const std::string stale = path + ".tmp-AbC123", live = path + ".tmp-XyZ789";
        writeFile(stale, good.substr(0, 9));
        writeFile(live, good.substr(0, 9));
        // Age is what tells the two leftovers apart: this one is dated ten minutes back, the other
        // keeps the time of its writing a moment ago. The time comes from the file system's own
        // clock, as its epoch may differ from that of system_clock.
        fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::seconds(600));
        LogCapture log;
        store->reload();
        EXPECT_EQ(store->getStringForKey("TEST_PLAYER_ID"), "guest-42");
        // ACCOUNT was the last value set before the damage and is expected back too, so the copy
        // has to hold the newest state and not the one before it.
        EXPECT_EQ(store->getStringForKey("ACCOUNT"), "81");
        EXPECT_TRUE(log.contains("its last good copy " + path + platform::UserDefault::kLastGoodSuffix + " is read"));
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(live));
        // The load leaves this file in place, so it is removed by hand before the folder listing
        // below is compared.
        fs::remove(live);
        // The next change writes both whole again.
        store->setStringForKey("NEXT", "1");
        EXPECT_EQ(folderEntries(paths.writablePath()), storeFiles());
        // Parsing the file directly proves that the store itself is whole again. A reload could
        // not show that, since it may fall back on the copy.
        platform::UserDefault::Values values;
        std::string error;
        EXPECT_TRUE(platform::UserDefault::parse(readFile(path), &values, &error)) << error;
        EXPECT_EQ(values.at("TEST_PLAYER_ID"), "guest-42");
    }
}

TEST(UserDefault, OneBadValueCostsOnlyItsOwnKey) {
    // The cases join these three pieces with damage in between. The id comes before the point
    // where reading breaks off or after a value that can be skipped, so it is expected back in
    // every case.
    const std::string head = "{\n \"EFFECT\" : \"true\",\n";
    const std::string id = " \"TEST_PLAYER_ID\" : \"guest-\\u00fc-42\",\n";
    const std::string tail = " \"ZOOM_IN1\" : \"ON\"\n}\n";
    const struct {
        const char* what;
        std::string bytes;
        std::string badKey;  // reads as its default
        // Whether ZOOM_IN1, the last key, is still read. A value of the wrong kind, such as the
        // number 1, is stepped over and reading goes on; a zero byte or a missing comma between
        // members ends the reading there, and a torn file has no whole last value.
        bool tailKept;
    } cases[] = {
        {"a number", head + " \"LANGUAGE\" : 1,\n" + id + tail, "LANGUAGE", true},
        {"an object", head + " \"LANGUAGE\" : {\"v\": [\"1\", {}]},\n" + id + tail, "LANGUAGE", true},
        {"null and an array", head + " \"LANGUAGE\" : null,\n \"MUSIC\" : [\"ON\"],\n" + id + tail, "MUSIC", true},
        {"a lone surrogate escape", head + " \"LANGUAGE\" : \"\\ud800\",\n" + id + tail, "LANGUAGE", true},
        {"a number in a torn file", head + " \"LANGUAGE\" : 1,\n" + id + " \"ZOOM_IN1\" : \"O", "LANGUAGE", false},
        {"a zero byte after the id", head + id + std::string("\0", 1) + tail, "LANGUAGE", false},
        {"a missing comma after the id", head + id.substr(0, id.size() - 2) + "\n" + tail, "LANGUAGE", false},
    };
    for (const auto& c : cases) {
        ScopedPlatformPaths paths;
        auto* store = platform::UserDefault::getInstance();
        writeFile(store->filePath(), c.bytes);
        LogCapture log;
        store->reload();
        // The report is one line per load, not one per bad value: the case with null and an array
        // has two bad values and still logs one.
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains("partly unreadable")) << c.what;
        EXPECT_EQ(readFile(store->filePath()), c.bytes) << c.what;  // nothing written yet

        // The next change writes the good values back with it; the bad one is gone for good.
        store->setStringForKey("NEXT", "1");
        // Reloading makes the checks below read the rewritten file and not what is still in
        // memory.
        store->reload();
        EXPECT_EQ(store->getStringForKey("TEST_PLAYER_ID"), "guest-\xc3\xbc-42") << c.what;
        EXPECT_TRUE(store->getBoolForKey("EFFECT")) << c.what;
        EXPECT_EQ(store->getStringForKey(c.badKey.c_str(), "default"), "default") << c.what;
        EXPECT_EQ(store->getIntegerForKey(c.badKey.c_str(), 7), 7) << c.what;
        EXPECT_EQ(store->getStringForKey("ZOOM_IN1", "OFF"), c.tailKept ? "ON" : "OFF") << c.what;
        EXPECT_EQ(store->getStringForKey("NEXT"), "1") << c.what;

        platform::UserDefault::Values values;
        std::string error;
        EXPECT_TRUE(platform::UserDefault::parse(readFile(store->filePath()), &values, &error)) << error;
    }
}

TEST(UserDefault, FollowsTheWritablePath) {
    // The instance is fetched before either folder is set and is kept across both, so the store
    // has to notice the new path by itself. A value cached from the first folder would show up as
    // "first" below.
    auto* store = platform::UserDefault::getInstance();
    {
        ScopedPlatformPaths first;
        store->setStringForKey("WHERE", "first");
    }
    ScopedPlatformPaths second;
    EXPECT_EQ(store->getStringForKey("WHERE", "fresh"), "fresh");
}

TEST(UserDefault, KeysAndValuesComeBackByteForByteAfterAReload) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    // Each name doubles as the key its text is stored under, so the names have to stay distinct.
    const struct {
        const char* what;
        // Texts with zero characters are built with an explicit length, because the conversion
        // from a plain literal stops at the first zero: "a\0b\0" with length 4 keeps all four
        // bytes, without it just the a would be left.
        std::string text;
    } cases[] = {
        {"not UTF-8", kBinary},
        {"a lone continuation byte", "a\x80z"},
        {"a cut sequence", "\xe3\x81"},
        {"an overlong slash", "\xc0\xaf"},
        {"a surrogate", "\xed\xa0\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80"},
        {"zero characters", std::string("a\0b\0", 4)},
        {"the hex mark itself", std::string("\0hex:41", 7)},
        {"two, three and four byte UTF-8", "\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"empty", ""},
    };
    for (const auto& c : cases) store->setStringForKey(c.what, c.text);
    store->setStringForKey("\xfe key", "value");
    store->reload();
    // The text that looks like the hex mark has to come back as its own seven bytes, not decoded
    // into the single byte 0x41.
    for (const auto& c : cases) EXPECT_EQ(store->getStringForKey(c.what, "missing"), c.text) << c.what;
    EXPECT_EQ(store->getStringForKey("\xfe key"), "value");
    // The bytes ef bf bd are U+FFFD, the replacement character. If the invalid byte 0xfe in the
    // key had been turned into it on the way to disk, this lookup would find the value, and
    // different keys could merge into one.
    EXPECT_EQ(store->getStringForKey("\xef\xbf\xbd key", "none"), "none");
    // The file itself stays plain JSON that any reader takes.
    for (char byte : readFile(store->filePath())) ASSERT_LT(static_cast<unsigned char>(byte), 0x80);
}

TEST(UserDefault, AStoreInTheEarlierFormatLoadsAndIsWrittenBackUnchanged) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    // As the store has always written it: jsoncpp's escapes, one space of indentation.
    const std::string earlier =
        "{\n"
        " \"EFFECT\" : \"true\",\n"
        " \"LANGUAGE\" : \"1\",\n"
        " \"MSG\" : \"ON\\nwith \\\"quotes\\\" and \\u00fc \\ud83d\\ude00\",\n"
        " \"NUL\" : \"a\\u0000b\",\n"
        " \"RVersion\" : \"0f1e\"\n"
        "}\n";
    writeFile(store->filePath(), earlier);
    store->reload();
    EXPECT_TRUE(store->getBoolForKey("EFFECT"));
    EXPECT_EQ(store->getStringForKey("LANGUAGE"), "1");
    EXPECT_EQ(store->getStringForKey("MSG"), "ON\nwith \"quotes\" and \xc3\xbc \xf0\x9f\x98\x80");
    EXPECT_EQ(store->getStringForKey("NUL"), std::string("a\0b", 3));
    // Data is kept as hex text, two digits to a byte, so the four characters 0f1e read as the
    // bytes 0x0f and 0x1e.
    EXPECT_EQ(store->getDataForKey("RVersion").bytes(), (std::vector<unsigned char>{0x0f, 0x1e}));
    ASSERT_TRUE(store->flush());
    // Whole files are compared, so key order, spacing and the choice of escapes count as part of
    // the format, not just the values.
    EXPECT_EQ(readFile(store->filePath()), earlier);
}

TEST(UserDefault, AStoreWithNothingWholeInItReadsEmptyWithoutACrash) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    // The first two cases nest 5000 and 3000 levels deep without closing any. They have to end as
    // an ordinary parse error and not exhaust the stack.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"arrays nested past the parser's depth", std::string(5000, '[')},
        {"objects nested past the parser's depth",
         [] {
             std::string deep;
             for (int i = 0; i < 3000; ++i) deep += "{\"a\":";
             return deep;
         }()},
        {"a member that is an object", "{\"LANGUAGE\": {\"v\": \"1\"}}"},
        {"a lone surrogate escape", "{\"LANGUAGE\": \"\\ud800\"}"},
        {"a cut key", "{\"LANG"},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        writeFile(store->filePath(), c.bytes);
        LogCapture log;
        store->reload();
        EXPECT_EQ(store->getStringForKey("LANGUAGE", "none"), "none") << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        // An empty file is reported like the others: it counts as damaged, not as a new store.
        EXPECT_TRUE(log.contains("unreadable")) << c.what;
        EXPECT_EQ(readFile(store->filePath()), c.bytes) << c.what;

        // The map starts with an entry in it to show that a failed parse clears the caller's map,
        // so old values cannot be taken for parsed ones.
        platform::UserDefault::Values values{{"stale", "x"}};
        std::string error;
        EXPECT_FALSE(platform::UserDefault::parse(c.bytes, &values, &error)) << c.what;
        EXPECT_TRUE(values.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(UserDefault, AFailedWriteIsReportedOnceAndTheNextGoodWriteStoresEverything) {
    const struct {
        const char* what;
        // Makes writes in the folder fail (root ignores permission bits, so the folder is
        // taken away or the store's name is taken), and undoes it.
        void (*block)(const std::string& folder);
        void (*unblock)(const std::string& folder);
        // Names the step that fails. The same words are looked for in the log line and in
        // lastWriteError.
        const char* reason;
    } cases[] = {
        {"the writable path is a file",
         [](const std::string& folder) {
             std::filesystem::remove_all(folder);
             // The folder string ends in a separator. Dropping that last character lets a plain
             // file take the folder's place: for "/a/b/" the file is "/a/b".
             writeFile(folder.substr(0, folder.size() - 1), "not a folder");
         },
         [](const std::string& folder) { std::filesystem::remove(folder.substr(0, folder.size() - 1)); },
         "creating a temporary file"},
        {"the store's name is a folder with something in it",
         [](const std::string& folder) {
             // The store's file makes way for a folder of the same name. A rename cannot put a
             // file over a folder, so here the temporary file can be created and the write fails
             // at the later step.
             std::filesystem::remove(folder + platform::UserDefault::kFileName);
             writeFile(folder + platform::UserDefault::kFileName + "/inside", "x");
         },
         [](const std::string& folder) { std::filesystem::remove_all(folder + platform::UserDefault::kFileName); },
         "renaming"},
    };
    for (const auto& c : cases) {
        ScopedPlatformPaths paths;
        auto* store = platform::UserDefault::getInstance();
        const std::string folder = paths.writablePath();
        store->setStringForKey("BEFORE", "1");
        c.block(folder);

        LogCapture log;
        store->setStringForKey("DURING", "2");
        store->setIntegerForKey("ALSO", 3);
        EXPECT_FALSE(store->flush()) << c.what;
        // Two sets and a flush have gone by with the folder blocked, yet one line is logged. The
        // values stay readable from memory although none of them reached the disk.
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what;
        EXPECT_NE(store->lastWriteError().find(c.reason), std::string::npos) << c.what;
        EXPECT_EQ(store->getStringForKey("DURING"), "2") << c.what;
        EXPECT_EQ(store->getIntegerForKey("ALSO"), 3) << c.what;

        c.unblock(folder);
        // One good write stores DURING and ALSO along with AFTER, because the file is written as a
        // whole from what is in memory. In the first case the folder is still missing at this
        // point, so the write also has to create it again.
        store->setStringForKey("AFTER", "4");
        EXPECT_TRUE(store->lastWriteError().empty()) << c.what;
        EXPECT_EQ(folderEntries(folder), storeFiles()) << c.what;
        store->reload();
        EXPECT_EQ(store->getStringForKey("BEFORE"), "1") << c.what;
        EXPECT_EQ(store->getStringForKey("DURING"), "2") << c.what;
        EXPECT_EQ(store->getIntegerForKey("ALSO"), 3) << c.what;
        EXPECT_EQ(store->getStringForKey("AFTER"), "4") << c.what;
        // The count is still the one from the failure: neither the recovery nor the reload adds a
        // line.
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
}

// One writer of the two-process test: it loads the store, says it is ready, waits for the
// go, then rewrites its own key as fast as it can, checking after each write that the store
// on disk is whole, and ends with the value "last".
TEST(UserDefaultChild, RewritesItsKey) {
    const char* dir = std::getenv("RX_CHILD_WRITABLE");
    const char* key = std::getenv("RX_CHILD_KEY");
    const char* ready = std::getenv("RX_CHILD_READY_FD");
    const char* go = std::getenv("RX_CHILD_GO_FD");
    if (!dir || !key || !ready || !go) GTEST_SKIP() << "started by UserDefault.TwoProcessesWritingOneStore...";
    platform::FileUtils::getInstance()->setWritablePath(dir);
    auto* store = platform::UserDefault::getInstance();
    // This read makes the store load its file before the writer reports ready. A later load could
    // take in the other writer's key, and the two end states the parent expects would no longer be
    // the only ones possible.
    ASSERT_EQ(store->getStringForKey("BASE"), "x");
    char byte = 1;
    // One byte per writer; the parent counts them until it has two.
    ASSERT_EQ(::write(std::atoi(ready), &byte, 1), 1);
    ::close(std::atoi(ready));
    // The read blocks while a write end of the pipe is open and gives 0 once the parent closes the
    // last one. That single close releases both writers together.
    ASSERT_EQ(::read(std::atoi(go), &byte, 1), 0);  // end of file: the parent let go

    // The loop ends after 3000 writes or two seconds, whichever comes first, so a slow disk does
    // not stretch the test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int tornReads = 0;
    for (int n = 0; n < 3000 && std::chrono::steady_clock::now() < until; ++n) {
        store->setIntegerForKey(key, n);
        platform::UserDefault::Values seen;
        std::string error;
        // The file may hold the other writer's state by now, so the key written just above may be
        // missing. BASE is in both writers' states, and its absence therefore means a broken read.
        if (!platform::UserDefault::parse(readFile(store->filePath()), &seen, &error) || seen.count("BASE") == 0) {
            ++tornReads;
        }
    }
    store->setStringForKey(key, "last");
    EXPECT_TRUE(store->lastWriteError().empty()) << store->lastWriteError();
    EXPECT_EQ(tornReads, 0);
}

TEST(UserDefault, TwoProcessesWritingOneStoreLeaveOneWritersLastFullState) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    store->setStringForKey("BASE", "x");

    // Both writers load the store before either writes, so each one's full state is known.
    int readyPipe[2], goPipe[2];
    // Both pipes start as close-on-exec, and then just the two ends the children use are made
    // inheritable. A child that inherited goPipe[1] would keep the go pipe open itself, and the
    // read that waits for end of file would never return.
    ASSERT_EQ(::pipe2(readyPipe, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(goPipe, O_CLOEXEC), 0);
    ::fcntl(readyPipe[1], F_SETFD, 0);
    ::fcntl(goPipe[0], F_SETFD, 0);
    const char* keys[] = {"W0", "W1"};
    std::vector<pid_t> children;
    for (const char* key : keys) {
        // Inherited descriptors keep their numbers in the new process, so they can be passed as
        // text and turned back with atoi.
        children.push_back(spawnChild(
            "UserDefaultChild.RewritesItsKey",
            {"RX_CHILD_WRITABLE=" + paths.writablePath(), std::string("RX_CHILD_KEY=") + key,
             "RX_CHILD_READY_FD=" + std::to_string(readyPipe[1]), "RX_CHILD_GO_FD=" + std::to_string(goPipe[0])}));
    }
    ::close(readyPipe[1]);
    ::close(goPipe[0]);
    char bytes[2];
    std::size_t got = 0;
    // One read may bring one byte or both, so the loop adds them up. The parent has closed its own
    // readyPipe[1] by now; with it open, a writer that died early would leave this read waiting
    // instead of giving 0.
    while (got < 2) {
        ssize_t n = ::read(readyPipe[0], bytes + got, 2 - got);
        if (n <= 0) break;  // a writer died before it was ready
        got += static_cast<std::size_t>(n);
    }
    ::close(readyPipe[0]);
    ::close(goPipe[1]);
    // Both children are waited for before got is checked, because a failing ASSERT leaves the test
    // at once and would leave them running.
    for (pid_t child : children) EXPECT_EQ(waitChild(child), 0);
    ASSERT_EQ(got, 2u);

    platform::UserDefault::Values onDisk;
    std::string error;
    ASSERT_TRUE(platform::UserDefault::parse(readFile(store->filePath()), &onDisk, &error)) << error;
    // Each writer replaces the file with its own full state and knows nothing of the other's key.
    // Whoever writes last wins, so the file holds W0 or W1 but not both, and the value is "last"
    // and not one of the numbers from the loop.
    const platform::UserDefault::Values first{{"BASE", "x"}, {"W0", "last"}};
    const platform::UserDefault::Values second{{"BASE", "x"}, {"W1", "last"}};
    EXPECT_TRUE(onDisk == first || onDisk == second);
    // Neither writer may leave a temporary file behind, even though both were creating them in the
    // same folder at the same time.
    EXPECT_EQ(folderEntries(paths.writablePath()), storeFiles());
}
