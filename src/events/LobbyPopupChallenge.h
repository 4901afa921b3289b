#pragma once
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class ChallengeManager;
class RXAnimationInfo;
struct CollectQuestInfo;
struct StatQuestInfo;
struct ChallengeRewards;

// The challenge popup (the main lobby's popup 29, opened by LobbyMain::doButtonChallenge):
// the three lists of ChallengeManager in three tabs ("state": 0 hero stats, 1 creatures,
// 2 skills), rows in the player state's display order (claimable first), and the claims.
// A tap anywhere outside a claim, tab or close button closes it; a drag scrolls the list
// and taps nothing. Made by the lobby's loading (step 50) and deleted by its release.
// Frame thread.
class LobbyPopupChallenge : public RXUICanvas {
public:
    LobbyPopupChallenge() = default;
    ~LobbyPopupChallenge() override = default;

    // Keeps the challenge manager, loads the animations, opens on the hero-stat tab.
    void init() override;
    void release() override {}
    // Another tab: its list and display order are rebuilt.
    void setState(int tab) override;
    void setScroll(int tab);
    void paint() override {}

    // Every frame while popup 29 is open; buttons react only with input.
    void drawMain(unsigned char input);
    void drawTap(unsigned char input);
    void drawQuest(platform::Vec2& pos, int i, unsigned char input);
    void drawStatQuest(platform::Vec2& pos, StatQuestInfo* quest, unsigned char input);
    void drawTamselQuest(platform::Vec2& pos, CollectQuestInfo* quest, unsigned char input);
    void drawSkillQuest(platform::Vec2& pos, CollectQuestInfo* quest, unsigned char input);

    void doButtonHidePopup();
    // Claims: state 2, the rewards through the reward popup, the list saved, the order rebuilt.
    void doButtonGetStatQuestReward(StatQuestInfo* quest);
    void doButtonGetTamselQuestReward(CollectQuestInfo* quest);
    void doButtonGetSKillQuestReward(CollectQuestInfo* quest);

    RXAnimationInfo* eventAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    SCROLL scroll;

private:
    void drawCollectQuest(platform::Vec2& pos, CollectQuestInfo* quest, int frame, bool skills, unsigned char input);
    void drawRewardBox(platform::Vec2& pos, const ChallengeRewards& rewards, int frame);

    ChallengeManager* m_challenges = nullptr;
};
