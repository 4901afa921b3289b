#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/RXTime.h"

// The account side of the player state that the account requests fill: the platform
// accounts the player-id check found, the channel the login sends, and what the login
// reply says of the account (its type, deletion time, login type, nickname, channel start
// day) and of the mail box. A base of UserDataManagerBase, so the fields read as the player
// state's own. Written by the request runner's apply steps on the frame thread; frame
// thread only.
class UserDataManagerAccount {
public:
    // One account of the platform player: its id and its channel.
    struct ChannelInfo {
        std::int64_t accountId = 0;
        std::int32_t channel = 0;
    };
    // Account types the title acts on; any other value is a normal account.
    static constexpr std::uint8_t kAccountDeletionRequested = 1;
    static constexpr std::uint8_t kAccountBlocked = 10;
    static constexpr std::int32_t kNoChannel = -1;

    std::vector<ChannelInfo> platformAccounts;
    // The channel the login sends; kNoChannel sends none.
    std::int32_t selectedChannel = kNoChannel;
    std::uint8_t accountType = 0;
    // Game-clock time the account is deleted at (account type 1).
    _FILETIME deleteTime{};
    std::string loginType;
    std::string nickname;
    // Game-clock start of the account's channel: the timed contents open from it.
    _FILETIME channelStartDay{};
    // Set when a mail read from the server is unread.
    bool newMailFlag = false;
    // Raised by the friend-list request; nothing else reads it.
    bool friendListFlag = false;
    // Mails the last successful refresh carried.
    int lastRefreshMailCount = 0;
    // Bought with the ad-free pass.
    bool adFree = false;
    // The nickname the nickname popups ask for; the change request sends it.
    std::string requestedNickname;
    // The goods bought through the mail store, when a screen set one: its price counts
    // towards the daily quest of jewels spent. Nothing sets it yet.
    struct MailStoreGoods {
        int priceItem = 0;
        long long priceAmount = 0;
    };
    bool hasMailStoreGoods = false;
    MailStoreGoods mailStoreGoods;
};
