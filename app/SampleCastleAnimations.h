#pragma once
#include "SampleBuilder.h"

namespace host {

// The castle map's rows of "velmarch_menu": 51 the map under the slots, 48 a shade over them,
// 49 the seven building slots (frame h the button of building h + 1 with its place as object 0,
// frame 7 the slot's touch area, object 7 its offset) and the unlock text (object 1) of the
// closed slot, row 50 frame 5. The ruins are painted on the map: their slot never opens.
void addCastleMenuRows(Builder& b);

}  // namespace host
