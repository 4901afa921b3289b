// The layout check (tests/support/LayoutCheck.h) and the checks of what a player sees beside it
// (PlayerChecks.h) on real draw lists: a scene of panels and labels rendered as a frame renders.
#include "support/LayoutCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "support/PlayerChecks.h"
#include "support/StateCopies.h"

namespace {

using testsupport::LayoutFinding;

constexpr float kHeight = 1400.0f;

// Screen rectangles (y down) placed in the scene's coordinates (y up).
class Frame {
public:
    Frame() : m_scene(platform::Scene::create(platform::Size(720, kHeight))) {}

    // A name marks the node as part of a named drawing (as RXGraphics::DrawTag does).
    void box(float x, float y, float w, float h, platform::Color4F fill = {0.2f, 0.25f, 0.4f, 1.0f},
             const char* name = "") {
        auto node = platform::DrawNode::create();
        node->setName(name);
        const platform::Vec2 corners[] = {
            {x, kHeight - y - h}, {x + w, kHeight - y - h}, {x + w, kHeight - y}, {x, kHeight - y}};
        node->drawPolygon(corners, 4, fill, 0.0f, fill);
        m_scene->addChild(node, m_z++);
    }
    // A label of font size 20: each character 10 px wide, 24 px high; (x, y) its top left.
    void label(const std::string& text, float x, float y, const char* name = "") {
        auto node = platform::Label::createWithTTF(platform::TTFConfig{"", 20.0f, 0}, text);
        node->setName(name);
        node->setAnchorPoint(platform::Vec2(0, 0));
        node->setPosition(x, kHeight - y - node->getContentSize().height);
        m_scene->addChild(node, m_z++);
    }
    std::vector<LayoutFinding> check() { return testsupport::checkLayout(m_scene->render(), 720.0f, kHeight); }
    std::vector<platform::DrawCommand> render() { return m_scene->render(); }

private:
    std::shared_ptr<platform::Scene> m_scene;
    int m_z = 0;
};

std::string report(const std::vector<LayoutFinding>& findings) {
    return testsupport::layoutReport("fixture", findings);
}

}  // namespace

RX_LAYOUT_EXCEPTION("the fixture's stamp", "overlap", "STAMP", "a stamp laid over the text it marks on purpose");
RX_LAYOUT_EXCEPTION("the fixture's floating button", "covered", "under [300,250 80x40]",
                    "a button that floats over the end of a list on purpose");

TEST(LayoutCheck, ADeclaredOverlayIsLeftOutAndOnlyItsRule) {
    Frame f;
    f.box(100, 100, 300, 200);
    f.label("Cleared", 120, 120);
    f.label("STAMP", 130, 125);  // declared: over "Cleared" on purpose
    f.label("Lv.3", 120, 200);
    f.label("Lv.4", 125, 205);  // not declared
    f.label("Lv.4", 145, 205);  // the same text, off its box: two labels
    f.label("Row 5", 310, 255);
    f.label("Row 6", 120, 255);
    f.box(300, 250, 80, 40, {0.3f, 0.5f, 0.3f, 1.0f});  // declared by its rectangle: over "Row 5"
    f.box(110, 250, 80, 40, {0.3f, 0.5f, 0.3f, 1.0f});  // not declared: over "Row 6"
    const std::string text = report(f.check());
    EXPECT_EQ(text.find("STAMP"), std::string::npos) << text;
    EXPECT_EQ(text.find("Row 5"), std::string::npos) << text;
    EXPECT_NE(text.find("covered: \"Row 6\""), std::string::npos) << text;
    EXPECT_NE(text.find("overlap: \"Lv.3\" and \"Lv.4\""), std::string::npos) << text;
    EXPECT_NE(text.find("overlap: \"Lv.4\" and \"Lv.4\""), std::string::npos) << text;
}

RX_LAYOUT_EXCEPTION("the fixture's toast", "", "(fixture toast)", "a notice laid over the screen on purpose");

TEST(LayoutCheck, FindingsNameTheDrawingsInvolvedAndADeclaredDrawingIsLeftOutUnderEveryRule) {
    const platform::Color4F toastFill{0.1f, 0.1f, 0.2f, 1.0f};
    Frame f;
    f.box(100, 100, 400, 300);
    f.label("Meteor", 120, 120);
    f.label("Army bonus", 120, 200);
    // The declared toast covers one label and overlaps another with its own text.
    f.box(110, 110, 200, 40, toastFill, "fixture toast");
    f.label("+7", 200, 195, "fixture toast");
    // A named drawing that declared nothing is reported with its name.
    f.box(300, 300, 100, 60, toastFill, "badge");
    f.label("Lv.3", 310, 320);
    f.box(305, 315, 60, 40, toastFill, "badge");
    const std::string text = report(f.check());
    EXPECT_EQ(text.find("fixture toast"), std::string::npos) << text;
    EXPECT_EQ(text.find("Meteor"), std::string::npos) << text;
    EXPECT_NE(text.find("covered: \"Lv.3\" (badge) [310,320 40x24] under [305,315 60x40] drawn later"),
              std::string::npos)
        << text;
}

TEST(LayoutCheck, APanelWhoseLabelsFitAndSayWhatTheyShowPasses) {
    Frame f;
    f.box(100, 100, 400, 200);
    f.label("Gold 1,000", 120, 120);
    f.label("Lv.3", 120, 160);
    f.label("Defeat 10 enemies", 120, 200);
    f.label("1.85M", 300, 120);
    f.label("Silver Owls", 120, 240);
    f.label("Silver Owls", 120, 240);  // redrawn on its own box: one label to the eye
    const std::vector<LayoutFinding> found = f.check();
    EXPECT_TRUE(found.empty()) << report(found);
}

TEST(LayoutCheck, AnOverlapAnOverflowingLabelAndAPlaceholderFailNamingEach) {
    Frame f;
    f.box(100, 100, 300, 200);
    f.label("Gold 1,000", 120, 120);
    f.label("Lv.3", 150, 125);                   // over the gold
    f.label("A rather long caption", 300, 200);  // past the panel's right edge at 400
    f.label("Defeat #VALUE# enemies", 120, 250);
    const std::string text = report(f.check());
    EXPECT_NE(text.find("capture fixture: overlap: \"Gold 1,000\" and \"Lv.3\" [120,120 100x24] [150,125 40x24]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("overflow: \"A rather long caption\" [300,200 210x24] out of its panel [100,100 300x200]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("placeholder: \"Defeat #VALUE# enemies\""), std::string::npos) << text;
    EXPECT_EQ(f.check().size(), 3u) << text;
}

TEST(LayoutCheck, AScreensLabelOverTheBattleIsHeldByNoPieceOfItButTheBattlesOwnLabelIs) {
    // A piece of the battle's scenery half under a screen's label (the damage meter's amount over
    // the field) is no panel of that label; the battle's own label over it still is.
    Frame over;
    over.box(100, 300, 400, 80, {0.3f, 0.3f, 0.3f, 1.0f}, "battle");
    over.label("12,345", 90, 310);
    EXPECT_TRUE(over.check().empty()) << report(over.check());
    Frame own;
    own.box(100, 300, 400, 80, {0.3f, 0.3f, 0.3f, 1.0f}, "battle");
    own.label("12,345", 90, 310, "battle");
    EXPECT_NE(report(own.check()).find("overflow: \"12,345\""), std::string::npos) << report(own.check());
}

TEST(LayoutCheck, WhatShowsNothingOutsideAModalBoxIsNotAFault) {
    Frame f;
    f.box(0, 0, 720, 1400, {0.0f, 0.0f, 0.0f, 0.6f});
    f.box(100, 300, 400, 400);
    f.label("Claim", 150, 350);
    f.box(560, 320, 60, 60, {1.0f, 0.4f, 0.4f, 0.0f});  // a badge faded out, clear of the box
    const std::vector<LayoutFinding> found = f.check();
    EXPECT_TRUE(found.empty()) << report(found);
    f.box(560, 420, 60, 60, {1.0f, 0.4f, 0.4f, 1.0f});  // the same badge showing
    EXPECT_NE(report(f.check()).find("modal: a drawable [560,420 60x60]"), std::string::npos) << report(f.check());
}

TEST(LayoutCheck, ACoveredLabelAModalBoxWithSomethingOutsideAndWrongTextsAreNamed) {
    struct Case {
        const char* what;
        void (*draw)(Frame&);
        const char* expected;
    };
    const Case cases[] = {
        {"a later box over a label",
         [](Frame& f) {
             f.box(100, 100, 300, 200);
             f.label("Meteor", 120, 120);
             f.box(110, 110, 60, 60, {0.6f, 0.2f, 0.2f, 1.0f});
         },
         "covered: \"Meteor\" [120,120 60x24] under [110,110 60x60] drawn later"},
        {"a counter outside its popup",
         [](Frame& f) {
             f.box(0, 0, 720, 1400, {0.0f, 0.0f, 0.0f, 0.6f});
             f.box(100, 300, 400, 400);
             f.label("6/6", 450, 720);
         },
         "modal: \"6/6\" [450,720 30x24] outside the modal box [100,300 400x400]"},
        {"a number without its unit", [](Frame& f) { f.label("Ava Lv.42 1.85", 100, 100); },
         "unit: \"Ava Lv.42 1.85\""},
        {"a raw key", [](Frame& f) { f.label("CONTENT_SHRINE", 100, 100); }, "raw id: \"CONTENT_SHRINE\""},
        {"a raw item id", [](Frame& f) { f.label("300001", 100, 100); }, "raw id: \"300001\""},
    };
    for (const Case& c : cases) {
        Frame f;
        c.draw(f);
        const std::string text = report(f.check());
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << "\n" << text;
    }
}

namespace {

// A list panel drawn as a tall view stretches it: the design's piece and its continuation
// below, one under the other; three cards on it, the last at lastCard.
void stretchedList(Frame& f, float lastCard) {
    f.box(10, 100, 700, 800);
    f.box(10, 900, 700, 200);
    for (float y : {300.0f, 600.0f, lastCard}) {
        f.box(20, y, 680, 150, {0.25f, 0.3f, 0.55f, 1.0f});
        f.label("Deck", 60, y + 20);
    }
}

}  // namespace

TEST(LayoutCheck, AListsCardThatRunsPastThePanelItLiesOnIsNamedButALoneCornerButtonIsNot) {
    struct Case {
        const char* what;
        void (*draw)(Frame&);
        const char* expected;  // "" when the frame passes
    };
    const Case cases[] = {
        {"cards inside the list's panel, clear of its edges",
         [](Frame& f) {
             f.box(10, 300, 700, 900);
             for (float x : {35.0f, 260.0f, 485.0f}) {
                 f.box(x, 500, 200, 110, {0.25f, 0.3f, 0.55f, 1.0f});
                 f.label("Ava", x + 80, 520);
             }
         },
         ""},
        {"three cards edge to edge, the outer ones past the panel's sides",
         [](Frame& f) {
             f.box(10, 300, 700, 900);
             for (float x : {0.0f, 240.0f, 480.0f}) {
                 f.box(x, 500, 240, 110, {0.25f, 0.3f, 0.55f, 1.0f});
                 f.label("Ava", x + 100, 520);
             }
         },
         "overflow: a drawable [0,500 240x110] out of its panel [10,300 700x900]"},
        {"buttons of a column beside the panel, none of them on it whole",
         [](Frame& f) {
             f.box(47, 366, 673, 1034);
             for (float y : {404.0f, 492.0f, 580.0f}) f.box(6, y, 84, 84, {0.3f, 0.3f, 0.5f, 1.0f});
         },
         ""},
        {"a picture's pieces past the panel's edge, carrying no text",
         [](Frame& f) {
             f.box(40, 790, 640, 130);
             for (float x : {30.0f, 210.0f, 400.0f}) f.box(x, 790, 120, 60, {0.75f, 0.45f, 0.8f, 1.0f});
         },
         ""},
        {"a close button and a badge over a panel's corners",
         [](Frame& f) {
             f.box(20, 100, 680, 1000);
             f.box(660, 80, 60, 60, {0.5f, 0.2f, 0.2f, 1.0f});
             f.box(10, 90, 24, 24, {1.0f, 0.4f, 0.4f, 1.0f});
         },
         ""},
        {"a panel stretched in two pieces, one under the other, its last card across the join",
         [](Frame& f) { stretchedList(f, 821.0f); }, ""},
        {"the same list's card past the lower piece's end", [](Frame& f) { stretchedList(f, 980.0f); },
         "overflow: a drawable [20,980 680x150] out of its panel [10,100 700x1000]"},
        {"a popup's rows, the second past its body, over a dim layer",
         [](Frame& f) {
             f.box(0, 0, 720, 1400, {0.0f, 0.0f, 0.0f, 0.6f});
             f.box(20, 100, 680, 1000);
             for (float y : {300.0f, 1040.0f}) {
                 f.box(40, y, 640, 110, {0.25f, 0.3f, 0.55f, 1.0f});
                 f.label("Rival", 300, y + 20);
             }
         },
         "overflow: a drawable [40,1040 640x110] out of its panel [20,100 680x1000]"},
    };
    for (const Case& c : cases) {
        Frame f;
        c.draw(f);
        const std::string text = report(f.check());
        if (*c.expected)
            EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << "\n" << text;
        else
            EXPECT_TRUE(text.empty()) << c.what << "\n" << text;
    }
}

// --- The checks of what a player sees beside it (support/PlayerChecks.h)

TEST(PlayerChecks, ALabelThatIsATableKeyOrAnUnknownNameFailsAndAnAmountOrALevelDoesNot) {
    const struct {
        const char* text;
        const char* expected;  // "" when it passes
    } cases[] = {
        {"g0", "raw id: \"g0\""},           {"M47", "raw id: \"M47\""},
        {"J0", "raw id: \"J0\""},           {"Tamsin 0042", "unknown name: \"Tamsin 0042\""},
        {"Unknown", "unknown name"},        {"Item 12", "unknown name: \"Item 12\""},
        {"???", "unknown name"},            {"x5", ""},
        {"Lv12", ""},                       {"Iron Sword", ""},
        {"Stage 12", ""},                   {"Ava", ""},
    };
    for (const auto& c : cases) {
        Frame f;
        f.label(c.text, 100, 100);
        const std::string text = report(f.check());
        if (*c.expected)
            EXPECT_NE(text.find(c.expected), std::string::npos) << c.text << "\n" << text;
        else
            EXPECT_EQ(text, "") << c.text;
    }
}

namespace {

// A copy's outcome of a frame: as the host's probe reads it after its frames.
testsupport::ProbeOutcome outcomeOf(Frame& f, std::vector<std::string> controls = {}) {
    const std::vector<platform::DrawCommand> list = f.render();
    return {true, testsupport::seenOf(list), testsupport::beneathOf(list, controls),
            testsupport::overlaysOf(list, 720.0f, kHeight)};
}

void lobby(Frame& f) {
    f.box(0, 1200, 720, 200);
    f.label("HERO", 40, 1250);
    f.label("SKILL 17.5", 240, 1250);
}

void popup(Frame& f, const char* title) {
    f.box(0, 0, 720, 1400, {0.0f, 0.0f, 0.0f, 0.6f});
    f.box(60, 300, 600, 700);
    f.label(title, 100, 320);
}

}  // namespace

TEST(PlayerChecks, AControlThatChangesNothingAndACloseTapThatReachesBeneathAreNamed) {
    Frame idle;
    lobby(idle);
    popup(idle, "QUEST REWARD");  // still open
    Frame back;
    lobby(back);
    // The cooldown a frame on reads otherwise: timing is not a change beneath.
    Frame cleanClose;
    cleanClose.box(0, 1200, 720, 200);
    cleanClose.label("HERO", 40, 1250);
    cleanClose.label("SKILL 17.4", 240, 1250);
    Frame throughClose;  // the reward closed, and the lobby's HERO pressed beneath it
    lobby(throughClose);
    popup(throughClose, "HERO STATS");
    Frame sameAsIdle;
    lobby(sameAsIdle);
    popup(sameAsIdle, "QUEST REWARD");

    testsupport::CaptureProbe probe;
    probe.overlays = 2;  // the reward popup over the lobby, and the popup layer open
    probe.idle = outcomeOf(idle);
    probe.back = outcomeOf(back);
    probe.controls.push_back({"\"OK\" (popup row 3)", true, outcomeOf(cleanClose)});
    probe.controls.push_back({"\"CLOSE\" (popup row 4)", true, outcomeOf(throughClose)});
    // What a control meant to act does to the screen beneath is its own (a buy, a claim).
    probe.controls.push_back({"\"BUY\" (popup row 5)", false, outcomeOf(throughClose)});
    probe.controls.push_back({"\"GOD W.\" (menu row 12)", false, outcomeOf(sameAsIdle)});
    probe.controls.push_back({"\"RUNE\" (menu row 13)", false, {}});  // its copy gave no answer: no finding
    const std::string text = report(testsupport::probeFindings(probe));
    EXPECT_EQ(text.find("OK"), std::string::npos) << text;
    EXPECT_EQ(text.find("RUNE"), std::string::npos) << text;
    EXPECT_EQ(text.find("BUY"), std::string::npos) << text;
    EXPECT_NE(text.find("dead control: \"GOD W.\" (menu row 12) changed nothing a player sees in 24 frames"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("touch-through: \"CLOSE\" (popup row 4) closing left beneath +\"HERO STATS\""),
              std::string::npos)
        << text;
    EXPECT_EQ(testsupport::probeFindings(probe).size(), 2u) << text;
}

// The back key closes the popup on top; one whose back key reaches the lobby beneath (its quit
// question over the popup) is named by its close control.
TEST(PlayerChecks, APopupTheBackKeyLeavesOpenIsNamed) {
    Frame open;
    lobby(open);
    popup(open, "DAILY QUESTS");
    Frame closed;
    lobby(closed);
    Frame quitOver;  // the quit question over the popup
    lobby(quitOver);
    popup(quitOver, "DAILY QUESTS");
    popup(quitOver, "Quit the game?");
    Frame otherTab;  // the back key leads the screen under the dim back a step: its own
    lobby(otherTab);
    popup(otherTab, "SKILLS");
    struct Case {
        const char* what;
        Frame* afterBack;
        Frame* afterClose;  // what the popup's one control leads to
        bool closeControl;  // it is a close control (else the popup ends only by its own action)
        bool found;
    };
    const Case cases[] = {
        {"closed", &closed, &closed, true, false},
        {"left open: a popup that takes no back key", &open, &closed, true, false},
        {"quit asked over it", &quitOver, &closed, true, true},
        {"a step back under the dim", &otherTab, &closed, true, false},
        {"the close control leads to a popup of its own, the back key too", &quitOver, &quitOver, true, false},
        {"no close control: the popup ends by its claim", &quitOver, &closed, false, false},
    };
    for (const Case& c : cases) {
        testsupport::CaptureProbe probe;
        probe.overlays = 1;
        probe.idle = outcomeOf(open);
        probe.back = outcomeOf(*c.afterBack);
        probe.controls.push_back({"\"X\" (quest popup)", c.closeControl, outcomeOf(*c.afterClose)});
        const std::string text = report(testsupport::probeFindings(probe));
        if (c.found)
            EXPECT_NE(text.find("no back: \"X\" (quest popup) the back key opened another popup over its own"),
                      std::string::npos)
                << c.what << "\n" << text;
        else
            EXPECT_EQ(text.find("no back"), std::string::npos) << c.what << "\n" << text;
    }
}

TEST(PlayerChecks, ACloseTapOnAPopupThatClosesByItselfMeanwhileIsNoDeadControl) {
    Frame closedByItself;  // the reward list's countdown ran out in the probe's frames
    lobby(closedByItself);
    testsupport::CaptureProbe probe;
    probe.overlays = 1;  // the list's dim layer at the capture
    probe.idle = outcomeOf(closedByItself);
    probe.back = outcomeOf(closedByItself);
    probe.controls.push_back({"(a touch area)", true, outcomeOf(closedByItself)});
    probe.controls.push_back({"\"INFO\" (popup row 5)", false, outcomeOf(closedByItself)});
    const std::string text = report(testsupport::probeFindings(probe));
    EXPECT_EQ(text.find("touch area"), std::string::npos) << text;
    EXPECT_NE(text.find("dead control: \"INFO\" (popup row 5)"), std::string::npos) << text;
    // Open at the end of the frames: the same close tap is dead.
    Frame stillOpen;
    lobby(stillOpen);
    popup(stillOpen, "QUEST REWARD");
    probe.idle = outcomeOf(stillOpen);
    probe.controls = {{"(a touch area)", true, outcomeOf(stillOpen)}};
    EXPECT_NE(report(testsupport::probeFindings(probe)).find("dead control: (a touch area)"), std::string::npos);
}

// A popup that closes by itself over a screen left open around it takes the touches on its frame
// with a catch area that does nothing: under its popup's drawing that is no control, and a tap
// on it must change nothing. The same area over nothing drawn is an invisible wall, and a drawn
// button that does nothing is dead as before.
TEST(PlayerChecks, APopupsCatchAreaIsNoControlUnderItsDrawingAndADeadButtonOrABareAreaStillIs) {
    const platform::Rect frame(10, 145, 700, 330);
    Frame shown;  // the stage's reward over the lobby, STATS beneath its frame
    lobby(shown);
    shown.label("STATS", 620, 240);
    shown.box(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    shown.label("Stage 3", 300, 170);
    Frame bare;  // the popup gone: nothing drawn where the area is
    lobby(bare);
    Frame through;  // the tap on the frame opened the stat sheet beneath
    lobby(through);
    through.box(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    popup(through, "HERO STATS");
    EXPECT_TRUE(testsupport::drawnOver(shown.render(), frame, kHeight));
    EXPECT_FALSE(testsupport::drawnOver(bare.render(), frame, kHeight));
    EXPECT_FALSE(testsupport::drawnOver(shown.render(), platform::Rect(0, 100, 720, 500), kHeight))
        << "a frame over a part of the area";

    struct Case {
        const char* what;
        Frame* at;     // the capture, untouched
        Frame* after;  // what the tap left
        bool catchArea;
        const char* expected;  // empty: no finding
    };
    const Case cases[] = {
        {"a catch area under its popup, the tap took", &shown, &shown, true, ""},
        {"a catch area whose tap reached beneath", &shown, &through, true,
         "touch-through: (frame) a tap on the popup changed what a player sees"},
        {"the same area over nothing drawn", &bare, &bare, false, "dead control: (frame)"},
        {"a drawn button that does nothing", &shown, &shown, false, "dead control: (frame)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::CaptureProbe probe;
        probe.idle = outcomeOf(*c.at);
        probe.back = outcomeOf(*c.at);
        probe.controls.push_back({"(frame)", false, outcomeOf(*c.after), "", c.catchArea});
        const std::string text = report(testsupport::probeFindings(probe));
        if (*c.expected)
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        else
            EXPECT_EQ(text, "");
    }
}

// Over a run: a control is dead only when it answered at no capture that showed it, and the
// one tab of a row that never answered, while its fellows switched the screen, is the chosen one.
TEST(PlayerChecks, AControlIsDeadAtACaptureWhereItRefusesSilentlyThoughItAnsweredElsewhereAndAChosenTabIsNot) {
    Frame still;
    lobby(still);
    Frame changed;
    lobby(changed);
    popup(changed, "HERO STATS");
    const testsupport::ProbeOutcome idle = outcomeOf(still), dead = outcomeOf(still), live = outcomeOf(changed);
    auto capture = [&](std::vector<testsupport::ControlProbe> controls) {
        testsupport::CaptureProbe probe;
        probe.idle = idle;
        probe.back = idle;
        probe.controls = std::move(controls);
        return probe;
    };
    const std::string row = "menu row 23 at y 125 116x60";
    testsupport::ControlWatch watch;
    // With an item on hand the upgrade feeds the weapon; the hero screen shows its INFO tab.
    EXPECT_TRUE(watch.capture("god-weapon", capture({{"\"UPGRADE\" (menu row 12)", false, live, ""}})).empty());
    EXPECT_TRUE(watch.capture("hero", capture({{"\"INFO\" (menu row 23)", false, dead, row},
                                               {"\"SKILLS\" (menu row 23)", false, live, row},
                                               {"\"STATS\" (menu row 24)", false, dead, "menu row 24 at y 300 116x60"}}))
                    .empty());
    // The last item spent, the same button says nothing: dead here, though it answered before.
    watch.capture("god-weapon-spent", capture({{"\"UPGRADE\" (menu row 12)", false, dead, ""},
                                               {"\"SKILLS\" (menu row 23)", false, live, row}}));
    watch.capture("god-weapon-later", capture({{"\"UPGRADE\" (menu row 12)", false, dead, ""}}));
    std::string text;
    for (const auto& [where, finding] : watch.finish()) text += where + ": " + finding.message() + "\n";
    EXPECT_NE(text.find("god-weapon-spent: dead control: \"UPGRADE\" (menu row 12)"), std::string::npos) << text;
    EXPECT_EQ(text.find("INFO"), std::string::npos) << "the chosen tab\n" << text;
    // A lone dead tab whose row no fellow answered in is dead.
    EXPECT_NE(text.find("hero: dead control: \"STATS\" (menu row 24)"), std::string::npos) << text;
    EXPECT_EQ(watch.finish().size(), 2u) << "one line a control, at the first capture it was dead at\n" << text;

    // Two dead tabs of one row: neither is taken for the chosen one.
    testsupport::ControlWatch twoDead;
    twoDead.capture("hero", capture({{"\"INFO\" (menu row 23)", false, dead, row},
                                     {"\"SKILLS\" (menu row 23)", false, dead, row},
                                     {"\"COSTUME\" (menu row 23)", false, live, row}}));
    EXPECT_EQ(twoDead.finish().size(), 2u);
}

TEST(PlayerChecks, AFightCoveredByAPanelForMoreThanTwoSecondsIsNamedOnceAndAShortOrSmallCoverIsNot) {
    const platform::Rect actors(100, 500, 500, 300);
    struct Case {
        const char* what;
        platform::Color4F panel;
        float panelHeight;  // from the actors' top
        float seconds;
        bool fighting;
        int expected;
    };
    const platform::Color4F opaque{0.1f, 0.1f, 0.2f, 0.95f};
    const Case cases[] = {
        {"the meter's panels over half the field for 2.5 s", opaque, 150, 2.5f, true, 1},
        {"the same for 1.5 s", opaque, 150, 1.5f, true, 0},
        {"a bar over a tenth of it", opaque, 30, 5.0f, true, 0},
        {"a see-through panel", {0.1f, 0.1f, 0.2f, 0.3f}, 150, 5.0f, true, 0},
        {"over the lobby's idle stage, no fight", opaque, 150, 5.0f, false, 0},
    };
    for (const Case& c : cases) {
        Frame f;
        f.box(100, 500, 500, 300, {0.3f, 0.5f, 0.3f, 1.0f}, RX::kBattleDrawTag);  // the field and its actors
        f.box(0, 500, 720, c.panelHeight, c.panel);
        f.label("FIGHTERS", 20, 520);
        const std::vector<platform::DrawCommand> list = f.render();
        testsupport::FightWatch watch;
        std::vector<LayoutFinding> found;
        for (float t = 0; t < c.seconds; t += 0.1f) watch.frame(list, c.fighting, actors, 0.1f, kHeight, &found);
        EXPECT_EQ(static_cast<int>(found.size()), c.expected) << c.what << "\n" << report(found);
        if (c.expected) {
            EXPECT_NE(report(found).find("fight hidden: \"FIGHTERS\" [0,500 720x150] cover 50% of the actors' area "
                                         "[100,500 500x300] for more than 2 s"),
                      std::string::npos)
                << report(found);
        }
    }
}

TEST(PlayerChecks, AGrantWithNoPopupOrFlyingLabelInTheNextThreeSecondsIsNamed) {
    struct Case {
        const char* what;
        void (*before)(Frame&);  // the frame before the grant
        void (*after)(Frame&);   // what the frames after it show
        bool shown;
    };
    // An amount already shown is no news.
    auto amount = [](Frame& f) { f.label("x10000", 100, 300); };
    // The question box of a purchase: a dim layer and its box.
    auto question = [](Frame& f) {
        f.box(0, 0, 720, 1400, {0.0f, 0.0f, 0.0f, 0.6f});
        f.box(60, 500, 600, 400);
    };
    // The shared reward popup: a band with the amounts, no dim layer of its own.
    auto rewardPopup = [](Frame& f) {
        f.box(0, 535, 720, 330, {0.2f, 0.25f, 0.4f, 1.0f}, RX::kRewardPopupDrawTag);
        f.label("50,000", 330, 790);
    };
    const Case cases[] = {
        {"nothing new", amount, amount, false},
        {"a flying label", amount, [](Frame& f) { f.label("+3,000", 300, 600); }, true},
        {"a dim popup", amount, [](Frame& f) { f.box(0, 0, 720, 1400, {0.0f, 0.0f, 0.0f, 0.6f}); }, true},
        {"the reward popup opening as the question box closes", question, rewardPopup, true},
        {"a reward popup open before the grant that stays", rewardPopup, rewardPopup, false},
    };
    for (const Case& c : cases) {
        Frame before;
        c.before(before);
        Frame after;
        c.after(after);
        const std::vector<platform::DrawCommand> was = before.render(), is = after.render();
        GrantTagCounts counted;
        counted.add("quest");  // counted before the watch began: not its to show
        testsupport::GrantWatch watch;
        std::vector<LayoutFinding> found;
        watch.frame(was, counted, false, 0.1f, 720.0f, kHeight, &found);
        counted.add("bingo");
        for (float t = 0; t < 3.5f; t += 0.1f) watch.frame(is, counted, false, 0.1f, 720.0f, kHeight, &found);
        EXPECT_EQ(found.size(), c.shown ? 0u : 1u) << c.what << "\n" << report(found);
        if (!c.shown) {
            EXPECT_EQ(report(found),
                      "capture fixture: grant unshown: \"bingo\" counted with no popup or flying label in the next 3 s\n");
        }
    }
}

// A dungeon fight's rewards are granted on its result screen and shown by the list's reward
// popup once the lobby is back: the three seconds start when the result screen has gone.
TEST(PlayerChecks, AResultScreensGrantHasItsThreeSecondsOnceTheLobbyIsBack) {
    struct Case {
        const char* what;
        float heldSeconds;   // the result screen and the reload after the grant
        float shownAfter;    // the reward popup opens this long after the hold (< 0: never)
        bool found;
    };
    const Case cases[] = {
        {"shown as the lobby comes back, after a long result screen", 6.0f, 0.5f, false},
        {"never shown", 6.0f, -1.0f, true},
        {"shown too late after the lobby is back", 6.0f, 3.5f, true},
        {"shown during the hold", 6.0f, -6.0f, false},
    };
    Frame plain;
    plain.label("DUNGEONS", 300, 150);
    Frame popup;
    popup.label("DUNGEONS", 300, 150);
    popup.box(0, 535, 720, 330, {0.2f, 0.25f, 0.4f, 1.0f}, RX::kRewardPopupDrawTag);
    const std::vector<platform::DrawCommand> nothing = plain.render(), shown = popup.render();
    for (const Case& c : cases) {
        GrantTagCounts counted;
        testsupport::GrantWatch watch;
        std::vector<LayoutFinding> found;
        watch.frame(nothing, counted, false, 0.1f, 720.0f, kHeight, &found);
        watch.setHeld(true);
        counted.add("DR1");
        const float showAt = c.heldSeconds + c.shownAfter;
        for (float t = 0; t < c.heldSeconds + 4.0f; t += 0.1f) {
            watch.setHeld(t < c.heldSeconds);
            const bool open = c.shownAfter != -1.0f && t >= showAt;
            watch.frame(open ? shown : nothing, counted, false, 0.1f, 720.0f, kHeight, &found);
        }
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.what << "\n" << report(found);
    }
}

TEST(StateCopies, EachJobRunsInACopyOfItsOwnAndACopyThatDiesOrHangsGivesNoAnswer) {
    static int counter = 0;
    counter = 5;
    const std::vector<std::function<std::string()>> jobs = {
        [] { return std::to_string(++counter); },
        [] { return std::to_string(counter += 10); },
        []() -> std::string { _exit(3); },
        []() -> std::string {
            for (;;) pause();
        },
        [] { return std::string(100000, 'a'); },  // more than a pipe holds at once
    };
    const std::vector<testsupport::CopyResult> results = testsupport::runInCopies(jobs, 2, 1.0);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].text, "6");
    EXPECT_EQ(results[1].text, "15") << "each copy starts from the state as it stood";
    EXPECT_FALSE(results[2].ok);
    EXPECT_FALSE(results[3].ok);
    EXPECT_EQ(results[4].text.size(), 100000u);
    EXPECT_EQ(counter, 5) << "a copy's changes stay in the copy";
}
