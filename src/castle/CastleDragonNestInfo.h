#pragma once
#include <json/json.h>

#include <array>
#include <memory>

#include "castle/EggInfo.h"
#include "engine/RXCryptoInteger.h"
#include "engine/RXTime.h"

// The dragon nest: feed the dragon, take the egg once feeding is over, hatch one egg at a
// time in three slots and take the hatched dragon as a pet. The values come from
// "dragonnest" row 0; the record is saved as "NEST" inside the castle manager's "castle"
// document. The nest screen calls the action members below; each refusal opens its popup
// and changes nothing. Owned by CastleManager; frame thread.
class CastleDragonNestInfo {
public:
    enum STATE : int { IDLE = 0, FEEDING = 1, EGG_READY = 2 };
    // What an action did; the screen opens its own popups for Done results.
    enum class Result { Done, NotNow, NoFood, SlotsFull, AlreadyHatching, NoAdsLeft, NoTickets, TooManyPets };

    static constexpr int kSlots = 3;
    static constexpr int kMaxPets = 50;
    static constexpr int kWeightTotal = 10000;
    static constexpr int kLogType = 12;
    static constexpr int kTextNoFood = 1586;
    static constexpr int kTextSlotsFull = 1852;
    static constexpr int kTextAlreadyHatching = 1853;
    static constexpr int kTextTooManyPets = 1876;
    static constexpr int kSecondsPerTicket = 300;
    static constexpr const char* kAdLabel = "Egg reduvce rest time";

    CastleDragonNestInfo() = default;
    CastleDragonNestInfo(const CastleDragonNestInfo&) = delete;
    CastleDragonNestInfo& operator=(const CastleDragonNestInfo&) = delete;

    // Empty slots, idle, the table values; the day's ads at their maximum.
    void init();
    // An egg of a kind rolled over "dragonnesteggrate" (weights per 10,000).
    std::unique_ptr<EggInfo> makeEgg() const;
    // The same for a given roll: the first row whose running weight sum lies above it.
    // The roll is drawn below the weights' total, so some row always covers it; null only
    // when no row has a weight.
    static std::unique_ptr<EggInfo> makeEgg(int roll);
    // Seconds of feeding left (0 from one second before the end to one second after);
    // a second or more past the end moves the nest to EGG_READY.
    int getRemainTime();
    // Recomputes notice, canFeed and the eggs' notices; a feeding a second past its end
    // becomes EGG_READY.
    void checkUpgrade();
    // The "NEST" object: "STATE", "TIME", "AD_COUNT", "egg" (three slot arrays, [0] empty).
    Json::Value save() const;
    // Reads the object back; an egg id "dragonegg" does not hold loads as an empty slot.
    // Then the notice pass.
    bool load(const Json::Value& document);

    // --- Actions of the nest screen
    // The feed button: idle: spends the food and starts feeding; feeding: nothing; egg
    // ready: takes the egg.
    Result feed();
    // Puts a new egg in the first empty slot of 0, 1, 2; the slot in *slot.
    Result takeEgg(int* slot = nullptr);
    // Starts hatching the waiting egg of the slot; one egg hatches at a time.
    Result startHatching(int slot);
    // The ad button for the hatching egg of the slot: with a use left, a rewarded ad whose
    // completion runs onAdWatched(slot); nothing changes before it completes.
    Result watchAd(int slot);
    // A completed rewarded ad for the hatching egg of the slot: one use and adCutSeconds.
    Result onAdWatched(int slot);
    // The time-ticket popup spent count tickets for the hatching egg of the slot.
    Result onTicketsUsed(int slot, int count);
    // Spends count held time tickets under "CDT", then onTicketsUsed; nothing when fewer are held.
    Result useTickets(int slot, int count);
    // Takes the hatched egg's dragon as a pet and empties the slot; *petDataId the new pet's id.
    Result takeDragon(int slot, int* petDataId = nullptr);

    EggInfo* getEgg(int slot) const { return slot >= 0 && slot < kSlots ? eggs[slot].get() : nullptr; }
    bool isHatching() const;

    RXCryptoInteger feedItemId;
    RXCryptoInteger feedAmount;
    RXCryptoInteger feedSeconds;
    RXCryptoInteger dailyAdMax;
    RXCryptoInteger adCutSeconds;
    std::array<std::unique_ptr<EggInfo>, kSlots> eggs;
    unsigned char isOpen = 0;
    unsigned char notice = 0;
    unsigned char canFeed = 0;
    int state = IDLE;
    _FILETIME feedEndTime{};
    RXCryptoInteger adCount;
};
