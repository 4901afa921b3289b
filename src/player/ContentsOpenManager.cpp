/*
 * Builds one entry per content row, holds the reward and tutorial flags, and passes open contents
 * on to listeners. init() has to run before load(), because load() fills existing entries by
 * position and would find none. Loading a save and finishing a tutorial both lead to
 * checkUpgrade(), which announces the open contents through openFeature(). The save holds just two
 * flags per entry plus the tutorial flags; other entry data is read from the tables again.
 */
#include "player/ContentsOpenManager.h"

#include <algorithm>

#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/SaveQueue.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {

constexpr const char* kSaveName = "contents_open";

// "contentopentable" columns.
constexpr int kColCondition = 0;
constexpr int kColFlag = 1;
constexpr int kColDays = 2;
constexpr int kColAccountLevel = 3;
constexpr int kColRewardGroup = 7;
constexpr int kColNameRow = 8;
constexpr int kColDescRow = 9;
constexpr int kTextColCode = 0;
// "rewardtable": column 0 the group, then (id, amount) in columns (1, 2) to (11, 12).
constexpr int kRewardColGroup = 0;

// Missing, null, text or fractional values give the fallback, so a damaged document cannot make
// asInt() throw.
int intOr(const Json::Value& v, int fallback) { return v.isInt() ? v.asInt() : fallback; }

}  // namespace

// Entries are destroyed and rebuilt, so pointers taken earlier from getContentsOpenInfo() dangle
// after a second call. Listeners stay registered.
void ContentsOpenManager::init() {
    const std::string language = TableRegistry::languageCode();
    RXExcel table("contentopentable");
    RXExcel names("string_contentopenname_" + language);
    RXExcel descriptions("string_contentopendesc_" + language);
    const RXExcel& rewards = TableRegistry::Instance()->getTable("rewardtable");

    m_entries.clear();
    for (int j = 0; j < table.rowCount; ++j) {
        auto e = std::make_unique<ContentsOpenInfo>();
        e->set(ContentsOpenInfo::INDEX, j);
        e->set(ContentsOpenInfo::CONDITION, table.getInt(j, kColCondition));
        // Slots 2 to 5 are columns 3 to 6.
        for (int s = ContentsOpenInfo::ACCOUNT_LEVEL; s <= ContentsOpenInfo::VALUE_5; ++s)
            e->set(s, table.getInt(j, kColAccountLevel + s - ContentsOpenInfo::ACCOUNT_LEVEL));
        e->set(ContentsOpenInfo::DAYS, table.getInt(j, kColDays));
        e->code = table.getString(j, kTextColCode);
        e->name = names.getString(table.getInt(j, kColNameRow));
        e->description = descriptions.getString(table.getInt(j, kColDescRow));
        e->flag = table.getInt(j, kColFlag) != 0 ? 1 : 0;
        e->secondFlag = 0;

        // With a negative row the loop below never runs and rewardCount stays 0.
        const int row = rewards.findRow(kRewardColGroup, table.getInt(j, kColRewardGroup));
        for (int k = 0; row >= 0 && k < ContentsOpenInfo::kMaxRewards; ++k) {
            const int id = rewards.getInt(row, 2 * k + 1);
            const int amount = rewards.getInt(row, 2 * k + 2);
            // Unusable pairs are skipped without leaving a gap: (5, 10), (0, 0), (7, 3) fill
            // rewards 0 and 1, and rewardCount ends at 2.
            if (id <= 0 || amount <= 0) continue;
            REWARD_INFO& r = e->rewards[e->rewardCount++];
            r.itemId = id;
            r.amount = amount;
        }
        m_entries.push_back(std::move(e));
    }
    m_tutorialDone.fill(1);
}

bool ContentsOpenManager::isContensOpen(ContentsOpenInfo*) const { return true; }
bool ContentsOpenManager::isContensOpen(int) const { return true; }

ContentsOpenInfo* ContentsOpenManager::getContentsOpenInfo(int index) const {
    if (index < 0 || index >= getCount()) return nullptr;
    return m_entries[static_cast<std::size_t>(index)].get();
}

// 0 stands for an unknown index as well as for less than a second left, so callers that must tell
// them apart check the entry first.
long long ContentsOpenManager::getRemainTime(int index) const {
    const ContentsOpenInfo* e = getContentsOpenInfo(index);
    return e ? e->getRemainTime() : 0;
}

std::string ContentsOpenManager::getRemainTimeDesc(int index) const {
    const ContentsOpenInfo* e = getContentsOpenInfo(index);
    if (!e) return std::string();
    const long long remain = std::max(0LL, e->getRemainTime());
    return RXUtil::replaceString(e->description, "[TIME]", RXUtil::TimeToString6(remain));
}

void ContentsOpenManager::setOpenDescStrPopup(int index) const {
    const ContentsOpenInfo* e = getContentsOpenInfo(index);
    if (!e) return;
    const std::string text =
        RXUtil::replaceString(RXStringTable::text(kTextLockedFeature), "[desc]", "<cffbb00>" + e->description + "</c>");
    RXShell::get().showPopup(0, 0, text, 0.0f);
}

// Two passes keep index order inside each group: received flags 1, 0, 1, 0 give the order 1, 3, 0,
// 2. The list lives in the player state, which is why a const method can rewrite it.
void ContentsOpenManager::getClearList() const {
    std::vector<int>& order = UserDataManager::Instance()->contentsOrder;
    order.clear();
    for (const auto& e : m_entries) {
        if (e->get(ContentsOpenInfo::REWARD_RECEIVED) == 0)
            order.push_back(static_cast<int>(e->get(ContentsOpenInfo::INDEX).get()));
    }
    for (const auto& e : m_entries) {
        if (e->get(ContentsOpenInfo::REWARD_RECEIVED) != 0)
            order.push_back(static_cast<int>(e->get(ContentsOpenInfo::INDEX).get()));
    }
}

// Each call announces the open contents again, not just newly opened ones, so listeners have to
// cope with hearing the same index repeatedly.
void ContentsOpenManager::checkUpgrade() {
    for (const auto& e : m_entries) {
        if (isContensOpen(e.get())) openFeature(static_cast<int>(e->get(ContentsOpenInfo::INDEX).get()));
    }
}

// Listeners run inside the loop over the vector, so none may register another from its callback:
// growth would invalidate the iteration.
void ContentsOpenManager::openFeature(int index) {
    for (const OpenListener& listener : m_openListeners) listener(index);
}

void ContentsOpenManager::save() const {
    Json::Value document(Json::objectValue);
    Json::Value& contents = document["CONTENTS"] = Json::Value(Json::arrayValue);
    // Position is the only link between a saved pair and its content, so reordering or inserting
    // table rows would shift old flags onto other contents.
    for (const auto& e : m_entries) {
        Json::Value element(Json::arrayValue);
        element.append(static_cast<int>(e->get(ContentsOpenInfo::REWARD_RECEIVED).get()));
        element.append(static_cast<int>(e->secondFlag));
        contents.append(element);
    }
    Json::Value& tutorial = document["TUTORIAL"] = Json::Value(Json::arrayValue);
    for (unsigned char done : m_tutorialDone) tutorial.append(static_cast<int>(done));
    SaveQueue::get().setSaveData(kSaveName, document);
}

bool ContentsOpenManager::load(const Json::Value& document) {
    // Only an object has keys to read; jsoncpp's operator[] throws on other kinds.
    if (document.isObject()) {
        const Json::Value& contents = document["CONTENTS"];
        if (contents.isArray()) {
            // The smaller count wins: a save with 10 pairs read into 12 entries leaves entries 10
            // and 11 untouched.
            const Json::ArrayIndex n = std::min(contents.size(), static_cast<Json::ArrayIndex>(getCount()));
            for (Json::ArrayIndex i = 0; i < n; ++i) {
                const Json::Value& element = contents[i];
                if (!element.isArray()) continue;
                ContentsOpenInfo* e = m_entries[i].get();
                e->set(ContentsOpenInfo::REWARD_RECEIVED, intOr(element[0], 0));
                e->secondFlag = intOr(element[1], 0) == 1 ? 1 : 0;
            }
        }
        const Json::Value& tutorial = document["TUTORIAL"];
        if (tutorial.isArray()) {
            // A position present marks the tutorial done, whatever it holds.
            const Json::ArrayIndex n = std::min(tutorial.size(), static_cast<Json::ArrayIndex>(kTutorials));
            for (Json::ArrayIndex i = 0; i < n; ++i) m_tutorialDone[i] = 1;
        }
    }
    // Runs even when nothing could be read, so the listeners still hear the open contents. They
    // must be registered before load() to catch this.
    checkUpgrade();
    return true;
}

bool ContentsOpenManager::setTutorial(TUTORIAL_IDX index) {
    if (!validTutorial(index)) return false;
    RXShell& shell = RXShell::get();
    if (shell.lobbyPopupOpen()) return false;
    if (m_tutorialDone[index]) return false;
    if (shell.dialogueRunning()) return false;
    // Looked up when it runs: the overlay may outlive this player state.
    shell.startDialogue(index, true,
                        [index] { UserDataManager::Instance()->getContentsOpenManager()->setDoneTutorial(index); });
    return true;
}

// The flag is set before save() so that the queued document already contains it. A repeated call
// changes no flag but notifies and saves again.
void ContentsOpenManager::setDoneTutorial(TUTORIAL_IDX index) {
    if (!validTutorial(index)) return;
    m_tutorialDone[index] = 1;
    checkUpgrade();
    save();
}

bool ContentsOpenManager::getDoneTutorial(TUTORIAL_IDX index) const {
    return validTutorial(index) && m_tutorialDone[index] != 0;
}
