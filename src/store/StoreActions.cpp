// The store's smaller player actions.
#include "store/StoreActions.h"

#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"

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

ActionResult seeCostume(StoreManager& store, int costumeId) {
    if (!store.addCostumeIfNotExists(costumeId)) return ActionResult::refused(ActionResult::Refusal::NotAllowed);
    store.costumesSeen.push_back(costumeId);
    store.save();
    ActionResult result;
    result.applied = true;
    return result;
}
