#include <gtest/gtest.h>

#include "engine/RXTime.h"
#include "guild/GuildInfo.h"
#include "player/PlayerStateScope.h"
#include "support/SaveQueue.h"

namespace {

// The login's guild id reaches the guild record; the ping's notice that the account left its
// guild stamps the leave time, saves it while the id is still set, then clears the id.
TEST(ReplyHooks, TheRepliesGuildChangesReachTheGuildRecord) {
    testsupport::PlayerStateScope scope;
    UserDataManager* state = UserDataManager::Instance();
    GuildInfo* guild = state->getGuildInfo();
    const ReplyHooks& replies = state->getReplyHooks();

    replies.guildId(77);
    EXPECT_EQ(guild->guildId, 77u);

    NetDataManager::Instance()->reset();
    const unsigned long long before = app::FT2ULL(app::FTGetNow());
    replies.guildLeft();
    EXPECT_EQ(guild->guildId, 0u);
    EXPECT_GE(app::FT2ULL(guild->timers[GuildInfo::kTimerLeft]), before);
    EXPECT_FALSE(testsupport::pendingSave(NetDataManager::SAVE_FILE_NAME_guild).isNull());
}

}  // namespace
