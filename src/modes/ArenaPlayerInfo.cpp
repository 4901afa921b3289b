/*
 * Turns JSON about another player into an ArenaPlayerInfo record in one of two ways. A battle
 * snapshot fills the job look, the vehicle and the hero's slots; a short profile text fills level,
 * job and power. Each way leaves the other's fields as they were but sets the shared loaded flag
 * its own way, so the last successful call decides whether the battle data counts as loaded.
 */
#include "modes/ArenaPlayerInfo.h"

#include "battle/GameManager.h"
#include "player/JsonRead.h"

namespace {
constexpr int kJobIdAt = 1;
constexpr int kVehicleAt = 3;
constexpr int kJobLookColumn = 1;
constexpr int kDamageSlot = 67;
constexpr int kNormalDamageReductionSlot = 46;
constexpr int kMultiplierBase = 10000;
}  // namespace

ArenaPlayerInfo::ArenaPlayerInfo() : m_hero(std::make_unique<PlayerInfo>()) {
    m_hero->set(PlayerInfo::KIND, PlayerInfo::KIND_HERO);
}

void ArenaPlayerInfo::setPlayerBattleInfoJsonData(const Json::Value& snapshot) {
    std::lock_guard<std::mutex> lock(m_lock);
    const Json::Value& base = jsonread::member(snapshot, "BASE");
    const RXExcel& jobs = GameManager::Instance()->getTable("jobchangetable2");
    const int job = jobs.findRow(0, jsonread::toInt(jsonread::element(base, kJobIdAt), 0));
    // A job id with no table row falls back to row 0, so the look is read from a real row even for
    // an empty snapshot.
    jobLook = jobs.getInt(job < 0 ? 0 : job, kJobLookColumn);
    vehicleIndex = jsonread::toInt(jsonread::element(base, kVehicleAt), -1);

    const Json::Value& stats = jsonread::member(snapshot, "STAT");
    for (int i = 0; i < PlayerInfo::kSnapshotSlotCount; ++i) {
        const Json::Value& v = jsonread::element(stats, i);
        if (v.isNull()) continue;
        m_hero->set(kSnapshotSlots[i], jsonread::toInt(v, 0));
    }
    // Both corrections run after the copy, so they also cover slots the snapshot left out. Slot 67
    // has a floor: 8,000 becomes 10,000 and 12,000 stays. Slot 46 changes only when it is exactly
    // 0, so 5,000 stays 5,000.
    if (m_hero->get(kDamageSlot) < kMultiplierBase) m_hero->set(kDamageSlot, kMultiplierBase);
    if (m_hero->get(kNormalDamageReductionSlot) == 0) m_hero->set(kNormalDamageReductionSlot, kMultiplierBase);
    m_battleDataLoaded = true;
}

namespace {

// A decimal text or a whole number; anything else reads as 0.
RXInteger powerOf(const Json::Value& v) {
    if (v.isString()) {
        const std::string s = v.asString();
        std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
        // Starts false for an empty text or a lone "-", which therefore give 0. "-12" passes,
        // while "1.5" and "+3" fail on a character that is no digit.
        bool digits = i < s.size();
        for (std::size_t k = i; k < s.size(); ++k) digits = digits && s[k] >= '0' && s[k] <= '9';
        return digits ? RXInteger(s) : RXInteger(0);
    }
    // The unsigned test comes first because values above the signed 64-bit maximum fit only here;
    // negative numbers go on to the next test.
    if (v.isUInt64()) return RXInteger(static_cast<unsigned long long>(v.asUInt64()));
    if (v.isInt64()) return RXInteger(static_cast<long long>(v.asInt64()));
    return RXInteger(0);
}

}  // namespace

void ArenaPlayerInfo::setPlayerSimpleInfoJsonData(const std::string& profile) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string error;
    try {
        // The reader reports bad text by returning false but can also throw, for instance on
        // nesting that is too deep. Both ways leave before any field is written.
        if (!reader->parse(profile.data(), profile.data() + profile.size(), &doc, &error)) return;
    } catch (const Json::Exception&) {
        return;
    }
    if (!doc.isObject()) return;
    const Json::Value& simple = jsonread::member(doc, "SIMPLE");
    const bool isSimple = simple.isArray() && !simple.empty();
    const Json::Value& from = isSimple ? simple : jsonread::member(doc, "BASE");
    level = jsonread::toInt(jsonread::element(from, 0), 0);
    job = jsonread::toInt(jsonread::element(from, 1), 0);
    // Level and job sit at the same places in both arrays; only power moves, from item 2 in
    // "SIMPLE" to item 5 in "BASE".
    power = powerOf(jsonread::element(from, isSimple ? 2 : 5));
    power.setString();
    m_battleDataLoaded = false;
}
