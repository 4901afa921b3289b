/*
 * Keeps one shared renderer and turns draw calls into nodes taken from pools on a scene layer.
 * State set beforehand (colour, alpha, tint, size, rotation, clip, shader) is read at the moment
 * of each draw, so setters must come before the draw they are meant for. setupArrays attaches the
 * pools to a layer; each image or text draw then takes the next pooled node and gives it a rising
 * z value, and removeUnusedSprite ends the frame by hiding leftovers and restarting the counters.
 * Image sheets live in a fixed set of slots with use counts and locks, and addVertices draws from
 * them through RXGid::textureOf.
 */
#include "graphics/RXGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/PluginAdMob.h"
#include "engine/RXFile.h"
#include "engine/RXInteger.h"
#include "engine/RXUtil.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {

RXGraphics* g_instance = nullptr;

// The screen size and design width the renderer was made for (Instance() asks for none).
struct MadeFor {
    int width = 0;
    int height = 0;
    float designWidth = 0.0f;
    bool operator==(const MadeFor&) const = default;
};
MadeFor g_madeFor;

// Off the scene and off the engine's string and unit tables, before the renderer goes.
void detachFromEngine(RXGraphics* g) {
    // The layer goes first because it still needs the pools. The two tables are taken out only
    // when they belong to this renderer, so one installed by somebody else stays.
    g->releaseLayer();
    if (RXStringTable::installed() == g) RXStringTable::install(nullptr);
    if (RXInteger::unitTable() == &g->unitTable) RXInteger::setUnitTable(nullptr);
}

// A design width of zero or less becomes kDesignWidth here, as in the constructor, so asking with
// 0 and asking with kDesignWidth compare equal and do not cause a rebuild.
MadeFor madeFor(int width, int height, float designWidth) {
    return {width, height, designWidth > 0.0f ? designWidth : static_cast<float>(RXGraphics::kDesignWidth)};
}

constexpr float kPi = 3.14159265358979323846f;

// 0 for NaN and below, 255 from 1 up, truncated between; without branches, as every text and
// fill of a frame sets its colour.
unsigned char toByte(float v) {
    // Example: 0.5 gives 127.5 and is cut to 127. Both comparisons are false for NaN on the first
    // step, which is why the lower bound must be applied before the upper one.
    const float scaled = v * 255.0f;
    const float low = scaled > 0.0f ? scaled : 0.0f;
    return static_cast<unsigned char>(low < 255.0f ? low : 255.0f);
}

// A sheet file: the download folder's copy first, then the packaged resource. False when
// neither exists (the file access also refuses names that would leave the folder).
bool readSheetFile(const std::string& name, std::vector<unsigned char>* out) {
    // The loader hands over a malloc buffer and leaves its length in dataSize, so the length is
    // read before anything else is loaded and the buffer is freed here after the copy. A negative
    // length counts as empty.
    RXFile* file = RXFile::Instance();
    unsigned char* bytes = file->loadFileFromRes(name + ".gid", "res/Ani/");
    if (!bytes) return false;
    out->assign(bytes, bytes + std::max(file->dataSize, 0));
    std::free(bytes);
    return true;
}

// The rewarded ads' loading mark, which the plug-in asks the renderer to draw. Its playback
// outlives a renderer and goes at the plug-in's reset.
RXTicker* g_adLoadingTicker = nullptr;

// The plug-in calls this through the painter set in the constructor. The size is put back to 1,
// not to its earlier value, so a caller with its own animation size must set it again afterwards.
void drawAdLoading(platform::Vec2 pos, const std::function<bool()>& settle) {
    RXGraphics* g = RXGraphics::Instance();
    // Looked up by name every time: the lobby's release may have freed it and given its
    // cache slot to another animation.
    RXAnimationInfo* loading = g->findAnimation("loading");
    if (!loading) loading = g->loadAniData("loading", g->scale, true, false, true);
    if (!g_adLoadingTicker) g_adLoadingTicker = new RXTicker;
    if (settle()) g_adLoadingTicker->reset(-1);
    g->setAniSize(0.5f);
    g->drawAni(loading, pos, 0, g_adLoadingTicker);
    g->setAniSize(1.0f);
}

// The pointer is nulled so that the next drawAdLoading makes a new ticker; calling this without
// one does nothing.
void releaseAdLoading() {
    delete g_adLoadingTicker;
    g_adLoadingTicker = nullptr;
}

}  // namespace

// The renderer is made on the first call, kept while the same size and design width are asked for,
// and rebuilt otherwise. The third argument is not read. A rebuild keeps only the renderer's own
// address: pointers to its sprites, labels or sheets from before are dead.
RXGraphics* RXGraphics::Instance(int width, int height, float, float designWidth) {
    const MadeFor asked = madeFor(width, height, designWidth);
    if (!g_instance) {
        g_instance = new RXGraphics(width, height, designWidth);
        g_madeFor = asked;
    } else if (!(asked == g_madeFor)) {
        // Made before for another size: by a canvas that came first (without metrics), or by
        // an earlier test of the program. A fresh renderer of the size asked for, with none of
        // the old one's sheets and tables, made in the same place: every canvas keeps the
        // renderer's address from its making (the request client among them), and they all
        // draw on the fresh one.
        RXGraphics* g = g_instance;
        detachFromEngine(g);
        g_instance = nullptr;
        g->~RXGraphics();
        // Placement new reuses the storage of the first allocation, so the plain delete in
        // destroyInstance still matches it. The old object must be fully destroyed before this
        // line.
        g_instance = ::new (static_cast<void*>(g)) RXGraphics(width, height, designWidth);
        g_madeFor = asked;
    }
    return g_instance;
}

// Returns whatever renderer exists, whatever its size. When it has to make one, the size is 0 by
// 0, so a later call with real dimensions differs from g_madeFor and rebuilds it.
RXGraphics* RXGraphics::Instance() {
    if (!g_instance) {
        g_instance = new RXGraphics(0, 0, kDesignWidth);
        g_madeFor = madeFor(0, 0, kDesignWidth);
    }
    return g_instance;
}

bool RXGraphics::hasInstance() { return g_instance != nullptr; }

void RXGraphics::destroyInstance() {
    RXGraphics* g = g_instance;
    if (!g) return;
    detachFromEngine(g);
    // Cleared before the delete, so hasInstance already answers false while the destructor runs.
    g_instance = nullptr;
    delete g;
}

// The order matters: computeMetrics reads designWidth, and pressOffset reads the scale that
// computeMetrics sets.
RXGraphics::RXGraphics(int w, int h, float design) {
    designWidth = design > 0.0f ? design : static_cast<float>(kDesignWidth);

    std::string stored = platform::UserDefault::getInstance()->getStringForKey("LANGUAGE", "1");
    languageIndex = RXUtil::StringToInt(stored);
    setLanguage(languageIndex);
    stringBaseName = "string_etc";

    computeMetrics(w, h);
    pressOffset = 2.0f * scale;
    battleTimeScale = screenTimeScale = 1.0f;
    frameTime = 0.0f;

    setColor(0, 0, 0);
    setAlphaF(1.0f);
    for (int i = 0; i < 360; ++i) {
        // The table is turned by 90 degrees: index 0 is (0, 1), index 90 is (-1, 0) and index 180
        // is (0, -1), up to rounding. Callers index it with whole degrees from 0 to 359.
        float a = static_cast<float>(i + 90) * kPi / 180.0f;
        unitVectors[static_cast<std::size_t>(i)] = platform::Vec2(std::cos(a), std::sin(a));
    }

    backTexture = platform::TextureCache::getInstance()->addImage("back.png");
    grayProgram = makeProgram("gray.vsh", "gray.fsh");
    normalProgram = makeProgram("normal.vsh", "normal.fsh");
    whiteProgram = makeProgram("normal.vsh", "white.fsh");
    colorMatrixProgram = makeProgram("normal.vsh", "colorMatrix.fsh");
    // The gray and white states are shared by all sprites that use them, so a uniform set on one
    // of them would show on each such sprite. Per-sprite colour goes through ownProgram instead.
    colorMatrixState = platform::GLProgramState::create(colorMatrixProgram);
    grayState = platform::GLProgramState::create(grayProgram);
    whiteState = platform::GLProgramState::create(whiteProgram);

    // The number texts read their unit suffixes, and the duration texts their words, from
    // the renderer's tables.
    unitTable.load("unit_desc", 0);
    RXInteger::setUnitTable(&unitTable);
    RXStringTable::install(this);
    PluginAdMob::Instance()->setLoadingPainter({drawAdLoading, releaseAdLoading});
    drawEnabled = true;
}

void RXGraphics::computeMetrics(int w, int h) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    // The halving is done on integers, so an odd width such as 721 gives a centre of 360, not
    // 360.5.
    centerX = static_cast<float>(w / 2);
    centerY = static_cast<float>(h / 2);
    // A screen at least as wide in proportion as the design is scaled by its height, a narrower
    // one by its width. A size of 0 by 0 skips both divisions and gets scale 1.
    if (h > 0 && width / height >= static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight))
        scale = height / static_cast<float>(kDesignHeight);
    else if (w > 0)
        scale = width / designWidth;
    else
        scale = 1.0f;

    // Up to 180 scaled units of the height beyond 1280 are taken off again. At scale 1, heights of
    // 1280 and 1400 both give 780, while 1600 gives 1100 - 180 = 920.
    upperAreaHeight = height - 500.0f * scale;
    if (height > 1280.0f * scale) upperAreaHeight -= std::min(height - 1280.0f * scale, 180.0f * scale);
    upperAreaCenterY = upperAreaHeight / 2.0f;

    // Every point starts at the screen centre, and only the x of points 1 to 4 moves on a wide
    // screen. At scale 1 and width 1424, e is 400: points 1 and 2 sit 50 left and right of the
    // centre, points 3 and 4 sit 100 away.
    referencePoints.fill(platform::Vec2(centerX, centerY));
    if (width > 1024.0f) {
        float e = width - 1024.0f * scale;
        referencePoints[1].x = centerX - e / 8.0f;
        referencePoints[2].x = centerX + e / 8.0f;
        referencePoints[3].x = centerX - e / 4.0f;
        referencePoints[4].x = centerX + e / 4.0f;
    }
}

std::shared_ptr<platform::GLProgram> RXGraphics::makeProgram(const std::string& vsh, const std::string& fsh) const {
    auto program = platform::GLProgram::createWithFilenames(vsh, fsh);
    // Attribute locations take effect only when a program is linked, so the three bindings must
    // come before link(), and the uniforms can be looked up only after it.
    program->bindAttribLocation(platform::GLProgram::ATTRIBUTE_NAME_POSITION,
                                platform::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(platform::GLProgram::ATTRIBUTE_NAME_COLOR, platform::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(platform::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                platform::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
    return program;
}

// --- Draw state

void RXGraphics::setColorF(float r, float g, float b) {
    // The floats are kept as given, even outside 0 to 1, while the bytes are clamped by toByte.
    colorF[0] = r;
    colorF[1] = g;
    colorF[2] = b;
    colorBytes[0] = toByte(r);
    colorBytes[1] = toByte(g);
    colorBytes[2] = toByte(b);
    colorWord = (colorBytes[0] << 16) | (colorBytes[1] << 8) | colorBytes[2];
    for (int i = 0; i < 3; ++i) fillBytes[i] = colorBytes[i];
}

void RXGraphics::setColor(int r, int g, int b) {
    // Components wrap instead of clamping: 256 becomes 0 and -1 becomes 255. The floats divide by
    // 256, so a byte of 255 gives about 0.996, whereas setColorF(1, 1, 1) gives exactly 1.
    colorBytes[0] = static_cast<unsigned char>(r & 0xFF);
    colorBytes[1] = static_cast<unsigned char>(g & 0xFF);
    colorBytes[2] = static_cast<unsigned char>(b & 0xFF);
    for (int i = 0; i < 3; ++i) {
        fillBytes[i] = colorBytes[i];
        colorF[i] = static_cast<float>(colorBytes[i]) / 256.0f;
    }
    colorWord = (colorBytes[0] << 16) | (colorBytes[1] << 8) | colorBytes[2];
    for (int i = 0; i < 3; ++i) fillBytes[i] = colorBytes[i];
}

void RXGraphics::setColor(int rgb) { setColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void RXGraphics::setAlphaF(float a) {
    // std::clamp passes NaN through, since its comparisons are false, so the test after it is
    // needed before the conversion to a byte.
    alphaF = std::clamp(a, 0.0f, 1.0f);
    if (std::isnan(alphaF)) alphaF = 0.0f;
    alphaByte = static_cast<unsigned char>(alphaF * 255.0f);
}

void RXGraphics::setAlpha(int a) {
    // Only the low 8 bits count: 300 becomes 44, not 255.
    alphaByte = static_cast<unsigned char>(a & 0xFF);
    alphaF = static_cast<float>(alphaByte) / 256.0f;
}

void RXGraphics::setARGB(int argb) {
    // The shifts work on an unsigned value, so an alpha of 0x80 or more, which makes the int
    // negative, brings no sign bits along. alphaF and fillBytes keep their values: the new alpha
    // reaches texts, which read alphaByte, but not images, which multiply by alphaF.
    const unsigned int v = static_cast<unsigned int>(argb);
    colorBytes[0] = static_cast<unsigned char>((v >> 16) & 0xFF);
    colorBytes[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
    colorBytes[2] = static_cast<unsigned char>(v & 0xFF);
    for (int i = 0; i < 3; ++i) colorF[i] = static_cast<float>(colorBytes[i]) / 256.0f;
    colorWord = static_cast<int>(v & 0xFFFFFF);
    alphaByte = static_cast<unsigned char>((v >> 24) & 0xFF);
}

void RXGraphics::setAniColor(int r, int g, int b) {
    // addVertices multiplies by the tint whether or not tintOn is set, so 255 here dims a channel
    // slightly, to 255/256. Use setAniColorF(1, 1, 1) for an exact neutral tint.
    tint[0] = static_cast<float>(r) / 256.0f;
    tint[1] = static_cast<float>(g) / 256.0f;
    tint[2] = static_cast<float>(b) / 256.0f;
    tintOn = r < 255 || g < 255 || b < 255;
}

void RXGraphics::setAniColorF(float r, float g, float b) {
    tint[0] = r;
    tint[1] = g;
    tint[2] = b;
    tintOn = r != 1.0f || g != 1.0f || b != 1.0f;
}

void RXGraphics::setAniSize(float s) {
    aniSize = s;
    // The flag only decides whether addVertices scales an object's offset; the sprite's own scale
    // is multiplied by aniSize in either case.
    aniSizeOn = s != 1.0f;
}

void RXGraphics::setAniRotate(float degrees) {
    aniRotate = degrees;
    aniRotateOn = degrees != 0.0f;
}

// An index out of range falls back to 0, which addVertices treats as no costume.
void RXGraphics::setAniCostume(int c) { costumeIndex = (c < 0 || c > kMaxCostume) ? 0 : c; }

void RXGraphics::setScrollRect(float x, float y, float w, float h) {
    scrollRect[0] = x;
    scrollRect[1] = y;
    scrollRect[2] = w;
    scrollRect[3] = h;
}

float RXGraphics::GetHorAlign(float w, int align) {
    // The low four bits hold the horizontal alignment and the next four the vertical one, which
    // GetVerAlign reads. For 0x21, this gives half the width and GetVerAlign the full height.
    switch (align & 0xF) {
        case 2:
            return w;
        case 1:
            return w / 2.0f;
        default:
            return 0.0f;
    }
}

float RXGraphics::GetVerAlign(float h, int align) {
    switch (align & 0xF0) {
        case 0x20:
            return h;
        case 0x10:
            return h / 2.0f;
        default:
            return 0.0f;
    }
}

// --- Clip

void RXGraphics::setClip(float x, float y, float w, float h, unsigned char save) {
    if (save) {
        savedClip[0] = x;
        savedClip[1] = y;
        savedClip[2] = w;
        savedClip[3] = h;
    }
    // Edges are cut to the screen, not moved: with a factor of 1, x = -10 and w = 50 leave 0 to
    // 40. The inner max keeps the upper bound of the clamp from falling below its lower bound,
    // which std::clamp requires.
    const float f = clipFactor;
    clipLeft = std::max(0.0f, f * x);
    clipRight = std::clamp(f * (x + w), 0.0f, std::max(0.0f, f * width));
    clipTop = std::max(0.0f, f * y);
    clipBottom = std::clamp(f * (y + h), 0.0f, std::max(0.0f, f * height));
    // Input runs downwards from the top, the scissor rectangle upwards from the bottom. With a
    // factor of 1 and a height of 1280, y = 100 and h = 200 give a scissor bottom of 1280 - 300 =
    // 980.
    scissorRect = platform::Rect(clipLeft, f * height - clipBottom, clipRight - clipLeft, clipBottom - clipTop);
    // Nothing is clipped yet: the next sprite or label drawn picks the rectangle up and clears
    // this flag.
    clipPending = true;
    clipEnabled = true;
}

// This also saves the full screen as the saved clip, replacing an earlier one.
void RXGraphics::reSetClip() { setClip(0.0f, 0.0f, width, height, 1); }

// --- Pools

void RXGraphics::setupArrays(platform::Layer* sceneLayer) {
    // On a change of scene the pooled sprites move to the new layer. The labels and polygon nodes
    // are dropped while the layer member still names the old one, because releaseFontPools removes
    // them from there.
    if (layer != sceneLayer) {
        for (auto& pooled : sprites) {
            if (layer) layer->removeChild(pooled.sprite.get(), false);
            if (sceneLayer) sceneLayer->addChild(pooled.sprite, 0);
        }
        releaseFontPools();
    }
    layer = sceneLayer;
    for (auto& pooled : sprites) pooled.sprite->setVisible(false);
    spritesUsed = spritesUsedLast = 0;
    // This must follow the assignment of the layer, since new labels are added to it. It rebuilds
    // the font pools even when the layer is unchanged, so label pointers do not survive a call to
    // setupArrays.
    loadFont(fontFileForLanguage());
    setClip(0.0f, 0.0f, width, height, 1);
}

void RXGraphics::releaseLayer() {
    // Everything attached is removed before the layer is forgotten. The sprites stay in their pool
    // for the next setupArrays, while the labels and polygon nodes are destroyed.
    releaseAllParticleEmitter();
    releaseFontPools();
    if (layer)
        for (auto& pooled : sprites) layer->removeChild(pooled.sprite.get(), false);
    layer = nullptr;
}

void RXGraphics::addSpriteStack() {
    PooledSprite pooled;
    pooled.sprite = platform::Sprite::create();
    pooled.sprite->setRotation(0.0f);
    pooled.sprite->setOpacityModifyRGB(true);
    pooled.sprite->setVisible(false);
    // The tag is the sprite's index in the pool; setShader relies on it to find the entry.
    pooled.sprite->setTag(static_cast<int>(sprites.size()));
    // Every sprite has a program of its own, so its colour uniform touches no other sprite.
    pooled.ownProgram = platform::GLProgramState::create(makeProgram("normal.vsh", "colorMatrix.fsh"));
    pooled.sprite->setGLProgramState(pooled.ownProgram);
    pooled.shaderType = 0;
    if (layer) layer->addChild(pooled.sprite, 0);
    sprites.push_back(std::move(pooled));
}

platform::Sprite* RXGraphics::nextSprite() {
    while (spritesUsed >= static_cast<int>(sprites.size())) addSpriteStack();
    // The slot is not taken here: until the caller raises spritesUsed, another call returns the
    // same sprite.
    platform::Sprite* sprite = sprites[static_cast<std::size_t>(spritesUsed)].sprite.get();
    nameNode(sprite);
    return sprite;
}

void RXGraphics::setShader(platform::Sprite* sprite, int type) {
    if (!sprite) return;
    // A node from elsewhere can carry a tag that happens to be in range, so the pointer is
    // compared too, and anything that is not a pooled sprite is ignored.
    int index = sprite->getTag();
    if (index < 0 || index >= static_cast<int>(sprites.size()) ||
        sprites[static_cast<std::size_t>(index)].sprite.get() != sprite)
        return;
    setPooledShader(sprites[static_cast<std::size_t>(index)], type);
}

void RXGraphics::setPooledShader(PooledSprite& pooled, int type) {
    platform::Sprite* sprite = pooled.sprite.get();
    // Every image draw comes here and nearly always finds the program in place: a copy of
    // the shared pointer (two atomic counts) only when it changes.
    auto use = [sprite](const std::shared_ptr<platform::GLProgramState>& program) {
        // The program is compared on the sprite itself, not through shaderType, so a program set
        // on it from outside is noticed and replaced.
        if (sprite->getGLProgramState() != program) sprite->setGLProgramState(program);
    };
    switch (type) {
        case 0:
            use(pooled.ownProgram);
            break;
        case 1:
            use(grayState);
            break;
        case 2:
            use(whiteState);
            break;
        case 3:
            break;  // the blur program is never made; the sprite keeps its program
        default:
            return;
    }
    pooled.shaderType = type;
}

void RXGraphics::removeUnusedSprite() {
    auto sweep = [](auto& pool, int& used, int& last, auto hide) {
        // Only nodes shown last frame and not reused now need hiding: with 10 then and 7 now,
        // entries 7 to 9 are hidden and 7 becomes the new last count. The limit by pool size
        // covers a pool that has shrunk since.
        int end = std::min(last, static_cast<int>(pool.size()));
        for (int i = used; i < end; ++i) hide(pool[static_cast<std::size_t>(i)]);
        last = used;
        used = 0;
    };
    sweep(sprites, spritesUsed, spritesUsedLast, [](PooledSprite& p) { p.sprite->setVisible(false); });
    sweep(outlinedLabels, outlinedUsed, outlinedUsedLast, [](auto& l) { l->setVisible(false); });
    sweep(plainLabels, plainUsed, plainUsedLast, [](auto& l) { l->setVisible(false); });
    sweep(polygonNodes, polygonsUsed, polygonsUsedLast, [](auto& n) { n->setVisible(false); });

    // Restarting both counters gives each frame the same z range, so order on screen follows
    // drawing order.
    zNormal = kNormalZStart;
    zBack = kBackZStart;

    // Colour and tint start each frame white. Alpha, shader type, size, rotation and costume are
    // not reset here and carry over into the next frame.
    colorBytes[0] = colorBytes[1] = colorBytes[2] = 255;
    fillBytes[0] = fillBytes[1] = fillBytes[2] = 255;
    colorWord = 0xFFFFFF;
    colorF[0] = colorF[1] = colorF[2] = 1.0f;
    tintOn = false;
    tint[0] = tint[1] = tint[2] = 1.0f;

    marqueeOffset -= frameTime * 100.0f * scale;
}

// --- Image objects

void RXGraphics::addVertices(RXGid* sheet, RXAniObjInfo* object, float x, float y, bool current) {
    if (!drawEnabled || !sheet || !object) return;
    // The index comes from the animation file and may name no image of this sheet; the object is
    // then left out and no sprite is used up.
    int index = object->image;
    if (index < 0 || index >= sheet->count || static_cast<std::size_t>(index) >= sheet->images.size()) return;

    const RXImage* base = sheet->images[static_cast<std::size_t>(index)].get();
    if (costumeIndex > 0 && base->hasCostumeTable &&
        static_cast<std::size_t>(costumeIndex) < base->costumeTable.size()) {
        // The table belongs to the image the object names. The chosen entry replaces the index for
        // the texture, anchor, blend mode and depth alike, while position and scale still come
        // from the object.
        int costume = base->costumeTable[static_cast<std::size_t>(costumeIndex)];
        // A costume entry that names no image of the sheet keeps the image.
        if (costume != -1 && costume >= 0 && costume < sheet->count) index = costume;
    }
    const RXImage* image = sheet->images[static_cast<std::size_t>(index)].get();

    bool flipX = false;
    bool flipY = false;
    float r, g, b, brightness, alpha, rotation, scaleX, scaleY, ox, oy;
    // Without current, the transform is worked out here from the object's own values and the
    // animation state. With current, the already computed world position and cur values are used,
    // and only size, tint, alpha, brightness and flip are applied on top.
    if (!current) {
        rotation = object->rotation;
        ox = object->x;
        oy = object->y;
        if (aniSizeOn) {
            ox *= aniSize;
            oy *= aniSize;
        }
        if (aniRotateOn) {
            // The distance grows with the square root of the size, not the size.
            float distance = std::sqrt(aniSize * (object->x * object->x + object->y * object->y));
            // This replaces the offset scaled above instead of adding to it. For an object at (3,
            // 4) and a size of 4, the distance is sqrt(4 * 25) = 10.
            float angle = aniRotate * kPi / 180.0f + std::atan2(object->y, object->x);
            ox = distance * std::cos(angle);
            oy = distance * std::sin(angle);
            rotation = aniRotate + object->rotation;
        }
        scaleX = object->scaleX * aniSize * sheet->loadScale;
        scaleY = object->scaleY * aniSize * sheet->loadScale;
        alpha = alphaF * object->alpha;
        r = object->curRed * tint[0];
        g = object->curGreen * tint[1];
        b = object->curBlue * tint[2];
        brightness = object->brightness * brightnessFactor;
        // Mirroring happens after the turn, so the offset, the image and the sense of rotation are
        // reversed together.
        if (aniFlip) {
            ox = -ox;
            flipX = !object->flipX;
            if (rotation != 0.0f) rotation = -rotation;
        } else {
            flipX = object->flipX;
        }
    } else {
        rotation = object->curRotation;
        ox = object->worldX;
        oy = object->worldY;
        alpha = alphaF * object->curAlpha;
        brightness = object->curBrightness * brightnessFactor;
        scaleX = object->curScaleX * sheet->loadScale * aniSize;
        scaleY = object->curScaleY * sheet->loadScale * aniSize;
        r = object->curRed * tint[0];
        g = object->curGreen * tint[1];
        b = object->curBlue * tint[2];
        // An object flipped by itself and again by the animation ends up unflipped.
        flipX = object->flipX != aniFlip;
    }
    flipY = object->flipY;

    platform::Sprite* sprite = nextSprite();
    // The reference is taken only after nextSprite, which may grow the vector and move its
    // entries.
    PooledSprite& pooled = sprites[static_cast<std::size_t>(spritesUsed)];
    setPooledShader(pooled, shaderType);

    // A tilted object uses the 3D rotation for its tilt, so its flat rotation moves to the quad,
    // with the sign reversed. The untilted case clears the quad rotation, which a reused sprite
    // may still carry.
    if (object->tiltX == 0 && object->tiltY == 0) {
        sprite->setQuadRotation(0.0f);
        sprite->setRotation3D(platform::Vec3{0.0f, 0.0f, rotation});
    } else {
        sprite->setQuadRotation(-rotation);
        sprite->setRotation3D(
            platform::Vec3{static_cast<float>(object->tiltX), static_cast<float>(-object->tiltY), 0.0f});
    }

    static const std::shared_ptr<platform::Texture2D> kNoTexture;
    std::array<float, 4> rect{};
    // For a packed sheet this is the shared picture and the image's part of it. When it gives null
    // the rectangle stays all zero, and the sprite gets no texture instead of the one from its
    // last use.
    const std::shared_ptr<platform::Texture2D>* texture = sheet->textureOf(index, &rect);
    sprite->setTexture(texture ? *texture : kNoTexture);
    sprite->setTextureRect(platform::Rect(rect[0], rect[1], rect[2], rect[3]));

    // The anchor is mirrored with the image, so 0.25 becomes 0.75 and the same point of the
    // picture stays on the position.
    sprite->setAnchorPoint(
        platform::Vec2(flipX ? 1.0f - image->anchorX : image->anchorX, flipY ? 1.0f - image->anchorY : image->anchorY));
    // Callers count y downwards from the top, the layer upwards from the bottom.
    sprite->setPosition(ox + x, height - y - oy);
    sprite->setScale(scaleX, scaleY);
    sprite->setFlippedX(flipX);
    sprite->setFlippedY(flipY);
    sprite->setOpacity(toByte(alpha));
    sprite->setVisible(true);

    // The normal program takes the colour as floats through its own uniform, so values above 1 and
    // the brightness get through, and the sprite colour stays white. The other programs get the
    // colour as clamped bytes, without the brightness.
    if (shaderType == 0) {
        sprite->setColor(platform::Color3B{255, 255, 255});
        pooled.ownProgram->setUniformVec4(platform::GLProgram::colorMulLocation(), platform::Vec4{r, g, b, brightness});
    } else {
        sprite->setColor(platform::Color3B{toByte(r), toByte(g), toByte(b)});
    }
    sprite->setBlendFunc(image->additive ? platform::BlendFunc::additive() : platform::BlendFunc::alphaPremultiplied());

    if (layer)
        layer->reorderChild(sprite, image->back ? zBack++ : zNormal++);
    else
        sprite->setLocalZOrder(image->back ? zBack++ : zNormal++);

    if (clipPending) {
        sprite->setScissorChange(clipEnabled, scissorRect);
        clipPending = false;
    }
    // Counted last, after every use of the slot index above.
    ++spritesUsed;
}

// --- String tables

void RXGraphics::loadStrData() {
    strDataLoaded = true;
    uiStringTable.release();
    // With the base name from the constructor and the code "en" this loads "string_etc_en". The
    // installed table is told of the change only after the new rows are in.
    uiStringTable.load(stringBaseName + "_" + languageCode, 0);
    if (RXStringTable::installed() == this) RXStringTable::changed();
    serverErrorTable.load("string_server_error_" + languageCode, 0);
}

std::string RXGraphics::getStrData(int row) const { return uiStringTable.getString(row); }

// --- Fonts and labels

void RXGraphics::setLanguage(int) {
    // The argument is not read: whatever index is passed, "en" is selected and index 1 is stored.
    static const char* const kCodes[] = {"kr", "en", "ct", "cs", "es", "th", "id", "de", "pt", "fr", "ru", "jp"};
    languageCode = kCodes[1];
    languageIndex = 1;
    platform::UserDefault::getInstance()->setStringForKey("LANGUAGE", std::to_string(languageIndex));
}

std::string RXGraphics::fontFileForLanguage() const {
    return languageCode == "th" ? "fonts/NotoSansThai.ttf" : "fonts/NotoSansCJK-Bold.ttc";
}

void RXGraphics::fntSetOutLine(bool on, int rgb) {
    // The flag also chooses the label pool at each draw. The colour, however, is given to labels
    // only when loadFont makes them, so a new colour shows after the next loadFont.
    outlineOn = on;
    outlineColor[0] = static_cast<unsigned char>((rgb >> 16) & 0xFF);
    outlineColor[1] = static_cast<unsigned char>((rgb >> 8) & 0xFF);
    outlineColor[2] = static_cast<unsigned char>(rgb & 0xFF);
    outlineColor[3] = 255;
}

void RXGraphics::loadFont(const std::string& fontFile) {
    releaseFontPools();
    outlinedUsed = outlinedUsedLast = 0;
    plainUsed = plainUsedLast = 0;
    auto makeLabel = [&](int outline) {
        platform::TTFConfig config{fontFile, kLabelFontSize, outline};
        auto label = platform::Label::createWithTTF(config, "", platform::TextHAlignment::LEFT, 0);
        label->setAlignment(platform::TextHAlignment::LEFT, platform::TextVAlignment::TOP);
        label->setVisible(false);
        label->setOpacityModifyRGB(true);
        // With this anchor a text's x is its horizontal centre and its y the top edge.
        label->setAnchorPoint(platform::Vec2(0.5f, 1.0f));
        label->setAdditionalKerning(-1.0f);
        label->setLineSpacing(-10.0f);
        if (outline > 0)
            label->enableOutline(platform::Color4B{outlineColor[0], outlineColor[1], outlineColor[2], outlineColor[3]},
                                 outline);
        if (layer) layer->addChild(label, 0);
        return label;
    };
    // Unlike the sprites, these pools do not grow: once a frame has used all labels of a kind,
    // further texts of that kind are not drawn.
    plainLabels.reserve(kPlainLabels);
    for (int i = 0; i < kPlainLabels; ++i) plainLabels.push_back(makeLabel(0));
    outlinedLabels.reserve(kOutlinedLabels);
    for (int i = 0; i < kOutlinedLabels; ++i) outlinedLabels.push_back(makeLabel(outlineOn ? 3 : -1));

    polygonsUsed = polygonsUsedLast = 0;
    polygonNodes.reserve(kPolygonNodes);
    for (int i = 0; i < kPolygonNodes; ++i) {
        auto node = platform::DrawNode::create(2.0f);
        node->setVisible(false);
        if (layer) layer->addChild(node, 0);
        polygonNodes.push_back(std::move(node));
    }
}

void RXGraphics::releaseFontPools() {
    if (layer) {
        for (auto& l : outlinedLabels) layer->removeChild(l.get(), false);
        for (auto& l : plainLabels) layer->removeChild(l.get(), false);
        for (auto& n : polygonNodes) layer->removeChild(n.get(), false);
    }
    outlinedLabels.clear();
    plainLabels.clear();
    polygonNodes.clear();
    // The counts go to zero with the pools, so nothing indexes an empty vector.
    outlinedUsed = outlinedUsedLast = plainUsed = plainUsedLast = polygonsUsed = polygonsUsedLast = 0;
}

void RXGraphics::freeFont() {
    releaseFontPools();
    notch = false;
}

platform::Vec2 RXGraphics::drawTFTString(float x, float y, const std::string& text, int, int, void*) {
    if (!drawEnabled || fontSize <= 0.0f) return platform::Vec2();
    auto& pool = outlineOn ? outlinedLabels : plainLabels;
    int& used = outlineOn ? outlinedUsed : plainUsed;
    if (used >= static_cast<int>(pool.size())) return platform::Vec2();
    platform::Label* label = pool[static_cast<std::size_t>(used)].get();

    // The scale is set before the box is measured, so the returned size is that of the text as
    // drawn. A zero size means that nothing was drawn.
    label->setScale(fontSize);
    label->setString(text);
    return placeTFTLabel(label, x, y, label->getBoundingBox());
}

platform::Vec2 RXGraphics::placeTFTLabel(platform::Label* label, float x, float y, const platform::Rect& box) {
    // The label must be the next unused one of the pool that outlineOn selects, because that
    // pool's count is raised below; outlineOn must not change between choosing and placing it.
    int& used = outlineOn ? outlinedUsed : plainUsed;
    platform::Vec2 result(box.size.width, box.size.height);
    label->setPosition(x, height - y);

    unsigned char r = colorBytes[0], g = colorBytes[1], b = colorBytes[2];
    // Labels do not use the gray program; their colour is averaged instead, so (30, 60, 90)
    // becomes 60 in each channel.
    if (shaderType == 1) r = g = b = static_cast<unsigned char>((r + g + b) / 3);
    label->setTextColor(platform::Color4B{r, g, b, alphaByte});
    label->setOpacity(alphaByte);
    label->setVisible(true);
    label->setLocalZOrder(zNormal++);
    if (clipPending) {
        label->setScissorChange(clipEnabled, scissorRect);
        clipPending = false;
    }
    ++used;
    return result;
}

// --- Image sheets

int RXGraphics::getGIDIdx(const std::string& name) const {
    for (int i = 0; i < kSheetSlots; ++i)
        if (gids[static_cast<std::size_t>(i)].loaded && gids[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

int RXGraphics::findEmptyGID() const {
    for (int i = 0; i < kSheetSlots; ++i)
        if (!gids[static_cast<std::size_t>(i)].loaded) return i;
    return -1;
}

int RXGraphics::loadGID(const std::string& name, float loadScale, unsigned char decodeSeparate) {
    // A sheet that is already loaded also gives -1 and gains no use, so callers must look it up
    // with getGIDIdx to tell this from a failure.
    if (getGIDIdx(name) >= 0) return -1;
    int slot = findEmptyGID();
    if (slot < 0) return -1;
    RXGid& gid = gids[static_cast<std::size_t>(slot)];
    gid.name = name;
    gid.loadScale = loadScale;
    gid.useCount += 1;
    gid.loaded = true;

    std::vector<unsigned char> file;
    if (!readSheetFile(name, &file)) {
        gid.loaded = false;
        gid.useCount = 0;
        gid.name.clear();
        return -1;
    }
    // The result of the parse is not looked at: a sheet whose bytes do not fit keeps its slot with
    // no images, and addVertices then draws nothing from it.
    gid.parse(file.data(), file.size(), decodeSeparate != 0);
    return slot;
}

void RXGraphics::freeGIDIdx(int slot, unsigned char force) {
    if (slot < 0 || slot >= kSheetSlots) return;
    RXGid& gid = gids[static_cast<std::size_t>(slot)];
    // A locked sheet is left alone even with force, and its use count does not fall either.
    if (!gid.loaded || gid.locked) return;
    gid.useCount -= 1;
    if (force || gid.useCount <= 0) gid.clear();
}

void RXGraphics::setGidLock(const std::string& name, bool lock) {
    int slot = getGIDIdx(name);
    if (slot >= 0) gids[static_cast<std::size_t>(slot)].locked = lock;
}

void RXGraphics::freeGIDResID(const std::string& name) {
    int slot = getGIDIdx(name);
    // The use count is ignored here, but the lock is respected.
    if (slot >= 0 && !gids[static_cast<std::size_t>(slot)].locked) gids[static_cast<std::size_t>(slot)].clear();
}

// An unknown name becomes slot -1, which the range check of freeLockGIDIdx turns away.
void RXGraphics::freeLockGIDResID(const std::string& name) { freeLockGIDIdx(getGIDIdx(name)); }

void RXGraphics::freeLockGIDIdx(int slot) {
    if (slot < 0 || slot >= kSheetSlots || !gids[static_cast<std::size_t>(slot)].loaded) return;
    RXGid& gid = gids[static_cast<std::size_t>(slot)];
    gid.clear();
    // A freed slot must not pass its lock on to the next sheet loaded into it.
    gid.locked = false;
}

void RXGraphics::freeGIDAll() {
    // Each sheet gives back a single use, so one with a count of 2 stays loaded with 1.
    for (int i = 0; i < kSheetSlots; ++i) freeGIDIdx(i, 0);
}

void RXGraphics::freeLockGIDAll() {
    // Frees sheets whatever their use count, but locked ones stay, since freeGIDIdx returns before
    // it looks at force.
    for (int i = 0; i < kSheetSlots; ++i) freeGIDIdx(i, 1);
}
