#pragma once
#include "platform/Director.h"

// The game's application object: the engine calls its four callbacks. The launch makes the
// view when none exists ("TAMSEL!!!!!", design resolution = frame size, show-all), switches
// the frame statistics off, picks the frame interval from "LOWGRAPHIC" (1/60 s for exactly
// "HIGH", else 1/30 s) and runs the scene with the one GameCanvas layer. Background and
// foreground pause and resume the frame loop and the audio; the foreground also checks the
// network (a popup back to the title without one) and, in game on the main lobby, pings.
// Frame thread.
class AppDelegate : public platform::ApplicationDelegate {
public:
    static constexpr const char* kViewName = "TAMSEL!!!!!";

    // Shuts the audio engine down.
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
