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
    const Json::Value& base = jsonread::member(snapshot, "BASE");
    const RXExcel& jobs = GameManager::Instance()->getTable("jobchangetable2");
    const int job = jobs.findRow(0, jsonread::toInt(jsonread::element(base, kJobIdAt), 0));
    jobLook = jobs.getInt(job < 0 ? 0 : job, kJobLookColumn);
    vehicleIndex = jsonread::toInt(jsonread::element(base, kVehicleAt), -1);

    const Json::Value& stats = jsonread::member(snapshot, "STAT");
    for (int i = 0; i < PlayerInfo::kSnapshotSlotCount; ++i) {
        const Json::Value& v = jsonread::element(stats, i);
        if (v.isNull()) continue;
        m_hero->set(kSnapshotSlots[i], jsonread::toInt(v, 0));
    }
    if (m_hero->get(kDamageSlot) < kMultiplierBase) m_hero->set(kDamageSlot, kMultiplierBase);
    if (m_hero->get(kNormalDamageReductionSlot) == 0) m_hero->set(kNormalDamageReductionSlot, kMultiplierBase);
}
