#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SessionScript.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "platform/Director.h"
#include "platform/Node.h"
#include "support/ScopedRenderer.h"

namespace {

using host::SessionStep;

TEST(SessionScriptParse, EveryStepWithItsArgumentsAndComments) {
    const std::string text =
        "# a comment line\n"
        "until lobby timeout=90\n"
        "tap velmarch_menu 4 frame=2 nth=1   # the bar\n"
        "tap velmarch_menu1 29\n"
        "tap-at 360 1230.5\n"
        "\n"
        "back\n"
        "type Brave Knight\n"
        "wait 300\n"
        "until tab 5\n"
        "until popup 36 timeout=5\n"
        "until no-popup\n"
        "capture lobby-main\n"
        "enter-tab 19\n"
        "expect  Lv.2 / 5 \n";
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript(text, &steps, &error)) << error;
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[0].condition, SessionStep::Condition::Lobby);
    EXPECT_EQ(steps[0].seconds, 90.0);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].sheet, "velmarch_menu");
    EXPECT_EQ(steps[1].row, 4);
    EXPECT_EQ(steps[1].frame, 2);
    EXPECT_EQ(steps[1].nth, 1);
    EXPECT_EQ(steps[2].frame, -1);
    EXPECT_EQ(steps[2].nth, 0);
    EXPECT_FLOAT_EQ(steps[3].y, 1230.5f);
    EXPECT_EQ(steps[4].kind, SessionStep::Kind::Back);
    EXPECT_EQ(steps[4].line, 7);
    EXPECT_EQ(steps[5].text, "Brave Knight");
    EXPECT_EQ(steps[6].seconds, 300.0);
    EXPECT_EQ(steps[7].condition, SessionStep::Condition::Tab);
    EXPECT_EQ(steps[7].value, 5);
    EXPECT_EQ(steps[7].seconds, host::SessionPlayer::kDefaultTimeout);
    EXPECT_EQ(steps[8].value, 36);
    EXPECT_EQ(steps[9].condition, SessionStep::Condition::NoPopup);
    EXPECT_EQ(steps[10].text, "lobby-main");
    EXPECT_EQ(steps[11].kind, SessionStep::Kind::EnterTab);
    EXPECT_EQ(steps[11].value, 19);
    EXPECT_EQ(host::SessionPlayer::describe(steps[11]), "enter-tab 19");
    EXPECT_EQ(steps[12].kind, SessionStep::Kind::Expect);
    EXPECT_EQ(steps[12].text, "Lv.2 / 5");
}

TEST(SessionScriptParse, ABadLineIsRefusedWithItsNumberAndWhy) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 3", "line 1: unknown step \"jump\""},
        {"wait 1\ntap velmarch_menu", "line 2: tap: missing argument (tap <sheet> <row> [frame=F] [nth=N] [optional [skip=N]])"},
        {"tap velmarch_menu four", "line 1: tap: the row \"four\" is not a number from 0"},
        {"tap velmarch_menu 4 frame=x", "line 1: tap: frame=\"x\" is not a number from 0"},
        {"tap velmarch_menu 4 size=2", "line 1: tap: unknown option \"size=2\" (frame=F, nth=N, optional or skip=N)"},
        {"tap velmarch_menu 4 skip=2", "line 1: tap: skip=N needs optional"},
        {"tap velmarch_menu 4 optional skip=0", "line 1: tap: skip=\"0\" is not a number from 1"},
        {"tap-at 10", "line 1: tap-at: missing argument (tap-at X Y)"},
        {"tap-at 10 1e999", "line 1: tap-at: \"10 1e999\" is not a point"},
        {"drag 360 1000 360", "line 1: drag: missing argument (drag X1 Y1 X2 Y2)"},
        {"drag 360 1000 up 600", "line 1: drag: \"up\" is not a number"},
        {"wait soon", "line 1: wait: \"soon\" is not a number of seconds"},
        {"wait -1", "line 1: wait: \"-1\" is not a number of seconds"},
        {"back now", "line 1: back: unexpected \"now\" (back)"},
        {"type", "line 1: type: missing argument (type <text>)"},
        {"until tab", "line 1: until tab: missing argument (the number)"},
        {"until popup 4x", "line 1: until popup: \"4x\" is not a number from 0"},
        {"until dawn",
         "line 1: until: unknown condition \"dawn\" (lobby, tab N, popup N, no-popup, battle-end or idle)"},
        {"until lobby timeout=0", "line 1: until: timeout=\"0\" is not a number of seconds"},
        {"until popup 10 skip=2", "line 1: until: skip=N needs optional"},
        {"until no-popup optional skip=x", "line 1: until: skip=\"x\" is not a number from 1"},
        {"until idle soon", "line 1: until: unexpected \"soon\" (timeout=S, optional or skip=N)"},
        {"wait 1\ndone", "line 2: done: outside every section"},
        {"section a\ndone spent=gold", "line 2: done: \"spent=gold\" names no counter id (spent=ID)"},
        {"# ok\n\ncapture ../escape", "line 3: capture: \"../escape\" is a path, not a name"},
        {"capture", "line 1: capture: missing argument (capture <name>)"},
        {"enter-tab", "line 1: enter-tab: missing argument (enter-tab N)"},
        {"wait 1\nenter-tab guild", "line 2: enter-tab: \"guild\" is not a lobby tab (0 to 23)"},
        {"enter-tab 24", "line 1: enter-tab: \"24\" is not a lobby tab (0 to 23)"},
        {"enter-tab -1", "line 1: enter-tab: \"-1\" is not a lobby tab (0 to 23)"},
        {"enter-tab 7 now", "line 1: enter-tab: unexpected \"now\" (enter-tab N)"},
        {"expect", "line 1: expect: missing argument (expect <text>)"},
        {"tap-label", "line 1: tap-label: missing argument (tap-label <text> [optional [skip=N]])"},
        {"tap-label 3 BONUS skip=1", "line 1: tap-label: skip=N needs optional"},
        {"tap-label CLAIM optional skip=no", "line 1: tap-label: skip=\"no\" is not a number from 1"},
    };
    for (const Case& c : cases) {
        std::vector<SessionStep> steps;
        std::string error;
        EXPECT_FALSE(host::parseSessionScript(c.text, &steps, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SessionScriptParse, AMissingFileIsNamed) {
    std::vector<SessionStep> steps;
    std::string error;
    EXPECT_FALSE(host::loadSessionScript("/nonexistent/session.txt", &steps, &error));
    EXPECT_EQ(error, "/nonexistent/session.txt: cannot be read");
}

// A target whose every frame registers the same two buttons, as a screen would.
class TwoButtons : public host::SessionTarget {
public:
    TwoButtons() {
        menu.name = "velmarch_menu";
        g = RXGraphics::Instance();
    }
    double step() const override { return 0.5; }
    void frame() override {
        ++frames;
        g->buttonCount = 2;
        auto set = [&](int i, int row, int x) {
            RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
            b = RXBUTTON();
            b.x = x;
            b.y = 1300;
            b.w = 100;
            b.h = 80;
            b.active = true;
            b.anim = &menu;
            b.row = row;
            b.frame = i + 1;
        };
        set(0, 4, 0);
        set(1, 4, 120);
    }
    void press(float x, float y) override { presses.push_back({x, y}); }
    void release(float x, float y) override { releases.push_back({x, y}); }
    // The first finger, as a drag moves it: its phases with the frames played before each.
    bool finger(Finger phase, float x, float y, std::string*) override {
        fingers.push_back({static_cast<int>(phase), x, y, frames});
        return true;
    }
    void back() override { ++backs; }
    bool capture(const std::string& name, std::string* path, std::string*) override {
        *path = "/pictures/" + name + ".png";
        return true;
    }

    RXAnimationInfo menu;
    RXGraphics* g = nullptr;
    int frames = 0, backs = 0;
    std::vector<std::pair<float, float>> presses, releases;
    struct Phase {
        int phase;  // SessionTarget::Finger
        float x, y;
        int framesBefore;
        bool operator==(const Phase&) const = default;
    };
    std::vector<Phase> fingers;
};

class SessionScriptRun : public ::testing::Test {
protected:
    testsupport::ScopedRenderer renderer;
};

// A drag is the first finger (touch id 0, the one the block game reads): down, moved in even
// parts over a third of a second, a frame after each, lifted where it ends; taps stay off it.
TEST_F(SessionScriptRun, ADragMovesTheFirstFingerInEvenStepsAndLiftsItWhereItEnds) {
    TwoButtons target;  // half a second a frame: the third of a second takes the least, two moves
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("drag 360 1000 360 600\n", &steps, &error)) << error;
    EXPECT_EQ(host::SessionPlayer::describe(steps[0]), "drag 360 1000 360 600");
    ASSERT_TRUE(player.run(steps, &error)) << error;
    using P = TwoButtons::Phase;
    EXPECT_EQ(target.fingers, (std::vector<P>{{0, 360, 1000, 0}, {1, 360, 800, 1}, {1, 360, 600, 2}, {2, 360, 600, 4}}));
    EXPECT_EQ(target.frames, 5);
    EXPECT_TRUE(target.presses.empty() && target.releases.empty()) << "a drag is no tap";
}

TEST_F(SessionScriptRun, ADragOnATargetThatCannotDragStopsTheRunWithItsLine) {
    struct NoFinger : TwoButtons {
        bool finger(Finger phase, float x, float y, std::string* error) override {
            return SessionTarget::finger(phase, x, y, error);
        }
    } target;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("wait 1\ndrag 360 1000 360 600\n", &steps, &error)) << error;
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("this target cannot drag"), std::string::npos) << error;
}

// A finger that goes away in the middle of a drag is lifted where it went down.
TEST_F(SessionScriptRun, ADragWhoseFingerIsRefusedMidwayLiftsIt) {
    struct LostFinger : TwoButtons {
        bool finger(Finger phase, float x, float y, std::string* error) override {
            TwoButtons::finger(phase, x, y, error);
            if (phase != Finger::Move) return true;
            *error = "the finger went away";
            return false;
        }
    } target;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("drag 360 1000 360 600\n", &steps, &error)) << error;
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_NE(error.find("the finger went away"), std::string::npos) << error;
    ASSERT_EQ(target.fingers.size(), 3u);
    EXPECT_EQ(target.fingers.back().phase, 2);
    EXPECT_FLOAT_EQ(target.fingers.back().y, 1000.0f);
}

TEST_F(SessionScriptRun, ATapFindsTheButtonByRowFrameAndOrder) {
    TwoButtons target;
    host::SessionPlayer player(&target);
    std::vector<std::string> printed;
    player.setPrinter([&](const std::string& line) { printed.push_back(line); });
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript(
        "wait 1\ntap velmarch_menu 4 nth=1\ntap velmarch_menu 4 frame=1\nback\ncapture shot\n", &steps, &error));
    ASSERT_TRUE(player.run(steps, &error)) << error;
    ASSERT_EQ(target.presses.size(), 2u);
    EXPECT_FLOAT_EQ(target.presses[0].first, 170.0f);
    EXPECT_FLOAT_EQ(target.presses[1].first, 50.0f);
    EXPECT_FLOAT_EQ(target.presses[1].second, 1340.0f);
    EXPECT_EQ(target.backs, 1);
    // Two frames of waiting; for each tap one to see the button stand still and two to tap it;
    // one after the back key.
    EXPECT_EQ(target.frames, 9);
    EXPECT_EQ(player.pictures(), std::vector<std::string>{"/pictures/shot.png"});
    EXPECT_EQ(printed.front(), "line 1: wait 1");
    EXPECT_EQ(printed.back(), "picture /pictures/shot.png");
}

TEST_F(SessionScriptRun, AnAbsentButtonStopsTheRunWithTheLineAndTheFramesButtons) {
    TwoButtons target;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("wait 0.5\n\ntap velmarch_menu 29\ncapture never\n", &steps, &error));
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_EQ(error,
              "line 3: no button of velmarch_menu 29 in this frame; its buttons:\n"
              "  velmarch_menu 4 frame=1 at 0,1300 100x80\n"
              "  velmarch_menu 4 frame=2 at 120,1300 100x80\n");
    EXPECT_TRUE(player.pictures().empty());
    // It waited a second for the button first: one frame of waiting, two of looking.
    EXPECT_EQ(target.frames, 3);
}

TEST_F(SessionScriptRun, AnOptionalTapWhoseButtonIsGoneGoesOnAndOneThatIsThereTaps) {
    TwoButtons target;
    host::SessionPlayer player(&target);
    std::vector<std::string> printed;
    player.setPrinter([&](const std::string& line) { printed.push_back(line); });
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript(
        "tap velmarch_menu 29 optional\ntap velmarch_menu 4 frame=2 optional\ncapture shot\n", &steps, &error));
    ASSERT_TRUE(player.run(steps, &error)) << error;
    ASSERT_EQ(target.presses.size(), 1u);
    EXPECT_FLOAT_EQ(target.presses[0].first, 170.0f);
    EXPECT_NE(std::find(printed.begin(), printed.end(), "line 1: tap velmarch_menu 29 optional: not there"),
              printed.end());
    EXPECT_EQ(player.pictures(), std::vector<std::string>{"/pictures/shot.png"});

    // With skip=N a missing button leaves out the N steps after it as well (what it would
    // have led to); a button that is there leaves them in.
    printed.clear();
    ASSERT_TRUE(host::parseSessionScript("tap velmarch_menu 29 optional skip=2\ncapture gone\ntap-at 1 1\n"
                                         "capture kept\ntap velmarch_menu 4 frame=2 optional skip=1\ncapture too\n",
                                         &steps, &error));
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_EQ(target.presses.size(), 2u) << "the tap-at was left out";
    EXPECT_NE(std::find(printed.begin(), printed.end(), "line 3: tap-at 1 1: skipped"), printed.end());
    EXPECT_EQ(player.pictures(),
              (std::vector<std::string>{"/pictures/shot.png", "/pictures/kept.png", "/pictures/too.png"}));

    // An optional condition that is not met in its time goes on the same way (a reward's popup
    // that a replayed section already answered).
    printed.clear();
    ASSERT_TRUE(host::parseSessionScript("until popup 10 timeout=0.1 optional skip=1\ncapture reward\ncapture after\n",
                                         &steps, &error));
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_NE(std::find(printed.begin(), printed.end(), "line 1: until popup 10 optional skip=1: not met"),
              printed.end());
    EXPECT_EQ(player.pictures().back(), "/pictures/after.png");
    EXPECT_EQ(std::count(player.pictures().begin(), player.pictures().end(), "/pictures/reward.png"), 0);
}

// A section whose "done" was played is left out whole when it comes again: by a replay after
// a failed step, or first for a fresh host that goes on before it with the sections done.
TEST_F(SessionScriptRun, ASectionDoneAlreadyIsLeftOutByItsReplayAndByAFreshHost) {
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("wait 0.1\nsection roll\ncapture rolled\ndone\ntap velmarch_menu 29\n"
                                         "section end\ncapture after\n",
                                         &steps, &error));
    TwoButtons target;
    host::SessionPlayer player(&target);
    std::vector<std::string> printed;
    player.setPrinter([&](const std::string& line) { printed.push_back(line); });
    int recoveries = 0;
    player.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries == 1; });
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(player.pictures(), (std::vector<std::string>{"/pictures/rolled.png", "/pictures/after.png"}));
    EXPECT_NE(std::find(printed.begin(), printed.end(), "line 2: section roll: done already, left out"), printed.end());
    EXPECT_EQ(player.doneSections(), std::set<std::string>{"roll"});

    host::SessionPlayer fresh(&target);
    fresh.setDoneSections({"roll"});
    ASSERT_TRUE(fresh.run(steps, &error, 1)) << error;
    EXPECT_EQ(fresh.pictures(), std::vector<std::string>{"/pictures/after.png"});

    // A failure shown inside the section (its request may not have been carried out): the
    // done does not count, and the replay plays the section again.
    struct Failing : TwoButtons {
        int failures = 0;
        void frame() override {
            TwoButtons::frame();
            ++failures;
        }
        int failuresShown() const override { return failures; }
    } failing;
    host::SessionPlayer again(&failing);
    recoveries = 0;
    again.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries == 1; });
    EXPECT_FALSE(again.run(steps, &error));
    EXPECT_EQ(recoveries, 2);
    EXPECT_EQ(again.pictures(), (std::vector<std::string>{"/pictures/rolled.png", "/pictures/rolled.png"}));
    EXPECT_TRUE(again.doneSections().empty());

    // A done naming a reward tag counts only once a grant under it came in the section.
    ASSERT_TRUE(host::parseSessionScript("section claim\ndone EAQR\nsection end\n", &steps, &error));
    EXPECT_EQ(steps[1].text, "EAQR");
    host::SessionPlayer tagged(&target);
    recoveries = 0;
    tagged.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries == 1; });
    EXPECT_FALSE(tagged.run(steps, &error));
    EXPECT_EQ(recoveries, 2) << "no grant came: the section is played again";
    EXPECT_EQ(error, "line 2: no grant under EAQR came in the section");

    // A grant that came before a replay (the fault struck between the claim and the done)
    // counts for the replay's done: the claim is made once and the section is not played again.
    struct Granting : TwoButtons {
        bool recovered = false;
        void frame() override {
            TwoButtons::frame();
            if (!recovered) return;
            g->buttons[1].row = 9;  // what the first try could not reach
        }
        int granted(const std::string& prefix) const override { return prefix == "EAQR" && !presses.empty(); }
    } granting;
    ASSERT_TRUE(host::parseSessionScript("section claim\ntap velmarch_menu 4 frame=1\ntap velmarch_menu 9\ndone EAQR\n"
                                         "section end\ncapture after\n",
                                         &steps, &error));
    host::SessionPlayer replayed(&granting);
    recoveries = 0;
    replayed.setRecovery([&](const SessionStep&, const std::string&) {
        granting.recovered = true;
        return ++recoveries == 1;
    });
    ASSERT_TRUE(replayed.run(steps, &error)) << error;
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(replayed.doneSections(), std::set<std::string>{"claim"});
    EXPECT_EQ(replayed.pictures(), std::vector<std::string>{"/pictures/after.png"});
}

// Under recovery, once the game went back to the title in a section, its next step that acts
// on the game fails rather than tap the booting game: the section is played again once the
// recovery has booted. Passive steps (a wait, a picture) go on. Without recovery the run goes
// on as written.
TEST_F(SessionScriptRun, AReturnToTheTitleInASectionPlaysItAgainBeforeItsNextTapUnderRecovery) {
    struct Rebooting : TwoButtons {
        int returns = 0;
        void press(float x, float y) override {
            TwoButtons::press(x, y);
            if (presses.size() == 1) ++returns;  // the first tap's request fails the game back
        }
        int returnsToTitle() const override { return returns; }
    };
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("section fight\ntap velmarch_menu 4 frame=1\ncapture shown\n"
                                         "tap velmarch_menu 4 frame=2\ndone\nsection end\ncapture after\n",
                                         &steps, &error));
    for (const bool recovering : {true, false}) {
        Rebooting target;
        host::SessionPlayer player(&target);
        std::vector<std::string> printed;
        player.setPrinter([&](const std::string& line) { printed.push_back(line); });
        int recoveries = 0;
        if (recovering) player.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries == 1; });
        ASSERT_TRUE(player.run(steps, &error)) << error;
        const std::vector<std::string> pictures = recovering ? std::vector<std::string>{"/pictures/shown.png",
                                                                                        "/pictures/shown.png",
                                                                                        "/pictures/after.png"}
                                                             : std::vector<std::string>{"/pictures/shown.png",
                                                                                        "/pictures/after.png"};
        EXPECT_EQ(player.pictures(), pictures) << recovering;
        // The second tap went to the game once: after the replay's first, not after the return.
        EXPECT_EQ(target.presses.size(), recovering ? 3u : 2u) << recovering;
        const auto again = std::find(printed.begin(), printed.end(),
                                     "recovery: line 4 failed (the game went back to the title since the section "
                                     "began); again from line 1");
        EXPECT_EQ(again != printed.end(), recovering);
    }
}

// A step that fails after the grant of its section's tagged done came (a fight paid, then cut
// off by a fault) counts the section done: its replay and a fresh host leave it out, so the
// fight is not paid again. A failure before the grant plays the section again.
TEST_F(SessionScriptRun, AFailureAfterTheSectionsGrantCameCountsItDone) {
    // Each press of the first button pays one grant under "DR1" and spends 20 of counter
    // 300068 (an enchant pays nothing: its done names what it spent).
    struct Paying : TwoButtons {
        int presses1() const {
            int n = 0;
            for (const auto& [x, y] : presses) n += x < 100;
            return n;
        }
        int granted(const std::string& prefix) const override { return prefix == "DR1" ? presses1() : 0; }
        int amount(int id) const override { return id == 300068 ? 90 - 20 * presses1() : 0; }
    };
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("section fight\ntap velmarch_menu 4 frame=2\ntap velmarch_menu 4 frame=1\n"
                                         "capture paid\ntap velmarch_menu 29\ndone DR1\nsection end\ncapture after\n",
                                         &steps, &error));
    Paying target;
    host::SessionPlayer player(&target);
    std::vector<std::string> printed;
    player.setPrinter([&](const std::string& line) { printed.push_back(line); });
    int recoveries = 0;
    player.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries < 5; });
    ASSERT_TRUE(player.run(steps, &error)) << error;
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(target.granted("DR1"), 1) << "paid once";
    EXPECT_EQ(player.pictures(), (std::vector<std::string>{"/pictures/paid.png", "/pictures/after.png"}));
    EXPECT_NE(std::find(printed.begin(), printed.end(), "line 5: a grant under DR1 came in the section \"fight\" already: done"),
              printed.end());
    EXPECT_EQ(player.doneSections(), std::set<std::string>{"fight"});
    std::vector<SessionStep> spending;
    ASSERT_TRUE(host::parseSessionScript("section gear\ntap velmarch_menu 4 frame=1\ntap velmarch_menu 29\n"
                                         "done spent=300068\nsection end\n",
                                         &spending, &error));
    Paying enchanting;
    host::SessionPlayer enchanter(&enchanting);
    recoveries = 0;
    enchanter.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries < 5; });
    ASSERT_TRUE(enchanter.run(spending, &error)) << error;
    EXPECT_EQ(enchanting.amount(300068), 70) << "enchanted once";
    EXPECT_EQ(enchanter.doneSections(), std::set<std::string>{"gear"});

    // A roll spends a die that a double gives back two frames later: the done still counts it.
    struct Rolling : TwoButtons {
        void press(float x, float y) override {
            TwoButtons::press(x, y);
            rolledAt = frames;
        }
        int amount(int id) const override { return id == 300048 && rolledAt >= 0 && frames < rolledAt + 2 ? 6 : 7; }
        int rolledAt = -1;
    } rolling;
    ASSERT_TRUE(host::parseSessionScript("section dice\ntap velmarch_menu 4 frame=1\nwait 3\ndone spent=300048\n"
                                         "section end\n",
                                         &spending, &error));
    host::SessionPlayer roller(&rolling);
    recoveries = 0;
    roller.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries < 5; });
    ASSERT_TRUE(roller.run(spending, &error)) << error;
    EXPECT_EQ(rolling.presses.size(), 1u) << "rolled once";
    EXPECT_EQ(recoveries, 0);

    // The game ended itself at the failed step (no recovery here): the fresh host is given
    // the section as done.
    Paying ended;
    host::SessionPlayer first(&ended);
    EXPECT_FALSE(first.run(steps, &error));
    EXPECT_EQ(first.doneSections(), std::set<std::string>{"fight"});

    // The grant came before the section began: its failure plays it again, every time.
    Paying before;
    before.presses.push_back({0, 0});
    ASSERT_TRUE(host::parseSessionScript("section fight\ntap velmarch_menu 29\ndone DR1\nsection end\n", &steps, &error));
    host::SessionPlayer again(&before);
    recoveries = 0;
    again.setRecovery([&](const SessionStep&, const std::string&) { return ++recoveries < 3; });
    EXPECT_FALSE(again.run(steps, &error));
    EXPECT_EQ(recoveries, 3);
    EXPECT_TRUE(again.doneSections().empty());
}

// A fresh host going on at a section whose claim its last host left unanswered: its boot's
// first upload has the answer, and the grant came before the section's first step. The
// section counts it; a host that played earlier sections counts from its section's start.
TEST_F(SessionScriptRun, AFreshHostsFirstSectionCountsTheGrantsOfItsBoot) {
    struct Booted : TwoButtons {
        int grants = 1;  // the boot's
        int granted(const std::string& prefix) const override { return prefix == "M" ? grants : 0; }
    };
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("section before\ncapture before\nsection end\n"
                                         "section mail\ntap velmarch_menu 29 optional\ndone M\nsection end\n"
                                         "capture after\n",
                                         &steps, &error));
    struct Case {
        int afterLine;
        bool done;
    };
    for (const Case& c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(c.afterLine);
        Booted target;
        host::SessionPlayer player(&target);
        EXPECT_EQ(player.run(steps, &error, c.afterLine), c.done) << error;
        EXPECT_EQ(player.doneSections().count("mail"), c.done ? 1u : 0u);
        if (!c.done) {
            EXPECT_EQ(error, "line 6: no grant under M came in the section");
        }
    }
}

TEST_F(SessionScriptRun, EnteringATabOrOpeningTheMailOutsideTheLobbyStopsTheRunAtItsLine) {
    for (const char* step : {"enter-tab 12", "open-mail"}) {
        TwoButtons target;
        host::SessionPlayer player(&target);
        std::vector<SessionStep> steps;
        std::string error;
        ASSERT_TRUE(host::parseSessionScript(std::string("wait 0.5\n") + step + "\ncapture never\n", &steps, &error));
        EXPECT_FALSE(player.run(steps, &error));
        EXPECT_EQ(error, "line 2: the main lobby is not shown") << step;
        EXPECT_TRUE(player.pictures().empty());
    }
}

TEST_F(SessionScriptRun, ATextNotOnScreenStopsTheRunAndListsWhatIsShown) {
    TwoButtons target;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("wait 0.5\nexpect Lv.2\n", &steps, &error));
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_EQ(error, "line 2: no label shows \"Lv.2\"; the texts of the last frame:\n  (none)");
}

// A caption that a list may show on any row (CLAIM beside GO and DONE) is tapped where its
// label stands, on the button under it; one over no button is not there.
TEST_F(SessionScriptRun, ATapByLabelPressesTheButtonUnderTheCaption) {
    struct Captions : TwoButtons {
        Captions() {
            scene = platform::Scene::create(platform::Size(720, 1400));
            // Centred on the buttons at x 0 and 120 (y 1300 to 1380 from the top), and on none.
            auto label = [&](const char* text, float x, float yFromTop) {
                auto l = platform::Label::createWithTTF(platform::TTFConfig{"f.ttf", 20, 0}, text);
                l->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
                l->setPosition(x, 1400 - yFromTop);
                scene->addChild(l);
            };
            label("GO", 50, 1340);
            label("3 BONUS", 170, 1340);
            label("DONE", 400, 1340);
            platform::Director::getInstance()->runWithScene(scene);
        }
        ~Captions() override { platform::Director::getInstance()->runWithScene(nullptr); }
        void frame() override {
            TwoButtons::frame();
            scene->render();
        }
        std::shared_ptr<platform::Scene> scene;
    } target;
    host::SessionPlayer player(&target);
    std::vector<std::string> printed;
    player.setPrinter([&](const std::string& line) { printed.push_back(line); });
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("wait 0.5\ntap-label 3 BONUS\ntap-label DONE optional skip=1\ncapture gone\n"
                                         "tap-label CLAIM optional\ncapture kept\n",
                                         &steps, &error))
        << error;
    EXPECT_EQ(steps[1].text, "3 BONUS");
    EXPECT_EQ(host::SessionPlayer::describe(steps[2]), "tap-label DONE optional skip=1");
    ASSERT_TRUE(player.run(steps, &error)) << error;
    ASSERT_EQ(target.presses.size(), 1u);
    EXPECT_FLOAT_EQ(target.presses[0].first, 170.0f);
    EXPECT_FLOAT_EQ(target.presses[0].second, 1340.0f);
    EXPECT_NE(std::find(printed.begin(), printed.end(), "line 3: tap-label DONE optional skip=1: not there"),
              printed.end());
    EXPECT_EQ(player.pictures(), std::vector<std::string>{"/pictures/kept.png"});

    ASSERT_TRUE(host::parseSessionScript("wait 0.5\ntap-label DONE\n", &steps, &error));
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_EQ(error.rfind("line 2: no button under a label \"DONE\" in this frame; its buttons:\n", 0), 0u) << error;
}

TEST_F(SessionScriptRun, AConditionNotMetInTimeStopsTheRun) {
    TwoButtons target;
    host::SessionPlayer player(&target);
    std::vector<SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::parseSessionScript("until lobby timeout=2\n", &steps, &error));
    EXPECT_FALSE(player.run(steps, &error));
    EXPECT_EQ(error.rfind("line 1: lobby not met within 2 s; the buttons of the last frame:\n", 0), 0u) << error;
    EXPECT_EQ(target.frames, 5);
}

}  // namespace
