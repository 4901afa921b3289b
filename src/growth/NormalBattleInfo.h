#pragma once
#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

class Player;
class PlayerBattleInfo;
class PlayerInfo;

// The normal battle's deck record: decks of five unit slots (a unit record or null), the
// current deck and the five slots' open state from the content unlocks 6 to 10. So far
// what the account profile sets up; the deck screens come with hero growth.
// Owned by the account profile; the unit records belong to the profile's list. Frame thread.
class NormalBattleInfo {
public:
    static constexpr int kSlots = 5;
    static constexpr int kFirstSlotContent = 6;

    virtual ~NormalBattleInfo() = default;

    virtual void init(int decks);
    // Every slot empty, the first deck current.
    virtual void reset();
    // Null when empty or out of range.
    virtual PlayerInfo* getSlot(int slot);
    int isInSlot(PlayerInfo* unit);
    std::array<PlayerInfo*, kSlots>& getCurrDeck() { return m_decks[m_current]; }
    void resetAllDeckSlotIdx();
    // Open flags from the content unlocks, with the texts of the closed ones.
    void setSlotOpen();
    int getSlotCount() const { return kSlots; }
    int getDeckCount() const { return static_cast<int>(m_decks.size()); }
    // "normal_battle" kept as the server sent it until the deck screens read it; save hands
    // it back. setSlot rebuilds the slots once every document is loaded (counted so far).
    virtual bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }
    virtual void setSlot() { ++slotRebuilds; }
    int slotRebuilds = 0;

    PlayerBattleInfo* owner = nullptr;
    std::array<unsigned char, kSlots> slotOpen{};
    std::array<std::string, kSlots> unlockTexts;
    // The battle actor of each slot of the current deck while it is on the field (the actor
    // manager's), null when the unit may join again.
    std::array<Player*, kSlots> onField{};

private:
    std::vector<std::array<PlayerInfo*, kSlots>> m_decks = std::vector<std::array<PlayerInfo*, kSlots>>(1);
    int m_current = 0;
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_normaBattleInfo};
};
