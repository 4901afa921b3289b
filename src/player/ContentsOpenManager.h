#pragma once
#include <json/json.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/ContentsOpenInfo.h"

// The content unlocks: one ContentsOpenInfo per row of "contentopentable" (the content
// index is the row number), and the 32 tutorial-done flags. Every content counts as open
// and every tutorial starts out done. Saves the document "contents_open".
//
// An index outside the rows gives a null entry, a remaining time of 0 and an empty text; a
// tutorial index outside 0..31 is never done and never starts. load() reads what it can of
// a damaged document and keeps defaults for the rest. Owned by the player state; frame
// thread (load also on the save download's worker, while the title runs).
class ContentsOpenManager {
public:
    enum TUTORIAL_IDX : int { TUTORIAL_FIRST = 0, TUTORIAL_LAST = 31 };
    static constexpr int kTutorials = TUTORIAL_LAST + 1;
    // UI text of the locked-feature popup; "[desc]" takes the description.
    static constexpr int kTextLockedFeature = 1278;

    // Builds the entries from "contentopentable", the name and description tables of the
    // language and the "rewardtable" rows; marks every tutorial done.
    void init();
    int getCount() const { return static_cast<int>(m_entries.size()); }

    bool isContensOpen(ContentsOpenInfo* info) const;
    bool isContensOpen(int index) const;
    // Null outside the rows.
    ContentsOpenInfo* getContentsOpenInfo(int index) const;
    long long getRemainTime(int index) const;
    // The description with "[TIME]" replaced by the remaining time (0 once passed).
    std::string getRemainTimeDesc(int index) const;
    // The one-button popup saying what opens the feature.
    void setOpenDescStrPopup(int index) const;
    // Rebuilds the player state's content order: entries whose reward is not yet received,
    // then the rest, each in index order.
    void getClearList() const;
    // Sets the open flag of each open content's feature.
    void checkUpgrade();
    // The owners of the features hear each open content's index, in registration order (the
    // game's root wires the one that sets their flags).
    using OpenListener = std::function<void(int index)>;
    void addOpenListener(OpenListener listener) { m_openListeners.push_back(std::move(listener)); }

    void save() const;
    // Always true; an array document is not read.
    bool load(const Json::Value& document);

    // Starts the tutorial's guided dialogue, marking it done when it ends; false (nothing
    // started) while the main lobby shows a popup, the tutorial is done or one runs.
    bool setTutorial(TUTORIAL_IDX index);
    // Done, then badges and save.
    void setDoneTutorial(TUTORIAL_IDX index);
    bool getDoneTutorial(TUTORIAL_IDX index) const;

    void proc() {}

private:
    static bool validTutorial(int index) { return index >= 0 && index < kTutorials; }
    // Tells the feature's owners that a content index is open.
    void openFeature(int index);

    std::vector<std::unique_ptr<ContentsOpenInfo>> m_entries;
    std::vector<OpenListener> m_openListeners;
    std::array<unsigned char, kTutorials> m_tutorialDone{};
};
