#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "events/EventInfo.h"
#include "events/EventProgress.h"
#include "player/Stat.h"

class AssetConsumptionEventInfo;

// The timed events of "eventbasetable", one record of its kind's class per row, and the one
// entry through which the rest of the game reports progress to them. Owned by the player
// state.
// Threads: init(), the events' calTime() and load() run at login before the lobby exists;
// the system runs them on the frame thread. Everything else runs on the frame thread.
// Bad input: a row of a kind outside 0 to 18 is skipped; a document under a name no event
// uses, or a shared member no event knows, is ignored.
class EventManager : public Stat {
public:
    // The members of "asset_consume3" / "asset_consume4", kinds 10 to 18.
    static constexpr const char* SAVE_FILE_NAME_ASSET_MAGIC_BOX = "AE_MAGIC_BOX";
    static constexpr const char* SAVE_FILE_NAME_ASSET_SKILL_BOOK = "AE_SKILL_BOOK";
    static constexpr const char* SAVE_FILE_NAME_ASSET_TAMSEL_BOOK = "AE_TAMSEL_BOOK";
    static constexpr const char* SAVE_FILE_NAME_ASSET_CASTLE_STONE = "AE_CASTLE_STONE";
    static constexpr const char* SAVE_FILE_NAME_ASSET_LEVELUP_RUNE_MAGIC_STONE = "AE_RUNE_MAGIC_STONE";
    static constexpr const char* SAVE_FILE_NAME_ASSET_LEVELUP_VEHICLE_SEED = "AE_VEHICLE_SEED";
    static constexpr const char* SAVE_FILE_NAME_ASSET_LEVELUP_WING = "AE_WING";
    static constexpr const char* SAVE_FILE_NAME_ASSET_CASTLE_OFFERING = "AE_CASTLE_OFFERING";
    static constexpr const char* SAVE_FILE_NAME_ASSET_DRAGON_FRUIT = "AE_DRAGON_FRUIT";
    // The member name of a kind 10 to 18; "" for any other kind.
    static const char* sharedSaveName(int kind);

    static constexpr int kKinds = 19;
    static constexpr int kMinAccountLevel = 5;

    // Rebuilds the events from "eventbasetable" in row order (every event off until its
    // calTime()).
    void init();
    // Times every event on the game clock as it is now.
    void calTime();
    // The first event of the kind, in table order, that is on; empty otherwise.
    std::shared_ptr<EventInfo> getEvent(int kind);
    // Nothing below account level 5; otherwise every running event of that kind hears
    // (questKind, amount), each whose progress changed saves, and the notices are refreshed.
    // The amount travels whole (a 64-bit asset change is not cut to 32 bits).
    void updateQuest(int kind, int questKind, long long amount);
    // An action's fixed pairs (EventProgress.cpp), each through updateQuest with the amount.
    void report(ProgressAction action, long long amount);
    // A box piece put on: the seven-day growth event's grade quests the grade reaches.
    void reportGearEquipped(int grade);
    // Every event, running or not, recomputes its notice flag.
    void checkUpgrade();
    // Saves every event that is on.
    void saveAll();
    // Hands one downloaded document to the event that uses its save name (the first of the
    // kind, running or not) or, for the shared documents, each member to the event of that
    // member name. A document no event takes is kept (see save).
    void load(const std::string& name, const Json::Value& document);
    // Whether the event's own save document is the one load hands back: the first event of
    // its kind in table order, or an event this manager does not hold. A later event of the
    // kind writing under the same name would replace the first one's document, and its own
    // would never be read back.
    bool ownsSaveName(const EventInfo* event) const;
    // The shared document of kinds 10 to 18 of a save group: every running event's
    // getSaveData() under its member name, JSON null when none runs; queued under
    // "asset_consume4" (group not 0) or "asset_consume3".
    void saveAssetConsume(int group);

    // In table order.
    std::vector<std::shared_ptr<EventInfo>>& getEvents() { return m_events; }
    // Kinds 10 to 18, in table order (not owning).
    const std::vector<AssetConsumptionEventInfo*>& getAssetEvents() const { return m_assetEvents; }

    // The documents load found no event for (an unknown name, or a kind with no event this
    // login), kept as they came in arrival order, a name again replacing its document in
    // place; save hands each back under its name, so the server keeps them.
    void save() const;
    const std::vector<std::pair<std::string, Json::Value>>& keptDocuments() const { return m_documents; }

private:
    // The kind's record with its save name, or null for a kind outside 0 to 18.
    static std::shared_ptr<EventInfo> create(int kind);

    std::vector<std::shared_ptr<EventInfo>> m_events;
    std::vector<std::pair<std::string, Json::Value>> m_documents;
    std::vector<AssetConsumptionEventInfo*> m_assetEvents;
};

namespace RX {

// EventManager::ownsSaveName on the player's event manager; true without one.
bool ownsItsSaveName(const EventInfo* event);

}  // namespace RX
