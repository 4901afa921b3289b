// LobbyGuildMain: the lobby header's side buttons (daily missions, chat, ranking, war shop).
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "player/UserDataManager.h"

namespace {

// The side buttons' places in design pixels: two on the left, two on the right, and their size.
constexpr float kSideX = 75.0f;
constexpr float kUpperY = 250.0f, kLowerY = 380.0f;
constexpr float kSideButtonSize = 1.1f;

}  // namespace

// Positions are design pixels times the scale, and the right-hand pair is measured from the
// screen's right edge: at scale 1.5 and width 1080 the columns stand at x 112.5 and 967.5.
void LobbyGuildMain::drawSideButtons(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    if (!aniMenu1) return;
    const float s = g->scale;
    const float size = g->aniSize;
    // Without guild info the two guild dots are 0, but the buttons are still drawn and can be
    // pressed.
    const unsigned char missionDot = guildInfo ? guildInfo->missionNotice : 0;
    const unsigned char warShopDot = guildInfo ? guildInfo->warShopNotice : 0;
    // The chat dot comes from the user data, not from the guild record, so it needs no guild.
    const unsigned char chatDot = UserDataManager::Instance()->newGuildMessage;
    g->setAniSize(kSideButtonSize);
    g->drawButton(aniMenu1, kSideButtonRow, kMissionButtonFrame, platform::Vec2(kSideX * s, kUpperY * s),
                  [this](int) { doShowGuildDailyMission(); }, {.active = input, .dot = missionDot});
    g->drawButton(aniMenu1, kSideButtonRow, kChatButtonFrame, platform::Vec2(kSideX * s, kLowerY * s),
                  [this](int) { doButtonShowGuildChat(); }, {.active = input, .dot = chatDot});
    g->drawButton(aniMenu1, kRankButtonRow, kRankingButtonFrame, platform::Vec2(g->width - kSideX * s, kUpperY * s),
                  [this](int) { doShowGuildRanking(); }, {.active = input});
    g->drawButton(aniMenu1, kRankButtonRow, kWarShopButtonFrame, platform::Vec2(g->width - kSideX * s, kLowerY * s),
                  [this](int) { doShowGuildBattleShop(); }, {.active = input, .dot = warShopDot});
    // Puts back the size the caller had set, not a fixed 1, so the rest of the header is drawn as
    // before.
    g->setAniSize(size);
}
