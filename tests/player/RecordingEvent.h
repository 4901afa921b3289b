/*
 * Provides an event for tests that stores the progress it is told in order and merely counts saves
 * and upgrade checks, handed out as a shared pointer so a test can go on reading it after giving
 * it to the manager.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/RXTime.h"
#include "events/EventInfo.h"

namespace testsupport {

// A timed event that writes down the progress it hears, running over today unless told
// otherwise.
class RecordingEvent : public EventInfo {
public:
    explicit RecordingEvent(int eventKind, bool running = true) {
        kind = eventKind;
        const _FILETIME now = app::FTGetNow();
        // Running means started yesterday; otherwise the start is tomorrow, before the end in two
        // days.
        startTime = app::FTAddDay(now, running ? -1 : 1);
        endTime = app::FTAddDay(now, 2);
    }

    bool updateQuest(int questKind, long long amount) override {
        heard.emplace_back(questKind, amount);
        return changes;
    }
    void save() override { ++saves; }
    void checkUpgrade() override { ++checks; }

    std::vector<std::pair<int, long long>> heard;
    bool changes = true;
    int saves = 0;
    int checks = 0;
};

inline std::shared_ptr<RecordingEvent> makeEvent(int kind, bool running = true) {
    return std::make_shared<RecordingEvent>(kind, running);
}

}  // namespace testsupport
