// LobbyMain: the bottom panels of the guild boss, guild dungeon and dungeon battles (live ranking, rewards, chests) and the escape.
#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "modes/DungeonInfo.h"
#include "modes/LobbyDungeon.h"
#include "modes/LobbyInfinityTower.h"
#include "player/BattleRankingInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu" row 74: 0 the reward panel, 1 one reward (object 3 the icon's place, 4 the
// name, 5 the amount), 2 the escape, 3 the chest panel (objects 10 + k the chests' heights),
// 4 the ranking head (area 0 the list, objects 6 the title, 8 the rows' x, 10 the damage, 11
// the rank, 12 the nickname), 5 a row and 18 the player's row (objects 1 rank, 2 nickname, 3
// score), 14 a chest's rate (object 1), 15 the chest count (object 1).
constexpr int kBattlePanelsPanelRow = 74;
constexpr int kRewardPanel = 0;
constexpr int kRewardFrame = 1;
constexpr int kEscapeFrame = 2;
constexpr int kChestPanel = 3;
constexpr int kHeadFrame = 4;
constexpr int kRowFrame = 5;
constexpr int kOwnRowFrame = 18;
constexpr int kRateFrame = 14;
constexpr int kChestCountFrame = 15;
// An upper bound, not a fixed count: the reward panel shows fewer when the dungeon holds fewer
// rewards. The Thor chests are not held to it.
constexpr int kShownRewards = 3;
constexpr int kUiDamage = 396;

// The modes from 14 to 20 plus 24 count as dungeon battles. Fenrir (17) and Thor (18) lie inside
// that range but have panels of their own, so they must be handled before any test of the whole
// range.
constexpr int kFirstDungeonMode = 14;
constexpr int kFenrirMode = 17;
constexpr int kThorMode = 18;
constexpr int kLastDungeonMode = 20;
constexpr int kDragonMode = 24;
constexpr int kGuildDungeonMode = 8, kGuildBossMode = 9, kBattlePanelsTowerMode = 21;

UserDataManager* battlePanelsPlayer() { return UserDataManager::Instance(); }
bool playing() { return GameManager::Instance()->state == GameManager::kStatePlaying; }

// What one ranking panel works on: its rows (in list order), the player's own entry for the
// head, and the rule of the player's live score.
struct RankingPanel {
    // Borrowed, not owned, and sorted in place by the panel. Null is treated as an empty list.
    std::vector<BattleRankingInfo*>* rows = nullptr;
    // May be null. It feeds the head's rank and nickname, while the highlighted row is found
    // separately by account id.
    BattleRankingInfo* own = nullptr;
    std::string shownText;
    bool fenrir = false;
    // The full damage of the running battle, used for the live score. The eased number goes into
    // shownText alone, so the ranking never lags behind the counting display.
    RXInteger battleDamage;
};

}  // namespace

// One frame's step of the counting number: a tenth of the remaining gap, cut to a whole number.
// With shown 0 and total 1000 the calls give 100, then 190. A shown value above the total, as when
// a new fight starts from less, drops to the total at once.
long long LobbyMain::easeGuildPanelDamage(long long shown, long long total) {
    if (shown < total) shown += static_cast<long long>(static_cast<float>(total - shown) * 0.1f);
    return shown > total ? total : shown;
}

namespace {

// The escape reacts only while the battle is playing. In any other state the same frame is drawn
// without registering a button, so a tap cannot leave a battle that is loading or already decided.
void drawEscape(LobbyMain* main, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 b(g->centerX, g->height);
    if (playing()) {
        g->drawButton(main->menuAni, kBattlePanelsPanelRow, kEscapeFrame, b, [main](int) { main->doButtonEscape(); },
                      {.active = enabled, .pressOffset = false});
        return;
    }
    // The shader is state of the shared graphics object, so it is set back to 0 right after the
    // draw; otherwise whatever is drawn next would take it too.
    g->setAniShader(1);
    g->drawAniOneFrame(main->menuAni, b, kBattlePanelsPanelRow, kEscapeFrame, nullptr);
    g->setAniShader(0);
}

// Shared by the guild boss, guild dungeon and Fenrir panels. It draws the head, then the rows
// while the battle is playing, then the escape. Along the way it writes the player's live score
// into their row and re-sorts the list, so it changes the caller's data and is not a pure draw.
void drawRankingPanel(LobbyMain* main, RankingPanel& panel, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = main->menuAni;
    if (!ani) return;
    UserDataManager* user = battlePanelsPlayer();
    const float s = g->scale;
    const platform::Vec2 b(g->centerX, g->height);

    // Object texts are stored in the animation and read when the frame is drawn, so all the head's
    // texts must be set before the drawAniOneFrame call below.
    g->setObjStr(ani, kBattlePanelsPanelRow, kHeadFrame, 10, panel.shownText);
    g->setObjStr(ani, kBattlePanelsPanelRow, kHeadFrame, 6, RXStringTable::text(kUiDamage));
    std::string rank = "-";
    std::string nickname = user->nickname;
    // Fenrir takes rank and nickname from its own entry in any battle state, and rank 0 means
    // unranked and shows as "-". The guild panels use their entry only during play; otherwise they
    // keep "-" and the account's nickname.
    if (panel.fenrir) {
        if (panel.own && panel.own->rank != 0) rank = RXUtil::addComma(RXInteger(panel.own->rank));
        nickname = panel.own ? panel.own->nickname : std::string();
    } else if (playing() && panel.own) {
        rank = RXUtil::addComma(RXInteger(panel.own->rank));
        nickname = panel.own->nickname;
    }
    g->setObjStr(ani, kBattlePanelsPanelRow, kHeadFrame, 11, rank);
    g->setObjStr(ani, kBattlePanelsPanelRow, kHeadFrame, 12, nickname);
    g->drawAniOneFrame(ani, b, kBattlePanelsPanelRow, kHeadFrame, nullptr);

    // Stands in for a missing list, so the code below can use the reference without testing for
    // null.
    std::vector<BattleRankingInfo*> none;
    std::vector<BattleRankingInfo*>& rows = panel.rows ? *panel.rows : none;
    // The first frame only sets up the scroll and its window, draws the escape and returns; rows
    // appear from the next frame on. The setup runs again whenever bottomListReady has been
    // cleared.
    if (!main->bottomListReady) {
        AREARECT* r = g->getHitRectByIdx(ani, kBattlePanelsPanelRow, kHeadFrame, 0, 0);
        const AREARECT area = r ? *r : AREARECT{};
        const float w = g->width / 720.0f;
        g->setScroll(&main->bottomScroll, static_cast<int>(rows.size()), static_cast<int>(b.y + area.y + 20.0f * w),
                     static_cast<int>(30.0f * s), static_cast<int>(30.0f * w), 0, static_cast<int>(area.height), 0, 70,
                     false, 0, 1.0f);
        // The list stands in place from its first frame; only a drag or a new rank moves it.
        main->bottomScroll.shown = main->bottomScroll.lastTarget = main->bottomScroll.target;
        // The area is relative to the panel's anchor at the bottom centre, so the anchor is added
        // to get screen coordinates. The result is kept because later frames clip the rows with it
        // without measuring again.
        main->bottomClip = platform::Rect(g->centerX + area.x, b.y + area.y, area.width, area.height);
        main->bottomScroll.windowX = main->bottomClip.origin.x;
        main->bottomScroll.windowY = main->bottomClip.origin.y;
        main->bottomScroll.windowW = main->bottomClip.size.width;
        main->bottomScroll.windowH = main->bottomClip.size.height;
        g->setScrollRect(main->bottomClip.origin.x, main->bottomClip.origin.y, main->bottomClip.size.width,
                         main->bottomClip.size.height);
        main->bottomListReady = true;
        drawEscape(main, enabled);
        return;
    }
    if (playing()) {
        BattleRankingInfo* mine = nullptr;
        // There is no break, so if the account appeared twice the last entry would win. Null rows
        // are tolerated here and in the drawing loop.
        for (BattleRankingInfo* row : rows)
            if (row && row->accountId == user->accountId) mine = row;
        int before = 0;
        if (mine) {
            // Fenrir ranks the best single battle: a score of 5000 stays at 5000 with 300 damage
            // and becomes 6200 with 6200. The guild boards add up: a scoreDisplay of 5000 plus 300
            // gives 5300. Adding to scoreDisplay rather than to score keeps this repeatable, as
            // the same damage would otherwise be added again on every frame.
            const RXInteger live = panel.fenrir ? std::max(mine->score.get(), panel.battleDamage)
                                                : mine->scoreDisplay + panel.battleDamage;
            mine->score = RXCryptoInteger(live.getInt64());
            // Taken before the sort below, so that a change of place can be noticed.
            before = mine->rank;
        }
        const platform::Rect& clip = main->bottomClip;
        // The clip keeps the rows inside the list window. It must be lifted again before the
        // escape is drawn, which lies under the same graphics state.
        g->setClip(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height, 1);
        g->getScrollPos(&main->bottomScroll, enabled, 0);
        platform::Vec2 origin = b;
        const float x = g->getObjPos(ani, kBattlePanelsPanelRow, kHeadFrame, 8, &origin).x;
        const float half = 15.0f * s;
        bool ownDrawn = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            BattleRankingInfo* row = rows[i];
            const float y = static_cast<float>(g->getScrollMenuPos(&main->bottomScroll, static_cast<int>(i)));
            // Rows more than half a row above the window are skipped but not the end of the loop,
            // because later rows lie further down.
            if (!row || y < clip.origin.y - half) continue;
            const int frame = row == mine ? kOwnRowFrame : kRowFrame;
            g->setObjStr(ani, kBattlePanelsPanelRow, frame, 3, RXUtil::addComma(row->score));
            g->setObjStr(ani, kBattlePanelsPanelRow, frame, 1, RXUtil::addComma(RXInteger(row->rank)));
            g->setObjStr(ani, kBattlePanelsPanelRow, frame, 2, row->nickname);
            g->drawAniOneFrame(ani, platform::Vec2(x, y), kBattlePanelsPanelRow, frame, nullptr);
            if (row == mine) ownDrawn = true;
            // Positions grow with the index, so once a row is past the bottom of the screen the
            // rest need no drawing.
            if (y > g->height + half) break;
        }
        g->reSetClip();
        // The Fenrir board ranks the player only while its row is in view.
        if (panel.fenrir && !ownDrawn) {
            // The 0 is read by the head on the next frame, which then shows "-". The list is not
            // sorted in this case either.
            if (panel.own) panel.own->rank = 0;
        } else {
            // Sorting after drawing means a new order shows from the next frame. The returned
            // place counts from 1, hence now - 1 as the list index, and a value of 0 or less moves
            // nothing. The list scrolls only when the place changed, so it does not fight the
            // player's own dragging.
            const int now = user->sortRank(rows);
            if (panel.fenrir && panel.own) panel.own->rank = now;
            if (mine && now != before && now > 0) g->setScrollMenuPos(&main->bottomScroll, now - 1);
        }
    }
    drawEscape(main, enabled);
}

// Null both when the dungeon screen does not exist and when it has no current dungeon.
DungeonInfo* currentDungeon() {
    LobbyDungeon* screen = LobbyManager::Instance()->lobbyDungeon;
    return screen ? screen->currentDungeon : nullptr;
}

}  // namespace

void LobbyMain::drawGuildBossBottomUI(unsigned char enabled) {
    GuildInfo* guild = battlePanelsPlayer()->getGuildInfo();
    // Without a running try nothing is drawn, the escape included.
    if (!guild || !guild->bossTry) return;
    // A reference to the stored record: the eased shownDamage has to survive from frame to frame
    // for the number to count up.
    GuildBossTryInfo& fight = *guild->bossTry;
    fight.shownDamage =
        RXInteger(easeGuildPanelDamage(fight.shownDamage.getInt64(), fight.damageDealt.getInt64()));
    // The list the panel sorts: the record keeps owning its rows.
    std::vector<BattleRankingInfo*> rows;
    for (const auto& row : guild->guildBossRankers) rows.push_back(row.get());
    RankingPanel panel;
    panel.rows = &rows;
    panel.own = guild->myGuildBossRanker;
    panel.shownText = RXUtil::addComma(fight.shownDamage);
    panel.battleDamage = fight.damageDealt;
    drawRankingPanel(this, panel, enabled);
    // The panel could reorder only the local pointers, so the owning list is put in rank order
    // here and the next frame's copy starts from it. The stable sort keeps rows of equal rank in
    // their present order.
    std::stable_sort(guild->guildBossRankers.begin(), guild->guildBossRankers.end(),
                     [](const auto& a, const auto& b) { return a->rank < b->rank; });
}

void LobbyMain::drawGuildDungeonBottomUI(unsigned char enabled) {
    GuildDungeonManager* dungeons = battlePanelsPlayer()->getGuildDungeonManager();
    if (!dungeons || !dungeons->openDungeon) return;
    GuildDungeonInfo& dungeon = *dungeons->openDungeon;
    dungeon.shownDamage =
        RXInteger(easeGuildPanelDamage(dungeon.shownDamage.getInt64(), dungeon.damageDealt.getInt64()));
    RankingPanel panel;
    // The manager's own list is handed over, so the panel's sort acts on it directly and no
    // copying back is needed, unlike with the guild boss.
    panel.rows = &dungeons->rankers;
    panel.own = dungeons->myRanker;
    panel.shownText = RXUtil::addComma(dungeon.shownDamage);
    panel.battleDamage = dungeon.damageDealt;
    drawRankingPanel(this, panel, enabled);
}

// Chooses the bottom panel by battle mode: the ranking for Fenrir, the chests for Thor, the plain
// rewards for the other dungeon modes, and nothing for the rest. The two special modes return
// early because the general range further down includes them.
void LobbyMain::drawDungeonBottomUI(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    GameManager* battle = GameManager::Instance();
    DungeonInfo* dungeon = currentDungeon();
    if (!menuAni || !dungeon) return;
    const int mode = battle->stageInfo.battleMode;
    const float s = g->scale;
    const platform::Vec2 b(g->centerX, g->height);
    // Once the battle is lost or won the rewards disappear from the panel, while its frame and the
    // inactive escape stay.
    const bool settled = battle->state == GameManager::kStateLost || battle->state == GameManager::kStateWon;
    LobbyManager* lobby = LobbyManager::Instance();

    if (mode == kFenrirMode) {
        // The shown damage follows this battle's in whole steps of a tenth of the gap.
        RXInteger shown = dungeon->get(DungeonInfo::FENRIR_SHOWN).get();
        const RXInteger damage = dungeon->get(DungeonInfo::FENRIR_DAMAGE).get();
        if (shown < damage) shown += (damage - shown) / 10;
        // Covers a new battle whose damage is below the number still shown: the display falls at
        // once instead of counting down.
        if (shown > damage) shown = damage;
        dungeon->set(DungeonInfo::FENRIR_SHOWN, shown);
        RankingPanel panel;
        panel.rows = &dungeon->rankers;
        panel.own = &dungeon->myRanking;
        panel.shownText = RXUtil::addComma(shown);
        panel.fenrir = true;
        panel.battleDamage = damage;
        drawRankingPanel(this, panel, enabled);
        return;
    }
    if (mode == kThorMode) {
        g->drawAniOneFrame(menuAni, b, kBattlePanelsPanelRow, kChestPanel, nullptr);
        if (!settled) {
            // The count includes null entries, so a missing reward leaves a gap and the others
            // keep their places.
            const int n = static_cast<int>(dungeon->rewards.size());
            for (int k = 0; k < n; ++k) {
                const REWARD_INFO* reward = dungeon->rewards[static_cast<std::size_t>(k)].get();
                if (!reward) continue;
                platform::Vec2 origin = b;
                const float y = g->getObjPos(menuAni, kBattlePanelsPanelRow, kChestPanel, 10 + k, &origin).y;
                // Centres n chests 80 apart. With n = 3 and a scale of 1 the offsets from the
                // centre are -120 + 40 + 80k, that is -80, 0 and 80. The height comes from the
                // chest's own object instead, so the chests need not stand in one line.
                const platform::Vec2 p(g->centerX - 80.0f * s * n / 2.0f + 40.0f * s + 80.0f * s * k, y);
                char rate[32];
                // The rate is held in hundredths of a percent: 1250 is shown as "12.5%".
                std::snprintf(rate, sizeof rate, "%.1f%%", reward->extra / 100.0);
                g->drawAniOneObjStr(menuAni, p, kBattlePanelsPanelRow, kRateFrame, 1, rate, nullptr);
                lobby->drawItemIcon(p, reward->itemId, 0.8f, 0, 0, nullptr);
            }
            g->setObjStr(menuAni, kBattlePanelsPanelRow, kChestCountFrame, 1, std::to_string(dungeon->thorGemCount));
            g->drawAniOneFrame(menuAni, b, kBattlePanelsPanelRow, kChestCountFrame, nullptr);
        }
        drawEscape(this, enabled);
        return;
    }
    // Fenrir and Thor have already returned, so modes 14, 15, 16, 19, 20 and 24 get this far.
    // doButtonEscape tests the same range and has to be changed together with it.
    const bool rewardMode = (mode >= kFirstDungeonMode && mode <= kLastDungeonMode) || mode == kDragonMode;
    if (!rewardMode) return;
    g->drawAniOneFrame(menuAni, b, kBattlePanelsPanelRow, kRewardPanel, nullptr);
    if (!settled) {
        // The first three rewards at most. The places depend on this number: at a scale of 1,
        // three stand at -180, 0 and 180 from the centre, two at -90 and 90.
        const int n = std::min(kShownRewards, static_cast<int>(dungeon->rewards.size()));
        for (int k = 0; k < n; ++k) {
            const REWARD_INFO* reward = dungeon->rewards[static_cast<std::size_t>(k)].get();
            if (!reward) continue;
            // Centred on the panel, 180 apart.
            const platform::Vec2 p(b.x + (static_cast<float>(k) - (n - 1) / 2.0f) * 180.0f * s, b.y);
            g->setObjStr(menuAni, kBattlePanelsPanelRow, kRewardFrame, 4, battle->getName(static_cast<int>(reward->itemId.get().get())));
            g->setObjStr(menuAni, kBattlePanelsPanelRow, kRewardFrame, 5, RXUtil::addComma(reward->amount));
            g->drawAniOneFrame(menuAni, p, kBattlePanelsPanelRow, kRewardFrame, nullptr);
            // The icon's place is measured from this reward's own position, not from the panel's
            // anchor, and the icon is drawn after the frame so that it lies on top.
            platform::Vec2 origin = p;
            lobby->drawItemIcon(g->getObjPos(menuAni, kBattlePanelsPanelRow, kRewardFrame, 3, &origin), reward->itemId, 1.1f, 0, 1,
                                nullptr);
        }
    }
    drawEscape(this, enabled);
}

void LobbyMain::doButtonEscape() {
    GameManager* battle = GameManager::Instance();
    // Read before the stage data is loaded and the next battle started, because everything below
    // depends on the mode of the fight being left.
    const int mode = battle->stageInfo.battleMode;
    // Straight back to the normal stage: no result, no grant; behind the second loading screen,
    // as the mode battles' own returns show it.
    battle->loadCurrentStageData();
    GameManager::startBattle(true);

    RXGraphics* g = RXGraphics::Instance();
    const bool dungeonMode = (mode >= kFirstDungeonMode && mode <= kLastDungeonMode) || mode == kDragonMode;
    if (dungeonMode) {
        LobbyDungeon* screen = LobbyManager::Instance()->lobbyDungeon;
        // Without the screen there is nothing to restore, and the damage meter is left as it is.
        if (!screen) return;
        screen->doButtonHidePopup();
        // Moved off 0 first, so that setState(0) does not find the screen already in the state it
        // is asked to enter.
        screen->state = -1;
        screen->setState(0);
        // The dungeon's type serves as its index in the screen's list, which brings the list back
        // to the dungeon just fought.
        if (screen->currentDungeon) g->setScrollMenuPos(&screen->scroll, screen->currentDungeon->type());
        // The start opened the meter when it found it closed: it goes back as it was.
        if (!screen->damageMeterShown && damageMeterShown) doShowDamageMeter();
    }
    // The guild fights' and the tower's starts keep their own flags.
    unsigned char shownAtStart = 1;
    // For the tower and the guild fights the flag remembered at the start replaces the default of
    // 1. Every other mode keeps 1, so the dungeon modes, whose meter was handled above, are not
    // treated a second time.
    if (mode == kBattlePanelsTowerMode) {
        if (LobbyInfinityTower* tower = LobbyManager::Instance()->lobbyInfinityTower) shownAtStart = tower->damageMeterShown;
    } else if (mode == kGuildDungeonMode || mode == kGuildBossMode) {
        if (LobbyGuildMain* guild = LobbyManager::Instance()->lobbyGuildMain) {
            // The two guild screens remember opposite things, hidden for the dungeon and shown for
            // the boss, so only the first is negated.
            shownAtStart = mode == kGuildDungeonMode ? !guild->guildDungeon.meterWasHidden
                                                     : guild->guildBoss.meterWasShown;
            // The guild dungeon screen comes back to its list at the fought dungeon, its popup closed.
            if (mode == kGuildDungeonMode) guild->guildDungeon.resetAfterEscape();
            // The guild boss screen comes back to its ranking, its popup closed.
            if (mode == kGuildBossMode) {
                guild->guildBoss.doButtonHidePopup();
                // As with the dungeon screen, the state is cleared first so that the change to the
                // ranking is a real one.
                guild->guildBoss.state = LobbyGuildBoss::kStateNone;
                guild->guildBoss.setState(LobbyGuildBoss::kStateRanking);
            }
        }
    }
    // Acts only when the meter was closed at the start and is open now. A meter the player had
    // open before the fight stays open, and one closed in the meantime is not opened again.
    if (!shownAtStart && damageMeterShown) doShowDamageMeter();
}
