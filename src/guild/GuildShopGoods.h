#pragma once
#include "engine/RXCryptoInteger.h"
#include "player/REWARD_INFO.h"

// One goods of the guild shop ("guildshop") or of the guild war shop ("guildwarshop"): offered
// from openLevel on, paid with priceAmount of the asset priceItem, giving reward, bought at most
// once between two resets. Shared by the guild record's lists; frame thread.
struct GuildShopGoods {
    int openLevel = 0;
    int goodsId = 0;
    RXCryptoInteger priceItem;
    RXCryptoInteger priceAmount;
    REWARD_INFO reward;
    unsigned char bought = 0;

    // The guild's level (the guild record's stat 0) reaches openLevel.
    bool isOpenGoods() const;
    // The held amount of priceItem reaches priceAmount.
    bool isCanBuyGoods() const;
    // Not bought since the last reset.
    bool isCanBuyNotExist() const { return bought != 1; }
};
