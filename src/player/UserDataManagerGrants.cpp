// UserDataManagerBase: grants by item kind, the shortage popups with their store shortcuts,
// the store's platform lists and the arena ranks.
#include <algorithm>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXStringTable.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RXShell.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManagerBase.h"

namespace {
// Item kinds a reward can grant (GameManager::getDataKind).
constexpr int kKindUnit = 2;
constexpr int kKindSkill = 8;
constexpr int kKindAsset = 27;
constexpr int kKindCostume = 30;
constexpr int kKindRelic = 35;

// UI texts and store tabs of the shortage popups.
constexpr int kTextNoGold = 1606;
constexpr int kTextNoJewels = 1607;
constexpr int kTextNoPemberlo = 900;
constexpr int kTextYes = 5;
constexpr int kTextNo = 6;
constexpr int kShopTabGold = 0;
constexpr int kShopTabJewels = 0;
constexpr int kShopTabPemberlo = 2;
constexpr int kShopTabTimeTickets = 3;

// The store on a tab, when the main lobby is up.
void goShop(int tab) { RXShell::get().goToShop(tab); }
}  // namespace

void UserDataManagerBase::addItem(REWARD_INFO* reward) {
    if (!reward) return;
    const int id = reward->itemId.getInt();
    const int amount = reward->amount.getInt();
    PlayerBattleInfo* profile = m_playerBattleInfo.get();
    switch (GameManager::getDataKind(id)) {
        case kKindUnit: {
            PlayerInfo* unit = profile->findUnit(id, 0);
            if (!unit) return;
            if (unit->level == 0) {
                unit->level = 1;
                // The computation clears slots 63 and up: mark it obtained afterwards, or the
                // new-unit badge would never see it.
                unit->calBaseStat(nullptr, 1.0f);
                unit->set(PlayerInfo::NEW_OBTAINED, 1);
                if (amount - 1 > 0) unit->expOnHand += amount - 1;
            } else {
                unit->expOnHand += amount;
            }
            profile->saveUnitData();
            return;
        }
        case kKindSkill: {
            SkillBattleInfo* skills = profile->getSkillBattleInfo();
            SkillInfo* skill = skills ? skills->findSkill(id, false) : nullptr;
            if (!skill) return;
            if (skill->ownedCount != 0) {
                skill->copies += amount;
            } else {
                skill->ownedCount = 1;
                // Owned means level above 0: a first copy makes the skill usable.
                if (skill->level == 0) {
                    skill->level = 1;
                    skill->calBaseStat();
                }
                if (amount > 1) skill->copies += amount - 1;
            }
            skills->saveSkillInfo();
            return;
        }
        case kKindAsset:
            m_itemInfo->add(static_cast<ItemInfo::ETYPE>(id), amount);
            return;
        case kKindCostume: {
            CostumeManager* costumes = profile->getCostumeManager();
            CostumeInfo* costume = costumes ? costumes->findCostumeInfo(id) : nullptr;
            if (!costume) return;
            costume->owned = 1;
            costume->isNew = 1;
            if (!profile->getHeroList().empty()) {
                profile->getHeroList().front()->calBaseStat(nullptr, 1.0f);
                if (PlayerManager* actors = PlayerManager::getActive()) actors->updatePlayers();
            }
            costumes->save();
            return;
        }
        case kKindRelic:
            // The relics live in "player_battle": saved at once, without the logout stamp (a
            // grant is no departure, so the offline count must not restart).
            if (addRelicInfo(id, amount)) profile->save(0);
            return;
        default:
            return;
    }
}

namespace {
void shortagePopup(int text, void (UserDataManagerBase::*shortcut)(), UserDataManagerBase* self) {
    RXShell& shell = RXShell::get();
    shell.showPopup(0, 1, RXStringTable::text(text), 0.0f);
    shell.setPopupTitle("");
    shell.setPopupCaptions(RXStringTable::text(kTextYes), RXStringTable::text(kTextNo));
    shell.setPopupAction(0, [self, shortcut]() { (self->*shortcut)(); }, true);
}
}  // namespace

void UserDataManagerBase::showCoinErrorMsg() {
    shortagePopup(kTextNoGold, &UserDataManagerBase::doButtonGoGoldShop, this);
}

void UserDataManagerBase::showJewelErrorMsg() {
    shortagePopup(kTextNoJewels, &UserDataManagerBase::doButtonGoJewelShop, this);
}

void UserDataManagerBase::showPemberloErrorMsg() {
    shortagePopup(kTextNoPemberlo, &UserDataManagerBase::doButtonGoPemberloShop, this);
}

void UserDataManagerBase::doButtonGoGoldShop() { goShop(kShopTabGold); }
void UserDataManagerBase::doButtonGoJewelShop() { goShop(kShopTabJewels); }
void UserDataManagerBase::doButtonGoPemberloShop() { goShop(kShopTabPemberlo); }
void UserDataManagerBase::doButtonGoTimeReduceShop() { goShop(kShopTabTimeTickets); }

void UserDataManagerBase::setclient_marketInfoList(std::vector<std::shared_ptr<HivePlugin::MarketInfo>> list) {
    marketInfoList = std::move(list);
}

void UserDataManagerBase::setclient_restoreInfoList(std::vector<std::shared_ptr<HivePlugin::RestoreInfo>> list) {
    restoreInfoList = std::move(list);
}

void UserDataManagerBase::assignRanks(std::vector<std::shared_ptr<ArenaPlayerInfo>>& players, int first) {
    std::sort(players.begin(), players.end(),
              [](const std::shared_ptr<ArenaPlayerInfo>& a, const std::shared_ptr<ArenaPlayerInfo>& b) {
                  return a->score > b->score;
              });
    for (std::size_t p = 0; p < players.size(); ++p) players[p]->rank = static_cast<std::uint32_t>(first) + p;
}
