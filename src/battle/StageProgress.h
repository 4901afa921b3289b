#pragma once
#include <vector>

#include "player/REWARD_INFO.h"

class GameManager;
class PlayerBattleInfo;
class StageInfo;
class UserDataManagerBase;

// The normal stages' progress: ten stages a chapter, ten chapters a difficulty, difficulties
// 0 to 130. The last stage of the last difficulty is kept for good and replayed in place.

// Where a won stage moved the profile.
struct StageAdvance {
    // The next stage is in another chapter or difficulty: the battle is built again for it.
    bool chapterChanged = false;
    // A chapter before its difficulty's last was cleared: the chapter offer may follow.
    bool offerDue = false;
    // The last stage of the last difficulty was won again.
    bool capped = false;
};

// Moves the profile's difficulty, chapter and stage past the stage just won.
StageAdvance advanceStage(PlayerBattleInfo& profile);

// What winning a normal stage did, for the won screen to show.
struct StageClear {
    StageAdvance advance;
    // Granted, in order: the stage's clear gold, then its clear magic boxes.
    std::vector<REWARD_INFO> rewards;
};

// The won normal stage: grants the stage's clear rewards, reports the first stage's first
// win, advances the progress, then the badge sweep, the profile's save and, after a chapter
// change, every fourth stage or the last stage, the upload. Frame thread.
StageClear clearStage(UserDataManagerBase& user, const StageInfo& stage);

// The lost normal stage: the stay starts at the first defeat (a stay already running keeps its
// start), the battle starts the stage again with the heroes at full health, then the badge
// sweep. Frame thread.
void loseStage(UserDataManagerBase& user, GameManager& scene);
