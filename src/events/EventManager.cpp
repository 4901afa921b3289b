/*
 * Builds one event record per row of the event table, passes progress reports on to them and
 * carries save documents between them and NetDataManager. init fills m_events, which owns the
 * records, and m_assetEvents, which points into the same records, so the two lists are rebuilt
 * together. Until calTime has run the events are off, and getEvent, updateQuest and saveAll pass
 * over them. A downloaded document goes from save name to kind to the first event of that kind;
 * one that finds no event waits in m_documents until save hands it back.
 */
#include "events/EventManager.h"

#include "engine/RXExcel.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/BingoEventInfo.h"
#include "events/ConsumptionEventInfo.h"
#include "events/DiceEventInfo.h"
#include "events/HuntingEventInfo.h"
#include "events/LevelupEventInfo.h"
#include "events/RouletteEventInfo.h"
#include "events/SevenDaysGrowthEventInfo.h"
#include "events/TreasureBoxLevelupEventInfo.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kTable = "eventbasetable";

// Columns of "eventbasetable".
enum Column : int {
    COL_ID = 0,
    EVENT_MANAGER_COL_KIND = 1,
    COL_START = 2,
    COL_END = 3,
    COL_FLAG = 4,
    COL_SAVE_GROUP = 5,
    COL_SET1 = 6,
    // Set 3 comes before set 2 in the table, so these two must not be swapped into number order.
    COL_SET3 = 7,
    COL_SET2 = 8
};

// Package daily reward groups of sets 1, 2 and 3 for kinds 0 to 9 (0: the set is not used).
struct KindGroups {
    int set1, set2, set3;
};
// Indexed by kind, so an entry's position is its key: kind 7 reads the eighth entry and gets
// 279013, 279350 and 279351. Kind 9 shares sets 2 and 3 with it and differs in set 1.
constexpr KindGroups kGroups[10] = {
    {279015, 0, 0}, {279016, 0, 0},
    {0, 0, 0},      {0, 0, 0},
    {0, 0, 0},      {0, 0, 0},
    {279014, 0, 0}, {279013, 279350, 279351},
    {279053, 0, 0}, {279353, 279350, 279351},
};

// Kinds whose tables the event loads after its missions.
template <class T>
void loadDataOf(EventInfo* event) {
    // The cast gives null for an event of another class, so init can try each class on every event
    // without looking at the kind.
    if (T* e = dynamic_cast<T*>(event)) e->loadData();
}

// The kind that owns a save name of its own, or -1.
int kindOfSaveName(const std::string& name) {
    // Kind 2 has no entry. Neither do kinds 10 to 18, whose data arrives as members of the shared
    // documents that load handles before it asks here.
    static const std::pair<const char*, int> kNames[] = {
        {NetDataManager::SAVE_FILE_NAME_event_roulette, 0},
        {NetDataManager::SAVE_FILE_NAME_event_seven_days, 1},
        {NetDataManager::SAVE_FILE_NAME_event_hunting, 3},
        {NetDataManager::SAVE_FILE_NAME_event_levelup, 4},
        {NetDataManager::SAVE_FILE_NAME_event_treasurebox_levelup, 5},
        {NetDataManager::SAVE_FILE_NAME_event_asset_consume, 7},
        {NetDataManager::SAVE_FILE_NAME_event_asset_consume2, 9},
        {NetDataManager::SAVE_FILE_NAME_event_dice_board, 6},
        {NetDataManager::SAVE_FILE_NAME_event_bingo, 8},
    };
    for (const auto& [n, kind] : kNames)
        if (name == n) return kind;
    return -1;
}

}  // namespace

const char* EventManager::sharedSaveName(int kind) {
    static const char* const kNames[] = {SAVE_FILE_NAME_ASSET_MAGIC_BOX,
                                         SAVE_FILE_NAME_ASSET_SKILL_BOOK,
                                         SAVE_FILE_NAME_ASSET_TAMSEL_BOOK,
                                         SAVE_FILE_NAME_ASSET_CASTLE_STONE,
                                         SAVE_FILE_NAME_ASSET_LEVELUP_RUNE_MAGIC_STONE,
                                         SAVE_FILE_NAME_ASSET_LEVELUP_VEHICLE_SEED,
                                         SAVE_FILE_NAME_ASSET_LEVELUP_WING,
                                         SAVE_FILE_NAME_ASSET_CASTLE_OFFERING,
                                         SAVE_FILE_NAME_ASSET_DRAGON_FRUIT};
    // The names stand in kind order. With the shared kinds starting at 10, kind 12 gives index 2,
    // "AE_TAMSEL_BOOK"; kind 9 gives -1 and kind 19 gives 9, both outside the nine names, so the
    // result is "".
    const int i = kind - AssetConsumptionEventInfo::kFirstSharedKind;
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

std::shared_ptr<EventInfo> EventManager::create(int kind) {
    switch (kind) {
        case 0:
            return std::make_shared<RouletteEventInfo>();
        case 1:
            return std::make_shared<SevenDaysGrowthEventInfo>();
        case 2:
            return std::make_shared<ConsumptionEventInfo>();
        case 3:
            return std::make_shared<HuntingEventInfo>();
        case 4:
            return std::make_shared<LevelupEventInfo>();
        case 5:
            return std::make_shared<TreasureBoxLevelupEventInfo>();
        case 6:
            return std::make_shared<DiceEventInfo>();
        case 8:
            return std::make_shared<BingoEventInfo>();
        default:
            // One class serves kind 7 and kinds 9 to 18; kind 8 has been taken by its own case
            // above. Null for the rest makes init skip the row.
            if (kind == 7 || (kind >= 9 && kind < kKinds)) return std::make_shared<AssetConsumptionEventInfo>();
            return nullptr;
    }
}

void EventManager::init() {
    RXExcel table(kTable);
    m_events.clear();
    m_assetEvents.clear();
    for (int row = 0; row < table.rowCount; ++row) {
        const int kind = table.getInt(row, EVENT_MANAGER_COL_KIND);
        std::shared_ptr<EventInfo> event = create(kind);
        if (!event) continue;
        event->id = table.getInt(row, COL_ID);
        event->kind = kind;
        event->tableFlag = static_cast<unsigned char>(table.getInt(row, COL_FLAG));
        event->setTime(table.getInt(row, COL_START), table.getInt(row, COL_END));
        // Null for kinds of other classes. The branch for kinds from 10 up uses it unchecked,
        // which holds because create makes this class for all of them; a new kind of another class
        // needs a check there.
        auto* spending = dynamic_cast<AssetConsumptionEventInfo*>(event.get());
        // Column 0 serves twice: as a number it is the id, as text the name.
        if (spending) event->name = table.getString(row, 0);
        if (kind < 10) {
            const KindGroups& g = kGroups[kind];
            if (g.set1) event->setPackageDailyReward(g.set1);
            if (g.set2) event->setPackageDailyReward_1(g.set2);
            if (g.set3) event->setPackageDailyReward_2(g.set3);
        } else {
            // From kind 10 on the sets come from the row itself, and a 0 is passed on too, where
            // the fixed groups above skip it.
            event->setPackageDailyReward(table.getInt(row, COL_SET1));
            event->setPackageDailyReward_1(table.getInt(row, COL_SET2));
            event->setPackageDailyReward_2(table.getInt(row, COL_SET3));
            spending->saveGroup = table.getInt(row, COL_SAVE_GROUP);
        }
        // Runs once id, kind, time and reward sets are filled in, so the event finds them set
        // while it builds its missions.
        event->initQuest();
        loadDataOf<RouletteEventInfo>(event.get());
        loadDataOf<DiceEventInfo>(event.get());
        loadDataOf<BingoEventInfo>(event.get());
        m_events.push_back(event);
        // The plain pointer stays valid while m_events grows, because the vector moves only the
        // shared pointers and not the records.
        if (spending && spending->isShared()) m_assetEvents.push_back(spending);
    }
}

void EventManager::calTime() {
    for (const std::shared_ptr<EventInfo>& event : m_events) event->calTime();
}

std::shared_ptr<EventInfo> EventManager::getEvent(int kind) {
    // An event that is off is passed over, so with two of a kind the second is returned while only
    // it runs.
    for (const std::shared_ptr<EventInfo>& event : m_events)
        if (event->kind == kind && event->isOn()) return event;
    return nullptr;
}

void EventManager::updateQuest(int kind, int questKind, long long amount) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    // Leaves before checkUpgrade too, so a low account gets no notice refresh from a report.
    if (profile->getAccountLevel() < kMinAccountLevel) return;
    // A copy: an event's save may reach back into the manager.
    const std::vector<std::shared_ptr<EventInfo>> events = m_events;
    for (const std::shared_ptr<EventInfo>& event : events) {
        // The order of the tests matters: an event that is off never counts the amount, and save
        // runs only after updateQuest reported a change.
        if (event->kind == kind && event->isOn() && event->updateQuest(questKind, amount)) event->save();
    }
    // Refreshes the events of all kinds, even when no progress changed.
    checkUpgrade();
}

void EventManager::checkUpgrade() {
    for (const std::shared_ptr<EventInfo>& event : m_events) event->checkUpgrade();
}

void EventManager::saveAll() {
    // Copied for the same reason as in updateQuest; the shared pointers also keep each record
    // alive until its save returns.
    const std::vector<std::shared_ptr<EventInfo>> events = m_events;
    for (const std::shared_ptr<EventInfo>& event : events)
        if (event->isOn()) event->save();
}

void EventManager::load(const std::string& name, const Json::Value& document) {
    if (name == NetDataManager::SAVE_FILE_NAME_event_asset_consume3 ||
        name == NetDataManager::SAVE_FILE_NAME_event_asset_consume4) {
        // Anything but an object, such as the null that saveAssetConsume queues when no event
        // runs, leaves the events as they are.
        if (!document.isObject()) return;
        // The save group is not compared: an event takes its member from whichever of the two
        // documents carries it.
        for (AssetConsumptionEventInfo* event : m_assetEvents) {
            const std::string& member = event->getSaveName();
            if (!member.empty() && document.isMember(member)) event->load(document[member]);
        }
        return;
    }
    const int kind = kindOfSaveName(name);
    if (kind >= 0) {
        for (const std::shared_ptr<EventInfo>& event : m_events) {
            if (event->kind == kind) {
                event->load(document);
                // Stops at the first event of the kind, the one ownsSaveName names as the owner.
                return;
            }
        }
    }
    // No event reads it: kept as it came, so the next upload hands the server its own copy.
    for (auto& kept : m_documents) {
        if (kept.first == name) {
            kept.second = document;
            return;
        }
    }
    m_documents.emplace_back(name, document);
}

bool EventManager::ownsSaveName(const EventInfo* event) const {
    const EventInfo* first = nullptr;
    bool held = false;
    // Runs to the end even after the first of the kind is found, since the event asked about may
    // come later. With A and B of one kind in that order, A gives true and B false, while a record
    // outside the list gives true.
    for (const std::shared_ptr<EventInfo>& e : m_events) {
        if (!first && e->kind == event->kind) first = e.get();
        held = held || e.get() == event;
    }
    return !held || first == event;
}

void EventManager::save() const {
    // Covers the kept documents only; running events queue theirs through saveAll.
    for (const auto& [name, document] : m_documents) NetDataManager::Instance()->setSaveData(name, document);
}

void EventManager::saveAssetConsume(int group) {
    Json::Value document;  // null until the first member
    for (AssetConsumptionEventInfo* event : m_assetEvents) {
        // The key is the name load looks up, so a member written here finds its event again. Two
        // running events with one name would leave only the later one's data.
        if (event->saveGroup == group && event->isOn()) document[event->getSaveName()] = event->getSaveData();
    }
    NetDataManager::Instance()->setSaveData(group != 0 ? NetDataManager::SAVE_FILE_NAME_event_asset_consume4
                                                       : NetDataManager::SAVE_FILE_NAME_event_asset_consume3,
                                            document);
}

namespace RX {

bool ownsItsSaveName(const EventInfo* event) {
    const EventManager* events = UserDataManager::Instance()->getEventManager();
    return !events || events->ownsSaveName(event);
}

}  // namespace RX
