#pragma once
// The host's checks of what a player sees (tests/support/PlayerChecks.h) over a script's run:
// each frame the fight and grant watches, each capture a probe of its controls, every control
// tapped in a copy of the process (support/StateCopies.h) and the copies compared with one left
// untouched and one given the back key. Findings no known fault covers are printed as layout
// lines ("idlehost: layout: capture NAME: RULE: ..."), which the session tests read. Every
// control is probed at every capture (one that answered at another may refuse here); the dead
// ones are printed at the run's end (finish), by the first capture they were dead at. A copy
// runs each frame once its own workers are done, with its synchronisation held (a reply not
// yet come), so its outcome does not depend on how loaded the machine is. Frame thread.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/PlayerChecks.h"

namespace host {

class FrameChecks {
public:
    // copyFrame: one frame as the host runs it, without the session's own bookkeeping (a copy
    // runs it). probe: whether captures probe their controls.
    FrameChecks(int width, int height, float step, std::function<void()> copyFrame, bool probe);
    // After each frame of the script.
    void frame();
    // At a capture, after its frame.
    void capture(const std::string& name);
    // After the script: the controls that answered at no capture.
    void finish();
    // What the probe did, for the run's end: "probe: N taps at M captures" (empty unprobed).
    std::string summary() const;

private:
    // What shows now, with what the copy's frames showed (their seenOf, one after another).
    testsupport::ProbeOutcome outcomeNow(const std::string& frames) const;
    void report(const std::string& where, const std::vector<testsupport::LayoutFinding>& found) const;

    float m_width, m_height, m_step;
    std::function<void()> m_copyFrame;
    bool m_probe;
    std::string m_lastCapture = "the start";
    testsupport::ControlWatch m_controls;
    int m_probedTaps = 0, m_probedCaptures = 0;
    testsupport::FightWatch m_fight;
    testsupport::GrantWatch m_grants;
};

}  // namespace host
