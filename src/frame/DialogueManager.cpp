#include "frame/DialogueManager.h"

DialogueManager* DialogueManager::Instance() {
    static DialogueManager* instance = new DialogueManager();
    return instance;
}

void DialogueManager::init(int id, unsigned char isTutorial) {
    stepIndex = 0;
    running = isTutorial != 0;
    scriptId = id;
    active = true;
    m_postAction = nullptr;
}

void DialogueManager::setPostAction(std::function<void()> action) { m_postAction = std::move(action); }

void DialogueManager::finish() {
    release();
    // Moved out first: the action may start the next script.
    std::function<void()> action = std::move(m_postAction);
    m_postAction = nullptr;
    if (action) action();
}

void DialogueManager::release() {
    running = false;
    active = false;
}
