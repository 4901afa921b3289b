#pragma once
#include <string>

namespace host {

// The bingo event's sheet "Event7", drawn from the top centre of the design area: row 0 the
// screen (header, board tabs, block places and covers, boards, mission panel, rewards strip,
// offered mark), row 1 the gacha view (gauge, pull buttons, entries), row 2 the mission panel's
// parts and the package shop, rows 3 to 5 the capsule machine and its pull, 7 a glow, 8 the
// clear flash, 9 the line highlight.
void writeSampleBingoAnimations(const std::string& resourceRoot);

}  // namespace host
