#pragma once
#include <array>
#include <cstdint>

#include "graphics/RXParticleEmitter.h"

// Playback state of one sub-sub-animation (the third level of nested rows). Times are
// milliseconds.
struct SUBSUBANITICKER {
    std::uint16_t frame = 0;
    std::uint16_t holdCount = 0;
    std::uint16_t time = 0;
    std::uint16_t elapsed = 0;
    std::uint8_t playsDone = 0;
    std::uint8_t playCount = 0;
    float speed = 1.0f;
};

// Playback state a ticker shares with its sub-tickers.
struct RXPlayState {
    static constexpr int kEmitters = 10;

    std::uint16_t frame = 0;
    std::uint16_t holdCount = 0;
    std::uint8_t reverseStarted = 0;
    // Time-line position; not reset at the end of a play, wraps at 65,536 ms.
    std::uint16_t time = 0;
    // Milliseconds into the current play.
    std::uint16_t elapsed = 0;
    // Seconds accumulated towards the next frame (frame rows).
    float seconds = 0.0f;
    // Set when the shown frame changed during the last advance.
    std::uint8_t frameChanged = 1;
    float speed = 1.0f;
    // Emitters of the row's particle objects, by their slot in the frame.
    std::array<RXParticleHandle, kEmitters> emitters{};

    // Back to the start of the row; play counts, speed and emitters stay.
    void rewind() {
        frame = holdCount = 0;
        reverseStarted = 0;
        time = elapsed = 0;
        seconds = 0.0f;
        frameChanged = 1;
    }
};

// Playback state of one sub-animation, with the sub-sub entries of the rows it starts.
struct SUBANITICKER : RXPlayState {
    static constexpr int kSubSub = 50;

    std::uint8_t playsDone = 0;
    // Plays before holding the last frame (0: never holds on a time line).
    std::uint8_t playCount = 0;
    std::array<SUBSUBANITICKER, kSubSub> subSub{};
};

// Caller-owned playback state of one animation row, with the state of up to 50 nested
// sub-animations (each with 50 sub-sub entries): a plain member of its owner, nothing is
// allocated while playing. Every drawAni call advances the ticker it is given.
class RXTicker : public RXPlayState {
public:
    static constexpr int kSubTickers = 50;

    std::array<SUBANITICKER, kSubTickers> sub{};
    int playsDone = 0;
    // -1 plays for ever; n plays n times and holds the last frame.
    int playCount = -1;

    RXTicker() = default;
    // The same as reset(-1): the emitters it started are released.
    ~RXTicker();
    RXTicker(const RXTicker&) = default;
    RXTicker& operator=(const RXTicker&) = default;

    // Releases the emitters of the ticker and its sub-tickers, rewinds everything and sets
    // the play count of every level to n (8 bits below the top); the speed stays and is
    // given to every level.
    void reset(int n);
    // The speed of every level.
    void setSpeed(float s);
    // Every emitter of the ticker and its sub-tickers stops adding particles.
    void stopParticle();

private:
    bool hasEmitters() const;
};
