#pragma once

// The actions the timed events count live with the records that report them; the table of
// what each sends is EventProgress.cpp.
#include "player/ProgressAction.h"
