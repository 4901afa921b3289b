/*
 * Turns a trait node's id and level into its cost, prerequisites, ability and description, and
 * raises the level when allowed. calBaseStat fills the slots that the checks compare, so it must
 * run once the id and level are set. A paid doLevelup goes through canLevelup and
 * isCanTreeLevelUp, which looks up the prerequisites in the profile's node list, and a successful
 * one recalculates the node.
 */
#include "player/WingTraitInfo.h"

#include <algorithm>
#include <cstdio>

#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kWingTraitInfoIconColumn = 8;
constexpr int kPrerequisiteColumn = 4;  // id and level, twice
constexpr int kMaxLevelColumn = 11;
constexpr int kStepColumn = 14;
constexpr int kWingTraitInfoCostItemColumn = 15;
constexpr int kCostColumn = 16;
constexpr int kWingTraitInfoCostStepColumn = 17;
const char* const kPowPlaceholder = "#POW#";
const char* const kWingTraitInfoRatePlaceholder = "#RATE#";
}  // namespace

void WingTraitInfo::calBaseStat() {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = get(ID).getInt();
    set(ICON, tables->getData(id, kWingTraitInfoIconColumn));
    // Fills slots 2 to 5 from columns 4 to 7, so the four prerequisite values must stay
    // consecutive in the enum.
    for (int k = 0; k < 4; ++k) set(PRE1_ID + k, tables->getData(id, kPrerequisiteColumn + k));
    set(MAX_LEVEL, tables->getData(id, kMaxLevelColumn));
    set(COST_ITEM, tables->getData(id, kWingTraitInfoCostItemColumn));
    // Levels 0 and 1 both pay the base cost: with base 100 and step 20, level 3 pays 100 + 2 x 20
    // = 140.
    const int steps = std::max(get(LEVEL).getInt() - 1, 0);
    set(COST, tables->getData(id, kCostColumn) + steps * tables->getData(id, kWingTraitInfoCostStepColumn));
    name = tables->getName(id);

    ability.set(BuffInfo::SOURCE, BuffInfo::SOURCE_WING_TRAIT);
    ability.set(BuffInfo::DATA_ID, id);
    ability.set(BuffInfo::LEVEL, get(LEVEL).getInt());
    ability.set(BuffInfo::STEP, tables->getData(id, kStepColumn));
    ability.calBaseStat(0);

    // Ability numbers are in hundredths: 1250 becomes 12.5, written as "12" for #POW# and "12.50"
    // for #RATE#. The ability must be calculated first.
    const std::unordered_map<std::string, double> numbers = {
        {kPowPlaceholder, ability.getInt(BuffInfo::VALUE) / 100.0},
        {kWingTraitInfoRatePlaceholder, ability.getInt(BuffInfo::DISPLAY) / 100.0}};
    desc = identifyAndReplacePlaceholders(tables->getDesc(id), numbers);
}

bool WingTraitInfo::doLevelup(unsigned char pay) {
    if (isMaxLevel()) return false;
    if (pay) {
        if (!canLevelup()) return false;
        UserDataManager::Instance()->getItemInfo()->add(static_cast<ItemInfo::ETYPE>(get(COST_ITEM).getInt()),
                                                        RXInteger(0) - get(COST).get());
    }
    // Payment above used the old level's COST; calBaseStat then moves it to the next one.
    add(LEVEL, 1);
    calBaseStat();
    return true;
}

bool WingTraitInfo::canLevelup() {
    if (isMaxLevel()) return false;
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    if (!items || items->get(static_cast<ItemInfo::ETYPE>(get(COST_ITEM).getInt())) < get(COST).get()) return false;
    return isCanTreeLevelUp();
}

bool WingTraitInfo::isCanTreeLevelUp() {
    // Clamped so that the index below can't run past the second prerequisite's slots.
    const int needed = std::clamp(get(PREREQUISITES).getInt(), 0, kMaxPrerequisites);
    if (needed == 0) return true;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!profile) return false;
    int met = 0;
    for (int i = 0; i < needed; ++i) {
        for (const auto& node : profile->getWingTraitList()) {
            // Pair i is at slots 2 + 2i and 3 + 2i. Each matching node counts, so the result
            // relies on the profile listing an id once.
            if (node->get(ID) == get(PRE1_ID + 2 * i) && node->get(LEVEL) >= get(PRE1_LEVEL + 2 * i)) ++met;
        }
    }
    return met == needed;
}

void WingTraitInfo::copyFrom(WingTraitInfo* other) {
    if (!other) return;
    for (int i = 0; i < kValues; ++i) set(i, other->get(i).get());
    if (other == this) return;
    name = other->name;
    desc = other->desc;
    subText = other->subText;
}

std::string WingTraitInfo::identifyAndReplacePlaceholders(std::string text,
                                                          const std::unordered_map<std::string, double>& numbers) {
    // The map has no fixed order, so placeholders must not overlap in the text.
    for (const auto& [placeholder, value] : numbers)
        text = replacePlaceholderWithNumber(std::move(text), placeholder, value, placeholder == kWingTraitInfoRatePlaceholder);
    return text;
}

std::string WingTraitInfo::replacePlaceholderWithNumber(std::string text, const std::string& placeholder,
                                                        double value, bool rate) {
    // An empty placeholder would match at every position and the loop below would never end.
    if (placeholder.empty()) return text;
    std::string number;
    if (rate) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        number = buffer;
    } else {
        number = std::to_string(static_cast<long long>(value));
    }
    // With "#POW# to #POW#" and 12, the first match at 0 is replaced and the search resumes at 2,
    // behind the inserted digits.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + number.size())) {
        text.replace(at, placeholder.size(), number);
    }
    return text;
}
