/*
 * Tests what the client keeps on the device: the resource version and the wipe it can cause, the
 * list of files a wipe spares, the shared animations, and two small encrypted files. The tests
 * write real files into the download folder, call UserDataManager and look at what is left. Each
 * of them opens a PlayerStateScope before it uses that state.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXSaveDataFiles.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/AniFixtures.h"
#include "support/ScopedRenderer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The keep-list is a process singleton's; put it back as the test found it.
class ScopedKeepList {
public:
    ScopedKeepList() : m_saved(RXSaveDataFiles::Instance()->fileList) {}
    ~ScopedKeepList() { RXSaveDataFiles::Instance()->fileList = m_saved; }

private:
    std::vector<std::string> m_saved;
};

std::string folder() { return RXFile::Instance()->downloadFolder; }

// The setting holds encrypted text, so the tests write it the way the code under test reads it.
void storeVersionText(const std::string& text) {
    platform::Data data;
    CCipher::EncryptString(&data, text, nullptr);
    platform::UserDefault::getInstance()->setDataForKey("RVersion", data);
}

std::string storedVersionText() {
    const platform::Data data = platform::UserDefault::getInstance()->getDataForKey("RVersion");
    // "absent" stands for a missing setting, so that it is not mistaken for an empty text.
    return data.isNull() ? "absent" : CCipher::DecryptString(&data, nullptr);
}

TEST(LocalFiles, TheResourceVersionDecidesTheWipe) {
    // An older stored version, or text that is no number, wipes the folder and stores 15. A newer
    // one is taken over without a wipe, and with no setting nothing is wiped or stored.
    const struct {
        const char* stored;  // null: no setting
        int version;
        bool wiped;
        const char* after;
    } cases[] = {
        {nullptr, 15, false, "absent"},
        {"14", 15, true, "15"},
        {"16", 16, false, "16"},
        {"abc", 15, true, "15"},
    };
    ScopedKeepList keep;
    for (const auto& c : cases) {
        testsupport::PlayerStateScope scope;
        if (c.stored) storeVersionText(c.stored);
        // Stands for a downloaded resource; whether it is still there tells if the wipe ran.
        testsupport::writeFile(folder() + "ui.png", "x");
        UserDataManager* user = UserDataManager::Instance();
        user->ClientResourceCheckAndOrganize();
        const std::string label = c.stored ? c.stored : "absent";
        EXPECT_EQ(user->resourceVersion, c.version) << label;
        EXPECT_EQ(fs::exists(folder() + "ui.png"), !c.wiped) << label;
        EXPECT_EQ(storedVersionText(), c.after) << label;
    }
}

TEST(LocalFiles, AWipeKeepsTheSaveFileNamesExactlyAndTheSubFolders) {
    ScopedKeepList keep;
    testsupport::PlayerStateScope scope;
    // Two names differ only in the case of one letter, to show that names are compared exactly.
    // This needs a file system that tells them apart.
    for (const char* name : {"player.dat", "Player.dat", "quorvane2.dat", "qrvnSlotInfi.dat", "ui.zip"})
        testsupport::writeFile(folder() + name, "x");
    fs::create_directories(folder() + "ui");
    testsupport::writeFile(folder() + "ui/a.png", "x");
    UserDataManager* user = UserDataManager::Instance();
    // Must run before the wipe, because the list it fills decides which files are spared.
    user->initSaveFileNames();
    ASSERT_EQ(RXSaveDataFiles::Instance()->fileList.size(), 20u);
    EXPECT_EQ(RXSaveDataFiles::Instance()->fileList.back(), "player.dat");
    user->removeAllResFile();
    EXPECT_TRUE(fs::exists(folder() + "player.dat"));
    EXPECT_TRUE(fs::exists(folder() + "quorvane2.dat"));
    EXPECT_FALSE(fs::exists(folder() + "Player.dat"));
    EXPECT_FALSE(fs::exists(folder() + "qrvnSlotInfi.dat"));
    EXPECT_FALSE(fs::exists(folder() + "ui.zip"));
    // The wipe does not go into folders, so a file there stays although its name is not on the
    // list.
    EXPECT_TRUE(fs::exists(folder() + "ui/a.png"));
}

TEST(LocalFiles, AReloadLoadsTheSharedAnimationsAgainLockedAndInTheirSlots) {
    testsupport::ScopedRenderer renderer;
    testsupport::PlayerStateScope scope;
    testsupport::ScopedPlatformPaths paths;
    // The reload reads these files, so they must be in place before the loop.
    testsupport::writeFixtureAnimations(paths.resourceRoot());
    UserDataManager* user = UserDataManager::Instance();
    GameManager* game = GameManager::Instance();
    PopupManager* popup = PopupManager::Instance();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass frees what the first loaded
        user->essentialResourceReload();
        ASSERT_NE(game->commonUIAni, nullptr) << pass;
        // The graphics object points at the same animation, so a reload has to renew both
        // pointers; otherwise this one would still refer to what the second pass freed.
        EXPECT_EQ(RXGraphics::Instance()->commonUI, game->commonUIAni) << pass;
        EXPECT_TRUE(game->commonUIAni->locked) << pass;
        ASSERT_NE(popup->popupAni, nullptr) << pass;
        EXPECT_TRUE(popup->popupAni->locked) << pass;
    }
    // The box's animation goes with this renderer.
    PopupManager::resetInstance();
}

TEST(LocalFiles, TheFriendFileHoldsAnEmptyListInTenBytes) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    // Names are put in first, to show that saving empties the list and writes none of them.
    user->friendIdList = {"a", "b"};
    user->saveFriendData();
    EXPECT_TRUE(user->friendIdList.empty());
    const std::string stored = testsupport::readFile(folder() + "quorvane2_fb.dat");
    ASSERT_EQ(stored.size(), 10u);
    std::vector<unsigned char> plain(stored.begin(), stored.end());
    CCipher::Decrypt(plain.data(), plain.data(), static_cast<int>(plain.size()), nullptr);
    // Six bytes, the letters "ver" and three zeros, followed by a four-byte checksum over them,
    // make up the ten.
    const std::vector<unsigned char> head{'v', 'e', 'r', 0, 0, 0};
    EXPECT_EQ(std::vector<unsigned char>(plain.begin(), plain.begin() + 6), head);
    const unsigned int crc = RXFileBase::crc32(plain.data(), 6);
    // The checksum is stored lowest byte first. The top byte is made unsigned before the shift,
    // since a value of 128 or more would not fit a signed int.
    EXPECT_EQ(plain[6] | plain[7] << 8 | plain[8] << 16 | static_cast<unsigned int>(plain[9]) << 24, crc);
}

TEST(LocalFiles, TheLegacySaveVersionIsItsFirstText) {
    testsupport::PlayerStateScope scope;
    UserDataManager* user = UserDataManager::Instance();
    user->getSaveFileVer();
    EXPECT_EQ(user->saveFileVersion, RXInteger(-1)) << "no file";
    // The byte 3 is the length of the text "123" behind it. The version is read from that text and
    // not from the number 160 before it.
    std::vector<unsigned char> bytes{'v', 'e', 'r', 160, 0, 0, 0, 3, '1', '2', '3'};
    CCipher::Encrypt(bytes.data(), bytes.data(), static_cast<int>(bytes.size()), nullptr);
    testsupport::writeFile(folder() + "quorvane2.dat", std::string(bytes.begin(), bytes.end()));
    user->getSaveFileVer();
    EXPECT_EQ(user->saveFileVersion, RXInteger(123));
}

}  // namespace
