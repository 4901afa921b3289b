#pragma once
// Another player's battle data for the versus, ally and rival fights: a hero record made from
// the player's own hero (its data id, animation and stats as the player's stat build gives
// them), with a nickname and an account id. Needs the player state.
#include <memory>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace testsupport {

inline std::shared_ptr<ArenaPlayerInfo> otherPlayer(const std::string& nickname, unsigned long long accountId) {
    auto other = std::make_shared<ArenaPlayerInfo>();
    other->nickname = nickname;
    other->level = 3;
    other->accountId = accountId;
    PlayerInfo* mine = UserDataManager::Instance()->getPlayerBattleInfo()->getHeroList().front().get();
    PlayerInfo* hero = other->makeHeroInfo();
    hero->set(PlayerInfo::DATA_ID, mine->getInt(PlayerInfo::DATA_ID));
    hero->set(PlayerInfo::KIND, PlayerInfo::KIND_HERO);
    hero->aniName = mine->aniName;
    hero->level = other->level;
    mine->calBaseStat(nullptr, 1.0f);
    for (int slot : ArenaPlayerInfo::kSnapshotSlots) other->getHeroStats()->set(slot, mine->get(slot));
    return other;
}

}  // namespace testsupport
