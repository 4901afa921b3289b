// UserDataManager: the owner that loads and saves each save document. Frame thread.
#include "player/UserDataManagerDocuments.h"

#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleFarmInfo.h"
#include "castle/CastleHouseInfo.h"
#include "castle/CastleLabInfo.h"
#include "castle/CastleManager.h"
#include "castle/CastleRuinsInfo.h"
#include "castle/CastleShrineInfo.h"
#include "events/ChallengeManager.h"
#include "events/CouponManager.h"
#include "events/Day7AttendanceManager.h"
#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "growth/GemManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/VehicleManager.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/CostumeManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManagerBase.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"

namespace {

// Moves the player's saved state between JSON documents and the objects that own it, through two
// tables keyed by document name. A loader row finds its owner from the user object and passes it
// the document; the saver row of the same name finds the same owner and has its data written. Both
// go through withOwner, so a null owner turns the row into a no-op. Rows with an empty loader are
// left to loadEventDocument, and saveEvents writes that group in one call. The tables keep no
// player state, since the user arrives as an argument. setDeckSlots is a separate step for after
// loading.
PlayerBattleInfo* profile(UserDataManagerBase* user) { return user->getPlayerBattleInfo(); }

// A document whose owner does not exist (yet) is not loaded.
template <class T, class F>
void withOwner(T* owner, F&& f) {
    // Only the final pointer is tested. The getters on the way to it have already run, so a row
    // that asks the castle manager for its farm info needs the castle manager itself to exist. f
    // is called before withOwner returns, which is why the loader rows may capture the document by
    // reference.
    if (owner) f(owner);
}

}  // namespace

// Pairs each document name with a function that unpacks it. The sequence of rows is part of the
// contract, so a new document goes where the download expects it and not simply at the end. A row
// may hold no function at all, so code walking the table has to test load before calling it:
// calling an empty std::function throws std::bad_function_call.
const std::vector<UserDataManagerDocuments::Route>& UserDataManagerDocuments::routes() {
    using N = NetDataManager;
    static const std::vector<Route> table = {
        {N::SAVE_FILE_NAME_BLOCKINFO,
         [](auto* u, auto& d) { withOwner(u->getCastleManager()->getBlockGameInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_castleFarmInfo,
         [](auto* u, auto& d) { withOwner(u->getCastleManager()->getFarmInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_castleHouseInfo,
         [](auto* u, auto& d) { withOwner(u->getCastleManager()->getHouseInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_castleInfo,
         [](auto* u, auto& d) { withOwner(u->getCastleManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_castleLabInfo,
         [](auto* u, auto& d) { withOwner(u->getCastleManager()->getLabInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_castleRuins,
         [](auto* u, auto& d) { withOwner(u->getCastleManager()->getRuinsInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_castleShrineInfo,
         [](auto* u, auto& d) { withOwner(u->getCastleManager()->getShrineInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_contentsOpenInfo,
         [](auto* u, auto& d) { withOwner(u->getContentsOpenManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_day7,
         [](auto* u, auto& d) {
             // The one loader that clears its owner first, so days held from an earlier load are
             // not left to mix with the new document.
             withOwner(u->getDay7AttendanceManager(), [&](auto* o) {
                 // Has to stay ahead of load(): in the other order the reset would run over the
                 // values just read.
                 o->reset();
                 o->load(d);
             });
         }},
        {N::SAVE_FILE_NAME_dungeonInfo,
         [](auto* u, auto& d) { withOwner(u->getDungeonManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_gearInfo, [](auto* u, auto& d) { withOwner(profile(u), [&](auto* o) { o->loadGear(d); }); }},
        {N::SAVE_FILE_NAME_gemInfo,
         [](auto* u, auto& d) { withOwner(profile(u)->getGemManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_godweaponInfo,
         [](auto* u, auto& d) { withOwner(profile(u)->getGodWeaponManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_magicBox,
         [](auto* u, auto& d) { withOwner(u->getMagicBoxManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_normaBattleInfo,
         [](auto* u, auto& d) { withOwner(profile(u)->getNormalBattleInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_playerBattle,
         [](auto* u, auto& d) {
             // One owner, several documents: gear, rune, unit and wing data also go to the player
             // battle info, each through its own load method. Only this row does follow-up work
             // after reading.
             withOwner(profile(u), [&](auto* o) {
                 o->load(d);
                 // Runs after load() so that the base stats are worked out from the values just
                 // read and not from those held before.
                 o->calBaseStat();
                 // Last of the three, so the job is set up with both the loaded record and the
                 // recalculated base stats in place.
                 o->initJob();
             });
         }},
        {N::SAVE_FILE_NAME_questInfo,
         [](auto* u, auto& d) { withOwner(u->getQuestManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_runeInfo, [](auto* u, auto& d) { withOwner(profile(u), [&](auto* o) { o->loadRune(d); }); }},
        {N::SAVE_FILE_NAME_skillInfos,
         [](auto* u, auto& d) { withOwner(profile(u)->getSkillBattleInfo(), [&](auto* o) { o->loadSkillInfo(d); }); }},
        {N::SAVE_FILE_NAME_skillBattle,
         [](auto* u, auto& d) {
             // Second of two documents for the same skill owner. Walked in table order, skillInfos
             // is read before this one, so the skill records are there before the slots are
             // filled.
             withOwner(profile(u)->getSkillBattleInfo(), [&](auto* o) { o->loadSkillSlotInfo(d); });
         }},
        {N::SAVE_FILE_NAME_store,
         [](auto* u, auto& d) { withOwner(u->getStoreManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_unitInfo,
         [](auto* u, auto& d) { withOwner(profile(u), [&](auto* o) { o->loadUnitData(d); }); }},
        {N::SAVE_FILE_NAME_vehicle,
         [](auto* u, auto& d) { withOwner(profile(u)->getVehicleManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_wingInfo, [](auto* u, auto& d) { withOwner(profile(u), [&](auto* o) { o->loadWing(d); }); }},
        {N::SAVE_FILE_NAME_guild, [](auto* u, auto& d) { withOwner(u->getGuildInfo(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_arena,
         [](auto* u, auto& d) { withOwner(u->getArenaManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_costume,
         [](auto* u, auto& d) { withOwner(profile(u)->getCostumeManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_challenge_stat,
         [](auto* u, auto& d) { withOwner(u->getChallengeManager(), [&](auto* o) { o->loadStat(d); }); }},
        {N::SAVE_FILE_NAME_challenge_tamsel,
         [](auto* u, auto& d) { withOwner(u->getChallengeManager(), [&](auto* o) { o->loadTamsel(d); }); }},
        {N::SAVE_FILE_NAME_challenge_skill,
         [](auto* u, auto& d) { withOwner(u->getChallengeManager(), [&](auto* o) { o->loadSkill(d); }); }},
        {N::SAVE_FILE_NAME_event_roulette, nullptr},
        {N::SAVE_FILE_NAME_event_seven_days, nullptr},
        {N::SAVE_FILE_NAME_event_hunting, nullptr},
        {N::SAVE_FILE_NAME_event_levelup, nullptr},
        {N::SAVE_FILE_NAME_event_treasurebox_levelup, nullptr},
        {N::SAVE_FILE_NAME_event_asset_consume, nullptr},
        {N::SAVE_FILE_NAME_event_asset_consume2, nullptr},
        {N::SAVE_FILE_NAME_event_dice_board, nullptr},
        {N::SAVE_FILE_NAME_event_bingo, nullptr},
        {N::SAVE_FILE_NAME_coupon,
         [](auto* u, auto& d) { withOwner(u->getCouponManager(), [&](auto* o) { o->load(d); }); }},
        {N::SAVE_FILE_NAME_event_asset_consume3, nullptr},
        {N::SAVE_FILE_NAME_event_asset_consume4, nullptr},
    };
    // The reference stays valid for the rest of the program because the table is static, so a
    // caller may keep it without copying the rows.
    return table;
}

// The writing side of routes(): the names with a loader there are exactly the names listed here,
// in the same sequence. A document added to one table needs a row in the other, or it would be
// read and not written back, or written and not read. The event rows, whose loader is empty, have
// no entry here. Walking this table alone therefore does not save everything; saveEvents has to be
// called as well.
const std::vector<std::pair<const char*, UserDataManagerDocuments::Saver>>& UserDataManagerDocuments::savers() {
    using N = NetDataManager;
    // The rows that use this helper capture it by value with [=]. That matters because the table
    // is static and outlives this local variable; a capture by reference would dangle as soon as
    // the first call returned.
    auto castle = [](UserDataManagerBase* u) { return u->getCastleManager(); };
    // Created on the first call only. No user is captured, so a row always acts on the user passed
    // to it, even if that is a different object from the one present when the table was built.
    static const std::vector<std::pair<const char*, Saver>> table = {
        {N::SAVE_FILE_NAME_BLOCKINFO,
         [=](auto* u) { withOwner(castle(u)->getBlockGameInfo(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_castleFarmInfo,
         [=](auto* u) { withOwner(castle(u)->getFarmInfo(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_castleHouseInfo,
         [=](auto* u) { withOwner(castle(u)->getHouseInfo(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_castleInfo, [=](auto* u) { withOwner(castle(u), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_castleLabInfo,
         [=](auto* u) { withOwner(castle(u)->getLabInfo(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_castleRuins,
         [=](auto* u) { withOwner(castle(u)->getRuinsInfo(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_castleShrineInfo,
         [=](auto* u) { withOwner(castle(u)->getShrineInfo(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_contentsOpenInfo,
         [](auto* u) { withOwner(u->getContentsOpenManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_day7, [](auto* u) { withOwner(u->getDay7AttendanceManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_dungeonInfo, [](auto* u) { withOwner(u->getDungeonManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_gearInfo, [](auto* u) { withOwner(profile(u), [](auto* o) { o->saveGear(); }); }},
        {N::SAVE_FILE_NAME_gemInfo,
         [](auto* u) { withOwner(profile(u)->getGemManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_godweaponInfo,
         [](auto* u) { withOwner(profile(u)->getGodWeaponManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_magicBox, [](auto* u) { withOwner(u->getMagicBoxManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_normaBattleInfo,
         [](auto* u) { withOwner(profile(u)->getNormalBattleInfo(), [](auto* o) { o->save(); }); }},
        // Without the log-out stamp: writing the document is not leaving the game.
        {N::SAVE_FILE_NAME_playerBattle, [](auto* u) { withOwner(profile(u), [](auto* o) { o->save(0); }); }},
        // The quests' save() skips a document that did not change since the last one: queued
        // here whatever it is.
        {N::SAVE_FILE_NAME_questInfo,
         [](auto* u) {
             // The other rows leave the writing to a method of their owner. This one takes the
             // quest data from getSaveData() and hands it to the save queue itself.
             withOwner(u->getQuestManager(), [](auto* o) {
                 // The name given here must match the name of the row, because the queue is told
                 // the document by this argument and not by the table entry.
                 NetDataManager::Instance()->setSaveData(N::SAVE_FILE_NAME_questInfo, o->getSaveData());
             });
         }},
        {N::SAVE_FILE_NAME_runeInfo, [](auto* u) { withOwner(profile(u), [](auto* o) { o->saveRune(); }); }},
        {N::SAVE_FILE_NAME_skillInfos,
         [](auto* u) { withOwner(profile(u)->getSkillBattleInfo(), [](auto* o) { o->saveSkillInfo(); }); }},
        {N::SAVE_FILE_NAME_skillBattle,
         [](auto* u) { withOwner(profile(u)->getSkillBattleInfo(), [](auto* o) { o->saveSkillSlotInfo(); }); }},
        {N::SAVE_FILE_NAME_store, [](auto* u) { withOwner(u->getStoreManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_unitInfo, [](auto* u) { withOwner(profile(u), [](auto* o) { o->saveUnitData(); }); }},
        {N::SAVE_FILE_NAME_vehicle,
         [](auto* u) { withOwner(profile(u)->getVehicleManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_wingInfo, [](auto* u) { withOwner(profile(u), [](auto* o) { o->saveWing(); }); }},
        {N::SAVE_FILE_NAME_guild, [](auto* u) { withOwner(u->getGuildInfo(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_arena, [](auto* u) { withOwner(u->getArenaManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_costume,
         [](auto* u) { withOwner(profile(u)->getCostumeManager(), [](auto* o) { o->save(); }); }},
        {N::SAVE_FILE_NAME_challenge_stat,
         [](auto* u) { withOwner(u->getChallengeManager(), [](auto* o) { o->saveStat(); }); }},
        {N::SAVE_FILE_NAME_challenge_tamsel,
         [](auto* u) { withOwner(u->getChallengeManager(), [](auto* o) { o->saveTamsel(); }); }},
        {N::SAVE_FILE_NAME_challenge_skill,
         [](auto* u) { withOwner(u->getChallengeManager(), [](auto* o) { o->saveSkill(); }); }},
        {N::SAVE_FILE_NAME_coupon, [](auto* u) { withOwner(u->getCouponManager(), [](auto* o) { o->save(); }); }},
    };
    // Shared static data, returned by reference like the loader table.
    return table;
}

// Covers the whole event group at once, which is why there is no user-visible choice of a single
// event here. The saver table has no rows for those names, so a full save is a walk over savers()
// plus this call. Without an event manager it does nothing.
void UserDataManagerDocuments::saveEvents(UserDataManagerBase* user) {
    withOwner(user->getEventManager(), [](auto* o) { o->saveAll(); });
}

// Takes the document's name along with its content because an empty route says nothing about who
// should read it. The table loaders know their owner; here the event manager has to pick the event
// from the name.
void UserDataManagerDocuments::loadEventDocument(UserDataManagerBase* user, const std::string& name,
                                                 const Json::Value& document) {
    user->getEventManager()->load(name, document);
}

// Kept apart from the normaBattleInfo loader because that row comes before the skill and unit
// rows. Called once the documents have all been handed out, it sets the slots with those records
// already loaded. With no normal battle info it does nothing.
void UserDataManagerDocuments::setDeckSlots(UserDataManagerBase* user) {
    withOwner(user->getPlayerBattleInfo()->getNormalBattleInfo(), [](auto* o) { o->setSlot(); });
}
