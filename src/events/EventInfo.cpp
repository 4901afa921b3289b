#include "events/EventInfo.h"

bool EventInfo::isOn() {
    const _FILETIME now = app::FTGetNow();
    return app::CompareFileTime(&startTime, &now) < 0 && app::CompareFileTime(&now, &endTime) < 0;
}

bool EventInfo::updateQuest(int questKind, int amount) {
    bool changed = false;
    for (const std::unique_ptr<QuestInfo>& quest : quests) changed |= quest->addProgress(questKind, amount);
    return changed;
}

void EventInfo::setTime(int start, int end) {
    startDate = start;
    endDate = end;
}

void EventInfo::calTime() {
    app::DateToFileTime(startDate / 10000, startDate % 10000 / 100, startDate % 100, 0, 0, 0, startTime);
    app::DateToFileTime(endDate / 10000, endDate % 10000 / 100, endDate % 100, 23, 59, 59, endTime);
}
