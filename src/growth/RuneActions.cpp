// The rune screen's player actions.
#include "growth/RuneActions.h"

#include <algorithm>
#include <vector>

#include "engine/RXRandomUtility.h"

#include "online/ActionSteps.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RuneInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

// The event whose quest counts the rune coins spent.
constexpr int kQuestKind = 8;
constexpr int kQuestRuneCoins = 13;

PlayerBattleInfo* runeActionsProfile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

// What follows a change to the runes: "rune" saved, the badges swept, the upload.
void saveRunes(PlayerBattleInfo& p) {
    p.saveRune();
    actionsteps::sweepBadges();
    actionsteps::upload();
}

}  // namespace

ActionResult summonRune(RuneInfo*& summoned) {
    // Cleared before the checks, so a refusal leaves the caller with null and not an old rune.
    summoned = nullptr;
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* p = runeActionsProfile();
    ItemInfo* items = user->getItemInfo();
    if (!p || !items) return ActionResult::refused(Refusal::NoTarget);
    // Read once, before the summon level rises below: the check, the payment and the quest count
    // all use this same price.
    const int price = user->getRuneSummonNeedCoin();
    if (items->get(ItemInfo::RUNE_COIN) < RXInteger(static_cast<long long>(price)))
        return ActionResult::refused(Refusal::NotEnough);
    std::vector<RuneInfo*> candidates;
    for (const auto& rune : p->getRuneList())
        if (rune->get(RuneInfo::LEVEL) == 0) candidates.push_back(rune.get());
    // Nothing to grant: nothing is paid.
    if (candidates.empty()) return ActionResult::refused(Refusal::AtMaximum);
    items->add(ItemInfo::RUNE_COIN, -static_cast<long long>(price));
    ActionResult result;
    openPowerBracket(result);
    user->getProgressHooks().eventQuest(kQuestKind, kQuestRuneCoins, price);
    // With one candidate there is nothing to draw; with three, n - 1 = 2 and the draw is over
    // indices 0 to 2.
    const int n = static_cast<int>(candidates.size());
    RuneInfo* pick = n == 1 ? candidates.front()
                            : candidates[static_cast<std::size_t>(
                                  RXRandomUtility::getRandomIntValue(0, n - 1, RXRandomUtility::m_randomEngine))];
    // The picked rune is at level 0, and the price was taken above; levelupRune passes 1 and takes
    // no coins outside the call.
    pick->doLevelup(0);
    p->add(PlayerBattleInfo::RUNE_SUMMON_LEVEL, 1);
    result.applied = true;
    closePowerBracket(result);
    // Filled only once the rune has its level, so a non-null summoned goes with an applied result.
    summoned = pick;
    p->saveRune();
    // The summon level lives in the profile's own document: saved with the rune it paid for,
    // so a restart cannot bring back a lower level (and a lower price) while the rune stays.
    p->save(0);
    actionsteps::upload();
    return result;
}

ActionResult levelupRune(RuneInfo& rune) {
    PlayerBattleInfo* p = runeActionsProfile();
    if (!p) return ActionResult::refused(Refusal::NoTarget);
    if (!rune.canLevelup()) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    // The power before the change is taken here, so the bracket opens ahead of doLevelup and
    // closes before the saves.
    openPowerBracket(result);
    rune.doLevelup(1);
    result.applied = true;
    closePowerBracket(result);
    saveRunes(*p);
    return result;
}

ActionResult equipRune(int place, RuneInfo* rune) {
    PlayerBattleInfo* p = runeActionsProfile();
    if (!p) return ActionResult::refused(Refusal::NoTarget);
    if (place < 0 || place >= PlayerBattleInfo::kRunePlaces) return ActionResult::refused(Refusal::NoTarget);
    ActionResult result;
    openPowerBracket(result);
    // Writes into the set in force. The clamp keeps a stored index within the decks: with five
    // sets, 7 lands on 4 and -1 on 0. The place holds the rune's id, and 0 stands for empty.
    p->runeDecks[static_cast<std::size_t>(std::clamp(p->runeDeckIndex, 0, PlayerBattleInfo::kRuneDecks - 1))]
                [static_cast<std::size_t>(place)] = rune ? rune->get(RuneInfo::ID).getInt() : 0;
    result.applied = true;
    closePowerBracket(result);
    saveRunes(*p);
    return result;
}

ActionResult chooseRuneSet(int set) {
    PlayerBattleInfo* p = runeActionsProfile();
    if (!p || set < 0 || set >= PlayerBattleInfo::kRuneDecks) return ActionResult::refused(Refusal::NoTarget);
    ActionResult result;
    openPowerBracket(result);
    // The sets can hold different runes, so the switch itself is what the bracket measures.
    p->runeDeckIndex = set;
    result.applied = true;
    closePowerBracket(result);
    return result;
}
