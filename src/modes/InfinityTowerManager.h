#pragma once
#include <json/json.h>

#include <cstdint>

// The infinity tower's season and boards. Owned by the player state; frame thread.
// So far the flags the lobby reads and the tower team's two unit ids; the season, boards and
// shop come with the tower's screens.
class InfinityTowerManager {
public:
    void init() {}
    // Recomputes the tower's notices (none until its screens exist); counted for the lobby.
    void checkUpgrade() { ++upgradeChecks; }
    // Set by the content pass (content 39).
    unsigned char open = 0;
    unsigned char notice = 0;
    std::uint16_t teamUnits[2] = {0, 0};
    int upgradeChecks = 0;

    // --- its part of the dungeon save document
    // "INFI" (floor, health, two units, season end) and "INFI_SHOP" (bought flags) are kept
    // as the document carried them until the tower's own rules read them, so the dungeon
    // manager's save hands them back unchanged. Absent members are not written.
    void saveDungeonMembers(Json::Value& document) const {
        if (!m_infi.isNull()) document["INFI"] = m_infi;
        if (!m_infiShop.isNull()) document["INFI_SHOP"] = m_infiShop;
    }
    void loadDungeonMembers(const Json::Value& document) {
        if (!document.isObject()) return;
        if (document.isMember("INFI") && document["INFI"].isArray()) m_infi = document["INFI"];
        if (document.isMember("INFI_SHOP") && document["INFI_SHOP"].isArray()) m_infiShop = document["INFI_SHOP"];
    }

private:
    Json::Value m_infi;
    Json::Value m_infiShop;
};
