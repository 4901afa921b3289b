#pragma once

class LobbyMain;

// The main lobby's guide panel: the repeat chain's shown quest with its progress, above the
// bottom bar of the main tab. A tap on a completed quest pays its first reward under
// "GQR" + quest id into the reward popup titled with UI text 842 and moves the chain on.
// Drawn by LobbyMain::paint; frame thread.
class LobbyGuideQuest {
public:
    static constexpr int kTitleRow = 842;

    void paint(LobbyMain* lobby);
    // Nothing unless the shown quest can be claimed.
    void doButtonClaim();
};
