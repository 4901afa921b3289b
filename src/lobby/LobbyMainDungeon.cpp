// LobbyMain: the ranking popup the dungeon tab opens.
#include <string>

#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyQuestLayout.h"
#include "player/BattleRankingInfo.h"

namespace {
constexpr int kShownRankers = 10;
}  // namespace

void LobbyMain::doShowRanking(int kind, std::vector<BattleRankingInfo*>* rankers, BattleRankingInfo* own) {
    rankingKind = kind;
    rankingRows = rankers;
    rankingOwn = own;
    drawState = kPopupRanking;
}

void LobbyMain::doCloseRanking() {
    rankingRows = nullptr;
    rankingOwn = nullptr;
    rankingKind = -1;
    if (drawState == kPopupRanking) drawState = 0;
}

void LobbyMain::drawRankingPopup() {
    using namespace questlayout;
    if (drawState != kPopupRanking) return;
    drawPopup("RANKING", [this](int) { doCloseRanking(); });
    int line = 0;
    if (rankingRows) {
        for (BattleRankingInfo* row : *rankingRows) {
            if (!row || line >= kShownRankers) break;
            drawText(kPopupX + 20.0f, kFirstRowY + line * (kRowH + kRowGap) + kRowH / 2.0f,
                     std::to_string(row->rank) + ". " + row->nickname + " " + RXUtil::addComma(row->score.str()));
            ++line;
        }
    }
    if (rankingOwn) {
        const std::string rank =
            rankingOwn->rank > 0 && rankingOwn->rank < 9999999 ? std::to_string(rankingOwn->rank) : "-";
        drawText(kPopupX + 20.0f, kPopupY + kPopupH - 100.0f,
                 "ME " + rank + " " + RXUtil::addComma(rankingOwn->score.str()));
    }
}
