#pragma once
#include <string>

namespace host {

// The level passes' sheet "Event2": row 0 the level pass's panel and every shared element of
// both passes' screens, row 1 the level pass header's shine, row 2 the treasure-box pass's
// panel (frame 0) and summary (frame 12) (the rows, frames and objects LobbyEventLevelPass
// names).
void writeSamplePassAnimations(const std::string& resourceRoot);

}  // namespace host
