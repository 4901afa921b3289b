#pragma once

// The game's actions the timed events count. Each sends its own fixed list of
// (event kind, quest kind) pairs, all with the action's amount (EventManager::report); the
// list lives in one table, EventProgress.cpp. Asset changes, the badge refresh and the
// equipping of a box piece send pairs that depend on the values, and report themselves.
// Declared with the records, which tell these actions through ProgressHooks.
enum class ProgressAction {
    UnitsSummoned,       // number summoned
    SkillsSummoned,      // number summoned
    ArenaBattleStarted,  // 1
    ArenaBattleWon,      // 1
    ShrineOffering,      // the price paid
    DragonFed,           // the amount fed
    BlockGameMove,       // 1
    MagicBoxOpened,      // 1
    EnemyKilled,         // 1
    GearSlotEnchanted,   // 1
    TowerBattleStarted,  // 1
    FenrirDungeon,       // 1, entered or swept
    DiaMineDungeon,
    WitchHouseDungeon,
    ManaStoneDungeon,
    YggdrasilDungeon,
    TrialDungeon,
    ThorVaultDungeon,
    RuinExpedition,      // 1
    FarmHarvested,       // 1
    RuneStonesSpent,     // stones spent
    AccountLevelUp,      // the new account level
    MagicBoxLevelUp,     // the new box level
};
