// The party screen's player actions.
#include "growth/PartyActions.h"

#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "online/ActionSteps.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

constexpr int kTextCannotLevelup = 1586;
constexpr int kPartyActionsTextDeckFull = 1587;
constexpr int kTextNoUnit = 1555;

// Without a running battle this does nothing, so the deck actions also work outside one.
void joinBattle(int deck, int slot) {
    if (PlayerManager* battle = PlayerManager::getActive()) battle->slotPlayerJoinNormalBattle(deck, slot);
}

// The leading hero takes the deck's stats, and the fighting actors theirs.
void refreshBattle(PlayerBattleInfo* profile) {
    // The hero list may be empty, and front() on an empty list is undefined.
    if (profile && !profile->getHeroList().empty()) profile->getHeroList().front()->calBaseStat(nullptr, 1.0f);
    if (PlayerManager* battle = PlayerManager::getActive()) battle->updatePlayers();
}

ActionResult applied() {
    return actionsteps::applied();
}

}  // namespace

// The check comes before the bracket opens, so a refusal touches nothing. The bracket has to
// enclose doLevelup. Unlike levelupAllUnits, this saves without asking for an upload.
ActionResult levelupUnit(PlayerBattleInfo* profile, PlayerInfo& unit) {
    if (!unit.canLevelup()) return ActionResult::refused(Refusal::NotEnough, kTextCannotLevelup);
    ActionResult result;
    openPowerBracket(result);
    unit.doLevelup();
    actionsteps::sweepBadges();
    if (profile) profile->saveUnitData();
    result.applied = true;
    closePowerBracket(result);
    return result;
}

ActionResult levelupAllUnits(PlayerBattleInfo& profile, std::vector<PlayerInfo*>& levelled) {
    levelled.clear();
    ActionResult result;
    openPowerBracket(result);
    for (const auto& record : profile.getUnitList()) {
        PlayerInfo* unit = record.get();
        if (!unit->canLevelup()) continue;
        // Taken before the loop below spends the copies: a unit at level 3 that can pay for two
        // levels ends at 5 with levelBefore 3. The loop relies on doLevelup eventually making
        // canLevelup false.
        unit->levelBefore = unit->level.getInt();
        levelled.push_back(unit);
        while (unit->canLevelup()) unit->doLevelup();
    }
    if (levelled.empty()) return ActionResult::refused(Refusal::NotEnough);
    result.applied = true;
    closePowerBracket(result);
    actionsteps::sweepBadges();
    profile.saveUnitData();
    actionsteps::upload();
    return result;
}

void removeUnitFromBattle(PlayerInfo* unit) {
    PlayerManager* battle = PlayerManager::getActive();
    if (!battle || !unit) return;
    // The actor is found by the unit's data id, not by its slot, so this still works after the
    // unit has left the deck. A unit with no actor on the field is skipped.
    if (Player* actor = battle->findTeamPlayer(unit->getInt(PlayerInfo::DATA_ID)))
        battle->removeImmediatelyPlayer(actor);
}

ActionResult equipUnit(NormalBattleInfo& decks, PlayerBattleInfo* profile, PlayerInfo& unit) {
    if (!decks.addSlot(&unit)) return ActionResult::refused(Refusal::NotAllowed, kPartyActionsTextDeckFull);
    // addSlot only tells whether it succeeded, so the slot number the battle needs is looked up
    // afterwards.
    joinBattle(decks.getDeckInUse(), decks.isInSlot(&unit));
    decks.getTotalPower();
    actionsteps::sweepBadges();
    decks.save();
    // Runs after the join, so that the new actor is among those updated.
    refreshBattle(profile);
    return applied();
}

// Never refuses: the result is applied whether or not the unit had an actor in the battle.
ActionResult unequipUnit(NormalBattleInfo& decks, PlayerBattleInfo* profile, PlayerInfo& unit) {
    decks.removeSlot(&unit);
    removeUnitFromBattle(&unit);
    actionsteps::sweepBadges();
    decks.save();
    refreshBattle(profile);
    return applied();
}

ActionResult equipAllUnits(NormalBattleInfo& decks, PlayerBattleInfo& profile, std::vector<int>& slots) {
    slots.clear();
    // Refused before the deck in use is emptied: a refusal leaves the deck as it was.
    int open = 0;
    for (int j = 0; j < decks.getSlotCount(); ++j)
        if (decks.slotOpen[static_cast<std::size_t>(j)]) ++open;
    if (open == 0) return ActionResult::refused(Refusal::NotAllowed);

    std::vector<PlayerInfo*> candidates;
    auto& units = profile.getUnitList();
    // Walks the list from its end and stops at one candidate per open slot. With owned units A to
    // E and three open slots, the candidates are E, D, C. Records that are not plain units or have
    // level 0 are passed over without using up a place.
    for (auto it = units.rbegin(); it != units.rend() && static_cast<int>(candidates.size()) < open; ++it) {
        PlayerInfo* u = it->get();
        if (u->kind() == PlayerInfo::KIND_UNIT && u->level > 0) candidates.push_back(u);
    }
    if (candidates.empty()) return ActionResult::refused(Refusal::NotEnough, kTextNoUnit);

    // The old deck is cleared completely before anyone joins. A unit that is in both the old and
    // the new deck thus has its old actor removed first, instead of losing the one that has just
    // joined.
    for (int j = 0; j < decks.getSlotCount(); ++j) {
        if (PlayerInfo* unit = decks.getSlot(j)) {
            decks.removeSlot(unit);
            removeUnitFromBattle(unit);
        }
    }
    for (PlayerInfo* unit : candidates) {
        // A failed addSlot still records -1, which keeps slots in step with the candidates: entry
        // 0 belongs to the last owned unit in the list.
        const int slot = decks.addSlot(unit) ? decks.isInSlot(unit) : -1;
        slots.push_back(slot);
        if (slot >= 0) joinBattle(decks.getDeckInUse(), slot);
    }
    decks.getTotalPower();
    actionsteps::sweepBadges();
    decks.save();
    // Asked for after the save, so that the upload follows the stored decks.
    actionsteps::upload();
    refreshBattle(&profile);
    return applied();
}

ActionResult fieldUnitDeck(NormalBattleInfo& decks, int deck) {
    // Checked before anything changes, so a bad number leaves the deck in use as it was.
    if (deck < 0 || deck >= NormalBattleInfo::kDecks) return ActionResult::refused(Refusal::NoTarget);
    // The actor manager fields the deck in use, so the chosen deck is in use first.
    decks.setDeckInUse(deck);
    decks.getTotalPower();
    // Every slot index is passed on, empty and closed ones included; the actor manager receives
    // the deck and slot numbers, not a unit.
    for (int j = 0; j < decks.getSlotCount(); ++j) joinBattle(deck, j);
    decks.save();
    actionsteps::upload();
    return applied();
}
