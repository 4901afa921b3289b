// The request client, the synchronisation worker and the content downloader, one after
// another against the project's own server, share one kept-alive connection.
#include <filesystem>

#include "SyncFixture.h"
#include "engine/RXDownloadManager.h"
#include "engine/RXFile.h"
#include "engine/RXTransferPool.h"
#include "platform/UserDefault.h"
#include "support/TempDir.h"

namespace synctest {
namespace {

class KeptConnectionTest : public SyncTest {
protected:
    KeptConnectionTest() {
        m_folder = RXFile::Instance()->downloadFolder;
        RXFile::Instance()->downloadFolder = downloads.path();
        platform::UserDefault::getInstance()->setStringForKey(RXDownloadManager::kCaFileSetting,
                                                              testsupport::testCaFile());
    }
    ~KeptConnectionTest() override {
        platform::UserDefault::getInstance()->deleteValueForKey(RXDownloadManager::kCaFileSetting);
        RXFile::Instance()->downloadFolder = m_folder;
    }

    testsupport::TempDir downloads;

private:
    std::string m_folder;
};

TEST_F(KeptConnectionTest, TheRequestClientTheSynchronisationAndTheDownloaderShareOneConnection) {
    RXTransferPool* pool = RXTransferPool::Instance();
    const long before = pool->connectionsOpened();
    login("kept");  // the request client

    net->setSaveData("quest", doc("Q", 7));
    net->doNetSendUpdateAssets();  // the synchronisation worker, on its own thread
    finish();
    ASSERT_EQ(bodiesTo("v1/user/update/savedata").size(), 1u);

    Reply file = status(200, "table bytes", "application/octet-stream");
    server.server().scripts().add("/gl/16/table.dat", file);
    RXDownloadManager* dm = RXDownloadManager::Instance();
    const int runs = dm->finishedRuns();
    dm->download(server.url("/gl/16/table.dat"), downloads.file("table.dat"), "", "");
    ASSERT_TRUE(dm->waitFinished(runs + 1, std::chrono::seconds(30)));
    EXPECT_FALSE(dm->failed) << dm->lastError();
    EXPECT_EQ(testsupport::readFile(downloads.file("table.dat")), "table bytes");

    std::string reply;
    EXPECT_TRUE(client()->sendCurl(client()->baseUrl + "v1/auth/remote_data", "", reply, 1)) << client()->errorText;
    EXPECT_EQ(pool->connectionsOpened() - before, 1) << "one handshake for the whole run";
}

}  // namespace
}  // namespace synctest
