// The upload-first return to the title with the synchronisation worker: nothing to upload, or
// another action holding the worker's forced-upload slot, still reaches the title.
#include <string>

#include "FrameFixture.h"
#include "online/NetDataManager.h"

namespace frametest {
namespace {

class LobbyRebootSyncTest : public FrameTest {};

TEST_F(LobbyRebootSyncTest, TheUploadFirstReturnReachesTheTitleWithNothingPendingOrItsSlotTaken) {
    struct Case {
        int otherActions;  // set before the return: slot 1, then slot 2
        const char* ran;
    };
    for (const Case& c : {Case{0, ""}, Case{1, "a"}, Case{2, "ab"}}) {
        SCOPED_TRACE(c.otherActions);
        enterLobby();
        NetDataManager* net = NetDataManager::Instance();
        std::string ran;
        if (c.otherActions > 0) net->setOkAction([&ran] { ran += 'a'; });
        if (c.otherActions > 1) net->setOkAction([&ran] { ran += 'b'; });
        net->reset();  // nothing to upload
        lobby()->doReboot(1);
        ASSERT_TRUE(
            driver->runUntil([this] { return lobby()->state == LobbyManager::kStateTitle; }, std::chrono::seconds(60)));
        EXPECT_EQ(ran, c.ran) << "the actions ahead of it ran first, in their order";
        EXPECT_FALSE(net->hasForcedAction());
        EXPECT_EQ(lobby()->rebootMode, LobbyManager::kRebootUploadFirst);
        stop();
        start();
    }
}

}  // namespace
}  // namespace frametest
