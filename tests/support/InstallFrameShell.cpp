// Built into every test and benchmark program (not into testsupport, whose unreferenced objects
// the linker would drop): the frame's shell is installed before main, as the application
// installs it once it has launched. A test that looks at what a rule asked of the shell
// installs a RecordingShell over it (ScopedShell).
#include "frame/FrameShell.h"

namespace {

const bool kFrameShellInstalled = (FrameShell::installFrameShell(), true);

}  // namespace
