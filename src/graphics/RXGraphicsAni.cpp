// The renderer's animation cache (150 slots), playback of rows on tickers, and the drawing of
// the objects of a frame at each ticker level.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <type_traits>

#include "engine/RXFile.h"
#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"

namespace {

constexpr float kRXGraphicsAniPi = 3.14159265358979323846f;
constexpr int kParticleObjectSlots = RXTicker::kEmitters;
// A frame row steps at most this many frame lengths in one call, whatever speed it is given.
constexpr float kMaxStepsPerCall = 65536.0f;

bool isImage(unsigned char type) { return type == 220 || type == 254; }
bool isText(unsigned char type) { return (type >= 210 && type <= 212) || type == 215; }
bool isBoxText(unsigned char type) { return type >= 210 && type <= 212; }
bool isShape(unsigned char type) { return (type >= 252 && type <= 253) || type == RXAniObjInfo::TYPE_FILLED_RECT; }

// NaN becomes 0 because std::clamp would hand it back unchanged, so an alpha or colour computed
// from a bad number ends up as 0 and does not spread into later products.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// A millisecond counter advanced by ms, kept in 16 bits as the file's time lines are.
std::uint16_t advanced16(std::uint16_t v, double ms) {
    // The fraction is dropped at each call, and the counter wraps in both directions. 65530 + 16.7
    // truncates to 65546 and is stored as 10; 5 - 10 gives -5, which the mask turns into 65531.
    double t = std::trunc(static_cast<double>(v) + ms);
    // An infinite or NaN step leaves the counter where it was, since casting such a value to an
    // integer is undefined.
    if (!std::isfinite(t)) return v;
    // The remainder is taken before the cast so that even a huge step fits into long long.
    long long wide = static_cast<long long>(std::fmod(t, 65536.0));
    return static_cast<std::uint16_t>(wide & 0xFFFF);
}

// The first key frame whose end lies after t, -1 when none does.
int keyFrameAt(const RXAniRow& r, int t) {
    // Relies on the frames being stored by ascending end time. The comparison is strict, so an end
    // time belongs to the next frame: with ends 100 and 200, t = 99 gives 0, t = 100 gives 1 and t
    // = 200 gives -1.
    for (std::size_t i = 0; i < r.frames.size(); ++i)
        if (r.frames[i].endTime > static_cast<float>(t)) return static_cast<int>(i);
    return -1;
}

// The hold limit of a frame: its tick count while nothing extends it.
int holdLimit(int ticks, int delay) {
    // With a delay, a frame of zero ticks counts as one tick: ticks 0 and delay 3 give 4, while
    // ticks 5 and delay -2 give 3. The sum is made in 64 bits and clamped so that extreme values
    // cannot overflow an int.
    if (delay == 0) return ticks;
    long long limit = static_cast<long long>(delay) + std::max(ticks, 1);
    return static_cast<int>(std::clamp<long long>(limit, INT_MIN, INT_MAX));
}

// Stops at 255 instead of wrapping to 0, because the nested levels compare this count with the
// play count and a wrap would make a finished play look new.
std::uint8_t saturatedInc(std::uint8_t v) { return v == 255 ? v : static_cast<std::uint8_t>(v + 1); }

// One hold step of the shown frame of a frame row: the frame holds for its tick count, then the
// next one shows. True when the hold of the last frame is over; the level decides what follows.
template <class Ticker>
bool holdStep(const RXAniRow& r, Ticker* t, int delay) {
    // The frame index is used unchecked, so the caller must first make sure it lies inside the
    // row. A limit of 2 takes three calls to leave the frame: two raise holdCount to 1 and 2, the
    // third resets it and steps on. A limit of 0 or less steps at once.
    const int limit = holdLimit(r.frames[t->frame].values[9], delay);
    if (t->holdCount < limit) {
        ++t->holdCount;
        return false;
    }
    // On the last frame the ticker stays there with a fresh hold; the caller moves it to frame 0
    // or keeps it, depending on its own play count.
    t->holdCount = 0;
    if (t->frame != static_cast<int>(r.frames.size()) - 1) {
        ++t->frame;
        // The test is made at compile time so that the template also accepts ticker types that
        // have no such field.
        if constexpr (requires { t->frameChanged; }) t->frameChanged = 1;
        return false;
    }
    return true;
}

// Frame-row time: each frame length in `seconds` is one step; a row without a frame length
// steps once per advance. True as soon as a step returns true.
template <class Step>
bool runFrameSteps(const RXAniRow& r, float& seconds, Step step) {
    // Time that does not fill a whole step stays in `seconds` for the next call: with a length of
    // 0.1 s, 0.25 s makes two steps and leaves about 0.05 s. Exactly one length does not step yet,
    // because the comparison is strict.
    const float L = static_cast<float>(r.frameTime) / 1000.0f;
    if (L > 0.0f) {
        // Surplus time beyond the cap is dropped. Besides bounding the loop, this keeps the
        // subtraction effective: for a float far larger than L, seconds - L would round back to
        // the same value and the loop would not end.
        seconds = std::min(seconds, L * kMaxStepsPerCall);
        while (seconds > L) {
            seconds -= L;
            // Leaving early keeps the remaining time in `seconds`, so the steps still due are
            // taken by the following call.
            if (step()) return true;
        }
    } else if (seconds > 0.0f) {
        // The amount of time does not matter here: whatever has passed is used up by a single
        // step.
        seconds = 0.0f;
        return step();
    }
    return false;
}

// Draw-state values an object changes for its nested draw and puts back afterwards.
struct SavedState {
    // The users fill this by position, so the field order must match their initialisers. Two
    // neighbours of the same type, such as flip and tintOn, could be swapped without the compiler
    // noticing.
    float alpha, size, rotate, tint[3];
    bool flip, tintOn;
    int costume;
};

}  // namespace

// ------------------------------------------------------------------ cache

int RXGraphics::aniSlotOf(const RXAnimationInfo* info) const {
    // Turns a pointer into the array back into its index. An animation that is null or not stored
    // in the cache gives -1, and callers then skip the bookkeeping that needs a slot.
    if (!info || info < anis.data() || info >= anis.data() + kAniSlots) return -1;
    return static_cast<int>(info - anis.data());
}

int RXGraphics::findAnimationIdx(const std::string& name) const {
    // An empty name must not match, or a slot without a name could be taken for the wanted file.
    // The search looks at the name alone, so the slot it returns may not be loaded; the versions
    // that return a pointer check that.
    if (name.empty()) return -1;
    for (int i = 0; i < kAniSlots; ++i)
        if (anis[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

RXAnimationInfo* RXGraphics::findAnimation(const std::string& name) {
    int i = findAnimationIdx(name);
    return i >= 0 && anis[static_cast<std::size_t>(i)].loaded ? &anis[static_cast<std::size_t>(i)] : nullptr;
}

RXAnimationInfo* RXGraphics::findAnimation(const std::string& name, KeptAnimation* kept) {
    // The remembered slot is trusted only while it still carries the same name, since slots are
    // reused for other files. That makes the usual call one string comparison instead of a walk
    // through the cache. A failed search leaves slot at -1, so the next call searches again and
    // can find a file loaded in the meantime.
    if (kept->owner != this || kept->slot < 0 || anis[static_cast<std::size_t>(kept->slot)].name != name) {
        kept->owner = this;
        kept->slot = findAnimationIdx(name);
        if (kept->slot < 0) return nullptr;
    }
    RXAnimationInfo& a = anis[static_cast<std::size_t>(kept->slot)];
    return a.loaded ? &a : nullptr;
}

RXAnimationInfo* RXGraphics::takeAnimation(const std::string& name) {
    RXAnimationInfo* a = findAnimation(name);
    // A missing animation is loaded at the renderer's current scale, with its linked files, nested
    // objects and sheets. One that is already loaded is returned as it is, whatever scale it was
    // loaded with.
    return a ? a : loadAniData(name, scale, true, false, true);
}

RXAnimationInfo* RXGraphics::loadAniData(const std::string& name, float loadScale, bool loadLinked, bool skipNested,
                                         bool loadSheets) {
    if (name.empty()) return nullptr;
    int found = findAnimationIdx(name);
    // A name already in the cache ends the call here, and the scale and the flags passed in have
    // no effect on it. The result may be a slot whose load is still running further up the call
    // chain.
    if (found >= 0) return &anis[static_cast<std::size_t>(found)];
    int slot = -1;
    // A slot counts as free when it has no rows and is not marked as loading. The mark matters for
    // a file that itself has no rows: while its linked files load, its slot would otherwise look
    // free and be overwritten.
    for (int i = 0; i < kAniSlots && slot < 0; ++i)
        if (anis[static_cast<std::size_t>(i)].rowCount == 0 && !m_loadingAnis.test(static_cast<std::size_t>(i)))
            slot = i;
    if (slot < 0) return nullptr;
    RXAnimationInfo* info = &anis[static_cast<std::size_t>(slot)];
    if (!loadAniData(info, name, loadScale, loadLinked, skipNested, loadSheets)) return nullptr;
    initCostumeCapAnimation(info);
    return info;
}

bool RXGraphics::loadAniData(RXAnimationInfo* info, const std::string& name, float loadScale, bool loadLinked,
                             bool skipNested, bool loadSheets) {
    if (!info) return false;
    RXFile* file = RXFile::Instance();
    unsigned char* bytes = file->loadFileFromRes(name + ".gap", "res/Ani/");
    if (!bytes) return false;
    // Parsing goes into a local object, so a damaged file leaves the slot as it was and only sets
    // lastAniError.
    RXAnimationInfo parsed;
    std::string error;
    // A negative size is passed as 0, so the parser sees an empty file.
    bool ok = parsed.parse(bytes, std::max(file->dataSize, 0), name, loadScale, skipNested, &error);
    // Released before the result is checked, so that the failing and the succeeding path both give
    // the buffer back.
    std::free(bytes);
    if (!ok) {
        lastAniError = error;
        return false;
    }

    // A slot reused while it still held a file without rows gives that file's uses back.
    if (info->loaded) releaseAniResources(info, false);
    *info = std::move(parsed);
    // -1 for an animation kept outside the cache. Such a one gets no loading mark, and its links
    // to itself stay at -1.
    const int self = aniSlotOf(info);
    // From here to the reset at the end there must be no return, or the slot would stay marked and
    // could not be handed out while it has no rows.
    if (self >= 0) m_loadingAnis.set(static_cast<std::size_t>(self));

    for (int i = 0; i < info->sheetNameCount; ++i) {
        const std::string& sheet = info->sheetNames[static_cast<std::size_t>(i)];
        int slot = getGIDIdx(sheet);
        if (slot >= 0) {
            // One more use for a sheet that is already there; freeGIDIdx in the release functions
            // is the counterpart. Without loadSheets the slot is only looked up.
            if (loadSheets) gids[static_cast<std::size_t>(slot)].useCount += 1;
        } else if (loadSheets) {
            slot = loadGID(sheet, info->loadScale, 1);
        }
        info->sheetSlots[static_cast<std::size_t>(i)] = slot;
    }

    // -1 stands for no link, and linkedAni returns null for it. If linked files are not wanted,
    // this is how the whole table stays.
    info->linkedSlots.fill(-1);
    if (loadLinked) {
        for (int i = 0; i < info->linkedCount; ++i) {
            const std::string& linked = info->linkedNames[static_cast<std::size_t>(i)];
            int slot;
            // rfind with position 0 tests for a prefix, so any name beginning with "SELF" refers
            // to this animation, as does its own name written out.
            if (linked.rfind("SELF", 0) == 0 || linked == info->name) {
                slot = self;
            } else {
                // The slot received its contents before this loop, so when A links B and B links
                // back to A, the load of B finds A by name and the recursion ends.
                slot = findAnimationIdx(linked);
                if (slot < 0) {
                    loadAniData(linked, loadScale, loadLinked, false, true);
                    // The result of the load is looked up by name again, so a linked file that
                    // cannot be loaded simply leaves -1.
                    slot = findAnimationIdx(linked);
                }
            }
            info->linkedSlots[static_cast<std::size_t>(i)] = slot;
        }
    }

    for (int i = 0; i < info->particleNameCount; ++i) {
        const std::string& particle = info->particleNames[static_cast<std::size_t>(i)];
        if (particle.empty()) continue;
        int slot = loadParticleData(particle, loadScale);
        // A definition whose file is missing stays unloaded: keep no claim on its slot.
        if (slot >= 0 && !particleData[static_cast<std::size_t>(slot)].loaded) slot = -1;
        info->particleSlots[static_cast<std::size_t>(i)] = slot;
    }

    // Particle objects name their definition by the index of its name; point them at the
    // definition's cache slot (-1: nothing to show).
    std::set<int> cues;
    // This replaces each index by another kind of index in place, so it may run only once on
    // freshly parsed rows. A second pass would read cache slots as name indexes.
    for (RXAniRow& row : info->rows) {
        for (RXAniFrame& f : row.frames) {
            for (RXAniObjInfo& o : f.objects) {
                if (o.type != RXAniObjInfo::TYPE_PARTICLE) continue;
                int slot = -1;
                if (o.image >= 0 && o.image < static_cast<int>(info->particleNames.size()))
                    slot = findParticleData(info->particleNames[static_cast<std::size_t>(o.image)]);
                o.image = static_cast<short>(slot);
            }
            // The value is taken as a sound cue only from file version 'K' on and only when
            // positive. The set makes sure that a cue used by many frames is loaded once.
            if (info->version() >= 'K' && f.values[19] > 0) cues.insert(f.values[19]);
        }
    }
    // The effect's name is the number in decimal digits, so cue 12 loads the effect "12".
    for (int cue : cues) RXSound::Instance()->loadEffect(std::to_string(cue));

    if (self >= 0) m_loadingAnis.reset(static_cast<std::size_t>(self));
    // The load's own duration must not show as a jump in playback.
    frameTime = 0.0f;
    return true;
}

void RXGraphics::initCostumeCapAnimation(RXAnimationInfo* info) {
    if (!info) return;
    // The costume state belongs to this one animation. Any other file is just marked as not
    // capable and leaves the state of the costume animation alone.
    if (info->name != "Ch00_novice") {
        info->costumeCapable = false;
        return;
    }
    // Loading the costume animation starts over: the table is rebuilt and the chosen cap and wing
    // go back to their starting values, so a selection made earlier must be set again after the
    // load.
    costumeRows.clear();
    info->costumeCapable = true;
    costumeAni = info;
    costumeCapIdx = 0;
    wingIdx = -1;
    costumeRows.resize(info->rows.size());
    for (std::size_t r = 0; r < info->rows.size(); ++r) {
        const RXAniRow& row = info->rows[r];
        if (row.frames.empty()) continue;
        CostumeObjects& c = costumeRows[r];
        int caps = 0;
        // Only the first frame of a row is searched. applyCostume uses the index found here for
        // every frame of that row, so the costume objects must keep their position in the object
        // list from frame to frame.
        const auto& objects = row.frames[0].objects;
        for (std::size_t j = 0; j < objects.size(); ++j) {
            const RXAniObjInfo& o = objects[j];
            if (o.type != RXAniObjInfo::TYPE_SUB_ANIMATION || o.link >= info->linkedNames.size()) continue;
            const std::string& linked = info->linkedNames[o.link];
            const int index = static_cast<int>(j);
            if (linked == "Costume_cap") {
                // The first two caps are kept, in list order. applyCostume gives the first one
                // costumeCapIdx and the second one the number after it. Further caps are ignored;
                // for the other parts the first object wins.
                if (caps < 2) c.cap[caps++] = index;
            } else if (linked == "Costume_Weapon") {
                if (c.weapon < 0) c.weapon = index;
            } else if (linked == "Costume_Face") {
                if (c.face < 0) c.face = index;
            } else if (linked == "Back_decoration") {
                if (c.back < 0) c.back = index;
            }
        }
    }
}

void RXGraphics::releaseAniResources(RXAnimationInfo* info, bool force) {
    const int self = aniSlotOf(info);
    for (int i = 0; i < RXAnimationInfo::kMaxSheets; ++i) {
        int& slot = info->sheetSlots[static_cast<std::size_t>(i)];
        if (slot >= 0) freeGIDIdx(slot, force ? 1 : 0);
        slot = -1;
    }
    // Both tables are copied because clear() below empties the animation, while the slots are
    // still needed to release what they point to.
    std::array<int, RXAnimationInfo::kMaxLinked> linked = info->linkedSlots;
    std::array<int, RXAnimationInfo::kMaxParticleNames> particles = info->particleSlots;
    // The costume table describes the rows of this animation, so it goes together with the
    // pointer; applyCostume does nothing while the pointer is null.
    if (costumeAni == info) {
        costumeAni = nullptr;
        costumeRows.clear();
    }
    // Emptied before the linked ones are released, so a cycle of links ends here.
    info->clear();
    // A link to the animation itself is skipped, and one that leads back here through another file
    // finds the slot already cleared, where freeAniData returns at once.
    for (int slot : linked)
        if (slot >= 0 && slot != self && slot < kAniSlots) freeAniData(&anis[static_cast<std::size_t>(slot)], force);
    for (int slot : particles)
        if (slot >= 0 && slot < kParticleSlots) freeParticleData(&particleData[static_cast<std::size_t>(slot)]);
}

// Gives back one use. The slot is emptied when the count reaches zero, or regardless of the count
// when freeSheetsToo is set. A locked animation is left alone entirely, without even lowering its
// count, so it has to be unlocked before it can go.
void RXGraphics::freeAniData(RXAnimationInfo* info, bool freeSheetsToo) {
    if (!info || info->locked || info->rowCount == 0 || !info->loaded) return;
    if (findAnimationIdx(info->name) < 0) return;
    info->loadCount -= 1;
    if (!freeSheetsToo && info->loadCount != 0) {
        const int self = aniSlotOf(info);
        for (int i = 0; i < info->sheetNameCount; ++i) {
            int slot = info->sheetSlots[static_cast<std::size_t>(i)];
            if (slot >= 0) freeGIDIdx(slot, 0);
        }
        for (int i = 0; i < info->linkedCount; ++i) {
            int slot = info->linkedSlots[static_cast<std::size_t>(i)];
            if (slot >= 0 && slot != self) freeAniData(&anis[static_cast<std::size_t>(slot)], false);
        }
        for (int i = 0; i < info->particleNameCount; ++i) {
            int slot = info->particleSlots[static_cast<std::size_t>(i)];
            if (slot >= 0) freeParticleData(&particleData[static_cast<std::size_t>(slot)]);
        }
        info->linkedNames.clear();
        info->particleNames.clear();
        info->linkedCount = info->particleNameCount = 0;
        info->linkedSlots.fill(-1);
        info->particleSlots.fill(-1);
        return;
    }
    releaseAniResources(info, freeSheetsToo);
}

void RXGraphics::lockAni(RXAnimationInfo* info, bool lock) {
    if (!info || !info->loaded) return;
    // Set before the links are followed, because the recursion visits only animations whose state
    // differs. With A and B linking each other, B finds A already changed and stops. A linked
    // animation that already has the wanted state is not entered, so its own links are not visited
    // through it.
    info->locked = lock;
    for (const std::string& sheet : info->sheetNames) setGidLock(sheet, lock);
    for (const std::string& linked : info->linkedNames) {
        RXAnimationInfo* other = findAnimation(linked);
        if (other && other->locked != lock) lockAni(other, lock);
    }
}

// True for the same animation or for two that link to a common slot. Unused entries are skipped,
// because otherwise two animations without links would match on -1. That one links directly to the
// other is not a match by itself.
bool RXGraphics::isInAni(const RXAnimationInfo* a, const RXAnimationInfo* b) const {
    if (!a || !b) return false;
    if (a == b) return true;
    for (int x : a->linkedSlots)
        if (x >= 0)
            for (int y : b->linkedSlots)
                if (x == y) return true;
    return false;
}

void RXGraphics::calTimeLine(RXAnimationInfo* info, int row) {
    if (info) info->calTimeLine(row);
}

void RXGraphics::calTimeLineOneKeyFrame(RXAnimationInfo* info, int row, int frame) {
    if (info) info->calTimeLineOneKeyFrame(row, frame);
}

// Resolves a link number to a loaded animation. A number out of range, an empty entry or an
// unloaded slot all give null, and the drawing code treats that as nothing to show.
RXAnimationInfo* RXGraphics::linkedAni(const RXAnimationInfo* ani, int link) {
    if (!ani || link < 0 || link >= RXAnimationInfo::kMaxLinked) return nullptr;
    int slot = ani->linkedSlots[static_cast<std::size_t>(link)];
    if (slot < 0 || slot >= kAniSlots) return nullptr;
    RXAnimationInfo* linked = &anis[static_cast<std::size_t>(slot)];
    return linked->loaded ? linked : nullptr;
}

RXGid* RXGraphics::sheetOf(const RXAnimationInfo* ani, int link) {
    if (!ani || link < 0 || link >= RXAnimationInfo::kMaxSheets) return nullptr;
    int slot = ani->sheetSlots[static_cast<std::size_t>(link)];
    if (slot < 0 || slot >= kSheetSlots) return nullptr;
    RXGid* sheet = &gids[static_cast<std::size_t>(slot)];
    return sheet->loaded ? sheet : nullptr;
}

// ------------------------------------------------------------------ shared by every level

template <class Ticker>
void RXGraphics::advanceTimeline(Ticker* t) {
    // frameTime is in seconds and the counters in milliseconds: 0.016 s at speed 2 and time scale
    // 1 adds 32. `time` selects the position in the row, while `elapsed` measures the running
    // play, which is why the two are reset separately.
    const double ms = static_cast<double>(frameTime) * t->speed * timeScale() * 1000.0;
    t->time = advanced16(t->time, ms);
    t->elapsed = advanced16(t->elapsed, ms);
}

// Places the objects of a timeline frame at timeMs and, when `draw`, hands them in drawing order
// to drawObj(index, object).
template <class DrawObj>
void RXGraphics::drawTimelineFrame(RXAnimationInfo* ani, float x, float y, int row, int frame, float timeMs, bool draw,
                                   DrawObj drawObj) {
    // Row and frame are used unchecked, so callers must have validated them.
    RXAniFrame& f = ani->rows[static_cast<std::size_t>(row)].frames[static_cast<std::size_t>(frame)];
    // All positions are computed before anything is drawn, since the drawing order may put a child
    // ahead of its parent. Only visible roots are started here; preCalLinked goes on to their
    // children. This also runs without `draw`, so the stored positions stay current for other
    // readers.
    for (std::size_t j = 0; j < f.objects.size(); ++j)
        if (f.objects[j].parent == -1 && f.objects[j].visible)
            preCalLinkedOneObj(ani, x, y, row, frame, static_cast<int>(j), timeMs, false);
    if (!draw) return;
    for (unsigned char idx : f.drawOrder)
        if (idx < f.objects.size()) drawObj(idx, f.objects[idx]);
}

// ------------------------------------------------------------------ top-level playback

bool RXGraphics::drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* t, bool draw) {
    // True means that a play has ended or that there is nothing to play. Missing animations,
    // tickers and rows therefore return true, so a caller waiting for the end does not wait
    // forever.
    if (!ani) return true;
    const int rows = static_cast<int>(ani->rows.size());
    // A skipped row reports its end at once and leaves the ticker untouched, including
    // frameChanged.
    if (ani->mode == 1 && row >= 0 && row < rows && ani->rows[static_cast<std::size_t>(row)].skipFlag == 1) return true;
    if (!t) return true;
    t->frameChanged = 0;
    if (row < 0 || row >= rows) return true;
    return ani->rows[static_cast<std::size_t>(row)].timeline ? playTimeline(ani, x, y, row, t, draw)
                                                             : playFrames(ani, x, y, row, t, draw);
}

bool RXGraphics::playFrames(RXAnimationInfo* ani, float x, float y, int row, RXTicker* t, bool draw) {
    RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    const int n = static_cast<int>(r.frames.size());
    // An endless ticker that was left beyond this row, for instance after a switch from a longer
    // one, starts again at the first frame. Tickers with a play count are not moved.
    if (t->frame >= n && t->playCount == -1) t->frame = t->holdCount = 0;
    // A row of one frame has no step into another frame that could raise this flag, so it is
    // raised on every call.
    if (n == 1) t->frameChanged = 1;
    if (n == 0) return !aniPause;
    // Drawing comes before the time step. The picture is the frame the ticker had on entry, and
    // the return value speaks of the steps taken after it. While paused the frame is still drawn,
    // but no time is added.
    if (draw && drawEnabled) drawAniOneFrame(ani, x, y, row, t->frame, t);
    if (aniPause) return false;
    t->seconds += frameTime * t->speed * timeScale();
    // A ticker left past the end of a shorter row stays there.
    if (t->frame >= n || !std::isfinite(t->seconds)) {
        t->seconds = 0.0f;
        return false;
    }

    // One frame length passes: hold the frame or step on; true when a play ends.
    return runFrameSteps(r, t->seconds, [&]() -> bool {
        if (!holdStep(r, t, aniDelay)) return false;
        // An endless row returns true at the end of each round but has already gone back to frame
        // 0, so the caller may simply go on calling.
        if (t->playCount == -1) {
            t->frame = 0;
            return true;
        }
        if (t->playsDone < INT_MAX) ++t->playsDone;
        // With a play count of 2, the first end raises playsDone to 1 and restarts the row; the
        // second reaches 2, keeps the last frame and returns true. playsDone then starts from 0
        // again, so further calls count a new series. A count of 0 is not reached from a start at
        // 0, and the row loops without returning true.
        if (t->playsDone == t->playCount) {
            t->frame = static_cast<std::uint16_t>(n - 1);
            t->holdCount = 0;
            t->playsDone = 0;
            return true;
        }
        t->frame = 0;
        return false;
    });
}

void RXGraphics::rewindSubTickers(RXAnimationInfo* ani, int row, int frame, RXTicker* t) {
    const RXAniFrame* f = ani->frameAt(row, frame);
    const RXAniFrame* prev = ani->frameAt(row, frame - 1);
    // A frame is compared with the one before it in the row. The first frame has none, and the
    // callers do not ask for it.
    if (!f || !prev) return;
    for (std::size_t j = 0; j < f->objects.size(); ++j) {
        const RXAniObjInfo& o = f->objects[j];
        if (o.type != RXAniObjInfo::TYPE_SUB_ANIMATION) continue;
        // A nested animation that was visible at the same index with the same link and row is a
        // continuation and keeps its place. Anything else has just appeared and must start from
        // its first frame, together with the level below it.
        if (j < prev->objects.size()) {
            const RXAniObjInfo& p = prev->objects[j];
            if (p.visible && p.type == RXAniObjInfo::TYPE_SUB_ANIMATION && p.link == o.link && p.image == o.image)
                continue;
        }
        SUBANITICKER& s = t->sub[o.subSlot];
        s.frame = s.holdCount = s.time = s.elapsed = 0;
        for (SUBSUBANITICKER& ss : s.subSub) ss.frame = ss.holdCount = ss.time = ss.elapsed = 0;
    }
}

bool RXGraphics::playTimeline(RXAnimationInfo* ani, float x, float y, int row, RXTicker* t, bool draw) {
    RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    const int n = static_cast<int>(r.frames.size());
    if (n == 0) return true;
    // At least 1, so that the remainder below does not divide by zero for an empty time line.
    const int D = std::max(r.totalTime, 1);
    if (!aniPause) advanceTimeline(t);
    const int tt = t->time % D;
    const int k = keyFrameAt(r, tt);
    // When no key frame covers the moment, the first one is drawn but the ticker keeps its frame.
    int shown = k >= 0 ? k : 0;
    if (k >= 0 && k != t->frame) {
        t->frameChanged = 1;
        if (k != 0) rewindSubTickers(ani, row, k, t);
        t->frame = static_cast<std::uint16_t>(k);
    }

    bool ended = false;
    if (t->elapsed >= D) {
        t->frameChanged = 0;
        ended = true;
        // With D = 1000 and a play count of 2, the first 1000 ms raise playsDone to 1 and restart
        // `elapsed`; the second end finds 1 == 2 - 1 and parks the ticker at D on the last frame.
        // From then on every unpaused or paused call ends here again and returns true. A play
        // count of -1 is compared with -2 and so goes on looping.
        if (static_cast<long long>(t->playsDone) == static_cast<long long>(t->playCount) - 1) {
            t->frame = static_cast<std::uint16_t>(n - 1);
            t->elapsed = static_cast<std::uint16_t>(D);
            t->time = static_cast<std::uint16_t>(D);
            shown = n - 1;
        } else {
            if (t->playsDone < INT_MAX) ++t->playsDone;
            // Only the play measure restarts. `time` runs on and is reduced by the remainder
            // above, so the picture does not jump at the seam between two plays.
            t->elapsed = 0;
        }
    }

    // The costume must be put in before each draw, because drawNestedAniObj reads the object's
    // image as the row to play.
    if (drawEnabled)
        drawTimelineFrame(ani, x, y, row, shown, static_cast<float>(tt), draw, [&](int idx, RXAniObjInfo& o) {
            applyCostume(ani, row, idx, o, false);
            drawOneLinkedObj(ani, x, y, row, shown, idx, t);
        });
    return ended;
}

void RXGraphics::drawAniOneFrame(RXAnimationInfo* ani, float x, float y, int row, int frame, RXTicker* t) {
    if (!ani) return;
    RXAniFrame* f = ani->frameAt(row, frame);
    if (!f) return;
    RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    if (!t || !r.timeline) {
        // The objects straight from the frame, without finding the row and frame again for each.
        const std::size_t n = f->objects.size();
        // The loaded flag is tested before each access to the object list, so the loop stops if a
        // draw unloads the animation; the count is taken beforehand for the same reason.
        for (std::size_t j = 0; j < n && ani->loaded; ++j) {
            RXAniObjInfo& o = f->objects[j];
            if (o.visible) drawAniObject(ani, x, y, row, frame, static_cast<int>(j), o, t);
        }
        return;
    }
    // NaN and very large end times are brought into int range before the cast, which would
    // otherwise be undefined. The search below uses >= so that a frame finds itself: with ends 100
    // and 200, frame 1 gives g = 200 and k = 1.
    const int g = std::isnan(f->endTime) ? 0 : static_cast<int>(std::clamp(f->endTime, -2.0e9f, 2.0e9f));
    int k = 0;
    for (std::size_t i = 0; i < r.frames.size(); ++i)
        if (r.frames[i].endTime >= static_cast<float>(g)) {
            k = static_cast<int>(i);
            break;
        }
    if (k != t->frame) {
        if (k != 0) rewindSubTickers(ani, row, k, t);
        t->frame = static_cast<std::uint16_t>(k);
    }
    if (!drawEnabled) return;
    const int D = std::max(r.totalTime, 1);
    // The objects are interpolated at the ticker's present time, which is not moved forward here.
    drawTimelineFrame(ani, x, y, row, k, static_cast<float>(t->time % D), true,
                      [&](int idx, RXAniObjInfo&) { drawOneLinkedObj(ani, x, y, row, k, idx, t); });
}

bool RXGraphics::drawAniReverce(RXAnimationInfo* ani, float x, float y, int row, RXTicker* t) {
    if (!ani || !t) return true;
    RXAniRow* r =
        row >= 0 && row < static_cast<int>(ani->rows.size()) ? &ani->rows[static_cast<std::size_t>(row)] : nullptr;
    if (!r || r->frames.empty()) return true;
    const int n = static_cast<int>(r->frames.size());
    // The first call, or a ticker beyond the row, begins at the last frame. The flag marks a run
    // in progress and is cleared when frame 0 has been held, so the call after a finished run
    // begins another one.
    if (!t->reverseStarted || t->frame >= n) {
        t->frame = static_cast<std::uint16_t>(n - 1);
        t->holdCount = 0;
        t->reverseStarted = 1;
    }
    if (drawEnabled) drawAniOneFrame(ani, x, y, row, t->frame, t);
    if (aniPause) return false;
    // Frames are held for the same limit as in forward play, but this counts calls, not time: one
    // hold step each, without regard to speed or frame length.
    const int limit = holdLimit(r->frames[t->frame].values[9], aniDelay);
    if (t->holdCount < limit) {
        ++t->holdCount;
        return false;
    }
    t->holdCount = 0;
    if (t->frame == 0) {
        t->reverseStarted = 0;
        return true;
    }
    --t->frame;
    return false;
}

float RXGraphics::getAniPlayTime(const RXAnimationInfo* ani, int row) const {
    if (!ani || row < 0 || row >= static_cast<int>(ani->rows.size()) || frameInterval == 0.0f) return 0.0f;
    double ticks = 0.0;
    // Adds up the tick counts of the row and divides by frameInterval: frames of 4 and 8 ticks at
    // an interval of 30 give 0.4. A delay set in aniDelay is not included, and an interval of 0
    // gives 0 instead of a division by zero.
    for (const RXAniFrame& f : ani->rows[static_cast<std::size_t>(row)].frames) ticks += f.values[9];
    return static_cast<float>(ticks / frameInterval);
}

// ------------------------------------------------------------------ linked objects

void RXGraphics::preCalLinkedOneObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                    float timeMs, bool addOrigin) {
    if (!ani) return;
    RXAniFrame* f = ani->frameAt(row, frame);
    if (!f || object < 0 || object >= static_cast<int>(f->objects.size())) return;
    const RXAniObjInfo& o = f->objects[static_cast<std::size_t>(object)];
    const RXAniObjInfo* parent = nullptr;
    // A parent index that is out of range or names the object itself leaves parent null, and the
    // object is placed as a root. For a real parent, its current values must already have been
    // computed, because the child is built on them.
    if (o.parent >= 0 && o.parent < static_cast<int>(f->objects.size()) && o.parent != object)
        parent = &f->objects[static_cast<std::size_t>(o.parent)];
    std::bitset<256> seen;
    preCalLinked(*f, object, parent, x, y, timeMs, addOrigin, seen);
}

void RXGraphics::preCalLinkedAllObj(RXAnimationInfo* ani, float x, float y, int row, int frame, float timeMs) {
    if (!ani) return;
    RXAniFrame* f = ani->frameAt(row, frame);
    if (!f) return;
    for (std::size_t j = 0; j < f->objects.size(); ++j)
        if (f->objects[j].parent == -1) preCalLinkedOneObj(ani, x, y, row, frame, static_cast<int>(j), timeMs, false);
}

void RXGraphics::preCalLinked(RXAniFrame& f, int object, const RXAniObjInfo* parent, float X, float Y, float t,
                              bool addOrigin, std::bitset<256>& seen) {
    RXAniObjInfo& o = f.objects[static_cast<std::size_t>(object)];
    // A hidden object ends the descent, so it and its children keep the values from an earlier
    // pass.
    if (!o.visible) return;
    // Files are trees; an object reached twice (a cycle, or a shared child) is done once.
    if (seen.test(static_cast<std::size_t>(object))) return;
    seen.set(static_cast<std::size_t>(object));

    // The deltas are the change over the whole frame, and p is the part of it that has passed.
    // With a start of 100, a duration of 200 and t = 150, p is 0.25, so x = 10 with a delta of 8
    // gives 12. A frame without duration shows its starting values.
    const float p = f.duration != 0.0f ? (t - f.startTime) / f.duration : 0.0f;
    const float* d = o.deltas;
    const float size = aniSize;
    float lx = size * (o.x + p * d[0]);
    float ly = size * (o.y + p * d[1]);
    float r = static_cast<float>(o.rotation) + p * d[2];
    // Mirroring negates the x offset and reverses the sense of rotation, so 30 degrees become 330.
    if (aniFlip) {
        r = 360.0f - r;
        lx = -lx;
    }
    const float a = clamp01(o.alpha + p * d[9]);
    const float cr = o.red + p * d[3];
    const float cg = o.green + p * d[4];
    const float cb = o.blue + p * d[5];
    const float c4 = o.brightness + p * d[6];
    const float sx = o.scaleX + p * d[7];
    const float sy = o.scaleY + p * d[8];

    o.curScaleX = sx;
    o.curScaleY = sy;
    o.curRotation = r;
    // Only a root takes the drawing's alpha, tint and rotation. Children receive them through the
    // parent's current values, so applying them again below would count them twice.
    if (!parent) {
        o.curAlpha = a * alphaF;
        o.curRed = cr * tint[0];
        o.curGreen = cg * tint[1];
        o.curBlue = cb * tint[2];
        o.curBrightness = c4;
        if (aniRotateOn) {
            // Turns the offset around the drawing point by way of its length and angle: (10, 0)
            // with a rotation of 90 degrees becomes (0, 10).
            const float len = std::hypot(lx, ly);
            const float angle = aniRotate * kRXGraphicsAniPi / 180.0f + std::atan2(ly, lx);
            lx = len * std::cos(angle);
            ly = len * std::sin(angle);
            o.curRotation = aniRotate + r;
        }
    } else {
        const RXAniObjInfo& P = *parent;
        o.curAlpha = a * P.curAlpha;
        o.curRed = cr * P.curRed;
        o.curGreen = cg * P.curGreen;
        o.curBlue = cb * P.curBlue;
        o.curBrightness = c4 * P.brightness;
        // A parent that neither scales nor turns leaves the child's offset and own values exactly
        // as they are, without rounding from the trigonometry.
        if (!(P.curScaleX == 1.0f && P.curScaleY == 1.0f && P.curRotation == 0.0f)) {
            o.curRotation = P.curRotation + r;
            o.curScaleX = sx * P.curScaleX;
            o.curScaleY = sy * P.curScaleY;
            // The parent's scale multiplies the squares, not the offsets.
            const float distance = std::sqrt(std::max(0.0f, P.curScaleX * lx * lx + P.curScaleY * ly * ly));
            const float angle = P.curRotation * kRXGraphicsAniPi / 180.0f + std::atan2(ly, lx);
            // With a parent scale of 4 on both axes, an offset of (3, 0) gets the distance sqrt(4
            // * 9) = 6, not 12. Existing data is placed by this rule, so changing it moves every
            // child of a scaled parent.
            lx = distance * std::cos(angle);
            ly = distance * std::sin(angle);
        }
    }
    o.curX = lx;
    o.curY = ly;
    // The frame drawing code starts roots without the origin, so their world position is relative
    // to the drawing point, and the draw functions add x and y themselves. Children are added to
    // the parent's world position and are therefore relative to the same point.
    if (addOrigin) {
        lx += X;
        ly += Y;
    }
    o.worldX = lx;
    o.worldY = ly;

    for (unsigned char c : o.children)
        if (c < f.objects.size()) preCalLinked(f, c, &o, o.worldX, o.worldY, t, true, seen);
}

void RXGraphics::applyCostume(RXAnimationInfo* ani, int row, int object, RXAniObjInfo& o, bool subSub) {
    if (!ani->costumeCapable || ani != costumeAni || row < 0 || row >= static_cast<int>(costumeRows.size())) return;
    // The choice is written into the cached object itself, which all tickers of this animation
    // share. It stays there after the draw until it is overwritten.
    const CostumeObjects& c = costumeRows[static_cast<std::size_t>(row)];
    if (object == c.cap[0])
        o.image = static_cast<short>(costumeCapIdx);
    else if (object == c.cap[1])
        o.image = static_cast<short>(static_cast<long long>(costumeCapIdx) + 1);
    else if (object == c.back) {
        // Without a wing, a negative number is written, and drawNestedAniObj then draws nothing.
        // At the sub-sub level the object keeps the image it has instead.
        if (!subSub || wingIdx >= 0) o.image = static_cast<short>(wingIdx);
    } else if (object == c.face)
        o.image = static_cast<short>(costumeAccessoryIdx);
    else if (object == c.weapon)
        o.image = static_cast<short>(costumeWeaponIdx);
}

// ------------------------------------------------------------------ nested levels

// Both nested levels play alike; the sub-sub level runs on while paused, its frame rows take one
// hold step per call, and it ends a play by its own rule.
template <class Sub>
void RXGraphics::drawNestedAni(RXAnimationInfo* ani, float x, float y, float dx, float dy, int row, Sub* s) {
    constexpr bool subSub = std::is_same_v<Sub, SUBSUBANITICKER>;
    if (!ani || !s || row < 0 || row >= static_cast<int>(ani->rows.size())) return;
    RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    const int n = static_cast<int>(r.frames.size());
    if (n == 0) return;
    const float ox = x + dx, oy = y + dy;

    if (r.timeline) {
        const int D = std::max(r.totalTime, 1);
        // Stays at the first frame if no key frame covers the moment.
        s->frame = 0;
        if (subSub || !aniPause) advanceTimeline(s);
        const int tt = s->time % D;
        const int k = keyFrameAt(r, tt);
        if (k >= 0) s->frame = static_cast<std::uint16_t>(k);
        if (s->elapsed >= D) {
            s->playsDone = saturatedInc(s->playsDone);
            // The subtraction is done in 8 bits. A count of 3 gives 2, so the play ends when
            // playsDone reaches 3; a count of 0 gives 255, which playsDone cannot exceed, so the
            // row loops endlessly. After the end, `elapsed` stays at least D and the last frame is
            // chosen again on each call.
            if (static_cast<std::uint8_t>(s->playCount - 1) < s->playsDone) {
                s->elapsed = s->time = static_cast<std::uint16_t>(D);
                s->frame = static_cast<std::uint16_t>(n - 1);
            } else {
                // The overshoot carries into the next play.
                s->elapsed = static_cast<std::uint16_t>(s->elapsed - D);
            }
        }
        if (!drawEnabled) return;
        const int shown = s->frame;
        drawTimelineFrame(ani, ox, oy, row, shown, static_cast<float>(tt), true, [&](int idx, RXAniObjInfo& o) {
            applyCostume(ani, row, idx, o, subSub);
            drawNestedObj(ani, ox, oy, row, shown, idx, s, true);
        });
        return;
    }

    if constexpr (subSub) {
        // A ticker beyond the row restarts at this level, while the level above moves it to the
        // last frame. Either way the index must be valid before holdStep uses it.
        if (s->frame >= n) s->frame = s->holdCount = 0;
        drawNestedFrame(ani, ox, oy, row, s->frame, s);
        if (aniPause) return;
        // Frame rows of this level have no time: one hold step per call.
        if (!holdStep(r, s, aniDelay)) return;
        s->playsDone = saturatedInc(s->playsDone);
        // At the end of the last play the frame is simply left alone, since holdStep returns true
        // only on the last frame. The 8-bit comparison treats a count of 0 as endless, as on a
        // time line.
        if (!(static_cast<std::uint8_t>(s->playCount - 1) < s->playsDone)) s->frame = 0;
    } else {
        if (s->frame >= n) s->frame = static_cast<std::uint16_t>(n - 1);
        drawNestedFrame(ani, ox, oy, row, s->frame, s);
        s->seconds += frameTime * s->speed;
        if (!std::isfinite(s->seconds)) s->seconds = 0.0f;
        // The step returns false even at the end of a play, so all steps that are due run within
        // this call. Nothing is reported upwards, because the object above has no use for the end.
        runFrameSteps(r, s->seconds, [&] {
            if (!holdStep(r, s, aniDelay)) return false;
            s->playsDone = saturatedInc(s->playsDone);
            // playsDone is at least 1 here, so a count of 0 is not matched and the row loops. On a
            // match the last frame is kept and the counting starts over.
            if (s->playsDone == s->playCount) {
                s->frame = static_cast<std::uint16_t>(n - 1);
                s->holdCount = 0;
                s->playsDone = 0;
            } else {
                s->frame = 0;
            }
            return false;
        });
    }
}

template <class Sub>
void RXGraphics::drawNestedFrame(RXAnimationInfo* ani, float x, float y, int row, int frame, Sub* s) {
    RXAniFrame* f = ani ? ani->frameAt(row, frame) : nullptr;
    if (!f) return;
    // Objects are drawn in list order; the frame's drawOrder applies to time lines only.
    for (std::size_t j = 0; j < f->objects.size(); ++j)
        drawNestedObj(ani, x, y, row, frame, static_cast<int>(j), s, false);
}

// The templates are defined in this source file, so code elsewhere goes through plain functions
// like this one, which fix the ticker type.
void RXGraphics::drawSubAni(RXAnimationInfo* ani, float x, float y, float dx, float dy, int row, SUBANITICKER* s) {
    drawNestedAni(ani, x, y, dx, dy, row, s);
}

void RXGraphics::drawSubSubAni(RXAnimationInfo* ani, float x, float y, float dx, float dy, int row,
                               SUBSUBANITICKER* s) {
    drawNestedAni(ani, x, y, dx, dy, row, s);
}

void RXGraphics::drawAniOneFrameSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame, SUBANITICKER* s) {
    drawNestedFrame(ani, x, y, row, frame, s);
}

void RXGraphics::drawAniOneFrameSubSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame,
                                          SUBSUBANITICKER* s) {
    drawNestedFrame(ani, x, y, row, frame, s);
}

// ------------------------------------------------------------------ objects

RXAniObjInfo* RXGraphics::objectAt(RXAnimationInfo* ani, int row, int frame, int object) {
    // The single check for unloaded animations and bad indexes that the object functions below
    // rely on. The pointer goes into the animation's own rows and must not be kept beyond their
    // release.
    if (!ani || !ani->loaded) return nullptr;
    RXAniFrame* f = ani->frameAt(row, frame);
    if (!f || object < 0 || object >= static_cast<int>(f->objects.size())) return nullptr;
    return &f->objects[static_cast<std::size_t>(object)];
}

void RXGraphics::drawAniOneObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, RXTicker* t) {
    RXAniObjInfo* op = objectAt(ani, row, frame, object);
    if (!op || !op->visible) return;
    drawAniObject(ani, x, y, row, frame, object, *op, t);
}

void RXGraphics::drawAniObject(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                               RXAniObjInfo& o, RXTicker* t) {
    if (isImage(o.type)) {
        addVertices(sheetOf(ani, o.link), &o, x, y, false);
    } else if (o.type == RXAniObjInfo::TYPE_SUB_ANIMATION) {
        // The nested animation's state lives in the ticker, at the object's subSlot. Without a
        // ticker there is nowhere to keep it, so it is not drawn.
        if (t) drawNestedAniObj(ani, o, x, y, &t->sub[o.subSlot], false);
    } else if (o.type == RXAniObjInfo::TYPE_PARTICLE) {
        drawParticleObj(ani, row, frame, object, x, y, t ? t->emitters.data() : nullptr, false, false);
    } else if (isText(o.type)) {
        drawTextObj(ani, row, frame, o, x, y, false);
    } else if (isShape(o.type)) {
        drawShapeObj(ani, o, x, y);
    } else if (o.type == RXAniObjInfo::TYPE_LINKED_FRAME) {
        drawLinkedFrameObj(ani, row, frame, o, x, y, t, false, false);
    }
}

void RXGraphics::drawOneLinkedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, RXTicker* t) {
    // Uses the positions, colours and scales stored by preCalLinked, which must have run for this
    // frame and time beforehand.
    RXAniObjInfo* op = objectAt(ani, row, frame, object);
    if (!op) return;
    RXAniObjInfo& o = *op;
    if (isImage(o.type)) {
        if (o.visible) addVertices(sheetOf(ani, o.link), &o, x, y, true);
    } else if (o.type == RXAniObjInfo::TYPE_SUB_ANIMATION) {
        if (t && o.visible) drawNestedAniObj(ani, o, x, y, &t->sub[o.subSlot], true);
    } else if (o.type == RXAniObjInfo::TYPE_PARTICLE) {
        // Called for a hidden object as well: visibility then only switches the emission of new
        // particles, while the emitter goes on being updated.
        drawParticleObj(ani, row, frame, object, x, y, t ? t->emitters.data() : nullptr, true, true);
    } else if (isText(o.type)) {
        // Box texts draw whether or not they are visible.
        if (o.visible || isBoxText(o.type)) drawTextObj(ani, row, frame, o, x, y, true);
    } else if (isShape(o.type)) {
        if (o.visible) drawShapeObj(ani, o, x, y);
    } else if (o.type == RXAniObjInfo::TYPE_LINKED_FRAME) {
        // The linked frame gets no ticker, so nested animations inside it are not drawn.
        if (o.visible) drawLinkedFrameObj(ani, row, frame, o, x, y, nullptr, true, false);
    }
}

// Frame mode draws hidden images, texts and shapes too; the sub-sub level has no nested
// animations, particles or linked frames.
template <class Sub>
void RXGraphics::drawNestedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, Sub* s,
                               bool timeline) {
    RXAniObjInfo* op = objectAt(ani, row, frame, object);
    if (!op) return;
    RXAniObjInfo& o = *op;
    // Decided at compile time, because the branch uses parts of the ticker that hold the level
    // below and would have no meaning for the deepest one.
    if constexpr (std::is_same_v<Sub, SUBANITICKER>) {
        if (o.type == RXAniObjInfo::TYPE_SUB_ANIMATION) {
            if (s && o.visible) drawNestedAniObj(ani, o, x, y, &s->subSub[o.subSlot], timeline);
            return;
        }
        if (o.type == RXAniObjInfo::TYPE_PARTICLE) {
            drawParticleObj(ani, row, frame, object, x, y, s ? s->emitters.data() : nullptr, timeline, true);
            return;
        }
        if (o.type == RXAniObjInfo::TYPE_LINKED_FRAME) {
            if (o.visible) drawLinkedFrameObj(ani, row, frame, o, x, y, nullptr, timeline, true);
            return;
        }
    }
    // At the nested levels only text of type 215 is handled below; the box texts match no branch
    // and draw nothing.
    if (timeline && !o.visible) return;
    if (isImage(o.type))
        addVertices(sheetOf(ani, o.link), &o, x, y, timeline);
    else if (o.type == 215)
        drawTextObj(ani, row, frame, o, x, y, timeline);
    else if (isShape(o.type))
        drawShapeObj(ani, o, x, y);
}

void RXGraphics::drawAniOneObjSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                     SUBANITICKER* s) {
    drawNestedObj(ani, x, y, row, frame, object, s, false);
}

void RXGraphics::drawSubOneLinkedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                     SUBANITICKER* s) {
    drawNestedObj(ani, x, y, row, frame, object, s, true);
}

void RXGraphics::drawAniOneObjSubSubAni(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                        SUBSUBANITICKER* s) {
    drawNestedObj(ani, x, y, row, frame, object, s, false);
}

void RXGraphics::drawSubSubOneLinkedObj(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                        SUBSUBANITICKER* s) {
    drawNestedObj(ani, x, y, row, frame, object, s, true);
}

void RXGraphics::drawTextObj(RXAnimationInfo* ani, int row, int frame, RXAniObjInfo& o, float x, float y,
                             bool timeline) {
    const RXAniParam* P = ani->parameterAt(o.parameterIndex);
    int align = 0;
    // An object without a parameter is treated like align 0 and so gets 0x11.
    switch (P ? P->align : 0) {
        case 0:
            align = 0x11;
            break;
        case 1:
            align = 0x10;
            break;
        case 2:
            align = 0x12;
            break;
        default:
            align = 0;
    }
    float size = objTextSize(ani, o);
    if (o.type == 210 || o.type == 212) size *= 3.5f;
    fntSetSize(size);
    if (timeline)
        setColorF(o.curRed, o.curGreen, o.curBlue);
    else
        setColorF(o.red, o.green, o.blue);
    const float savedAlpha = alphaF;
    if (timeline) setAlphaF(alphaF * clamp01(o.curAlpha));
    // The outline is switched on only for image 0. It is shared font state, so it is turned on
    // again after the draw for whatever text follows.
    fntSetOutLine(o.image == 0, 0);

    // A replacement text is drawn once. It is cleared after the draw rather than moved out, so
    // that the next frame's setObjStr refills its buffer without an allocation.
    const bool replaced = !o.replacementText.empty();
    // A replacement text comes first, then the string table if it is loaded and the parameter
    // names an entry, and finally the text stored in the object.
    const bool fromTable = !replaced && P && P->value2 >= 0 && strDataLoaded;
    // Held in a local because `text` below is only a reference; the string must live until the
    // draw is over. The same goes for the replacement text, which is cleared at the very end.
    const std::string tableText = fromTable ? getStrData(P->value2) : std::string();
    const std::string& text = replaced ? o.replacementText : fromTable ? tableText : o.text;
    const float px = timeline ? x + o.worldX : x + aniSize * o.x;
    const float py = timeline ? y + o.worldY : y + aniSize * o.y;
    // Only the box texts look for their box.
    AREAINFO* box = o.type == 215 ? nullptr : getAreaByType(ani, row, frame, 49);
    switch (o.type) {
        case 215:
            drawString(px, py, text, align, o.textScales);
            break;
        case 211:
            if (box) {
                // The line width is font state too, so it goes back to 0 right after this draw. A
                // text of this type without a box is not drawn at all.
                fntSetLineWidth(box->rect.width);
                drawString(px, py, text, align, o.textScales);
                fntSetLineWidth(0.0f);
            }
            break;
        default:  // 210, 212
            if (box) {
                // The box width follows the drawing's size. Without a box, these two types fall
                // back to a plain string in frame mode and are left out on a time line.
                const float w = box->rect.width * aniSize;
                if (o.type == 212)
                    drawMovingString(px, py, w, text, align);
                else
                    drawAutoScaleString(px, py, w, text, align);
            } else if (!timeline) {
                drawString(px, py, text, align, 0);
            }
            break;
    }
    if (timeline) setAlphaF(savedAlpha);
    fntSetOutLine(true, 0);
    if (replaced) o.replacementText.clear();
}

void RXGraphics::drawShapeObj(RXAnimationInfo* ani, const RXAniObjInfo& o, float x, float y) {
    // The parameter's x and y serve as width and height for both kinds of rectangle, and as the
    // end point for a line. Without a parameter they are 0.
    const RXAniParam* P = ani->parameterAt(o.parameterIndex);
    const float px = P ? P->x : 0.0f;
    const float py = P ? P->y : 0.0f;
    if (o.type == RXAniObjInfo::TYPE_FILLED_RECT) {
        // A rectangle follows the drawing's tint (the hit flash, a buff's colour) and its mirror
        // as an image object does: figures built of rectangles would otherwise keep their
        // colour and face one way whatever the drawing asked. A fill takes no image shader: the
        // grey one (a greyed button) greys its colour here, as it does a text's.
        float red = clamp01(o.red * tint[0]), green = clamp01(o.green * tint[1]), blue = clamp01(o.blue * tint[2]);
        // The grey is the plain mean of the tinted and clamped channels: 0.9, 0.3 and 0.3 become
        // 0.5 each.
        if (shaderType == 1) red = green = blue = (red + green + blue) / 3.0f;
        setColorF(red, green, blue);
        const float savedAlpha = alphaF;
        setAlphaF(alphaF * clamp01(o.alpha));
        const float w = aniSize * px;
        const float h = aniSize * py;
        // Mirroring must also take off the width, because the position is that of the left edge.
        // At x = 100 and size 1, a rectangle with offset 10 and width 20 covers 110 to 130;
        // mirrored it starts at 100 - 10 - 20 = 70 and covers 70 to 90.
        const float left = aniFlip ? x - aniSize * o.x - w : x + aniSize * o.x;
        const float own = aniFlip ? -static_cast<float>(o.rotation) : static_cast<float>(o.rotation);
        const float turn = (aniRotateOn ? aniRotate : 0.0f) + own;
        if (turn == 0.0f) {
            fillRect(left, y + aniSize * o.y, w, h);
        } else {
            // As an image object turns: its centre about the drawing point by the drawing's
            // rotation, the rectangle itself by that and its own.
            float cx = left - x + w / 2.0f, cy = aniSize * o.y + h / 2.0f;
            // Only the drawing's rotation moves the centre. The object's own turn is about that
            // centre, so it appears just in the angle passed on.
            if (aniRotateOn) {
                const float r = aniRotate * kRXGraphicsAniPi / 180.0f, c = std::cos(r), sn = std::sin(r);
                const float tx = c * cx - sn * cy, ty = sn * cx + c * cy;
                cx = tx;
                cy = ty;
            }
            fillRectTurned(x + cx - w / 2.0f, y + cy - h / 2.0f, w, h, turn);
        }
        setAlphaF(savedAlpha);
        return;
    }
    // Alpha sits in the top byte, followed by red, green and blue: 0x80FF0000 gives alpha 128 and
    // red 255. The value is made unsigned so that the shifts do not drag in a sign bit.
    const unsigned int argb = static_cast<unsigned int>(P ? P->value : 0);
    setColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
             static_cast<int>(argb & 0xFF));
    setAlpha(static_cast<int>((argb >> 24) & 0xFF));
    if (o.type == 252)
        drawRect(x + o.x, y + o.y, px, py);
    else
        drawLine(x + o.x, y + o.y, x + px, y + py, 1.0f);
}

// Decides whether a linked frame may be drawn. The depth limit bounds a chain of links, and the
// total limit bounds frames that each link several others; the total starts anew with each
// outermost link. Each true must be followed by one leaveLinkedFrame, or the depth stays raised.
bool RXGraphics::enterLinkedFrame(const LinkedFrameKey& from, const LinkedFrameKey& target) {
    if (m_linkedFrameDepth == 0) m_linkedFramesDrawn = 0;
    if (m_linkedFrameDepth >= kMaxLinkedFrameDepth || m_linkedFramesDrawn >= kMaxLinkedFramesPerLink) return false;
    if (target == from) return false;
    // The stack holds the frames being drawn from, so a target found in it would lead back into a
    // frame that is still being drawn. The immediate source is not yet on the stack, which is why
    // it is compared separately.
    for (int i = 0; i < m_linkedFrameDepth; ++i)
        if (m_linkedFrames[static_cast<std::size_t>(i)] == target) return false;
    m_linkedFrames[static_cast<std::size_t>(m_linkedFrameDepth++)] = from;
    ++m_linkedFramesDrawn;
    return true;
}

void RXGraphics::drawLinkedFrameObj(RXAnimationInfo* ani, int fromRow, int fromFrame, const RXAniObjInfo& o, float x,
                                    float y, RXTicker* t, bool timeline, bool sub) {
    RXAnimationInfo* linked = linkedAni(ani, o.link);
    if (!linked || !linked->loaded) return;
    // Row and frame are packed into one number: 1203 means row 12, frame 3. Frames above 99 cannot
    // be addressed this way.
    const int row = o.image / 100;
    const int frame = o.image % 100;
    if (!enterLinkedFrame({ani, fromRow, fromFrame}, {linked, row, frame})) return;
    // Taken after the last early return, so each path that changes the draw state also reaches the
    // part that puts it back.
    const SavedState saved{alphaF, aniSize, aniRotate, {tint[0], tint[1], tint[2]}, aniFlip, tintOn, costumeIndex};
    aniFlip = aniFlip != o.flipX;
    if (!timeline) {
        setAlphaF(clamp01(o.alpha));
        setAniSize(aniSize * o.scaleX);
        if (!sub) {
            const float sign = aniFlip ? -1.0f : 1.0f;
            // The position uses the saved size, because aniSize already includes the object's own
            // scale at this point and that must not stretch its offset.
            drawAniOneFrame(linked, x + sign * saved.size * o.x, y + saved.size * o.y, row, frame, t);
        } else if (RXAniFrame* f = linked->frameAt(row, frame)) {
            for (std::size_t j = 0; j < f->objects.size(); ++j)
                drawAniOneObj(linked, x + saved.size * o.x, y + saved.size * o.y, row, frame, static_cast<int>(j),
                              nullptr);
        }
    } else {
        const RXAniParam* P = ani->parameterAt(o.parameterIndex);
        // A value other than 0 selects a costume for the linked drawing only; the saved one is set
        // again at the end.
        if (P && P->value2 != 0) setAniCostume(P->value2);
        setAlphaF(clamp01(o.curAlpha));
        setAniSize(sub ? aniSize * o.curScaleX : o.curScaleX);
        if (!sub) setAniColorF(o.curRed, o.curGreen, o.curBlue);
        if (RXAniFrame* f = linked->frameAt(row, frame))
            for (std::size_t j = 0; j < f->objects.size(); ++j)
                drawAniOneObj(linked, x + o.worldX, y + o.worldY, row, frame, static_cast<int>(j), nullptr);
    }
    setAlphaF(saved.alpha);
    setAniSize(saved.size);
    tint[0] = saved.tint[0];
    tint[1] = saved.tint[1];
    tint[2] = saved.tint[2];
    tintOn = saved.tintOn;
    aniFlip = saved.flip;
    setAniCostume(saved.costume);
    leaveLinkedFrame();
}

// A nested animation object plays its row on the ticker of the level below. In frame mode the
// sub-sub level keeps the alpha, rotation and scale the time line last computed.
template <class Sub>
void RXGraphics::drawNestedAniObj(RXAnimationInfo* ani, const RXAniObjInfo& o, float x, float y, Sub* s,
                                  bool timeline) {
    RXAnimationInfo* linked = linkedAni(ani, o.link);
    // The image is the row to play. A negative one, as applyCostume writes when no wing is chosen,
    // means there is nothing to draw.
    if (!linked || o.image < 0) return;
    const RXAniParam* P = ani->parameterAt(o.parameterIndex);
    // Set again at each draw, from the low byte of the parameter: 257 counts as 1. Without a
    // parameter it is 0, which the nested levels treat as endless.
    s->playCount = static_cast<std::uint8_t>(P ? (P->value1 & 0xFF) : 0);

    const SavedState saved{alphaF, aniSize, aniRotate, {tint[0], tint[1], tint[2]}, aniFlip, tintOn, costumeIndex};
    // Two mirrorings cancel each other: a flipped object inside a flipped drawing faces the normal
    // way.
    aniFlip = aniFlip != o.flipX;
    if (timeline) {
        if (P && P->value2 != 0) setAniCostume(P->value2);
        // On a time line the current values already contain the drawing's alpha, tint and rotation
        // from preCalLinked, so they replace the state here. Alpha is multiplied in only where the
        // object's raw value is used.
        setAlphaF(clamp01(o.curAlpha));
        setAniSize(aniSize * o.curScaleX);
        setAniRotate(o.curRotation);
        setAniColorF(o.curRed, o.curGreen, o.curBlue);
        drawNestedAni(linked, x, y, o.worldX, o.worldY, o.image, s);
    } else {
        if constexpr (std::is_same_v<Sub, SUBSUBANITICKER>) {
            setAlphaF(clamp01(o.curAlpha));
            setAniRotate(o.curRotation);
            setAniSize(aniSize * o.curScaleX);
        } else {
            setAlphaF(alphaF * clamp01(o.alpha));
            setAniSize(aniSize * o.scaleX);
        }
        setAniColorF(o.red, o.green, o.blue);
        // As with linked frames, the offset is scaled by the size from before the object's own
        // scale was applied.
        drawNestedAni(linked, x, y, saved.size * o.x, saved.size * o.y, o.image, s);
    }
    setAlphaF(saved.alpha);
    setAniSize(saved.size);
    setAniRotate(saved.rotate);
    tint[0] = saved.tint[0];
    tint[1] = saved.tint[1];
    tint[2] = saved.tint[2];
    tintOn = saved.tintOn;
    aniFlip = saved.flip;
    setAniCostume(saved.costume);
}

void RXGraphics::drawParticleObj(RXAnimationInfo* ani, int row, int frame, int object, float x, float y,
                                 RXParticleHandle* slots, bool timeline, bool emitFollowsVisible) {
    // Neither the frame nor the index is checked, because the callers have already fetched the
    // same object through them.
    RXAniFrame* f = ani->frameAt(row, frame);
    RXAniObjInfo& o = f->objects[static_cast<std::size_t>(object)];
    // On a time line the emitter belongs to the object at the same index in the first frame.
    const RXAniObjInfo* src = &o;
    if (timeline) {
        RXAniFrame* first = ani->frameAt(row, 0);
        if (!first || object >= static_cast<int>(first->objects.size())) return;
        src = &first->objects[static_cast<std::size_t>(object)];
    }
    // A frame holds emitter slots for ten particle objects; the others show nothing.
    if (src->particleSlot >= kParticleObjectSlots) return;
    RXParticleHandle* slot = slots ? &slots[src->particleSlot] : nullptr;
    // The slot keeps a handle, not a pointer. If it no longer leads to an emitter, a new one is
    // made below.
    RXParticleEmitter* e = slot ? getParticleEmitter(*slot) : nullptr;
    const float px = timeline ? x + o.worldX : x + aniSize * o.x;
    const float py = timeline ? y + o.worldY : y + aniSize * o.y;
    if (!e) {
        // After loading, the image holds the definition's cache slot, with -1 for a definition
        // that is not available.
        if (src->image < 0 || src->image >= kParticleSlots) return;
        RXParticleData* data = &particleData[static_cast<std::size_t>(src->image)];
        if (!data->loaded) return;
        RXParticleHandle h = addParticleEmitter(data, px, py, 1.0f, timeline ? (aniFlip ? 1 : 0) : 0);
        e = getParticleEmitter(h);
        if (!e) return;
        const float r = timeline ? src->curRed : src->red;
        const float g = timeline ? src->curGreen : src->green;
        const float b = timeline ? src->curBlue : src->blue;
        const float a = timeline ? src->curAlpha : src->alpha;
        platform::Color4F start = e->system->getStartColor();
        platform::Color4F end = e->system->getEndColor();
        // The object's colour is multiplied in once, when the emitter is made. Doing it at every
        // draw would multiply it again and again and fade the colours out. Later colour changes of
        // the object therefore do not reach a running emitter.
        e->system->setStartColor(platform::Color4F{start.r * r, start.g * g, start.b * b, start.a * a});
        e->system->setEndColor(platform::Color4F{end.r * r, end.g * g, end.b * b, end.a * a});
        // Storing the handle is what lets the next draw continue with this emitter instead of
        // adding another.
        if (slot) *slot = h;
    }

    const bool savedFlip = aniFlip;
    if (timeline) aniFlip = aniFlip != o.flipX;
    // Hiding the object stops new particles, but the update below still runs, so those already in
    // flight are not frozen.
    if (timeline || emitFollowsVisible) e->setAddParticle(o.visible);
    e->system->setScale((timeline ? o.curScaleX : o.scaleX) * aniSize);

    const RXAniParam* P = ani->parameterAt(o.parameterIndex);
    const bool follows = P && P->value1 != 0;
    float ux, uy, offX, offY;
    if (timeline) {
        ux = x + o.worldX;
        uy = y + o.worldY;
        // On a time line an emitter that follows takes no offset at all, while the others are
        // shifted by the renderer's particle offset.
        offX = follows ? 0.0f : particleOffsetX;
        offY = follows ? 0.0f : particleOffsetY;
    } else {
        ux = (aniFlip ? -1.0f : 1.0f) * o.x + x;
        uy = o.y + y;
        // In frame mode the renderer's offset applies to both kinds, and a following emitter also
        // gets the distance from its last position: from lastX = 50 to ux = 53 this adds 3.
        offX = particleOffsetX + (follows ? ux - e->lastX : 0.0f);
        offY = particleOffsetY + (follows ? uy - e->lastY : 0.0f);
    }
    if (drawEnabled) e->update(frameTime * particleTimeFactor, ux, uy, offX, offY, aniFlip ? 1 : 0);
    // The mirroring was changed only for the update and must not leak into the objects drawn next.
    aniFlip = savedFlip;
}
