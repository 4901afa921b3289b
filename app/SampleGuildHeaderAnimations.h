#pragma once
#include "SampleBuilder.h"

namespace host {

// The guild lobby header's side buttons in "velmarch_menu1": row 43 frames 9 (daily missions)
// and 11 (chat), row 64 frames 22 (ranking) and 24 (war shop), each drawn from its centre.
void addGuildHeaderMenu1Rows(Builder& b);

}  // namespace host
