// InGameUI: the overlays of the battle modes (drawGameUI and one draw per mode), drawn over the
// field from the lobby's menu sheets: title plates, wave marks, boss plates with their health
// bars and hit flash, and the time bars.
//
// Every overlay is anchored at the screen centre x and a top y of 0 (70 pixels on a notched
// device); the offsets are design pixels times the design scale. The sheets are the lobby's
// ("velmarch_menu", "velmarch_menu1", loaded while the lobby loads) and the tower screen's
// ("Event8"): found in the renderer's cache every frame, so an overlay whose sheet is gone
// draws nothing rather than a freed one.
#include <algorithm>
#include <string>

#include "battle/BossPhase.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXUtil.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "player/UserDataManager.h"

namespace {

// Where the overlays' parts sit, from the anchor (design pixels).
constexpr float kNotchTop = 70.0f;
constexpr float kTimeBarBelowTitle = 130.0f;
constexpr float kTimeBarBelowThor = 150.0f;
constexpr float kTimeBarBelowMoved = 300.0f;
constexpr float kWaveMarksUp = 100.0f;
constexpr float kBossPlateRight = 20.0f;
constexpr float kBossPlateTop = -150.0f;
constexpr float kBossPlateTopNotch = -120.0f;
constexpr float kHitFlashBelow = 223.0f;
// The header slide of the infinity mode closes this share of its gap per second.
constexpr float kHeaderEaseRate = 2.0f;

// "velmarch_menu": row 74 frames 9 (the title plate, text 1), 10 to 12 (the boss plate with the
// boss's name in text 3, its health bar with its clip area, its level in text 1); row 35 the time bar (frame 1's type-0
// area is the full bar); row 1 frames 4 to 6 and 8 + wave the wave marks.
constexpr int kPlateRow = 74;
constexpr int kTitlePlate = 9;
constexpr int kBossPlate = 10;
constexpr int kBossHealth = 11;
constexpr int kBossLevel = 12;
constexpr int kBossName = 3;
constexpr int kTimeRow = 35;
constexpr int kWaveRow = 1;
constexpr int kWaveBack = 4;
constexpr int kWaveFill = 5;
constexpr int kWaveCap = 6;
constexpr int kWaveClipFirst = 8;
constexpr int kLastMarkedWave = 4;
// "velmarch_menu1": row 35 the hit flash, row 50 frame 16 the arena's plate, row 56 frame 25 the
// guild war's; "Event8" row 0 frame 2 the tower's.
constexpr int kHitFlashRow = 35;
constexpr int kArenaRow = 50, kArenaFrame = 16;
constexpr int kGuildWarRow = 56, kGuildWarFrame = 25;
constexpr int kTowerRow = 0, kTowerFrame = 2;

// UI texts of the plates.
constexpr int kDiaMineText = 1256;
constexpr int kWitchHouseText = 1257;
constexpr int kManaStoneText = 1258;
constexpr int kYggdrasilText = 1259;
constexpr int kTrialText = 1260;
constexpr int kThorText = 1261;
constexpr int kDragonText = 1835;
constexpr int kLevelText = 1631;

RXGraphics* gfx() { return RXGraphics::Instance(); }
RXAnimationInfo* menu() { return gfx()->findAnimation("velmarch_menu"); }
RXAnimationInfo* menu1() { return gfx()->findAnimation("velmarch_menu1"); }

platform::Vec2 anchor() {
    RXGraphics* g = gfx();
    return platform::Vec2(g->centerX, g->notch ? kNotchTop : 0.0f);
}
platform::Vec2 below(const platform::Vec2& p, float designY) {
    return platform::Vec2(p.x, p.y + designY * gfx()->scale);
}

DungeonInfo* overlaysOpenDungeon() { return GameManager::Instance()->dungeon; }
DungeonInfo::DUNGEON_DATA* dungeonBattle() { return GameManager::Instance()->dungeonData(); }
int dungeonLevel() {
    DungeonInfo* d = overlaysOpenDungeon();
    return d ? d->get(DungeonInfo::LEVEL).getInt() : 0;
}
// The running dungeon's seconds left and its limit in seconds (the record keeps milliseconds).
void dungeonTime(float& left, float& limit) {
    DungeonInfo::DUNGEON_DATA* b = dungeonBattle();
    DungeonInfo* d = overlaysOpenDungeon();
    left = b ? b->timeLeft : 0.0f;
    limit = d ? static_cast<float>(d->timeLimitMs) / 1000.0f : 0.0f;
}

// The boss's name from the data texts; a boss without one goes by the fight's own name.
std::string bossName(int bossId, const std::string& fightName) {
    std::string name = GameManager::Instance()->getName(bossId);
    return name.empty() ? fightName : name;
}

}  // namespace

// --- Widgets

float InGameUI::timeBarPart(float secondsLeft, float limit) {
    // A limit below the time left (the guild war's 120 s against a shorter arena limit) fills
    // the bar, never more; no limit at all shows an empty one.
    if (limit <= 0.0f) return 0.0f;
    return std::clamp(secondsLeft / limit, 0.0f, 1.0f);
}

float InGameUI::healthPart(double current, double full) {
    if (full <= 0.0) return 1.0f;
    return static_cast<float>(std::clamp(current / full, 0.0, 1.0));
}

void InGameUI::drawTimeBar(const platform::Vec2& p, float secondsLeft, float limit) {
    RXAnimationInfo* ani = menu();
    if (!ani || secondsLeft <= 0.0f) return;
    RXGraphics* g = gfx();
    g->drawAniOneFrame(ani, p, kTimeRow, 0, nullptr);
    g->setColor(0xffffff);
    if (AREAINFO* bar = g->getAreaByType(ani, kTimeRow, 1, 0)) {
        g->setClip(p.x + bar->rect.x, p.y + bar->rect.y, bar->rect.width * timeBarPart(secondsLeft, limit),
                   bar->rect.height, 0);
        g->drawAniOneFrame(ani, p, kTimeRow, 1, nullptr);
        g->reSetClip();
    }
    g->setObjStr(ani, kTimeRow, 2, 1, RXUtil::TimeToString(static_cast<long long>(secondsLeft), 0, 1, 1));
    g->drawAniOneFrame(ani, p, kTimeRow, 2, nullptr);
}

void InGameUI::drawTitlePlate(const platform::Vec2& p, int textId, int level) {
    RXAnimationInfo* ani = menu();
    if (!ani) return;
    RXGraphics* g = gfx();
    g->setObjStr(ani, kPlateRow, kTitlePlate, 1, g->getStrData(textId) + " Lv." + std::to_string(level));
    g->drawAniOneFrame(ani, p, kPlateRow, kTitlePlate, nullptr);
}

platform::Vec2 InGameUI::drawWaveMarks(const platform::Vec2& from, int waveIndex) {
    const platform::Vec2 p = below(from, -kWaveMarksUp);
    RXAnimationInfo* ani = menu();
    if (!ani || waveIndex > kLastMarkedWave) return p;
    RXGraphics* g = gfx();
    g->drawAniOneObj(ani, p, kWaveRow, kWaveBack, 0, nullptr);
    if (waveIndex >= 0)
        if (AREAINFO* clip = g->getAreaByType(ani, kWaveRow, kWaveClipFirst + waveIndex, 0)) {
            g->setClip(p.x + clip->rect.x, p.y + clip->rect.y, clip->rect.width, clip->rect.height, 0);
            g->drawAniOneFrame(ani, p, kWaveRow, kWaveFill, nullptr);
            g->reSetClip();
        }
    g->drawAniOneFrame(ani, p, kWaveRow, kWaveCap, nullptr);
    return p;
}

std::string InGameUI::waveText(int waveIndex, int waveCount) {
    return "Wave " + std::to_string(std::min(waveIndex + 1, waveCount)) + " / " + std::to_string(waveCount);
}

platform::Vec2 InGameUI::drawBossPlate(const BossPlate& boss) {
    RXGraphics* g = gfx();
    const float s = g->scale;
    const platform::Vec2 p(g->centerX + kBossPlateRight * s, (g->notch ? kBossPlateTopNotch : kBossPlateTop) * s);
    RXAnimationInfo* ani = menu();
    if (!ani) return p;
    // Set every frame: the sheet is shared, and one fight's name must not stay for the next.
    g->setObjStr(ani, kPlateRow, kBossPlate, kBossName, boss.name);
    g->drawAniOneFrame(ani, p, kPlateRow, kBossPlate, nullptr);
    g->drawAniOneObj(ani, p, kPlateRow, kBossHealth, 1, nullptr);
    if (AREAINFO* bar = g->getAreaByType(ani, kPlateRow, kBossHealth, 0)) {
        g->setClip(p.x + bar->rect.x, p.y + bar->rect.y, bar->rect.width * healthPart(boss.health, boss.fullHealth),
                   bar->rect.height, 0);
        g->drawAniOneObj(ani, p, kPlateRow, kBossHealth, 0, nullptr);
        g->reSetClip();
    }
    g->setObjStr(ani, kPlateRow, kBossLevel, 1, g->getStrData(kLevelText) + std::to_string(boss.level));
    g->drawAniOneFrame(ani, p, kPlateRow, kBossLevel, nullptr);
    // The flash over the bar after a hit: one play of the record's own ticker, then cleared.
    if (boss.hit && *boss.hit && boss.hitTicker)
        if (RXAnimationInfo* flash = menu1()) {
            g->setAniColorF(1.0f, 0.2f, 0.2f);
            if (g->drawAni(flash, p.x, p.y + kHitFlashBelow * s, kHitFlashRow, boss.hitTicker, true)) {
                g->resetTicker(boss.hitTicker, 1);
                *boss.hit = 0;
            }
            g->setAniColorF(1.0f, 1.0f, 1.0f);
        }
    return p;
}

// --- The overlay of each mode

void InGameUI::drawGameUI() {
    RXGraphics* g = gfx();
    g->setAniSize(1.0f);
    const int m = GameManager::Instance()->stageInfo.battleMode;
    switch (m) {
        case 7:
            drawInfinityModeGameUI();
            break;
        case 8:
            drawGuildDungeonBattleGameUI();
            break;
        case 9:
            drawGuildBossBattleGameUI();
            break;
        case 14:
            drawDungeonDiaMineGameUI();
            break;
        case 15:
            drawDungeonWitchHouseGameUI(kWitchHouseText);
            break;
        case 24:
            drawDungeonWitchHouseGameUI(kDragonText);
            break;
        case 16:
            drawDungeonWGGDrasilGameUI();
            break;
        case 17:
            drawDungeonFenriirGameUI();
            break;
        case 18:
            drawDungeonThorGameUI();
            break;
        case 19:
            drawDungeonManaStoneGameUI();
            break;
        case 20:
            drawDungeonTrialGameUI();
            break;
        case 21:
            drawInfinityTowerGameUI();
            break;
        case 22:
            drawArenaGameUI();
            break;
        case 23:
            drawGuildBattleGameUI();
            break;
        case 1:
        case 2:
        case 6:
        case 10:
        case 13:
            break;
        default:
            // The normal stage and the modes without an overlay take no battle buttons: whatever
            // the battle registered in this frame is dropped.
            g->resetButton();
            break;
    }
}

void InGameUI::drawInfinityModeGameUI() {
    // No starter enters this mode; the header slide still eases toward its target (a share of
    // the gap each second), and no plate is drawn.
    headerPos += (headerTarget - headerPos) * std::min(1.0f, kHeaderEaseRate * gfx()->frameTime);
}

void InGameUI::drawGuildDungeonBattleGameUI() {
    GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
    GuildDungeonInfo* open = dungeons ? dungeons->openDungeon : nullptr;
    if (!open) return;
    BossPlate boss;
    boss.name = bossName(open->bossId, open->name);
    boss.level = open->getDungeonLevel();
    // The boss's own HP falls here; before it enters the record's full HP shows.
    if (Player* b = GameManager::Instance()->getActor(GameManager::kBossSlot)) {
        boss.health = b->get(Player::HP).getDouble();
        boss.fullHealth = b->get(Player::MAX_HP).getDouble();
    } else {
        boss.health = boss.fullHealth = open->bossMaxHp.getDouble();
    }
    const platform::Vec2 p = drawBossPlate(boss);
    drawTimeBar(below(p, kTimeBarBelowMoved), open->timeLeft, static_cast<float>(open->battleTime));
}

void InGameUI::drawGuildBossBattleGameUI() {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    GuildBossTryInfo* t = guild ? guild->bossTry.get() : nullptr;
    if (!t) return;
    // The guild boss's HP never falls: its bar is the health phase it is in.
    BossPlate boss;
    boss.name = bossName(t->bossId, std::string());
    boss.level = t->bossLevel;
    boss.health = t->phase.phaseHp.getDouble();
    boss.fullHealth = t->phase.phaseBaseHp.getDouble();
    boss.hit = &t->phase.hit;
    boss.hitTicker = &t->levelUpTicker;
    const platform::Vec2 p = drawBossPlate(boss);
    drawTimeBar(below(p, kTimeBarBelowMoved), t->timeLeft, static_cast<float>(t->battleTime));
}

void InGameUI::drawDungeonDiaMineGameUI() {
    float left = 0.0f, limit = 0.0f;
    dungeonTime(left, limit);
    drawTitlePlate(anchor(), kDiaMineText, dungeonLevel());
    drawTimeBar(below(anchor(), kTimeBarBelowTitle), left, limit);
}

void InGameUI::drawDungeonWitchHouseGameUI(int textId) {
    DungeonInfo::DUNGEON_DATA* b = dungeonBattle();
    float left = 0.0f, limit = 0.0f;
    dungeonTime(left, limit);
    drawTitlePlate(anchor(), textId, dungeonLevel());
    const platform::Vec2 p = drawWaveMarks(anchor(), b ? b->waveIndex : 0);
    drawTimeBar(below(p, kTimeBarBelowMoved), left, limit);
}

void InGameUI::drawDungeonWGGDrasilGameUI() { drawDungeonWitchHouseGameUI(kYggdrasilText); }

void InGameUI::drawDungeonFenriirGameUI() {
    GameManager* scene = GameManager::Instance();
    DungeonInfo* d = overlaysOpenDungeon();
    if (!d || !scene->getActor(GameManager::kBossSlot)) return;
    BossPlate boss;
    DungeonInfo::DUNGEON_DATA* fight = dungeonBattle();
    boss.name = bossName(fight ? fight->bossId : 0, d->dungeonName);
    boss.level = d->get(DungeonInfo::FENRIR_BOSS_LEVEL).getInt();
    boss.health = d->fenrirPhase.phaseHp.getDouble();
    boss.fullHealth = d->fenrirPhase.phaseBaseHp.getDouble();
    boss.hit = &d->fenrirPhase.hit;
    boss.hitTicker = &d->fenrirLevelUpTicker;
    const platform::Vec2 p = drawBossPlate(boss);
    float left = 0.0f, limit = 0.0f;
    dungeonTime(left, limit);
    drawTimeBar(below(p, kTimeBarBelowMoved), left, limit);
}

void InGameUI::drawDungeonThorGameUI() {
    float left = 0.0f, limit = 0.0f;
    dungeonTime(left, limit);
    drawTitlePlate(anchor(), kThorText, dungeonLevel());
    drawTimeBar(below(anchor(), kTimeBarBelowThor), left, limit);
}

void InGameUI::drawDungeonManaStoneGameUI() {
    DungeonInfo::DUNGEON_DATA* b = dungeonBattle();
    float left = 0.0f, limit = 0.0f;
    dungeonTime(left, limit);
    drawTitlePlate(anchor(), kManaStoneText, dungeonLevel());
    if (RXAnimationInfo* ani = menu(); ani && b)
        gfx()->drawAniOneObjStr(ani, anchor(), kWaveRow, kWaveBack, 1, waveText(b->waveIndex, b->waveCount), nullptr);
    drawTimeBar(below(anchor(), kTimeBarBelowTitle), left, limit);
}

void InGameUI::drawDungeonTrialGameUI() {
    if (GameManager::Instance()->state != GameManager::kStatePlaying) return;
    DungeonInfo* d = overlaysOpenDungeon();
    drawTitlePlate(anchor(), kTrialText, d ? d->getDungeonLevel() : 0);
}

void InGameUI::drawInfinityTowerGameUI() {
    InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager();
    if (RXAnimationInfo* ani = gfx()->findAnimation(kTowerAni))
        gfx()->drawAniOneFrame(ani, anchor(), kTowerRow, kTowerFrame, nullptr);
    if (tower) drawTimeBar(below(anchor(), kTimeBarBelowTitle), tower->remainTime, tower->timeLimit);
}

void InGameUI::drawArenaGameUI() {
    if (RXAnimationInfo* ani = menu1()) gfx()->drawAniOneFrame(ani, anchor(), kArenaRow, kArenaFrame, nullptr);
    drawVersusTimeBar();
}

void InGameUI::drawGuildBattleGameUI() {
    if (RXAnimationInfo* ani = menu1())
        gfx()->drawAniOneFrame(ani, anchor(), kGuildWarRow, kGuildWarFrame, nullptr);
    drawVersusTimeBar();
}

void InGameUI::drawVersusTimeBar() {
    ArenaManager* arena = UserDataManager::Instance()->getArenaManager();
    if (arena)
        drawTimeBar(below(anchor(), kTimeBarBelowTitle), arena->battleTimeLeft,
                    static_cast<float>(arena->battleTimeLimit));
}
