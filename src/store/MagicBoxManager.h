#pragma once
#include <string>
#include <vector>

#include "platform/Geometry.h"

class RXAnimationInfo;

// The magic box's records and timers; so far the four animations the lobby's loading hands
// it (steps 2, 4 and 6), which its screens draw from, and the flying currency effects the
// battle queues. A singleton made on first use and never destroyed; frame thread.
class MagicBoxManager {
public:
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

    static MagicBoxManager* Instance();

    // The animations are the cache's: the lobby's release frees them, so it forgets them here.
    void forgetAnimations() { menuAni = boxAni = effectAni = effectResAni = nullptr; }

    // Queues an effect, only while the main lobby shows its main tab; otherwise nothing.
    // Drawing and flying them come with the box's screens.
    void addMoneyEffect(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count, int amount);

    RXAnimationInfo* menuAni = nullptr;       // "velmarch_menu"
    RXAnimationInfo* boxAni = nullptr;        // "treasurebox"
    RXAnimationInfo* effectAni = nullptr;     // "common_ui_fx"
    RXAnimationInfo* effectResAni = nullptr;  // "FX_resource"
    std::vector<MoneyEffect> moneyEffects;

private:
    MagicBoxManager() = default;
    ~MagicBoxManager() = delete;
};
