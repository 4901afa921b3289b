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

    std::vector<std::unique_ptr<LimitTimeEventInfo>> offers;
};
