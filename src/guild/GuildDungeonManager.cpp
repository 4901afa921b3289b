#include "guild/GuildDungeonManager.h"

#include <json/json.h>

#include "player/JsonRead.h"
#include "player/UserDataManager.h"

void GuildDungeonManager::init() {
    for (int i = 0; i < kDungeons; ++i) dungeons[static_cast<std::size_t>(i)] = std::make_unique<GuildDungeonInfo>(i);
    currentIndex = 0;
    releaseRankers();
}

void GuildDungeonManager::releaseRankers() {
    for (BattleRankingInfo* row : rankers) delete row;
    rankers.clear();
    myRanker = nullptr;
}

void GuildDungeonManager::setGuildDungeonRankers(const Json::Value& list) {
    releaseRankers();
    if (!list.isArray()) return;
    const unsigned long long me = UserDataManager::Instance()->accountId;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        auto* row = new BattleRankingInfo();
        row->rank = static_cast<int>(i) + 1;
        row->nickname = jsonread::toText(jsonread::member(e, "nickname"), "");
        row->accountId = jsonread::toUInt64(jsonread::member(e, "account_id"), 0);
        row->setScore(jsonread::toDecimalText(jsonread::member(e, "dungeon_damage_amount"), "0"));
        if (row->accountId == me) myRanker = row;
        rankers.push_back(row);
    }
}
