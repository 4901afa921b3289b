#pragma once

#include "platform/Geometry.h"

class LobbyMain;
class QuestInfo;

// The main lobby's daily quest popup (opened from the header's left column): the daily
// quests in the display order (claimable first), each with its claim button, and the four
// completion rewards. A claim pays the quest's first reward under "EDQR" + quest id,
// a completion reward under "EDQDR" + its index, both into the reward popup titled with UI
// text 841. Drawn by LobbyMain::paint; frame thread.
class LobbyDailyQuestPopup {
public:
    static constexpr int kPopupId = 6;
    static constexpr int kTitleRow = 841;

    // The popup while it is open.
    void paint(LobbyMain* lobby);
    void doButtonOpen(LobbyMain* lobby);
    void doButtonClose(LobbyMain* lobby);
    // Daily quest at list index i; nothing unless it can be claimed.
    void doButtonClaim(int index);
    // Completion reward k (0 to 3); nothing unless it can be taken.
    void doButtonCompletion(int k);

    // Daily quest ids start at 83000; the number shown (and its icon, frame number - 1) is
    // the id's offset from it.
    static constexpr int kFirstQuestId = 83000;
    static int questNumber(int questId);
    static void drawQuestIcon(LobbyMain* lobby, int number, platform::Vec2 designPos);
};
