/*
 * Takes the magic box from one level to the next in stages: gold steps are paid, a timer runs on
 * the game clock, and completing it raises the level. LEVELUP_STATE holds the stage, and the
 * running timer becomes finished when getRemainTime is asked, not by itself. LEVEL picks the row
 * that calBaseStat copies into the other values, so a change of LEVEL has to be followed by that
 * call before the notices are worked out. init fills the level table and the option list that load
 * relies on, so it has to run first.
 */
#include "store/MagicBoxManager.h"

#include <algorithm>

#include "engine/RXStringTable.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/LogManager.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {

// "magicboxtable1"
constexpr int kColLevel = 0;
constexpr int kColLook = 2;
constexpr int kColGearLevelMin = 3;
constexpr int kColGearLevelBound = 4;
constexpr int kColFirstWeight = 5;
constexpr int kColStepsNeeded = 17;
constexpr int kTextColGold = 0;
constexpr int kTextColDuration = 1;
// "treasutrboxautosummontable"
constexpr int kColOptionLevel = 0;
constexpr int kColOptionCount = 1;

// Signed, so that a time difference below zero compares and divides as a negative number in
// getRemainTime.
constexpr long long kTicksPerSecond = static_cast<long long>(app::FT_SECOND);
constexpr int kRepeatQuestBoxLevel = 5;

// Positions of "STATS".
enum Stats : int { kStatLevel, kStatSteps, kStatState, kStatEnd, kStatGrade, kStatOption };

UserDataManager* user() { return UserDataManager::Instance(); }

// The values of a new box, which a damaged document reads in their place.
constexpr int kNewLevel = 1;

}  // namespace

MagicBoxManager* MagicBoxManager::Instance() { return UserDataManager::Instance()->getMagicBoxManager(); }

MagicBoxManager* MagicBoxManager::existing() {
    UserDataManager* u = UserDataManager::existing();
    return u ? u->getMagicBoxManager() : nullptr;
}

MagicBoxManager::MagicBoxManager() { setStat(VALUES); }

void MagicBoxManager::init() {
    autoSellGrade = 0;
    optionIndex = 0;
    state = 0;
    open = 0;
    levelupEndTime = _FILETIME{};
    openedCount = RXInteger(0);
    hintDelay = 5.0f;
    hintFade = 0.0f;
    m_levelTable.release();
    m_levelTable.load("magicboxtable1", 0);
    set(LEVEL, kNewLevel);
    set(STEPS_PAID, 0);
    set(LEVELUP_STATE, kLevelupIdle);
    calBaseStat();
    setState(0);
    autoMode = 0;
    // Emptied first because the rows below are appended; a second init would otherwise list each
    // option twice.
    autoOptions.clear();
    const RXExcel options("treasutrboxautosummontable");
    for (int r = 0; r < options.rowCount; ++r) {
        MagicBoxAutoSummon o;
        o.count = static_cast<unsigned char>(options.getInt(r, kColOptionCount));
        o.level = static_cast<unsigned char>(options.getInt(r, kColOptionLevel));
        autoOptions.push_back(o);
    }
}

void MagicBoxManager::calBaseStat() {
    const RXExcel& t = m_levelTable;
    const int row = t.findRow(kColLevel, get(LEVEL).getInt());
    if (row < 0) return;
    set(STEPS_NEEDED, t.getInt(row, kColStepsNeeded));
    set(GEAR_LEVEL_MIN, t.getInt(row, kColGearLevelMin));
    set(GEAR_LEVEL_BOUND, t.getInt(row, kColGearLevelBound));
    set(DURATION, RXInteger(t.getString(row, kTextColDuration)) / 1000);
    set(LOOK, t.getInt(row, kColLook));
    levelupGold = RXInteger(t.getString(row, kTextColGold));
    levelupGold.setString();
    // Grade 0 reads column 5 and grade 11 column 16, the last one before the steps in column 17.
    for (int g = 0; g < kGrades; ++g) gradeWeights[static_cast<std::size_t>(g)] = t.getInt(row, kColFirstWeight + g);
}

int MagicBoxManager::getMaxLevel() {
    ContentsOpenManager* contents = user()->getContentsOpenManager();
    for (int content : kCapContents) {
        // A content with time left but no info does not end the search; the next one is asked.
        if (contents->getRemainTime(content) < 1) continue;
        if (ContentsOpenInfo* info = contents->getContentsOpenInfo(content))
            return info->getInt(ContentsOpenInfo::VALUE_3);
    }
    // Takes the last row as the highest level, so the table has to be sorted by level. With an
    // empty table the result is the current level, which makes isAtCap true and blocks start and
    // completion.
    return m_levelTable.rowCount > 0 ? m_levelTable.getInt(m_levelTable.rowCount - 1, kColLevel) : get(LEVEL).getInt();
}

bool MagicBoxManager::doLevelupGoldStep() {
    // The popup offers the step only here; the tutorial presses the same action at any time.
    if (get(LEVELUP_STATE) != kLevelupIdle || get(STEPS_PAID) >= get(STEPS_NEEDED)) return false;
    // The gold is taken in this call, so it comes before the step is counted; on false neither the
    // gold nor the step has changed.
    if (!user()->checkAvailabilityGoods(ItemInfo::GOLD, levelupGold, true)) {
        RXShell::get().showPopup(0, 0, RXStringTable::text(kTextNotEnoughGold), 0.0f);
        return false;
    }
    add(STEPS_PAID, 1);
    // Set before forcedUpdate, which comes last in the gold step, the start and the completion so
    // that the new document is already in place.
    save();
    user()->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return true;
}

void MagicBoxManager::doLevelupStart() {
    if (get(LEVELUP_STATE) != kLevelupIdle || get(STEPS_PAID) < get(STEPS_NEEDED)) return;
    // The gold step does not ask for the cap, so the steps can be complete here while the level
    // may not rise; the box then stays idle until the cap does.
    if (isAtCap()) return;
    const int seconds = get(DURATION).getInt();
    // Stored as an end time rather than a remaining time, so the time spent outside the game
    // counts.
    levelupEndTime = app::FTAddSec(app::FTGetNow(), seconds);
    set(LEVELUP_STATE, kLevelupRunning);
    user()->doSendLocalPush(kLocalPushKind, seconds);
    save();
    sendLevelupLog("START", get(LEVEL).getInt());
    user()->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

long long MagicBoxManager::getRemainTime() {
    if (get(LEVELUP_STATE) != kLevelupRunning) return kNotRunning;
    const long long d = app::LocalFileTimeSubtract(levelupEndTime, app::FTGetNow());
    // Division cuts toward zero: 2.5 s left reads 2, and from just under 1 s before the end to
    // just under 1 s after it the result is 0 with the state still running. A result of 0 is
    // therefore no proof that the upgrade is finished; check LEVELUP_STATE.
    if (d > -kTicksPerSecond) return d / kTicksPerSecond;
    set(LEVELUP_STATE, kLevelupFinished);
    // Read once per upgrade: the next query finds the finished state and returns kNotRunning.
    return 0;
}

void MagicBoxManager::reduceLevelupTime(long long seconds) {
    const long long ticks = static_cast<long long>(app::FT2ULL(levelupEndTime)) - seconds * kTicksPerSecond;
    // Held at 0 because a negative value would turn into a huge unsigned time, far in the future.
    // The state stays as it is until getRemainTime is asked.
    levelupEndTime = app::ULL2FT(static_cast<unsigned long long>(std::max(0LL, ticks)));
}

void MagicBoxManager::doLevelupComplete() {
    if (get(LEVELUP_STATE) != kLevelupFinished) return;
    if (isAtCap()) return;
    const int from = get(LEVEL).getInt();
    HivePlugin* sdk = HivePlugin::Instance();
    // The event carries the level reached: leaving 1 sends "BoxLv2", leaving 9 sends "BoxLv10",
    // and from level 10 on none is sent.
    if (from == 1) {
        sdk->sendEvent("LevelupBOX");
        sdk->sendEvent("BoxLv2");
    } else if (from >= 2 && from <= 9) {
        sdk->sendEvent("BoxLv" + std::to_string(from + 1));
    }
    const int level = from + 1;
    set(LEVEL, level);
    set(STEPS_PAID, 0);
    set(LEVELUP_STATE, kLevelupIdle);
    levelupEndTime = _FILETIME{};
    user()->doCancelLocalPush(kLocalPushKind);
    // Needs the new LEVEL, and has to precede checkCanUpgrade, which compares against the steps
    // and gold cost loaded here.
    calBaseStat();
    checkCanUpgrade();
    user()->getProgressHooks().repeatQuest(kRepeatQuestBoxLevel, level);
    user()->getProgressHooks().report(ProgressAction::MagicBoxLevelUp, level);
    save();
    sendLevelupLog("DONE", level);
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

void MagicBoxManager::checkCanUpgrade() {
    // Called for its side effect: a timer that has run out becomes finished before the switch
    // reads the state.
    getRemainTime();
    const int level = get(LEVEL).getInt();
    const int cap = getMaxLevel();
    bool notice = false;
    switch (get(LEVELUP_STATE).getInt()) {
        case kLevelupIdle:
            if (get(STEPS_PAID) == get(STEPS_NEEDED))
                notice = level < cap;
            else
                notice = levelupGold < user()->getItemInfo()->get(ItemInfo::GOLD);
            break;
        case kLevelupFinished:
            notice = true;
            break;
        case kLevelupRunning:
            notice = user()->getItemInfo()->getAmount(ItemInfo::TIME_TICKET) > 0;
            break;
        default:
            break;
    }
    // Overrides the result of each state above, since neither a start nor a completion goes
    // through at the cap.
    if (level >= cap) notice = false;
    upgradeNotice = notice ? 1 : 0;

    newOptionNotice = 0;
    for (std::size_t i = 0; i < autoOptions.size(); ++i) {
        // Only options after the chosen one count: with index 1 chosen, reaching the level of
        // index 2 raises the notice, and choosing index 2 clears it at the next check.
        if (level >= autoOptions[i].level && static_cast<int>(i) > optionIndex) newOptionNotice = 1;
    }
}

int MagicBoxManager::getOpenCount() const {
    if (optionIndex >= autoOptions.size()) return 1;
    return autoOptions[optionIndex].count;
}

Json::Value MagicBoxManager::document() const {
    MagicBoxManager* self = const_cast<MagicBoxManager*>(this);
    Json::Value doc(Json::objectValue);
    Json::Value& stats = doc["STATS"] = Json::Value(Json::arrayValue);
    // The array is positional: the order of these appends has to match the Stats enum that load
    // reads by.
    stats.append(self->get(LEVEL).getInt());
    stats.append(self->get(STEPS_PAID).getInt());
    stats.append(self->get(LEVELUP_STATE).getInt());
    stats.append(Json::UInt64(app::FT2ULL(levelupEndTime)));
    stats.append(autoSellGrade);
    stats.append(static_cast<int>(optionIndex));
    doc["COUNT"] = Json::UInt64(openedCount.getUINT64());
    return doc;
}

void MagicBoxManager::save() const {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_magicBox, document());
}

bool MagicBoxManager::load(const Json::Value& doc) {
    using namespace jsonread;
    const Json::Value& stats = member(doc, "STATS");
    if (!stats.isArray()) return false;
    set(LEVEL, toInt(element(stats, kStatLevel), kNewLevel));
    set(STEPS_PAID, toInt(element(stats, kStatSteps), 0));
    set(LEVELUP_STATE, toInt(element(stats, kStatState), kLevelupIdle));
    levelupEndTime = app::ULL2FT(toUInt64(element(stats, kStatEnd), 0));
    autoSellGrade = toInt(element(stats, kStatGrade), 0);
    const int option = toInt(element(stats, kStatOption), 0);
    // Checked as an int before narrowing, as 300 would become 44 in an unsigned char. With the
    // option list still empty, any saved index reads 0.
    optionIndex = option >= 0 && option < static_cast<int>(autoOptions.size()) ? static_cast<unsigned char>(option) : 0;
    const Json::Value& count = member(doc, "COUNT");
    const std::string digits = toDecimalText(count, "");
    if (!digits.empty() && digits[0] != '-') openedCount = RXInteger(digits);
    calBaseStat();
    // An upgrade whose time ran out while the game was closed turns finished here.
    checkCanUpgrade();
    return true;
}

// "START" logs the level being left and "DONE" the level reached, so one upgrade from 4 gives 4
// and then 5.
void MagicBoxManager::sendLevelupLog(const char* key, int level) const {
    Json::Value payload(Json::objectValue);
    payload[key] = level;
    payload["OPEN_COUNT"] = Json::UInt64(openedCount.getUINT64());
    LogManager::Instance()->add(kGameLogType, payload);
}
