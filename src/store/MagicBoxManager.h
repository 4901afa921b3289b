#pragma once
#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "graphics/RXUICanvas.h"
#include "platform/Geometry.h"
#include "player/CryptoStat.h"

class GearInfo;

class RXAnimationInfo;

// One auto-open option of "treasutrboxautosummontable": the boxes one opening uses (column 1)
// and the box level that unlocks it (column 0).
struct MagicBoxAutoSummon {
    unsigned char count = 0;
    unsigned char level = 0;
};

// The magic box: its level (from "magicboxtable1", one row per level: column 0 level, 2 box
// look, 3 lowest gear level made, 4 gear level bound, 5..16 the twelve grade weights per
// 100,000, 17 gold steps needed; text column 0 the gold cost of a step, 1 the timed upgrade's
// duration in milliseconds), the level-up in two stages (paid gold steps, then a timer on the
// game clock that time tickets shorten and the player completes), the auto-open options and
// settings, and the save document "magic_box". A level missing from the table keeps the
// previous level's values. The opening itself, the box view and the money effects' drawing
// are the box screen's work; so far the presses are counted there.
//
// Owned by the player state (its eighth manager); Instance() is that one, so the lobby and the
// player state share it. Frame thread; load() also runs on the save download's worker while
// the title shows (it reads the table loaded by init, opens no file).
class MagicBoxManager : public CryptoStat, public RXUICanvas {
public:
    enum VALUE : int {
        LEVEL = 0,             // from 1; saved
        STEPS_PAID = 1,        // gold steps paid towards the next level; saved
        STEPS_NEEDED = 2,      // column 17
        GEAR_LEVEL_MIN = 3,    // column 3
        GEAR_LEVEL_BOUND = 4,  // column 4; made levels lie below it
        DURATION = 5,          // seconds of the timed upgrade
        LEVELUP_STATE = 6,     // LevelupState; saved
        LOOK = 8,              // costume index (row of "treasurebox") of the box
        VALUES = 10
    };
    enum LevelupState : int { kLevelupIdle = 0, kLevelupRunning = 1, kLevelupFinished = 2 };
    static constexpr int kGrades = 12;
    // Contents that cap the box level while their timers run, in the order they are asked.
    static constexpr std::array<int, 3> kCapContents{44, 45, 46};
    static constexpr int kGameLogType = 2;
    static constexpr int kLocalPushKind = 2;
    // What getRemainTime reads while no upgrade runs.
    static constexpr long long kNotRunning = 10000000;
    static constexpr int kTextNotEnoughGold = 836;

    MagicBoxManager();
    ~MagicBoxManager() override = default;

    // The player state's magic box (the player state is made on first use).
    static MagicBoxManager* Instance();
    // The player state's box when the player state exists, else null (for releases).
    static MagicBoxManager* existing();

    // A new account's box: level 1, no steps, idle, settings and counts cleared, the level
    // table and the option list (re)loaded.
    void init() override;
    // The box's own state for the opening (0 idle).
    void setState(int s) override { state = s; }
    // A piece the box equipped: the main lobby plays its equip effect on the piece's slot.
    void setEquipEffect(GearInfo* gear);
    // The level's row into the values; nothing changes for a level without a row.
    void calBaseStat();

    // The level the box may reach now: the cap of the first of contents 44, 45, 46 with at
    // least 1 s left, else the table's last level.
    int getMaxLevel();
    bool isAtCap() { return get(LEVEL) >= getMaxLevel(); }
    // One gold step: in the idle state below the steps needed, with at least the gold cost
    // held, pays it, counts the step, saves and refreshes the notices (true). Too little gold:
    // the message popup (UI text 836), nothing paid. Outside the idle state or with the steps
    // complete nothing happens.
    bool doLevelupGoldStep();
    // Starts the timer: only idle, with the steps complete and below the cap.
    void doLevelupStart();
    // Whole seconds left (toward zero); kNotRunning while not running. A query a second or
    // more past the end finishes the upgrade (state 2) and reads 0.
    long long getRemainTime();
    // Moves a running upgrade's end earlier (it may pass into the past).
    void reduceLevelupTime(long long seconds);
    // Completes a finished upgrade: only in state 2 and below the cap.
    void doLevelupComplete();
    // The upgrade notice and the new-option notice.
    void checkCanUpgrade();
    // Boxes one opening uses: the chosen option's count (1 without options).
    int getOpenCount() const;

    // "magic_box": {"STATS": [level, steps paid, state, end ticks, auto-sell grade, option],
    // "COUNT": opened count}.
    void save() const;
    // False, nothing changed, when "STATS" is not an array; a short array or a wrong type reads
    // the new box's value, an option past the list reads 0, a missing "COUNT" keeps 0.
    bool load(const Json::Value& document);
    Json::Value document() const;

    // The per-frame auto-open cycle; the opening comes with the box's screen.
    void procMagicBox() {}

    RXInteger levelupGold;  // its display text is kept current
    std::array<int, kGrades> gradeWeights{};
    _FILETIME levelupEndTime{};
    unsigned char upgradeNotice = 0;
    unsigned char newOptionNotice = 0;
    std::vector<MagicBoxAutoSummon> autoOptions;
    unsigned char optionIndex = 0;
    int autoSellGrade = 0;
    unsigned char autoMode = 0;  // not saved: off after every start
    // The automatic option unlocked; the content pass sets it when content 31 opens.
    unsigned char open = 0;
    RXInteger openedCount;  // every piece ever made
    // The main tab's hint countdown and its fade.
    float hintDelay = 5.0f;
    float hintFade = 0.0f;
    const RXExcel& levelTable() const { return m_levelTable; }

    // --- The box view's side (drawn by the box screen)

    // One flying currency effect from a battle point to a screen point, showing its text.
    struct MoneyEffect {
        int kind = 0;
        platform::Vec2 from;
        platform::Vec2 to;
        int index = 0;
        int count = 0;
        int amount = 0;
        std::string text;  // "+" and the amount
    };
    // The animations are the cache's: the lobby's release frees them, so it forgets them here.
    void forgetAnimations() { menuAni = boxAni = effectAni = effectResAni = nullptr; }
    // Opening a box and equipping the gear it gave; so far the presses are counted.
    void doButtonOpenMagicBox(bool automatic) {
        ++opened;
        lastOpenAutomatic = automatic;
    }
    void doButtonEquip() { ++equipped; }
    int opened = 0;
    bool lastOpenAutomatic = false;
    int equipped = 0;
    // Queues an effect, only while the main lobby shows its main tab; otherwise nothing.
    void addMoneyEffect(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count, int amount);

    RXAnimationInfo* menuAni = nullptr;       // "velmarch_menu"
    RXAnimationInfo* boxAni = nullptr;        // "treasurebox"
    RXAnimationInfo* effectAni = nullptr;     // "common_ui_fx"
    RXAnimationInfo* effectResAni = nullptr;  // "FX_resource"
    std::vector<MoneyEffect> moneyEffects;

private:
    void sendLevelupLog(const char* key, int level) const;

    RXExcel m_levelTable;
};
