// Built into every test and benchmark program (not into testsupport, whose unreferenced objects
// the linker would drop): the game's root installs the frame's shell and the player state's
// wiring before main, as the application does once it has launched. A test that looks at what
// a rule asked of the shell installs a RecordingShell over it (ScopedShell).
#include "frame/GameRoot.h"

namespace {

const bool kGameRootInstalled = (GameRoot::install(), true);

}  // namespace
