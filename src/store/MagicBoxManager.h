#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXMath.h"
#include "engine/RXTime.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXKeptText.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "platform/Geometry.h"
#include "player/CryptoStat.h"
#include "player/GearInfo.h"
#include "player/UserDataManagerBase.h"
#include "store/MoneyEffect.h"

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
// previous level's values. The opening (keys into random gear pieces shown one by one against
// the worn piece, sold or equipped), the automatic mode, the box view on the main tab and the
// money effects live here too (MagicBoxManagerOpen.cpp, MagicBoxManagerView.cpp,
// MoneyEffect.cpp).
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
    // What the hints ask every frame, kept between frames.
    RXGraphics::KeptAnimation handAni;
    UserDataManagerBase::KeptBool damageMeterUsed;
    RXKeptText<RXInteger, RXInteger> keysText;
    const RXExcel& levelTable() const { return m_levelTable; }

    // --- Opening, making and showing (MagicBoxManagerOpen.cpp)
    enum BoxState : int { kBoxIdle = 0, kBoxOpening = 1, kBoxOpened = 2, kBoxShowing = 3 };
    // One opening writes its pieces into records 0, 1, ... of the made records.
    static constexpr int kMadeRecords = 20;
    static constexpr int kGearLogType = 20;
    // Seconds between two automatic openings, and the opened box's wait before the next.
    static constexpr float kAutoOpenDelay = 2.0f;
    static constexpr float kOpenedWait = 0.5f;
    // The ledger's reason tag of a sale's gold.
    static constexpr const char* kSaleTag = "MBS";

    // The box's tap (byPlayer false: the automatic mode and the tutorial). Idle: spends keys
    // on pieces, one key per roll also when the roll makes none, up to the chosen option's
    // count (held to 1..20) or the last key; no key turns the automatic mode off. Opened:
    // shows the first selected piece (the first made record when none is selected). Nothing
    // while opening or showing, nor under the lobby's content-unlock announcement.
    void doButtonOpenMagicBox(bool byPlayer);
    // One random piece into made record index (draws in a fixed order, see the .cpp); false,
    // the record left cleared, when the grade roll passes the weights or no "newgeartable" row
    // fits the rolled grade and slot.
    bool makeGear(int index);
    // The box state; entering the showing sets up the panels, measures the power change and
    // plays "boxgood0"/"boxgood1" when it is positive.
    void setState(int s) override;
    // The change of the total power when the shown piece is worn instead (the worn entry is
    // put back afterwards).
    void calPreBattlePower();
    // The cycle's step away from the main tab (the box view drives it on the main tab).
    void procMagicBox();
    // The automatic mode's sale of the pieces no one selected, with its money effects.
    void doSellUnSelectedGear();
    // Sell and Equip of the shown piece; both act only while a piece is shown.
    void doButtonSell();
    void doButtonEquip();
    // The showing view's auto-sell-after-equip switch ("GearAutoSell"); retires its hint.
    void doButtonSetAutoSellGear();
    // A sale's sum with the blessing's or the hunting event's bonus.
    int applySellBonus(int sum);
    // The option's box count held to 1..20.
    int openCountClamped() const;
    // The first selected piece, else the first made record.
    GearInfo* firstPiece();
    // The candidate and the other of the two shown pieces.
    GearInfo* candidatePiece() { return candidate ? &shownGear : &compareGear; }
    GearInfo* otherPiece() { return candidate ? &compareGear : &shownGear; }

    std::array<GearInfo, kMadeRecords> madeGears;
    std::vector<GearInfo*> selectedGears;  // made records, in made order
    GearInfo shownGear;                    // a copy of the shown piece
    GearInfo compareGear;                  // the worn piece of its slot (presence 0: empty)
    bool candidate = false;                // the shown piece is the one not worn
    float autoTimer = 0.0f;
    RXInteger powerBefore;
    RXInteger powerChange;
    // A press of Sell or Equip waits for its press animation; while one waits the other
    // takes no press, and after Sell none does until the next piece shows.
    bool sellPressed = false;
    bool equipPressed = false;

    // --- The box view on the main tab (MagicBoxManagerView.cpp)
    void drawMagicBox(unsigned char inputEnabled);
    void drawGearIcon(platform::Vec2 position, int row);
    void drawShowGear(platform::Vec2 position, unsigned char inputEnabled);
    void drawGearDetailInfo(platform::Vec2 position, GearInfo* info, GearInfo* other, unsigned char candidatePanel,
                            unsigned char inputEnabled);
    void setEquipEffect(GearInfo* piece);
    // The panels' places on entering the showing, and their trade after an equip.
    void setupPanels();
    void swapPanels();
    // Where the box stands.
    static platform::Vec2 boxPosition();
    // The cycle's step of the box view (states 0 to 2).
    void procView();
    // The idle box's pointer hints.
    void drawHints();
    // The main lobby's touch: the hint starts over.
    void resetHint() {
        hintDelay = 5.0f;
        hintFade = 0.0f;
    }

    // The animations are the cache's: the lobby's release frees them, so it forgets them here.
    void forgetAnimations() { menuAni = boxAni = effectAni = effectResAni = nullptr; }
    RXAnimationInfo* menuAni = nullptr;       // "velmarch_menu"
    RXAnimationInfo* boxAni = nullptr;        // "treasurebox"
    RXAnimationInfo* effectAni = nullptr;     // "common_ui_fx"
    RXAnimationInfo* effectResAni = nullptr;  // "FX_resource"
    RXTicker boxTicker;
    RXTicker glowTicker;
    RXTicker iconBackTicker;
    RXTicker iconFrontTicker;
    RXTicker newMarkTicker;
    RXTicker panelTicker;
    RXTicker pressTicker;
    RXTicker hintTicker;
    // Current and target places of the candidate (0) and worn (1) panels, and their slide-in.
    std::array<platform::Vec2, 2> panelPos{};
    std::array<platform::Vec2, 2> panelTarget{};
    std::array<EASINGDATA, 2> panelEasing{};
    bool boxSoundPlayed = false;

    // --- Money effects (MoneyEffect.cpp)
    // One effect appended to the live list (draws from the main engine).
    void addMoneyEffectScheduleGen(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count, int amount);
    // The same, only while the main lobby shows its main tab; otherwise nothing.
    void addMoneyEffect(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count, int amount);
    // Every live effect in creation order; a finished one is freed at once.
    void drawMoneyEffect();
    void removeAllMoneyEffect() { moneyEffects.clear(); }
    // The 10 gold and 10 experience effects of a sale, on the main tab only.
    void addSaleEffects(int gold, int exp);
    std::vector<std::unique_ptr<MoneyEffect>> moneyEffects;

private:
    // Shows a piece: copies it and the worn piece of its slot, then the showing state.
    void showGear(GearInfo* piece);
    // The cycle's steps shared by both drivers.
    void procIdleStep(float dt);
    void procOpenedStep(float dt);
    // The opening animation ended on the main tab.
    void finishOpening();
    // Gold and experience of a sale, with the bonus and the effects.
    void paySale(int gold, int exp);
    void sendLevelupLog(const char* key, int level) const;

    RXExcel m_levelTable;
};
