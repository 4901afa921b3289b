#pragma once
#include <string>

namespace host {

// The lucky wheel's sheet "Event0": row 0 every element of the wheel screen (the frames and
// objects LobbyEventRoulette names), row 2 the pointer's tick.
void writeSampleRouletteAnimations(const std::string& resourceRoot);

}  // namespace host
