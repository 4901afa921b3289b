#pragma once
// Session scripts: a plain-text list of player steps that the desktop host (--script FILE) and
// the session tests play against the running application, one step a line, "#" starting a
// comment:
//
//   tap <sheet> <row> [frame=F] [nth=N]   press the button the last frame drew from that row
//                                          once it stands still (up to a second; a button
//                                          that keeps moving is pressed where it is then)
//   tap-at X Y                             press at view pixels (y from the top)
//   back                                   the device back key
//   type <text>                            into the shown text field (the rest of the line)
//   wait <seconds>                         game time
//   until <condition> [timeout=S]          lobby | tab N | popup N | no-popup; S game seconds
//                                          (the lobby holds once it has stood a second)
//   enter-tab N                            switch the main lobby to tab N (0-23) as its bottom
//                                          bar does, for tabs the bar reaches through menus
//   expect <text>                          a label of the last frame shows the text (the rest of
//                                          the line; a part of the label's text is enough)
//   capture <name>                         a PNG frame picture <name>.png
//
// A step that cannot be done (no such button, a condition not met in time) stops the run with
// the line number and the buttons of the last frame. Frame thread: the player drives the
// frames itself through its target.
#include <functional>
#include <string>
#include <vector>

struct RXBUTTON;

namespace host {

struct SessionStep {
    enum class Kind { Tap, TapAt, Back, Type, Wait, Until, Capture, EnterTab, Expect };
    enum class Condition { Lobby, Tab, Popup, NoPopup };
    Kind kind = Kind::Wait;
    int line = 0;
    // tap
    std::string sheet;
    int row = -1;
    int frame = -1;  // any
    int nth = 0;
    // tap-at
    float x = 0.0f, y = 0.0f;
    // type, capture, expect
    std::string text;
    // wait; until's time-out
    double seconds = 0.0;
    // until; enter-tab's tab
    Condition condition = Condition::Lobby;
    int value = 0;
};

// Parses a whole script; false with "line N: reason" in error (the steps then hold the lines
// before it).
bool parseSessionScript(const std::string& text, std::vector<SessionStep>* steps, std::string* error);
// Reads and parses a file; the error names the file.
bool loadSessionScript(const std::string& path, std::vector<SessionStep>* steps, std::string* error);

// What the player drives: frames at a fixed step, touches, the back key and pictures.
class SessionTarget {
public:
    virtual ~SessionTarget() = default;
    virtual double step() const = 0;
    virtual void frame() = 0;
    // View pixels, y from the top.
    virtual void press(float x, float y) = 0;
    virtual void release(float x, float y) = 0;
    virtual void back() = 0;
    // Writes the last frame as name.png; false with the reason. The path written goes to path.
    virtual bool capture(const std::string& name, std::string* path, std::string* error) = 0;
};

class SessionPlayer {
public:
    static constexpr double kDefaultTimeout = 30.0;
    // Seconds the lobby stands before "until lobby" holds.
    static constexpr double kLobbySettle = 1.0;
    // Game seconds a tap waits for its button to stand still with an area (a popup growing in).
    static constexpr double kTapWait = 1.0;
    // The main lobby's tabs run from 0 (party) to 23 (the guild's hand-over).
    static constexpr int kLastTab = 23;

    explicit SessionPlayer(SessionTarget* target) : m_target(target) {}
    // Each step as it starts, and each picture written.
    void setPrinter(std::function<void(const std::string&)> print) { m_print = std::move(print); }
    // With the floor on, an `until` whose game time is spent goes on until as many seconds of
    // wall time have passed too: unpaced frames outrun the network, so a step waiting on a
    // reply would otherwise fail before the reply could arrive. A step that holds in time
    // plays the same frames either way.
    void setWallClockFloor(bool on) { m_wallClockFloor = on; }
    // Plays the steps in order; false at the first that fails, with the reason in error.
    bool run(const std::vector<SessionStep>& steps, std::string* error);
    const std::vector<std::string>& pictures() const { return m_pictures; }

    // Whether a condition holds now.
    static bool holds(SessionStep::Condition condition, int value);
    // The buttons of the last frame, one a line: sheet row/frame, rectangle, on or off.
    static std::string listButtons();
    // The step as the script wrote it.
    static std::string describe(const SessionStep& step);
    // The texts of the last frame's labels, in drawing order.
    static std::vector<std::string> shownTexts();

private:
    bool play(const SessionStep& step, std::string* error);
    // The step's button in the last frame: enabled, with an area; null when there is none.
    static const RXBUTTON* findButton(const SessionStep& step);
    void tapAt(float x, float y);

    SessionTarget* m_target;
    std::function<void(const std::string&)> m_print;
    std::vector<std::string> m_pictures;
    bool m_wallClockFloor = false;
};

}  // namespace host
