#pragma once
// The desktop host's window (idlehost --window): a real engine stand-in a person plays. A
// resizable SDL2 window shows the view scaled to fit (letterboxed), drawn from the frame's
// draw list by the WindowRenderer; frames run at the fixed step, paced to the wall clock; the
// audio engine plays through SDL_mixer.
//
// Input, as a device hands it to the engine: the left mouse button is the first finger
// (press, drag, release; y flipped to the engine's, up), the right button held is a pinch of
// two fingers about the point it went down (drag right to spread, left to close), the wheel
// drags the list under the pointer, Escape is the back key, typed text goes to the text field
// on screen (SDL text input; Backspace and Return edit it while it is open). The window losing
// focus sends the application to the background and gaining it brings it back (the
// delegate's pause and resume paths). Closing the window ends the game as the back key's quit
// does, with the final upload.
//
// Frame thread only (the one SDL's video runs on).
#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FramePicture.h"
#include "WindowRenderer.h"
#include "platform/Input.h"
#include "platform/Node.h"

namespace platform {
class ApplicationDelegate;
class ManualClock;
class SdlAudioOutput;
}  // namespace platform

namespace host {

struct HostOptions;
class WindowHost {
public:
    struct Options {
        int width = 720;   // the view
        int height = 1400;
        bool audio = true;
        // A window sized to the view, not to the display (readback tests, benchmarks).
        bool exactSize = false;
        // Composited or drawn with textures (WindowRenderer.h); by default as the renderer suits.
        WindowDrawing drawing = WindowDrawing::Auto;
    };
    // Opens SDL's video, the window, its renderer and (when asked) the audio output, installed
    // into the audio engine; null with the reason when there is no display.
    static std::unique_ptr<WindowHost> open(const Options& options, std::string* error);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The delegate that hears the background and foreground events; may be null.
    void setApplication(platform::ApplicationDelegate* app) { m_app = app; }
    // Takes SDL's pending events and hands them to the director (touches, keys), the text
    // field on screen and the delegate; then the next step of a wheel drag.
    void pumpEvents();
    bool closeRequested() const { return m_closeRequested; }
    bool inBackground() const { return m_background; }

    // Composites or draws with textures from the next frame on (the textures made so far go).
    void setDrawing(WindowDrawing drawing);
    // Draws the list; present also shows it.
    void draw(const std::vector<platform::DrawCommand>& list);
    void present(const std::vector<platform::DrawCommand>& list);
    // The view as last drawn, read back from the renderer (between draw and present: a GPU's
    // buffer is undefined once shown); false with the reason.
    bool readBack(Picture* out, std::string* error) const;

    // View pixels (y from the top) to the window's, as SDL reports the mouse.
    void pushMouseButton(float x, float y, bool down, int button = SDL_BUTTON_LEFT);
    void pushMouseMotion(float x, float y);

    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    const WindowRenderer& drawer() const { return *m_drawer; }
    platform::SdlAudioOutput* audio() const { return m_audio.get(); }

private:
    WindowHost() = default;
    platform::Vec2 engine(float x, float y) const;  // view pixels to engine coordinates
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void wheel(const SDL_MouseWheelEvent& e);
    void key(const SDL_KeyboardEvent& e, bool down);
    void text(const char* typed);
    void focus(bool gained);
    void pinch(float spread);

    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<WindowRenderer> m_drawer;
    std::shared_ptr<platform::SdlAudioOutput> m_audio;
    platform::ApplicationDelegate* m_app = nullptr;
    platform::TouchInput m_touches;
    bool m_closeRequested = false;
    bool m_background = false;
    bool m_left = false;
    bool m_right = false;
    platform::Vec2 m_pinchCentre;
    // A wheel turn as a drag of the first finger: one event a frame.
    struct Step {
        platform::TouchPhase phase;
        platform::Vec2 at;
    };
    std::deque<Step> m_wheelDrag;
};

// idlehost --window: the whole run in the window, after the delegate has launched. Returns
// the process's exit code.
int runWindowed(const HostOptions& options, platform::ApplicationDelegate& app, platform::ManualClock& clock,
                double step);

}  // namespace host
