#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/Buff.h"
#include "battle/DAMAGEINFO.h"
#include "battle/DelayInfo.h"
#include "engine/RXInteger.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"
#include "player/SkillInfo.h"
#include "player/Stat.h"

class MapManager;
class PlayerInfo;
class PlayerManager;
class RXAnimationInfo;
class RXGraphics;
struct AREAINFO;
struct AREARECT;

// One fighter on the battlefield: a hero, a unit of the player's army, an enemy or a boss.
// It carries a copy of its unit record's 80 stats, 8 countdown timers on battle time (0 stun,
// 2 and 3 the two attacks, 4 to 6 the three skills, 7 healing), an animation from the actor
// manager's cache (never freed here), its tickers, a map position and a motion. Each frame the
// manager calls prePaint, paint and postPaint in draw order; paint ticks the timers and draws
// the current motion, whose draw decides from the animation's progress and canAttack what
// comes next. An actor asks to leave by setting removeNow; the manager takes it off the field.
// Frame thread only.
//
// Index of this class:
//   record, init, paint, frame cues, texts' anchor ...... Player.cpp
//   attack records ...................................... Player.cpp
//   the attack decision, hit dispatch, hit operations ... PlayerAttack.cpp
//   damage records, hits, HP changes .................... PlayerDamage.cpp
//   buffs, tints, shield, buff texts, summons' lifetime . PlayerBuff.cpp
//   setMotion and the motion draws ...................... PlayerMotion.cpp
//   walking, map limits, knock-back ..................... PlayerMove.cpp
//   HP gauge, name, emoticon, minimap mark, job ......... PlayerOverlay.cpp
class Player : public Stat, public DelayInfo {
public:
    // Stat slots the battle reads.
    enum STAT : int {
        DATA_ID = 0,
        KIND = 1,
        ROLE = 2,
        COSTUME = 4,
        FACE = 5,
        MOVE_SPEED = 10,
        ANI_SPEED = 12,
        ATTACK1_MS = 21,
        ATTACK2_MS = 22,
        SKILL1_MS = 23,
        SKILL2_MS = 24,
        ATTACK = 38,
        ATTACK1_SPEED = 40,
        HP_ABS_RATE = 65,
        DMG_REF_RATE = 66,
        SOUND = 69,
        HP = 70,
        MAX_HP = 71,
        DEFENCE = 73,
        PERIODIC_START = 75,
        HEALING = 77,
        STAT_COUNT = 80
    };
    enum KIND_CODE : int { KIND_HERO = 1, KIND_UNIT = 2, KIND_ENEMY = 3, KIND_PICKUP = 28 };
    enum MOTION : int {
        IDLE = 0,
        WALK = 1,
        ATTACK_1 = 2,
        ATTACK_2 = 3,
        ATTACK_3 = 4,
        STUN = 5,
        DIE = 6,
        SKILL_1 = 7,
        SKILL_2 = 8,
        SKILL_3 = 9,
        APPEAR = 10,
        BOSS_APPEAR = 11,
        VICTORY = 12,
        REMOVE = 13,
        HIDDEN = 14
    };
    enum TIMER : int {
        TIMER_STUN = 0,
        TIMER_ATTACK_1 = 2,
        TIMER_ATTACK_2 = 3,
        TIMER_SKILL_1 = 4,
        TIMER_SKILL_2 = 5,
        TIMER_SKILL_3 = 6,
        TIMER_HEAL = 7,
        TIMER_COUNT = 8
    };
    // Area types of the animation format.
    enum AREA : int { AREA_BODY = 0, AREA_ATTACK_1 = 1, AREA_ATTACK_2 = 2, AREA_HIT = 3, AREA_HEAD = 100 };
    // Frame values of the animation format the actor reads.
    enum FRAME_VALUE : int {
        FV_MOVE = 0,
        FV_ATTACK_KIND = 2,
        FV_HIT_SHARE = 3,
        FV_KNOCK_BACK = 4,
        FV_TARGETS = 5,
        FV_ANGLE = 6,
        FV_BULLET_SPEED = 7,
        FV_BULLET_ROW = 8,
        FV_EFFECT_ROW = 10,
        FV_EFFECT_SIZE = 11,
        FV_BULLET_SIZE = 14,
        FV_SHAKE_KIND = 15,
        FV_SHAKE_POWER = 16,
        FV_SHAKE_MS = 17,
        FV_SOUND = 19
    };
    static constexpr int kShakeCue = 3;
    static constexpr int kAttackRecords = 15;
    static constexpr int kMaxHits = 25;
    static constexpr int kExtraAttackAreas = 3;
    // Ability factor table: types 0 to 49 multiply (start 1), 50 to 68 add (start 0).
    static constexpr int kAbilityTypes = 69;
    static constexpr int kFirstAdditiveAbility = 50;
    static constexpr int kAbilityNormalAttackSpeed = 35;
    static constexpr int kAbilityMoveSpeed = 45;
    static constexpr int kAbilityShield = 11;
    static constexpr int kOnHitAbilities = 8;
    static constexpr int kOnKillAbilities = 4;
    static constexpr int kLowHpAbilities = 3;
    // Record number of a counter attack's hit.
    static constexpr int kCounterRecord = 18;

    // Tunables the motions and overlays were tuned against.
    static constexpr float kTickerSpeed = 2.0f;
    static constexpr float kDyingTickerSpeed = 0.9f;
    static constexpr float kAttackGap = 0.5f;
    static constexpr float kHealPeriod = 10.0f;
    static constexpr float kSizeBase = 0.9f;
    static constexpr float kEmoticonSeconds = 3.0f;
    static constexpr float kHpGaugeSize = 1.2f;
    static constexpr float kHpEaseRate = 3.0f;
    static constexpr float kStragglerBonus = 1.2f;
    static constexpr float kKnockBackEase = 1.5f;
    static constexpr float kSingleFrameKnockBack = 0.5f;
    static constexpr float kLeftRemoveX = -100.0f;

    // HUD ("game_ui") rows the overlays draw.
    static constexpr int kHudNameRow = 0;
    static constexpr int kHudGaugeRow = 2;
    static constexpr int kHudSmallGaugeRow = 25;
    static constexpr int kHudMapRow = 41;
    static constexpr int kHudBannerRow = 83;
    static constexpr int kHudBossBarRow = 116;
    static constexpr int kHudBarRow = 117;
    static constexpr int kEmoticonStunned = 91;
    static constexpr int kEmoticonVictory = 93;
    // Shared effect row of the healing sparkle.
    static constexpr int kHealEffectRow = 25;

    // One attack's hit timing over an animation row (the hit frames carry an attack kind).
    struct AttackInfo {
        std::uint8_t hitCount = 0;
        std::uint8_t nextHit = 0;
        std::uint8_t row = 0;
        std::array<std::uint8_t, kMaxHits> hitFrames{};
        std::array<float, kMaxHits> hitTimes{};
        std::array<float, kMaxHits> hitTimesBase{};
        std::uint8_t done = 0;
    };
    // Attack variants chosen at random, filled from the animation's name by init.
    struct RandomAttack {
        bool on = false;
        int motion = 0;
        int chosen = 0;
        int count = 0;
        std::array<int, 3> rows{};
    };

    Player();
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- Record and lifecycle (Player.cpp)
    // Takes the record's stats and the animation (the manager's); a null position keeps the
    // current one. A null record leaves the stats as they are.
    virtual void init(PlayerInfo* record, RXAnimationInfo* animation, const platform::Vec2* position);
    virtual void paint();
    virtual void prePaint() {}
    virtual void postPaint() {}
    // Timers, the attack gap and the healing; called first by paint.
    void procPlayer();
    // Draws a row and fires the cues of a frame just entered (sound, effect, map shake); true
    // when the ticker finished its play count.
    bool drawAni(RXAnimationInfo* ani, platform::Vec2 p, int row, RXTicker* ticker, bool draw);
    virtual bool drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker, bool draw);
    // The attack sound (stat 69 + ".mp3"), own side only.
    void playEffect();
    // Emoticon n over the hero of slot 50 for 3 s; ignored for any other actor.
    void showEmoticon(int n);
    // Where floating texts over the actor start (kind 0 scatters over the boss of slot 52).
    platform::Vec2 getMsgPos(std::uint8_t kind);
    void setScreenPos();
    int getNFT_ID() const { return nftId; }
    void setNFT_ID(int) {}
    Player* checkTurn() { return this; }
    // Stats 70 and 71 with the healing amount's arithmetic: adds amount (negative damage), caps
    // at maximum HP and floors at 0; true when no HP is left. Invulnerable actors take no damage.
    bool addDamage(const RXInteger& amount);

    // --- Attack records and the attack decision (Player.cpp; hits come with the attacks)
    void setAttackInfo(int record, int row);
    void resetAttackInfo(int record);
    // Re-arms a record without restarting its timer.
    void rearmAttackInfo(int record);
    void resetDelayMotion(int motion);
    void setRandomAttack();
    // The attack decision: -1 nothing to do, 0 stay, 2, 3, 7, 8, 9 an attack motion, 6 no HP.
    virtual int canAttack();
    // Advances a record's clock; 1 when a hit frame fired (also for kinds that do nothing).
    int checkHit(int record, SkillInfo* skill);
    bool canHit() const { return motion != DIE; }

    // --- Attacks (PlayerAttack.cpp)
    // Whether area a of this actor (already the facing copy) reaches b's hit area: the two
    // horizontal spans overlap, strictly.
    bool reaches(const AREARECT* a, Player* b);
    // The facing copy of an area, null for none.
    AREARECT* rectOf(AREAINFO* area) const;
    // The opponents of this actor: the hero of slot 50 for the enemy side, the enemy list for
    // the own side; with arena true in modes 22 and 23 the opposing hero alone.
    int candidateCount(bool arena);
    Player* candidate(int i, bool arena);
    void doTYPE_ATT_NORMAL(int record, int count, int kind, SkillInfo* skill, AREARECT* area);
    void doTYPE_ATT_ADD_BULLET(int record, int count, int kind, SkillInfo* skill);
    void doTYPE_ATT_ADD_EFFECT(SkillInfo* skill, AREAINFO* area, int count);
    void applyBuffToMyTeam(SkillInfo* skill, AREARECT* area, int count);
    void doTYPE_ATT_GEN(SkillInfo* skill, AREARECT* area, int id, int count);
    void doScheduleGen(Player* owner, int id, platform::Vec2 offset, int level, SkillInfo* skill, unsigned char side);
    void doTYPE_ATT_ENEMY_MOVE(AREARECT* area);
    void doTYPE_ATT_ENEMY_TARGET_ANI_ATTACK(int count, AREARECT* area);
    void doTYPE_ATT_ENEMY_FORCED_MOVE(int count, AREARECT* area);
    // Frame value k of the current hit frame of the motion row.
    int hitValue(int k);

    // --- Damage (PlayerDamage.cpp)
    // The attacker fills record; a null skill or one whose stat 0 is below 0 is a plain attack.
    void getDamage(DAMAGEINFO* record, SkillInfo* skill);
    // This actor resolves a hit with its defence and the rolls.
    void setDamage(DAMAGEINFO* record);
    // One melee hit from this actor on target with its own damage record; record 18 is a
    // counter attack.
    void setHit(int record, Player* target, SkillInfo* skill);
    // The signed 64-bit value of an integer, for the damage meters.
    static long long meterValue(const RXInteger& v);

    // --- Buffs (PlayerBuff.cpp)
    void initBuff();
    void applyBuff(BuffInfo* ability, DAMAGEINFO* record, Player* caster);
    void applyBuff(SkillInfo* skill, DAMAGEINFO* record, Player* caster);
    void addBuff(BuffInfo* ability, DAMAGEINFO* record);
    // Starts or refreshes the buff of the template's type; true when a new one was made.
    bool setBuff(BuffInfo* ability, const BuffTemplate& tmpl);
    bool getShieldBuffLive() const { return abilityFactor[kAbilityShield] < 1.0f; }
    Buff* findBuff(int type);
    void procBuff();
    void preDrawBuff();
    void postDrawBuff();
    void procMainTainTime();
    void showBuffText(BuffInfo* ability);
    void drawBuffText();
    std::string getBuffText(BuffInfo* ability);

    // --- Motions (PlayerMotion.cpp)
    virtual void setMotion(int m);
    // Around the motion's draw: the timers, the buffs' first layer, the size and the facing;
    // then the layers and costume reset, the buffs' second layer, the emoticon and buff texts.
    void beginPaint();
    void endPaint();
    // The current motion's draw; the motions only a kind of its own draws (the hero's third
    // attack and skills) go to drawOtherMotion.
    void drawMotion();
    virtual void drawOtherMotion() {}
    virtual void drawMotionWalk();
    virtual void drawMotionIdle();
    virtual void drawMotionAttack_1();
    virtual void drawMotionAttack_2();
    virtual void drawMotionDie();
    virtual void drawMotionStun();
    virtual void drawMotionVictory();
    virtual void drawMotionSkill_1();
    virtual void drawMotionRemove();
    virtual void drawMotionGen();
    virtual void drawMotionBossGen();

    // --- Movement (PlayerMove.cpp)
    void setPos(float x, float y);
    void setAddPos(float dx, float dy) { setPos(mapPos.x + dx, mapPos.y + dy); }
    virtual void setMove();
    void setKnockBack(float distance, float duration);
    float getKnockBackLen(float length) const { return length; }
    void procKnockBack();
    void resetKnockBack();

    // --- Overlays (PlayerOverlay.cpp)
    void initHPGauge();
    virtual void drawHP();
    void drawNickName();
    void drawEmoticon();
    void setJobIdx(int job);
    virtual void drawMapPos();
    int getDef() { return getInt(DEFENCE) < 1 ? 1 : getInt(DEFENCE); }

    // --- Questions the battle asks
    bool isSlotHero() const;
    bool isSlotBoss() const;
    bool isDelayOn(int index) const { return index >= 0 && index < count && enabled[index] != 0; }
    void stopDelay(int index) {
        if (index >= 0 && index < count) enabled[index] = 0;
    }
    int kind() { return getInt(KIND); }
    int role() { return getInt(ROLE); }
    int dataId() { return getInt(DATA_ID); }
    // The record's level at init, for the lobby's portraits.
    int level = 0;
    // The head point's offset below screenPos (banner, emoticon, texts).
    float headOffset();

    // --- Identity, side and look
    int nftId = 0;
    unsigned char side = 0;    // 1 = enemy side
    unsigned char facing = 0;  // 1 = drawn mirrored
    unsigned char isBoss = 0;
    unsigned char autoPlay = 0;
    unsigned char ordinaryEnemy = 0;
    unsigned char isItem = 0;
    unsigned char removeNow = 0;
    unsigned char inUse = 0;
    unsigned char knockable = 1;
    int pushDirection = 0;  // 0 own side (pushed toward smaller x), 2 enemy side

    // --- Motion state
    int motion = IDLE;
    int motionRow = 0;
    int motionStep = 0;
    int motionRepeat = 0;
    int nextMotion = -1;
    unsigned char canChangeMotion = 1;

    // --- Timing
    float attackGap = kAttackGap;
    float fade = 0.0f;
    float removeDelay = 0.0f;

    // --- Position
    platform::Vec2 mapPos;
    platform::Vec2 screenPos;
    platform::Vec2 prevScreenPos;
    float moveSpeed = 0.0f;
    float animSpeed = kTickerSpeed;
    float sizeFactor = 1.0f;

    // --- Knock-back
    unsigned char knockBackOn = 0;
    float knockBackTime = 0.0f;
    float knockBackTargetX = 0.0f;
    float knockBackRate = 0.0f;

    // --- Animation
    RXAnimationInfo* animation = nullptr;
    RXTicker bodyTicker;
    std::array<RXTicker, 2> layerTickers;
    RXTicker bannerTicker;
    RXTicker emoticonTicker;

    // --- Areas (records of the animation)
    AREAINFO* hitArea = nullptr;
    AREAINFO* attackArea1 = nullptr;
    AREAINFO* attackArea2 = nullptr;
    std::array<AREAINFO*, kExtraAttackAreas> extraAttackAreas{};
    AREARECT* managerHitRect = nullptr;

    // --- Combat
    Player* attackTarget = nullptr;
    int hitFrame = 0;
    int projectileAim = 0;
    int projectileImage = -1;
    RXInteger lastDamage;
    long long damageDealt = 0;
    unsigned char stunned = 0;
    unsigned char wasHit = 0;
    unsigned char invulnerable = 0;
    unsigned char appearInvulnerable = 0;
    float hitFlashLevel = 1.0f;
    float hpAbsRate = 0.0f;
    float dmgRefRate = 0.0f;
    std::array<AttackInfo, kAttackRecords> attackInfo{};
    RandomAttack randomAttack;
    int periodicCounter = 0;
    std::array<float, kAbilityTypes> abilityFactor{};
    std::array<SkillInfo, 3> skillSlots;
    DAMAGEINFO damageRecord;
    std::vector<std::unique_ptr<Buff>> buffs;
    std::vector<std::unique_ptr<BuffText>> buffTexts;
    // Abilities the actor's record lends it for the battle (not owned; null none).
    std::array<BuffInfo*, kOnHitAbilities> onHitAbilities{};
    std::array<BuffInfo*, kOnKillAbilities> onKillAbilities{};
    std::array<BuffInfo*, kLowHpAbilities> lowHpAbilities{};
    std::array<unsigned char, kLowHpAbilities> lowHpUsed{};
    BuffInfo* reviveAbility = nullptr;

    // --- Overlays
    platform::Vec2 hpOffset;
    float hpCurrent = 0.0f;
    float hpShown = 0.0f;
    float hpMax = 0.0f;
    AREAINFO* hpBar = nullptr;
    unsigned char hpBarDirty = 0;
    std::string displayName;
    unsigned char emoticonOn = 0;
    int emoticonNumber = 0;
    float emoticonTime = 0.0f;
    unsigned char bannerOn = 0;
    int bannerIndex = 0;

    // --- Hero look (PlayerHero)
    unsigned char wingShown = 0;
    short wingIndex = -1;
    int jobIndex = 0;
    unsigned char rangedJob = 0;
    unsigned short capLook = 0;
    unsigned short weaponLook = 0;
    unsigned short accessoryLook = 0;
    unsigned short costumeOverride = 0;
    // "common_hero", attached by the manager to hero-record actors.
    RXAnimationInfo* sharedHeroAni = nullptr;
    int heroVehicle = -1;
    int heroVehicleObject = 0;

    RXGraphics* graphics = nullptr;

protected:
    // The battle's pieces this actor reads; null when no battle holds them.
    static PlayerManager* manager();
    static MapManager* map();
    static float zoom();
    static float battleDt();
    // The HUD animation the overlays draw from.
    static RXAnimationInfo* hudAni();
    // One motion draw at screenPos with the body ticker.
    bool drawBody(int row);
    // The die row for this actor's kind and role.
    int dieRow();
    // The motion after an attack: walk on the enemy side, idle on the own side.
    int restMotion() const { return side == 1 ? WALK : IDLE; }
    void startBanner(int slot);
    // Shared by the plain draw and the hero's: effect cue and shake of a frame just entered.
    void fireSound(RXAnimationInfo* ani, int row, RXTicker* ticker);
    void fireShake(RXAnimationInfo* ani, int row, int frame);
    void fireEffect(RXAnimationInfo* ani, int row, int frame);
    void drawBanner(platform::Vec2 at, const std::string& skillName);
    // One frame of the walk formula (no knock-back, no pause check).
    void walk();
};
