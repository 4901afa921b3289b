// The mail box's claims.
#include "lobby/MailActions.h"

#include <json/json.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "battle/GameManager.h"
#include "online/ActionSteps.h"
#include "online/HttpRequestInfo.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/MailInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/PassItems.h"
#include "store/StoreManager.h"

namespace {

using Refusal = ActionResult::Refusal;

constexpr int kMailLogType = 9;
// Item ids of the assets (data kind 27): the claim reply sets their counters.
constexpr int kAssetKind = 27;

UserDataManager* mailActionsPlayer() { return UserDataManager::Instance(); }
HttpRequestInfo* mailActionsClient() { return HttpRequestInfo::Instance(); }

bool claimSucceeded(std::int64_t id) {
    const auto& ids = mailActionsClient()->rewardSuccessIds;
    return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The reply's claimed ids, for one pass over the whole list in its order. The server answers
// with the ids in the order they were sent, which is the list's: a cursor along the reply
// answers those mails with one sequential read each. A mail the cursor does not meet (one
// that was not claimed, or a reply in another order) asks a flat table probed in place, made
// at the first such mail (a node set costs an allocation per id and a scattered read per
// mail). Id 0 is never claimed.
class ClaimedIds {
public:
    explicit ClaimedIds(const std::vector<std::int64_t>& ids) : m_ids(ids) {}
    bool contains(std::int64_t id) {
        if (id == 0) return false;
        if (m_next < m_ids.size() && m_ids[m_next] == id) {
            ++m_next;
            return true;
        }
        if (m_slots.empty()) build();
        for (std::size_t at = slotOf(id);; at = (at + 1) & m_mask) {
            if (m_slots[at] == id) return true;
            if (m_slots[at] == 0) return false;
        }
    }

private:
    void build() {
        std::size_t size = 16;
        while (size < m_ids.size() * 2) size *= 2;
        m_slots.assign(size, 0);
        m_mask = size - 1;
        for (std::int64_t id : m_ids) {
            if (id == 0) continue;
            std::size_t at = slotOf(id);
            while (m_slots[at] != 0 && m_slots[at] != id) at = (at + 1) & m_mask;
            m_slots[at] = id;
        }
    }
    std::size_t slotOf(std::int64_t id) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }
    const std::vector<std::int64_t>& m_ids;
    std::size_t m_next = 0;  // the reply's next id in list order
    std::vector<std::int64_t> m_slots;
    std::size_t m_mask = 0;
};

void saveClaimedRecords() {
    UserDataManager* user = mailActionsPlayer();
    user->getItemInfo()->save();
    if (StoreManager* store = user->getStoreManager()) store->save();
    if (PlayerBattleInfo* profile = user->getPlayerBattleInfo()) {
        profile->saveUnitData();
        if (SkillBattleInfo* skills = profile->getSkillBattleInfo()) skills->saveSkillInfo();
        if (CostumeManager* costumes = profile->getCostumeManager()) costumes->save();
    }
}

// What a claim learns once per item id rather than once per reward: whether the id is an
// asset, its member of the claim's log object and the amount logged there so far, written
// into the member by flush(). A claim-all of thousands of mails mostly pays a handful of ids.
class ClaimedItems {
public:
    // sumAmounts: a later reward of an id adds to the amount logged, else replaces it.
    ClaimedItems(Json::Value& log, bool sumAmounts) : m_log(log), m_sum(sumAmounts) {}
    // Logs one reward's amount; whether the id is an asset.
    bool log(const RXCryptoInteger& itemId, long long amount) {
        const bool word = itemId.value.fitsLong();
        const long id = word ? static_cast<long>(itemId.value.get()) : 0;
        if (word)
            for (Known& k : m_known)
                if (k.id == id) {
                    k.amount = m_sum ? k.amount + amount : amount;
                    return k.asset;
                }
        const bool asset = GameManager::getDataKind(itemId) == kAssetKind;
        // One lookup: a new member starts as null, which reads as 0.
        Json::Value& logged = m_log[itemId.str()];
        const long long total = m_sum ? logged.asInt64() + amount : amount;
        if (word && m_known.size() < kKnownIds)
            m_known.push_back(Known{id, asset, &logged, total});
        else
            logged = Json::Int64(total);
        return asset;
    }
    // The amounts held back, into the log object.
    void flush() {
        for (const Known& k : m_known) *k.logged = Json::Int64(k.amount);
    }

private:
    static constexpr std::size_t kKnownIds = 16;
    struct Known {
        long id;
        bool asset;
        Json::Value* logged;  // a member keeps its place while others are added
        long long amount;
    };
    Json::Value& m_log;
    bool m_sum;
    std::vector<Known> m_known;
};

// Grants one mail's rewards under "M" + its id and logs them; the number granted. An asset is
// only logged and shown (the claim reply set its counter), and a pass item among them acts on
// its time pass.
int grantMailRewards(ActionResult& result, const MailInfo& mail, ClaimedItems& items) {
    char text[24] = {'M'};
    const std::string tag(text, std::to_chars(text + 1, text + sizeof text, mail.mailId).ptr);
    int granted = 0;
    for (const REWARD_INFO& reward : mail.rewards) {
        if (items.log(reward.itemId, reward.amount.getInt64()))
            takeServerGrantedReward(reward.itemId, reward.amount, tag);
        else
            RX::payReward(reward.itemId, reward.amount, tag);
        result.rewards.push_back(reward);
        ++granted;
    }
    return granted;
}

}  // namespace

ActionResult claimMail(MailInfo& mail, const std::string& title) {
    if (!claimSucceeded(mail.mailId)) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    mail.status = 1;
    openPowerBracket(result);
    RXShell& shell = RXShell::get();
    shell.resetRewards();
    Json::Value log(Json::objectValue);
    log["ID"] = Json::Int64(mail.mailId);
    ClaimedItems items(log, false);
    grantMailRewards(result, mail, items);
    items.flush();
    shell.showRewards(title);
    saveClaimedRecords();
    LogManager::Instance()->add(kMailLogType, log);
    closePowerBracket(result);
    result.applied = true;
    return result;
}

ActionResult claimAllMails(const std::string& title) {
    UserDataManager* user = mailActionsPlayer();
    RXShell& shell = RXShell::get();
    shell.resetRewards();
    ActionResult result;
    Json::Value log(Json::objectValue);
    int granted = 0;
    ClaimedIds claimed(mailActionsClient()->rewardSuccessIds);
    std::int64_t lastId = 0;
    ClaimedItems items(log, true);
    for (const auto& mail : user->mailList) {
        if (!mail || mail->mailId == 0 || !claimed.contains(mail->mailId)) continue;
        lastId = mail->mailId;
        mail->status = 1;
        // Summed per item id over the mails: the log tells what the claim paid in all.
        granted += grantMailRewards(result, *mail, items);
    }
    items.flush();
    // The log names the last mail claimed.
    if (lastId != 0) log["ID"] = Json::Int64(lastId);
    if (granted == 0) return ActionResult::refused(Refusal::NotAllowed);
    LogManager::Instance()->add(kMailLogType, log);
    shell.showRewards(title);
    user->checkUpgrade();
    saveClaimedRecords();
    result.applied = true;
    return result;
}

void uploadMailChanges() { actionsteps::upload(); }
