/*
 * Turns the bytes of an animation into rows, frames and objects, and computes the times and
 * changes that timed rows play by. parse drives it: header, name lists, rows, parameters and boxes
 * are read strictly in stored order through GapReader, whose failure sticks, so one check per
 * section is enough. The fourth header byte is a version character that decides which fields exist
 * and how they are scaled. Once all is read, rows with a timeline go through calTimeLine and each
 * row gets its particle and sub-animation slots. A refused load ends in clear, so no half-read
 * animation stays behind.
 */
#include "graphics/RXAnimationInfo.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "engine/RXFileBase.h"

void AREAINFO::set(float ax1, float ay1, float ax2, float ay2, unsigned char areaType) {
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
    type = areaType;
    rect.width = std::fabs(ax1 - ax2);
    rect.height = std::fabs(ay1 - ay2);
    rect.x = ax1;
    rect.y = ay1;
    rect.centerX = ax1 + rect.width / 2.0f;
    rect.centerY = ay1 + rect.height / 2.0f;
    rect.type = areaType;
    // The mirror is taken about x = 0, so the right edge becomes the left one. With x1 = 10 and x2
    // = 30 the width is 20 and the centre 20; flipped, x is -30 and the centre 10 - 30 = -20.
    flipRect = rect;
    flipRect.x = -ax2;
    flipRect.centerX = rect.width / 2.0f - ax2;
}

namespace {

// The field reader of RXFile over one buffer, which notes the first field that runs past the
// end: a truncated file is refused instead of being read as zeros, so no count can make the
// loader build more than the bytes describe.
class GapReader {
public:
    // A negative size counts as empty, so the first read already fails.
    GapReader(const unsigned char* data, int size) : m_data(data) { m_file.dataSize = size < 0 ? 0 : size; }

    bool failed() const { return m_failed; }
    int remaining() const { return m_failed ? 0 : m_file.dataSize - m_file.readCursor; }

    // After a failure the readers return 0 and leave the cursor alone, so a caller may read a
    // whole record and test failed() afterwards.
    unsigned char u8() { return need(1) ? m_file.fsReadUint8(m_data) : 0; }
    signed char s8() { return need(1) ? m_file.fsReadSint8(m_data) : 0; }
    unsigned short u16() { return need(2) ? m_file.fsReadUint16(m_data) : 0; }
    short s16() { return need(2) ? m_file.fsReadSint16(m_data) : 0; }
    int s32() { return need(4) ? m_file.fsReadSint32(m_data) : 0; }
    std::string text() {
        std::string out;
        if (!need(4)) return out;
        // The length is only peeked at, then the cursor goes back, because fsReadSTDStringJ reads
        // the same prefix again. A length beyond the bytes after the prefix fails here, before any
        // string is built.
        int save = m_file.readCursor;
        int length = static_cast<int>(m_file.fsReadUint32J(m_data));
        m_file.readCursor = save;
        if (length > 0 && length > remaining() - 4) {
            m_failed = true;
            return out;
        }
        m_file.fsReadSTDStringJ(m_data, &out);
        return out;
    }

private:
    bool need(int n) {
        if (m_failed) return false;
        // The sum is made in long long so that a cursor near the int limit cannot wrap and pass
        // the test.
        if (static_cast<long long>(m_file.readCursor) + n > m_file.dataSize) m_failed = true;
        return !m_failed;
    }

    RXFileBase m_file;
    const unsigned char* m_data;
    bool m_failed = false;
};

std::string lowerCase(std::string s) {
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int truncatedInt(float v) {
    if (std::isnan(v)) return 0;
    // Converting a float outside the int range is undefined, so the ends are clamped first.
    // INT_MAX rounds up to 2147483648 as a float, which is why the test is >= and not >.
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Reserves what the remaining bytes can hold at minBytes per item, never the raw count.
template <typename T>
void reserveFor(std::vector<T>& v, int count, const GapReader& in, int minBytes) {
    // A count of 60000 with 30 bytes left at 3 bytes per item reserves 11, not 60000. It is only a
    // hint: the vector still grows if more items turn out to fit.
    v.reserve(static_cast<std::size_t>(std::min(count, in.remaining() / minBytes + 1)));
}

// Reads one object. Versions are compared as characters, with digits before capital letters, and a
// field that is read but not kept must still be consumed or all later ones shift.
void readObject(GapReader& in, RXAniObjInfo& o, unsigned char V, float scale, bool skipNested) {
    o.x = in.s16() * scale;
    o.y = in.s16() * scale;
    o.link = static_cast<unsigned char>(in.u16() & 0xFF);
    o.image = static_cast<short>(in.u16());
    const unsigned char typeByte = in.u8();
    // Types are stored one higher than the TYPE constants: 219 becomes 218, a link, and 0 wraps to
    // 255, a filled rectangle.
    o.type = static_cast<unsigned char>(typeByte - 1);
    // This tests the stored byte, so 217 and 218 are the particle and the sub-animation. With
    // skipNested both become plain rectangles, and numberSlots then gives them no slot.
    if (skipNested && (typeByte == 217 || typeByte == 218)) o.type = RXAniObjInfo::TYPE_FILLED_RECT;
    o.parameterIndex = in.u16();
    const float divisor = V < 'N' ? 256.0f : 100.0f;
    o.red = in.u8() / divisor;
    o.green = in.u8() / divisor;
    o.blue = in.u8() / divisor;
    o.brightness = 1.0f;
    if (V >= 'P') {
        float c1 = in.u8() / 100.0f;
        float c2 = in.u8() / 100.0f;
        float c3 = in.u8() / 100.0f;
        in.u8();
        // Brightness falls by the mean of three percentages: 20, 30 and 40 give 1 - 0.9 / 3 = 0.7.
        // The fourth byte is read only to move on.
        o.brightness = 1.0f - (c1 + c2 + c3) / 3.0f;
    }
    o.rotation = in.s16();
    if (V < 'E') {
        // Older versions store one scale for both axes, in tenths before '6' and hundredths from
        // there: 15 is 1.5 or 0.15.
        o.scaleX = o.scaleY = in.s16() / (V < '6' ? 10.0f : 100.0f);
    } else {
        o.scaleX = in.s16() / 100.0f;
        o.scaleY = in.s16() / 100.0f;
    }
    const short alpha = in.s16();
    // Before 'G' the number is transparency, so 0 gives 255 / 256 and 255 gives 0; from 'G' it is
    // opacity in percent.
    o.alpha = V < 'G' ? (255 - alpha) / 256.0f : alpha / 100.0f;
    o.flipX = in.u8() != 0;
    o.flipY = in.u8() != 0;
    o.text.clear();
    o.replacementText.clear();
    if (V >= '7') {
        o.visible = in.u8() != 0;
        o.parent = in.s8();
        o.childCount = in.u8();
        o.children.resize(o.childCount);
        for (auto& c : o.children) c = in.u8();
        if (V >= '9') o.text = in.text();
        if (V >= 'E') {
            o.tiltX = in.s16();
            o.tiltY = in.s16();
        }
        // 'F' and 'G' carry one extra byte here, 'H' and 'I' two; none is kept.
        if (V >= 'F' && V <= 'I') in.s8();
        if (V >= 'H' && V <= 'I') in.s8();
        if (V >= 'L') o.textScales = in.s8();
    }
    o.resetCurrent();
}

// The root of a row's hierarchy in one frame, 255 when the frame has none.
unsigned char findRoot(const RXAniFrame& f) {
    const int n = static_cast<int>(f.objects.size());
    // Child indices come straight from the data, so each is checked before use.
    auto valid = [&](int i) { return i >= 0 && i < n; };
    auto isLinkWithChildren = [&](int i) {
        const RXAniObjInfo& o = f.objects[static_cast<std::size_t>(i)];
        return o.type == RXAniObjInfo::TYPE_LINK && o.children.size() > 1;
    };
    for (int i = 0; i < n; ++i) {
        const RXAniObjInfo& top = f.objects[static_cast<std::size_t>(i)];
        if (top.type != RXAniObjInfo::TYPE_LINK || top.parent != -1 || top.children.empty()) continue;
        for (unsigned char c : top.children) {
            if (!valid(c)) continue;
            const RXAniObjInfo& child = f.objects[c];
            // A child that is not a link makes the parentless link itself the root; a link child
            // with several children is the root instead.
            if (child.type != RXAniObjInfo::TYPE_LINK) return static_cast<unsigned char>(i);
            if (child.children.size() > 1) return c;
            const RXAniObjInfo* cur = &child;
            // Follows first children down to a link with several children: link 0 holding only
            // link 1, which holds only link 2 with two children, gives 2. The step limit also ends
            // the walk when children form a loop.
            for (int step = 0; step < 6; ++step) {
                if (cur->children.empty() || !valid(cur->children[0])) break;
                int next = cur->children[0];
                if (isLinkWithChildren(next)) return static_cast<unsigned char>(next);
                cur = &f.objects[static_cast<std::size_t>(next)];
            }
        }
    }
    // A frame has at most 255 objects, so index 255 never names a real one.
    return 255;
}

// Emitter slots within each frame and sub-animation ticker slots within the row.
void numberSlots(RXAniRow& row) {
    // A sub-animation keeps its ticker slot from frame to frame while its link, image and object
    // index all stay the same. A change in one of them takes a new slot.
    struct Key {
        unsigned char link;
        short image;
        int index;
    };
    std::vector<Key> keys;
    row.hasParticles = false;
    for (RXAniFrame& f : row.frames) {
        // Particle numbering restarts in each frame, unlike the keys, which last for the whole
        // row.
        int particles = 0;
        for (std::size_t j = 0; j < f.objects.size(); ++j) {
            RXAniObjInfo& o = f.objects[j];
            if (o.type == RXAniObjInfo::TYPE_PARTICLE) {
                row.hasParticles = true;
                o.particleSlot = static_cast<unsigned char>(std::min(particles++, 255));
            } else if (o.type == RXAniObjInfo::TYPE_SUB_ANIMATION) {
                const int index = static_cast<int>(j);
                auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) {
                    return k.link == o.link && k.image == o.image && k.index == index;
                });
                std::size_t slot;
                if (it != keys.end()) {
                    slot = static_cast<std::size_t>(it - keys.begin());
                } else {
                    slot = keys.size();
                    keys.push_back(Key{o.link, o.image, index});
                }
                // Sub-animations past the last ticker slot share it, which keeps the number in
                // range.
                o.subSlot = static_cast<unsigned char>(std::min<std::size_t>(slot, RXAnimationInfo::kSubTickers - 1));
            }
        }
    }
}

}  // namespace

RXAnimationInfo::RXAnimationInfo() {
    sheetSlots.fill(-1);
    linkedSlots.fill(-1);
    particleSlots.fill(-1);
}

// Names, parameters and boxes are appended, so the object must be new or cleared before a call. On
// refusal the result is false and error, when given, holds the reason and the name; on success it
// is emptied.
bool RXAnimationInfo::parse(const unsigned char* data, int size, const std::string& aniName, float scale,
                            bool skipNested, std::string* error) {
    auto refuse = [&](const char* why) {
        clear();
        if (error) *error = std::string(why) + ": " + aniName;
        return false;
    };

    GapReader in(data, size);
    sheetSlots.fill(-1);
    linkedSlots.fill(-1);
    particleSlots.fill(-1);
    loaded = true;
    loadScale = scale;
    for (auto& b : header) b = in.u8();
    const unsigned char V = header[3];
    loadCount += 1;
    rowCount = in.u8();
    if (V >= 'A') {
        mode = in.u8();
        layerWidth = in.s32() * scale;
        layerHeight = in.s32() * scale;
        headerInt1 = truncatedInt(in.s32() * scale);
        headerInt2 = truncatedInt(in.s32() * scale);
    }
    if (V >= 'B') {
        int v[12];
        for (int& x : v) x = in.s32();
        headerFloats[0] = v[0] * scale;
        headerFloats[1] = v[1] * scale;
        headerFloats[2] = v[2] * scale;
        headerFloats[3] = v[3] * scale;
        // The third and fourth pairs swap places: stored values 4 and 5 go to entries 6 and 7, and
        // 6 and 7 go to 4 and 5.
        headerFloats[6] = v[4] * scale;
        headerFloats[7] = v[5] * scale;
        headerFloats[4] = v[6] * scale;
        headerFloats[5] = v[7] * scale;
        headerFloats[8] = v[8] / 100.0f * scale;
        headerFloats[9] = v[9] / 100.0f * scale;
        headerInt3 = truncatedInt(v[10] * scale);
        headerInt4 = truncatedInt(v[11] * scale);
    }
    if (in.failed()) return refuse("animation header cut short");
    name = aniName;

    // Name lists (every version character is above the byte 7).
    sheetNameCount = in.u8();
    if (sheetNameCount > kMaxSheets) return refuse("too many image sheets");
    for (int i = 0; i < sheetNameCount; ++i) sheetNames.push_back(lowerCase(in.text()));
    linkedCount = in.s32();
    // The count is signed and 32 bits wide, so both ends are tested before the loop trusts it.
    if (linkedCount < 0 || linkedCount > kMaxLinked) return refuse("too many linked animations");
    for (int i = 0; i < linkedCount && !in.failed(); ++i) linkedNames.push_back(in.text());
    particleNameCount = in.s32();
    if (particleNameCount < 0 || particleNameCount > kMaxParticleNames) return refuse("too many particle names");
    for (int i = 0; i < particleNameCount && !in.failed(); ++i) particleNames.push_back(in.text());
    if (V >= 'M') {
        int extra = in.u8();
        for (int i = 0; i < extra && !in.failed(); ++i) extraNames.push_back(in.text());
    }
    if (in.failed()) return refuse("animation names cut short");

    // Frames carry 10 values before 'I', 15 for 'I' and 'J', and 20 from 'K'. Entry 9, the tick
    // count used by the timeline, is there in each version.
    const int valueCount = V < 'I' ? 10 : (V <= 'J' ? 15 : 20);
    rows.resize(static_cast<std::size_t>(rowCount));
    for (RXAniRow& row : rows) {
        if (V >= '7') row.timeline = in.u8();
        if (V >= 'A') row.skipFlag = in.u8();
        if (V >= 'D') {
            row.rowByte2 = in.u8();
            row.rowFlag = in.u8() == 1;
            row.rowValue = in.s32() / 100.0f;
        }
        if (V >= '7') {
            row.frameTime = in.s32();
            // A stored time of 1 means 30 per tick, so a frame of 4 ticks lasts 120.
            if (row.frameTime == 1) row.frameTime = 30;
        }
        row.rowByte = in.u8();
        row.rootObject = 255;
        row.frameCount = V < 'O' ? in.u8() : in.u16();
        reserveFor(row.frames, row.frameCount, in, 3);
        for (int fi = 0; fi < row.frameCount && !in.failed(); ++fi) {
            row.frames.emplace_back();
            RXAniFrame& f = row.frames.back();
            f.objectCount = in.u8();
            reserveFor(f.objects, f.objectCount, in, 20);
            for (int j = 0; j < f.objectCount && !in.failed(); ++j) {
                f.objects.emplace_back();
                readObject(in, f.objects.back(), V, scale, skipNested);
            }
            if (V >= '7' && f.objectCount > 0) {
                f.drawOrder.resize(f.objectCount);
                for (auto& d : f.drawOrder) d = in.u8();
            }
            for (int k = 0; k < valueCount; ++k) f.values[static_cast<std::size_t>(k)] = V < 'C' ? in.s8() : in.s32();
            f.areaCount = in.u8();
            reserveFor(f.areas, f.areaCount, in, 9);
            for (int a = 0; a < f.areaCount && !in.failed(); ++a) {
                // The corners are read into locals because C++ leaves the order of argument
                // evaluation open, and the reads must follow the stored order.
                float x1 = in.s16() * scale;
                float y1 = in.s16() * scale;
                float x2 = in.s16() * scale;
                float y2 = in.s16() * scale;
                f.areas.emplace_back();
                f.areas.back().set(x1, y1, x2, y2, in.u8());
            }
            if (in.failed()) break;
            // The first frame that has a root settles it for the whole row.
            if (row.rootObject == 255) row.rootObject = findRoot(f);
        }
        if (in.failed()) return refuse("animation rows cut short");
    }

    parameterCount = in.u16();
    reserveFor(parameters, parameterCount, in, 8);
    for (int i = 0; i < parameterCount && !in.failed(); ++i) {
        RXAniParam p;
        p.x = in.s16() * scale;
        p.y = in.s16() * scale;
        p.value = in.s32();
        if (V >= 'J') {
            p.value1 = in.s16();
            p.value2 = in.s16();
            p.align = in.u8();
        }
        parameters.push_back(p);
    }
    boxCount = in.u16();
    reserveFor(boxes, boxCount, in, 12);
    for (int i = 0; i < boxCount && !in.failed(); ++i) {
        RXAniBox b;
        for (float& v : b.values) v = in.s16() * scale;
        b.value = in.s32();
        boxes.push_back(b);
    }
    if (in.failed()) return refuse("animation parameters cut short");

    // Timelines compare neighbouring frames, so this waits until the rows are complete.
    for (int r = 0; r < rowCount; ++r) {
        RXAniRow& row = rows[static_cast<std::size_t>(r)];
        if (row.timeline) calTimeLine(r);
        numberSlots(row);
    }
    if (error) error->clear();
    return true;
}

void RXAnimationInfo::calTimeLineOneKeyFrame(int row, int frame) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    RXAniRow& r = rows[static_cast<std::size_t>(row)];
    const int n = static_cast<int>(r.frames.size());
    if (n == 0) return;
    // A key frame also sets the changes of the one before it, so both are redone. Later frames and
    // totalTime keep their old values; after a tick count changes, run calTimeLine for the row.
    for (int e : {frame - 1, frame}) {
        e = std::clamp(e, 0, n - 1);
        RXAniFrame& f = r.frames[static_cast<std::size_t>(e)];
        // The last frame is compared with itself, which makes its changes zero.
        const RXAniFrame& next = r.frames[static_cast<std::size_t>(e + 1 < n ? e + 1 : e)];
        for (std::size_t j = 0; j < f.objects.size() && j < next.objects.size(); ++j) {
            RXAniObjInfo& o = f.objects[j];
            const RXAniObjInfo& to = next.objects[j];
            float* d = o.deltas;
            // An object hidden in the next frame holds still instead of moving towards values that
            // are not shown.
            if (!to.visible) {
                std::fill(d, d + 10, 0.0f);
                continue;
            }
            d[0] = to.x - o.x;
            d[1] = to.y - o.y;
            d[2] = static_cast<float>(static_cast<int>(to.rotation) - static_cast<int>(o.rotation));
            d[3] = to.red - o.red;
            d[4] = to.green - o.green;
            d[5] = to.blue - o.blue;
            d[6] = to.brightness - o.brightness;
            d[7] = to.scaleX - o.scaleX;
            d[8] = to.scaleY - o.scaleY;
            d[9] = to.alpha - o.alpha;
        }
        // Tick counts come from the file: sum them wide so no count can overflow.
        double before = 0.0;
        // With 30 per tick and tick counts 2 and 3, frame 1 starts at 60, lasts 90 and ends at
        // 150.
        for (int k = 0; k < e; ++k) before += r.frames[static_cast<std::size_t>(k)].values[9];
        f.duration = static_cast<float>(static_cast<double>(r.frameTime) * f.values[9]);
        f.startTime = static_cast<float>(static_cast<double>(r.frameTime) * before);
        f.endTime = f.startTime + f.duration;
    }
}

void RXAnimationInfo::calTimeLine(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    RXAniRow& r = rows[static_cast<std::size_t>(row)];
    for (int k = 0; k < static_cast<int>(r.frames.size()); ++k) calTimeLineOneKeyFrame(row, k);
    // The total is at least 1, even for a row with no frames or no ticks.
    r.totalTime = r.frames.empty() ? 1 : std::max(1, truncatedInt(r.frames.back().endTime));
}

void RXAnimationInfo::clear() {
    // Assigning a fresh object resets the members without listing them here. Pointers into the old
    // rows, frames or objects are invalid afterwards.
    RXAnimationInfo empty;
    *this = std::move(empty);
}
