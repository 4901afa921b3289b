#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The device facts the engine's application object answers. Headless, they are plain
// values that the host or a test sets.
class Application {
public:
    static Application* getInstance();

    // Two-letter language code of the device ("en" by default).
    std::string getCurrentLanguageCode() const;
    void setCurrentLanguageCode(const std::string& code);

private:
    Application() = default;
    mutable std::mutex m_mutex;
    std::string m_languageCode = "en";
};

// Opens a web page outside the game. Headless, it records what it was asked to open.
class UrlOpener {
public:
    static UrlOpener* getInstance();
    virtual ~UrlOpener() = default;
    virtual bool openURL(const std::string& url) = 0;
    virtual std::vector<std::string> openedUrls() const = 0;
    virtual void clear() = 0;
};

}  // namespace platform
