#include <gtest/gtest.h>

#include <string>

#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "player/UserDataManager.h"
#include "support/TempDir.h"

namespace {

class NetDataManagerSlots : public ::testing::Test {
protected:
    NetDataManager* net = NetDataManager::Instance();
    void SetUp() override { net->restoreStartState(); }
    void TearDown() override { net->restoreStartState(); }
    std::string ran;
    std::function<void()> mark(char c) {
        return [this, c] { ran += c; };
    }
};

TEST_F(NetDataManagerSlots, EachSuccessRunsTheFirstOccupiedSlotOnce) {
    struct Case {
        const char* setUp;  // 'a'..: setOkAction, 'F': forcedUpdate
        const char* ran;    // after four deliveries
    };
    const Case cases[] = {
        {"a", "a"},      {"aF", "aF"},  // slot 1, then the forced update's slot 2
        {"Fa", "aF"},                   // the forced action took slot 2; a later action takes slot 1 and runs first
        {"abcd", "abd"},                // slots 1 and 2, then slot 3 replaced by the last
        {"FF", "F"},                    // a second forced action is dropped while slot 2 is taken
    };
    for (const Case& c : cases) {
        net->restoreStartState();
        ran.clear();
        for (const char* p = c.setUp; *p; ++p) {
            if (*p == 'F')
                net->forcedUpdate(mark('F'));
            else
                net->setOkAction(mark(*p));
        }
        for (int i = 0; i < 4; ++i) net->doCallBackOk();
        EXPECT_EQ(ran, c.ran) << c.setUp;
    }
}

TEST_F(NetDataManagerSlots, TheReturnFromTheBackgroundBringsTheUploadForwardOnce) {
    testsupport::ScopedPlatformPaths paths;
    net->doNetSendUpdatePing();
    EXPECT_EQ(net->pingsRequested(), 1);
    net->returnedFromBackground = true;
    net->proc();
    EXPECT_FALSE(net->returnedFromBackground);
    EXPECT_LE(net->getUploadCountdown(), 0.0f);
    EXPECT_EQ(UserDataManager::Instance()->upgradeChecks, 1);
    UserDataManager::resetInstance();
    RXGraphics::destroyInstance();
}

}  // namespace
