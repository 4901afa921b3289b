// The known faults in the sample sessions' captures, not yet mended, of the layout check and of
// the checks of what a player sees beside it (support/PlayerChecks.h): one line a fault (a part of
// the capture's name, or "after CAPTURE" for what a frame check saw after it; the rule; a part of
// the labels), grouped by check. Mend a fault, then take its line out.
#include "support/LayoutCheck.h"

namespace testsupport {

const std::vector<LayoutKnownFault>& layoutKnownFaults() {
    static const std::vector<LayoutKnownFault> faults = {};
    return faults;
}

}  // namespace testsupport
