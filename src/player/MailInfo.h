#pragma once
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "player/REWARD_INFO.h"

// One mail of the player's server mailbox, as the login and mailbox refresh replies fill it
// (HttpRequestInfo::makeMail). A new record is empty with no rewards. Holds data only: the
// mail requests keep the list, the main lobby's mail popup draws it. Owned by the player
// state's mail list; frame thread.
class MailInfo {
public:
    static constexpr int kMaxRewards = 15;

    // The text of a free-text mail's "title" or "desc" object in a language: that language's
    // entry when it is a non-empty text, else the "en" entry; "" when neither is a text.
    static std::string localText(const Json::Value& texts, const std::string& language);
    // The English title or text speaks of a purchase: the mail delivers one.
    static bool isPurchaseText(const Json::Value& title, const Json::Value& desc);
    // A status past 0 (unread) and 1 (read): the mail's rewards were taken.
    static bool claimedStatus(int status) { return status != 0 && status != 1; }
    // Mails the claim-all request may send: not permanent, status 0 (unread) or 1 (read).
    bool isBulkClaimable() const { return !permanent && !claimedStatus(status); }
    // Mails the delete-all request may send: not permanent and read.
    bool isBulkDeletable() const { return !permanent && status != 0; }
    // Its rewards taken: the box lists it no more.
    bool isClaimed() const { return claimedStatus(status); }

    // Appends an empty reward and returns it for filling; null when kMaxRewards are held.
    REWARD_INFO* addReward();

    // What the claim-all walks for every mail comes first, within one cache line; the texts,
    // which only the popup reads, last. A box can hold thousands of mails.
    int64_t mailId = 0;
    // 0 unread, 1 read and not claimed, other values claimed.
    int16_t status = 0;
    // Permanent mails are left out of the claim-all and the delete-all requests.
    bool permanent = false;
    // The mail delivers a purchase: the lobby opens its purchase-mail popup.
    bool purchaseDelivery = false;
    // Always rewards.size(): 0 to kMaxRewards.
    int rewardCount = 0;
    // "post_date" plus nine hours, shown with the note UTC+9.
    _FILETIME postTime{};
    // Rewards 0 to rewardCount - 1, none of amount 0, filled through addReward. Only the
    // rewards a mail has are held: most mails carry one.
    std::vector<REWARD_INFO> rewards;
    std::string title;
    std::string text;
};
