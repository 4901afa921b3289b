// UserDataManagerBase: the offline reward's accrual.
#include "castle/CastleManager.h"
#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManagerBase.h"

namespace {
// Shorter absences pay nothing: 299 seconds are dropped, 300 seconds count as 5 minutes.
constexpr unsigned int kMinimumSeconds = 300;
constexpr int kSecondsPerMinute = 60;
// The second default reward and the extra rewards are paid in tenths and thousandths of
// their per-minute amounts.
constexpr int kSecondDefaultDivisor = 10;
constexpr int kExtraDivisor = 1000;

// Returns a pointer into the vector, valid until the vector is resized; the first match wins and
// nullptr means the item has no result slot.
REWARD_INFO* findResult(std::vector<REWARD_INFO>& results, const RXCryptoInteger& itemId) {
    for (REWARD_INFO& r : results) {
        if (r.itemId == itemId) return &r;
    }
    return nullptr;
}

// amount + amount x bonus / 100 when a bonus applies.
void applyBonus(RXCryptoInteger& amount, int bonus) {
    // Example: 200 with a bonus of 15 gives 3000 / 100 = 30 extra, so 230. Multiplying before
    // dividing keeps small amounts from rounding away.
    if (bonus < 1) return;
    RXCryptoInteger extra = amount * bonus;
    extra /= 100;
    amount += extra;
}
}  // namespace

void UserDataManagerBase::checkOffLine() {
    if (NetDataManager::Instance()->transferRunning) return;
    OffLineInfo& info = offLineInfo;
    // A reward already waiting blocks a new computation, so its amounts aren't overwritten.
    if (info.pending) return;
    bool consumedLeaveTime = false;
    if (offlineLeaveTime != 0) {
        const long long elapsed =
            static_cast<long long>(app::FT2ULL(app::FTGetNow())) - static_cast<long long>(offlineLeaveTime);
        if (elapsed < 0) return;  // the device clock went back: try the same leave time later
        // Added to what was already accumulated, so the cap below limits the sum and not just this
        // absence.
        offlineSeconds += static_cast<unsigned int>(elapsed / static_cast<long long>(app::FT_SECOND));
        // Laboratory lines: one raises the cap (ms), one every amount (value / 100 percent).
        CastleLabInfo* lab = m_castleManager->getLabInfo();
        const auto capMs = static_cast<float>(lab->lineValue(CastleLabInfo::kLineOfflineCap));
        // The laboratory value is in milliseconds, the base cap in seconds: 3600000 adds 3600
        // seconds.
        const auto cap = static_cast<unsigned int>(capMs / 1000.0f + static_cast<float>(info.baseCapSeconds));
        if (offlineSeconds > cap) offlineSeconds = cap;
        // Cleared so that a second call can't count the same absence again.
        offlineLeaveTime = 0;
        consumedLeaveTime = true;
    }
    if (offlineSeconds < kMinimumSeconds) {
        offlineSeconds = 0;
        offlineLeaveTime = 0;
        m_playerBattleInfo->save(1);
        return;
    }
    if (consumedLeaveTime) m_playerBattleInfo->save(1);

    const int minutes = static_cast<int>(offlineSeconds / kSecondsPerMinute);
    int bonus = 0;
    CastleLabInfo* lab = m_castleManager->getLabInfo();
    if (lab->lineLevel(CastleLabInfo::kLineOfflineBonus) >= 1)
        bonus = lab->lineValue(CastleLabInfo::kLineOfflineBonus) / 100;
    for (size_t i = 0; i < info.defaultTemplates.size(); ++i) {
        const REWARD_INFO& t = info.defaultTemplates[i];
        REWARD_INFO* result = findResult(info.defaultResults, t.itemId);
        if (!result) continue;
        RXCryptoInteger amount = t.amount * minutes;
        // Divided after the multiplication by minutes: 3 per minute over 10 minutes is 30, then 3.
        // The position in the template list decides, so reordering the templates changes which
        // reward is divided.
        if (i == 1 && amount > 0) amount /= kSecondDefaultDivisor;
        if (amount > 0) {
            applyBonus(amount, bonus);
            info.pending = 1;
        }
        // Written even when it is zero, so no amount from an earlier run stays in the slot. Only a
        // positive amount sets pending.
        result->amount = amount;
    }
    for (const REWARD_INFO& t : info.extraTemplates) {
        REWARD_INFO* result = findResult(info.extraResults, t.itemId);
        if (!result) continue;
        RXCryptoInteger amount = t.amount * minutes;
        // Example: 50 per minute over 60 minutes is 3000, then 3. The bonus applies to the divided
        // amount.
        if (amount > 0) amount /= kExtraDivisor;
        if (amount > 0) {
            applyBonus(amount, bonus);
            info.pending = 1;
        }
        result->amount = amount;
    }
}
