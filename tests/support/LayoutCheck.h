#pragma once
// The layout check: what a player would call broken in one frame, read from its draw list.
//
// Rules, each finding naming its rule, the labels and their rectangles (screen pixels, y down):
// - "overflow": a label's box reaches out of the panel that holds it (the last opaque sprite or
//   shape drawn before it, larger than the label, under a quarter of it or more); and a list's
//   card that reaches out of its panel while another card of the list fits it (cards: boxes of
//   one size that hold labels, each with half of it or more on the same earlier, larger opaque
//   sprite or shape; the battle under the lobby, tagged RX::kBattleDrawTag, holds no list);
// - "overlap": two labels' boxes overlap;
// - "covered": a later opaque sprite or shape, not part of the label's own panel, hides a good
//   part of the label (a screen that hides it whole, drawn over the one behind, does not count);
// - "modal": with a dim layer drawn over the view (a dark full-view layer, partly see-through), the
//   modal box is the largest opaque box drawn after it with the opaque parts touching it;
//   something drawn after the dim layer outside that box (what the dim layer covers is not read);
// - "placeholder": a label shows a placeholder of a text row (#VALUE#, [num], %d and the like);
// - "unit": a shortened number without its unit (digits, a point and one or two decimals);
// - "raw id": a label that is a bare id (six or more digits without grouping, an upper-case
//   key such as CONTENT_SHRINE, or a letter or two followed by digits such as g0, M47, J0);
// - "unknown name": a label that shows what a lookup that found nothing shows ("Unknown",
//   "???", "Item 3", a name with a zero-padded serial such as "Rozade 0123").
// Labels clipped away entirely, blank texts and see-through labels (opacity below 40) are left out,
// and so are drawables that show nothing (opacity 0). A finding's labels end with the names of the
// drawings involved that named their nodes (RXGraphics::DrawTag), as " (NAME)".
//
// A deliberate overlay that the check would call a fault is declared beside the drawing that
// makes it, with RX_LAYOUT_EXCEPTION (one named line: the rule, "" for any, a part of the
// finding's labels or of the rectangles named, such as "under [20,1150 320x90]" for what lies
// over a list, a named drawing's "(NAME)" picks out what it draws, and why); the check leaves out
// the findings it names. Thread: the test's (frame) thread only.
#include <string>
#include <vector>

#include "graphics/RXLayoutException.h"
#include "platform/Node.h"

namespace testsupport {

struct LayoutFinding {
    std::string rule;
    std::string labels;  // the label texts involved, quoted
    std::string detail;  // the rectangles involved
    std::string message() const { return rule + ": " + labels + " " + detail; }
};

using LayoutException = RXLayoutException;
inline bool declareLayoutException(const LayoutException& exception) { return RX::declareLayoutException(exception); }
inline const std::vector<LayoutException>& layoutExceptions() { return RX::layoutExceptions(); }

// The findings of one frame of a view of the given size, declared exceptions left out.
std::vector<LayoutFinding> checkLayout(const std::vector<platform::DrawCommand>& drawList, float viewWidth = 720.0f,
                                       float viewHeight = 1400.0f);

// Shared with the other frame checks (support/PlayerChecks.h): whether a drawable hides what
// lies under it, whether it is a dim layer over the view, and the rectangle it shows in (its
// rectangle cut by its scissor; screen pixels, y down).
bool hidesWhatIsUnder(const platform::DrawCommand& c);
bool dimsTheView(const platform::DrawCommand& c, float viewWidth, float viewHeight);
platform::Rect shownRect(const platform::DrawCommand& c, float viewHeight);

// The known faults of the sample sessions not yet mended: one named group a line.
struct LayoutKnownFault {
    const char* name;
    const char* capture;  // a part of the capture's name ("" any)
    const char* rule;     // "" any
    const char* text;     // a part of the finding's labels ("" any)
};
const std::vector<LayoutKnownFault>& layoutKnownFaults();
// The findings of a capture that no known fault covers.
std::vector<LayoutFinding> unknownLayoutFindings(const std::string& capture,
                                                 const std::vector<LayoutFinding>& findings);

// "capture NAME: rule: "label" [x,y w x h] ..." a line a finding.
std::string layoutReport(const std::string& capture, const std::vector<LayoutFinding>& findings);

}  // namespace testsupport

