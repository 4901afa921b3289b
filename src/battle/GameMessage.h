#pragma once
#include <cstdint>
#include <string>

#include "engine/RXInteger.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"

class RXAnimationInfo;

// One short-lived text over the battle: a damage or heal number, a word (critical, dodge,
// chain, counter, stun) or a banner. Numbers come from the value, words from frames of the
// HUD animation: no text is ever formatted from data. The message manager owns it. Frame
// thread only.
class GameMessage {
public:
    enum KIND : int {
        DAMAGE_ENEMY = 0,
        DAMAGE_OWN = 1,
        CRITICAL = 2,
        DODGE = 3,
        READY = 5,
        HEAL = 6,
        BANNER = 7,
        BUFF = 8,
        CHAIN = 9,
        COUNTER = 10,
        HERO_POWER = 11,
        STUN = 12,
        VERSUS = 14
    };
    // HUD rows.
    static constexpr int kDamageRow = 22;
    static constexpr int kHealRow = 39;
    static constexpr int kPowerRow = 69;
    static constexpr int kBuffRow = 95;
    static constexpr int kDigitRow = 118;
    static constexpr int kWordRow = 119;
    static constexpr int kWordPopRow = 120;

    GameMessage();
    GameMessage(const GameMessage&) = delete;
    GameMessage& operator=(const GameMessage&) = delete;

    void init(int kind, const RXInteger& value, RXAnimationInfo* ani, int row, float duration,
              const platform::Vec2* pos, std::uint8_t flag);
    // A buff message; any kind other than 8 is ignored.
    void init(int kind, const std::string& text, platform::Vec2 pos, std::uint8_t flag);
    // One frame; true when the message has finished.
    bool paint();

    int kind = 0;
    int row = 0;
    RXInteger value;
    std::uint8_t flag = 0;
    std::uint8_t alive = 0;
    std::uint8_t banner = 0;
    std::uint8_t lobbyFlag = 0;
    platform::Vec2 pos;
    std::string text;
    RXAnimationInfo* ani = nullptr;
    RXAnimationInfo* buffAni = nullptr;
    RXTicker ticker;
    RXTicker rowTicker;
    float duration = 0.0f;
    float durationCopy = 0.0f;
    float elapsed = 0.0f;
    float alpha = 1.0f;
    float msgScale = 0.7f;
    float startDelay = 0.0f;

private:
    bool drawDamageMessage();
    bool drawDamageETCMessage();
    bool drawHealMessage();
    bool drawHeroAttackPower();
    bool drawBuffMessage();
    bool drawBanner();
    void drawVersusEmblems();
};
