/*
 * Draws the promotion popup and its opener, and carries out the claims and the promotion. The
 * paint method runs both parts from the lobby's drawState: 0 on the main tab shows the opener,
 * kPopupId shows the popup. Nothing is cached between frames; the working promotion is fetched
 * again for each paint and each claim, so a successful promotion shows up at the next paint.
 */
#include "lobby/LobbyPromotionPopup.h"

#include <string>

#include "events/QuestManager.h"
#include "events/RewardPayout.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyQuestLayout.h"
#include "player/UserDataManager.h"

namespace {
QuestManager* quests() { return UserDataManager::Instance()->getQuestManager(); }
}  // namespace

void LobbyPromotionPopup::lobbyOpen(LobbyMain* lobby, bool open) { lobby->drawState = open ? kPopupId : 0; }

void LobbyPromotionPopup::doButtonClaim(int j) {
    PromotionInfo* promotion = quests()->getWorkingPromotion();
    // The index was captured when the row was painted, so it is checked against the promotion that
    // is current at the tap.
    if (!promotion || j < 0 || j >= static_cast<int>(promotion->quests.size())) return;
    QuestInfo& quest = *promotion->quests[j];
    if (!quest.isCanReward()) return;
    // Empties the reward display first, so that it shows this claim alone.
    LobbyManager::Instance()->resetBuyReward();
    // Only the first reward is paid, quest id 12 giving the tag "PQR12". A quest without rewards
    // is still marked as taken below.
    if (quest.rewardCount > 0) RX::addBuyReward(quest.rewards[0], "PQR" + quest.get(QuestInfo::ID).get().str());
    RX::setBuyRewardCanvas(RXGraphics::Instance()->getStrData(kTitleRow));
    // Marked before the save, so that the stored record already refuses a second claim.
    quest.set(QuestInfo::REWARD_TAKEN, 1);
    quests()->save();
    UserDataManager::Instance()->checkUpgrade();
}

void LobbyPromotionPopup::doButtonPromote() {
    // The hero's stats take the promotion reached at their next computation.
    if (!quests()->doPromotionUpgrade()) return;
    UserDataManager::Instance()->checkUpgrade();
}

void LobbyPromotionPopup::paint(LobbyMain* lobby) {
    using namespace questlayout;
    QuestManager* q = quests();
    if (lobby->state == LobbyMain::kTabMain && lobby->drawState == 0) {
        drawTextButton(platform::Rect(kPromotionOpenerX, kOpenerY, kOpenerW, kOpenerH),
                       q->promotionNotice ? "PROMOTION!" : "PROMOTION", lobby->headerInput,
                       [this, lobby](int) { doButtonOpen(lobby); });
    }
    if (lobby->drawState != kPopupId) return;
    PromotionInfo* promotion = q->getWorkingPromotion();
    drawPopup(promotion ? promotion->name : "PROMOTION", [this, lobby](int) { doButtonClose(lobby); });
    if (!promotion) return;
    for (int j = 0; j < static_cast<int>(promotion->quests.size()); ++j) {
        QuestInfo& quest = *promotion->quests[j];
        const platform::Rect button = rowButton(j);
        drawText(kPopupX + 20.0f, button.origin.y + kButtonH / 2.0f,
                 quest.name + " " + quest.get(QuestInfo::PROGRESS).get().str() + "/" +
                     quest.get(QuestInfo::GOAL).get().str());
        const bool taken = quest.get(QuestInfo::REWARD_TAKEN) == 1;
        drawTextButton(button, taken ? "DONE" : "CLAIM", lobby->popupInput && quest.isCanReward(),
                       [this, j](int) { doButtonClaim(j); });
    }
    drawTextButton(footerButton(0), "PROMOTE", lobby->popupInput && q->isCanPromotionUpgrade(),
                   [this](int) { doButtonPromote(); });
}
