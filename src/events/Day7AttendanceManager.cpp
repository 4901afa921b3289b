// Day7AttendanceManager: the seven-day attendance days, their claim and the "day7" document.
#include "events/Day7AttendanceManager.h"

#include <memory>

#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "events/New7DayManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kGroupColumn = 1;
constexpr const char* kAttend = "ATTEND";
constexpr const char* kNew7 = "NEW7";

Json::Value progress(int index, _FILETIME time, const std::vector<bool>& claimed) {
    Json::Value out(Json::objectValue);
    out["index"] = index;
    out["time"] = static_cast<Json::UInt64>(app::FT2ULL(time));
    Json::Value& list = out["claimed"] = Json::Value(Json::arrayValue);
    for (bool c : claimed) list.append(c);
    return out;
}

// Reads a progress member into index, time and flags; a mistyped part keeps its value.
template <typename Claimed>
void readProgress(const Json::Value& in, int days, int& index, _FILETIME& time, Claimed claimed) {
    if (!in.isObject()) return;
    const Json::Value& i = in["index"];
    if (i.isInt()) index = i.asInt() >= 0 && i.asInt() < days ? i.asInt() : 0;
    const Json::Value& t = in["time"];
    if (t.isUInt64()) time = app::ULL2FT(t.asUInt64());
    const Json::Value& c = in["claimed"];
    if (!c.isArray()) return;
    for (Json::ArrayIndex k = 0; k < c.size() && static_cast<int>(k) < days; ++k)
        if (c[k].isBool()) claimed(static_cast<int>(k), c[k].asBool());
}
}  // namespace

void Day7AttendanceManager::init() {
    RXExcel table;
    table.load("7dayattendancerewards", 0);
    std::vector<Day7AttendanceInfo> built;
    LobbyManager* lobby = LobbyManager::Instance();
    const std::string dayWord = RXStringTable::text(kLabelText);
    for (int row = 0; row < table.rowCount; ++row) {
        Day7AttendanceInfo d;
        d.day = row;
        if (row < static_cast<int>(days.size())) d.claimed = days[static_cast<std::size_t>(row)].claimed;
        d.label = std::to_string(row + 1) + dayWord;
        for (const auto& r : UserDataManagerBase::getGroupRewards(table.getInt(row, kGroupColumn))) {
            if (!r || d.rewardCount >= Day7AttendanceInfo::kMaxRewards) continue;
            d.rewards[static_cast<std::size_t>(d.rewardCount++)] = *r;
            d.rewardText = (lobby ? lobby->getItemName(r->itemId) : std::string()) + " x" + r->amount.get().displayText;
        }
        built.push_back(d);
    }
    days = std::move(built);
    if (currentIndex >= static_cast<int>(days.size())) currentIndex = 0;
}

void Day7AttendanceManager::reset() {
    for (Day7AttendanceInfo& d : days) d.claimed = false;
    currentIndex = 0;
    nextClaimTime = _FILETIME{};
    m_document = Json::Value(Json::objectValue);
    m_loaded = false;
    if (New7DayManager* seven = UserDataManager::Instance()->getNew7DayManager()) {
        seven->claimed.fill(false);
        seven->currentIndex = 0;
        seven->nextClaimTime = _FILETIME{};
    }
}

bool Day7AttendanceManager::load(Json::Value& document) {
    m_document = document.isObject() ? document : Json::Value(Json::objectValue);
    m_loaded = true;
    readProgress(m_document[kAttend], static_cast<int>(days.size()), currentIndex, nextClaimTime,
                 [this](int k, bool c) { days[static_cast<std::size_t>(k)].claimed = c; });
    if (New7DayManager* seven = UserDataManager::Instance()->getNew7DayManager())
        readProgress(m_document[kNew7], New7DayManager::kDays, seven->currentIndex, seven->nextClaimTime,
                     [seven](int k, bool c) { seven->claimed[static_cast<std::size_t>(k)] = c; });
    return true;
}

Json::Value Day7AttendanceManager::getSaveData() const {
    Json::Value out = m_document;
    std::vector<bool> attend;
    for (const Day7AttendanceInfo& d : days) attend.push_back(d.claimed);
    out[kAttend] = progress(currentIndex, nextClaimTime, attend);
    if (New7DayManager* seven = UserDataManager::Instance()->getNew7DayManager())
        out[kNew7] = progress(seven->currentIndex, seven->nextClaimTime,
                              std::vector<bool>(seven->claimed.begin(), seven->claimed.end()));
    return out;
}

void Day7AttendanceManager::save() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_day7, getSaveData());
}

void Day7AttendanceManager::checkUpgrade() { notice = isCanReward(currentIndex) ? 1 : 0; }

bool Day7AttendanceManager::isCanReward(int day) const {
    if (day != currentIndex || day < 0 || day >= static_cast<int>(days.size())) return false;
    if (days[static_cast<std::size_t>(day)].claimed) return false;
    return app::LocalFileTimeSubtract(app::FTGetNow(), nextClaimTime) >= 0;
}

void Day7AttendanceManager::nextSetAttendance() {
    if (!isCanReward(currentIndex)) return;
    days[static_cast<std::size_t>(currentIndex)].claimed = true;
    ++currentIndex;
    if (currentIndex >= static_cast<int>(days.size())) {
        for (Day7AttendanceInfo& d : days) d.claimed = false;
        currentIndex = 0;
    }
    nextClaimTime = app::FTAddDay(app::FTDefaultDayTime(app::FTGetNow()), 1);
}

void Day7AttendanceManager::getClearList() {
    std::vector<int>& order = UserDataManager::Instance()->displayList;
    order.clear();
    if (isCanReward(currentIndex)) order.push_back(currentIndex);
    for (int i = 0; i < static_cast<int>(days.size()); ++i)
        if (order.empty() || order.front() != i) order.push_back(i);
}
