// Day7AttendanceManager: the seven-day attendance days, their claim and the "day7" document.
#include "events/Day7AttendanceManager.h"

#include <memory>

#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "engine/RXStringTable.h"
#include "events/New7DayManager.h"
#include "events/RewardText.h"
#include "platform/Log.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kGroupColumn = 1;
constexpr const char* kTime = "TIME";
constexpr const char* kDayIndex = "DAY_IDX";
constexpr const char* kDay = "DAY";
constexpr const char* kNewTime = "NEW_7DAYTIME";
constexpr const char* kNewIndex = "NEW_7DAY_IDX";
constexpr const char* kNewDay = "NEW_7DAY";

// A stored day index; outside [0, days) it reads as 0 and says so once.
int dayIndex(const Json::Value& v, int days, const char* key) {
    const int index = jsonread::toInt(v, 0);
    // With no days loaded even index 0 fails this test and is logged, so a result of 0 does not
    // prove that day 0 exists; isCanReward checks the size again.
    if (index >= 0 && index < days) return index;
    platform::log(std::string("day7: ") + key + " " + std::to_string(index) + " is outside the days; 0 taken");
    return 0;
}

New7DayManager* newSevenDays() { return UserDataManager::Instance()->getNew7DayManager(); }
}  // namespace

void Day7AttendanceManager::init() {
    RXExcel table;
    table.load("7dayattendancerewards", 0);
    days.clear();
    const std::string dayWord = RXStringTable::text(kLabelText);
    for (int row = 0; row < table.rowCount; ++row) {
        Day7AttendanceInfo d;
        d.day = row;
        d.label = std::to_string(row + 1) + dayWord;
        for (const auto& r : UserDataManagerBase::getGroupRewards(table.getInt(row, kGroupColumn))) {
            // Rewards beyond kMaxRewards are dropped, which keeps the index below inside the fixed
            // array.
            if (!r || d.rewardCount >= Day7AttendanceInfo::kMaxRewards) continue;
            d.rewards[static_cast<std::size_t>(d.rewardCount++)] = *r;
        }
        // The text names what the claim pays: the first reward (the lobby grants only it).
        if (d.rewardCount > 0) d.rewardText = RX::rewardText(d.rewards[0]);
        days.push_back(d);
    }
    // Runs after the rows are read because it also sets the claim time; without it the days would
    // exist but keep an old index and time.
    reset();
}

void Day7AttendanceManager::reset() {
    for (Day7AttendanceInfo& d : days) d.claimed = false;
    currentIndex = 0;
    // The start of today already lies behind the clock, so day 0 can be claimed at once and not
    // only tomorrow.
    nextClaimTime = app::FTDefaultDayTime(app::FTGetNow());
}

bool Day7AttendanceManager::load(Json::Value& document) {
    using namespace jsonread;
    // The table must be loaded by now: with count 0 every stored day flag below would be skipped.
    const int count = static_cast<int>(days.size());
    nextClaimTime = app::ULL2FT(toUInt64(member(document, kTime), 0));
    currentIndex = dayIndex(member(document, kDayIndex), count, kDayIndex);
    const Json::Value& claimed = member(document, kDay);
    if (claimed.isObject()) {
        for (const std::string& name : claimed.getMemberNames()) {
            int index = -1;
            // A key that is no number or names no existing day is skipped; with seven days "6" is
            // taken and "7" is not.
            if (!decimalKey(name, index) || index < 0 || index >= count) continue;
            // Each flag sits in an array of one element, so {"2": [1]} marks days[2]. Days the
            // document does not name keep their flag, which is why reset comes before load.
            days[static_cast<std::size_t>(index)].claimed = toInt(element(claimed[name], 0), 0) != 0;
        }
    }
    New7DayManager* seven = newSevenDays();
    // While the event is switched off its members are ignored and its manager keeps the state it
    // has.
    if (!seven || !UserDataManager::Instance()->new7DaysOn) return true;
    // Unlike "TIME" above, a missing or mistyped time leaves the event's present value in place.
    if (member(document, kNewTime).isUInt64())
        seven->nextClaimTime = app::ULL2FT(toUInt64(member(document, kNewTime), 0));
    // Index 7 is the event's own "all done".
    if (!member(document, kNewIndex).isNull())
        seven->currentIndex = dayIndex(member(document, kNewIndex), New7DayManager::kDays + 1, kNewIndex);
    const Json::Value& flags = member(document, kNewDay);
    if (flags.isArray())
        for (int i = 0; i < New7DayManager::kDays; ++i)
            seven->claimed[static_cast<std::size_t>(i)] = toInt(element(flags, i), 0) != 0;
    return true;
}

bool Day7AttendanceManager::load() {
    Json::Value document;
    // On failure nothing has been changed yet, so the record stays as it was.
    if (!RXFile::Instance()->readApplicationJsonData(document, kLocalFileName)) return false;
    return load(document);
}

Json::Value Day7AttendanceManager::getSaveData() const {
    Json::Value out(Json::objectValue);
    out[kTime] = static_cast<Json::UInt64>(app::FT2ULL(nextClaimTime));
    out[kDayIndex] = currentIndex;
    Json::Value& claimed = out[kDay] = Json::Value(Json::objectValue);
    for (const Day7AttendanceInfo& d : days) {
        // The one-element array is the shape load expects; a bare number here would not match its
        // element lookup.
        Json::Value flag(Json::arrayValue);
        flag.append(d.claimed ? 1 : 0);
        claimed[std::to_string(d.day)] = flag;
    }
    New7DayManager* seven = newSevenDays();
    if (!seven || !UserDataManager::Instance()->new7DaysOn) return out;
    out[kNewTime] = static_cast<Json::UInt64>(app::FT2ULL(seven->nextClaimTime));
    out[kNewIndex] = seven->currentIndex;
    Json::Value& flags = out[kNewDay] = Json::Value(Json::arrayValue);
    for (bool c : seven->claimed) flags.append(c ? 1 : 0);
    return out;
}

void Day7AttendanceManager::save() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_day7, getSaveData());
}

// Only refreshes the flag, so it has to run again after a claim or a change of day.
void Day7AttendanceManager::checkUpgrade() { notice = isCanReward(currentIndex) ? 1 : 0; }

bool Day7AttendanceManager::isCanReward(int index) const {
    // Only the current day can pass, so a caller may ask about any index, even one outside the
    // table.
    if (index != currentIndex || index < 0 || index >= static_cast<int>(days.size())) return false;
    if (days[static_cast<std::size_t>(index)].claimed) return false;
    // Strictly greater: at the very instant of nextClaimTime the day is still closed.
    return app::LocalFileTimeSubtract(app::FTGetNow(), nextClaimTime) > 0;
}

void Day7AttendanceManager::nextSetAttendance() {
    // A second call on the same day stops here, since the first moved nextClaimTime to tomorrow.
    // Paying the reward and saving are left to the caller.
    if (!isCanReward(currentIndex)) return;
    days[static_cast<std::size_t>(currentIndex)].claimed = true;
    ++currentIndex;
    // With seven days, claiming index 6 raises it to 7, so all flags, the one just set included,
    // are cleared and the index returns to 0.
    if (currentIndex >= static_cast<int>(days.size())) {
        for (Day7AttendanceInfo& d : days) d.claimed = false;
        currentIndex = 0;
    }
    // One day is added first and the result then cut to the start of its day: a claim at 23:50
    // opens the next one ten minutes later. A day without a claim does not move currentIndex, so
    // missed days delay the cycle and skip no reward.
    nextClaimTime = app::FTDefaultDayTime(app::FTAdd(app::FTGetNow(), 1, 0, 0, 0));
}

void Day7AttendanceManager::getClearList() {
    std::vector<int>& order = UserDataManager::Instance()->displayList;
    order.clear();
    // If day 2 of seven is claimable the order is 2, 0, 1, 3, 4, 5, 6; if nothing is claimable it
    // is plainly 0 to 6.
    const bool first = isCanReward(currentIndex);
    if (first) order.push_back(currentIndex);
    for (int i = 0; i < static_cast<int>(days.size()); ++i)
        if (!first || i != currentIndex) order.push_back(i);
}
