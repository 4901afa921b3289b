#pragma once

// The guild dungeons and their damage board. Owned by the player state; frame thread.
class GuildDungeonManager {
public:
    void init() {}
};
