#pragma once

class RXAnimationInfo;

// The magic box's records and timers; so far the four animations the lobby's loading hands
// it (steps 2, 4 and 6), which its screens draw from. A singleton made on first use and
// never destroyed; frame thread.
class MagicBoxManager {
public:
    static MagicBoxManager* Instance();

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

    RXAnimationInfo* menuAni = nullptr;       // "velmarch_menu"
    RXAnimationInfo* boxAni = nullptr;        // "treasurebox"
    RXAnimationInfo* effectAni = nullptr;     // "common_ui_fx"
    RXAnimationInfo* effectResAni = nullptr;  // "FX_resource"

private:
    MagicBoxManager() = default;
    ~MagicBoxManager() = delete;
};
