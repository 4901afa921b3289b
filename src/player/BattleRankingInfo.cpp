/*
 * Fills a ranking row from reply data: setScore takes the score, setDeckPlayerInfo the small
 * profile. Both pass number texts through isDecimal before RXInteger gets them, so malformed text
 * becomes 0. The profile fields are cleared before parsing, then the short or the full form is
 * read.
 */
#include "player/BattleRankingInfo.h"

#include <json/json.h>

#include <memory>

#include "player/JsonRead.h"

namespace {

// A decimal text or a whole number; anything else reads as "0".
std::string powerText(const Json::Value& v) {
    if (v.isString()) return v.asString();
    // Whole numbers from 0 up match here; the signed test below is left for negative ones, such as
    // -5.
    if (v.isUInt64()) return std::to_string(v.asUInt64());
    if (v.isInt64()) return std::to_string(v.asInt64());
    return "0";
}

bool isDecimal(const std::string& s) {
    // Skips one leading minus: "-12" passes, while "", "-", "+5" and "1.5" fail.
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

RXInteger decimal(const std::string& s) { return isDecimal(s) ? RXInteger(s) : RXInteger(0); }

}  // namespace

void BattleRankingInfo::setScore(const std::string& text) {
    const RXInteger v = decimal(text);
    score.set(v);
    scoreDisplay = v;
    scoreDisplay.setString();
}

void BattleRankingInfo::setDeckPlayerInfo(const std::string& profile) {
    // Cleared before parsing, so a row that is filled again keeps nothing of its former player.
    level = 0;
    job = 0;
    profileValues.fill(0);
    power = RXInteger(0);
    unitIds.fill(0);
    skillIds.fill(0);

    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string error;
    try {
        // Bad syntax makes parse return false, but jsoncpp can also throw, for instance on too
        // deep nesting; both ways out leave the zeros.
        if (!reader->parse(profile.data(), profile.data() + profile.size(), &doc, &error)) return;
    } catch (const Json::Exception&) {
        return;
    }
    using jsonread::element;
    using jsonread::member;
    using jsonread::toInt;
    const Json::Value& simple = member(doc, "SIMPLE");
    if (!simple.isArray() || simple.empty()) {
        const Json::Value& base = member(doc, "BASE");
        level = toInt(element(base, 0), 0);
        job = toInt(element(base, 1), 0);
        for (int i = 0; i < kProfileValues; ++i)
            profileValues[static_cast<std::size_t>(i)] = toInt(element(base, 2 + i), 0);
        power = decimal(powerText(element(base, 5)));
        const Json::Value& units = member(doc, "UNIT");
        const Json::Value& skills = member(doc, "SKILL");
        for (int i = 0; i < kDeckSlots; ++i) {
            unitIds[static_cast<std::size_t>(i)] = toInt(element(element(units, i), 0), 0);
            skillIds[static_cast<std::size_t>(i)] = toInt(element(element(skills, i), 0), 0);
        }
    } else {
        level = toInt(element(simple, 0), 0);
        job = toInt(element(simple, 1), 0);
        power = decimal(powerText(element(simple, 2)));
    }
    // Both forms meet here, since the display text has to be rebuilt after power was replaced.
    power.setString();
}
