#pragma once
#include "graphics/HostedScreen.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildDungeonInfo.h"
#include "platform/Geometry.h"

class GuildDungeonManager;
class RXAnimationInfo;
struct BattleRankingInfo;
struct GuildRankReward;

// The guild dungeon screen (the guild tab's state 9, opened after the dungeon information and
// the rankers have arrived): the list of the seven dungeons (state 0; only the guild's current
// one opens), the detail of the current dungeon (state 1: tickets, level, boss HP, the members'
// damage ranking, the kill rank reward popup and the start button). A fight (battle mode 8)
// spends no ticket at its start; its result screen spends it and leaves the rewards owed in
// the guild dungeon record (saved in the "guild" document), and this screen grants them ("GDR")
// at its next draw outside a fight. While a fight runs it shows only the fight controls. All
// data come from GuildDungeonManager. The guild screen holds it. Frame thread.
class LobbyGuildDungeon : public HostedScreen {
public:
    // The views.
    static constexpr int kStateNone = -1;
    static constexpr int kStateList = 0;
    static constexpr int kStateDetail = 1;
    static constexpr unsigned char kGuildDungeonMode = 8;

    LobbyGuildDungeon() = default;
    ~LobbyGuildDungeon() override = default;

    // Opening: the animations, the layout anchor, the list view with no popup.
    void init() override;
    void release() override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}
    // A new view: its list set up, the popup scene left.
    void setState(int s) override;
    // The list of a view: 0 the dungeons, 1 the rankers; kPopupList the kill rank rewards.
    void setScroll(int s);
    static constexpr int kPopupList = 2;
    void setScene(int n) { scene = n; }
    // The screen for one frame; during a guild dungeon fight only the fight controls.
    void drawMain(unsigned char input) override;
    // The popup's close motion; false when no popup was open.
    bool doButtonHidePopup() override;

    void drawBaseDungeon(unsigned char input);
    void drawDetailGuildDungeon(unsigned char input);
    void drawGuildDungeonRankRewardPopup(unsigned char input);

    void doButtonShowDetailDungeonInfo(GuildDungeonInfo* dungeon);
    void doButtonShowRankRewardPopup();
    // The detail back to the list; the list back to the guild lobby.
    void doButtonGuildDungeonClose();
    // With a ticket and outside the midnight block: the damage meter slid in, the open dungeon's
    // fight reset, mode 8 behind the loading screen, the skill cooldowns reset. No ticket spent.
    void doButtonStartDungeon();
    void doButtonTempStartDungeon(TYPE_GUILD_DUNGEON kind);
    // The owed rewards granted once ("GDR"), the record saved, the view back to the list.
    void doGetMustDungeonReward();
    // The lobby's escape from a guild dungeon fight: the popup closed, the list view set up
    // again and scrolled to the fought dungeon.
    void resetAfterEscape();

    RXAnimationInfo* unitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* fxAni = nullptr;
    RXAnimationInfo* upgradeBgAni = nullptr;
    platform::Vec2 anchor;
    int detailLevel = 0;
    // 1 while the rank reward popup is shown.
    int scene = 0;
    // The lobby's damage meter was hidden when the last fight started (the result screen and the
    // escape close it again then).
    unsigned char meterWasHidden = 0;

    SCROLL scroll{};
    platform::Rect listArea;

private:
    static GuildDungeonManager* manager();
    void loadAnimations();
    bool inFight() const;
    // The screen's top centre (60 x scale lower under a top inset).
    platform::Vec2 top() const;
    void scrollToDungeon(int kind);
    // The rank reward popup gone at once, without its close motion.
    void closePopupNow();
    void drawHpBar(platform::Vec2 at, int row, int frame, int back, int fill, int text, GuildDungeonInfo* d);
    void drawRanker(const BattleRankingInfo* row, platform::Vec2 at);
    void drawKillReward(const GuildRankReward* row, platform::Vec2 at);
};
