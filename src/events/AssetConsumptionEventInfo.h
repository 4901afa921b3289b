#pragma once
#include <string>

#include "events/KeptEventInfo.h"

// The currency-spending events: kind 7 (document "asset_consume"), kind 9 ("event") and
// kinds 10 to 18, which share "asset_consume3" (save group 0) or "asset_consume4" (any other
// group), each under its own save name as a member. All three package daily reward sets.
// Least form: keeps its document (KeptEventInfo) until its own rules are built.
class AssetConsumptionEventInfo : public KeptEventInfo {
public:
    AssetConsumptionEventInfo();

    // Kinds 10 to 18: takes the kind's save name (EventManager::SAVE_FILE_NAME_ASSET_*).
    void initQuest() override;
    // Kinds 7 and 9 to their own document; kinds 10 to 18 through the manager's shared one.
    void save() override;

    bool isShared() const { return kind >= kFirstSharedKind && kind <= kLastSharedKind; }
    // The member of the shared document (kinds 10 to 18); "" before initQuest.
    const std::string& getSaveName() const { return m_sharedSaveName; }

    static constexpr int kFirstSharedKind = 10;
    static constexpr int kLastSharedKind = 18;
    // Column 5 of the event's row: 0 "asset_consume3", else "asset_consume4".
    int saveGroup = 0;

private:
    std::string m_sharedSaveName;
};
