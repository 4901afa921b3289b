/*
 * Turns numbered game events and purchases into events of the attribution SDK. Tokens come from
 * one settings object that a mutex guards; readers get a copy, so no lock is held while the SDK is
 * called. The first Instance call starts the SDK through the constructor, and the send methods
 * rely on that having happened.
 */
#include "online/PluginAdjust.h"

#include <mutex>

#include "platform/AttributionSdk.h"

namespace {

std::mutex g_settingsMutex;
// Built on first use, so it is ready even for callers that run during static initialisation. The
// reference must be used only with g_settingsMutex held.
PluginAdjust::Settings& storedSettings() {
    static PluginAdjust::Settings s;
    return s;
}

// The tutorial step names of types 4 to 22.
const char* const kTutorialSteps[] = {
    "tuto00_SUMMON_2",          "tuto01_MERGE_1",    "tuto02_MERGE_2",    "tuto03_MERGE_5",
    "tuto04_MERGE_AUTO_OPEN",   "tuto05_MERGE_6",    "tuto06_MERGE_7",    "tuto07_MERGE_8",
    "tuto08_MERGE_9",           "tuto09_MERGE_10",   "tuto10_EQUIP_SLOT", "tuto11_LEVEL_UP",
    "tuto12_BATTLE_SPEED_OPEN", "tuto13_RECRUITE",   "tuto14_LAB_OPEN",   "tuto15_COMMAND_OPEN",
    "tuto16_MUHAN_TOWER",       "tuto17_WORLD_BOSS", "tuto18_HERO_BATTLE"};

}  // namespace

void PluginAdjust::setSettings(const Settings& settings) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    storedSettings() = settings;
}

PluginAdjust::Settings PluginAdjust::settings() {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return storedSettings();
}

PluginAdjust* PluginAdjust::Instance() {
    static PluginAdjust* instance = new PluginAdjust();  // lives until the process ends
    return instance;
}

PluginAdjust::PluginAdjust() {
    platform::AttributionConfig config(settings().appToken, "production", false);
    config.setLogLevel("VERBOSE");
    config.setLogLevel("DEBUG");
    platform::AttributionSdk::getInstance()->start(config);
}

void PluginAdjust::sendEvent(int type, std::string text1, std::string text2) {
    // This check guards both array lookups below: the token by type and the step name by type - 4.
    if (type < 0 || type >= kEventTypes) return;
    platform::AttributionEvent event(settings().eventTokens[type]);
    switch (type) {
        case 0:
            // A text1 of "3" is sent as "TUTORIAL_IDX_3".
            event.addCallbackParameter("TUTORIAL_START", "TUTORIAL_IDX_" + text1);
            break;
        case 1:
            event.addCallbackParameter("TUTORIAL_END", text1);
            break;
        case 2:
            event.addCallbackParameter("LEVEL_UP", "LEVEL_" + text1);
            break;
        case 3:
            event.addCallbackParameter("SHOW_AD_TYPE", text1);
            event.addCallbackParameter("SHOW_AD_LEVEL", text2);
            break;
        default:
            // Type 4 reads entry 0 and type 22 reads entry 18, the last one. A change to
            // kEventTypes needs a matching change in this table.
            event.addCallbackParameter("TUTORIAL_IDX", kTutorialSteps[type - 4]);
            break;
    }
    platform::AttributionSdk::getInstance()->trackEvent(event);
}

void PluginAdjust::sendEventForRevenue(double amount, std::string currency) {
    platform::AttributionEvent event(settings().revenueToken);
    event.setRevenue(amount, currency);
    platform::AttributionSdk::getInstance()->trackEvent(event);
}
