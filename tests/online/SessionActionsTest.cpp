// The frame's own steps as rules over the sync's answer slots: the upload a return to the title
// waits for, and the ping that opens the lobby. No screen is drawn.
#include <gtest/gtest.h>

#include <string>

#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "online/SessionActions.h"
#include "player/UserDataManager.h"
#include "support/TempDir.h"

namespace {

class SessionActions : public ::testing::Test {
protected:
    NetDataManager* net = NetDataManager::Instance();
    void SetUp() override { net->restoreStartState(); }
    void TearDown() override {
        net->restoreStartState();
        UserDataManager::resetInstance();
        RXGraphics::destroyInstance();
    }
    std::string ran;
    std::function<void()> mark(char c) {
        return [this, c] { ran += c; };
    }
};

// Offered once a frame until it is answered: the first offer takes the second answer slot
// when it is free; later ones keep the upload due without a second answer.
TEST_F(SessionActions, TheUploadBeforeTheReturnAnswersOnceAndOnlyFromItsOwnSlot) {
    struct Case {
        bool slotTaken;  // another forced upload holds the second answer slot
        bool queued;     // our answer is queued already
        bool stored;     // what the offer says
        const char* ran; // after four successes ('u' ours, 'o' the other's)
    } cases[] = {
        {false, false, true, "u"},  // our answer takes the slot
        {true, false, false, "o"},  // the other's answer holds it: ours waits for the next offer
        {false, true, true, ""},    // queued already (and since answered): nothing new to run
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.slotTaken ? "slot taken" : "slot free") + (c.queued ? ", queued" : "");
        net->restoreStartState();
        ran.clear();
        if (c.slotTaken) net->forcedUpdate(mark('o'));
        EXPECT_EQ(uploadBeforeReturn(c.queued, mark('u')), c.stored) << what;
        EXPECT_EQ(net->getUploadCountdown(), 0.0f) << what << ": the upload is due at once";
        for (int i = 0; i < 4; ++i) net->doCallBackOk();
        EXPECT_EQ(ran, c.ran) << what;
    }
}

TEST_F(SessionActions, TheLobbyPingSweepsTheBadgesAndWaitsWhileTheSyncIsBusy) {
    testsupport::ScopedPlatformPaths paths;
    const int sweeps = UserDataManager::Instance()->upgradeChecks;
    net->busy = true;
    EXPECT_FALSE(sendLobbyPing(mark('p')));
    EXPECT_EQ(net->pingsRequested(), 0);
    net->busy = false;
    EXPECT_TRUE(sendLobbyPing(mark('p')));
    EXPECT_EQ(net->pingsRequested(), 1);
    EXPECT_EQ(UserDataManager::Instance()->upgradeChecks, sweeps + 2) << "the sweep comes first, busy or not";
    net->doCallBackOk();
    EXPECT_EQ(ran, "p");
}

}  // namespace
