// RouletteEventInfo: the wheel's tables, spins, cycle, missions and document.
#include "events/RouletteEventInfo.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "engine/RXUtil.h"
#include "events/PrizePreview.h"
#include "events/QuestInfo.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {

enum RouletteEventInfoMissionColumn : int { ROULETTE_EVENT_INFO_COL_KIND = 1, ROULETTE_EVENT_INFO_COL_GOAL = 2, ROULETTE_EVENT_INFO_COL_TEXT = 3, ROULETTE_EVENT_INFO_COL_REWARD = 4 };
constexpr int kRouletteEventInfoColPackageId = 1;
constexpr int kLastFastSlot = 5;
constexpr float kTurns = 1080.0f, kLateSlotBack = 8.0f;

// The pairs of a "rewardtable" group, as a quest reads them.
std::vector<REWARD_INFO> rewardsOf(int group) {
    // A temporary quest does the table lookup. Just its first rewardCount entries are copied out,
    // and they are copied because the quest dies on return.
    QuestInfo q;
    q.setReward(group);
    return std::vector<REWARD_INFO>(q.rewards.begin(), q.rewards.begin() + q.rewardCount);
}

std::string rouletteEventInfoReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // search text is not replaced again. The search text must not be empty: it would match at
    // every position and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

ItemInfo* rouletteEventInfoItems() { return UserDataManager::Instance()->getItemInfo(); }

}  // namespace

void RouletteEventInfo::release() {
    // Rewards already copied to lastRewards survive this. loadData calls it before filling, so
    // loading again replaces the tables instead of appending to them.
    slots.clear();
    cumulative.clear();
}

void RouletteEventInfo::initQuest() {
    spinCount = 0;
    questDay = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -1, 0, 0, 0);
    quests.clear();
    packages.clear();
    const RXExcel texts("string_event_" + GameManager::languageCode());
    const RXExcel missions("luckroulettemissiontable");
    // Missions stay in row order. The save document stores their states by position alone, so
    // moving a table row hands its saved progress to another mission.
    for (int row = 0; row < missions.rowCount; ++row) {
        auto quest = std::make_unique<QuestInfo>();
        quest->set(QuestInfo::ID, row);
        quest->set(QuestInfo::KIND, missions.getInt(row, ROULETTE_EVENT_INFO_COL_KIND));
        quest->set(QuestInfo::GOAL, missions.getInt(row, ROULETTE_EVENT_INFO_COL_GOAL));
        quest->texts[0] = rouletteEventInfoReplaceAll(texts.getString(missions.getInt(row, ROULETTE_EVENT_INFO_COL_TEXT)), "#VALUE#",
                                     RXUtil::addComma(RXInteger(missions.getInt(row, ROULETTE_EVENT_INFO_COL_GOAL))));
        quest->setReward(missions.getInt(row, ROULETTE_EVENT_INFO_COL_REWARD));
        quests.push_back(std::move(quest));
    }
    const RXExcel packageTable("luckroulettepackagetable");
    for (int row = 0; row < packageTable.rowCount; ++row)
        packages.push_back(std::make_unique<EventPackageInfo>(
            PackageManager::Instance()->getPackage(packageTable.getInt(row, kRouletteEventInfoColPackageId)), row));
}

// Must run before load, as must initQuest: both zero the spin count, and load fills claimed flags
// and mission states just for entries that already exist.
void RouletteEventInfo::loadData() {
    spinCount = 0;
    specialWon = 0;
    const RXExcel wheel("luckroulette");
    release();
    for (int row = 0; row < wheel.rowCount; ++row) {
        auto slot = std::make_unique<RouletteOneInfo>();
        slot->value = wheel.getInt(row, 1);
        slot->rewards = rewardsOf(wheel.getInt(row, 2));
        slots.push_back(std::move(slot));
    }
    const RXExcel steps("cumulativecnttable");
    for (int row = 0; row < steps.rowCount; ++row) {
        auto step = std::make_unique<RouletteOneInfo>();
        step->value = steps.getInt(row, 0);
        step->rewards = rewardsOf(steps.getInt(row, 1));
        cumulative.push_back(std::move(step));
    }
    const RXExcel config("luckrouletteeventtable");
    spinCap = config.getInt(0, 0);
    setSpecialItem(config.getInt(0, 3));
}

void RouletteEventInfo::setSpecialItem(int itemId) {
    specialItemId = itemId;
    // A unit shows as its icon only.
    const PrizePreview preview = RX::prizePreviewOf(itemId, false);
    specialAni = preview.animation;
    // Any other kind gets 0, so the row of a wing set earlier does not linger.
    specialAniIndex = preview.kind == RX::kPrizeKindWing ? preview.row : 0;
}

// With weights 50,000, 30,000 and 20,000, draw 49,999 gives slot 0, draw 50,000 gives slot 1 (the
// sum 80,000 is the first above it) and draw 99,999 gives slot 2. The comparison is strict because
// draws start at 0; a slot of weight 0 is therefore never picked.
int RouletteEventInfo::slotOfDraw(int draw) const {
    long long sum = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        sum += slots[i]->value;
        if (sum > draw) return static_cast<int>(i);
    }
    return -1;
}

float RouletteEventInfo::slotAngle(int slot, int count) {
    // The division is on whole numbers, so the step is cut to full degrees: 10 slots are 36
    // degrees apart, 7 slots are 51. A count of 0 is caught before it can divide.
    return count > 0 ? static_cast<float>(slot * (360 / count)) : 0.0f;
}

float RouletteEventInfo::targetAngle(int slot, int count) {
    // Three full turns less the slot's angle, so the wheel stops with that slot turned back to the
    // start position. With 10 slots, slot 3 ends at 1080 - 108 = 972, and slot 7 at 1080 - 252 - 8
    // = 820, slots above 5 being set back 8 degrees more.
    return kTurns - slotAngle(slot, count) - (slot > kLastFastSlot ? kLateSlotBack : 0.0f);
}

// Reads the last slot, so slots must not be empty; doRoulette checks that before it draws.
void RouletteEventInfo::logSpecial() {
    Json::Value ids(Json::arrayValue);
    for (const REWARD_INFO& r : slots.back()->rewards)
        if (r.itemId.getInt() != 0) ids.append(r.itemId.getInt());
    Json::Value log(Json::objectValue);
    log["ID"] = id;
    log["GIVE_SPECIAL"] = ids;
    LogManager::Instance()->add(kLogType, log);
}

// Checks come first, then tickets and the spin count are settled for the whole batch, then each
// spin is drawn and paid, and last everything is saved. The outcome is final before the wheel
// starts to move; the animation just shows it.
void RouletteEventInfo::doRoulette(int n) {
    ItemInfo* held = rouletteEventInfoItems();
    // The tickets must cover the full request, even when the cap shortens it further down.
    if (held->get(static_cast<ItemInfo::ETYPE>(kTicket)) < n) return;
    // A wheel that cannot pick a slot for every draw spins nothing.
    long long weights = 0;
    for (const std::unique_ptr<RouletteOneInfo>& s : slots) weights += s->value;
    if (slots.empty() || weights < kWeightTotal) return;
    RXSound::Instance()->playEffect(kSound);
    const long long count = spinCount.getInt64(), cap = spinCap.getInt64();
    // The cap cuts the batch: at 95 spins of 100, a request for 10 becomes 5 and costs 5 tickets.
    // At the cap n falls to 0 or below, which is why the steps that follow guard against it.
    if (count + n > cap) n = static_cast<int>(cap - count);
    if (n > 0) held->add(static_cast<ItemInfo::ETYPE>(kTicket), -static_cast<long long>(n));
    RXShell::get().resetRewards();
    const long long after = count + std::max(0, n);
    // Stored before the draws, so the cap test inside the loop sees the total at the end of the
    // batch, not the number of the spin being made.
    spinCount = after;
    // One log entry for a batch that passes a multiple of ten: 8 to 13 spins logs 13 (0 < 1),
    // while 13 to 19 logs nothing (1 and 1).
    if (count / 10 < after / 10) {
        Json::Value log(Json::objectValue);
        log["ID"] = id;
        log["PLAY"] = static_cast<Json::Int64>(after);
        LogManager::Instance()->add(kLogType, log);
    }
    if (n < 1) return;
    lastRewards.clear();
    const int last = static_cast<int>(slots.size()) - 1;
    for (int spin = 0; spin < n; ++spin) {
        int chosen = slotOfDraw(RXRandomUtility::getRandomIntValue(0, kWeightTotal - 1, RXRandomUtility::m_randomEngine));
        // The weight check above already ensures that a draw up to 99,999 finds a slot. This keeps
        // -1 from being used as an index below.
        if (chosen < 0) chosen = last;
        // Once the special prize is won, the cycle no longer forces or logs it. Its slot can still
        // be drawn by weight and is paid like the others.
        if (!specialWon) {
            if (chosen == last) {
                specialWon = 1;
                logSpecial();
            } else if (spinCount.getInt64() >= cap) {
                // As spinCount is already the batch's end total, the guarantee falls on the first
                // spin of the batch that reaches the cap, which is also the one the wheel shows.
                chosen = last;
                specialWon = 1;
                logSpecial();
            }
        }
        // A batch turns the wheel just once, for its first spin. The start is the previous target
        // within one turn, so after a stop at 820 the wheel leaves from 100 without a jump. The
        // start must be read before target is overwritten.
        if (spin == 0) {
            const float start = static_cast<float>(static_cast<int>(target) % 360);
            target = targetAngle(chosen, static_cast<int>(slots.size()));
            angle = start;
            RXMath::setEasing(EaseOutCubic, &easing, start, target, 0.0f);
            lastSlot = chosen;
        }
        spinning = 1;
        for (const REWARD_INFO& r : slots[static_cast<std::size_t>(chosen)]->rewards)
            if (r.itemId.getInt() != 0) {
                RX::addBuyReward(r, kRewardTag);
                lastRewards.push_back(r);
            }
    }
    // Kept at once: a process ended while the wheel still turns keeps its spins.
    held->save();
    // The item save covers the spent tickets; this one covers the spin count and the special flag.
    // Both are needed before the upload is requested, or the two records could disagree after a
    // restart.
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

// Changes memory only. The caller has to save, or the next load brings the old cycle back.
// Missions, tickets and packages are left as they are.
void RouletteEventInfo::resetRoulette() {
    for (const std::unique_ptr<RouletteOneInfo>& s : cumulative) s->claimed = 0;
    spinCount = 0;
    specialWon = 0;
}

bool RouletteEventInfo::isCumulativeClaimable(std::size_t step) const {
    // A step past the end is simply not claimable, and reaching the threshold exactly is enough.
    return step < cumulative.size() && !cumulative[step]->claimed &&
           cumulative[step]->value <= spinCount.getInt64();
}

bool RouletteEventInfo::allCumulativeClaimed() const {
    // True as well when there are no steps at all.
    return std::all_of(cumulative.begin(), cumulative.end(),
                       [](const std::unique_ptr<RouletteOneInfo>& s) { return s->claimed != 0; });
}

long long RouletteEventInfo::getQuestRemainTime() {
    // Only the running wheel resets and saves: an ended one (another row of the table) shares
    // the save name and would write over the running wheel's document.
    if (!isOn()) return 0;
    const _FILETIME today = app::FTDefaultDayTime(app::FTGetNow());
    // The day only moves forward: with the clock set back, the missions keep their progress and
    // claims until the stored day has passed again. The day built by initQuest lies before today,
    // so the reset runs on the first check unless load has put in a later one.
    if (app::FT2ULL(questDay) < app::FT2ULL(today)) {
        for (const std::unique_ptr<QuestInfo>& q : quests) {
            q->set(QuestInfo::PROGRESS, 0);
            q->set(QuestInfo::REWARD_TAKEN, 0);
        }
        questDay = today;
        save();
    }
    return 0;
}

// The daily reset runs before the missions are looked at, so yesterday's finished missions raise
// no notice. Missions, the package's daily reward and held tickets can each set noticeFlag;
// questReady stands for missions alone.
void RouletteEventInfo::checkUpgrade() {
    noticeFlag = 0;
    getQuestRemainTime();
    questReady = 0;
    for (const std::unique_ptr<QuestInfo>& q : quests)
        if (q->isCanReward()) {
            questReady = 1;
            noticeFlag = 1;
            break;
        }
    packageDailyRewards[0].claimable =
        packageDailyRewards[0].rewardCount > 0 && isCanPackageDailyReward() ? 1 : 0;
    packageNotice = packageDailyRewards[0].claimable;
    if (packageNotice) noticeFlag = 1;
    if (!noticeFlag && rouletteEventInfoItems()->get(static_cast<ItemInfo::ETYPE>(kTicket)) > 0) noticeFlag = 1;
}

// Adds to each unfinished mission of the kind and stops at its goal: progress 8 of 10 with amount
// 5 becomes 10. Finished missions are passed over, so the result tells whether a mission was
// touched. Saving is left to the caller.
bool RouletteEventInfo::updateQuest(int missionKind, long long amount) {
    bool changed = false;
    for (const std::unique_ptr<QuestInfo>& q : quests) {
        if (q->get(QuestInfo::KIND).getInt() != missionKind) continue;
        const long long goal = q->get(QuestInfo::GOAL).getInt64();
        const long long progress = q->get(QuestInfo::PROGRESS).getInt64();
        if (progress >= goal) continue;
        q->set(QuestInfo::PROGRESS, RXInteger(std::min(goal, progress + amount)));
        changed = true;
    }
    return changed;
}

Json::Value RouletteEventInfo::getSaveData() {
    Json::Value document = KeptEventInfo::getSaveData();
    Json::Value status(Json::arrayValue);
    for (const std::unique_ptr<QuestInfo>& q : quests) {
        Json::Value entry(Json::arrayValue);
        // Order matters: load reads progress from place 0 and the taken flag from place 1, and
        // matches the pairs to missions by position.
        entry.append(static_cast<Json::Int64>(q->get(QuestInfo::PROGRESS).getInt64()));
        entry.append(static_cast<Json::Int64>(q->get(QuestInfo::REWARD_TAKEN).getInt64()));
        status.append(entry);
    }
    document["QUEST"] = Json::Value(Json::objectValue);
    document["QUEST"]["STATUS"] = status;
    document["QUEST"]["TIME"] = static_cast<Json::UInt64>(app::FT2ULL(questDay));
    document["STATUS"] = Json::Value(Json::arrayValue);
    document["STATUS"].append(static_cast<Json::Int64>(spinCount.getInt64()));
    Json::Value steps(Json::arrayValue);
    for (const std::unique_ptr<RouletteOneInfo>& s : cumulative) steps.append(static_cast<int>(s->claimed));
    document["CUMULATIVE"] = steps;
    document["SPECIAL_ITEM"] = static_cast<int>(specialWon);
    return document;
}

void RouletteEventInfo::save() { KeptEventInfo::save(); }

void RouletteEventInfo::load(Json::Value document) {
    // Needed before the key lookups, which JsonCpp allows just on objects or null. The document is
    // taken by value because looking up a missing key on a non-const value adds a null member.
    if (!document.isObject()) return;
    if (!document["ID"].isInt() || document["ID"].asInt() != id) {
        // An earlier wheel's document: this wheel's packages start unbought.
        resetPackageBuyCounts();
        return;
    }
    KeptEventInfo::load(document);
    const Json::Value& quest = document["QUEST"];
    if (quest.isObject()) {
        const Json::Value& status = quest["STATUS"];
        if (status.isArray())
            for (Json::ArrayIndex i = 0; i < status.size() && i < quests.size(); ++i) {
                const Json::Value& entry = status[i];
                // A malformed pair is skipped on its own; the pairs after it still load in their
                // places.
                if (!entry.isArray() || entry.size() < 2 || !entry[0].isIntegral() || !entry[1].isIntegral()) continue;
                quests[i]->set(QuestInfo::PROGRESS, RXInteger(static_cast<long long>(entry[0].asInt64())));
                quests[i]->set(QuestInfo::REWARD_TAKEN, entry[1].asInt64() != 0 ? 1 : 0);
            }
        if (quest["TIME"].isUInt64()) questDay = app::ULL2FT(quest["TIME"].asUInt64());
    }
    const Json::Value& status = document["STATUS"];
    // A negative or mistyped count is ignored and the present one kept.
    if (status.isArray() && !status.empty() && status[0].isIntegral() && status[0].asInt64() >= 0)
        spinCount = static_cast<long long>(status[0].asInt64());
    const Json::Value& steps = document["CUMULATIVE"];
    if (steps.isArray())
        for (Json::ArrayIndex i = 0; i < steps.size() && i < cumulative.size(); ++i)
            cumulative[i]->claimed = steps[i].isIntegral() && steps[i].asInt64() != 0 ? 1 : 0;
    const Json::Value& special = document["SPECIAL_ITEM"];
    if (special.isIntegral() || special.isBool()) specialWon = special.asBool() ? 1 : 0;
}
