#pragma once
#include "SampleBuilder.h"

namespace host {

// The guild tab's screens in "velmarch_menu1": row 53 the create-or-join, create and office
// frames (beside the lobby's 22 and 23), 61 the donation popup, 59 the guild shop, 58 the war
// shop, 75 the daily missions.
void addGuildScreenMenu1Rows(Builder& b);
// In "velmarch_menu": the donation reward's texts on row 68 frame 1 and the chat popup (row
// 91). Called after the rows it adds to are made.
void addGuildScreenMenuRows(Builder& b);

}  // namespace host
