/*
 * Answers whether a shop's goods are open and affordable, reading the guild level and the held
 * items from UserDataManager at each call.
 */
#include "guild/GuildShopGoods.h"

#include "guild/GuildInfo.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

bool GuildShopGoods::isOpenGoods() const {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    return guild->getInt(GuildInfo::LEVEL) >= openLevel;
}

bool GuildShopGoods::isCanBuyGoods() const {
    const ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    return items->getAmount(priceItem.getInt()) >= priceAmount.get();
}
