// MailInfo: the texts of a free-text mail.
#include "player/MailInfo.h"

namespace {
constexpr const char* kPurchaseWord = "purchasing";

std::string textOf(const Json::Value& texts, const char* language) {
    if (!texts.isObject()) return std::string();
    const Json::Value* v = texts.find(language, language + std::char_traits<char>::length(language));
    // An entry that is not a text reads as empty, just like a missing one, which is what sends
    // localText on to "en".
    return v && v->isString() ? v->asString() : std::string();
}
}  // namespace

std::string MailInfo::localText(const Json::Value& texts, const std::string& language) {
    const std::string local = textOf(texts, language.c_str());
    return local.empty() ? textOf(texts, "en") : local;
}

bool MailInfo::isPurchaseText(const Json::Value& title, const Json::Value& desc) {
    // The match is case-sensitive and looks only at the "en" entries, whatever language the player
    // uses.
    return textOf(title, "en").find(kPurchaseWord) != std::string::npos ||
           textOf(desc, "en").find(kPurchaseWord) != std::string::npos;
}

REWARD_INFO* MailInfo::addReward() {
    if (rewardCount >= kMaxRewards) return nullptr;
    rewards.emplace_back();
    rewardCount = static_cast<int>(rewards.size());
    // Points into the vector, so a later addReward may move the element: finish filling one reward
    // before adding the next.
    return &rewards.back();
}
