// UserDataManagerBase: the combat power, the bonus totals and the block list.
#include <cmath>

#include "engine/RXJson.h"
#include "player/JsonRead.h"
#include "player/PlayerBattleInfo.h"
#include "player/RuneInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManagerBase.h"

namespace {

// Picks the first entry of the hero list whose KIND is KIND_HERO, so list order matters. The
// pointer is borrowed from the list and mustn't be kept; nullptr means no profile or no such hero,
// which both power methods turn into 0.
PlayerInfo* leadingHero(PlayerBattleInfo* profile) {
    if (!profile) return nullptr;
    for (const auto& hero : profile->getHeroList()) {
        if (hero->get(PlayerInfo::KIND) == PlayerInfo::KIND_HERO) return hero.get();
    }
    return nullptr;
}

// A power term: truncated toward zero, kept inside the 64-bit range.
RXInteger term(float v) {
    // Only NaN differs from itself. It and values beyond the 64-bit range must be caught before
    // the cast, which is undefined for them; 9.2e18 lies just under the largest long long.
    if (!(v == v)) return RXInteger(0);
    if (v >= 9.2e18f) return RXInteger(9200000000000000000LL);
    if (v <= -9.2e18f) return RXInteger(-9200000000000000000LL);
    return RXInteger(static_cast<long long>(v));
}

// Reads stats by slot number. r() treats a slot as ten-thousandths, so 2500 gives 0.25. hero must
// not be null.
struct HeroStats {
    PlayerInfo* hero;
    float stat(int n) const { return static_cast<float>(hero->get(n).get()); }
    float r(int n) const { return stat(n) / 10000.0f; }
};

}  // namespace

RXInteger UserDataManagerBase::getDefaultPower() {
    PlayerInfo* hero = leadingHero(m_playerBattleInfo.get());
    if (!hero) return RXInteger(0);
    const HeroStats s{hero};
    const float a = s.stat(PlayerInfo::ATTACK), h = s.stat(PlayerInfo::HP), d = s.stat(PlayerInfo::DEFENCE);
    // Example: attack 100, HP 300 and defence 10 give 200 + (100 + 60) = 360.
    RXInteger power = term(2.0f * a + (h / 3.0f + 6.0f * d));
    // A base share of the attack, raised by the product of slots 29 and 15, then scaled by slot
    // 40. With attack 1000, slots 26 and 40 at 10000 and slots 29 and 15 at 5000 it is 1000 x 1.25
    // = 1250. The chain, skill and counter terms have the same shape with other slots.
    const float normal = s.r(26) * a * (1.0f + s.r(29) * s.r(15)) * s.r(40);
    power += term(normal);
    const float chain = s.r(30) * s.r(41) * a;
    power += term(s.r(40) * (chain + s.r(29) * s.r(68) * chain));
    const float skill = s.r(28) * a;
    power += term(skill + s.r(32) * s.r(50) * skill);
    const float counter = s.r(31) * s.r(42) * a;
    power += term(s.r(40) * (counter + s.r(29) * s.r(58) * counter));
    // Uses the untruncated normal value: slot 67 at 10000 adds nothing, at 12000 a fifth of it.
    power += term(std::fabs(normal * (s.stat(67) - 10000.0f) / 10000.0f));
    return power;
}

RXInteger UserDataManagerBase::getAdditionalPower() {
    PlayerInfo* hero = leadingHero(m_playerBattleInfo.get());
    if (!hero) return RXInteger(0);
    const HeroStats s{hero};
    const float a = s.stat(PlayerInfo::ATTACK), h = s.stat(PlayerInfo::HP);
    // The terms written as 1 - r shrink as their slot grows and reach 0 at 10000; the others grow
    // with their slot.
    const float terms[] = {s.r(18) * a * 0.3f,
                           s.r(44) * a * 0.3f,
                           (1.0f - s.r(46)) * a * 0.3f,
                           (1.0f - s.r(47)) * a * 0.3f,
                           (1.0f - s.r(48)) * a * 0.3f,
                           (1.0f - s.r(51)) * a * 0.3f,
                           (1.0f - s.r(52)) * a * 0.15f,
                           (1.0f - s.r(53)) * a * 0.15f,
                           (1.0f - s.r(49)) * a * 1.5f,
                           s.r(64) * a * 1.5f,
                           s.r(43) * a * 0.5f,
                           s.r(35) * a * 0.5f,
                           s.r(33) * a * 0.3f,
                           h / 18.0f * s.stat(77) / 10000.0f,
                           h / 18.0f * s.r(54) * s.r(34) * s.r(40),
                           s.r(45) * a * 0.3f,
                           s.r(66) * a * 0.5f};
    RXInteger power;
    // Each term is cut to a whole number before it is added: two terms of 0.6 add 0, not 1.
    // Merging terms would change the displayed power.
    for (float v : terms) power += term(std::fabs(v));
    // Only the third of the attack is taken as its absolute value here.
    power += term(std::fabs(a / 3.0f) * s.r(33) * 0.5f);
    return power;
}

// Stores the sum in totalPower as well as returning it. setString() must follow the assignment so
// that it works on the new sum.
RXInteger UserDataManagerBase::getTotalPower() {
    totalPower = getDefaultPower() + getAdditionalPower();
    totalPower.setString();
    return totalPower;
}

// The result goes into the member. It is zeroed first, so repeated calls don't add up and a
// missing skill list leaves 0. Skills count as owned by ownedCount, while units and runes below go
// by their level.
void UserDataManagerBase::getTotalSkillStatBouns() {
    totalSkillStatBonus = 0;
    SkillBattleInfo* skills = m_playerBattleInfo ? m_playerBattleInfo->getSkillBattleInfo() : nullptr;
    if (!skills) return;
    for (const auto& skill : skills->activeSkills) {
        if (skill->ownedCount > 0) totalSkillStatBonus += skill->get(SkillInfo::STAT_BONUS);
    }
}

void UserDataManagerBase::getTotalUnitStatBouns() {
    totalUnitStatBonus = 0;
    if (!m_playerBattleInfo) return;
    for (const auto& unit : m_playerBattleInfo->getUnitList()) {
        if (unit->level > 0) totalUnitStatBonus += unit->get(PlayerInfo::HERO_BONUS);
    }
}

void UserDataManagerBase::getTotalRuneStatBouns() {
    totalRuneStatBonus = 0;
    if (!m_playerBattleInfo) return;
    for (const auto& rune : m_playerBattleInfo->getRuneList()) {
        if (rune->get(RuneInfo::LEVEL) > 0) totalRuneStatBonus += rune->get(RuneInfo::BONUS).get();
    }
}

// Replaces the whole list: text that doesn't parse, or a BLOCK that isn't an array, leaves it
// empty. Entries that aren't strings are skipped, so ["a", 5, "b"] keeps a and b.
void UserDataManagerBase::setBlockList(const std::string& text) {
    m_blockList.clear();
    Json::Value config;
    if (!RX::parseJson(text, &config)) return;
    const Json::Value& list = jsonread::member(config, "BLOCK");
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (list[i].isString()) m_blockList.push_back(list[i].asString());
    }
}

// An exact comparison, case included.
bool UserDataManagerBase::isBlock(const std::string& name) const {
    for (const std::string& listed : m_blockList) {
        if (listed == name) return true;
    }
    return false;
}
