#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "events/EventInfo.h"
#include "player/Stat.h"

// The timed events, and the one entry through which the rest of the game reports progress
// to them. Owned by the player state. Frame thread.
class EventManager : public Stat {
public:
    // Nothing below account level 5; otherwise every running event of that kind hears
    // (questKind, amount), each whose progress changed saves, and the notices are refreshed.
    void updateQuest(int kind, int questKind, int amount);
    // The events of a login ("eventbasetable") join with the event screens.
    void init() {}
    // Every event, running or not, recomputes its notice flag.
    void checkUpgrade();

    // In table order.
    std::vector<std::shared_ptr<EventInfo>>& getEvents() { return m_events; }

    // A downloaded document the save download does not route itself (the events' and any
    // unknown name), kept as it came, in arrival order (a name again replaces its document in
    // place), until the events read theirs; save hands each back under its name.
    void load(const std::string& name, const Json::Value& document);
    void save() const;
    const std::vector<std::pair<std::string, Json::Value>>& keptDocuments() const { return m_documents; }

private:
    static constexpr int kMinAccountLevel = 5;

    std::vector<std::shared_ptr<EventInfo>> m_events;
    std::vector<std::pair<std::string, Json::Value>> m_documents;
};
