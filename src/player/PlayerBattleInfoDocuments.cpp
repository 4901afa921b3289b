// PlayerBattleInfo: the "gear", "rune", "wing" and "unit" documents.
#include <charconv>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/SaveQueue.h"

namespace {

// Position in a "gear" element -> the piece's value.
constexpr int kGearOrder[GearInfo::kValues] = {3, 2, 0, 1, 4, 6, 5, 7, 11, 12, 13, 14, 15, 16, 8, 9, 10};

// How many records ahead of the one computed the unit load fetches: far enough that the
// memory has arrived when its turn comes.
constexpr std::size_t kPrefetchAhead = 2;

// Record ids are written as the decimal text of an object key. A key that does not convert gives
// false, and the loaders below then skip that entry and go on with the next.
bool keyId(const std::string& key, int& id) { return jsonread::decimalKey(key, id); }

}  // namespace

// Nothing in this document names a slot or a value: the outer position is the gear slot and the
// inner position goes through kGearOrder. Position 0 carries value 3 and position 2 carries value
// 0. loadGear reads through the same table, so changing its order alters the meaning of documents
// already saved.
void PlayerBattleInfo::saveGear() {
    Json::Value document(Json::arrayValue);
    for (GearInfo& gear : m_gears) {
        Json::Value element(Json::arrayValue);
        for (int value : kGearOrder) element.append(gear.get(value).getInt());
        document.append(element);
    }
    SaveQueue::get().setSaveData("gear", document);
}

// A document that is not an array is refused before any gear is touched. Slots beyond the end of a
// short document keep what they hold, while values missing from a short element become 0. With 7
// elements, gears 7 and 8 stay as they were; an element of 10 values zeroes those mapped from
// position 10 onward.
bool PlayerBattleInfo::loadGear(const Json::Value& document) {
    if (!document.isArray()) return false;
    // Bounded on both sides, so extra elements are ignored and m_gears is never indexed past its
    // end.
    const int n = std::min(static_cast<int>(document.size()), kGearSlots);
    for (int i = 0; i < n; ++i) {
        const Json::Value& element = document[i];
        GearInfo& gear = m_gears[i];
        for (int at = 0; at < GearInfo::kValues; ++at)
            gear.set(kGearOrder[at], jsonread::toInt(jsonread::element(element, at), 0));
        // Runs after the whole element is stored, because kGearOrder fills the values out of order
        // and a calculation in between would mix old and new ones.
        gear.calBaseStat();
    }
    return true;
}

void PlayerBattleInfo::saveRune() {
    Json::Value document(Json::objectValue);
    document["SET_IDX"] = runeDeckIndex;
    // The reference is to the member stored inside the document, so filling it fills the document.
    // A plain Json::Value here would be a copy whose contents are lost.
    Json::Value& decks = document["DECK"] = Json::Value(Json::objectValue);
    for (int d = 0; d < kRuneDecks; ++d) {
        Json::Value& places = decks[std::to_string(d)] = Json::Value(Json::arrayValue);
        for (int id : runeDecks[d]) places.append(id);
    }
    Json::Value& runes = document["RUNE"] = Json::Value(Json::objectValue);
    for (const auto& rune : m_runes) {
        // Runes at level 0 are left out, which keeps the document to what is owned. loadRune does
        // not touch the level of a rune it finds no key for.
        if (rune->get(RuneInfo::LEVEL) > 0) runes[rune->get(RuneInfo::ID).str()] = rune->get(RuneInfo::LEVEL).getInt();
    }
    SaveQueue::get().setSaveData("rune", document);
}

// The levels go into records that already exist, so initRune has to fill the list first; an id
// that findRune does not know is dropped. The result is true even for an empty document.
bool PlayerBattleInfo::loadRune(const Json::Value& document) {
    using namespace jsonread;
    runeDeckIndex = toInt(member(document, "SET_IDX"), 0);
    const Json::Value& decks = member(document, "DECK");
    for (int d = 0; d < kRuneDecks; ++d) {
        const Json::Value& places = member(decks, std::to_string(d).c_str());
        // All 5 x 6 places are overwritten, so a deck missing from the document ends up as six
        // zeros and does not keep its earlier runes.
        for (int p = 0; p < kRunePlaces; ++p) runeDecks[d][p] = toInt(element(places, p), 0);
    }
    const Json::Value& runes = member(document, "RUNE");
    if (runes.isObject()) {
        for (const std::string& key : runes.getMemberNames()) {
            int id = 0;
            if (!keyId(key, id)) continue;
            if (RuneInfo* rune = findRune(id)) rune->set(RuneInfo::LEVEL, toInt(member(runes, key), 0));
        }
    }
    // Covers the whole list, including runes the document did not name; loadWing recomputes just
    // the records it changes.
    for (const auto& rune : m_runes) rune->calBaseStat();
    return true;
}

void PlayerBattleInfo::saveWing() {
    Json::Value document(Json::objectValue);
    document["EQUIP"] = equippedWing;
    Json::Value& wings = document["WING"] = Json::Value(Json::objectValue);
    for (const auto& wing : m_wings) {
        if (wing->get(WingInfo::LEVEL) > 0) wings[wing->get(WingInfo::ID).str()] = wing->get(WingInfo::LEVEL).getInt();
    }
    Json::Value& traits = document["TRAIT"] = Json::Value(Json::objectValue);
    for (const auto& trait : m_traits) {
        if (trait->get(WingTraitInfo::LEVEL) > 0)
            traits[trait->get(WingTraitInfo::ID).str()] = trait->get(WingTraitInfo::LEVEL).getInt();
    }
    SaveQueue::get().setSaveData("wing", document);
}

// Like the runes, the wing and trait lists must be built before this runs, as the document
// supplies levels and no new records.
bool PlayerBattleInfo::loadWing(const Json::Value& document) {
    using namespace jsonread;
    const Json::Value& equip = member(document, "EQUIP");
    // A missing or null key keeps the wing equipped now, and a value of the wrong type gives -1.
    // The null test is what separates the two cases.
    if (!equip.isNull()) equippedWing = toInt(equip, -1);
    const Json::Value& wings = member(document, "WING");
    if (wings.isObject()) {
        for (const std::string& key : wings.getMemberNames()) {
            int id = 0;
            // The lookup runs only for a key that converted; otherwise id would still be 0 and
            // could be taken for a real one.
            WingInfo* wing = keyId(key, id) ? findWingInfo(id) : nullptr;
            if (!wing) continue;
            wing->set(WingInfo::LEVEL, toInt(member(wings, key), 0));
            wing->calBaseStat();
        }
    }
    const Json::Value& traits = member(document, "TRAIT");
    if (traits.isObject()) {
        for (const std::string& key : traits.getMemberNames()) {
            int id = 0;
            WingTraitInfo* trait = keyId(key, id) ? findWingTraitInfo(id) : nullptr;
            if (!trait) continue;
            trait->set(WingTraitInfo::LEVEL, toInt(member(traits, key), 0));
            trait->calBaseStat();
        }
    }
    return true;
}

// Each owned unit becomes its data id with a pair, level first: unit 12 at level 3 with 40 on hand
// is written as "12": [3, 40]. loadUnitData reads the pair by position.
void PlayerBattleInfo::saveUnitData() {
    Json::Value document(Json::objectValue);
    for (const auto& unit : m_units) {
        if (unit->level <= 0) continue;
        Json::Value held(Json::arrayValue);
        held.append(unit->level.getInt());
        held.append(unit->expOnHand.getInt());
        document[unit->get(PlayerInfo::DATA_ID).str()] = held;
    }
    SaveQueue::get().setSaveData("unit", document);
}

bool PlayerBattleInfo::loadUnitData(const Json::Value& document) {
    using namespace jsonread;
    // Anything but an object counts as nothing to load, which is a success and leaves the units
    // unchanged.
    if (!document.isObject()) return true;
    // findUnit's answer for every id at once (the first ordinary unit of each, by its place
    // in the list), so a document of N units costs N look-ups, not N searches of the list.
    std::unordered_map<long long, std::size_t> byId;
    byId.reserve(m_units.size());
    for (std::size_t i = 0; i < m_units.size(); ++i) {
        PlayerInfo& unit = *m_units[i];
        // emplace keeps the first entry for an id, so a later unit with the same data id does not
        // replace it. Units with an NFT id stay out of the map and are not filled from this
        // document.
        if (unit.getNFT_ID() == 0) byId.emplace(unit.get(PlayerInfo::DATA_ID).getInt64(), i);
    }
    // Each named unit's entry, by the unit's place in the list.
    std::vector<const Json::Value*> heldOf(m_units.size(), nullptr);
    for (auto it = document.begin(); it != document.end(); ++it) {
        int id = 0;
        if (!keyId(it.name(), id)) continue;
        auto found = byId.find(id);
        // Stores a pointer into the caller's document, not a copy, so the document must stay
        // unchanged until the last loop has read it.
        if (found != byId.end()) heldOf[found->second] = &*it;
    }
    // The named units in the list's order, as they lie in memory whatever the document's key
    // order; each is computed while the next one's record is fetched into the cache (a
    // profile of thousands no longer fits it).
    std::vector<std::size_t> named;
    named.reserve(byId.size());
    for (std::size_t i = 0; i < heldOf.size(); ++i) {
        if (heldOf[i]) named.push_back(i);
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        // The test keeps the index inside the list. With five named units, turns 0 to 2 fetch
        // units 2 to 4, and turns 3 and 4 fetch nothing.
        if (i + kPrefetchAhead < named.size()) m_units[named[i + kPrefetchAhead]]->prefetchStats();
        PlayerInfo* unit = m_units[named[i]].get();
        const Json::Value& held = *heldOf[named[i]];
        unit->level = toInt(element(held, 0), 0);
        unit->expOnHand = toInt(element(held, 1), 0);
        // Level and amount on hand are both set by now, so the stats are computed once per unit
        // from the loaded values.
        unit->calBaseStat(nullptr, 1.0f);
    }
    return true;
}
