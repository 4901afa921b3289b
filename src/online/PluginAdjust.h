#pragma once
// The game's wrapper of the attribution SDK (platform/AttributionSdk.h): created on first
// use, it configures and starts the SDK ("production", log level "DEBUG"); it reports typed
// game events 0 to 22 (tutorial steps, level-ups, ad views) and a revenue event, each under
// its event token. The app token and the event tokens are values of the app's account with
// the attribution service: settings, with the account's values as defaults; set them before
// the first Instance() (the app token is read then, the event tokens at every event).
// Nothing in the game calls it. Any thread; it keeps no state of its own.
#include <array>
#include <string>

class PluginAdjust {
public:
    static constexpr int kEventTypes = 23;

    struct Settings {
        std::string appToken = "k3qp9xw2mv5t";
        std::array<std::string, kEventTypes> eventTokens = {"r8m2tz", "p0kv7g", "q7tj3x", "s4nx0r", "m3yb6q", "v9ds1b",
                                                            "u8cw2x", "d8wc2m", "y6dk4v", "e9vk4w", "a0mf7s", "fh7s1d",
                                                            "x5rn2h", "b3ht6k", "z2pw8e", "w1fz5c", "bx4kq0", "c6hr3n",
                                                            "g1rz9p", "i4xn6q", "j2xm8w", "n5gq0e", "k7wz1h"};
        std::string revenueToken = "hq2ex7";
    };
    static void setSettings(const Settings& settings);
    static Settings settings();

    static PluginAdjust* Instance();

    // Reports the typed event; a type outside 0 to 22 reports nothing. Types 0 to 2 use
    // text1, type 3 both texts, the others neither.
    void sendEvent(int type, std::string text1, std::string text2);
    void sendEventForRevenue(double amount, std::string currency);
    void sendEventForRewardAD() {}

private:
    PluginAdjust();
    ~PluginAdjust() = default;
};
