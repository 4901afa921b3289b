// The quests' claims in the lobby.
#include "lobby/QuestActions.h"

#include <algorithm>

#include "events/QuestInfo.h"
#include "events/QuestManager.h"
#include "lobby/ClaimActions.h"
#include "online/ActionSteps.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

std::string idOf(QuestInfo& quest) { return quest.get(QuestInfo::ID).get().str(); }

// The quest's first reward, when it has one.
void payQuest(ActionResult& result, QuestInfo& quest, const std::string& tag, const std::string& title) {
    // The popup's list is emptied before paying, so it shows this quest's reward alone. A quest
    // without rewards still opens the popup and still counts as claimed. The log tag joins prefix
    // and id: "EDQR" and id 12 give "EDQR12".
    resetRewards();
    if (quest.rewardCount > 0) payReward(result, quest.rewards[0], tag + idOf(quest));
    openRewards(title);
}

ActionResult questActionsApplied(ActionResult result) {
    result.applied = true;
    return result;
}

}  // namespace

ActionResult claimDailyQuest(QuestManager& q, int index, const std::string& title) {
    // The size is cast to int so that a negative index is compared as a signed number and refused.
    if (index < 0 || index >= static_cast<int>(q.dailyQuests.size())) return ActionResult::refused(Refusal::NoTarget);
    QuestInfo& quest = *q.dailyQuests[static_cast<std::size_t>(index)];
    if (!quest.isCanReward()) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    payQuest(result, quest, "EDQR", title);
    // Marked before the sweep, since the badges are made anew from the quest records.
    quest.set(QuestInfo::REWARD_TAKEN, 1);
    actionsteps::sweepBadges();
    q.save();
    return questActionsApplied(result);
}

ActionResult claimDailyCompletion(QuestManager& q, int k, const std::string& title) {
    // This check also has to refuse a k outside the list, because k indexes both arrays below.
    if (!q.isCanCompletionReward(k)) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    resetRewards();
    payReward(result, q.completionRewards[static_cast<std::size_t>(k)], "EDQDR" + std::to_string(k));
    openRewards(title);
    q.completionTaken[static_cast<std::size_t>(k)] = 1;
    q.save();
    actionsteps::sweepBadges();
    return questActionsApplied(result);
}

ActionResult claimRepeatQuest(QuestManager& q, const std::string& title, QuestInfo*& claimed) {
    // Cleared first, so a refused claim hands back null and not the caller's old pointer.
    claimed = nullptr;
    if (!q.isCanCurrRepeatQuestReward()) return ActionResult::refused(Refusal::NotAllowed);
    // Fetched before the chain moves on: after nextApplyRepeatQuest the current quest is no longer
    // the one being paid.
    QuestInfo* quest = q.getCurrRepeatQuest();
    ActionResult result;
    payQuest(result, *quest, "GQR", title);
    q.nextApplyRepeatQuest();
    // The panel shows the next quest only once the claimed one has left.
    q.shownRepeatQuest = quest;
    claimed = quest;
    actionsteps::sweepBadges();
    q.save();
    actionsteps::saveItems();
    return questActionsApplied(result);
}

ActionResult claimPromotionQuest(QuestManager& q, QuestInfo& quest, const std::string& title) {
    if (!quest.isCanReward()) return ActionResult::refused(Refusal::NotAllowed);
    quest.set(QuestInfo::REWARD_TAKEN, 1);
    ActionResult result;
    payQuest(result, quest, "PQR", title);
    actionsteps::sweepBadges();
    q.save();
    actionsteps::saveItems();
    return questActionsApplied(result);
}

ActionResult upgradePromotion(QuestManager& q) {
    if (!q.isCanPromotionUpgrade()) return ActionResult::refused(Refusal::NotAllowed);
    // The last reachable stage is the smaller of the fixed maximum and the table's last index.
    // With 3 stages last is at most 2, so a step from 2 to 3 is clamped back to 2. An empty table
    // gives -1, which max lifts to 0 because std::clamp needs its low bound not above its high
    // one.
    const int last = std::min(QuestManager::kMaxPromotionIndex, static_cast<int>(q.promotions.size()) - 1);
    q.promotionIndex = std::clamp(q.promotionIndex + 1, 0, std::max(0, last));
    q.save();
    actionsteps::sweepBadges();
    return questActionsApplied(ActionResult{});
}
