#pragma once
// Session scripts: a plain-text list of player steps that the desktop host (--script FILE) and
// the session tests play against the running application, one step a line, "#" starting a
// comment:
//
//   tap <sheet> <row> [frame=F] [nth=N] [optional [skip=N]]
//                                          press the button the last frame drew from that row
//                                          once it stands still (up to a second; a button
//                                          that keeps moving is pressed where it is then),
//                                          after a request in flight has ended
//   tap-at X Y                             press at view pixels (y from the top)
//   tap-label <text> [optional [skip=N]]   press the button under the last frame's first
//                                          label that shows the text whole (a caption such as
//                                          CLAIM, which a list may show on any row), as tap
//                                          waits for it; optional as tap's
//   drag X1 Y1 X2 Y2                       the first finger (touch id 0, the one the block
//                                          game reads) pressed at the first point, moved to
//                                          the second over a third of a second, lifted there
//   back                                   the device back key
//   type <text>                            into the shown text field (the rest of the line)
//   wait <seconds>                         game time
//   until <condition> [timeout=S] [optional [skip=N]]
//                                          lobby | tab N | popup N | no-popup; S game seconds
//                                          (the lobby holds once it has stood a second); an
//                                          optional one goes on when it is not met (what a
//                                          replayed section already did: a reward's popup
//                                          that comes once), with skip=N leaving out the N
//                                          steps it would have led to
//   enter-tab N                            switch the main lobby to tab N (0-23) as its bottom
//                                          bar does, for tabs the bar reaches through menus
//                                          (the guild tab 19 through its entry, which fetches
//                                          a member's guild first: "until tab 19" waits)
//   expect <text>                          a label of the last frame shows the text (the rest of
//                                          the line; a part of the label's text is enough)
//   capture <name>                         a PNG frame picture <name>.png
//   clock +<duration>                      moves the device clock on without running frames
//                                          (a device left alone): 90s, 15m, 7h, 2d or 1h30m
//   until battle-end | idle                back on the normal stage; no request, no
//                                          synchronisation task, nothing pending to upload
//   checkpoint <name>                      a JSON dump of the player's state, <name>.json
//   section <name>                         the steps up to the next section (or "section
//                                          end") are replayed from here after a return to
//                                          the title (--recover); names are used once
//   done [TAG | spent=ID]                  what the section is for has taken effect (a
//                                          roll, a claim, a fight): a second on and once no
//                                          request is in flight, when a grant under a reward
//                                          tag starting with TAG came since the section began
//                                          (a fresh host's first section: since its boot began)
//                                          (with spent=ID: when counter ID stood lower at a
//                                          frame, for an effect that pays nothing, as an
//                                          enchant, or may pay back what it spent, as a roll)
//                                          (else the step fails: the section is played again;
//                                          without TAG: when the game showed no failure since
//                                          the section began or its boot reached the lobby),
//                                          a replay of the section after
//                                          this point (in this process or a fresh host's)
//                                          leaves the whole section out, as a player who did
//                                          it would; only inside a section. With TAG, a step
//                                          of the section that fails after such a grant came
//                                          (counted from the section's first try in this
//                                          process) counts the section done as well: a fight
//                                          paid and then cut off is not fought again
//   restart                                the player closes the app: the lobby's final
//                                          upload, then the host goes on at the next line in
//                                          a fresh process on the same folder and server
//   (under recovery, a step that acts on the game fails once the game went back to the title
//   since its section began: the section is played again from the lobby)
//   faults off                             a fault run's server injects no more faults (the
//                                          last steps check what the faults left); nothing
//                                          in a run without faults
//
// A restart may not stand inside a section (a replay cannot cross a process), and each
// checkpoint name is used once.
//
// A step that cannot be done (no such button, a condition not met in time) stops the run with
// the line number and the buttons of the last frame. Frame thread: the player drives the
// frames itself through its target.
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct RXBUTTON;

namespace host {

struct SessionStep {
    enum class Kind {
        Tap,
        TapAt,
        Back,
        Type,
        Wait,
        Until,
        Capture,
        EnterTab,
        Expect,
        Clock,
        Checkpoint,
        Section,
        Restart,
        FaultsOff,
        Drag,
        OpenMail,
        Done,
        TapLabel
    };
    enum class Condition { Lobby, Tab, Popup, NoPopup, BattleEnd, Idle };
    Kind kind = Kind::Wait;
    int line = 0;
    // tap
    std::string sheet;
    int row = -1;
    int frame = -1;  // any
    int nth = 0;
    // A tap that may find its button gone (a claim a replayed section already made): the
    // step passes without tapping. An until that may not be met passes the same way.
    bool optional = false;
    // With optional: the steps after it that a missing button also leaves out (its results:
    // the question's yes, the reward list and its closing tap).
    int skip = 0;
    // clock: the server's clock moves on too.
    bool serverClock = false;
    // tap-at; drag's start
    float x = 0.0f, y = 0.0f;
    // drag's end
    float toX = 0.0f, toY = 0.0f;
    // type, capture, expect, checkpoint, section, tap-label
    std::string text;
    // The section the step belongs to ("" before the first).
    std::string section;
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
    // Moves the device clock on by the seconds, running no frame.
    virtual bool advanceClock(double seconds, std::string* error) {
        (void)seconds;
        *error = "this target has no clock to move";
        return false;
    }
    // Moves the game server's clock on by the seconds (a clock step with "server").
    virtual bool advanceServerClock(double seconds, std::string* error) {
        (void)seconds;
        *error = "this target cannot move the server's clock";
        return false;
    }
    // Writes the state dump as name.json; the path written goes to path.
    virtual bool checkpoint(const std::string& name, const std::string& text, std::string* path, std::string* error) {
        (void)name, (void)text, (void)path;
        *error = "this target keeps no checkpoints";
        return false;
    }
    // The player closes the app: true when the session goes on at the next line (the host does
    // it in a fresh process of its own); the run stops here either way.
    virtual bool restart(std::string* error) {
        (void)error;
        return true;
    }
    // A fault run's server stops injecting faults; false with the reason when it could not be
    // told. A target whose server injects none has nothing to do.
    virtual bool switchFaultsOff(std::string* error) {
        (void)error;
        return true;
    }
    // Failures the game has shown so far (a failed request's popup, a return to the title): a
    // section's "done" counts only when none came since the section began. 0 for a target
    // that sees none.
    virtual int failuresShown() const { return 0; }
    // Returns to the title so far (the lobby's reboots). Under recovery a step that acts on the
    // game (a tap, a drag, a key, text, a tab or the mailbox) after the game went back to the
    // title since its section began fails rather than act on a booting game or a lobby the
    // section was not written for; the recovery plays the section again from the lobby.
    virtual int returnsToTitle() const;
    // Grants the game has counted so far under reward tags starting with prefix (a section's
    // "done TAG" counts once one came since the section began): the player state's grant tags,
    // which every target that plays the game in this process shares.
    virtual int granted(const std::string& prefix) const;
    // The player's counter of the id (a "done spent=ID" counts once it went down since the
    // section began): the player state's, as granted.
    virtual int amount(int id) const;
    // The first finger (touch id 0): down, moved or up at view pixels, y from the top; false
    // with the reason when this target has no such finger.
    enum class Finger { Down, Move, Up };
    virtual bool finger(Finger phase, float x, float y, std::string* error) {
        (void)phase, (void)x, (void)y;
        *error = "this target cannot drag";
        return false;
    }
};

class SessionPlayer {
public:
    static constexpr double kDefaultTimeout = 30.0;
    // Seconds the lobby stands before "until lobby" holds.
    static constexpr double kLobbySettle = 1.0;
    // Game seconds a tap waits for its button to stand still with an area (a popup growing in).
    static constexpr double kTapWait = 1.0;
    // Game seconds a "done" lets the effect's reply come (and a failure show) before it counts.
    static constexpr double kDoneSettle = 1.0;
    // The main lobby's tabs run from 0 (party) to 23 (the guild's hand-over).
    static constexpr int kLastTab = 23;

    explicit SessionPlayer(SessionTarget* target) : m_target(target) {}
    // Each step as it starts, and each picture written.
    void setPrinter(std::function<void(const std::string&)> print) { m_print = std::move(print); }
    // Plays the steps in order; false at the first that fails, with the reason in error. Steps
    // on lines up to afterLine are skipped (a restarted host goes on after its restart). The
    // run ends at a restart step (restartLine() then names it).
    bool run(const std::vector<SessionStep>& steps, std::string* error, int afterLine = 0);
    const std::vector<std::string>& pictures() const { return m_pictures; }
    const std::vector<std::string>& checkpoints() const { return m_checkpoints; }
    // The line of the restart step the last run ended at; 0 when it ran to its end or failed.
    int restartLine() const { return m_restartLine; }

    // --- Recovery (fault runs): a return to the title seen by recover() makes the run boot
    // again and resume at the first line of the section it was in. recover() is asked after
    // every failed step; it returns true when the step's section is to be played again.
    void setRecovery(std::function<bool(const SessionStep& failed, const std::string& reason)> recover) {
        m_recover = std::move(recover);
    }
    // The index of the first step of the failed step's section; outside every section, the
    // failed step's own.
    static std::size_t sectionStart(const std::vector<SessionStep>& steps, std::size_t failed);
    // The line after which a fresh host goes on when the failed step ended the game itself:
    // the one before its section's first line (the "section" line is played again), or before
    // the failed step outside every section. failedError is the run's "line N: ..." error; 0
    // when it names no step of the script.
    static int replayAfterLine(const std::vector<SessionStep>& steps, const std::string& failedError);
    // What the section's "done" names: a reward tag or "spent=ID" ("" when it has none or
    // names none).
    static std::string doneTag(const std::vector<SessionStep>& steps, const std::string& section);
    // Times sections were played again.
    int replays() const { return m_replays; }
    // The sections whose "done" step was played (a fresh host is given its last host's).
    const std::set<std::string>& doneSections() const { return m_done; }
    void setDoneSections(std::set<std::string> done) { m_done = std::move(done); }

    // Whether a condition holds now.
    static bool holds(SessionStep::Condition condition, int value);
    // A tap of any kind, a drag, the back key, typing, a tab entered or the mailbox opened.
    static bool actsOnTheGame(const SessionStep& step);
    // The buttons of the last frame, one a line: sheet row/frame, rectangle, on or off.
    static std::string listButtons();
    // The step as the script wrote it.
    static std::string describe(const SessionStep& step);
    // The texts of the last frame's labels, in drawing order.
    static std::vector<std::string> shownTexts();
    // Whether nothing is in flight or waiting: no request, no synchronisation task, no save
    // document, asset counter or carry-over pending, no queued frame-thread work.
    static bool idle();
    // Waits for every worker thread in flight (RXThread: requests, synchronisation, downloads,
    // battle-info and ranking requests) and for the platform stand-ins' threads (the Java side's
    // ads and chat, the account and store SDK) until all are quiet, as every unpaced loop does
    // before each frame (the host's, with or without a script, and the tests' session targets):
    // a reply then lands on the same frame however loaded the machine is. False when one still
    // ran after the limit.
    static bool finishWorkers(std::chrono::milliseconds limit);
    // --- A probe's copy of the process (support/StateCopies.h) has no server and none of the
    // stand-ins' threads; what its frames show must not depend on how fast they run.
    // In the copy, before its frames: each synchronisation transfer it makes is held until the
    // copy ends, as a reply that has not come yet. Refused, it would end only after its retries'
    // pauses, a wall time the copy's frames reach or not as the machine is loaded. The request
    // client's transfers go where the copy sends them, and end at once.
    static void holdSynchronisation();
    // In such a copy, before each frame: waits until every worker has ended, is a held
    // synchronisation or waits behind one for the transfer gate, so whatever ends lands on the
    // frame after it started. False once the limit passed, with what still ran in *still.
    static bool finishCopyWorkers(std::chrono::milliseconds limit, std::string* still);
    // Synchronisation transfers held so far in this process (holdSynchronisation).
    static int heldTransfers();
    // A game request (the request client or the background runner) is in flight.
    static bool requestRunning();
    // "+7h", "+90s", "+1h30m", "+2d": seconds; false when it is not a positive duration.
    static bool parseDuration(const std::string& text, double* seconds);

private:
    bool play(const SessionStep& step, std::string* error);
    // What a done names, as a count that only goes up while it takes effect: the grants
    // under a tag, or what was spent of a counter ("spent=ID"); and its words for a message.
    int effects(const std::string& what, const std::string& section) const;
    // A frame of the target; it notes the lowest the current section's spent counter stood at.
    void frame();
    static std::string describeEffect(const std::string& what);
    // The step's button in the last frame: enabled, with an area; null when there is none. A
    // tap-label's is the enabled button under the centre of the first label showing its text.
    static const RXBUTTON* findButton(const SessionStep& step);
    void tapAt(float x, float y);
    bool drag(const SessionStep& step, std::string* error);
    static constexpr double kDragSeconds = 1.0 / 3.0;

    SessionTarget* m_target;
    std::function<void(const std::string&)> m_print;
    std::vector<std::string> m_pictures;
    std::vector<std::string> m_checkpoints;
    int m_restartLine = 0;
    int m_replays = 0;
    std::set<std::string> m_done;
    // The target's failures when the current section began, and its grants under the section's
    // done tag when the section first began (by section).
    int m_failuresAtSection = 0;
    int m_grantsAtSection = 0;
    // Each tagged section's grants when it first began in this process.
    std::map<std::string, int> m_grantBaseline;
    // The counter the current section's "done spent=ID" watches (0 none), and the lowest each
    // such section's counter stood at since it first began.
    int m_watchedCounter = 0;
    std::string m_watchedSection;
    std::map<std::string, int> m_lowest;
    // The target's returns to the title when the current section began (or the run).
    int m_returnsAtSection = 0;
    // Steps still to leave out after an optional tap found nothing.
    int m_skip = 0;
    std::function<bool(const SessionStep&, const std::string&)> m_recover;
};

// A seeded run's randomness, as the host's --seed gives it: the game's main random engine
// (after the maths singleton, which seeds it from the device clock when it is made) and the
// guild's daily-mission draws, which read the random device, from an engine of their own, so
// that a scripted session meets the same missions every run.
void seedRandomness(unsigned int seed);

}  // namespace host
