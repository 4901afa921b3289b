#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace platform {

// The host's answers to the native side's Java calls, plain and in one place.
struct JavaSideDefaults {
    std::string appVersion = "1.0.0";
    std::string countryCode = "US";
    bool signedIn = false;  // no games service on the desktop
    int connected = 1;      // the desktop is online
};

// The app's Java side as the desktop host and the tests run it: the main activity and the
// app's library classes, answering through the bridge under their own class paths,
// method names and signatures, as the Java sources on a phone declare them. The clipboard
// and the loading popup keep their state here for tests and the host's log; the activity's
// rewarded ads are served by RewardedAdService and its chat by ChatService, which install()
// sets up too. Calls it does not answer get the bridge's defaults.
class JavaSide {
public:
    static constexpr const char* kActivityClass = "com/idlecore/app/MainActivity";
    static constexpr const char* kNativeUtilityClass = "com/idlecore/lib/NativeUtility";
    static constexpr const char* kNetworkUtilityClass = "com/idlecore/lib/NetworkUtility";
    static constexpr const char* kMailUrlManagerClass = "com/idlecore/lib/MailUrlManager";
    static constexpr const char* kModuleNativeUtilityClass = "com/idlecore/modules/NativeUtility";

    // The activity's message codes.
    static constexpr int kShowLoadingPopup = 0;
    static constexpr int kHideLoadingPopup = 1;

    static JavaSide* getInstance();

    // Registers the Java side's methods with the bridge (again, replacing earlier answers),
    // the rewarded-ad and chat services' among them.
    void install(const JavaSideDefaults& defaults = JavaSideDefaults());

    JavaObject activity() const;
    std::string clipboardText() const;
    bool isLoadingPopupShown() const;
    // Every code sent to the activity's message handler, oldest first.
    std::vector<int> activityMessages() const;
    // Clipboard, loading popup and messages as at start-up (the bridge keeps its handlers).
    void reset();

private:
    JavaSide() = default;
    ~JavaSide() = delete;  // its handlers stay registered for the whole process

    mutable std::mutex m_mutex;
    std::string m_clipboard;
    bool m_loadingShown = false;
    std::vector<int> m_messages;
};

}  // namespace platform
