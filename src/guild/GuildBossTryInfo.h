#pragma once
#include <array>
#include <memory>
#include <vector>

#include "battle/BossPhase.h"
#include "engine/RXCryptoFloat.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "player/REWARD_INFO.h"

class Player;

// The guild boss: its tickets' refill (asset 300047, one every ticketPeriod seconds up to
// maxTickets, counted from ticketTime) and the state of the running fight, which the battle and
// its result screen write. Owned by the guild record; frame thread.
struct GuildBossTryInfo {
    int bossId = 0;
    // Seconds one fight lasts.
    int battleTime = 0;
    float timeLeft = 0.0f;
    int bossLevel = 1;
    int ticketPeriod = 0;
    int maxTickets = 0;
    _FILETIME ticketTime{};
    RXCryptoFloat hpGrowth;
    RXInteger fightValue;
    RXInteger damageDealt;
    // The running fight's damage as its bottom panel shows it, easing toward damageDealt.
    RXInteger shownDamage;
    RXInteger levelHpLeft;
    RXInteger levelHp;
    unsigned char levelUpShown = 0;
    RXTicker levelUpTicker;
    // One per "guildbosslvreward" row: item, base amount and, in extra, the row's cap.
    std::vector<std::unique_ptr<REWARD_INFO>> levelRewards;
    // What the fight earned, granted with the tag "GBR".
    std::vector<std::unique_ptr<REWARD_INFO>> fightRewards;
    unsigned char mustReward = 0;

    // --- The running fight's field (the battle writes them; not owned): the army by formation
    // place (0 hero, 1-5 deck slots, 6 god weapon carrier, 7 pet) and the boss; the boss's
    // phases, which the damage code works (level reached = 1 + phases used up).
    std::array<Player*, 8> army{};
    Player* bossActor = nullptr;
    BossPhase phase;
};
