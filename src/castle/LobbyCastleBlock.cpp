/*
 * Draws the block-merging board and moves it on, one step per frame. The rules and the board live
 * in the CastleBlockGameInfo that touches are handed to; drawMain walks the cells to follow, fade
 * or land each block, and only then lets the game look for matches and empty cells. A block whose
 * removal burst has ended is collected, which adds a flying icon and a "+n" text and opens the
 * chest. Touches do nothing until init or a first drawMain has fetched the game.
 */
#include "castle/LobbyCastleBlock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleManager.h"
#include "engine/PluginAdMob.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" (see the class note).
constexpr int kRow = 3;
constexpr int kFrameBack = 0, kFrameCounters = 1, kFrameBlocks = 2, kFrameIcons = 4, kFrameAd = 6, kFrameHelp = 8;
constexpr int kChestObject = 1;
constexpr int kAdTextObject = 1, kAdPlaceObject = 6;
constexpr int kBurstRow = 4;
constexpr int kNoMovesUnderRow = 5;
constexpr int kTextRow = 7;
constexpr int kNoMovesOverRow = 73;
// "treasurebox": the chest idle and opening.
constexpr int kChestIdleRow = 32;
constexpr int kChestOpenRow = 33;

// The counters: text objects and help places, by asset.
struct Counter {
    int item;
    int textObject;
    int helpObject;
};
constexpr Counter kCounters[] = {{ItemInfo::GOLD, 16, 6},
                                 {ItemInfo::JEWEL, 17, 7},
                                 {ItemInfo::BLOCK_REWARD, 18, 8},
                                 {ItemInfo::BLOCK_MOVES, 19, 9}};

// Motion: the follow and the easings run ten times the frame time.
constexpr float kFollowRate = 10.0f;
constexpr float kEaseRate = 10.0f;
// The removal burst is drawn this many draw layers over the board.
constexpr int kBurstLayers = 10000;
// How far a removal nudges its neighbours, in design pixels.
constexpr float kPushPixels = 10.0f;

// Reward effects.
constexpr float kEffectSpeed = 80.0f;
constexpr float kFlightFactor = 15.0f;
constexpr float kTurnGrowth = 0.005f;
constexpr float kFinishWindow = 50.0f;

struct Colour {
    int r, g, b;
};
// The "+n" text's colour by kind.
constexpr Colour kTextColours[BlockMergeEffect::kTextTypes] = {{35, 137, 40}, {210, 9, 41},   {231, 71, 233},
                                                               {246, 193, 55}, {0, 181, 249}, {55, 227, 180}};

// The target counter's area of a flying icon by kind.
int targetArea(int kind) {
    switch (kind) {
        case 3:
            return 0;
        case 4:
            return 1;
        case 5:
            return 3;
        default:
            return 2;
    }
}

float randomIn(float low, float high) {
    std::uniform_real_distribution<float> d(low, high);
    return d(RXRandomUtility::m_randomEngine);
}

std::string display(int item) {
    RXInteger v = UserDataManager::Instance()->getItemInfo()->getAmount(item);
    v.setString();
    return v.displayText;
}

}  // namespace

// --- Reward effects

bool BlockMergeEffect::draw() {
    RXGraphics* g = RXGraphics::Instance();
    // True means finished, and drawBlockMergeEffect then erases the effect; without a sheet it
    // would otherwise stay in the list with nothing to draw.
    if (!sheet) return true;
    // Types from kTextTypes up are the "+n" texts, which stay at startPos and end with their
    // animation; lower types are flying icons, whose type is also the object to draw.
    if (type >= kTextTypes) {
        const Colour& c = kTextColours[(type - kTextTypes) % kTextTypes];
        g->setAniColor(c.r, c.g, c.b);
        g->setObjStrAllFrame(sheet, kTextRow, 0, "+" + std::to_string(amount));
        const bool ended = g->drawAni(sheet, startPos, kTextRow, &textTicker);
        // Put back to white, or later drawings would take on the text's colour.
        g->setAniColor(255, 255, 255);
        return ended;
    }
    const float dt = g->frameTime;
    pos.x += std::cos(heading) * speed * kFlightFactor * dt;
    pos.y += std::sin(heading) * speed * kFlightFactor * dt;
    // The turn limit grows by a fixed step per frame, so the arc tightens instead of letting the
    // icon circle its target: starting from 0.05 it is 0.15 after 20 frames.
    turnRate += kTurnGrowth;
    const float wanted = std::atan2(targetPos.y - pos.y, targetPos.x - pos.x);
    const float turn = std::clamp(RX::wrapAngle(wanted - heading), -turnRate, turnRate);
    heading = RX::wrapAngle(heading + turn);
    g->drawAniOneObj(sheet, pos, kRow, kFrameIcons, type, nullptr);
    const float window = kFinishWindow * g->scale;
    // The icon ends in a window just above the target and to either side of it: for a target at y
    // 100 and scale 1, y must lie between 50 and 100, both excluded.
    return std::fabs(pos.x - targetPos.x) < window && pos.y > targetPos.y - window && pos.y < targetPos.y;
}

void LobbyCastleBlock::addBlockMergeEffect(int type, platform::Vec2 at, int amount) {
    RXGraphics* g = RXGraphics::Instance();
    effectAdded = 1;
    auto e = std::make_unique<BlockMergeEffect>();
    e->type = static_cast<signed char>(type);
    e->startPos = e->pos = at;
    e->sheet = menuAni1;
    e->targetRect = menuAni1 ? g->getHitRectByIdx(menuAni1, kRow, kFrameCounters,
                                                  targetArea(type % BlockMergeEffect::kTextTypes), 0)
                             : nullptr;
    e->targetPos = designOrigin;
    if (e->targetRect) {
        e->targetPos.x += e->targetRect->x;
        e->targetPos.y += e->targetRect->y;
    }
    e->origin = designOrigin;
    // Screen y grows downward, so 3 to 6 radians runs from left, over up, to nearly right: the
    // icon leaves mainly upward and then curves toward its counter.
    e->heading = randomIn(3.0f, 6.0f);
    e->turnRate = 0.05f + randomIn(0.0f, 0.05f);
    e->speed = kEffectSpeed * g->scale;
    e->amount = amount;
    e->spareFloat = randomIn(0.0f, 0.5f);
    e->spareTicker.reset(1);
    e->textTicker.reset(1);
    effects.push_back(std::move(e));
}

void LobbyCastleBlock::drawBlockMergeEffect() {
    for (auto it = effects.begin(); it != effects.end();) {
        if ((*it)->draw())
            it = effects.erase(it);
        else
            ++it;
    }
}

void LobbyCastleBlock::removeAllBlockMergeEffect() { effects.clear(); }

// --- The screen

LobbyCastleBlock::LobbyCastleBlock() {
    RXGraphics* g = RXGraphics::Instance();
    menuAni1 = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    boxAni = g->loadAniData("treasurebox", g->scale, true, false, true);
    widthScale = g->width / 720.0f;
    designOrigin = platform::Vec2(g->width / 2.0f, g->height - 1400.0f * g->scale);
}

LobbyCastleBlock::~LobbyCastleBlock() = default;

void LobbyCastleBlock::init() {
    RXGraphics* g = RXGraphics::Instance();
    game = UserDataManager::Instance()->getCastleManager()->getBlockGameInfo();
    designOrigin = platform::Vec2(g->width / 2.0f, g->height - 1400.0f * g->scale);
    g->lobbyLayoutOrigin = designOrigin;
    // -1 is the setting the chest idles with, 1 the one for a single opening; clearing boxOpening
    // along with it keeps the ticker and the chosen row in step on entering.
    tickers[kChestTicker].reset(-1);
    tickers[kUnderTicker].reset(-1);
    tickers[kOverTicker].reset(-1);
    boxOpening = 0;
    effectAdded = 0;
    lobbyMain = LobbyManager::Instance()->lobbyMain;
    PluginAdMob* ad = PluginAdMob::Instance();
    if (!ad->isAvailable()) ad->loadRewardedAd();
}

bool LobbyCastleBlock::takesTouch(int id) const {
    const LobbyMain* m = lobbyMain ? lobbyMain : LobbyManager::Instance()->lobbyMain;
    // Only finger 0 plays, and not under a popup. The lobby is looked up here if init or drawMain
    // has not stored it yet.
    return game && id == 0 && !(m && m->isPopupOpen());
}

void LobbyCastleBlock::touchPressEvent(float x, float y, int id) {
    if (takesTouch(id)) game->touchPress(platform::Vec2(x, y), id);
}

void LobbyCastleBlock::touchMoveEvent(float x, float y, int id) {
    if (takesTouch(id)) game->touchMove(platform::Vec2(x, y));
}

void LobbyCastleBlock::touchReleaseEvent(float, float, int id) {
    if (takesTouch(id)) game->touchRelease();
}

void LobbyCastleBlock::doButtonShowAd() {
    if (game) game->doAdCharge();
}

void LobbyCastleBlock::doGiveAdReward() {
    if (game) game->adChargeDone();
}

void LobbyCastleBlock::drawMain(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    if (!lobbyMain) lobbyMain = LobbyManager::Instance()->lobbyMain;
    if (!game) game = UserDataManager::Instance()->getCastleManager()->getBlockGameInfo();
    if (!menuAni1 || !game) return;
    const bool on = input != 0;
    const platform::Vec2 o = designOrigin;

    g->drawAniOneFrame(menuAni1, o, kRow, kFrameBack, nullptr);

    // The chest: it opens once after each payout, else it idles.
    if (boxAni) {
        const platform::Vec2 chest = g->getObjPos(menuAni1, kRow, kFrameBack, kChestObject, const_cast<platform::Vec2*>(&o));
        if (boxOpening) {
            // Idle and opening share one ticker, so it is set back to idling in the same step that
            // clears the flag.
            if (g->drawAni(boxAni, chest, kChestOpenRow, &tickers[kChestTicker])) {
                boxOpening = 0;
                tickers[kChestTicker].reset(-1);
            }
        } else {
            g->drawAni(boxAni, chest, kChestIdleRow, &tickers[kChestTicker]);
        }
    }

    for (const Counter& c : kCounters) g->setObjStr(menuAni1, kRow, kFrameCounters, c.textObject, display(c.item));
    g->drawAniOneFrame(menuAni1, o, kRow, kFrameCounters, nullptr);
    if (lobbyMain) {
        for (const Counter& c : kCounters)
            lobbyMain->drawMoneyItemHelpInfo(
                c.item, g->getObjPos(menuAni1, kRow, kFrameCounters, c.helpObject, const_cast<platform::Vec2*>(&o)),
                on);
        LobbyMain* m = lobbyMain;
        g->drawButton(menuAni1, kRow, kFrameHelp, o, [m](int) { m->doButtonShowCaseHelpPopup(kHelpCase, 0); },
                      {.active = on});
    }

    // Read once, before the board runs, so the animations under and over the board appear together
    // even if the moves change during this frame.
    const bool outOfMoves = game->moves() <= 0;
    if (outOfMoves) {
        drawAni(menuAni1, o, kNoMovesUnderRow, &tickers[kUnderTicker]);
        g->setObjStr(menuAni1, kRow, kFrameAd, kAdTextObject,
                     std::to_string(game->adChargesLeft) + " / " + std::to_string(game->adChargeMax));
        g->drawAniOneObj(menuAni1, o, kRow, kFrameAd, kAdTextObject, nullptr);
        const platform::Vec2 adAt =
            g->getObjPos(menuAni1, kRow, kFrameAd, kAdPlaceObject, const_cast<platform::Vec2*>(&o));
        g->drawEmptyButton(
            menuAni1, kRow, kFrameAd, 0, adAt, [this](int) { doButtonShowAd(); }, on, nullptr,
            game->adChargesLeft > 0, 0, 0);
    }

    const float dt = g->frameTime;
    for (int r = 0; r < CastleBlockGameInfo::kRows; ++r)
        for (int c = 0; c < CastleBlockGameInfo::kColumns; ++c) drawOneBlock(game->board[r][c], dt);

    // Both wait until each cell has had its step, so that they see this frame's landings and
    // collections. The effects come after, so those added by the walk are drawn over the blocks in
    // the same frame.
    game->checkForAllMatches();
    game->checkAllEmptyBlock();
    drawBlockMergeEffect();

    if (outOfMoves) drawAni(menuAni1, o, kNoMovesOverRow, &tickers[kOverTicker]);

    if (lobbyMain) {
        LobbyMain* m = lobbyMain;
        g->setBackButtonAction([m](int) { m->doButtonMainMenu(LobbyMain::kBarCastle); }, on ? 1 : 0);
        m->drawMainMenu(m->drawState == 0 ? 1 : 0);
    }
    g->reSetClip();
}

void LobbyCastleBlock::pushNeighbours(const BlockInfo& block) {
    const float push = kPushPixels * RXGraphics::Instance()->scale;
    for (const auto& d : game->directions) {
        // d is a row and column step: the column moves x and the row y, so at scale 1 a neighbour
        // one column to the right shifts 10 pixels right. Only position changes, and the follow
        // step in drawOneBlock draws it back to its target.
        BlockInfo* n = game->cell(block.row + d[0], block.column + d[1]);
        if (!n) continue;
        n->position.x += static_cast<float>(d[1]) * push;
        n->position.y += static_cast<float>(d[0]) * push;
    }
}

void LobbyCastleBlock::drawOneBlock(BlockInfo& block, float dt) {
    RXGraphics* g = RXGraphics::Instance();
    if (block.isEmpty()) {
        // Clears a removing or moving state left in the cell, which could otherwise be applied to
        // the next block placed there.
        block.state = BlockInfo::STATE_RESTING;
        return;
    }
    // Covers a share of the distance left, 0.16 for a frame time of 0.016; the limit of 1 keeps a
    // long frame from overshooting the target.
    const float follow = std::clamp(kFollowRate * dt, 0.0f, 1.0f);
    block.position.x += (block.target.x - block.position.x) * follow;
    block.position.y += (block.target.y - block.position.y) * follow;

    // A held block gets the follow step alone; its removal or move waits until it is let go.
    if (&block != game->heldBlock) {
        if (block.state == BlockInfo::STATE_REMOVING) {
            const float eased = RXMath::getEasing(&block.easing, kEaseRate * dt);
            g->setAlphaF(1.0f - eased);
            g->drawAniOneObj(menuAni1, block.position, kRow, kFrameBlocks, block.kind, nullptr);
            g->setAlphaF(1.0f);
            // Raised and lowered by the same amount, so that only the burst is drawn in the higher
            // layers.
            g->zNormal += kBurstLayers;
            const bool ended = g->drawAni(menuAni1, block.position, kBurstRow, &block.ticker);
            g->zNormal -= kBurstLayers;
            // frameChanged limits the push to the draw in which frame 1 begins; without it the
            // neighbours would be pushed on each draw of that frame.
            if (block.ticker.frame == 1 && block.ticker.frameChanged) pushNeighbours(block);
            if (ended) {
                // Copied before collectBlock, which may change the cell they are read from.
                const int kind = block.kind;
                const platform::Vec2 at = block.position;
                const int amount = game->collectBlock(&block);
                addBlockMergeEffect(kind, at, amount);
                addBlockMergeEffect(kind + BlockMergeEffect::kTextTypes, at, amount);
                tickers[kChestTicker].reset(1);
                boxOpening = 1;
            }
            // The block was already drawn fading above; going on would draw it once more at full
            // alpha.
            return;
        }
        if (block.state == BlockInfo::STATE_MOVING) {
            block.delay -= dt;
            if (block.delay < 0.0f) {
                // The ease starts from where the follow step has just put the block, so each frame
                // covers a share of what is left, and at 1 the block stands on its target as it
                // lands.
                const platform::Vec2 from = block.position;
                const float eased = RXMath::getEasing(&block.easing, kEaseRate * dt);
                block.position.x = from.x + (block.target.x - from.x) * eased;
                block.position.y = from.y + (block.target.y - from.y) * eased;
                if (eased >= 1.0f) game->landBlock(&block);
            }
        }
    }
    g->drawAniOneObj(menuAni1, block.position, kRow, kFrameBlocks, block.kind, nullptr);
}
