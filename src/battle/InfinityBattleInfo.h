#pragma once
#include <string>

#include "player/NormalBattleInfo.h"

// The infinity tower's deck record: a normal-battle deck record with the legacy local file
// name; the tower's level rows join it with the tower battle. Owned by the player state (its
// second record, built with init(7)); frame thread only.
class InfinityBattleInfo : public NormalBattleInfo {
public:
    void init(int decks) override { NormalBattleInfo::init(decks); }
    void reset() override { NormalBattleInfo::reset(); }
    // The tower's per-level data; nothing to read until the tower battle is built.
    void loadLevelData() {}

    std::string fileName;
};
