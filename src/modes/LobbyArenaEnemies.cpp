// LobbyArena: the enemy list, the challenge, the versus popup and the battle log.
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "online/HttpManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// Raise of the two versus figures above their card's object, in layout units. The popup multiplies
// it by the screen scale and popupScale, so the figures keep their place while the popup grows.
constexpr float kVersusFigureRaise = 25.0f;
constexpr float kVersusFigureScale = 0.7f;
// Together with popupScale this replaces the current size for the own row. It is not multiplied by
// the size the list was using.
constexpr float kOwnRowScale = 0.93f;

}  // namespace

// Marks each enemy from the battle log before the list opens. The first log entry with the same
// account decides, so logs reading lost, then won for one account give mark 2. An enemy without a
// log entry keeps the mark it already had.
void LobbyArena::doShowArenaEnemiesPopup() {
    // drawArenaEnemiesPopup draws its rows and the reset button just while popupArg is 0.
    popupArg = 0;
    for (const auto& enemy : arena->enemies) {
        for (const auto& row : arena->battleLogs) {
            if (row->accountId != enemy->accountId) continue;
            enemy->resultMark = row->won ? 1 : 2;
            break;
        }
    }
    setState(3);
}

// Draws the list and carries the input flag down to the rows and buttons. The size is multiplied
// by popupScale for the opening animation, and the size found on entry is put back at the end.
void LobbyArena::drawArenaEnemiesPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    platform::Vec2 center(g->centerX, g->centerY);
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 30, nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 30, 10, RXUtil::TimeToString6(arena->getSeasonEndRemainTime()),
                        nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kMainRow, 30, 12,
                        std::to_string(arena->getTickets()) + " / " + std::to_string(arena->maxTickets), nullptr);
    LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu1Ani, kMainRow, 30, 13, &center), arena->ticketItem, 0.8f,
                                           0, 0, nullptr);
    if (popupArg == 0) {
        // Row 0 the own record, then the enemies, in the list window of frame 30.
        const int count = static_cast<int>(arena->enemies.size()) + 1;
        // The count includes the own record, so an empty enemy list still gives one row. With five
        // enemies there are six rows, and row 5 reads enemies[4].
        drawRowsInArea(count, 30, g->aniSize, kMainRow, 31, input, [this, input](int i, platform::Vec2 at) {
            drawOneEnemyInfo(i == 0 ? arena->myInfo : arena->enemies[static_cast<std::size_t>(i - 1)], at, input);
        });
        if (arena->isCanBattle()) {
            g->drawButton(menu1Ani, kMainRow, 34, center, [this](int) { doButtonGetArenaResetEnemies(); },
                          {.active = input});
        } else {
            // When no battle is possible the same frame is drawn as a plain picture with shader 1
            // and no action. The shader goes back to 0 at once, or everything drawn later would
            // take it too.
            g->setAniShader(1);
            g->drawAniOneFrame(menu1Ani, center, kMainRow, 34, nullptr);
            g->setAniShader(0);
        }
    }
    // The entry size returns before the close button is drawn, so drawClose does not inherit the
    // popup's scaling.
    g->setAniSize(keep);
    if (drawClose(input)) afterClose(true);
}

// Draws one row of the list. The own record is recognised by being the same object as
// arena->myInfo, not by its account, and goes to drawOnePlayer. Any other record gets the enemy
// layout with a result mark, a challenge button or the plain frame 36.
void LobbyArena::drawOneEnemyInfo(std::shared_ptr<ArenaPlayerInfo> p, platform::Vec2 pos, unsigned char input) {
    if (!p) return;
    RXGraphics* g = RXGraphics::Instance();
    if (p == arena->myInfo) {
        const float keep = g->aniSize;
        g->setAniSize(kOwnRowScale * popupScale);
        drawOnePlayer(p, pos, input);
        // The list's size must be back before the next row, since the enemy rows are drawn at
        // whatever size is current.
        g->setAniSize(keep);
        return;
    }
    g->drawAniOneFrame(menu1Ani, pos, kMainRow, 31, nullptr);
    const platform::Vec2 face = g->getObjPos(menu1Ani, kMainRow, 31, 3, &pos);
    LobbyManager::Instance()->drawSmallJobFace(face, p->job, 1.0f);
    // The face opens the player's details, except on a record that carries the user's own account.
    // The action holds a shared pointer, so the record stays alive even if the enemy list is
    // replaced before the tap.
    if (p->accountId != UserDataManager::Instance()->accountId)
        g->drawEmptyButton(
            menu1Ani, kMainRow, 50, 0, face, [this, p](int) { doShowPlayerInfo(p); }, input != 0, rowScroll, false, 0,
            0);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 32, 2, p->nickname, nullptr);
    // The texts are kept in variables because drawStatIcon below needs the very strings that were
    // drawn.
    const std::string score = display(p->score.get());
    const std::string power = display(p->power);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 32, 3, score, nullptr);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 40, 1, power, nullptr);
    // The card's icons say which number is which.
    drawStatIcon(pos, kMainRow, 32, 3, score, 1, kScoreIconGap);
    drawStatIcon(pos, kMainRow, 40, 1, power, 0, kPowerIconGap);
    drawRank(32, pos, static_cast<int>(p->rank), 3, 0, 1);
    // Mark 2 is a lost fight and mark 1 a won one, as set by doShowArenaEnemiesPopup. Either mark
    // takes the place of the challenge button, so a marked enemy cannot be challenged from its
    // row.
    if (p->resultMark == 2) {
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 32, 8, nullptr);
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 32, 10, nullptr);
    } else if (p->resultMark == 1) {
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 32, 7, nullptr);
        g->drawAniOneObj(menu1Ani, pos, kMainRow, 32, 9, nullptr);
    } else if (arena->isCanBattle()) {
        g->drawButton(menu1Ani, kMainRow, 33, pos, [this, p](int) { doButtonShowEnemyInfo(p); },
                      {.active = input, .scroll = rowScroll});
    } else {
        g->drawAniOneFrame(menu1Ani, pos, kMainRow, 36, nullptr);
    }
}

// Leads from the challenge button to the versus popup. The midnight check comes first and sends
// the player back to the main tab. After that the battle must be possible and the record present,
// or nothing happens.
void LobbyArena::doButtonShowEnemyInfo(std::shared_ptr<ArenaPlayerInfo> p) {
    if (LobbyManager::Instance()->isMidnightBattleImpossible()) {
        LobbyManager::Instance()->doShowMidnightBattleImpossiblePopup();
        if (lobby) lobby->setState(LobbyMain::kTabMain);
        return;
    }
    if (!arena->isCanBattle() || !p) return;
    // Shared by the direct path and the network reply, so both open the popup in the same way. The
    // opponent is stored first because setBattlePoint takes no argument and drawEnemyInfoPopup
    // reads the opponent from the manager.
    auto versus = [this, p] {
        arena->opponent = p;
        arena->setBattlePoint();
        setState(8);
        // Restarts the effect that drawEnemyInfoPopup plays with this ticker, so it begins anew
        // with each challenge.
        tickers[13].reset(1);
    };
    if (p->isBattleDataLoaded()) {
        versus();
        return;
    }
    HttpManager* runner = UserDataManager::Instance()->getHttpManager();
    // The reply may succeed and still leave the record without battle data, so the check is
    // repeated. In that case a message appears and the state stays as it was.
    runner->setOkAction([p, versus] {
        if (p->isBattleDataLoaded()) {
            versus();
        } else {
            PopupManager::Instance()->setPopup(0, 0, "Cannot find player info.", 0);
        }
    });
    runner->doNetSendGetOnePlayerData(p->accountId, p);
}

// Draws the versus popup and, once it has been dismissed, acts on the choice. Fighting leads
// through state 7 to setBattle, while cancelling returns to the enemy list in state 3.
void LobbyArena::drawEnemyInfoPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    const float s = g->scale;
    platform::Vec2 center(g->centerX, g->centerY);
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    g->drawAniOneFrame(menu1Ani, center, kVersusRow, 14, nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kVersusRow, 14, 21, "+" + std::to_string(arena->winPoints), nullptr);
    g->drawAniOneObjStr(menu1Ani, center, kVersusRow, 14, 25, std::to_string(arena->lossPoints), nullptr);
    for (int i = 0; i < 2; ++i) {
        // The entry is bound before the count is checked, so battleRewards must hold two entries
        // whatever battleRewardCount says. With a count of 1, slot 1 gets an empty text at object
        // 33 and no icon.
        const REWARD_INFO& r = arena->battleRewards[static_cast<std::size_t>(i)];
        const bool has = i < arena->battleRewardCount;
        g->drawAniOneObjStr(menu1Ani, center, kVersusRow, 14, i == 0 ? 31 : 33, has ? "x" + r.amount.get().str() : "",
                            nullptr);
        if (has)
            LobbyManager::Instance()->drawItemIcon(g->getObjPos(menu1Ani, kVersusRow, 14, i == 0 ? 30 : 32, &center),
                                                   r.itemId, 0.7f, 0, 0, nullptr);
    }
    UserDataManager* user = UserDataManager::Instance();
    // Draws one army with its name card. The figure uses four tickers in a row from the given
    // index, 0 to 3 for the user and 4 to 7 for the opponent, so versusTickers needs at least
    // eight.
    auto side = [&](int object, const std::shared_ptr<ArenaPlayerInfo>& p, bool mirrored, int ticker, int level,
                    const std::string& name, const RXInteger& power) {
        platform::Vec2 at = g->getObjPos(menu1Ani, kVersusRow, 14, object, &center);
        const platform::Vec2 figure(at.x, at.y - kVersusFigureRaise * s * popupScale);
        // ArenaManager::drawPlayer reads the flip to mirror the weapon and pet offsets. It must be
        // off again before the card, or the texts would be drawn flipped too.
        g->setAniFlip(mirrored);
        const std::size_t t = static_cast<std::size_t>(ticker);
        arena->drawPlayer(p, figure, kVersusFigureScale * popupScale, &versusTickers[t], &versusTickers[t + 1],
                          &versusTickers[t + 2], &versusTickers[t + 3]);
        g->setAniFlip(false);
        // A drawn figure leaves the size at 1.0, so the popup's size is set again for the card.
        g->setAniSize(keep * popupScale);
        g->drawAniOneFrame(menu1Ani, at, kVersusRow, 11, nullptr);
        g->drawAniOneObjStr(menu1Ani, at, kVersusRow, 11, 1, RXStringTable::text(kLevelString) + std::to_string(level),
                            nullptr);
        g->drawAniOneObjStr(menu1Ani, at, kVersusRow, 11, 2, name, nullptr);
        g->drawAniOneObjStr(menu1Ani, at, kVersusRow, 11, 4, display(power), nullptr);
    };
    if (arena->opponent)
        side(14, arena->opponent, true, 4, arena->opponent->level, arena->opponent->nickname, arena->opponent->power);
    // The figure comes from the arena record, but level, name and power are taken from the user's
    // own data.
    side(15, arena->myInfo, false, 0, static_cast<int>(user->getPlayerBattleInfo()->getAccountLevel().get()),
         user->nickname, user->getTotalPower());
    {
        const float k = g->aniSize;
        g->setAniSize(keep * kVersusFigureScale * popupScale);
        drawAni(menu2Ani, center, kVersusEffectRow, &tickers[13]);
        g->setAniSize(k);
    }
    if (arena->isCanBattle()) {
        // The buttons just start hiding the popup. Their first argument tells fight (0) from
        // cancel (-1), and the choice is acted on below.
        g->drawButton(menu1Ani, kVersusRow, 15, center, [this](int) { hidePopup(0, 1, 0); }, {.active = input});
    } else {
        g->drawAniOneFrame(menu1Ani, center, kVersusRow, 15, nullptr);
    }
    g->drawButton(menuAni, kCancelRow, 4, center, [this](int) { hidePopup(-1, 1, 0); }, {.active = input});
    // Back cancels even while a request runs.
    g->setBackButtonAction([this](int) { hidePopup(-1, 1, 0); }, 1);
    g->setAniSize(keep);

    if (getPopupScale()) {
        // When resumesFight is true the || stops there and doUseTicket is not called. If neither
        // call returns true, the state is left unchanged.
        if (popupResult == 0) {
            // A cut-off fight against this opponent was paid for already.
            if (arena->resumesFight() || arena->doUseTicket()) setState(7);
        } else {
            setState(3);
        }
    }
    // Standing outside the hiding check, this catches state 7 in the same call or a later one.
    // Moving to state 3 before setBattle keeps the battle from being started again by the next
    // draw.
    if (state == 7) {
        setState(3);
        arena->setBattle();
    }
}

void LobbyArena::drawArenaBattleLogPopup(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    platform::Vec2 center(g->centerX, g->centerY);
    const float keep = g->aniSize;
    g->setAniSize(keep * popupScale);
    g->drawAniOneFrame(menu1Ani, center, kMainRow, 44, nullptr);
    // Rows are drawn at 0.9 of the popup's size, but the list window is passed the full size,
    // because it belongs to frame 44, which was drawn at that size.
    g->setAniSize(keep * 0.9f * popupScale);
    drawRowsInArea(static_cast<int>(arena->battleLogs.size()), 44, keep * popupScale, kMainRow, 31, input,
                   [this](int i, platform::Vec2 at) {
                       drawOneBattleLog(arena->battleLogs[static_cast<std::size_t>(i)].get(), at);
                   });
    g->setAniSize(keep);
    if (drawClose(input)) afterClose(true);
}

// Uses the same row layout as an enemy, without score or buttons. A win shows objects 7 and 9 and
// a loss 8 and 10, the same pairs as result marks 1 and 2.
void LobbyArena::drawOneBattleLog(ArenaBattleLog* log, platform::Vec2 pos) {
    if (!log) return;
    RXGraphics* g = RXGraphics::Instance();
    g->drawAniOneFrame(menu1Ani, pos, kMainRow, 31, nullptr);
    LobbyManager::Instance()->drawSmallJobFace(g->getObjPos(menu1Ani, kMainRow, 31, 3, &pos), log->job, 1.0f);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 32, 2, log->nickname, nullptr);
    const std::string power = display(log->power);
    g->drawAniOneObjStr(menu1Ani, pos, kMainRow, 40, 1, power, nullptr);
    drawStatIcon(pos, kMainRow, 40, 1, power, 0, kPowerIconGap);
    drawRank(32, pos, log->rank, 3, 0, 1);
    g->drawAniOneObj(menu1Ani, pos, kMainRow, 32, log->won ? 7 : 8, nullptr);
    g->drawAniOneObj(menu1Ani, pos, kMainRow, 32, log->won ? 9 : 10, nullptr);
}
