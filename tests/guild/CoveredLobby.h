#pragma once
// Whether a full-screen guild screen hides the main lobby it is drawn over: the lobby's header
// (the player's name on top, the side column with the arena button) still paints every frame,
// under the tab's body, so the screen must lay something opaque over the whole screen above it.
#include <algorithm>
#include <string>

#include "platform/Node.h"
#include "player/UserDataManager.h"
#include "support/ScreenDriver.h"

namespace guildtest {

// The header's first draw is the player's name (its stand-in name without one); true when an
// opaque draw covering the whole screen lies above it.
inline bool lobbyHeaderHidden(const testsupport::ScreenDriver& driver, float screenWidth, float screenHeight) {
    const std::string& own = UserDataManager::Instance()->nickname;
    const std::string name = own.empty() ? "Tamsel777" : own;
    auto fullScreen = [&](const platform::DrawCommand& c) {
        const platform::Rect& r = c.screenRect;
        return c.opacity == 255 && r.origin.x <= 0.5f && r.origin.y <= 0.5f &&
               r.origin.x + r.size.width >= screenWidth - 0.5f && r.origin.y + r.size.height >= screenHeight - 0.5f;
    };
    int header = -1, cover = -1;
    for (const platform::DrawCommand& c : driver.drawList()) {
        if (c.kind == platform::DrawCommand::Kind::Label && c.text == name && (header < 0 || c.z < header)) header = c.z;
        if (fullScreen(c)) cover = std::max(cover, c.z);
    }
    return header >= 0 && cover > header;
}

}  // namespace guildtest
