#pragma once
#include <array>

#include "battle_ui/BuffInfo.h"
#include "player/CryptoStat.h"

// One wing, a row of "wingdata" (column 0 id, 1 kind: 1 special, 2 the account wing level
// that opens it): value 0 the id, 1 the kind, 2 the wing level needed, 3 its level
// (0 = not owned), 5 the hero bonus, 7 its icon frame, 8 its level-up item. Owned by the
// account profile; frame thread.
class WingInfo : public CryptoStat {
public:
    enum VALUE : int { ID = 0, KIND = 1, NEEDED_WING_LEVEL = 2, LEVEL = 3, HERO_BONUS = 5, ICON = 7, LEVELUP_ITEM = 8 };
    static constexpr int kValues = 9;

    WingInfo() { setStat(kValues); }

    // Kind and needed wing level from the wing's row; no row gives 0.
    void calBaseStat();
    // A special wing once owned; another once the account's wing level reaches its need.
    bool canUse();
    // Usable and wing material held; the cost ladder comes with the wing screen.
    bool canLevelup();

    // The ability the equipped wing adds, then a special wing's own ability; filled with the
    // wing screen.
    std::array<BuffInfo, 2> abilities;
};
