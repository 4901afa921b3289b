#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/RXExcel.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "platform/Geometry.h"

class RXAnimationInfo;

// The dialogue and guided-tutorial overlay. A script is a localised data table, one row per
// step: "dialogue" + id + "_" + language (columns: 0 text, 1 speaker, 2 and 3 kept) or
// "tutorial" + id + "_" + language (int columns 1 step type, 2 highlight kind, 3 highlight
// index, 6 duration in ms, 7 to 9 speaker values; string column 0 the text), the tutorial's
// title from row id of "string_tutorialname" + "_" + language.
//
// A dialogue shows a text box that types itself out and moves on with a tap. A tutorial also
// dims the screen around one button and points at it, waits a time, waits for an outside
// setNextStep, or runs a compiled step action (DialogueManagerSteps.cpp) keyed by tutorial
// and row. While a tutorial runs the renderer's tutorialMode flag is on: the lobby paints the
// overlay last and the overlay discards every button registered before it in the frame.
//
// Index: DialogueManager.cpp (start, end, the tutorial's states, the highlight hole, the info
// text), DialogueManagerBox.cpp (the text box: typing, pages, speakers, wrapping),
// DialogueManagerSteps.cpp (the step table).
//
// Bad scripts: a missing or empty table has no rows, so a tutorial ends in its first frame
// and a dialogue at its first (empty) row; cells outside the table read 0 or "". A highlight
// naming a button slot or hit area that this frame did not register draws no hole and no
// pointer, and the step waits.
//
// A singleton made on first use and never destroyed; frame thread only.
class DialogueManager : public RXUICanvas {
public:
    // Tutorial step states (RXUICanvas::state); a row's type becomes the state.
    static constexpr int kStepDialogue = 0;
    static constexpr int kStepHighlight = 1;
    static constexpr int kStepWait = 2;
    static constexpr int kStepAction = 3;
    static constexpr int kStepFade = 5;
    static constexpr int kStepNextRow = 7;
    // Text box states (RXUICanvas::drawState).
    static constexpr int kBoxStart = 0;
    static constexpr int kBoxOpening = 1;
    static constexpr int kBoxReading = 2;
    static constexpr int kBoxClosing = 3;
    static constexpr int kBoxSpeaker = 4;
    // Highlight kinds.
    static constexpr int kHighlightButton = 0;
    static constexpr int kHighlightArea = 1;
    // Rows of the "dialogue" animation.
    static constexpr int kRowStepButton = 6;
    static constexpr int kRowCorner = 18;
    static constexpr int kRowInfo = 22;
    static constexpr int kRowInfoHide = 23;
    static constexpr int kRowPointer = 30;
    // The box: row 66 of "velmarch_menu1", its title and body text objects.
    static constexpr int kRowBox = 66;
    static constexpr int kObjTitle = 4;
    static constexpr int kObjBody = 5;
    static constexpr int kLinesPerPage = 3;

    // Tunables the screens were laid out against (design pixels and seconds).
    static constexpr float kBoxRise = 300.0f;         // box centre above the bottom edge
    static constexpr float kLineWidth = 450.0f;       // wrap width of a tutorial text
    static constexpr float kBoxSpeed = 5.0f;          // box scale per second, opening and closing
    static constexpr float kFirstTapDelay = 0.5f;     // no tap right after the box opens
    static constexpr float kPointerSpeed = 5.0f;      // share of the way per second
    static constexpr float kHoleShrinkSpeed = 10.0f;  // highlight value lost per second (of itself)
    static constexpr float kDim = 0.8f;               // darkness around the hole
    static constexpr float kCornerInset = 6.0f;       // corner pieces inside the hole

    static DialogueManager* Instance();

    // Starts dialogue id, or tutorial id when the flag is set; clears the post action.
    void init(int id, unsigned char isTutorial);
    // Replaces the post action, which runs once when the script ends; set it after init().
    void setPostAction(std::function<void()> action);
    // Moves a waiting tutorial on to its next row (the battle's item pick-up calls it).
    void setNextStep();
    // One frame of the script; the end releases the overlay and runs the post action.
    void paint() override;
    // Stops the overlay: no tutorial running, the overlay flag off, the table released.
    void release() override;
    // What the overlay does when its script ends: release, then the post action once.
    void finish();
    // Opens the detail popup of dungeon entry n, then moves on.
    void doShowDungeonPopup(int n);
    // A guided tutorial runs (the back key and the popup layer ask).
    bool isTutorial() const { return running; }

    // Kept for callers; nothing in the game calls them.
    void doButtonNext();
    void doButtonShowContents() { doButtonNext(); }
    void doNetOkUpateState() { state = kStepNextRow; }
    void doButtonContinueTutorial();
    void doButtonCancelTutorial();
    void doTutorialCancelFinish(int);
    void setTutorialActionDuration(float value) { highlightValue = value; }
    void hideTextInfo();
    void saveTutorialState() {}
    void setFace(int) {}

    // The byte length of the UTF-8 character a lead byte starts: 1 to 4; a stray
    // continuation byte or an invalid lead counts 1.
    static int utf8Length(unsigned char lead);

    // --- State, readable by the screens and tests.
    // The overlay runs a script (a dialogue or a tutorial).
    bool active = false;
    // A guided tutorial runs.
    bool running = false;
    int scriptId = 0;
    // The next row to read.
    int stepIndex = 0;
    int rowCount = 0;
    RXExcel script;
    // The type of the row the step state came from.
    int stepType = 0;
    std::string title;
    // The box's page, or the step's info text.
    std::string text;
    int segmentStart = 0;
    int revealed = 0;
    int endBytes = 0;
    std::vector<std::string> lines;
    int lineCursor = 0;
    float boxScale = 0.0f;
    float stepTimer = 0.0f;
    int speaker[3] = {0, 0, 0};
    int shownSpeaker[2] = {0, 0};
    // The body text size of the box, set by the wrapping.
    float bodyFontSize = 0.0f;

    int highlightKind = kHighlightButton;
    int targetIndex = -1;
    platform::Vec2 pointerTarget;
    platform::Vec2 pointer;
    bool pointerShown = false;
    float highlightValue = 0.0f;
    // The hole drawn this frame (screen pixels); zero size when none was.
    platform::Rect hole;
    float holeDim = 0.0f;

    bool infoShown = false;
    bool infoHiding = false;
    std::string infoText;

    RXAnimationInfo* dialogueAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;

private:
    DialogueManager();
    ~DialogueManager() override = default;  // never called: the singleton lives with the program

    // A button slot of this frame, copied before the discard so a highlighted slot stays live.
    struct KeptButton {
        bool valid = false;
        int x = 0, y = 0, w = 0, h = 0;
        std::function<void(int)> action;
    };

    void loadTutorial();
    // --- The tutorial (DialogueManager.cpp); true when the script has ended.
    bool drawTutorial();
    bool readNextRow();
    void drawHighlight(KeptButton& kept);
    void drawButtonOutsideFillRect(float x, float y, float w, float h);
    void showInfo(const std::string& info);
    void drawInfoText();
    // Step index + 1 and the next row in the next frame.
    void advance();
    // Eases the pointer toward its target and draws the hand there.
    void drawPointer(bool snap, bool mirrored);

    // --- The text box (DialogueManagerBox.cpp); true when the box has closed.
    bool drawDialogue();
    void drawBox(const std::string& titleText, const std::string& body);
    void doButtonDialogue();
    void closeBox(bool resetScale);
    void setSpeaker();
    void takePage();
    void parseStringLine(const std::string& line);

    // --- The step table (DialogueManagerSteps.cpp).
    void drawStepAction();
    // Places the pointer at target and registers the invisible step button there.
    void offerStep(platform::Vec2 target, std::function<void()> action, bool snap = false, bool mirrored = false);

    std::function<void()> m_postAction;
    RXTicker m_boxTickers[2];
    RXTicker m_pointerTicker;
    RXTicker m_infoTicker;
};
