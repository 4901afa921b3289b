// The event screens' player actions.
#include "events/EventActions.h"

#include <json/json.h>

#include <algorithm>

#include "engine/RXStringTable.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/ChallengeManager.h"
#include "events/QuestInfo.h"
#include "events/RouletteEventInfo.h"
#include "events/SevenDaysGrowthEventInfo.h"
#include "online/ActionSteps.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;
using namespace actionsteps;

// The reward box's titles: "rewards" and "bought".
constexpr int kTextRewardTitle = 395, kTextBoughtTitle = 847;
// The game log's kinds: the spending event's quest and shop, the seven days' last reward.
constexpr int kAssetQuestLog = 26, kAssetShopLog = 11, kSevenDaysLog = 18;

// Fetched anew on each call, so no pointer to the player's data is kept between actions.
UserDataManager* user() { return UserDataManager::Instance(); }

// A quest's rewards into a fresh reward box (an empty cell grants nothing).
void grantQuestRewards(const QuestInfo& quest, const std::string& tag) {
    // The box is emptied first, so it shows this quest's rewards and nothing left from an earlier
    // claim.
    RXShell::get().resetRewards();
    for (int i = 0; i < quest.rewardCount; ++i) RX::addBuyReward(quest.rewards[static_cast<std::size_t>(i)], tag);
}

// Shared by the stat, unit and skill challenges: it fits any type with state, count and rewards.
// It pays and saves the items but not the list the quest belongs to, so each caller must save that
// document itself when this returns true.
template <typename Quest>
bool claimChallenge(Quest& quest, const std::string& tag) {
    // Only REACHED passes. The state becomes CLAIMED before anything is paid, so a second call on
    // the same quest returns false and grants nothing.
    if (quest.state != ChallengeState::REACHED) return false;
    quest.state = ChallengeState::CLAIMED;
    RXShell::get().resetRewards();
    for (int i = 0; i < quest.count; ++i) RX::addBuyReward(quest.rewards[static_cast<std::size_t>(i)], tag);
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    saveItems();
    sweepBadges();
    return true;
}

}  // namespace

ActionResult claimEventQuest(EventInfo& event, QuestInfo& quest, const std::string& tag, AfterClaim after) {
    if (!quest.isCanReward()) return ActionResult::refused(Refusal::NotAllowed);
    // The grant only fills the box and the player's items in memory; the saves below make it last.
    grantQuestRewards(quest, tag);
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    // Marked before event.save(), so the written document already holds the claim.
    quest.set(QuestInfo::REWARD_TAKEN, 1);
    saveItems();
    event.save();
    sweepBadges();
    // With AfterClaim::Sweep the claim stays in the local saves until some later upload.
    if (after == AfterClaim::SweepThenUpload) upload();
    return applied();
}

void refreshEventBadges(EventInfo& event) { event.checkUpgrade(); }

// --- The spending event

ActionResult claimAssetEventQuest(AssetConsumptionEventInfo& event, QuestInfo& quest) {
    if (!quest.isCanReward()) return ActionResult::refused(Refusal::NotAllowed);
    Json::Value log(Json::objectValue);
    log["ID"] = event.id;
    log["QR"] = quest.get(QuestInfo::ID).getInt();
    log["QRN"] = quest.get(QuestInfo::KIND).getInt();
    LogManager::Instance()->add(kAssetQuestLog, log);
    // The event id is part of the tag: a claim in event 12 is tagged "EAQR12".
    grantQuestRewards(quest, "EAQR" + std::to_string(event.id));
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    quest.set(QuestInfo::REWARD_TAKEN, 1);
    // The next step comes from the quest's ID and not from currentStep: a step quest with ID 2
    // moves the event to step 3. The cap of kSteps - 1 keeps the step in range when the last quest
    // is claimed.
    if (quest.get(QuestInfo::KIND) == AssetConsumptionEventInfo::kStepQuest)
        event.currentStep = std::min(quest.get(QuestInfo::ID).getInt() + 1, AssetConsumptionEventInfo::kSteps - 1);
    saveItems();
    event.save();
    upload();
    sweepBadges();
    return applied();
}

ActionResult buyAssetEventGoods(AssetConsumptionEventInfo& event, LegendryShopGoods& goods) {
    // The two refusals differ for the caller: sold out gives NotAllowed and is tested first, so
    // goods that are both sold out and too dear never report NotEnough.
    if (!goods.isCanBuyNotExist()) return ActionResult::refused(Refusal::NotAllowed);
    if (!goods.isCanBuyGoods()) return ActionResult::refused(Refusal::NotEnough);
    // Sold from here on. Both tests lie above, so nothing below can refuse after the price is
    // taken.
    goods.bought = 1;
    ItemInfo* items = user()->getItemInfo();
    // A spend like any other: every running spending event of that asset counts it.
    items->add(static_cast<ItemInfo::ETYPE>(goods.priceItem.getInt()), -goods.priceAmount.getInt64());
    RXShell::get().resetRewards();
    RX::addBuyReward(goods.reward, "EABR");
    RX::setBuyRewardCanvas(RXStringTable::text(kTextBoughtTitle));
    Json::Value log(Json::objectValue);
    log["IDX"] = goods.id;
    // The item id is itself the key and the amount its text: 100 of item 5 is logged as "5":
    // "100".
    log[goods.reward.itemId.str()] = goods.reward.amount.str();
    LogManager::Instance()->add(kAssetShopLog, log);
    items->save();
    event.save();
    sweepBadges();
    upload();
    return applied();
}

// --- The seven days and the wheel

ActionResult claimSevenDaysLastReward(SevenDaysGrowthEventInfo& event) {
    QuestInfo* last = event.lastMission();
    // The null test comes first, so last is not read when the event has no last mission.
    if (!last || !event.allClaimed || last->get(QuestInfo::REWARD_TAKEN) != 0)
        return ActionResult::refused(Refusal::NotAllowed);
    RXShell::get().resetRewards();
    Json::Value entry;
    entry["ID"] = event.id;
    // Made an array up front, so the entry is an empty list and not null when every cell is empty.
    // Ids and amounts then alternate in one flat list: 100 of item 5 and 20 of item 7 give [5,
    // 100, 7, 20].
    entry["GETLASTREWARD"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < last->rewardCount; ++i) {
        const REWARD_INFO& r = last->rewards[static_cast<std::size_t>(i)];
        // An empty cell is left out of both the grant and the log, which keeps the two in step.
        if (r.itemId.getInt() == 0) continue;
        RX::addBuyReward(r, "E7LR");
        entry["GETLASTREWARD"].append(r.itemId.getInt());
        entry["GETLASTREWARD"].append(r.amount.getInt());
    }
    LogManager::Instance()->add(kSevenDaysLog, entry);
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    last->set(QuestInfo::REWARD_TAKEN, 1);
    saveItems();
    event.save();
    sweepBadges();
    upload();
    return applied();
}

ActionResult claimRouletteStep(RouletteEventInfo& event, RouletteOneInfo& step) {
    // Reaching the count exactly is enough: a step of value 50 is refused at 49 spins and paid at
    // 50.
    if (step.claimed || step.value > event.spinCount.getInt64()) return ActionResult::refused(Refusal::NotAllowed);
    RXShell::get().resetRewards();
    for (const REWARD_INFO& r : step.rewards)
        if (r.itemId.getInt() != 0) RX::addBuyReward(r, "ERCR");
    step.claimed = 1;
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    saveItems();
    event.save();
    upload();
    sweepBadges();
    return applied();
}

ActionResult startRouletteCycle(RouletteEventInfo& event) {
    // Both tests are needed: at the cap with one step still unclaimed the cycle does not restart,
    // so the player can collect that step first. Nothing is granted here, so neither the reward
    // box nor the items are touched.
    if (!event.isAtCap() || !event.allCumulativeClaimed()) return ActionResult::refused(Refusal::NotAllowed);
    event.resetRoulette();
    event.save();
    upload();
    return applied();
}

ActionResult finishRouletteSpin(RouletteEventInfo& event) {
    // The wheel is put to rest on its target before the event is saved. Unlike the claims, this
    // does not call resetRewards(): the box still holds what the spin granted as it started, and a
    // reset would lose it from view.
    event.spinning = 0;
    event.angle = event.target;
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    saveItems();
    event.save();
    sweepBadges();
    return applied();
}

// --- The challenges

ActionResult claimStatChallenge(ChallengeManager& challenges, StatQuestInfo& quest) {
    // claimChallenge has already saved the items and swept the badges, so only the stat list's
    // document is left to write. A refusal returns before any save.
    if (!claimChallenge(quest, "ESQR")) return ActionResult::refused(Refusal::NotAllowed);
    challenges.saveStat();
    return applied();
}

ActionResult claimUnitCollection(ChallengeManager& challenges, CollectQuestInfo& quest) {
    // Units and skills share CollectQuestInfo, so the compiler won't notice a quest passed to the
    // wrong one of these two functions. The tag and the save must both match the list the quest
    // came from.
    if (!claimChallenge(quest, "ETQR")) return ActionResult::refused(Refusal::NotAllowed);
    challenges.saveTamsel();
    return applied();
}

ActionResult claimSkillCollection(ChallengeManager& challenges, CollectQuestInfo& quest) {
    if (!claimChallenge(quest, "ESKQR")) return ActionResult::refused(Refusal::NotAllowed);
    challenges.saveSkill();
    return applied();
}
