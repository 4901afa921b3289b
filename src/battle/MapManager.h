#pragma once
#include <array>
#include <string>

#include "graphics/RXTicker.h"
#include "platform/Geometry.h"

class Player;
class RXAnimationInfo;
class RXAniObjInfo;
class RXGraphics;

// The battlefield: one map animation whose rows are scrolling layers (a row's flag marks an up
// layer drawn over the actors, its value the scroll factor), the world size, the walk band and
// the camera with its zoom, shake and a full-screen fade. World positions are design-scale
// pixels, y downwards; a world point (x, y) is drawn at (x * zoom + worldOffsetX,
// y * zoom + worldOffsetY). The battle scene owns the one instance while a battle is loaded.
// A missing map animation draws nothing. Frame thread only.
class MapManager {
public:
    // Zoom limits and the per-mode zoom bases (the factor multiplies them).
    static constexpr float kMinZoom = 0.45f;
    static constexpr float kMaxZoom = 1.5f;
    static constexpr float kZoomBaseStage = 0.4f;
    static constexpr float kZoomBaseModes = 0.6f;
    static constexpr float kZoomBaseZoomIn = 0.75f;
    static constexpr int kLayerTickers = 20;
    // A layer tile narrower than the screen / this many still covers it; more are not drawn.
    static constexpr int kMaxTiles = 256;

    MapManager();
    ~MapManager();
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // A table cell becomes part of a file name: only a plain name (no separator, no "..") may
    // reach the animation loader.
    static bool isPlainName(const std::string& name);

    // Loads the map animation and resets camera, zoom and focus. A name that is not a plain
    // file name (a separator or "..") loads nothing; so does a missing file.
    void loadMap(const std::string& name);
    void setMapSize(platform::Vec2 size);
    // Takes width when force is set or it is not below the current width.
    void setMapWidth(float width, unsigned char force);
    // One camera frame toward the mode's goal (the focus actor, the own side or follow).
    void setMapPos(Player* follow);
    void setMapPos(platform::Vec2 goal, int unused);
    platform::Vec2 getOnlyUnitModePos();
    platform::Vec2 getHeroModePos();
    // Focus an actor for 1 s of battle time (null drops the focus).
    void setTarget(Player* actor, unsigned char lockY);
    void setTargetHold(bool hold) { targetHold = hold; }
    void setZoom(int kind, float target, float time, float holdTime);
    int getZoom();
    void setShake(float power, float time);
    void procShake();
    void setFade(int kind, float targetAlpha, int extra, float speed);
    void drawFade();
    void drawDownLayer();
    void drawUpLayer();
    // World to screen with this frame's camera.
    platform::Vec2 toScreen(platform::Vec2 world) const {
        return platform::Vec2(world.x * zoom + worldOffsetX, world.y * zoom + worldOffsetY);
    }

    RXGraphics* graphics = nullptr;
    Player* target = nullptr;
    float followSpeed = 2.0f;
    float targetTime = 0.0f;
    bool targetHold = false;
    bool targetLockY = false;
    float mapWidth = 0.0f, mapHeight = 0.0f, halfMapWidth = 0.0f;
    float homeY = 0.0f, bandTop = 0.0f, bandBottom = 0.0f, centreY = 0.0f, mapTopY = 0.0f;
    float loadScale = 1.0f;
    float zoom = kMaxZoom;
    float zoomFactor = 0.7f, zoomTarget = 0.7f, zoomSpeed = 1.0f, zoomTime = 0.0f, zoomHoldTime = -1.0f;
    float zoomSaved = 0.7f;
    int zoomKind = 0;
    bool zoomActive = false, zoomReturns = false;
    float baseZoomFactor = 0.7f;
    float viewHalfWidth = 0.0f, viewTopMargin = 0.0f, screenAnchorX = 0.0f;
    float cameraX = 0.0f, cameraY = 0.0f;
    float layerOriginX = 0.0f, layerOriginY = 0.0f;
    float worldOffsetX = 0.0f, worldOffsetY = 0.0f;
    float particleOriginX = 0.0f, particleOriginY = 0.0f;
    float restOffsetX = 0.0f, restOffsetY = 0.0f, restBaseY = 0.0f;
    float shakeX = 0.0f, shakeY = 0.0f, shakeTime = 0.0f, shakePower = 0.0f;
    bool shakeOn = false;
    bool fadeOn = false;
    int fadeKind = 1;
    float fadeAlpha = 0.0f, fadeTarget = 0.0f, fadeSpeed = 0.0f;
    int fadeExtra = 0;
    bool particlesOn = false;
    RXAnimationInfo* mapAni = nullptr;
    std::array<RXTicker, kLayerTickers> layerTickers;

private:
    // The zoom base of the battle mode and the "ZOOM_IN" setting.
    static float zoomBase();
    // The offsets and margins that follow the zoom.
    void applyZoom();
    void drawLayers(bool up);
    // The width of a layer's tile: its first object's, when that is a filled rectangle; else 0.
    float tileWidth(const RXAniObjInfo& first) const;
};
