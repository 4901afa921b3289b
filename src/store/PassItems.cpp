/*
 * Turns granted pass items into time on the store's passes, and books rewards the server has
 * already counted: takeServerGrantedReward logs and lists the reward, then hands its id to
 * applyPassItem.
 */
#include "store/PassItems.h"

#include "player/RXShell.h"
#include "engine/RXTime.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {
constexpr int kAdPass = 0, kPassItemsBlessingPass = 1;
}  // namespace

void applyPassItem(StoreManager& store, long long id) {
    auto extend = [&store](int pass, int days) {
        store.timePassAddTime(pass, days);
        store.setIsCanPurchaseTimePass(pass, true);
    };
    if (id == ItemInfo::BLESSING_PASS_1) extend(kPassItemsBlessingPass, 7);
    if (id == ItemInfo::BLESSING_PASS_2) extend(kPassItemsBlessingPass, 15);
    // Sets the refill time alone; the pass's end and its purchase flag are not touched here.
    if (id == ItemInfo::BLESSING_PASS_3) store.blessRefillTime = app::FTGetNow();
    if (id == ItemInfo::AD_PASS_2) extend(kAdPass, 7);
    if (id == ItemInfo::AD_PASS_3) extend(kAdPass, 15);
}

void takeServerGrantedReward(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& tag) {
    UserDataManager* user = UserDataManager::Instance();
    user->getItemInfo()->addLog(id, amount, tag);
    RXShell::get().addReward(id, amount, tag);
    if (StoreManager* store = user->getStoreManager()) applyPassItem(*store, id.value.get());
}
