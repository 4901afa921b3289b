#pragma once
#include <functional>

// The dialogue and guided-tutorial overlay, idle: so far its state: which script runs, whether it
// is a tutorial and what runs when it ends. Loading and painting the script come with the
// overlay's screen. A singleton made on first use and never destroyed; frame thread.
class DialogueManager {
public:
    static DialogueManager* Instance();

    // Starts script id, as a guided tutorial when the flag is set; clears the post action.
    void init(int id, unsigned char isTutorial);
    // Replaces the post action; set it after init().
    void setPostAction(std::function<void()> action);
    // What the overlay does when its script ends: release, then the post action once.
    void finish();
    // Stops the overlay: not active, no tutorial running.
    void release();
    // A guided tutorial runs (the back key and the popup layer ask).
    bool isTutorial() const { return running; }
    // The overlay over the lobby while the renderer's overlay flag is set. No script is
    // ever started in this system, so it draws nothing yet.
    void paint() {}

    // The overlay is shown.
    bool active = false;
    // A guided tutorial runs.
    bool running = false;
    int scriptId = 0;
    int stepIndex = 0;

private:
    DialogueManager() = default;
    ~DialogueManager() = delete;

    std::function<void()> m_postAction;
};
