#pragma once
#include <vector>

#include "player/ActionResult.h"
#include "player/ItemInfo.h"

class PlayerBattleInfo;
class SkillBattleInfo;
class SkillInfo;

// The hero screen's player actions: the job reset and the skills' levels. Each applies its rule
// to the profile and then takes the steps that follow it, in that action's own order: the power
// bracket, the documents saved, the badge sweep, the upload. A refused action changes nothing
// and measures no power; its refusal text is the one the screen's message box shows. Frame
// thread.

// The hero's stats made anew from its records, and the running battle's actors with them.
void refreshHeroStats();

// Puts an owned skill into the first open empty slot of the current deck. Refused without a
// text for a skill not owned, and (text 1587) when the deck is full.
ActionResult equipSkill(SkillBattleInfo& skills, SkillInfo& skill);

// Takes the skill out of the current deck.
ActionResult unequipSkill(SkillBattleInfo& skills, SkillInfo& skill);

// Empties the current deck and puts the ranked skills into it, best first, as far as its open
// slots go; the slots and the deck are saved, the badges swept, the upload asked, the hero's
// stats made anew. Refused (text 1556) with no skill to put in; a deck that held skills is
// emptied and saved all the same, or the server would keep the skills just dropped.
ActionResult equipBestSkills(SkillBattleInfo& skills, PlayerBattleInfo& profile, const std::vector<SkillInfo*>& ranked);

// Chooses the skill deck in force (0 to 4), saved and uploaded even when it is the current
// one. Refused for another number.
ActionResult chooseSkillDeck(SkillBattleInfo& skills, int deck);

// The job reset's price.
constexpr int kResetJobItem = ItemInfo::JEWEL;
constexpr int kResetJobCost = 4000;

// Takes the hero's job back for its price. Refused (text 836) short of the price, and without
// a text while no job is taken.
ActionResult resetJob();

// One level of a skill, paid with its copies. Refused (text 1586) unless it can level up.
ActionResult levelupSkill(SkillBattleInfo& skills, SkillInfo& skill);

// Every skill of the list as many levels as it can pay for; levelled lists them, in list order,
// each with its level before (SkillInfo::levelBefore). Refused when none can level up.
ActionResult levelupAllSkills(SkillBattleInfo* skills, const std::vector<SkillInfo*>& list,
                              std::vector<SkillInfo*>& levelled);
