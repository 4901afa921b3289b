#pragma once
#include <json/json.h>

#include <string>

#include "events/EventInfo.h"

// The least form of an event kind whose own rules are not built yet: it keeps the kind's
// document as the server sent it and writes it back with the event id ("ID") and the last
// claim times of the package daily reward sets it uses ("PKREWARD", "PKREWARD_1",
// "PKREWARD_2"), so a download and the next upload round-trip. A document of another event
// id (an older event under the same save name) is ignored; a mistyped member reads as the
// built value. The kinds replace this base with their own rules. Frame thread.
class KeptEventInfo : public EventInfo {
public:
    // saveName null: the kind has no document of its own. packageSets: how many of the
    // three sets the kind uses (from the first).
    KeptEventInfo(const char* saveName, int packageSets) : m_saveName(saveName), m_packageSets(packageSets) {}

    // The claimable flags of the sets it uses, and the notice flag when one is claimable.
    void checkUpgrade() override;
    void save() override;
    void load(Json::Value document) override;
    // The document as save() hands it on.
    virtual Json::Value getSaveData();

    const char* saveName() const { return m_saveName; }
    int packageSetsUsed() const { return m_packageSets; }
    bool documentLoaded() const { return m_loaded; }

    static const char* claimKey(int set);

protected:
    // The kinds' shared members: "QUEST" as {"STATUS": [[progress, reward taken], ...] in
    // mission order, "TIME": the quest day as a tick count}; reading it takes what is there
    // and well typed, entries beyond the missions ignored.
    Json::Value missionDocument();
    void loadMissionDocument(const Json::Value& quest);
    // A document of an earlier run of the event: its packages' bought counts restart (the
    // store keeps them, so the store is saved).
    void resetPackageCounts();

    const char* m_saveName;
    int m_packageSets;
    Json::Value m_document;
    bool m_loaded = false;
};
