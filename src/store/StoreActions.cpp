// The store's smaller player actions.
#include "store/StoreActions.h"

#include <algorithm>

#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"

// The end time moves before box.save(), so the saved box holds it; the badge sweep comes last and
// sees the shortened time.
ActionResult shortenMagicBoxLevelup(MagicBoxManager& box, long long seconds) {
    box.reduceLevelupTime(seconds);
    box.save();
    UserDataManager* user = UserDataManager::Instance();
    if (ItemInfo* items = user->getItemInfo()) items->save();
    user->checkUpgrade();
    ActionResult result;
    result.applied = true;
    return result;
}

ActionResult chooseMagicBoxSellGrade(MagicBoxManager& box, int grade) {
    // Grades run from 0 to kGrades - 1, so a choice out of range lands on the nearest one: -1
    // becomes 0.
    box.autoSellGrade = std::clamp(grade, 0, MagicBoxManager::kGrades - 1);
    box.save();
    ActionResult result;
    result.applied = true;
    return result;
}

ActionResult chooseMagicBoxAutoOption(MagicBoxManager& box, int row, int& needed) {
    needed = 0;
    if (row < 0 || row >= static_cast<int>(box.autoOptions.size()))
        return ActionResult::refused(ActionResult::Refusal::NoTarget);
    // Set before the level test, so a refusal can tell the caller which level is wanted; for a row
    // outside the options it stays 0.
    needed = box.autoOptions[static_cast<std::size_t>(row)].level;
    if (box.get(MagicBoxManager::LEVEL).getInt() < needed)
        return ActionResult::refused(ActionResult::Refusal::NotAllowed);
    box.optionIndex = static_cast<unsigned char>(row);
    box.checkCanUpgrade();
    box.save();
    ActionResult result;
    result.applied = true;
    return result;
}

ActionResult seeCostume(StoreManager& store, int costumeId) {
    // addCostumeIfNotExists tests without adding, so the id is appended here; without that the
    // costume would count as new again.
    if (!store.addCostumeIfNotExists(costumeId)) return ActionResult::refused(ActionResult::Refusal::NotAllowed);
    store.costumesSeen.push_back(costumeId);
    store.save();
    ActionResult result;
    result.applied = true;
    return result;
}
