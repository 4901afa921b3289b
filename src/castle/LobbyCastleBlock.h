#pragma once
#include <memory>
#include <vector>

#include "graphics/HostedScreen.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"

class CastleBlockGameInfo;
class LobbyMain;
class RXAnimationInfo;
struct AREARECT;
struct BlockInfo;

// One reward effect of a removed block: a block icon flying to its counter (type 0-5, the
// kind) or a "+n" text rising where the block was (type 6-11, kind + 6). Owned by the block
// game screen's list; frame thread.
struct BlockMergeEffect {
    static constexpr int kTextTypes = 6;

    float heading = 0.0f;  // radians
    float speed = 0.0f;
    platform::Vec2 startPos;
    platform::Vec2 pos;
    platform::Vec2 targetPos;
    platform::Vec2 origin;
    float turnRate = 0.0f;  // radians a frame
    signed char type = 0;
    RXTicker spareTicker;
    RXTicker textTicker;
    int spareInt = 0;
    float spareFloat = 0.0f;
    int amount = 0;
    AREARECT* targetRect = nullptr;
    RXAnimationInfo* sheet = nullptr;

    void init() {}
    // One frame of the effect; true when it has finished (the owner deletes it then).
    bool draw();
};

// The castle's block-matching game screen (hub state 1): each frame the board of
// CastleBlockGameInfo with its swaps, falls and removals, the board's timed scan and refill,
// the payout of removed blocks with their rewards flying to the counters, and the rewarded ad
// once the moves run out. Touches become moves (the record's rules); the hub forwards them
// only while this screen is shown.
//
// Sheet "velmarch_menu1" from the design origin: row 3 frame 0 the backdrop (object 1 the
// chest's place), 1 the counters (texts 16-19, help places 6-9, areas 0-3 the flying icons'
// targets), 2 the blocks by kind, 4 the flying icons by kind, 6 the ad button (object 1 its
// charges text, object 6 its place, area 0 its touch area), 8 the help button; row 4 the
// removal burst, 5 and 73 the out-of-moves loops under and over the board, 7 the "+n" text
// (object 0 of every frame). "treasurebox" rows 32 (the chest) and 33 (its opening). Created
// once by the hub; frame thread.
class LobbyCastleBlock : public HostedScreen {
public:
    // Tickers of the base class this screen plays with.
    static constexpr int kChestTicker = 0;
    static constexpr int kUnderTicker = 1;
    static constexpr int kOverTicker = 2;
    // The help page case the help button asks for (the lobby answers it with UI 1478).
    static constexpr int kHelpCase = 2000;

    LobbyCastleBlock();
    ~LobbyCastleBlock() override;

    // Each visit: the record, the layout anchor, the chest rewound, an ad asked for in advance.
    void init() override;
    void setState(int s) override { state = s; }
    void release() override {}
    void paint() override {}
    void setScroll(int) {}
    // The moves (touch 0 only, nothing under a main-lobby popup).
    void touchPressEvent(float x, float y, int id) override;
    void touchMoveEvent(float x, float y, int id) override;
    void touchReleaseEvent(float x, float y, int id) override;

    // The frame's drawing and the board's work; input is the host's flag.
    void drawMain(unsigned char input) override;
    // The out-of-moves ad button: an ad for moves while charges are left.
    void doButtonShowAd();
    void doGiveAdReward();

    void addBlockMergeEffect(int type, platform::Vec2 pos, int amount);
    void drawBlockMergeEffect();
    void removeAllBlockMergeEffect();

    platform::Vec2 designOrigin;
    RXAnimationInfo* menuAni1 = nullptr;
    RXAnimationInfo* boxAni = nullptr;
    CastleBlockGameInfo* game = nullptr;
    LobbyMain* lobbyMain = nullptr;
    unsigned char boxOpening = 0;
    unsigned char effectAdded = 0;
    std::vector<std::unique_ptr<BlockMergeEffect>> effects;
    // Screen width over the design width.
    float widthScale = 1.0f;

private:
    // One cell: its motion or removal this frame, then the block.
    void drawOneBlock(BlockInfo& block, float dt);
    // A removed block's burst reached its first frame: its four neighbours are nudged away.
    void pushNeighbours(const BlockInfo& block);
    bool takesTouch(int id) const;
};
