#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "player/ProgressAction.h"

// What records and rules below the quests, the timed events and the guild tell them as the
// player plays: a repeat or daily quest's count, an event quest's count, an action the events
// count, a box piece put on, a guild mission's count, that the quests' counts are to be
// saved now, and a milestone the platform's analytics hear (an account level reached). The
// player state owns one and the game's root wires the higher rules' listeners into it
// (frame/GameRoot), so a record tells them without knowing them; each
// call runs its listeners in registration order, at the place in the record's work where the
// rule used to be called.
// Threads: the frame thread. Before the player state is set up nothing listens and a call
// does nothing.
class ProgressHooks {
public:
    using CountListener = std::function<void(int questKind, long long amount)>;
    using EventQuestListener = std::function<void(int eventKind, int questKind, long long amount)>;
    using ActionListener = std::function<void(ProgressAction action, long long amount)>;
    using GradeListener = std::function<void(int grade)>;
    using MissionListener = std::function<void(int missionKind, int amount)>;
    using SaveListener = std::function<void()>;
    using MilestoneListener = std::function<void(const std::string& name)>;

    void addRepeatQuestListener(CountListener l) { m_repeatQuest.push_back(std::move(l)); }
    void addDailyQuestListener(CountListener l) { m_dailyQuest.push_back(std::move(l)); }
    void addEventQuestListener(EventQuestListener l) { m_eventQuest.push_back(std::move(l)); }
    void addActionListener(ActionListener l) { m_action.push_back(std::move(l)); }
    void addGearEquippedListener(GradeListener l) { m_gearEquipped.push_back(std::move(l)); }
    void addGuildMissionListener(MissionListener l) { m_guildMission.push_back(std::move(l)); }
    void addQuestsSaveListener(SaveListener l) { m_questsSave.push_back(std::move(l)); }
    void addMilestoneListener(MilestoneListener l) { m_milestone.push_back(std::move(l)); }

    void repeatQuest(int questKind, long long amount) const {
        for (const CountListener& l : m_repeatQuest) l(questKind, amount);
    }
    void dailyQuest(int questKind, long long amount) const {
        for (const CountListener& l : m_dailyQuest) l(questKind, amount);
    }
    void eventQuest(int eventKind, int questKind, long long amount) const {
        for (const EventQuestListener& l : m_eventQuest) l(eventKind, questKind, amount);
    }
    void report(ProgressAction action, long long amount) const {
        for (const ActionListener& l : m_action) l(action, amount);
    }
    void gearEquipped(int grade) const {
        for (const GradeListener& l : m_gearEquipped) l(grade);
    }
    void guildMission(int missionKind, int amount) const {
        for (const MissionListener& l : m_guildMission) l(missionKind, amount);
    }
    void saveQuests() const {
        for (const SaveListener& l : m_questsSave) l();
    }
    void milestone(const std::string& name) const {
        for (const MilestoneListener& l : m_milestone) l(name);
    }

private:
    std::vector<CountListener> m_repeatQuest, m_dailyQuest;
    std::vector<EventQuestListener> m_eventQuest;
    std::vector<ActionListener> m_action;
    std::vector<GradeListener> m_gearEquipped;
    std::vector<MissionListener> m_guildMission;
    std::vector<SaveListener> m_questsSave;
    std::vector<MilestoneListener> m_milestone;
};
