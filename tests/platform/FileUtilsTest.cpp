/*
 * Tests file lookup, reading, writing, listing and removal against temporary resource and writable
 * folders. The file utility is a singleton, while the folders belong to a scoped helper that each
 * test creates before it touches a file. Relative names resolve under the resource root; writes
 * use full paths in the writable folder.
 */
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using testsupport::ScopedPlatformPaths;
using testsupport::writeFile;

TEST(FileUtils, ResolvesRelativeNamesUnderTheResourceRoot) {
    ScopedPlatformPaths paths;
    auto* files = platform::FileUtils::getInstance();
    // The length is given because the content holds a zero byte, at which a plain C string would
    // end.
    writeFile(paths.resourceRoot() + "res/Data/a.dat", std::string("\x01\x00\x02", 3));
    EXPECT_TRUE(files->isFileExist("res/Data/a.dat"));
    EXPECT_FALSE(files->isFileExist("res/Data"));
    EXPECT_TRUE(files->isDirectoryExist("res/Data"));
    platform::Data data = files->getDataFromFile("res/Data/a.dat");
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(data.getSize(), 3u);
    EXPECT_EQ(data.getBytes()[2], 2);
    // The name is placed in the folder of the second path. No b.png was written, so this only
    // builds a path and does not look for the file.
    EXPECT_EQ(files->fullPathFromRelativeFile("b.png", "res/Ani/a.gap"), paths.resourceRoot() + "res/Ani/b.png");
    // Absolute paths stand as they are.
    EXPECT_EQ(files->fullPathForFilename("/x/y"), "/x/y");
}

TEST(FileUtils, MissingFilesAreNullAndNoticedOnlyWhenAsked) {
    ScopedPlatformPaths paths;
    auto* files = platform::FileUtils::getInstance();
    {
        testsupport::LogCapture log;
        files->setPopupNotify(true);
        EXPECT_TRUE(files->getDataFromFile("nope.bin").isNull());
        // One line is logged while notices are on; the count staying at 1 below shows that the
        // second miss was silent.
        EXPECT_EQ(log.lines().size(), 1u);
        files->setPopupNotify(false);
        EXPECT_TRUE(files->getDataFromFile("nope.bin").isNull());
        EXPECT_EQ(log.lines().size(), 1u);
    }

    writeFile(paths.resourceRoot() + "empty", "");
    platform::Data empty = files->getDataFromFile("empty");
    // Null means that there is no file; an existing file without content gives data that is not
    // null and has size 0.
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.getSize(), 0u);
}

TEST(FileUtils, WritesListsAndRemovesInTheWritablePath) {
    ScopedPlatformPaths paths;
    auto* files = platform::FileUtils::getInstance();
    std::string dir = paths.writablePath() + "asset_tamsel/sub/";
    EXPECT_TRUE(files->createDirectory(dir));
    EXPECT_TRUE(files->writeStringToFile("hello", dir + "b.txt"));
    EXPECT_TRUE(files->writeStringToFile("x", paths.writablePath() + "asset_tamsel/a.txt"));
    EXPECT_EQ(files->getStringFromFile(dir + "b.txt"), "hello");
    // The listing covers one level, in full paths, with folders marked by a trailing slash; b.txt
    // inside sub/ does not appear.
    std::vector<std::string> listing = files->listFiles(paths.writablePath() + "asset_tamsel");
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_EQ(listing[0], paths.writablePath() + "asset_tamsel/a.txt");
    EXPECT_EQ(listing[1], paths.writablePath() + "asset_tamsel/sub/");
    EXPECT_TRUE(files->removeFile(dir + "b.txt"));
    EXPECT_FALSE(files->removeFile(dir + "b.txt"));
    EXPECT_FALSE(files->removeFile(dir));  // a folder is not a file
    // The folder still holds a.txt and sub/, so removal has to take the contents too.
    EXPECT_TRUE(files->removeDirectory(paths.writablePath() + "asset_tamsel"));
    EXPECT_FALSE(files->isDirectoryExist(paths.writablePath() + "asset_tamsel"));
    EXPECT_TRUE(files->listFiles(paths.writablePath() + "missing").empty());
}
