#include "online/HivePlugin.h"

#include <utility>

#include "graphics/RXGraphics.h"
#include "platform/Director.h"
#include "platform/Scheduler.h"

namespace {

using Op = platform::AccountSdk::Operation;

// Result codes the account operations tell apart.
constexpr int kLinkConflict = -1200007;
constexpr int kLinkCancelled = -1200708;
constexpr int kSwitchDone = -1200020;
constexpr int kSwitchDoneRestart = -1200045;
constexpr int kConflictKept = -1200047;

// The game's two-letter language codes and the SDK's language texts.
const std::pair<const char*, const char*> kLanguages[] = {
    {"kr", "ko"}, {"en", "en"}, {"cs", "zh-hans"}, {"ct", "zh-hant"}, {"de", "de"},
    {"es", "es"}, {"pt", "pt"}, {"th", "th"},      {"id", "id"},      {"fr", "fr"},
};

// The providers that can be unlinked, by the login type that names them.
const char* const kUnlinkable[] = {"GOOGLE", "HIVE", "APPLE", "SIGNIN_APPLE"};

}  // namespace

HivePlugin* HivePlugin::Instance() {
    static HivePlugin* plugin = new HivePlugin();
    return plugin;
}

HivePlugin::HivePlugin() : renderer(RXGraphics::Instance()) {}

std::string HivePlugin::getLastErrorText() const {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_lastErrorText;
}

void HivePlugin::setLastErrorText(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    m_lastErrorText = text;
}

void HivePlugin::callbackReset() {
    successCallback = nullptr;
    failedCallback = nullptr;
    cancelCallback = nullptr;
    logoutSuccessCallback = nullptr;
    conflictCallback = nullptr;
    exitCallback = nullptr;
}

// Taken out of its slot first: the callback may set new callbacks, its own slot included.
void HivePlugin::fire(Callback& slot) {
    if (!slot) return;
    Callback fn = std::move(slot);
    slot = nullptr;
    fn();
}

void HivePlugin::fail(const hive::ResultAPI& result) {
    setLastErrorText(result.errorMessage);
    fire(failedCallback);
}

hive::AccountHandler HivePlugin::handlerFor(Op operation) {
    return [operation](const hive::ResultAPI& result, std::shared_ptr<hive::PlayerInfo> player) {
        std::shared_ptr<const hive::PlayerInfo> copy = player ? std::make_shared<hive::PlayerInfo>(*player) : nullptr;
        platform::Scheduler::getInstance()->performFunctionInFrameThread([operation, result, copy] {
            HivePlugin::Instance()->handleResult(operation, result, std::const_pointer_cast<hive::PlayerInfo>(copy));
        });
    };
}

// The linked provider with the highest type names the login; none, or a guest entry, is a
// guest login.
void HivePlugin::updatePlayer(const hive::PlayerInfo& player) {
    const std::string provider =
        player.providerInfoData.empty() ? std::string() : player.providerInfoData.rbegin()->second.providerName;
    guestLogin = provider.empty() || provider == "GUEST";
    loginType = guestLogin ? "GUEST" : provider;
    playerId = player.playerId;
    playerName = player.playerName;
    playerToken = player.playerToken;
    did = player.did;
    playerImageUrl = player.playerImageUrl;
}

void HivePlugin::handleResult(Op operation, const hive::ResultAPI& result,
                              const std::shared_ptr<hive::PlayerInfo>& player) {
    switch (operation) {
        case Op::Connect:
            if (result.code == 0) {
                if (player) updatePlayer(*player);
                fire(successCallback);
            } else if (result.code == kLinkConflict) {
                fire(conflictCallback);
            } else if (result.code == kLinkCancelled) {
                setLastErrorText(result.errorMessage);
                fire(cancelCallback);
            } else {
                fail(result);
            }
            sdkBusy = false;
            break;
        case Op::Disconnect:
            if (result.code == 0)
                fire(successCallback);
            else
                fail(result);
            break;
        case Op::SwitchAccount:
            sdkBusy = false;
            if (result.code == kSwitchDone || result.code == kSwitchDoneRestart) {
                if (player) {
                    updatePlayer(*player);
                    fire(successCallback);
                } else {
                    fire(exitCallback);
                }
            } else {
                fail(result);
            }
            break;
        case Op::ResolveConflict:
            if (result.code == kConflictKept)
                fire(successCallback);
            else
                fail(result);
            break;
        case Op::SignOut:
            if (result.isSuccess())
                fire(logoutSuccessCallback);
            else
                fail(result);
            break;
        case Op::PlayerDelete:
            if (result.code == 0)
                fire(logoutSuccessCallback);
            else
                fail(result);
            break;
    }
}

void HivePlugin::LinkAccount(const std::string& providerName) {
    sdkBusy = true;
    hive::AuthV4::Helper::connect(hive::ProviderInfo::providerTypeFromString(providerName), handlerFor(Op::Connect));
}

void HivePlugin::AccountLinkDisconnect() {
    for (const char* name : kUnlinkable) {
        if (loginType != name) continue;
        hive::AuthV4::Helper::disconnect(hive::ProviderInfo::providerTypeFromString(name), handlerFor(Op::Disconnect));
        return;
    }
    // A guest, or no login at all: nothing to unlink, and the SDK is not asked.
    setLastErrorText("LoginType Error");
    fire(failedCallback);
}

void HivePlugin::switchAccount() {
    sdkBusy = true;
    hive::AuthV4::Helper::switchAccount(handlerFor(Op::SwitchAccount));
}

void HivePlugin::resolveConflict() { hive::AuthV4::Helper::resolveConflict(handlerFor(Op::ResolveConflict)); }

void HivePlugin::signOut() { hive::AuthV4::Helper::signOut(handlerFor(Op::SignOut)); }

void HivePlugin::playerDelete() { hive::AuthV4::Helper::playerDelete(handlerFor(Op::PlayerDelete)); }

void HivePlugin::setCurrLanguage() {
    const std::string code = renderer ? renderer->languageCode : std::string();
    for (const auto& [game, sdk] : kLanguages) {
        if (code != game) continue;
        hive::Configuration::updateGameLanguage(sdk);
        return;
    }
}

void HivePlugin::sendEvent(const std::string& name) { platform::AccountSdk::getInstance()->recordEvent(name); }

void HivePlugin::updateLanguage(const std::string& language) { hive::Configuration::updateGameLanguage(language); }

void HivePlugin::gameExit() {
    platform::Director* director = platform::Director::getInstance();
    director->unscheduleAll();
    director->end();
}
