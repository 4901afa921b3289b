#pragma once
#include <json/json.h>

#include <array>

#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/KeptDocument.h"

// The store's record.
// Until its own rules are built it keeps "store" as the server sent it, so the save
// download and the next upload round-trip it unchanged. Frame thread.
//
// The time passes (0 ad removal, 1 the second pass) and the blessing timer are held here
// for the grants that extend them; their place in "store" comes with the store's own rules,
// so they are not saved yet.
class StoreManager {
public:
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

    // The shop lists of a login and the store's notices join with the store screen.
    void init() {}
    void checkUpgrade() {}
    // Set by the content pass (content 0).
    unsigned char open = 0;

    // --- Time passes and the blessing timer
    static constexpr int kTimePasses = 2;
    struct TimePass {
        bool permanent = false;
        bool canPurchase = false;
        // Game-clock time the pass runs out; zero = never bought.
        _FILETIME expiry;
    };
    // Extends a pass by days from its expiry, or from now when it has run out; nothing for a
    // pass outside 0 and 1.
    void timePassAddTime(int pass, int days);
    // Forced false for a permanent pass.
    void setIsCanPurchaseTimePass(int pass, bool can);
    // Permanent, or more than one second left.
    bool getTimePassActivation(int pass) const;
    // Null outside 0 and 1.
    TimePass* getTimePass(int pass);

    std::array<TimePass, kTimePasses> timePasses{};
    _FILETIME blessingTime;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_store};
};
