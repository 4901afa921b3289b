// PlayerManager: the player's army of the normal stage and of the dungeons that share it (the
// hero, the god-weapon unit, the normal deck and the pet, in formation at a start point).
#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "graphics/RXGraphics.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {
// "jobchangetable2": the job's default cap and weapon looks.
constexpr const char* kJobTable = "jobchangetable2";
// Columns of the job row that addPlayerHero reads when no cap or weapon costume is worn; the
// accessory and the costume override have no default here.
constexpr int kJobDefaultCapColumn = 2, kJobDefaultWeaponColumn = 3;
constexpr float kArmyStartX = 400.0f;
}  // namespace

// Fields the hero first, then the god-weapon unit, the deck and the pet. Each spawn takes a free
// slot of its own, and one that fails is skipped without stopping the others. Without a profile
// nothing is touched.
void PlayerManager::addMyTeamForNormalBattle(bool atWalkTarget) {
    GameManager* scene = GameManager::Instance();
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!p) return;
    // The walk target is used as it stands, while the fixed start is scaled to the loaded map:
    // with a load scale of 1.5 the army starts at x 600.
    const float startX = atWalkTarget ? scene->walkTargetX : kArmyStartX * mapLoadScale();
    addPlayerHero(platform::Vec2(startX, bandCentre()));
    addGodWeaponCarrier(startX);

    // The normal deck, places 1 to 5.
    if (NormalBattleInfo* deck = p->getNormalBattleInfo()) {
        // Deck slot i stands at place i + 1, so slot 0 takes place 1: 140 scaled units left of
        // startX and one row from the centre line.
        for (int i = 0; i < deck->getSlotCount() && i < NormalBattleInfo::kMaxSlots; ++i) {
            PlayerInfo* unit = deck->getSlot(i);
            if (!unit) continue;
            // Must come before addArmy, whose record overload hands the record to the actor
            // without calculating its stats.
            unit->calBaseStat(nullptr, 1.0f);
            const platform::Vec2 at(startX + getStagePosX(i + 1), getGenStagePosY(i + 1));
            // onField changes only when the spawn succeeds; with no free slot the entry keeps its
            // former value.
            if (Player* actor = addArmy(unit, &at, 0)) deck->onField[static_cast<std::size_t>(i)] = actor;
        }
    }

    addPlayerPet(startX);
    if (SkillBattleInfo* skills = p->getSkillBattleInfo()) skills->skillCoolTimeReset(true);
    p->resetDamageMeter();
}

// Returns null, with no actor made, when there is no profile, the hero list is empty or addHero
// finds no free slot.
Player* PlayerManager::addPlayerHero(const platform::Vec2& start) {
    GameManager* scene = GameManager::Instance();
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!p || p->getHeroList().empty()) return nullptr;
    // The hero at the account's level, its look from the job and the costumes worn.
    PlayerInfo* record = p->getHeroList().front().get();
    // This writes into the hero list's own record, so the level stays there after the battle. It
    // is set before the base stats are calculated.
    record->level = p->getAccountLevel();
    record->calBaseStat(nullptr, 1.0f);
    Player* hero = addHero(p, record, &start, true, false);
    if (!hero) return nullptr;
    // addHero claims the hero slot only for a hero without auto-play. This one is created with
    // auto-play on, so that its skill timers start, and has to be entered here.
    slots[kHeroSlot] = hero;
    p->heroActor = hero;
    hero->wingShown = 1;
    if (WingInfo* wing = p->getEquipWing()) hero->wingIndex = static_cast<short>(wing->get(WingInfo::ID).getInt());
    const int job = static_cast<int>(p->get(PlayerBattleInfo::JOB_ID).getInt64());
    hero->setJobIdx(job);
    const RXExcel& jobs = scene->getTable(kJobTable);
    const int row = jobs.findRow(0, job);
    CostumeManager* costumes = p->getCostumeManager();
    // The order is the costume slot number passed to getEquipCostumeInfo, so the two must stay in
    // step: 0 cap, 1 weapon, 2 accessory, 3 override.
    unsigned short* looks[] = {&hero->capLook, &hero->weaponLook, &hero->accessoryLook, &hero->costumeOverride};
    // A worn costume wins over the job's default. Slots 2 and 3, and a job whose row comes back
    // negative, end at look 0.
    for (int slot = 0; slot < 4; ++slot) {
        CostumeInfo* worn = costumes ? costumes->getEquipCostumeInfo(slot) : nullptr;
        int look = 0;
        if (worn)
            look = worn->id;
        else if (slot < 2 && row >= 0)
            look = jobs.getInt(row, slot == 0 ? kJobDefaultCapColumn : kJobDefaultWeaponColumn);
        *looks[slot] = static_cast<unsigned short>(look);
    }
    return hero;
}

Player* PlayerManager::addGodWeaponCarrier(float startX) {
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* p = user->getPlayerBattleInfo();
    const auto& activeGodWeapon = user->getBattleModeHooks().activeGodWeapon;
    // The hook only tells whether a god weapon is active; the unit fielded is the one with the
    // fixed id kGodWeaponUnitId, looked up in the profile.
    if (!p || !activeGodWeapon || !activeGodWeapon()) return nullptr;
    PlayerInfo* unit = p->findUnit(GameManager::kGodWeaponUnitId, 0);
    if (!unit) return nullptr;
    unit->calBaseStat(nullptr, 1.0f);
    const platform::Vec2 at(startX + getStagePosX(GameManager::kGodWeaponPlace),
                            getGenStagePosY(GameManager::kGodWeaponPlace));
    return addArmy(unit, &at, 0);
}

Player* PlayerManager::addPlayerPet(float startX) {
    const auto& equippedPet = UserDataManager::Instance()->getBattleModeHooks().equippedPet;
    // An unset hook counts as no pet equipped, and the caller then simply fields none.
    PlayerInfo* pet = equippedPet ? equippedPet() : nullptr;
    if (!pet) return nullptr;
    pet->calBaseStat(nullptr, 1.0f);
    const platform::Vec2 at(startX + getStagePosX(GameManager::kPetPlace), getGenStagePosY(GameManager::kPetPlace));
    return addArmy(pet, &at, 0);
}

// --- The other modes' armies: the modes build them (modes/ModeArmies.cpp) through the hooks
// the game's root wires; without a builder nothing is fielded.

namespace {
const BattleModeHooks& modeHooks() { return UserDataManager::Instance()->getBattleModeHooks(); }
}  // namespace

// Like the wrappers below, this binds and tests the hook in one step and hands the builder this
// manager to fill. The caller gets no sign when the hook is unset.
void PlayerManager::addMyTeamForManaStoneDungeon() {
    if (const auto& build = modeHooks().manaStoneArmy) build(*this);
}

void PlayerManager::addPlayerForArenaBattle() {
    if (const auto& build = modeHooks().arenaArmies) build(*this);
}

void PlayerManager::addPlayerForGuildBattle() {
    if (const auto& build = modeHooks().guildWarArmies) build(*this);
}

void PlayerManager::addMyTeamForArenaBattle(float x) {
    if (const auto& build = modeHooks().arenaOwnArmy) build(*this, x);
}

// Both x and the opponent go to the builder unchanged and unchecked, so the builder has to deal
// with an empty pointer itself.
void PlayerManager::addEnemyForArenaBattle(float x, const std::shared_ptr<ArenaPlayerInfo>& opponent) {
    if (const auto& build = modeHooks().arenaOpponentArmy) build(*this, x, opponent);
}

void PlayerManager::addPlayerForInfinityTowerBattle() {
    if (const auto& build = modeHooks().towerArmy) build(*this);
}

void PlayerManager::addMyTeamForInfinityTowerBattle(float x) {
    if (const auto& build = modeHooks().towerOwnArmy) build(*this, x);
}

void PlayerManager::addPlayerForGuildBossBattle() {
    if (const auto& build = modeHooks().guildBossArmy) build(*this);
}

void PlayerManager::addPlayerForGuildDungeonBattle() {
    if (const auto& build = modeHooks().guildDungeonArmy) build(*this);
}
