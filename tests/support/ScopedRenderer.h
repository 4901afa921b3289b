#pragma once
#include "graphics/RXGraphics.h"

namespace testsupport {

// The renderer is a process singleton; a test makes it with its own screen size and settings.
// This scope destroys it at its end, whoever made it, so the next test in the same process
// starts with a fresh one and no node points at a scene that is gone. Declare it after the
// scene and layer the renderer is bound to, so it ends first.
class ScopedRenderer {
public:
    ScopedRenderer() = default;
    ~ScopedRenderer() { RXGraphics::destroyInstance(); }
    ScopedRenderer(const ScopedRenderer&) = delete;
    ScopedRenderer& operator=(const ScopedRenderer&) = delete;
};

}  // namespace testsupport
