#pragma once
#include <string>

#include "growth/NormalBattleInfo.h"

// The world boss's deck record: a normal-battle deck record with the legacy local file name.
// Owned by the player state (its third record, built with init(7)); frame thread only.
class WorldBossBattleInfo : public NormalBattleInfo {
public:
    void init(int decks) override { NormalBattleInfo::init(decks); }
    void reset() override { NormalBattleInfo::reset(); }

    std::string fileName;
};
