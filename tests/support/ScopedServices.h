#pragma once

namespace testsupport {

// The service singletons a test registers into or scripts: the Java bridge (handlers,
// natives, calls) with the engine's download callbacks and cached path, the Java side, the
// rewarded-ad service with the engine's ad state (its stored reward), the frame thread's
// queue, the URL opener and the audio engine. At its end the Java thread is waited for and
// each is put back as at start-up, so nothing a test left there (a handler on its locals, a
// script, queued work, a voice) reaches the next test in the same process. Declare it after
// the renderer's scope (ScopedRenderer, a screen driver) so that it ends first: the ad's
// loading mark gives its emitters back to the renderer.
class ScopedServices {
public:
    ScopedServices() = default;
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;
};

}  // namespace testsupport
