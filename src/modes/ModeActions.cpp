// The modes' player actions.
#include "modes/ModeActions.h"

#include <memory>
#include <string>

#include "engine/RXRandomUtility.h"
#include "engine/RXTime.h"
#include "growth/GemManager.h"
#include "guild/GuildInfo.h"
#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "online/ActionSteps.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/ProgressAction.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;
using namespace actionsteps;

UserDataManager* user() { return UserDataManager::Instance(); }
HttpManager* http() { return user()->getHttpManager(); }
GemManager* modeActionsGems() { return user()->getPlayerBattleInfo()->getGemManager(); }

// The tag logged with each dungeon reward, made from the kind's number: kind 2 gives "DR2". The
// reward box and the owed rewards use the same tag, so both paths log alike.
std::string tagOf(int kind) { return "DR" + std::to_string(kind); }

// What a start and a sweep report, by kind: the daily quest (0 none), the events' action (the
// dragon dungeon none), the guild mission (0 none).
struct Progress {
    int dailyQuest;
    // When false, action is never read, which is why the last row can name FenrirDungeon without
    // counting one.
    bool counted;
    ProgressAction action;
    int guildMission;
};
// Indexed by dungeon kind, so the rows must stay in the order of the DungeonInfo type values. Row
// 1, for example, counts daily quest 5, the DiaMineDungeon action and guild mission 8, while row 3
// has no daily quest and counts the action and mission 13.
const Progress kProgress[DungeonInfo::TYPES] = {{0, true, ProgressAction::FenrirDungeon, 11},
                                                {5, true, ProgressAction::DiaMineDungeon, 8},
                                                {6, true, ProgressAction::WitchHouseDungeon, 9},
                                                {0, true, ProgressAction::ManaStoneDungeon, 13},
                                                {0, true, ProgressAction::YggdrasilDungeon, 0},
                                                {0, true, ProgressAction::TrialDungeon, 0},
                                                {0, true, ProgressAction::ThorVaultDungeon, 0},
                                                {0, false, ProgressAction::FenrirDungeon, 0}};

// The repeat quests a won fight counts, with the level it opened (the one won).
constexpr int kDiaMineRepeatQuest = 3, kWitchHouseRepeatQuest = 4;

// Also indexed by kind. A null entry means addDungeonAdTicket sends no event for that kind but
// still grants the ticket.
const char* const kAdEvents[DungeonInfo::TYPES] = {nullptr,       "AD_DIAMine",      "AD_WitchHouse",  "AD_Maginstone",
                                                   "AD_LifeTree", "AD_TrialDungeon", "AT_ThorStorage", nullptr};

// The dungeon's rewards at that level into the reward box, granted as they go in.
void grantDungeonRewards(DungeonInfo& dungeon, int level, const std::function<int()>& thorRoll) {
    RXShell& shell = RXShell::get();
    // The box is emptied before anything is paid, so it holds this payout alone.
    shell.resetRewards();
    const int kind = dungeon.type();
    // Only the Thor vault uses level here. The other kinds pay dungeon.rewards as it stands, so
    // the caller has to bring the dungeon to the paid level with calBaseStat first.
    if (kind == DungeonInfo::THOR) {
        for (int id : makeThorGemRewards(dungeon, level, thorRoll)) RX::payReward(id, 1, tagOf(DungeonInfo::THOR));
    } else {
        for (auto& r : dungeon.rewards) RX::payReward(r->itemId, r->amount, tagOf(kind));
    }
}

// The dungeons' document, the items and, for the Thor vault, the gems it made.
void saveDungeonDocuments(DungeonManager& dungeons, int kind) {
    dungeons.save();
    saveItems();
    if (kind == DungeonInfo::THOR) modeActionsGems()->save();
}

// Gives an empty string when there is no battle info, so a deck upload can still be built.
std::string faceText() {
    PlayerBattleInfo* p = user()->getPlayerBattleInfo();
    return p ? p->getPlayerFaceInfoJsonData() : std::string();
}

// The combat-power board's row gets the last computed power, then goes to the board.
void refreshPowerRanking() {
    PlayerBattleInfo* p = user()->getPlayerBattleInfo();
    HttpManager* h = http();
    if (!p || !h) return;
    // The power is copied from totalPower, not worked out again here.
    p->powerRanking.score = user()->totalPower;
    h->doNetSendUpdateRanking("battlepower", &p->powerRanking);
}

}  // namespace

// --- The dungeons

int rollThorGem() { return RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine); }

// Each grade rolled becomes a real gem at once, and a grade for which makeGem gives null is
// skipped, so the list can be shorter than the rolls. Nothing is saved here; the callers do that
// through saveDungeonDocuments.
std::vector<int> makeThorGemRewards(DungeonInfo& dungeon, int level, const std::function<int()>& roll) {
    std::vector<int> ids;
    for (int grade : dungeon.rollThorGems(level, roll))
        if (GemInfo* gem = modeActionsGems()->makeGem(grade)) ids.push_back(GemManager::rewardId(*gem));
    return ids;
}

void reportDungeonProgress(int kind) {
    // Guards the table lookup below: a kind outside 0 to TYPES - 1 counts nothing.
    if (kind < 0 || kind >= DungeonInfo::TYPES) return;
    const Progress& p = kProgress[kind];
    const ProgressHooks& progress = user()->getProgressHooks();
    if (p.counted) progress.report(p.action, 1);
    if (p.dailyQuest) progress.dailyQuest(p.dailyQuest, 1);
    if (p.guildMission) user()->getGuildInfo()->guildMissionValueIncrease(p.guildMission, 1);
}

ActionResult restartFenrirTickets(DungeonManager& dungeons) {
    DungeonInfo* fenrir = dungeons.getDungeon(DungeonInfo::FENRIR);
    // With maxTickets 3, a count of 2 is refused, because a refill is then under way and moving
    // ticketTime would discard the time already waited.
    if (!fenrir || !fenrir->open || fenrir->getTicketCount() < fenrir->maxTickets)
        return ActionResult::refused(Refusal::NotAllowed);
    fenrir->ticketTime = app::FTGetNow();
    dungeons.save();
    upload();
    return applied();
}

void uploadBeforeWorldBossBoard() {
    upload();
    NetDataManager::Instance()->setPingCountdown(0.0f);
}

// Progress is counted at the start, whatever the result. doTicketDeduction is not called here:
// winDungeonFight calls it for every kind, loseDungeonFight only for Fenrir.
ActionResult startDungeonFight(DungeonInfo& dungeon, int level) {
    if (!dungeon.canBattle()) return ActionResult::refused(Refusal::NotEnough);
    const int kind = dungeon.type();
    dungeon.calBaseStat(level);
    dungeon.fenrirLevelUpEffect = 0;
    dungeon.setBattle();
    reportDungeonProgress(kind);
    if (kind == DungeonInfo::FENRIR || kind == DungeonInfo::MANA_STONE) user()->getPlayerBattleInfo()->saveDeck();
    for (auto& r : dungeon.rewards)
        if (kind != DungeonInfo::THOR) r->extra = 0;
    return applied();
}

ActionResult sweepDungeon(DungeonManager& dungeons, DungeonInfo& dungeon, const std::function<int()>& thorRoll) {
    if (!dungeon.canBattle()) return ActionResult::refused(Refusal::NotEnough);
    const int kind = dungeon.type();
    const int current = dungeon.getDungeonLevel();
    // With a maximum of 50, current level 12 pays level 11 and current level 50 pays level 50.
    // Current level 1 gives 0, which the next line refuses before a ticket is spent or progress
    // counted.
    const int rewardLevel = current < dungeon.getMaxDungeonLevel() ? current - 1 : current;
    if (rewardLevel < 1) return ActionResult::refused(Refusal::NotAllowed);
    // The dungeon is moved to the paid level only for the payout; the calBaseStat(current) further
    // down puts it back on the level the player has open.
    dungeon.calBaseStat(rewardLevel);
    reportDungeonProgress(kind);
    dungeon.doTicketDeduction();
    // The Thor rolls follow the paid level's row.
    grantDungeonRewards(dungeon, rewardLevel, thorRoll);
    saveDungeonDocuments(dungeons, kind);
    dungeon.calBaseStat(current);
    sweepBadges();
    upload();
    return applied();
}

ActionResult addDungeonAdTicket(DungeonManager& dungeons, DungeonInfo& dungeon) {
    // This check also protects the subtraction below: adTicketsLeft is an unsigned char, and 0
    // less 1 would wrap to 255.
    if (dungeon.adTicketsLeft == 0) return ActionResult::refused(Refusal::NotEnough);
    const int kind = dungeon.type();
    if (kAdEvents[kind]) HivePlugin::Instance()->sendEvent(kAdEvents[kind]);
    dungeon.adTicketsLeft = static_cast<unsigned char>(dungeon.adTicketsLeft - 1);
    dungeon.lastAdTicketTime = app::FTGetNow();
    dungeon.setTicketCount(dungeon.getTicketCount() + 1);
    dungeons.save();
    saveItems();
    upload();
    return applied();
}

ActionResult keepDungeonRewardsOwed(DungeonManager& dungeons, DungeonInfo& dungeon, int level,
                                    const std::function<int()>& thorRoll) {
    const int kind = dungeon.type();
    auto& kept = dungeon.owedRewards;
    // Dropping an older list loses no items, since its rewards were granted when it was made and
    // the list is only kept for showing.
    kept.clear();
    dungeon.rewardPending = 1;
    if (kind == DungeonInfo::THOR) {
        for (int id : makeThorGemRewards(dungeon, level, thorRoll)) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = id;
            r->amount = 1;
            kept.push_back(std::move(r));
        }
    } else {
        // The entries are copied into new objects, so the owed list keeps this fight's rewards
        // even after winDungeonFight recalculates the dungeon for the next level.
        for (auto& entry : dungeon.rewards) {
            auto r = std::make_unique<REWARD_INFO>();
            r->itemId = entry->itemId;
            r->amount = entry->amount;
            kept.push_back(std::move(r));
        }
    }
    UserDataManager* state = user();
    for (auto& r : kept) {
        state->getItemInfo()->addLog(r->itemId, r->amount, tagOf(kind));
        RX::grantBattleReward(*r, state);
    }
    // Saved after the grants and with rewardPending set, so the stored items and the owed list
    // agree.
    saveDungeonDocuments(dungeons, kind);
    upload();
    return applied();
}

ActionResult winDungeonFight(DungeonManager& dungeons, DungeonInfo& dungeon, int chosenLevel,
                             const std::function<int()>& thorRoll, const std::function<void()>& sent) {
    // The ticket goes first because keepDungeonRewardsOwed saves and uploads. The rewards must in
    // turn be kept before the level rises below, while dungeon.rewards still belongs to the fought
    // level.
    dungeon.doTicketDeduction();
    keepDungeonRewardsOwed(dungeons, dungeon, chosenLevel, thorRoll);
    // Only a win of the highest open level (below the last) opens the next.
    if (chosenLevel == dungeon.getDungeonLevel() && chosenLevel < dungeon.getMaxDungeonLevel()) {
        // With 12 the highest open level, a win at 12 opens 13, while a replay of 9 opens nothing.
        dungeon.addDungeonLevel(1);
        dungeon.calBaseStat(dungeon.getDungeonLevel());
    }
    // A second save, since the one inside keepDungeonRewardsOwed came before the new level was
    // opened.
    dungeons.save();
    const int kind = dungeon.type();
    const ProgressHooks& progress = user()->getProgressHooks();
    // The value follows the open level, not chosenLevel: a win at 12 that opens 13 reports 12.
    if (kind == DungeonInfo::DIA_MINE) progress.repeatQuest(kDiaMineRepeatQuest, dungeon.getDungeonLevel() - 1);
    if (kind == DungeonInfo::WITCH_HOUSE) progress.repeatQuest(kWitchHouseRepeatQuest, dungeon.getDungeonLevel() - 1);
    // Only this kind passes sent on. For the others it never runs, so a caller must not wait for
    // it.
    if (kind == DungeonInfo::MANA_STONE) {
        sendManaStoneDeck(sent);
        upload();
    }
    return applied();
}

ActionResult loseDungeonFight(DungeonManager& dungeons, DungeonInfo& dungeon, int chosenLevel,
                              const std::function<int()>& thorRoll, const std::function<void()>& assetsSent,
                              const std::function<void()>& failed) {
    const int kind = dungeon.type();
    if (kind == DungeonInfo::FENRIR) {
        keepDungeonRewardsOwed(dungeons, dungeon, chosenLevel, thorRoll);
        // The board gets the damage the fight dealt; the panel's shown copy lags behind it.
        dungeon.syncFenrirFight();
        dungeon.myRanking.score = dungeon.get(DungeonInfo::FENRIR_DAMAGE);
        // Owed from here, saved with the dungeons: neither a failed asset upload nor a failed
        // report loses the fight's damage.
        dungeons.oweWorldBossDamage(dungeon.get(DungeonInfo::FENRIR_DAMAGE).str());
        // This comes after the save in keepDungeonRewardsOwed, so the spent ticket reaches the
        // document through the dungeons.save() at the end.
        dungeon.doTicketDeduction();
        if (HttpManager* h = http()) {
            h->setOkAction(assetsSent);
            h->setErrorAction(failed);
            h->doNetSendUpdateAsset();
        }
    } else if (kind == DungeonInfo::MANA_STONE) {
        // failed is handed over as the chain's general ending, so it runs after a successful
        // upload too. Kinds other than Fenrir and the mana stone run neither callback.
        sendManaStoneDeck(failed);
    }
    dungeons.save();
    return applied();
}

ActionResult reportOwedWorldBossDamage(DungeonManager& dungeons, DungeonInfo& fenrir, const std::function<void()>& done) {
    HttpManager* h = http();
    if (!h || !dungeons.owesWorldBossDamage()) return ActionResult::refused(Refusal::NoTarget);
    // Success actions are used up in order, one per answer: this one takes the report's answer and
    // sends the deck, and done, queued next, takes the deck's. Swapping them would run done before
    // the deck is sent.
    h->setOkAction([] {
        if (PlayerBattleInfo* p = user()->getPlayerBattleInfo()) p->saveDeck();
        if (HttpManager* next = http()) next->doNetSendUpdateDeck("worldboss", faceText());
    });
    h->setOkAction(done);
    h->setErrorAction(done);
    fenrir.syncFenrirFight();
    // The report the fight's settling made owed; a failure leaves it owed for the next chance.
    const DungeonManager::WorldBossReport owed = *dungeons.owedWorldBossDamage;
    // Boss, damage and fight id come from the owed record and not from the current fight, so a
    // later retry reports the same values.
    h->doNetSendWorldBossReport(owed.bossId, owed.damage, owed.fightId, &fenrir.myRanking);
    return applied();
}

void sendManaStoneDeck(const std::function<void()>& then) {
    HttpManager* h = http();
    PlayerBattleInfo* p = user()->getPlayerBattleInfo();
    // Leaves before any action is queued, so then does not run in this case.
    if (!h || !p) return;
    // The upload goes whatever screen shows by then; only then is the caller's.
    h->setOkAction(refreshPowerRanking);
    h->setOkAction(then);
    h->setErrorAction(then);
    p->saveDeck();
    h->doNetSendUpdateDeck("battlepower", faceText());
}

// Pays nothing, as the rewards were granted when they were kept; it only ends the showing.
ActionResult finishOwedDungeonRewards(DungeonInfo& dungeon) {
    if (!dungeon.rewardPending) return ActionResult::refused(Refusal::NoTarget);
    dungeon.rewardPending = 0;
    dungeon.owedRewards.clear();
    sweepBadges();
    return applied();
}

ActionResult claimFenrirDamageReward(DungeonManager& dungeons, DungeonManager::FENRIR_REWARD_INFO& milestone) {
    if (milestone.taken) return ActionResult::refused(Refusal::NotAllowed);
    RXShell& shell = RXShell::get();
    shell.resetRewards();
    // Entries without a positive id and amount are passed over as empty.
    for (const REWARD_INFO& r : milestone.rewards)
        if (r.itemId > 0 && r.amount > 0) RX::payReward(r.itemId, r.amount, "DFDR");
    milestone.taken = 1;
    dungeons.save();
    saveItems();
    return applied();
}

// --- The arena and the tower

void refreshArenaBadges() { sweepBadges(); }

void refreshTowerSeason(InfinityTowerManager& tower) { tower.checkUpgrade(); }

// A slot holding 0 is free, so unitId must not be 0. Both slots are searched for the unit before a
// free one is looked for: with slots 0 and 7, toggling 7 gives 0 and 0, whereas filling first
// would put 7 in both.
ActionResult toggleTowerUnit(InfinityTowerManager& tower, std::uint16_t unitId) {
    auto& slots = tower.towerUnits;
    if (slots[0] == unitId) {
        slots[0] = 0;
    } else if (slots[1] == unitId) {
        slots[1] = 0;
    } else if (slots[0] == 0) {
        slots[0] = unitId;
    } else if (slots[1] == 0) {
        slots[1] = unitId;
    } else {
        // Returns before the save and the upload, leaving the slots as they were.
        return ActionResult::refused(Refusal::NotAllowed);
    }
    tower.save();
    upload();
    return applied();
}
