/*
 * Keeps decks of unit slots as pairs of a list index, which is saved, and a unit pointer, which is
 * rebuilt from it. Order matters: init() sets the slot count that load() loops over, load() fills
 * the indices and clears the pointers, and setSlotOpen() must run before setSlot(), which drops
 * the index of every closed slot. addSlot() and removeSlot() pick their slot in the deck in use,
 * while setSlot() rebuilds all decks. Pending actions are separate and go to the frame thread one
 * at a time.
 */
#include "player/NormalBattleInfo.h"

#include <cstdio>
#include <utility>

#include "engine/RXFile.h"
#include "engine/RXStringTable.h"
#include "platform/Scheduler.h"
#include "player/ContentsOpenManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SaveQueue.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kTextLockCaption = 1238;
constexpr int kTextLevelPrefix = 1631;
constexpr const char* kKeyDeckInUse = "USE_IDX";
}  // namespace

void NormalBattleInfo::deleteRows(std::vector<BattleRankingInfo*>& rows) {
    for (BattleRankingInfo* row : rows) delete row;
    rows.clear();
}

NormalBattleInfo::NormalBattleInfo() { setStat(kValues); }

NormalBattleInfo::~NormalBattleInfo() {
    release();
    // release() leaves the ranking rows alone, and they are raw pointers owned here, so they need
    // their own delete.
    deleteRows(rankingRows);
}

// --- Decks

void NormalBattleInfo::init(int count) {
    release();
    // Clamped to the fixed size of the per-slot arrays, which later loops index without checking:
    // 12 becomes 10 and -1 becomes 0.
    m_slotCount = count < 0 ? 0 : (count > kMaxSlots ? kMaxSlots : count);
    for (DeckInfo& deck : m_decks) deck = DeckInfo{};
    for (int i = 0; i < m_slotCount; ++i) spareUnits.push_back(std::make_unique<PlayerInfo>());
    reset();
}

void NormalBattleInfo::release() {
    for (DeckInfo& deck : m_decks) deck = DeckInfo{};
    spareUnits.clear();
    onField.fill(nullptr);
    slotOpen.fill(0);
}

void NormalBattleInfo::reset() {
    resetAllDeckSlotIdx();
    onField.fill(nullptr);
    slotOpen.fill(0);
}

void NormalBattleInfo::resetAllDeckSlotIdx() {
    // Filling with null also sets the indices to -1, so the decks are really emptied and setSlot()
    // can't bring the units back.
    for (DeckInfo& deck : m_decks) deck.fill(nullptr);
}

int NormalBattleInfo::getDeckInUse() {
    const int deck = getInt(kValueDeckInUse);
    // getCurrDeck() indexes the deck array with this result, so a stored value out of range must
    // become deck 0.
    return deck < 0 || deck >= kDecks ? 0 : deck;
}

void NormalBattleInfo::setDeckInUse(int deck) { set(kValueDeckInUse, deck < 0 || deck >= kDecks ? 0 : deck); }

void NormalBattleInfo::setSlot() {
    DeckInfo& current = getCurrDeck();
    // Removes duplicates from the deck in use only, keeping the first slot: indices 3, 5, 3 become
    // 3, 5, -1. It runs before the rebuild so that one unit never gets two pointers in this deck.
    for (int i = 0; i < m_slotCount; ++i) {
        if (current.indices[i] == -1) continue;
        for (int j = i + 1; j < m_slotCount; ++j)
            if (current.indices[j] == current.indices[i]) current.indices[j] = -1;
    }
    // Without an owner the pointers all end up null, but open slots keep their indices, so a later
    // call with an owner can restore them.
    std::vector<std::unique_ptr<PlayerInfo>>* list = owner ? &owner->getUnitList() : nullptr;
    for (DeckInfo& deck : m_decks) {
        for (int j = 0; j < m_slotCount; ++j) {
            deck.units[j] = nullptr;
            int& index = deck.indices[j];
            // Closing a slot erases its index in every deck, and the next save() writes that -1.
            // As reset() closes all slots, calling this before setSlotOpen() would empty all
            // decks.
            if (!slotOpen[j] || index < 0) {
                index = -1;
                continue;
            }
            // Past the list's end the slot stays empty but keeps its index.
            if (!list || index >= static_cast<int>(list->size())) continue;
            PlayerInfo* unit = (*list)[static_cast<std::size_t>(index)].get();
            if (unit && unit->isHave())
                deck.units[j] = unit;
            else
                index = -1;
        }
    }
    // The battle actors belong to the deck in use, so an actor is forgotten once its slot there is
    // closed or has no unit.
    for (int j = 0; j < m_slotCount; ++j)
        if (!slotOpen[j] || !current.units[j]) onField[j] = nullptr;
    getTotalPower();
}

bool NormalBattleInfo::addSlot(PlayerInfo* unit) {
    if (!unit || m_slotCount == 0 || isInSlot(unit) != -1) return false;
    DeckInfo& deck = getCurrDeck();
    for (int j = 0; j < m_slotCount; ++j) {
        // The index is tested as well as the pointer: a slot whose index lies past the owner's
        // list has no unit, yet it is still taken.
        if (!slotOpen[j] || deck.indices[j] != -1 || deck.units[j]) continue;
        if (!owner) return false;
        auto& list = owner->getUnitList();
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k].get() != unit) continue;
            deck.indices[j] = static_cast<int>(k);
            deck.units[j] = unit;
            return true;
        }
        // The unit is not in the owner's list, so trying further slots could not succeed.
        return false;
    }
    return false;
}

void NormalBattleInfo::removeSlot(PlayerInfo* unit) {
    const int slot = isInSlot(unit);
    if (slot >= 0) {
        DeckInfo& deck = getCurrDeck();
        // The index has to go before setSlot() runs, or the rebuild would put the unit straight
        // back.
        deck.indices[slot] = -1;
        deck.units[slot] = nullptr;
        onField[slot] = nullptr;
    }
    // Runs even when the unit was not in the deck, so the pointers and the total power are
    // refreshed either way.
    setSlot();
}

int NormalBattleInfo::isInSlot(PlayerInfo* unit) {
    if (!unit) return -1;
    DeckInfo& deck = getCurrDeck();
    for (int j = 0; j < m_slotCount; ++j)
        if (deck.units[j] == unit) return j;
    return -1;
}

PlayerInfo* NormalBattleInfo::getSlot(int slot) {
    if (slot < 0 || slot >= m_slotCount) return nullptr;
    return getCurrDeck().units[slot];
}

RXInteger NormalBattleInfo::getTotalPower() {
    totalPower = 0;
    DeckInfo& deck = getCurrDeck();
    for (int j = 0; j < m_slotCount; ++j)
        if (deck.units[j]) totalPower += deck.units[j]->getPower();
    totalPower.setString();
    return totalPower;
}

void NormalBattleInfo::setSlotOpen() {
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    for (int i = 0; i < m_slotCount; ++i) {
        // Slot 0 reads content entry 6 and slot 4 reads entry 10. Without a manager the slot is
        // closed, and without an entry it gets an empty description and level 0.
        const int index = kFirstSlotContent + i;
        slotOpen[i] = contents && contents->isContensOpen(index) ? 1 : 0;
        ContentsOpenInfo* entry = contents ? contents->getContentsOpenInfo(index) : nullptr;
        lockDescTexts[i] = entry ? entry->description : std::string();
        lockCaptionTexts[i] = RXStringTable::text(kTextLockCaption);
        char level[64];
        // The level has at least two digits, so 5 shows as "05"; snprintf cuts a long prefix to
        // fit the buffer.
        std::snprintf(level, sizeof level, "%s%02d", RXStringTable::text(kTextLevelPrefix).c_str(),
                      entry ? entry->getInt(ContentsOpenInfo::ACCOUNT_LEVEL) : 0);
        lockLevelTexts[i] = level;
    }
}

// --- The save document

Json::Value NormalBattleInfo::toJson() {
    Json::Value doc(Json::objectValue);
    doc[kKeyDeckInUse] = getDeckInUse();
    for (int d = 0; d < kDecks; ++d) {
        Json::Value slots(Json::arrayValue);
        // Only the slots in use are written, empty ones as -1, so a five-slot deck may read [3, 5,
        // -1, -1, -1] under its key "0" to "4".
        for (int j = 0; j < m_slotCount; ++j) slots.append(m_decks[static_cast<std::size_t>(d)].indices[j]);
        doc[std::to_string(d)] = slots;
    }
    return doc;
}

void NormalBattleInfo::save() {
    SaveQueue::get().setSaveData("normal_battle", toJson());
}

bool NormalBattleInfo::load(Json::Value& doc) {
    // A document of another kind leaves the decks as they were and still counts as loaded.
    if (!doc.isObject()) return true;
    // On a non-const document, operator[] inserts a null member for a missing key, so reading can
    // add keys to the caller's doc.
    const Json::Value& use = doc[kKeyDeckInUse];
    setDeckInUse(use.isInt() ? use.asInt() : 0);
    for (int d = 0; d < kDecks; ++d) {
        const Json::Value& slots = doc[std::to_string(d)];
        DeckInfo& deck = m_decks[static_cast<std::size_t>(d)];
        for (int j = 0; j < m_slotCount; ++j) {
            // A missing or mistyped entry is an empty slot, not unit 0.
            const bool present = slots.isArray() && j < static_cast<int>(slots.size()) &&
                                 slots[static_cast<Json::ArrayIndex>(j)].isInt();
            deck.indices[j] = present ? slots[static_cast<Json::ArrayIndex>(j)].asInt() : -1;
            // -1 is the one empty mark: addSlot() would treat a slot holding -7 as taken.
            if (deck.indices[j] < -1) deck.indices[j] = -1;
            deck.units[j] = nullptr;
        }
    }
    return true;
}

bool NormalBattleInfo::load() {
    RXFile* file = RXFile::Instance();
    if (!file->findApplicationData(fileName)) return false;
    Json::Value doc;
    if (!file->readApplicationJsonData(doc, fileName)) return false;
    return load(doc);
}

// --- Pending actions

void NormalBattleInfo::procActions() {
    for (std::function<void()>* slot : {&pendingA, &pendingB, &pendingC}) {
        if (!*slot) continue;
        // Moved out and cleared before it is handed over, so the action can't be sent twice and
        // may itself set the same slot again.
        std::function<void()> action = std::move(*slot);
        *slot = nullptr;
        platform::Scheduler::getInstance()->performFunctionInFrameThread(std::move(action));
        // One action per call: with A and C both set, the first call sends A and the next sends C.
        return;
    }
}

void NormalBattleInfo::resetActions() { pendingA = pendingB = pendingC = nullptr; }
