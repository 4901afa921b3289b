// HuntingEventInfo: the hunting event's daily countdown and its document.
#include "events/HuntingEventInfo.h"

#include "engine/RXExcel.h"
#include "engine/RXTime.h"

namespace {
constexpr const char* kRemain = "REMAIN_TIME";
constexpr const char* kStart = "REMAIN_START_TIME";
constexpr const char* kQuest = "QUEST";
// Stored inside the "QUEST" object, not beside the two timer fields.
constexpr const char* kDayStamp = "TIME";
}  // namespace

void HuntingEventInfo::initQuest() {
    RXExcel table("huntingevent");
    // An empty table gives a budget of 0 seconds. The timer begins full and stopped; load then
    // overwrites it.
    dailyBudget = table.rowCount > 0 ? table.getInt(0, 0) : 0;
    bonusRate = table.rowCount > 0 ? table.getInt(0, 1) : 0;
    remainSeconds = dailyBudget;
    remainStartTime = 0;
}

long long HuntingEventInfo::secondsSinceStart() const {
    if (remainStartTime == 0) return 0;
    // File time ticks are divided down to whole seconds, so a started second is not charged yet.
    const long long ticks = app::LocalFileTimeSubtract(app::FTGetNow(), app::ULL2FT(remainStartTime));
    // A clock set back behind the start counts nothing.
    return ticks > 0 ? ticks / static_cast<long long>(app::FT_SECOND) : 0;
}

void HuntingEventInfo::checkUpgrade() {
    noticeFlag = 0;
    const _FILETIME now = app::FTGetNow();
    const unsigned long long today = app::FT2DAY(now);
    const unsigned long long stamped = app::FT2DAY(app::ULL2FT(refillTime));
    if (stamped < today) {
        // A new day: the full budget, and a timer left running yesterday stops uncharged.
        refillTime = app::FT2ULL(now);
        remainSeconds = dailyBudget;
        remainStartTime = 0;
        save();
        return;
    }
    // A stamp later than today, from a clock set back, neither refills nor stops anything; the
    // next refill waits until the clock passes the stamped day.
    if (stamped > today || !isRemainStarting()) return;
    // remainTimeStop comes back here through saveAndUpload, but it has zeroed the start by then,
    // so the nested pass ends without another stop.
    if (remainSeconds <= secondsSinceStart())
        remainTimeStop();
    else
        noticeFlag = 1;
}

long long HuntingEventInfo::getRemainTimeHuntingEvent() {
    if (!isRemainStarting()) return remainSeconds;
    // remainSeconds stays untouched while the timer runs: 600 stored and 250 seconds gone gives
    // 350. Once nothing is left, this query itself stops the timer, saves and uploads.
    const long long left = remainSeconds - secondsSinceStart();
    if (left > 0) return left;
    noticeFlag = 0;
    remainTimeStop();
    return 0;
}

void HuntingEventInfo::remainTimeStart() {
    // A second start must not move the start time, or the seconds already spent would be given
    // back.
    if (isRemainStarting()) return;
    remainStartTime = app::FT2ULL(app::FTGetNow());
    saveAndUpload();
}

void HuntingEventInfo::remainTimeStop() {
    if (!isRemainStarting()) return;
    // Worked out before the start is cleared, since secondsSinceStart gives 0 without one.
    const long long left = remainSeconds - secondsSinceStart();
    remainSeconds = left > 0 ? left : 0;
    remainStartTime = 0;
    saveAndUpload();
}

void HuntingEventInfo::saveAndUpload() {
    // Comes first so that the document saved and uploaded holds any refill or stop it makes.
    checkUpgrade();
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

Json::Value HuntingEventInfo::getSaveData() {
    Json::Value document = KeptEventInfo::getSaveData();
    // Writing a member into a string or number is an error in the JSON library, so such a value is
    // replaced by an empty object first.
    if (!document[kQuest].isObject()) document[kQuest] = Json::Value(Json::objectValue);
    document[kQuest][kDayStamp] = static_cast<Json::UInt64>(refillTime);
    document[kRemain] = static_cast<Json::Int64>(remainSeconds);
    document[kStart] = static_cast<Json::UInt64>(remainStartTime);
    return document;
}

void HuntingEventInfo::load(Json::Value document) {
    KeptEventInfo::load(document);
    if (!m_loaded) return;
    const Json::Value& quest = m_document[kQuest];
    // A field that is missing or of another type keeps the value the event already has.
    if (quest.isObject() && quest[kDayStamp].isUInt64()) refillTime = quest[kDayStamp].asUInt64();
    const Json::Value& start = m_document[kStart];
    if (start.isUInt64()) remainStartTime = start.asUInt64();
    const Json::Value& remain = m_document[kRemain];
    if (!remain.isInt64()) return;
    remainSeconds = remain.asInt64() > 0 ? remain.asInt64() : 0;
    if (!isRemainStarting()) return;
    // Saved while running: the time since the start is spent, and the timer stops.
    const long long left = remainSeconds - secondsSinceStart();
    // With 600 saved and a start 400 seconds ago, 200 remain; after 1000 seconds it is 0, not
    // -400. The save below stores the stopped state, so the same stretch is not charged again at
    // the next load.
    remainSeconds = left > 0 ? left : 0;
    remainStartTime = 0;
    save();
}
