#include "platform/UserDefault.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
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

// Runs one test of this program in a new process with the given writable path.
int runChild(const std::string& filter, const std::string& writable) {
    std::string exe = "/proc/self/exe";
    std::string filterArg = "--gtest_filter=" + filter;
    std::vector<char*> argv = {exe.data(), filterArg.data(), nullptr};
    std::vector<std::string> env = {"RX_CHILD_WRITABLE=" + writable, "ASAN_OPTIONS=detect_leaks=0"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}


}  // namespace

TEST(UserDefault, EveryTypeReadsBackAndMissingKeysGiveTheDefault) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("LANGUAGE", "1"), "1");
    EXPECT_EQ(store->getIntegerForKey("N", 7), 7);
    EXPECT_TRUE(store->getDataForKey("BLOB").isNull());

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
    EXPECT_EQ(store->getFloatForKey("F"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("D"), 1.0 / 3.0);
    EXPECT_EQ(store->getDataForKey("BLOB").bytes(), std::vector<unsigned char>(blob, blob + sizeof blob));
    // A value stored as another type reads as the default.
    EXPECT_EQ(store->getIntegerForKey("S", 9), 9);
    EXPECT_FALSE(store->getBoolForKey("I", false));

    store->deleteValueForKey("S");
    EXPECT_EQ(store->getStringForKey("S", "gone"), "gone");
}

// The writer half of the new-process test; it only runs when started by the test below.
TEST(UserDefaultChild, WritesValues) {
    const char* dir = std::getenv("RX_CHILD_WRITABLE");
    if (!dir) GTEST_SKIP() << "started by UserDefault.ValuesSurviveANewProcess";
    platform::FileUtils::getInstance()->setWritablePath(dir);
    auto* store = platform::UserDefault::getInstance();
    store->setStringForKey("MUSIC", "OFF");
    store->setIntegerForKey("RVersion", 15);
}

TEST(UserDefaultChild, ReadsValues) {
    const char* dir = std::getenv("RX_CHILD_WRITABLE");
    if (!dir) GTEST_SKIP() << "started by UserDefault.ValuesSurviveANewProcess";
    platform::FileUtils::getInstance()->setWritablePath(dir);
    auto* store = platform::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("MUSIC"), "OFF");
    EXPECT_EQ(store->getIntegerForKey("RVersion"), 15);
    EXPECT_EQ(store->getStringForKey("PARENT"), "yes");
}

TEST(UserDefault, ValuesSurviveANewProcess) {
    ScopedPlatformPaths paths;
    ASSERT_EQ(runChild("UserDefaultChild.WritesValues", paths.writablePath()), 0);
    auto* store = platform::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("MUSIC"), "OFF");
    store->setStringForKey("PARENT", "yes");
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
    store->reload();
    EXPECT_EQ(store->getStringForKey("KEEP"), "me");
    store->setStringForKey("NEXT", "1");
    store->reload();
    EXPECT_EQ(store->getStringForKey("KEEP"), "me");
    EXPECT_EQ(store->getStringForKey("NEXT"), "1");
}

TEST(UserDefault, ACorruptStoreReadsEmptyIsReportedOnceAndIsNotClobbered) {
    ScopedPlatformPaths paths;
    auto* store = platform::UserDefault::getInstance();
    std::string path = store->filePath();
    const std::string corrupt = "{\"LANGUAGE\": \"1\", \"MUSIC\": ";
    writeFile(path, corrupt);
    LogCapture log;
    store->reload();
    EXPECT_EQ(store->getStringForKey("LANGUAGE", "none"), "none");
    EXPECT_EQ(store->getIntegerForKey("X", 4), 4);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readFile(path), corrupt);

    // A store of the wrong shape is as unreadable as a torn one.
    writeFile(path, "[1,2]");
    store->reload();
    EXPECT_EQ(store->getStringForKey("LANGUAGE", "none"), "none");

    store->setStringForKey("LANGUAGE", "1");
    store->reload();
    EXPECT_EQ(store->getStringForKey("LANGUAGE"), "1");
}

TEST(UserDefault, FollowsTheWritablePath) {
    auto* store = platform::UserDefault::getInstance();
    {
        ScopedPlatformPaths first;
        store->setStringForKey("WHERE", "first");
    }
    ScopedPlatformPaths second;
    EXPECT_EQ(store->getStringForKey("WHERE", "fresh"), "fresh");
}
