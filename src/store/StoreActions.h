#pragma once
#include "player/ActionResult.h"

class MagicBoxManager;
class StoreManager;

// The store's smaller player actions: the magic box's level-up shortened with time tickets, its
// automatic opening's settings, and a costume seen in the costume shop. Each takes the steps that follow its rule: the
// documents saved, the badge sweep. Frame thread.

// Moves the magic box's level-up end earlier by the tickets' time (the tickets were spent by
// the ticket popup); "magicbox" and the items are saved, the badges swept.
ActionResult shortenMagicBoxLevelup(MagicBoxManager& box, long long seconds);

// The automatic opening sells pieces up to the grade (clamped to the grades); "magicbox" saved.
ActionResult chooseMagicBoxSellGrade(MagicBoxManager& box, int grade);

// The automatic opening's count option of the row; the box's badge is made anew and
// "magicbox" saved. Refused for a row outside the options, and (needed set to its level) for
// an option above the box's level.
ActionResult chooseMagicBoxAutoOption(MagicBoxManager& box, int row, int& needed);

// Notes a costume as seen in the shop, once: "store" is saved when it was new. Refused for a
// costume seen before.
ActionResult seeCostume(StoreManager& store, int costumeId);
