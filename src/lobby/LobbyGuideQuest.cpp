/*
 * Draws the repeat chain's shown quest as one button on the main tab when no popup is open, and on
 * a tap pays it, moves the chain on and saves.
 */
#include "lobby/LobbyGuideQuest.h"

#include "events/QuestManager.h"
#include "events/RewardPayout.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyQuestLayout.h"
#include "player/UserDataManager.h"

void LobbyGuideQuest::doButtonClaim() {
    QuestManager* q = UserDataManager::Instance()->getQuestManager();
    QuestInfo* quest = q->shownRepeatQuest;
    // The shown quest must still be the chain's current one; otherwise a tap could pay one quest
    // and advance past another.
    if (!quest || quest != q->getCurrRepeatQuest() || !quest->isCanReward()) return;
    LobbyManager::Instance()->resetBuyReward();
    // Paid before the chain moves on, while the quest still holds the reward and id being claimed;
    // a quest without rewards still advances.
    if (quest->rewardCount > 0) RX::addBuyReward(quest->rewards[0], "GQR" + quest->get(QuestInfo::ID).get().str());
    RX::setBuyRewardCanvas(RXGraphics::Instance()->getStrData(kTitleRow));
    q->nextApplyRepeatQuest();
    UserDataManager::Instance()->checkUpgrade();
    q->save();
}

void LobbyGuideQuest::paint(LobbyMain* lobby) {
    using namespace questlayout;
    if (lobby->state != LobbyMain::kTabMain || lobby->drawState != 0) return;
    QuestInfo* quest = UserDataManager::Instance()->getQuestManager()->shownRepeatQuest;
    if (!quest) return;
    RXGraphics* g = RXGraphics::Instance();
    // Measured up from the bottom edge in design units, hence the division by the scale.
    const float y = g->height / g->scale - kGuideBottomGap;
    const bool ready = quest->isCanReward();
    drawTextButton(platform::Rect(kGuideX, y, kGuideW, kGuideH),
                   quest->name + " " + quest->get(QuestInfo::PROGRESS).get().str() + "/" +
                       quest->get(QuestInfo::GOAL).get().str() + (ready ? " CLAIM" : ""),
                   ready && lobby->bodyInput, [this](int) { doButtonClaim(); });
}
