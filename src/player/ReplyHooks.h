#pragma once
#include <functional>
#include <utility>
#include <vector>

// What the requests and the synchronisation worker tell the records above them when a reply
// changes those records: the guild the account belongs to (the login's guild id, the ping's
// notice that the account left its guild) and that the timed events are to work out their
// times again (after the login set the clock and the channel). The player state owns one and
// wires the guild's and the events' listeners into it (UserDataManagerBase::wireRecordHooks);
// each call runs its listeners in registration order, at the place in the reply's apply step
// where the record used to be written.
// Threads: the frame thread (the apply steps). Before the player state is set up nothing
// listens and a call does nothing.
class ReplyHooks {
public:
    using GuildIdListener = std::function<void(int guildId)>;
    using Listener = std::function<void()>;

    void addGuildIdListener(GuildIdListener l) { m_guildId.push_back(std::move(l)); }
    void addGuildLeftListener(Listener l) { m_guildLeft.push_back(std::move(l)); }
    void addEventTimesListener(Listener l) { m_eventTimes.push_back(std::move(l)); }

    void guildId(int id) const {
        for (const GuildIdListener& l : m_guildId) l(id);
    }
    void guildLeft() const {
        for (const Listener& l : m_guildLeft) l();
    }
    void eventTimes() const {
        for (const Listener& l : m_eventTimes) l();
    }

private:
    std::vector<GuildIdListener> m_guildId;
    std::vector<Listener> m_guildLeft, m_eventTimes;
};
