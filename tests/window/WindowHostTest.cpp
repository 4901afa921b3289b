// The window host on a virtual display with SDL's software renderer: a frame read back from
// the renderer against the picture painter's picture of the same draw list, and the mouse,
// keys, text and focus events SDL queues, as the engine hands them to the game.
#include "WindowHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "FramePicture.h"
#include "VirtualDisplay.h"
#include "platform/Director.h"
#include "platform/GLProgram.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "platform/Texture.h"
#include "support/GidWriter.h"

namespace {

using platform::Color4B;
using platform::Color4F;
using platform::Vec2;

// The size the scene is made with, the painter paints and the read-back must have. A window point
// y from the top is checked as kH - y in engine coordinates.
constexpr int kW = 720, kH = 1400;

// A texture of w x h whose pixels run through hues, with a transparent corner.
std::shared_ptr<platform::Texture2D> gradient(int w, int h) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For the 32 x 24 texture used below this clears the 8 x 6 pixels with the lowest x
            // and y. Only one corner is clear, so a picture drawn flipped or turned the wrong way
            // shows up in the comparison.
            const bool clear = x < w / 4 && y < h / 4;
            // Dividing by w - 1 and h - 1 makes the last column and row reach 255 exactly (31 *
            // 255 / 31), so w and h must be at least 2.
            rgba.insert(rgba.end(), {static_cast<unsigned char>(x * 255 / (w - 1)),
                                     static_cast<unsigned char>(y * 255 / (h - 1)), 160,
                                     static_cast<unsigned char>(clear ? 0 : 255)});
        }
    // The pixels take the way of a real asset, encoded as PNG and decoded again by the engine's
    // Image, before they become a texture.
    const std::string png = testsupport::encodePng(w, h, rgba);
    platform::Image image;
    EXPECT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    auto tex = std::make_shared<platform::Texture2D>();
    EXPECT_TRUE(tex->initWithImage(image, platform::PixelFormat::RGBA8888));
    return tex;
}

// Opens a real window on a virtual display of its own for each test, with an empty scene holding
// one layer. The director is a singleton, so what a test registers there has to be cleared before
// the next one runs.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.ready()) << "Xvfb did not start";
        // Set before the window opens, because SDL looks at this hint when a renderer is created;
        // set later it would change nothing for this window.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        host::WindowHost::Options options;
        // The frame comparison goes pixel by pixel and asserts a read-back of kW x kH.
        options.exactSize = true;
        options.audio = false;
        std::string error;
        window = host::WindowHost::open(options, &error);
        ASSERT_TRUE(window) << error;
        scene = platform::Scene::create(platform::Size(kW, kH));
        layer = platform::Layer::create();
        scene->addChild(layer);
    }
    void TearDown() override {
        // gtest runs TearDown after a failed SetUp too, so window may still be null here, which
        // reset accepts. It goes while the display is still up, since the fixture's members live
        // on until after TearDown.
        window.reset();
        platform::Director::getInstance()->reset();
    }

    // Sprites join the layer in the order of the calls. That order counts in the frame test, where
    // a clip set by one sprite holds for those added after it.
    std::shared_ptr<platform::Sprite> sprite(std::shared_ptr<platform::Texture2D> tex, Vec2 at, float scale) {
        auto s = platform::Sprite::create();
        s->setTexture(std::move(tex));
        s->setScale(scale);
        s->setPosition(at);
        layer->addChild(s);
        return s;
    }

    // Declared first and so destroyed last: the X server outlives the window and the scene objects
    // below.
    windowtest::VirtualDisplay display;
    std::unique_ptr<host::WindowHost> window;
    std::shared_ptr<platform::Scene> scene;
    std::shared_ptr<platform::Layer> layer;
};

// One draw list is painted once by the painter and then drawn by the window in three ways, each
// read back after its first frame and again after two more. The scene packs in a case of each
// drawing feature, so a difference in one of them moves the counts.
TEST_F(WindowHostTest, AFrameReadBackMatchesThePicturePainter) {
    auto tex = gradient(32, 24);
    // Upright, flipped, tinted and half transparent, turned, additive, clipped, gray.
    sprite(tex, Vec2(150, 1250), 6);
    auto flipped = sprite(tex, Vec2(480, 1250), 5);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    auto tinted = sprite(tex, Vec2(200, 1000), 5);
    tinted->setColor({255, 120, 40});
    tinted->setOpacity(140);
    auto turned = sprite(tex, Vec2(500, 980), 5);
    turned->setRotation(30);
    auto added = sprite(tex, Vec2(260, 1040), 4);
    added->setBlendFunc(platform::BlendFunc::additive());
    auto clipped = sprite(tex, Vec2(360, 700), 8);
    // The sprite is 256 x 192 at scale 8, larger than the 150 x 120 clip, so a drawing that
    // ignored the clip would show it.
    clipped->setScissorChange(true, platform::Rect(300, 650, 150, 120));
    auto after = sprite(tex, Vec2(380, 720), 2);  // the clip still holds
    auto unclip = platform::Sprite::create();
    // Ends the clip begun above; without this the gray sprite, the shapes, the labels and the
    // particles would be cut by it as well.
    unclip->setScissorChange(false, platform::Rect());
    unclip->setTexture(tex);
    unclip->setScale(3);
    unclip->setPosition(600, 700);
    layer->addChild(unclip);
    auto gray = sprite(tex, Vec2(150, 500), 5);
    gray->setGLProgramState(platform::GLProgramState::create(
        platform::GLProgram::createWithFilenames("shader/default.vsh", "shader/gray.fsh")));
    // Shapes: a filled polygon with a border, an outline, a thick line.
    auto shapes = platform::DrawNode::create();
    const Vec2 box[4] = {Vec2(400, 400), Vec2(650, 400), Vec2(650, 550), Vec2(400, 550)};
    shapes->drawPolygon(box, 4, Color4F{0.2f, 0.6f, 0.3f, 0.8f}, 3, Color4F{1, 1, 1, 1});
    shapes->drawRect(Vec2(60, 100), Vec2(300, 300), Color4F{1, 0.8f, 0, 1});
    shapes->drawSegment(Vec2(80, 350), Vec2(640, 320), 4, Color4F{0.9f, 0.1f, 0.4f, 1});
    layer->addChild(shapes);
    // Labels: plain, outlined and centred, wrapped.
    auto plain = platform::Label::createWithTTF({"DejaVuSans.ttf", 32}, "Touch to start");
    plain->setPosition(360, 200);
    plain->setTextColor(Color4B{255, 255, 255, 255});
    layer->addChild(plain);
    auto outlined = platform::Label::createWithTTF({"DejaVuSans.ttf", 28}, "Gold 12,345", platform::TextHAlignment::CENTER);
    outlined->enableOutline(Color4B{0, 0, 0, 255}, 2);
    outlined->setTextColor(Color4B{255, 220, 60, 255});
    outlined->setPosition(360, 850);
    layer->addChild(outlined);
    auto wrapped = platform::Label::createWithTTF({"DejaVuSans.ttf", 22}, "A longer text that wraps over lines",
                                                  platform::TextHAlignment::LEFT, 300);
    wrapped->setPosition(200, 1120);
    wrapped->setTextColor(Color4B{200, 230, 255, 255});
    layer->addChild(wrapped);

    // Particles, drawn by both as their live particles: plain ones and additive ones of a strip.
    platform::ValueMap params;
    params["maxParticles"] = platform::Value(40);
    params["duration"] = platform::Value(-1);
    params["particleLifespan"] = platform::Value(3.0f);
    params["speed"] = platform::Value(90.0f);
    params["angleVariance"] = platform::Value(180.0f);
    params["startParticleSizeX"] = params["startParticleSizeY"] = platform::Value(30.0f);
    params["finishParticleSizeX"] = params["finishParticleSizeY"] = platform::Value(10.0f);
    params["startColorRed"] = params["startColorGreen"] = params["startColorAlpha"] = platform::Value(1.0f);
    params["finishColorRed"] = params["finishColorAlpha"] = platform::Value(0.3f);
    params["bOneShot"] = platform::Value(true);
    // A fixed seed keeps the particles the same from run to run. Both systems draw from this one
    // generator, so creating or updating them in another order changes the picture.
    std::mt19937 random(9);
    auto sparks = platform::ParticleSystem::create(params, 1.0f, true, &random);
    sparks->setScreenHeight(kH);
    sparks->setSourcePosition(200, 600);
    layer->addChild(sparks);
    // A single step brings particles to life before the list is rendered. No time passes
    // afterwards, so the painter and the window draw the same ones.
    sparks->update(0.6f);
    // The map is reused: the second system keeps the values set above and adds only the additive
    // blending and the strip.
    params["bDodge"] = platform::Value(1);
    params["bPlanAni"] = platform::Value(1);
    params["nPlanAniCount"] = platform::Value(2);
    auto strip = platform::ParticleSystem::create(params, 1.0f, true, &random);
    strip->setTexture(tex);
    strip->setScreenHeight(kH);
    strip->setSourcePosition(560, 600);
    layer->addChild(strip);
    strip->update(0.6f);

    // Rendered once and shared by the painter and every window drawing, so a difference comes from
    // the drawing and not from the scene.
    const auto& list = scene->render();
    host::FramePainter painter(kW, kH);
    ASSERT_TRUE(painter.hasFont());
    painter.paint(list);
    const host::Picture& painted = painter.picture();
    // Drawn with the renderer's textures, edges may fall a pixel apart (the renderers round
    // quads alike but not the same): few pixels differ much, and on average the two are nearly
    // the same. Composited, the window shows the painter's very pixels.
    auto expectLikePainted = [&](const std::string& name, bool exact) {
        host::Picture shown;
        std::string error;
        // A failing ASSERT leaves only this lambda, so the loop below still goes on to the next
        // frame or way of drawing.
        ASSERT_TRUE(window->readBack(&shown, &error)) << error;
        ASSERT_EQ(shown.width, kW);
        ASSERT_EQ(shown.height, kH);
        // The pictures are written before the pixels are compared, so they are there to look at
        // when the comparison fails. The painted one is the same each time and simply overwritten.
        if (const char* folder = std::getenv("RX_TEST_PICTURES")) {
            host::writePng(shown, std::string(folder) + "/window-" + name + ".png");
            host::writePng(painted, std::string(folder) + "/window-painted.png");
        }
        long long total = 0;
        int far = 0, drawn = 0, unequal = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color4B a = shown.at(x, y), b = painted.at(x, y);
                // The largest of the three channel differences; alpha is not compared. For (200,
                // 100, 50) against (190, 140, 50) d is 40: it adds 40 to total and counts as
                // unequal, but not as far.
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                total += d;
                if (d > 64) ++far;
                if (d > 0) ++unequal;
                if (b.r || b.g || b.b) ++drawn;
            }
        // Two black frames would agree perfectly. More than 100,800 of the 1,008,000 painted
        // pixels must therefore be other than black.
        EXPECT_GT(drawn, kW * kH / 10) << name << ": the frame is not empty";
        if (exact) {
            EXPECT_EQ(unequal, 0) << name << ": pixels unlike the painter's";
        }
        // Fewer than 5,040 pixels, half a percent, may differ by more than 64; the mean below
        // catches a slight shift over the whole frame that this count misses.
        EXPECT_LT(far, kW * kH / 200) << name << ": pixels far apart";
        EXPECT_LT(static_cast<double>(total) / (kW * kH), 2.0) << name << ": mean difference";
    };
    // The first frame uploads the textures and labels; later ones draw from them.
    const struct {
        host::WindowDrawing drawing;
        const char* name;
        bool composited;
    } ways[] = {{host::WindowDrawing::Auto, "auto", true},
                {host::WindowDrawing::Textures, "textures", false},
                {host::WindowDrawing::Composited, "composited", true}};
    for (const auto& way : ways) {
        window->setDrawing(way.drawing);
        // Checks which way was really taken before its pixels are judged: with the software
        // renderer Auto has to settle on compositing, and the exact comparison depends on that.
        ASSERT_EQ(window->drawer().composited(), way.composited) << way.name;
        EXPECT_TRUE(window->drawer().hasFont()) << way.name;
        window->draw(list);
        expectLikePainted(std::string(way.name) + "-first-frame", way.composited);
        window->draw(list);
        window->draw(list);
        expectLikePainted(std::string(way.name) + "-steady-frame", way.composited);
    }
}

// What the director hands a layer: touches with their engine locations, keys.
struct Heard {
    // One entry for each call of a handler, so the size counts deliveries, not fingers; the
    // fingers of one call are in the inner vector.
    std::vector<std::pair<platform::TouchPhase, std::vector<Vec2>>> touches;
    // The flag is true for a press and false for a release.
    std::vector<std::pair<platform::KeyCode, bool>> keys;
};

// Counts the switches to background and foreground, so that a repeated notification shows as a 2.
class FakeApp : public platform::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

// The steps share one window and one record. Each either clears what was heard before or counts
// from a list nothing has touched yet, so a step put in between must clear up after itself.
TEST_F(WindowHostTest, MouseKeysTextAndFocusReachTheGameAsTheEngineHandsThem) {
    platform::Director* director = platform::Director::getInstance();
    director->runWithScene(scene);
    Heard heard;
    auto record = [&](platform::TouchPhase phase) {
        // The phase is captured by value because it is record's parameter and gone by the time the
        // handler runs; heard is captured by reference and must outlive the listener.
        return [&heard, phase](const std::vector<platform::Touch*>& touches) {
            std::vector<Vec2> at;
            // Locations are copied out during the call, so the record does not depend on the Touch
            // objects afterwards.
            for (platform::Touch* t : touches) at.push_back(t->getLocation());
            heard.touches.emplace_back(phase, at);
        };
    };
    platform::TouchHandlers touches;
    touches.began = record(platform::TouchPhase::Began);
    touches.moved = record(platform::TouchPhase::Moved);
    touches.ended = record(platform::TouchPhase::Ended);
    director->setTouchListener(layer.get(), touches);
    platform::KeyHandlers keys;
    keys.pressed = [&](platform::KeyCode c) { heard.keys.emplace_back(c, true); };
    keys.released = [&](platform::KeyCode c) { heard.keys.emplace_back(c, false); };
    director->setKeyboardListener(layer.get(), keys);
    FakeApp app;
    window->setApplication(&app);

    // The left button is a finger; view y from the top becomes engine y from the bottom.
    window->pushMouseButton(100, 200, true);
    window->pushMouseMotion(100, 260);
    window->pushMouseButton(100, 260, false);
    // The push calls only queue events; the handlers run while the queue is pumped, so the checks
    // have to come after this.
    window->pumpEvents();
    ASSERT_EQ(heard.touches.size(), 3u);
    EXPECT_EQ(heard.touches[0].first, platform::TouchPhase::Began);
    // 200 from the top of a view 1400 high is 1200 from the bottom.
    EXPECT_EQ(heard.touches[0].second[0].y, kH - 200);
    EXPECT_EQ(heard.touches[1].first, platform::TouchPhase::Moved);
    EXPECT_EQ(heard.touches[1].second[0].y, kH - 260);
    EXPECT_EQ(heard.touches[2].first, platform::TouchPhase::Ended);

    // The right button held is a pinch: two fingers either side, spreading as it drags right.
    heard.touches.clear();
    window->pushMouseButton(360, 700, true, SDL_BUTTON_RIGHT);
    window->pushMouseMotion(400, 700);
    window->pushMouseButton(400, 700, false, SDL_BUTTON_RIGHT);
    window->pumpEvents();
    ASSERT_EQ(heard.touches.size(), 3u);
    ASSERT_EQ(heard.touches[0].second.size(), 2u);
    ASSERT_EQ(heard.touches[1].second.size(), 2u);
    // The left finger is expected first, so the distance is positive and grows with the drag;
    // swapped fingers would make it shrink and fail the check.
    const float before = heard.touches[0].second[1].x - heard.touches[0].second[0].x;
    const float spread = heard.touches[1].second[1].x - heard.touches[1].second[0].x;
    EXPECT_GT(spread, before);
    EXPECT_EQ(heard.touches[2].first, platform::TouchPhase::Ended);

    // The wheel drags the list under the pointer, a step a frame.
    heard.touches.clear();
    // The wheel event built here carries no position, so the pointer itself is put over the middle
    // of the view first.
    SDL_WarpMouseInWindow(window->window(), 360, 700);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(window->window());
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    // The drag is spread over frames, and each pump stands for one. Ten are enough for it to
    // begin, move and end.
    for (int i = 0; i < 10; ++i) window->pumpEvents();
    ASSERT_GE(heard.touches.size(), 3u);
    EXPECT_EQ(heard.touches.front().first, platform::TouchPhase::Began);
    EXPECT_EQ(heard.touches.back().first, platform::TouchPhase::Ended);
    EXPECT_NE(heard.touches.front().second[0].y, heard.touches.back().second[0].y);

    // Escape is the back key.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window->window());
        // Only the key symbol is filled in, not the scancode, so the host has to recognise the key
        // by its symbol.
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    }
    window->pumpEvents();
    ASSERT_EQ(heard.keys.size(), 2u);
    EXPECT_EQ(heard.keys[0], std::make_pair(platform::KeyCode::Back, true));
    EXPECT_EQ(heard.keys[1], std::make_pair(platform::KeyCode::Back, false));

    // Typed text goes into the field on screen; Backspace edits it there, not the game.
    auto field = platform::TextField::create(platform::Size(300, 60), "back.png");
    // The test never touches the field to focus it; the typed text alone has to start the editing
    // that is checked below.
    layer->addChild(field);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = SDL_GetWindowID(window->window());
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Hé");
    SDL_PushEvent(&typed);
    window->pumpEvents();
    // The scheduler's pending work is run after the pump and before the field is looked at, as a
    // frame of the game would.
    platform::Scheduler::getInstance()->runPending();
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->getText(), "Hé");
    // Emptied so that the check after Backspace speaks only of that key.
    heard.keys.clear();
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.windowID = SDL_GetWindowID(window->window());
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&backspace);
    window->pumpEvents();
    platform::Scheduler::getInstance()->runPending();
    // The é takes two bytes in UTF-8, so Backspace has to remove a whole character; dropping one
    // byte would leave a broken text.
    EXPECT_EQ(field->getText(), "H");
    EXPECT_TRUE(heard.keys.empty());

    // Focus lost and regained: the application's background and foreground, once each.
    for (const Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->window());
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    // Three events but two changes: the second loss finds the application already in the
    // background and must not be passed on.
    window->pumpEvents();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);

    // Closing the window asks the host to end.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->pumpEvents();
    EXPECT_TRUE(window->closeRequested());
    // The handlers refer to heard, a local of this test, so the director must let go of them
    // before it goes out of scope.
    director->removeTarget(layer.get());
}

}  // namespace
