#pragma once
#include <string>

#include "online/NetDataManager.h"
#include "player/UserDataManager.h"

namespace testsupport {

// What followed a player action, counted from start(): the save documents queued, whether an
// upload was asked for at once, how many badge sweeps ran. Frame thread.
class AfterActionCount {
public:
    // Nothing queued, the upload timer at its interval, the sweeps counted from here.
    void start() {
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        m_sweepsBefore = UserDataManager::Instance()->upgradeChecks;
    }
    bool saved(const std::string& document) const {
        return NetDataManager::Instance()->pendingSaveData().count(document) == 1;
    }
    bool uploadAsked() const { return NetDataManager::Instance()->getUploadCountdown() == 0.0f; }
    int sweeps() const { return UserDataManager::Instance()->upgradeChecks - m_sweepsBefore; }

private:
    int m_sweepsBefore = 0;
};

}  // namespace testsupport
