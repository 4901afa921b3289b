// The frame's own steps on the player state.
#include "online/SessionActions.h"

#include "online/ActionSteps.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"

using namespace actionsteps;

void acceptLogin() {
    UserDataManager* user = UserDataManager::Instance();
    user->awaitingSaves = true;
    sweepBadges();
    user->loadLocalSetting();
}

void sweepAfterLogin() { sweepBadges(); }

bool sendLobbyPing(const std::function<void()>& answered) {
    sweepBadges();
    NetDataManager* net = NetDataManager::Instance();
    // Tested before setOkAction, so a refused ping never registers answered; the badge sweep above
    // has run all the same.
    if (net->busy) return false;
    net->setOkAction(answered);
    net->doNetSendUpdatePing();
    return true;
}

void enterLobby() { sweepBadges(); }

void markContentsGuideSeen(ContentsOpenManager& contents, int contentIndex) {
    // An index without an info sets no flag, yet the save and the upload below still run.
    if (ContentsOpenInfo* info = contents.getContentsOpenInfo(contentIndex)) info->secondFlag = 1;
    contents.save();
    // An empty answer, not none: it takes the sync's second answer slot.
    NetDataManager::Instance()->forcedUpdate([] {});
}

bool uploadBeforeReturn(bool queued, const std::function<void()>& uploaded) {
    NetDataManager* net = NetDataManager::Instance();
    if (queued) {
        // A null answer, because uploaded already sits in the answer of the first call and must
        // not be handed over twice.
        net->forcedUpdate(nullptr);
        return true;
    }
    // The lambda copies uploaded, as it can run after this call has returned.
    return net->forcedUpdate([uploaded] {
        if (uploaded) uploaded();
        NetDataManager::Instance()->reset();
    });
}
