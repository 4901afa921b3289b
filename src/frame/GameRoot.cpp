#include "frame/GameRoot.h"

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/EventManager.h"
#include "events/HuntingEventInfo.h"
#include "events/LevelupEventInfo.h"
#include "events/QuestManager.h"
#include "events/TreasureBoxLevelupEventInfo.h"
#include "frame/FrameShell.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/ProfileGrowth.h"
#include "guild/GuildFights.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/ModeArmies.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

void GameRoot::install() {
    // The rules reach the popups, the rewards and the lobby through the frame from now on.
    FrameShell::installFrameShell();
    UserDataManager::setComposer(&GameRoot::wire);
}

void GameRoot::wire(UserDataManagerBase& user) { wireRecordHooks(user); }

namespace {
// Event kinds that hear every asset change: 7, then 9 to 18, in this order.
constexpr int kAssetEventKinds[] = {7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
// The event kinds the store reads or sets.
constexpr int kHuntingEvent = 3;
constexpr int kLevelupPassEvent = 4;
constexpr int kTreasureBoxPassEvent = 5;

// The premium flag of the running pass event of a kind, saved; false when none runs.
template <class Pass>
bool buyPremium(EventManager* events, int kind) {
    std::shared_ptr<EventInfo> running = events ? events->getEvent(kind) : nullptr;
    auto* pass = dynamic_cast<Pass*>(running.get());
    if (!pass) return false;
    pass->setPremiumBought();
    pass->save();
    return true;
}
}  // namespace

// The records tell the rules above them through hooks, wired here and nowhere else. Each hook
// looks its rule up when it runs.
void GameRoot::wireRecordHooks(UserDataManagerBase& owner) {
    UserDataManagerBase* user = &owner;
    user->m_itemInfo->addJewelsSpentListener(
        [user](long long spent) { user->getQuestManager()->dailyQuestIncrease(ItemInfo::kQuestJewelsSpent, spent); });
    user->m_itemInfo->addChangeListener([user](ItemInfo::ETYPE id, long long amount) {
        EventManager* events = user->getEventManager();
        for (int kind : kAssetEventKinds) events->updateQuest(kind, id, amount);
    });

    user->m_progressHooks = ProgressHooks{};
    ProgressHooks& progress = user->m_progressHooks;
    progress.addRepeatQuestListener([user](int questKind, long long amount) {
        if (QuestManager* quests = user->getQuestManager()) quests->updateRepeatQuest(questKind, amount);
    });
    progress.addDailyQuestListener([user](int questKind, long long amount) {
        if (QuestManager* quests = user->getQuestManager()) quests->dailyQuestIncrease(questKind, amount);
    });
    progress.addEventQuestListener([user](int eventKind, int questKind, long long amount) {
        if (EventManager* events = user->getEventManager()) events->updateQuest(eventKind, questKind, amount);
    });
    progress.addActionListener([user](ProgressAction action, long long amount) {
        if (EventManager* events = user->getEventManager()) events->report(action, amount);
    });
    progress.addGearEquippedListener([user](int grade) {
        if (EventManager* events = user->getEventManager()) events->reportGearEquipped(grade);
    });
    progress.addGuildMissionListener([user](int missionKind, int amount) {
        if (GuildInfo* guild = user->getGuildInfo()) guild->guildMissionValueIncrease(missionKind, amount);
    });
    progress.addQuestsSaveListener([user] {
        if (QuestManager* quests = user->getQuestManager()) quests->save();
    });

    user->m_contentsOpenManager->addOpenListener([user](int index) { user->openContent(index); });

    // The account-level milestones go to the platform's analytics.
    progress.addMilestoneListener([](const std::string& name) { HivePlugin::Instance()->sendEvent(name); });
    wireStatHooks(owner);

    // The requests' replies: the login's guild id and event times, the ping's guild change.
    user->m_replyHooks = ReplyHooks{};
    user->m_replyHooks.addGuildIdListener([user](int guildId) {
        if (GuildInfo* guild = user->getGuildInfo()) guild->guildId = guildId;
    });
    user->m_replyHooks.addGuildLeftListener([user] {
        if (GuildInfo* guild = user->getGuildInfo()) {
            // Saved while the guild id is still set, so the document keeps the leave time.
            guild->timers[GuildInfo::kTimerLeft] = app::FTGetNow();
            guild->save();
            guild->guildId = 0;
        }
    });
    user->m_replyHooks.addEventTimesListener([user] {
        for (const auto& event : user->getEventManager()->getEvents()) event->calTime();
    });
    user->m_replyHooks.addScoreTakenListener([user](const BattleRankingInfo* own) {
        for (const auto& event : user->getEventManager()->getEvents())
            if (auto* spending = dynamic_cast<AssetConsumptionEventInfo*>(event.get());
                spending && &spending->myRanking == own)
                spending->boardScoreSent();
    });

    // The store and the timed events: the hunting event's sell bonus, the pass events' premium,
    // the events' save after a purchase.
    user->m_storeHooks = StoreHooks{};
    user->m_storeHooks.setSellBonusReader([user](int* rate) {
        auto hunting = std::dynamic_pointer_cast<HuntingEventInfo>(user->getEventManager()->getEvent(kHuntingEvent));
        if (!hunting || !hunting->noticeFlag) return false;
        *rate = hunting->sellBonus();
        return true;
    });
    user->m_storeHooks.setPassBuyer([user](StoreHooks::Pass pass) {
        return pass == StoreHooks::Pass::Levelup
                   ? buyPremium<LevelupEventInfo>(user->getEventManager(), kLevelupPassEvent)
                   : buyPremium<TreasureBoxLevelupEventInfo>(user->getEventManager(), kTreasureBoxPassEvent);
    });
    user->m_storeHooks.addEventsSaveListener([user] {
        if (EventManager* events = user->getEventManager()) events->saveAll();
    });

    // The battle core's hooks: the modes' armies and the fights' records, each through its
    // own folder's views; what its armies take from the growth records, where its results go.
    user->m_battleModeHooks = BattleModeHooks{};
    BattleModeHooks& battle = user->m_battleModeHooks;
    installModeArmies(battle);
    installGuildFights(battle, owner);
    installVersusFights(battle, owner);
    battle.activeGodWeapon = [user]() -> PlayerInfo* {
        GodWeaponManager* weapons =
            user->m_playerBattleInfo ? user->m_playerBattleInfo->getGodWeaponManager() : nullptr;
        return weapons ? weapons->getActiveGodWeapon() : nullptr;
    };
    battle.equippedPet = [user]() -> PlayerInfo* {
        PetManager* pets = user->m_playerBattleInfo ? user->m_playerBattleInfo->getPetManager() : nullptr;
        return pets ? pets->getEquipPet() : nullptr;
    };
    battle.actorLeft = [user](Player* actor) {
        // A versus actor that leaves the field leaves the arena's side lists too.
        if (ArenaManager* arena = user->getArenaManager())
            for (auto* team : {&arena->playerTeam, &arena->opponentTeam})
                for (Player*& member : *team)
                    if (member == actor) member = nullptr;
    };
    battle.dropEffect = [user](int kind, platform::Vec2 from, platform::Vec2 to, int index, int count, int amount) {
        if (MagicBoxManager* box = user->getMagicBoxManager())
            box->addMoneyEffect(kind, from, to, index, count, amount);
    };

    // The profile's growth sub-managers: the growth subsystem makes them and answers for them.
    user->m_growthHooks = GrowthHooks{};
    installProfileGrowth(user->m_growthHooks);
}
