#pragma once
// The battle deck record: five decks of N unit slots (5 for the normal and hero battles, 7 for
// the world boss and the infinity tower, at most 10), the deck in use (value 2), which slots
// are open (slot i of the normal deck opens with content entry 6 + i), the total power of the
// deck in use, and a small ranking-request worker of its own. Saved as "normal_battle".
//
// Owned by its creator (the account profile for the normal record, the player state for the
// others) for the whole run; the unit pointers are borrowed from the owner's unit list and
// never freed here. Deck operations run on the frame thread. run() runs on a detached worker:
// it only transfers, and hands the reply's effects, the error popup and the next pending
// action to the frame thread, so the ranking rows change only there.
//
// Bad input: a saved deck index outside 0..4 reads 0; a deck entry that is missing or not an
// int reads -1; an index past the owner's list leaves its slot empty (the index is kept);
// one that names a unit no longer owned is dropped by setSlot.
#include <json/json.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXThread.h"
#include "engine/RXTime.h"
#include "player/BattleRankingInfo.h"
#include "player/Stat.h"

class Player;
class PlayerBattleInfo;
class PlayerInfo;

// One deck: per slot a unit (null = empty) and its place in the owner's unit list (-1 = empty).
struct DeckInfo {
    static constexpr int kMaxSlots = 10;
    std::array<PlayerInfo*, kMaxSlots> units{};
    std::array<int, kMaxSlots> indices{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // The unit of a slot, as the battle and the snapshot read the deck in use.
    PlayerInfo*& operator[](std::size_t slot) { return units[slot]; }
    // Empties every slot (pointer and index).
    void fill(PlayerInfo* unit) {
        units.fill(unit);
        if (!unit) indices.fill(-1);
    }
};

class NormalBattleInfo : public Stat, public RXThread {
public:
    static constexpr int kDecks = 5;
    static constexpr int kMaxSlots = DeckInfo::kMaxSlots;
    // The slot count of the normal and hero records.
    static constexpr int kSlots = 5;
    static constexpr int kFirstSlotContent = 6;
    // Value 2: the deck in use; values 0 and 1 stay 0.
    static constexpr int kValueDeckInUse = 2;
    static constexpr int kValues = 3;
    enum RequestCode : int { kSendScore = 7, kTopRankers = 8, kMyRank = 9, kCountryTopRankers = 10 };

    NormalBattleInfo();
    ~NormalBattleInfo() override;

    // --- The virtual operations, in slot order after the destructor
    // N = count (1..10), five empty decks, N spare records, every slot closed; then reset().
    virtual void init(int count);
    // Every deck empty; every slot closed with no battle actor.
    virtual void reset();
    // Rebuilds the unit pointers from the indices and refreshes the total power.
    virtual void setSlot();
    // Into the first open empty slot of the deck in use; false for a null unit, a unit already
    // in the deck, a unit not in the owner's list or no open empty slot.
    virtual bool addSlot(PlayerInfo* unit);
    // Empties the unit's slot of the deck in use (with its battle actor), then setSlot().
    virtual void removeSlot(PlayerInfo* unit);
    virtual int isInSlot(PlayerInfo* unit);
    // Null outside 0..N-1 or when empty.
    virtual PlayerInfo* getSlot(int slot);
    // The local file (JSON) through load(Json::Value&); false when missing or not JSON.
    virtual bool load();
    // Reads "normal_battle"; always true; setSlot is the owner's to call afterwards.
    virtual bool load(Json::Value& document);
    virtual void save();
    // The ranking worker and its starters (online/NormalBattleInfoRanking.cpp).
    int run() override;
    virtual void doNetSendScore(const std::string& board, std::string scoreText);
    virtual void doNetGetRanking();
    virtual void doNetGetMyRanking();
    virtual void doNetGetContryRanking(const std::string& board);

    // --- Other operations
    void release();
    void resetAllDeckSlotIdx();
    DeckInfo& getCurrDeck() { return m_decks[static_cast<std::size_t>(getDeckInUse())]; }
    DeckInfo& getDeck(int deck) { return m_decks[static_cast<std::size_t>(deck < 0 || deck >= kDecks ? 0 : deck)]; }
    int getDeckInUse();
    void setDeckInUse(int deck);
    int getDeckCount() const { return kDecks; }
    int getSlotCount() const { return m_slotCount; }
    int getSlotIdx(PlayerInfo* unit) { return isInSlot(unit); }
    // Sums the power of the units of the deck in use; a copy of the stored total.
    RXInteger getTotalPower();
    // Open flags and lock texts from the content entries 6 + i.
    void setSlotOpen();
    // Hands the oldest pending action (A, then B, then C) to the frame thread.
    void procActions();
    void resetActions();
    // The document save() hands over.
    Json::Value toJson();

    std::string fileName = "normaBattleInfo.json";
    RXInteger totalPower;
    PlayerBattleInfo* owner = nullptr;
    std::vector<BattleRankingInfo*> rankingRows;
    BattleRankingInfo myRanking;
    std::vector<std::unique_ptr<PlayerInfo>> spareUnits;
    std::array<unsigned char, kMaxSlots> slotOpen{};
    // Per slot: the content entry's description, the lock caption and the opening level text.
    std::array<std::string, kMaxSlots> lockDescTexts;
    std::array<std::string, kMaxSlots> lockCaptionTexts;
    std::array<std::string, kMaxSlots> lockLevelTexts;
    // The running stage battle's actor of each slot of the deck in use (the actor manager's).
    std::array<Player*, kMaxSlots> onField{};
    _FILETIME lastRankingFetch{};
    std::atomic<int> requestCode{0};
    std::function<void()> pendingA, pendingB, pendingC;
    // The request arguments the worker reads; set by the starters before it starts.
    std::string boardName;
    std::string scoreText;

private:
    // Marks the client busy and starts the worker for a code.
    void startRequest(int code);
    // Frame thread: the outcome of the worker's request.
    void finishRequest(int code, bool ok, std::function<void()> apply);
    static void deleteRows(std::vector<BattleRankingInfo*>& rows);

    std::array<DeckInfo, kDecks> m_decks{};
    int m_slotCount = 0;
};
