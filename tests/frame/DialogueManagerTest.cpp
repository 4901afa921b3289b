/*
 * Runs the overlay singleton over a small screen of invisible buttons, frame by frame, and checks
 * its public state after frames, taps and stretches of time. Each test writes a numbered table
 * under a temporary resource root, hands that number to init() with a flag choosing tutorial or
 * dialogue, and sets the post action afterwards, since init() drops an earlier one. The script
 * then advances only as the driver runs frames or delivers taps. Tests that look at the text first
 * call openBox(), because typing starts once the box has opened.
 */
#include "frame/DialogueManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "graphics/RXUICanvas.h"

namespace frametest {
namespace {

using testsupport::ScreenDriver;

// A screen under the overlay: one invisible button per rectangle and the hit areas, each
// registered every frame.
class UnderScreen : public RXUICanvas {
public:
    void paint() override {
        RXGraphics* g = RXGraphics::Instance();
        // A backdrop and the buttons' faces, so a frame picture shows the dim and the hole.
        g->setAlphaF(1.0f);
        g->setColor(70, 90, 120);
        g->fillRect(0, 0, g->width, g->height);
        g->setColor(200, 140, 40);
        for (const platform::Rect& r : buttons) g->fillRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
        // The registration order is the slot number: a highlight step of kind 0 with index 1 picks
        // buttons[1], so the order of this vector matters to the tests.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const platform::Rect& r = buttons[i];
            // The callback runs on a later tap, when the loop is over, so i is captured by value.
            // It also holds this, so the screen has to outlive the driver's use of it.
            g->drawEmptyButton(
                r.origin.x, r.origin.y, r.size.width, r.size.height, [this, i](int) { pressed.push_back(int(i)); },
                true, nullptr, 0, 0);
        }
    }
    std::vector<platform::Rect> buttons;
    std::vector<int> pressed;
};

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::writeSampleAnimations(paths.resourceRoot());
        driver = std::make_unique<ScreenDriver>();
        g = driver->graphics();
        // Made after the driver: a canvas takes the renderer, which the driver sizes.
        underScreen = std::make_unique<UnderScreen>();
        driver->show(underScreen.get());
        // Shown second, so that it lies over underScreen.
        driver->show(overlay());
    }
    // The order is deliberate. The driver was given raw pointers by show(), so it goes before
    // underScreen. Left to the members' own destruction, underScreen, declared last, would be the
    // first to go.
    void TearDown() override {
        scope.reset();
        driver.reset();
        underScreen.reset();
    }

    static DialogueManager* overlay() { return DialogueManager::Instance(); }
    // Writes the table that init(id, 1) plays; init(id, 0) plays the one from writeDialogue(), so
    // the two can share a number.
    void writeTutorial(int id, const std::vector<Row>& rows) {
        testsupport::writeTable(table("tutorial" + std::to_string(id) + "_en"), tutorialTable(rows));
    }
    // The int of each row is its speaker, the string what is said.
    void writeDialogue(int id, const std::vector<std::pair<int, std::string>>& rows) {
        testsupport::writeTable(table("dialogue" + std::to_string(id) + "_en"), dialogueTable(rows));
    }
    std::string table(const std::string& name) const { return paths.resourceRoot() + "res/Data/" + name + ".dat"; }

    // Frames until the box is typing (past its opening).
    void openBox() {
        // The limit of 60 frames turns a box that never opens into a failure instead of an endless
        // loop. The ASSERT below returns from this helper only, not from the test that called it.
        for (int i = 0; i < 60 && overlay()->drawState != DialogueManager::kBoxReading; ++i) driver->frame();
        ASSERT_EQ(overlay()->drawState, DialogueManager::kBoxReading);
    }
    // The tests using this give the screen below no buttons, so the tap can only concern the
    // overlay's box.
    void tapScreen() { driver->tap(360, 500); }

    testsupport::ScopedPlatformPaths paths;
    std::unique_ptr<ScreenDriver> driver;
    // Built by its initializer, so it already exists when SetUp() makes the driver.
    std::unique_ptr<ScopedOverlay> scope = std::make_unique<ScopedOverlay>();
    RXGraphics* g = nullptr;
    std::unique_ptr<UnderScreen> underScreen;
    UnderScreen& under() { return *underScreen; }
};

TEST_F(OverlayTest, AWaitRowMovesOnAfterItsDurationOfFrameTime) {
    writeTutorial(40, {step(2, 0, 0, 1500), step(4)});
    overlay()->init(40, 1);
    driver->frame();  // reads the row
    ASSERT_EQ(overlay()->state, DialogueManager::kStepWait);
    // The row lasts 1500 ms: 1.45 s falls just short of it, and the 0.1 s after that carries the
    // total to 1.55 s, past the end.
    driver->advance(1.45f);
    EXPECT_EQ(overlay()->stepIndex, 0);
    driver->advance(0.1f);
    EXPECT_EQ(overlay()->stepIndex, 1);
    driver->frame();
    EXPECT_EQ(overlay()->state, 4) << "the next row waits for the game";
    overlay()->setNextStep();
    bool ended = false;
    // Setting the action after setNextStep() is still in time, because the script ends in the next
    // frame and not inside that call.
    overlay()->setPostAction([&ended] { ended = true; });
    driver->frame();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(g->tutorialMode);
}

TEST_F(OverlayTest, ThePostActionSetBeforeInitIsDroppedAndTheOneAfterRunsOnceAtTheEnd) {
    // No table at all: the script has no rows and ends in its first frame.
    for (unsigned char tutorial : {0, 1}) {
        int before = 0, after = 0;
        overlay()->setPostAction([&before] { ++before; });
        overlay()->init(41, tutorial);
        overlay()->setPostAction([&after] { ++after; });
        EXPECT_EQ(after, 0);
        // The script ends in the first of these frames; the other two would expose an action that
        // ran again.
        driver->frames(3);
        EXPECT_EQ(before, 0) << int(tutorial);
        EXPECT_EQ(after, 1) << int(tutorial);
        EXPECT_FALSE(overlay()->active);
        EXPECT_FALSE(g->tutorialMode);
    }
}

// revealed counts bytes but moves by whole UTF-8 characters, so the shown text is never cut inside
// one. For the 4-byte case it goes 1, then 1 + 4 = 5, then 6.
TEST_F(OverlayTest, TheTypewriterRevealsOneWholeCharacterAFrame) {
    struct Case {
        std::string text;
        std::vector<int> steps;  // bytes revealed after each typing frame
    };
    const Case cases[] = {
        {"abc", {1, 2, 3}},
        {"\xE6\x97\xA5\xE6\x9C\xAC", {3, 6}},  // two 3-byte characters
        {"\xC3\xA9t\xC3\xA9", {2, 3, 5}},      // 2-byte characters
        {"a\xF0\x9F\x98\x80"
         "b",
         {1, 5, 6}},        // a 4-byte character
        {"\x80z", {1, 2}},  // a stray byte counts one
    };
    int id = 50;
    for (const Case& c : cases) {
        writeDialogue(id, {{1, c.text}});
        overlay()->init(id, 0);
        openBox();
        std::vector<int> got;
        // openBox() stops before anything is typed, so the first frame here yields the first entry
        // of steps.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            driver->frame();
            got.push_back(overlay()->revealed);
        }
        EXPECT_EQ(got, c.steps) << c.text;
        EXPECT_EQ(overlay()->revealed, overlay()->endBytes);
        overlay()->release();
        ++id;
    }
}

TEST_F(OverlayTest, SevenWrappedLinesMakePagesOfThreeThreeAndOneEachTapFinishingTheTypingFirst) {
    // Words just over half the line: each wraps onto a line of its own.
    RXAnimationInfo* box = g->loadAniData("velmarch_menu1", g->scale, true, false, true);
    g->getObjStringSize(box, DialogueManager::kRowBox, 0, DialogueManager::kObjBody);
    // Subtracting the two lengths leaves the width one more character adds, without any fixed part
    // of the measurement.
    const float perChar = g->getStringLen("xx", 0).x - g->getStringLen("x", 0).x;
    ASSERT_GT(perChar, 0.0f);
    // If 40 characters fit a line, a word gets 40 / 2 + 2 = 22: one fits, but two and their space
    // need 45. The 2 also makes up for what the cast cuts off.
    const int wordLength = static_cast<int>(DialogueManager::kLineWidth * g->scale / perChar / 2.0f) + 2;
    std::string text;
    for (int w = 0; w < 7; ++w) text += (w ? " " : "") + std::string(static_cast<std::size_t>(wordLength), 'a' + w);
    writeTutorial(42, {step(0, 0, 0, 0, 1, text), step(4)});
    overlay()->init(42, 1);
    openBox();
    ASSERT_EQ(overlay()->lines.size(), 7u);
    driver->advance(0.6f);  // past the first-tap delay

    // text holds the current page only, with its wrapped lines joined by newlines, so two newlines
    // mean three lines.
    auto lineCount = [] {
        const std::string& t = DialogueManager::Instance()->text;
        return t.empty() ? 0 : 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
    };
    const int pages[] = {3, 3, 1};
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(lineCount(), pages[page]) << page;
        // Needed before the tap: on a page already typed out, the first tap would turn the page
        // instead of finishing it.
        ASSERT_LT(overlay()->revealed, overlay()->endBytes) << "page " << page << " is still typing";
        tapScreen();
        EXPECT_EQ(overlay()->revealed, overlay()->endBytes) << "the first tap finishes the typing";
        EXPECT_EQ(lineCount(), pages[page]);
        writeFramePicture(*driver, "dialogue_page" + std::to_string(page));
        tapScreen();
    }
    EXPECT_EQ(overlay()->drawState, DialogueManager::kBoxClosing) << "the next row is no dialogue row";
    // The step moves on only once the box has finished closing, hence the wait before looking at
    // stepIndex.
    driver->advance(0.5f);
    EXPECT_EQ(overlay()->state, 4);
    EXPECT_EQ(overlay()->stepIndex, 1);
}

TEST_F(OverlayTest, NoTapCountsInTheFirstHalfSecondAfterTheBoxOpensOrChangesSpeaker) {
    // Long enough to be still typing when the first tap is taken.
    writeDialogue(60, {{1, "The first line from the captain, who speaks slowly and at length."},
                       {2, "The second, from the scout, who answers at just as much length."}});
    bool ended = false;
    overlay()->init(60, 0);
    overlay()->setPostAction([&ended] { ended = true; });
    for (int speaker = 0; speaker < 2; ++speaker) {
        // A change of speaker makes the box open anew, so the delay is timed afresh in each round.
        openBox();
        // 0.3 s is inside the half second without taps; the second 0.3 s makes 0.6 s, which is
        // past it.
        driver->advance(0.3f);
        EXPECT_TRUE(driver->buttons().empty()) << speaker;
        tapScreen();
        EXPECT_LT(overlay()->revealed, overlay()->endBytes) << "the tap did nothing";
        driver->advance(0.3f);
        ASSERT_EQ(driver->buttons().size(), 1u) << "the box takes taps now";
        tapScreen();  // finishes the typing
        EXPECT_EQ(overlay()->revealed, overlay()->endBytes);
        writeFramePicture(*driver, "dialogue_speaker" + std::to_string(speaker));
        tapScreen();  // the next speaker, or the end
    }
    EXPECT_EQ(overlay()->drawState, DialogueManager::kBoxClosing);
    driver->advance(0.5f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(overlay()->active);
}

// The hole starts at 11.2 times the button's size and ends at 1.2 times, so 100 x 60 goes from
// 1120 x 672 to 120 x 72. Its centre stays on the button's, at 300 + 100 / 2 = 350.
TEST_F(OverlayTest, TheHoleShrinksOntoTheButtonWhileTheDimDeepens) {
    under().buttons = {platform::Rect(300, 600, 100, 60)};
    writeTutorial(43, {step(1, 0, 0, 0, 0, "Tap here."), step(4)});
    overlay()->init(43, 1);
    driver->frames(2);
    const platform::Rect first = overlay()->hole;
    EXPECT_NEAR(first.size.width, 100 * 11.2f, 1.0f);
    EXPECT_NEAR(first.size.height, 60 * 11.2f, 1.0f);
    EXPECT_NEAR(first.origin.x + first.size.width / 2, 350.0f, 0.5f);
    EXPECT_NEAR(overlay()->holeDim, 0.0f, 1e-4f);
    driver->advance(1.0f);
    EXPECT_NEAR(overlay()->hole.size.width, 120.0f, 0.5f);
    EXPECT_NEAR(overlay()->hole.size.height, 72.0f, 0.5f);
    EXPECT_NEAR(overlay()->holeDim, 0.8f, 1e-3f);
    EXPECT_TRUE(overlay()->pointerShown);
    writeFramePicture(*driver, "tutorial_hole");
}

TEST_F(OverlayTest, AHighlightedButtonWorksAndCompletesItsStepWhileOthersAreHeldBack) {
    under().buttons = {platform::Rect(100, 300, 120, 80), platform::Rect(400, 900, 120, 80)};
    writeTutorial(44, {step(1, 0, 1), step(4)});
    overlay()->init(44, 1);
    driver->frames(3);
    ASSERT_EQ(driver->buttons().size(), 1u) << "only the highlighted slot is live";
    // The centre of the first button, 100 + 60 and 300 + 40; the later tap at 460, 940 is the
    // centre of the second.
    driver->tap(160, 340);
    EXPECT_TRUE(under().pressed.empty());
    EXPECT_EQ(overlay()->stepIndex, 0);
    driver->tap(460, 940);
    EXPECT_EQ(under().pressed, std::vector<int>{1});
    driver->frame();
    EXPECT_EQ(overlay()->stepIndex, 1);
}

TEST_F(OverlayTest, AHighlightThisFrameDidNotRegisterDrawsNothingAndWaits) {
    under().buttons = {platform::Rect(100, 300, 120, 80)};
    struct Case {
        int kind;
        int index;
    };
    // With one button, index 1 is the first past the end. No hit area is registered here, so for
    // kind 1 even index 0 is absent.
    const Case cases[] = {{0, 1}, {0, 150}, {0, -1}, {1, 0}, {1, 60}, {1, 99999}};
    int id = 70;
    for (const Case& c : cases) {
        writeTutorial(id, {step(1, c.kind, c.index), step(4)});
        overlay()->init(id, 1);
        driver->frames(5);
        EXPECT_EQ(overlay()->hole.size.width, 0.0f) << c.kind << " " << c.index;
        EXPECT_FALSE(overlay()->pointerShown) << c.kind << " " << c.index;
        EXPECT_EQ(overlay()->state, DialogueManager::kStepHighlight);
        EXPECT_EQ(overlay()->stepIndex, 0);
        overlay()->release();
        ++id;
    }
}

TEST_F(OverlayTest, WithTheOverlayOnOnlyTheHighlightedHitAreaHits) {
    g->resetButtonRect();
    // Unlike the buttons' rectangles, which start at a corner, the x given here is the area's
    // centre: the hole checked below is centred on 460.
    g->setButtonRect(0, 160, 340, 120, 80);
    g->setButtonRect(1, 460, 940, 120, 80);
    writeTutorial(45, {step(1, 1, 1), step(4)});
    overlay()->init(45, 1);
    driver->frames(2);
    EXPECT_FALSE(g->getButtonHit(0, 0, 160, 340));
    EXPECT_EQ(g->getButtonReleaseTypeByTouchIdx(0), -1) << "a held-back area's release acts on nothing";
    EXPECT_TRUE(g->getButtonHit(1, 0, 460, 940));
    EXPECT_NEAR(overlay()->hole.origin.x + overlay()->hole.size.width / 2, 460.0f, 0.5f);
    EXPECT_TRUE(overlay()->pointerShown);
    // The screen's own handling of the area: hit on the press (above), act on the release.
    EXPECT_EQ(g->getButtonReleaseTypeByTouchIdx(0), 1);
    driver->frame();
    EXPECT_EQ(overlay()->stepIndex, 1) << "the area's release completes the step";
    overlay()->release();
    EXPECT_TRUE(g->getButtonHit(0, 0, 160, 340)) << "the overlay gone, every area hits again";
}

TEST_F(OverlayTest, AnEmptyScriptEndsAtOnceAndRunsItsPostAction) {
    writeTutorial(46, {});
    writeDialogue(46, {{1, ""}});
    // The flag picks between the two tables numbered 46, the one without rows and the one whose
    // only row has no text.
    for (unsigned char tutorial : {1, 0}) {
        int ran = 0;
        overlay()->init(46, tutorial);
        overlay()->setPostAction([&ran] { ++ran; });
        driver->frame();
        EXPECT_EQ(ran, 1) << int(tutorial);
        EXPECT_FALSE(overlay()->active);
        // One more frame shows that the action is not run again after the end.
        driver->frame();
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(OverlayTest, TheSampleDialoguePlaysThroughItsSpeakersToItsPostAction) {
    installFixtureTables(paths.resourceRoot(), {"dialogue1_en"});
    int ended = 0;
    overlay()->init(1, 0);
    overlay()->setPostAction([&ended] { ++ended; });
    EXPECT_FALSE(g->tutorialMode) << "a dialogue holds no buttons back";
    std::vector<std::string> shown;
    for (int i = 0; i < 10 && overlay()->active; ++i) {
        driver->advance(0.9f);  // the box opens (or pops with the next speaker) and takes taps
        // The last tap only starts the closing, so the overlay can go inactive during the advance;
        // its text is then no longer recorded.
        if (!overlay()->active) break;
        if (shown.empty() || shown.back() != overlay()->text) shown.push_back(overlay()->text);
        writeFramePicture(*driver, "dialogue1_" + std::to_string(i));
        // While the text is still typing, one tap completes it and the next moves on; when it is
        // complete, a single tap is enough.
        if (overlay()->revealed < overlay()->endBytes) tapScreen();
        tapScreen();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Hello there.", "The battle never stops.", "Then we keep fighting!"}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(overlay()->active);
}

}  // namespace
}  // namespace frametest
