#pragma once
#include <array>
#include <vector>

#include "player/ActionResult.h"
#include "store/StoreManager.h"

class RXExcel;

// The store's summons as player actions: the pulls over the summon tables, the grants, the
// summon level, the documents saved and the counts the quests, the events and the guild
// mission take. The summon screen shows what a draw made. Frame thread.

// A summon gives at most this many pulls; a pull rolls one of this many grades.
constexpr int kSummonMaxPulls = 35;
constexpr int kSummonGrades = 8;

// What one summon drew, for its screen.
struct SummonDraw {
    std::vector<int> results;                     // the ids drawn, in pull order (a pull of an empty grade gives none)
    std::vector<unsigned char> repeats;           // per result: 1 when an earlier result has its id (no card)
    std::array<int, kSummonGrades> gradeRates{};  // the summon level's rates the pulls rolled with
    int levelBefore = 0;                          // the summon level and exp before the pulls counted
    int expBefore = 0;
};

// A summon of units (SUMMON_TAMSEL) or skills (SUMMON_SKILL): count pulls (no more than
// kSummonMaxPulls) over table ("unitsummontable" or "skillsummontable": grade, id) at the
// kind's summon level's grade rates, each result granted in pull order (a copy, or the record
// at level 1 when new); the kind's level counts the pulls. Then the records and "store" are
// saved, the tickets and diamonds paid (the diamonds with the game-log tag UNS or SKS) and the
// items saved, the badges swept, and the daily quest, the timed events and the guild mission
// count the pulls. Refused, spending nothing, short of the tickets or the diamonds.
ActionResult summon(StoreManager& store, StoreManager::ESUMMONTYPE kind, int count, int tickets, int diamonds,
                    const RXExcel& table, SummonDraw& draw);

// A summon for a watched advertisement: one of the kind's advertisement summons left is used
// (the analytics told), the pulls the kind's advertisement count gives are summoned for free,
// the count rises by one until the pulls are the full summon, "store" is saved and uploaded.
// Refused with none left.
ActionResult summonForAd(StoreManager& store, StoreManager::ESUMMONTYPE kind, const RXExcel& table, SummonDraw& draw);
