// The gear slots' enchant.
#include "lobby/GearActions.h"

#include <string>

#include <json/json.h>

#include "engine/RXRandomUtility.h"
#include "online/NetDataManager.h"
#include "player/GearSlotInfo.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/ProgressHooks.h"
#include "player/UserDataManager.h"

namespace {

// The event quests an attempt counts: (event kind, quest kind).
constexpr int kEventProgress[][2] = {{0, 7}, {6, 7}, {8, 15}};

}  // namespace

// Two results go back: applied is set just before the last return, so a refused attempt leaves it
// to refused(), while succeeded is cleared first and is therefore false on refusal and failure
// alike.
ActionResult enchantGearSlot(PlayerBattleInfo& profile, GearSlotInfo& slot, bool& succeeded) {
    succeeded = false;
    if (!slot.isCanUpgrade()) return ActionResult::refused(ActionResult::Refusal::NotEnough);
    UserDataManager* user = UserDataManager::Instance();
    ActionResult result;
    const int roll = RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine);
    std::string logText;
    // The roll lies between 0 and 9999, so the chance counts in ten-thousandths: 2500 succeeds on
    // rolls 0 to 2499, 0 never succeeds and 10000 always does.
    if (roll < slot.get(GearSlotInfo::CHANCE).getInt()) {
        openPowerBracket(result);
        succeeded = true;
        slot.doEnchant();
        profile.save(1);
        // The level is read after doEnchant, so a success logs the level the slot has then; a
        // failure logs the level it kept.
        logText = "S LV" + slot.get(GearSlotInfo::LEVEL).str();
    } else {
        // The cost is taken by adding its negative: a cost of 30 adds -30 to the item.
        user->getItemInfo()->add(static_cast<ItemInfo::ETYPE>(slot.get(GearSlotInfo::COST_ITEM).getInt()),
                                 RXInteger(0) - slot.get(GearSlotInfo::COST_AMOUNT).get());
        logText = "F LV" + slot.get(GearSlotInfo::LEVEL).str();
    }
    Json::Value log(Json::objectValue);
    log[slot.get(GearSlotInfo::SLOT_ID).str()] = logText;
    LogManager::Instance()->add(kGearSlotEnchantLogType, log);

    // Success and failure both add 1 to each of the three pairs.
    for (const auto& pair : kEventProgress) user->getProgressHooks().eventQuest(pair[0], pair[1], 1);
    user->getItemInfo()->save();
    user->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate([] {});
    if (succeeded) closePowerBracket(result);
    result.applied = true;
    return result;
}
