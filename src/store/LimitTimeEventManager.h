#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"

class PackageInfo;

// One limited-time offer: a catalogue package on sale for a while after its trigger (a row
// of "limittimeeventtable": 0 id, 1 duration in ms, 2 package id, 3 picture frame of
// "Package1" row 0, 4 unused).
struct LimitTimeEventInfo {
    int id = 0;
    int pictureFrame = 0;
    // Whole seconds the offer stays on sale.
    long long duration = 0;
    // One day in the past until the offer is opened.
    _FILETIME endTime{};
    unsigned char active = 0;
    unsigned char bought = 0;
    int column4 = 0;
    // Not owned: the record of the package catalogue, or null.
    PackageInfo* package = nullptr;
};

// The limited-time offers, one per "limittimeeventtable" row in table order. The stage result
// screens raise a pending flag (offer 0 after a win, 1 after a defeat), the main lobby opens
// it on tab 17; the store's document "store" carries the end times and bought flags under
// "LIMIT_TIME", and a purchase of the package closes the offer (end time one day back).
// Owned by the player state; frame thread.
class LimitTimeEventManager {
public:
    // Rebuilds the offers, all closed; the catalogue must be built first.
    void init();
    // The first offer with that id, null when none.
    LimitTimeEventInfo* getLimitTimeEventInfo(int id);
    // More than one second of the offer's sale is left; stored in its active flag. False
    // for an id no offer has.
    bool isActiveLimitTimeEvent(int id);
    bool isActiveLimitTimeEvent(LimitTimeEventInfo* offer);
    // Puts the offer on sale from now for its duration, shows it on the main lobby's tab 17,
    // saves the store's document and asks for an upload. Nothing for an unknown id.
    void setOnLimitTimeEvent(int id);
    // "hh:mm:ss" of the time left (hours not wrapped) while more than a second is left,
    // else "non"; sets the active flag too.
    std::string getRemainTimeDisplayString(LimitTimeEventInfo* offer);
    // Every offer's active flag from its time left.
    void checkUpgrade();
    bool isPurchasedLimitTimeEvent(LimitTimeEventInfo* offer) const { return offer && offer->bought != 0; }
    bool isPurchasedLimitTimeEvent(int id) { return isPurchasedLimitTimeEvent(getLimitTimeEventInfo(id)); }

    // The offer tab 17 shows; set by LobbyMain::doButtonShowLimitTimeEvent, null until then.
    LimitTimeEventInfo* current = nullptr;

    std::vector<std::unique_ptr<LimitTimeEventInfo>> offers;
};
