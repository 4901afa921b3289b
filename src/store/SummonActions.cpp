// The store's summons.
#include "store/SummonActions.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXRandomUtility.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/ProgressHooks.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

// Every pull draws from 0 to this.
constexpr int kRateScale = 99999;
// The daily quest's and the guild mission's kinds of a unit and a skill summon.
constexpr int kQuestUnitSummons = 2, kQuestSkillSummons = 3;
constexpr int kMissionUnitSummons = 4, kMissionSkillSummons = 5;

// Widened to 64 bits for the comparison with the price.
long long summonActionsHeld(ItemInfo& items, int id) { return items.getAmount(id).getInt64(); }

// The pulls: a grade by the rates, then one of the grade's rows at random.
void pull(const RXExcel& table, int pulls, SummonDraw& draw) {
    // Shared by the pulls and cleared in each, which saves an allocation per pull.
    std::vector<int> candidates;
    for (int p = 0; p < pulls; ++p) {
        const int v = RXRandomUtility::getRandomIntValue(0, kRateScale, RXRandomUtility::m_randomEngine);
        int grade = 0;
        long long sum = 0;
        // From the highest grade down, the rates stack into ranges. With 500 for grade 7 and 1500
        // for grade 6, a roll of 0 to 499 is grade 7 and 500 to 1999 is grade 6. A roll past the
        // last range stays grade 0, whose own rate is not read here.
        for (int g = kSummonGrades - 1; g >= 1; --g) {
            const int r = draw.gradeRates[static_cast<std::size_t>(g)];
            if (r == 0) continue;
            sum += r;
            if (v < sum) {
                grade = g;
                break;
            }
        }
        candidates.clear();
        for (int row = 0; row < table.rowCount; ++row)
            if (table.getInt(row, 0) == grade) candidates.push_back(table.getInt(row, 1));
        if (candidates.empty()) {
            platform::log("store: the summon table has no row of grade " + std::to_string(grade) +
                          "; the pull gives nothing");
            // Neither list grows, so there can be fewer results than pulls; the summon level still
            // counts this pull.
            continue;
        }
        // A grade with a single row takes no second random number, so the rows of the table affect
        // how far the shared engine advances.
        const std::size_t pick =
            candidates.size() == 1 ? 0
                                   : static_cast<std::size_t>(RXRandomUtility::getRandomIntValue(
                                         0, static_cast<int>(candidates.size()) - 1, RXRandomUtility::m_randomEngine));
        // Both lists grow together: repeats has one entry per result, which grant indexes without
        // a check.
        draw.results.push_back(candidates[pick]);
        draw.repeats.push_back(0);
    }
}

// Grants in pull order; only the first of equal results may have a card. True when a unit
// record changed.
bool grant(PlayerBattleInfo& profile, SkillBattleInfo* skills, bool units, SummonDraw& draw) {
    bool unitsChanged = false;
    for (std::size_t i = 0; i < draw.results.size(); ++i) {
        const int id = draw.results[i];
        // Marks each later equal result before the record is looked up, so the marks do not depend
        // on what the player owns. For the ids 5, 8, 5 the repeats become 0, 0, 1.
        for (std::size_t j = i + 1; j < draw.results.size(); ++j)
            if (draw.results[j] == id) draw.repeats[j] = 1;
        if (units) {
            PlayerInfo* unit = profile.findUnit(id, 0);
            if (!unit) {
                platform::log("store: summoned unit " + std::to_string(id) + " has no record; skipped");
                continue;
            }
            // Counted as a copy first and taken back if the unit is new: the first copy is the
            // unit itself. A new unit drawn twice in one summon ends at level 1 with one copy on
            // hand.
            unit->expOnHand += 1;
            if (unit->level == 0) {
                unit->level = 1;
                unit->expOnHand -= 1;
                unit->calBaseStat(nullptr, 1.0f);
                // After the computation, which clears the slot.
                unit->set(PlayerInfo::NEW_OBTAINED, 1);
                unit->isNew = 1;
            }
            unitsChanged = true;
        } else {
            // The skill records are used unchecked here; summon refuses a skill summon without
            // them.
            SkillInfo* skill = skills->findSkill(id, false);
            if (!skill) {
                platform::log("store: summoned skill " + std::to_string(id) + " has no record; skipped");
                continue;
            }
            // The same count as for units: a level 0 skill spends this copy on becoming level 1.
            skill->copies += 1;
            if (skill->level == 0) {
                skill->level = 1;
                skill->ownedCount = 1;
                skill->copies -= 1;
                skill->calBaseStat();
                skill->isNew = 1;
            }
        }
    }
    return unitsChanged;
}

}  // namespace

ActionResult summon(StoreManager& store, StoreManager::ESUMMONTYPE kind, int count, int tickets, int diamonds,
                    const RXExcel& table, SummonDraw& draw) {
    // Emptied before any refusal, so a refused summon leaves no results of an earlier one for the
    // screen.
    draw = SummonDraw{};
    const bool units = kind == StoreManager::SUMMON_TAMSEL;
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    ItemInfo* items = user->getItemInfo();
    if (!profile || !items) return ActionResult::refused(Refusal::NoTarget);
    SkillBattleInfo* skills = profile->getSkillBattleInfo();
    // A unit summon goes on without the skill records, since it never uses them.
    if (!units && !skills) return ActionResult::refused(Refusal::NoTarget);
    const ItemInfo::ETYPE ticket = units ? ItemInfo::UNIT_SUMMON_TICKET : ItemInfo::SKILL_SUMMON_TICKET;
    // Both prices are checked before the first roll, so a refusal has changed no record and drawn
    // no random number.
    if (summonActionsHeld(*items, ticket) < tickets || summonActionsHeld(*items, ItemInfo::JEWEL) < diamonds)
        return ActionResult::refused(Refusal::NotEnough);

    // A level without its row rolls nothing but grade 0.
    const int level = store.get(units ? StoreManager::TAMSEL_LEVEL : StoreManager::SKILL_LEVEL).getInt();
    const RXExcel& rates = GameManager::Instance()->getTable("summonunitandskill");
    if (const int row = rates.findRow(0, level); row >= 0) {
        // The rates start at column 2, one column per grade: grade 0 in column 2, grade 7 in
        // column 9.
        for (int g = 0; g < kSummonGrades; ++g) draw.gradeRates[static_cast<std::size_t>(g)] = rates.getInt(row, 2 + g);
    } else {
        platform::log("store: no summon rates for level " + std::to_string(level) + "; every pull is grade 0");
    }
    // A count of 50 makes 35 pulls and a negative one makes none.
    const int pulls = std::clamp(count, 0, kSummonMaxPulls);
    pull(table, pulls, draw);
    const bool unitsChanged = grant(*profile, skills, units, draw);

    // The level counts the pulls, from the values the screen's gauge starts at.
    draw.levelBefore = level;
    // Must be read before the level call, which counts the pulls.
    draw.expBefore = store.get(units ? StoreManager::TAMSEL_EXP : StoreManager::SKILL_EXP).getInt();
    if (units)
        store.doTamselSummonLevel(pulls);
    else
        store.doSkillSummonLevel(pulls);

    if (units) {
        // A summon that found no unit record has nothing to write.
        if (unitsChanged) profile->saveUnitData();
    } else {
        skills->saveSkillInfo();
    }
    // The tickets leave before the store is saved and the diamonds after it; the one save of the
    // items below covers both.
    if (tickets > 0) items->add(ticket, -static_cast<long long>(tickets));
    store.save();
    if (diamonds > 0) items->addAmount(ItemInfo::JEWEL, -static_cast<long long>(diamonds), units ? "UNS" : "SKS");
    items->save();
    // Runs after the grants and the payment, so it sees the new records and what is left to spend.
    user->checkUpgrade();

    // The quests, the events and the guild count the pulls asked for.
    const ProgressHooks& progress = user->getProgressHooks();
    progress.dailyQuest(units ? kQuestUnitSummons : kQuestSkillSummons, count);
    progress.report(units ? ProgressAction::UnitsSummoned : ProgressAction::SkillsSummoned, count);
    progress.guildMission(units ? kMissionUnitSummons : kMissionSkillSummons, count);

    ActionResult result;
    result.applied = true;
    return result;
}

ActionResult summonForAd(StoreManager& store, StoreManager::ESUMMONTYPE kind, const RXExcel& table, SummonDraw& draw) {
    const bool units = kind == StoreManager::SUMMON_TAMSEL;
    // A reference, so that the decrement below reaches the store's own counter for this kind.
    std::uint8_t& left = units ? store.tamselAdSummonLeft : store.skillAdSummonLeft;
    // Also keeps the unsigned counter from wrapping from 0 to 255.
    if (left < 1) return ActionResult::refused(Refusal::NotAllowed);
    HivePlugin::Instance()->sendEvent(units ? "AD_DrawTamsel" : "AD_DrawSkill");
    // Used before the summon, so the save inside summon already holds the lower number.
    --left;
    // Read before the advertisement count rises, so the rise counts only from the next
    // advertisement on.
    const int n = store.getTotalSummonCountForAD(kind);
    ActionResult result = summon(store, kind, n, 0, 0, table, draw);
    // One more pull every third ad, up to the full summon.
    if (n <= kSummonMaxPulls - 1) store.add(units ? StoreManager::TAMSEL_AD_COUNT : StoreManager::SKILL_AD_COUNT, 1);
    // A second save: the advertisement count rose after the one inside summon. It comes before the
    // upload.
    store.save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return result;
}
