// The layout check's known faults in the sample sessions' captures, not yet mended: one named
// group a line (a part of the capture's name, the rule, a part of the labels). Mend a group,
// then take its line out.
#include "support/LayoutCheck.h"

namespace testsupport {

const std::vector<LayoutKnownFault>& layoutKnownFaults() {
    static const std::vector<LayoutKnownFault> faults = {
    };
    return faults;
}

}  // namespace testsupport
