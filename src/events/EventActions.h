#pragma once
#include <string>

#include "player/ActionResult.h"

class AssetConsumptionEventInfo;
class ChallengeManager;
class EventInfo;
class LegendryShopGoods;
class QuestInfo;
class RouletteEventInfo;
class SevenDaysGrowthEventInfo;
struct CollectQuestInfo;
struct RouletteOneInfo;
struct StatQuestInfo;

// The event screens' player actions: the claims of the events' quests, steps and last rewards,
// the spending event's shop, the wheel's cycle and spin end, and the challenges. Each grants
// through the reward box as it goes (the box shows them under "rewards"), then takes the steps
// that follow in its own order: the event's document and the items saved, the badge sweep, the
// upload. A refused action changes nothing. Frame thread.

// The steps after an event quest's saves, as each event's claim has them.
enum class AfterClaim : unsigned char {
    Sweep,            // the badge sweep only; the next regular upload carries the claim
    SweepThenUpload,  // the sweep, then an upload at once
};

// A finished event quest's rewards under tag, the quest marked taken, the items and the event
// saved. Refused unless the quest can be claimed.
ActionResult claimEventQuest(EventInfo& event, QuestInfo& quest, const std::string& tag, AfterClaim after);
// The events' own notice flags made anew, as an event's screen opens.
void refreshEventBadges(EventInfo& event);

// --- The spending event

// A quest of the spending event: the game log, its rewards ("EAQR" and the event id), and a
// step quest moves the event on to the next step (the last stays). Refused unless claimable.
ActionResult claimAssetEventQuest(AssetConsumptionEventInfo& event, QuestInfo& quest);
// A goods of the event's shop: the price paid (a spend every spending event counts), the
// reward ("EABR") under the "bought" title, the game log. Refused when sold out or not held.
ActionResult buyAssetEventGoods(AssetConsumptionEventInfo& event, LegendryShopGoods& goods);

// --- The seven days and the wheel

// The reward for every mission of the seven days, once all are claimed ("E7LR"), with its game
// log. Refused before that or once taken.
ActionResult claimSevenDaysLastReward(SevenDaysGrowthEventInfo& event);
// A cumulative step of the wheel whose spin count is reached ("ERCR"). Refused before that or
// once claimed.
ActionResult claimRouletteStep(RouletteEventInfo& event, RouletteOneInfo& step);
// A new cycle of the wheel once its cap is reached and every step claimed: the counts start
// again. Refused otherwise.
ActionResult startRouletteCycle(RouletteEventInfo& event);
// The wheel stops at its target: the spin's rewards, granted as it started, are shown and the
// event and items saved.
ActionResult finishRouletteSpin(RouletteEventInfo& event);

// --- The challenges

// A reached challenge claimed: its rewards under tag, the badges swept, its list's document
// saved. Refused for an open or claimed one (a second tap in one frame pays once).
ActionResult claimStatChallenge(ChallengeManager& challenges, StatQuestInfo& quest);
ActionResult claimUnitCollection(ChallengeManager& challenges, CollectQuestInfo& quest);
ActionResult claimSkillCollection(ChallengeManager& challenges, CollectQuestInfo& quest);
