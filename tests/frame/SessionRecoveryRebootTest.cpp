// A return to the title while a request chain of the lobby is in flight: the chain's queued
// actions hold screens the return releases, so the reply that comes afterwards runs none.
#include "FrameFixture.h"
#include "online/HttpManager.h"
#include "player/UserDataManager.h"

namespace frametest {
namespace {

using SessionRecoveryReboot = FrameTest;

TEST_F(SessionRecoveryReboot, AReturnToTheTitleDropsTheRequestRunnersQueuedActions) {
    enterLobby();
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    int ran = 0;
    http->setOkAction([&ran] { ++ran; });
    http->setOkAction([&ran] { ++ran; });
    http->setErrorAction([&ran] { ++ran; });
    ASSERT_TRUE(http->hasOkAction(1));
    ASSERT_TRUE(http->hasErrorAction());
    lobby()->doReboot(0);
    driver->frame();
    ASSERT_EQ(lobby()->state, LobbyManager::kStateTitle);
    for (int slot = 1; slot <= HttpManager::kOkSlots; ++slot) EXPECT_FALSE(http->hasOkAction(slot)) << slot;
    EXPECT_FALSE(http->hasErrorAction());
    // The late reply's delivery finds nothing to run.
    http->doCallBackOk();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace frametest
