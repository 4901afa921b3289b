#pragma once
#include <functional>
#include <string>

// The one modal message box, so far its state: what setPopup opened and what its buttons
// do. Painting, the close motion and the toasts come with the popup layer's screen.
// A singleton made on first use and never destroyed; frame thread.
class PopupManager {
public:
    static PopupManager* Instance();

    // Opens (or replaces) the box: the message, the look and the button count; the title is
    // emptied, the captions become UI texts 5 and 6 (two buttons) or 7, the actions dropped.
    void setPopup(int kind, int twoButtons, std::string message, float height);
    void setButtonAction0(std::function<void()> action, bool dropAfterUse);
    void setButtonAction1(std::function<void()> action, bool dropAfterUse);
    // Closed, with no texts or actions.
    void reset();

    bool isOpen = false;
    int kind = 0;
    int twoButtons = 0;
    std::string message;
    std::string title;
    std::string buttonText0;
    std::string buttonText1;
    std::function<void()> action0;
    std::function<void()> action1;
    bool dropAction0 = false;
    bool dropAction1 = false;
    float bodyHeight = 0.0f;

private:
    PopupManager() = default;
    ~PopupManager() = delete;
};
