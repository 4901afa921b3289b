#pragma once
#include <functional>
#include <utility>
#include <vector>

// What the store asks of and tells the timed events: the hunting event's sell bonus on the
// magic box's pieces, the premium flag of a pass event bought in the store, and that the events
// are to be saved after a purchase. The player state owns one; the game's root wires the events into
// it (frame/GameRoot), so the store reaches them without knowing them; a
// question asked before anything is wired answers "none", a notice does nothing.
// Threads: the frame thread.
class StoreHooks {
public:
    // The pass events a store package buys the premium of.
    enum class Pass { Levelup, TreasureBoxLevelup };
    // True with the rate (per 10,000) while the hunting event runs with its notice up.
    using SellBonusReader = std::function<bool(int* rate)>;
    // Sets and saves the premium flag of the running pass event; false when none runs.
    using PassBuyer = std::function<bool(Pass pass)>;
    using Listener = std::function<void()>;

    void setSellBonusReader(SellBonusReader r) { m_sellBonus = std::move(r); }
    void setPassBuyer(PassBuyer b) { m_passBuyer = std::move(b); }
    void addEventsSaveListener(Listener l) { m_eventsSave.push_back(std::move(l)); }

    bool huntingSellBonus(int* rate) const { return m_sellBonus && m_sellBonus(rate); }
    bool buyPassPremium(Pass pass) const { return m_passBuyer && m_passBuyer(pass); }
    void saveEvents() const {
        for (const Listener& l : m_eventsSave) l();
    }

private:
    SellBonusReader m_sellBonus;
    PassBuyer m_passBuyer;
    std::vector<Listener> m_eventsSave;
};
