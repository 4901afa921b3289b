#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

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

// The 50 sub-animation states of a ticker, each made on its first use. All 50 in place weigh
// about 43 KB a ticker, and most rows start no sub-animation at all: the game holds thousands
// of tickers (every actor, skill, screen and widget has some), so they were most of the
// resident memory. A slot not made yet is in the state reset() and setSpeed() left every slot
// in, and reads as that when it is made; reading any slot (even through const) makes it.
class SubTickers {
public:
    static constexpr std::size_t kCount = 50;

    SubTickers() = default;
    SubTickers(const SubTickers& other) { *this = other; }
    SubTickers& operator=(const SubTickers& other);

    SUBANITICKER& operator[](std::size_t i) const;
    static constexpr std::size_t size() { return kCount; }
    // The slot if it was made, else null (does not make it).
    SUBANITICKER* made(std::size_t i) const { return i < kCount ? m_slots[i].get() : nullptr; }
    // The state of slots not made yet: play count and speed of both levels.
    std::uint8_t unmadePlayCount() const { return m_playCount; }
    void setUnmade(std::uint8_t playCount, float speed) {
        m_playCount = playCount;
        m_speed = speed;
    }

    class iterator {
    public:
        iterator(const SubTickers* owner, std::size_t i) : m_owner(owner), m_i(i) {}
        SUBANITICKER& operator*() const { return (*m_owner)[m_i]; }
        iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator!=(const iterator& o) const { return m_i != o.m_i; }

    private:
        const SubTickers* m_owner;
        std::size_t m_i;
    };
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, kCount); }

private:
    mutable std::array<std::unique_ptr<SUBANITICKER>, kCount> m_slots;
    std::uint8_t m_playCount = 0;
    float m_speed = 1.0f;
};

// Caller-owned playback state of one animation row, with the state of up to 50 nested
// sub-animations (each with 50 sub-sub entries): a plain member of its owner. A sub-animation
// slot is allocated the first time a row plays one there, then kept. Every drawAni call
// advances the ticker it is given.
class RXTicker : public RXPlayState {
public:
    static constexpr int kSubTickers = static_cast<int>(SubTickers::kCount);

    SubTickers sub;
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
