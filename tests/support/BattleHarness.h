#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScopedClock.h"
#include "support/ScopedServices.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace testsupport {

// A battle run headless the way the application runs it: a fresh resource folder with the
// sample content's tables and the battle animations, the screen of the driver, a fixed time
// step (at most 1/30 s), the main random engine seeded after the maths singleton exists (it
// reseeds when made), the player state initialised, and a stage started through the starters'
// contract (stage record, then GameManager::startBattle). Each frame goes through the screen
// driver (loading in state 4, else the scene's paint) and appends one trace line (BattleTrace.h).
// The device clock is pinned at midday on the game clock, moving on a millisecond a read, so a
// run never meets the lobby's midnight battle block and its trace does not follow the hour.
// Two runs with one seed give the same trace. Every singleton the
// battle reaches is put back at the end.
class BattleHarness {
public:
    static constexpr float kStep = 1.0f / 30.0f;

    explicit BattleHarness(unsigned int seed, float step = kStep);
    ~BattleHarness();
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // The account's progress, then the normal stage it names started as the title starts it.
    void startStage(int difficulty, int chapter, int stage);
    // One frame; its trace line is kept.
    void frame();
    // Frames until done() holds (checked after each); false when the budget ran out first.
    template <class Done>
    bool runUntil(Done done, int budget) {
        for (int n = 0; n < budget; ++n) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    // Every living enemy on the field loses its HP (a stand-in for a stronger army).
    void killEnemies();
    // The sample content's hero, units and enemies in actors whose hit frames strike
    // (writeHittingActors), so the army's own blows fight the waves. Before startStage.
    void useHittingActors();
    // The sample content's animation of that name (as the build wrote it) in place of the
    // battle animations' one, for looking at a screen as a player sees it; false when the build
    // has none.
    bool useSampleAnimation(const std::string& name);
    // The sample content's hero as a hitting hero whose attacks reach across a versus field
    // (kVersusReach), so the two heroes of an arena or guild war fight, which both wear it,
    // trade blows from their formation spots. Before the battle starts.
    void useVersusFighters();
    static constexpr int kVersusReach = 1400;

    // With RX_TEST_PICTURES set, the last frame as <name>.png in that folder (for looking at
    // the screens; the tests never need it).
    void writePicture(const std::string& name) const;

    const std::vector<std::string>& trace() const { return m_trace; }
    std::string traceText() const;
    ScreenDriver& driver() { return *m_driver; }
    int frames() const { return static_cast<int>(m_trace.size()); }

private:
    std::string traceLine() const;

    float m_step;
    ScopedClock m_clock;
    ScopedPlatformPaths m_paths;
    std::unique_ptr<ScreenDriver> m_driver;
    std::unique_ptr<ScopedServices> m_services;
    std::vector<std::string> m_trace;
};

}  // namespace testsupport
