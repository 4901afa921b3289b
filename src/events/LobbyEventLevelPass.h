#pragma once
#include <string>
#include <vector>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"
#include "player/REWARD_INFO.h"

class EventManager;
class LevelPassEventInfo;
class PackageInfo;
class QuestInfo;
struct RXAnimationInfo;

// The screen of a level pass, drawn over the main lobby like a popup: the premium offer (or
// the premium mark once the item is held or the package bought), the summed premium rewards
// and a ladder whose rows pair a level's free reward with its premium reward; a reached,
// untaken reward is claimed by tapping it. The two passes share this design
// (LobbyEventLevelup, LobbyEventTreasureBoxLevelup) and differ only in the Look below; every
// element is in the sheet "Event2". The event host owns it, hands it the opened event (init)
// and each frame (drawMain). Frame thread.
class LobbyEventLevelPass : public RXUICanvas {
public:
    struct Look {
        const char* claimTag;    // the reason tag of a claim
        int headerRow;           // "Event2" row of the header (frame 0) and the summary (frame 12)
        int headerAmountObject;  // the premium package's first amount in the header frame
        bool headerEffect;       // row 1 of "Event2" plays over the header
        int summaryEntries;      // premium summary: at most this many items
        int summaryAmountObject; // entry i's amount in object summaryAmountObject + i of frame 12
    };

    explicit LobbyEventLevelPass(const Look& look);
    ~LobbyEventLevelPass() override { release(); }

    // Frees the premium summary.
    void release() override;
    void setState(int) override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}
    // The ladder list, at the first claimable row (50 x scale further) when there is one.
    void setScroll(int unused);

    void drawMain(unsigned char inputEnabled);
    // Buys the premium package through the store's checks.
    void doPremiumBuyProduct(PackageInfo* package);
    // Pays one reached, untaken step of either track.
    void doGetQuestReward(QuestInfo* step);
    void doExitEvent();

    LevelPassEventInfo* pass() const { return m_pass; }
    const std::vector<REWARD_INFO>& premiumSummary() const { return m_summary; }
    const Look& look() const { return m_look; }

    EventManager* eventManager = nullptr;
    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    RXAnimationInfo* boxAni = nullptr;
    RXAnimationInfo* eventAni = nullptr;
    SCROLL scroll;

    // "Event2" row 0 frames: 0 the panel (area 0 the list window), 1 its header trim, 2 a free
    // reward (object 2 the icon, 3 the amount), 3 the free reward's lock, 4 the buy button
    // (object 4 the price), 5 a premium reward (objects as 2), 6 its frame, 7 a reached level
    // (object 1), 8 a level to reach (object 1), 9 the taken mark, 10 the premium marks (object
    // 0 locked, 1 taken), 11 the premium mark, 12 the summary, 13 the bonus badge (object 1).
    static constexpr int kRowMain = 0, kRowHeaderEffect = 1;
    static constexpr int kFramePanel = 0, kFrameTrim = 1, kFrameFree = 2, kFrameFreeLock = 3, kFrameBuy = 4,
                         kFramePremium = 5, kFramePremiumFrame = 6, kFrameReached = 7, kFrameToReach = 8,
                         kFrameTaken = 9, kFramePremiumMarks = 10, kFramePremiumMark = 11, kFrameSummary = 12,
                         kFrameBonus = 13;
    static constexpr int kObjLevel = 1, kObjIcon = 2, kObjAmount = 3, kObjPrice = 4, kObjBonus = 1;
    static constexpr int kObjLocked = 0, kObjTakenMark = 1;
    static constexpr float kRowGap = 10.0f;
    static constexpr float kClaimShift = 50.0f;

protected:
    void open(LevelPassEventInfo* pass);

private:
    void drawFreeStep(QuestInfo* step, const platform::Vec2& at, bool input);
    void drawPremiumStep(QuestInfo* step, const platform::Vec2& at, bool input);
    void scrollToFirstClaimable();

    Look m_look;
    LevelPassEventInfo* m_pass = nullptr;
    std::vector<REWARD_INFO> m_summary;
    RXTicker m_ticker;
};
