/*
 * Holds two process-wide objects, each built on the first call to its getInstance: one keeps the
 * language code, the other a list of URLs in the order they were passed in. Each guards its data
 * with its own mutex and returns copies, so a caller does not keep a reference into the locked
 * state.
 */
#include "platform/Application.h"

namespace platform {

Application* Application::getInstance() {
    static Application instance;
    return &instance;
}

std::string Application::getCurrentLanguageCode() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_languageCode;
}

void Application::setCurrentLanguageCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_languageCode = code;
}

namespace {

class RecordingUrlOpener final : public UrlOpener {
public:
    bool openURL(const std::string& url) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opened.push_back(url);
        // An empty URL is recorded like the others; only this result tells it apart.
        return !url.empty();
    }
    std::vector<std::string> openedUrls() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_opened;
    }
    void clear() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opened.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
};

}  // namespace

UrlOpener* UrlOpener::getInstance() {
    static RecordingUrlOpener instance;
    return &instance;
}

}  // namespace platform
