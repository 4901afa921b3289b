#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CCipher.h"
#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "engine/RXFileBase.h"
#include "engine/RXFileHash.h"
#include "engine/RXSaveDataFiles.h"
#include "engine/RXSha256.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

std::string hexOf(RXSha256& sha) {
    unsigned char digest[32];
    sha.final(digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) out += std::string{kHex[b >> 4], kHex[b & 15]};
    return out;
}

// The save-file singleton's lists and version as the test found them, put back at its end.
class ScopedSaveDataFiles {
public:
    ScopedSaveDataFiles() = default;
    ~ScopedSaveDataFiles() { *RXSaveDataFiles::Instance() = m_saved; }
    ScopedSaveDataFiles(const ScopedSaveDataFiles&) = delete;
    ScopedSaveDataFiles& operator=(const ScopedSaveDataFiles&) = delete;

private:
    RXSaveDataFiles m_saved = *RXSaveDataFiles::Instance();
};

std::string sha(const std::string& text) {
    return RXSha256::hexDigest(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(RXSha256, StandardVectors) {
    EXPECT_EQ(sha(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha(std::string(55, 'a')), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(sha(std::string(56, 'a')), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(sha(std::string(64, 'a')), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

TEST(RXSha256, ManyUpdatesOfAnyLengthGiveTheOneShotDigest) {
    // One million 'a': the long FIPS 180-4 vector, fed in uneven pieces.
    std::string million(1000000, 'a');
    RXSha256 s;
    std::size_t at = 0;
    const std::size_t steps[] = {1, 63, 64, 65, 7, 128, 1000, 3};
    for (std::size_t i = 0; at < million.size(); ++i) {
        std::size_t n = std::min(steps[i % 8], million.size() - at);
        s.update(reinterpret_cast<const unsigned char*>(million.data() + at), n);
        at += n;
    }
    EXPECT_EQ(hexOf(s), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // final() starts a new message.
    s.update(reinterpret_cast<const unsigned char*>("abc"), 3);
    EXPECT_EQ(hexOf(s), sha("abc"));
}

// The boot's check reads every shipped table as the game would (a download-folder copy
// first) and each table a load found damaged. A damaged shipped table is named and left in
// place; a damaged download is named and removed, so the shipped copy stands in until it is
// fetched again. Save files beside the downloads are not tables and are never looked at.
TEST(RXFileHash, TheIntegrityCheckNamesDamagedTablesAndRemovesDamagedDownloads) {
    testsupport::ScopedPlatformPaths paths;
    RXFileHash* hash = RXFileHash::Instance();
    // A process singleton: a whole run of the program made it under an earlier test's folder.
    hash->downloadFolder = platform::FileUtils::getInstance()->getWritablePath() + "asset_tamsel/";
    platform::FileUtils::getInstance()->createDirectory(hash->downloadFolder);
    const std::string shipped = paths.resourceRoot() + "res/Data/";
    const std::string downloads = RXFile::Instance()->downloadFolder;
    const std::vector<unsigned char> packed = datatable::pack(testsupport::cellsTable({{1, 2}, {3, 4}}, {{"a"}, {"b"}}));
    const std::string whole(packed.begin(), packed.end());
    const std::string half = whole.substr(0, whole.size() / 2);
    testsupport::writeTable(shipped + "money.dat", testsupport::cellsTable({{5}}, {{"m"}}));
    testsupport::writeFile(shipped + "units.dat", whole);
    testsupport::writeFile(downloads + "quorvane2.dat", "a save file, not a table");
    EXPECT_TRUE(hash->verifyFileIntegrity());

    {
        testsupport::LogCapture log;
        testsupport::writeFile(shipped + "units.dat", half);
        EXPECT_FALSE(hash->verifyFileIntegrity());
        EXPECT_TRUE(log.contains("data table units.dat as shipped does not decode against its header"))
            << ::testing::PrintToString(log.lines());
        EXPECT_FALSE(log.contains("money.dat"));
        EXPECT_EQ(testsupport::readFile(shipped + "units.dat"), half) << "the shipped file is left as it is";
        EXPECT_FALSE(hash->verifyFileIntegrity()) << "and found again";
    }
    testsupport::writeFile(shipped + "units.dat", whole);

    {
        testsupport::LogCapture log;
        testsupport::writeFile(downloads + "units.dat", half);
        EXPECT_FALSE(hash->verifyFileIntegrity());
        EXPECT_TRUE(log.contains("data table units.dat in the download folder does not decode against its header"));
        EXPECT_TRUE(log.contains("removed, to be fetched again"));
        EXPECT_FALSE(RXFile::Instance()->findApplicationData("units.dat"));
        EXPECT_TRUE(hash->verifyFileIntegrity()) << "the shipped copy stands in";
    }

    {
        // A downloaded table with no shipped copy is checked once a load has found it damaged.
        testsupport::LogCapture log;
        testsupport::writeFile(downloads + "extra.dat", half);
        EXPECT_TRUE(hash->verifyFileIntegrity());
        RXExcel extra;
        EXPECT_FALSE(extra.load("extra", 0));
        EXPECT_FALSE(hash->verifyFileIntegrity());
        EXPECT_FALSE(RXFile::Instance()->findApplicationData("extra.dat"));
        EXPECT_TRUE(hash->verifyFileIntegrity());
    }
    EXPECT_EQ(testsupport::readFile(downloads + "quorvane2.dat"), "a save file, not a table");
}

TEST(RXFileHash, DigestsOfStoredTableFiles) {
    testsupport::ScopedPlatformPaths paths;
    RXFileHash* hash = RXFileHash::Instance();
    // A process singleton: a whole run of the program made it under an earlier test's folder.
    hash->downloadFolder = platform::FileUtils::getInstance()->getWritablePath() + "asset_tamsel/";
    platform::FileUtils::getInstance()->createDirectory(hash->downloadFolder);
    EXPECT_TRUE(hash->verifyFileIntegrity());
    EXPECT_EQ(hash->getFileList().size(), 35u);
    EXPECT_EQ(hash->getFileList().front(), "rewardtable.dat");
    EXPECT_EQ(hash->getFileList().back(), "dragonskill.dat");

    EXPECT_EQ(hash->calculateSHA256("money.dat"), "");
    testsupport::writeFile(paths.resourceRoot() + "res/Data/money.dat", "abc");
    EXPECT_EQ(hash->calculateSHA256("money.dat"), sha("abc"));
    testsupport::writeFile(RXFile::Instance()->downloadFolder + "money.dat", "newer");
    EXPECT_EQ(hash->calculateSHA256("money.dat"), sha("newer"));

    ASSERT_TRUE(hash->saveFileHashes());
    std::string text = testsupport::readFile(hash->downloadFolder + "dathash.json");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    Json::Value doc;
    std::istringstream in(text);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &doc, nullptr));
    EXPECT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc["money.dat"].asString(), sha("newer"));
}

TEST(RXSaveDataFiles, BlobOfTheListedFiles) {
    testsupport::ScopedPlatformPaths paths;
    ScopedSaveDataFiles restore;
    RXSaveDataFiles* saves = RXSaveDataFiles::Instance();
    EXPECT_TRUE(saves->fileList.empty());
    testsupport::writeFile(RXFile::Instance()->downloadFolder + "a", "xyz");
    saves->fileList = {"a", "b"};
    unsigned char* blob = saves->getTotalSaveData();
    ASSERT_NE(blob, nullptr);
    ASSERT_EQ(saves->totalSize, 11);
    const unsigned char expected[11] = {3, 0, 0, 0, 'x', 'y', 'z', 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(blob, expected, 11), 0);
    std::free(blob);

    unsigned char word[6] = {};
    RXSaveDataFiles::convertUint32ToByte(word, 0x01020304u, 2);
    EXPECT_EQ(word[2], 4);
    EXPECT_EQ(RXSaveDataFiles::ChangeByteToUInt32(word, 2), 0x01020304u);
}

// A main save whose plain bytes hold the version text at offset 4, scrambled as stored.
std::string mainSave(const std::string& version) {
    unsigned char buf[64] = {};
    RXFileBase w;
    w.fsWriteUint32(buf, 0);
    w.fsWriteSTDStringJ(buf, version);
    std::vector<unsigned char> out(static_cast<std::size_t>(w.writeCursor));
    CCipher::Encrypt(out.data(), buf, w.writeCursor, nullptr);
    return std::string(out.begin(), out.end());
}

void setBlob(RXSaveDataFiles* saves, const std::vector<std::string>& entries) {
    saves->cloudData.clear();
    for (const std::string& e : entries) {
        unsigned char len[4];
        RXSaveDataFiles::convertUint32ToByte(len, static_cast<unsigned int>(e.size()), 0);
        saves->cloudData.insert(saves->cloudData.end(), len, len + 4);
        saves->cloudData.insert(saves->cloudData.end(), e.begin(), e.end());
    }
}

TEST(RXSaveDataFiles, CloudBlobIsWrittenOnlyWhenNewer) {
    testsupport::ScopedPlatformPaths paths;
    ScopedSaveDataFiles restore;
    RXSaveDataFiles* saves = RXSaveDataFiles::Instance();
    const std::string folder = RXFile::Instance()->downloadFolder;
    saves->fileList = {"unitInfo.dat", "quorvane2.dat", "player.dat"};
    saves->currentSaveVersion = 120;
    auto* settings = platform::UserDefault::getInstance();

    setBlob(saves, {"units", mainSave("119"), "p"});
    settings->setBoolForKey("CLOUD_DATA_WRITING", true);
    saves->cloudLoadDataParseWrite();
    EXPECT_FALSE(RXFile::Instance()->findApplicationData("unitInfo.dat"));
    EXPECT_TRUE(saves->cloudData.empty());
    EXPECT_FALSE(settings->getBoolForKey("CLOUD_DATA_WRITING", true));

    setBlob(saves, {"units", mainSave("121"), ""});
    saves->cloudLoadDataParseWrite();
    EXPECT_EQ(testsupport::readFile(folder + "unitInfo.dat"), "units");
    EXPECT_EQ(testsupport::readFile(folder + "quorvane2.dat"), mainSave("121"));
    EXPECT_FALSE(RXFile::Instance()->findApplicationData("player.dat"));  // empty entries are skipped

    // An XML error page is dropped; so is a blob whose entry runs past its end.
    std::string xml = "<?xml version=\"1.0\"?><Error/>";
    saves->cloudData.assign(xml.begin(), xml.end());
    saves->cloudLoadDataParseWrite();
    EXPECT_TRUE(saves->cloudData.empty());
    setBlob(saves, {"changed", mainSave("500")});
    saves->cloudData[0] = 0xFF;  // the first entry claims far more bytes than the blob holds
    saves->cloudLoadDataParseWrite();
    EXPECT_EQ(testsupport::readFile(folder + "unitInfo.dat"), "units");
}

}  // namespace
