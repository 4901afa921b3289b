// HuntingEventInfo: the hunting event's daily countdown and its document.
#include "events/HuntingEventInfo.h"

#include "engine/RXExcel.h"
#include "engine/RXTime.h"

namespace {
constexpr const char* kRemain = "REMAIN_TIME";
constexpr const char* kStart = "REMAIN_START_TIME";
constexpr const char* kRefill = "REFILL_TIME";
}  // namespace

long long HuntingEventInfo::dailySeconds() const {
    RXExcel table("huntingevent");
    return table.rowCount > 0 ? table.getInt(0, 0) : 0;
}

int HuntingEventInfo::sellBonus() const {
    RXExcel table("huntingevent");
    return table.rowCount > 0 ? table.getInt(0, 1) : 0;
}

long long HuntingEventInfo::secondsSinceStart() const {
    if (remainStartTime == 0) return 0;
    const long long ticks = app::LocalFileTimeSubtract(app::FTGetNow(), app::ULL2FT(remainStartTime));
    // A clock set back behind the start counts nothing.
    return ticks > 0 ? ticks / static_cast<long long>(app::FT_SECOND) : 0;
}

void HuntingEventInfo::checkUpgrade() {
    KeptEventInfo::checkUpgrade();
    const _FILETIME today = app::FTDefaultDayTime(app::FTGetNow());
    if (refillTime < app::FT2ULL(today)) {
        refillTime = app::FT2ULL(app::FTGetNow());
        remainSeconds = dailySeconds();
    }
    if (isRemainStarting()) noticeFlag = 1;
}

long long HuntingEventInfo::getRemainTimeHuntingEvent() {
    const long long left = remainSeconds - secondsSinceStart();
    if (left > 0) return left;
    noticeFlag = 0;
    remainSeconds = 0;
    remainStartTime = 0;
    return 0;
}

void HuntingEventInfo::remainTimeStart() {
    if (isRemainStarting()) return;
    remainStartTime = app::FT2ULL(app::FTGetNow());
    saveAndUpload();
}

void HuntingEventInfo::remainTimeStop() {
    if (!isRemainStarting()) return;
    const long long left = remainSeconds - secondsSinceStart();
    remainSeconds = left > 0 ? left : 0;
    remainStartTime = 0;
    saveAndUpload();
}

void HuntingEventInfo::saveAndUpload() {
    checkUpgrade();
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

Json::Value HuntingEventInfo::getSaveData() {
    Json::Value document = KeptEventInfo::getSaveData();
    document[kRemain] = static_cast<Json::Int64>(remainSeconds);
    document[kStart] = static_cast<Json::UInt64>(remainStartTime);
    document[kRefill] = static_cast<Json::UInt64>(refillTime);
    return document;
}

void HuntingEventInfo::load(Json::Value document) {
    KeptEventInfo::load(document);
    if (!m_loaded) return;
    const Json::Value& remain = m_document[kRemain];
    const Json::Value& start = m_document[kStart];
    const Json::Value& refill = m_document[kRefill];
    if (remain.isInt64() && remain.asInt64() >= 0) remainSeconds = remain.asInt64();
    if (start.isUInt64()) remainStartTime = start.asUInt64();
    if (refill.isUInt64()) refillTime = refill.asUInt64();
}
