#pragma once
#include <functional>
#include <utility>
#include <vector>

struct BattleRankingInfo;

// What the requests and the synchronisation worker tell the records above them when a reply
// changes those records: the guild the account belongs to (the login's guild id, the ping's
// notice that the account left its guild), that the timed events are to work out their
// times again (after the login set the clock and the channel), and that a board took the
// score of an own ranking row (a spending event's row owes its board no more). The player state owns one and
// the game's root wires the guild's and the events' listeners into it (frame/GameRoot);
// each call runs its listeners in registration order, at the place in the reply's apply step
// where the record used to be written.
// Threads: the frame thread (the apply steps). Before the player state is set up nothing
// listens and a call does nothing.
class ReplyHooks {
public:
    using GuildIdListener = std::function<void(int guildId)>;
    using Listener = std::function<void()>;
    using RowListener = std::function<void(const BattleRankingInfo* own)>;

    void addGuildIdListener(GuildIdListener l) { m_guildId.push_back(std::move(l)); }
    void addGuildLeftListener(Listener l) { m_guildLeft.push_back(std::move(l)); }
    void addEventTimesListener(Listener l) { m_eventTimes.push_back(std::move(l)); }
    void addScoreTakenListener(RowListener l) { m_scoreTaken.push_back(std::move(l)); }

    void guildId(int id) const {
        for (const GuildIdListener& l : m_guildId) l(id);
    }
    void guildLeft() const {
        for (const Listener& l : m_guildLeft) l();
    }
    void eventTimes() const {
        for (const Listener& l : m_eventTimes) l();
    }
    void scoreTaken(const BattleRankingInfo* own) const {
        for (const RowListener& l : m_scoreTaken) l(own);
    }

private:
    std::vector<GuildIdListener> m_guildId;
    std::vector<Listener> m_guildLeft, m_eventTimes;
    std::vector<RowListener> m_scoreTaken;
};
