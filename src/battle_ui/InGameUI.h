#pragma once
#include "engine/RXCryptoFloat.h"

// The battle HUD; so far its speed bonus, which the battle adds to its time scale and the
// battle-speed switches set to 0 or 0.7. A singleton made on first use and never destroyed;
// frame thread.
class InGameUI {
public:
    static InGameUI* Instance();

    // Bonus back to 0.
    void init(int);

    RXCryptoFloat speedBonus;

private:
    InGameUI() = default;
    ~InGameUI() = delete;
};
