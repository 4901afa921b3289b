#pragma once
// Checks that see what a player sees, beside the layout check (support/LayoutCheck.h), read from
// the draw lists of a session's frames and from what a tap on a copy of a captured frame did.
// Each finding is a LayoutFinding named by its rule, so the host prints it as a layout line and
// LayoutKnownFaults.cpp lists the faults not yet mended:
// - "dead control": a visible control, tapped in a copy of the captured state, changed nothing
//   a player sees (no state, no popup, no message) in the kProbeFrames after its tap, at a
//   capture of the run that showed it (ControlWatch);
// - "touch-through": a close control's tap (a close button, a tap beside a popup) that closed a
//   popup or overlay left the screen beneath otherwise than the back key closing it did (the tap
//   reached a control under it); or a tap on a popup's catch area changed what a player sees;
// - "no back": the back key, at a capture with a popup open that has a close control, opened
//   another over it (the quit question of the screen beneath: the popup has no back action);
// - "fight hidden": during a fight, opaque drawing over the screen (anything but the battle's
//   own, tagged RX::kBattleDrawTag) covered more than a quarter of the actors' area for more
//   than kHiddenFightSeconds;
// - "grant unshown": a reward tag counted with no popup (a dim layer, the message box, a shared
//   reward popup opening) and no flying label ("+1,000", "x5") coming in the kGrantShownSeconds
//   after it; what a battle's result screen grants may wait for the lobby to be back (a
//   dungeon's rewards show in its list's reward popup), then kGrantShownSeconds.
// Thread: the frame thread.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "player/GrantTagCounts.h"
#include "support/LayoutCheck.h"

namespace testsupport {

// --- Every control answers, and a close tap reaches nothing beneath

// Frames a probe runs after its tap (or the back key), long enough for a popup's motion.
constexpr int kProbeFrames = 24;
// Frames more before what lies beneath is compared: a list that slides back in as a popup
// closes has come to rest, so a close that acts a frame later than the back key (a button's
// action follows its release) reads the same.
constexpr int kProbeSettleFrames = 60;

// What a player sees of a frame, as one comparable text: every drawn thing's kind, place,
// picture, colour and text.
std::string seenOf(const std::vector<platform::DrawCommand>& drawList);
// What lies beneath once an overlay is gone, timing aside: the screens' texts (digits masked)
// and the controls that take input, not the battle's moving parts.
std::string beneathOf(const std::vector<platform::DrawCommand>& drawList, const std::vector<std::string>& controls);
// Dim layers over the view (what a popup lays under its box).
int overlaysOf(const std::vector<platform::DrawCommand>& drawList, float viewWidth, float viewHeight);
// The texts drawn inside a rectangle (screen pixels, y down), quoted, for naming a control.
std::string textsIn(const std::vector<platform::DrawCommand>& drawList, const platform::Rect& rect);
// Whether one opaque drawing of the screens (not the battle's) lies over nearly all of a
// rectangle (screen pixels, y down): a popup's frame over its catch area. A catch area
// (RX::TouchCatch) under its popup's drawing is no control of its own; one over nothing drawn
// is an invisible wall, and is probed as a control.
bool drawnOver(const std::vector<platform::DrawCommand>& drawList, const platform::Rect& area, float viewHeight);

// One copy of a captured state, after its tap, the back key or nothing.
struct ProbeOutcome {
    bool ran = false;     // false: the copy gave no answer in time
    std::string seen;     // seenOf each frame after the tap (or the same frames untouched)
    std::string beneath;  // beneathOf the last frame, kProbeSettleFrames after the compared ones
    int overlays = 0;     // overlaysOf the last frame, and one more while the popup layer is open
};
struct ControlProbe {
    std::string name;      // the control's texts and rectangle
    bool dismiss = false;  // it only closes what is open (a close button, a tap beside a popup)
    ProbeOutcome outcome;
    std::string tabRow = {};  // the row of tabs or cells it stands in (its fellows name the same), or empty
    // A popup's catch area under the popup's drawing (drawnOver): it only takes the touches on
    // the popup, so a tap on it changes nothing, or it reached beneath.
    bool catchArea = false;
};
struct CaptureProbe {
    int overlays = 0;   // at the capture
    ProbeOutcome idle;  // the same frames, untouched
    ProbeOutcome back;  // the back key, then the same frames
    std::vector<ControlProbe> controls;
};
// The "dead control" and "touch-through" findings of one capture's probe.
std::vector<LayoutFinding> probeFindings(const CaptureProbe& probe);

// The probes of a whole run. A control is dead at a capture where it changed nothing, though it
// answered at another: a button that refuses there (no item on hand, no gold) must say why or
// not be offered. The chosen one of a row (a tab, a list's selected cell) has nothing to do: the
// one control of a row that did nothing at a capture where a fellow answered is not dead.
class ControlWatch {
public:
    // A capture's probe: its touch-through findings at once; its dead controls held.
    std::vector<LayoutFinding> capture(const std::string& where, const CaptureProbe& probe);
    // At the run's end: each dead control, with the first capture it was dead at.
    std::vector<std::pair<std::string, LayoutFinding>> finish() const;

private:
    struct Dead {
        std::string where;
        LayoutFinding finding;
    };
    std::vector<Dead> m_dead;  // in the order first found
};

// --- A fight can be seen

constexpr float kHiddenFightSeconds = 2.0f;
constexpr float kHiddenFightShare = 0.25f;

// The share of the actors' area (screen pixels, y down) that opaque drawing other than the
// battle's own covers, with the covering drawings' texts and tags.
float hiddenShare(const std::vector<platform::DrawCommand>& drawList, const platform::Rect& actors, float viewHeight,
                  std::string* covering = nullptr);

class FightWatch {
public:
    // A frame of dt seconds; fighting with the actors' area when a fight is on. A finding once a
    // covered stretch passes kHiddenFightSeconds (one a stretch).
    void frame(const std::vector<platform::DrawCommand>& drawList, bool fighting, const platform::Rect& actors,
               float dt, float viewHeight, std::vector<LayoutFinding>* out);

private:
    float m_covered = 0.0f;
    bool m_said = false;
    float m_worst = 0.0f;
    std::string m_covering;
};

// --- Grants are shown

constexpr float kGrantShownSeconds = 3.0f;

class GrantWatch {
public:
    // While held (a battle's result screen and the reload of the stage after it), a grant's
    // kGrantShownSeconds do not run down: the lobby shows what the fight paid once it is back.
    // What shows meanwhile still counts.
    void setHeld(bool held) { m_held = held; }
    // A frame: the reward tags counted so far and whether a popup layer is open. A finding for
    // each frame's new counts that nothing showed within kGrantShownSeconds.
    void frame(const std::vector<platform::DrawCommand>& drawList, const GrantTagCounts& counted, bool popupOpen,
               float dt, float viewWidth, float viewHeight, std::vector<LayoutFinding>* out);

private:
    struct Waiting {
        std::string tags;
        float left = 0.0f;
        int overlays = 0;
        std::vector<std::string> before;  // the flying-label texts of the frame before
        bool rewardPopup = false;         // a reward popup showed in the frame before (then the last)
    };
    std::vector<int> m_counts;  // by the tags' order of first count
    std::vector<Waiting> m_waiting;
    std::vector<std::string> m_lastFlying;
    int m_lastOverlays = 0;
    bool m_lastRewardPopup = false;
    bool m_started = false;
    bool m_held = false;
};

}  // namespace testsupport
