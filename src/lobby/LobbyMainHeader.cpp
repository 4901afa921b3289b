// LobbyMain: the header (player, currencies, time pass, stage progress), its two button columns, the store jump and the currency bars.
#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/Day7AttendanceManager.h"
#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/InfinityTowerManager.h"
#include "online/HivePlugin.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"

namespace {

// "velmarch_menu" row 1: frame 0 the name plate (object 0 the face's place, 4 the nickname),
// frame 1 the experience bar (object 0 the fill with its area, 1 the numbers), frame 2 the
// level (object 0 the time pass's place, 1 the text), frames 4-6 and 8-12 the wave bar, 14
// and 15 the currency buttons (object 2 the amount), 17 the chapter name under the boss bar.
constexpr int kHeaderHeaderRow = 1;
constexpr int kHeaderWaveFrame = 4;
constexpr int kHeaderWaveFill = 5;
constexpr int kHeaderWaveCap = 6;
// The wave's index is added to this frame number to find the clip area of the fill, so wave 0 uses
// frame 8 and wave 2 uses frame 10.
constexpr int kHeaderWaveClipFirst = 8;
constexpr int kGoldFrame = 14;
constexpr int kJewelFrame = 15;
constexpr int kChapterNameFrame = 17;
// Row 35 the boss timer (frame 0 the frame, 1 the bar with its area, 2 the seconds); row 72 the
// boss-challenge button of a stay on a cleared stage.
constexpr int kBossTimerRow = 35;
constexpr int kHeaderBossChallengeRow = 72;
// "velmarch_menu1" row 43: 0 daily quests, 2 attendance, 3 energy saving, 4 arena, 5 options.
constexpr int kColumnRow = 43;
constexpr int kQuestButton = 0;
constexpr int kAttendanceButton = 2;
constexpr int kEnergyButton = 3;
constexpr int kArenaButton = 4;
constexpr int kOptionButton = 5;
// "velmarch_menu1" row 64: 15 and 16 the time pass (timePassFrame), 17 a permanent pass, 20
// the tower button.
constexpr int kPassRow = 64;
constexpr int kPassPermanentFrame = 17;
constexpr int kTowerFrame = 20;
// "velmarch_menu" row 4 frame 8: the lock over a closed content.
constexpr int kHeaderLockRow = 4;
constexpr int kLockFrame = 8;
// "menu_unit" row 1: the currency bars.
constexpr int kBarRow = 1;
constexpr int kBarBack = 13;
constexpr int kGuildBar = 32;

constexpr int kGold = ItemInfo::GOLD;
constexpr int kJewel = ItemInfo::JEWEL;
// The store tab's charge shop.
constexpr int kChargeShopTab = 1;
// The tower button shows once content 39's row asks for it.
constexpr int kTowerContent = 39;
constexpr int kHeaderUiLevel = 1631;
constexpr int kUiMaintenance = 1922;
// Compared with a sum of frame times, so it counts seconds in which the banner is really drawn,
// not time on the clock.
constexpr float kMaintenanceBannerSeconds = 30.0f;
constexpr float kNotchBody = 50.0f;

UserDataManager* headerPlayer() { return UserDataManager::Instance(); }

// Formats on every call. With total set the number comes from getAmount, otherwise from the item's
// plain counter; without an item table the text is "0".
std::string amountText(int id, bool total) {
    ItemInfo* items = headerPlayer()->getItemInfo();
    if (!items) return "0";
    return RXUtil::addComma(total ? items->getAmount(id) : items->get(static_cast<ItemInfo::ETYPE>(id)));
}

// The same, kept: formatted again only when a counter of it changed.
const std::string& keptAmountText(RXKeptText<RXInteger>& kept, int id) {
    // The key used when there is no item table. It is static because the kept text is compared
    // with a key on each draw and this one need not be built again.
    static const RXInteger kNone;
    ItemInfo* items = headerPlayer()->getItemInfo();
    return kept.get([&] { return amountText(id, false); }, items ? items->value(id) : kNone);
}
// Watches two counters, the item's own and its partner. With value(id) alone as the key, a change
// in the partner would leave the old total on screen.
const std::string& keptTotalText(RXKeptText<RXInteger, RXInteger>& kept, int id) {
    static const RXInteger kNone;
    ItemInfo* items = headerPlayer()->getItemInfo();
    return kept.get([&] { return amountText(id, true); }, items ? items->value(id) : kNone,
                    items ? items->partnerValue(id) : kNone);
}

// Moves x by the share k of the distance still left, so a slide starts fast and eases in: from 0
// to 100 with k 0.25 the steps give 25, then 43.75. The clamp makes a very long frame land on the
// target instead of shooting past it.
float columnStep(float x, float target, float k) { return x + (target - x) * std::clamp(k, 0.0f, 1.0f); }

}  // namespace

// Gives the share of the boss time still left, from 0 to 1. The timer is in seconds and the
// stage's time in milliseconds, hence the division by 1000: a timer of 15 with 60000 ms gives 15 /
// 60 = 0.25. The clamp keeps the gauge inside its area if the timer is negative or above the full
// time.
float LobbyMain::bossGaugePart(float timer, long long bossTimeMs) {
    // A stage without a boss time shows an empty gauge rather than dividing by zero.
    const double full = static_cast<double>(bossTimeMs) / 1000.0;
    if (full <= 0.0) return 0.0f;
    return static_cast<float>(std::clamp(static_cast<double>(timer) / full, 0.0, 1.0));
}

// Puts the columns and the damage meter's two parts at their resting places at once. Position and
// target get the same value, so columnStep has no distance left to cover. The heights depend on
// the notch, which adds 30 scaled pixels to each.
void LobbyMain::resetHeaderMenuPos() {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const float h1 = (g->notch ? 290.0f : 260.0f) * s;
    headerLeftPos = headerLeftTarget = platform::Vec2(50.0f * s, h1);
    headerRightPos = headerRightTarget = platform::Vec2(g->width - 50.0f * s, h1);
    const float meterY = (g->notch ? 240.0f : 210.0f) * s;
    // Both parts of the meter are parked outside the screen, one a full width to the left of the
    // edge and the other at twice the width, so they are out of sight until their targets change.
    damageMeterUnitPos = damageMeterUnitTarget = platform::Vec2(-g->width, meterY);
    damageMeterSkillPos = damageMeterSkillTarget = platform::Vec2(2.0f * g->width, meterY);
}

// Draws the header from back to front and then hands over to drawHeaderMenu and drawDamageMeter.
// Since those two are called at the end, the early returns for another battle mode or a missing
// animation leave out the button columns and the meter as well.
void LobbyMain::drawHeaderInfo(unsigned char enabled) {
    GameManager* battle = GameManager::Instance();
    if (battle->stageInfo.battleMode != 0) return;
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni || !menu1Ani) return;
    const float s = g->scale;
    UserDataManager* user = headerPlayer();
    // The body moves by the notch's own height at every scale; the stage area by 30 x s.
    platform::Vec2 o(0.0f, g->notch ? kNotchBody : 0.0f);

    const std::string& nickname = user->nickname;
    g->setObjStr(menuAni, kHeaderHeaderRow, 0, 4, nickname.empty() ? "Tamsel777" : nickname);
    g->drawAniOneFrame(menuAni, o, kHeaderHeaderRow, 0, nullptr);

    static const RXInteger kZero;
    const RXInteger& exp = accountProfile ? accountProfile->value(PlayerBattleInfo::ACCOUNT_EXP) : kZero;
    const RXInteger& need = accountProfile ? accountProfile->expNeeded : kZero;
    if (AREARECT* bar = g->getHitRectByIdx(menuAni, kHeaderHeaderRow, 1, 0, 0)) {
        // A level without a further need (the last one) shows a full bar.
        double part = 1.0;
        // With 30 of 120 points the part is 0.25 and the clip below shows a quarter of the bar.
        // Experience above the need is cut to 1, so the fill can't run over the plate.
        if (need > 0) part = std::clamp(exp.getDouble() / need.getDouble(), 0.0, 1.0);
        g->setClip(o.x + bar->x, o.y + bar->y, bar->width * static_cast<float>(part), bar->height, 0);
        g->drawAniOneObj(menuAni, o, kHeaderHeaderRow, 1, 0, nullptr);
        g->reSetClip();
    }
    platform::Vec2 origin = o;
    const platform::Vec2 face = g->getObjPos(menuAni, kHeaderHeaderRow, 0, 0, &origin);
    // Without a profile the face falls back to job 0, just as the experience falls back to zero
    // and the level to 1, so the header can be drawn before the profile is there.
    const int job = accountProfile ? static_cast<int>(accountProfile->value(PlayerBattleInfo::JOB_ID).get()) : 0;
    LobbyManager::Instance()->drawSmallJobFace(face, job, 1.0f);
    g->drawAniOneObjStr(menuAni, o, kHeaderHeaderRow, 1, 1,
                        expText.get([&] { return exp.str() + " / " + need.str(); }, exp, need), nullptr);
    static const RXInteger kFirstLevel(1);
    const RXInteger& level = accountProfile ? accountProfile->value(PlayerBattleInfo::ACCOUNT_LEVEL) : kFirstLevel;
    // The string table's revision is part of the key because the text starts with a word from that
    // table. Keyed on the level alone, the old word would stay after the table changed.
    g->setObjStr(menuAni, kHeaderHeaderRow, 2, 1,
                 levelText.get([&] { return RXStringTable::text(kHeaderUiLevel) + level.str(); }, level,
                               RXStringTable::revision()));
    g->drawAniOneFrame(menuAni, o, kHeaderHeaderRow, 2, nullptr);

    // The time pass under the level.
    if (StoreManager* store = user->getStoreManager()) {
        origin = o;
        // The place is read before the size is set to 0.75, and the 90 pixels are scaled by hand.
        platform::Vec2 pass = g->getObjPos(menuAni, kHeaderHeaderRow, 2, 0, &origin);
        pass.y += 90.0f * s;
        g->setAniSize(0.75f);
        // An active permanent pass shows its own frame without a time. Otherwise the remaining
        // time decides: above zero it picks the frame and fills in the text, and at zero or below
        // no pass is drawn.
        if (store->getTimePassActivation(0) && store->isPermanentTimePass(0)) {
            g->drawAniOneFrame(menu1Ani, pass, kPassRow, kPassPermanentFrame, nullptr);
        } else if (const long long left = store->getTimePassRemainTime(0); left > 0) {
            const int frame = timePassFrame(left);
            g->setObjStr(menu1Ani, kPassRow, frame, 1, RXUtil::TimeToString6(left));
            g->drawAniOneFrame(menu1Ani, pass, kPassRow, frame, nullptr);
        }
        // The size is a setting of the shared graphics object and stays until it is set again.
        // Without this line the currency buttons and all that follows would be drawn at 0.75.
        g->setAniSize(1.0f);
    }

    // The two currencies, each a button into the store's charge shop.
    g->setObjStr(menuAni, kHeaderHeaderRow, kGoldFrame, 2, keptAmountText(goldText, kGold));
    // The jewels show the total, which follows two counters, while the gold shows its plain
    // counter.
    g->setObjStr(menuAni, kHeaderHeaderRow, kJewelFrame, 2, keptTotalText(jewelText, kJewel));
    const platform::Vec2 right(g->width, o.y);
    // Anchored to the right edge of the screen and not to o, taking only the notch's height from
    // it. The 0 here and the 1 below are the kinds that headerShopSection turns into a section of
    // the shop.
    g->drawButton(menuAni, kHeaderHeaderRow, kGoldFrame, right, [this](int) { doButtonHeaderGoShop(0); },
                  {.active = enabled});
    g->drawButton(menuAni, kHeaderHeaderRow, kJewelFrame, right, [this](int) { doButtonHeaderGoShop(1); },
                  {.active = enabled});

    // The stage's progress.
    if (battle->waveIndex <= GameManager::kBossWave) {
        const platform::Vec2 st(g->centerX, g->notch ? 30.0f * s : 0.0f);
        ChapterInfo* chapter = battle->getCurrentChapter();
        static const std::string kNoName;
        const std::string& chapterName = chapter ? chapter->name : kNoName;
        // Staying is tested first below, so a player who repeats a stage gets the challenge button
        // even where the boss conditions would also hold.
        const bool staying = accountProfile && accountProfile->value(PlayerBattleInfo::STAGE_REPEAT) == 1;
        Player* enemy = battle->playerManager ? battle->playerManager->getEnemy(0) : nullptr;
        // The boss view needs all four conditions. If one fails on the boss wave, for example
        // because there is no enemy or the timer has run out, the plain wave bar is drawn instead.
        const bool bossFight = battle->waveIndex == GameManager::kBossWave && battle->bossTimer > 0.0f &&
                               battle->state == GameManager::kStatePlaying && enemy;
        if (staying) {
            g->setAniSize(1.2f);
            const platform::Vec2 p(st.x, st.y + 320.0f * s);
            g->drawAni(menuAni, p, kHeaderBossChallengeRow, &bossButtonTicker);
            // The animation above is only a picture; this call lays the tap area over it at the
            // same point. It is always active, whatever the enabled argument says.
            g->drawEmptyButton(
                menuAni, kHeaderBossChallengeRow, 0, 0, p, [battle](int) { battle->normalStageTryBoss(); }, true, nullptr,
                false, 0, 0);
            g->drawAniOneObjStr(menuAni, platform::Vec2(p.x, p.y - 60.0f * s), kHeaderHeaderRow, kChapterNameFrame, 0,
                                chapterName, nullptr);
            g->setAniSize(1.0f);
        } else if (bossFight) {
            const platform::Vec2 p(st.x, st.y + 200.0f * s);
            g->drawAniOneFrame(menuAni, p, kBossTimerRow, 0, nullptr);
            // The cast drops the fraction, so 12.9 seconds read as 12, while the gauge uses the
            // exact timer and moves smoothly between two numbers.
            const long long secondsLeft = static_cast<long long>(battle->bossTimer);
            if (AREARECT* bar = g->getHitRectByIdx(menuAni, kBossTimerRow, 1, 0, 0)) {
                const float part = bossGaugePart(battle->bossTimer, battle->stageInfo.get(9).get());
                g->setClip(p.x + bar->x, p.y + bar->y, bar->width * part, bar->height, 0);
                g->setAniColor(255, 255, 255);
                g->drawAniOneFrame(menuAni, p, kBossTimerRow, 1, nullptr);
                g->reSetClip();
            }
            g->setObjStr(menuAni, kBossTimerRow, 2, 1, RXUtil::TimeToString(secondsLeft, 0, 0, 1));
            g->drawAniOneFrame(menuAni, p, kBossTimerRow, 2, nullptr);
            g->drawAniOneObjStr(menuAni, platform::Vec2(p.x, p.y + 50.0f * s), kHeaderHeaderRow, kChapterNameFrame, 0,
                                chapterName, nullptr);
        } else {
            g->drawAniOneObj(menuAni, st, kHeaderHeaderRow, kHeaderWaveFrame, 0, nullptr);
            // A negative index has no clip frame, so only the bar's frame, its cap and the chapter
            // name are drawn then.
            if (battle->waveIndex >= 0) {
                if (AREARECT* clip = g->getHitRectByIdx(menuAni, kHeaderHeaderRow, kHeaderWaveClipFirst + battle->waveIndex, 0, 0)) {
                    g->setClip(st.x + clip->x, st.y + clip->y, clip->width, clip->height, 0);
                    g->drawAniOneFrame(menuAni, st, kHeaderHeaderRow, kHeaderWaveFill, nullptr);
                    g->reSetClip();
                }
            }
            // Drawn after the clip has been taken back, so the cap lies whole on top of the fill.
            g->drawAniOneFrame(menuAni, st, kHeaderHeaderRow, kHeaderWaveCap, nullptr);
            g->drawAniOneObjStr(menuAni, st, kHeaderHeaderRow, kHeaderWaveFrame, 1, chapterName, nullptr);
        }
    }

    drawHeaderMenu(enabled);
    drawDamageMeter();
}

// Draws the option and energy buttons, which stay in the corner, and then the left column, which
// slides. The enabled argument only decides whether the buttons take taps; the columns move and
// are drawn either way.
void LobbyMain::drawHeaderMenu(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (!menuAni || !menu1Ani) return;
    const float s = g->scale;
    const bool on = enabled != 0;
    UserDataManager* user = headerPlayer();

    g->setAniSize(0.9f);
    // The columns move twice as fast while the damage meter is shown. With a frame of 0.02
    // seconds, k is 0.2 then and 0.1 otherwise.
    const float k = g->frameTime * (damageMeterShown ? 10.0f : 5.0f);
    // The step is made before the early return further down, so the columns keep moving towards
    // their targets in frames where the left one isn't drawn.
    headerLeftPos.x = columnStep(headerLeftPos.x, headerLeftTarget.x, k);
    headerRightPos.x = columnStep(headerRightPos.x, headerRightTarget.x, k);

    const platform::Vec2 r(g->width - 40.0f * s, (g->notch ? 160.0f : 130.0f) * s);
    g->drawButton(menu1Ani, kColumnRow, kOptionButton, r, [this](int) { doShowOption(); },
                  {.active = on, .dot = HivePlugin::Instance()->IsGuest()});
    g->drawButton(menu1Ani, kColumnRow, kEnergyButton, platform::Vec2(r.x - 70.0f * s, r.y),
                  [](int) {
                      // The running particle emitters are released before the energy saving flag
                      // is set.
                      RXGraphics::Instance()->releaseAllParticleEmitter();
                      UserDataManager::Instance()->energySavingOn = 1;
                  },
                  {.active = on});
    // Set back here and not only at the end, because the return that follows would otherwise leave
    // the size at 0.9 for the next drawing.
    g->setAniSize(1.0f);

    // The left column leaves with the damage meter's slide.
    if (damageMeterShown && damageMeterSlideTime < 0.0f) return;

    g->setAniSize(0.95f);
    QuestManager* quests = user->getQuestManager();
    g->drawButton(menu1Ani, kColumnRow, kQuestButton, headerLeftPos, [this](int) { doShowDailyQuest(); },
                  {.active = on, .dot = quests && quests->dailyNotice});
    Day7AttendanceManager* days = user->getDay7AttendanceManager();
    g->drawButton(menu1Ani, kColumnRow, kAttendanceButton,
                  platform::Vec2(headerLeftPos.x, headerLeftPos.y + 100.0f * s), [this](int) { doShowReward7Days(); },
                  {.active = on, .dot = days && days->notice});

    platform::Vec2 bottom(g->centerX, g->height);
    // The arena button takes its height from an object of the bottom panel, 200 scaled pixels
    // above it, and its x from the left column. So it keeps its distance to the panel on any
    // screen height and still slides with the column.
    const platform::Vec2 panel = g->getObjPos(menuAni, 0, 0, 0, &bottom);
    const platform::Vec2 a(headerLeftPos.x, panel.y - 200.0f * s);
    ArenaManager* arena = user->getArenaManager();
    g->drawButton(menu1Ani, kColumnRow, kArenaButton, a, [this](int) { doButtonArena(); },
                  {.active = on, .dot = arena && arena->arenaBadge});
    // The lock is only drawn over the button. A tap still reaches doButtonArena, so the closed
    // case has to be handled there. A missing manager counts as closed.
    if (!arena || !arena->open) g->drawAniOneFrame(menuAni, platform::Vec2(a.x, a.y + 50.0f * s), kHeaderLockRow, kLockFrame, nullptr);

    ContentsOpenManager* contents = user->getContentsOpenManager();
    ContentsOpenInfo* towerContent = contents ? contents->getContentsOpenInfo(kTowerContent) : nullptr;
    // Without the content's row, or with a value of zero or below in it, there is no tower button
    // at all. Once it shows, the tower's own open flag decides about the lock, as with the arena.
    if (towerContent && towerContent->get(7) > 0) {
        InfinityTowerManager* tower = user->getInfinityTowerManager();
        const platform::Vec2 t(a.x + 100.0f * s, a.y);
        g->drawButton(menu1Ani, kPassRow, kTowerFrame, t, [this](int) { doButtonInfinityTower(); },
                      {.active = on, .dot = tower && tower->notice});
        if (!tower || !tower->open)
            g->drawAniOneFrame(menuAni, platform::Vec2(t.x, t.y + 50.0f * s), kHeaderLockRow, kLockFrame, nullptr);
    }
    g->setAniSize(1.0f);
}

// Turns the kind of a shop jump into the section to scroll to. Kinds 0 and 1 share section 2.
// Section 0 is a real section, so an unknown kind is reported as -1.
int LobbyMain::headerShopSection(int kind) {
    switch (kind) {
        case 0:
        case 1:
            return 2;
        case 2:
            return 0;
        case 3:
            return 3;
        default:
            return -1;
    }
}

// Goes to the store tab, opens the charge shop there and scrolls to the section of the kind. The
// kind is kept in shopTab before the tab changes, so it is set even when the store can't be
// opened.
void LobbyMain::doButtonHeaderGoShop(int kind) {
    shopTab = kind;
    // Skipped when the store is already the current tab, so the menu button isn't pressed a second
    // time.
    if (state != kTabStore) doButtonMainMenu(kBarStore);
    // A closed store showed its unlock hint instead.
    if (state != kTabStore) return;
    LobbyStore* store = LobbyManager::Instance()->lobbyStore;
    if (!store) return;
    // The shop's tab is chosen first, since the scroll that follows is meant for its list. Kind 2
    // scrolls to section 0, while an unknown kind gives -1 and leaves the list where it is.
    store->doButtonTap(kChargeShopTab);
    if (const int section = headerShopSection(kind); section >= 0) store->chargeShopGoScroll(section);
}

// --- Currency bars

void LobbyMain::drawAssetInfoBaseForGuild(platform::Vec2 pos) {
    // Draws at the caller's point, unlike drawAssetInfo, which stays at the top centre. The gold
    // is formatted anew on each call.
    RXGraphics* g = RXGraphics::Instance();
    if (!unitAni) return;
    g->drawAniOneFrame(unitAni, pos, kBarRow, kBarBack, nullptr);
    g->setObjStr(unitAni, kBarRow, kGuildBar, 2, amountText(kGold, false));
    g->drawAniOneFrame(unitAni, pos, kBarRow, kGuildBar, nullptr);
}

// The type picks one of three bar frames and is clamped to 0 to 2, so a type of 7 uses frame 17
// and a negative one frame 1. The enabled argument matters only for the switch button, which
// exists only when withSwitch is set.
void LobbyMain::drawAssetInfo(unsigned char enabled, unsigned char withSwitch, int type) {
    RXGraphics* g = RXGraphics::Instance();
    if (!unitAni) return;
    const int frames[3] = {1, 15, 17};
    const int frame = frames[std::clamp(type, 0, 2)];
    const platform::Vec2 top(g->centerX, 0.0f);
    g->drawAniOneFrame(unitAni, top, kBarRow, kBarBack, nullptr);
    g->setObjStr(unitAni, kBarRow, frame, 2, amountText(kGold, false));
    g->drawAniOneFrame(unitAni, top, kBarRow, frame, nullptr);
    if (withSwitch)
        g->drawEmptyButton(
            unitAni, kBarRow, kBarBack, 0, top, [](int) { RXGraphics::Instance()->doChangeLobbyUIH(); }, enabled != 0,
            nullptr, false, 0, 0);
}

// These three differ only in the bar's frame. They ignore the point they are given and draw no
// switch button.
void LobbyMain::drawAssetInfoBase(platform::Vec2) { drawAssetInfo(1, 0, 0); }
void LobbyMain::drawAssetInfoBaseForShop(platform::Vec2) { drawAssetInfo(1, 0, 1); }
void LobbyMain::drawAssetInfoBaseForParty(platform::Vec2) { drawAssetInfo(1, 0, 2); }

void LobbyMain::drawMainternenceTimeBanner() {
    RXGraphics* g = RXGraphics::Instance();
    if (maintenanceBannerTime > kMaintenanceBannerSeconds) return;
    // The time shown grows only here, one frame per call, and is never set back in this function.
    // Once it is past the limit each later call returns at once, until the counter is reset.
    maintenanceBannerTime += g->frameTime;
    const long long left =
        app::LocalFileTimeSubtract(headerPlayer()->maintenanceTime, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND);
    // Whole minutes plus one, so that the text never says zero: 125 seconds give 3, 30 seconds
    // give 1, and a time already past is raised to 0 and also gives 1.
    const long long minutes = std::max(0LL, left) / 60 + 1;
    const std::string text = RXUtil::replaceString(RXStringTable::text(kUiMaintenance), "[TIME]", std::to_string(minutes));
    g->fntSetSize(0.5f * g->scale);
    g->setColor(255, 255, 255);
    g->drawString(g->centerX, 200.0f * g->scale, text, 0x11);
}
