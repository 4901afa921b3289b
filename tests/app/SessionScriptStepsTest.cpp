// The session script's clock, checkpoint, section and restart steps, the battle-end and idle
// conditions, and the recovery's replay of a section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionScript.h"
#include "graphics/RXGraphics.h"
#include "support/ScopedRenderer.h"

namespace {

using host::SessionStep;

// The script has ten lines and gives ten steps, since "section" and "section end" are steps of
// their own. The indexes below are therefore the script's lines counted from zero.
TEST(SessionStepsParse, TheNewStepsWithTheirArguments) {
    const std::string text =
        "section boot\n"
        "until battle-end timeout=200\n"
        "until idle\n"
        "clock +7h\n"
        "clock +1h30m server\n"
        "checkpoint before\n"
        "section end\n"
        "restart\n"
        "section after-restart\n"
        "checkpoint after\n";
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript(text, &steps, &error)) << error;
    // This must stop the test when it fails, because the checks below index the vector up to
    // steps[9].
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, SessionStep::Kind::Section);
    EXPECT_EQ(steps[0].section, "boot");
    EXPECT_EQ(steps[1].condition, SessionStep::Condition::BattleEnd);
    EXPECT_EQ(steps[1].seconds, 200.0);
    // Each step carries the name of the section open at its line, which is how a failed step later
    // leads back to its section's start.
    EXPECT_EQ(steps[1].section, "boot");
    EXPECT_EQ(steps[2].condition, SessionStep::Condition::Idle);
    EXPECT_EQ(steps[3].kind, SessionStep::Kind::Clock);
    EXPECT_EQ(steps[3].seconds, 7 * 3600.0);
    // Parts of a duration add up to seconds: 1h30m is 3600 + 1800 = 5400.
    EXPECT_EQ(steps[4].seconds, 5400.0);
    EXPECT_EQ(steps[5].text, "before");
    // The "section end" step already counts as outside the section it closes. The restart after it
    // has an empty section too, as it must, since a restart inside a section is refused.
    EXPECT_EQ(steps[6].section, "");
    EXPECT_EQ(steps[7].kind, SessionStep::Kind::Restart);
    EXPECT_EQ(steps[7].section, "");
    EXPECT_EQ(steps[9].section, "after-restart");
    EXPECT_EQ(host::SessionPlayer::describe(steps[2]), "until idle");
    EXPECT_FALSE(steps[3].serverClock);
    EXPECT_TRUE(steps[4].serverClock);
    // The description gives the parsed value and not the script's spelling, so +1h30m comes back
    // as +5400s.
    EXPECT_EQ(host::SessionPlayer::describe(steps[4]), "clock +5400s server");
}

TEST(SessionStepsParse, ABadNewStepIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"clock 7h", "line 1: clock: \"7h\" is not a duration (+90s, +15m, +7h, +2d, +1h30m)"},
        {"clock +7", "line 1: clock: \"+7\" is not a duration (+90s, +15m, +7h, +2d, +1h30m)"},
        {"clock +h", "line 1: clock: \"+h\" is not a duration (+90s, +15m, +7h, +2d, +1h30m)"},
        {"clock +0s", "line 1: clock: \"+0s\" is not a duration (+90s, +15m, +7h, +2d, +1h30m)"},
        {"clock +-3h", "line 1: clock: \"+-3h\" is not a duration (+90s, +15m, +7h, +2d, +1h30m)"},
        {"clock +3w", "line 1: clock: \"+3w\" is not a duration (+90s, +15m, +7h, +2d, +1h30m)"},
        {"clock", "line 1: clock: missing argument (clock +<duration> [server])"},
        {"clock +1h device", "line 1: clock: unknown option \"device\" (server)"},
        {"open-mail now", "line 1: open-mail: unexpected \"now\" (open-mail)"},
        {"wait 1\nsection arena\nwait 1\nrestart",
         "line 4: restart: inside the section \"arena\" (end it with \"section end\" first)"},
        {"checkpoint before\nwait 1\ncheckpoint before", "line 3: checkpoint: \"before\" is used already"},
        {"section a\nsection b\nsection a", "line 3: section: \"a\" is used already"},
        {"checkpoint ../x", "line 1: checkpoint: \"../x\" is a path, not a name"},
        {"restart now", "line 1: restart: unexpected \"now\" (restart)"},
        {"faults on", "line 1: faults: \"on\" is not \"off\" (faults off)"},
        {"faults", "line 1: faults: missing argument (faults off)"},
        {"wait 1\nfaults off now", "line 2: faults: unexpected \"now\" (faults off)"},
        {"until calm",
         "line 1: until: unknown condition \"calm\" (lobby, tab N, popup N, no-popup, battle-end or idle)"},
    };
    // Each case parses into its own vector and string, so no message is carried over from the case
    // before. The checks are EXPECT, so one wrong message does not hide the others.
    for (const Case& c : cases) {
        std::vector<SessionStep> steps;
        std::string error;
        EXPECT_FALSE(host::parseSessionScript(c.text, &steps, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A target that counts frames, keeps what the steps asked of it and fails a tap of row 9
// as long as `broken` is set (a step that fails until the recovery has booted again).
class RecordingTarget : public host::SessionTarget {
public:
    // The button below is matched by this sheet name together with its row, which is what "tap
    // velmarch_menu 9" asks for. The graphics object is the shared instance, so a target is made
    // only inside a test whose fixture already holds the renderer.
    RecordingTarget() {
        sheet.name = "velmarch_menu";
        g = RXGraphics::Instance();
    }
    // Half a second per frame keeps the frame counts small and exact: "wait 1" takes two frames
    // and "wait 0.5" one.
    double step() const override { return 0.5; }
    // The button is built anew on each frame, so a change of `broken` shows only once another
    // frame has run. The slot is filled either way; it is the count of 0 that hides it from a tap.
    // The button points at this target's own sheet, so it is good only while the target lives.
    void frame() override {
        ++frames;
        g->buttonCount = broken ? 0 : 1;
        RXBUTTON& b = g->buttons[0];
        b = RXBUTTON();
        b.w = b.h = 50;
        b.active = true;
        b.anim = &sheet;
        b.row = 9;
    }
    void press(float, float) override { ++presses; }
    void release(float, float) override {}
    void back() override {}
    // No picture is written; the name is kept in order, so a replayed capture shows up as a second
    // entry.
    bool capture(const std::string& name, std::string* path, std::string*) override {
        *path = name + ".png";
        captured.push_back(name);
        return true;
    }
    bool advanceClock(double seconds, std::string*) override {
        moved += seconds;
        return true;
    }
    // With `serverClock` off the call goes to the base class, so the test sees the refusal of a
    // target that has no server clock to move.
    bool advanceServerClock(double seconds, std::string* error) override {
        if (!serverClock) return SessionTarget::advanceServerClock(seconds, error);
        serverMoved += seconds;
        return true;
    }
    // The text is kept for the test to read, while the path handed back is what the player lists
    // in checkpoints().
    bool checkpoint(const std::string& name, const std::string& text, std::string* path, std::string*) override {
        *path = name + ".json";
        dumps.push_back(text);
        return true;
    }
    // Only counted: the process goes on, which lets a test play the rest of the script with a
    // second player.
    bool restart(std::string*) override {
        ++restarts;
        return true;
    }
    // The reason is written only on refusal; the player puts the step's line in front of it.
    bool switchFaultsOff(std::string* why) override {
        ++faultsOff;
        if (!faultControl) *why = "no control route";
        return faultControl;
    }

    RXAnimationInfo sheet;
    RXGraphics* g = nullptr;
    bool broken = false;
    bool faultControl = true;
    int frames = 0, presses = 0, restarts = 0, faultsOff = 0;
    double moved = 0, serverMoved = 0;
    bool serverClock = true;
    std::vector<std::string> captured, dumps;
};

class SessionStepsRun : public ::testing::Test {
protected:
    // Made anew for each test and before its body runs, so it is in place when the test constructs
    // its target.
    testsupport::ScopedRenderer renderer;
};

TEST_F(SessionStepsRun, TheClockMovesWithoutFramesAndARestartEndsTheRunAtItsLine) {
    RecordingTarget target;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript(
        "wait 1\nclock +1h server\nclock +7h\ncheckpoint before\nrestart\ncapture after\n", &steps, &error));
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_EQ(target.frames, 2) << "the clock step runs no frame";
    // The step with "server" moves the game's clock as well: 1 h + 7 h = 8 h here, against 1 h on
    // the server's.
    EXPECT_EQ(target.moved, 8 * 3600.0);
    EXPECT_EQ(target.serverMoved, 3600.0) << "only the step with \"server\" moves the server's clock";
    EXPECT_EQ(target.restarts, 1);
    EXPECT_EQ(player.restartLine(), 5);
    EXPECT_TRUE(target.captured.empty()) << "nothing after the restart in this process";
    // The next check reads dumps[0], so the test stops here if no checkpoint was taken.
    ASSERT_EQ(player.checkpoints(), std::vector<std::string>{"before.json"});
    // Without a player state the dump is an empty object, still valid JSON.
    EXPECT_EQ(target.dumps[0], "{}\n");

    // The fresh process goes on after the restart line.
    host::SessionPlayer fresh(&target);
    ASSERT_TRUE(fresh.run(steps, &error, player.restartLine())) << error;
    EXPECT_EQ(target.captured, std::vector<std::string>{"after"});
    // Zero means that the run met no restart; line numbers start at 1, so it cannot be mistaken
    // for one.
    EXPECT_EQ(fresh.restartLine(), 0);
}

TEST_F(SessionStepsRun, AServerClockStepOnATargetThatCannotMoveItStopsTheRunAtItsLine) {
    RecordingTarget target;
    target.serverClock = false;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("wait 1\nclock +1h server\ncapture never\n", &steps, &error));
    EXPECT_FALSE(player.run(steps, &error));
    // The text after the line number comes from the base class's advanceServerClock.
    EXPECT_EQ(error, "line 2: this target cannot move the server's clock");
    EXPECT_TRUE(target.captured.empty());
}

TEST_F(SessionStepsRun, TheRecoveryPlaysTheFailedStepsSectionAgainFromItsFirstLine) {
    RecordingTarget target;
    host::SessionPlayer player(&target);
    std::vector<std::string> printed;
    player.setPrinter([&](const std::string& line) { printed.push_back(line); });
    int asked = 0;
    // Returning true asks for the replay, so whatever made the step fail has to be put right
    // before then; returning false lets the failure stand.
    player.setRecovery([&](const SessionStep& failed, const std::string&) {
        ++asked;
        EXPECT_EQ(failed.line, 5);
        EXPECT_EQ(failed.section, "arena");
        target.broken = false;  // booted again: the button is back
        return true;
    });
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(
        host::parseSessionScript("capture one\n"
                                 "section arena\n"
                                 "capture two\n"
                                 "wait 0.5\n"
                                 "tap velmarch_menu 9\n"
                                 "section end\n"
                                 "capture three\n",
                                 &steps, &error));
    target.broken = true;
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(player.replays(), 1);
    EXPECT_EQ(target.captured, (std::vector<std::string>{"one", "two", "two", "three"}));
    // The failed try found no button and so pressed nothing; the one press is the replay's.
    EXPECT_EQ(target.presses, 1);
    bool said = false;
    for (const std::string& l : printed) said = said || l.rfind("recovery: line 5 failed", 0) == 0;
    EXPECT_TRUE(said);
    // Takes and returns indexes into the steps, not lines: the tap at index 4 leads to its
    // "section arena" step at index 1. A step outside every section is its own start, as index 0
    // shows.
    EXPECT_EQ(host::SessionPlayer::sectionStart(steps, 4), 1u);
    EXPECT_EQ(host::SessionPlayer::sectionStart(steps, 0), 0u);
}

TEST_F(SessionStepsRun, ARecoveryThatGivesUpFailsTheStepAtItsLine) {
    RecordingTarget target;
    host::SessionPlayer player(&target);
    player.setRecovery([](const SessionStep&, const std::string&) { return false; });
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("section a\ntap velmarch_menu 9\n", &steps, &error));
    target.broken = true;
    EXPECT_FALSE(player.run(steps, &error));
    // The step's own error is what the caller gets, not one about the recovery.
    EXPECT_EQ(error.rfind("line 2: no button of velmarch_menu 9", 0), 0u) << error;
}

TEST_F(SessionStepsRun, IdleAndBattleEndHoldOnlyOnTheLobby) {
    RecordingTarget target;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("until idle timeout=1\n", &steps, &error));
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_EQ(error.rfind("line 1: idle not met within 1 s", 0), 0u) << error;
    // Parsed into the same vector as before. The error below names battle-end, so the earlier idle
    // step is no longer in it.
    ASSERT_TRUE(host::parseSessionScript("until battle-end timeout=1\n", &steps, &error));
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_EQ(error.rfind("line 1: battle-end not met within 1 s", 0), 0u) << error;
}

TEST_F(SessionStepsRun, FaultsOffGoesToTheTargetAndFailsWithItsLineWhenItCannot) {
    RecordingTarget target;
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("wait 1\nfaults off\ncapture end\n", &steps, &error)) << error;
    EXPECT_EQ(host::SessionPlayer::describe(steps[1]), "faults off");
    host::SessionPlayer player(&target);
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_EQ(target.faultsOff, 1);
    EXPECT_EQ(target.frames, 2) << "only the wait runs frames";

    target.faultControl = false;
    host::SessionPlayer refused(&target);
    EXPECT_FALSE(refused.run(steps, &error));
    EXPECT_EQ(error, "line 2: no control route");

    // A target whose server injects no faults has nothing to switch off.
    struct Plain : RecordingTarget {
        // Goes past RecordingTarget to the base class, so neither the counter nor `faultControl`
        // plays a part here.
        bool switchFaultsOff(std::string* why) override { return host::SessionTarget::switchFaultsOff(why); }
    } plain;
    host::SessionPlayer quiet(&plain);
    EXPECT_TRUE(quiet.run(steps, &error)) << error;
}

// Outside every section only the failed step is played again (the steps before it are done);
// a fresh host after a game that ended itself goes on where the same replay would start.
TEST_F(SessionStepsRun, ARecoveryOutsideEverySectionPlaysTheFailedStepAgainAlone) {
    RecordingTarget target;
    host::SessionPlayer player(&target);
    player.setRecovery([&](const SessionStep& failed, const std::string&) {
        EXPECT_EQ(failed.line, 6);
        EXPECT_EQ(failed.section, "");
        target.broken = false;
        return true;
    });
    std::vector<SessionStep> steps;
    std::string error;
    const std::string text =
        "capture one\n"            // 1
        "section arena\n"          // 2
        "capture two\n"            // 3
        "section end\n"            // 4
        "capture three\n"          // 5
        "tap velmarch_menu 9\n"    // 6
        "section tower\n"          // 7
        "# a comment line\n"       // 8
        "tap velmarch_menu 9\n"    // 9
        "section end\n";           // 10
    ASSERT_TRUE(host::parseSessionScript(text, &steps, &error)) << error;
    target.broken = true;
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_EQ(target.captured, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(player.replays(), 1);
    EXPECT_EQ(target.presses, 2);

    struct Case {
        const char* error;
        int after;
    } cases[] = {
        {"line 6: no button of velmarch_menu 9", 5},  // outside: the step itself again
        {"line 9: no button of velmarch_menu 9", 6},  // its section's "section" line again
        {"line 3: the picture two was not written", 1},
        {"line 1: ...", 0},
        {"line 8: a comment is no step", 0},
        {"the run ended", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host::SessionPlayer::replayAfterLine(steps, c.error), c.after) << c.error;
}

}  // namespace
