/*
 * Moves the battle camera toward a goal and draws the map's layers through it. loadMap takes the
 * size and walk band from the map animation. The setMapPos overload taking a player picks a goal
 * by battle mode and hands it to the other overload, which advances zoom, shake and camera and
 * derives the layer origin and world offset. drawDownLayer and drawUpLayer read those results, so
 * the camera has to be moved before they run. Lengths derived from the zoom are refreshed in
 * applyZoom, which must follow each change of zoom.
 */
#include "battle/MapManager.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/UserDataManager.h"

namespace {

// The modes whose camera point sits at the screen anchor itself, not at 80 % of it.
bool mapManagerIsVersusMode(int mode) { return mode == 22 || mode == 23; }

// Used on easing fractions: a long frame, such as 0.2 at speed 15, gives 3 and is cut to 1, so the
// value lands on its goal instead of beyond it.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

int battleMode() { return GameManager::Instance()->stageInfo.battleMode; }

// Camera, zoom, shake and fade all run on this scaled time, so they speed up and slow down with
// the battle: a frame of 0.02 at scale 2 counts as 0.04.
float mapManagerBattleDt(const RXGraphics* g) { return g->frameTime * g->battleTimeScale; }

}  // namespace

// Accepts a bare name only: "field_a" passes, while an empty name, "maps/a" and "a..b" fail.
// loadMap then goes on without an animation.
bool MapManager::isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// loadScale is read through graphics, so graphics has to be declared before it in the class:
// members are initialised in declaration order.
MapManager::MapManager() : graphics(RXGraphics::Instance()), loadScale(graphics->scale) {}

MapManager::~MapManager() {
    if (mapAni) graphics->freeAniData(mapAni, true);
    graphics->releaseAllParticleEmitter();
}

float MapManager::zoomBase() {
    // The option is the account's own ("ZOOM_IN" as "ON"/"OFF", read into the player state at
    // login and changed by the options popup), not a device-wide switch.
    if (UserDataManager::Instance()->zoomIn) return kZoomBaseZoomIn;
    return battleMode() == 0 ? kZoomBaseStage : kZoomBaseModes;
}

// Turns screen lengths into map units by dividing by zoom, which must not be 0: a centerX of 360
// at zoom 0.5 gives a half view of 720.
void MapManager::applyZoom() {
    const float s = graphics->scale;
    restOffsetX = 50.0f * loadScale / zoom;
    restOffsetY = restBaseY / zoom - 70.0f * s / zoom;
    viewHalfWidth = graphics->centerX / zoom;
    viewTopMargin = std::min(100.0f * s / zoom, mapTopY) + 70.0f * s / zoom;
    screenAnchorX = graphics->centerX;
}

void MapManager::loadMap(const std::string& name) {
    const float s = graphics->scale;
    baseZoomFactor = 0.7f;
    // Only a starting value; setMapSize below replaces it with the base zoom.
    zoom = kMaxZoom;
    particlesOn = true;
    target = nullptr;
    targetTime = 0.0f;
    restBaseY = 650.0f * loadScale - graphics->upperAreaHeight;
    // Shorter screens get an extra offset: 1280 by 720 is about 1.78 and qualifies, 1600 by 720 is
    // about 2.2 and does not. The width test prevents a division by zero.
    if (graphics->width > 0.0f && graphics->height / graphics->width < 1.8f)
        restBaseY += s * (battleMode() == 0 ? 50.0f : 80.0f);
    followSpeed = 2.0f;
    if (mapAni) graphics->freeAniData(mapAni, true);
    // Cleared because a refused name skips the load, which would leave the freed animation in use.
    mapAni = nullptr;
    if (isPlainName(name)) mapAni = graphics->loadAniData(name, loadScale, true, false, true);
    float walkTop = 0.0f, walkBottom = 0.0f;
    if (mapAni) {
        mapAni->layerWidth = 20000.0f * s;
        mapAni->layerHeight = std::max(mapAni->layerHeight, graphics->upperAreaHeight);
        mapWidth = mapAni->layerWidth;
        mapHeight = mapAni->layerHeight;
        walkTop = static_cast<float>(mapAni->headerInt1);
        walkBottom = static_cast<float>(mapAni->headerInt2);
    } else {
        mapWidth = 20000.0f * s;
        mapHeight = graphics->upperAreaHeight;
    }
    homeY = mapHeight * 0.5f;
    // The two header numbers are offsets from the middle of the map: height 1000 with -50 and 100
    // gives a band from 450 to 600.
    bandTop = homeY + walkTop;
    bandBottom = homeY + walkBottom;
    setMapSize(platform::Vec2(mapWidth, mapHeight));
    for (RXTicker& t : layerTickers) graphics->resetTicker(&t, -1);
    particleOriginX = particleOriginY = 0.0f;
    zoomActive = false;
    zoomSpeed = 1.0f;
    zoomFactor = zoomTarget = 0.7f;
    cameraX = 0.0f;
    // Needs restOffsetY, which the setMapSize call above has worked out through applyZoom.
    cameraY = homeY + restOffsetY;
}

// Reads the walk band from mapAni, so the animation has to be in place first; without one the band
// is 0. Height 1000 at scale 1 with band numbers -50 and 100 gives mapTopY 200 and centreY 225.
void MapManager::setMapSize(platform::Vec2 size) {
    zoom = std::max(zoomBase(), kMinZoom);
    mapWidth = size.x;
    halfMapWidth = size.x / 2.0f;
    mapTopY = size.y - 800.0f * graphics->scale;
    const float walkTop = mapAni ? static_cast<float>(mapAni->headerInt1) : 0.0f;
    const float walkBottom = mapAni ? static_cast<float>(mapAni->headerInt2) : 0.0f;
    centreY = mapTopY + (walkTop + walkBottom) / 2.0f;
    applyZoom();
}

// The map only grows unless force is set. The layer origin is worked out again at once, without
// waiting for the next camera move.
void MapManager::setMapWidth(float width, unsigned char force) {
    if (!force && width < mapWidth) return;
    mapWidth = width;
    halfMapWidth = width / 2.0f;
    layerOriginX = (halfMapWidth - cameraX) * zoom + viewHalfWidth;
    layerOriginY = (mapTopY - cameraY) * zoom + viewTopMargin;
}

// Modes 1 and 7 and the versus modes frame the own side even when a target is set. The next group
// prefers the target, and the remaining modes fall back to the followed player, then to the
// current camera point.
void MapManager::setMapPos(Player* follow) {
    const int mode = battleMode();
    platform::Vec2 camera(cameraX, cameraY);
    platform::Vec2 goal = camera;
    if (mode == 1 || mode == 7) {
        goal = getHeroModePos();
    } else if (mapManagerIsVersusMode(mode)) {
        goal = getOnlyUnitModePos();
    } else if (mode == 0 || mode == 8 || mode == 9 || (mode >= 14 && mode <= 20) || mode == 24) {
        goal = target ? target->mapPos : getOnlyUnitModePos();
    } else {
        goal = target ? target->mapPos : (follow ? follow->mapPos : camera);
    }
    setMapPos(goal, 0);
}

platform::Vec2 MapManager::getOnlyUnitModePos() {
    // The own side on the actor manager's field.
    float lo = 0.0f, hi = 0.0f;
    bool any = false;
    const GameManager* scene = GameManager::Instance();
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
        const Player* a = scene->getActor(i);
        if (!a || a->side != 0 || a->motion == 6) continue;
        // The first actor found sets both ends, so the initial zeros never widen the range.
        lo = any ? std::min(lo, a->mapPos.x) : a->mapPos.x;
        hi = any ? std::max(hi, a->mapPos.x) : a->mapPos.x;
        any = true;
    }
    if (!any) return platform::Vec2(cameraX, cameraY);
    // Aims 40 % of the way from the leftmost to the rightmost actor: 100 and 600 give 300.
    return platform::Vec2(hi == 0.0f ? 0.0f : lo + (hi - lo) * 0.4f, homeY);
}

platform::Vec2 MapManager::getHeroModePos() { return getOnlyUnitModePos(); }

// A target is followed fast and for a limited time, after which setMapPos drops it unless
// targetHold is set. Passing null releases it and slows the camera.
void MapManager::setTarget(Player* actor, unsigned char lockY) {
    target = actor;
    if (actor) {
        followSpeed = 15.0f;
        targetTime = 1.0f;
        targetLockY = lockY != 0;
    } else {
        followSpeed = 1.0f;
    }
}

void MapManager::setZoom(int kind, float targetZoom, float time, float holdTime) {
    // Saved only when no zoom is running, so a zoom started during another still returns to the
    // factor from before the first.
    if (!zoomActive) zoomSaved = zoomFactor;
    zoomActive = true;
    fadeOn = true;
    zoomKind = kind;
    zoomTarget = targetZoom;
    zoomHoldTime = holdTime;
    zoomSpeed = time / 2.5f;
    // getZoom divides by this, so a zoom with time 0 must not leave it at 0.
    if (zoomSpeed == 0.0f) zoomSpeed = 1.0f;
    zoomTime = time;
    // A hold time of exactly -1 means the zoom stays at its target; other values make it go back
    // after the hold.
    zoomReturns = holdTime != -1.0f;
}

// Advances the zoom by one step, so calling it twice in a frame runs it at double speed. It
// returns 1 only on the call that ends a zoom.
int MapManager::getZoom() {
    const float dt = mapManagerBattleDt(graphics);
    zoomFactor += (zoomTarget - zoomFactor) * clamp01(dt / zoomSpeed);
    if (!zoomActive) return 0;
    zoomTime -= dt;
    if (zoomTime >= 0.0f) return 0;
    if (!zoomReturns) {
        zoomActive = false;
        zoomFactor = zoomTarget;
        return 1;
    }
    // Reached only once zoomTime has run out, so the hold begins after the zoom-in time.
    zoomHoldTime -= dt;
    if (zoomHoldTime < 0.0f) {
        zoomReturns = false;
        zoomKind = zoomKind == 0 ? 1 : 0;
        zoomTarget = zoomSaved;
        zoomHoldTime = -1.0f;
        if (zoomSpeed == 0.0f) zoomSpeed = 1.0f;
        // Undoes the division in setZoom, so the way back lasts as long as the way in: time 5
        // gives speed 2, and 2.5 * 2 is 5 again. With zoomReturns now off, the next expiry ends
        // the zoom.
        zoomTime = 2.5f * zoomSpeed;
        zoomActive = true;
        fadeOn = true;
    }
    return 0;
}

void MapManager::setShake(float power, float time) {
    shakeOn = true;
    shakePower = power;
    shakeTime = time;
}

void MapManager::procShake() {
    shakeX = shakeY = 0.0f;
    if (!shakeOn) return;
    shakeTime -= mapManagerBattleDt(graphics);
    auto offset = [this] {
        // Whole steps only: power 5 draws from 0 to 4 with either sign, and a power below 1 gives
        // no movement.
        const int power = static_cast<int>(shakePower);
        const int v = power < 1 ? 0 : RXRandomUtility::getRandomIntValue(0, power - 1, RXRandomUtility::m_randomEngine);
        const bool minus = RXRandomUtility::getRandomIntValue(0, 99, RXRandomUtility::m_randomEngine) < 50;
        return static_cast<float>(minus ? -v : v);
    };
    shakeX = offset();
    shakeY = offset();
    // The offsets of this last step stay for the current frame; the next call clears them.
    if (shakeTime < 0.0f) shakeOn = false;
}

void MapManager::setMapPos(platform::Vec2 goal, int) {
    const float s = graphics->scale;
    const float dt = mapManagerBattleDt(graphics);
    const int mode = battleMode();
    if (target) {
        targetTime -= dt;
        if (target->side == 0) {
            goal = target->mapPos;
            // Near the right end the goal height is drawn to the walk band's centre. With scale 1
            // and width 20000, cameraX 19200 allows (19500 - 19200) * 0.15 = 45 either side of c,
            // and from just past 19500 the height is c itself.
            if (centreY > cameraY && cameraX > mapWidth - 1000.0f * s) {
                const float c = centreY + 50.0f * s;
                if (cameraX > mapWidth - 500.0f * s) {
                    goal.y = c;
                } else {
                    const float f = (mapWidth - 500.0f * s - cameraX) * 0.15f;
                    goal.y = std::clamp(goal.y, c - f, c + f);
                }
            }
        }
        // Dropping the target before the height is chosen lets this same call already head for the
        // rest height.
        if (targetTime < 0.0f && !targetHold) {
            target = nullptr;
            followSpeed = 3.0f;
            targetLockY = false;
        }
    }
    // The order matters: getZoom moves the factor, zoom is clamped from it, and applyZoom
    // refreshes the rest offsets used below.
    getZoom();
    zoom = std::clamp(zoomFactor * zoomBase(), kMinZoom, kMaxZoom);
    applyZoom();
    procShake();
    if (!target) {
        goal.y = restOffsetY + homeY;
    } else if (targetLockY) {
        goal.y = restOffsetY + homeY;
        // With the height locked the camera jumps to it, so the easing below has nothing left to
        // do in y.
        cameraY = goal.y;
    } else {
        goal.y = restOffsetY + homeY + (goal.y - centreY);
    }
    // Has to come after applyZoom, which sets the offset again on each call.
    if (mode == 1 || mapManagerIsVersusMode(mode)) restOffsetX = 0.0f;
    if (!target) goal.x += restOffsetX;
    const float ease = clamp01(dt * followSpeed);
    cameraY += (goal.y - cameraY) * ease;
    cameraX += (goal.x - cameraX) * ease;
    cameraX = std::clamp(cameraX, viewHalfWidth,
                         std::max(viewHalfWidth, mapWidth - (graphics->width / zoom - viewHalfWidth)));
    layerOriginX = zoom * (viewHalfWidth + halfMapWidth - cameraX) + shakeX;
    layerOriginY = zoom * (mapTopY - cameraY + viewTopMargin) + shakeY;
    worldOffsetX = shakeX - cameraX * zoom + screenAnchorX * (mapManagerIsVersusMode(mode) ? 1.0f : 0.8f);
    worldOffsetY = shakeY - cameraY * zoom + zoom * viewTopMargin;
}

void MapManager::setFade(int kind, float targetAlpha, int extra, float speed) {
    fadeOn = true;
    fadeKind = kind;
    fadeTarget = targetAlpha;
    fadeExtra = extra;
    fadeSpeed = speed;
}

void MapManager::drawFade() {
    if (!fadeOn) return;
    // Easing only approaches the target, so the check below counts 0.05 as gone. Kinds other than
    // 1 stay on and keep covering the screen.
    fadeAlpha += (fadeTarget - fadeAlpha) * clamp01(mapManagerBattleDt(graphics) * fadeSpeed);
    graphics->setColor(0, 0, 0);
    graphics->setAlphaF(fadeAlpha);
    graphics->fillRect(0.0f, 0.0f, graphics->width, graphics->height);
    if (fadeKind == 1 && fadeAlpha <= 0.05f) fadeOn = false;
    graphics->setAlphaF(1.0f);
}

float MapManager::tileWidth(const RXAniObjInfo& first) const {
    // Only a filled rectangle tells its width here (its parameter's x); the renderer keeps no
    // image sizes, so a layer led by an image is drawn once, untiled.
    if (first.type != RXAniObjInfo::TYPE_FILLED_RECT) return 0.0f;
    const RXAniParam* p = mapAni->parameterAt(first.parameterIndex);
    return p ? p->x : 0.0f;
}

void MapManager::drawLayers(bool up) {
    graphics->setClip(0.0f, 0.0f, graphics->width, graphics->height, 0);
    graphics->setAniSize(zoom);
    if (mapAni) {
        // Each row uses the ticker of its own index, so rows beyond the ticker array are not
        // drawn.
        const int rows = std::min<int>(mapAni->rowCount, kLayerTickers);
        for (int r = 0; r < rows; ++r) {
            const RXAniRow& row = mapAni->rows[static_cast<std::size_t>(r)];
            if (row.rowFlag != up || row.frames.empty()) continue;
            RXTicker* t = &layerTickers[static_cast<std::size_t>(r)];
            if (row.frames[0].objects.empty()) {
                graphics->drawAni(mapAni, graphics->centerX, graphics->centerY, r, t);
                continue;
            }
            // A layer that scrolls slower or faster than the field (factor f) is shifted
            // against the camera; a factor of 1 moves with the layer origin.
            const float f = row.rowValue;
            const RXAniObjInfo& first = row.frames[0].objects[0];
            const float e = first.x;
            const float w = tileWidth(first);
            if (w <= 0.0f) {
                // With f 0.5 and cameraX 1000 the layer is shifted by -500 map units before the
                // zoom is applied.
                const float x = f != 1.0f ? zoom * (viewHalfWidth + (f * cameraX - cameraX) + e) : layerOriginX;
                graphics->drawAni(mapAni, x, layerOriginY, r, t);
                continue;
            }
            // The layer is a tile as wide as its first object, repeated across the screen.
            const float step = w * zoom;
            // The remainder keeps the sign of the origin: with step 300, 750 gives 150 and -750
            // gives -150. Tiles start one step further left, at k - 1, which fills the gap a
            // positive remainder leaves at the screen's left edge.
            const float wrapped = layerOriginX - step * std::trunc(layerOriginX / step);
            for (int k = 0; k < kMaxTiles; ++k) {
                const float x = f != 1.0f ? zoom * (viewHalfWidth + (f * cameraX - cameraX) + e + w * static_cast<float>(k))
                                          : zoom * (w * static_cast<float>(k - 1) + e) + wrapped;
                // x grows with k, so the first tile past the right edge ends the loop, while tiles
                // still left of the screen are only skipped.
                if (x + e * zoom > graphics->width) break;
                if (x + zoom * (e + w) < 0.0f) continue;
                graphics->drawAni(mapAni, x, layerOriginY, r, t);
            }
        }
    }
    graphics->setAniSize(1.0f);
}

void MapManager::drawDownLayer() {
    const bool wasOn = graphics->drawEnabled;
    graphics->setDraw(1);
    // Particles are moved by the change in layer origin since the last call: from 100 to 90 shifts
    // them by -10. The old origin must therefore be stored only afterwards.
    graphics->setParticleOffSet(graphics->particleOffsetX + layerOriginX - particleOriginX,
                                graphics->particleOffsetY + layerOriginY - particleOriginY);
    particleOriginX = layerOriginX;
    particleOriginY = layerOriginY;
    drawLayers(false);
    // Drawn between the two layer passes, so the fade darkens the lower rows but not the upper
    // ones.
    drawFade();
    graphics->setDraw(wasOn ? 1 : 0);
}

void MapManager::drawUpLayer() {
    drawLayers(true);
    // Particles come after the upper rows and so appear on top of them.
    if (particlesOn) graphics->renderParticle();
}
