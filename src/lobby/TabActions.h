#pragma once

class InfinityTowerManager;

// What moving between the lobby's tabs does to the player state: the notice badges made anew,
// the upload asked, a left mini-game's documents saved. The main lobby's tab bar and its flows
// call these; each is a step, not a choice, so none refuses. Frame thread.

// Every notice badge made anew from the records (the badge sweep).
void refreshBadges();

// Skill and unit level-up effects stop and every badge is made anew: before a screen switch.
void resetEffectsAndBadges();

// A tab change uploads what changed on the tab left.
void uploadOnTabChange();

// Leaving the castle's block game keeps the items and the game's board.
void leaveBlockGame();

// Entering the infinity tower makes its badges anew.
void enterInfinityTower(InfinityTowerManager& tower);
