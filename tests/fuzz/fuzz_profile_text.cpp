// A ranked player's profile text of any bytes, read into a ranking row and into another
// player's record as the ranking replies do: the values read or stay at their reset, never a
// crash or an exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "player/BattleRankingInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    BattleRankingInfo row;
    row.setDeckPlayerInfo(text);
    ArenaPlayerInfo player;
    player.setPlayerSimpleInfoJsonData(text);
    return 0;
}
