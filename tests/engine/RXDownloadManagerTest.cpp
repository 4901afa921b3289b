// Content downloads from the project's own HTTPS server into a real download folder.
#include "engine/RXDownloadManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ZipWriter.h"
#include "engine/RXFile.h"
#include "platform/UserDefault.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace fs = std::filesystem;

namespace {

// Points the downloader at a fresh download folder, a fresh content folder served by the
// test server and the test CA; puts back the singletons' state afterwards.
class RXDownloadManagerTest : public ::testing::Test {
protected:
    // options() runs while the fixture is still being built. That works because content is
    // declared before server, so content.path() already exists when the server's options are
    // filled in.
    RXDownloadManagerTest() : server(options()) {}

    gameserver::ServerOptions options() {
        gameserver::ServerOptions o = testsupport::testServerOptions();
        o.contentFolder = content.path();
        return o;
    }

    // Saves each singleton value before a test changes it. The manager and the file object outlive
    // a single test, so a leftover failed flag or byte total would otherwise reach the next one.
    void SetUp() override {
        file = RXFile::Instance();
        oldFolder = file->downloadFolder;
        file->downloadFolder = paths.writablePath() + "asset_tamsel/";
        fs::create_directories(file->downloadFolder);
        folder = file->downloadFolder;
        platform::UserDefault::getInstance()->setStringForKey(RXDownloadManager::kCaFileSetting,
                                                              testsupport::testCaFile());
        dm = RXDownloadManager::Instance();
        oldBusy = dm->busy;
        oldFailed = dm->failed;
        oldReceived = dm->receivedTotal;
        oldExpected = dm->expectedTotal;
    }

    // Runs while the temporary folders still exist. currentFileBytes goes to 0 instead of back to
    // an old value, because SetUp keeps no copy of it.
    void TearDown() override {
        platform::UserDefault::getInstance()->deleteValueForKey(RXDownloadManager::kCaFileSetting);
        file->downloadFolder = oldFolder;
        dm->busy = oldBusy;
        dm->failed = oldFailed;
        dm->receivedTotal = oldReceived;
        dm->expectedTotal = oldExpected;
        dm->currentFileBytes = 0;
    }

    // Serves bytes as /gl/<version>/<name>.
    std::string serve(const std::string& name, const std::string& bytes, int version = 16) {
        // serve("table.dat", bytes) writes 16/table.dat under the content folder and returns the
        // URL for /gl/16/table.dat. The version is both a folder name and a URL segment, so the
        // two must stay in step.
        testsupport::writeFile(content.path() + std::to_string(version) + "/" + name, bytes);
        return server.url("/gl/" + std::to_string(version) + "/" + name);
    }

    // Builds the archive in scratch, outside the download folder, so folderEntries() doesn't list
    // it. Each call overwrites the same made.zip, which is fine because the bytes are returned.
    // The check is EXPECT_TRUE because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    std::string zip(const std::vector<gameserver::ZipEntry>& entries) {
        std::string path = scratch.file("made.zip"), error;
        EXPECT_TRUE(gameserver::writeZip(path, entries, &error)) << error;
        return testsupport::readFile(path);
    }

    // One download, waited for on the worker's completion.
    void fetch(const std::string& url, const std::string& target) {
        // The count is read before the download starts. Read afterwards, it could already include
        // a quick worker's run, and the wait for runs + 1 would then time out.
        int runs = dm->finishedRuns();
        dm->download(url, target, "", "");
        // A fatal failure here leaves fetch() only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(dm->waitFinished(runs + 1, std::chrono::seconds(30)));
        EXPECT_FALSE(dm->busy);
    }

    // Lists folders as well as files, relative to the download folder, so a stray temporary or an
    // empty folder shows up. Sorting is needed because directory iteration has no fixed order.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            names.push_back(fs::relative(e.path(), folder).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these members matters: content must come before server, which reads its path on
    // construction. Destruction runs in reverse, so the server goes before the folder it serves.
    testsupport::ScopedPlatformPaths paths;
    testsupport::TempDir content;
    testsupport::TempDir scratch;
    testsupport::TestGameServer server;
    RXFile* file = nullptr;
    RXDownloadManager* dm = nullptr;
    std::string folder, oldFolder;
    bool oldBusy = true, oldFailed = false;
    unsigned long long oldReceived = 0, oldExpected = 0;
};

TEST_F(RXDownloadManagerTest, AFileWithoutZipInItsUrlIsStoredAsDownloaded) {
    std::string bytes(20000, 'x');
    // receivedTotal is a running sum, so the test compares the growth and not the value itself.
    unsigned long long before = dm->receivedTotal;
    fetch(serve("table.dat", bytes), folder + "table.dat");
    EXPECT_FALSE(dm->failed) << dm->lastError();
    EXPECT_EQ(testsupport::readFile(folder + "table.dat"), bytes);
    EXPECT_EQ(dm->currentFileBytes, 20000);
    EXPECT_EQ(dm->receivedTotal - before, 20000u);
    EXPECT_EQ(dm->contentLength, -1);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"table.dat"});
}

TEST_F(RXDownloadManagerTest, AnArchiveMakesItsFoldersAndIsRemovedAfterExtraction) {
    // The three entries cover a nested path whose parent folders have no entry of their own, a
    // plain file, and a name ending in a slash, which must become the empty folder d.
    std::string url = serve("pack.zip", zip({{"a/b/c.dat", "deep"}, {"top.dat", "top"}, {"d/", ""}}));
    fetch(url, folder + "pack.zip");
    EXPECT_FALSE(dm->failed) << dm->lastError();
    EXPECT_EQ(testsupport::readFile(folder + "a/b/c.dat"), "deep");
    EXPECT_EQ(testsupport::readFile(folder + "top.dat"), "top");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"a", "a/b", "a/b/c.dat", "d", "top.dat"}));
}

TEST_F(RXDownloadManagerTest, AFailedTransferLeavesTheOldTargetAsItWas) {
    const std::string good = serve("table.dat", "new content");
    // A case without a script gets the server's ordinary answer; the others get the scripted reply
    // for /gl/16/table.dat instead of the good file stored there.
    struct Case {
        const char* what;
        std::string url;
        std::optional<gameserver::ScriptedReply> script;
    };
    gameserver::ScriptedReply html{500, "<html>error</html>", "text/html"};
    gameserver::ScriptedReply notFound{404, "not here", "text/plain"};
    gameserver::ScriptedReply cut{200, "new content that is cut short"};
    cut.cutAt = 4;
    gameserver::ScriptedReply dropped;
    dropped.drop = true;
    Case cases[] = {
        {"a missing file", server.url("/gl/16/missing.dat"), std::nullopt},
        {"status 500 with a page", good, html},
        {"status 404 with a body", good, notFound},
        {"a short body", good, cut},
        {"a dropped connection", good, dropped},
    };
    for (const Case& c : cases) {
        // The old content is written again in each round, so a case can't pass or fail because of
        // what the one before it left.
        testsupport::writeFile(folder + "table.dat", "old content");
        if (c.script) server.server().scripts().add("/gl/16/table.dat", *c.script);
        fetch(c.url, folder + "table.dat");
        EXPECT_TRUE(dm->failed) << c.what;
        EXPECT_EQ(testsupport::readFile(folder + "table.dat"), "old content") << c.what;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"table.dat"}) << c.what;  // no temporary left
    }
}

TEST_F(RXDownloadManagerTest, TargetsInAMissingFolderOrOutsideTheDownloadFolderFail) {
    const std::string url = serve("table.dat", "content");
    std::string outside = scratch.file("outside.dat");
    // The third target starts with the download folder's own path and leaves it through "..", so
    // comparing the prefix alone would accept it. It resolves to escaped.dat in the writable
    // folder, which is looked up directly at the end.
    for (const std::string& target : {folder + "missing/table.dat", outside, folder + "../escaped.dat"}) {
        fetch(url, target);
        EXPECT_TRUE(dm->failed) << target;
        EXPECT_FALSE(fs::exists(target)) << target;
    }
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_FALSE(fs::exists(paths.writablePath() + "escaped.dat"));
}

TEST_F(RXDownloadManagerTest, ArchivesWithUnsafeNamesAreRefusedWholeAndWriteNothing) {
    // The absolute name points into a folder the test can write to. An extraction that accepted it
    // would succeed and be noticed, not fail for lack of rights.
    std::string absolute = scratch.file("absolute.dat");
    struct Case {
        const char* what;
        std::string name;
    } cases[] = {
        {"parent first", "../escaped.dat"},
        {"parent inside", "a/../../escaped.dat"},
        {"backslash parent", "..\\escaped.dat"},
        {"absolute", absolute},
        {"over the name buffer", std::string(600, 'n') + ".dat"},
    };
    for (const Case& c : cases) {
        std::string archive = scratch.file("bad.zip");
        // The harmless first.dat comes before the bad name. Extraction that judged names one at a
        // time would leave it behind, so the empty folder shows that the archive was refused as a
        // whole.
        testsupport::writeFile(archive, zip({{"first.dat", "fine"}, {c.name, "evil"}}));
        EXPECT_FALSE(dm->uncompress(archive, folder)) << c.what;
        EXPECT_TRUE(folderEntries().empty()) << c.what;
        EXPECT_FALSE(fs::exists(paths.writablePath() + "escaped.dat")) << c.what;
        EXPECT_FALSE(fs::exists(absolute)) << c.what;
    }
    // Through a download the refused archive sets failed and is removed all the same.
    fetch(serve("bad.zip", zip({{"../escaped.dat", "evil"}})), folder + "bad.zip");
    EXPECT_TRUE(dm->failed);
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(RXDownloadManagerTest, ADamagedEntryIsNotLeftBehind) {
    std::string bytes = zip({{"good.dat", "good"}, {"bad.dat", std::string(4000, 'q')}});
    // A ZIP archive holds each name twice, in the entry's local header and in the central
    // directory at the end. find() returns the earlier one, which the entry's data follows; 7 is
    // the length of "bad.dat" and 3 goes a little way into that data.
    std::size_t at = bytes.find("bad.dat") + 7 + 3;  // inside the second entry's data
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    std::string archive = scratch.file("damaged.zip");
    testsupport::writeFile(archive, bytes);
    EXPECT_FALSE(dm->uncompress(archive, folder));
    // Unlike a bad name, damaged data comes to light during extraction, so the entry before it
    // stays on disk and the broken one doesn't.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"good.dat"});
}

TEST_F(RXDownloadManagerTest, TheNextDownloadClearsAFailureAtOnce) {
    fetch(server.url("/gl/16/missing.dat"), folder + "x.dat");
    ASSERT_TRUE(dm->failed);
    std::string url = serve("x.dat", "x");
    // Holding the reply keeps the worker busy, so the flags can be checked in the middle of a
    // download without a race.
    testsupport::HeldReply held(server.server(), "/gl/16/x.dat");
    int runs = dm->finishedRuns();
    dm->download(url, folder + "x.dat", "", "");
    EXPECT_FALSE(dm->failed);  // the title reads it in the next frame, before the worker ends
    EXPECT_TRUE(dm->busy);
    held.open();
    ASSERT_TRUE(dm->waitFinished(runs + 1, std::chrono::seconds(60))) << "the download's end";
    EXPECT_FALSE(dm->failed) << dm->lastError();
}

TEST_F(RXDownloadManagerTest, VerificationStaysOnWithTheConfiguredCa) {
    // Replaces the CA set in SetUp with one that doesn't vouch for the test server; TearDown
    // deletes the key.
    platform::UserDefault::getInstance()->setStringForKey(RXDownloadManager::kCaFileSetting,
                                                          testsupport::otherCaFile());
    fetch(serve("table.dat", "content"), folder + "table.dat");
    EXPECT_TRUE(dm->failed);
    // Looking for the word in the error text separates a refused certificate from other failures,
    // such as a missing file.
    EXPECT_NE(dm->lastError().find("certificate"), std::string::npos) << dm->lastError();
}

TEST_F(RXDownloadManagerTest, ProgressIsTheReceivedShareOfTheTotalAndStopsAtOne) {
    // An expected total of 0 must give 0 and not a division by zero, and 1500 of 1000 must be held
    // at 1.
    struct Case {
        unsigned long long received, expected;
        float fraction;
    } cases[] = {{0, 0, 0.0f},       {500, 0, 0.0f},     {0, 1000, 0.0f},
                 {250, 1000, 0.25f}, {1000, 1000, 1.0f}, {1500, 1000, 1.0f}};
    for (const Case& c : cases) {
        dm->receivedTotal = c.received;
        dm->expectedTotal = c.expected;
        EXPECT_FLOAT_EQ(dm->getProgressFraction(), c.fraction) << c.received << "/" << c.expected;
    }
    // A real batch: the listed size reached exactly.
    dm->receivedTotal = 0;
    // The loop leaves the counters at 1500 and 1000, where the fraction is already capped at one.
    // Starting from 0 of 3000 makes the result depend on the 3000 bytes received.
    dm->expectedTotal = 3000;
    fetch(serve("t.dat", std::string(3000, 't')), folder + "t.dat");
    EXPECT_FLOAT_EQ(dm->getProgressFraction(), 1.0f);
}

TEST_F(RXDownloadManagerTest, OnlyFilesInsideTheDownloadFolderAreDeleted) {
    std::string outside = scratch.file("keep.dat");
    testsupport::writeFile(outside, "keep");
    testsupport::writeFile(folder + "old.zip", "z");
    EXPECT_FALSE(file->deleteFileInDownloadFolder(outside));
    // This spelling leads back to the existing old.zip, yet it is refused because of the ".." in
    // it. The plain path below then deletes the file, which shows that the refusal had left it in
    // place.
    EXPECT_FALSE(file->deleteFileInDownloadFolder(folder + "../asset_tamsel/old.zip"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(file->deleteFileInDownloadFolder(folder + "old.zip"));
    EXPECT_FALSE(fs::exists(folder + "old.zip"));
}

}  // namespace
