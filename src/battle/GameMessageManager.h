#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "battle/GameMessage.h"

class Player;
class RXAnimationInfo;
struct DAMAGEINFO;

// The battle's floating texts in a fixed table of 70 slots: a full table drops new texts
// (never queued), a text outside -200 .. screen width + 200 is not made. paint draws the
// normal messages after the up layer, postPaint the banners after the HUD; a message is
// deleted on the frame it finishes. The battle scene creates it at loading step 35 and
// deletes it with the battle. Frame thread only.
class GameMessageManager {
public:
    static constexpr int kSlots = 70;
    static constexpr float kCullMargin = 200.0f;
    static constexpr float kFollowUpDelay = 0.2f;

    GameMessageManager() = default;
    ~GameMessageManager();
    GameMessageManager(const GameMessageManager&) = delete;
    GameMessageManager& operator=(const GameMessageManager&) = delete;

    void init();
    // The first free slot with a new message; null when all 70 are taken.
    GameMessage* findEmtpy();
    // A number for a hit (negative), heal (positive) or miss (0).
    GameMessage* addDamageMessage(const RXInteger& value, std::uint8_t critical, Player* target, platform::Vec2 pos,
                                  Player* attacker);
    // The texts of one resolved hit.
    void addDamageMessage(DAMAGEINFO* hit, Player* target, Player* attacker);
    void paint();
    void postPaint();
    void removeAll();
    int liveCount() const;

    RXAnimationInfo* ownAnimation = nullptr;
    RXAnimationInfo* uiAni = nullptr;
    int normalCount = 0;
    int bannerCount = 0;
    int lobbyCount = 0;
    std::array<std::unique_ptr<GameMessage>, kSlots> slots;
    std::array<int, kSlots> normalList{};
    std::array<int, kSlots> bannerList{};
    std::array<int, kSlots> lobbyList{};

private:
    // A number of a kind at a point with a start delay (null when culled or full).
    GameMessage* add(int kind, const RXInteger& value, platform::Vec2 pos, float delay);
    void paintList(const std::array<int, kSlots>& list, int n, bool banners);
};
