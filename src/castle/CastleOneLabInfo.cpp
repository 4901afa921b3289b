/*
 * Takes one research line through idle, researching and finished, and derives its cost, time and
 * ability from the table row of its id. doLevelUpStart fixes the finish time, getRemainTime
 * notices when it has come, and doLevelupComplete raises the level. The cost and time used at a
 * start are those calBaseStat last stored, so it has to run after the id or level changes.
 */
#include "castle/CastleOneLabInfo.h"

#include <json/json.h>

#include "battle/GameManager.h"
#include "castle/CastleLabInfo.h"
#include "castle/CastleManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {
// "labtable" columns.
constexpr int kColIcon = 1;
constexpr int kColDisplayKind = 6;
constexpr int kCastleOneLabInfoColMaxLevel = 7;
constexpr int kColValue = 8;
constexpr int kColBaseMs = 9;
constexpr int kColStepMs = 10;
constexpr int kColCostItem = 11;
constexpr int kColBaseCost = 12;
constexpr int kColStepCost = 13;

CastleLabInfo* castleOneLabInfoLab() { return UserDataManager::Instance()->getCastleManager()->getLabInfo(); }
}  // namespace

CastleOneLabInfo::CastleOneLabInfo() {
    setStat(STAT_COUNT);
    ability.set(BuffInfo::SOURCE, BuffInfo::SOURCE_RESEARCH);
}

// Value, time and cost grow linearly with the level, and at level 0 the value is 0 while time and
// cost are the base columns. A base of 3600000 ms and a step of 90500 ms give 3600 + 2 x 90 = 3780
// seconds at level 2.
void CastleOneLabInfo::calBaseStat() {
    UserDataManager* user = UserDataManager::Instance();
    PlayerBattleInfo* profile = user->getPlayerBattleInfo();
    const RXInteger difficulty = profile->get(PlayerBattleInfo::DIFFICULTY);
    const RXInteger chapter = profile->get(PlayerBattleInfo::CHAPTER);
    const RXInteger stage = profile->get(PlayerBattleInfo::STAGE);
    // Every line counts as reached from the first stage on.
    const bool available =
        difficulty > 0 || (difficulty == 0 && chapter > 0) || (difficulty == 0 && chapter == 0 && stage >= 0);
    set(AVAILABLE, available ? 1 : 0);

    GameManager* tables = GameManager::Instance();
    const int id = get(ID).getInt();
    const int level = get(LEVEL).getInt();
    set(ICON, tables->getData(id, kColIcon));
    set(DISPLAY_KIND, tables->getData(id, kColDisplayKind));
    get(VALUE) = RXInteger(static_cast<long long>(level) * tables->getData(id, kColValue));
    set(MAX_LEVEL, tables->getData(id, kCastleOneLabInfoColMaxLevel));
    // Each division first: the step is whole seconds per level.
    const long long seconds = tables->getData(id, kColBaseMs) / 1000 +
                              static_cast<long long>(level) * (tables->getData(id, kColStepMs) / 1000);
    get(RESEARCH_SECONDS) = RXInteger(seconds);
    set(COST_ITEM, tables->getData(id, kColCostItem));
    get(COST_AMOUNT) = RXInteger(tables->getData(id, kColBaseCost) +
                                 static_cast<long long>(level) * tables->getData(id, kColStepCost));

    descText = tables->getDesc(id);
    requirementTitle = tables->getTable("string_difficultyname_" + GameManager::languageCode()).getString(0);
    requirementStage = "1 - 1";

    // The ability gets its id and level only here, so a changed level reaches it through this
    // method alone.
    ability.set(BuffInfo::SOURCE, BuffInfo::SOURCE_RESEARCH);
    ability.set(BuffInfo::DATA_ID, id);
    ability.set(BuffInfo::LEVEL, level);
    ability.calBaseStat(0);
}

bool CastleOneLabInfo::canLevelup() {
    if (isMaxLevel() || get(STATE) != STATE_IDLE) return false;
    const auto item = static_cast<ItemInfo::ETYPE>(get(COST_ITEM).getInt());
    return UserDataManager::Instance()->getItemInfo()->get(item) >= get(COST_AMOUNT).get();
}

bool CastleOneLabInfo::isMaxLevel() { return get(LEVEL) >= get(MAX_LEVEL); }

// With pay 0 the deduction and the guild report are skipped, yet canLevelup still requires the
// cost to be held.
void CastleOneLabInfo::doLevelUpStart(unsigned char pay) {
    if (!canLevelup()) return;
    UserDataManager* user = UserDataManager::Instance();
    const int cost = get(COST_AMOUNT).getInt();
    if (pay) {
        user->getItemInfo()->add(static_cast<ItemInfo::ETYPE>(get(COST_ITEM).getInt()), -static_cast<long long>(cost));
        user->getProgressHooks().guildMission(kGuildMissionKind, cost);
    }
    set(STATE, STATE_RESEARCHING);
    finishTime = app::FTAddSec(app::FTGetNow(), get(RESEARCH_SECONDS).getInt());

    Json::Value entry(Json::objectValue);
    entry[get(ID).str()] = "Start lv" + get(LEVEL).str();
    LogManager::Instance()->add(kLogType, entry);

    // The line's new state and the spent item are stored through different owners, so both save
    // before the upload is requested.
    castleOneLabInfoLab()->save();
    user->getItemInfo()->save();
    user->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

long long CastleOneLabInfo::getRemainTime() {
    // The division truncates toward zero: 1.9 seconds left gives 1 and keeps researching, 0.9
    // gives 0 and finishes. The new state is not saved here.
    const long long ticks = app::LocalFileTimeSubtract(finishTime, app::FTGetNow());
    const long long seconds = ticks / static_cast<long long>(app::FT_SECOND);
    // Only a running research finishes: an idle line's empty finish time lies in the past.
    if (seconds < 1 && get(STATE) == STATE_RESEARCHING) set(STATE, STATE_FINISHED);
    return seconds;
}

void CastleOneLabInfo::doLevelup() {
    add(LEVEL, 1);
    set(STATE, STATE_IDLE);
    // Runs after the level is raised, so that the stored cost, time and ability belong to the new
    // level.
    calBaseStat();
    finishTime = _FILETIME{};
}

void CastleOneLabInfo::doLevelupComplete() {
    if (get(STATE) != STATE_FINISHED) return;
    // Has to come before doLevelup, as showPowerChanged at the end reports the change made in
    // between.
    RXShell::get().beginPowerChange();
    doLevelup();
    castleOneLabInfoLab()->save();
    levelUpEffect = 1;
    levelUpTicker.reset(1);
    Json::Value entry(Json::objectValue);
    // Logs the level just reached, as a number; the entry made at the start holds the level before
    // it, as text.
    entry[get(ID).str()] = get(LEVEL).getInt();
    LogManager::Instance()->add(kLogType, entry);
    NetDataManager::Instance()->forcedUpdate(nullptr);
    // The new level's ability shows as a power change.
    RXShell::get().showPowerChanged();
}

// Taking 300 seconds off a research with 200 left puts the finish time 100 seconds into the past,
// which the next getRemainTime turns into a finished line.
void CastleOneLabInfo::reduceTime(int seconds) { finishTime = app::FTAddSec(finishTime, -seconds); }
