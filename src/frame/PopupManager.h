#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"

class RXAnimationInfo;

// The system's one modal message box and its toasts. Anything opens the box with setPopup,
// then sets its title, captions and button actions; the frame paints it after the battle and
// the lobby and before the hit test. While open it owns the frame's buttons and the back
// key. A pressed button closes the box and runs its action once the close has counted its
// step time down (about 0.15 s). Toasts play "popup" row 15 once at their height and go.
//
// Looks by kind: 0, 8, 9, 10, 11 the standard box ("popup" row 13, with the summon costs,
// the do-not-warn switches and a close button as extras), 5, 7, 12 the framed box of
// variable height (row 5; 7 with an option button, 12 with a terms button), 4 the unit card
// ("menu_unit" row 16, never requested); any other kind the standard frame and title only.
//
// A singleton made on first use and kept while the program runs; frame thread. Other threads open a box
// with post(), which hands the whole box to the frame thread as one queue entry.
class PopupManager : public RXUICanvas {
public:
    static constexpr int kStandardRow = 13;
    static constexpr int kFramedRow = 5;
    static constexpr int kToastRow = 15;
    static constexpr int kCardRow = 16;
    static constexpr int kMaxToasts = 5;
    // Seconds of step time a close counts down (twice per frame).
    static constexpr float kCloseTime = 0.3f;

    struct Toast {
        std::string text;
        float y = 0.0f;
        RXTicker ticker;
    };

    // A whole box as another thread describes it: texts and actions together.
    struct Box {
        int kind = 0;
        int twoButtons = 0;
        std::string message;
        float height = 0.0f;
        std::string title;
        std::string buttonText0;  // empty keeps the default caption
        std::string buttonText1;
        std::function<void()> action0;
        std::function<void()> action1;
        bool dropAction0 = true;
        bool dropAction1 = true;
    };

    static PopupManager* Instance();
    // Deletes the singleton so the next Instance() starts fresh (a renderer that goes away
    // takes the box's animation with it: tests, a host starting again).
    static void resetInstance();
    // Any thread: opens the box at the frame thread's next drain, texts and actions at once.
    static void post(Box box);

    void init() override;
    void setState(int s) override;
    void paint() override;

    // Opens (or replaces) the box: the message, the look and the button count; the title is
    // emptied, the captions become UI texts 5 and 6 (two buttons) or 7, the actions dropped.
    // The height is the body height of the framed kinds (5 with 0 or less: 500 x scale; 12
    // always 550 x scale).
    void setPopup(int kind, int twoButtons, std::string message, float height);
    void setButtonAction0(std::function<void()> action, bool dropAfterUse);
    void setButtonAction1(std::function<void()> action, bool dropAfterUse);
    void addToast(std::string text, float y);

    // The buttons' handlers: choose, then close.
    void doButton0();
    void doButton1();
    // Closes without running anything.
    void doHideButton();
    // Closes without choosing a button and without clearing the frame's buttons.
    void setHide();

    // Closed, with no texts, actions or toasts (tests and a host starting again).
    void reset();

    RXAnimationInfo* popupAni = nullptr;
    RXAnimationInfo* menuCardAni = nullptr;
    bool isOpen = false;
    int kind = 0;
    int twoButtons = 0;
    std::string message;
    std::string title;
    std::string buttonText0;
    std::string buttonText1;
    // Kind 11: the line under the message (setPopup empties it; callers fill it after).
    std::string extraLine;
    std::function<void()> action0;
    std::function<void()> action1;
    bool dropAction0 = false;
    bool dropAction1 = false;
    float bodyHeight = 0.0f;
    float size = 0.0f;
    float targetSize = 1.0f;
    float sizeSpeed = 10.0f;
    // The close countdown in seconds (the base canvas's step time is whole numbers).
    float closeTime = 0.0f;
    std::vector<std::unique_ptr<Toast>> toasts;

private:
    PopupManager();

    void loadAnimation();
    void beginClose(int chosen);
    void finishClose();
    void paintStandard(bool live);
    void paintFramed(bool live);
    // Kind 12: the rewards of the package under confirmation, one icon each.
    void drawPackageRewards(platform::Vec2 centre);
    void paintCard(bool live);
    void paintToasts();
};
