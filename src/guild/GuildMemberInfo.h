#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/RXInteger.h"
#include "engine/RXTime.h"

class ArenaPlayerInfo;

// One member of the player's guild as the guild replies list them, with the member's battle
// data record (account id and nickname set; the rest comes when the screens fetch it).
// Owned by the guild record; frame thread.
struct GuildMemberInfo {
    unsigned long long accountId = 0;
    std::string nickname;
    int point = 0;
    unsigned int guildWarPoint = 0;
    // 1 for the guild master.
    std::uint8_t type = 0;
    _FILETIME lastLogin{};
    std::shared_ptr<ArenaPlayerInfo> deck;
};

// One guild of the recommended or searched list.
struct GuildListInfo {
    std::string name;
    int memberCount = 0;
    int level = 0;
    int guildId = 0;
    unsigned long long exp = 0;
    std::uint8_t flag = 0;
    std::uint8_t emblem = 0;
};

// One row of the guild boss board of guilds.
struct GuildRankingInfo {
    int rank = 0;
    int guildId = 0;
    int emblem = 0;
    int flag = 0;
    RXInteger damage;
    std::string name;
    std::string text2;
};
