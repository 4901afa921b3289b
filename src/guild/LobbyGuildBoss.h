#pragma once
#include "graphics/HostedScreen.h"
#include "graphics/RXGraphics.h"
#include "platform/Geometry.h"

class GuildInfo;
class RXAnimationInfo;
struct BattleRankingInfo;
struct GuildRankReward;

// The guild boss screen (the guild tab's state 3): the members' boss damage ranking, the boss
// tickets with their refill countdown, the rank-reward table and the fight button. A fight
// (battle mode 9) costs no ticket at its start; its result screen spends it and leaves the
// rewards pending, and this screen pays them ("GBR") on its next draw outside a fight. The guild
// screen holds it. Frame thread.
class LobbyGuildBoss : public HostedScreen {
public:
    // The screen's list states.
    static constexpr int kStateNone = -1;
    static constexpr int kStateRanking = 0;
    static constexpr int kStateRewardPopup = 1;
    static constexpr unsigned char kGuildBossMode = 9;

    LobbyGuildBoss() = default;
    ~LobbyGuildBoss() override = default;

    // Opening: the ranking list; full tickets restart the refill clock from now (saved, uploaded).
    void init() override;
    void release() override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}
    // A new state: 1 opens the reward popup; the list of the state is set up.
    void setState(int value) override;
    // The list of state 0 (the ranking) or 1 (the reward table).
    void setScroll(int value);
    // The screen for one frame; during a guild boss fight only the fight controls.
    void drawMain(unsigned char enabled) override;
    bool doButtonHidePopup() override;
    void drawOneRankerPlayer(const BattleRankingInfo* row, platform::Vec2 point, unsigned char enabled);
    void drawGuildBossRewardPopup(unsigned char enabled);
    void drawOneRewardInfo(const GuildRankReward* row, platform::Vec2 point, unsigned char enabled);

    void doButtonGuildBossRewardPopup();
    // When the guild's tickets allow it: the damage meter slid in, the record's fight reset
    // (time left, damage, level), mode 9 behind the second loading screen. No ticket spent here.
    void doButtonGuildBossBattleStart();
    // Back to the guild lobby.
    void doButtonGuildBossClose();
    void doHidePopup();
    // While the record's rewards are pending: the payable rewards above 0 granted ("GBR"), once.
    void doGetMustReward();

    // The row texts of the reward table: "~9999" for the open-ended last row, "a~b" otherwise.
    static std::string rankRangeText(int firstRank, int lastRank);

    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    RXAnimationInfo* fxAni = nullptr;
    RXAnimationInfo* upgradeBgAni = nullptr;
    GuildInfo* guild = nullptr;
    // Whether the damage meter was shown when the last fight started (read by the result screen).
    unsigned char meterWasShown = 1;
    int listCount = 0;

    SCROLL scroll{};
    platform::Rect listArea;
    platform::Vec2 anchor;

private:
    void loadAnimations();
    bool inFight() const;
    void drawRows(unsigned char enabled, bool popup);
};
