#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "online/NetDataManager.h"
#include "platform/Geometry.h"
#include "player/CryptoStat.h"
#include "player/KeptDocument.h"

class RXAnimationInfo;

// The magic box's records and timers: value 0 the box level; the open flag the content pass
// sets (content 31); the four animations the lobby's loading hands it (steps 2, 4 and 6),
// which its screens draw from; the flying currency effects the battle queues. The box's
// auto-open cycle and level-up come with its screen.
// Owned by the player state (its eighth manager); Instance() is that one, so the lobby and
// the player state share it. Frame thread.
class MagicBoxManager : public CryptoStat {
public:
    enum VALUE : int { LEVEL = 0, VALUES = 1 };

    MagicBoxManager() { setStat(VALUES); }

    // One flying currency effect from a battle point to a screen point, showing its text.
    struct MoneyEffect {
        int kind = 0;
        platform::Vec2 from;
        platform::Vec2 to;
        int index = 0;
        int count = 0;
        int amount = 0;
        std::string text;  // "+" and the amount
    };

    // The player state's magic box (the player state is made on first use).
    static MagicBoxManager* Instance();
    // The player state's box when the player state exists, else null (for releases).
    static MagicBoxManager* existing();

    // Back to a new account's box: level 0.
    virtual void init() { set(LEVEL, 0); }
    // The box's notices; none until its level-up is built.
    void checkCanUpgrade() {}
    // The per-frame auto-open cycle; nothing to run until the box's screen is built.
    void procMagicBox() {}

    // The animations are the cache's: the lobby's release frees them, so it forgets them here.
    void forgetAnimations() { menuAni = boxAni = effectAni = effectResAni = nullptr; }

    // Opening a box and equipping the gear it gave; the box's rules come with its records, so
    // far the presses are counted.
    void doButtonOpenMagicBox(bool automatic) {
        ++opened;
        lastOpenAutomatic = automatic;
    }
    void doButtonEquip() { ++equipped; }
    int opened = 0;
    bool lastOpenAutomatic = false;
    int equipped = 0;

    unsigned char open = 0;
    // Queues an effect, only while the main lobby shows its main tab; otherwise nothing.
    // Drawing and flying them come with the box's screens.
    void addMoneyEffect(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count, int amount);

    RXAnimationInfo* menuAni = nullptr;       // "velmarch_menu"
    RXAnimationInfo* boxAni = nullptr;        // "treasurebox"
    RXAnimationInfo* effectAni = nullptr;     // "common_ui_fx"
    RXAnimationInfo* effectResAni = nullptr;  // "FX_resource"
    std::vector<MoneyEffect> moneyEffects;

    // "magic_box" kept as the server sent it until the box's records are built; save hands it back.
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_magicBox};
};
