#pragma once

// The guild boss's part of the guild screen: the start of a guild boss fight (battle mode 9)
// and the later payout of what the fight earned. Its drawing comes with the guild screen; the
// guild screen holds it. Frame thread.
class LobbyGuildBoss {
public:
    // When the guild's tickets allow it: the damage meter slid in, the record's fight reset
    // (time left, damage, level, phases, army), mode 9 on the second loading screen.
    void doButtonGuildBossBattleStart();
    // While the record's rewards are pending: the payable rewards above 0 granted ("GBR").
    void doGetMustReward();

    // Whether the damage meter was shown when the fight started (0: the start slid it in).
    unsigned char damageMeterShown = 1;
};
