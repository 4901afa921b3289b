#pragma once
#include <json/json.h>

#include "online/NetDataManager.h"
#include "player/KeptDocument.h"


class RXAnimationInfo;

// The magic box's records and timers; so far the four animations the lobby's loading hands
// it (steps 2, 4 and 6), which its screens draw from. A singleton made on first use and
// never destroyed; frame thread.
class MagicBoxManager {
public:
    static MagicBoxManager* Instance();

    // The animations are the cache's: the lobby's release frees them, so it forgets them here.
    void forgetAnimations() { menuAni = boxAni = effectAni = effectResAni = nullptr; }

    RXAnimationInfo* menuAni = nullptr;       // "velmarch_menu"
    RXAnimationInfo* boxAni = nullptr;        // "treasurebox"
    RXAnimationInfo* effectAni = nullptr;     // "common_ui_fx"
    RXAnimationInfo* effectResAni = nullptr;  // "FX_resource"

    // "magic_box" kept as the server sent it until the box's records are built; save hands it back.
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    MagicBoxManager() = default;
    ~MagicBoxManager() = delete;
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_magicBox};
};
