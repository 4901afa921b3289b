#pragma once
#include <string>

#include "engine/RXCryptoInteger.h"
#include "player/REWARD_INFO.h"

class UserDataManagerBase;

namespace RX {

// The grants behind the reward popups. A rule grants what it earns here and the shell's reward
// boxes only show it. Ids 300003 and 300004 (the two-pool currency) are logged and shown but
// never granted here: their callers grant them. Frame thread.

// One reward granted under its ledger tag: the paired currencies' log entry, then the grant
// (UserDataManagerBase::addItem on the one player state) with the tag in force.
void grantReward(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& tag);
// A battle's reward, granted without a log entry or a tag of its own, on owner (the one player
// state when null).
void grantBattleReward(const REWARD_INFO& reward, UserDataManagerBase* owner = nullptr);
// Granted (grantReward), then listed in the reward box.
void payReward(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& tag);

// A claim's payout through the lobby's bought-reward popup: each reward logged, paid
// (payReward); the popup then opens with the title. The caller empties the list first
// (LobbyManager::resetBuyReward). Rewards of item id 0 or below, or amount 0 or below, are
// skipped.
void addBuyReward(const REWARD_INFO& reward, const std::string& tag);
void setBuyRewardCanvas(const std::string& title);
// The title of the last popup asked for.
std::string& buyRewardTitle();

}  // namespace RX
