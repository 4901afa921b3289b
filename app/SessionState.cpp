/*
 * Gathers the player's progress into one JSON object and turns such an object into text.
 * sessionState reads the live managers through UserDataManager, each behind its own null check, so
 * an absent manager leaves its key out and the rest is still dumped. writeSessionState reads no
 * game state, only the value handed to it.
 */
#include "SessionState.h"

#include <memory>

#include "battle/ArenaPlayerInfo.h"
#include "events/EventInfo.h"
#include "events/EventManager.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace host {

// Without a user or a battle profile the result is an empty object, not null, so the profile needs
// no further check below.
Json::Value sessionState() {
    Json::Value state(Json::objectValue);
    UserDataManager* user = UserDataManager::existing();
    if (!user || !user->getPlayerBattleInfo()) return state;
    if (ItemInfo* items = user->getItemInfo()) {
        Json::Value& assets = state["assets"] = Json::Value(Json::objectValue);
        for (int id = ItemInfo::FIRST; id <= ItemInfo::LAST; ++id) {
            const long long value = items->get(static_cast<ItemInfo::ETYPE>(id)).getInt64();
            // Zero counters are left out: values 5, 0 and 12 give two entries, and a missing id
            // means zero.
            if (value != 0) assets[std::to_string(id)] = Json::Int64(value);
        }
        // The reason tags of what this process granted, with their counts.
        Json::Value& tags = state["reward_tags"] = Json::Value(Json::objectValue);
        for (const auto& [tag, count] : items->grantTags()) tags[tag] = count;
    }
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    state["account_level"] = Json::Int64(profile->getAccountLevel().getInt64());
    state["account_exp"] = Json::Int64(profile->getAccountExp().getInt64());
    if (PlayerInfo* hero = profile->getHero()) state["hero_level"] = Json::Int64(hero->level.getInt64());
    if (ArenaManager* arena = user->getArenaManager()) {
        Json::Value& a = state["arena"];
        a["tickets"] = arena->getTickets();
        // The score key is written even without own arena info, as 0.
        a["score"] = Json::Int64(arena->myInfo ? arena->myInfo->score.getInt64() : 0);
        a["log"] = static_cast<int>(arena->battleLogs.size());
    }
    if (DungeonManager* dungeons = user->getDungeonManager()) {
        // Created as an array up front, so no dungeons gives [] and not null; rows carry no id,
        // only their position.
        Json::Value& list = state["dungeons"] = Json::Value(Json::arrayValue);
        for (const std::unique_ptr<DungeonInfo>& d : dungeons->dungeons) {
            Json::Value row;
            row["level"] = d->getDungeonLevel();
            row["tickets"] = d->getTicketCount();
            list.append(row);
        }
    }
    if (InfinityTowerManager* tower = user->getInfinityTowerManager()) {
        state["tower"]["floor"] = Json::Int64(tower->floor.getInt64());
        state["tower"]["health"] = Json::Int64(tower->heroHealth.getInt64());
    }
    if (GuildInfo* guild = user->getGuildInfo()) state["guild_id"] = Json::UInt64(guild->guildId);
    if (EventManager* events = user->getEventManager()) {
        Json::Value& on = state["events_on"] = Json::Value(Json::arrayValue);
        for (const std::shared_ptr<EventInfo>& e : events->getEvents())
            if (e && e->isOn()) on.append(e->id);
    }
    Json::Value& saves = state["saves"] = Json::Value(Json::objectValue);
    // Keyed by document name: a repeated name would keep only the last document.
    for (const auto& [name, document] : NetDataManager::saveEveryDocument(user)) saves[name] = document;
    return state;
}

std::string writeSessionState(const Json::Value& state) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["commentStyle"] = "None";
    // The JSON writer ends without a line break, so it is added here; an empty state becomes {}
    // and a newline.
    return Json::writeString(builder, state) + "\n";
}

}  // namespace host
