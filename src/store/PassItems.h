#pragma once
#include <string>

#include "engine/RXCryptoInteger.h"

class StoreManager;

// What a granted pass item does to the store's time passes, once its counter is granted:
// the blessing items 300053 and 300054 extend the blessing pass (1) by 7 and 15 days, 300055
// restarts its refill day; the ad items 300059 and 300060 extend the ad pass (0) by 7 and 15
// days. An extended pass may be bought again. Any other id does nothing.
void applyPassItem(StoreManager& store, long long id);

// A reward whose counter the server set already (an asset a mail claim's reply brought): logged
// under the tag and listed in the reward box, not granted again; a pass item acts on its pass
// (applyPassItem on the player's store). Frame thread.
void takeServerGrantedReward(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& tag);
