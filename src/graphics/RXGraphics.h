#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXStringTable.h"
#include "graphics/RXAniObjInfo.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXBUTTON.h"
#include "graphics/RXGid.h"
#include "graphics/RXImage.h"
#include "graphics/RXMotion.h"
#include "graphics/RXParticleData.h"
#include "graphics/RXParticleEmitter.h"
#include "graphics/RXTicker.h"
#include "graphics/SCROLL.h"
#include "platform/GLProgram.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/ShortText.h"
#include "platform/Texture.h"

// The immediate-mode renderer. Every frame the screens draw through it from scratch; each
// draw takes the next node of a pool (sprites, labels, polygon nodes, all children of the
// scene's one layer), styles it, gives it the next z value, and the end of the frame hides
// whatever was not used. Coordinates are screen pixels, origin top left, y down. It is also
// the UI string table the engine's text helpers read.
class RXGraphics : public RXStringTable {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1400;
    static constexpr int kSheetSlots = 250;
    static constexpr int kAniSlots = 150;
    static constexpr int kParticleSlots = 80;
    static constexpr int kOutlinedLabels = 250;
    static constexpr int kPlainLabels = 100;
    static constexpr int kPolygonNodes = 50;
    static constexpr int kNormalZStart = 100000;
    static constexpr int kBackZStart = 0;
    static constexpr float kLabelFontSize = 35.0f;
    static constexpr int kMaxCostume = 49;

    // Creates the renderer with the visible size on the first call and returns it. Asked
    // for another size or design width than it was made for, it is made again, fresh, at
    // the same address (so the canvases holding it draw on the new one); nothing may hold a
    // pointer into the old one's caches past this.
    static RXGraphics* Instance(int width, int height, float unused, float designWidth);
    // The renderer; created without screen metrics if nothing made it before.
    static RXGraphics* Instance();
    // Whether a renderer exists now (singletons made early ask, so as not to make one).
    static bool hasInstance();
    // Destroys the renderer (after releaseLayer, and taking its string and unit tables off
    // the engine), so that the next Instance call makes a fresh one. A host shutting down
    // and each test call it; nothing may hold a pointer into the renderer past this.
    static void destroyInstance();

    RXGraphics(const RXGraphics&) = delete;
    RXGraphics& operator=(const RXGraphics&) = delete;

    // --- Screen metrics
    float width = 0.0f;
    float height = 0.0f;
    float centerX = 0.0f;
    float centerY = 0.0f;
    float scale = 1.0f;
    float designWidth = kDesignWidth;
    float upperAreaHeight = 0.0f;
    float upperAreaCenterY = 0.0f;
    std::array<platform::Vec2, 5> referencePoints{};

    // --- Time
    float frameTime = 0.0f;
    float repeatFrameTime = 0.0f;
    float screenClock = 0.0f;
    float battleTimeScale = 1.0f;
    float screenTimeScale = 1.0f;

    // --- Sticky draw state
    bool drawEnabled = true;
    int colorWord = 0;                        // 0xRRGGBB
    unsigned char colorBytes[3] = {0, 0, 0};  // text colour
    unsigned char fillBytes[3] = {0, 0, 0};   // colour of filled rectangles
    float colorF[3] = {0.0f, 0.0f, 0.0f};
    unsigned char alphaByte = 255;
    float alphaF = 1.0f;
    float lineWidth = 0.0f;
    bool tintOn = false;
    float tint[3] = {1.0f, 1.0f, 1.0f};
    float aniSize = 1.0f;
    bool aniSizeOn = false;
    float aniRotate = 0.0f;
    bool aniRotateOn = false;
    bool aniFlip = false;
    bool aniPause = false;
    float brightnessFactor = 1.0f;
    int aniDelay = 0;
    int shaderType = 0;
    int costumeIndex = 0;

    // --- Text state
    float fontSize = 1.0f;
    bool outlineOn = false;
    unsigned char outlineColor[4] = {0, 0, 0, 255};
    float marqueeOffset = 0.0f;
    // The colour a mark-up colour tag replaced; its closing tag returns to it.
    unsigned char savedTagColor[3] = {0, 0, 0};

    // --- Clip state (screen pixels; the scissor rectangle in window pixels, y from the bottom)
    float savedClip[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float clipLeft = 0.0f;
    float clipTop = 0.0f;
    float clipRight = 0.0f;
    float clipBottom = 0.0f;
    platform::Rect scissorRect;
    bool clipPending = false;
    bool clipEnabled = false;
    float clipFactor = 1.0f;

    // --- Other members
    bool notch = false;
    std::shared_ptr<platform::Texture2D> backTexture;
    // Entry i: (cos, sin) of (i + 90) degrees.
    std::array<platform::Vec2, 360> unitVectors{};

    // --- Z counters of the frame
    int zNormal = kNormalZStart;
    int zBack = kBackZStart;

    // --- Shader programs
    std::shared_ptr<platform::GLProgram> grayProgram;
    std::shared_ptr<platform::GLProgram> normalProgram;
    std::shared_ptr<platform::GLProgram> whiteProgram;
    std::shared_ptr<platform::GLProgram> colorMatrixProgram;
    std::shared_ptr<platform::GLProgram> blurProgram;  // never made
    std::shared_ptr<platform::GLProgramState> colorMatrixState;
    std::shared_ptr<platform::GLProgramState> grayState;
    std::shared_ptr<platform::GLProgramState> whiteState;

    // --- String tables and language
    RXExcel uiStringTable;
    RXExcel serverErrorTable;
    RXExcel unitTable;
    std::string stringBaseName = "string_etc";
    std::string languageCode = "en";
    int languageIndex = 1;
    bool strDataLoaded = false;

    // --- Image sheets
    std::array<RXGid, kSheetSlots> gids;

    // --- Node pools; each with the count used this frame and last frame.
    platform::Layer* layer = nullptr;
    struct PooledSprite {
        std::shared_ptr<platform::Sprite> sprite;
        std::shared_ptr<platform::GLProgramState> ownProgram;  // colour matrix, its own uniforms
        int shaderType = 0;
    };
    std::vector<PooledSprite> sprites;
    int spritesUsed = 0;
    int spritesUsedLast = 0;
    std::vector<std::shared_ptr<platform::Label>> outlinedLabels;
    int outlinedUsed = 0;
    int outlinedUsedLast = 0;
    std::vector<std::shared_ptr<platform::Label>> plainLabels;
    int plainUsed = 0;
    int plainUsedLast = 0;
    std::vector<std::shared_ptr<platform::DrawNode>> polygonNodes;
    int polygonsUsed = 0;
    int polygonsUsedLast = 0;

    // --- Binding and pools
    // Binds the pools to the layer, empties the sprite use counts, loads the font of the
    // language and sets the clip to the whole screen with save.
    void setupArrays(platform::Layer* sceneLayer);
    // Lets go of the layer before it goes: every pooled node and running emitter leaves it,
    // and nothing is added to a layer until setupArrays binds one again.
    void releaseLayer();
    void addSpriteStack();
    // The next pooled sprite of the frame (the pool grows when exhausted); not yet counted.
    platform::Sprite* nextSprite();
    // The name every node drawn from now on carries ("" none): a drawing that lies over
    // others on purpose (a toast, a bar over a screen) names its nodes, so a reader of the
    // frame's draw list can tell its parts. Set it around that drawing with DrawTag.
    void setDrawTag(const char* tag) {
        m_drawTag = tag ? tag : "";
        m_drawTagLength = std::char_traits<char>::length(m_drawTag);
    }
    const char* drawTag() const { return m_drawTag; }
    // Every pooled node of the frame comes here: the length first, so that the common case
    // (the same name again, mostly none) costs no scan of the text.
    void nameNode(platform::Node* node) const {
        if (!node) return;
        const std::string& name = node->getName();
        if (name.size() == m_drawTagLength && platform::sameChars(name.data(), m_drawTag, m_drawTagLength)) return;
        node->setName(m_drawTag);
    }
    // Names what is drawn in its scope, then puts the name before it back.
    class DrawTag {
    public:
        DrawTag(RXGraphics* g, const char* tag) : m_g(g), m_before(g->drawTag()) { g->setDrawTag(tag); }
        ~DrawTag() { m_g->setDrawTag(m_before); }
        DrawTag(const DrawTag&) = delete;
        DrawTag& operator=(const DrawTag&) = delete;

    private:
        RXGraphics* m_g;
        const char* m_before;
    };
    void setShader(platform::Sprite* sprite, int type);
    // The same for the pooled sprite the frame is filling (nextSprite's), found by its slot.
    void setPooledShader(PooledSprite& pooled, int type);
    void removeUnusedSprite();

    // --- Draw-state setters
    void setDraw(unsigned char on) { drawEnabled = on != 0; }
    void setColorF(float r, float g, float b);
    void setColor(int r, int g, int b);
    void setColor(int rgb);
    void setAlphaF(float a);
    void setAlpha(int a);
    // Colour word, text colour and fractions from the low 24 bits, alpha byte from the top
    // 8; the fill colour stays.
    void setARGB(int argb);
    void fntSetLineWidth(float w) { lineWidth = w; }
    void fntSetSize(float s) { fontSize = s; }
    void setAniColor(int r, int g, int b);
    void setAniColorF(float r, float g, float b);
    void setAniSize(float s);
    void setAniRotate(float degrees);
    void setAniFlip(bool f) { aniFlip = f; }
    void setAniPause(bool p) { aniPause = p; }
    void setAniCostume(int c);
    void setAniShader(int type) { shaderType = type; }
    void setAniColorAddF(float f) { brightnessFactor = f; }
    void setAniDelay(int d) { aniDelay = d; }
    void resetTextMovingTicker() { marqueeOffset = 0.0f; }
    void setScrollRect(float x, float y, float w, float h);
    float scrollRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // --- Shapes (RXGraphicsShapes.cpp); x, y the top-left corner in screen pixels
    // A rectangle filled in the fill colour and alpha (drawing on only).
    void fillRect(float x, float y, float w, float h);
    // The same rectangle turned by degrees (clockwise on screen) about its centre.
    void fillRectTurned(float x, float y, float w, float h, float degrees);
    // An outline in the colour fractions (drawing on only).
    void drawRect(float x, float y, float w, float h);
    // A one-pixel line; the width is not used.
    void drawLine(float x1, float y1, float x2, float y2, float width);
    // A filled sector about (x, y) from `start` to `end` degrees counter-clockwise from
    // straight up, scaled by (sx, sy); an end of 360 or more is a whole disc.
    void fillArc(float x, float y, int start, int end, float sx, float sy);
    void fillRectGradient(float, float, float, float, int, int) {}
    void drawArc(float, float, float) {}
    void fillRect(float*, int) {}
    void fillArc2(float, float, float, float) {}

    // --- Numbers from digit animations (frame n of the row shows digit n)
    // The value's decimal text; w and h both -1 take each digit's width from its frame's
    // first area. Returns the x the digits start at.
    int drawNumber(float x, float y, RXInteger value, int align, RXAnimationInfo* digits, int row, int w, int h);
    // The value's display text (digits, ',' or '.', and the unit letter, frames 10 to 14).
    // Returns the total width.
    int drawNumberUnit(float x, float y, RXInteger* value, int align, RXAnimationInfo* digits, int row);
    // Right to left, with an optional comma frame every three digits, a unit frame at the
    // right end and leading zeros up to digitCount (-1: the text's length).
    int drawNumber(float x, float y, RXInteger value, int align, RXAnimationInfo* digits, int row, int w, int h,
                   int commaFrame, int unitFrame, int digitCount);
    int drawNumberZeroBase(int x, int y, RXInteger value, int align, RXAnimationInfo* digits, int row, int w, int h,
                           int digitCount, bool pad);

    // --- Areas of frames (RXGraphicsAni.cpp)
    // The n-th area, null when the animation, row, frame or area does not exist.
    AREAINFO* getArea(RXAnimationInfo* ani, int row, int frame, int n);
    AREAINFO* getAreaByType(RXAnimationInfo* ani, int row, int frame, int type);
    // Width, height, left and top of the n-th area times the draw size; -1 when absent.
    float getAreaW(RXAnimationInfo* ani, int row, int frame, int n);
    float getAreaH(RXAnimationInfo* ani, int row, int frame, int n);
    float getAreaX(RXAnimationInfo* ani, int row, int frame, int n);
    float getAreaY(RXAnimationInfo* ani, int row, int frame, int n);

    // --- Clip
    void setClip(float x, float y, float w, float h, unsigned char save);
    // The clip becomes the whole screen, and that the saved clip.
    void reSetClip();
    // Narrows the clip to its intersection with the rectangle; the saved clip stays.
    void setClip2(float x, float y, float w, float h);
    // Applies the saved clip again.
    void recoverClip();

    // --- Buttons and touch (RXGraphicsButton.cpp)
    // Screens register their buttons while painting; after all painting the frame calls
    // getToucButtonIdx once, which resolves this frame's touch against them, the last
    // registered (topmost) first.
    static constexpr int kButtonSlots = 150;
    static constexpr int kButtonRects = 60;
    static constexpr int kAniParts = 6;
    // A release this far (or less) from its press on both axes is still a tap.
    static constexpr float kTapSlop = 20.0f;
    static constexpr float kScrollStartDelta = 5.0f;
    static constexpr float kFlingDelta = 10.0f;
    static constexpr float kNoHit = -99999.0f;

    std::array<RXBUTTON, kButtonSlots> buttons{};
    int buttonCount = 0;
    // Registrations refused since the last resetButton because every slot was taken.
    int refusedButtons = 0;
    bool holdButtons = false;
    bool touchMenuWork = false;
    std::function<void(int)> backAction;
    platform::Vec2 touchStart;
    platform::Vec2 touchPoint;
    platform::Vec2 hitPoint;
    int touchPhase = -1;  // 0 press, 1 release, 2 move, -1 none
    // Where the current touch went down; the tap slop and the drag hand-over measure from it.
    platform::Vec2 pressPoint;
    // The button that took the current touch: the topmost one acting under its press, as the
    // first frame after the press found it (its slot, what drew it and the code registering it). The touch's hold, moves and
    // release reach that button only, and nothing when it is gone (its popup closed meanwhile)
    // or when the press took none: a touch a popup takes never lands beneath it.
    struct TouchTaker {
        bool pressSeen = false;  // a frame has resolved the press
        int slot = -1;           // -1: the press took no button
        const RXAnimationInfo* anim = nullptr;
        int row = -1;
        int frame = -1;
        int mode = 0;
        const std::type_info* action = nullptr;  // the code that registered it
    };
    TouchTaker touchTaker;
    // The tutorial overlay: while tutorialMode is on only the hit area tutorialTarget hits, and
    // tutorialTapped is set when a button fires on a release or that area takes its release.
    bool tutorialMode = false;
    bool tutorialTapped = false;
    int tutorialTarget = -1;
    float repeatCountdown = 0.1f;
    float repeatInterval = 0.2f;
    bool repeatFired = false;
    float pressOffset = 0.0f;  // 2 x scale
    int dotCount = 0;
    std::array<int, kAniParts> aniParts{};

    struct ButtonRect {
        float left = 0.0f;
        float top = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        float centerX = 0.0f;
        float centerY = 0.0f;
        int id = -1;
        int touchMark = 0;
        unsigned char flag = 0;
    };
    std::array<ButtonRect, kButtonRects> buttonRects{};
    int buttonRectCount = 0;

    static constexpr int kNoticeDotRow = 54;
    // The shared UI animation "common_ui" (notice dots, the screens' fade overlay), stored by
    // whoever loads it; null until then.
    RXAnimationInfo* commonUI = nullptr;

    // Draws frame (pressedFrame while pressed) of row at pos and registers the button over
    // the frame's first area. Inactive (not active, gray or buttons held) it is drawn but
    // takes no input. When every slot is taken the button is still drawn and a slot outside
    // the table is returned, which nothing hits. The screens pass the flags by name (below).
    RXBUTTON* drawButton(RXAnimationInfo* anim, int row, int frame, int pressedFrame, const platform::Vec2& pos,
                         std::function<void(int)> action, bool active, SCROLL* scroll, unsigned char dot,
                         unsigned char gray, unsigned char pressOffsetOn);
    // A drawn button's flags by name, what a call leaves out at its default:
    //   g->drawButton(ani, row, frame, pos, action, {.active = input, .dot = hasNotice});
    struct ButtonOptions {
        // A yes or no that takes any truth value, as bool does: the screens' input flags are
        // often bytes, and a byte would narrow into a bool here.
        struct Flag {
            template <class T>
            constexpr Flag(T value) : on(static_cast<bool>(value)) {}
            constexpr operator bool() const { return on; }
            bool on;
        };
        // Takes input; an inactive button is drawn but takes none.
        Flag active = true;
        // The scroll list the button moves with; a press that scrolls it is no tap.
        SCROLL* scroll = nullptr;
        // The notice dot on its top-right corner.
        Flag dot = false;
        // Drawn gray, and inactive.
        Flag gray = false;
        // The frame drawn while pressed; without one the button's own frame, sunk by
        // pressOffset.
        std::optional<int> pressedFrame = std::nullopt;
        Flag pressOffset = true;
    };
    RXBUTTON* drawButton(RXAnimationInfo* anim, int row, int frame, const platform::Vec2& pos,
                         std::function<void(int)> action, const ButtonOptions& options);
    // drawButton under a draw tag (the shared close button's, say), the tag before it kept.
    RXBUTTON* drawTaggedButton(const char* tag, RXAnimationInfo* anim, int row, int frame, const platform::Vec2& pos,
                               std::function<void(int)> action, const ButtonOptions& options);
    RXBUTTON* drawButtonCenter(RXAnimationInfo* anim, int row, int frame, std::function<void(int)> action, bool active,
                               SCROLL* scroll, unsigned char dot, unsigned char gray);
    // Invisible button over the first area of a frame; null when nothing was registered.
    RXBUTTON* drawEmptyButton(RXAnimationInfo* anim, int row, int frame, int unused, const platform::Vec2& pos,
                              std::function<void(int)> action, bool active, SCROLL* scroll, bool dot,
                              unsigned char keep, unsigned char outside);
    // A notice dot at pos; dot n of the screen pops in from the screen clock 0.1 x n on.
    void drawButtonDot(RXBUTTON* button, const platform::Vec2& pos);

    // Invisible button over an explicit rectangle; null when nothing was registered.
    RXBUTTON* drawEmptyButton(float x, float y, float w, float h, std::function<void(int)> action, bool active,
                              SCROLL* scroll, unsigned char keep, unsigned char outside);
    RXBUTTON* drawEmptyButton(float x, float y, float w, float h, bool active, SCROLL* scroll, unsigned char keep,
                              unsigned char outside);
    void resetButton();
    void resetButtonTicker() {}
    void buttonHold(bool hold) { holdButtons = hold; }
    void setBackButtonAction(std::function<void(int)> action, unsigned char set);
    void setButtonAction(RXBUTTON* button, std::function<void(int)> action);
    void setButtonAction(int slot, std::function<void(int)> action);
    void setButtonReleaseAction(RXBUTTON* button, std::function<void(int)> action);
    void setTouchInfo(int phase, int x, int y);
    void resetTouchInfo();
    void getToucButtonIdx();
    bool getTouchMenuWork();
    void setTouchMenuWork(bool on) { touchMenuWork = on; }

    // What the application frame hands over per touch event (ids 0 to 4, y from the top).
    // The move measures the event's delta from the previous point of the touch.
    void touchPressed(float x, float y);
    void touchMoved(float x, float y, float msSincePress);
    void touchReleased(float x, float y);

    // Tint from 0xRRGGBB, each component / 256; off only for 0xFFFFFF.
    void setAniColor(int rgb);
    // Entry i of the part-variant table; indices outside it are ignored.
    void setAniParts(int i, int v);
    bool getAniPause() const { return aniPause; }

    void resetButtonRect();
    void setButtonRect(int id, float cx, float cy, float w, float h);
    void setButtonRectPos(int id, float cx, float cy);
    ButtonRect* getButtonRect(int id, int mark);
    ButtonRect* getButtonRectByIdx(int i);
    bool getButtonHit(int id, int touch, float x, float y);
    int getButtonReleaseTypeByTouchIdx(int touch);
    int checkButtonHit(float x, float y) const;

    // --- Scrolling lists (RXGraphicsScroll.cpp)
    float scrollRect2[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // the horizontal drag region
    unsigned char dragRegion = 0;                     // 0 vertical, 1 horizontal
    platform::Vec2 drag;
    bool dragging = false;
    platform::Vec2 fling;
    int flingDivisor = 0;

    void setScroll(SCROLL* s, int count, int start, int itemSize, int gap, int margin, int view, int ownerValue1,
                   int flingDivisor, bool snap, int ownerValue2, float speedFactor);
    void setScroll(SCROLL* s, int count, int start, int itemSize, int gap, int margin, int view, int ownerValue1,
                   int flingDivisor, bool snap);
    void setScrollRect2(float x, float y, float w, float h);
    int getScrollPos(SCROLL* s, unsigned char active, int region);
    int getScrollPosX(SCROLL* s, unsigned char active, int region);
    int getScrollMenuPos(SCROLL* s, int i) const;
    int getScrollMenuPos(SCROLL* s, int i, float start, float size, float gap) const;
    void setScrollMenuPos(SCROLL* s, int i);
    int getScrollTotalMenu(SCROLL* s) const { return s ? s->count : 0; }
    int getScrollMenuIdx(SCROLL* s) const;
    float getScrollBarPos(SCROLL* s) const;
    void setBackMove(SCROLL* s, int target);
    void onScroll(platform::Vec2 pressPoint, platform::Vec2 point);
    void onScroll(float x, float y);
    void onFling(float ms);
    void resetScroll();
    void resetScrollVelocity() { fling = platform::Vec2(); }
    void saveScroll();
    void recoverScroll();

    // --- Lobby layout and motion helpers (RXGraphicsMotion.cpp)
    float lobbyDownX = 0.0f;
    float lobbyDropHeight = 0.0f;
    float lobbyCenterX = 0.0f;
    float lobbyMidY = 0.0f;
    float lobbyX = 0.0f;
    float lobbyY = 0.0f;
    float lobbyTargetX = 0.0f;
    float lobbyTargetY = 0.0f;
    bool lobbyMoving = false;
    bool lobbyUp = false;
    float lobbyMoveTime = 0.0f;
    // The point the open lobby screen lays its sheets out from; each lobby screen's init sets
    // the one it needs (the hero screen: screen centre x, screen height - 1400 x scale).
    platform::Vec2 lobbyLayoutOrigin;
    float contrast[2] = {0.0f, 0.0f};

    // Reads "LOBBYUIH" (default "DOWN"): any other text puts the panel up.
    void initLobbyUIH();
    void doChangeLobbyUIH();
    float procLobbyUIH();
    void checkLoadedRes() {}
    // Frees every cached animation that is loaded and not locked.
    void releaseAllAnimation();
    void setBounce(BOUNCE* b, float amplitude, float step);
    bool bounceProc(BOUNCE* b);
    void setMovingPopup(MOVINGPOPUP* m, int mode, float from, float to, float speed, float amplitudeFactor,
                        float stepFactor);
    float movingPopupProc(MOVINGPOPUP* m);
    void setMovingPopup2(MOVINGPOPUP* m, float from, float to, float speed);
    float movingPopupProc2(MOVINGPOPUP* m);
    void drawFillArrow(platform::Vec2, platform::Vec2, float, int, int) {}
    void setContrast(float c) { contrast[0] = contrast[1] = c; }
    void setBright(float) {}
    void setScreenSize(float) {}
    // Gives an engine sprite a gray program of its own.
    void graySprite(platform::Sprite* sprite);

    // --- Images
    // One image object of an animation at (x, y): key values (current false) or the values
    // playback computed (current true).
    void addVertices(RXGid* sheet, RXAniObjInfo* object, float x, float y, bool current);
    void drawGID(RXGid* sheet, RXAniObjInfo* object, float x, float y) { addVertices(sheet, object, x, y, false); }

    // --- Fonts and labels
    void loadFont(const std::string& fontFile);
    void freeFont();
    void fntSetOutLine(bool on, int rgb);
    // The font file for the current language.
    std::string fontFileForLanguage() const;
    // One label with its top centre at (x, y); its bounding-box size, (0, 0) when nothing
    // was drawn.
    platform::Vec2 drawTFTString(float x, float y, const std::string& text, int = 0, int = 0, void* = nullptr);
    // The same for the pool's next label, already holding its text and scale, of the box
    // measured for it.
    platform::Vec2 placeTFTLabel(platform::Label* label, float x, float y, const platform::Rect& box);

    // --- Text (RXGraphicsText.cpp). Alignment: low nibble horizontal (0 left, 1 centre,
    // 2 right), high nibble vertical (0 top, 1 middle, 2 bottom) about the point.
    static constexpr int kTextSegments = 125;
    // Draws text with its "<cRRGGBB>", "</c>" and line-break mark-up; times35 draws at 3.5
    // times the font size. Nothing once the frame's outlined labels are used up.
    void drawString(float x, float y, const std::string& text, int align, int times35 = 0, RXAnimationInfo* = nullptr);
    // A text wider than the box scrolls inside it; true only when the font size draws nothing.
    bool drawMovingString(float x, float y, float width, const std::string& text, int align, unsigned char = 0);
    // A text wider than the box is drawn smaller to fit; the line width ends 0.
    bool drawAutoScaleString(float x, float y, float width, const std::string& text, int align, unsigned char = 0);
    // The size the text would take as one label, mark-up removed.
    platform::Vec2 getStringLen(const std::string& text, int times35);
    // The size of a text object's replacement text at the object's text size (which, with the
    // width of the frame's text box, stays set afterwards).
    platform::Vec2 getObjStringSize(RXAnimationInfo* ani, int row, int frame, int object);
    platform::Vec2 getStringSize(int n);
    void fntReset();
    void fntSetRotate(int r) { fontRotate = r; }
    void fntSetBOLD(bool b) { fontBold = b; }
    int fntGetTotalPage() const { return fontTotalPage; }
    void fntSetStr(const std::string&) {}
    int fntGetLineCount(const std::string&) { return 0; }
    int fontRotate = 0;
    bool fontBold = false;
    int fontTotalPage = 0;

    // --- String tables
    // (Re)loads the UI string table (base name + "_" + language code) and the server error
    // table of the language, and marks the string data loaded even when a file is missing.
    void loadStrData();
    // Row of the UI string table, "" for a row it does not hold.
    std::string getStrData(int row) const override;

    // --- Language
    // Always selects "en" (index 1) and stores "LANGUAGE" = "1"; the argument is not used.
    void setLanguage(int index);

    // --- Image sheets
    // Loads "res/Ani/<name>.gid" into a free slot: the slot, or -1 when the name is already
    // loaded, every slot is taken or the file is missing.
    int loadGID(const std::string& name, float scale, unsigned char decodeSeparate);
    // Gives up one use of an unlocked sheet; frees it when forced or unused.
    void freeGIDIdx(int slot, unsigned char force);
    int getGIDIdx(const std::string& name) const;
    int findEmptyGID() const;
    void setGidLock(const std::string& name, bool lock);
    void freeGIDResID(const std::string& name);
    void freeLockGIDResID(const std::string& name);
    void freeLockGIDIdx(int slot);
    void freeGIDAll();
    void freeLockGIDAll();

    // --- Animations (the cache of 150; RXGraphicsAni.cpp)
    std::array<RXAnimationInfo, kAniSlots> anis;
    // Frames of linked animations can link back to themselves ("SELF", the own name, or a
    // chain of downloaded files), so the frames being expanded are kept: a link to one of
    // them, one nesting deeper than this, or one past the budget of the outermost link draws
    // nothing. Real files nest two or three deep.
    static constexpr int kMaxLinkedFrameDepth = 16;
    static constexpr int kMaxLinkedFramesPerLink = 1024;
    // Why the last animation file was refused.
    std::string lastAniError;
    // The costume parts of the costume-capable hero animation: per row, the object indices
    // (in the row's first frame) of the sub-animations that play them, -1 for none.
    struct CostumeObjects {
        int cap[2] = {-1, -1};
        int weapon = -1;
        int face = -1;
        int back = -1;
    };
    const RXAnimationInfo* costumeAni = nullptr;
    std::vector<CostumeObjects> costumeRows;
    int costumeCapIdx = 0;
    int wingIdx = -1;
    int costumeWeaponIdx = 0;
    int costumeAccessoryIdx = 0;
    // Seconds per frame for getAniPlayTime.
    float frameInterval = 1.0f / 30.0f;

    // The cached animation of that name, or a free slot loaded from "res/Ani/<name>.gap";
    // null when the file is missing or refused or every slot is taken.
    RXAnimationInfo* loadAniData(const std::string& name, float loadScale, bool loadLinked, bool skipNested,
                                 bool loadSheets);
    // Parses the file into the record, then loads its sheets, linked animations and
    // particle definitions; false (the record untouched) for a missing or refused file.
    bool loadAniData(RXAnimationInfo* info, const std::string& name, float loadScale, bool loadLinked, bool skipNested,
                     bool loadSheets);
    RXAnimationInfo* findAnimation(const std::string& name);
    // The same for a draw path that asks every frame: the slot found is kept, and later calls
    // only check that it still holds the name (a new renderer or a reused slot searches again).
    struct KeptAnimation {
        const RXGraphics* owner = nullptr;
        int slot = -1;
    };
    RXAnimationInfo* findAnimation(const std::string& name, KeptAnimation* kept);
    // A screen's sheet: the loaded animation of that name, else loaded at the design scale with
    // its linked animations and sheets; null as loadAniData.
    RXAnimationInfo* takeAnimation(const std::string& name);
    int findAnimationIdx(const std::string& name) const;
    void lockAni(RXAnimationInfo* info, bool lock);
    void freeAniData(RXAnimationInfo* info, bool freeSheetsToo);
    void initCostumeCapAnimation(RXAnimationInfo* info);
    void increaseAniLoadCount(RXAnimationInfo*) {}
    bool isInAni(const RXAnimationInfo* a, const RXAnimationInfo* b) const;
    void calTimeLine(RXAnimationInfo* info, int row);
    void calTimeLineOneKeyFrame(RXAnimationInfo* info, int row, int frame);
    // The cache slot of a record, -1 when it is not one of the cache's.
    int aniSlotOf(const RXAnimationInfo* info) const;

    // --- Costume selection
    void setCostumeCapIdx(int i) { costumeCapIdx = i; }
    void setWingIdx(int i) { wingIdx = i; }
    void setCostumeWeapon(int i) { costumeWeaponIdx = i; }
    void setCostumeAccessory(int i) { costumeAccessoryIdx = i; }

    // --- Playback (RXGraphicsAni.cpp)
    void resetTicker(RXTicker* ticker, int n) {
        if (ticker) ticker->reset(n);
    }
    void setTickerSpeed(RXTicker* ticker, float s) {
        if (ticker) ticker->setSpeed(s);
    }
    // Advances the ticker by this frame's time and draws the row's current frame at (x, y)
    // (draw false: advances only). True when a play of the row ends in this call, and for a
    // null animation, a row that does not exist or one without frames.
    bool drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker, bool draw = true);
    bool drawAni(RXAnimationInfo* ani, const platform::Vec2& p, int row, RXTicker* ticker, bool draw = true) {
        return drawAni(ani, p.x, p.y, row, ticker, draw);
    }
    bool drawAniCenter(RXAnimationInfo* ani, int row, RXTicker* ticker) {
        return drawAni(ani, centerX, centerY, row, ticker, true);
    }
    // Draws one given frame without advancing time.
    void drawAniOneFrame(RXAnimationInfo* ani, float x, float y, int row, int frame, RXTicker* ticker);
    void drawAniOneFrame(RXAnimationInfo* ani, const platform::Vec2& p, int row, int frame, RXTicker* ticker) {
        drawAniOneFrame(ani, p.x, p.y, row, frame, ticker);
    }
    void drawAniOneFrameCenter(RXAnimationInfo* ani, int row, int frame, RXTicker* ticker) {
        drawAniOneFrame(ani, centerX, centerY, row, frame, ticker);
    }
    // Frame-mode player running backwards from the last frame; true once frame 0 has passed.
    bool drawAniReverce(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker);
    // The linked values of one timeline object and, below it, of its children.
    void preCalLinkedOneObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, float timeMs,
                            bool addOrigin);
    void preCalLinkedAllObj(RXAnimationInfo* ani, float x, float y, int row, int frame, float timeMs);
    void preSubCalLinkedAllObj(RXAnimationInfo* ani, float x, float y, int row, int frame, float timeMs) {
        preCalLinkedAllObj(ani, x, y, row, frame, timeMs);
    }
    // Rows of linked animations played at (x + dx, y + dy) on a sub-ticker level.
    void drawSubAni(RXAnimationInfo* ani, float x, float y, float dx, float dy, int row, SUBANITICKER* ticker);
    void drawSubSubAni(RXAnimationInfo* ani, float x, float y, float dx, float dy, int row, SUBSUBANITICKER* ticker);
    void drawAniOneFrameSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame, SUBANITICKER* ticker);
    void drawAniOneFrameSubSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame, SUBSUBANITICKER* ticker);
    // Seconds of a row: its tick counts over the frame interval.
    float getAniPlayTime(const RXAnimationInfo* ani, int row) const;
    // The frame interval becomes 1 / n (n above 0); back to 1/30 with resetFrameRate.
    void setFrameRate(int n) {
        if (n > 0) frameInterval = 1.0f / static_cast<float>(n);
    }
    void resetFrameRate() { frameInterval = 1.0f / 30.0f; }
    void drawLinkedGID(RXGid* sheet, RXAniObjInfo* object, float x, float y) { addVertices(sheet, object, x, y, true); }
    // Trails are not drawn.
    void addTailInTicker(RXTicker*) {}
    void removeTailInTicker(RXTicker*) {}
    void renderTailInTicker(RXTicker*) {}
    void updateTailInTicker(RXTicker*) {}
    bool isExpiredTailInTicker(RXTicker*) { return false; }

    // --- Object drawing (RXGraphicsAni.cpp): frame mode (key values, stored order) and
    // timeline mode (the values playback computed, drawing order), per ticker level.
    void drawAniOneObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, RXTicker* ticker);
    // The same for an object already found (the loops over a frame's objects), visible or not.
    void drawAniObject(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, RXAniObjInfo& o,
                       RXTicker* ticker);
    void drawAniOneObj(RXAnimationInfo* ani, const platform::Vec2& p, int row, int frame, int object,
                       RXTicker* ticker) {
        drawAniOneObj(ani, p.x, p.y, row, frame, object, ticker);
    }
    void drawAniOneObjCenter(RXAnimationInfo* ani, int row, int frame, int object, RXTicker* ticker) {
        drawAniOneObj(ani, centerX, centerY, row, frame, object, ticker);
    }
    void drawOneLinkedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, RXTicker* ticker);
    void drawAniOneObjSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                             SUBANITICKER* ticker);
    void drawSubOneLinkedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                             SUBANITICKER* ticker);
    void drawAniOneObjSubSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                SUBSUBANITICKER* ticker);
    void drawSubSubOneLinkedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                SUBSUBANITICKER* ticker);

    // --- Object texts, queries and images (RXGraphicsAniQuery.cpp)
    // An animation's own text used as the format of one value: the first conversion
    // ("%s", "%d", "%i", "%u", "%f", "%e", "%g" with optional flags, width and precision) is
    // replaced by the value, "%%" is a percent sign, and every other '%' is plain text.
    // Results are cut to 299 bytes, never inside a UTF-8 character.
    static std::string formatAniText(const std::string& pattern, const std::string& value);
    static std::string formatAniText(const std::string& pattern, long long value);
    static std::string formatAniText(const std::string& pattern, double value);
    static constexpr std::size_t kFormatLimit = 299;

    // Each sets the object's one-shot replacement text and draws it.
    void drawAniOneObjStr(RXAnimationInfo* ani, const platform::Vec2& p, int row, int frame, int object,
                          const std::string& text, RXTicker* t);
    void drawAniOneObjStr(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                          const std::string& text, RXTicker* t);
    void drawAniOneObjStrCenter(RXAnimationInfo* ani, int row, int frame, int object, const std::string& text,
                                RXTicker* t) {
        drawAniOneObjStr(ani, centerX, centerY, row, frame, object, text, t);
    }
    void drawAniOneObjInt(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, int value,
                          RXTicker* t);
    void drawAniOneObjIntCenter(RXAnimationInfo* ani, int row, int frame, int object, int value, RXTicker* t) {
        drawAniOneObjInt(ani, centerX, centerY, row, frame, object, value, t);
    }
    void drawAniOneObjFloat(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, float value,
                            RXTicker* t);
    void drawAniOneObjFloatCenter(RXAnimationInfo* ani, int row, int frame, int object, float value, RXTicker* t) {
        drawAniOneObjFloat(ani, centerX, centerY, row, frame, object, value, t);
    }
    // The same with the object's own text as the format of the value.
    void drawAniOneObjStrUseAniStr(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                   const std::string& value, RXTicker* t);
    void drawAniOneObjStrUseAniStrCenter(RXAnimationInfo* ani, int row, int frame, int object, const std::string& value,
                                         RXTicker* t) {
        drawAniOneObjStrUseAniStr(ani, centerX, centerY, row, frame, object, value, t);
    }
    void drawAniOneObjIntUseAniStr(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, int value,
                                   RXTicker* t);
    void drawAniOneObjIntUseAniStrCenter(RXAnimationInfo* ani, int row, int frame, int object, int value, RXTicker* t) {
        drawAniOneObjIntUseAniStr(ani, centerX, centerY, row, frame, object, value, t);
    }
    void drawAniOneObjFloatUseAniStr(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                     float value, RXTicker* t);
    void drawAniOneObjFloatUseAniStrCenter(RXAnimationInfo* ani, int row, int frame, int object, float value,
                                           RXTicker* t) {
        drawAniOneObjFloatUseAniStr(ani, centerX, centerY, row, frame, object, value, t);
    }
    void setObjStr(RXAnimationInfo* ani, int row, int frame, int object, const std::string& text);
    // The object's own text in every frame of the row, for good (its string-table row is dropped).
    void setObjStrAllFrame(RXAnimationInfo* ani, int row, int object, const std::string& text);

    // Object x or y times the draw size; -9999 when the object does not exist.
    float getObjX(RXAnimationInfo* ani, int row, int frame, int object);
    float getObjY(RXAnimationInfo* ani, int row, int frame, int object);
    // The object's own rotation in degrees; 0 when the object does not exist.
    float getObjRotate(RXAnimationInfo* ani, int row, int frame, int object);
    // The object's position plus the origin (the screen centre when null).
    platform::Vec2 getObjPos(RXAnimationInfo* ani, int row, int frame, int object, platform::Vec2* origin);
    // The first area of that type: its rectangle as drawn, or mirrored when `flipped`.
    AREARECT* getHitRect(RXAnimationInfo* ani, int row, int frame, int type, unsigned char flipped);
    // The n-th area's rectangle, mirrored when the draw state is flipped.
    AREARECT* getHitRectByIdx(RXAnimationInfo* ani, int row, int frame, int n, unsigned char);
    // Value k (0 to 19) of a frame; 0 when it does not exist.
    int getFrameInfo(RXAnimationInfo* ani, int row, int frame, int k);
    void setAreaByScale(AREAINFO* area, float s);
    RXImage* getImage(RXAnimationInfo* ani, int row, int frame, int object);
    RXImage* getImage(const std::string& sheetName, int n);
    void changeImageOneAnimation(RXAnimationInfo* ani, int row, int fromSheet, int toSheet, int fromImage, int toImage);
    void changeImageOneAnimationByObjIdx(RXAnimationInfo* ani, int row, int object, int image);

    // --- Particles (RXGraphicsParticle.cpp)
    std::array<RXParticleData, kParticleSlots> particleData;
    // The live emitters in the order they were made.
    std::vector<std::unique_ptr<RXParticleEmitter>> particleEmitters;
    float particleOffsetX = 0.0f;
    float particleOffsetY = 0.0f;
    float particleTimeFactor = 5.0f;

    // The slot of the definition of that name: an existing one gains a use, else the first
    // slot not loaded is loaded from "res/Ani/<name>.pdd" (and stays unloaded when the file
    // is missing); -1 when all 80 are loaded.
    int loadParticleData(const std::string& name, float loadScale);
    void loadParticleData(RXParticleData* data, std::string* name, float loadScale);
    // The slot of the loaded definition of that name, -1 when none.
    int findParticleData(const std::string& name) const;
    // One use fewer; emptied (texture freed) when none is left.
    void freeParticleData(RXParticleData* data);
    void setParticleData() {}
    void setParticleOffSet(float x, float y) {
        particleOffsetX = x;
        particleOffsetY = y;
    }
    // A new emitter from the definition at (x, y) in the scene layer; no emitter while
    // drawing is off or without a definition.
    RXParticleHandle addParticleEmitter(RXParticleData* data, float x, float y, float emitterScale, unsigned char flag);
    // The live emitter of a handle, null once it was released.
    RXParticleEmitter* getParticleEmitter(RXParticleHandle handle) const;
    bool isParticleAlive(RXParticleHandle handle) const { return getParticleEmitter(handle) != nullptr; }
    // Live and still running or still showing particles.
    bool getParticleAlive(RXParticleHandle handle) const;
    void updateParticle(RXParticleHandle handle, float dt, const platform::Vec2& pos, const platform::Vec2& offset);
    void updateParticle(RXParticleHandle handle, float dt);
    void releaseParticleEmitter(RXParticleHandle handle);
    void releaseAllParticleEmitter();
    void renderParticle() {}
    bool renderParticle(RXParticleHandle handle);
    void setActiveParticle(RXParticleHandle handle, bool on);

    // A float truncated toward zero into an int; NaN gives 0 and values beyond the int range
    // stop at its ends.
    static int truncToInt(float v);
    static float GetHorAlign(float w, int align);
    static float GetVerAlign(float h, int align);

private:
    const char* m_drawTag = "";
    std::size_t m_drawTagLength = 0;
    // Animation internals (RXGraphicsAni.cpp).
    float timeScale() const { return battleTimeScale * screenTimeScale; }
    RXAnimationInfo* linkedAni(const RXAnimationInfo* ani, int link);
    RXGid* sheetOf(const RXAnimationInfo* ani, int link);
    void releaseAniResources(RXAnimationInfo* info, bool force);
    bool playFrames(RXAnimationInfo* ani, float x, float y, int row, RXTicker* t, bool draw);
    bool playTimeline(RXAnimationInfo* ani, float x, float y, int row, RXTicker* t, bool draw);
    void rewindSubTickers(RXAnimationInfo* ani, int row, int frame, RXTicker* t);
    void preCalLinked(RXAniFrame& f, int object, const RXAniObjInfo* parent, float x, float y, float timeMs,
                      bool addOrigin, std::bitset<256>& seen);
    void applyCostume(RXAnimationInfo* ani, int row, int object, RXAniObjInfo& o, bool subSub);
    void drawParticleObj(RXAnimationInfo* ani, int row, int frame, int object, float x, float y,
                         RXParticleHandle* slots, bool timeline, bool emitFollowsVisible);
    // Playback steps shared by the ticker levels; Sub is the ticker of a nested level.
    template <class Ticker>
    void advanceTimeline(Ticker* t);
    template <class DrawObj>
    void drawTimelineFrame(RXAnimationInfo* ani, float x, float y, int row, int frame, float timeMs, bool draw,
                           DrawObj drawObj);
    template <class Sub>
    void drawNestedAni(RXAnimationInfo* ani, float x, float y, float dx, float dy, int row, Sub* s);
    template <class Sub>
    void drawNestedFrame(RXAnimationInfo* ani, float x, float y, int row, int frame, Sub* s);
    template <class Sub>
    void drawNestedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, Sub* s, bool timeline);
    template <class Sub>
    void drawNestedAniObj(RXAnimationInfo* ani, const RXAniObjInfo& o, float x, float y, Sub* s, bool timeline);
    RXAniObjInfo* objectAt(RXAnimationInfo* ani, int row, int frame, int object);
    void drawTextObj(RXAnimationInfo* ani, int row, int frame, RXAniObjInfo& o, float x, float y, bool timeline);
    void drawShapeObj(RXAnimationInfo* ani, const RXAniObjInfo& o, float x, float y);
    // A frame of a linked animation (type 214) drawn by an object of frame (row, frame) of
    // ani; `sub` for the sub-animation level.
    void drawLinkedFrameObj(RXAnimationInfo* ani, int row, int frame, const RXAniObjInfo& o, float x, float y,
                            RXTicker* t, bool timeline, bool sub);
    // The frames being expanded, outermost first (see kMaxLinkedFrameDepth).
    struct LinkedFrameKey {
        const RXAnimationInfo* ani = nullptr;
        int row = 0;
        int frame = 0;
        bool operator==(const LinkedFrameKey&) const = default;
    };
    std::array<LinkedFrameKey, kMaxLinkedFrameDepth> m_linkedFrames{};
    int m_linkedFrameDepth = 0;
    int m_linkedFramesDrawn = 0;
    // True when `target`, linked from `from`, may be drawn now; it is then entered until
    // leaveLinkedFrame.
    bool enterLinkedFrame(const LinkedFrameKey& from, const LinkedFrameKey& target);
    void leaveLinkedFrame() { --m_linkedFrameDepth; }
    std::bitset<kAniSlots> m_loadingAnis;
    std::uint32_t m_nextEmitterId = 1;

    RXGraphics(int width, int height, float designWidth);
    ~RXGraphics() override = default;

    void computeMetrics(int width, int height);
    void setAlphaByteForm(float a);
    std::shared_ptr<platform::GLProgram> makeProgram(const std::string& vsh, const std::string& fsh) const;
    void releaseFontPools();

    // Buttons: the next free slot, or null (counted) when all are taken.
    RXBUTTON* nextButtonSlot();
    // Whether a slot held the button of that row and frame in the frame before.
    static bool holdsButton(const RXBUTTON& b, const RXAnimationInfo* anim, int row, int frame);
    // Forgets the touch: phase -1, every slot unpressed as by resetTouchInfo.
    void cancelTouch();
    void holdRepeatStep(RXBUTTON& button);
    bool buttonUnderPoint(const RXBUTTON& button, platform::Vec2 p) const;
    // Whether the button takes a touch at p: under it, inside its list's window, and acting.
    bool buttonTakesPoint(const RXBUTTON& button, platform::Vec2 p) const;
    // The slot of the button that took the current touch when it still stands where it was
    // this frame, else -1.
    int takerSlot() const;
    void playButtonSound();

    // Scrolling: the per-axis steps of getScrollPos and getScrollPosX.
    void startBack(SCROLL* s, int to);
    void springBackStep(SCROLL* s, float* velocity);
    void coastStep(SCROLL* s, float* velocity);
    int mostVisibleItem(const SCROLL* s) const;
    void snapStep(SCROLL* s);
    int scrollStep(SCROLL* s, unsigned char active, int region, bool vertical);

    // Where registrations beyond the table go: drawn, never hit.
    RXBUTTON spareButton;
    float savedScrollRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float savedScrollRect2[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    unsigned char savedDragRegion = 0;

    // The next label of a pool, null when the frame used them all.
    platform::Label* nextLabel(bool outlined);
    // The text size of a text object: its parameter's x / 50, its scale when it scales text,
    // and the draw size.
    float objTextSize(const RXAnimationInfo* ani, const RXAniObjInfo& o) const;
};
