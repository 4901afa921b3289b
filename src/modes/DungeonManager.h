#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "modes/DungeonInfo.h"
#include "player/REWARD_INFO.h"

// The eight dungeons, the Fenrir damage milestones, the world's total Fenrir damage the
// server reports, and the 6-hour reset mark: at the first check inside each of the game day's
// windows (00:00, 06:00, 12:00, 18:00) the tickets of every dungeon but Fenrir refill and the
// trial's rotation moves on. Kept in the save document "dungeon", which also carries the
// infinity tower's "INFI" and "INFI_SHOP" (the tower's own record reads and writes those).
// Owned by the player state; frame thread, but init and load run on the login's worker
// before any dungeon screen exists.
//
// A missing or mistyped key of the document reads as the started value; nothing throws.
class DungeonManager {
public:
    static constexpr int kDungeons = DungeonInfo::TYPES;
    static constexpr long long kStartTotalDamage = 300000000LL;
    static constexpr int kResetSeconds = 6 * 3600;

    struct FENRIR_REWARD_INFO {
        long long threshold = 0;
        int count = 0;
        std::array<REWARD_INFO, 6> rewards;
        // Not saved: false after every start.
        unsigned char taken = 0;
    };

    DungeonManager();

    // The records of kinds 0 to 7 at their start levels, and the milestones.
    void init();
    void proc() {}
    // The 6-hour reset check; the seconds to the next mark, never negative.
    float getRemainTime();
    float getRemainTimeToDisPlay() { return getRemainTime(); }
    float getRemainTime(DungeonInfo* dungeon);
    // The reset check, Fenrir's refill of the open dungeons, and the notice flag.
    void checkUpgrade();
    // Null outside 0 to 7.
    DungeonInfo* getDungeon(int type) {
        return type >= 0 && type < static_cast<int>(dungeons.size()) ? dungeons[type].get() : nullptr;
    }

    Json::Value toJson() const;
    // Queues the document under "dungeon".
    void save() const;
    bool load(Json::Value& document);
    // The legacy local file of the name field, when it exists; nothing calls it.
    bool load();

    // A Fenrir fight's damage report to the board "worldboss": the boss it was fought against,
    // the damage as decimal text and the fight's id.
    struct WorldBossReport {
        int bossId = 0;
        std::string damage;
        std::string fightId;
        bool operator==(const WorldBossReport&) const = default;
    };
    // The result screen makes the fight's report owed (against worldBossId, under a new fight
    // id) before anything is sent; it stays owed until a report carrying its fight id is
    // answered, saved as "DAMAGE", so a failed report (or one whose reply was lost) is sent again
    // at the next Fenrir entry and after the next login, a restart between them too. The
    // server takes a fight id once, so a report sent twice counts once.
    void oweWorldBossDamage(const std::string& damage);
    bool owesWorldBossDamage() const { return owedWorldBossDamage.has_value(); }
    // A report under fightId was answered: owed no more (saved).
    void worldBossDamageSent(const std::string& fightId);
    // A new fight id for the current account: unique enough that two of its fights never share one.
    static std::string newFightId();
    std::optional<WorldBossReport> owedWorldBossDamage;

    std::string name = "dungeonInfo.json";
    std::vector<std::unique_ptr<DungeonInfo>> dungeons;
    std::vector<std::unique_ptr<FENRIR_REWARD_INFO>> fenrirRewards;
    long long worldBossTotalDamage = kStartTotalDamage;
    int worldBossId = 0;
    _FILETIME resetMark{};
    unsigned char notice = 0;
    unsigned char open = 0;
};
