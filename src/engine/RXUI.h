#pragma once
#include <string>

// The app's native loading popup, shown and hidden through the activity's message handler
// (0 shows, 1 hides), and web pages opened in the system browser.
//
// Frame thread only.
class RXUI {
public:
    static constexpr int kShowMessage = 0;
    static constexpr int kHideMessage = 1;

    static RXUI* Instance();

    // Sends 0 once: nothing while already shown. Shown is set even when the Java side
    // could not be reached.
    void showLoadingPopup();
    // Sends 1 when shown, then clears shown; nothing is sent without an earlier show.
    void releaseLoadingPopup();
    bool isShown() const { return m_shown; }

    void showWebView(std::string url);

    // Unused; they do nothing (the last returns null).
    void showTextFieldAndKeyboard(int x, int y, int width, int height, float fontSize, const std::string& text);
    void removeTextField();
    const char* getTextFieldStr();

private:
    RXUI() = default;
    void sendMessage(int code);

    bool m_shown = false;
};
