// The deliberate overlays' list.
#include "graphics/RXLayoutException.h"

namespace RX {
namespace {
// A function-local static is built on first use, so sources can register during static
// initialisation in whatever order their constants run.
std::vector<RXLayoutException>& registry() {
    static std::vector<RXLayoutException> list;
    return list;
}
}  // namespace

bool declareLayoutException(const RXLayoutException& exception) {
    registry().push_back(exception);
    return true;
}

const std::vector<RXLayoutException>& layoutExceptions() { return registry(); }
}  // namespace RX
