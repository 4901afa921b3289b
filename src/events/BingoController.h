#pragma once

class BingoBlock;
class BingoEventInfo;

// The bingo screen's rules over a BingoEventInfo: the capsule pull with its special reward
// cycle ("EBG", "EBGR", game log 16), entering the boards view, starting, claiming ("EBMR",
// then the completed lines "EBLR", then a cleared board "EBCR") and ad-clearing a block's
// mission. LobbyEventBingo draws over it; tests drive it directly. Frame thread.
class BingoController {
public:
    static constexpr int kLogType = 16;
    static constexpr int kPlayLogEvery = 10;
    static constexpr int kTextNoTickets = 836;
    static constexpr int kTextRewardTitle = 395;

    void init(BingoEventInfo* event);
    BingoEventInfo* event() const { return m_event; }

    // --- capsule gacha
    // Too few tickets: the message popup, false. Else the results are drawn and the pull
    // plays (nothing spent or granted until doRewardGacha).
    bool doButtonGachaPick(int count);
    // The pull's end: grants the results, runs the special reward cycle, spends the tickets,
    // saves and uploads; once per pull.
    void doRewardGacha();
    bool pulling = false;

    // --- boards view
    // The playing board shown; a block in progress gets its lines back (and is uploaded
    // again), else three blocks are offered when none are.
    void enterBoards();
    // Selects an open board; a locked one does nothing.
    void doButtonBingoTap(int index);
    void doButtonSelectBlock(int position);
    // The block of the selected board becomes the one in progress; its lines are rebuilt.
    void doButtonStartMission(int position);
    // Claims a claimable block: its mission, its completed lines, then a cleared board.
    bool doButtonRewardMission(BingoBlock* block);
    // With clears left, a rewarded ad whose completion finishes the mission.
    void doButtonAdClearMission(BingoBlock* block);
    void doAdClearMission(BingoBlock* block);
    // Any clear animation plays (the boards view takes no input).
    bool isAnimating() const;

private:
    void saveAndUpload();

    BingoEventInfo* m_event = nullptr;
};
