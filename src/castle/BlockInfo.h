#pragma once
#include "engine/RXMath.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"

// One cell of the block game's board: its kind (a "castleblock" row; kEmpty for none), where
// the block is drawn now and where it heads, and its motion: resting, moving into place (a swap
// or a fall, after delay seconds) or being removed (the ticker plays the effect). The cell's
// row and column never change; blocks move by handing their kind over. Frame thread.
struct BlockInfo {
    static constexpr unsigned char kEmpty = 255;
    enum STATE_CODE : unsigned char { STATE_RESTING = 0, STATE_MOVING = 1, STATE_REMOVING = 2 };

    unsigned char kind = kEmpty;
    platform::Vec2 position;
    platform::Vec2 target;
    unsigned char state = STATE_RESTING;
    EASINGDATA easing;
    unsigned char dropping = 0;
    unsigned char row = 0;
    unsigned char column = 0;
    float delay = 0.0f;
    RXTicker ticker;

    bool isEmpty() const { return kind == kEmpty; }
};
