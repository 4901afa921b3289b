#pragma once
#include <memory>
#include <vector>

#include "engine/RXTime.h"

class PackageInfo;

// One limited-time offer: a catalogue package on sale for a while after its trigger.
struct LimitTimeEventInfo {
    int id = 0;
    int pictureFrame = 0;
    // Seconds the offer stays on sale.
    long long duration = 0;
    // One day in the past until the offer is opened.
    _FILETIME endTime;
    unsigned char active = 0;
    unsigned char bought = 0;
    int column4 = 0;
    // Not owned: the record of the package catalogue, or null.
    PackageInfo* package = nullptr;
};

// The limited-time offers, one per "limittimeeventtable" row in table order; the store's
// document carries their end times and bought flags. Owned by the player state; frame thread.
class LimitTimeEventManager {
public:
    // Rebuilds the offers; the catalogue must be built first.
    void init();
    // The offer of that index, null outside the list.
    LimitTimeEventInfo* getLimitTimeEventInfo(int index);
    // More than one second of the offer is left (false for an index outside the list).
    bool isActiveLimitTimeEvent(int index);
    // Puts the offer on sale from now for its duration and shows it on the main lobby's
    // limited-time tab; the store's document (which carries the end times) is saved and an
    // upload asked for. Nothing for an index outside the list.
    void setOnLimitTimeEvent(int index);

    // The offer the limited-time screen shows; null until one is shown.
    LimitTimeEventInfo* current = nullptr;

    std::vector<std::unique_ptr<LimitTimeEventInfo>> offers;
};
