#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "player/RXShell.h"

namespace testsupport {

// A shell that writes down what the rules ask of it, one line per call ("popup 0 1 Sure?",
// "reward 2 500 PKG", "rewards shown Title"), keeps the popup's actions so a test can press
// them, and answers the lobby's questions from its fields. Nothing is drawn and no frame is made.
class RecordingShell : public RXShell {
public:
    std::vector<std::string> calls;
    std::function<void()> popupActions[2];
    // What the questions answer.
    bool lobby = false, popupOpen = false, mainTab = false, dialogue = false;

    void showPopup(int kind, int twoButtons, const std::string& message, float) override {
        calls.push_back("popup " + std::to_string(kind) + " " + std::to_string(twoButtons) + " " + message);
        popupActions[0] = popupActions[1] = nullptr;
    }
    void setPopupTitle(const std::string& title) override { calls.push_back("popup title " + title); }
    void setPopupCaptions(const std::string& b0, const std::string& b1) override {
        calls.push_back("popup captions " + b0 + " / " + b1);
    }
    void setPopupAction(int button, std::function<void()> action, bool) override {
        calls.push_back("popup action " + std::to_string(button));
        popupActions[button == 0 ? 0 : 1] = std::move(action);
    }
    void resetRewards() override { calls.push_back("rewards reset"); }
    void addReward(RXCryptoInteger id, RXCryptoInteger amount, const std::string& reason) override {
        calls.push_back("reward " + id.str() + " " + amount.str() + " " + reason);
        ++m_pending;
    }
    void showRewards(const std::string& title) override { calls.push_back("rewards shown " + title); }
    bool rewardsPending() override { return m_pending > 0; }
    void beginPowerChange() override { calls.push_back("power before"); }
    void showPowerChanged() override { calls.push_back("power changed"); }
    void showLevelup() override { calls.push_back("levelup"); }
    void showAd(std::function<void()>, const std::string& label) override { calls.push_back("ad " + label); }
    void returnToTitle(bool immediately) override {
        calls.push_back(std::string("title") + (immediately ? " now" : ""));
    }
    void exitGame() override { calls.push_back("exit"); }
    bool lobbyShown() override { return lobby; }
    bool lobbyPopupOpen() override { return popupOpen; }
    bool lobbyOnMainTab() override { return mainTab; }
    bool dialogueRunning() override { return dialogue; }
    void startDialogue(int id, bool tutorial, std::function<void()>) override {
        calls.push_back("dialogue " + std::to_string(id) + (tutorial ? " tutorial" : ""));
    }
    void drawWarGuildIcons(float ownX, float ownY, float foeX, float foeY) override {
        const auto at = [](float x, float y) {
            return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
        };
        calls.push_back("war guild icons at " + at(ownX, ownY) + " and " + at(foeX, foeY));
    }

private:
    int m_pending = 0;
};

// Installs a shell for a scope and puts the one before back.
class ScopedShell {
public:
    explicit ScopedShell(RXShell& shell) : m_previous(RXShell::install(&shell)) {}
    ~ScopedShell() { RXShell::install(m_previous); }
    ScopedShell(const ScopedShell&) = delete;
    ScopedShell& operator=(const ScopedShell&) = delete;

private:
    RXShell* m_previous;
};

}  // namespace testsupport
