#pragma once
#include <string>

#include "player/ActionResult.h"

class QuestInfo;
class QuestManager;

// The quests' claims in the lobby: the daily quests and their completion rewards, the repeat
// (guide) quest and the promotion's quests and stages. Each pays through the reward popup
// (ClaimActions) under its game-log tag and then takes the steps that follow, in its own
// order: the badge sweep, the quests saved, the items saved. A refused claim pays nothing and
// changes nothing. Frame thread.

// A cleared daily quest's reward ("EDQR" and the quest's id), the quest marked taken. Refused
// for an index outside the list or a quest not claimable.
ActionResult claimDailyQuest(QuestManager& quests, int index, const std::string& title);

// The daily completion reward k ("EDQDR" and k), marked taken. Refused unless claimable.
ActionResult claimDailyCompletion(QuestManager& quests, int k, const std::string& title);

// The current repeat quest's reward ("GQR" and its id); the chain moves to its next quest,
// while the panel keeps showing the claimed one (shownRepeatQuest) until it has left. claimed
// gets the quest claimed. Refused unless the current quest is done.
ActionResult claimRepeatQuest(QuestManager& quests, const std::string& title, QuestInfo*& claimed);

// A promotion quest's reward ("PQR" and its id), the quest marked taken. Refused unless
// claimable.
ActionResult claimPromotionQuest(QuestManager& quests, QuestInfo& quest, const std::string& title);

// The promotion's next stage, the last stage staying the last one (a short table ends before
// stage 5); the quests are saved, the badges swept. Refused unless every quest of the stage is
// claimed.
ActionResult upgradePromotion(QuestManager& quests);
