#include "guild/GuildInfo.h"

void GuildInfo::guildMissionValueIncrease(int kind, int amount) {
    if (guildId == 0) return;
    bool matched = false;
    for (const auto& mission : missionPool) {
        if (mission->rewarded == 1 || mission->missionKind != kind) continue;
        const long long next = static_cast<long long>(mission->progress) + amount;
        mission->progress = static_cast<int>(next < mission->goal ? next : mission->goal);
        matched = true;
    }
    if (matched) save();
}
