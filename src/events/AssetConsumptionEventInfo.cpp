// AssetConsumptionEventInfo: the spending events' tables, counting, notices and document.
#include "events/AssetConsumptionEventInfo.h"

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "events/EventManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {

// Turns the spending of one asset into quest progress, a running total, notices and a saved
// document. initQuest rebuilds the state from the kind's tables, load then lays the saved values
// over it by position, and checkUpgrade works out the current step that updateQuest needs before a
// spend can reach a quest. Kinds 7 and 9 write a document of their own, while the shared kinds
// hand saving to the event manager. The score owed to the ranking board is kept beside the total,
// so that it outlives a restart.
enum QuestColumn : int { COL_STEP = 0, COL_TYPE = 1, COL_ASSET = 2, COL_GOAL = 3, COL_REWARD = 4, COL_TEXT = 5 };
constexpr int kColPackageId = 1;
constexpr const char* kTotalKey = "TO";
constexpr const char* kShopKey = "LEGEND_SHOP";
constexpr const char* kOwedScoreKey = "SCORE";

// Accepts digits alone, so load can hand the text to a big number: "1400" passes, while "", "-5",
// "1,400" and a JSON number are refused.
bool decimalText(const Json::Value& v) {
    return v.isString() && !v.asString().empty() && v.asString().find_first_not_of("0123456789") == std::string::npos;
}

// The search resumes behind the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must not be empty, since an empty text is found at every position and
// the loop would not end.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// Holding exactly the price is enough. Whether the goods were already bought is not looked at
// here; checkUpgrade tests that first.
bool LegendryShopGoods::isCanBuyGoods() const {
    const RXInteger held =
        UserDataManager::Instance()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(priceItem.getInt()));
    return held >= priceAmount.get();
}

// The base gets no save name because the kind is not known yet; initQuest sets it.
AssetConsumptionEventInfo::AssetConsumptionEventInfo() : KeptEventInfo(nullptr, kPackageSets) {}

// The rankers are raw pointers owned by this object, whereas the podium entries free themselves
// through shared_ptr.
AssetConsumptionEventInfo::~AssetConsumptionEventInfo() {
    for (BattleRankingInfo* row : topRankers) delete row;
}

// The shared kinds are numbered from 1 in their table names: kind 10 reads "consumptionevent1" and
// kind 18 "consumptionevent9".
std::string AssetConsumptionEventInfo::questTableName(int kind) {
    if (kind == 7) return "manastoneconsumptionevent";
    if (kind == 9) return "manastoneconsumptionevent2";
    if (kind >= kFirstSharedKind && kind <= kLastSharedKind)
        return "consumptionevent" + std::to_string(kind - kFirstSharedKind + 1);
    return "";
}

// Same numbering as questTableName, so kind 12 pairs "consumptionevent3" with
// "consumptionpackage3". A change to one numbering has to be made in both.
std::string AssetConsumptionEventInfo::packageTableName(int kind) {
    if (kind == 7) return "manastonepackage";
    if (kind == 9) return "manastonepackage2";
    if (kind >= kFirstSharedKind && kind <= kLastSharedKind)
        return "consumptionpackage" + std::to_string(kind - kFirstSharedKind + 1);
    return "";
}

// The save group counts for the shared kinds alone; a group other than 0 and 1 has no board and
// gives "".
std::string AssetConsumptionEventInfo::rankingBoard() const {
    if (!isShared() || saveGroup == 0) return "consume";
    return saveGroup == 1 ? "consume2" : "";
}

// Stores a copy of the total as it stands now, so later spending does not alter the owed score. It
// is saved at once, because a score kept in memory alone would be lost with the process.
void AssetConsumptionEventInfo::oweBoardScore() {
    owedBoardScore = totalSpent.str();
    save();
}

// With nothing owed it returns early and spares a save.
void AssetConsumptionEventInfo::boardScoreSent() {
    if (!owedBoardScore) return;
    owedBoardScore.reset();
    save();
}

// The kind must be set before this call, as the save name and the table names follow from it. The
// progress, the total and the bought flags go back to their start values here, so load has to come
// afterwards.
void AssetConsumptionEventInfo::initQuest() {
    if (kind == 7) m_saveName = NetDataManager::SAVE_FILE_NAME_event_asset_consume;
    if (kind == 9) m_saveName = NetDataManager::SAVE_FILE_NAME_event_asset_consume2;
    if (isShared()) m_sharedSaveName = EventManager::sharedSaveName(kind);
    assetType = 0;
    clearCount = 0;
    questDay = app::FTDefaultDayTime(app::FTGetNow());
    totalSpent = 0;
    quests.clear();
    packages.clear();

    const RXExcel texts("string_event_" + GameManager::languageCode());
    const RXExcel table(questTableName(kind));
    for (int row = 0; row < table.rowCount; ++row) {
        // The asset is read from the first row alone. An empty table leaves it 0, and updateQuest
        // then counts nothing.
        if (row == 0) assetType = table.getInt(0, COL_ASSET);
        auto quest = std::make_unique<QuestInfo>();
        quest->set(QuestInfo::ID, table.getInt(row, COL_STEP));
        quest->set(QuestInfo::KIND, table.getInt(row, COL_TYPE));
        quest->set(QuestInfo::GOAL, table.getInt(row, COL_GOAL));
        quest->setReward(table.getInt(row, COL_REWARD));
        // The goal is written into the text with separators, so a goal of 1000 shows as 1,000 in
        // place of the mark.
        quest->texts[0] = replaceAll(texts.getString(table.getInt(row, COL_TEXT)), "#VALUE#",
                                     RXUtil::addComma(RXInteger(table.getInt(row, COL_GOAL))));
        quests.push_back(std::move(quest));
    }
    const RXExcel packageTable(packageTableName(kind));
    for (int row = 0; row < packageTable.rowCount; ++row)
        packages.push_back(std::make_unique<EventPackageInfo>(
            PackageManager::Instance()->getPackage(packageTable.getInt(row, kColPackageId)), row));

    legendShop.clear();
    const RXExcel shop("lengendryshop");
    for (int row = 0; row < shop.rowCount; ++row) {
        auto goods = std::make_unique<LegendryShopGoods>();
        goods->id = shop.getInt(row, 0);
        goods->value1 = shop.getInt(row, 1);
        goods->reward.itemId = shop.getInt(row, 2);
        goods->reward.amount = shop.getInt(row, 3);
        goods->priceItem = shop.getInt(row, 4);
        goods->priceAmount = shop.getInt(row, 5);
        legendShop.push_back(std::move(goods));
    }
    rankRewards.clear();
    const RXExcel bands("consumptionrankreward");
    for (int row = 0; row < bands.rowCount; ++row) {
        // The same pairs rule as a quest's rewards.
        QuestInfo group;
        // A temporary quest unpacks the reward id, and the band below copies the resulting list.
        group.setReward(bands.getInt(row, 2));
        EventRankReward band;
        band.rankFrom = bands.getInt(row, 0);
        band.rankTo = bands.getInt(row, 1);
        band.rewardCount = group.rewardCount;
        for (int i = 0; i < group.rewardCount; ++i) band.rewards[static_cast<std::size_t>(i)] = group.rewards[i];
        rankRewards.push_back(band);
    }
}

// The total grows with each counted spend, even when no quest is open. Quest progress depends on
// currentStep, so checkUpgrade must have run since the quests were built.
bool AssetConsumptionEventInfo::updateQuest(int itemType, long long amount) {
    if (amount >= 0 || itemType != assetType || assetType == 0) return false;
    const RXInteger spent(-amount);
    totalSpent += spent;
    for (const std::unique_ptr<QuestInfo>& quest : quests) {
        if (quest->get(QuestInfo::ID) != currentStep || quest->get(QuestInfo::KIND) != kSpendQuest) continue;
        // Not capped: the row shows 1,400/1,000.
        if (quest->get(QuestInfo::PROGRESS) < quest->get(QuestInfo::GOAL)) quest->add(QuestInfo::PROGRESS, spent);
    }
    return true;
}

// Derives everything from the quests, packages and goods, so it can be called again after any
// change to them. The step must be found first, because the loops below look at that step's quests
// alone.
void AssetConsumptionEventInfo::checkUpgrade() {
    noticeFlag = 0;
    questReady = 0;
    currentStep = 0;
    clearCount = 0;
    if (!quests.empty()) {
        // The last quest's step is the fallback, so a finished event stays on its final step.
        // Otherwise the first quest with an untaken reward decides.
        currentStep = quests.back()->get(QuestInfo::ID).getInt();
        for (const std::unique_ptr<QuestInfo>& quest : quests) {
            if (quest->get(QuestInfo::REWARD_TAKEN) == 0) {
                currentStep = quest->get(QuestInfo::ID).getInt();
                break;
            }
        }
    }
    int rewarded = 0;
    for (const std::unique_ptr<QuestInfo>& quest : quests) {
        if (quest->get(QuestInfo::ID) != currentStep) continue;
        if (quest->get(QuestInfo::KIND) == kStepQuest) {
            // The completion quest's progress is the number of rewards taken from the step's
            // quests before it. It therefore has to stand last in its step: with three spend
            // quests of which two are claimed, it gets 2.
            quest->set(QuestInfo::PROGRESS, rewarded);
            clearCount = rewarded;
        } else if (quest->get(QuestInfo::REWARD_TAKEN) == 1) {
            ++rewarded;
        }
        if (quest->isCanReward()) questReady = 1;
    }
    bool anySet = false;
    for (int set = 0; set < kPackageSets; ++set) {
        PackageDailyReward& reward = packageDailyRewards[static_cast<std::size_t>(set)];
        reward.claimable = reward.rewardCount > 0 && isCanPackageDailyRewardOf(set) ? 1 : 0;
        if (reward.claimable) anySet = true;
    }
    noticeFlag = questReady || anySet ? 1 : 0;
    legendShopNotice = 0;
    for (const std::unique_ptr<LegendryShopGoods>& goods : legendShop) {
        goods->affordable = 0;
        // The flag was cleared just above, so goods that were bought or have become too dear lose
        // their mark.
        if (goods->bought == 1 || !goods->isCanBuyGoods()) continue;
        goods->affordable = 1;
        legendShopNotice = 1;
    }
}

// The shared kinds have no save name of their own from initQuest; the manager writes the document
// of their save group.
void AssetConsumptionEventInfo::save() {
    if (isShared()) {
        UserDataManager::Instance()->getEventManager()->saveAssetConsume(saveGroup);
        return;
    }
    KeptEventInfo::save();
}

Json::Value AssetConsumptionEventInfo::getSaveData() {
    Json::Value document = KeptEventInfo::getSaveData();
    Json::Value status(Json::arrayValue);
    for (const std::unique_ptr<QuestInfo>& quest : quests) {
        // Each quest is a pair of progress and reward flag without its id. Load matches the pairs
        // by table order, so reordering the quest table would move saved progress to other quests.
        Json::Value entry(Json::arrayValue);
        entry.append(static_cast<Json::Int64>(quest->get(QuestInfo::PROGRESS).getInt64()));
        entry.append(quest->get(QuestInfo::REWARD_TAKEN).getInt());
        status.append(entry);
    }
    document["QUEST"] = Json::Value(Json::objectValue);
    document["QUEST"]["STATUS"] = status;
    document["QUEST"]["TIME"] = static_cast<Json::UInt64>(app::FT2ULL(questDay));
    // The total is written as decimal text, the form load accepts.
    document[kTotalKey] = totalSpent.str();
    Json::Value shop(Json::arrayValue);
    // Bought flags are stored in shop table order, again without ids.
    for (const std::unique_ptr<LegendryShopGoods>& goods : legendShop) shop.append(static_cast<int>(goods->bought));
    document[kShopKey] = shop;
    // The kept document may still hold a score sent since.
    if (owedBoardScore)
        document[kOwedScoreKey] = *owedBoardScore;
    else
        document.removeMember(kOwedScoreKey);
    return document;
}

// Needs the event id set and initQuest done, since values are laid onto quests and goods that
// already exist.
void AssetConsumptionEventInfo::load(Json::Value document) {
    if (!document.isObject()) return;
    if (!document["ID"].isInt() || document["ID"].asInt() != id) {
        // A new event under the same save name: its shop, its package counts and its total
        // start afresh (the store keeps the counts).
        for (const std::unique_ptr<LegendryShopGoods>& goods : legendShop) goods->bought = 0;
        totalSpent = 0;
        owedBoardScore.reset();
        resetPackageBuyCounts();
        return;
    }
    KeptEventInfo::load(document);
    const Json::Value& quest = document["QUEST"];
    if (quest.isObject()) {
        const Json::Value& status = quest["STATUS"];
        if (status.isArray()) {
            for (Json::ArrayIndex i = 0; i < status.size() && i < quests.size(); ++i) {
                const Json::Value& entry = status[i];
                // A malformed pair is skipped and its quest keeps the built values; the pairs
                // after it are still read.
                if (!entry.isArray() || entry.size() < 2 || !entry[0].isInt64() || !entry[1].isInt()) continue;
                quests[i]->set(QuestInfo::PROGRESS, RXInteger(static_cast<long long>(entry[0].asInt64())));
                quests[i]->set(QuestInfo::REWARD_TAKEN, entry[1].asInt());
            }
        }
        if (quest["TIME"].isUInt64()) questDay = app::ULL2FT(quest["TIME"].asUInt64());
    }
    const Json::Value& total = document[kTotalKey];
    // Unlike the quests, the total does not keep its old value: a missing or malformed text leaves
    // 0.
    totalSpent = 0;
    if (decimalText(total)) totalSpent = total.asString();
    const Json::Value& owed = document[kOwedScoreKey];
    owedBoardScore.reset();
    if (decimalText(owed)) owedBoardScore = owed.asString();
    const Json::Value& shop = document[kShopKey];
    if (shop.isArray())
        for (Json::ArrayIndex i = 0; i < shop.size() && i < legendShop.size(); ++i)
            if (shop[i].isInt()) legendShop[i]->bought = static_cast<unsigned char>(shop[i].asInt() == 1 ? 1 : 0);
}
