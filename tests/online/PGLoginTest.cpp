/*
 * Checks the sign-in object without a real sign-in: the result callbacks, the bundle of save
 * files, and the two polls driven by frame time. The tests call the callbacks and set the counters
 * directly, in place of the platform. The object is shared by the process, so each test relies on
 * the fixture's reset.
 */
#include "online/PGLogin.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/RXFile2.h"
#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

// The sign-in object and the renderer's frame time are process-wide: each test puts them
// back as it found them.
class PGLoginTest : public ::testing::Test {
protected:
    void SetUp() override { m_frameTime = RXGraphics::Instance()->frameTime; }
    void TearDown() override {
        PGLogin::Instance()->init();
        // The list of files is cleared apart from init(), so the next test starts with nothing to
        // bundle.
        PGLogin::Instance()->saveFileNames.clear();
        RXGraphics::Instance()->frameTime = m_frameTime;
    }
    testsupport::ScopedPlatformPaths paths;

private:
    float m_frameTime = 0.0f;
};

TEST_F(PGLoginTest, ResultsRunTheirActionOnceAndSuccessIsRemembered) {
    PGLogin* login = PGLogin::Instance();
    EXPECT_FALSE(login->isSignedIn());
    EXPECT_EQ(login->totalSaveFileName, "savetotal.dat");

    login->onLoginCancel("no action set");
    EXPECT_EQ(login->message, "");

    int ok = 0, cancel = 0;
    login->setOkAction([&] { ++ok; });
    login->setCancelAction([&] { ++cancel; });
    login->onLoginCancel("cancelled");
    // The first cancel used up the action, so this one neither counts nor changes the message.
    login->onLoginCancel("again");
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(login->message, "cancelled");

    EXPECT_FALSE(platform::UserDefault::getInstance()->getBoolForKey("PGLOGINDONE", false));
    login->onLoginSuccess("");
    login->onLoginSuccess("");
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(platform::UserDefault::getInstance()->getBoolForKey("PGLOGINDONE", false));
}

TEST_F(PGLoginTest, TheBundleHoldsEachListedFileWithItsLength) {
    PGLogin* login = PGLogin::Instance();
    EXPECT_EQ(login->getTotalSaveData(), nullptr);
    EXPECT_EQ(login->bundleSize, 0);

    const std::string folder = RXFile2::Instance()->downloadFolder;
    testsupport::writeFile(folder + "pg_a.dat", "abc");
    testsupport::writeFile(folder + "pg_c.dat", "z");
    login->saveFileNames = {"pg_a.dat", "pg_missing.dat", "pg_c.dat"};
    unsigned char* bundle = login->getTotalSaveData();
    std::remove((folder + "pg_a.dat").c_str());
    std::remove((folder + "pg_c.dat").c_str());
    ASSERT_NE(bundle, nullptr);
    // Each listed file takes four length bytes plus its content: (4 + 3) + (4 + 0) + (4 + 1) = 16.
    // The missing file keeps its place with length 0.
    ASSERT_EQ(login->bundleSize, 16);
    std::string bytes(reinterpret_cast<char*>(bundle), 16);
    // The bundle belongs to the caller, who frees it as an array.
    delete[] bundle;
    EXPECT_EQ(bytes, std::string("\3\0\0\0abc\0\0\0\0\1\0\0\0z", 16));
    // The third length starts at 7 + 4 = 11, and its lowest byte comes first.
    EXPECT_EQ(PGLogin::ChangeByteToUInt32(reinterpret_cast<const unsigned char*>(bytes.data()), 11), 1u);
}

TEST_F(PGLoginTest, TheLoadPollRetriesOnItsTimerAndEndsWhenAllPartsArrived) {
    PGLogin* login = PGLogin::Instance();
    RXGraphics::Instance()->frameTime = 0.5f;
    EXPECT_FALSE(login->proLoadData());
    EXPECT_TRUE(login->loadRequested);
    EXPECT_EQ(login->loadRetries, 1);
    EXPECT_FLOAT_EQ(login->loadRetryTimer, PGLogin::kLoadRetry);
    login->loadRequested = false;
    // Clearing the flag each time allows another try. Forty frames of 0.5 s are 20 s of polling,
    // and the count stops at kLoadTries.
    for (int i = 0; i < 40; ++i) login->proLoadData(), login->loadRequested = false;
    EXPECT_EQ(login->loadRetries, PGLogin::kLoadTries);

    login->receivedParts = 2;
    login->expectedParts = 3;
    EXPECT_FALSE(login->proLoadData());
    login->receivedParts = 3;
    EXPECT_TRUE(login->proLoadData());

    // Less than one 0.5 s frame, so the timer runs out in this call and restarts at the full wait.
    login->loginTimer = 0.2f;
    EXPECT_FALSE(login->proLogin());
    EXPECT_FLOAT_EQ(login->loginTimer, PGLogin::kLoginRetry);
}

}  // namespace
