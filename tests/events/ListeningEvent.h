#pragma once
#include <tuple>
#include <vector>

#include "engine/RXTime.h"
#include "events/EventInfo.h"

namespace eventstest {

using Heard = std::tuple<int, int, long long>;  // event kind, quest kind, amount

// A running event of a kind that writes down, in one shared list, every report it hears.
class ListeningEvent : public EventInfo {
public:
    ListeningEvent(int eventKind, std::vector<Heard>* log) : m_log(log) {
        kind = eventKind;
        startTime = app::FTAddDay(app::FTGetNow(), -1);
        endTime = app::FTAddDay(app::FTGetNow(), 1);
    }
    bool updateQuest(int questKind, long long amount) override {
        m_log->emplace_back(kind, questKind, amount);
        return false;
    }

private:
    std::vector<Heard>* m_log;
};

}  // namespace eventstest
