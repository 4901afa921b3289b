// UserDataManagerBase: granting one reward by the kind of its id.
#include "battle/GameManager.h"
#include "battle_ui/SkillBattleInfo.h"
#include "player/CostumeManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManagerBase.h"

namespace {
constexpr int kKindUnit = 2;
constexpr int kKindHeroSkill = 8;
constexpr int kKindCurrency = 27;
constexpr int kKindCostume = 30;
}  // namespace

// Looks up the object the id names and changes it in place. A null reward, an id of another kind
// or an object that isn't found is passed over without a report, and no branch calls a save
// directly.
void UserDataManagerBase::addItem(REWARD_INFO* reward) {
    if (!reward) return;
    const int kind = GameManager::getDataKind(reward->itemId);
    const int id = static_cast<int>(reward->itemId.value.get());
    PlayerBattleInfo* profile = getPlayerBattleInfo();
    switch (kind) {
        // The id itself serves as the ItemInfo type, and this is the one kind that doesn't need
        // the profile.
        case kKindCurrency:
            m_itemInfo->add(static_cast<ItemInfo::ETYPE>(id), reward->amount);
            break;
        case kKindUnit: {
            PlayerInfo* unit = profile ? profile->findUnit(id, 0) : nullptr;
            if (!unit) break;
            // A level of 0 or less means not owned yet. The first grant sets level 1 and the new
            // marks; a unit already owned takes the amount as expOnHand, so 5 more adds 5.
            if (unit->level <= 0) {
                unit->level = 1;
                unit->isNew = 1;
                unit->set(PlayerInfo::OPENED, 1);
            } else {
                unit->expOnHand += reward->amount;
            }
            // Runs after either branch, once the unit's fields are final.
            checkNewObject();
            break;
        }
        case kKindHeroSkill: {
            SkillBattleInfo* skills = profile ? profile->getSkillBattleInfo() : nullptr;
            SkillInfo* skill = skills ? skills->findSkill(id, false) : nullptr;
            if (!skill) break;
            if (skill->level <= 0) {
                skill->level = 1;
                skill->isNew = 1;
            } else {
                skill->copies += reward->amount;
            }
            break;
        }
        case kKindCostume: {
            CostumeManager* costumes = profile ? profile->getCostumeManager() : nullptr;
            CostumeInfo* costume = costumes ? costumes->findCostumeInfo(id) : nullptr;
            // owned is a count here, so repeated grants add up.
            if (costume) costume->owned += reward->amount;
            break;
        }
        default:
            break;
    }
}
