#pragma once

class LobbyMain;

// The main lobby's promotion popup: the header's "PROMOTION" opener (with the promotion
// notice), the three quests of the promotion being worked on with their claim buttons
// (the first reward under "PQR" + quest id, UI text 842) and the promote button, which
// moves to the next promotion (at most the sixth) once all three rewards are taken. Drawn
// by LobbyMain::paint; frame thread.
class LobbyPromotionPopup {
public:
    static constexpr int kPopupId = 23;
    static constexpr int kTitleRow = 842;

    void paint(LobbyMain* lobby);
    void doButtonOpen(LobbyMain* lobby) { lobbyOpen(lobby, true); }
    void doButtonClose(LobbyMain* lobby) { lobbyOpen(lobby, false); }
    // Quest j of the working promotion; nothing unless it can be claimed.
    void doButtonClaim(int j);
    void doButtonPromote();

private:
    static void lobbyOpen(LobbyMain* lobby, bool open);
};
