// LobbyMain: the first-time flows the main lobby starts after painting, at most one a frame.
#include "events/New7DayManager.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "player/ContentsOpenManager.h"
#include "player/UserDataManager.h"
#include "store/LimitTimeEventManager.h"

namespace {
constexpr int kNoticeTutorial = 2;
constexpr int kStageWonOffer = 0;
constexpr int kStageLostOffer = 1;
}  // namespace

bool LobbyMain::isCalm() const {
    LobbyManager* lobby = LobbyManager::Instance();
    return !DialogueManager::Instance()->running && !lobby->contentsOpened && !lobby->guideActive;
}

void LobbyMain::procFirstTimeFlows() {
    UserDataManager* user = UserDataManager::Instance();
    const bool calm = isCalm();
    OffLineInfo& offline = user->offLineInfo;
    if (offline.pending) {
        // Waits for the open popup's close as well: opening over it would cut short its
        // close work (an enchant result, a claim) and lose what it still had to do.
        if (calm && drawState == 0) {
            offline.pending = 0;
            doShowOffLine();
        }
        return;
    }
    if (user->noticeFlag) {
        ContentsOpenManager* contents = user->getContentsOpenManager();
        const bool tutorialDone =
            contents && contents->getDoneTutorial(ContentsOpenManager::TUTORIAL_IDX(kNoticeTutorial));
        // Not over another popup either: the offline reward's popup would be lost under it.
        if (calm && state == kTabMain && drawState == 0 && tutorialDone) {
            showPopup(0, 0);
            drawState = kPopupNotice;
        }
        return;
    }
    if (user->linkRewardPending) {
        user->linkRewardPending = false;
        doAccountLinkReward();
        return;
    }
    LimitTimeEventManager* offers = user->getLimitTimeEventManager();
    if (user->stageWonOffer || user->stageLostOffer) {
        const bool won = user->stageWonOffer;
        if (calm && state == kTabMain) {
            const int offer = won ? kStageWonOffer : kStageLostOffer;
            if (offers && !offers->isActiveLimitTimeEvent(offer)) offers->setOnLimitTimeEvent(offer);
            (won ? user->stageWonOffer : user->stageLostOffer) = false;
        }
        return;
    }
    if (user->new7DayPopupPending && calm && state == kTabMain) {
        user->new7DayPopupPending = false;
        if (user->new7DaysOn) {
            if (New7DayManager* seven = user->getNew7DayManager()) seven->setFinalRewardAniInfo();
            drawState = kPopupNew7Day;
            showPopup(0, 0);
        }
    }
}
