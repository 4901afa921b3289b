#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/Node.h"

class RXGraphics;
class RXFile;

// The scene's one layer and the root of every frame. It starts the system in a fixed order,
// then once per frame caps the frame time, runs the work other threads handed over, and
// paints in a fixed order: the battle (in game), the lobby, the popup layer, the battle's
// loading screen and the main lobby's full-screen overlays; after painting it resolves the
// frame's touch against the buttons just registered. It converts touches to the system's
// convention (y from the top), drops ids above 4 and hands them to the battle (in game) and
// the lobby; it answers the back key and the arrow keys.
//
// The layer lives as long as its scene; Instance() is null before createScene(). Frame
// thread only: other threads reach it through platform::Scheduler.
class GameCanvas : public platform::Layer {
public:
    static constexpr int kTouchIds = 5;
    static constexpr float kMaxFrameTime = 0.033333335f;

    // Creates the scene and the layer, runs init() and records the layer as the instance.
    static std::shared_ptr<platform::Scene> createScene();
    static GameCanvas* Instance();
    // Unbinds the renderer from the layer and forgets the instance and its listeners (a host
    // or test that lets the scene go).
    static void resetInstance();

    bool init();
    void initApplication();
    void update(float dt);
    void render();
    void setGameState(int state);

    void onTouchesBegan(const std::vector<platform::Touch*>& touches);
    void onTouchesMoved(const std::vector<platform::Touch*>& touches);
    void onTouchesEnded(const std::vector<platform::Touch*>& touches);
    void onTouchesCancelled(const std::vector<platform::Touch*>&) {}
    void touchPressEvent(const platform::Touch* touch);
    void touchMoveEvent(const platform::Touch* touch);
    void touchReleaseEvent(const platform::Touch* touch);
    // The canvas-style slots of the layer, empty.
    void touchPressEvent(float, float, int) {}
    void touchMoveEvent(float, float, int) {}
    void touchReleaseEvent(float, float, int) {}

    void onKeyPressed(platform::KeyCode code);
    void onKeyReleased(platform::KeyCode code);

    // Stops the running scene's actions and callbacks and ends the main loop.
    void gameExit();
    void buttonActionExitOk() { gameExit(); }
    void menuCloseCallback();

    // 0 before the game is entered (title and boot), 1 in game.
    int gameState = 0;
    RXGraphics* graphics = nullptr;
    RXFile* file = nullptr;
    std::array<platform::Vec2, kTouchIds> touchPressPoint{};
    std::array<platform::Vec2, kTouchIds> touchPoint{};
    double touchPressTimeMs = 0.0;

    static float savedLobbyTimeScale;
    static float savedBattleTimeScale;

private:
    // The system's point of an engine location: y from the top.
    platform::Vec2 convert(platform::Vec2 engine) const;
    // The battle first in game, then the lobby; nobody in any other game state.
    template <class Call>
    void dispatch(Call call);
};
